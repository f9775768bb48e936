#pragma once

#include <array>
#include <cstdint>

#include "core/LargeNumber.h"
#include "engine/Component.h"
#include "engine/Task.h"
#include "game/IMoneyUpdate.h"
#include "game/Savegame.h"

namespace engine {
class GameObject;
class TextRenderer;
}  // namespace engine

namespace delvora {

class Shaft;

// The column of shafts: all fifty are built hidden when the scene is created and shown one by
// one as they are bought below the deepest one; a locked barrier right below the deepest shaft
// stops the sale. Also lays out the barriers, sums the managed shafts' production and fills
// the mine's save record.
class ShaftManager : public engine::Component, public IMoneyUpdate {
public:
    static constexpr int MaxShafts = 50;
    static constexpr float kShaftSpacingUnits = 3;
    static constexpr float kBarrierSpacingUnits = 15;  // one barrier every five shafts
    static constexpr int kBarrierCopies = 9;

    // Set by the scene.
    engine::GameObject* shaftTemplate = nullptr;  // copied fifty times, 3 units apart
    engine::GameObject* newShaftButton =
        nullptr;  // carries the world button that buys the next shaft
    engine::GameObject* elevatorBottom = nullptr;  // the column's end, moved down with each shaft
    engine::TextRenderer* txtShaftNew = nullptr;   // the button's caption
    engine::TextRenderer* txtShaftNewCost = nullptr;
    // Where the new-shaft button stood, once the fiftieth shaft is open: the way to more mines.
    engine::GameObject* worldmapSign = nullptr;

    // Creation: barriers laid out, every shaft built and numbered, the first shown.
    void Awake() override;
    void Start() override;

    // The number of the deepest shown shaft (0 with only the first), not a count.
    int GetShaftCount() const { return activeShafts; }
    Shaft* GetShaftAt(int i) const { return allShafts.at(static_cast<std::size_t>(i)); }

    // The new-shaft button's action.
    void NewShaft();
    // Shows the next shaft; with isInit (a restore) at once, without shake, explosion or wait.
    engine::Task CoNewShaft(bool isInit);
    // True when no locked barrier stands right below the deepest shaft; barriers above it are
    // opened on the way.
    bool CheckBarriers();
    void RefreshNewShaftButton();
    void UpdateShaftCost();
    void UpdateShaftText();
    const LargeNumber& GetShaftCost() const { return lnShaftCost; }

    void OnMoneyUpdate(const LargeNumber& money) override;
    // A new number: what the managed shown shafts produce per second.
    LargeNumber GetTotalProduction() const;
    bool HasAnyManager() const;

    void SetLastCollectTimestamp(std::int64_t newTimestamp) { lastCollectTimestamp = newTimestamp; }
    std::int64_t GetLastCollectTimestamp() const { return lastCollectTimestamp; }
    SavegameMine GetSavegame();
    void SetSavegame(const SavegameMine& mine);

private:
    void LayOutBarriers();
    void BuildShafts();

    LargeNumber lnShaftCost;
    std::array<Shaft*, MaxShafts> allShafts{};
    int activeShafts = 0;
    std::int64_t lastCollectTimestamp = 0;  // ticks
};

}  // namespace delvora
