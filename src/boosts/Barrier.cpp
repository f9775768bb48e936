#include "boosts/Barrier.h"

#include <string>
#include <utility>

#include "ads/AdManager.h"
#include "core/Util.h"
#include "engine/GameObject.h"
#include "engine/render/TextRenderer.h"
#include "game/GameManager.h"
#include "localization/FixedTexts.h"
#include "mine/ShaftManager.h"
#include "ui/UIButton.h"
#include "ui/UIProgressBar.h"

namespace delvora {

namespace {
const engine::Color kUnaffordableRed = engine::Color::Hex(0xe04040);

void Show(engine::Component* component, bool shown) {
    if (component != nullptr) {
        component->gameObject()->SetActive(shown);
    }
}

void SetText(engine::TextRenderer* label, std::string text) {
    if (label != nullptr) {
        label->SetText(std::move(text));
    }
}
}  // namespace

Barrier::Barrier()
    : LockTime(Util::ConvertSecondsToUnit(DefaultLockSeconds)),
      AdWaitInterval(Util::ConvertSecondsToUnit(AdWaitSeconds)),
      AdTimeReduction(Util::ConvertSecondsToUnit(AdTimeReductionSeconds)) {}

Barrier::~Barrier() = default;

void Barrier::Init(int sNum, std::int64_t bTimeSeconds) {
    shaftNum = sNum;
    SetLockTime(bTimeSeconds);
    lnCost = LargeNumber(100, sNum);
}

void Barrier::SetLockTime(std::int64_t timeInSeconds) {
    LockTime = Util::ConvertSecondsToUnit(timeInSeconds);
}

// --- lifecycle

void Barrier::Awake() {
    Show(btnUnlock, false);
    if (progressTime != nullptr) {
        progressTime->ToggleProgress(false);
    }
    Show(txtUnlockTime, false);
    Show(btnTimeReduction, false);
    SetText(txtAdTime, "");
}

void Barrier::Start() {
    if (GameManager* game = GameManager::Instance()) {
        game->OnWorkplaceUpdate.Subscribe([this](Workplace* w) { OnWorkplaceUpdate(w); });
        game->AddUpdateMoney(this);
        game->AddUpdateFrame(this);
    }
    RefreshUnlockButton();
}

void Barrier::OnDestroy() {
    // Barriers and the game manager go with their scene, so its event needs no unsubscribing; a
    // reward for an ad still on screen must not reach a barrier that is gone.
    if (engine::RewardedVideoAd* ad = AdManager::GetVideoAd()) {
        ad->OnAdRewarded.Unsubscribe(rewardToken);
    }
}

// --- the buy button and the price

void Barrier::RefreshUnlockButton() {
    if (btnBuyUnlock == nullptr) {
        return;
    }
    GameManager* game = GameManager::Instance();
    ShaftManager* shafts = game != nullptr ? game->GetShaftManager() : nullptr;
    const int activeShafts = shafts != nullptr ? shafts->GetShaftCount() : 0;
    // For sale once the shaft it sits under is open, until the timer starts.
    btnBuyUnlock->gameObject()->SetActive(activeShafts > shaftNum - 1 && !IsTimerStarted());
}

void Barrier::OnWorkplaceUpdate(Workplace* w) {
    (void)w;
    RefreshUnlockButton();
}

void Barrier::OnMoneyUpdate(const LargeNumber& money) {
    if (!IsLocked()) {
        return;
    }
    // 1.
    const bool affordable = money.IsLargerOrEqual(lnCost);
    // 2.
    SetText(txtBuyCost, lnCost.GetAsString());
    // 3.
    if (btnBuyUnlock != nullptr) {
        btnBuyUnlock->ToggleInteractableState(affordable);
    }
    // 4. Never colour alone: the dimmed button says it too.
    if (txtBuyCost != nullptr) {
        const float labelAlpha = btnBuyUnlock != nullptr && btnBuyUnlock->txtLabel != nullptr
                                     ? btnBuyUnlock->txtLabel->color.a
                                     : 1.0f;
        txtBuyCost->color =
            affordable ? engine::Color::White() : kUnaffordableRed.WithAlpha(labelAlpha);
        txtBuyCost->bold = affordable;
    }
}

// --- the time-reduction button

void Barrier::OnFrameUpdate() {
    if (btnTimeReduction == nullptr || !btnTimeReduction->gameObject()->activeSelf()) {
        return;
    }
    if (IsAdChainFull()) {
        btnTimeReduction->ToggleInteractableState(false);
    } else {
        btnTimeReduction->ToggleInteractableState(AdManager::IsVideoAdReady());
    }
}

void Barrier::TimeReduction() {
    if (btnTimeReduction == nullptr || !btnTimeReduction->IsInteractable()) {
        return;
    }
    engine::RewardedVideoAd* ad = AdManager::GetVideoAd();
    if (ad == nullptr || !ad->IsLoaded()) {
        return;
    }
    // Cleared by the ad manager's next request, so this handler pays for this ad only.
    rewardToken = ad->OnAdRewarded.Subscribe(
        [this](const engine::AdReward& reward) { HandleRewardBasedVideoRewarded(reward); });
    ad->Show();
}

void Barrier::HandleRewardBasedVideoRewarded(const engine::AdReward& reward) {
    (void)reward;
    const std::int64_t now = Util::GetTicksNow();
    // 1. The task sees the shorter remaining time on its next step.
    lockStartTime = Util::SubtractTicks(lockStartTime, AdTimeReduction);
    // 2.
    adCounter = IsAdTimeExceeded() ? adCounter + 1 : 1;
    // 3.
    adLastTime = now;
    // 4.
    if (GameManager* game = GameManager::Instance()) {
        game->PlaySound("Menu_Reward");
    }
}

bool Barrier::IsAdTimeExceeded() const {
    return Util::GetTicksNow() < Util::AddTicks(adLastTime, AdWaitInterval);
}

bool Barrier::IsAdChainFull() const {
    return IsAdTimeExceeded() && adCounter >= MaxAdCount;
}

// --- buying and the lock timer

void Barrier::BuyUnlock() {
    // A running timer has been paid for: a stray second purchase must not take the price again.
    if (IsTimerStarted()) {
        return;
    }
    GameManager* game = GameManager::Instance();
    if (game != nullptr && game->TrySpend(lnCost, true, false)) {
        StartUnlockTimer();
    }
}

void Barrier::StartUnlockTimer() {
    if (IsTimerStarted()) {
        return;
    }
    // The task's first step runs inside StartTask, before coLock is stored, so it always shows
    // the timer at least once.
    engine::TaskHandle handle = StartTask(CoLock());
    coLock = handle;
    Show(btnBuyUnlock, false);
}

engine::Task Barrier::CoLock() {
    // 1.
    lockStartTime = Util::GetTicksNow();
    ShowTimerControls();
    while (true) {
        // 2.
        if (CanUnlock()) {
            ShowUnlockButton();
            co_return;
        }
        // 3.
        RefreshTimerTexts(Util::GetTicksNow());
        co_await engine::NextFrame{};
    }
}

void Barrier::ShowTimerControls() {
    if (progressTime != nullptr) {
        progressTime->ToggleProgress(true);
    }
    Show(txtUnlockTime, true);
    Show(btnTimeReduction, true);
}

void Barrier::ShowUnlockButton() {
    Show(btnUnlock, true);
    Show(txtUnlockTime, false);
    Show(btnTimeReduction, false);
    Show(progressTime, false);
    SetText(txtAdTime, "");
}

void Barrier::RefreshTimerTexts(std::int64_t now) {
    const std::int64_t elapsed = Util::SubtractTicks(now, lockStartTime);
    SetText(txtUnlockTime, FixedTexts::ForLabel(
                               Util::FormatTimeStr(Util::SubtractTicks(LockTime, elapsed), true)));
    SetText(txtAdTime,
            IsAdChainFull()
                ? FixedTexts::ForLabel(Util::FormatTimeStr(
                      Util::SubtractTicks(Util::AddTicks(adLastTime, AdWaitInterval), now), true))
                : "");
    if (progressTime != nullptr) {
        progressTime->SetProgress(static_cast<float>(elapsed) / static_cast<float>(LockTime));
    }
}

bool Barrier::CanUnlock() const {
    return IsTimerStarted() && Util::SubtractTicks(Util::GetTicksNow(), lockStartTime) >= LockTime;
}

// --- opening

void Barrier::SetLockState(bool b) {
    gameObject()->SetActive(b);
}

bool Barrier::IsLocked() const {
    return gameObject()->activeSelf();
}

void Barrier::Unlock() {
    // 1.
    if (!CanUnlock()) {
        return;
    }
    // 2. Also ends the timer task and hides every control.
    SetLockState(false);
    GameManager* game = GameManager::Instance();
    if (game != nullptr) {
        // 3. The shaft manager re-checks the barriers with the next money pass.
        game->TriggerMoneyChange();
        // 4. - 5.
        game->ShakeCamera();
        game->PlaySound("Barrier_Unlock");
    }
    // 6. Out from under the hidden barrier, so it can play where the barrier stood.
    if (explo != nullptr) {
        explo->SetParent(nullptr, true);
        explo->SetActive(true);
    }
}

// --- save file

SavegameBarrier Barrier::GetSavegame() const {
    SavegameBarrier record;
    record.locked = IsLocked();
    record.startTime = lockStartTime;
    record.adCounter = adCounter;
    record.adLastTime = adLastTime;
    return record;
}

void Barrier::SetSavegame(const SavegameBarrier& record) {
    // 1.
    SetLockState(record.locked);
    // 2. The first step stamps now and shows the timer controls.
    if (record.locked && record.startTime != 0) {
        StartUnlockTimer();
    }
    // 3.
    adCounter = record.adCounter;
    adLastTime = record.adLastTime;
    // 4. Overwrites the stamp: the next step measures from the saved start, so the time the game
    //    was closed counts.
    lockStartTime = record.startTime;
}

}  // namespace delvora
