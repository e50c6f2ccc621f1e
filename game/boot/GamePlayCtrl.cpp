/*
 * Holds the game-wide state and steers it from application start through each run to its recorded
 * end. Awake loads the stores, installs the hook objects and starts two routines; the preloading
 * one ends by opening the title. A run, new or continued, begins through RecreateRunController and
 * ends in RunGameOver, which keeps the run's state as the last session, records it and then
 * destroys the run controller. Other subsystems reach this state through the query classes
 * installed by WireHooks.
 */
#include "game/core/GamePlayCtrl.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Tween.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/services/Application.h"
#include "engine/services/Audio.h"
#include "engine/services/Localization.h"
#include "game/artifacts_items/LAEffectsOnPlay.h"
#include "game/artifacts_items/LAStayDealersCount.h"
#include "game/artifacts_items/LegendArtifactHooks.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/boot/GameInitConfigEffect.h"
#include "game/boot/GameScenes.h"
#include "game/cards/CardV3Define.h"
#include "game/core/AppFeedback.h"
#include "game/core/BGMMgr.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameSoundFXLib.h"
#include "game/core/GridMapUtils.h"
#include "game/core/LocTextUtil.h"
#include "game/core/MouseCursorCtrl.h"
#include "game/core/RoundUtil.h"
#include "game/core/RumbleMgr.h"
#include "game/creatures/CreatureArtifactFilters.h"
#include "game/creatures/RunQueries.h"
#include "game/fight/StageCtrl.h"
#include "game/map/FloorDefineLibrary.h"
#include "game/map/ModeDev.h"
#include "game/map/OnFloorThing.h"
#include "game/map/StageGenHooks.h"
#include "game/ui_menus/UIDevModel.h"
#include "game/persistence/AchievementMgrLocalFile.h"
#include "game/persistence/ErrorReporter.h"
#include "game/ui_kit/ErrorReporterPanel.h"
#include "game/persistence/GameAppData.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/persistence/GamePlayHistory.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorGLB.h"
#include "game/persistence/GameStatIOLocalFile.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/persistence/SaveFileAlert.h"
#include "game/run/DifficultyV2DefinesSO.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/NormalModeSessionData.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIPanel.h"
#include "game/ui_menus/UIPanelCover.h"
#include "game/ui_run/UIPanelSoulOrbsShop.h"
#include "game/ui_run/UITutorialMonitor.h"

namespace {
const char* kTemplateFolders[] = {"Prefabs/ActionAnimEffectOnTile",
                                  "Prefabs/ActionEffectContainers",
                                  "Prefabs/FXEffectInStage",
                                  "Prefabs/HighlightTileSlicesV3",
                                  "Prefabs/Map/HighlightTileSlices",
                                  "Prefabs/OnBodyDispEffects",
                                  "Prefabs/UI"};
const char* kSpriteFolders[] = {"Sprites/BuffDebuff",          "Sprites/EnemyPlan",          "Sprites/UI/Achievements",
                                "Sprites/UI/Awards",           "Sprites/UI/Encounter",       "Sprites/UI/Item",
                                "Sprites/UI/LegendArtifact",   "Sprites/UI/MultiKill",       "Sprites/UI/SessState",
                                "Sprites/UI/Talent",           "Sprites/UI/Weather",         "Sprites/UI/Card",
                                "Sprites/UI/Card/V3",          "Sprites/UI/Card/V3/ActIcons", "Sprites/UI/Card/V3/ZoneTips"};
}  // namespace

// Replaces both stores with freshly loaded ones, so raw pointers obtained earlier through the
// queries must not be kept across this call.
void GamePlayCtrl::ReloadGlobalStores() {
    StatGLB = std::make_shared<GameStatCollectorGLB>();
    StatGLB->InitLoad(std::make_shared<GameStatIOLocalFile>("GLBGameStat.stat"));
    auto ach = std::make_shared<AchievementMgrLocalFile>();
    // The manager is initialised before it is put in AchGLB, so readers of that field do not meet
    // one that is still loading.
    ach->Init();
    AchGLB = ach;
}

void GamePlayCtrl::Awake() {
    MixerGroup = eng::AudioMixer::Master();
    // The run mode's developer settings sit beside the controller, as the scene places them.
    if (!Dev) Dev = gameObject()->AddComponent<ModeDev>();
    // Comes first because the launch count below and the choice of profile slot both go through
    // GameAppData.
    GameAppData::Instance()->Init();
    InitGlobalThings();
    GameAppData::Instance()->AddStatCnt(GameAppData::EStatSaveKey::AppLaunch, 1);

    ReloadGlobalStores();
    eng::Log::Info("Init Stat As File Env");
    WireHooks();
    // The error reporter, music, sounds and vibration live for the whole application.
    ErrorReporter::Instance();
    GameSoundFXLib::Instance();
    BGMMgr::Instance();
    RumbleMgr::Instance();
    // Captures nothing and looks the controller up when the application quits, so it does nothing
    // if the controller is gone by then.
    eng::Application::AddQuittingListener([] {
        if (auto* g = GamePlayCtrl::Existing())
            if (auto* profile = g->GetProfileData()) profile->SaveLastPlayDate();
    });

    if (auto* canvas = UIGameCanvas::Instance()) {
        if (ErrorReporter* reporter = ErrorReporter::Existing()) BindErrorReporterPanel(canvas->gameObject(), *reporter);
        // Stays open during the preloading; StartGame closes it and also turns the sprite cursor
        // back on.
        canvas->OpenPanelByGOName("UIPanelAppLoading");
    }
    if (auto* cursor = MouseCursorCtrl::Instance()) cursor->EnableSpriteCursor(false);

    // The settings routine waits one frame and the preloader three, so the saved volumes are
    // applied before the heavy loading begins.
    StartRoutine(IEnmRunConfigEffectInit());
    StartRoutine(PreloadResources());
}

void GamePlayCtrl::InitGlobalThings() {
    // Returns at once if the configuration is already loaded, so another Awake reuses the same
    // assets.
    GameAPPGlobal::Init();
    FloorDefineLibrary::LoadCache();
    GridMapUtils::SetMapEdge(Crdnt{0, 7}, Crdnt{0, 7});
}

void GamePlayCtrl::Update() {
    // Adds a nominal frame and not measured time: at a target rate of 60, 120 focused frames add 2
    // seconds however long they took. Without focus the clock stands still.
    if (eng::Application::isFocused()) focusDuration += 1.0f / static_cast<float>(eng::Application::targetFrameRate());
}

eng::Routine GamePlayCtrl::IEnmRunConfigEffectInit() {
    co_await eng::NextFrame{};
    GameInitConfigEffect::RunConfigEffectInit();
    if (auto* canvas = UIGameCanvas::Instance(); canvas && canvas->SoulOrbsShop) canvas->SoulOrbsShop->LoadNodes();
}

eng::Routine GamePlayCtrl::PreloadResources() {
    // Each loop below runs through without a wait inside, so nothing is drawn until it is done.
    // These frames give the loading panel time to appear first.
    co_await eng::NextFrame{};
    co_await eng::NextFrame{};
    co_await eng::NextFrame{};
    for (const char* folder : kTemplateFolders)
        for (auto& name : eng::Resources::ListFolder(folder, ".json"))
            eng::Templates::Preload(std::string(folder) + "/" + name);
    co_await eng::NextFrame{};
    for (const char* folder : kSpriteFolders)
        for (auto& name : eng::Resources::ListFolder(folder, ".png"))
            eng::Sprite::Load(std::string(folder) + "/" + name);
    co_await eng::NextFrame{};
    // Called from the end of the routine, so the title cannot open before both loops have
    // finished.
    StartGame();
}

void GamePlayCtrl::StartGame() {
    auto* canvas = UIGameCanvas::Instance();
    if (canvas && canvas->PanelAppLoading) canvas->PanelAppLoading->ClosePanel();
    if (auto* cursor = MouseCursorCtrl::Instance()) cursor->EnableSpriteCursor(true);
    // A run whose end a kill cut short is finished before the title offers anything.
    GameInterruptSaveLoad::FinishPendingRunEnd();
    if (canvas && canvas->PanelCover) canvas->PanelCover->PlayOpeningAnimation();
}

// ---- access ----

GameSessionData* GamePlayCtrl::GetSessionData() const {
    // The result is null between runs. It is a borrowed pointer: the state belongs to the run
    // controller's shared_ptr and goes with it, unless LetCurrSessAsLastOne has taken a share.
    NormalModeCtrl* ctrl = ModeNormalCtrl.Get();
    return ctrl ? ctrl->SessData.get() : nullptr;
}

GameProfileData* GamePlayCtrl::GetProfileData() {
    // The profile is loaded on first use and again when the chosen slot differs from the loaded
    // one. A pointer from an earlier call may therefore be stale after a change of slot.
    if (!profileData || profileData->ProfileSlotIdx != GameAppData::Instance()->GetProfileSaveIdx())
        ReloadProfileData();
    return profileData.get();
}

void GamePlayCtrl::ReloadProfileData() {
    auto profile = std::make_shared<GameProfileData>();
    profile->Init(GameAppData::Instance()->GetProfileSaveIdx());
    profile->LoadData();
    // Swapped in only after LoadData, so the field does not hold a half-filled profile. The
    // history is initialised afterwards, once the new profile is in place.
    profileData = profile;
    GamePlayHistory::Instance()->Init();
}

void GamePlayCtrl::LetCurrSessAsLastOne() {
    NormalModeCtrl* ctrl = ModeNormalCtrl.Get();
    // Takes a share in the run's state so that it outlives the controller. Without a controller
    // the field becomes null, which RunGameOver takes as the sign that there was no run.
    lastPlaySessData = ctrl ? ctrl->SessData : nullptr;
}

namespace {
// Sounds go to GameSoundFXLib ("UI/" sounds to the UI group); the vibration setting is the
// application data's.
class LibAppFeedback final : public AppFeedback {
public:
    void PlaySound(const std::string& path) override { Fetch(path, true); }
    void PlaySharedSound(const std::string& path) override { Fetch(path, false); }
    std::string VibrationSetting() override {
        return GameAppData::Instance()->GetConfigValue(GameAppData::ESysConfig::SysConf_GamepadVibration);
    }

private:
    static void Fetch(const std::string& path, bool useClone) {
        // Uses Existing, so a sound asked for while there is no sound library is simply dropped.
        if (auto* lib = GameSoundFXLib::Existing())
            lib->FetchAudioSource(path, useClone, true, path.rfind("UI/", 0) == 0);
    }
};

// The run's artifacts and class, from its artifact inventory and run state; the icon flashes go
// where the artifacts' own do.
class RunArtifactQueries final : public RunQueries {
public:
    bool OwnsLA(const std::string& key) override {
        const LegendArtifactInventory* inventory = LegendArtifactInventory::OfRun();
        return inventory && inventory->HasThisLA(key);
    }
    // An empty result means the artifact was not found in the run; an owned artifact whose
    // parameter is 0 returns 0, so callers can tell the two apart.
    std::optional<int> LAIntParam(const std::string& key) override {
        auto la = Owned(key);
        if (!la) return std::nullopt;
        return la->HoldingParam.IntParam;
    }
    std::optional<std::string> LAStrParam(const std::string& key) override {
        auto la = Owned(key);
        if (!la) return std::nullopt;
        return la->HoldingParam.StrParam;
    }
    std::string ClassKey() override {
        const GameSessionData* sess = GameCtrlQueries::Get().Session();
        return sess ? sess->CharactorCategoryKey : std::string();
    }
    void PlayLAAnim(const std::string& key) override { LegendArtifactHooks::PlayIconAnim(key); }
    // False both for a counter that is not ready and for one that does not exist.
    bool LACounterCountOK(const std::string& key) override {
        const auto* counter = StayDealerOfRun<LASD_JustCounter>(key);
        return counter && counter->CountOK();
    }
    void LACounterAddCount(const std::string& key) override {
        if (auto* counter = StayDealerOfRun<LASD_JustCounter>(key)) counter->AddCount();
    }

private:
    static LegendArtifactInventory::LAPtr Owned(const std::string& key) {
        const LegendArtifactInventory* inventory = LegendArtifactInventory::OfRun();
        return inventory ? inventory->GetLADefine(key) : nullptr;
    }
};

// The game-wide controller's profile, run state, fight, chapter, clock, achievements and
// statistics; all "nothing there" while no controller exists.
class GamePlayCtrlQueries final : public GameCtrlQueries {
public:
    // Can be more than a plain read: GetProfileData loads the profile when none is loaded or the
    // slot has changed.
    GameProfileData* Profile() override {
        auto* g = GamePlayCtrl::Existing();
        return g ? g->GetProfileData() : nullptr;
    }
    GameSessionData* Session() override {
        auto* g = GamePlayCtrl::Existing();
        return g ? g->GetSessionData() : nullptr;
    }
    GameSessionData* LastSession() override {
        auto* g = GamePlayCtrl::Existing();
        return g ? g->GetLastPlaySessData() : nullptr;
    }
    bool InFightStage() override {
        auto* g = GamePlayCtrl::Existing();
        return g && g->FTStage;
    }
    // 0 stands for no run and also for a run that has just been created, since
    // RecreateRunController starts there. HasRunCtrl tells the two apart.
    int ChapterNo() override {
        auto* g = GamePlayCtrl::Existing();
        return g && g->ModeNormalCtrl ? g->ModeNormalCtrl->ChapterNo : 0;
    }
    bool HasRunCtrl() override {
        auto* g = GamePlayCtrl::Existing();
        return g && g->ModeNormalCtrl;
    }
    // Counts focused time since the controller came up, not since the run began, so users should
    // compare two readings.
    float PlayClock() override {
        auto* g = GamePlayCtrl::Existing();
        return g ? g->focusDuration : 0.0f;
    }
    AchievementMgr* AchGLB() override {
        auto* g = GamePlayCtrl::Existing();
        return g ? g->AchGLB.get() : nullptr;
    }
    GameStatCollectorGLB* StatGLB() override {
        auto* g = GamePlayCtrl::Existing();
        return g ? g->StatGLB.get() : nullptr;
    }
};

// The running fight is the game-wide controller's stage.
class StageOfGamePlay final : public RunningFight {
public:
    FightContext* Fight() override {
        auto* g = GamePlayCtrl::Existing();
        return g ? g->FTStage.Get() : nullptr;
    }
};

// Stage generation's run controller is the game-wide controller's; the bonus-enemy switch is
// the developer panel's toggle, off without the panel.
class RunOfGamePlay final : public StageGenHooks {
public:
    NormalModeCtrl* CurrentRunCtrl() override {
        auto* g = GamePlayCtrl::Existing();
        return g ? g->ModeNormalCtrl.Get() : nullptr;
    }
    bool IsMustBonusEnemy() override {
        auto* canvas = UIGameCanvas::Existing();
        return canvas && canvas->DevModel && canvas->DevModel->MustBonusEnemy();
    }
};

// The alerts that waited for the interface: the save-file recovery warnings.
void WireUIHooks() {
    // The alert manager is looked up at each alert, so the hook can be set before the interface
    // exists. Until then the text goes to the log and is not lost.
    SaveFileAlert::SetShowHook([](const std::string& text, float fadeInDuration) {
        if (auto* mgr = GameAlertMgr())
            mgr->ShowAlertWithConfirm(text, {}, fadeInDuration);
        else
            eng::Log::Warning("no alert manager for the save-file alert: " + text);
    });
}
}  // namespace

// The hook objects are function-local statics because Use is given bare addresses: they have to
// live as long as the program, and a repeated call hands over the same objects.
void GamePlayCtrl::WireHooks() {
    // Creatures and acts ask the run's artifacts and class.
    static RunArtifactQueries runQueries;
    RunQueries::Use(&runQueries);
    // Every creature's damage preview passes the run's artifact filters.
    CreatureArtifactFilters::Use(&RunArtifactDamageFilters());
    static StageOfGamePlay runningFight;
    RunningFight::Use(&runningFight);
    static RunOfGamePlay stageGen;
    StageGenHooks::Use(&stageGen);
    // The stores, rules and screens reach this controller only through these; none makes one.
    static GamePlayCtrlQueries ctrlQueries;
    GameCtrlQueries::Use(&ctrlQueries);
    static LibAppFeedback appFeedback;
    AppFeedback::Use(&appFeedback);
    WireUIHooks();
}

// ---- runs ----

void GamePlayCtrl::RecreateRunController(EGameMode gameMode) {
    IsGamePlaying = true;
    GameMode = gameMode;
    // The old fight goes before the old run controller, and both go before a new controller is
    // made, so two runs do not overlap.
    EndFightStage();
    if (ModeNormalCtrl) eng::DestroyImmediate(ModeNormalCtrl->gameObject());
    ModeNormalCtrl = nullptr;
    if (gameMode == EGameMode::Normal) {
        eng::GameObject* go = eng::Templates::Instantiate("Prefabs/NormalModeCtrl");
        ModeNormalCtrl = go ? go->GetComponent<NormalModeCtrl>() : nullptr;
        // Also covers a template that loads but lacks the component; its object is destroyed so
        // that no stray one is left in the scene.
        if (!ModeNormalCtrl) {
            if (go) eng::DestroyImmediate(go);
            // The run still needs a controller; a plain one keeps the run state.
            ModeNormalCtrl = eng::GameObject::Create("NormalModeCtrl")->AddComponent<NormalModeCtrl>();
        }
        // A blank state that both callers build on: StartNewGame fills it for a new run and
        // StartLoadInterrupt for a continued one.
        ModeNormalCtrl->ChapterNo = 0;
        ModeNormalCtrl->SessData = std::make_shared<NormalModeSessionData>();
        ModeNormalCtrl->SessData->InitOnNewSession();
    }
    // Called for its effect alone: it makes sure the profile of the current slot is loaded as the
    // run begins.
    GetProfileData();
}

void GamePlayCtrl::StartNewGamePlay(EGameMode gameMode, const std::string& charactorName) {
    RecreateRunController(gameMode);
    if (gameMode == EGameMode::Normal && ModeNormalCtrl) ModeNormalCtrl->StartNewGame(charactorName);
    GameAppData::Instance()->AddStatCnt(GameAppData::EStatSaveKey::GamePlayTimes, 1);
    if (auto* profile = GetProfileData()) profile->SaveLastPlayDate();
    if (StatGLB) {
        StatGLB->AddStat(GameStatCollectorGLB::EGlbStatConstKeys::CNT_P_PLAY_START, 1);
        // The character's name goes in beside the key, so starts are counted per character.
        StatGLB->AddStatDynmc(GameStatCollectorGLB::EGlbStatDynKeys::CNT_CHRCTR_xxx_START, charactorName, 1);
    }
}

void GamePlayCtrl::LoadGamePlay(EGameMode gameMode) {
    RecreateRunController(gameMode);
    if (gameMode == EGameMode::Normal && ModeNormalCtrl) ModeNormalCtrl->StartLoadInterrupt();
    // A continued run counts as a continuation only; the play count and the start statistics were
    // already raised when it was new.
    GameAppData::Instance()->AddStatCnt(GameAppData::EStatSaveKey::InterruptContinueTimes, 1);
    if (auto* profile = GetProfileData()) profile->SaveLastPlayDate();
}

void GamePlayCtrl::EndFightStage() {
    // Happens even without a fight, so the method can be called at any time; the rest is skipped
    // when there is no stage.
    if (auto* canvas = UIGameCanvas::Existing(); canvas && canvas->PanelGamePlay) canvas->PanelGamePlay->ClosePanel();
    if (StageCtrl* stage = FTStage.Get()) {
        // A killed sequence takes its id out of the set: walk a copy.
        const auto runningIds = stage->RunningDotweenSeqIDSet;
        for (const auto& id : runningIds) {
            eng::Log::Info("Kill Seq: " + id);
            eng::Tweens::KillById(id, false);
        }
        for (OnFloorThing* thing : stage->GetAllOFT()) {
            // Kill works on one target at a time, and a thing's tweens may be bound to its own
            // object, to the sprite's object, to that object's parent or to the renderer itself,
            // so each is named.
            eng::Tweens::Kill(thing->gameObject());
            if (eng::SpriteRenderer* sr = thing->SR.Get()) {
                eng::Tweens::Kill(sr->gameObject());
                if (sr->gameObject()->parent()) eng::Tweens::Kill(sr->gameObject()->parent());
                eng::Tweens::Kill(sr);
            }
        }
        for (eng::GameObject* parent :
             {stage->HLSlicesRuntimeParent.Get(), stage->ActAnimEffectOnTileRuntimeParent.Get()})
            if (parent)
                for (auto& child : parent->children()) eng::Tweens::Kill(child.get());
        eng::Tweens::Kill(stage);
        // Comes last, because the things and effect parents walked above are reached through the
        // stage.
        eng::Destroy(stage->gameObject());
    }
    // Cleared straight away, so the fight queries stop answering with the old stage.
    FTStage = nullptr;
}

int GamePlayCtrl::CalculateSoulOrbsToGet() const {
    // The ended run once the run controller is gone.
    GameSessionData* sess = GetSessionData() ? GetSessionData() : lastPlaySessData.get();
    if (!sess) return 0;
    int orbs = sess->SoulOrbsTemp;
    // The bonus is a percentage rounded half to even: 105 orbs with a sum of 10 percent give 10.5,
    // which becomes 10, for 115 in all. Below level 1, or with a sum below 1, the orbs stay as
    // they are.
    if (sess->DifficultyV2Lv >= 1 && GameAPPGlobal::Conf_DifficultyV2) {
        int p = GameAPPGlobal::Conf_DifficultyV2->GetSumExtraSoulOrbPercent(sess->DifficultyV2Lv);
        if (p >= 1) orbs += RoundUtil::HalfToEven(static_cast<float>(orbs * p) / 100.0f);
    }
    return orbs < 0 ? 0 : orbs;
}

void GamePlayCtrl::ReceiveOrbs() {
    // Must run once per run: the session's orbs are not used up here, so a second call would add
    // them again.
    if (auto* profile = GetProfileData()) profile->AddSoulOrbs(CalculateSoulOrbsToGet());
    eng::Log::Info("GameOver,获得魂球" + std::to_string(CalculateSoulOrbsToGet()));
}

// isNormalOver marks a run played to its win or defeat, with isPassed telling which; otherwise the
// run was broken off, or dropped for a reset if isForReset is set. The order matters: the stage is
// cleared, the state is kept as the last session, the records are written from it, and the
// controller goes at the end.
void GamePlayCtrl::RunGameOver(bool isNormalOver, bool isPassed, bool isForReset) {
    IsGamePlaying = false;
    EndFightStage();
    // Whichever way the run ends, the tutorial's overlay and its tip don't outlive it.
    HideTutorialMonitor();
    // Read now, since the number lives in the controller and both the journal and the records need
    // it.
    const int chapterNo = ModeNormalCtrl ? ModeNormalCtrl->ChapterNo : 0;
    // An end that no screen began (a run's HP set below 1 outside a fight) is journalled here.
    if (isNormalOver)
        GameInterruptSaveLoad::BeginRunEnd(GameInterruptSaveLoad::ERunEndKind::RecordsOnly, isPassed, chapterNo);
    LetCurrSessAsLastOne();
    if (!lastPlaySessData) {
        eng::Log::Warning("RunGameOver without a run");
        return;
    }
    RecordRunEnd(isNormalOver, isPassed, isForReset, chapterNo);
    // Marked only after the recording has returned, so a kill in the middle leaves the step open
    // for FinishPendingRunEnd at the next start.
    if (isNormalOver) GameInterruptSaveLoad::MarkRunEndStep(GameInterruptSaveLoad::ERunEndStep::Recorded);
    // From here on only lastPlaySessData holds the run's state, which is why
    // CalculateSoulOrbsToGet falls back to it.
    if (ModeNormalCtrl) eng::DestroyImmediate(ModeNormalCtrl->gameObject());
    ModeNormalCtrl = nullptr;
}

void GamePlayCtrl::HideTutorialMonitor() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    if (UITutorialMonitor* monitor = canvas ? canvas->TutorialMonitor.Get() : nullptr) monitor->Hide();
}

// Writes a run's end into the profile, the profile's statistics, the global statistics and the
// achievements. Each store may be absent and is tested separately, so one that is missing does not
// hold up the others.
void GamePlayCtrl::RecordRunEnd(bool isNormalOver, bool isPassed, bool isForReset, int chapterNo) {
    GameProfileData* profile = GetProfileData();
    GameSessionData* sess = lastPlaySessData.get();
    if (!sess) return;
    int lv = sess->DifficultyV2Lv;
    // References into the session, so lastPlaySessData must not be replaced before this method is
    // done.
    const std::string& charKey = sess->CharactorNameKey;
    const std::string& classKey = sess->CharactorCategoryKey;
    GameStatCollectorORV* pstat = profile ? profile->ProfileStat.get() : nullptr;
    using Dyn = GameStatCollectorGLB::EGlbStatDynKeys;
    auto countGlb = [&](Dyn key) {
        if (StatGLB) StatGLB->AddStatDynmc(key, charKey, 1);
    };
    // Shared by normal ends and broken-off runs; a reset passes null to the profile instead and
    // adds nothing to the boss statistics.
    auto saveMetConfs = [&] {
        if (profile) {
            profile->SaveLastPlayEliteConfs(&sess->InSessStat.MetEliteConfGONames);
            profile->SaveLastPlayBossConfs(&sess->InSessStat.MetBossConfGONames);
        }
        if (pstat) pstat->AddMetBossConfStatBatch(&sess->InSessStat.MetBossConfGONames);
    };

    if (isNormalOver) {
        ReceiveOrbs();
        saveMetConfs();
        if (isPassed) {
            if (profile) profile->CleanLegacy();
            // A win at level 0 does not raise the highest passed level but still earns the
            // achievements and win count below. A win at a negative level gets neither.
            if (lv >= 1 && pstat) pstat->CheckAndSaveMaxPassedDifficultyV2Level(charKey, classKey, lv);
            if (lv >= 0) {
                if (AchGLB) AchGLB->UnlockAchievement("ACH_WIN_" + LocTextUtil::ToUpper(charKey));
                countGlb(Dyn::CNT_CHRCTR_xxx_WIN);
                DealAchAndStatAtWin();
                if (sess->ItemUseCnt == 0 && AchGLB) AchGLB->UnlockAchievement("ACH_NOT_USE_ITEM");
                if (!sess->Chapter3BossName.empty() && pstat)
                    pstat->AddCharactorChapter3BossKillCnt(charKey, sess->Chapter3BossName);
            }
        } else {
            // A lost run leaves its session and chapter as the legacy, whereas a win clears it
            // above.
            if (profile) profile->SaveLastPlayLegacy(sess, chapterNo);
            countGlb(Dyn::CNT_CHRCTR_xxx_DEFEAT);
        }
        // Only runs played to their end enter the history; broken-off and reset ones do not.
        GamePlayHistory::Instance()->SavePlayRecord(isPassed);
    } else {
        if (isForReset) {
            if (profile) {
                profile->SaveLastPlayEliteConfs(nullptr);
                profile->SaveLastPlayBossConfs(nullptr);
            }
        } else {
            saveMetConfs();
        }
        if (profile) profile->SaveLastPlayLegacy(nullptr, -1);
        // Resets are counted here too, so this number covers every run that did not end normally.
        countGlb(Dyn::CNT_CHRCTR_xxx_BREAK);
    }

    if (pstat) {
        // A broken-off run counts as a loss for the character and class, although it has no defeat
        // count above. A reset counts as neither unless it is flagged as passed, and a pass at a
        // negative level also counts as neither.
        if (isPassed && lv >= 0) {
            pstat->AddCharactorWinOrLose(charKey, true);
            pstat->AddClassWinOrLose(classKey, true);
            std::vector<GameStatCollectorORV::CardWinKeys> cards;
            if (sess->CardBackpack)
                for (auto& c : sess->CardBackpack->allCards) {
                    if (!c) continue;
                    // One entry is made per card in the backpack, so two copies of a card give two
                    // entries. Related cards without a key are left out.
                    GameStatCollectorORV::CardWinKeys keys{c->Base.LocNameKey, {}};
                    for (const auto& rel : c->Base.RelCardsInfo)
                        if (!rel.Key.empty()) keys.RelCardKeys.push_back(rel.Key);
                    cards.push_back(std::move(keys));
                }
            pstat->AddCardWinListStat(&cards);
        } else if (!isPassed && !isForReset) {
            pstat->AddCharactorWinOrLose(charKey, false);
            pstat->AddClassWinOrLose(classKey, false);
        }
        // Runs for every kind of ending, resets included.
        pstat->RecCharactorPlayEndStat(sess);
    }

    // Saved once at the end, so a single write per store carries all the changes made above.
    if (pstat && pstat->io) pstat->io->RunPersistence();
    if (StatGLB && StatGLB->io) StatGLB->io->RunPersistence();
}

void GamePlayCtrl::DealAchAndStatAtWin() {
    GameSessionData* sess = lastPlaySessData.get();
    if (!sess || !AchGLB) return;
    // A set, so copies of a card count once: six copies of one card are a single key and do not
    // reach the six different ones asked for below.
    std::set<std::string> mdlKeys;
    if (sess->CardBackpack)
        for (auto& c : sess->CardBackpack->allCards)
            if (c && c->IsAttMdlCard()) mdlKeys.insert(c->Base.LocNameKey);
    if (sess->CharactorNameKey == "Warrior_Hero" && mdlKeys.size() >= 6) AchGLB->UnlockAchievement("ACH_HERO_MDLS");
    // Also holds when there is no backpack at all, since the set is then empty.
    if (sess->CharactorCategoryKey == "Warrior" && mdlKeys.empty()) AchGLB->UnlockAchievement("ACH_WARRIOR_PASS_NOMDL");
    // 2400 seconds are 40 minutes. Rounding half to even lets 2400.5 still pass as 2400, while
    // 2400.6 becomes 2401 and misses.
    if (RoundUtil::HalfToEven(sess->GetPlayDuration()) <= 2400) AchGLB->UnlockAchievement("ACH_PASS_IN_40MIN");
}
