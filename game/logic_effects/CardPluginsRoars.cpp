/*
 * Applies the extra effects of enemy cards when they are played. ParseStrParams stores the amount
 * that DealCardPlay later uses; the pillar dealer needs none. Stage, map and player are looked up
 * at the moment of use, and a step whose objects are missing is skipped. Two of the dealers change
 * the board through Map64Ctrl, one in a sweep after a short wait and one by planting things cell
 * by cell.
 */
#include "game/logic_effects/CardPluginsRoars.h"

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Tween.h"
#include "engine/render/Renderer.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActorActHelper.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTChargingPile.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/OFTCoverPlants.h"
#include "game/floor_things/OFTExplodingProps.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/LEAShared.h"
#include "game/map/FloorKinds.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/map/OnBodyDispEffMgr.h"
#include "game/ui_fight/panel/ActorHUDCtrl.h"

// ---- the wolves' howl ----

void CardPlayEXDlr_E_Wolf_Howl::ParseStrParams(const std::string& s) {
    // Text that cannot be read leaves add as it was, 0 by default.
    if (auto v = lea::Int(typeid(*this), s)) add = *v;
}

void CardPlayEXDlr_E_Wolf_Howl::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature* owner) {
    StageCtrl* stage = lea::Stage();
    if (!stage) return;
    for (Enemy* e : stage->GetAllEnemies(true)) {
        // Wolves are recognised by exact key, so a new kind of wolf gets nothing until its key is
        // listed here. The howling wolf itself is not excluded.
        if (e->NameKey != "e_010_wolf" && e->NameKey != "e_elite_002_werewolf" && e->NameKey != "xe_010_wolf") continue;
        if (e->ActBuffDebuffHSMgr) e->ActBuffDebuffHSMgr->AddState(owner, "hs_actBuff_anger", add, 1);
        if (e->BodyDispEffMgr) e->BodyDispEffMgr->CreateDispEffect("AttUp", EBodyPos::Body);
        // Comes after AddState, so the plan is refreshed with the anger already in place.
        e->RefreshDispPlan();
        if (ActorHUDCtrl* hud = e->ActorHUD.Get()) hud->ReqShowPropsAndDelayHide(1.5f);
    }
}

// ---- the yeti's roar ----

void CardPlayEXDlr_E_Yeti_roar::ParseStrParams(const std::string& s) {
    if (auto v = lea::Int(typeid(*this), s)) add = *v;
}

void CardPlayEXDlr_E_Yeti_roar::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature* owner) {
    if (!owner) return;
    if (owner->ActBuffDebuffHSMgr) owner->ActBuffDebuffHSMgr->AddState(owner, "hs_actBuff_anger", add, 1);
    ActorActHelper::ShakeMainCamera(1.0f, 0.12f, 12);
    if (!owner->ActMgr) return;
    // The creature may be gone when the wait ends, so the callback keeps a Ref and tests it
    // instead of holding a raw pointer.
    eng::Ref<Creature> self(owner);
    owner->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(0.7f), owner, [self] {
        if (Creature* c = self.Get()) RunEvnEffects(c);
    });
}

// The map is fetched again because this runs after the wait. Ice, tree and icicle are tested
// separately, so one cell can trigger more than one of them.
void CardPlayEXDlr_E_Yeti_roar::RunEvnEffects(Creature* owner) {
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!owner || !map) return;
    for (Crdnt c : GridMapUtils::GetAllGridsRadius(owner->Crdnt, 3, false)) {
        if (auto* ice = dynamic_cast<IceTile*>(map->GetFloorGOByCrdnt(c))) {
            // Must be set before Crack, so that the creature is already marked when the tile
            // changes under it.
            if (auto* standing = map->GetOnFloorThingTypeHere<Creature>(c)) standing->IsSkipWalkStepIntoEffThisTime = true;
            ice->Crack();
        }
        if (auto* tree = map->GetOnFloorThingTypeHere<OFTSnowyTree>(c)) tree->ShakeSnowDown(true);
        if (auto* icicle = map->GetOnFloorThingTypeHere<OFTC_Icicle>(c))
            icicle->HitByAtt(1, EAttackAttribute::Physical, owner, owner->Crdnt, "");
    }
}

// ---- the rune golem's pillars ----

void CardPlayEXDlr_SummonUnstablePillar::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature* owner) {
    Player* player = lea::StagePlayer();
    StageCtrl* stage = lea::Stage();
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!owner || !player || !stage || !map) return;
    const int drawn = RandomUtil::RangeInclude(6, 8);
    const FTRoundCtrl* rounds = stage->RoundCtrl.Get();
    // The draw above is made in every round, even when its result is not used. Without a round
    // controller the count is 10, as in round 1.
    int n = rounds && rounds->RoundNum >= 2 ? drawn : 10;
    std::vector<Crdnt> beside;
    for (Crdnt c : GridMapUtils::GetNB4Grid(player->Crdnt, false))
        if (map->CanStepInto(c)) beside.push_back(c);
    beside = map->FilterNoneWayBlockObstaclePutPos(beside);
    // The pillar beside the player counts towards the total: in round 1 it leaves 9 for the rest
    // of the board. With no usable neighbour, all 10 come from the loop below.
    if (!beside.empty()) {
        PlantUnstableStone(RandomUtil::RandomOneFromList(beside));
        --n;
    }
    // Collected after the first pillar stands, so its effect on the board is taken into account.
    std::vector<Crdnt> cells;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            if (map->CanStepInto({x, y})) cells.push_back({x, y});
    cells = map->FilterNoneWayBlockObstaclePutPos(cells);
    // Every new pillar can turn another cell into one that would close off a way, so the list is
    // filtered again after each. Each pass also erases the cell it used, so the loop ends even if
    // cells run out first, with fewer pillars than planned.
    while (n > 0 && !cells.empty()) {
        const Crdnt at = RandomUtil::RandomOneFromList(cells);
        PlantUnstableStone(at);
        cells.erase(std::find(cells.begin(), cells.end(), at));
        cells = map->FilterNoneWayBlockObstaclePutPos(cells);
        --n;
    }
    if (owner->ActMgr) owner->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(2.0f), owner, nullptr);
}

void CardPlayEXDlr_SummonUnstablePillar::PlantUnstableStone(Crdnt plantAt) {
    constexpr const char* kPillar = "Prefabs/OnMapThings/Comm/Traps/UnstablePillar";
    constexpr const char* kDust = "Prefabs/FXEffectInStage/SandDustPillar";
    StageCtrl* stage = lea::Stage();
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!stage || !map || !map->CanStepInto(plantAt)) return;
    if (Map64Ctrl::OFTList* here = map->GetOnFloorThingsByCrdnt(plantAt)) {
        // Works on a copy, because DestroyMe may change the cell's own list during the loop. Fake
        // enemies and charging piles are left standing.
        const Map64Ctrl::OFTList things = *here;
        for (auto it = things.rbegin(); it != things.rend(); ++it)
            if (!dynamic_cast<OFTC_FakeEnemy*>(*it) && !dynamic_cast<OFTChargingPile*>(*it)) (*it)->DestroyMe();
    }
    eng::GameObject* go = PoolFactory::Instance()->Spawn(kPillar, stage->OnFloorThingRuntimeParent.Get(), true);
    auto* pillar = go ? go->GetComponent<OFTC_UnstablePillar>() : nullptr;
    if (!pillar) {
        // A spawned object without the pillar component is destroyed, so it does not stay on the
        // stage unregistered.
        if (go) eng::Destroy(go);
        return;
    }
    // The pillar joins the cell first, since the position and occlusion refreshes below work from
    // what the map holds.
    map->AddOnFloorThing(plantAt, pillar);
    map->RefreshOnFloorThingsPos(plantAt);
    pillar->RefreshOnPlayStart();
    map->CheckAndRefreshAllOcclusion(nullptr, true);
    if (eng::Templates::Exists(kDust))
        if (eng::GameObject* dust = eng::Templates::Instantiate(kDust, stage->FXRuntimeParent.Get())) {
            dust->SetActive(true);
            dust->transform().SetPosition(pillar->transform().position());
        }
    if (eng::SpriteRenderer* sr = pillar->SR.Get()) {
        eng::Color c = sr->color;
        // Alpha starts at 0 so that the fade runs from invisible to opaque; the random length of
        // 1.0 to 1.3 s keeps pillars planted together from appearing in step.
        c.a = 0;
        sr->color = c;
        eng::Tweens::DOFade(
            sr, [sr] { return sr->color; }, [sr](eng::Color col) { sr->color = col; }, 1, eng::Random::Range(1.0f, 1.3f));
    }
    MapFeedbackHooks::SharedSound("ActorSounds/RuneGolem/MakeUnstablePillar");
}
