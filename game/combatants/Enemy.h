#pragma once
// STAND-IN for the combatants' enemy: the grid tests for the type and reads or sets these, the
// enemy picker reads the fight value and the kind from the template, and the content checks read
// the template's card, state and drop keys. The combatants subsystem replaces it.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/creatures/Creature.h"
#include "game/creatures/EffectRecords.h"

class Enemy : public Creature {
public:
    // The ways of entering a fight this enemy allows.
    struct BornConfDefine {
        bool CanBornFromMapEdge = true;
        bool CanBornFromHideOutOFT = true;
        bool CanBornFromFloor = false;
        bool UseSPDebutCtrlBorn = false;
    };
    // The enemy's fight value, counted against the fight-value budgets.
    int FTVal = 0;
    bool IsElite = false;
    bool IsBoss = false;
    bool IsMutated = false;
    bool IsHidingSomewhere = false;
    bool IsBornOnFighting = false;
    BornConfDefine BornConf;
    std::vector<HoldingStatePreview> TalentBuffList;
    std::string OnDeadBornOFTPath;
    std::vector<std::string> CardKeysForAI;
    virtual void DecideToUseCard() {}
};

// STAND-IN for the enemy's card-choosing AI: the template's positioning style and card order.
class EnemyAISeqPickCard : public eng::Component {
public:
    enum class EMoveLocStyle { Warrior_CloseAtt = 0, Warrior_LongRng = 1, Assist_Global = 2 };
    friend constexpr int CgEnumCount(EMoveLocStyle) { return 3; }
    enum class ECardSeqType { Original = 0, Shuffle = 1, IdxRandom = 2 };
    friend constexpr int CgEnumCount(ECardSeqType) { return 3; }
    EMoveLocStyle DefualtMoveLocStyle = EMoveLocStyle::Warrior_CloseAtt;
    std::string ExtraMoveLocParam;
    bool TeammateBlockLongRng = false;
    ECardSeqType CardSeqType = ECardSeqType::Shuffle;
};
