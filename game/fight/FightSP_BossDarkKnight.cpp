/*
 * Scripts a boss fight in which a knight joins the dragon and both later merge into one boss that
 * rings the board with gas. The NTF calls raise flags, and RunOnRoundStep acts on them at the
 * round loop's interactive step. From there each phase runs as a chain of waits and tweens. Their
 * callbacks look up the script and its bosses again and stop when one they need is gone, so a boss
 * lost midway ends the chain instead of being used.
 */
#include "game/fight/FightSP_BossDarkKnight.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Ease.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/combatants/Boss_DragonKnights.h"
#include "game/combatants/EnemyDisplays.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/core/RoundUtil.h"
#include "game/creatures/ActorActHelper.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/CreatureRecords.h"
#include "game/fight/StageCtrl.h"
#include "game/logic_effects/LET_PlantTraps.h"
#include "game/map/FTCameraEffectsCtrl.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/map/OnBodyDispEffMgr.h"
#include "game/map/StageGenHooks.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/persistence/GameProfileData.h"
#include "game/core/GameAPPGlobal.h"
#include "game/run/DifficultyDefinesSO.h"
#include "game/run/NormalModeCtrl.h"
#include "game/ui_fight/panel/ActorHUDCtrl.h"
#include "game/ui_run/UIDialogCtrl.h"

namespace {
void SetHUDShown(Enemy* e, bool shown) {
    if (e && e->ActorHUD) e->ActorHUD->gameObject()->SetActive(shown);
}

void StartDarkPower() {
    if (eng::Camera* cam = eng::Camera::main())
        if (auto* fx = cam->gameObject()->GetComponent<FTCameraEffectsCtrl>()) fx->StartEffects("DarkPower");
}

void PlantTrap(::Crdnt cell, const char* trap, int intParam) {
    LET_PlantTrap plant;
    plant.crdnt = cell;
    plant.ParseParams(Param3Types{trap, intParam, 0});
    plant.RunEffect();
}

// A boss spawned by the script under the things' parent at a cell, set up as an enemy; none
// (one error) when its template is missing or holds no enemy of that kind.
template <class T>
T* SpawnBossAt(const char* path, ::Crdnt cell) {
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!stage || !map) return nullptr;
    if (!eng::Templates::Exists(path)) {
        eng::Log::Error(std::string("FightSP_BossDarkKnight: no template ") + path);
        return nullptr;
    }
    eng::GameObject* go = PoolFactory::Instance()->Spawn(path, stage->OnFloorThingRuntimeParent.Get(), true);
    T* boss = go ? go->GetComponent<T>() : nullptr;
    if (!boss) {
        eng::Log::Error(std::string("FightSP_BossDarkKnight: ") + path + " holds no boss of its kind");
        // Without this the spawned object would stay under the things' parent as a figure that is
        // no boss.
        if (go) eng::Destroy(go);
        return nullptr;
    }
    boss->PrefabFrom = path;
    boss->IsBornOnFighting = true;
    map->AddOnFloorThing(cell, boss);
    // Puts the figure on its cell; RunKnightArrival reads this position as the end of the fall, so
    // it must be set before the boss is returned.
    map->RefreshOnFloorThingsPos(cell);
    boss->RefreshOnPlayStart();
    boss->RefreshDispLayer();
    return boss;
}

}  // namespace

void FightSP_BossDarkKnight::NTFToRunDragonAndKnightPhase() { shouldGoDragonAndKnightPhase = true; }

void FightSP_BossDarkKnight::NTFToRunDarkDragonKnightPhase() {
    shouldGoDarkDragonKnightPhase = true;
    // Done at once and not at the round step, because RunMerge needs the dragon still there.
    // RunMerge takes the immortality off both bosses again.
    if (Boss_TheDragon* dragon = TheDragon.Get()) dragon->EnterImmortalStateToBeRide();
}

void FightSP_BossDarkKnight::RunOnRoundStep() {
    StageCtrl* stage = StageCtrl::Current();
    // Returns before the flags are read, so a request raised while no player lives or no stage
    // runs is kept for a later round step.
    if (!GameCtrlQueries::Get().InFightStage() || !stage || !LivingPlayer()) return;
    if (shouldGoDragonAndKnightPhase) {
        // Cleared before the call, so one request gives one arrival, even when RunKnightArrival
        // gives up for lack of a cell.
        shouldGoDragonAndKnightPhase = false;
        RunKnightArrival();
    }
    if (shouldGoDarkDragonKnightPhase) {
        shouldGoDarkDragonKnightPhase = false;
        RunMerge();
    }
}

// ---- the knight's arrival ----

std::vector<::Crdnt> FightSP_BossDarkKnight::LandingCandidates(::Crdnt dragon, ::Crdnt player) {
    Map64Ctrl* map = StageCtrl::CurrentMap();
    // Without a map each cell counts as free.
    auto freeOfCreatures = [map](::Crdnt c) { return !map || !map->GetOnFloorThingTypeHere<Creature>(c); };
    std::vector<::Crdnt> ring;
    // Collects the cells of the radius-4 search that lie at least 3 blocks from the dragon and
    // hold no creature. The loop below then keeps those more than 2 blocks from the player.
    for (::Crdnt c : GridMapUtils::GetAllGridsRadius(dragon, 4, true))
        if (GridMapUtils::GetBlockCntDistance(c, dragon) >= 3 && freeOfCreatures(c)) ring.push_back(c);
    std::vector<::Crdnt> out;
    for (::Crdnt c : ring)
        if (GridMapUtils::GetBlockCntDistance(c, player) > 2) out.push_back(c);
    // When the player is near the whole ring, the distance to the player is given up first and the
    // distance to the dragon kept.
    if (out.empty()) out = ring;
    // Last resort when the ring is empty: any cell of the 8 by 8 board that can be stepped into,
    // at whatever distance. Without a map the list stays empty, and callers must handle that.
    if (out.empty() && map)
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                if (map->CanStepInto({x, y})) out.push_back({x, y});
    // Orders by the summed distance to player and dragon, nearest first: a cell 3 from each (6)
    // comes before one at 5 and 4 (9). The sort is stable, so equal sums keep their search order
    // and the same board gives the same landing cell.
    std::stable_sort(out.begin(), out.end(), [dragon, player](::Crdnt a, ::Crdnt b) {
        return GridMapUtils::GetBlockCntDistance(a, player) + GridMapUtils::GetBlockCntDistance(a, dragon) <
               GridMapUtils::GetBlockCntDistance(b, player) + GridMapUtils::GetBlockCntDistance(b, dragon);
    });
    return out;
}

::Crdnt FightSP_BossDarkKnight::PickLandingCell(::Crdnt dragon, ::Crdnt player) {
    const std::vector<::Crdnt> cells = LandingCandidates(dragon, player);
    // An empty list answers the dragon's own cell, which is occupied. RunKnightArrival therefore
    // works on the list itself, where it can tell that case and stop.
    if (cells.empty()) return dragon;
    return cells[static_cast<size_t>(std::floor(0.2 * static_cast<double>(cells.size())))];
}

void FightSP_BossDarkKnight::RunKnightArrival() {
    Player* player = LivingPlayer();
    Boss_TheDragon* dragon = TheDragon.Get();
    if (!player || !dragon) return;
    eng::Ref<FightSP_BossDarkKnight> self(this);
    // The wait is registered before a landing cell is known. If no knight comes, its callback
    // finds DarkKnight empty and does nothing.
    if (player->ActMgr)
        player->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(3.0f), nullptr, [self] {
            if (FightSP_BossDarkKnight* s = self.Get()) s->CheckAndPlayDialogOnKnightCome();
        });
    const std::vector<::Crdnt> cells = LandingCandidates(dragon->Crdnt, player->Crdnt);
    if (cells.empty()) {
        eng::Log::Error("FightSP_BossDarkKnight: no cell for the knight's landing");
        return;
    }
    // Takes the cell a fifth of the way down the sorted list: 12 cells give floor(2.4) = 2, the
    // third nearest, and fewer than 5 give the nearest. The index stays below the size for any
    // list that is not empty.
    const ::Crdnt at = cells[static_cast<size_t>(std::floor(0.2 * static_cast<double>(cells.size())))];
    auto* knight = SpawnBossAt<Boss_DarkKnight>(kKnightTemplate, at);
    if (!knight) return;
    DarkKnight = knight;
    Phase = EPhase::DragonAndKnight;
    // Hidden during the fall; CheckAndPlayDialogOnKnightCome shows it again.
    SetHUDShown(knight, false);
    knight->gameObject()->SetAsFirstSibling();
    // Read before the knight is lifted to y = 7, since the tween needs the cell's height as its
    // goal. Only y moves, so the knight drops straight down.
    const eng::Vec2 to = knight->transform().position();
    knight->transform().SetPosition({to.x, 7.0f});
    eng::Tweens::DOMoveY(knight->gameObject(), to.y, 0.3f)->SetEase(eng::Ease::InQuart)->OnComplete([self] {
        if (FightSP_BossDarkKnight* s = self.Get()) s->OnKnightLandingDo();
    });
    SetBGM(nullptr, 0.5f);
}

void FightSP_BossDarkKnight::OnKnightLandingDo() {
    Boss_DarkKnight* knight = DarkKnight.Get();
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!knight || !stage || !map) return;
    ActorActHelper::ShakeMainCamera(0.32f, 0.4f, 30);
    MapFeedbackHooks::NewSound("ActorSounds/DarkKnight/FirstLanding");
    MapFeedbackHooks::Rumble("Enemy_DarkKnightLanding");
    // The knight's own cell comes first, then its direct neighbours; each gets a trap and, where
    // the template exists, a broken-floor effect.
    std::vector<::Crdnt> cells{knight->Crdnt};
    for (::Crdnt c : GridMapUtils::GetNB4Grid(knight->Crdnt, false)) cells.push_back(c);
    constexpr const char* kBroken = "Prefabs/FXEffectInStage/SnowFloorLandingBroken";
    for (::Crdnt c : cells) {
        // Only a cell that cannot be stepped into is cleared. Creatures are spared, which matters
        // because the knight itself stands on the first cell.
        if (!map->CanStepInto(c))
            if (Map64Ctrl::OFTList* here = map->GetOnFloorThingsByCrdnt(c)) {
                // A copy, because destroying a thing can change the cell's own list while the loop
                // walks it.
                const Map64Ctrl::OFTList things = *here;
                for (OnFloorThing* t : things)
                    if (t && !dynamic_cast<Creature*>(t)) t->DestroyMe();
            }
        PlantTrap(c, "Trap_BrokenFloorSnow", 99);
        if (eng::Templates::Exists(kBroken))
            if (eng::GameObject* fx = PoolFactory::Instance()->Spawn(kBroken, stage->FXRuntimeParent.Get(), true))
                fx->transform().SetPosition(map->GetPosOnTile(c, false));
    }
    StartDarkPower();
    if (Boss_TheDragon* dragon = TheDragon.Get()) dragon->DoAfterKnightLanding();
    knight->StartSRShadow();
    SetBGM("Boss_3_step2", 1.2f);
    eng::Ref<FightSP_BossDarkKnight> self(this);
    // Separate from the player's wait in RunKnightArrival: this timer starts at the landing and
    // leads to the dialogue, the other leads to the knight's HUD and card.
    Invoke("OnLandingPlayDialog", 2.8f, [self] {
        if (FightSP_BossDarkKnight* s = self.Get()) s->OnLandingPlayDialog();
    });
}

void FightSP_BossDarkKnight::OnLandingPlayDialog() {
    NormalModeCtrl* run = StageGenHooks::RunCtrl();
    if (run && run->IsCrazyMode()) return;
    GameProfileData* profile = GameCtrlQueries::Get().Profile();
    if (profile && profile->IsThisStoryPlayed("Boss3Meet1_part2")) return;
    dialogBunchKey = "Boss3Meet1_part2";
    // The callback holds the key by value and not the script, so the story is marked as played
    // even if the script is gone by then.
    const std::string key = dialogBunchKey;
    UIDialogCtrl::StartOnCanvas(key, [key] {
        if (GameProfileData* p = GameCtrlQueries::Get().Profile()) p->SaveStoryPlayed(key);
    });
}

void FightSP_BossDarkKnight::CheckAndPlayDialogOnKnightCome() {
    Boss_DarkKnight* knight = DarkKnight.Get();
    // Starts no dialogue, which is left to OnLandingPlayDialog. A knight that is missing or
    // already dead gets neither a HUD nor a card.
    if (!knight || knight->HasDead()) return;
    SetHUDShown(knight, true);
    knight->DecideToUseCard();
}

// ---- the merge ----

void FightSP_BossDarkKnight::RunMerge() {
    Player* player = LivingPlayer();
    // No callback hangs on this wait; it only occupies the player's acts while the merge plays.
    if (player && player->ActMgr) player->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(3.0f), nullptr, nullptr);
    Boss_TheDragon* dragon = TheDragon.Get();
    Boss_DarkKnight* knight = DarkKnight.Get();
    // Lifted from whichever boss exists before the check for both below, so a merge that cannot go
    // on does not leave a boss that cannot be killed.
    for (Enemy* boss : {static_cast<Enemy*>(dragon), static_cast<Enemy*>(knight)}) {
        if (!boss) continue;
        if (boss->BodyDispEffMgr) boss->BodyDispEffMgr->DestroyDispEffectByName("Immortal");
        boss->IsImmortal = false;
    }
    SetBGM(nullptr, 0.7f);
    if (!dragon || !knight) {
        eng::Log::Error("FightSP_BossDarkKnight: the merge lacks the dragon or the knight");
        return;
    }
    eng::Ref<FightSP_BossDarkKnight> self(this);
    eng::Tweens::DOMove(knight->gameObject(), dragon->transform().position(), 0.4f)->OnComplete([self] {
        FightSP_BossDarkKnight* s = self.Get();
        // Both bosses are looked up again after the 0.4 seconds of the move. A lost dragon ends
        // the merge, because its cell is where the new boss spawns; a lost knight does not.
        Boss_TheDragon* d = s ? s->TheDragon.Get() : nullptr;
        Boss_DarkKnight* k = s ? s->DarkKnight.Get() : nullptr;
        if (!d) return;
        auto* ddk = SpawnBossAt<Boss_DarkDragonKnight>(kMergedTemplate, d->Crdnt);
        if (!ddk) return;
        s->DarkDragonKnight = ddk;
        s->Phase = EPhase::DarkDragonKnight;
        ddk->DecideToUseCard();
        SetHUDShown(ddk, false);
        ddk->DoNotCleanDefenseNextTurnStart = true;
        // Starts as a black shape; OnDarkDragonKnightComeOut brings the colour to white, which
        // shows the sprite as drawn.
        if (ddk->SR) ddk->SR->color = eng::Color{0, 0, 0, 1};
        // The old bosses go only once the new one stands. A failed spawn returns earlier and
        // leaves them in the fight, and the board is not without a boss in between.
        d->DestroyMe();
        if (k) k->DestroyMe();
        if (ddk->ActMgr)
            ddk->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(0.3f), ddk, [self] {
                if (FightSP_BossDarkKnight* s2 = self.Get()) s2->OnDarkDragonKnightComeOut();
            });
    });
}

void FightSP_BossDarkKnight::OnDarkDragonKnightComeOut() {
    Boss_DarkDragonKnight* ddk = DarkDragonKnight.Get();
    if (!ddk) return;
    MapFeedbackHooks::NewSound("ActorSounds/DarkDragonKnight/ComeOut");
    if (ddk->BodyDispEffMgr) ddk->BodyDispEffMgr->CreateDispEffect("DDKHowl", EBodyPos::Head);
    ActorActHelper::ShakeMainCamera(0.8f, 0.2f, 30);
    StartDarkPower();
    // Plants the first ring, the board's outer edge, when no ring has been planted yet.
    GatherBlackGasCircle();
    if (StageCtrl* stage = StageCtrl::Current())
        if (eng::GameObject* parent = stage->FullStageEffParent.Get())
            if (eng::GameObject* moqi = parent->Find("MoQi")) moqi->SetActive(true);
    if (eng::SpriteRenderer* sr = ddk->SR.Get())
        eng::Tweens::DOColor(
            sr, [sr] { return sr->color; }, [sr](eng::Color c) { sr->color = c; }, eng::Color::White(), 1.0f);
    MapFeedbackHooks::Rumble("Enemy_DDK_Phase3");
    eng::Ref<FightSP_BossDarkKnight> self(this);
    // The howl's end hangs on this act, so without an act manager the HUD, the defence and the
    // player's debuff do not follow.
    if (ddk->ActMgr)
        ddk->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(0.3f), ddk, [self] {
            if (FightSP_BossDarkKnight* s = self.Get()) s->OnDDKHowlFinish();
        });
}

void FightSP_BossDarkKnight::OnDDKHowlFinish() {
    Boss_DarkDragonKnight* ddk = DarkDragonKnight.Get();
    if (!ddk) return;
    if (ddk->BodyDispEffMgr) ddk->BodyDispEffMgr->DestroyDispEffectByName("DDKHowl");
    SetHUDShown(ddk, true);
    // The defence is 100 plus, from difficulty level 1 on, the item's value rounded half to even:
    // 20.5 gives 120 and 21.5 gives 122. A missing profile, table or item leaves 100.
    int n = 100;
    GameProfileData* profile = GameCtrlQueries::Get().Profile();
    const int level = profile ? profile->GetDifficultyLevel("dif_enemyDmg") : 0;
    if (level >= 1 && GameAPPGlobal::Conf_Difficulty)
        if (const DifficultyDefineItem* item = GameAPPGlobal::Conf_Difficulty->GetDefineByKey("dif_enemyDmg"))
            n = 100 + RoundUtil::HalfToEven(static_cast<float>(item->GetValOfLevel(level)));
    ddk->AddDefenseVal(n);
    SetBGM("Boss_3_step3", 0.4f);
    Player* player = LivingPlayer();
    // The boss has its defence and music by now; only the debuff needs a living player.
    if (!player) return;
    auto rec = Creature::ToReceiveActEffect::CreateEmptyRec(ddk);
    auto eff = std::make_shared<EffectsUtilToActor>();
    eff->BuffDebuffToHold = HoldingStatePreview{"hs_actDebuff_darkErosion", 1, -1};
    // Relies on the empty record already holding one trigger entry, as front() on an empty list is
    // undefined.
    rec->TriggerAndEffects.front()->EffList.push_back(eff);
    player->RecordActEffToRcvThisFrame(rec);
    if (player->BodyDispEffMgr) player->BodyDispEffMgr->CreateDispEffect("OnDarkErosionDebuffTrigger", EBodyPos::Body);
}

// ---- the rings ----

std::vector<::Crdnt> FightSP_BossDarkKnight::BlackGasRing(int lv) {
    std::vector<::Crdnt> out;
    if (lv < 0 || lv > 2) return out;
    // The ring is the border of the square from lv to 7 - lv. Level 0 is the board's edge with 28
    // cells, level 1 has 20, and level 2, from 2 to 5, has 12. Other levels give an empty list.
    const int lo = lv, hi = 7 - lv;
    for (int x = lo; x <= hi; ++x)
        for (int y = lo; y <= hi; ++y)
            if (x == lo || x == hi || y == lo || y == hi) out.push_back({x, y});
    return out;
}

void FightSP_BossDarkKnight::GatherBlackGasCircle() {
    // After three rings further calls do nothing, not even the rumble, so the four middle cells,
    // at 3 and 4, get no gas from here.
    if (BlackGasCircleLv >= 3) return;
    for (::Crdnt c : BlackGasRing(BlackGasCircleLv)) PlantTrap(c, "Trap_BlackGas", 0);
    // Raised after planting, so the level names the next ring: the first call plants ring 0 and
    // leaves 1.
    ++BlackGasCircleLv;
    MapFeedbackHooks::Rumble("Enemy_DDK_DarkCircle");
}
