#pragma once
// The scripted fight of the dragon and the dark knight: the dragon's first threshold drops the
// knight in at the next round step, the knight's threshold merges both into the dark dragon
// knight at the next round step (both can come in the same step), and rings of black gas close
// in from the border, one per gather, three at most.
//
// Promises:
// - Two creatures never share a cell: the knight lands on a candidate cell without a creature;
//   with none left the ring is taken without the player rule, then any cell that can be stepped
//   into.
// - A missing knight or merged-boss template logs one error; that phase spawns and destroys
//   nothing and the fight goes on with the bosses on the board.
#include <string>
#include <vector>

#include "game/core/Crdnt.h"
#include "game/fight/FightSP_Ctrl.h"

class Boss_TheDragon;
class Boss_DarkKnight;
class Boss_DarkDragonKnight;

class FightSP_BossDarkKnight : public FightSP_Ctrl {
public:
    static constexpr const char* kKnightTemplate = "Prefabs/Enemies/Boss_DarkKnight";
    static constexpr const char* kMergedTemplate = "Prefabs/Enemies/Boss_DarkDragonKnight";
    enum class EPhase { OnlyTheDragon = 0, DragonAndKnight = 1, DarkDragonKnight = 2 };

    EPhase Phase = EPhase::OnlyTheDragon;
    eng::Ref<Boss_TheDragon> TheDragon;
    eng::Ref<Boss_DarkKnight> DarkKnight;
    eng::Ref<Boss_DarkDragonKnight> DarkDragonKnight;
    int BlackGasCircleLv = 0;
    std::string dialogBunchKey;
    bool shouldGoDragonAndKnightPhase = false;
    bool shouldGoDarkDragonKnightPhase = false;

    void NTFToRunDragonAndKnightPhase();
    void NTFToRunDarkDragonKnightPhase();
    void RunOnRoundStep() override;
    // Nothing once three rings are planted.
    void GatherBlackGasCircle();

    // The script's steps, run as callbacks.
    void OnKnightLandingDo();
    void OnLandingPlayDialog();
    void CheckAndPlayDialogOnKnightCome();
    void OnDarkDragonKnightComeOut();
    void OnDDKHowlFinish();

    // The ring of level lv: x or y at lv or 7 - lv, the other between them (each cell once).
    static std::vector<::Crdnt> BlackGasRing(int lv);
    // Cells at block distance 3 or 4 from the dragon and above 2 from the player, by ascending sum
    // of both distances, cells holding a creature left out; the fall-backs of the promise.
    static std::vector<::Crdnt> LandingCandidates(::Crdnt dragon, ::Crdnt player);
    static ::Crdnt PickLandingCell(::Crdnt dragon, ::Crdnt player);

private:
    void RunKnightArrival();
    void RunMerge();
};
