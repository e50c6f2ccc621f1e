#pragma once
// The after-hit and after-kill dealers (CardV3ExtNTF_): rewards for the executor on a hit or a
// kill, states spread from the target, things planted around it, and the dealers that turn the
// damage dealt into HP, defence, card damage, the boss's HP or an explosion. A parameter that is
// not an integer is one error line and the member does nothing; a list of the wrong item count
// keeps the defaults with one warning line.
#include <string>

#include "game/logic_effects/CardPlugins.h"

class Creature;

// The notice's conditions and the parse state the members share.
class CardV3ExtNTFMember : public CardV3ExtNTFAfterHitDealer {
protected:
    // The creature the effect landed on (a killed one too), while its object exists; none for a
    // fake enemy.
    Creature* Target() const;
    bool IsHit() const { return Target() != nullptr; }
    // Dead now and not before the effect.
    bool IsKill() const;
    bool IsKillOrFakeKill() const { return IsKill() || toDealNTF.IsFromFakeEnemy; }
    // One integer; below 2 reads as 1 when atLeastOne.
    void ReadOne(const std::string& s, int& into, bool atLeastOne);
    // Exactly n items, else one warning line and false (the defaults stay).
    bool ItemsOf(const std::string& s, size_t n, std::vector<std::string>& items);
    // The integer of an item, or one error line and `bad`.
    bool ItemInt(const std::string& whole, const std::string& item, int& into);
    bool bad = false;
};

class CardV3ExtNTF_AddAngerIfKill : public CardV3ExtNTFMember {
public:
    int add = 1;
    void ParseStrParam(const std::string& s) override { ReadOne(s, add, true); }
    void DealNTF() override;
};

// Raises its Card's AP cost; the run paths give it no Card.
class CardV3ExtNTF_AddAPCost : public CardV3ExtNTFMember {
public:
    void DealNTF() override;
};

class CardV3ExtNTF_AddAPIfHasHS : public CardV3ExtNTFMember {
public:
    std::string buffName;
    int countdownTimes = 0;
    int add = 1;
    void ParseStrParam(const std::string& s) override;
    void DealNTF() override;
};

class CardV3ExtNTF_AddAPIfHit : public CardV3ExtNTFMember {
public:
    int add = 1;
    void ParseStrParam(const std::string& s) override { ReadOne(s, add, true); }
    void DealNTF() override;
};

class CardV3ExtNTF_AddAPIfKill : public CardV3ExtNTFMember {
public:
    int add = 1;
    void ParseStrParam(const std::string& s) override { ReadOne(s, add, true); }
    void DealNTF() override;
};

class CardV3ExtNTF_AddDefIfHit : public CardV3ExtNTFMember {
public:
    int add = 1;
    void ParseStrParam(const std::string& s) override { ReadOne(s, add, true); }
    void DealNTF() override;
};

// The run's maximum HP rises with the executor's only when the executor is the fight's player.
class CardV3ExtNTF_AddHPMaxIfKill : public CardV3ExtNTFMember {
public:
    int addHPMaxVal = 3;
    void ParseStrParam(const std::string& s) override;
    void DealNTF() override;
};

class CardV3ExtNTF_DrawCardIfHit : public CardV3ExtNTFMember {
public:
    int intParam = 1;
    void ParseStrParam(const std::string& s) override { ReadOne(s, intParam, true); }
    void DealNTF() override;
};

class CardV3ExtNTF_DrawCardIfKill : public CardV3ExtNTFMember {
public:
    int intParam = 1;
    void ParseStrParam(const std::string& s) override { ReadOne(s, intParam, true); }
    void DealNTF() override;
};

class CardV3ExtNTF_ExplosionFireIfKill : public CardV3ExtNTFMember {
public:
    int dmg = 1;
    void ParseStrParam(const std::string& s) override { ReadOne(s, dmg, true); }
    void DealNTF() override;
};

class CardV3ExtNTF_GetDefByHSCD : public CardV3ExtNTFMember {
public:
    std::string buffName;
    int countdownTimes = 0;
    void ParseStrParam(const std::string& s) override;
    void DealNTF() override;
};

class CardV3ExtNTF_GetDefByHSCDN : public CardV3ExtNTFMember {
public:
    int perN = 1;
    std::string buffName;
    int countdownTimes = 0;
    void ParseStrParam(const std::string& s) override;
    void DealNTF() override;
};

class CardV3ExtNTF_GetMoneyIfHit : public CardV3ExtNTFMember {
public:
    int add = 1;
    void ParseStrParam(const std::string& s) override { ReadOne(s, add, true); }
    void DealNTF() override;
};

class CardV3ExtNTF_GetMoneyIfKill : public CardV3ExtNTFMember {
public:
    int add = 1;
    void ParseStrParam(const std::string& s) override { ReadOne(s, add, true); }
    void DealNTF() override;
};

// Logs only.
class CardV3ExtNTF_GuoAttack : public CardV3ExtNTFMember {
public:
    int gridDist = 3;
    void ParseStrParam(const std::string& s) override { ReadOne(s, gridDist, false); }
};

class CardV3ExtNTF_NoMoveIfLessMove : public CardV3ExtNTFMember {
public:
    int cd = 0;
    void ParseStrParam(const std::string& s) override { ReadOne(s, cd, true); }
    void DealNTF() override;
};

class CardV3ExtNTF_PoisonSpread : public CardV3ExtNTFMember {
public:
    int poisonCD = 1;
    void ParseStrParam(const std::string& s) override { ReadOne(s, poisonCD, false); }
    void DealNTF() override;
};

class CardV3ExtNTF_PopStarIfArmored : public CardV3ExtNTFMember {
public:
    void DealNTF() override;
};

class CardV3ExtNTF_RdcThreatIfHasHS : public CardV3ExtNTFMember {
public:
    std::string buffName;
    int rdc = 1;
    void ParseStrParam(const std::string& s) override;
    void DealNTF() override;
};

class CardV3ExtNTF_ResetBlueFire : public CardV3ExtNTFMember {
public:
    void DealNTF() override;
};

// ---- Damage-derived ----

class CardV3ExtNTF_HPSteal : public CardV3ExtNTFMember {
public:
    int percent = 1;
    void ParseStrParam(const std::string& s) override;
    void DealNTF() override;
};

// The damage of one release gathers per executor and turns into defence once, 0.1 s later, by
// the percent of the played "pc_c1_dmgAsArmor" entries; a fight's end drops what is left.
class CardV3ExtNTF_DmgAsArmor : public CardV3ExtNTFMember {
public:
    void DealNTF() override;
    void DealAddArmor();
};

// A hit that takes HP raises each played "pc_c1_demonSword" by its entry once per release (per
// executor), 0.1 s later.
class CardV3ExtNTF_DemonSword : public CardV3ExtNTFMember {
public:
    void DealNTF() override;
    void DealAddAtt();
};

class CardV3ExtNTF_BossHPReg : public CardV3ExtNTFMember {
public:
    int sumDmgVal = 0;
    void DealNTF() override;
    Creature* FindBoss();
};

class CardV3ExtNTF_ExplosionIfKill : public CardV3ExtNTFMember {
public:
    int percent = 100;
    void ParseStrParam(const std::string& s) override { ReadOne(s, percent, true); }
    void DealNTF() override;
};

namespace after_hit {
// Drops the gathered damage and pending raises of every executor (a fight ended).
void ClearGatheredSums();
}  // namespace after_hit
