/*
 * Keeps the player's consent and birth year in the preference store and reports EU consent or its
 * withdrawal. Reads and writes go through Store, which yields null without a running application;
 * reads then fall back to defaults and writes are dropped. Agreeing or withdrawing has to be
 * recorded before the matching report is sent, because the forms read the date back from the
 * store. Ages derive from StoredBirthyear and the local clock, and one calendar conversion serves
 * both the years and the printed dates.
 */
#include "consent/MenuPolicyHelper.h"

#include <chrono>
#include <cstdio>
#include <limits>
#include <optional>

#include "app/Settings.h"
#include "consent/MenuPolicySetup.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/WallClock.h"

namespace delvora {

namespace {

constexpr std::int64_t kTicksPerDay = engine::WallClock::kTicksPerSecond * 86'400;
// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochDays = engine::WallClock::kUnixEpochTicks / kTicksPerDay;

// The record lives in the running application's store; without one there is nothing to read or
// write, which only a misused call can cause.
engine::Preferences* Store() {
    engine::Application* app = engine::Application::Current();
    if (app == nullptr) {
        engine::Log::Error("Consent record used without a running application");
        return nullptr;
    }
    return &app->preferences();
}

int ReadInt(const char* key, int absent) {
    engine::Preferences* store = Store();
    return store != nullptr ? store->GetInt(key, absent) : absent;
}

std::string ReadString(const char* key) {
    engine::Preferences* store = Store();
    return store != nullptr ? store->GetString(key, "") : std::string();
}

// The policy value and its date are set together and saved once. Agreeing and withdrawing use
// different date keys, so an old withdrawal date survives a new agreement; the policy value alone
// tells which state holds.
void WriteRecord(int policy, const char* dateKey, const std::string& date) {
    engine::Preferences* store = Store();
    if (store == nullptr) {
        return;
    }
    store->SetInt(MenuPolicyHelper::KeyPolicy, policy);
    store->SetString(dateKey, date);
    store->Save();
}

std::chrono::year_month_day CivilDate(std::int64_t localTicks) {
    // Floor division, so that instants before 1970 still land on their own day.
    std::int64_t days = localTicks / kTicksPerDay;
    if (localTicks % kTicksPerDay < 0) {
        --days;
    }
    // Ticks count from year 1 but sys_days from 1970, hence the subtraction: 719162 whole days of
    // ticks become day 0, 1 January 1970.
    return std::chrono::year_month_day{
        std::chrono::sys_days{std::chrono::days{days - kUnixEpochDays}}};
}

}  // namespace

// --- record

bool MenuPolicyHelper::HasAgreedToPolicy() {
    // Both 1 and 2 count as agreed; an absent key and a withdrawn record read as 0 and do not.
    return ReadInt(KeyPolicy, PolicyNone) > PolicyNone;
}

bool MenuPolicyHelper::IsEuConsent() {
    return ReadInt(KeyPolicy, PolicyNone) == PolicyEu;
}

void MenuPolicyHelper::AgreePolicy() {
    WriteRecord(PolicyEu, KeyDateAccepted, Today());
}

void MenuPolicyHelper::AgreeNonEU() {
    WriteRecord(PolicyNonEu, KeyDateAccepted, Today());
}

void MenuPolicyHelper::WithdrawConsent() {
    WriteRecord(PolicyNone, KeyDateRevoked, Today());
}

std::string MenuPolicyHelper::GetConsentAcceptedDate() {
    return ReadString(KeyDateAccepted);
}

std::string MenuPolicyHelper::GetConsentWithdrawDate() {
    return ReadString(KeyDateRevoked);
}

// --- age

std::optional<int> MenuPolicyHelper::StoredBirthyear() {
    engine::Preferences* store = Store();
    // A missing key is answered before the range check, so a new player causes no warning.
    if (store == nullptr || !store->HasKey(KeyBirthyear)) {
        return std::nullopt;
    }
    // Text under the key reads as a year no one is born in.
    const int year = store->GetInt(KeyBirthyear, std::numeric_limits<int>::min());
    const int current = CurrentYear();
    if (year < kEarliestBirthyear || year > current) {
        // Ages and birthdays are reckoned from it: out of range, they would overflow.
        engine::Log::Warning(std::string(KeyBirthyear) + " " + std::to_string(year) +
                             " is outside " + std::to_string(kEarliestBirthyear) + " to " +
                             std::to_string(current) + "; read as absent");
        return std::nullopt;
    }
    return year;
}

bool MenuPolicyHelper::IsBirthyearKnown() {
    return StoredBirthyear().has_value();
}

void MenuPolicyHelper::SetBirthyear(int currentAge) {
    engine::Preferences* store = Store();
    if (store == nullptr) {
        return;
    }
    // Only the year is kept: age 16 entered in 2026 stores 2010, and GetAge answers 17 from 1
    // January 2027.
    store->SetInt(KeyBirthyear, CurrentYear() - currentAge);
    store->Save();
}

int MenuPolicyHelper::GetBirthyear() {
    // Unknown and out-of-range years become 2000, so GetAge then gives 26 in 2026; ask
    // IsBirthyearKnown to tell the default from an entered age.
    return StoredBirthyear().value_or(DefaultBirthyear);
}

int MenuPolicyHelper::GetAge() {
    return CurrentYear() - GetBirthyear();
}

bool MenuPolicyHelper::AgeAllowsPersonalizedAds() {
    // The comparison is strict, so 16 is the first age that passes; AgeIsAdult starts at 21 in the
    // same way.
    return GetAge() > 15;
}

bool MenuPolicyHelper::AgeIsAdult() {
    return GetAge() > 20;
}

std::int64_t MenuPolicyHelper::GetBirthdayAsDateTime() {
    using namespace std::chrono;
    // The first day of 2000 lies 10957 days after the 1970 epoch; adding 719162 gives 730119 days
    // since year 1, which are then scaled to ticks.
    const sys_days birthday{year{GetBirthyear()} / January / 1};
    return (birthday.time_since_epoch().count() + kUnixEpochDays) * kTicksPerDay;
}

// --- reports

engine::HttpClient::FormFields MenuPolicyHelper::BuildAgreementForm() {
    return {{"p", std::string(MenuPolicySetup::GetProductName())},
            {"did", GetDeviceId()},
            {"cd", GetConsentAcceptedDate()},
            {"a", std::to_string(1)}};
}

engine::HttpClient::FormFields MenuPolicyHelper::BuildWithdrawForm() {
    return {{"p", std::string(MenuPolicySetup::GetProductName())},
            {"did", GetDeviceId()},
            {"wd", GetConsentWithdrawDate()},
            {"a", std::to_string(0)}};
}

engine::Task MenuPolicyHelper::SendConsentAgreementToServer() {
    return SendReport(true);
}

engine::Task MenuPolicyHelper::SendConsentWithdrawToServer() {
    return SendReport(false);
}

engine::Task MenuPolicyHelper::SendReport(bool agreement) {
    engine::Log::Message("Send");
    // Built after the log line, from the store, so the report carries the date just written.
    engine::HttpClient::FormFields form = agreement ? BuildAgreementForm() : BuildWithdrawForm();
    // The form is a local of this coroutine, so it stays alive while the request is awaited below.
    engine::HttpClient* client = engine::HttpClient::Current();
    if (client == nullptr) {
        engine::Log::Error("Consent report not sent: no HTTP client");
        co_return;
    }
    // Success or failure alike: nothing is retried, stored or logged.
    co_await client->PostForm(Settings::Active().GetConsentEndpoint(), form);
}

// --- dates

std::string MenuPolicyHelper::FormatShortDate(std::int64_t localTicks) {
    const std::chrono::year_month_day date = CivilDate(localTicks);
    char text[32];
    // Only the year is padded: the year 987 prints as 0987.
    std::snprintf(text, sizeof text, "%u/%u/%04d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
    return text;
}

int MenuPolicyHelper::YearOf(std::int64_t localTicks) {
    return static_cast<int>(CivilDate(localTicks).year());
}

std::string MenuPolicyHelper::Today() {
    return FormatShortDate(engine::Time::LocalNowTicks());
}

int MenuPolicyHelper::CurrentYear() {
    return YearOf(engine::Time::LocalNowTicks());
}

}  // namespace delvora
