#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/HttpClient.h"
#include "engine/Task.h"

namespace delvora {

// The consent record in the preference store, the questions other parts ask about it, and the
// reports of EU consent to the consent server. No state of its own: every call reads or writes
// the store, and every write is saved at once.
class MenuPolicyHelper {
public:
    static constexpr const char* KeyPolicy = "policy";
    static constexpr const char* KeyBirthyear = "policy_year";
    static constexpr const char* KeyDateAccepted = "policy_date_accepted";
    static constexpr const char* KeyDateRevoked = "policy_date_revoked";

    // Values of "policy".
    static constexpr int PolicyNone = 0;
    static constexpr int PolicyNonEu = 1;
    static constexpr int PolicyEu = 2;

    static constexpr int DefaultBirthyear = 2000;
    // Stored years before this, or after the current year, read as absent.
    static constexpr int kEarliestBirthyear = 1900;

    // --- record
    static bool HasAgreedToPolicy();
    static bool IsEuConsent();
    static void AgreePolicy();
    static void AgreeNonEU();
    // Keeps the birth year and the acceptance date.
    static void WithdrawConsent();
    static std::string GetConsentAcceptedDate();
    static std::string GetConsentWithdrawDate();

    // --- age, in calendar years of the local clock
    static bool IsBirthyearKnown();
    static void SetBirthyear(int currentAge);
    static int GetBirthyear();
    static int GetAge();
    static bool AgeAllowsPersonalizedAds();
    static bool AgeIsAdult();
    // Midnight of 1 January of the birth year, as ticks of 100 ns since year 1.
    static std::int64_t GetBirthdayAsDateTime();
    // No device identifier is ever read or sent.
    static std::string GetDeviceId() { return ""; }

    // --- reports: tasks that end when the request has finished or failed; the answer is ignored
    static engine::Task SendConsentAgreementToServer();
    static engine::Task SendConsentWithdrawToServer();

    // The forms the two reports post, built from the record as it is now.
    static engine::HttpClient::FormFields BuildAgreementForm();
    static engine::HttpClient::FormFields BuildWithdrawForm();

    // The local date as month/day/four-digit year without leading zeros ("1/5/2026").
    static std::string FormatShortDate(std::int64_t localTicks);
    static int YearOf(std::int64_t localTicks);

private:
    // The stored year when it lies in range; none (with a log line) otherwise.
    static std::optional<int> StoredBirthyear();
    static engine::Task SendReport(bool agreement);
    static std::string Today();
    static int CurrentYear();
};

}  // namespace delvora
