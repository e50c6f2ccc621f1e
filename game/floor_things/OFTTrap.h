#pragma once
// The base of every trap and drifting hazard: a thing that can be stepped into and reacts when
// another thing enters or leaves its cell. The grid calls the trample hooks; the round loop's
// environment step calls RefreshOnMyTurnStart once per round. It also holds the conventions every
// floor thing follows: effects reach creatures only as effect records (or states given through
// their managers), a trap that acted on the player fixes his walk snapshot, tips float over the
// thing, and round lifetimes count down once per environment step.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/creatures/EffectRecords.h"
#include "game/map/OnFloorThing.h"

class CardV3Define;
class Creature;
class FloorTile;
class HSV3ZoneCtrl;
class TricksterEditConf;
class SimpleGlobal2DAnimator;

class OFTTrap : public OnFloorThing {
public:
    enum class EAttentionLv { Normal = 0, MustAttention = 1, Ignore = 2 };

    bool EffectToFloating = false;
    bool CanBeDestroyed = false;
    bool CanBeDestroyedByDrill = false;
    bool ShouldTipFloating = true;
    bool CanMakeTricksterTrapHitMark = false;
    bool CanDestroyByBlackGas = true;
    std::string ItemToGetOnBeenPoached;
    bool ShouldDoubleCheck = true;
    EAttentionLv AttentionLv = EAttentionLv::Normal;
    eng::Ref<SimpleGlobal2DAnimator> SAnimFree;
    std::string SAnimFreePath;  // the template's path to the free animator, resolved on wake

    void Awake() override;
    void OnBeTrampled(OnFloorThing* oft) override;
    void OnBeTrampledLeave(OnFloorThing* oft) override;
    void RefreshOnMyTurnStart() override;

    // What the trap does to a thing that entered its cell; the base logs and plays "RunTrap"
    // for creatures.
    virtual void RunTrapEffect(OnFloorThing* oft);
    // The base plays "EndTrap".
    virtual void RunLeaveTrapEffect(OnFloorThing* oft);
    // The trickster's trap hit mark: enemies only, in a trickster's run.
    virtual void TryToApplyTrapHitMark(OnFloorThing* oft);

    // The trickster's edit configuration on this thing, or nothing.
    TricksterEditConf* EditConf() const;
    // The trickster's upgrade sum, 0 without one.
    int TricksterUpgrade() const;

    // Shared floor-thing vocabulary.
    // A record from `executor` to `target`: source `from`, one effect with the attack and/or the
    // state given, tagged with the executor's sprite and name key.
    static void SendRecord(OnFloorThing* executor, Creature* target, EEffectFrom from, std::optional<AttEffPreview> att,
                           std::optional<HoldingStatePreview> state,
                           std::optional<CommClassWithStrParamsConf> logicFirst = std::nullopt,
                           bool tagWithSource = true);
    // The same record tagged with the executor's name key alone (no sprite tag).
    static void SendKeyTagRecord(OnFloorThing* executor, Creature* target, EEffectFrom from,
                                 std::optional<HoldingStatePreview> state);
    // Runs a fresh copy of the enemy card `cardKey` from this thing's cell, as a card with no
    // creature behind it; nothing when no enemy card has that key, or, with needPlaceable, when no
    // tile is placeable. Answers whether it ran.
    bool RunCardFromCell(const std::string& cardKey, bool needPlaceable);
    // A fresh copy of the enemy card of that key; none without one.
    static std::shared_ptr<CardV3Define> EnemyCardCopy(const std::string& key);
    // The first effect of the card's first trigger, or none.
    static EffectsUtilToActor* FirstEffect(CardV3Define& card);
    // The card run as one with no creature behind it from `from`, placed at `target`, whether or
    // not a tile is placeable.
    static void RunCardFromTo(std::shared_ptr<CardV3Define> card, ::Crdnt from, ::Crdnt target,
                              std::optional<EEffectFrom> effectFrom = std::nullopt);
    // A standing hazard's strike: a copy of the enemy card with the first attack's damage and the
    // tile animation replaced, run from `from` at `target`. False without the card.
    static bool StrikeWithCard(const std::string& cardKey, int damage, const std::string& tileAnim, ::Crdnt from,
                               ::Crdnt target);
    // A pillar's collapse: the cross neighbours of `pillar` that hold the player or are free are
    // each struck by "ec_att_crossdist1" with `damage` and the "Dust" animation, after the
    // player's 1.5 s wait and the collapse sound; nothing when none is.
    static void CollapseOntoNeighbours(OnFloorThing* pillar, int damage);
    static AttEffPreview Damage(int dmg, EAttackAttribute attr = EAttackAttribute::Physical);
    static HoldingStatePreview State(const std::string& key, int countdown = -1, int value = -1);
    // The creature logic of "la_c3_trapAddPoison" (LEA_PoisonIfIsEnemy with its held number) when
    // the run owns it.
    static std::optional<CommClassWithStrParamsConf> TrapPoisonIfOwned();
    // "(x, y)" for log lines.
    static std::string CellText(::Crdnt c);
    // When `oft` is the player: his walk-reset point becomes where he stands now.
    static void WalkSnapshotIfPlayer(OnFloorThing* oft);
    // The translated tip of a key, in white, over this thing.
    void ShowTip(const std::string& key) const;
    // Round lifetime: lowers `runtimeLifeTime` when at least 1; destroys the thing when it was 1.
    static bool CountDownLifeTime(OnFloorThing* thing, int& runtimeLifeTime);

    // The common trap action zone, shown while the pointer rests on the trap in the player step
    // (the stage idle, the player not choosing a target on its cell): the cells as
    // "EnemyPreview_Att" slices in a zone named "TrapPop " + the object's name + " HLActionZone";
    // nothing while one is shown, nor for no cells.
    void ShowCommonActionZoneOnHover(eng::Ref<HSV3ZoneCtrl>& zone, const std::vector<::Crdnt>& cells);
    static void DestroyActionZone(eng::Ref<HSV3ZoneCtrl>& zone);
    // The hover test of every trap action zone: the player step, the stage idle with its action
    // phase, and the player not choosing a target on this cell.
    bool MayShowActionZone() const;
    // The step cost of the floor under the trap one higher while it lies (the broken floor, thick
    // snow): raised at its start, lowered on its destruction, and only on the floor it raised.
    void RaiseFloorStepCost(eng::Ref<FloorTile>& raised);
    void LowerFloorStepCost(eng::Ref<FloorTile>& raised);
    // Props the step-on traps leave alone: the fake enemy and the charging posts.
    static bool IsTrapProofProp(OnFloorThing* oft);
    // A pooled effect at a world position under the stage's effects.
    static void SpawnFXAt(const std::string& path, eng::Vec2 at);
    // The fight's player waits this long (a wait act, so the round loop waits), when there is one.
    static void PlayerWaits(float seconds, OnFloorThing* giver);
};
