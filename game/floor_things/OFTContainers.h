#pragma once
// Destructible containers: props that attacks break by counted hits (jars, barrels, icicles,
// portals, the rolling snowball, the brazier), handing out their loot and the throwing knives
// that struck them when they are finally destroyed; and the decoy the player "kills".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/creatures/CreatureRecords.h"
#include "game/creatures/EffectRecords.h"
#include "game/creatures/IOFTExtraActEffRcver.h"
#include "game/map/OFTCanBeHit.h"
#include "game/map/StageGenRecords.h"

class CardV3Define;
class OFTCountdownDestroy;
namespace eng {
class TextMesh;
}  // namespace eng

class OFTContainer : public OFTCanBeHit {
public:
    static constexpr const char* kKnifePickUpPath = "Prefabs/OFTPickable/PickableThrowingKnife";

    bool DropThingsWhenDie = true;
    std::optional<ProduceResult> ContainThing;
    // When set, HP counts the hits the container can take; otherwise hits reduce it by their damage.
    bool IsHPAsTimes = true;
    // The throwing-knife cards that struck it, given back as pick-ups when ShouldKeepThrowingKnife.
    std::vector<std::shared_ptr<CardV3Define>> RelCards;
    bool ShouldKeepThrowingKnife = false;

    // One hit: `tag` is empty or one of the impact tags "ImpactToOther", "BeImpactedFromOther".
    virtual void HitByAtt(int reduce, EAttackAttribute attAttri, OnFloorThing* oftHitter, ::Crdnt attFromCrdnt,
                          const std::string& tag);
    // Each knife of RelCards becomes a pick-up on the container's cell and leaves the pile that holds it.
    void CheckAndDropThrowingKnife();
    void OnDestroy() override;

protected:
    // The base rule: HP down by 1 (or by reduce), and death below 1.
    void CountHit(int reduce);
};

class OFTC_Icicle : public OFTContainer {
public:
    void HitByAtt(int reduce, EAttackAttribute attAttri, OnFloorThing* oftHitter, ::Crdnt attFromCrdnt,
                  const std::string& tag) override;
};

class OFTC_DarkMagePortal : public OFTContainer {
public:
    void HitByAtt(int reduce, EAttackAttribute attAttri, OnFloorThing* oftHitter, ::Crdnt attFromCrdnt,
                  const std::string& tag) override;
};

// A rolling snowball: pushed along its row or column by a hit, it rolls thick snow into impact damage.
class OFTC_BigSnowBall : public OFTContainer {
public:
    static constexpr const char* kSmokePath = "Prefabs/FXEffectInStage/SnowDustSmoke";

    int CountDownAfterBeHit = 2;
    eng::Ref<OFTCountdownDestroy> CDD;
    int RollGrids = 3;
    eng::Ref<eng::TextMesh> TxtRolledSnowLayerExtDmg;
    std::string TxtRolledSnowLayerExtDmgPath;  // the template's path to the text, resolved on wake
    int PerRolledSnowLayerExtDmg = 3;
    int RolledSnowLayer = 0;
    ::Crdnt makeThickSnowAt{-1, -1};
    // The cells a slide on ice carries it (the ice reads it): the push length.
    int rollGridsRuntime = 0;

    void Awake() override;
    void AddRolledSnowLayer();
    int GetRolledSnowExtDMG() const { return RolledSnowLayer * PerRolledSnowLayerExtDmg; }
    void TryRollSnow(::Crdnt cell);
    void StartCDD();
    int GetDispIntVal1() override { return DmgFromMyImpact + 1; }
    void RefreshOnPlayStart() override;
    void OnStandPosChanged(::Crdnt from) override;
    void HitByAtt(int reduce, EAttackAttribute attAttri, OnFloorThing* oftHitter, ::Crdnt attFromCrdnt,
                  const std::string& tag) override;
    void Die() override;
};

// A brazier: a non-ice hit along its row or column fans fire away from the attacker; any other
// non-ice hit breaks it and burns its cross.
class OFTC_Brazier : public OFTContainer {
public:
    static constexpr int kFireLifeTime = 2;

    void BrokenToDir(ECrossDirection dir);
    void BrokenInSitu();
    void HitByAtt(int reduce, EAttackAttribute attAttri, OnFloorThing* oftHitter, ::Crdnt attFromCrdnt,
                  const std::string& tag) override;
    // The fan's cells for a direction: up to 3 cells of line, from the second one its sides
    // (at the second one of the two sides one dropped at random), in line order.
    std::vector<::Crdnt> FanCells(ECrossDirection dir) const;
};

// A decoy the player kills with any attack or charge; a kill counts for his kill effects.
class OFTC_FakeEnemy : public OnFloorThing, public IOFTExtraActEffRcver {
public:
    using EffList = std::vector<std::shared_ptr<TriggerAndEffectsOnActor>>;

    bool ShouldRegenAPWhenKilled = false;
    EffList triggerAndEffects;
    bool hitByPlayer = false;

    void ReceiveActEff(OnFloorThing* executor, ::Crdnt crdnt, const EffList& list) override;
    void HitByPlayerAtt();
    void BeKilled();
    // The decoy counts as a creature of 1 HP without defence.
    CreatureDamageEffectPreview GetDamageEffectsPreviewOnMe(
        const std::vector<std::shared_ptr<EffectsUtilToActor>>& effects);
    bool CanStepInto() override { return true; }
    void OnBeTrampled(OnFloorThing* thing) override;
};

// The trigger entries' effects of a card list meant for the target actor, in one entry.
std::shared_ptr<TriggerAndEffectsOnActor> TargetEffectsOfCards(const std::vector<std::shared_ptr<CardV3Define>>& cards);
