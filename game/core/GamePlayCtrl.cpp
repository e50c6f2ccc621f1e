/*
 * Brings the main scene up. Awake sets up the saved data, the configuration and the statistics in
 * one go, then opens the loading panel and starts two routines. One runs the configuration effects
 * and loads the soul orbs shop's nodes; the other preloads templates and sprites and ends in
 * StartGame, which trades the loading panel for the cover. Update keeps the focus clock apart from
 * all this.
 */
#include "game/core/GamePlayCtrl.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "engine/services/Application.h"
#include "engine/services/Audio.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameInitConfigEffect.h"
#include "game/core/GridMapUtils.h"
#include "game/core/MouseCursorCtrl.h"
#include "game/persistence/GameAppData.h"
#include "game/persistence/GameStatCollectorGLB.h"
#include "game/persistence/GameStatIOLocalFile.h"
#include "game/ui_fight/UIGameCanvas.h"
#include "game/ui_fight/UIPanel.h"
#include "game/ui_menus/UIPanelCover.h"
#include "game/ui_run/UIPanelSoulOrbsShop.h"

namespace {
const char* kTemplateFolders[] = {"Prefabs/ActionAnimEffectOnTile", "Prefabs/ActionEffectContainers",
                                  "Prefabs/FXEffectInStage",        "Prefabs/HighlightTileSlicesV3",
                                  "Prefabs/OnBodyDispEffects",      "Prefabs/UI"};
const char* kSpriteFolders[] = {"Sprites/BuffDebuff",       "Sprites/EnemyPlan",         "Sprites/UI/Achievements",
                                "Sprites/UI/Awards",        "Sprites/UI/Encounter",      "Sprites/UI/Item",
                                "Sprites/UI/LegendArtifact", "Sprites/UI/MultiKill",     "Sprites/UI/SessState",
                                "Sprites/UI/Talent",        "Sprites/UI/Weather",        "Sprites/UI/Card/V3",
                                "Sprites/UI/Card/V3/ActIcons", "Sprites/UI/Card/V3/ZoneTips"};
}  // namespace

void GamePlayCtrl::Awake() {
    MixerGroup = eng::AudioMixer::Master();
    // The app data is initialised first, as the launch count below is added to it.
    GameAppData::Instance()->Init();
    InitGlobalThings();
    GameAppData::Instance()->AddStatCnt(GameAppData::EStatSaveKey::AppLaunch, 1);

    StatGLB = std::make_shared<GameStatCollectorGLB>();
    StatGLB->InitLoad(std::make_shared<GameStatIOLocalFile>("GLBGameStat.stat"));
    eng::Log::Info("Init Stat As File Env");

    if (auto* canvas = UIGameCanvas::Instance()) canvas->OpenPanelByGOName("UIPanelAppLoading");
    // The sprite cursor stays off during loading; StartGame turns it on again.
    if (auto* cursor = MouseCursorCtrl::Instance()) cursor->EnableSpriteCursor(false);

    // This routine waits one frame and the preloading waits three, so the configuration effects
    // run before the first folder is read.
    StartRoutine(IEnmRunConfigEffectInit());
    StartRoutine(PreloadResources());
}

void GamePlayCtrl::InitGlobalThings() {
    GameAPPGlobal::Init();
    GridMapUtils::SetMapEdge(Crdnt{0, 7}, Crdnt{0, 7});
}

void GamePlayCtrl::Update() {
    // Counts frames, not measured time: at a target rate of 60, 120 focused updates add 2 seconds.
    // Updates without focus add nothing.
    if (eng::Application::isFocused())
        focusDuration += 1.0f / static_cast<float>(eng::Application::targetFrameRate());
}

eng::Routine GamePlayCtrl::IEnmRunConfigEffectInit() {
    co_await eng::NextFrame{};
    GameInitConfigEffect::RunConfigEffectInit();
    if (auto* canvas = UIGameCanvas::Instance(); canvas && canvas->SoulOrbsShop) canvas->SoulOrbsShop->LoadNodes();
}

eng::Routine GamePlayCtrl::PreloadResources() {
    co_await eng::NextFrame{};
    co_await eng::NextFrame{};
    co_await eng::NextFrame{};
    // There is no wait inside the loop, so all template folders are loaded within a single frame;
    // the sprite folders below likewise. A folder added to either table lengthens that one frame.
    for (const char* folder : kTemplateFolders)
        for (auto& name : eng::Resources::ListFolder(folder, ".json")) eng::Templates::Preload(std::string(folder) + "/" + name);
    co_await eng::NextFrame{};
    for (const char* folder : kSpriteFolders)
        for (auto& name : eng::Resources::ListFolder(folder, ".png")) eng::Sprite::Load(std::string(folder) + "/" + name);
    co_await eng::NextFrame{};
    // Comes last, so the loading panel stays open until both tables have been worked through.
    StartGame();
}

void GamePlayCtrl::StartGame() {
    auto* canvas = UIGameCanvas::Instance();
    // The canvas, its panels and the cursor are each optional: a missing one is skipped and the
    // other steps still run.
    if (canvas && canvas->PanelAppLoading) canvas->PanelAppLoading->ClosePanel();
    if (auto* cursor = MouseCursorCtrl::Instance()) cursor->EnableSpriteCursor(true);
    if (canvas && canvas->PanelCover) canvas->PanelCover->PlayOpeningAnimation();
}
