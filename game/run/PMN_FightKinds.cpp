/*
 * Takes a fight node from the tap to a running stage. EnterNodeDo counts the entry and closes the
 * screen circle onto the node; behind it the stage step fills the generation parameters, lets
 * StageGenerator make the stage data and passes them to StartGeneratedFight. That starts the stage
 * through the run controller, opens the circle again and stores the fight. The normal fight is
 * steered by the run controller's chapter counters, while the boss looks at the path map's fight
 * counts to tell whether it is locked.
 */
#include "game/run/PMN_FightKinds.h"

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameDevCtrl.h"
#include "game/core/RandomUtil.h"
#include "game/core/RumbleMgr.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/TalentTreeManager.h"
#include "game/run/ChaosDefinesSO.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/PathMapRunAccess.h"
#include "game/run/WeatherChooser.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/run/PathMapV3Node.h"
#include "game/ui_fight/FightSceneSwitcherCircle.h"

namespace {
using Stat = NormalModeCtrl::EStatChapter;
// The chapter counters of ambushes and of mutated fights met (the run controller's 5 and 6).
constexpr auto kBeSurpriseAttackCnt = static_cast<Stat>(5);
constexpr auto kMumateEnemyMetCnt = static_cast<Stat>(6);

// Without a run controller the count is 0, as at a chapter's start.
int StatChapter(Stat s) {
    NormalModeCtrl* run = PathMapRun::Run();
    return run ? run->GetStatChapter(s) : 0;
}

void AddStatChapter(Stat s) {
    if (NormalModeCtrl* run = PathMapRun::Run()) run->AddStatChapter(s, 1);
}

DevConfSO* Dev() { return GameDevCtrl::CurrDevConf(); }

// The other half of CloseTransitionOnNode. A path that closed the circle has to come here, also
// when no stage could be made, or the screen stays covered.
void OpenTransition() {
    if (auto* circle = FightSceneSwitcherCircle::Instance()) circle->FadeOut({0, 0}, nullptr);
}

// Closes the screen onto the node's view, then runs then on the node's data looked up afresh (the
// map may be gone by then). Without the circle it goes on at once.
template <class Node>
void CloseTransitionOnNode(const eng::Ref<PathMapV3Node>& view, void (Node::*then)()) {
    auto go = [view, then] {
        // The cast also stops the call when the view now holds data of another kind.
        if (auto* node = view ? dynamic_cast<Node*>(view->Data.get()) : nullptr) (node->*then)();
    };
    auto* circle = FightSceneSwitcherCircle::Instance();
    if (!circle) {
        go();
        return;
    }
    circle->FadeIn(view ? view->transform().position() : eng::Vec2{0, 0}, go);
}

// These keys describe the cards of one fight; they go when its node is left, so the next fight
// doesn't find them.
void DeleteInitCardKeys() {
    GameInterruptSaveLoad::DeleteKey("FT_InitHandCards");
    GameInterruptSaveLoad::DeleteKey("FT_InitDrawStackCards");
}

// Without a profile the level is 0, which leaves the normal rules in force.
int ProfileLevel(const std::string& key) {
    GameProfileData* profile = PathMapRun::Profile();
    return profile ? profile->GetDifficultyLevel(key) : 0;
}

StageGenParamDefine NewParams(StageKinds::EStageType type) {
    StageGenParamDefine p;
    p.ChapterNo = PathMapV3NodeData::Chapter();
    p.StageType = type;
    p.IsBossStage = type == StageKinds::EStageType::Boss;
    return p;
}
}  // namespace

// ---- shared by the fight kinds ----

void PMN_FightBase::LeaveNodeDo() {
    PathMapV3NodeData::LeaveNodeDo();
    DeleteInitCardKeys();
}

// Returns false without stage data or a run controller. The visit then ends unfinished and the map
// can move again, so the node can be tapped once more.
bool PMN_FightBase::StartGeneratedFight(std::optional<StageGenerator::StageGenerateData> data,
                                        StageKinds::EStartSituation situation) {
    genData = std::move(data);
    NormalModeCtrl* run = PathMapRun::Run();
    if (!genData || !run) {
        eng::Log::Error("no stage for the node " + ClassName() + " at " + GetISaveKeyPrefix() + "; it stays enterable");
        genData.reset();
        OpenTransition();
        if (PathMapV3Ctrl* map = Map()) {
            map->EndVisitWithoutFinish();
            map->SetCanMove(true);
        }
        return false;
    }
    // Read after the stage is generated and before it starts, so draws made by the starting stage
    // don't change the stored place.
    genRandom = GameInterruptSaveLoad::RandomPlace();
    run->StartFightStage(*genData, situation, {});
    OpenTransition();
    // Must come after StartFightStage, because saving clears the fight configuration in genData.
    SaveInterruptInOpen();
    return true;
}

void PMN_FightBase::SaveInterruptInOpen() {
    if (!genParams || !genData) return;
    GameInterruptSaveLoad::Save("FTPMNCrdnt", Crdnt);
    // The configuration is stored by name, not as a pointer. The name has to be taken before the
    // pointer is cleared below; on a second save the pointer is null and the name from the first
    // one stays.
    if (ConfStageFight* conf = genData->UsingFightConf.Get()) genParams->SpecifyConfName = conf->ConfName();
    GameInterruptSaveLoad::Save("FTGenParams", *genParams);
    genData->UsingFightConf = nullptr;
    GameInterruptSaveLoad::Save("FTGenData", *genData);
    if (!genRandom.empty()) GameInterruptSaveLoad::Save(kSavGenRandom, genRandom);
    GameInterruptSaveLoad::Save("FTStartSituation", static_cast<int>(SavedStartSituation()));
    GameInterruptSaveLoad::SaveLastInterrupIsInFight(true);
    // Written out last, so the file holds the whole fight together with the mark that the run
    // stopped in one.
    GameInterruptSaveLoad::SaveToFileNow();
}

// Puts a stored fight back into the node without starting it. The configuration pointer is
// cleared, as in a save; its name is in the parameters. Without parameters a later
// SaveInterruptInOpen writes nothing.
void PMN_FightBase::RestoreFight(const std::optional<StageGenParamDefine>& params,
                                 const StageGenerator::StageGenerateData& data, std::string random) {
    genParams = params;
    genData = data;
    genRandom = std::move(random);
    genData->UsingFightConf = nullptr;
}

// ---- normal fight ----

int PMN_Fight::ChooseDifficulty(int k, const std::vector<int>& fightCountsToPass, int current) {
    int sum = 0;
    for (size_t i = 0; i < fightCountsToPass.size(); ++i) {
        sum += fightCountsToPass[i];
        // Each entry covers as many passed fights as its count. With counts 2, 3, 2 a k of 0 or 1
        // gives 1, 2 to 4 gives 2, and 5 or 6 gives 3. For k 7 a fresh node takes 3, while a node
        // that already has a difficulty keeps it.
        if (k < sum) return static_cast<int>(i) + 1;
    }
    // 0 names no configuration: a fresh node past every sum takes the hardest one.
    if (current == 0 && !fightCountsToPass.empty()) {
        eng::Log::Info("no fight configuration left for " + std::to_string(k) + " fights; the last one is used");
        return static_cast<int>(fightCountsToPass.size());
    }
    return current;
}

// In percent. Without the ladder level chapter 1 gives 15 up to 4 passed fights and 0 from 5 on;
// other chapters give 15 up to 6. A ladder level gives 25 whatever the count. EnterStage asks only
// from 2 passed fights on.
int PMN_Fight::AmbushChance(int chapter, int passed, int ambushLevel) {
    if (ambushLevel >= 1) return 25;
    if (passed >= 7) return 0;
    if (chapter == 1 && passed >= 5) return 0;
    return 15;
}

// The number of ambushes per chapter at which EnterStage stops making new ones.
int PMN_Fight::AmbushLimit(int chapter, int ambushLevel) {
    if (ambushLevel >= 1) return 4;
    return chapter == 1 ? 1 : 2;
}

// In percent: 36 after 2 passed fights, 39 after 3, a sure 100 after 4, then 45 after 5. The chaos
// option makes it 100 throughout.
int PMN_Fight::MutationChance(int passed, bool moreMutateChaos) {
    if (passed == 4) return 100;
    return moreMutateChaos ? 100 : 3 * passed + 30;
}

void PMN_Fight::SetParams(const std::optional<Param3Types>& param) {
    if (param) awardMainType = param->StrParam;
}

std::string PMN_Fight::GetIconPath() const {
    std::string path = PathMapV3NodeData::GetIconPath();
    // A disguised node gets no award suffix, which would give away that it is a fight.
    if (!iconAsUnknown) path += "_" + awardMainType;
    return path;
}

std::string PMN_Fight::GetTitleExtra() const {
    const int chapter = Chapter();
    const int n = chapter == 2 ? 8 : chapter == 3 ? 10 : 6;
    // Only the closing bracket is added here. The plain fragment title adds its opening one below,
    // while the two mixed awards need it in their translated text.
    const std::string x = "x" + std::to_string(n) + ")";
    if (awardMainType == "LAFrag") return "(" + eng::Localization::Translate("w_laFrags") + x;
    if (awardMainType == "CardLAFrag" || awardMainType == "MoneyLAFrag")
        return eng::Localization::Translate("ftaward_" + awardMainType) + x;
    return eng::Localization::Translate("ftaward_" + awardMainType);
}

void PMN_Fight::EnterNodeDo() {
    PathMapV3NodeData::EnterNodeDo();
    if (GameSessionData* sess = PathMapRun::Session()) ++sess->InSessStat.EnteredFightPMNCnt;
    int k = StatChapter(Stat::FightNormalPassCnt);
    // Counts as one more passed fight, so harder configurations come one fight sooner: with a
    // first count of 2, the second fight already gets difficulty 2.
    if (ProfileLevel("dif_ftLv") > 0) ++k;
    std::vector<int> counts;
    NormalModeCtrl* run = PathMapRun::Run();
    if (run && run->ConfMGR)
        for (ConfStageFight* conf : run->ConfMGR->GetAllStageNormalFightConf(Chapter())) {
            auto* normal = conf ? conf->GetComponent<ConfStageFightNormal>() : nullptr;
            // A configuration without the normal-fight component covers one fight, which keeps the
            // list in step with the configuration order.
            counts.push_back(normal ? normal->FightCountToPass.y : 1);
        }
    difficulty = ChooseDifficulty(k, counts, difficulty);
    if (iconAsUnknown)
        if (auto* rumble = RumbleMgr::Existing()) rumble->SetToRunRumble("Event_UnknownFight");
    eng::Log::Info("进入战斗，难度:" + std::to_string(difficulty));
    // The difficulty has to be set before this call, since EnterStage reads it and may run at
    // once.
    CloseTransitionOnNode(BelongTo, &PMN_Fight::EnterStage);
}

void PMN_Fight::EnterStage() {
    const int chapter = Chapter();
    const int p = StatChapter(Stat::FightNormalPassCnt);
    genParams = NewParams(StageKinds::EStageType::Normal);
    genParams->Difficulty = difficulty;

    startSituation = StageKinds::EStartSituation::Normal;
    const int a = ProfileLevel("dif_ambushedRate");
    // No roll is made in the first two fights. Later the roll comes before the limit check, so it
    // is drawn even when the limit is reached.
    if (p >= 2 && RandomUtil::RandomIdx(100, false) < AmbushChance(chapter, p, a) &&
        StatChapter(kBeSurpriseAttackCnt) < AmbushLimit(chapter, a)) {
        startSituation = StageKinds::EStartSituation::BeSurpriseAttack;
        // An ambush counts when the fight starts; a mutated fight counts only when its node is
        // left. The developer switch below forces an ambush without counting it.
        AddStatChapter(kBeSurpriseAttackCnt);
    }
    if (DevConfSO* dev = Dev(); dev && dev->DebugBeSupiresedAttack)
        startSituation = StageKinds::EStartSituation::BeSurpriseAttack;
    genParams->StartSituation = startSituation;

    // The most mutated fights allowed in the chapter; 0 turns them off. The chaos option replaces
    // the ladder's sum instead of adding to it.
    int m = PathMapRun::LadderSum("dfv2_item_mutateChanceInFt3to5");
    const GameSessionData* sess = PathMapRun::Session();
    const ChaosOption* chaos = sess ? sess->GetUsingChaos("chaos_moreMumate") : nullptr;
    if (chaos) m = chaos->IntVal1;
    if (m >= 1 && StatChapter(kMumateEnemyMetCnt) < m && p >= 2 &&
        RandomUtil::RandomPercent(MutationChance(p, chaos != nullptr))) {
        genParams->IsMumate = true;
        eng::Log::Info("遭遇异变型敌人");
    }
    if (DevConfSO* dev = Dev(); dev && dev->AlwaysMumateEnemy) genParams->IsMumate = true;

    auto data = StageGenerator::GenStageDataV2(*genParams, StageGenerator::GetConfStageFight(*genParams));
    if (data) {
        // Chosen after generation because the chooser reads the stage data. A stage that forbids
        // weather keeps that setting.
        if (data->Weather != StageKinds::EWeather::Forbid) data->Weather = WeatherChooser::ChooseWeather(*data);
        data->Difficulty = difficulty;
        data->AwardType = awardMainType;
    }
    StartGeneratedFight(std::move(data), startSituation);
}

void PMN_Fight::LeaveNodeDo() {
    // Asks the stage data, not the parameters, and so also works for a fight put back by
    // RestoreFight.
    if (genData && genData->IsMumated) {
        AddStatChapter(kMumateEnemyMetCnt);
        eng::Log::Info("结束有异变的战斗");
    }
    PMN_FightBase::LeaveNodeDo();
}

void PMN_Fight::SaveInterruptThings() {
    PathMapV3NodeData::SaveInterruptThings();
    GameInterruptSaveLoad::Save(GetISaveKeyPrefix() + "awardMainType", awardMainType);
}

// The base reads its keys first, as it wrote them first in SaveInterruptThings.
void PMN_Fight::LoadInterruptThings() {
    PathMapV3NodeData::LoadInterruptThings();
    awardMainType = GameInterruptSaveLoad::Load(GetISaveKeyPrefix() + "awardMainType", std::string{});
}

// ---- elite fight ----

void PMN_Elite::EnterNodeDo() {
    PathMapV3NodeData::EnterNodeDo();
    if (GameSessionData* sess = PathMapRun::Session()) {
        ++sess->InSessStat.EnteredFightPMNCnt;
        ++sess->InSessStat.EnteredElitePMNCnt;
    }
    CloseTransitionOnNode(BelongTo, &PMN_Elite::EnterStage);
}

// Elite fights have no ambush, mutation or weather step here and start in the normal situation.
void PMN_Elite::EnterStage() {
    genParams = NewParams(StageKinds::EStageType::Elite);
    StartGeneratedFight(StageGenerator::GenStageDataV2(*genParams, StageGenerator::GetConfStageFight(*genParams)),
                        StageKinds::EStartSituation::Normal);
}

// ---- boss ----

int PMN_Boss::GetFtCnt() const {
    // Elite and normal fights count alike towards the boss. Without a map the count is 0 and the
    // boss shows as locked.
    PathMapV3Ctrl* map = Map();
    return map ? map->GetStat("PMN_Fight") + map->GetStat("PMN_Elite") : 0;
}

std::string PMN_Boss::GetFightConfGOName() const {
    ConfStageFight* conf = confStageFight.Get();
    return conf ? conf->ConfName() : std::string{};
}

std::string PMN_Boss::GetIconPath() const {
    std::string path = PathMapV3NodeData::GetIconPath();
    // For whole numbers this is the same limit as the one in EnterNodeDo, so the lock icon and the
    // refusal agree.
    if (GetFtCnt() <= kNeedFtCnt - 1) path += "_lock";
    return path;
}

std::string PMN_Boss::GetTitleExtra() const {
    return GetFtCnt() < kNeedFtCnt ? "(" + eng::Localization::Translate("ui_locked") + ")" : std::string{};
}

// Picks the boss configuration ahead of the visit and keeps it, so that it can be saved with the
// map and the fight uses the same one.
void PMN_Boss::GenNodeData() {
    genParams = NewParams(StageKinds::EStageType::Boss);
    confStageFight = StageGenerator::GetConfStageFight(*genParams);
}

void PMN_Boss::EnterNodeDo() {
    const int cnt = GetFtCnt();
    // A locked boss returns before the base entry and the counters, so a tap on it doesn't count
    // as an entered fight.
    if (cnt < kNeedFtCnt) {
        std::string text = eng::Localization::Translate("ui_tip_bossLock");
        const std::string v = std::to_string(kNeedFtCnt - cnt);
        // 5 is the length of the placeholder. With the boss two fights short, the tip shows 2; a
        // text without the placeholder stays as it is.
        if (size_t at = text.find("{{v}}"); at != std::string::npos) text.replace(at, 5, v);
        // The tip says why; the map takes the next tap at once.
        PathMapV3Ctrl* map = Map();
        if (map) {
            map->EndVisitWithoutFinish();
            map->SetCanMove(true);
        }
        PathMapRun::ShowAlert(map, text, 1.8f, {});
        return;
    }
    PathMapV3NodeData::EnterNodeDo();
    if (GameSessionData* sess = PathMapRun::Session()) ++sess->InSessStat.EnteredFightPMNCnt;
    GameProfileData* profile = PathMapRun::Profile();
    if (profile && profile->IsThisStoryPlayed("BossTip")) {
        EnterStage();
        return;
    }
    // The dialogue may end after the map is gone: the node is looked up again then.
    eng::Ref<PathMapV3Node> view = BelongTo;
    PathMapRun::StartDialogueBunch("BossTip", [view] {
        // Marked as played only when the dialogue ends, so one that was cut off plays again.
        if (GameProfileData* p = PathMapRun::Profile()) p->SaveStoryPlayed("BossTip");
        if (auto* boss = view ? dynamic_cast<PMN_Boss*>(view->Data.get()) : nullptr) boss->EnterStage();
    });
}

void PMN_Boss::EnterStage() { CloseTransitionOnNode(BelongTo, &PMN_Boss::EnterBossRoom); }

void PMN_Boss::EnterBossRoom() {
    if (GameSessionData* sess = PathMapRun::Session()) {
        // The healing comes just before the stage starts, behind the closed circle. The relic
        // gives 20, or 30 with the doubling one, and the talent's healing is added after it.
        if (PathMapRun::HasLA("la_regenHPBeforeHardFight"))
            sess->RegenHP(PathMapRun::HasLA("la_doubleRestoreHP") ? 30 : 20, false, true);
        if (PathMapRun::TalentUpgraded("talV3_hpRegenOnBoss")) {
            sess->RegenHP(TalentTreeManager::GetEffectValOfCurrLevel("talV3_hpRegenOnBoss"), true, true);
            sess->SaveInterruptKeys(sess->PlayerCurrHP);
        }
    }
    if (!genParams) genParams = NewParams(StageKinds::EStageType::Boss);
    // Uses the configuration kept since GenNodeData or LoadInterruptThings rather than picking a
    // new one.
    StartGeneratedFight(StageGenerator::GenStageDataV2(*genParams, confStageFight.Get()),
                        StageKinds::EStartSituation::Normal);
}

void PMN_Boss::OnOtherNodeFinished() {
    const int cnt = GetFtCnt();
    if (cnt < kNeedFtCnt) return;
    PathMapV3Node* view = BelongTo.Get();
    if (!view) return;
    // The boss unlocks at the needed count but a hidden one appears one fight later. The
    // visibility test keeps the alert to the moment it appears; at the exact count only the
    // display is refreshed, which drops the lock icon.
    if (cnt >= kNeedFtCnt + 1 && !view->IsVisible) {
        view->SetVisible(true);
        PathMapRun::ShowAlert(nullptr, eng::Localization::Translate("ui_tip_bossIsHere"), 1.2f, nullptr);
    }
    view->RefreshDisp();
}

void PMN_Boss::SaveInterruptThings() {
    PathMapV3NodeData::SaveInterruptThings();
    GameInterruptSaveLoad::Save(GetISaveKeyPrefix() + "SpecifyConfName", GetFightConfGOName());
}

void PMN_Boss::LoadInterruptThings() {
    PathMapV3NodeData::LoadInterruptThings();
    genParams = NewParams(StageKinds::EStageType::Boss);
    // The saved name has to be in the parameters before the lookup below, which takes the
    // configuration from them.
    genParams->SpecifyConfName = GameInterruptSaveLoad::Load(GetISaveKeyPrefix() + "SpecifyConfName", std::string{});
    confStageFight = StageGenerator::GetConfStageFight(*genParams, true);
}
