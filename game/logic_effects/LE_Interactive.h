#pragma once
// The run effects of the interactive things' encounter options. Each finds the used thing only as
// the grid's last interactive thing, acts on the fight around it and removes it; a last thing of
// another kind, or one already gone, makes the effect do nothing.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/Crdnt.h"
#include "game/logic_effects/LogicEffect.h"

class Creature;

class LE_ITBase : public LogicEffect {
public:
    // The last interactive thing dies; the player's walk origin and walkable area follow.
    static void DestroyLastInteractiveThing();

protected:
    // The last interactive thing, alive, when it is a dialog thing.
    static bool LastIsLiveDialog();
    // "a;b": both read only from a list of exactly two integers.
    static void ReadTwo(const std::string& s, int& first, int& second);
};

// Anger valForSelf for the player, valForOthers for every other living creature.
class LE_ITAddAttForAll : public LE_ITBase {
public:
    int valForSelf = 1;
    int valForOthers = 1;
    void ParseParamsStr(const std::string& s) override { ReadTwo(s, valForSelf, valForOthers); }
    void RunEffect() override;
};

// An attack card into the hand; every living enemy gets anger valForOthers.
class LE_ITGetAttCardOtherFury : public LE_ITBase {
public:
    int valForOthers = 1;
    void ParseParamsStr(const std::string& s) override;
    void RunEffect() override;
};

// A defence card into the hand; every living enemy gets a one-turn shield of valForOthers.
class LE_ITGetDefCardOtherDef : public LE_ITBase {
public:
    int valForOthers = 1;
    void ParseParamsStr(const std::string& s) override;
    void RunEffect() override;
};

// valForSelf defence for the player; a one-turn shield of valForOthers for every other creature.
class LE_ITGetShieldSelfTurn : public LE_ITBase {
public:
    int valForSelf = 1;
    int valForOthers = 1;
    void ParseParamsStr(const std::string& s) override { ReadTwo(s, valForSelf, valForOthers); }
    void RunEffect() override;
};

// Defence-ignoring damage: loseSelf to the player, dmgOthers to every other living creature.
class LE_ITLoseSelfHPDmgOthers : public LE_ITBase {
public:
    int loseSelf = 1;
    int dmgOthers = 2;
    void ParseParamsStr(const std::string& s) override { ReadTwo(s, loseSelf, dmgOthers); }
    void RunEffect() override;
};

// Every living creature regenerates `restore` HP at once.
class LE_ITStageHPRestore : public LE_ITBase {
public:
    int restore = 1;
    void ParseParamsStr(const std::string& s) override;
    void RunEffect() override;
};

// The attackable creatures change cells among themselves, none keeping its own.
class LE_ITPosShuffle : public LE_ITBase {
public:
    void RunEffect() override;
    // A derangement of `cells` built position by position; none when a position finds no cell.
    static std::optional<std::vector<Crdnt>> Shuffle(const std::vector<Crdnt>& cells);
    // Up to three tries of Shuffle, else the cells reversed (with a warning).
    static std::vector<Crdnt> NewCells(const std::vector<Crdnt>& cells);
};

// A pointer runs over the attackable creatures 14 times, slowing down, and "nc_single_lightning"
// strikes the one it stops on: the one at 13 mod n of the shuffled list.
class LE_ITRoulette : public LE_ITBase {
public:
    // Read and unused: the strike deals the card's own damage.
    int attDmg = 12;
    std::vector<eng::Ref<Creature>> reorderedCreatures;
    int idx = -1;
    eng::Ref<eng::GameObject> GOPointer;

    void ParseParamsStr(const std::string& s) override;
    void RunEffect() override;
    void PointToNextOne();
    void OnRouletteEnd();
};

// The skull's LightningCard strikes its cell; the skull dies.
class LE_ITSkull : public LogicEffect {
public:
    void RunEffect() override;
};

// The snowy plants become big snowballs and small ones land on free snow; the last interactive
// thing dies.
class LE_ITSnowBall : public LogicEffect {
public:
    void RunEffect() override;
};

void RegisterInteractiveEffects();
