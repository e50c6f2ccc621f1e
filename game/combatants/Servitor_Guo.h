#pragma once
// The witch's cauldron: an enemy that cannot be killed and, when an effect asks it, pops bats
// (new enemies) and poison bubbles (traps) around itself. Hovered, it shows the reach of its
// ghost (every cell within 3) only while a bone card "spc_witchBone" is in the player's hand.
#include <string>
#include <vector>

#include "game/combatants/Enemy.h"

class Servitor_Guo : public Enemy {
public:
    static constexpr const char* kBatTemplate = "Prefabs/Enemies/Enemy_Servitor_Bat";
    static constexpr const char* kBubbleTemplate = "Prefabs/OnMapThings/Comm/Traps/Trap_PoisonBubble";

    // Carried by the template; the ghost's flight takes 0.45 s per world unit instead.
    float GhostMovePerGrid = 0.4f;
    int ghostDmg = 0;
    eng::Ref<eng::GameObject> goGhost;

    void RefreshOnPlayStart() override;
    void ShowHighlightActionZone() override;

    // The first boss on the grid; none otherwise.
    Enemy* FindBoss() const;
    // A ghost flies to the player and hits it for `damage` (Force) on arrival.
    void PopGhostAttack(int damage);
    void DoAttack();

    // popAmt bats on free cells within 2 (else 3), among the popAmt + 3 nearest to the player by
    // walking path; none at all when fewer cells are free.
    void PopBat(int popAmt);
    // From the last given cell to the first: enterable, not the cauldron's, with an enterable
    // cross neighbour.
    std::vector<::Crdnt> CheckCanPopBatPos(const std::vector<::Crdnt>& crdntsInRng) const;
    // In order: enterable, not the cauldron's, no fire and no bubble on it.
    std::vector<::Crdnt> GetCanPopBubblePos(const std::vector<::Crdnt>& possibleList) const;
    void PlayPopEffects();
    // popAmt bubbles: the cross neighbours, else the 3 by 3 block, else within 2, else within 3.
    void PopBubble(int popAmt);
};

// The witch: set up for the player's class (the wizard's and trickster's mark and leap cards) and
// character (a lower HP maximum for two of them) before the enemy's own set-up.
class Boss_Witch : public Enemy {
public:
    void RefreshOnPlayStart() override;
};

// Both by class name, with the enemy's template fields.
void RegisterWitchFight();
