#pragma once

#include <string>

namespace delvora::sim {

class Simulation;

// What the player does after a turn: keep the game in front for some seconds, or close it.
struct Turn {
    enum class Kind { Play, Away };
    Kind kind = Kind::Play;
    double seconds = 1;
};

// A way of playing. The simulation calls TakeTurn whenever the game is in front and the last
// turn's seconds are over; the strategy looks, taps and buys through the simulation's controls.
class Strategy {
public:
    virtual ~Strategy() = default;
    virtual std::string Name() const = 0;
    virtual bool WatchesAds() const = 0;
    virtual Turn TakeTurn(Simulation& simulation) = 0;
};

}  // namespace delvora::sim
