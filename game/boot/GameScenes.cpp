/*
 * Registers the component classes and the two scene builders with the engine, and connects the
 * game's rule code to the screens that answer it. RegisterGameScenes registers the components
 * first, and that step also runs WireFightScreen, so the classes and interface implementations are
 * in place before a builder is handed over. The wiring passes objects by address through Use
 * calls. Persistence gets an adapter defined here, which looks the canvas up on each call and
 * keeps no pointer to it. A builder that misses a template logs the error and carries on with its
 * remaining steps.
 */
#include "game/boot/GameScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/services/Localization.h"
#include "game/artifacts_items/LegendArtifactHooks.h"
#include "game/artifacts_items/LAEffectDealerTables.h"
#include "game/artifacts_items/LogicEffectItemHold.h"
#include "game/behaviour_series/BehaviourSeriesTables.h"
#include "game/boot/AppInitCtrl.h"
#include "game/cards/CardFightQueries.h"
#include "game/cards/CardPlayScreen.h"
#include "game/combatants/ClassFightTable.h"
#include "game/cards/CardTileEffects.h"
#include "game/cards/CardTables.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/EnemyDisplays.h"
#include "game/combatants/FightItemBar.h"
#include "game/combatants/HandStates.h"
#include "game/combatants/PlayerScreen.h"
#include "game/combatants/PlayPreviews.h"
#include "game/core/CoreComponents.h"
#include "game/core/GamePlayCtrl.h"
#include "game/creatures/CreatureDisplays.h"
#include "game/creatures/CreatureTables.h"
#include "game/fight/FightComponents.h"
#include "game/fight/FightFloorThings.h"
#include "game/fight/RoundServices.h"
#include "game/floor_things/FloorThingsTables.h"
#include "game/holding_states/HSDisplays.h"
#include "game/holding_states/HSFight.h"
#include "game/holding_states/HSHand.h"
#include "game/holding_states/HoldingStateTables.h"
#include "game/logic_effects/EffectsHand.h"
#include "game/logic_effects/LEA_PlantTimebomb.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/map/FightScreenView.h"
#include "game/map/FightTips.h"
#include "game/map/MapActorWalkPathfinder.h"
#include "game/map/MapComponents.h"
#include "game/map/MapRotateListeners.h"
#include "game/map/ThingDisplays.h"
#include "game/persistence/PersistenceScreens.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_fight/hand/HandPlayerJoin.h"
#include "game/ui_fight/panel/FightScreenJoin.h"
#include "game/ui_kit/SmallComponents.h"
#include "game/ui_fight/panel/FloatingTips.h"
#include "game/ui_fight/panel/GridOptions.h"
#include "game/ui_menus/MenuScreenTables.h"
#include "game/combatants/PlayerHooks.h"
#include "game/ui_run/UITutorialMonitor.h"
#include "game/ui_run/ArtifactScreens.h"
#include "game/ui_run/RunScreenTables.h"
#include "game/ui_menus/UIInGameAchTipCtrl.h"
#include "game/ui_run/UILAFragProgress.h"
#include "game/ui_run/UILAPickListCtrl.h"

// Asks for the registered canvas first and searches by type when there is none. The result is null
// when neither finds a canvas or when the canvas has no alert manager set, so callers must test
// it.
UIAlertMgr* GameAlertMgr() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    if (!canvas) canvas = eng::SceneManager::FindObjectOfType<UIGameCanvas>();
    return canvas ? canvas->AlertMgr.Get() : nullptr;
}

namespace {
// The stores' and the run state's screens are the canvas's widgets; an achievement unlock is the
// canvas's pop-up.
class CanvasPersistenceScreens final : public PersistenceScreens {
public:
    // Without a canvas the request is dropped: nothing is queued for a canvas that appears later.
    void OpenPanel(const std::string& name) override {
        if (auto* canvas = UIGameCanvas::Existing()) canvas->OpenPanelByGOName(name);
    }
    void ShowLAFragProgress(int from, int to, int max) override {
        UIGameCanvas* canvas = UIGameCanvas::Existing();
        // The canvas is tested before its member is read, so a missing canvas and an unset widget
        // both end as a null f and no call.
        if (UILAFragProgress* f = canvas ? canvas->LAFragPrgress.Get() : nullptr) f->ShowProgress(from, to, max, {});
    }
    // A caller that waits for the player's choice has to ask this first, because
    // ShowLAAwardsToPick returns without ever calling onConfirmed when there is no list.
    bool HasLAPickList() override { return PickList() != nullptr; }
    void ShowLAAwardsToPick(const std::vector<LAPtr>& laList, std::function<void(LAPtr)> onConfirmed) override {
        if (UILAPickListCtrl* pick = PickList()) pick->ShowLAAwardsToPick(laList, std::move(onConfirmed));
    }
    void ShowAchievementUnlock(const std::string& key, const std::string& keyDesc) override {
        UIGameCanvas* canvas = UIGameCanvas::Existing();
        if (UIInGameAchTipCtrl* tips = canvas ? canvas->InGameAchTipCtrl.Get() : nullptr)
            tips->ShowAchievementUnlock(key, keyDesc);
    }

private:
    // Shared by the query and the show call, so both judge the list's presence by the same test.
    static UILAPickListCtrl* PickList() {
        UIGameCanvas* canvas = UIGameCanvas::Existing();
        return canvas ? canvas->LAPickListCtrl.Get() : nullptr;
    }
};
}  // namespace

// Use takes an address, so the object behind it must stay alive for as long as the interface can
// be called. An implementation added here needs static or equally long lifetime, not a plain
// local.
void WireFightScreen() {
    JoinHandToPlayer();
    ThingDisplays::Use(&FightScreenThingDisplays());
    PlayPreviews::Use(&FightScreenPreviews());
    FightTips::Use(&FightScreenTips());
    EnemyDisplays::Use(&FightScreenEnemyDisplays());
    CreatureDisplays::Use(&FightScreenCreatureDisplays());
    HSDisplays::Use(&FightScreenHSDisplays());
    HandStates::Use(&FightScreenHandStates());
    FightItemBar::Use(&FightScreenItemBar());
    PlayerScreen::Use(&FightScreenPlayerPanel());
    HSHand::Use(&FightScreenHSHand());
    EffectsHand::Use(&FightScreenEffectsHand());
    ClassFightTable::Use(&FightScreenClassTable());
    CardFightQueries::Use(&FightScreenCardQueries());
    HSFight::Use(&FightScreenHSFight());
    HSFloorThings::Use(&FloorThingsForDealers());
    FightFloorThings::Use(&FloorThingsForFight());
    RoundServices::Use(&FightScreenRoundServices());
    FightScreenView::Use(&FightScreenViewOfScreen());
    CardPlayScreen::Use(&FightScreenCardPlay());
    CardTileEffects::Use(&LogicEffectTileEffects());
    MapWalkerQueries::Use(&CreatureWalkerQueries());
    TileOptions::Use(&FightScreenTileOptions());
    MapRotateListeners::Use(&FightRotateListeners());
    LegendArtifactHooks::Use(&FightRowLAFlash());
    PlayerRunServices::Use(&TutorialRunServices());
    // A function-local static is built on the first call and lives until the program ends, so the
    // pointer given to Use stays valid after this function returns. A second call would pass the
    // same object again.
    static CanvasPersistenceScreens persistenceScreens;
    PersistenceScreens::Use(&persistenceScreens);
}

void RegisterGameComponents() {
    // Each folder registers its own components, a folder after those it builds on.
    RegisterCoreComponents();
    RegisterMapComponents();
    RegisterCreatureComponents();
    RegisterCombatantsComponents();
    RegisterFloorThingsComponents();
    RegisterCreatureTables();
    RegisterBehaviourSeriesTables();
    RegisterFightComponents();
    RegisterHoldingStateTables();
    RegisterCardTables();
    RegisterLogicEffectTables();
    RegisterItemTables();
    RegisterArtifactDealerTables();
    AppInitCtrl::RegisterComponent();
    UIGameCanvas::RegisterComponents();
    RegisterSmallComponents();
    RegisterRunScreenComponents();
    RegisterMenuScreenComponents();
    // Placed after the screens' components and before the two run controllers, so those
    // controllers register with the fight interfaces already set.
    WireFightScreen();
    NormalModeCtrl::RegisterComponent();
    PathMapV3Ctrl::RegisterComponents();
}

// The components go first because the templates instantiated below name those classes.
void RegisterGameScenes() {
    RegisterGameComponents();
    eng::SceneManager::RegisterScene("BootScene", [](eng::Scene&) {
        if (!eng::Templates::Instantiate("Prefabs/UI/BootCanvas")) eng::Log::Error("the boot screen is missing");
    });
    // The order is cameras, event system, canvas, controller. A failed template does not stop the
    // ones after it, so the log can show more than one missing piece from a single load.
    eng::SceneManager::RegisterScene("MainScene", [](eng::Scene&) {
        if (!eng::Templates::Instantiate("Prefabs/GameCameras")) eng::Log::Error("the game cameras are missing");
        // The UI's pointer handling is the engine's; the fight's map input finds it by this name.
        eng::GameObject::Create("EventSystem");
        if (!eng::Templates::Instantiate("Prefabs/UI/UIGameCanvas")) eng::Log::Error("the game canvas is missing");
        // The returned instance is not used: the call is made so that the controller exists once
        // the scene is built. It comes last, when the canvas has already been instantiated.
        GamePlayCtrl::Instance();
    });
}
