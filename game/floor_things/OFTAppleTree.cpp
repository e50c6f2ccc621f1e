/*
 * Runs the apple tree's two chances to drop an apple: a roll shortly after the fight starts and a
 * roll on the first shake. Both are guarded by hasDropApple, which MarkDropped sets. A shake picks
 * its target into dropAt, and the landing, at once or after a delay, looks at that cell again to
 * decide between an apple, a hit and a broken container.
 */
#include "game/floor_things/OFTAppleTree.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/Creature.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/OFTCoverPlants.h"
#include "game/floor_things/OFTPickable.h"
#include "game/floor_things/OFTTrap.h"
#include "game/map/FloorKinds.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"

namespace {
constexpr const char* kDroppedDesc = "oft_forest_tree3_desc2";

Player* StagePlayer() {
    StageCtrl* stage = StageCtrl::Current();
    return stage ? dynamic_cast<Player*>(stage->PlayerRuntime.Get()) : nullptr;
}

void PlayerWaits(float seconds) {
    Player* p = StagePlayer();
    // Holds the player with a wait act; does nothing without a stage, a player or an act manager.
    if (p && p->ActMgr) p->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(seconds), nullptr, nullptr);
}

void SpawnFX(const std::string& path, eng::Vec2 at) {
    StageCtrl* stage = StageCtrl::Current();
    if (PoolFactory* pools = PoolFactory::Instance())
        pools->SpawnAt(path, stage ? stage->FXRuntimeParent.Get() : nullptr, at);
}
}  // namespace

void OFTAppleTree::RefreshOnPlayStart() {
    OnFloorThing::RefreshOnPlayStart();
    // The free cells are looked up when the delay ends, so things placed on the map in the
    // meantime count.
    Invoke("TryPutAppleOnFloor", 0.1f, [this] { TryPutAppleOnFloor(); });
}

void OFTAppleTree::TryPutAppleOnFloor() {
    if (hasDropApple || !RandomUtil::RandomPercent(InitDropApplePercent)) return;
    eng::Log::Info("苹果树初始苹果落地");
    PutAppleOnFloor();
}

void OFTAppleTree::PutAppleOnFloor() {
    const auto cells = CanInitDropCrdnts();
    // Leaves before MarkDropped, so a tree with no free neighbour can still drop when shaken.
    if (cells.empty()) return;
    MarkDropped();
    PutAppleAt(RandomUtil::RandomOneFromList(cells));
}

void OFTAppleTree::MarkDropped() {
    hasDropApple = true;
    DescKey = kDroppedDesc;
}

OFTPickable* OFTAppleTree::PutAppleAt(::Crdnt cell) {
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
    if (!map || map->GetOnFloorThingTypeHere<OFTTrap>(cell)) return nullptr;
    auto* apple = PoolFactory::Instance()->Spawn<OFTPickable>(kApplePath, stage->OnFloorThingRuntimeParent.Get());
    if (!apple) {
        eng::Log::Warning(std::string("apple tree: apple template missing: ") + kApplePath);
        return nullptr;
    }
    eng::Log::Info("PutAppleAt " + OFTTrap::CellText(cell));
    apple->PrefabFrom = kApplePath;
    // The keys come from the item record: a NameKey of "apple" gives the DescKey "apple_desc".
    apple->NameKey = apple->PickUpInfo.NameKey;
    apple->DescKey = apple->PickUpInfo.NameKey + "_desc";
    apple->transform().SetPosition(map->GetPosOnTile(cell, false));
    // Keys and position are set first, so the refresh runs on a filled-in pick-up; only then is it
    // entered on the map.
    apple->RefreshOnPlayStart();
    map->SetOFTBorn(cell, apple);
    return apple;
}

bool OFTAppleTree::IsFreeLandingCell(::Crdnt c) {
    Map64Ctrl* map = Map();
    if (!map || !map->CanStepInto(c)) return false;
    if (dynamic_cast<WaterFloorTile*>(map->GetFloorGOByCrdnt(c))) return false;
    return !map->GetOnFloorThingTypeHere<OFTShrub>(c) && !map->GetOnFloorThingTypeHere<OFTPickable>(c);
}

std::vector<::Crdnt> OFTAppleTree::CanInitDropCrdnts() {
    std::vector<::Crdnt> out;
    for (::Crdnt c : GridMapUtils::GetNB4Grid(Crdnt, false))
        if (IsFreeLandingCell(c)) out.push_back(c);
    return out;
}

std::vector<::Crdnt> OFTAppleTree::CanDropCrdnts() {
    std::vector<::Crdnt> out;
    Map64Ctrl* map = Map();
    if (!map) return out;
    for (::Crdnt c : GridMapUtils::GetNB4Grid(Crdnt, false)) {
        if (map->CanStepInto(c)) {
            if (IsFreeLandingCell(c)) out.push_back(c);
            // A cell that can be stepped into is judged by the free check alone, so steppable
            // water or a bush is not tried as a blocked cell.
            continue;
        }
        OFTCanBeHit* first = map->GetOnFloorThingTypeHere<OFTCanBeHit>(c);
        if (dynamic_cast<Creature*>(first) || dynamic_cast<OFTContainer*>(first)) out.push_back(c);
    }
    return out;
}

void OFTAppleTree::ShakeDropApple(bool withDelay) {
    if (hasDropApple || !StageCtrl::Current()) return;
    // Marked before the roll, so the first shake uses up the tree whatever the outcome.
    MarkDropped();
    SpawnFX("Prefabs/FXEffectInStage/PS_TreeLeafOnTree", transform().position());
    MapFeedbackHooks::SharedSound("EnvInteractives/TreeComeOut");
    if (!RandomUtil::RandomPercent(ImpactDropApplePercent)) return;
    const auto cells = CanDropCrdnts();
    if (cells.empty()) return;
    // Kept in a member because the delayed landing reads it after this call has returned.
    dropAt = RandomUtil::RandomOneFromList(cells);
    if (Map64Ctrl* map = Map()) SpawnFX("Prefabs/FXEffectInStage/AppleDrop", map->GetPosOnTile(dropAt, false));
    if (!withDelay) {
        ChangeSRToDropped();
        DetectAndMakeAppleDropEffects();
        return;
    }
    // With the default timings the sprite changes at 0.2 s and the apple lands at 0.4 s, and the
    // player is held for those 0.4 s.
    PlayerWaits(EffectDelay);
    Invoke("ChangeSRToDropped", SRChangeDelay, [this] { ChangeSRToDropped(); });
    Invoke("DetectAndMakeAppleDropEffects", EffectDelay, [this] { DetectAndMakeAppleDropEffects(); });
}

void OFTAppleTree::ChangeSRToDropped() {
    if (SR && !AfterDropSprite.empty()) SR->sprite = eng::Sprite::Load(AfterDropSprite);
    if (OnOccShowSR && !AfterDropOccSprite.empty()) OnOccShowSR->sprite = eng::Sprite::Load(AfterDropOccSprite);
}

void OFTAppleTree::DetectAndMakeAppleDropEffects() {
    Map64Ctrl* map = Map();
    if (IsDestroying() || !map || !StageCtrl::Current()) return;
    // Checked anew, as the cell may have changed during the delay: if the creature aimed at has
    // left, an apple lands there instead of a hit.
    if (map->CanStepInto(dropAt)) {
        PutAppleAt(dropAt);
        return;
    }
    bool hitCreature = false;
    if (auto* c = map->GetOnFloorThingTypeHere<Creature>(dropAt)) {
        OFTTrap::SendRecord(this, c, EEffectFrom::Env, OFTTrap::Damage(DropDmg, EAttackAttribute::Force), std::nullopt);
        hitCreature = true;
    }
    // Not an alternative to the hit: a cell holding both a creature and a container has both
    // affected.
    if (auto* box = map->GetOnFloorThingTypeHere<OFTContainer>(dropAt)) box->Die();
    if (hitCreature) PlayerWaits(0.5f);
}
