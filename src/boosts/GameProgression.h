#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Task.h"

namespace engine {
class GameObject;
}

namespace delvora {

class GameManager;
class Workplace;

// Leads a new player once around the money loop (tap the first shaft, then the elevator, then
// the warehouse) by showing one highlight at a time and hiding what is not to be used yet: the
// elevator car, the collectors and the managers of the first shaft, the elevator and the
// warehouse. Nothing is saved: the mine's state decides at every scene start, so the tutorial
// is over for good once the first shaft reaches level 5 or a second shaft is open.
class GameProgression : public engine::Component {
public:
    // Set by the scene: index 0 at the first shaft, 1 at the elevator, 2 at the warehouse.
    std::vector<engine::GameObject*> progressionHighlights;

    void Start() override;
    void OnDisable() override;

    // False once the tutorial is over (everything shown, this object switched off); true while
    // it is pending (the managers hidden): true means "run the tutorial".
    bool CheckIfTutorialIsDone();
    void ToggleAllManagers(bool b);
    void ToggleElevator(bool b);
    void DisableAllHighlights();
    void EnableHighlight(int idx);
    void OnWorkplaceUpdate(Workplace* w);
    engine::Task CoTutorial();

private:
    GameManager* subscribedTo = nullptr;
    engine::Event<Workplace*>::Token workplaceToken = 0;
};

}  // namespace delvora
