#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "core/LargeNumber.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Task.h"
#include "game/GameOptions.h"
#include "game/Savegame.h"

namespace engine {
class Camera;
class GameObject;
class MusicSource;
class SpriteRenderer;
namespace widgets {
class PanelGroup;
}
}  // namespace engine

namespace delvora {

class BoostManager;
class Elevator;
class GameLevel;
class GameLogic;
class IFrameUpdate;
class IMoneyUpdate;
class Menu;
class MenuIdleMoney;
class ShaftManager;
class UIButton;
class Warehouse;
class Workplace;

// The mine scene's central component: owns the purse, the open-menu stack, the frame and money
// listeners, the boosts and three events, and runs the game's one frame pass (LateUpdate).
// Split by topic: GameManager.cpp (lifecycle, frame pass, money, menus),
// GameManager_Options.cpp, GameManager_Input.cpp (camera and touch),
// GameManager_Savegame.cpp (the save file), GameManager_Ads.cpp (ad readiness at start).
class GameManager : public engine::Component {
public:
    GameManager();
    ~GameManager() override;

    // The scene's manager, searched for and initialised on first use (other components may ask
    // before the manager's own Awake ran). None once the application is quitting.
    static GameManager* Instance();
    static GameOptions& GetGameOptions() { return gameOptions; }

    // Set by the scene.
    engine::GameObject* goCoin = nullptr;         // pops on income, eased back in the frame pass
    engine::SpriteRenderer* sprCursor = nullptr;  // the touch cursor
    engine::GameObject* panelNav = nullptr;       // hidden while any menu is open
    engine::GameObject* btnNavUp = nullptr;
    engine::GameObject* btnNavDown = nullptr;
    engine::MusicSource* musicAudioSrc = nullptr;
    engine::widgets::PanelGroup* canvasInsufficientFunds = nullptr;  // only its alpha is used
    MenuIdleMoney* menuIdleMoney = nullptr;
    engine::GameObject* goSaveUnreadable = nullptr;  // banner shown while this run may not save
    engine::GameObject* goTopBar = nullptr;          // how far it reaches down lets the camera rise

    // Each has a handler of the manager's own from Init on.
    engine::Event<engine::Vec3> OnCameraMove;     // the new camera position
    engine::Event<Workplace*> OnWorkplaceUpdate;  // after an upgrade, a hire, a shaft's start
    engine::Event<bool> OnVideoAdStateChange;     // whether a rewarded video is ready

    // --- lifecycle (GameManager.cpp)
    void Awake() override;
    // Scene start: save loaded, idle earnings offered, camera placed, ad readiness reported.
    void Start() override;
    // The frame pass, after every component's Update and the frame's task resumes.
    void LateUpdate() override;
    void OnDestroy() override;
    // Going to the background writes the save file; coming back offers the idle earnings
    // (GameManager_Savegame.cpp).
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    // Runs once; later calls return at once.
    void Init();

    // --- references held
    ShaftManager* GetShaftManager() const { return shaftManager; }
    Elevator* GetElevator() const { return elevator; }
    Warehouse* GetWarehouse() const { return warehouse; }
    GameLogic* GetLogic() const { return logic; }
    GameLevel* GetLevel() const { return level; }
    BoostManager& GetBoostManager() const { return *boostManager; }
    // The purse itself; whoever keeps an amount copies it.
    const LargeNumber& GetAvailableMoney() const { return availableMoney; }

    // --- listeners and menus
    // No duplicate test: a listener added twice is called twice.
    void AddUpdateFrame(IFrameUpdate* newFrameUpdate);
    void AddUpdateMoney(IMoneyUpdate* newMoneyUpdate);
    // Removes the first occurrence, if any.
    void RemoveUpdateMoney(IMoneyUpdate* remMoneyUpdate);
    void PushMenu(Menu* newMenu);
    // Closes every open menu, newest first, then shows the navigation panel again.
    void PopMenu();
    bool HasOpenMenus() const { return !openMenues.empty(); }

    // --- money: spent only through TrySpend, credited only through Earn
    // With anim the purse moves over the following frames (up to eight steps 0.05 s apart) and
    // the answer is given before the purse changes.
    bool TrySpend(const LargeNumber& l, bool raiseInsufficientFundsMessage, bool anim);
    void Earn(const LargeNumber& l, bool anim, bool refreshCoin);
    // Amounts that display the same text count as affordable.
    bool HasMoney(const LargeNumber& l) const { return availableMoney.IsLargerOrEqual(l); }
    // Money listeners refresh on the next pass though the purse did not change.
    void TriggerMoneyChange() { moneyChanged = true; }
    void RaiseInsufficientFunds();
    // Every sound of the game goes through here, so the sound option silences all of them.
    void PlaySound(std::string_view sndName);
    void RefreshCoin();

    // --- options (GameManager_Options.cpp)
    void ApplyGameOptions();
    void ToggleMusic(bool musicActive);
    void ToggleSound(bool soundActive);
    void SetNumberFormat(int newFormat);
    // Per cent, one of GameOptions::kInterfaceScales.
    void SetInterfaceScale(int percent);

    // --- camera and touch (GameManager_Input.cpp)
    void HandleInput();
    // Finds the world button under a screen position: hover-begins it while dragging, else
    // clicks it.
    UIButton* HandleUI(engine::Vec3 pointerPosition);
    void ClampCameraMovement(engine::Vec3 pos, bool hasCamPosChanged);
    // OnCameraMove's first handler: places the camera and the navigation buttons.
    void ApplyNewCamPos(engine::Vec3 pos);
    void ScrollCameraUp();
    // The highest the camera may rest: above the surface by what the top bar covers beyond its
    // height at 100 %. A camera resting at the old top moves to the new one. Called when the
    // interface size or the screen's shape changes.
    void UpdateTopLimit();
    void ScrollCameraDown();
    void ShakeCamera();

    // --- save file (GameManager_Savegame.cpp)
    static constexpr std::string_view SavegameName = "savegame.dlv";
    void LoadSavegame();
    void WriteSavegame(bool ignoreSaveTime);
    static void WipeSavegame();
    void SaveLastLogin();
    // state true: the game is (again) in front.
    void HandlePauseAndFocus(bool state);
    void ShowIdleMenu();
    // None until a load found a file or a write created one.
    Savegame* GetSavegame() const { return activeSaveGame.get(); }
    // A save file that could not be read stops every write of this run, so nothing replaces it.
    bool IsSavingBlocked() const { return savingBlocked; }

private:
    // Frame pass steps (GameManager.cpp).
    void EaseCoin();
    void NotifyMoneyListeners();
    void FadeInsufficientFunds();
    void HandleCursor();
    void UpdateFrames();
    engine::Task AnimateMoneyChange(LargeNumber l, bool earn);
    void ApplyWorkplaceUpdate(Workplace* workplace);
    void ApplyVideoStateChange(bool state);

    // Save file (GameManager_Savegame.cpp).
    void RestoreMine(const SavegameMine& mine);
    // This mine's record in activeSaveGame, replaced by a fresh one from the shaft manager.
    SavegameMine& ReplaceActiveMine();
    void FillMine(SavegameMine& mine) const;

    // Camera (GameManager_Input.cpp).
    engine::Task CoShakeCamera();

    // Rewarded-video readiness one frame after scene start (GameManager_Ads.cpp).
    engine::Task DelayedAdCheck();

    // Class-wide: the instance accessor's state. Both are cleared when the manager is destroyed,
    // so every new scene (and every new Application in one process) starts clean.
    inline static GameManager* m_instance = nullptr;
    inline static bool applicationIsQutting = false;
    inline static GameOptions gameOptions;

    LargeNumber availableMoney{10, 0};
    std::vector<Menu*> openMenues;  // most recent last
    std::vector<IFrameUpdate*> allFrameUpdates;
    std::vector<IMoneyUpdate*> allMoneyUpdates;
    GameLogic* logic = nullptr;
    ShaftManager* shaftManager = nullptr;
    Warehouse* warehouse = nullptr;
    Elevator* elevator = nullptr;
    GameLevel* level = nullptr;
    std::unique_ptr<BoostManager> boostManager;
    bool isInitialized = false;
    bool moneyChanged = true;  // the first pass always notifies

    // Camera and touch state.
    engine::Camera* cam = nullptr;
    float topLimit = 0;
    int layerTouchable = 0;         // mask with the single bit of the layer "Touchable"
    UIButton* btnActive = nullptr;  // hovered since the touch began
    bool isDragging = false;
    float velocity = 0;  // glide speed, world units per second; positive moves the camera down
    engine::Vec3 dragOrigin{};
    engine::Vec3 absoluteDragOrigin{};
    float prevCamDragPos = 0;
    // The running shake and the rig's resting place, so that a second shake ends there too.
    engine::TaskHandle coShakeCamera;
    engine::Vec3 shakeStartPos{};

    // Save state.
    bool isShowIdleMenu = false;  // pause and focus handling act only once the scene started
    float lastSaveTime = 0;       // seconds since start at the last load or successful write
    // The frame of the last successful write (engine::Time::frameSerial); none at first.
    std::uint64_t lastSaveFrameSerial = std::numeric_limits<std::uint64_t>::max();
    std::unique_ptr<Savegame> activeSaveGame;
    bool savingBlocked = false;

    // Created once and reused by every money animation.
    const engine::WaitSeconds animateMoneyWaitDelay{0.05};
};

}  // namespace delvora
