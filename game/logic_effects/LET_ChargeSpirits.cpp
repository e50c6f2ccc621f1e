/*
 * Plants, moves and upgrades charging posts and plants, gathers, strengthens and explodes
 * lightning spirits, as cell effects registered by name. An effect that works on an existing post
 * or spirit looks it up on the cell again when it runs, so it ends quietly if the thing has gone
 * since the cell was tested. The move is the long path: RunEffect opens a zone, a click leads to
 * ConfirmedMoveTo, and the landing leads to OnChargingPileMoveEndDo. One shared copy of the effect
 * carries the post and the zone through those stages.
 */
#include "game/logic_effects/LET_ChargeSpirits.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/behaviour_series/AAS_ForcedPathMoves.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/AStarPathfindUtil.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RandomUtil.h"
#include "game/core/RoundUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/map/FightContext.h"
#include "game/floor_things/OFTChargingPile.h"
#include "game/floor_things/OFTLightningSpirit.h"
#include "game/holding_states/HSDealerSteps.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/EffectParams.h"
#include "game/logic_effects/EffectsHand.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapActorWalkPathfinder.h"
#include "game/map/OFTCanBeHit.h"

namespace {
int Dist(::Crdnt a, ::Crdnt b) { return GridMapUtils::GetBlockCntDistance(a, b); }

// Null stands both for "no fight" and for "no post here", so callers need just one test.
OFTChargingPile* PileOn(::Crdnt c) {
    Map64Ctrl* map = FightContext::CurrentMap();
    return map ? map->GetOnFloorThingTypeHere<OFTChargingPile>(c) : nullptr;
}

OFTLightningSpirit* SpiritOn(::Crdnt c) {
    Map64Ctrl* map = FightContext::CurrentMap();
    return map ? map->GetOnFloorThingTypeHere<OFTLightningSpirit>(c) : nullptr;
}

// Shared by the direct upgrade and by the picker, so that both admit the same cells.
bool UpgradablePileOn(::Crdnt c) {
    OFTChargingPile* pile = PileOn(c);
    return pile && pile->IsUpgradable();
}

std::string CellText(::Crdnt c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }
}  // namespace

// ---- charging posts ----

bool LET_PlantChargePile::IsThisPosValid(::Crdnt c) {
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!map || Dist(executorCrdnt, c) > 3 || PileOn(c)) return false;
    // A cell that cannot be stepped into still qualifies when something that can be hit stands
    // there.
    return map->CanStepInto(c) || map->GetOnFloorThingTypeHere<OFTCanBeHit>(c);
}

void LET_PlantChargePile::RunEffect() {
    OFTChargingPile* pile = OFTChargingPile::LoadTemplate(param.StrParam);
    if (!pile) return;
    pile->PlaceOn(crdnt);
    // The runs follow the placement, when the post already has its cell; a count of 0 or below
    // gives none.
    for (int i = 0; i < param.IntParam; ++i) pile->RunForNow();
}

bool LET_UpgradeChargePile::IsThisPosValid(::Crdnt c) { return UpgradablePileOn(c); }

void LET_UpgradeChargePile::RunEffect() {
    OFTChargingPile* old = PileOn(crdnt);
    if (!old) return;
    OFTChargingPile* pile = OFTChargingPile::LoadTemplate(param.StrParam);
    if (!pile) return;  // the old post stays
    // Nothing between the removal and the placement can return, so a removed post always has its
    // successor placed.
    old->DestroyMe();
    pile->PlaceOn(crdnt);
    if (param.IntParam > 0) {
        // ManaRestore is lowered for the length of one run and put back at once, so the reduction
        // does not add up: with ManaRestore 3 and IntParam 2 both runs see 2, and the post ends
        // with 3 again.
        if (pile->NameKey == "oft_chargingPileMP") {
            for (int i = 0; i < param.IntParam; ++i) {
                --pile->ManaRestore;
                pile->RunForNow();
                ++pile->ManaRestore;
            }
        } else {
            for (int i = 0; i < param.IntParam; ++i) pile->RunExtraEffect();
        }
    }
    HSDealerSteps::Sound("EnvInteractives/ChargingPile/Upgrade", false);
}

bool LET_UpgradeChargePileUI::IsThisPosValid(::Crdnt c) { return UpgradablePileOn(c); }

void LET_UpgradeChargePileUI::RunEffect() { EffectsHand::Get().ShowChargePileUpgrade(crdnt, param); }

bool LET_MoveChargePile::IsThisPosValid(::Crdnt c) { return PileOn(c) != nullptr; }

void LET_MoveChargePile::RunEffect() {
    // Stored before the copy below is made, so that the copy which receives the click knows its
    // post.
    toMoveCP = PileOn(crdnt);
    Player* player = HSDealerSteps::FightPlayer();
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!toMoveCP || !player || !map) return;
    std::vector<HighlightTileInfo> infos;
    // Cells under a creature are offered as well as free ones. The moved post's own cell drops out
    // with the cells of the other posts.
    for (::Crdnt c : GridMapUtils::GetAllGridsRadius(player->Crdnt, 3, false))
        if (!PileOn(c) && (map->CanStepInto(c) || map->GetOnFloorThingTypeHere<Creature>(c)))
            infos.emplace_back("FullMapPlc", c);
    if (infos.empty()) {
        eng::Log::Info("LET_MoveChargePile: no cell to move the post to; nothing held");
        return;
    }
    // The hold starts only after the test for an empty list: without a zone no click would come to
    // end it. ConfirmedMoveTo finds it again by the name "AAJustHold".
    if (player->ActMgr) player->ActMgr->RegisterAndRun(std::make_shared<AAJustHold>(), player, nullptr);
    // The zone's click holds a copy of this effect until the choice, the post's move until it lands.
    auto self = std::make_shared<LET_MoveChargePile>(*this);
    // Both objects get the controller. The click runs on the copy, which has to know the zone in
    // order to remove it.
    movableZoneCtrl = self->movableZoneCtrl = HSV3ZoneCtrl::CreateNew(
        "LET_MoveChargePileMovableArea", player, &infos, nullptr, nullptr,
        [self](HighlightSliceV3* slice) { self->ConfirmedMoveTo(slice); }, true);
    EffectsHand::Get().ShowTip("tip_selectCPMoveTo", 3);
}

// Runs on the shared copy made in RunEffect. On an effect not owned by a shared_ptr the lock below
// fails and the call does nothing.
void LET_MoveChargePile::ConfirmedMoveTo(HighlightSliceV3* slice) {
    // Removing the zone below drops the click's copy: this one lives on through the move.
    auto hold = weak_from_this().lock();
    // This return comes before any clean-up, so a click without cell data leaves the zone, the
    // hold and the tip standing and the choice open.
    if (!slice || !slice->Info || !hold) return;
    Player* player = HSDealerSteps::FightPlayer();
    // The post may have gone while the player was choosing. Then only the jump is left out; the
    // clean-up below still has to run, or the player would stay held.
    if (OFTChargingPile* pile = toMoveCP.Get(); pile && pile->ActMgr) {
        AAMoveTo::ParamsDefine move;
        move.SRMoveAnimStyle = AAMoveTo::ESRMoveAnimStyle::HighJump;
        move.ToGoCrdnt = slice->Info->Crdnt;
        move.MoveDuration = 0.3f;
        // The post uses the general move act, so what belongs to walking is switched off: no step
        // points, no turning, no step sound.
        move.ShouldCostStepPoint = false;
        move.ShouldFacingMoveDir = false;
        move.ShouldPlayBodyMoveSound = false;
        move.ShouldTakeSnapshotOnEnd = false;
        move.IsForceRefreshToMove = false;
        move.ShouldResetSRParentPos = false;
        // The end callback owns hold, which keeps this copy and its toMoveCP alive after the zone
        // has dropped the click handler.
        pile->ActMgr->RegisterAndRun(std::make_shared<AAMoveTo>(move), player, [hold] { hold->OnChargingPileMoveEndDo(); });
    }
    // The player is released at the click, without waiting for the post to land.
    if (player && player->ActMgr)
        if (auto act = player->ActMgr->GetOneRunningAct("AAJustHold")) act->EndRun();
    if (Map64Ctrl* map = FightContext::CurrentMap(); map && movableZoneCtrl)
        map->UnregisterHLSliceV3Ctrl(movableZoneCtrl.Get(), true);
    movableZoneCtrl = nullptr;
    EffectsHand::Get().HideTip();
}

// The post is fetched again because it may have been destroyed during the jump.
void LET_MoveChargePile::OnChargingPileMoveEndDo() {
    if (OFTChargingPile* pile = toMoveCP.Get())
        for (int i = 0; i < param.IntParam; ++i) pile->RunForNow();
}

// ---- lightning spirits ----

bool LET_PlantLightningSpirit::IsThisPosValid(::Crdnt c) { return Dist(executorCrdnt, c) < 4; }

// Negative values are passed on as 0, so -5 and 0 plant the same spirit.
void LET_PlantLightningSpirit::RunEffect() { OFTLightningSpirit::PlantAt(crdnt, param.IntParam > 0 ? param.IntParam : 0); }

// An empty or unreadable StrParam leaves placeDistance as it was, 3 on a new object. The
// unreadable one is also reported, but the effect stays usable.
void LET_SuckLightningSpirits::ParseParams(const Param3Types& p) {
    param = p;
    if (p.StrParam.empty()) return;
    if (auto v = EffectParams::ReadInt(p.StrParam))
        placeDistance = *v;
    else
        EffectParams::MalformedParam(typeid(LET_SuckLightningSpirits), p.StrParam);
}

bool LET_SuckLightningSpirits::IsThisPosValid(::Crdnt c) { return Dist(executorCrdnt, c) <= placeDistance; }

void LET_SuckLightningSpirits::RunEffect() {
    FightContext* stage = FightContext::Current();
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!stage || !map) return;
    // FloatParam serves as a switch: 1 plants, 0 does not. The new spirit stands on crdnt, which
    // the area leaves out, so it is not among those pulled.
    if (param.FloatParam > 0.9f) OFTLightningSpirit::PlantAt(crdnt, 0, false);
    const std::vector<::Crdnt> area = GridMapUtils::GetAllGridsRadius(crdnt, param.IntParam, true);
    const auto all = stage->GetAllOFTByType<OFTLightningSpirit>();
    if (all.empty()) return;
    // The choice is complete before the first spirit starts to move, so a moving spirit cannot
    // change it.
    std::vector<OFTLightningSpirit*> kept;
    for (OFTLightningSpirit* ls : all)
        if (std::find(area.begin(), area.end(), ls->Crdnt) != area.end()) kept.push_back(ls);
    if (kept.empty()) {
        eng::Log::Info("范围内没有闪电球");
        return;
    }
    // Every cell of the board is walkable for the pull.
    const std::vector<::Crdnt> everyCell = GridMapUtils::GetAllGridsRadius({0, 0}, 14, false);
    for (OFTLightningSpirit* ls : kept) {
        // Each spirit gets its own finder, so no search state passes from one to the next.
        MapActorWalkPathfinder finder(everyCell, std::nullopt, nullptr);
        finder.Grid = map;
        finder.SkipStepCost = true;
        finder.TrapAttention = false;
        std::vector<::Crdnt> path = AStarPathfindUtil::StartFinding(finder, ls->Crdnt, crdnt);
        // A leading start cell is dropped so that the flight begins with the next cell: (2, 0),
        // (1, 0), (0, 0) from (2, 0) becomes (1, 0), (0, 0).
        if (!path.empty() && path.front() == ls->Crdnt) path.erase(path.begin());
        if (!path.empty() && ls->ActSeriesMgr) {
            auto p = std::make_shared<AAS_MoveAlongPath::ParamsDefine>();
            p->PathNodes = path;
            // One draw per spirit, 0.2 to 0.3 s a tile, so the spirits do not move in step. A draw
            // of 50 gives 0.25 s, or 0.75 s for three tiles.
            p->OneTileMoveDuration = 0.2f + static_cast<float>(RandomUtil::RangeInclude(0, 100)) / 1000.f;
            // The path was searched over every cell, occupied ones included, so it needs the
            // series that ignores obstacles.
            ls->ActSeriesMgr->RegisterAndRun(std::make_shared<AAS_MvAP_IgnoreObstacle>(p), ls, nullptr);
        }
        eng::Log::Info("LET_SuckLightningSpirits: " + ls->name() + " at " + CellText(ls->Crdnt) + ", " +
                       std::to_string(path.size()) + " nodes");
    }
}

bool LET_LSAddDmgPrcnt::IsThisPosValid(::Crdnt c) { return SpiritOn(c) != nullptr; }

void LET_LSAddDmgPrcnt::RunEffect() {
    OFTLightningSpirit* ls = SpiritOn(crdnt);
    if (!ls) return;
    // Damage 5 with 50 percent adds 2.5, rounded to 2, and gives 7; damage 7 adds 3.5, rounded to
    // 4, and gives 11. Repeated use compounds, since the raised damage is the next base.
    ls->Damage += RoundUtil::HalfToEven(static_cast<float>(ls->Damage) * static_cast<float>(param.IntParam) / 100.f);
    ls->RefreshDamageDisp();
}

bool LET_LSExplosion::IsThisPosValid(::Crdnt c) { return SpiritOn(c) != nullptr; }

void LET_LSExplosion::RunEffect() {
    OFTLightningSpirit* ls = SpiritOn(crdnt);
    if (!ls) return;
    // Read before the spirit is destroyed and captured by value, so the card's set-up does not
    // depend on the spirit: damage 5 and IntParam 3 make 8.
    const int dmg = ls->Damage + param.IntParam;
    HSDealerSteps::RunEnemyCard(
        "ec_lightningSpiritExp", nullptr, crdnt, crdnt,
        [dmg](CardV3Define& card) {
            // The damage goes into the card's first attack preview; false reports a card that has
            // none.
            AttEffPreview* att = HSDealerSteps::FirstEffAtt(card);
            if (att) att->DamageConstVal = dmg;
            return att != nullptr;
        },
        true);
    ls->DestroyMe();
}

// The class adds no run of its own; its work is this test. The state manager is checked before it
// is asked for the mark, so an enemy without one is refused.
bool LET_LightningAttraction::IsThisPosValid(::Crdnt c) {
    Map64Ctrl* map = FightContext::CurrentMap();
    Enemy* e = map ? map->GetOnFloorThingTypeHere<Enemy>(c) : nullptr;
    return e && e->ActBuffDebuffHSMgr && !e->IsImmortal && !e->IsHidingSomewhere &&
           e->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actDebuff_inductiveMarking");
}

// The strings are the lookup keys. Renaming a class must leave its string alone, or whatever asks
// for the old name no longer finds it.
void RegisterChargeSpiritEffects() {
    ObjectMaker::Register<LogicEffectOnMapTile, LET_PlantChargePile>("LET_PlantChargePile");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_MoveChargePile>("LET_MoveChargePile");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_UpgradeChargePile>("LET_UpgradeChargePile");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_UpgradeChargePileUI>("LET_UpgradeChargePileUI");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_PlantLightningSpirit>("LET_PlantLightningSpirit");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_SuckLightningSpirits>("LET_SuckLightningSpirits");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_LSAddDmgPrcnt>("LET_LSAddDmgPrcnt");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_LSExplosion>("LET_LSExplosion");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_LightningAttraction>("LET_LightningAttraction");
}
