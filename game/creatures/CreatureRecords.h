#pragma once
// The records a creature receives and produces when it settles effects, named inside Creature
// (Creature::ToReceiveActEffect and the rest): the record that carries one effect to one
// creature, and the previews of what that effect will do.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/CommClassWithStrParamsConf.h"
#include "game/core/Crdnt.h"
#include "game/creatures/EffectRecords.h"

class OnFloorThing;
class Creature;
class CardV3Define;
class ActAnimEffectOnTile;

// One effect delivered to one creature, waiting to be settled in its next tick.
struct CreatureToReceiveActEffect {
    std::vector<std::shared_ptr<TriggerAndEffectsOnActor>> TriggerAndEffects;
    eng::Ref<OnFloorThing> Executor;  // may be none
    Crdnt ExeFromCrdnt{0, 0};
    eng::Ref<ActAnimEffectOnTile> AnimEffectOnTile;
    std::vector<std::shared_ptr<CardV3Define>> FromCards;
    std::string KeyTag;
    std::string SpriteTag;  // resource path of the source's picture

    // One OnHitTarget group for the target from Card with no effects, from the executor's cell
    // ((0, 0) without an executor).
    static std::shared_ptr<CreatureToReceiveActEffect> CreateEmptyRec(OnFloorThing* executor);
    // The kick a creature standing on a birth cell takes: no executor, from the cell, BornKick,
    // constant damage 10.
    static std::shared_ptr<CreatureToReceiveActEffect> CreateBornKickRec(Crdnt bornCell);

    bool IsFromBuffDebuff() const { return IsFirstFrom(EEffectFrom::BuffDebuff); }
    bool IsFromTrap() const { return IsFirstFrom(EEffectFrom::Trap); }
    bool IsFromStrikeBack() const { return IsFirstFrom(EEffectFrom::StrikeBack); }
    bool IsFromEnv() const { return IsFirstFrom(EEffectFrom::Env); }
    bool IsFromLegendArtifact() const { return IsFirstFrom(EEffectFrom::LegendArtifact); }
    bool IsContainLuopanEff() const;
    bool IsLightningAttAttribute() const { return AnyGroupAttribute(EAttackAttribute::Lightning); }
    bool IsPoisonAttAttribute() const { return AnyGroupAttribute(EAttackAttribute::Poison); }
    std::string GetBuffDebuffName() const;
    std::vector<CommClassWithStrParamsConf> GetExtNTFBeforeEffRunList() const;
    std::vector<CommClassWithStrParamsConf> GetExtNTFList() const;

private:
    bool IsFirstFrom(EEffectFrom from) const;
    bool AnyGroupAttribute(EAttackAttribute attr) const;
};

struct CreatureDamageEffectPreview {
    int DamageVal = 0;
    int HPBefore = 0;
    int HPAfter = 0;  // may be negative
    int DefenseValBefore = 0;
    int DefenseValAfter = 0;
    EAttackAttribute AttackAttribute = EAttackAttribute::Physical;
    // The HP the hit takes before "hs_actBuff_noDeath" caps HPAfter: what the hit asks of the
    // HP, and what its source is charged with. 0 in a preview not made by the creature.
    int HPLossAsked = 0;

    bool WillLoseHP() const { return HPAfter < HPBefore; }
    bool WillLoseDefenseVal() const { return DefenseValAfter < DefenseValBefore; }
    bool WillBeDamaged() const { return WillLoseHP() || WillLoseDefenseVal(); }
};

struct CreatureDamageFilterResult {
    int FilteredDamageVal = 0;
    bool IsIgnoreArmor = false;
};

struct CreaturePropReducePreview {
    int APReduceVal = 0;
    int WalkStepPointReduceVal = 0;
};

struct CreaturePropRegenPreview {
    int HPRegenVal = 0;
    int DefenseValRegenVal = 0;
    int APRegenVal = 0;
    int WalkStepPointRegenVal = 0;
};

struct CreatureToExeActEffectsPreview {
    std::optional<CreatureDamageEffectPreview> DamagePreview;
    std::optional<CreaturePropReducePreview> PrpReducePreview;
    std::optional<CreaturePropRegenPreview> PrpRegenPreview;
    std::vector<HoldingStatePreview> AbilityList;
    std::vector<HoldingStatePreview> ActBuffDebuffList;
    std::vector<CommClassWithStrParamsConf> ActList;
    std::vector<CommClassWithStrParamsConf> ActSeriesList;
};

struct CreatureReceiveActEffectPreview {
    bool Dodged = false;
    bool IsDamageTransfered = false;
    bool WillDie = false;
    CreatureToExeActEffectsPreview ToExePreviewOnHit;

    // Losses count only when positive; an absent damage preview is no loss.
    int CalculateTotalHPDamage() const;
    int CalculateTotalHPRegen() const;
    int GetTotalHPChange() const { return CalculateTotalHPRegen() - CalculateTotalHPDamage(); }
    int CalculateTotalDefenseValDamage() const;
    int CalculateTotalDefenseValRegen() const;
    int GetTotalDefenseValChange() const { return CalculateTotalDefenseValRegen() - CalculateTotalDefenseValDamage(); }
    bool IsDamageIntent() const;
    bool IsAttackIntent() const;
    bool CalculateWillDie(int currHP);
    // The damage comes off the defence first, the rest off HP (stopping at 0, which kills).
    void AddExtraDamageToDamagePreview(int dmg);
};

// What an executor's notification dealers hear about a creature it affected.
struct CreatureNTFParamsAfterActEffOnOtherCreature {
    eng::Ref<Creature> FromCreature;
    int HPBefore = 0;
    int DefenseValBefore = 0;
    bool HasDeadBefore = false;
    bool IsFromFakeEnemy = false;
    Crdnt FakeEnemyCrdnt{0, 0};
    int FakeEnemyOvDmg = 0;
};

// A cell a creature can move to, with what it costs.
struct CreatureMoveTargetPosInfo {
    ::Crdnt Crdnt{0, 0};
    int StepCost = 0;
    std::optional<std::vector<::Crdnt>> PathSteps;
};
