/*
 * Works out which cells an enemy's next card can hit and shows them on the board. The cells start
 * from every tile the enemy could stand on, pass through the card's placement and release rules,
 * and come out as a highlight list that hovering turns into zone objects held on the enemy. The
 * same walk over release cells answers whether a given cell is threatened, which sets the colour
 * of the plan's value. A zone already held blocks drawing it again, so leaving the hover must
 * destroy it first.
 */
#include "game/combatants/EnemyIntent.h"

#include <algorithm>
#include <memory>
#include <string>

#include "game/cards/CardPreviewZoneDealers.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/combatants/PlayerHooks.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_kit/UIGameCanvas.h"

namespace {
// Null when no stage runs or its runtime player is not a Player, so callers test the result.
Player* FightPlayer() {
    StageCtrl* s = StageCtrl::Current();
    return s ? dynamic_cast<Player*>(s->PlayerRuntime.Get()) : nullptr;
}
bool Holds(Creature& c, const char* key) { return c.IsHoldingActBuffDebuff(key); }
// Points into the card itself, so it is good only while the enemy keeps that card; null without a
// card.
const CardV3Def_OvActContainerAndZones* Ov(Enemy& e) {
    return e.ToRunCard ? &e.ToRunCard->OvActContainerAndZones : nullptr;
}
HSV3ZoneCtrl* MakeZone(Enemy& e, const std::string& suffix, const EnemyIntent::HLList& list) {
    return HSV3ZoneCtrl::CreateNew("Enemy_" + e.gameObject()->name() + suffix, &e, &list, nullptr, nullptr, nullptr,
                                   true);
}
// Any missing link, from canvas to hand, counts as not choosing, and so does a hand that is
// inactive.
bool ChoosingTarget() {
    UIGameCanvas* ui = UIGameCanvas::Existing();
    auto* panel = ui ? dynamic_cast<UIPanelGamePlay*>(ui->PanelGamePlay.Get()) : nullptr;
    UICardPlayCtrlV3* hand = panel ? panel->CardPlayCtrl.Get() : nullptr;
    return hand && hand->gameObject()->activeInHierarchy() && !hand->IsNoCardSelected();
}
}  // namespace

// The enemy's own cell comes first, since it may act without walking. Cells reachable in several
// ways are kept once, so later loops do not repeat their work per stand cell.
std::vector<Crdnt> EnemyIntent::StandCellsForNextAct(Enemy& e) {
    std::vector<Crdnt> cells{e.Crdnt};
    for (const auto& m : e.GetAllWalkableForNextAct(e.GetWalkStepsForNextAct()))
        if (std::find(cells.begin(), cells.end(), m.Crdnt) == cells.end()) cells.push_back(m.Crdnt);
    return cells;
}

namespace {
// A card to run, and neither dizzy nor frozen.
bool HasToRunZone(Enemy& e) {
    return e.ToRunCard && !Holds(e, "hs_actDebuff_dizzy") && !Holds(e, "hs_actDebuff_freeze");
}

// Each release cell of the to-run zone (see ToRunZoneFrom) in the zone's order, repeats included,
// until visit answers true; the answer is whether it did.
template <class Visit>
bool VisitToRunZone(Enemy& e, const std::vector<Crdnt>& standCells, Visit&& visit) {
    Player* player = FightPlayer();
    std::vector<Crdnt> white;
    if (player) white.push_back(player->Crdnt);
    const CardV3Actuator::CardList cards{e.ToRunCard};
    // The rule depends on the enemy and card alone, so it is fetched once, ahead of the loops over
    // stand cells.
    const CardV3Actuator::ReleaseRule rule = CardV3Actuator::GetReleaseRule(&e, &cards);
    std::vector<Crdnt> released;
    // A release independent of the placement reads no placement records, only their cells.
    if (rule.Rule.ReleaseZoneMethod == ReleaseZoneParamsDefine::EReleaseZoneMethod::Independent) {
        std::vector<Crdnt> placeCells;
        for (Crdnt stand : standCells) {
            CardV3Actuator::GetPlaceableCells(&e, stand, &cards, &white, placeCells);
            for (Crdnt placeAt : placeCells) {
                CardV3Actuator::GetIndependentReleaseCells(&e, placeAt, rule.Rule, released);
                for (Crdnt r : released)
                    if (visit(r)) return true;
            }
        }
        return false;
    }
    for (Crdnt stand : standCells) {
        const auto placeable = CardV3Actuator::GetPlaceableHLTilesUtil(&e, stand, &cards, &white, nullptr);
        for (const HighlightTileInfo& p : placeable) {
            // The release cells alone: the rest of a whole preview is not read here.
            CardV3Actuator::GetActReleaseCells(&e, stand, p.Crdnt, rule, placeable, released);
            for (Crdnt r : released)
                if (visit(r)) return true;
        }
    }
    return false;
}

// The zone of GetToRunHighlightZone, for an enemy that has one, from its stand cells
// (StandCellsForNextAct); the HUD asks every frame, so a caller holding those cells passes them.
EnemyIntent::HLList ToRunZoneFrom(Enemy& e, const std::vector<Crdnt>& standCells) {
    std::vector<Crdnt> cells;
    // Answering false each time keeps the walk going to the end. Overlapping placements repeat
    // cells, and the search keeps the first of each, in zone order.
    VisitToRunZone(e, standCells, [&cells](Crdnt r) {
        if (std::find(cells.begin(), cells.end(), r) == cells.end()) cells.push_back(r);
        return false;
    });
    // Needs a card, which callers ensure through HasToRunZone. The name chosen here also decides
    // whether GetActionHLInfoList may later re-mark the tile.
    const bool attack = e.ToRunCard->Base.MainType == ECardMainType::Attack;
    EnemyIntent::HLList out;
    for (Crdnt c : cells) {
        HighlightTileInfo info;
        info.SliceName = attack ? "EnemyPreview_Att" : "EnemyPreview_NoneAtt";
        info.Crdnt = c;
        out.push_back(info);
    }
    return out;
}
}  // namespace

std::optional<EnemyIntent::HLList> EnemyIntent::GetToRunHighlightZone(Enemy& e) {
    if (!HasToRunZone(e)) return std::nullopt;
    return ToRunZoneFrom(e, StandCellsForNextAct(e));
}

// No value means there is nothing to draw: the enemy is dead, has no zone, or already shows one.
// Callers that only need the cells pass true to get them even while the zone is on screen.
std::optional<EnemyIntent::HLList> EnemyIntent::GetActionHLInfoList(Enemy& e, bool skipActionHLZoneCtrl) {
    if ((!skipActionHLZoneCtrl && e.actionHLZoneCtrl) || e.HasDead()) return std::nullopt;
    std::optional<HLList> list;
    std::optional<std::vector<Crdnt>> stand;
    const auto* ov = Ov(e);
    // A preview dealer goes ahead of the plain zone and skips its dizzy and freeze test. A dealer
    // name that makes no object ends with no value instead of falling back to the plain zone.
    if (ov && ov->IsOverridePreviewZone && !ov->PreviewHLZoneDealer.empty()) {
        auto dealer = ObjectMaker::MakeObjectByName<ICardPreviewZoneDealer>(ov->PreviewHLZoneDealer);
        if (!dealer) return std::nullopt;
        list = dealer->GetHLTInfoList(&e, e.ToRunCard, ov->PreviewHLTileName, ov->ParamForPreviewHLZoneDealer);
    } else if (HasToRunZone(e)) {
        // Nothing changes between the zone and the marking below: one walk range serves both.
        stand = StandCellsForNextAct(e);
        list = ToRunZoneFrom(e, *stand);
    }
    if (!list || list->empty()) return list;
    // Only the dealer branch arrives without stand cells; the plain branch has them already.
    if (!stand) stand = StandCellsForNextAct(e);
    // Tiles the enemy could itself stand on get the warning slice. With stand cells (2,3) and
    // (2,4) and an attack on (2,4) and (2,5), (2,4) becomes "WalkableWarn" and (2,5) keeps its
    // slice.
    for (HighlightTileInfo& info : *list)
        if (info.SliceName != "EnemyPreview_NoneAtt" &&
            std::find(stand->begin(), stand->end(), info.Crdnt) != stand->end())
            info.SliceName = "WalkableWarn";
    return list;
}

void EnemyIntent::ShowHighlightActionZone(Enemy& e) {
    Player* player = FightPlayer();
    if (!StageCtrl::Current() || !player) return;
    // A player under this debuff sees no plan zone, but the buff area below is still drawn.
    if (!Holds(*player, "hs_actDebuff_hidePlan")) {
        std::optional<HLList> list = GetActionHLInfoList(e, false);
        // This also skips the buff area, so hovering again while the plan zone is up adds nothing.
        if (!list) return;
        // Runs after the marking, so the card's own tile name replaces "WalkableWarn" too.
        if (const auto* ov = Ov(e); ov && ov->IsOverridePreviewZone && !ov->PreviewHLTileName.empty())
            for (HighlightTileInfo& info : *list) info.SliceName = ov->PreviewHLTileName;
        e.actionHLZoneCtrl = MakeZone(e, " HLActionZone", *list);
    }
    std::vector<Crdnt> cells;
    std::string suffix;
    // One buff area at most: the cross wins when both buffs are held.
    if (Holds(e, "hs_actBuff_inCrossAddAtt")) {
        cells = GridMapUtils::GetCrossLines(e.Crdnt, 8, 1);
        suffix = " HL_inCrossAddAtt";
    } else if (Holds(e, "hs_actBuff_coldInRange")) {
        cells = GridMapUtils::GetAllGridsRadius(e.Crdnt, 2, false);
        suffix = " HL_coldInRange";
    } else {
        return;
    }
    HLList buff;
    for (Crdnt c : cells) {
        HighlightTileInfo info;
        info.SliceName = "InCrossAddAtt";
        info.Crdnt = c;
        buff.push_back(info);
    }
    e.actionHLZoneCtrl2 = MakeZone(e, suffix, buff);
}

// Each zone is unregistered from the map before its reference is cleared, as the map call needs
// the pointer. Without a map only the references go. Calling it with no zones does nothing.
void EnemyIntent::DestroyHLActionZone(Enemy& e) {
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
    for (eng::Ref<HSV3ZoneCtrl>* z : {&e.actionHLZoneCtrl, &e.actionHLZoneCtrl2}) {
        if (!*z) continue;
        if (map) map->UnregisterHLSliceV3Ctrl(z->Get(), true);
        *z = nullptr;
    }
}

// While the player is aiming a card, cells it can be placed on stay free of enemy zones; other
// cells may still show them.
bool EnemyIntent::MayShowActionZoneOn(Crdnt cell) {
    StageCtrl* stage = StageCtrl::Current();
    if (!stage || !stage->IsNothingRunningByAction(true)) return false;
    Player* player = FightPlayer();
    return !(player && player->IsInPlacableHLZone(cell) && ChoosingTarget());
}

void EnemyIntent::OnHoverDo(Enemy& e) {
    GameProfileData* profile = GameCtrlQueries::Get().Profile();
    if (profile && profile->GetDifficultyLevel("dif_noEnemyActPreview") >= 1) return;
    StageCtrl* stage = StageCtrl::Current();
    FTRoundCtrl* rounds = stage ? stage->RoundCtrl.Get() : nullptr;
    // Outside the player's step, a hover shows the zone only while the right-click tutorial tip
    // asks for it.
    if (rounds && rounds->CurrentStepName() == "FTRoundStepPlayerStep") {
        if (!MayShowActionZoneOn(e.Crdnt)) return;
    } else if (!PlayerRunServices::Get().IsTutorialTipRightClickEnemy()) {
        return;
    }
    e.ShowHighlightActionZone();
}

std::vector<Crdnt> EnemyIntent::WarningAreaForPlayer(Enemy& e) {
    if (!e.ToRunCard) return {};
    const auto* ov = Ov(e);
    // A card that is not an attack still warns if its preview tile is the attack one.
    if (e.ToRunCard->Base.MainType != ECardMainType::Attack && ov->PreviewHLTileName != "EnemyPreview_Att") return {};
    std::vector<Crdnt> out;
    if (auto list = GetActionHLInfoList(e, true))
        for (const HighlightTileInfo& info : *list) out.push_back(info.Crdnt);
    return out;
}

bool EnemyIntent::IsInWarningArea(Enemy& e, Crdnt cell) {
    if (!e.ToRunCard) return false;
    const auto* ov = Ov(e);
    if (e.ToRunCard->Base.MainType != ECardMainType::Attack && ov->PreviewHLTileName != "EnemyPreview_Att") return false;
    // The plain zone (GetActionHLInfoList's without a preview dealer) is searched only as far as
    // the cell: the head display asks this of every enemy whenever the board changes.
    if (!e.HasDead() && !(ov->IsOverridePreviewZone && !ov->PreviewHLZoneDealer.empty()) && HasToRunZone(e))
        return VisitToRunZone(e, StandCellsForNextAct(e), [cell](Crdnt r) { return r == cell; });
    // Reached by dealer previews, which give whole lists, and by enemies that are dead or have no
    // zone, whose area is empty.
    const std::vector<Crdnt> area = WarningAreaForPlayer(e);
    return std::find(area.begin(), area.end(), cell) != area.end();
}

// The tint means the player stands in the warning area now; with no player the value stays white.
eng::Color EnemyIntent::PlanValueColor(Enemy& e) {
    Player* player = FightPlayer();
    if (player && IsInWarningArea(e, player->Crdnt)) return eng::Color{255 / 255.0f, 171 / 255.0f, 121 / 255.0f, 1};
    return eng::Color::White();
}

// ---- the enemy's side ----

void Enemy::ShowHighlightActionZone() { EnemyIntent::ShowHighlightActionZone(*this); }
void Enemy::DestroyHLActionZone() { EnemyIntent::DestroyHLActionZone(*this); }
void Enemy::OnHoverDo() {
    Creature::OnHoverDo();
    EnemyIntent::OnHoverDo(*this);
}
// Clearing the zones here lets the next hover build them afresh from the enemy's current cell and
// card.
void Enemy::OnHoverLeaveDo() {
    Creature::OnHoverLeaveDo();
    DestroyHLActionZone();
}
// The optional always holds a value here; no threat is an empty vector.
std::optional<std::vector<::Crdnt>> Enemy::WarningAreaForPlayer() { return EnemyIntent::WarningAreaForPlayer(*this); }
