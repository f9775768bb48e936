#pragma once

#include <cstdint>

#include "core/LargeNumber.h"
#include "engine/Task.h"
#include "ui/Menu.h"

namespace engine {
struct AdReward;
namespace widgets {
class Button;
class Text;
}  // namespace widgets
}  // namespace engine

namespace delvora {

struct Savegame;
class MenuIdleReward;

// The idle-earnings menu: pays the mine for the time the player was away, plainly or doubled by
// a rewarded video (the doubled amount is collected in the idle-reward menu).
class MenuIdleMoney : public Menu {
public:
    // Absences shorter than this are paid at once, without the menu.
    static constexpr double MinMenuSeconds = 10.0;

    // Set by the scene.
    engine::widgets::Text* txtIdleTime = nullptr;
    engine::widgets::Text* txtIdleMoney = nullptr;
    engine::widgets::Button* btnCollect = nullptr;     // doubling by ad; follows ad readiness
    engine::widgets::Text* txtDoubledMoney = nullptr;  // optional: what the ad would pay

    // Records now as the time of leaving: in the shaft manager and, when the save has a record
    // of this mine, in that record. The game manager calls it whenever the game goes to the
    // background (except while this menu is open); the idle earnings count from here.
    static void SaveLastLogin(Savegame* savegame);

    void OnStart() override;
    void OnDestroy() override;
    void OnVideoAdStateChange(bool state);

    // Computes what the mine earned since the recorded time of leaving and offers it, or pays a
    // short absence at once. Does nothing while the doubled amount is on offer.
    void Init(Savegame* savegame);
    // 2 doubles by watching an ad; any other value pays the amount times max(1, multiplier).
    void Collect(int multiplier);
    void HandleRewardBasedVideoRewarded(const engine::AdReward& reward);
    // Escape collects: the earnings of an absence are offered only once.
    void Back() override { Collect(1); }

    const LargeNumber& GetPendingAmount() const { return lnEarnIdle; }

private:
    MenuIdleReward* GetIdleReward();
    engine::Task CoShowReward();

    LargeNumber lnEarnIdle;
    MenuIdleReward* idleReward = nullptr;
    engine::TaskHandle coShowReward;
    std::uint64_t adStateToken = 0;
    std::uint64_t rewardToken = 0;
};

}  // namespace delvora
