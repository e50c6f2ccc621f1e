/*
 * Brings the enemies a stage holds back into the fight, spread over several rounds. The first
 * entry that finds held records gives them countdowns; later entries lower these and, when the
 * stage is short of fight power, pull some enemies forward. Execute then opens an action phase and
 * walks the records: at 1 an enemy usually gets a birth cell and a tip, at 0 it is created there
 * and its record is erased. The records live in the stage's own list, which a birth may change, so
 * the code works by index and fetches the list again instead of keeping references across births.
 */
#include "game/fight/FTRoundStepEnemyBorn.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/services/Localization.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/SPDebutCtrl.h"
#include "game/core/AStarPathfindUtil.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RandomUtil.h"
#include "game/core/RoundUtil.h"
#include "game/creatures/ActionPhaseActMonitor.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/CreatureRecords.h"
#include "game/fight/EnemyInFighting.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/map/HighlightTiles.h"
#include "game/map/InStageDispUtil.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapActorWalkPathfinder.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/map/OFTPlacementConfs.h"
#include "game/map/StageGenHooks.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/DifficultyDefinesSO.h"
#include "game/run/NormalModeCtrl.h"

namespace {
using Style = DelayToBornOFTInfo::EBornPosStyle;
using PopType = SpawnWordPopPos::EPopPosType;

StageCtrl* Stage() { return StageCtrl::Current(); }
Map64Ctrl* Map() {
    StageCtrl* s = Stage();
    return s ? s->MapCtrl.Get() : nullptr;
}
// Points into the running stage's own list, so a change through it lasts; null without a stage.
// InitCountdowns, CountDownAndReleaseEarly, DealTip and DealBorn use the result unchecked, so
// their callers test it first.
std::vector<DelayToBornOFTInfo>* HeldList() {
    StageCtrl* s = Stage();
    return s ? &s->DelayToBornOFTList : nullptr;
}
// Null both when no template is there and when the template is not an Enemy, which lets
// DropRecordsThatCannotBeBorn catch the two cases with one test.
Enemy* TemplateEnemy(const DelayToBornOFTInfo& rec) { return dynamic_cast<Enemy*>(rec.OFTOrgObj.Get()); }
const OFTBornConf* BornConfOf(const OnFloorThing* oft) {
    return oft ? oft->gameObject()->GetComponent<OFTBornConf>() : nullptr;
}
std::string NameOf(const DelayToBornOFTInfo& rec) {
    return rec.OFTOrgObj ? rec.OFTOrgObj->gameObject()->name() : rec.OnFloorThingPath;
}
int ChapterNo() {
    NormalModeCtrl* run = StageGenHooks::RunCtrl();
    return run ? run->ChapterNo : 0;
}
// The value of a difficulty item at the profile's level, 0 below level 1.
int DifficultyValue(const std::string& key) {
    GameProfileData* profile = GameCtrlQueries::Get().Profile();
    const int level = profile ? profile->GetDifficultyLevel(key) : 0;
    if (level < 1 || !GameAPPGlobal::Conf_Difficulty) return 0;
    const DifficultyDefineItem* item = GameAPPGlobal::Conf_Difficulty->GetDefineByKey(key);
    return item ? item->GetValOfLevel(level) : 0;
}
// An enemy below half HP that is neither boss nor elite counts half its fight power.
int FTValOf(Enemy& e, bool isTemplate) {
    if (e.IsBoss || e.IsElite) return e.FTVal;
    // A template has not entered the fight: without a current HP of its own it counts as whole.
    if (isTemplate && (e.HPCurr <= 0 || e.GetHPMax() <= 0)) return e.FTVal;
    // The comparison is strict: with an FTVal of 40, an enemy at 49 of 100 HP counts 20, while one
    // at exactly 50 of 100 still counts 40.
    if (e.GetHPMax() > 0 && e.GetHPFillRate() < 0.5f) return RoundUtil::HalfToEven(static_cast<float>(e.FTVal) * 0.5f);
    return e.FTVal;
}
}  // namespace

void FTRoundStepEnemyBorn::ShowSpawnWord(::Crdnt at, const std::string& words, float delay,
                                         SpawnWordPopPos::EPopPosType popType) {
    RoundServices::Get().ShowSpawnWord(at, words, delay, popType);
}

// ---- countdowns ----

void FTRoundStepEnemyBorn::Enter(FTRoundCtrl* entity) {
    lastEntity = entity;
    // Comes before the emptiness test, so a list of nothing but unusable records does not use up
    // the one-time setup of the countdowns. The entry that sets the countdowns does not lower them
    // as well.
    DropRecordsThatCannotBeBorn();
    std::vector<DelayToBornOFTInfo>* list = HeldList();
    if (!list || list->empty()) return;
    if (!hasInitDelayBornOFT)
        InitCountdowns();
    else
        CountDownAndReleaseEarly();
}

// The gap between neighbours depends on the stage type. Boss records get 3, 7, 11; elite records
// get 2, 7, 12 in chapter 1 and 2, 6, 10 otherwise. On other stages the start rises from 1 to at
// most 3: with five living enemies, a difficulty value of 30 and chapter 2 the row is 3, 6, 9.
int FTRoundStepEnemyBorn::InitialCountdown(int i, int livingEnemies) const {
    StageCtrl* stage = Stage();
    const auto type = stage ? stage->StageType : StageCtrl::EStageType::Normal;
    if (type == StageCtrl::EStageType::Boss) return 4 * i + 3;
    if (type == StageCtrl::EStageType::Elite) return ChapterNo() == 1 ? 5 * i + 2 : 4 * i + 2;
    int c = 1;
    if (livingEnemies > 3) ++c;
    if (DifficultyValue("dif_enemyHP") >= 30 && ChapterNo() < 3) ++c;
    return c + 3 * i;
}

void FTRoundStepEnemyBorn::InitCountdowns() {
    StageCtrl* stage = Stage();
    const int living = stage ? static_cast<int>(stage->GetAllEnemies(true).size()) : 0;
    const bool normal =
        !stage || (stage->StageType != StageCtrl::EStageType::Boss && stage->StageType != StageCtrl::EStageType::Elite);
    int i = 0;
    for (DelayToBornOFTInfo& rec : *HeldList()) {
        // A record that opts out keeps the countdown it came with and takes no index, so the
        // automatic ones stay evenly spaced around it.
        if (!rec.CanAutoCalculateBorn) continue;
        rec.Trigger_RoundCountdown = InitialCountdown(i, living);
        if (normal)
            eng::Log::Info("敌人出敌场次：" + NameOf(rec) + "(" + std::to_string(i) +
                           ")=" + std::to_string(rec.Trigger_RoundCountdown));
        ++i;
    }
    hasInitDelayBornOFT = true;
}

// Lowers the countdowns by one, then compares the power on the stage with its target and moves
// some far-off enemies up to fill the gap. Expects a stage list, which Enter has checked.
void FTRoundStepEnemyBorn::CountDownAndReleaseEarly() {
    StageCtrl* stage = Stage();
    if (!confStageFight && stage) confStageFight = stage->UsingFightConf;
    std::vector<DelayToBornOFTInfo>& list = *HeldList();
    std::vector<DelayToBornOFTInfo> soon, longHeld;
    std::vector<int> longHeldIdx;
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        DelayToBornOFTInfo& rec = list[i];
        // Stops at 0, so a record whose birth was refused stays due and is tried again on the next
        // pass.
        if (rec.Trigger_RoundCountdown > 0) --rec.Trigger_RoundCountdown;
        if (!TemplateEnemy(rec)) continue;
        // After the lowering, 1 means a tip and 0 a birth in this same round, so these enemies
        // already count towards the target and are no candidates for early release.
        if (rec.Trigger_RoundCountdown <= 1) {
            soon.push_back(rec);
        } else {
            longHeld.push_back(rec);
            longHeldIdx.push_back(i);
        }
    }
    const int total = confStageFight ? confStageFight->TotalFTPowOnStage : 200;
    const int living = stage ? GetTotalFTVal(stage->GetAllEnemies(true)) : 0;
    // With a target of 200, living enemies worth 90 and soon-due ones worth 40, there are 70
    // points to fill. A result of 0 or less means the stage is full enough and nobody is moved up.
    const int toFill = total - living - GetTotalFTVal(soon);
    if (toFill < 1 || longHeld.empty()) return;
    // The copies keep their place in the held list through their template and path.
    std::vector<DelayToBornOFTInfo> candidates = longHeld;
    // PickEarlyRlsEnemyList erases from the list it is given, so it works on a copy; longHeld must
    // stay whole because its positions pair up with longHeldIdx.
    std::vector<DelayToBornOFTInfo> picked = PickEarlyRlsEnemyList(candidates, toFill);
    if (picked.empty()) return;
    eng::Log::Info("提前释放的敌人个数：" + std::to_string(picked.size()));
    // Marks entries already matched. Two held records can be alike in template, path and
    // countdown; without the marks both picks would land on the first one and only one enemy would
    // come early.
    std::vector<bool> used(longHeld.size(), false);
    for (const DelayToBornOFTInfo& p : picked)
        for (size_t k = 0; k < longHeld.size(); ++k) {
            if (used[k] || longHeld[k].OFTOrgObj.Get() != p.OFTOrgObj.Get() ||
                longHeld[k].OnFloorThingPath != p.OnFloorThingPath ||
                longHeld[k].Trigger_RoundCountdown != p.Trigger_RoundCountdown)
                continue;
            used[k] = true;
            // Set to 1 rather than 0, so the enemy still gets its tip in this round's Execute and
            // is normally born a round later.
            list[longHeldIdx[k]].Trigger_RoundCountdown = 1;
            eng::Log::Info("提前释放了：" + NameOf(p));
            break;
        }
}

void FTRoundStepEnemyBorn::DropRecordsThatCannotBeBorn() {
    std::vector<DelayToBornOFTInfo>* list = HeldList();
    if (!list) return;
    // The iterator moves on only past a kept record; erase already answers the next one, so two
    // bad records in a row are both caught.
    for (auto it = list->begin(); it != list->end();) {
        if (TemplateEnemy(*it)) {
            ++it;
            continue;
        }
        eng::Log::Error("FTRoundStepEnemyBorn: the held template " + it->OnFloorThingPath +
                        (it->OFTOrgObj ? " holds no Enemy" : " does not load") + "; it is dropped");
        it = list->erase(it);
    }
}

// ---- fight power and early release ----

int FTRoundStepEnemyBorn::GetTotalFTVal(const std::vector<Enemy*>& list) {
    int sum = 0;
    for (Enemy* e : list)
        if (e) sum += FTValOf(*e, false);
    return sum;
}

int FTRoundStepEnemyBorn::GetTotalFTVal(const std::vector<DelayToBornOFTInfo>& list) {
    int sum = 0;
    for (const DelayToBornOFTInfo& rec : list)
        if (Enemy* e = TemplateEnemy(rec)) sum += FTValOf(*e, true);
    return sum;
}

// Draws random enemies until their power reaches toFill or none fits. For 70 points and powers 80,
// 40, 30 and 30, the 80 is struck out; if the 40 is drawn, 30 points remain and one 30 completes
// the sum. Each pass takes one candidate out, so the loop ends even when a pick adds no power. The
// caller's list is used up on the way.
std::vector<DelayToBornOFTInfo> FTRoundStepEnemyBorn::PickEarlyRlsEnemyList(
    std::vector<DelayToBornOFTInfo>& longHoldingEnemyList, int toFill) {
    std::vector<DelayToBornOFTInfo> picked;
    while (GetTotalFTVal(picked) < toFill) {
        const int rest = toFill - GetTotalFTVal(picked);
        // The rest shrinks with each pick, so the candidates are filtered again every pass. The
        // test uses the full FTVal, so a template that GetTotalFTVal would count at half must
        // still fit whole.
        std::erase_if(longHoldingEnemyList, [rest](const DelayToBornOFTInfo& rec) {
            Enemy* e = TemplateEnemy(rec);
            return !e || e->FTVal > rest;
        });
        if (longHoldingEnemyList.empty()) break;
        const int idx = RandomUtil::RandomIdx(static_cast<int>(longHoldingEnemyList.size()), false);
        picked.push_back(longHoldingEnemyList[idx]);
        longHoldingEnemyList.erase(longHoldingEnemyList.begin() + idx);
    }
    return picked;
}

// ---- the step ----

void FTRoundStepEnemyBorn::Execute(FTRoundCtrl* entity) {
    lastEntity = entity;
    std::vector<DelayToBornOFTInfo>* list = HeldList();
    StageCtrl* stage = Stage();
    // With nothing held there is no phase whose end could move the round on, so the step goes on
    // at once.
    if (!list || list->empty() || !stage || !stage->ActionPhaseMonitor) {
        if (entity) entity->DoNextStep();
        return;
    }
    if (entity) entity->MarkWaitingForIdle();
    // The phase is opened before any tip or birth starts, and its end callback is what leaves the
    // step. The callback holds its own reference to the round controller.
    stage->ActionPhaseMonitor->StartNewActionPhaseAct(nullptr, "Check And Born Enemy",
                                                      [this, loop = eng::Ref<FTRoundCtrl>(entity)] {
                                                          if (loop) GoNextStep();
                                                      });
    DealTipOrBorn(false);
}

void FTRoundStepEnemyBorn::GoNextStep() {
    // The name test keeps a callback that comes after the round has moved on from skipping a
    // different step.
    if (lastEntity && lastEntity->CurrentStepName() == "FTRoundStepEnemyBorn") lastEntity->DoNextStep();
}

// Handles each record by its countdown: 1 leads to DealTip, 0 or less to DealBorn, anything higher
// waits. A record set to 2 on the first entry is tipped in the second round and born in the third.
// With onlySummon, records not marked as summons are left alone.
void FTRoundStepEnemyBorn::DealTipOrBorn(bool onlySummon) {
    DropRecordsThatCannotBeBorn();
    std::vector<DelayToBornOFTInfo>* list = HeldList();
    StageCtrl* stage = Stage();
    if (!list || list->empty() || !stage) return;
    std::vector<::Crdnt> creatureCells;
    for (Creature* c : stage->GetAllCreatures(true, true)) creatureCells.push_back(c->Crdnt);
    int tips = 0;
    PopType popType = PopType::MapEdge8Pos;
    // Walks from the back because DealTip and DealBorn may erase the record at i; the lower
    // indices still to come keep their places.
    for (int i = static_cast<int>(list->size()) - 1; i >= 0; --i) {
        list = HeldList();
        // A birth may have changed the list, so the index is checked against the current size
        // before it is used.
        if (!list || i >= static_cast<int>(list->size())) continue;
        DelayToBornOFTInfo& rec = (*list)[i];
        if (onlySummon && !rec.IsSummon) continue;
        if (rec.Trigger_RoundCountdown == 1) {
            // The number of tips shown so far is the delay of the next one, so the words come one
            // after another at 0, 1, 2. A failed tip leaves no gap.
            if (DealTip(i, static_cast<float>(tips), popType)) ++tips;
        } else if (rec.Trigger_RoundCountdown <= 0) {
            DealBorn(i, creatureCells);
        }
    }
    auto* player = dynamic_cast<Creature*>(stage->PlayerRuntime.Get());
    // The wait outlasts the last word: with three tips the last has a delay of 2 and the wait is
    // 4.3.
    if (tips > 0 && player && player->ActMgr)
        player->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(static_cast<float>(tips) + 1.3f), nullptr, nullptr);
}

// Settles where the enemy will appear and announces it. Answers false when no cell is possible,
// and the record then stays in the list. On true the record is normally still there, but a special
// debut has erased it, so the caller must not use a reference to it afterwards.
bool FTRoundStepEnemyBorn::DealTip(int idx, float delay, PopType& popType) {
    DelayToBornOFTInfo& rec = (*HeldList())[idx];
    OnFloorThing* tmpl = rec.OFTOrgObj.Get();
    const OFTBornConf* conf = BornConfOf(tmpl);
    const std::vector<TempBornPosRec> candidates = CalculatePossibleBornPosList(conf, tmpl);
    if (candidates.empty()) return false;
    const TempBornPosRec pick = RandomUtil::RandomItemUseWeightList(candidates);
    // A negative x means no cell has been chosen yet. A record that already has one keeps both its
    // cell and its style, and the new pick is dropped.
    if (rec.PossibleBornAtPos.x < 0) {
        rec.BornPosStyle = pick.BornStyle;
        rec.PossibleBornAtPos = pick.Crdnt;
    }
    const ::Crdnt at = rec.PossibleBornAtPos;
    const std::string name = NameOf(rec);
    switch (rec.BornPosStyle) {
    case Style::HideoutOFT: popType = PopType::HideOutOft; break;
    case Style::MapEdge: popType = PopType::MapEdge8Pos; break;
    case Style::FloorBreak: {
        HighlightTileInfo info;
        info.SliceName = "EnemyBornTip";
        info.Crdnt = at;
        const std::vector<HighlightTileInfo> infos{info};
        // The highlight is kept in the record so that DealBorn can take it off the map when the
        // enemy breaks through.
        rec.BornHLZoneTip = HSV3ZoneCtrl::CreateNew("BornEnemy", tmpl, &infos, nullptr, nullptr, nullptr, true);
        popType = PopType::FloorBreak;
        break;
    }
    case Style::SPDebut: {
        popType = PopType::SPDebut;
        Map64Ctrl* map = Map();
        // This enemy is created during the tip itself, with no round in between. A template
        // without the component falls through to the ordinary tip, and DealBorn creates it later.
        if (tmpl && tmpl->gameObject()->GetComponent<SPDebutCtrl>() && map) {
            BornParam bp;
            bp.BornPosStyle = Style::SPDebut;
            bp.IsSetPosAfterBorn = false;
            const std::string path = rec.OnFloorThingPath;
            // The record goes first: the birth may add records of its own.
            HeldList()->erase(HeldList()->begin() + idx);
            CreateEnemyInFighting(*map, path, at, bp);
            eng::Log::Info(name + "的出场点位是：" + CrdntText(at));
            RoundServices::Get().ShowSpawnWord(at, "", delay, popType);
            return true;
        }
        break;
    }
    }
    eng::Log::Info(name + "的出场点位是：" + CrdntText(at));
    std::string words;
    if (auto* c = dynamic_cast<Creature*>(tmpl))
        if (auto w = c->GetRandomBornTipWords()) words = *w;
    ShowSpawnWord(at, words, delay, popType);
    return true;
}

// Checks the announced cell again, as the board may have changed since the tip, and creates the
// enemy. On false the record stays in the list with its countdown at 0, so the next pass tries
// again.
bool FTRoundStepEnemyBorn::DealBorn(int idx, const std::vector<::Crdnt>& creatureCells) {
    Map64Ctrl* map = Map();
    if (!map) return false;
    DelayToBornOFTInfo& rec = (*HeldList())[idx];
    OnFloorThing* tmpl = rec.OFTOrgObj.Get();
    const OFTBornConf* conf = BornConfOf(tmpl);
    const ::Crdnt stored = rec.PossibleBornAtPos;
    ::Crdnt bornAt{-1, -1};
    std::optional<BornParam> bp;
    switch (rec.BornPosStyle) {
    case Style::MapEdge: {
        ::Crdnt c = stored;
        if (!map->IsPosCanSetToBornEnemy(stored, false, conf, false, false)) {
            c = FindMapEdgeBorn(stored, conf);
            // The search answers its start when no border cell accepts: the record waits a round.
            if (c == stored) return false;
        }
        bornAt = c;
        bp = BornParam{Style::MapEdge, GetComeOutPosOnEdge(c), true};
        break;
    }
    case Style::HideoutOFT: {
        std::vector<::Crdnt> cands;
        auto collect = [&](const std::vector<::Crdnt>& cells, bool loose) {
            for (::Crdnt c : cells)
                if (map->IsPosCanSetToBornEnemy(c, false, conf, loose, loose)) cands.push_back(c);
        };
        // The stored cell is the hiding place itself, so the enemy steps out beside it. The three
        // searches go from strict to loose: four neighbours, then eight, then eight with the
        // relaxed checks. A later one runs only if those before it found nothing.
        collect(GridMapUtils::GetNB4Grid(stored, false), false);
        if (cands.empty()) collect(GridMapUtils::GetNB8Grid(stored, false), false);
        if (cands.empty()) collect(GridMapUtils::GetNB8Grid(stored, false), true);
        if (cands.empty()) return false;
        StageCtrl* stage = Stage();
        OnFloorThing* player = stage ? stage->PlayerRuntime.Get() : nullptr;
        auto* walker = dynamic_cast<Creature*>(tmpl);
        ::Crdnt choice = cands.front();
        // Takes the cell with the cheapest walk to the player. Costs of 5, 3 and 3 choose the
        // second cell, since a tie keeps the earlier one. A cell right beside the player sets the
        // best to 0, which no cost of 0 or more can beat. Without a player, or if no path is
        // found, the first candidate stands.
        int best = 9999;
        for (::Crdnt c : cands) {
            if (!player) break;
            if (GridMapUtils::IsNBGridCross(c, player->Crdnt)) {
                choice = c;
                best = 0;
                continue;
            }
            if (!walker) continue;
            std::vector<::Crdnt> path = walker->GetWalkStepPath(c, player->Crdnt, &creatureCells, nullptr, nullptr);
            if (path.empty()) continue;
            const int cost = walker->GetTotalStepPointCostOfPath(&path);
            if (cost < best) {
                best = cost;
                choice = c;
            }
        }
        bornAt = choice;
        bp = BornParam{Style::HideoutOFT, map->GetPosOnTile(stored, false), true};
        break;
    }
    case Style::FloorBreak: {
        if (!map->IsPosCanSetToBornEnemy(stored, false, conf, true, false)) {
            // A creature standing on the cell holds the birth back: it receives the kick effect
            // and a text is shown, while the record and its highlight stay for the next try.
            if (auto* c = map->GetOnFloorThingTypeHere<Creature>(stored)) {
                c->RecordActEffToRcvThisFrame(Creature::ToReceiveActEffect::CreateBornKickRec(stored));
                MapFeedbackHooks::TextTip(eng::Localization::Translate("stage_standOnBornPos"),
                                          map->GetPosOnTile(stored, false), eng::Color{1, 1, 1, 1});
            }
            return false;
        }
        // Done only once the birth is certain to go ahead, because a blocked cell must keep its
        // warning on the floor.
        map->UnregisterHLSliceV3Ctrl(rec.BornHLZoneTip.Get(), true);
        rec.BornHLZoneTip = nullptr;
        if (rec.IsBornAsRebirth) {
            MapFeedbackHooks::TextTip(eng::Localization::Translate("stage_resurrection"),
                                      map->GetPosOnTile(stored, false), eng::Color{1, 0, 0, 1});
        }
        bornAt = stored;
        break;
    }
    case Style::SPDebut:
        map->UnregisterHLSliceV3Ctrl(rec.BornHLZoneTip.Get(), true);
        rec.BornHLZoneTip = nullptr;
        bp = BornParam{Style::SPDebut, {}, false};
        bornAt = stored;
        break;
    }
    // Still negative when no usable cell was set, so nothing is created and the record is kept.
    if (bornAt.x < 0) return false;
    eng::Log::Info("立刻出敌:" + NameOf(rec) + " (" + std::to_string(idx) + ")");
    // rec refers into the list and is invalid after the erase, so the path is copied out first;
    // bornAt and bp are already separate values.
    const std::string path = rec.OnFloorThingPath;
    // The record goes first: a birth may add records of its own.
    HeldList()->erase(HeldList()->begin() + idx);
    CreateEnemyInFighting(*map, path, bornAt, bp);
    return true;
}

// ---- born positions ----

std::vector<FTRoundStepEnemyBorn::TempBornPosRec> FTRoundStepEnemyBorn::CalculatePossibleBornPosList(
    const OFTBornConf* bornConf, OnFloorThing* oft) const {
    // Collects the cells where the enemy could appear, measures the path from each to the player
    // and keeps the nearest group with weights for the random pick. The result is empty without a
    // map or stage, or when no cell qualifies; DealTip then gives no tip.
    Map64Ctrl* map = Map();
    StageCtrl* stage = Stage();
    std::vector<TempBornPosRec> list;
    if (!map || !stage) return list;
    auto* enemy = dynamic_cast<Enemy*>(oft);
    OnFloorThing* player = stage->PlayerRuntime.Get();
    const ::Crdnt playerCell = player ? player->Crdnt : ::Crdnt{-1, -1};
    auto add = [&list](::Crdnt c, Style s) {
        TempBornPosRec r;
        r.Crdnt = c;
        r.BornStyle = s;
        list.push_back(r);
    };
    // The hiding place goes into the list, not the free cell beside it; DealBorn picks the
    // neighbour when the time comes.
    for (OnFloorThing* h : map->GetAllOFTCanHideOut())
        if (map->IsAnyNB8PosCanSetToBornEnemy(h->Crdnt, true, bornConf)) add(h->Crdnt, Style::HideoutOFT);
    for (::Crdnt c : GridMapUtils::GetMapBorderCrdnts())
        if (map->IsPosCanSetToBornEnemy(c, true, bornConf, false, false)) add(c, Style::MapEdge);
    if (enemy && enemy->BornConf.CanBornFromFloor && player)
        for (::Crdnt c : GridMapUtils::GetAllGridsRadius(playerCell, 2, true))
            if (map->IsPosCanSetToBornEnemy(c, false, bornConf, false, false)) add(c, Style::FloorBreak);
    if (enemy && enemy->BornConf.UseSPDebutCtrlBorn)
        if (auto* sp = enemy->gameObject()->GetComponent<SPDebutCtrl>()) {
            // A special debut replaces the other ways in: hiding places, edges and floor cells are
            // discarded, even if the component offers no cell of its own.
            list.clear();
            for (::Crdnt c : sp->GetPossibleBornPosList()) add(c, Style::SPDebut);
        }
    if (list.empty()) {
        eng::Log::Error((oft ? oft->NameKey : std::string()) + "异常！没有任何可以入场的点位！");
        return list;
    }
    std::vector<::Crdnt> passable;
    // The player's and the enemies' cells are handed to the finder as passable. The player's cell
    // is also the goal of each search.
    if (player) passable.push_back(playerCell);
    for (::Crdnt c : stage->GetCrdntOfEnemyList(stage->GetAllEnemies(true))) passable.push_back(c);
    MapActorWalkPathfinder finder(passable, std::nullopt, nullptr);
    finder.TrapAttention = false;
    finder.Grid = map;
    for (TempBornPosRec& r : list)
        r.DistToPlayer =
            player ? static_cast<int>(AStarPathfindUtil::StartFinding(finder, r.Crdnt, playerCell).size()) : 0;
    std::stable_sort(list.begin(), list.end(),
                     [](const TempBornPosRec& a, const TempBornPosRec& b) { return a.DistToPlayer < b.DistToPlayer; });
    const int d = list.front().DistToPlayer;
    std::vector<TempBornPosRec> kept;
    for (TempBornPosRec r : list) {
        // Keeps cells at most 2 steps farther than the nearest. With distances 2, 3, 4 and 5 the
        // last is dropped and the others weigh 50, 100 and 20, so a distance of 3 is favoured over
        // a closer one. Without a player the distances are all 0 and every cell is kept at 20.
        if (r.DistToPlayer > d + 2) continue;
        r.Weight = r.DistToPlayer == 3 ? 100 : r.DistToPlayer == 2 ? 50 : 20;
        kept.push_back(r);
    }
    eng::Log::Info("离玩家最近的躲藏距离是：" + std::to_string(d) + "，点位是：" + CrdntText(list.front().Crdnt) +
                   ", 总备选个数:" + std::to_string(kept.size()));
    return kept;
}

::Crdnt FTRoundStepEnemyBorn::FindMapEdgeBorn(::Crdnt startPos, const OFTBornConf* bornConf) const {
    // Searches the border outwards from startPos, one place to each side per turn, and answers the
    // first cell that accepts an enemy. Getting startPos back means that none was found.
    Map64Ctrl* map = Map();
    const std::vector<::Crdnt> ring = GridMapUtils::GetMapBorderCrdnts();
    const int n = static_cast<int>(ring.size());
    if (!map || n == 0) return startPos;
    const auto found = std::find(ring.begin(), ring.end(), startPos);
    const int s = found == ring.end() ? -1 : static_cast<int>(found - ring.begin());
    // Both sides wrap at the ends of the ring: for 28 cells and a start at index 0, left is 27 and
    // right is 1. A start that is not on the ring has index -1 and begins at the same left end,
    // with right at 0.
    int left = s <= 0 ? n - 1 : s - 1;
    int right = (s == n - 1 || s == -1) ? 0 : s + 1;
    // A start off the ring never comes round again: each side walks the ring at most once.
    for (int i = 0; i < n && ring[left] != startPos; ++i) {
        if (ring[right] == startPos) break;
        // The two cells next to the start are tested strictly, later ones with the last check
        // relaxed. As each side goes on round the ring, a neighbour refused at first is met again
        // from the other side under the relaxed check.
        if (map->IsPosCanSetToBornEnemy(ring[left], false, bornConf, false, i > 0)) return ring[left];
        if (map->IsPosCanSetToBornEnemy(ring[right], false, bornConf, false, i > 0)) return ring[right];
        left = left == 0 ? n - 1 : left - 1;
        right = right == n - 1 ? 0 : right + 1;
    }
    return startPos;
}

// Gives the point just outside the map from which an edge enemy comes in. Expects a border cell of
// the 8 by 8 grid, with coordinates from 0 to 7.
eng::Vec2 FTRoundStepEnemyBorn::GetComeOutPosOnEdge(::Crdnt bornPos) {
    Map64Ctrl* map = Map();
    if (!map) return {};
    eng::Vec2 outside{0, 0};
    // The first match decides for a corner: (0,0) leaves through y to (0,-1), and (0,7) through x
    // to (-1,7).
    if (bornPos.y == 0)
        outside = map->GetCenterPosByCrdnt({bornPos.x, -1});
    else if (bornPos.x == 0)
        outside = map->GetCenterPosByCrdnt({-1, bornPos.y});
    else if (bornPos.y == 7)
        outside = map->GetCenterPosByCrdnt({bornPos.x, 8});
    else if (bornPos.x == 7)
        outside = map->GetCenterPosByCrdnt({8, bornPos.y});
    outside.y += 0.7f;
    const eng::Vec2 centre = map->GetCenterPosByCrdnt(bornPos);
    // Moves a fifth of the way from the raised outside point towards the cell. With an outside
    // centre at y -1 and the cell's centre at 0, the raise gives -0.3 and the result is -0.24.
    return {outside.x + (centre.x - outside.x) * 0.2f, outside.y + (centre.y - outside.y) * 0.2f};
}

// Turns the announced birth cells with the stage; otherwise a tipped enemy would be born at the
// old coordinates.
void FTRoundStepEnemyBorn::OnStageRotate(bool, const std::unordered_map<::Crdnt, ::Crdnt>& crdntMap) {
    std::vector<DelayToBornOFTInfo>* list = HeldList();
    if (!list) return;
    for (DelayToBornOFTInfo& rec : *list) {
        // Records without a chosen cell have nothing to turn; DealTip picks theirs on the rotated
        // map. A cell that the map of coordinates does not contain stays as it is.
        if (rec.PossibleBornAtPos.x < 0) continue;
        if (auto it = crdntMap.find(rec.PossibleBornAtPos); it != crdntMap.end()) rec.PossibleBornAtPos = it->second;
    }
}

