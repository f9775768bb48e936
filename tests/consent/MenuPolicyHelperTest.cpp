/*
 * Checks the stored consent record and the reports sent about it, without any screens.
 * ConsentFixture supplies a headless application, which the static MenuPolicyHelper calls work on,
 * so it has to exist before the first of them. A test sets the clock, changes the record, then
 * reads it through the helper or from a second Preferences opened on the same file. Report tests
 * also start ConsentServer on the loopback address, point the settings at it and step the report
 * task through the frame loop until it ends.
 */
#include "consent/MenuPolicyHelper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/Settings.h"
#include "consent/MenuPolicySetup.h"
#include "engine/EngineFixture.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"

namespace {

using delvora::MenuPolicyHelper;

// Moments in ticks of 100 nanoseconds, counted from the start of year 1. An hour is 36,000,000,000
// ticks, so a second is 10,000,000, and kLastSecondOf2026 lies that far below the start of 2027.
constexpr std::int64_t kJan1st2026 = 639028224000000000;
constexpr std::int64_t kMarch7th2026Noon = 639084816000000000;
constexpr std::int64_t kNewYearsEve2025HalfPast11 = 639028206000000000;
constexpr std::int64_t kLastSecondOf2026 = 639343583990000000;
constexpr std::int64_t kMinuteBefore1970 = 621355967400000000;
constexpr std::int64_t kFeb3rd999 = 314966880000000000;
constexpr std::int64_t kJan1st2000 = 630822816000000000;
constexpr std::int64_t kJan1st1990 = 627667488000000000;
constexpr std::int64_t kTicksPerHour = 36'000'000'000;

// A headless application whose wall clock the test sets, with one object to own report tasks.
struct ConsentFixture {
    EngineFixture engine;
    // Belongs to the scene; the fixture only borrows it to start tasks on.
    engine::Component* owner = nullptr;
    std::vector<std::string> log;

    ConsentFixture() {
        engine.Load("consent", [this](engine::Scene& scene) {
            owner = scene.CreateObject("owner")->AddComponent<engine::Component>();
        });
        // Plain messages only: the HTTP client warns about failed requests on its own.
        engine::Log::SetSink([this](engine::Log::Level level, std::string_view line) {
            if (level == engine::Log::Level::Message) {
                log.emplace_back(line);
            }
        });
    }
    // Log sink and settings are shared by the whole process. Resetting them here, while the log
    // member still exists, keeps one test from leaking into the next.
    ~ConsentFixture() {
        engine::Log::SetSink(nullptr);
        delvora::Settings::SetActive(delvora::Settings());
    }

    // Takes UTC and the offset apart, as the local date may differ from the UTC one. Leaving the
    // offset out sets it back to zero. The sample at the end makes the application take the new
    // time at once, with no frame in between.
    void SetLocalTime(std::int64_t utcTicks, std::int64_t localOffsetTicks = 0) {
        auto& clock = dynamic_cast<engine::FakeWallClock&>(engine.app->clock());
        clock.SetTicks(utcTicks);
        clock.SetLocalOffsetTicks(localOffsetTicks);
        engine.app->SampleWallClock();
    }

    // What a fresh start would read back from disk.
    engine::Preferences Reread() const {
        return engine::Preferences(engine.app->preferences().file());
    }

    // Runs the task through the frame loop until it ends; false if it never does.
    bool RunToEnd(engine::Task task) {
        engine::TaskHandle handle = owner->StartTask(std::move(task));
        // The limit uses the steady clock because the test controls the wall clock, which does not
        // move by itself. The short sleep on each round gives the network and server threads time
        // to work.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (handle.IsRunning() && std::chrono::steady_clock::now() < giveUp) {
            engine.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return !handle.IsRunning();
    }
};

// Starts from default settings, so values set earlier are dropped. ConsentFixture's destructor
// puts the defaults back.
void UseEndpoint(const std::string& address) {
    delvora::Settings settings;
    settings.Set("consentEndpoint", address);
    delvora::Settings::SetActive(settings);
}

// Records every request the consent endpoint receives.
class ConsentServer {
public:
    struct Received {
        std::string method, path, contentType, body;
    };

    ConsentServer() {
        server_.Post(
            "/consent/i.php", [this](const httplib::Request& request, httplib::Response& response) {
                // The handler runs on the server's side while the test reads the list from its own
                // thread, so both take the lock.
                std::lock_guard lock(mutex_);
                received_.push_back({request.method, request.path,
                                     request.get_header_value("Content-Type"), request.body});
                response.set_content("ignored", "text/plain");
            });
        // The system picks a free port, and binding here means port_ is known before the
        // constructor returns and Endpoint() can be called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // Bound already: connections wait in the backlog until the thread accepts them.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~ConsentServer() {
        // Stopping comes first: the thread sits in listen_after_bind() until then, and join()
        // would wait for good.
        server_.stop();
        thread_.join();
    }

    std::string Endpoint() const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/consent/i.php";
    }
    // Returns a copy made under the lock, so the caller can look through it while further requests
    // arrive.
    std::vector<Received> received() {
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    // Started in the constructor's body, when all members exist, and joined in the destructor's
    // body before any is destroyed. The members declared after it are therefore there for as long
    // as it runs.
    std::thread thread_;
    std::mutex mutex_;
    std::vector<Received> received_;
};

TEST(ConsentRecord, FreshInstallReadsTheDefaults) {
    ConsentFixture f;
    f.SetLocalTime(kMarch7th2026Noon);
    EXPECT_FALSE(MenuPolicyHelper::HasAgreedToPolicy());
    EXPECT_FALSE(MenuPolicyHelper::IsEuConsent());
    EXPECT_FALSE(MenuPolicyHelper::IsBirthyearKnown());
    // The year falls back to 2000 when none is stored, which makes the age 2026 - 2000 = 26 and
    // passes both age checks. IsBirthyearKnown() is what tells this fallback from a real answer.
    EXPECT_EQ(MenuPolicyHelper::GetBirthyear(), 2000);
    EXPECT_EQ(MenuPolicyHelper::GetAge(), 26);
    EXPECT_TRUE(MenuPolicyHelper::AgeAllowsPersonalizedAds());
    EXPECT_TRUE(MenuPolicyHelper::AgeIsAdult());
    EXPECT_EQ(MenuPolicyHelper::GetBirthdayAsDateTime(), kJan1st2000);
    EXPECT_EQ(MenuPolicyHelper::GetConsentAcceptedDate(), "");
    EXPECT_EQ(MenuPolicyHelper::GetConsentWithdrawDate(), "");
    EXPECT_EQ(MenuPolicyHelper::GetDeviceId(), "");
}

TEST(ConsentRecord, AgeChosenOnTheAgeScreen) {
    struct Case {
        int age;
        int birthyear;
        bool personalizedAds;
        bool adult;
    };
    // The pairs sit on the limits: personalized ads from 16, adult from 21. The year is 2026 minus
    // the age, so 15 gives 2011.
    const Case cases[] = {
        {15, 2011, false, false}, {16, 2010, true, false}, {20, 2006, true, false},
        {21, 2005, true, true},   {36, 1990, true, true},
    };
    for (const Case& c : cases) {
        ConsentFixture f;
        f.SetLocalTime(kMarch7th2026Noon);
        // The argument is an age, not a year; the helper subtracts it from the current year and
        // stores the result.
        MenuPolicyHelper::SetBirthyear(c.age);
        SCOPED_TRACE("age " + std::to_string(c.age));
        EXPECT_TRUE(MenuPolicyHelper::IsBirthyearKnown());
        EXPECT_EQ(MenuPolicyHelper::GetBirthyear(), c.birthyear);
        EXPECT_EQ(MenuPolicyHelper::GetAge(), c.age);
        EXPECT_EQ(MenuPolicyHelper::AgeAllowsPersonalizedAds(), c.personalizedAds);
        EXPECT_EQ(MenuPolicyHelper::AgeIsAdult(), c.adult);
        // The default of -1 would show up if the year had been set in memory but not written to
        // the file.
        EXPECT_EQ(f.Reread().GetInt("policy_year", -1), c.birthyear) << "saved at once";
    }
}

TEST(ConsentRecord, AgeGrowsWithTheCalendarYearAndTheBirthdayFollowsTheYear) {
    ConsentFixture f;
    f.SetLocalTime(kMarch7th2026Noon);
    MenuPolicyHelper::SetBirthyear(36);
    EXPECT_EQ(MenuPolicyHelper::GetBirthdayAsDateTime(), kJan1st1990);
    // New Year's Eve in UTC is already the next year one hour east.
    f.SetLocalTime(kLastSecondOf2026, kTicksPerHour);
    EXPECT_EQ(MenuPolicyHelper::GetAge(), 37);
    EXPECT_EQ(MenuPolicyHelper::GetBirthyear(), 1990);
}

// A stored year no one alive could be born in reads as absent: no overflow in the age or the
// birthday, a log line, and the age screen asks again.
TEST(ConsentRecord, BirthyearsOutOfRangeReadAsAbsent) {
    // Both ends are included: 1900, and the current year 2026, which gives age 0. The rest are the
    // nearest years outside and the limits of 16-bit and 32-bit integers. The lowest int is
    // written as a subtraction because 2147483648 does not fit an int.
    const struct {
        int stored;
        bool kept;
    } cases[] = {{1900, true},   {2026, true},    {1899, false},       {2027, false},
                 {32767, false}, {-32768, false}, {2147483647, false}, {-2147483647 - 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ConsentFixture f;
        f.SetLocalTime(kMarch7th2026Noon);
        int warnings = 0;
        // Replaces the fixture's sink and counts just the warnings that name the key.
        engine::Log::SetSink([&](engine::Log::Level level, std::string_view line) {
            warnings += level == engine::Log::Level::Warning &&
                        line.find("policy_year") != std::string_view::npos;
        });
        // Written straight to the preferences, since SetBirthyear() takes an age and would compute
        // the year itself.
        f.engine.app->preferences().SetInt("policy_year", c.stored);
        const int year = c.kept ? c.stored : 2000;
        EXPECT_EQ(MenuPolicyHelper::IsBirthyearKnown(), c.kept);
        EXPECT_EQ(MenuPolicyHelper::GetBirthyear(), year);
        EXPECT_EQ(MenuPolicyHelper::GetAge(), 2026 - year);
        EXPECT_EQ(MenuPolicyHelper::YearOf(MenuPolicyHelper::GetBirthdayAsDateTime()), year);
        // Compared with zero rather than an exact count, because several calls above read the year
        // and may each log it.
        EXPECT_EQ(warnings > 0, !c.kept);
    }
}

TEST(ConsentRecord, AgreementAndWithdrawalWriteOnlyTheirKeysAndSaveAtOnce) {
    ConsentFixture f;
    f.SetLocalTime(kJan1st2026);
    MenuPolicyHelper::SetBirthyear(30);
    MenuPolicyHelper::AgreePolicy();
    EXPECT_TRUE(MenuPolicyHelper::HasAgreedToPolicy());
    EXPECT_TRUE(MenuPolicyHelper::IsEuConsent());
    EXPECT_EQ(MenuPolicyHelper::GetConsentAcceptedDate(), "1/1/2026");
    // 2 stands for EU consent and 1, further down, for the agreement outside the EU. Both count as
    // agreed, but only 2 makes IsEuConsent() true.
    EXPECT_EQ(f.Reread().GetInt("policy"), 2);

    f.SetLocalTime(kMarch7th2026Noon);
    MenuPolicyHelper::WithdrawConsent();
    EXPECT_FALSE(MenuPolicyHelper::HasAgreedToPolicy());
    EXPECT_FALSE(MenuPolicyHelper::IsEuConsent());
    // Read once after the withdrawal, so the four checks look at the same saved state. The later
    // checks open the file again to see the new agreement.
    engine::Preferences disk = f.Reread();
    EXPECT_EQ(disk.GetInt("policy", -1), 0);
    EXPECT_EQ(disk.GetString("policy_date_revoked"), "3/7/2026");
    EXPECT_EQ(disk.GetString("policy_date_accepted"), "1/1/2026") << "withdrawal keeps it";
    EXPECT_EQ(disk.GetInt("policy_year"), 1996) << "withdrawal keeps it";

    MenuPolicyHelper::AgreeNonEU();
    EXPECT_TRUE(MenuPolicyHelper::HasAgreedToPolicy());
    EXPECT_FALSE(MenuPolicyHelper::IsEuConsent());
    EXPECT_EQ(f.Reread().GetInt("policy"), 1);
    // A new agreement overwrites the accepted date and leaves the revoked date alone, so a revoked
    // date does not by itself mean that consent is withdrawn now.
    EXPECT_EQ(f.Reread().GetString("policy_date_accepted"), "3/7/2026");
    EXPECT_EQ(f.Reread().GetString("policy_date_revoked"), "3/7/2026");
}

TEST(ConsentRecord, DatesAreTheLocalDateAsMonthDayYear) {
    struct Case {
        const char* name;
        std::int64_t utcTicks;
        std::int64_t offsetTicks;
        const char* text;
        int year;
    };
    // Half past eleven on New Year's Eve plus one hour is 00:30 on 1 January; midnight minus five
    // hours is 19:00 the day before. Month and day are not padded, but the year is filled up to
    // four digits, as in 0999.
    const Case cases[] = {
        {"no leading zeros", kJan1st2026 + 4 * 24 * kTicksPerHour, 0, "1/5/2026", 2026},
        {"two-digit month and day", kLastSecondOf2026, 0, "12/31/2026", 2026},
        {"east of UTC, already tomorrow", kNewYearsEve2025HalfPast11, kTicksPerHour, "1/1/2026",
         2026},
        {"west of UTC, still yesterday", kJan1st2026, -5 * kTicksPerHour, "12/31/2025", 2025},
        {"before 1970", kMinuteBefore1970, 0, "12/31/1969", 1969},
        {"four-digit year", kFeb3rd999, 0, "2/3/0999", 999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both functions expect local ticks and apply no offset themselves, so the caller adds it.
        EXPECT_EQ(MenuPolicyHelper::FormatShortDate(c.utcTicks + c.offsetTicks), c.text);
        EXPECT_EQ(MenuPolicyHelper::YearOf(c.utcTicks + c.offsetTicks), c.year);
    }
    // The same shift once more through the record, where the helper has to take the local time
    // from the application.
    ConsentFixture f;
    f.SetLocalTime(kNewYearsEve2025HalfPast11, kTicksPerHour);
    MenuPolicyHelper::AgreeNonEU();
    EXPECT_EQ(MenuPolicyHelper::GetConsentAcceptedDate(), "1/1/2026") << "the local date";
}

TEST(ConsentReport, ProductCode) {
    EXPECT_EQ(delvora::MenuPolicySetup::GetProductName(), "DELVO");
}

TEST(ConsentReport, AgreementAndWithdrawalPostTheirFormsInOrder) {
    // Declared before the fixture, so it is destroyed after it and the application never outlives
    // the server it talks to.
    ConsentServer server;
    ConsentFixture f;
    UseEndpoint(server.Endpoint());
    f.SetLocalTime(kJan1st2026 + 4 * 24 * kTicksPerHour);
    MenuPolicyHelper::AgreePolicy();
    // Each report runs to its end before the next starts, which fixes the order in which the
    // server receives them.
    ASSERT_TRUE(f.RunToEnd(MenuPolicyHelper::SendConsentAgreementToServer()));
    f.SetLocalTime(kMarch7th2026Noon);
    MenuPolicyHelper::WithdrawConsent();
    ASSERT_TRUE(f.RunToEnd(MenuPolicyHelper::SendConsentWithdrawToServer()));

    const auto received = server.received();
    ASSERT_EQ(received.size(), 2u);
    for (const auto& request : received) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, "/consent/i.php");
        EXPECT_EQ(request.contentType, "application/x-www-form-urlencoded");
    }
    // Both forms have the same fields but for the date: cd carries the accepted date with a=1, wd
    // the withdrawal date with a=0. Slashes are percent-encoded, so 1/5/2026 becomes 1%2F5%2F2026.
    EXPECT_EQ(received[0].body, "p=DELVO&did=&cd=1%2F5%2F2026&a=1");
    EXPECT_EQ(received[1].body, "p=DELVO&did=&wd=3%2F7%2F2026&a=0");
    // The answer is neither read nor reported.
    EXPECT_EQ(f.log, (std::vector<std::string>{"Send", "Send"}));
}

TEST(ConsentReport, TheFormCarriesTheDateStoredWhenTheReportStarts) {
    ConsentServer server;
    ConsentFixture f;
    UseEndpoint(server.Endpoint());
    f.SetLocalTime(kMarch7th2026Noon);
    MenuPolicyHelper::AgreePolicy();
    // Creating the task sends nothing; it first has to be started on a component.
    engine::Task report = MenuPolicyHelper::SendConsentAgreementToServer();
    // A day passes between creating the task and running it: the stored date still goes out.
    f.SetLocalTime(kMarch7th2026Noon + 24 * kTicksPerHour);
    ASSERT_TRUE(f.RunToEnd(std::move(report)));
    ASSERT_EQ(server.received().size(), 1u);
    // The clock now says 8 March, but the form carries 3/7/2026, because the date comes from the
    // stored record and not from the clock.
    EXPECT_EQ(server.received()[0].body, "p=DELVO&did=&cd=3%2F7%2F2026&a=1");
}

TEST(ConsentReport, WithoutAServerTheReportStillEndsAndTheRecordStays) {
    ConsentFixture f;
    // Nothing listens on port 1 of the loopback address.
    UseEndpoint("http://127.0.0.1:1/consent/i.php");
    f.SetLocalTime(kJan1st2026);
    MenuPolicyHelper::AgreePolicy();
    // True means that the task finished, not that the report arrived. A refused connection ends
    // the task like an answer does, so a caller waiting for it can go on.
    EXPECT_TRUE(f.RunToEnd(MenuPolicyHelper::SendConsentAgreementToServer()));
    EXPECT_TRUE(MenuPolicyHelper::IsEuConsent());
    EXPECT_EQ(MenuPolicyHelper::GetConsentAcceptedDate(), "1/1/2026");
    // The one line is written for the attempt; the failure adds no plain message of its own.
    EXPECT_EQ(f.log, (std::vector<std::string>{"Send"}));
}

}  // namespace
