#pragma once
// The scripted fight of the dark mage. Brought down to 1 HP in its power test, the mage flies to
// the corner group farthest from the player and summons its two servant warriors into two other
// groups; when a warrior falls, it moves to a rampage cell in the centre, absorbs the warrior left
// standing and rages in that warrior's style. Dialogues frame each step; a seen dialogue is
// skipped and the step follows at once. Phase changes wait for the round loop's interactive step.
//
// Promises:
// - When the farthest corner group has no cell left the mage flies to the farthest group that has
//   one, or stays where it is when none has.
// - A warrior with no cell at all, or whose template is missing (one error), is not summoned and
//   counts as fallen, so the fight never waits on a servant that is not there.
// - The rampage cell is never on a straight line (row, column, diagonal) with the player and never
//   on the two outer rings, unless no cell qualifies (the mage then stays).
#include <string>
#include <vector>

#include "game/core/Crdnt.h"
#include "game/fight/FightSP_Ctrl.h"

class Boss_DarkMage;
class Servitor_X1;
class Servitor_X2;

class FightSP_BossDarkMage : public FightSP_Ctrl {
public:
    static constexpr const char* kX1Template = "Prefabs/Enemies/Enemy_Servitor_XWarrior1";
    static constexpr const char* kX2Template = "Prefabs/Enemies/Enemy_Servitor_XWarrior2";
    enum class EPhase { PowerTest = 0, Servants = 1, MagicRampage = 2 };
    using CellGroups = std::vector<std::vector<::Crdnt>>;

    EPhase Phase = EPhase::PowerTest;
    eng::Ref<Boss_DarkMage> DarkMage;
    eng::Ref<Servitor_X1> X1;
    eng::Ref<Servitor_X2> X2;
    CellGroups allCrdntGrps;
    int rampageBranchIdx = 1;
    bool shouldGoMagicRampage = false;
    bool shouldGoPortalAndServant = false;
    ::Crdnt rampageStartAt{0, 0};
    // The warriors' templates.
    std::string X1TemplatePath = kX1Template;
    std::string X2TemplatePath = kX2Template;

    void NTFToGoPortalAndServantPhase() { shouldGoPortalAndServant = true; }
    // Picks the warrior to absorb: of two fallen either with even chance, else the one standing.
    void NTFXWarriorDied();
    void SetReadyToGoPhaseMagicRampage();
    void RunOnRoundStep() override;
    void CleanAllBlackGas();

    // The four 2 by 2 groups next to the corners, inside the border ring; with shouldStepIntoAble
    // only the cells that can be stepped into or are on the white list.
    static CellGroups GetFourNearCorner(bool shouldStepIntoAble, const std::vector<::Crdnt>& stepableWhtList);
    // The group with the largest sum of block distances from `from`; the first of equal sums; an
    // empty group sums 0. -1 for no groups.
    static int GetFarthestGroupIdx(const CellGroups& crdntGrps, ::Crdnt from);
    // The centre 4 by 4 cells off every straight line through the player, other than the mage's,
    // that can be stepped into and lie within 8 of the player; one at random, else the mage's cell.
    ::Crdnt FindRampageStartAtPos();

    // The script's steps, run as callbacks.
    void FlyAndSummonServants();
    // The power test's wolves and bone dragon leave the board as it ends.
    void DismissPowerTestSummons();
    void SummonServants();
    void MageToRampageStartPos();
    void SuckTheLeftXWarror();
    void GoMagicRampage();

private:
    // Plays the bunch unless seen, the mage kept busy meanwhile; then `next`.
    void DialogThen(const std::string& key, std::function<void()> next);
    void MoveMageTo(::Crdnt cell, std::function<void()> onEnd);
};
