/*
 * Carries out the harm that breakable props do as they go: two run an enemy card, the other two
 * act on the cells around them directly. The virtual GetAttackablePos supplies the hover zone, and
 * for the pillar also the test of whether the player stands close. Each Die override returns when
 * isDestroying is already set and calls the container's own Die before its effect. The trickster
 * bonus is read when a number is needed, so display and effect use the same sum.
 */
#include "game/floor_things/OFTExplodingProps.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/EnemyIntent.h"
#include "game/combatants/Player.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/RunQueries.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTTrap.h"
#include "game/floor_things/TricksterEditConf.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"

namespace {
std::string CellText(::Crdnt c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

Player* StagePlayer() {
    StageCtrl* stage = StageCtrl::Current();
    return stage ? dynamic_cast<Player*>(stage->PlayerRuntime.Get()) : nullptr;
}

// An effect without an attack gets an empty one first. Only DamageConstVal is overwritten, so the
// other attack settings of the card stay.
void SetDamage(EffectsUtilToActor& e, int dmg) {
    if (!e.AttPreview) e.AttPreview.emplace();
    e.AttPreview->DamageConstVal = dmg;
}
}  // namespace

// ---- the danger zone

std::vector<::Crdnt> OFTDangerProp::GetAttackablePos() const {
    // The block includes the prop's own cell. A prop at (4, 4) covers 3 to 5 on both axes, nine
    // cells, less those off the map.
    std::vector<::Crdnt> out;
    for (int x = Crdnt.x - 1; x <= Crdnt.x + 1; ++x)
        for (int y = Crdnt.y - 1; y <= Crdnt.y + 1; ++y)
            if (GridMapUtils::IsInMap({x, y})) out.push_back({x, y});
    return out;
}

std::vector<HighlightTileInfo> OFTDangerProp::GetToRunHighlightZone() const {
    std::vector<HighlightTileInfo> infos;
    for (::Crdnt c : GetAttackablePos()) infos.emplace_back("EnemyPreview_Att", c);
    return infos;
}

void OFTDangerProp::ShowHighlightActionZone() {
    // One zone at a time: a second would overwrite the only reference to the first, and
    // DestroyHLActionZone could no longer unregister it.
    if (actionHLZoneCtrl) return;
    auto infos = GetToRunHighlightZone();
    actionHLZoneCtrl =
        HSV3ZoneCtrl::CreateNew("TrapPop " + name() + " HLActionZone", this, &infos, nullptr, nullptr, nullptr, true);
}

void OFTDangerProp::DestroyHLActionZone() {
    if (!actionHLZoneCtrl) return;
    if (Map64Ctrl* map = StageCtrl::CurrentMap()) map->UnregisterHLSliceV3Ctrl(actionHLZoneCtrl.Get(), true);
    actionHLZoneCtrl = nullptr;
}

void OFTDangerProp::OnHoverDo() {
    OFTContainer::OnHoverDo();
    StageCtrl* stage = StageCtrl::Current();
    FTRoundCtrl* rounds = stage ? stage->RoundCtrl.Get() : nullptr;
    if (!rounds || rounds->CurrentStepName() != "FTRoundStepPlayerStep") return;
    if (EnemyIntent::MayShowActionZoneOn(Crdnt)) ShowHighlightActionZone();
}

void OFTDangerProp::OnHoverLeaveDo() {
    // Removal does not ask for the round step, because the step may have changed since the zone
    // was shown.
    OFTContainer::OnHoverLeaveDo();
    DestroyHLActionZone();
}

void OFTDangerProp::OnDestroy() {
    OFTContainer::OnDestroy();
    // The prop can go while the pointer still rests on it, so the zone is dropped here too.
    DestroyHLActionZone();
}

int OFTDangerProp::TricksterBonus() const {
    auto* conf = gameObject() ? gameObject()->GetComponent<TricksterEditConf>() : nullptr;
    return conf ? conf->UpgradeSum() : 0;
}

// ---- the keg and the core

void OFTCardOnDieProp::Die() {
    if (isDestroying) return;
    OFTContainer::Die();
    auto card = OFTTrap::EnemyCardCopy(ExtCardToRunOnDie);
    // Without a card of its own the prop dies as a plain container, with no warning logged.
    if (ExtCardToRunOnDie.empty()) return;
    if (!card) {
        eng::Log::Warning(name() + ": no enemy card \"" + ExtCardToRunOnDie + "\" to run on death");
        return;
    }
    EffectsUtilToActor* first = OFTTrap::FirstEffect(*card);
    // The number must be on the card before RunCardFromTo below. A card with no first effect still
    // runs, unchanged.
    if (first) SetCardValue(*first);
    // The hit mark replaces any LogicEffOnActor the card brought and is for the Trickster alone;
    // the poison depends only on TrapPoisonIfOwned.
    if (ExtCardToRunOnDieMakeTrapHitMark && first) {
        if (RunQueries::CharactorCategoryKey() == "Trickster") {
            CommClassWithStrParamsConf mark;
            mark.ClassName = "LEA_TricksterTrapHitMark";
            first->LogicEffOnActor = mark;
        }
        if (auto poison = OFTTrap::TrapPoisonIfOwned()) first->LogicEffOnActorFirst = poison;
    }
    OFTTrap::RunCardFromTo(card, Crdnt, Crdnt,
                           IsOvExtCardToRunOnDieFrom ? std::optional<EEffectFrom>(OvExtCardOnDieFrom) : std::nullopt);
}

void OFTC_PowderKeg::SetCardValue(EffectsUtilToActor& first) { SetDamage(first, GetDamage()); }

void OFTC_DebuffCore::SetCardValue(EffectsUtilToActor& first) {
    // Unlike SetDamage, nothing is created here: a card whose first effect holds no state runs
    // without the countdown.
    if (first.BuffDebuffToHold) first.BuffDebuffToHold->OvCountdownInt = GetDebuffCD();
}

// ---- the void stone

void OFTC_VoidStone::HitByAtt(int, EAttackAttribute, OnFloorThing*, ::Crdnt from, const std::string&) {
    eng::Log::Info("void stone hit from " + CellText(from));
    // Set before Die, since ExplosionAtHere reads it to choose the damage. With Damage 10 and a
    // bonus of 3, a stone that was hit deals 26, while one that dies in the Circle style deals 13.
    explosionStyle = EExplosionStyle::CircleBig;
    Die();
}

void OFTC_VoidStone::Die() {
    // Adjacent stones kill each other through ExplosionAtHere; this check ends the chain when it
    // comes back to a stone already going.
    if (isDestroying) return;
    OFTContainer::Die();
    for (int x = Crdnt.x - 1; x <= Crdnt.x + 1; ++x)
        for (int y = Crdnt.y - 1; y <= Crdnt.y + 1; ++y)
            if (::Crdnt c{x, y}; c != Crdnt && GridMapUtils::IsInMap(c)) ExplosionAtHere(c);
    MapFeedbackHooks::Rumble("Stage_Explosion");
}

void OFTC_VoidStone::ExplosionAtHere(::Crdnt cell) {
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
    if (!map) return;
    // The boom is spawned before the cell is searched, so empty cells show it too.
    if (eng::GameObject* fx = PoolFactory::Instance()->Spawn(kBoomPath, stage->FXRuntimeParent.Get()))
        fx->transform().SetPosition(map->GetPosOnTile(cell, false));
    OFTCanBeHit* hit = map->GetOnFloorThingTypeHere<OFTCanBeHit>(cell);
    if (!hit) return;
    if (auto* c = dynamic_cast<Creature*>(hit)) {
        // The player takes nothing from the stone, neither damage nor mark.
        if (dynamic_cast<Player*>(c)) return;
        const int dmg = explosionStyle == EExplosionStyle::CircleBig ? GetDamageBig() : GetDamage();
        OFTTrap::SendRecord(this, c, EEffectFrom::Trap, OFTTrap::Damage(dmg, EAttackAttribute::Force),
                            OFTTrap::State("hs_actDebuff_trapHitMark", 2, 1), OFTTrap::TrapPoisonIfOwned());
    } else if (auto* box = dynamic_cast<OFTContainer*>(hit)) {
        // A container dies whatever the damage would be. Die is virtual, so a keg caught here runs
        // its own card and another void stone explodes in turn.
        box->Die();
    }
}

// ---- the unstable pillar

std::vector<::Crdnt> OFTC_UnstablePillar::GetAttackablePos() const {
    // Replaces the 3 by 3 block for both the hover zone and the player check in
    // RefreshOnMyTurnStart.
    std::vector<::Crdnt> out;
    for (::Crdnt c : GridMapUtils::GetNB4Grid(Crdnt, false))
        if (GridMapUtils::IsInMap(c)) out.push_back(c);
    return out;
}

void OFTC_UnstablePillar::RefreshOnPlayStart() {
    OFTDangerProp::RefreshOnPlayStart();
    // The rolled lifetime replaces the default AliveRoundCnt, and the count restarts with it.
    AliveRoundCnt = RandomUtil::RangeInclude(AliveRoundCntRng);
    roundCnt = 0;
}

void OFTC_UnstablePillar::RefreshOnMyTurnStart() {
    OFTDangerProp::RefreshOnMyTurnStart();
    Player* p = StagePlayer();
    // At the first turn start roundCnt is 0, so a player already beside the pillar gets one turn
    // to leave. From the second on, standing in its zone brings it down at once.
    if (roundCnt > 0 && p) {
        const auto near = GetAttackablePos();
        if (std::find(near.begin(), near.end(), p->Crdnt) != near.end()) {
            Collapse();
            return;
        }
    }
    // With AliveRoundCnt 5 the fifth turn start collapses it if nothing did so earlier.
    if (++roundCnt >= AliveRoundCnt) Collapse();
}

// The hit's size and attribute are ignored: one hit is enough.
void OFTC_UnstablePillar::HitByAtt(int, EAttackAttribute, OnFloorThing*, ::Crdnt from, const std::string&) {
    eng::Log::Info("unstable pillar hit from " + CellText(from));
    Collapse();
}

void OFTC_UnstablePillar::Collapse() {
    if (isDestroying || hasCollapse) return;
    // Set before the neighbours are struck, so a hit that comes back to this pillar meanwhile
    // cannot start a second collapse.
    hasCollapse = true;
    OFTTrap::CollapseOntoNeighbours(this, Damage);
    DestroyMe();
}
