/*
 * Resolves hits on destructible containers and the decoy, together with what their end sets off. A
 * container's HitByAtt decides between a counted hit, an immediate death or a special reaction
 * such as rolling or spreading fire; HPCurr then tells OnDestroy whether loot is due. Knives stuck
 * in a container are given back in OnDestroy whatever its HP. The snowball gathers impact damage
 * from thick snow as it moves and can leave thick snow where it ends. The decoy has no hit count:
 * the effects it receives are stored first, then used to report the kill to the player.
 */
#include "game/floor_things/OFTContainers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/services/Localization.h"
#include "game/behaviour_series/AAS_CardPathMoveAttacks.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/Player.h"
#include "game/core/EventManager.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/creatures/CreatureRecords.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTPickable.h"
#include "game/logic_effects/LET_PlantTraps.h"
#include "game/map/FloorKinds.h"
#include "game/map/FloorTile.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/map/OFTCountdownDestroy.h"
#include "game/run/UtilProduceDealer.h"

namespace {
std::string CellText(::Crdnt c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

Player* StagePlayer() {
    StageCtrl* stage = StageCtrl::Current();
    return stage ? dynamic_cast<Player*>(stage->PlayerRuntime.Get()) : nullptr;
}

// The next cell of a row or column direction (D1 +x, D2 -y, D3 -x, D4 +y).
::Crdnt StepTowards(::Crdnt from, ECrossDirection dir, int n = 1) {
    // From (4, 4), D2 with n = 3 gives (4, 1). The result is not clipped to the map, so callers
    // have to test it with IsInMap.
    switch (dir) {
    case ECrossDirection::D1: return {from.x + n, from.y};
    case ECrossDirection::D2: return {from.x, from.y - n};
    case ECrossDirection::D3: return {from.x - n, from.y};
    case ECrossDirection::D4: return {from.x, from.y + n};
    default: return from;
    }
}

// These attributes can roll the snowball; any other one only counts as an ordinary hit on it.
bool IsPushAttribute(EAttackAttribute a) {
    return a == EAttackAttribute::Physical || a == EAttackAttribute::Force || a == EAttackAttribute::Ice;
}

void SpawnFXAt(const std::string& path, eng::Vec2 at) {
    StageCtrl* stage = StageCtrl::Current();
    if (!stage) return;
    if (eng::GameObject* fx = PoolFactory::Instance()->Spawn(path, stage->FXRuntimeParent.Get()))
        fx->transform().SetPosition(at);
}

void PlantSmallFire(::Crdnt c) {
    LET_PlantTrapSmallFireWithDmg fire;
    fire.crdnt = c;
    fire.ParseParams(Param3Types{"forcePlant", 0, 0});
    // Set after ParseParams, so that this life time is the one in place when the effect runs.
    fire.SetLifeTime(OFTC_Brazier::kFireLifeTime);
    fire.RunEffect();
}

}  // namespace

// ---- the base

void OFTContainer::CountHit(int reduce) {
    // With 3 HP and a hit of 10, counting by times leaves 2, while counting by damage gives -7 and
    // death. HP of exactly 0 is already death.
    HPCurr -= IsHPAsTimes ? 1 : reduce;
    if (HPCurr < 1) Die();
}

void OFTContainer::HitByAtt(int reduce, EAttackAttribute, OnFloorThing*, ::Crdnt, const std::string&) {
    CountHit(reduce);
}

void OFTContainer::CheckAndDropThrowingKnife() {
    if (RelCards.empty()) return;
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
    if (!map) return;
    for (const auto& card : RelCards) {
        if (!card) continue;
        OFTPickable* knife = OFTPickable::TakeFromPool(kKnifePickUpPath);
        if (!knife) continue;  // the card stays where it is
        OFTPickable::SetCard(knife, card);
        // The card moves into the pick-up, so it must leave its pile or it would be in both
        // places.
        if (FightDeck* deck = FightDeck::Current()) deck->TakeOutOfPiles(card);
        knife->PrefabFrom = kKnifePickUpPath;
        map->AddOnFloorThing(Crdnt, knife);
        map->RefreshOnFloorThingsPos(Crdnt);
        knife->RefreshOnPlayStart();
    }
    // Stack counts, occlusion and the walkable area are refreshed once, after all knives lie on
    // the floor.
    stage->RefreshAllCardStackAmt();
    map->CheckAndRefreshAllOcclusion(nullptr, true);
    if (Player* p = StagePlayer()) p->RedetectWalkableAreaOnCardPlayST();
    // Emptying the list keeps a second call from dropping the same cards again.
    RelCards.clear();
    eng::Log::Info("飞刀掉落");
}

void OFTContainer::OnDestroy() {
    OFTCanBeHit::OnDestroy();
    if (ShouldKeepThrowingKnife) CheckAndDropThrowingKnife();
    // Loot needs HP below 1, so a container removed for another reason gives none. This is why the
    // hits that kill outright set HPCurr to 0 before they call Die.
    if (HPCurr < 1 && DropThingsWhenDie && ContainThing) UtilProduceDealer::DealOFTDropResult(this, &*ContainThing);
}

void OFTC_Icicle::HitByAtt(int reduce, EAttackAttribute a, OnFloorThing* by, ::Crdnt from, const std::string& tag) {
    eng::Log::Info("icicle hit from " + CellText(from));
    OFTContainer::HitByAtt(reduce, a, by, from, tag);
}

void OFTC_DarkMagePortal::HitByAtt(int reduce, EAttackAttribute a, OnFloorThing* by, ::Crdnt from,
                                   const std::string& tag) {
    eng::Log::Info("portal hit from " + CellText(from));
    OFTContainer::HitByAtt(reduce, a, by, from, tag);
}

// ---- the big snowball

void OFTC_BigSnowBall::Awake() {
    OFTContainer::Awake();
    if (!TxtRolledSnowLayerExtDmgPath.empty())
        if (eng::GameObject* go = gameObject()->Find(TxtRolledSnowLayerExtDmgPath))
            TxtRolledSnowLayerExtDmg = go->GetComponent<eng::TextMesh>();
    // The label stays hidden until the first layer is rolled, since AddRolledSnowLayer turns it
    // on.
    if (TxtRolledSnowLayerExtDmg) TxtRolledSnowLayerExtDmg->gameObject()->SetActive(false);
}

void OFTC_BigSnowBall::RefreshOnPlayStart() {
    OFTContainer::RefreshOnPlayStart();
    Map64Ctrl* map = Map();
    // Thick snow under the starting cell is flattened without adding a layer. Otherwise the first
    // move would count it, because OnStandPosChanged also rolls the cell being left.
    if (map && dynamic_cast<SnowThickTile*>(map->GetFloorGOByCrdnt(Crdnt))) map->ChangeFloorRuntime(Crdnt, "Snow");
}

// The layer count and the impact damage must grow together, as the label is worked out from the
// count alone: two layers at 3 each add 6 damage and show "+6".
void OFTC_BigSnowBall::AddRolledSnowLayer() {
    ++RolledSnowLayer;
    DmgFromMyImpact += PerRolledSnowLayerExtDmg;
    if (TxtRolledSnowLayerExtDmg) {
        TxtRolledSnowLayerExtDmg->gameObject()->SetActive(true);
        TxtRolledSnowLayerExtDmg->text = "+" + std::to_string(GetRolledSnowExtDMG());
    }
}

// Thick snow turns to plain snow as it is rolled, so one patch gives one layer even when the ball
// enters and then leaves the cell. A missing map or floor fails the cast and ends the call.
void OFTC_BigSnowBall::TryRollSnow(::Crdnt cell) {
    Map64Ctrl* map = Map();
    FloorTile* floor = map ? map->GetFloorGOByCrdnt(cell) : nullptr;
    if (!dynamic_cast<SnowThickTile*>(floor)) return;
    // The tip takes its position from the thick tile, so it has to come before ChangeFloorRuntime
    // changes that cell.
    MapFeedbackHooks::TextTip(eng::Localization::Translate("tip_bigSnowBall_rollSnow"), floor->transform().position());
    AddRolledSnowLayer();
    map->ChangeFloorRuntime(cell, "Snow");
}

void OFTC_BigSnowBall::StartCDD() {
    // A ball pushed again keeps the countdown already running; the push does not start it afresh.
    if (CDD) return;
    auto* cdd = gameObject()->AddComponent<OFTCountdownDestroy>();
    cdd->OFT = this;
    cdd->CountdownInt = CountDownAfterBeHit;
    cdd->CountdownTriggerAt = "FTRoundStepENV";
    CDD = cdd;
}

void OFTC_BigSnowBall::OnStandPosChanged(::Crdnt from) {
    SetLastStandingCrdnt(from);
    if (!Stage()) return;
    SpawnFXAt(kSmokePath, transform().position());
    // The cell left behind is tried first, then the new one. A cell already rolled on entry is
    // plain by now and adds nothing.
    TryRollSnow(from);
    TryRollSnow(Crdnt);
}

void OFTC_BigSnowBall::HitByAtt(int reduce, EAttackAttribute a, OnFloorThing* by, ::Crdnt from,
                                const std::string& tag) {
    eng::Log::Info("snowball hit from " + CellText(from));
    // A ball already out of HP takes no further reaction, neither a roll nor a new snow cell.
    if (HPCurr <= 0) {
        Die();
        return;
    }
    if (tag == "ImpactToOther" || tag == "BeImpactedFromOther") {
        // Only when the ball struck something else does the given cell become the place for the
        // thick snow; a ball that was struck leaves it on its own cell.
        if (tag == "ImpactToOther") makeThickSnowAt = from;
        HPCurr = 0;
        Die();
        return;
    }
    // A push needs a hitter and a shared row or column. With the attack from (2, 5) and the ball
    // at (4, 5) the direction is D1, and the next cell is (5, 5). If that lies off the map, the
    // ball breaks instead of rolling.
    if (IsPushAttribute(a) && by && GridMapUtils::IsInRelCrossLine(Crdnt, from, true)) {
        const ECrossDirection dir = GridMapUtils::GetRelDirection(from, Crdnt);
        if (!GridMapUtils::IsInMap(StepTowards(Crdnt, dir)) || !ActSeriesMgr) {
            HPCurr = 0;
            Die();
            return;
        }
        // Set before the series starts, because ice on the way reads it during the slide.
        rollGridsRuntime = RollGrids;
        ActSeriesMgr->RegisterAndRun(
            "AAS_MvAP_BeBlowAway",
            "BlowByTrap;" + std::to_string(RollGrids) + ";0.3;" + std::to_string(static_cast<int>(dir)), by, nullptr,
            nullptr);
        StartCDD();
        eng::Log::Info("snowball pushed towards " + std::to_string(static_cast<int>(dir)));
        // A push costs no HP: it returns before CountHit, and the countdown brings the end
        // instead.
        return;
    }
    CountHit(reduce);
}

void OFTC_BigSnowBall::Die() {
    // Die can be reached several times, by repeated hits for example, and the snow must be laid
    // once only.
    if (isDestroying) return;
    if (TxtRolledSnowLayerExtDmg) TxtRolledSnowLayerExtDmg->gameObject()->SetActive(false);
    OFTContainer::Die();
    // (-1, -1) means that no impact named a cell, so the ball's own cell is used.
    if (makeThickSnowAt == ::Crdnt{-1, -1}) makeThickSnowAt = Crdnt;
    Map64Ctrl* map = Map();
    FloorTile* floor = map ? map->GetFloorGOByCrdnt(makeThickSnowAt) : nullptr;
    // Only these two floors become thick; any other floor keeps its kind.
    if (floor && (floor->NameKey == "flr_snow" || floor->NameKey == "flr_snowRoad"))
        map->ChangeFloorRuntime(makeThickSnowAt, "SnowThick");
}

// ---- the brazier

std::vector<::Crdnt> OFTC_Brazier::FanCells(ECrossDirection dir) const {
    std::vector<::Crdnt> out;
    const bool horizontal = dir == ECrossDirection::D1 || dir == ECrossDirection::D3;
    // From (4, 4) towards D1: first (5, 4); then (6, 4) with one of (6, 5) and (6, 3); then (7, 4)
    // with both (7, 5) and (7, 3), six cells in all. The first line cell off the map ends the fan,
    // as those behind it are off the map too.
    for (int i = 1; i <= 3; ++i) {
        const ::Crdnt c = StepTowards(Crdnt, dir, i);
        if (!GridMapUtils::IsInMap(c)) break;
        out.push_back(c);
        if (i == 1) continue;
        std::vector<::Crdnt> sides;
        for (::Crdnt s : {horizontal ? ::Crdnt{c.x, c.y + 1} : ::Crdnt{c.x + 1, c.y},
                          horizontal ? ::Crdnt{c.x, c.y - 1} : ::Crdnt{c.x - 1, c.y}})
            if (GridMapUtils::IsInMap(s)) sides.push_back(s);
        // Beside the map's edge only one side is left, and it is kept without a draw. Each call
        // draws anew, so two calls for the same direction can differ.
        if (i == 2 && sides.size() == 2) sides.erase(sides.begin() + RandomUtil::RandomIdx(2, false));
        out.insert(out.end(), sides.begin(), sides.end());
    }
    return out;
}

void OFTC_Brazier::BrokenToDir(ECrossDirection dir) {
    for (::Crdnt c : FanCells(dir)) PlantSmallFire(c);
}

void OFTC_Brazier::BrokenInSitu() {
    for (::Crdnt c : GridMapUtils::GetNB4Grid(Crdnt, true))
        if (GridMapUtils::IsInMap(c)) PlantSmallFire(c);
}

// Ice only wears the brazier down. Any other hit along the row or column fans fire and then
// counts, so the brazier can fan several times before it breaks, and the last hit fans too. A hit
// from elsewhere breaks it at once, whatever HP is left.
void OFTC_Brazier::HitByAtt(int reduce, EAttackAttribute a, OnFloorThing*, ::Crdnt from, const std::string&) {
    eng::Log::Info("brazier hit from " + CellText(from));
    if (HPCurr <= 0) {
        Die();
        return;
    }
    if (a != EAttackAttribute::Ice) {
        if (!GridMapUtils::IsInRelCrossLine(Crdnt, from, true)) {
            HPCurr = 0;
            Die();
            BrokenInSitu();
            return;
        }
        BrokenToDir(GridMapUtils::GetRelDirection(from, Crdnt));
    }
    CountHit(reduce);
}

// ---- the fake enemy

std::shared_ptr<TriggerAndEffectsOnActor> TargetEffectsOfCards(
    const std::vector<std::shared_ptr<CardV3Define>>& cards) {
    // The result is never null; without matching effects its list is empty. The effects are shared
    // with the cards, not copied, so changing one here changes the card.
    auto entry = std::make_shared<TriggerAndEffectsOnActor>();
    for (const auto& card : cards) {
        if (!card) continue;
        for (const auto& t : card->TriggerAndRunList)
            if (t && t->TriggerForWho == ETriggerForWho::TargetActor)
                for (const auto& e : t->EffectsToActor)
                    if (e) entry->EffList.push_back(e);
    }
    return entry;
}

void OFTC_FakeEnemy::ReceiveActEff(OnFloorThing* executor, ::Crdnt, const EffList& list) {
    // Stored before the kill, because BeKilled reads the list for the overkill damage. Effects
    // from anyone but the player are stored and do nothing more.
    triggerAndEffects = list;
    if (isDestroying) return;
    if (dynamic_cast<Player*>(executor)) HitByPlayerAtt();
}

void OFTC_FakeEnemy::HitByPlayerAtt() {
    if (isDestroying || hitByPlayer) return;
    // Raised before BeKilled, so a notification that leads back here cannot count the kill twice.
    // OnBeTrampled reads it as well, to see whether the decoy is already gone.
    hitByPlayer = true;
    BeKilled();
    DestroyMe();
}

void OFTC_FakeEnemy::BeKilled() {
    MapFeedbackHooks::NewSound("AttHitSounds/HitToDie");
    CreatureNTFParamsAfterActEffOnOtherCreature ntf;
    ntf.HPBefore = 0;
    ntf.DefenseValBefore = 0;
    ntf.HasDeadBefore = false;
    ntf.IsFromFakeEnemy = true;
    ntf.FakeEnemyCrdnt = Crdnt;
    Player* player = StagePlayer();
    // The standard notification goes out first and without the overkill, which is worked out only
    // afterwards for the handlers named by the effects themselves.
    if (player) player->ReceiveNTFAfterActEffOnOtherCreatureSTD(ntf);
    if (!triggerAndEffects.empty()) {
        std::vector<std::shared_ptr<EffectsUtilToActor>> all;
        std::vector<CommClassWithStrParamsConf> dealers;
        for (const auto& t : triggerAndEffects) {
            if (!t) continue;
            for (const auto& e : t->EffList) {
                if (!e) continue;
                all.push_back(e);
                if (e->ExtNTFToExecutor && !e->ExtNTFToExecutor->ClassName.empty())
                    dealers.push_back(*e->ExtNTFToExecutor);
            }
        }
        const CreatureDamageEffectPreview preview = GetDamageEffectsPreviewOnMe(all);
        // Damage beyond the single HP: HPAfter of -14 reports 14, and an exact kill with HPAfter 0
        // reports 0.
        ntf.FakeEnemyOvDmg = preview.HPAfter < 0 ? -preview.HPAfter : 0;
        if (player && !dealers.empty()) player->ReceiveNTFAfterActEffOnOtherCreature(ntf, dealers);
    }
    // Only a kill gives this point; a decoy that is merely walked over never gets here.
    if (ShouldRegenAPWhenKilled && player) player->RegenerateActionPoint(1);
    EventManager::TriggerEvent("FakeEnemyDie");
}

CreatureDamageEffectPreview OFTC_FakeEnemy::GetDamageEffectsPreviewOnMe(
    const std::vector<std::shared_ptr<EffectsUtilToActor>>& effects) {
    int constSum = 0, rateSum = 0, percentSum = 0;
    bool armourOnly = false;
    CreatureDamageEffectPreview p;
    for (const auto& e : effects) {
        if (!e || !e->AttPreview || !e->AttPreview->IsValidAttEff()) continue;
        const AttEffPreview& a = *e->AttPreview;
        if (a.DamageConstVal > 0 || a.IsAlwaysValid) constSum += a.GetRuntimeDamageConstVal();
        if (a.DamageRcvrMaxHPRelRate > 0) rateSum += a.DamageRcvrMaxHPRelRate;
        if (a.DamagePercentAddition > 0) percentSum += a.DamagePercentAddition;
        if (std::find(a.TagList.begin(), a.TagList.end(), EAttackTag::OnlyDmgArmor) != a.TagList.end())
            armourOnly = true;
        if (a.AttAttribute != EAttackAttribute::Physical) p.AttackAttribute = a.AttAttribute;
    }
    // The constants are summed first, then the share of maximum HP is added, and the percentage
    // applies to both together. A constant of 10 with 50 percent gives 10 + 5 = 15, so HPAfter is
    // -14.
    int damage = std::max(0, constSum);
    // The rate is a percentage of 1 maximum HP. nearbyint rounds halves to the even number by
    // default, so 50 adds 0, 60 adds 1 and 150 adds 2.
    if (rateSum > 0) damage += static_cast<int>(std::nearbyint(rateSum / 100.0));
    if (percentSum > 0) damage += static_cast<int>(std::nearbyint(percentSum / 100.0 * damage));
    // One armour-only effect keeps the HP at 1 for the whole set, while DamageVal still shows the
    // full sum.
    p.HPAfter = damage < 1 || armourOnly ? 1 : 1 - damage;
    p.DamageVal = damage;
    p.HPBefore = 1;
    eng::Log::Info("HPAfter = " + std::to_string(p.HPAfter));
    return p;
}

void OFTC_FakeEnemy::OnBeTrampled(OnFloorThing* thing) {
    OnFloorThing::OnBeTrampled(thing);
    auto* player = dynamic_cast<Player*>(thing);
    if (isDestroying || !player) return;
    if (player->ActSeriesMgr) {
        // A charge that passes through carries its cards with it, and their effects turn the step
        // into a kill. Only the first running charge is looked at.
        auto charges = player->ActSeriesMgr->GetRunningSeriesByType<AAS_MvAP_ChargeMoveAttack>();
        const ActReleasePosPreview* held = charges.empty() ? nullptr : charges.front()->HeldPreview();
        if (held) ReceiveActEff(player, Crdnt, {TargetEffectsOfCards(held->ToRunCards)});
    }
    // A plain step removes the decoy without BeKilled, so no kill is reported. After a charge
    // DestroyMe has already been called.
    if (!hitByPlayer) DestroyMe();
}
