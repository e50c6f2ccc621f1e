#pragma once
// What the behaviour-series card screens read of the game controller: its warehouse and its
// weight-bearing space (neither is assigned in a run), and the short notices those screens show.
// Tests put their own stores in place.
#include <string>

#include "game/core/WiredInterface.h"

class Warehouse;
class WeightBearingSpace;

class LegacyBSStores : public WiredInterface<LegacyBSStores> {
public:
    virtual ~LegacyBSStores() = default;
    // The game controller's, when both exist.
    virtual WeightBearingSpace* WBS();
    virtual Warehouse* WH();
};

// The translation of key on the canvas's alert manager, blocking input for 1.5 s with a 0.1 s
// fade-in and a 0.2 s fade-out; without an alert manager, one log line in its place.
void ShowBSCardAlert(const std::string& key);
