#pragma once
// Containers that do harm when they go: the powder keg and the debuff core run a card when they
// die, the void stone explodes onto its eight neighbours, the unstable pillar collapses onto its
// four cross neighbours. Each shows the cells it threatens while hovered in the player step.
#include <string>
#include <vector>

#include "game/creatures/EffectRecords.h"
#include "game/floor_things/OFTContainers.h"

struct HighlightTileInfo;

// What the four share: the danger zone on hover.
class OFTDangerProp : public OFTContainer {
public:
    eng::Ref<HSV3ZoneCtrl> actionHLZoneCtrl;

    virtual std::vector<::Crdnt> GetAttackablePos() const;
    std::vector<HighlightTileInfo> GetToRunHighlightZone() const;
    void ShowHighlightActionZone();
    void DestroyHLActionZone();
    void OnHoverDo() override;
    void OnHoverLeaveDo() override;
    void OnDestroy() override;

protected:
    // The trickster's upgrade sum on this thing, 0 without one.
    int TricksterBonus() const;
};

// The keg and the core: an enemy card run from their cell at their cell when they die.
class OFTCardOnDieProp : public OFTDangerProp {
public:
    std::string ExtCardToRunOnDie;
    bool IsOvExtCardToRunOnDieFrom = false;
    EEffectFrom OvExtCardOnDieFrom = EEffectFrom::Card;
    bool ExtCardToRunOnDieMakeTrapHitMark = false;

    void Die() override;
    // Its own card, which carries its number, is the one it warns of.
    const std::string& OnDieCardKey() const override {
        return ExtCardToRunOnDie.empty() ? UseCardV3OnDie : ExtCardToRunOnDie;
    }

protected:
    // Sets the fetched card's number (damage or debuff countdown) on its first effect.
    virtual void SetCardValue(EffectsUtilToActor& first) = 0;
};

class OFTC_PowderKeg : public OFTCardOnDieProp {
public:
    int Damage = 8;
    int GetDamage() const { return Damage + TricksterBonus(); }
    int GetDispIntVal1() override { return GetDamage(); }

protected:
    void SetCardValue(EffectsUtilToActor& first) override;
};

class OFTC_DebuffCore : public OFTCardOnDieProp {
public:
    int DebuffCD = 2;
    int GetDebuffCD() const { return DebuffCD + TricksterBonus(); }
    int GetDispIntVal1() override { return GetDebuffCD(); }

protected:
    void SetCardValue(EffectsUtilToActor& first) override;
};

class OFTC_VoidStone : public OFTDangerProp {
public:
    static constexpr const char* kBoomPath = "Prefabs/FXEffectInStage/VoidStoneBoom";
    enum class EExplosionStyle { Circle = 0, CircleBig = 1 };

    int Damage = 10;
    EExplosionStyle explosionStyle = EExplosionStyle::Circle;

    int GetDamage() const { return Damage + TricksterBonus(); }
    int GetDamageBig() const { return 2 * GetDamage(); }
    int GetDispIntVal1() override { return GetDamage(); }
    int GetDispIntVal2() override { return GetDamageBig(); }
    void HitByAtt(int reduce, EAttackAttribute attAttri, OnFloorThing* oftHitter, ::Crdnt attFromCrdnt,
                  const std::string& tag) override;
    void Die() override;
    void ExplosionAtHere(::Crdnt cell);
};

class OFTC_UnstablePillar : public OFTDangerProp {
public:
    static constexpr const char* kStrikeCard = "ec_att_crossdist1";

    int Damage = 10;
    ::Crdnt AliveRoundCntRng{4, 6};
    int AliveRoundCnt = 5;
    int roundCnt = 0;
    bool hasCollapse = false;

    std::vector<::Crdnt> GetAttackablePos() const override;
    void RefreshOnPlayStart() override;
    void RefreshOnMyTurnStart() override;
    void HitByAtt(int reduce, EAttackAttribute attAttri, OnFloorThing* oftHitter, ::Crdnt attFromCrdnt,
                  const std::string& tag) override;
    void Collapse();
};
