#include "game/GameManager.h"

#include <algorithm>
#include <clocale>
#include <locale>

#include "boosts/BoostManager.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/LayerMask.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/PanelGroup.h"
#include "game/GameLevel.h"
#include "game/GameLogic.h"
#include "game/IFrameUpdate.h"
#include "game/IMoneyUpdate.h"
#include "mine/Elevator.h"
#include "mine/ShaftManager.h"
#include "mine/Warehouse.h"
#include "ui/Menu.h"

namespace delvora {

namespace {
constexpr float kCoinPopScale = 1.4f;
constexpr float kCoinEaseUnitsPerSecond = 4.0f;
constexpr float kInsufficientFundsFadePerSecond = 0.75f;
constexpr float kCursorFadePerSecond = 5.0f;
constexpr float kMoneyAnimationStep = 0.125f;  // eight steps from 0 to 1
}  // namespace

GameManager::GameManager() : boostManager(std::make_unique<BoostManager>()) {}

GameManager::~GameManager() = default;

GameManager* GameManager::Instance() {
    if (applicationIsQutting) {
        return nullptr;
    }
    if (m_instance == nullptr) {
        m_instance = engine::FindObjectOfType<GameManager>();
        if (m_instance != nullptr) {
            m_instance->Init();
        }
    }
    return m_instance;
}

void GameManager::Awake() {
    if (m_instance == nullptr) {
        m_instance = this;
    } else if (m_instance != this) {
        engine::Log::Warning("Duplicated Game instance!");
        engine::Destroy(gameObject());
        return;
    }
    Init();
}

void GameManager::Init() {
    if (isInitialized) {
        return;
    }
    // 1. Numbers are written and parsed with "." whatever the machine's locale says.
    std::setlocale(LC_NUMERIC, "C");
    std::locale::global(std::locale(std::locale(), std::locale::classic(), std::locale::numeric));
    // 2.
    ApplyGameOptions();
    // 3. The scene's one GameLogic, ShaftManager, Warehouse, Elevator and GameLevel, and the
    //    main camera.
    logic = engine::FindObjectOfType<GameLogic>();
    shaftManager = engine::FindObjectOfType<ShaftManager>();
    warehouse = engine::FindObjectOfType<Warehouse>();
    elevator = engine::FindObjectOfType<Elevator>();
    level = engine::FindObjectOfType<GameLevel>();
    cam = engine::Camera::main();
    // 4. Every event has a handler of the manager's own.
    OnCameraMove.Subscribe([this](engine::Vec3 pos) { ApplyNewCamPos(pos); });
    OnWorkplaceUpdate.Subscribe([this](Workplace* workplace) { ApplyWorkplaceUpdate(workplace); });
    OnVideoAdStateChange.Subscribe([this](bool state) { ApplyVideoStateChange(state); });
    // 5.
    layerTouchable = 1 << (engine::LayerMask::NameToLayer("Touchable") & 31);
    // 6. The engine itself runs at 30 frames per second with vertical sync off and has no
    //    automatic physics step; it keeps the desktop's screen saver allowed on purpose.
    // 7.
    isInitialized = true;
}

void GameManager::Start() {
    // 1.
    LoadSavegame();
    // 2.
    isShowIdleMenu = true;
    // 3.
    HandlePauseAndFocus(true);
    // 4. The manager's own handler and the parallax layers place themselves, the surface in
    //    sight below the top bar however large the interface.
    UpdateTopLimit();
    if (cam != nullptr) {
        OnCameraMove.Raise(cam->transform()->GetPosition());
    }
    // 5. (GameManager_Ads.cpp)
    StartTask(DelayedAdCheck());
}

void GameManager::LateUpdate() {
    // 1.
    WriteSavegame(false);
    // 2.
    EaseCoin();
    // 3.
    NotifyMoneyListeners();
    // 4.
    FadeInsufficientFunds();
    // 5.
    HandleCursor();
    // 6.
    HandleInput();
    // 7.
    UpdateFrames();
}

void GameManager::OnDestroy() {
    if (m_instance == this) {
        m_instance = nullptr;
        applicationIsQutting = false;
    }
}

void GameManager::OnApplicationQuit() {
    applicationIsQutting = true;
}

// --- frame pass steps

void GameManager::EaseCoin() {
    if (goCoin == nullptr) {
        return;
    }
    goCoin->localScale = engine::Vec3::MoveTowards(
        goCoin->localScale, {1, 1, 1}, kCoinEaseUnitsPerSecond * engine::Time::deltaTime());
}

void GameManager::NotifyMoneyListeners() {
    if (!moneyChanged) {
        return;
    }
    moneyChanged = false;
    // The length is read anew at each step: a listener added during the loop is called too.
    for (std::size_t i = 0; i < allMoneyUpdates.size(); ++i) {
        allMoneyUpdates[i]->OnMoneyUpdate(availableMoney);
    }
}

void GameManager::FadeInsufficientFunds() {
    if (canvasInsufficientFunds != nullptr && canvasInsufficientFunds->alpha > 0) {
        canvasInsufficientFunds->alpha -=
            kInsufficientFundsFadePerSecond * engine::Time::deltaTime();
    }
}

void GameManager::HandleCursor() {
    if (sprCursor == nullptr) {
        return;
    }
    const float a = sprCursor->color.a - kCursorFadePerSecond * engine::Time::deltaTime();
    if (a <= 0) {
        sprCursor->SetEnabled(false);  // the colour stays as it was
    } else {
        sprCursor->color = sprCursor->color.WithAlpha(a);
    }
}

void GameManager::UpdateFrames() {
    for (std::size_t i = 0; i < allFrameUpdates.size(); ++i) {
        allFrameUpdates[i]->OnFrameUpdate();
    }
}

// --- listeners and menus

void GameManager::AddUpdateFrame(IFrameUpdate* newFrameUpdate) {
    allFrameUpdates.push_back(newFrameUpdate);
}

void GameManager::AddUpdateMoney(IMoneyUpdate* newMoneyUpdate) {
    allMoneyUpdates.push_back(newMoneyUpdate);
}

void GameManager::RemoveUpdateMoney(IMoneyUpdate* remMoneyUpdate) {
    auto it = std::find(allMoneyUpdates.begin(), allMoneyUpdates.end(), remMoneyUpdate);
    if (it != allMoneyUpdates.end()) {
        allMoneyUpdates.erase(it);
    }
}

void GameManager::PushMenu(Menu* newMenu) {
    if (panelNav != nullptr) {
        panelNav->SetActive(false);
    }
    openMenues.push_back(newMenu);
}

void GameManager::PopMenu() {
    // Popped before Close runs, so a Close that pops again finds only the rest of the stack.
    while (!openMenues.empty()) {
        Menu* top = openMenues.back();
        openMenues.pop_back();
        top->Close();
    }
    if (panelNav != nullptr) {
        panelNav->SetActive(true);
    }
}

// --- money

bool GameManager::TrySpend(const LargeNumber& l, bool raiseInsufficientFundsMessage, bool anim) {
    if (anim) {
        if (availableMoney.IsLargerOrEqual(l)) {
            StartTask(AnimateMoneyChange(l, false));
            return true;
        }
    } else if (availableMoney.Take(l)) {
        moneyChanged = true;
        return true;
    }
    if (raiseInsufficientFundsMessage) {
        RaiseInsufficientFunds();
    }
    return false;
}

void GameManager::Earn(const LargeNumber& l, bool anim, bool refreshCoin) {
    if (anim) {
        StartTask(AnimateMoneyChange(l, true));
        return;
    }
    if (!l.IsZero()) {
        availableMoney.Add(l);
        if (refreshCoin) {
            RefreshCoin();
        }
    }
    moneyChanged = true;
    WriteSavegame(false);
}

engine::Task GameManager::AnimateMoneyChange(LargeNumber l, bool earn) {
    if (l.IsZero()) {
        moneyChanged = true;
        co_return;
    }
    // The caller gets its answer before the purse moves: the first step comes at the end of
    // this frame, not inside the call that started the task.
    co_await engine::EndOfFrame{};
    float lerpVal = 0;
    LargeNumber lnSum;
    lnSum.Set(l);
    const LargeNumber lnZero;
    // Lerp interpolates mantissa and exponent separately, so the early steps are small; at 1 it
    // gives the whole remainder, so exactly l moves in at most eight steps.
    while (lerpVal < 1) {
        lerpVal += kMoneyAnimationStep;
        LargeNumber step = LargeNumber::Lerp(lnZero, lnSum, lerpVal);
        if (step.IsZero()) {
            continue;
        }
        if (earn) {
            availableMoney.Add(step);
        } else {
            availableMoney.Take(step);  // nothing when the purse no longer covers it
        }
        lnSum.Take(step);
        moneyChanged = true;
        RefreshCoin();
        co_await animateMoneyWaitDelay;
    }
}

void GameManager::RaiseInsufficientFunds() {
    if (canvasInsufficientFunds != nullptr) {
        canvasInsufficientFunds->alpha = 1;
    }
    PlaySound("Insufficient_Funds");
}

void GameManager::PlaySound(std::string_view sndName) {
    if (!gameOptions.GetSound()) {
        return;
    }
    if (engine::SoundPlayer* player = engine::SoundPlayer::Get()) {
        player->Play(sndName);
    }
}

void GameManager::RefreshCoin() {
    if (goCoin != nullptr) {
        goCoin->localScale = {kCoinPopScale, kCoinPopScale, kCoinPopScale};
    }
    PlaySound("Coin");
}

void GameManager::ApplyWorkplaceUpdate(Workplace* workplace) {
    (void)workplace;
}

void GameManager::ApplyVideoStateChange(bool state) {
    (void)state;
}

}  // namespace delvora
