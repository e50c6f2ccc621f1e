/*
 * Leads a run through its chapters: it prepares a chapter, lets a story show or the tutorial go
 * first, builds the path map, and switches between map and fight. A new chapter goes from
 * StartNextNewChapter through the story's callback to DealAfterPPTStory and then to the GenPathMap
 * routine. An interrupted run takes another way, where LoadInterruptThings rebuilds the state and
 * the map from saved values. The controller holds one path map, which is hidden during a fight and
 * shown again afterwards.
 */
#include "game/run/NormalModeCtrl.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameCameraCtrl.h"
#include "game/core/GameDevCtrl.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/PoolFactory.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/map/OFTCanBeHit.h"
#include "game/map/OnFloorThing.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/persistence/SaveFileAlert.h"
#include "game/run/ChaosDefinesSO.h"
#include "game/run/DifficultyV2Utils.h"
#include "game/run/EncounterConfLoader.h"
#include "game/run/MainStoryPPTCtrl.h"
#include "game/run/NormalModeSessionData.h"
#include "game/run/PathMapCtrl.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/run/PathMapV3Generator.h"
#include "game/run/TutorialCtrl.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIPanel.h"
#include "game/ui_menus/UIPanelCover.h"

namespace {
// The scene's cameras, also before anything asked for them (taking them up as the one
// instance, so the fight's switch back finds them too); none are made here.
void SwitchToPathMapCamera() {
    GameCameraCtrl* cams = GameCameraCtrl::Existing();
    if (!cams && eng::SceneManager::FindObjectOfType<GameCameraCtrl>()) cams = GameCameraCtrl::Instance();
    if (cams) cams->SwitchToPathMapCamera();
}

// Without a run the player is back on the title, and no run is being played.
void BackToTitle() {
    if (auto* gpc = GamePlayCtrl::Existing()) gpc->IsGamePlaying = false;
    if (auto* canvas = UIGameCanvas::Existing(); canvas && canvas->PanelCover) canvas->PanelCover->ShowMenu();
}
}  // namespace

void NormalModeCtrl::SetEarlierPathMapCanMove(bool canMove) {
    if (PathMapCtrl* pm = PathMap.Get()) pm->SetCanMove(canMove);
}

void NormalModeCtrl::Awake() {
    ConfMGR = GetComponent<NormalModeConfMGR>();
    PPTCtrl = GetComponent<MainStoryPPTCtrl>();
    // Added when the object doesn't bring one, so that chapter stories can play on any run object.
    if (!PPTCtrl) PPTCtrl = gameObject()->AddComponent<MainStoryPPTCtrl>();
}

void NormalModeCtrl::OnDestroy() { DestroyPathMap(); }

void NormalModeCtrl::DestroyPathMap() {
    if (PathMapV3) eng::Destroy(PathMapV3->gameObject());
    // Cleared at once, because the destroyed object may outlast this call and must not be reached
    // through the controller.
    PathMapV3 = nullptr;
}

// ---- the run and its chapters ----

void NormalModeCtrl::StartNewGame(const std::string& charactorName) {
    PlayerCharactorDefine* def =
        GameAPPGlobal::Conf_PlayerCharactorDefines
            ? GameAPPGlobal::Conf_PlayerCharactorDefines->GetCharactorDefineByKey(charactorName)
            : nullptr;
    // Both failures return to the title before StartNextNewChapter, so no chapter is counted and
    // no map is built for a run without a character.
    if (!def) {
        eng::Log::Error("Can not find PlayerCharactorDefine:" + charactorName);
        BackToTitle();
        return;
    }
    if (!PlayerCharactorDefine::InitGameSessDataOnSelectThis(def, SessData.get())) {
        BackToTitle();
        return;
    }
    StartNextNewChapter();
}

void NormalModeCtrl::StartNextNewChapter() {
    // Raised before anything else, so the healing, the statistics, the story key and the map below
    // all use the new chapter's number.
    ++ChapterNo;
    // The developer setting can only jump ahead: with DevChapterNo 3, chapter 1 becomes 3, while
    // chapter 4 stays 4.
    if (DevConfSO* dev = GameDevCtrl::CurrDevConf(); dev && dev->DevChapterNo > ChapterNo)
        ChapterNo = dev->DevChapterNo;

    const int regen = DifficultyV2Utils::GetSumIntByDiffLvInSess("dfv2_item_hpRegenPercentAfterBossFT");
    if (SessData) {
        // Full health is the normal case. Only from chapter 2 on, and with a regeneration value of
        // at least 1 from the difficulty, is the health restored by that percentage instead.
        if (regen < 1 || ChapterNo < 2) {
            SessData->SetHP(SessData->PlayerMaxHP);
        } else {
            GamePlayCtrl* gpc = GamePlayCtrl::Existing();
            StageCtrl* stage = gpc ? gpc->FTStage.Get() : nullptr;
            // While the last fight's stage still stands, its player holds the current health. It
            // is copied into the session first, or the regeneration would start from an older
            // value.
            if (auto* player = stage ? dynamic_cast<OFTCanBeHit*>(stage->PlayerRuntime.Get()) : nullptr) {
                eng::Log::Info("未消毁战斗场景，重设玩家HP");
                SessData->SetHP(player->HPCurr);
            }
            SessData->RegenHP(regen, true, false);
            eng::Log::Info("难度项目下，仅恢复生命值" + std::to_string(regen) + "%，恢复后为" +
                           std::to_string(SessData->PlayerCurrHP));
            if (const ChaosOption* chaos = SessData->GetUsingChaos("chaos_moreMaxHPButDmgPerWin")) {
                // Only this loss is cut; the shared option keeps its value.
                int loss = chaos->IntVal2;
                // The loss is cut so that it can't kill the player: with 10 health a loss of 15
                // becomes 9 and leaves 1, while a loss of 4 stays as it is.
                if (loss >= SessData->PlayerCurrHP) loss = SessData->PlayerCurrHP - 1;
                SessData->LoseHP(loss, false, false);
            }
        }
    }

    // The records of enemies seen and the counters start empty in each new chapter, and the
    // soul-orb budget is made and calculated anew before the story and the map.
    AppearedEnemyLastStage = {};
    AppearedEnemyLastLastStage = {};
    statChapterDict = {};
    SoulOrbsProduceCtrl = std::make_unique<ChapterSoulOrbsProduceCtrl>();
    SoulOrbsProduceCtrl->CalculateProductions();

    GamePlayCtrl* gpc = GamePlayCtrl::Existing();
    if (GameProfileData* profile = gpc ? gpc->GetProfileData() : nullptr; profile && profile->ProfileStat)
        profile->ProfileStat->AddChapterEnterCnt(ChapterNo);

    const std::string key = "PPT_BeforeChapter_" + std::to_string(ChapterNo);
    // CheckAndRunPPT calls back in every case, at once when the show was seen, doesn't exist or
    // has no panel, and otherwise at its end. Its result is therefore ignored, and calling
    // DealAfterPPTStory here as well would start the chapter twice.
    if (PPTCtrl)
        PPTCtrl->CheckAndRunPPT(
            key, [this] { DealAfterPPTStory(); }, false);
    else
        DealAfterPPTStory();
}

void NormalModeCtrl::DealAfterPPTStory() {
    GamePlayCtrl* gpc = GamePlayCtrl::Existing();
    GameProfileData* profile = gpc ? gpc->GetProfileData() : nullptr;
    // In chapter 1 a profile that hasn't finished the tutorial gets the tutorial instead, and this
    // method builds no map. Without a profile the map is built straight away.
    if (ChapterNo == 1 && profile && !profile->HasFinishTutorial()) {
        TutCtrl = gameObject()->AddComponent<TutorialCtrl>();
        TutCtrl->Init();
        TutCtrl->GoNextStep();
        return;
    }
    StartGenPathMap();
}

void NormalModeCtrl::StartGenPathMap() {
    // The panel opens before the routine starts, and the routine first waits a frame, so the panel
    // can appear before the map work holds up the game.
    if (auto* canvas = UIGameCanvas::Existing()) canvas->OpenPanelByGOName("UIPanelLoading");
    StartRoutine(GenPathMap());
}

// Doesn't return null: a failed prefab is replaced by a bare object with the component. GenPathMap
// and LoadInterruptThings use the result unchecked and depend on this.
PathMapV3Ctrl* NormalModeCtrl::SpawnPathMap() {
    PathMapV3Ctrl* map = PoolFactory::Instance()->Spawn<PathMapV3Ctrl>("Prefabs/PathMapV3Ctrl", nullptr, true);
    if (!map) {
        eng::Log::Error("no path map from \"Prefabs/PathMapV3Ctrl\"; a plain one is used");
        map = eng::GameObject::Create("PathMapV3Ctrl")->AddComponent<PathMapV3Ctrl>();
    }
    return map;
}

eng::Routine NormalModeCtrl::GenPathMap() {
    co_await eng::NextFrame{};
    // The used marks are cleared before the map data is generated, so that encounters of the last
    // chapter don't count as used for the new one.
    if (GameAPPGlobal::EncounterLoader) GameAPPGlobal::EncounterLoader->ResetAllEncounterUsedFlag();
    DestroyPathMap();
    PathMapV3 = SpawnPathMap();
    GamePlayCtrl* gpc = GamePlayCtrl::Existing();
    // Without a play controller the map is generated for Normal difficulty.
    const GamePlayCtrl::EDifficulty difficulty = gpc ? gpc->Difficulty : GamePlayCtrl::EDifficulty::Normal;
    PathMapV3Generator::NodeMatrix matrix = PathMapV3Generator::GenPathMapData(ChapterNo, difficulty);
    PathMapV3->GenMapObjectByData(matrix);
    SwitchToPathMapCamera();
    co_await eng::NextFrame{};
}

// ---- fights ----

void NormalModeCtrl::StartFightStage(const StageGenerator::StageGenerateData& genData,
                                     StageKinds::EStartSituation startSituation,
                                     const std::vector<DelayToBornOFTInfo>& delayToBornOFTList) {
    // The map is only switched off, not destroyed, so its nodes and progress are still there when
    // ReturnToPathMap switches it on.
    if (PathMapV3) PathMapV3->gameObject()->SetActive(false);
    StageCtrl* stage = PoolFactory::Instance()->Spawn<StageCtrl>("Prefabs/FTStageCtrl", nullptr, true);
    if (!stage) {
        // The player is never left without map or fight.
        eng::Log::Error("no stage controller from \"Prefabs/FTStageCtrl\"; no fight starts");
        if (PathMapV3) {
            PathMapV3->gameObject()->SetActive(true);
            PathMapV3->SetCanMove(true);
        }
        return;
    }
    // Set before StartStage, so that code running during the start already finds the stage through
    // the play controller.
    if (GamePlayCtrl* gpc = GamePlayCtrl::Existing()) gpc->FTStage = stage;
    // The stage's fields are filled before StartStage; a value set after that call would come too
    // late for whatever the start does with it.
    stage->StageType = genData.StageType;
    stage->Difficulty = genData.Difficulty;
    stage->AwardType = genData.AwardType;
    stage->UsingFightConf = genData.UsingFightConf;
    stage->StartSituation = startSituation;
    stage->DelayToBornOFTList = delayToBornOFTList;
    stage->StartStage(genData);
}

void NormalModeCtrl::ReturnToPathMap() {
    // The fight ends before the camera switches and the map shows again. This method doesn't
    // itself call SetCanMove, unlike the failed start above.
    if (GamePlayCtrl* gpc = GamePlayCtrl::Existing()) gpc->EndFightStage();
    SwitchToPathMapCamera();
    if (PathMapV3) PathMapV3->gameObject()->SetActive(true);
}

// ---- counters ----

void NormalModeCtrl::AddStatChapter(EStatChapter stat, int val) {
    (void)val;
    // Adds one per call; a counter not yet in the map starts at 0, so its first call makes it 1.
    ++statChapterDict[stat];
}

int NormalModeCtrl::GetStatChapter(EStatChapter stat) const {
    // Uses find because operator[] would insert an entry, which a const method can't do; a counter
    // never raised reads as 0.
    auto it = statChapterDict.find(stat);
    return it == statChapterDict.end() ? 0 : it->second;
}

int NormalModeCtrl::GetSoulOrbsCanProduce(int fightCntThisChapter) const {
    // Before a chapter has been started or loaded there is no budget, and the answer is 0.
    return SoulOrbsProduceCtrl ? SoulOrbsProduceCtrl->GetCanProduceAmt(fightCntThisChapter) : 0;
}

// ---- the interrupted run ----

void NormalModeCtrl::StartLoadInterrupt() {
    if (auto* canvas = UIGameCanvas::Existing()) canvas->OpenPanelByGOName("UIPanelLoading");
    StartRoutine(IEnmLoadInterrupt());
}

eng::Routine NormalModeCtrl::IEnmLoadInterrupt() {
    co_await eng::NextFrame{};
    const bool restored = RestoreInterruptedRun();
    auto* canvas = UIGameCanvas::Existing();
    // Closed on success and failure alike, before the result is looked at.
    if (canvas && canvas->PanelLoading) canvas->PanelLoading->ClosePanel();
    if (!restored) {
        // The player is never left on a closed loading panel.
        BackToTitle();
        co_return;
    }
    co_await eng::NextFrame{};
}

bool NormalModeCtrl::RestoreInterruptedRun() {
    // A failed load shows itself as an exception, so reaching the return means the load went
    // through. The damaged file is set aside after the catch block, and false sends the caller
    // back to the title.
    try {
        GameInterruptSaveLoad::LoadInterruptGamePlay();
        return true;
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("the interrupted run cannot be restored; its file is set aside: ") + e.what());
    }
    GameInterruptSaveLoad::SetAsideDamagedFile();
    // The title the player is sent back to says why Continue is gone.
    SaveFileAlert::Show("ui_saveFileDieAndRmv");
    return false;
}

// Writes the state that LoadInterruptThings reads back; keys and value types must match in both.
// The braces end one owner's scope before the next part is saved.
void NormalModeCtrl::SaveInterruptThings() {
    const std::string k = ITRPT_SAVKEY;
    {
        GameInterruptSaveLoad::OwnerScope owner("the run controller");
        GameInterruptSaveLoad::Save(k + "ChapterNo", ChapterNo);
        GameInterruptSaveLoad::Save(k + "AppearedEnemyLastStage", AppearedEnemyLastStage);
        GameInterruptSaveLoad::Save(k + "AppearedEnemyLastLastStage", AppearedEnemyLastLastStage);
        std::map<int, int> counters;
        // The counters are saved under the enum's numbers. Reordering EStatChapter would make an
        // existing save load its counts into the wrong counters.
        for (const auto& [stat, cnt] : statChapterDict) counters[static_cast<int>(stat)] = cnt;
        GameInterruptSaveLoad::Save(k + "statChapterDict", counters);
    }
    if (SoulOrbsProduceCtrl) {
        GameInterruptSaveLoad::OwnerScope owner("the soul-orb budget");
        SoulOrbsProduceCtrl->SaveInterruptThings();
    }
    if (SessData) SessData->SaveInterruptThings();
    if (PathMapV3) {
        GameInterruptSaveLoad::OwnerScope owner("the path map");
        PathMapV3->SaveInterruptThings();
    }
    {
        GameInterruptSaveLoad::OwnerScope owner("the run controller");
        // Without an encounter loader an empty set is saved, so the key is still written.
        GameInterruptSaveLoad::Save(k + "UsedEncounterSet", GameAPPGlobal::EncounterLoader
                                                                ? GameAPPGlobal::EncounterLoader->usedSet
                                                                : std::set<std::string>{});
    }
}

void NormalModeCtrl::LoadInterruptThings() {
    const std::string k = ITRPT_SAVKEY;
    // A missing key gives chapter 1, and the check below raises a saved 0 or negative number to 1
    // as well.
    ChapterNo = GameInterruptSaveLoad::Load(k + "ChapterNo", 1);
    if (ChapterNo < 1) {
        eng::Log::Warning("the saved chapter " + std::to_string(ChapterNo) + " is below 1; chapter 1 is used");
        ChapterNo = 1;
    }
    AppearedEnemyLastStage = GameInterruptSaveLoad::Load(k + "AppearedEnemyLastStage", std::set<std::string>{});
    AppearedEnemyLastLastStage = GameInterruptSaveLoad::Load(k + "AppearedEnemyLastLastStage", std::set<std::string>{});
    statChapterDict.clear();
    for (const auto& [stat, cnt] : GameInterruptSaveLoad::Load(k + "statChapterDict", std::map<int, int>{})) {
        // The check treats FightNormalEnterCnt as the lowest counter and RestKaoRouCnt as the
        // highest. A counter added outside these two would be saved but skipped here until the
        // bounds are moved.
        if (stat < static_cast<int>(EStatChapter::FightNormalEnterCnt) ||
            stat > static_cast<int>(EStatChapter::RestKaoRouCnt)) {
            eng::Log::Warning("the saved chapter counter " + std::to_string(stat) + " is no known counter; skipped");
            continue;
        }
        statChapterDict[static_cast<EStatChapter>(stat)] = cnt;
    }
    // The new budget is filled from the save. CalculateProductions, which a new chapter calls, is
    // left out so that it can't replace the saved figures.
    SoulOrbsProduceCtrl = std::make_unique<ChapterSoulOrbsProduceCtrl>();
    SoulOrbsProduceCtrl->LoadInterruptThings();
    if (SessData) SessData->LoadInterruptThings();
    if (EncounterConfLoader* enc = GameAPPGlobal::EncounterLoader.get()) {
        // The reset comes before the saved set is put in, so that it can't wipe the restored
        // marks.
        enc->ResetAllEncounterUsedFlag();
        enc->usedSet = GameInterruptSaveLoad::Load(k + "UsedEncounterSet", std::set<std::string>{});
    }
    // The old map goes at once, so the new one is the only one in the scene.
    if (PathMapV3) eng::DestroyImmediate(PathMapV3->gameObject());
    PathMapV3 = SpawnPathMap();
    // The map loads last, when the chapter, the session and the used encounters are already
    // restored.
    PathMapV3->LoadInterruptThings();
    // A run interrupted in a fight keeps the camera as it is, because the player returns to the
    // fight and not to the map.
    if (!GameInterruptSaveLoad::IsLastInterrupInFight()) SwitchToPathMapCamera();
}

// Makes the run's components known under their names; NormalModeConfMGR adds its own. A component
// missing here can't be found by name through the registry.
void NormalModeCtrl::RegisterComponent() {
    eng::ComponentRegistry::Register<NormalModeCtrl>("NormalModeCtrl");
    eng::ComponentRegistry::Register<PathMapV3Ctrl>("PathMapV3Ctrl");
    eng::ComponentRegistry::Register<PathMapCtrl>("PathMapCtrl");
    eng::ComponentRegistry::Register<MainStoryPPTCtrl>("MainStoryPPTCtrl");
    eng::ComponentRegistry::Register<TutorialCtrl>("TutorialCtrl");
    NormalModeConfMGR::RegisterComponents();
}
