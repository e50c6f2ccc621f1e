#pragma once
// Creature effects that bring an enemy onto the grid from a creature's cell, move a creature at
// random over the board, or let the player choose where the target goes. The choice holds an act
// on the target until a cell of the shown zone is clicked; the click ends that very hold.
#include <memory>
#include <string>
#include <vector>

#include "game/core/Crdnt.h"
#include "game/creatures/ActorActs.h"
#include "game/logic_effects/LogicEffect.h"

class AAJustHold;
class HSV3ZoneCtrl;
class HighlightSliceV3;
class TrapPoisonBubble;

// strParam names a template under "Prefabs/Enemies/"; the new enemy appears on the target's cell
// and jumps to a free cell within 2 (else 3), acting last in the enemies' turn. On the witch's
// cauldron it pops two bats instead (Servitor_Guo::PopBat).
class LEA_SpawnEnemyFromMe : public LogicEffectOnActor {
public:
    void RunEffect() override;
};

// A poison bubble pops from the target's cell to a free cell without fire: an axis neighbour,
// else a neighbour of the 3 by 3 block, else within 2, else within 3. On the witch's cauldron it
// pops four (Servitor_Guo::PopBubble).
class LEA_SpawnBubbleFromMe : public LogicEffectOnActor {
public:
    static constexpr const char* kBubbleTemplate = "Prefabs/OnMapThings/Comm/Traps/Trap_PoisonBubble";
    void RunEffect() override;
    // The cells of the list, in order, that are not the target's, hold no fire and can be entered.
    std::vector<Crdnt> GetCanPopBubblePos(const std::vector<Crdnt>& cells) const;
    // The first non-empty ring of candidates; empty when none.
    std::vector<Crdnt> Candidates() const;
};

// The target is carried to an enterable cell drawn over the whole board.
class LEA_RndmTransport : public LogicEffectOnActor {
public:
    void RunEffect() override;
    void OnTransportEnd();
};

// "2": within 2 by a transport; anything else: one step by a walk.
class LEA_LetEnemyMove : public LogicEffectOnActor {
public:
    int len = 1;
    HSV3ZoneCtrl* movableZoneCtrl = nullptr;
    void ParseParam(const std::string& s) override;
    void RunEffect() override;
    void ConfirmedMoveTo(HighlightSliceV3* slice);

private:
    // The hold this effect registered: the click ends it and no other.
    std::shared_ptr<AAJustHold> hold;
};

namespace lea {
// A move that costs no step point; the other flags as given.
AAMoveTo::ParamsDefine Move(AAMoveTo::ESRMoveAnimStyle style, Crdnt to, float seconds, bool face, bool sound,
                            bool snapshot);
// A poison bubble on `from` (set up, not moving by itself, its lifetime reset when asked) that
// floats to `to`; none without the template or a fight.
TrapPoisonBubble* PopBubble(Crdnt from, Crdnt to, bool resetLife);
// The enterable cells within radius r of the centre (the centre left out), in the map's order.
std::vector<Crdnt> EnterableAround(Crdnt centre, int r);
// A landing of the player: with "la_c2A_landingAreaAddFireEX" each living, not hiding enemy
// within 3 blocks gets the artifact's state, and the artifact's icon plays when one did.
void LandingAreaAddFire(Creature* player);
}  // namespace lea
