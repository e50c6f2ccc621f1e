/*
 * Turns JSON template records into floor-thing components, and answers the fight's and the
 * dealers' questions about the floor things on the map. The record lists give the from_json
 * overloads; the loaders call them from the base class down to the kind, and
 * RegisterFloorThingsComponents binds each loader to a class name in ComponentRegistry. Values
 * that must stay within bounds are clamped after the last read, so a loader's order of calls
 * matters. The two adapters at FloorThingsForFight and FloorThingsForDealers hold no state of
 * their own: they look up the current stage or map, or forward to the pickables, at the time of
 * the call.
 */
#include "game/fight/FightFloorThings.h"
#include "game/floor_things/FloorThingsTables.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Player.h"
#include "game/combatants/StarshieldPlayerCtrl.h"
#include "game/core/PoolFactory.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/DamageTraps.h"
#include "game/floor_things/DropThingOnStage.h"
#include "game/floor_things/OFTAppleTree.h"
#include "game/floor_things/OFTChargingPile.h"
#include "game/floor_things/OFTInteractiveThing.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/OFTCoverPlants.h"
#include "game/floor_things/OFTDealers.h"
#include "game/floor_things/OFTDriftingHazards.h"
#include "game/floor_things/OFTExplodingProps.h"
#include "game/floor_things/OFTHitReceivers.h"
#include "game/floor_things/OFTLightningSpirit.h"
#include "game/floor_things/OFTPickable.h"
#include "game/floor_things/OFTStar.h"
#include "game/floor_things/OFTStarWall.h"
#include "game/floor_things/OFTTrap.h"
#include "game/floor_things/TrapPop.h"
#include "game/floor_things/TrapPopDarkMage.h"
#include "game/floor_things/TrapPopTriggered.h"
#include "game/floor_things/StatusFloors.h"
#include "game/floor_things/StepOnTraps.h"
#include "game/floor_things/TrapFires.h"
#include "game/floor_things/TrapIceMine.h"
#include "game/floor_things/TrapPoisonBubble.h"
#include "game/floor_things/TrapPortalsSprings.h"
#include "game/floor_things/TrapRuneStonePillar.h"
#include "game/floor_things/TrapSand.h"
#include "game/floor_things/TricksterEditConf.h"
#include "game/floor_things/TricksterNaturePwrConf.h"
#include "game/holding_states/HSFight.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapComponents.h"

// A list names just the fields that the class adds, so a loader has to read the base classes'
// lists as well. A member filled from a template key of another name, such as SAnimFreePath from
// SAnimFree, can't stand in a list and is read by eng::ReadField in its loader. A new template
// field needs an entry in one of these two places, or the member keeps its default.
CG_RECORD_READ(OFTTrap, EffectToFloating, CanBeDestroyed, CanBeDestroyedByDrill, ShouldTipFloating,
               CanMakeTricksterTrapHitMark, CanDestroyByBlackGas, ItemToGetOnBeenPoached, ShouldDoubleCheck,
               AttentionLv)
CG_RECORD_READ(TrapFire, OnFireCD)
CG_RECORD_READ(TrapDarkFire, LifeTime)
CG_RECORD_READ(TrapSmallFire, ExtraDmg, LifeTime, IsFromPlayer)
CG_RECORD_READ(TrapFireGhost, AttRange, OnFireCD, Damage, LifeTime)
CG_RECORD_READ(TrapPoisonBubble, PoisonCD, SkipMove, LifeTime)
CG_RECORD_READ(TrapIceMine, DmgOnCenter, DmgOnSide, ExplosionOnDestroy)
CG_RECORD_READ(TrapPop, DelayDestroyDuration, UseCardKey, PSOnPop, SoundOnPop, SoundAtFire, SelfPopUpRoundAtRng)
CG_RECORD_READ(TrapPop_AliveIce, SoundOnDestroy)
CG_RECORD_READ(TrapPop_Arrows, Damage)
CG_RECORD_READ(TrapPop_PoisonGas, DebuffCD)
CG_RECORD_READ(TrapPop_DarkMageBlackHole, SuckMoveDuration)
CG_RECORD_READ(TrapPop_DarkMageCircle, InitDistance, Damage)
CG_RECORD_READ(TrapPop_DarkMageMine, Damage)
CG_RECORD_READ(TrapSpike, Damage)
CG_RECORD_READ(TrapIceSlag, Damage)
CG_RECORD_READ(TrapVoidSpike, Damage)
CG_RECORD_READ(TrapPoisonOnFloor, Stacks, LifeTime)
CG_RECORD_READ(TrapSPPoison, PoisonCD, LifeTime)
CG_RECORD_READ(TrapWitchCurse, Amount, LifeTime)
CG_RECORD_READ(TrapSnowBall, RockSnowBallPercent)
CG_RECORD_READ(OFTStar, StayRound, PopDurationPerDist, PopYOffset, doNotChangeToUltra)
CG_RECORD_READ(OFTStarWall, ExtraImpactDmgToEnemy, ChangeToStarPercent)
CG_RECORD_READ(OFTColdAir, StopCnt)
CG_RECORD_READ(OFTMiasma, PoisonStacks)
CG_RECORD_READ(OFTSandDust, LifeTime)
CG_RECORD_READ(OFTWasp, Damage, PoisonVal)
CG_RECORD_READ(OFTTornado, OnFireStacks)
CG_RECORD_READ(TrapAcidOnFloor, Damage, LifeTime, ArmorLosePercent)
CG_RECORD_READ(TrapBearTrap, Damage)
CG_RECORD_READ(TrapBlackGas, Damage, CountToDestroy)
CG_RECORD_READ(DropThingOnStage, AnimStartDelay, PopLocalYTo, DurationPopLocalY, DelayToFly, DurationPerFlyUnit,
               FlyEndLocalY)
CG_RECORD_READ(ContainThingInfoV3, Type, NameKey, Amount, HoverShowRelCards, CardV3PickTo, CardLv)
CG_RECORD_READ(OFTAppleTree, AfterDropSprite, AfterDropOccSprite, SRChangeDelay, EffectDelay, DropDmg,
               InitDropApplePercent, ImpactDropApplePercent)
CG_RECORD_READ(TricksterEditConf, Relocatable, CanDestroy, CanUpgradeDamage, CanUpgradeDebuff, UpgradeVal, CanTrigger,
               CanTriggerDirectional, CanRepair)
CG_RECORD_READ(TricksterNaturePwrConf, OperationKey, Val)
CG_RECORD_READ(OFTLightningSpirit, DelayCheckEnemyDeath, Damage, Level)
CG_RECORD_READ(OFTChargingPile, ManaRestore, ChargeRng)
CG_RECORD_READ(OFTChargingPile_Shield, DefenseVal)
CG_RECORD_READ(OFTChargingPile_Magnetic, Damage)
CG_RECORD_READ(OFTContainer, DropThingsWhenDie, IsHPAsTimes, ShouldKeepThrowingKnife)
CG_RECORD_READ(OFTC_BigSnowBall, CountDownAfterBeHit, RollGrids, PerRolledSnowLayerExtDmg)
CG_RECORD_READ(OFTCardOnDieProp, ExtCardToRunOnDie, IsOvExtCardToRunOnDieFrom, OvExtCardOnDieFrom,
               ExtCardToRunOnDieMakeTrapHitMark)
CG_RECORD_READ(OFTC_PowderKeg, Damage)
CG_RECORD_READ(OFTC_DebuffCore, DebuffCD)
CG_RECORD_READ(OFTC_VoidStone, Damage)
CG_RECORD_READ(OFTC_UnstablePillar, Damage, AliveRoundCntRng)
CG_RECORD_READ(OFTC_FakeEnemy, ShouldRegenAPWhenKilled)
CG_RECORD_READ(OFTEAER_BeHitTimesDestroy, CanBeHitTimes, OnBeHitEffTemplatePath, OnBeHitSound, DestroyDelay)
CG_RECORD_READ(OFTEAER_BeHitAtLeastDmgDestroy, AtLeastDmg)
CG_RECORD_READ(OFTUndeadSpawner, SpawnEnemyName, SpawnStyle)
CG_RECORD_READ(OFTThorns, Damage, BuffVal)
CG_RECORD_READ(TrapMoveSand, MoveDuration)
CG_RECORD_READ(TrapSandHole, IsCoreTrap, Damage, ExpandPercent)
CG_RECORD_READ(TrapBigSandBug, Damage, PopJumpDuration)
CG_RECORD_READ(TrapPortalEntry, SoundOnTransport)
CG_RECORD_READ(TrapRandomJump, DurationAnim)
CG_RECORD_READ(TrapRandomJumpAndHit, DurationAnim, Damage)
CG_RECORD_READ(TrapRuneStone, Damage, AttackableLength, ChangePosRoundCnt)
CG_RECORD_READ(TrapUnstablePillar, Damage, AliveRoundCntRng)
CG_RECORD_READ(OFTSnowyTree, AfterSnowDownSprite, AfterSnowDownOccSprite, SRChangeDelay, EffectDelay)

namespace {
using eng::ComponentRegistry;
using nlohmann::json;

// Reads the two layers shared by the trap kinds: the floor thing's fields, then OFTTrap's. The
// loaders of derived kinds call this first and read their own fields afterwards.
void LoadTrap(OFTTrap& c, const json& j) {
    LoadOnFloorThingTemplateFields(c, j);
    // The overload is chosen by the static type, which is OFTTrap here even when the caller passes
    // a derived kind. The kind's own fields are therefore still unread when this returns.
    from_json(j, c);
    // The template key is SAnimFree while the member is SAnimFreePath: the template holds a path,
    // which is kept as text.
    eng::ReadField(j, "OFTTrap", "SAnimFree", c.SAnimFreePath);
}

// A trap kind whose own fields follow the base trap's.
template <class T>
void RegisterTrap(const char* name) {
    // The registered type is T itself, so the loader gets the full kind and can hand it both to
    // LoadTrap as a base reference and to the reader of its own list.
    ComponentRegistry::Register<T>(name, [](T& c, const json& j) {
        LoadTrap(c, j);
        // The check is made at compile time: when no from_json accepts T, the call is dropped
        // instead of failing the build, so a kind without fields of its own can be registered the
        // same way.
        if constexpr (requires { from_json(j, c); }) from_json(j, c);
    });
}
// The most a template's damage, stacks or countdown may be: rounds and hits beyond it no fight
// reaches, and sums of such amounts (a state given twice) stay far from int's end.
constexpr int kMaxTemplateAmount = 9999;
// A damage, stacks or a countdown of a template below 0 counts as 0, and one above
// kMaxTemplateAmount as that, with one warning.
void CountsAsZeroIfNegative(int& v, const char* record, const char* field) {
    // Both ends are allowed, so 0 and 9999 pass through without a warning.
    if (v >= 0 && v <= kMaxTemplateAmount) return;
    // Traced: -3 becomes 0 and is reported as "below 0", while 12000 becomes 9999 and is reported
    // as "above 9999".
    const int kept = v < 0 ? 0 : kMaxTemplateAmount;
    // The text is built while v still holds the template's value, so the warning shows both what
    // was written and what is used in its place. The record and field names lead the designer to
    // the entry.
    eng::WarnAboutAsset(std::string(record) + "." + field + " is " + std::to_string(v) +
                        (v < 0 ? ", below 0" : ", above " + std::to_string(kMaxTemplateAmount)) + "; counts as " +
                        std::to_string(kept));
    v = kept;
}

// A trap kind whose listed damages and countdowns may not be negative.
template <class T>
void RegisterTrapNotNegative(const char* name, std::vector<std::pair<int T::*, const char*>> counts) {
    // The lambda outlives this call, so it keeps its own copy of the list. Of the name it keeps
    // just the pointer, which must stay valid as long as the registry may load templates; the
    // callers pass string literals.
    ComponentRegistry::Register<T>(name, [name, counts](T& c, const json& j) {
        LoadTrap(c, j);
        // Unlike in RegisterTrap the read is unconditional, so a kind with no matching reader
        // fails to compile here.
        from_json(j, c);
        // Clamping comes after both reads; done earlier, the template's value would overwrite the
        // clamped one. Each entry is a pointer to member, so c.*field is that field of this very
        // component, and fields left out of the list keep the value as read.
        for (const auto& [field, fieldName] : counts) CountsAsZeroIfNegative(c.*field, name, fieldName);
    });
}
// The pop-up traps read the base trap's fields, the pop machine's, then their own.
void LoadPopTrap(TrapPop& c, const json& j) {
    // The pop-up variants share this as their first step. It stops at TrapPop's layer, so a
    // variant must read its own list after it.
    LoadTrap(c, j);
    from_json(j, static_cast<TrapPop&>(c));
    eng::ReadField(j, "TrapPop", "PopPS", c.PopPSPath);
}
// TrapPop itself needs nothing beyond LoadPopTrap and is registered with it directly. The variants
// wrap it in a lambda that adds their own list, then any clamping and any part paths.
void RegisterPopTraps() {
    ComponentRegistry::Register<TrapPop>("TrapPop", LoadPopTrap);
    ComponentRegistry::Register<TrapPop_AliveIce>("TrapPop_AliveIce", [](TrapPop_AliveIce& c, const json& j) {
        LoadPopTrap(c, j);
        from_json(j, c);
        // These two are paths to parts of the object, kept as text under members whose names end
        // in Path, so they are read apart from the list.
        eng::ReadField(j, "TrapPop_AliveIce", "PSOnFloating", c.PSOnFloatingPath);
        eng::ReadField(j, "TrapPop_AliveIce", "GOShadow", c.GOShadowPath);
    });
    ComponentRegistry::Register<TrapPop_Arrows>("TrapPop_Arrows", [](TrapPop_Arrows& c, const json& j) {
        LoadPopTrap(c, j);
        from_json(j, c);
        // Has to follow from_json, which is what fills Damage from the template.
        CountsAsZeroIfNegative(c.Damage, "TrapPop_Arrows", "Damage");
    });
    ComponentRegistry::Register<TrapPop_PoisonGas>("TrapPop_PoisonGas", [](TrapPop_PoisonGas& c, const json& j) {
        LoadPopTrap(c, j);
        from_json(j, c);
        CountsAsZeroIfNegative(c.DebuffCD, "TrapPop_PoisonGas", "DebuffCD");
    });
    // The dark mage's traps.
    ComponentRegistry::Register<TrapPop_DarkMageBlackHole>(
        "TrapPop_DarkMageBlackHole", [](TrapPop_DarkMageBlackHole& c, const json& j) {
            LoadPopTrap(c, j);
            from_json(j, c);
        });
    // Kept in a variable because two kinds are loaded alike: the circle, and TrapPop_VoidBoom,
    // which adds no fields.
    const auto loadCircle = [](TrapPop_DarkMageCircle& c, const json& j) {
        LoadPopTrap(c, j);
        from_json(j, c);
        CountsAsZeroIfNegative(c.Damage, "TrapPop_DarkMageCircle", "Damage");
    };
    ComponentRegistry::Register<TrapPop_DarkMageCircle>("TrapPop_DarkMageCircle", loadCircle);
    // loadCircle is captured by copy: it is a local of this function, and the registered loader is
    // called after the function has returned.
    ComponentRegistry::Register<TrapPop_VoidBoom>("TrapPop_VoidBoom", [loadCircle](TrapPop_VoidBoom& c, const json& j) {
        loadCircle(c, j);
    });
    ComponentRegistry::Register<TrapPop_DarkMageMine>("TrapPop_DarkMageMine", [](TrapPop_DarkMageMine& c, const json& j) {
        LoadPopTrap(c, j);
        from_json(j, c);
        // Damage is bounded like the circle's; the shadow's path after it is text and needs no
        // bounds.
        CountsAsZeroIfNegative(c.Damage, "TrapPop_DarkMageMine", "Damage");
        eng::ReadField(j, "TrapPop_DarkMageMine", "GOShadow", c.GOShadowPath);
    });
}
// The spirit and the posts read the base fields, then their own (a variant's after the post's).
void RegisterLightningSpiritAndPosts() {
    // The spirit is not loaded through LoadTrap, so OFTTrap's fields in its template are not read
    // here.
    ComponentRegistry::Register<OFTLightningSpirit>("OFTLightningSpirit", [](OFTLightningSpirit& c, const json& j) {
        LoadOnFloorThingTemplateFields(c, j);
        from_json(j, c);
    });
    // Takes the base post by reference, so it can load any class derived from OFTChargingPile, but
    // it fills the base post's fields and no more.
    auto post = [](OFTChargingPile& c, const json& j) {
        LoadOnFloorThingTemplateFields(c, j);
        from_json(j, c);
    };
    ComponentRegistry::Register<OFTChargingPile>("OFTChargingPile", post);
    // These two variants add no fields here, so the base post's loader serves them as it is. They
    // still need their own registration, since the name decides which class a template gets.
    ComponentRegistry::Register<OFTChargingPile_MP>("OFTChargingPile_MP", post);
    ComponentRegistry::Register<OFTChargingPile_MOVP>("OFTChargingPile_MOVP", post);
    // The shield and magnetic posts each have one more field. They run the shared loader first and
    // then their own list, where c has the variant's type and so selects the variant's reader.
    ComponentRegistry::Register<OFTChargingPile_Shield>("OFTChargingPile_Shield",
                                                        [post](OFTChargingPile_Shield& c, const json& j) {
                                                            post(c, j);
                                                            from_json(j, c);
                                                        });
    ComponentRegistry::Register<OFTChargingPile_Magnetic>("OFTChargingPile_Magnetic",
                                                          [post](OFTChargingPile_Magnetic& c, const json& j) {
                                                              post(c, j);
                                                              from_json(j, c);
                                                          });
}

// A container reads the hittable base, its own fields, then those of each class between it and the kind.
template <class T>
void RegisterContainer(const char* name) {
    // Goes through the class layers by hand, because one from_json call reads a single list and
    // does not climb to the base classes.
    ComponentRegistry::Register<T>(name, [](T& c, const json& j) {
        LoadHittableTemplateFields(c, j);
        // The cast forces the container's own reader; without it the overload for T would be taken
        // and DropThingsWhenDie, IsHPAsTimes and ShouldKeepThrowingKnife could be left at their
        // defaults.
        from_json(j, static_cast<OFTContainer&>(c));
        // Just the kinds derived from OFTCardOnDieProp have this middle layer. The test is made at
        // compile time, as the cast would not compile for the others.
        if constexpr (std::is_base_of_v<OFTCardOnDieProp, T>) from_json(j, static_cast<OFTCardOnDieProp&>(c));
        // OFTContainer itself is left out because its list was read two steps above. For the other
        // kinds the call is made if some reader accepts them.
        if constexpr (!std::is_same_v<T, OFTContainer> && requires { from_json(j, c); }) from_json(j, c);
    });
}

void RegisterContainersAndReceivers() {
    RegisterContainer<OFTContainer>("OFTContainer");
    RegisterContainer<OFTC_Icicle>("OFTC_Icicle");
    RegisterContainer<OFTC_DarkMagePortal>("OFTC_DarkMagePortal");
    RegisterContainer<OFTC_Brazier>("OFTC_Brazier");
    // Written out instead of using RegisterContainer because the snowball also needs the path of
    // its text part, which no list can carry. The order of the layers is the same as there.
    ComponentRegistry::Register<OFTC_BigSnowBall>("OFTC_BigSnowBall", [](OFTC_BigSnowBall& c, const json& j) {
        LoadHittableTemplateFields(c, j);
        from_json(j, static_cast<OFTContainer&>(c));
        from_json(j, c);
        eng::ReadField(j, "OFTC_BigSnowBall", "TxtRolledSnowLayerExtDmg", c.TxtRolledSnowLayerExtDmgPath);
    });
    RegisterContainer<OFTC_PowderKeg>("OFTC_PowderKeg");
    RegisterContainer<OFTC_DebuffCore>("OFTC_DebuffCore");
    RegisterContainer<OFTC_VoidStone>("OFTC_VoidStone");
    RegisterContainer<OFTC_UnstablePillar>("OFTC_UnstablePillar");
    // Shares the prefix of the containers but is loaded as a plain floor thing, so the container's
    // list, with DropThingsWhenDie for example, is not read for it.
    ComponentRegistry::Register<OFTC_FakeEnemy>("OFTC_FakeEnemy", [](OFTC_FakeEnemy& c, const json& j) {
        LoadOnFloorThingTemplateFields(c, j);
        from_json(j, c);
    });
    ComponentRegistry::Register<OFTUndeadSpawner>("OFTUndeadSpawner", [](OFTUndeadSpawner& c, const json& j) {
        LoadOnFloorThingTemplateFields(c, j);
        from_json(j, c);
    });
    // The OFTEAER kinds read no floor-thing base fields, just their own list where they have one.
    ComponentRegistry::Register<OFTEAER_BeHitTimesDestroy>(
        "OFTEAER_BeHitTimesDestroy", [](OFTEAER_BeHitTimesDestroy& c, const json& j) { from_json(j, c); });
    // The loader is empty because there is nothing to read, yet the registration is still needed
    // for a template to name this component.
    ComponentRegistry::Register<OFTEAER_FireDestory>("OFTEAER_FireDestory", [](OFTEAER_FireDestory&, const json&) {});
    ComponentRegistry::Register<OFTEAER_FireExlposion>("OFTEAER_FireExlposion",
                                                       [](OFTEAER_FireExlposion&, const json&) {});
    ComponentRegistry::Register<OFTEAER_BeHitAtLeastDmgDestroy>(
        "OFTEAER_BeHitAtLeastDmgDestroy", [](OFTEAER_BeHitAtLeastDmgDestroy& c, const json& j) { from_json(j, c); });
    // The dealers' components are registered by their own function; calling it here keeps
    // RegisterFloorThingsComponents the single entry point.
    RegisterOFTDealers();
}

// The sand traps, the portal, the springs, the rune stone and the pillar trap read the base trap's fields, then their own.
void RegisterSandAndPortalTraps() {
    // The choice between the two helpers follows the fields: kinds with a Damage to bound use
    // RegisterTrapNotNegative, while TrapMoveSand, whose one field is a duration, uses
    // RegisterTrap.
    RegisterTrapNotNegative<TrapSandHole>("TrapSandHole", {{&TrapSandHole::Damage, "Damage"}});
    RegisterTrap<TrapMoveSand>("TrapMoveSand");
    RegisterTrapNotNegative<TrapBigSandBug>("TrapBigSandBug", {{&TrapBigSandBug::Damage, "Damage"}});
    // Registered by hand for the sake of ExitTipGO, a part's path that is read apart from the
    // list.
    ComponentRegistry::Register<TrapPortalEntry>("TrapPortalEntry", [](TrapPortalEntry& c, const json& j) {
        LoadTrap(c, j);
        from_json(j, c);
        eng::ReadField(j, "TrapPortalEntry", "ExitTipGO", c.ExitTipGOPath);
    });
    RegisterTrap<TrapPortalExit>("TrapPortalExit");
    RegisterTrap<TrapRandomJump>("TrapRandomJump");
    RegisterTrapNotNegative<TrapRandomJumpAndHit>("TrapRandomJumpAndHit", {{&TrapRandomJumpAndHit::Damage, "Damage"}});
    // Just Damage is bounded; AttackableLength and ChangePosRoundCnt keep the template's values.
    RegisterTrapNotNegative<TrapRuneStone>("TrapRuneStone", {{&TrapRuneStone::Damage, "Damage"}});
    RegisterTrapNotNegative<TrapUnstablePillar>("TrapUnstablePillar", {{&TrapUnstablePillar::Damage, "Damage"}});
}

// The cover plants read the thing's fields, then their own.
void RegisterCoverPlants() {
    // The first three have no fields of their own, so the shared loader is registered without a
    // wrapper. A field added to one of them needs a lambda like the one for OFTThorns.
    ComponentRegistry::Register<OFTShrub>("OFTShrub", LoadOnFloorThingTemplateFields);
    ComponentRegistry::Register<OFTShrubSnow>("OFTShrubSnow", LoadOnFloorThingTemplateFields);
    ComponentRegistry::Register<OFTIcePlant>("OFTIcePlant", LoadOnFloorThingTemplateFields);
    ComponentRegistry::Register<OFTThorns>("OFTThorns", [](OFTThorns& c, const json& j) {
        LoadOnFloorThingTemplateFields(c, j);
        from_json(j, c);
    });
    ComponentRegistry::Register<OFTSnowyTree>("OFTSnowyTree", [](OFTSnowyTree& c, const json& j) {
        LoadOnFloorThingTemplateFields(c, j);
        from_json(j, c);
    });
}

// Gives null when no stage is current or the stage has no map, so callers must test the result
// before using it.
Map64Ctrl* CurrentMap() {
    StageCtrl* stage = StageCtrl::Current();
    return stage ? stage->MapCtrl.Get() : nullptr;
}

}  // namespace

namespace {
// The end-of-fight check waits while a drop still flies to the player.
class FightDrops final : public FightFloorThings {
public:
    // The stage passed in is ignored in favour of the current one. With no current stage the
    // answer is false, so the end-of-fight check is not held up.
    bool IsAnyDropFlying(StageCtrl&) override {
        StageCtrl* stage = StageCtrl::Current();
        return stage && DropThingOnStage::IsAnyDropOnStage(stage);
    }
};
}  // namespace

// The object is built on the first call and lives until the program ends, so the reference may be
// kept. It has no fields, and sharing one instance between fights carries nothing over.
FightFloorThings& FloorThingsForFight() {
    static FightDrops drops;
    return drops;
}

namespace {
// The dealers' asks of the floor things: pickables, the small fire and the stars.
class DealersFloorThings final : public HSFloorThings {
public:
    OnFloorThing* TakePickableFromPool(const std::string& path) override { return OFTPickable::TakeFromPool(path); }
    void SetPickableCard(OnFloorThing* oft, std::shared_ptr<CardV3Define> card) override {
        // The cast gives null when the thing is null or not a pickable, and SetCard is then called
        // with that null. The card's ownership is moved on to SetCard.
        OFTPickable::SetCard(dynamic_cast<OFTPickable*>(oft), std::move(card));
    }
    void SetSmallFireOnCell(::Crdnt at, int lifeTime, int extraDmgAdd) override {
        Map64Ctrl* map = CurrentMap();
        // Adjusts the fire the path's planting left there; plants none itself.
        TrapSmallFire* fire = map ? map->GetOnFloorThingTypeHere<TrapSmallFire>(at) : nullptr;
        // No map, or no small fire on the cell, means there is nothing to adjust and the call has
        // no effect.
        if (!fire) return;
        // LifeTime is replaced, and written before ResetLifeTime so that the reset runs with the
        // new value. ExtraDmg is added to instead: two calls with lifeTime 3 and extraDmgAdd 2
        // leave LifeTime at 3 but raise ExtraDmg by 4.
        fire->LifeTime = lifeTime;
        fire->ResetLifeTime();
        fire->ExtraDmg += extraDmgAdd;
    }
    // The stars' seams: the lengthening ability, and the starshield's record of stars produced.
    void AllStarsStayOneRoundMore() override {
        // The stars are looked up at the time of the call, so one born later does not get the
        // extra round.
        if (Map64Ctrl* map = CurrentMap())
            for (OFTStar* star : map->GetAllOnMapByType<OFTStar>()) star->AddRuntimeStayRound();
    }
    bool StarProducedInRound(Player* player, int round) override {
        // False without a player or without a StarshieldCtrl. The rounds are keys of the
        // dictionary, so having the key is enough and its value is not looked at.
        return player && player->StarshieldCtrl && player->StarshieldCtrl->StarProduceRoundsDict.count(round) > 0;
    }
};
}  // namespace

HSFloorThings& FloorThingsForDealers() {
    static DealersFloorThings things;
    return things;
}

// The string given to a registration is the name templates use, so it must match them exactly, odd
// spellings included. Kinds that need just the usual layers go through the helpers; those with
// part paths or another base are written out.
void RegisterFloorThingsComponents() {
    RegisterContainersAndReceivers();
    RegisterInteractiveThings();
    RegisterTrap<OFTTrap>("OFTTrap");
    // Loaded as a plain floor thing, unlike the pop-up traps registered next, so neither the
    // trap's nor TrapPop's fields are read for it.
    ComponentRegistry::Register<TrapPopTrigger>("TrapPopTrigger", LoadOnFloorThingTemplateFields);
    RegisterPopTraps();
    RegisterTrap<TrapFire>("TrapFire");
    RegisterTrap<TrapBlueFire>("TrapBlueFire");
    RegisterTrap<TrapDarkFire>("TrapDarkFire");
    ComponentRegistry::Register<TrapSmallFire>("TrapSmallFire", [](TrapSmallFire& c, const json& j) {
        LoadTrap(c, j);
        from_json(j, c);
        // DmgDispGO is the path of a part, which is why the small fire does not use RegisterTrap
        // like the fires above.
        eng::ReadField(j, "TrapSmallFire", "DmgDispGO", c.DmgDispGOPath);
    });
    RegisterTrap<TrapFireGhost>("TrapFireGhost");
    RegisterTrapNotNegative<TrapPoisonBubble>("TrapPoisonBubble", {{&TrapPoisonBubble::PoisonCD, "PoisonCD"}});
    // Several fields can be bounded in one registration; each is checked and reported on its own,
    // so a template with both out of range gives two warnings.
    RegisterTrapNotNegative<TrapIceMine>(
        "TrapIceMine", {{&TrapIceMine::DmgOnCenter, "DmgOnCenter"}, {&TrapIceMine::DmgOnSide, "DmgOnSide"}});
    RegisterTrapNotNegative<TrapSpike>("TrapSpike", {{&TrapSpike::Damage, "Damage"}});
    RegisterTrapNotNegative<TrapIceSlag>("TrapIceSlag", {{&TrapIceSlag::Damage, "Damage"}});
    RegisterTrapNotNegative<TrapVoidSpike>("TrapVoidSpike", {{&TrapVoidSpike::Damage, "Damage"}});
    // Just the listed field is bounded: Stacks of -1 becomes 0, while this trap's LifeTime is kept
    // as the template gives it.
    RegisterTrapNotNegative<TrapPoisonOnFloor>("TrapPoisonOnFloor", {{&TrapPoisonOnFloor::Stacks, "Stacks"}});
    RegisterTrapNotNegative<TrapSPPoison>("TrapSPPoison", {{&TrapSPPoison::PoisonCD, "PoisonCD"}});
    RegisterTrap<TrapWitchCurse>("TrapWitchCurse");
    RegisterTrap<TrapThickSnow>("TrapThickSnow");
    RegisterTrap<TrapSnowBall>("TrapSnowBall");
    RegisterTrap<TrapIcePlant>("TrapIcePlant");
    RegisterTrap<OFTStarWall>("OFTStarWall");
    RegisterTrapNotNegative<OFTColdAir>("OFTColdAir", {{&OFTColdAir::StopCnt, "StopCnt"}});
    RegisterTrapNotNegative<OFTMiasma>("OFTMiasma", {{&OFTMiasma::PoisonStacks, "PoisonStacks"}});
    RegisterTrapNotNegative<OFTSandDust>("OFTSandDust", {{&OFTSandDust::LifeTime, "LifeTime"}});
    RegisterTrapNotNegative<OFTWasp>("OFTWasp", {{&OFTWasp::Damage, "Damage"}, {&OFTWasp::PoisonVal, "PoisonVal"}});
    RegisterTrapNotNegative<OFTTornado>("OFTTornado", {{&OFTTornado::OnFireStacks, "OnFireStacks"}});
    // A star reads the floor thing's fields and its own, not OFTTrap's, whereas OFTStarWall goes
    // through RegisterTrap.
    ComponentRegistry::Register<OFTStar>("OFTStar", [](OFTStar& c, const json& j) {
        LoadOnFloorThingTemplateFields(c, j);
        from_json(j, c);
    });
    RegisterTrap<TrapAcidOnFloor>("TrapAcidOnFloor");
    RegisterLightningSpiritAndPosts();
    RegisterTrap<TrapBearTrap>("TrapBearTrap");
    RegisterTrap<TrapBlackGas>("TrapBlackGas");
    RegisterTrap<TrapBlowUp>("TrapBlowUp");
    RegisterTrap<TrapBrokenFloor>("TrapBrokenFloor");
    RegisterSandAndPortalTraps();
    ComponentRegistry::Register<OFTAppleTree>("OFTAppleTree", [](OFTAppleTree& c, const json& j) {
        LoadOnFloorThingTemplateFields(c, j);
        from_json(j, c);
    });
    RegisterCoverPlants();
    ComponentRegistry::Register<OFTPickable>("OFTPickable", [](OFTPickable& c, const json& j) {
        LoadOnFloorThingTemplateFields(c, j);
        // The item on offer is one nested record. OFTAppleTree::PutAppleAt relies on it, taking
        // the pick-up's name and description keys from its NameKey.
        eng::ReadField(j, "OFTPickable", "PickUpInfo", c.PickUpInfo);
    });
    // Reads the animation's timings from the list and the paths of three parts. DispTrans, SR and
    // PS themselves are references, so the template's text goes into the members ending in Path.
    auto loadDrop = [](DropThingOnStage& c, const json& j) {
        from_json(j, c);
        eng::ReadField(j, "DropThingOnStage", "DispTrans", c.DispTransPath);
        eng::ReadField(j, "DropThingOnStage", "SR", c.SRPath);
        eng::ReadField(j, "DropThingOnStage", "PS", c.PSPath);
    };
    ComponentRegistry::Register<DropThingOnStage>("DropThingOnStage", loadDrop);
    // The soul-orb drop adds no template fields; its amount comes with SetAndRun when it is
    // spawned.
    ComponentRegistry::Register<DTSoulOrbs>("DTSoulOrbs", [loadDrop](DTSoulOrbs& c, const json& j) { loadDrop(c, j); });
    // These last two carry settings and are not loaded as floor things, so their own list is all
    // that is read.
    ComponentRegistry::Register<TricksterEditConf>("TricksterEditConf",
                                                   [](TricksterEditConf& c, const json& j) { from_json(j, c); });
    ComponentRegistry::Register<TricksterNaturePwrConf>(
        "TricksterNaturePwrConf", [](TricksterNaturePwrConf& c, const json& j) { from_json(j, c); });
}
