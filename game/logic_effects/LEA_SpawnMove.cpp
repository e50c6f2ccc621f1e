/*
 * Brings bubbles and enemies onto the grid from a target's cell and moves creatures by registering
 * AAMoveTo acts on their act managers. The effects resolve their target through lea::Alive, so a
 * dead or vanished target ends them without a trace. A spawned thing is first set down on the
 * target's own cell; its travel to the drawn cell is a separate act registered after its setup.
 * The player's choice of a destination runs in two halves: RunEffect shows a zone and registers a
 * hold, and the zone's click calls ConfirmedMoveTo on a shared copy that carries both.
 */
#include "game/logic_effects/LEA_SpawnMove.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/services/Localization.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/combatants/Servitor_Guo.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/RunQueries.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/Creature.h"
#include "game/map/FightContext.h"
#include "game/floor_things/TrapFires.h"
#include "game/floor_things/TrapPoisonBubble.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/CardPlugins.h"
#include "game/logic_effects/EffectsHand.h"
#include "game/logic_effects/LEAShared.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"

namespace {

constexpr const char* kSpoilFX = "Prefabs/FXEffectInStage/PS_GuoSpoil";

using lea::Move;

// Comes last in both spawns, so a missing effect template costs only the visual: the bubble or
// enemy already stands on the map.
void SpoilAt(FightContext* stage, Map64Ctrl* map, Crdnt at) {
    if (!eng::Templates::Exists(kSpoilFX)) return;
    if (eng::GameObject* fx = eng::Templates::Instantiate(kSpoilFX, stage->FXParent())) {
        fx->SetActive(true);
        eng::Vec2 pos = map->GetPosOnTile(at, false);
        fx->transform().SetPosition(pos);
    }
}

}  // namespace

namespace lea {
AAMoveTo::ParamsDefine Move(AAMoveTo::ESRMoveAnimStyle style, Crdnt to, float seconds, bool face, bool sound,
                            bool snapshot) {
    AAMoveTo::ParamsDefine p;
    p.SRMoveAnimStyle = style;
    p.ToGoCrdnt = to;
    p.MoveDuration = seconds;
    p.ShouldCostStepPoint = false;
    p.ShouldFacingMoveDir = face;
    p.ShouldPlayBodyMoveSound = sound;
    p.ShouldTakeSnapshotOnEnd = snapshot;
    return p;
}

std::vector<Crdnt> EnterableAround(Crdnt centre, int r) {
    std::vector<Crdnt> out;
    Map64Ctrl* map = FightContext::CurrentMap();
    // Without a map the list is empty, which callers handle like a crowded board: the enemy spawn
    // stops, the player's choice shows its cannot-move tip.
    if (!map) return out;
    for (Crdnt c : GridMapUtils::GetAllGridsRadius(centre, r, true))
        if (map->CanStepInto(c)) out.push_back(c);
    return out;
}
}  // namespace lea

// The target's own cell is tested here, so the result doesn't depend on whether the given list
// holds the centre. An empty result can also mean that the target or the map is gone.
std::vector<Crdnt> LEA_SpawnBubbleFromMe::GetCanPopBubblePos(const std::vector<Crdnt>& cells) const {
    std::vector<Crdnt> out;
    Creature* t = TargetC.Get();
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!t || !map) return out;
    for (Crdnt c : cells)
        if (c != t->Crdnt && !map->GetOnFloorThingTypeHere<TrapFireAbout>(c) && map->CanStepInto(c)) out.push_back(c);
    return out;
}

std::vector<Crdnt> LEA_SpawnBubbleFromMe::Candidates() const {
    Creature* t = TargetC.Get();
    if (!t) return {};
    const Crdnt at = t->Crdnt;
    // The order of the list is the priority, and a wider ring is used only when the nearer ones
    // give nothing. If all four axis cells burn or are blocked but one diagonal is free, the
    // second ring returns just that diagonal and radius 2 isn't filtered at all.
    for (const auto& ring : {GridMapUtils::GetNB4Grid(at, false), GridMapUtils::GetNB8Grid(at, false),
                             GridMapUtils::GetAllGridsRadius(at, 2, true), GridMapUtils::GetAllGridsRadius(at, 3, true)})
        if (auto cells = GetCanPopBubblePos(ring); !cells.empty()) return cells;
    return {};
}

void LEA_SpawnBubbleFromMe::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    // A dynamic_cast of null gives null, so a dead target falls through to the check below instead
    // of needing its own test here.
    if (auto* guo = dynamic_cast<Servitor_Guo*>(t)) {
        guo->PopBubble(4);
        return;
    }
    FightContext* stage = FightContext::Current();
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!t || !stage || !map) return;
    const std::vector<Crdnt> cells = Candidates();
    if (cells.empty()) return;
    // PopBubble reports failure only by returning null, so the missing template is logged here,
    // before the call.
    if (!eng::Templates::Exists(kBubbleTemplate)) {
        eng::Log::Warning(std::string("LEA_SpawnBubbleFromMe: no bubble template ") + kBubbleTemplate);
        return;
    }
    const Crdnt from = t->Crdnt;
    // The occlusion refresh, sound and spoil follow only when a bubble was really made.
    if (!lea::PopBubble(from, RandomUtil::RandomOneFromList(cells), false)) return;
    map->CheckAndRefreshAllOcclusion(nullptr, true);
    MapFeedbackHooks::NewSound("ActorSounds/Witch/Guo_Pop");
    SpoilAt(stage, map, from);
}

void LEA_SpawnEnemyFromMe::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    if (auto* guo = dynamic_cast<Servitor_Guo*>(t)) {
        guo->PopBat(2);
        return;
    }
    FightContext* stage = FightContext::Current();
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!t || !stage || !map) return;
    const std::string path = "Prefabs/Enemies/" + strParam;
    // An empty parameter is tested by itself, because the path would then be the bare folder
    // prefix.
    if (strParam.empty() || !eng::Templates::Exists(path)) {
        eng::Log::Error("LEA_SpawnEnemyFromMe: no enemy template \"" + path + "\"; nothing spawned");
        return;
    }
    std::vector<Crdnt> cells = lea::EnterableAround(t->Crdnt, 2);
    if (cells.empty()) cells = lea::EnterableAround(t->Crdnt, 3);
    // The landing cell is settled before anything is spawned, so a target with no room around it
    // leaves no object to clean up.
    if (cells.empty()) return;
    const Crdnt to = RandomUtil::RandomOneFromList(cells);
    eng::GameObject* go = PoolFactory::Instance()->Spawn(path, stage->OnFloorThingParent(), true);
    auto* enemy = go ? go->GetComponent<Enemy>() : nullptr;
    if (!enemy) {
        eng::Log::Error("LEA_SpawnEnemyFromMe: \"" + path + "\" holds no enemy; nothing spawned");
        // An object without an Enemy component can't be placed on the map, so it is removed rather
        // than left under the things' parent.
        if (go) eng::Destroy(go);
        return;
    }
    // The last child of the things acts last in the enemies' turn.
    go->SetAsLastSibling();
    // Both marks are set before the enemy is put on the map and goes through its play-start setup.
    enemy->PrefabFrom = path;
    enemy->IsBornOnFighting = true;
    const Crdnt from = t->Crdnt;
    // The enemy is registered on the target's cell, not on the drawn one, so that the jump below
    // has a start. The card is decided before that jump is registered.
    map->PutOnFloorThingQuietly(from, enemy);
    enemy->RefreshOnPlayStart();
    enemy->RefreshDispLayer();
    enemy->DecideToUseCard();
    if (to != from && enemy->ActMgr)
        enemy->ActMgr->RegisterAndRun(
            std::make_shared<AAMoveTo>(Move(AAMoveTo::ESRMoveAnimStyle::MidJump, to, 0.3f, false, false, false)),
            nullptr, nullptr);
    map->CheckAndRefreshAllOcclusion(nullptr, true);
    MapFeedbackHooks::NewSound("ActorSounds/Witch/Guo_Pop");
    MapFeedbackHooks::NewSound("AttHitSounds/DropWaterOnFloor");
    SpoilAt(stage, map, from);
}

void LEA_RndmTransport::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!t || !map) return;
    std::vector<Crdnt> cells;
    // Both axes run from 0 to 7, 64 cells in all. Distance plays no part in the draw, and the
    // target's own cell isn't excluded here.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            if (map->CanStepInto({x, y})) cells.push_back({x, y});
    if (cells.empty()) {
        eng::Log::Warning("LEA_RndmTransport: no enterable cell on the board; the target stays");
        return;
    }
    const Crdnt to = RandomUtil::RandomOneFromList(cells);
    if (!t->ActMgr) return;
    // The end callback holds its own copy of the effect, so it stays valid when this object is
    // gone before the 0.2 second transport finishes.
    t->ActMgr->RegisterAndRun(
        std::make_shared<AAMoveTo>(Move(AAMoveTo::ESRMoveAnimStyle::Transport, to, 0.2f, true, false, true)), nullptr,
        [self = *this]() mutable { self.OnTransportEnd(); });
}

void LEA_RndmTransport::OnTransportEnd() {
    // The target is resolved again, since it may have died during the move. Creatures other than
    // the stage's player land without setting off the artifact.
    Creature* p = lea::Alive(TargetC.Get());
    if (p && p == lea::StagePlayer()) lea::LandingAreaAddFire(p);
}

TrapPoisonBubble* lea::PopBubble(Crdnt from, Crdnt to, bool resetLife) {
    FightContext* stage = FightContext::Current();
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!stage || !map) return nullptr;
    eng::GameObject* go = eng::Templates::Instantiate(LEA_SpawnBubbleFromMe::kBubbleTemplate, stage->OnFloorThingParent());
    auto* bubble = go ? go->GetComponent<TrapPoisonBubble>() : nullptr;
    if (!bubble) {
        // A template without the bubble component is destroyed at once, so a null result leaves
        // nothing behind in the scene.
        if (go) eng::Destroy(go);
        return nullptr;
    }
    go->SetActive(true);
    bubble->SkipMove = true;
    // The bubble must be listed on the cell before that cell's things are repositioned, or it
    // would be missed by the refresh and start its float from elsewhere.
    map->PutOnFloorThingQuietly(from, bubble);
    map->RefreshOnFloorThingsPos(from);
    bubble->RefreshOnPlayStart();
    bubble->RefreshDispLayer();
    if (resetLife) bubble->ResetLifeTime();
    // With equal cells no act is registered and the bubble simply stays where it was put.
    if (to != from && bubble->ActMgr)
        bubble->ActMgr->RegisterAndRun(
            std::make_shared<AAMoveTo>(Move(AAMoveTo::ESRMoveAnimStyle::None, to, 0.3f, false, false, false)), nullptr,
            nullptr);
    return bubble;
}

void lea::LandingAreaAddFire(Creature* p) {
    constexpr const char* kLA = "la_c2A_landingAreaAddFireEX";
    if (!p || !RunQueries::HasThisLA(kLA)) return;
    LegendArtifactInventory* inventory = LegendArtifactInventory::OfRun();
    auto la = inventory ? inventory->GetLADefine(kLA) : nullptr;
    // The state's key and its amount come from the first dealer of the artifact's definition;
    // front() on an empty list would be undefined, hence the test.
    if (!la || la->DealerList.empty()) return;
    const Param3Types& param = la->DealerList.front().Dealer.Param;
    FightContext* stage = FightContext::Current();
    bool any = false;
    // Without a stage the loop gets an empty list, so no state is added and the icon doesn't play.
    for (Enemy* e : stage ? stage->GetAllEnemies(true) : std::vector<Enemy*>{}) {
        // The limit is inclusive: an enemy at distance 3 is affected, one at 4 is not.
        if (e->IsHidingSomewhere || GridMapUtils::GetBlockCntDistance(e->Crdnt, p->Crdnt) > 3) continue;
        if (!e->ActBuffDebuffHSMgr) continue;
        e->ActBuffDebuffHSMgr->AddState(p, param.StrParam, -1, param.IntParam);
        any = true;
    }
    if (any) RunQueries::PlayLAEffectAnim(kLA);
}

// Only the exact text "2" gives 2; "3", "02" or an empty text give 1. The value sets both the
// radius of the zone and the style of the move.
void LEA_LetEnemyMove::ParseParam(const std::string& s) {
    strParam = s;
    len = s == "2" ? 2 : 1;
}

void LEA_LetEnemyMove::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    if (!t) return;
    const std::vector<Crdnt> cells = lea::EnterableAround(t->Crdnt, len);
    if (cells.empty()) {
        MapFeedbackHooks::TextTip(eng::Localization::Translate("ui_tips_canNotMove"), t->transform().position());
        return;
    }
    std::vector<HighlightTileInfo> infos;
    for (Crdnt c : cells) infos.emplace_back("FullMapPlc", c);
    // The zone's click holds a copy of this effect until the choice; the caller drops this one.
    auto self = std::make_shared<LEA_LetEnemyMove>(*this);
    self->movableZoneCtrl = HSV3ZoneCtrl::CreateNew(
        "LEA_LetEnemyMoveMovableArea", lea::StagePlayer(), &infos, nullptr, nullptr,
        [self](HighlightSliceV3* slice) { self->ConfirmedMoveTo(slice); }, true);
    // Without a zone there would be no click to end the hold, so the hold is created only after
    // this check.
    if (!self->movableZoneCtrl) return;
    self->hold = std::make_shared<AAJustHold>();
    // The hold is kept in the copy, not in this object, because the click handler works on the
    // copy.
    if (t->ActMgr) t->ActMgr->RegisterAndRun(self->hold, nullptr, nullptr);
    EffectsHand::Get().ShowTip("tip_selectCPMoveTo", 3.0f);
}

void LEA_LetEnemyMove::ConfirmedMoveTo(HighlightSliceV3* slice) {
    // A click that brings no cell changes nothing: the hold and the zone remain and the choice
    // stays open.
    if (!slice || !slice->Info) return;
    // Taken by value first, because the slice belongs to the zone that is removed at the end.
    const Crdnt to = slice->Info->Crdnt;
    // The hold ends before the move is registered, so the target is no longer held when its walk
    // or transport comes in.
    if (hold && hold->isRunning) hold->EndRun();
    hold.reset();
    // A target that died while the player was choosing gets no move, but the tip and the zone are
    // still cleared below.
    if (Creature* t = lea::Alive(TargetC.Get()); t && t->ActMgr) {
        const auto move = len == 2
                              ? Move(AAMoveTo::ESRMoveAnimStyle::Transport, to, 0.2f, true, true, true)
                              : Move(AAMoveTo::ESRMoveAnimStyle::ChessWalk, to, t->WalkTileDuration, true, true, true);
        t->ActMgr->RegisterAndRun(std::make_shared<AAMoveTo>(move), nullptr, nullptr);
    }
    EffectsHand::Get().ShowTip("", 0.0f);
    // The zone's click handler owns this copy of the effect, so removing the zone may release the
    // object itself. The pointer is therefore moved to a local, the member cleared, and the
    // removal left as the last step; nothing may touch a member after it.
    HSV3ZoneCtrl* zone = movableZoneCtrl;
    movableZoneCtrl = nullptr;
    if (Map64Ctrl* map = FightContext::CurrentMap(); map && zone) map->UnregisterHLSliceV3Ctrl(zone, true);
}
