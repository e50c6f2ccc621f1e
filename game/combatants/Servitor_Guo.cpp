/*
 * Runs the witch's cauldron and the witch's own set-up. A ghost attack is split in two:
 * PopGhostAttack stores the damage and starts a flight whose end calls DoAttack. PopBat and
 * PopBubble gather free cells around the cauldron, pick some at random and send things there from
 * its own cell; both pop nothing when fewer cells than asked are free, and share PlayPopEffects
 * for the sound and splash. The witch's card keys and maximum HP are altered first and the enemy's
 * own set-up runs after that.
 */
#include "game/combatants/Servitor_Guo.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Tween.h"
#include "game/combatants/EnemyDisplays.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/core/RandomUtil.h"
#include "game/core/RoundUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/TrapFires.h"
#include "game/floor_things/TrapPoisonBubble.h"
#include "game/logic_effects/LEAHand.h"
#include "game/logic_effects/LEAShared.h"
#include "game/logic_effects/LEA_SpawnMove.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapActorWalkPathfinder.h"
#include "game/map/MapComponents.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"

namespace {
Map64Ctrl* Grid() { return StageCtrl::CurrentMap(); }

// The move of a popped thing from the cauldron's cell: no step cost, no turn, no sound, no
// snapshot.
void HopTo(OnFloorThing* t, ::Crdnt from, ::Crdnt to, AAMoveTo::ESRMoveAnimStyle style) {
    // A thing without an act manager stays on its starting cell, and a target equal to the start
    // needs no move.
    if (to == from || !t->ActMgr) return;
    t->ActMgr->RegisterAndRun(std::make_shared<AAMoveTo>(lea::Move(style, to, 0.3f, false, false, false)), nullptr,
                              nullptr);
}
}  // namespace

// ---- the cauldron ----

void Servitor_Guo::RefreshOnPlayStart() {
    Enemy::RefreshOnPlayStart();
    // Set after the base set-up, so that a value given to the flag there cannot win over this one.
    IsImmortal = true;
}

void Servitor_Guo::ShowHighlightActionZone() {
    bool boneInHand = false;
    for (const auto& card : lea::hand::HandCards())
        if (lea::hand::HasKey(card, "spc_witchBone")) boneInHand = true;
    if (!boneInHand) return;
    std::vector<HighlightTileInfo> list;
    for (::Crdnt c : GridMapUtils::GetAllGridsRadius(Crdnt, 3, true)) list.emplace_back("EnemyPreview_Att", c);
    actionHLZoneCtrl =
        HSV3ZoneCtrl::CreateNew("Enemy_" + gameObject()->name() + " HLActionZone", this, &list, nullptr, nullptr,
                                nullptr, true);
}

Enemy* Servitor_Guo::FindBoss() const {
    Map64Ctrl* map = Grid();
    if (!map) return nullptr;
    // Scans the 8 by 8 grid by x and then by y, so of two bosses the one with the lower x is
    // found, and with equal x the one with the lower y.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            if (Map64Ctrl::OFTList* here = map->GetOnFloorThingsByCrdnt({x, y}))
                for (OnFloorThing* t : *here)
                    if (auto* e = dynamic_cast<Enemy*>(t); e && e->IsBoss) return e;
    return nullptr;
}

void Servitor_Guo::PopGhostAttack(int damage) {
    // Kept in a field because DoAttack needs it only when the flight ends.
    ghostDmg = damage;
    StageCtrl* stage = StageCtrl::Current();
    auto* player = stage ? dynamic_cast<Creature*>(stage->PlayerRuntime.Get()) : nullptr;
    Map64Ctrl* map = Grid();
    if (!player || player->HasDead() || !map) return;
    constexpr const char* kGhost = "Prefabs/FXEffectInStage/GhostAttack";
    eng::GameObject* ghost =
        eng::Templates::Exists(kGhost) ? eng::Templates::Instantiate(kGhost, stage->FXRuntimeParent.Get()) : nullptr;
    if (!ghost) {
        eng::Log::Warning(std::string("Servitor_Guo: no ghost template ") + kGhost);
        return;
    }
    ghost->transform().SetPosition(map->GetPosOnTile(Crdnt, false));
    goGhost = ghost;
    MapFeedbackHooks::NewSound("ActorSounds/Witch/Guo_Ghost");
    const eng::Vec2 to = player->transform().position();
    const eng::Vec2 from = ghost->transform().position();
    // The straight-line distance sets the time: 4 world units take 4 * 0.45 = 1.8 s, and the
    // player's wait below then lasts 1.9 s.
    const float d = std::hypot(to.x - from.x, to.y - from.y);
    // The callback goes through a reference that it tests instead of using this directly, because
    // the cauldron may be gone before the ghost arrives.
    eng::Ref<Servitor_Guo> self(this);
    eng::Tweens::DOMove(ghost, to, d * 0.45f)->SetEase(eng::Ease::InCubic)->OnComplete([self] {
        if (Servitor_Guo* g = self.Get()) g->DoAttack();
    });
    // The wait is 0.1 s longer than the flight, so the hit lands while the player is still held.
    if (player->ActMgr) player->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(d * 0.45f + 0.1f), nullptr, nullptr);
}

void Servitor_Guo::DoAttack() {
    // The ghost is removed before the checks below, so it also disappears when the player died
    // during the flight and no hit follows.
    if (eng::GameObject* g = goGhost.Get()) eng::Destroy(g);
    goGhost = nullptr;
    StageCtrl* stage = StageCtrl::Current();
    auto* player = stage ? dynamic_cast<Creature*>(stage->PlayerRuntime.Get()) : nullptr;
    if (!player || player->HasDead()) return;
    lea::Record(player, this, EEffectFrom::Card, lea::ForceDamageEff(ghostDmg), this);
}

std::vector<::Crdnt> Servitor_Guo::CheckCanPopBatPos(const std::vector<::Crdnt>& crdntsInRng) const {
    std::vector<::Crdnt> out;
    Map64Ctrl* map = Grid();
    if (!map) return out;
    // The result comes out in reverse order of the input, and PopBat's choice between equally
    // distant cells depends on that order.
    for (auto it = crdntsInRng.rbegin(); it != crdntsInRng.rend(); ++it) {
        const ::Crdnt c = *it;
        if (c == Crdnt || !map->CanStepInto(c)) continue;
        // A cell whose four cross neighbours are all blocked would shut a bat in, so it is left
        // out.
        bool anyOpen = false;
        for (::Crdnt n : GridMapUtils::GetNB4Grid(c, false))
            if (map->CanStepInto(n)) anyOpen = true;
        if (anyOpen) out.push_back(c);
    }
    return out;
}

void Servitor_Guo::PopBat(int popAmt) {
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = Grid();
    if (!stage || !map) return;
    std::vector<::Crdnt> cands = CheckCanPopBatPos(GridMapUtils::GetAllGridsRadius(Crdnt, 2, true));
    // The wider search replaces the first list. If it too has fewer than popAmt cells, or popAmt
    // is below 1, the next line leaves before anything is spawned, so the random pick gets a count
    // from 1 up to the size of the list.
    if (static_cast<int>(cands.size()) < popAmt) cands = CheckCanPopBatPos(GridMapUtils::GetAllGridsRadius(Crdnt, 3, true));
    if (static_cast<int>(cands.size()) < popAmt || popAmt < 1) return;
    // Cells are dropped only above popAmt + 3: for 2 bats and 9 cells with paths, the 4 farthest
    // go and the random pick is made among the 5 left.
    if (OnFloorThing* player = stage->PlayerRuntime.Get(); player && static_cast<int>(cands.size()) > popAmt + 3) {
        MapActorWalkPathfinder finder(std::vector<::Crdnt>{player->Crdnt}, std::nullopt, nullptr);
        finder.SkipStepCost = true;
        std::vector<int> lengths;
        for (::Crdnt c : cands) {
            const auto path = finder.FindPath(c, player->Crdnt);
            // The size minus one counts the steps, so a path of 5 cells has length 4. A length of
            // 0 marks a cell without a path, and the loop below stops before removing one.
            lengths.push_back(path.empty() ? 0 : static_cast<int>(path.size()) - 1);
        }
        // The farthest by path go first, the earliest of equals first; pathless cells stay.
        while (static_cast<int>(cands.size()) > popAmt + 3) {
            // With lengths 4, 7, 0, 7 the cell at index 1 goes first, then the other 7, then the
            // 4, as far as the surplus requires.
            const int longest = *std::max_element(lengths.begin(), lengths.end());
            if (longest < 1) break;
            const size_t i = std::find(lengths.begin(), lengths.end(), longest) - lengths.begin();
            cands.erase(cands.begin() + static_cast<long>(i));
            // Both lists lose the same index, so that lengths[i] keeps describing cands[i].
            lengths.erase(lengths.begin() + static_cast<long>(i));
        }
    }
    if (!eng::Templates::Exists(kBatTemplate)) {
        eng::Log::Error(std::string("Servitor_Guo: no bat template ") + kBatTemplate);
        return;
    }
    for (::Crdnt to : RandomUtil::PickNFromList(popAmt, cands)) {
        eng::GameObject* go = PoolFactory::Instance()->Spawn(kBatTemplate, stage->OnFloorThingRuntimeParent.Get(), true);
        auto* bat = go ? go->GetComponent<Enemy>() : nullptr;
        if (!bat) {
            eng::Log::Error(std::string("Servitor_Guo: ") + kBatTemplate + " holds no enemy");
            if (go) eng::Destroy(go);
            return;
        }
        bat->PrefabFrom = kBatTemplate;
        // Marked before the set-up below, since entrance code such as the Tremorg's reads this
        // flag to tell a birth during the fight from a placement at its start.
        bat->IsBornOnFighting = true;
        // The bat is first put on the cauldron's own cell, because the hop at the end of the loop
        // moves it from there.
        map->PutOnFloorThingQuietly(Crdnt, bat);
        map->RefreshOnFloorThingsPos(Crdnt);
        bat->RefreshOnPlayStart();
        bat->RefreshDispLayer();
        // The card is decided before the plan is hidden, so the bat has its action ready while the
        // panel does not show it yet.
        bat->DecideToUseCard();
        EnemyDisplays::Get().HideEnemyPlan(bat);
        HopTo(bat, Crdnt, to, AAMoveTo::ESRMoveAnimStyle::MidJump);
    }
    // One occlusion pass serves the whole batch, after the last bat has been put on the map.
    map->CheckAndRefreshAllOcclusion(nullptr, true);
    PlayPopEffects();
    MapFeedbackHooks::NewSound("AttHitSounds/DropWaterOnFloor");
    MapFeedbackHooks::NewSound("ActorSounds/Witch/Bat_Pop");
}

std::vector<::Crdnt> Servitor_Guo::GetCanPopBubblePos(const std::vector<::Crdnt>& possibleList) const {
    std::vector<::Crdnt> out;
    Map64Ctrl* map = Grid();
    if (!map) return out;
    for (::Crdnt c : possibleList)
        if (c != Crdnt && !map->GetOnFloorThingTypeHere<TrapFireAbout>(c) &&
            !map->GetOnFloorThingTypeHere<TrapPoisonBubble>(c) && map->CanStepInto(c))
            out.push_back(c);
    return out;
}

void Servitor_Guo::PlayPopEffects() {
    // The boil sound plays in any case; the stage, the map and the template are needed just for
    // the splash.
    MapFeedbackHooks::NewSound("ActorSounds/Witch/Guo_Boil");
    constexpr const char* kSpoil = "Prefabs/FXEffectInStage/PS_GuoSpoil";
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = Grid();
    if (!stage || !map || !eng::Templates::Exists(kSpoil)) return;
    if (eng::GameObject* fx = PoolFactory::Instance()->Spawn(kSpoil, stage->gameObject(), true))
        fx->transform().SetPosition(map->GetPosOnTile(Crdnt, false));
}

void Servitor_Guo::PopBubble(int popAmt) {
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = Grid();
    // A cauldron that is dead or whose object is being destroyed pops nothing.
    if (!stage || !map || gameObject()->IsDestroying() || HasDead()) return;
    std::vector<::Crdnt> cands;
    // Each ring replaces the previous result and the search stops at the first one with enough
    // cells. For 3 bubbles with 2 free cross cells and 5 free cells in the block, the block is
    // taken and the pick is random among all 5.
    for (const auto& ring : {GridMapUtils::GetNB4Grid(Crdnt, false), GridMapUtils::GetNB8Grid(Crdnt, false),
                             GridMapUtils::GetAllGridsRadius(Crdnt, 2, true),
                             GridMapUtils::GetAllGridsRadius(Crdnt, 3, true)}) {
        cands = GetCanPopBubblePos(ring);
        if (static_cast<int>(cands.size()) >= popAmt) break;
    }
    if (static_cast<int>(cands.size()) < popAmt || popAmt < 1) return;
    if (!eng::Templates::Exists(kBubbleTemplate)) {
        eng::Log::Error(std::string("Servitor_Guo: no bubble template ") + kBubbleTemplate);
        return;
    }
    for (::Crdnt to : RandomUtil::PickNFromList(popAmt, cands))
        if (!lea::PopBubble(Crdnt, to, true)) return;
    map->CheckAndRefreshAllOcclusion(nullptr, true);
    PlayPopEffects();
    MapFeedbackHooks::NewSound("ActorSounds/Witch/Bubble_Pop");
}

// ---- the witch ----

void Boss_Witch::RefreshOnPlayStart() {
    GameSessionData* run = GameCtrlQueries::Get().Session();
    // Without a session the card keys stay as they are, and the empty character name below leaves
    // the HP alone.
    if (run && run->CharactorCategoryKey != "Warrior")
        for (std::string& key : CardKeysForAI) {
            if (key == "ec_witch_mark") key = "ec_witch_markB";
            else if (key == "ec_witch_moveGuo") key = "ec_witch_moveGuoB";
        }
    const std::string character = run ? run->CharactorNameKey : std::string();
    const float r = character == "Warrior_Defense" ? 0.1f : character == "Wizard_Lightning" ? 0.08f : 0.0f;
    // An HPMax of 150 loses 15 for "Warrior_Defense" and becomes 135; for "Wizard_Lightning" it
    // loses 12 and becomes 138. This precedes the base set-up, so that the enemy starts from the
    // lowered maximum.
    if (r > 0) HPMax -= RoundUtil::HalfToEven(static_cast<float>(HPMax) * r);
    Enemy::RefreshOnPlayStart();
}

void RegisterWitchFight() {
    // Shared by both classes, so a field added to the enemy's template readers reaches the
    // cauldron and the witch alike.
    const auto load = [](Enemy& c, const nlohmann::json& j) {
        LoadHittableTemplateFields(c, j);
        ReadEnemyTemplateFields(c, j);
    };
    eng::ComponentRegistry::Register<Servitor_Guo>("Servitor_Guo", [load](Servitor_Guo& c, const nlohmann::json& j) {
        load(c, j);
        eng::ReadField(j, "Servitor_Guo", "GhostMovePerGrid", c.GhostMovePerGrid);
    });
    eng::ComponentRegistry::Register<Boss_Witch>("Boss_Witch", [load](Boss_Witch& c, const nlohmann::json& j) { load(c, j); });
}
