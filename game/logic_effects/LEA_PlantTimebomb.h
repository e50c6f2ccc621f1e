#pragma once
// The trickster's timebomb: three countdown choices shown on the target's cell, the game held on
// the player until one is taken, then the target gets the bomb with that countdown. The tile
// option menu lives in the fight screen, behind TileOptions; with none, the effect logs one line and
// holds nothing, so the fight cannot wait for a choice nobody can make.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/Crdnt.h"
#include "game/core/Param3Types.h"
#include "game/core/WiredInterface.h"
#include "game/logic_effects/LogicEffect.h"

class AAJustHold;
class OnFloorThing;

// One entry of a tile option menu.
struct TileOptionChoice {
    std::string Txt;
    eng::Ref<OnFloorThing> TargetOFT;
    Param3Types Param;
    std::function<void(const TileOptionChoice&)> Handler;
};

// The fight screen's tile option menu (UIGridOptions::ShowOptions(cell, options, withCancel));
// false when no menu shows them.
class TileOptions : public WiredInterface<TileOptions> {
public:
    virtual ~TileOptions() = default;
    virtual bool ShowOptions(Crdnt, std::vector<TileOptionChoice>, bool /*withCancel*/) { return false; }
};

// "plus": the stronger bomb.
class LEA_PlantTimebomb : public LogicEffectOnActor {
public:
    bool isPlus = false;
    void ParseParam(const std::string& s) override;
    void RunEffect() override;
    void Handler(const TileOptionChoice* info);

    // The damage a bomb of that countdown shows.
    static int ShownDamage(int countdown, bool plus);

private:
    // The hold this effect registered: the choice ends it and no other.
    std::shared_ptr<AAJustHold> hold;
};
