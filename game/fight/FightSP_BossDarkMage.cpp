/*
 * Runs the dark mage's fight as a chain of callbacks. Notifications only raise flags;
 * RunOnRoundStep consumes one flag per call and starts a phase, and each later step begins when a
 * move, a wait or a dialogue of the step before it ends. Those callbacks hold an eng::Ref to the
 * controller and check it, so the chain stops once the controller is gone. The flight fills
 * allCrdntGrps and the summoning draws from what is left of it; a warrior's fall sets
 * rampageBranchIdx, which the rampage steps read.
 */
#include "game/fight/FightSP_BossDarkMage.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Tween.h"
#include "game/behaviour_series/AAS_ThrowJumpPushDrag.h"
#include "game/combatants/Boss_DarkMage.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/fight/EnemyInFighting.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/StepOnTraps.h"
#include "game/logic_effects/LEA_DarkMage.h"
#include "game/logic_effects/LET_PlantTraps.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/persistence/GameProfileData.h"
#include "game/ui_run/UIDialogCtrl.h"

namespace {
// An empty reference counts as fallen, which is how a warrior that was never summoned is treated
// like a dead one.
bool Gone(const Enemy* e) { return !e || const_cast<Enemy*>(e)->HasDead(); }

// A warrior on a random cell of the group; with the group empty, on a random inner cell that can
// be stepped into and lies more than 2 from the player. None when there is no cell or template.
Enemy* SummonWarrior(const std::string& path, const std::vector<::Crdnt>& group) {
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!map) return nullptr;
    if (!eng::Templates::Exists(path)) {
        eng::Log::Error("FightSP_BossDarkMage: no warrior template " + path + "; it counts as fallen");
        return nullptr;
    }
    std::vector<::Crdnt> cells = group;
    if (cells.empty()) {
        Player* player = FightSP_Ctrl::LivingPlayer();
        // Coordinates 1 to 6 leave out the border ring of the board, whose cells run from 0 to 7.
        for (int x = 1; x <= 6; ++x)
            for (int y = 1; y <= 6; ++y)
                if (map->CanStepInto({x, y}) &&
                    (!player || GridMapUtils::GetBlockCntDistance({x, y}, player->Crdnt) > 2))
                    cells.push_back({x, y});
    }
    if (cells.empty()) {
        eng::Log::Warning("FightSP_BossDarkMage: no cell for " + path + "; it counts as fallen");
        return nullptr;
    }
    // A created thing that is not an Enemy becomes null here, and SummonServants then leaves its
    // reference empty.
    return dynamic_cast<Enemy*>(CreateEnemyInFighting(*map, path, RandomUtil::RandomOneFromList(cells)));
}
}  // namespace

void FightSP_BossDarkMage::RunOnRoundStep() {
    // Returning before the flags are read keeps them raised, so a phase change that cannot start
    // now is tried again on a later round step.
    if (!GameCtrlQueries::Get().InFightStage() || !StageCtrl::Current() || !LivingPlayer()) return;
    eng::Ref<FightSP_BossDarkMage> self(this);
    // One phase per call: with both flags up the servants come first and the rampage flag waits
    // for another round step.
    if (shouldGoPortalAndServant) {
        // Lowered before the dialogue, so a round step that comes while the dialogue is still open
        // does not start the phase again.
        shouldGoPortalAndServant = false;
        DialogThen("BossX_Ph2_0", [self] {
            if (self) self->FlyAndSummonServants();
        });
    } else if (shouldGoMagicRampage) {
        shouldGoMagicRampage = false;
        DialogThen("BossX_Ph3_0", [self] {
            if (self) self->MageToRampageStartPos();
        });
    }
}

// For a seen story next runs inside this call, before it returns; otherwise it runs from the
// dialogue's end callback. Callers must cope with both, and next may be empty.
void FightSP_BossDarkMage::DialogThen(const std::string& key, std::function<void()> next) {
    GameProfileData* profile = GameCtrlQueries::Get().Profile();
    if (profile && profile->IsThisStoryPlayed(key)) {
        if (next) next();
        return;
    }
    Boss_DarkMage* mage = DarkMage.Get();
    // The empty series stays registered on the mage until the end callback stops it by its type.
    if (mage && mage->ActSeriesMgr) mage->ActSeriesMgr->RegisterAndRun(std::make_shared<AAS_Empty>(), mage, nullptr);
    eng::Ref<FightSP_BossDarkMage> self(this);
    UIDialogCtrl::StartOnCanvas(key, [self, key, next] {
        // Saved at the end of the dialogue, not at its start, so a dialogue that never finished is
        // shown again.
        if (GameProfileData* p = GameCtrlQueries::Get().Profile()) p->SaveStoryPlayed(key);
        if (Boss_DarkMage* m = self ? self->DarkMage.Get() : nullptr)
            if (m->ActSeriesMgr) m->ActSeriesMgr->StopActSeriesByType<AAS_Empty>();
        // Runs even if the controller is gone by now, so a next that touches the controller has to
        // check its own reference.
        if (next) next();
    });
}

// ---- the flight and the summoning ----

FightSP_BossDarkMage::CellGroups FightSP_BossDarkMage::GetFourNearCorner(bool shouldStepIntoAble,
                                                                         const std::vector<::Crdnt>& stepableWhtList) {
    CellGroups groups;
    Map64Ctrl* map = StageCtrl::CurrentMap();
    // Each corner is the lowest cell of its 2 by 2 group: {5, 1} gives (5,1), (6,1), (5,2) and
    // (6,2). Four groups come back in this order even when some are empty, so an index always
    // means the same corner.
    for (::Crdnt corner : {::Crdnt{1, 1}, ::Crdnt{5, 1}, ::Crdnt{1, 5}, ::Crdnt{5, 5}}) {
        std::vector<::Crdnt> group;
        for (::Crdnt c : {corner, ::Crdnt{corner.x + 1, corner.y}, ::Crdnt{corner.x, corner.y + 1},
                          ::Crdnt{corner.x + 1, corner.y + 1}}) {
            // The white list overrules the map, which lets the flight keep the mage's own cell in
            // its group whatever CanStepInto says of it.
            const bool listed = std::find(stepableWhtList.begin(), stepableWhtList.end(), c) != stepableWhtList.end();
            if (!shouldStepIntoAble || listed || (map && map->CanStepInto(c))) group.push_back(c);
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

int FightSP_BossDarkMage::GetFarthestGroupIdx(const CellGroups& crdntGrps, ::Crdnt from) {
    // Sums are compared, not averages, so the number of cells counts too: four cells at distance 5
    // (20) beat two cells at distance 9 (18). Starting from -1 lets a group with sum 0 be chosen
    // when no group has more.
    int best = -1, bestSum = -1;
    for (size_t i = 0; i < crdntGrps.size(); ++i) {
        int sum = 0;
        for (::Crdnt c : crdntGrps[i]) sum += GridMapUtils::GetBlockCntDistance(c, from);
        if (sum > bestSum) {
            bestSum = sum;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void FightSP_BossDarkMage::MoveMageTo(::Crdnt cell, std::function<void()> onEnd) {
    Boss_DarkMage* mage = DarkMage.Get();
    // With no move to make, onEnd still runs, at once, so the script goes on to its next step.
    if (!mage || !mage->ActMgr || mage->Crdnt == cell) {
        if (onEnd) onEnd();
        return;
    }
    mage->ActMgr->RegisterAndRun(std::make_shared<AAMoveTo>(AAMoveTo::ParamsDefine::Glide(cell, 0.3f)), mage,
                                 std::move(onEnd));
}

void FightSP_BossDarkMage::FlyAndSummonServants() {
    Player* player = LivingPlayer();
    Boss_DarkMage* mage = DarkMage.Get();
    if (!player || !mage) return;
    SetBGM(nullptr, 0.4f);
    mage->EnterImmortalStateToRest();
    mage->StartPhaseFloatAndGod();
    // The summons are dismissed before the map is asked which cells can be stepped into.
    DismissPowerTestSummons();
    allCrdntGrps = GetFourNearCorner(true, {mage->Crdnt});
    int idx = GetFarthestGroupIdx(allCrdntGrps, player->Crdnt);
    if (idx >= 0 && allCrdntGrps[static_cast<size_t>(idx)].empty()) {
        // The farthest group is walled off: the farthest one with a cell, or none.
        CellGroups withCells;
        // Remembers where each kept group stood: if only groups 1 and 3 have cells, at is {1, 3},
        // and an inner index of 1 leads back to group 3.
        std::vector<int> at;
        for (size_t i = 0; i < allCrdntGrps.size(); ++i)
            if (!allCrdntGrps[i].empty()) {
                withCells.push_back(allCrdntGrps[i]);
                at.push_back(static_cast<int>(i));
            }
        const int inner = GetFarthestGroupIdx(withCells, player->Crdnt);
        if (inner >= 0) idx = at[static_cast<size_t>(inner)];
    }
    ::Crdnt to = mage->Crdnt;
    if (idx >= 0) {
        // A copy, because the erase on the next line would leave a reference pointing at another
        // group or past the end.
        const std::vector<::Crdnt> group = allCrdntGrps[static_cast<size_t>(idx)];
        // The mage's group leaves the list, so SummonServants draws the warriors' groups from the
        // other three.
        allCrdntGrps.erase(allCrdntGrps.begin() + idx);
        if (!group.empty()) to = RandomUtil::RandomOneFromList(group);
    }
    MapFeedbackHooks::NewSound("ActorSounds/DarkMage/Laugh1");
    eng::Ref<FightSP_BossDarkMage> self(this);
    // If the mage stays on its cell, MoveMageTo calls this at once and the summoning happens
    // within this call.
    MoveMageTo(to, [self] {
        if (self) self->SummonServants();
    });
}

void FightSP_BossDarkMage::DismissPowerTestSummons() {
    // GetAllEnemies builds a new vector, so destroying enemies in the loop does not disturb the
    // iteration.
    StageCtrl* stage = StageCtrl::Current();
    if (!stage) return;
    // The wolves and the bone dragon serve the power test alone; the warriors fight on without them.
    for (Enemy* e : stage->GetAllEnemies(true))
        if (e && (e->PrefabFrom == LEA_DarkMageP1Summon::kWolfTemplate ||
                  e->PrefabFrom == LEA_DarkMageP1Summon::kDragonTemplate))
            e->DestroyMe();
}

void FightSP_BossDarkMage::SummonServants() {
    Boss_DarkMage* mage = DarkMage.Get();
    // Two groups are needed, one for each warrior; after the flight took one of four, three are
    // left.
    if (allCrdntGrps.size() <= 1 || !mage) return;
    for (::Crdnt c : GridMapUtils::GetAllGridsRadius(mage->Crdnt, 2, false)) {
        Map64Ctrl* map = StageCtrl::CurrentMap();
        // A cell that already holds black gas is skipped, so it does not get a second one.
        if (map && map->GetOnFloorThingTypeHere<TrapBlackGas>(c)) continue;
        LET_PlantTrap plant;
        plant.crdnt = c;
        plant.ParseParams(Param3Types{"Trap_BlackGas", 99, 0});
        plant.RunEffect();
    }
    const std::vector<std::vector<::Crdnt>> picked = RandomUtil::PickNFromList(2, allCrdntGrps);
    // The reference is set only when a warrior of the right type was made; else it stays empty and
    // the check at the end treats the warrior as fallen.
    if (auto* x1 = dynamic_cast<Servitor_X1*>(SummonWarrior(X1TemplatePath, picked[0]))) X1 = x1;
    if (auto* x2 = dynamic_cast<Servitor_X2*>(SummonWarrior(X2TemplatePath, picked.size() > 1 ? picked[1] : picked[0])))
        X2 = x2;
    MapFeedbackHooks::NewSound("ActorSounds/DarkMage/SummonWarrior");
    MapFeedbackHooks::Rumble("Enemy_DarkMage_Phase2");
    Phase = EPhase::Servants;
    SetBGM("Boss_3_step2", 0.4f);
    eng::Ref<FightSP_BossDarkMage> self(this);
    // This dialogue has no next step: the following phase is started by the fall of a warrior, not
    // by its end.
    if (mage->ActMgr)
        mage->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(1.5f), mage, [self] {
            if (self) self->DialogThen("BossX_Ph2_1", nullptr);
        });
    // A warrior that found no cell has fallen already.
    if (Gone(X1.Get()) || Gone(X2.Get())) NTFXWarriorDied();
}

// ---- the fall of a warrior and the rampage ----

void FightSP_BossDarkMage::NTFXWarriorDied() {
    // Branch 1 means that X1 is absorbed, branch 2 that X2 is. With only X2 gone the result is 1,
    // with only X1 gone it is 2, and with both gone a coin decides.
    const bool x1Gone = Gone(X1.Get()), x2Gone = Gone(X2.Get());
    int branch = 0;
    if (x1Gone && x2Gone)
        branch = RandomUtil::RandomBool() ? 1 : 2;
    else if (x2Gone)
        branch = 1;
    else if (x1Gone)
        branch = 2;
    if (branch == 0) return;
    // The chosen warrior is put to rest in its immortal state, since the rampage starts only on a
    // later round step and pulls it in then.
    if (branch == 1 && X1) X1->EnterImmortalStateToRest();
    if (branch == 2 && X2) X2->EnterImmortalStateToRest();
    rampageBranchIdx = branch;
    SetReadyToGoPhaseMagicRampage();
}

void FightSP_BossDarkMage::SetReadyToGoPhaseMagicRampage() {
    // Until that round step comes the mage does nothing but wait.
    if (Boss_DarkMage* mage = DarkMage.Get()) mage->ChangeAIToOnlyWait();
    shouldGoMagicRampage = true;
}

void FightSP_BossDarkMage::CleanAllBlackGas() {
    if (StageCtrl* stage = StageCtrl::Current())
        for (TrapBlackGas* g : stage->GetAllOFTByType<TrapBlackGas>()) g->DestroyMe();
}

::Crdnt FightSP_BossDarkMage::FindRampageStartAtPos() {
    Boss_DarkMage* mage = DarkMage.Get();
    Player* player = LivingPlayer();
    Map64Ctrl* map = StageCtrl::CurrentMap();
    // Without a mage the last rampage cell stands in, so the function has a cell to return on
    // every path.
    const ::Crdnt own = mage ? mage->Crdnt : rampageStartAt;
    if (!player || !map) return own;
    const ::Crdnt p = player->Crdnt;
    std::vector<::Crdnt> cands;
    // Coordinates 2 to 5 are the centre 4 by 4 cells, inside the two outer rings.
    for (int x = 2; x <= 5; ++x)
        for (int y = 2; y <= 5; ++y) {
            const ::Crdnt c{x, y};
            const int dx = c.x - p.x, dy = c.y - p.y;
            // With the player on (1,1), cell (4,4) has dx = dy = 3 and is refused as a diagonal,
            // while (4,3) has 3 and 2 and is kept.
            const bool onLine = dx == 0 || dy == 0 || dx == dy || dx == -dy;
            if (!onLine && c != own && map->CanStepInto(c) && GridMapUtils::GetBlockCntDistance(c, p) <= 8)
                cands.push_back(c);
        }
    return cands.empty() ? own : RandomUtil::RandomOneFromList(cands);
}

void FightSP_BossDarkMage::MageToRampageStartPos() {
    SetBGM(nullptr, 2.0f);
    CleanAllBlackGas();
    if (!LivingPlayer()) return;
    // Kept in a member because the warrior is later pulled to the same cell.
    rampageStartAt = FindRampageStartAtPos();
    eng::Ref<FightSP_BossDarkMage> self(this);
    MoveMageTo(rampageStartAt, [self] {
        if (self) self->SuckTheLeftXWarror();
    });
}

void FightSP_BossDarkMage::SuckTheLeftXWarror() {
    Boss_DarkMage* mage = DarkMage.Get();
    if (mage && mage->ActMgr) mage->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(1.0f), mage, nullptr);
    // Any branch other than 1 or 2 gives no warrior, and then the timer alone brings the rampage.
    Enemy* warrior = rampageBranchIdx == 1 ? static_cast<Enemy*>(X1.Get())
                     : rampageBranchIdx == 2 ? static_cast<Enemy*>(X2.Get())
                                             : nullptr;
    eng::Ref<FightSP_BossDarkMage> self(this);
    // Shared by the tween's end and by the timer. The tween ends after 0.5 + 0.3 = 0.8 seconds,
    // before the timer's 1.0; the call that comes second is turned away by the phase check in
    // GoMagicRampage.
    auto go = [self] {
        if (self) self->GoMagicRampage();
    };
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (warrior && map)
        eng::Tweens::DOMove(warrior->gameObject(), map->GetPosOnTile(rampageStartAt, false), 0.3f)
            ->SetDelay(0.5f)
            ->OnComplete(go);
    // The warrior may be gone or its move cut short: the rampage still comes, once.
    Invoke("GoMagicRampage", 1.0f, go);
}

void FightSP_BossDarkMage::GoMagicRampage() {
    if (Phase == EPhase::MagicRampage || !LivingPlayer()) return;
    // Set before anything else happens, since this value is what makes a second call return.
    Phase = EPhase::MagicRampage;
    // The absorbed warrior goes here too; its style lives on in rampageBranchIdx alone.
    for (Enemy* w : {static_cast<Enemy*>(X1.Get()), static_cast<Enemy*>(X2.Get())})
        if (w && !w->HasDead()) w->DestroyMe();
    SetBGM("Boss_3_step3_2", 0.3f);
    Boss_DarkMage* mage = DarkMage.Get();
    if (!mage) return;
    // Ends the immortal state that the mage entered for its flight.
    mage->StopImmortal();
    mage->StartPhaseMagicRampage(rampageBranchIdx);
    // The effect object is optional: without a stage, a parent or a child of that name the rampage
    // goes on without it.
    if (StageCtrl* stage = StageCtrl::Current())
        if (eng::GameObject* parent = stage->FullStageEffParent.Get())
            if (eng::GameObject* moqi = parent->Find("MoQi")) moqi->SetActive(true);
    MapFeedbackHooks::NewSound("ActorSounds/DarkMage/Laugh2");
    MapFeedbackHooks::Rumble("Enemy_DarkMage_Phase3");
    eng::Ref<FightSP_BossDarkMage> self(this);
    if (mage->ActMgr)
        mage->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(1.8f), mage, [self] {
            if (self) self->DialogThen("BossX_Ph3_1", nullptr);
        });
}
