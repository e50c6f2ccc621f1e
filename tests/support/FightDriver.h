#pragma once
// Plays one normal fight (chapter one's unless asked) of the running game as a player would,
// through injected input only: the main scene as the game loads it, a new run of a character with no resets left, a
// normal stage generated from a seed and opened by the run controller, then taps on the first
// start cell, on usable hand cards and on cells of their zones, and F to end the turn (or, for
// a player with a pointer only, the End turn button), until the fight ends and its stage is
// gone. It plays to win, reading the board as a player reads the screen: each card's play is
// judged by what the hover shows on the creatures (damage, defence, the death tip) and the best
// one taken first; defence counts while the enemies' plans threaten the player's cell beyond
// the defence held; with nothing in reach it walks toward the enemies, and with walk points left
// after the cards to the cell the plans threaten least (a wizard first). At the fight-won panel
// it takes the awards a click grants and the first attack card of the card pick.
//
// It records what the end of the fight reached (award and death screens, the fight-won
// dealers, history records, death counts, the legacy) and every fault: a stall (a round that
// does not move on within a bound of game time, the round loop's watchdog), a turn that could
// not be ended, a fight that outlasts its game-time bound, objects left in the scene after it.
// No test framework here: the gtest case and the soak program both read the report.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/services/Application.h"
#include "engine/services/Crypto.h"
#include "engine/services/SaveFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/artifacts_items/LAEffectDealer.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/persistence/ErrorReporter.h"
#include "game/boot/GameScenes.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/MagePlayerCtrl.h"
#include "game/creatures/NeutralCreature.h"
#include "game/combatants/EnemyIntent.h"
#include "game/combatants/Player.h"
#include "game/creatures/ActorActMgr.h"
#include "game/combatants/PlayerHooks.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameCameraCtrl.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/GamePlayObjPool.h"
#include "game/core/GameSoundFXLib.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/core/PoolFactory.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTChargingPile.h"
#include "game/floor_things/OFTPickable.h"
#include "game/floor_things/StepOnTraps.h"
#include "game/floor_things/OFTTrap.h"
#include "game/floor_things/TrapPopDarkMage.h"
#include "game/map/HighlightTiles.h"
#include "game/map/FightScreenView.h"
#include "game/ui_fight/cards/UICardPickCtrlUtil.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/map/StageGenerator.h"
#include "game/persistence/GamePlayHistory.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorGLB.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/cards/UICardV3View.h"
#include "game/ui_fight/cards/UIItemRmvSelection.h"
#include "game/ui_fight/cards/UIItemV3.h"
#include "game/ui_fight/cards/UIItemV3UsageCtrl.h"
#include "game/ui_fight/panel/UIEnemyDetail.h"
#include "game/ui_fight/hand/UICardPlayCtrlV3.h"
#include "game/ui_fight/panel/ChargePileUpgrade.h"
#include "game/ui_fight/panel/FightDisplays.h"
#include "game/ui_fight/panel/TricksterEditMenus.h"
#include "game/ui_kit/Tabs.h"
#include "game/ui_kit/UIConfirm.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_menus/UIPanelCover.h"
#include "game/ui_run/UICardAwardPickV3Ctrl.h"
#include "game/ui_run/UICardV3Pickers.h"
#include "game/ui_run/UIDialogCtrl.h"
#include "game/ui_run/UILAFragProgress.h"
#include "game/ui_run/UIPanelLevelComplete.h"
#include "game/ui_run/UIStageAwardCategoryCtrl.h"
#include "game/ui_run/UIStageAwardCategoryItem.h"
#include "support/CellPoint.h"
#include "support/PreviewTap.h"
#include "support/UiClicks.h"

namespace fight_driver {

// The application as it starts for a driver: the engine reset (then `onReset`), the assets and
// the save folder, the tests' quick key derivation (or, for a folder the game itself must open
// afterwards, the game's own), and the log kept off stderr.
inline void ResetApplication(const std::filesystem::path& assets, const std::filesystem::path& saveDir,
                             const std::function<void()>& onReset, bool gameKeyDerivation = false) {
    eng::Engine::Reset();
    if (onReset) onReset();
    eng::Resources::SetRoot(assets.string());
    eng::Application::SetSaveDir(saveDir);
    eng::SaveFile::SetKdfIterations(gameKeyDerivation ? eng::crypto::kVersion1Iterations : 1000);
    eng::Log::SetStderrEnabled(false);
}

// Counts the fight-won dealer through the artifact trigger it raises first.
inline int stageWinTriggers = 0;
class StageWinCounter : public LAEffectDealer {
public:
    void RunEffects() override { ++stageWinTriggers; }
};

inline const std::vector<std::string>& Characters() {
    static const std::vector<std::string> all = {"Warrior_Hero",     "Warrior_Berserker", "Warrior_Defense",
                                                 "Warrior_Vagrant",  "Wizard_Normal",     "Wizard_Fire",
                                                 "Wizard_Lightning", "Trickster_FS"};
    return all;
}

// An item that heals the run's HP, used from the bar without a target.
inline bool HealsTheRun(const ItemsV3Define& item) {
    return item.LogicEffOnNoneFT && item.LogicEffOnNoneFT->ClassName.rfind("LE_SessHP", 0) == 0;
}

// The lightning wizard's free charging post: planted near the wizard, it gives a point back at
// the start of every turn the wizard ends within its reach.
inline constexpr const char* kChargingPostCard = "pc_c2B_skl_plantChargingPileFree";

// What a card is worth to a player choosing it for the deck (an award, a store, an upgrade):
// its damage and defence for each action point, an attack above the rest (the fights are won by
// damage), the points it gives back counted as plays (a wizard's mana).
inline double CardWorth(const CardV3Define& c, const std::string& character) {
    const int back = std::max(0, c.GetPropAPRegenValToSelf());
    const int dmg = std::max(0, c.GetRuntimeConstAttDamageToTargetActor());
    const int def = std::max(0, c.GetBaseDispDefenseValToSelf());
    // The lightning wizard has only three mana cards and every strike costs a point: each point
    // a card costs past what it gives back counts against it, its free post (a point every turn
    // for the rest of the fight) is worth most and its static charge next (the blacksmith's
    // upgrade makes it give two).
    if (character == "Wizard_Lightning") {
        if (c.Base.LocNameKey == kChargingPostCard) return 14;
        if (c.Base.LocNameKey == "pc_c2B_def_elecMP") return 12;
        const int points = c.Base.APCostVal;
        return (dmg + def * 0.7) / std::max(1, points) + 4.0 * (back - points) + 3;
    }
    const int cost = std::max(1, c.Base.APCostVal - back);
    double worth = (dmg + def * 0.7 + back * 4.0) / cost;
    if (c.Base.MainType == ECardMainType::Attack) worth += 3;
    // A wizard's deck runs dry of points first: a card that costs more than two is worth less.
    if (character.rfind("Wizard", 0) == 0 && c.Base.APCostVal > 2) worth -= 2;
    return worth;
}

// A dialogue line on the canvas is tapped on, as a player reads on: true when one was.
inline bool TapThroughDialogue(float frameSeconds) {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    UIDialogCtrl* dialog = canvas ? canvas->DialogCtrl.Get() : nullptr;
    if (!dialog || !dialog->IsPlaying()) return false;
    eng::GameObject* area = dialog->gameObject()->Find(dialog->InputAreaPath);
    if (!area || !area->activeInHierarchy()) return false;
    UiClickOrTap(area, false);
    for (int i = 0; i < 2; ++i) eng::Engine::Step(frameSeconds);
    return true;
}

// An extra tutorial tip is closed by its button, as a player reads on: true when one was shown.
// The list picker a card's play or an encounter waits on: its first card taken (a card view it
// opened closed first); without a card, its cancel. What was taken ("nothing to take" for the
// cancel), or empty when no picker shows.
inline std::string AnswerListPicker(float frameSeconds) {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    UICardV3ListPicker* pick = canvas ? canvas->CardV3ListPicker.Get() : nullptr;
    if (!pick || !pick->gameObject()->activeInHierarchy()) return {};
    if (UICardV3View* view = canvas->CardV3View.Get(); view && view->gameObject()->activeInHierarchy())
        view->gameObject()->SetActive(false);
    std::shared_ptr<CardV3Define> first;
    if (pick->SlotsParent)
        for (auto& c : pick->SlotsParent->children())
            if (auto* slot = c->GetComponent<UIPlayerCardV3Slot>(); !first && slot && slot->PlayerCardV3)
                first = slot->PlayerCardV3->CardDefine;
    const std::string taken = first ? first->Base.LocNameKey : "nothing to take";
    if (first)
        pick->OnConfirm(first);
    else
        pick->CancelPick();
    for (int i = 0; i < 2; ++i) eng::Engine::Step(frameSeconds);
    return taken;
}

// The deck's removal panel (a store's service, an encounter's, an artifact's, one taken from
// the award panel too): the card worth least goes, a card view it opened closed first; with no
// card listed, its cancel, or closed. True when the panel was open.
inline bool AnswerCardRemoval(float frameSeconds, const std::string& character) {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    UICardV3Remove* remove = canvas ? canvas->CardV3Remove.Get() : nullptr;
    if (!remove || !remove->gameObject()->activeInHierarchy()) return false;
    if (UICardV3View* view = canvas->CardV3View.Get(); view && view->gameObject()->activeInHierarchy())
        view->gameObject()->SetActive(false);
    std::shared_ptr<CardV3Define> weakest;
    for (const auto& c : remove->ListedCards())
        if (c && (!weakest || CardWorth(*c, character) < CardWorth(*weakest, character))) weakest = c;
    if (weakest)
        remove->OnConfirmRemove(weakest);
    else if (eng::GameObject* cancel = remove->GOCancelBtn.Get(); cancel && cancel->activeInHierarchy())
        UiClickOrTap(cancel, false);
    else
        remove->CloseMe();
    for (int i = 0; i < 2; ++i) eng::Engine::Step(frameSeconds);
    return true;
}

inline bool CloseExtraTip(float frameSeconds) {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    auto* panel = canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
    ExtraTutCtrl* tut = panel ? panel->ExtraTut.Get() : nullptr;
    if (!tut || !tut->gameObject()->activeInHierarchy()) return false;
    eng::GameObject* close = nullptr;
    for (auto& c : tut->gameObject()->children())
        if (c->activeSelf() && c->Find("BtnClose")) close = c->Find("BtnClose");
    if (close)
        UiClickOrTap(close, false);
    else
        tut->CloseMe();  // a tip name no child has: nothing to tap
    for (int i = 0; i < 2; ++i) eng::Engine::Step(frameSeconds);
    return true;
}

// An item picked up with every slot full asks which to give up: cancelled when it may be, else
// the new item used at once when it can be, else the first item of the bar given up. True when
// the dialog was open.
inline bool PassItemReplace(float frameSeconds) {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    UIItemRmvSelection* sel = canvas ? canvas->ItemRmvSelection.Get() : nullptr;
    if (!sel || !sel->gameObject()->activeInHierarchy()) return false;
    auto shown = [](const eng::GameObject* go) { return go && go->activeInHierarchy(); };
    auto tap = [frameSeconds](eng::GameObject* go) {
        UiClickOrTap(go, false);
        for (int i = 0; i < 2; ++i) eng::Engine::Step(frameSeconds);
    };
    if (UIConfirm* ask = canvas->Confirm.Get(); ask && shown(ask->gameObject()) && ask->TxtConfirm) {
        tap(ask->TxtConfirm->gameObject()->parent());
        return true;
    }
    if (shown(sel->GOBtnCancel.Get())) {
        tap(sel->GOBtnCancel.Get());
        return true;
    }
    if (sel->NewItemSlot && sel->currSelectedItem.Get() != sel->NewItemSlot.Get() && sel->NewItemSlot->ItemInSlot) {
        tap(sel->NewItemSlot->BG ? sel->NewItemSlot->BG.Get() : sel->NewItemSlot->gameObject());
        if (shown(sel->GOBtnUse.Get())) tap(sel->GOBtnUse.Get());
        return true;
    }
    if (shown(sel->GOBtnUse.Get())) {
        tap(sel->GOBtnUse.Get());
        return true;
    }
    for (auto& slot : sel->BackpackItemSlots)
        if (slot && slot->ItemInSlot) {
            tap(slot->BG ? slot->BG.Get() : slot->gameObject());
            if (shown(sel->GOBtnRmv.Get())) tap(sel->GOBtnRmv.Get());
            return true;
        }
    return true;
}

// The trickster's menus, as a player answers them: the edit or nature-power menu takes its first
// shown tab and its confirm, the direction picker its first arrow. True when one was shown.
inline bool AnswerTricksterMenus(float frameSeconds) {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    auto* panel = canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
    if (!panel) return false;
    auto shown = [](const eng::Ref<eng::GameObject>& go) { return go && go->activeInHierarchy(); };
    eng::GameObject* menu = shown(panel->TricksterEditTrapPanel) ? panel->TricksterEditTrapPanel.Get()
                            : shown(panel->TricksterNaturePwr)   ? panel->TricksterNaturePwr.Get()
                                                                 : nullptr;
    if (menu) {
        auto* tabs = menu->GetComponentInChildren<UITabGroupCtrl>();
        UITab* first = tabs && !tabs->Tabs.empty() ? tabs->Tabs.front().Get() : nullptr;
        if (first) UiClickOrTap(first->gameObject(), false);
        if (first && !tabs->CurrentSelected) first->SelectTab();  // a tap something in front took
        if (eng::GameObject* ok = menu->Find("MenuTrans/BtnConfirm")) UiClickOrTap(ok, false);
        auto* edit = menu->GetComponent<UITricksterEditTrapPanel>();
        auto* power = menu->GetComponent<UITricksterNaturePwr>();
        if (menu->activeInHierarchy()) edit ? edit->ConfirmOperation() : power->ConfirmOperation();
        // Nothing to choose: cancelled, as a player leaves a menu that offers nothing.
        if (menu->activeInHierarchy()) edit ? edit->Cancel() : power->Cancel();
    } else if (shown(panel->TricksterTriggerDirectional)) {
        if (eng::GameObject* arrow = panel->TricksterTriggerDirectional->Find("MenuParent/Dir0"))
            UiClickOrTap(arrow, false);
        if (panel->TricksterTriggerDirectional->activeInHierarchy())
            panel->TricksterTriggerDirectional->GetComponent<UITricksterTriggerDirectional>()->ConfirmThisDirection(0);
    } else {
        return false;
    }
    for (int i = 0; i < 2; ++i) eng::Engine::Step(frameSeconds);
    return true;
}

// The charging-post upgrade picker (it has no cancel) takes its first option: true when it was
// shown. While it is shown the board takes no input, so it comes before a cell choice.
inline bool PassPostPicker(float frameSeconds) {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    auto* panel = canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
    eng::GameObject* pickerGo = panel ? panel->ChargePileUpgradeCtrl.Get() : nullptr;
    if (!pickerGo || !pickerGo->activeInHierarchy()) return false;
    auto* picker = pickerGo->GetComponent<UIChargePileUpgradeCtrl>();
    if (!picker || picker->Options.empty()) return false;
    if (eng::GameObject* btn = picker->Options.front()->gameObject()->Find("Btn")) UiClickOrTap(btn, false);
    if (eng::GameObject* ok = pickerGo->Find("BtnConfirm")) UiClickOrTap(ok, false);
    for (int i = 0; i < 2; ++i) eng::Engine::Step(frameSeconds);
    return true;
}

// The fragment forge, shown after every fragment gain, is left by its leave control: true when
// it was shown.
inline bool LeaveForge(float frameSeconds) {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    UILAFragProgress* forge = canvas ? canvas->LAFragPrgress.Get() : nullptr;
    if (!forge || !forge->gameObject()->activeInHierarchy()) return false;
    eng::GameObject* leave = forge->GOBtnKeepAndLeave.Get();
    if (leave && leave->activeInHierarchy())
        UiClickOrTap(leave, false);
    else
        forge->CloseMe();
    for (int i = 0; i < 2; ++i) eng::Engine::Step(frameSeconds);
    return true;
}

struct Options {
    std::string character = "Warrior_Hero";
    uint64_t seed = 1;
    int difficulty = 1;
    std::filesystem::path assets;
    std::filesystem::path saveDir;
    // The frame's length: a 30 Hz frame, as a slower machine runs the game, takes half the
    // frames of the 60 Hz step for the same fight.
    float frameSeconds = 1.0f / 30;
    // Normal fights of chapter one already fought: the driven fight takes the next number of the
    // chapter's soul-orb budget (the first fight of chapter one has none).
    int normalFightsBefore = 0;
    // Game seconds a whole fight may take, and one round.
    float fightBound = 900;
    float roundBound = 60;
    // Called right after the engine's reset (a display to open), once at the first player
    // turn whose hand is ready (a screenshot to take), and after every frame the driver steps
    // (what the screen shows, looked at as it plays).
    std::function<void()> onReset;
    // Called once the run is made, before its fight opens (cards a test adds to the deck).
    std::function<void(GameSessionData&)> onRunStarted;
    std::function<void()> onFirstPlayerTurn;
    std::function<void()> onFrame;
    // A run's driver passes the screens a fight may bring up besides its own (a dialogue, the
    // slides of an ending): true when it did something this frame.
    std::function<bool()> passScreens;
    // A player with a pointer only: no key is pressed (a press is a fault), the cards are
    // unselected by the hand's unselect button and the turn is ended by the end-round button
    // (held for its time when it is the long-press form); no item of the bar is used.
    bool tapsOnly = false;
    // The stage as the game's fight node makes it: a hand-made one for the share of fights the
    // chapter's configuration gives them, else generated (the pinned seeds of the tests keep the
    // generated stage).
    bool handMadeStages = false;
    // The save folder keyed as the game keys it, so the game can open what a soak leaves.
    bool gameKeyDerivation = false;
    // A weather in place of the one the stage generation rolled.
    std::optional<StageKinds::EWeather> weather;
    // The chapter whose normal fight is played, and a deck in place of the character's own
    // (cards as another run held them, upgrades kept; each played as a copy).
    int chapter = 1;
    std::vector<std::shared_ptr<CardV3Define>> deck;
    // An elite or a boss fight of that chapter (by its configuration's name, else one drawn) in
    // place of a normal one.
    StageKinds::EStageType stageType = StageKinds::EStageType::Normal;
    std::string fightConfName;
    // A player's choices: award cards by CardWorth, a card that gives points back played first,
    // a boss's HP before its servants'. Off, the first attack card and plain damage (the pinned
    // seeds of the fight cases hold what they reach that way).
    bool playerChoices = false;
    // A veteran's reading of the board, on top of the player's choices: every hit of a plan
    // counted, the dark mage's warned floor blasts and its black gas counted as threats (the walks
    // and the defence answer them), and a heal taken before the blows planned would bring the HP
    // low. Off, the pinned seeds of the other cases hold what they reach.
    bool veteranTactics = false;
};

// A normal fight of chapter two of that difficulty, from the seed the chapter-two cases share.
inline Options ChapterTwoFight(const std::string& character, int difficulty, const std::filesystem::path& assets,
                               const std::filesystem::path& saveDir) {
    Options o;
    o.character = character;
    o.seed = 20261229;
    o.chapter = 2;
    o.difficulty = difficulty;
    o.assets = assets;
    o.saveDir = saveDir;
    return o;
}

struct Report {
    enum class End { None, Won, Lost };
    End end = End::None;
    std::vector<std::string> faults;
    int rounds = 0;
    // Pointer presses at screen points, and keys pressed, over the whole fight.
    int taps = 0, keys = 0;
    int cardsPlayed = 0;
    int walks = 0;
    int itemsUsed = 0;
    float gameSeconds = 0;
    // What the end of the fight reached.
    int awardScreens = 0, deathScreens = 0, stageWinTriggers = 0, historyAdded = 0, deathsAdded = 0,
        defeatCountAdded = 0, fightFinishAdded = 0;
    // The soul orbs the fight could drop (its share of the chapter's budget), those the run got
    // over it, and those the fight counted when its award screen opened (-1: none opened).
    int soulOrbBudget = 0, soulOrbsAdded = 0, soulOrbsCountedAtAward = -1;
    bool legacyOfThisRun = false;
    bool stageGone = false;
    std::string Describe() const {
        std::string s = end == End::Won ? "won" : end == End::Lost ? "lost" : "no end";
        s += " after " + std::to_string(rounds) + " rounds, " + std::to_string(cardsPlayed) + " cards, " +
             std::to_string(walks) + " walks, " + std::to_string(itemsUsed) + " items, " +
             std::to_string(static_cast<int>(gameSeconds)) + " s";
        for (const auto& f : faults) s += "\n  fault: " + f;
        return s;
    }
};

class Driver {
public:
    explicit Driver(Options o) : opt(std::move(o)) {}
    ~Driver() {
        if (logId) eng::Log::RemoveListener(logId);
        eng::Input::InjectMouseButton(0, false, {-50, -50});
    }
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // The main scene, the title closed, a run started and its first fight opened.
    bool Start(std::string& why) {
        ResetApplication(opt.assets, opt.saveDir, opt.onReset, opt.gameKeyDerivation);
        Listen();
        eng::Random::InitState(opt.seed);
        GameAPPGlobal::Clear();
        RegisterGameScenes();
        ObjectMaker::Register<LAEffectDealer, StageWinCounter>("DriverStageWinCounter");
        eng::SceneManager::LoadScene("MainScene");
        for (int i = 0; i < 600 && !(ctrl = GamePlayCtrl::Existing()); ++i) Step();
        if (!ctrl) return why = "the main scene has no game controller", false;
        Step(10);
        if (auto* canvas = UIGameCanvas::Existing(); canvas && canvas->PanelCover) canvas->PanelCover->ClosePanel();
        if (GameProfileData* profile = ctrl->GetProfileData()) profile->SetFinishedTutorialStage();
        ctrl->StartNewGamePlay(GamePlayCtrl::EGameMode::Normal, opt.character);
        Step(4);
        run = ctrl->ModeNormalCtrl.Get();
        GameSessionData* sess = ctrl->GetSessionData();
        if (!run || !sess) return why = "no run for " + opt.character, false;
        sess->UsableResetAmt = 0;
        if (!opt.deck.empty() && sess->CardBackpack) {
            auto& cards = sess->CardBackpack->allCards;
            cards.clear();
            for (const auto& card : opt.deck)
                if (card) cards.push_back(ObjectMaker::DeepClone(card));
        }
        run->ChapterNo = opt.chapter;
        if (opt.onRunStarted) opt.onRunStarted(*sess);
        CountArtifactTrigger();
        for (int i = 0; i < opt.normalFightsBefore; ++i)
            run->AddStatChapter(NormalModeCtrl::EStatChapter::FightNormalEnterCnt, 1);
        report.soulOrbBudget = run->GetSoulOrbsCanProduce(opt.normalFightsBefore + 1);

        NoteBeforeFight(*ctrl);

        StageGenParamDefine params;
        params.ChapterNo = opt.chapter;
        const int defined =
            run->ConfMGR ? static_cast<int>(run->ConfMGR->GetAllStageNormalFightConf(opt.chapter).size()) : 1;
        params.Difficulty = std::max(1, std::min(opt.difficulty, defined));
        params.StageType = opt.stageType;
        params.IsBossStage = opt.stageType == StageKinds::EStageType::Boss;
        params.SpecifyConfName = opt.fightConfName;
        eng::Random::InitState(opt.seed);
        ConfStageFight* conf = StageGenerator::GetConfStageFight(params);
        auto data = opt.handMadeStages ? StageGenerator::GenStageDataV2(params, conf)
                                       : StageGenerator::GenRandomStageData(params, conf);
        if (!data) return why = "no stage generated for seed " + std::to_string(opt.seed), false;
        if (opt.weather) data->Weather = *opt.weather;
        run->StartFightStage(*data, StageKinds::EStartSituation::Normal, {});
        stage = ctrl->FTStage.Get();
        if (!stage) return why = "the run opened no fight", false;
        return true;
    }

    // Plays until the fight is over and its stage gone, or a fault ends it; or, when asked,
    // only until the first player turn is ready for input (the report then says nothing yet).
    Report Play(bool untilFirstTurn = false) {
        stopAtFirstTurn = untilFirstTurn;
        bossFight = stage && stage->StageType == StageKinds::EStageType::Boss;
        const float t0 = eng::Time::time();
        int lastRound = -1, lastMoves = 0;
        float roundSince = t0;
        bool endSeen = false;
        float endAt = 0;
        while (true) {
            const float now = eng::Time::time();
            report.gameSeconds = now - t0;
            if (report.gameSeconds > opt.fightBound) {
                Fault("the fight outlasted " + std::to_string(static_cast<int>(opt.fightBound)) + " s of game time");
                break;
            }
            if (!stage) break;
            if (stage->HasStageEnd()) {
                if (!endSeen) endSeen = true, endAt = now;
                if (now - endAt > 30) {
                    Fault("the stage stayed for 30 s after its end");
                    break;
                }
                if (!LeaveAwardPanel() && !PassScreens()) Step();
                continue;
            }
            FTRoundCtrl* loop = stage->RoundCtrl.Get();
            const int round = loop ? loop->RoundNum : 0;
            // A round that moves on, or a turn that plays or walks, is progress: a long turn of
            // many plays is not a stall.
            const int moves = report.cardsPlayed + report.walks + static_cast<int>(unanswerableWait);
            if (round != lastRound || moves != lastMoves) lastRound = round, lastMoves = moves, roundSince = now;
            report.rounds = round;
            if (now - roundSince > opt.roundBound) {
                Fault("round " + std::to_string(round) + " made no progress within " +
                      std::to_string(static_cast<int>(opt.roundBound)) + " s (step " +
                      (loop ? loop->CurrentStepName() : std::string("none")) +
                      ", running: " + stage->DescribeWhatRuns() +
                      (stage->MapCtrl && !stage->MapCtrl->CanDoMapInputNow() ? ", map input off" : "") +
                      (FightScreenView::Get().IsAnyCardFullDisp() ? ", a card shown in full" : "") + ")");
                break;
            }
            if (untilFirstTurn && firstTurnSeen) return report;
            // An open tip covers the map and the hand: a player reads it and closes it first.
            if (!PassItemReplace(opt.frameSeconds) && !CloseExtraTip(opt.frameSeconds) && !PlayerActs() &&
                !PassScreens())
                Step();
            if (!faults().empty() && stalled) break;
        }
        Finish();
        return report;
    }

    // For a fight the running game opens itself (a run's node): what its end will be measured
    // against, taken on the map before the node is entered.
    void NoteBeforeFight(GamePlayCtrl& c) {
        ctrl = &c;
        Listen();
        profile = ctrl->GetProfileData();
        historyBefore = HistoryCount();
        deathsBefore = profile ? profile->GetDeathCount() : 0;
        defeatBefore = DefeatCount();
        GameSessionData* sess = ctrl->GetSessionData();
        finishBefore = sess ? sess->InSessStat.FightCount : 0;
        orbsBefore = sess ? sess->SoulOrbsTemp : 0;
        objectsBefore = SceneObjects();
    }
    // Plays the fight the game opened, as Play does, from a fresh report.
    Report PlayOpenedFight(StageCtrl& s) {
        stage = &s;
        report = {};
        turnRound = -1, walksThisTurn = 0, endTries = 0, idleFrames = 0, startTries = 0;
        firstTurnSeen = stalled = pickTried = false;
        modeTaps = feasts = 0;
        foesHPSeen = -1, roundsWithoutHarm = 0;
        tried.clear();
        awardsClicked.clear();
        return Play();
    }

    const std::vector<std::string>& faults() const { return report.faults; }
    const std::vector<std::string>& errorLines() const { return errors; }
    StageCtrl* Stage() const { return stage.Get(); }

    // ---- input, as the driver plays (a test may play a step of its own the same way) ----
    void Step(int n = 1) const {
        for (int i = 0; i < n; ++i) {
            eng::Engine::Step(opt.frameSeconds);
            if (opt.onFrame) opt.onFrame();
        }
    }
    void Key(eng::KeyCode k) {
        ++report.keys;
        if (opt.tapsOnly) Fault("a key was pressed by a player with a pointer only");
        eng::Input::InjectKey(k, true);
        Step();
        eng::Input::InjectKey(k, false);
        Step();
    }
    void TapScreen(eng::Vec2 p) {
        ++report.taps;
        eng::Input::InjectMouseMove(p);
        Step();
        eng::Input::InjectMouseButton(0, true, p);
        Step();
        eng::Input::InjectMouseButton(0, false, p);
        Step();
    }
    void PointAt(eng::Vec2 p) const {
        eng::Input::InjectMouseMove(p);
        Step();
    }
    // The selection dropped: C, or the hand's unselect button for a player with a pointer only.
    void Unselect() {
        UICardPlayCtrlV3* hand = Hand();
        if (!hand || hand->GetAllSelectedCards().empty()) return;
        if (!opt.tapsOnly) return Key(eng::KeyCode::C);
        eng::GameObject* btn = hand->BtnUnselectCards.Get();
        if (btn && btn->activeInHierarchy()) TapScreen(CentreOf(btn));
        if (!hand->GetAllSelectedCards().empty()) Fault("the unselect button did not drop the selection");
    }
    static eng::Vec2 CentreOf(eng::GameObject* go) {
        eng::Canvas::ForceUpdateCanvases();
        eng::Rect r = eng::RectTransform::Of(go)->screenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    eng::Vec2 ScreenOfCell(Crdnt c) const { return ::ScreenOfCell(stage ? stage->MapCtrl.Get() : nullptr, c); }

    // ---- the player ----
    Player* ThePlayer() const { return stage ? dynamic_cast<Player*>(stage->PlayerRuntime.Get()) : nullptr; }
    UICardPlayCtrlV3* Hand() const {
        auto* canvas = UIGameCanvas::Existing();
        auto* panel = canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
        return panel ? panel->CardPlayCtrl.Get() : nullptr;
    }
    bool Idle() const { return stage && stage->IsNothingRunningByAction(true); }
    bool WaitIdle(int frames = 1200) {
        for (int i = 0; i < frames && stage && !stage->HasStageEnd(); ++i) {
            if (Idle()) return true;
            if (!AnswerChoices()) Step();
        }
        return stage && Idle();
    }
    // A choice a played card left on the board, answered as a player answers it: true when one
    // was open this frame.
    bool AnswerChoices() {
        return AnswerTileOptions() || AnswerTricksterMenus(opt.frameSeconds) || PassPostPicker(opt.frameSeconds) ||
               AnswerMoveChoice() || AnswerCardPick() ||
               AnswerListPicker() || CloseEnemyDetail();
    }
    // The enemy detail a tap on the hover pad opened holds the grid's input: closed, as a player
    // closes it to play on.
    bool CloseEnemyDetail() {
        UIGameCanvas* canvas = UIGameCanvas::Existing();
        auto* panel = canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
        UIEnemyDetail* detail = panel ? panel->EnemyDetail.Get() : nullptr;
        if (!detail || !detail->gameObject()->activeInHierarchy()) return false;
        Trace("closes the enemy detail");
        detail->CloseMe();
        Step(2);
        return true;
    }
    bool AnswerListPicker() {
        const std::string taken = fight_driver::AnswerListPicker(opt.frameSeconds);
        if (taken.empty()) return false;
        Trace("answers the list picker: " + taken);
        return true;
    }
    // The card pick overlay: the first cards offered, as many as it takes, confirmed; when it
    // cannot be confirmed, its cancel.
    bool AnswerCardPick() {
        UIGameCanvas* canvas = UIGameCanvas::Existing();
        auto* panel = canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
        UICardPickCtrlUtil* pick = panel ? panel->CardPickCtrlUtil.Get() : nullptr;
        if (!pick || !pick->gameObject()->activeInHierarchy() || !pick->SlotsToPickParent) return false;
        std::vector<eng::Ref<UIPlayerCardV3>> offered;
        for (auto& c : pick->SlotsToPickParent->children())
            if (auto* slot = c->GetComponent<UIPlayerCardV3Slot>(); slot && slot->PlayerCardV3)
                offered.emplace_back(slot->PlayerCardV3.Get());
        Trace("answers the card pick: " + std::to_string(offered.size()) + " offered, " +
              std::to_string(pick->pickAmt) + " to take");
        eng::Ref<UICardPickCtrlUtil> ref(pick);
        for (auto& w : offered)
            if (ref && w && static_cast<int>(ref->PickedCards().size()) < ref->pickAmt) ref->OnSomeCardClicked(w.Get(), nullptr);
        Step(2);
        if (ref && ref->gameObject()->activeInHierarchy()) ref->Confirm();
        Step(2);
        if (ref && ref->gameObject()->activeInHierarchy() && ref->GOBtnCancel && ref->GOBtnCancel->activeInHierarchy())
            ref->Cancel();
        Step(2);
        return true;
    }
private:
    void Listen() {
        if (logId) return;
        logId = eng::Log::AddListener([this](eng::LogLevel level, const std::string& text, const std::string&) {
            if (level >= eng::LogLevel::Warning && text.find("for an idle stage and goes on") != std::string::npos)
                Fault("the round loop's watchdog fired: " + text);
            if (level >= eng::LogLevel::Error) errors.push_back(text);
            // The fight's end names the screen it opens.
            if (text.rfind("UIPanelLevelComplete: ", 0) == 0) {
                ++report.awardScreens;
                if (stage) report.soulOrbsCountedAtAward = stage->Stat.PlayerSoulOrbsGet;
            }
            if (text == "a lost fight: the death screen opens") ++report.deathScreens;
            if (text.find("lastClickCrdnt") != std::string::npos || text.find("点击") != std::string::npos) Trace(text);
        });
    }
    // The tile option menu (the timebomb's countdowns): its first entry, the soonest bomb, tapped.
    bool AnswerTileOptions() {
        auto* canvas = UIGameCanvas::Existing();
        auto* panel = canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
        UIGridOptions* menu = panel ? panel->GridOptions.Get() : nullptr;
        if (!menu || !menu->gameObject()->activeInHierarchy()) return false;
        const auto items = menu->Items();
        eng::GameObject* btn = items.empty() ? nullptr : items.front()->gameObject()->Find("Btn");
        Trace("answers the tile options with " + (items.empty() ? std::string("none") : items.front()->Info.Txt));
        if (btn && btn->activeInHierarchy())
            UiClickOrTap(btn, false);
        else
            menu->CloseMe();  // nothing to tap: the menu would hold the map
        Step(2);
        return true;
    }
    // A zone asking where the target goes (a shove) or which enemy a hurled card flies at: the
    // cell farthest from the player tapped, of those the pointer can name (a creature in front may
    // cover one); a cell whose taps did not answer is left for the next after three.
    bool AnswerMoveChoice() {
        Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
        Player* p = ThePlayer();
        if (!map || !p) return false;
        for (const auto& ref : map->ShowingHLSliceV3Ctrls()) {
            HSV3ZoneCtrl* zone = ref.Get();
            if (!zone) continue;
            const std::string& name = zone->gameObject()->name();
            const bool hurl = name.find("FlyCardTarget") != std::string::npos;
            if (!hurl && name.find("MovableArea") == std::string::npos) continue;
            // The player's blow still plays: its body moves over the cells, as a player waits. A
            // move that holds the player is an act too, so the wait is bounded.
            if (p->ActMgr && p->ActMgr->IsAnyActRunning() && moveWaited < 3.0f) {
                moveWaited += opt.frameSeconds;
                Step();
                return true;
            }
            std::vector<std::pair<Crdnt, eng::Vec2>> cells;
            const auto offered = zone->GetAllInfoInSlices();
            if (offered.empty()) continue;  // its cells come later
            for (const HighlightTileInfo& info : offered)
                if (auto at = NamingPoint(*map, info.Crdnt); at && moveTapped[{info.Crdnt.x, info.Crdnt.y}] < 3)
                    cells.push_back({info.Crdnt, *at});
            if (cells.empty()) {
                // A creature in front can cover the whole face of the only cell offered, so no
                // tap names it; the game ends such a hold itself after its 60 s limit.
                if (unanswerableWait == 0) {
                    std::string seen;
                    for (const HighlightTileInfo& info : offered)
                        seen += " " + Text(info.Crdnt) + " reads as " +
                                Text(map->GetPointedCrdnt(map->GetPosOnTile(info.Crdnt, false)));
                    Trace("a move choice no tap can answer:" + seen);
                }
                unanswerableWait += opt.frameSeconds;
                if (unanswerableWait > 90.0f) {
                    Fault("a move choice no tap can answer held the fight for 90 s");
                    stalled = true;
                    return false;
                }
                Step();
                return true;
            }
            std::stable_sort(cells.begin(), cells.end(), [&](const auto& a, const auto& b) {
                return Distance(a.first, p->Crdnt) > Distance(b.first, p->Crdnt);
            });
            const auto [cell, world] = cells.front();
            ++moveTapped[{cell.x, cell.y}];
            Trace((hurl ? "hurls the card at " : "moves the target to ") + Text(cell));
            eng::Camera* cam = eng::Camera::main();
            const eng::Vec3 sp = cam ? cam->WorldToScreenPoint({world.x, world.y, 0}) : eng::Vec3{-50, -50, 0};
            PointAt({sp.x, sp.y});
            TapScreen({sp.x, sp.y});
            Step(6);
            return true;
        }
        moveTapped.clear();
        moveWaited = unanswerableWait = 0;
        return false;
    }
    // A world point the pointer's pick reads as the cell (past a creature's body, see
    // WorldPointOfCell); none when bodies cover all of it.
    static std::optional<eng::Vec2> NamingPoint(const Map64Ctrl& map, Crdnt c) {
        if (const eng::Vec2 at = WorldPointOfCell(map, c); map.GetPointedCrdnt(at) == c) return at;
        return std::nullopt;
    }
    bool PassScreens() {
        if (PassItemReplace(opt.frameSeconds) || LeaveForge(opt.frameSeconds) || CloseExtraTip(opt.frameSeconds) ||
            AnswerChoices())
            return true;
        if (opt.passScreens) return opt.passScreens();
        return TapThroughDialogue(opt.frameSeconds);
    }

    static int Distance(Crdnt a, Crdnt b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }
    // The enemies worth striking: an immortal one (a boss at its rest) takes no damage, so it is
    // passed by while a mortal one is on the board.
    std::vector<Enemy*> Targets() const {
        std::vector<Enemy*> all = stage->GetAllEnemies(true), mortal;
        for (Enemy* e : all)
            if (!e->IsImmortal) mortal.push_back(e);
        return mortal.empty() ? all : mortal;
    }
    int NearestEnemyDistance(Crdnt from) const {
        int best = 1000;
        for (Enemy* e : Targets()) best = std::min(best, Distance(from, e->Crdnt));
        return best;
    }

    // One action of the player's when it is theirs to take; false when there is none this frame.
    bool PlayerActs() {
        Player* p = ThePlayer();
        FTRoundCtrl* loop = stage->RoundCtrl.Get();
        if (!p || !loop) return false;
        if (!p->HasSetStartPos()) {
            if (!p->startPosPlaceHLSCtrl || !Idle()) return false;
            if (opt.playerChoices && ChooseWizardMode(*p)) return true;
            auto starts = p->startPosPlaceHLSCtrl->GetAllInfoInSlices();
            if (starts.empty()) return false;
            // A cell a thing in front covers takes no tap: after three tries a player takes the next.
            const Crdnt cell = starts[(startTries++ / 3) % starts.size()].Crdnt;
            Trace("start cells " + std::to_string(starts.size()) + ", tapping " + Text(cell) + ", camera " +
                  (eng::Camera::main() ? eng::Camera::main()->gameObject()->name() : std::string("none")));
            PointAt(ScreenOfCell(cell));
            TapScreen(ScreenOfCell(cell));
            return true;
        }
        if (loop->CurrentStepName() != "FTRoundStepPlayerStep" || p->HasEndMyTurn()) {
            turnRound = -1;
            return false;
        }
        // A trickster's menu holds the board: answered before anything else is tried.
        if (AnswerTricksterMenus(opt.frameSeconds)) return true;
        UICardPlayCtrlV3* hand = Hand();
        if (!hand || !hand->FSM || hand->FSM->GetCurrentStateName() != "CardCtrlV3ST_Play" || !Idle()) {
            idleFrames = 0;
            return false;
        }
        // The hand marks its cards usable in its own frames once the stage is idle; a few idle
        // frames first, as a player waits for the cards to settle.
        if (++idleFrames < kSettleFrames) return false;
        if (turnRound != loop->RoundNum) {
            turnRound = loop->RoundNum;
            NoteHarmDone();
            tried.clear();
            walksThisTurn = 0;
            pickUpsMissed.clear();
            endTries = 0;
            itemTries = 0;
            if (!firstTurnSeen) {
                firstTurnSeen = true;
                if (opt.onFirstPlayerTurn) opt.onFirstPlayerTurn();
                if (stopAtFirstTurn) return true;
            }
        }
        const auto cards = hand->GetAllHandCardSeq();
        const bool anyUsable =
            std::any_of(cards.begin(), cards.end(), [](UIPlayerCardV3* c) { return c && c->IsUsable(); });
        // Low on HP: a healing item from the bar first.
        if (!opt.tapsOnly && TryAHealingItem(*p)) {
            idleFrames = 0;
            return true;
        }
        // A wizard strikes from afar: out of the plans' reach first, then the cards.
        // Each try may end the fight and free the player and the hand with the stage.
        eng::Ref<Player> alive(p);
        // A card knocked to the floor is fetched before the plays: back in the hand it plays too.
        if (TryAPickUp(*p)) {
            idleFrames = 0;
            return true;
        }
        if (!alive || !Hand()) return true;
        if (opt.playerChoices) {
            // Walks planned on the board: before the cards a wizard's to a cell out of the plans'
            // reach that still reaches a target, after them everyone's out of reach.
            const bool strike = CanStrike(*p, cards);
            const bool acted = TryAChargingPost(*p, *hand) || !alive || !Hand() ||
                               (Ranged() && walksThisTurn == 0 && TryAPlannedWalk(*p, strike)) || !alive || !Hand() ||
                               TryAWizardFeast(*p, *Hand()) || !alive || !Hand() || TryACard(*p, *hand) || !alive ||
                               (walksThisTurn < 3 && strike && TryAPlannedWalk(*p, true)) || !alive ||
                               (walksThisTurn < 4 && TryAPlannedWalk(*p, false)) || !alive ||
                               (!KeepsAway() && walksThisTurn < 3 && TryAWalk(*p));
            if (!acted && alive && Hand()) EndTurn(*p, *hand);
            idleFrames = 0;
            return true;
        }
        // Closing in, the walk goes in also with no card usable from here: the cards that reach
        // only from nearer (a boss out of every card's range) are what it is for.
        const bool keepsAway = KeepsAway();
        const bool acted = (keepsAway && Ranged() && walksThisTurn == 0 && TryASafeWalk(*p)) || !alive || !Hand() ||
                           TryACard(*p, *hand) || !alive ||
                           (walksThisTurn < 3 && (anyUsable || !keepsAway) && TryAWalk(*p)) ||
                           !alive || (keepsAway && walksThisTurn < 4 && TryASafeWalk(*p));
        if (!acted && alive && Hand()) EndTurn(*p, *hand);
        idleFrames = 0;
        return true;
    }

    // Worn enough for a heal: below half HP, and in a boss's fight (long, with no rest after it
    // until the next chapter) below three fifths or when the blows planned now would bring the
    // HP under a quarter; a veteran heals before such blows in any fight.
    bool WantsAHeal(const Player& p) const {
        if (p.HPCurr * 2 <= p.HPMax) return true;
        if (!opt.playerChoices || !(bossFight || opt.veteranTactics)) return false;
        const int left = p.HPCurr + p.DefenseVal - ThreatAt(p.Crdnt);
        return (bossFight && p.HPCurr * 5 < p.HPMax * 3) || left * 4 < p.HPMax;
    }
    // Worn enough, an item of the bar that heals the run and acts in a fight without a target
    // (some heal on the map only) is tapped and its use tip's button pressed. Not while the
    // apology tip of an error is up: what went wrong may be the item's own use.
    bool TryAHealingItem(Player& p) {
        if (!WantsAHeal(p) || itemTries >= 3 || ErrorTipShown()) return false;
        auto* canvas = UIGameCanvas::Existing();
        auto* panel = canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
        UIItemV3UsageCtrl* bar = panel ? panel->ItemUsageCtrl.Get() : nullptr;
        if (!bar || !bar->UseTipPanel) return false;
        for (auto& slot : bar->Slots) {
            UIItemV3* item = slot ? slot->ItemInSlot.Get() : nullptr;
            if (!item || !item->ItemDefine || !item->gameObject()->activeInHierarchy()) continue;
            if (!HealsTheRun(*item->ItemDefine) || !item->ItemDefine->CanUseDirectly()) continue;
            ++itemTries;
            Trace("uses the item " + item->ItemDefine->Key + " at HP " + std::to_string(p.HPCurr));
            UiClickOrTap(item->gameObject(), false);
            Step(2);
            eng::GameObject* use = bar->UseTipPanel->GOUseBtn.Get();
            if (use && use->activeInHierarchy()) {
                UiClickOrTap(use, false);
                WaitIdle();
                ++report.itemsUsed;
            } else if (bar->UseTipPanel) {
                bar->UseTipPanel->CloseMe();
            }
            return true;
        }
        return false;
    }

    static bool ErrorTipShown() {
        ErrorReporter* reporter = ErrorReporter::Existing();
        return reporter && reporter->GOSorryErrorTip && reporter->GOSorryErrorTip->activeInHierarchy();
    }

    // ---- what the player reads off the board ----
    // An enemy's planned strike: its plan's damage (anger added) when the plan attacks, else 0;
    // read as a veteran reads the plan's "x2", every hit of it.
    int PlanDamage(Enemy& e) const {
        if (e.HasDead() || !e.ToRunCard || e.ToRunCard->Base.MainType != ECardMainType::Attack) return 0;
        const int hit = std::max(0, e.ToRunCard->GetRuntimeConstAttDamageToTargetActor()) + e.AngerValue();
        return opt.veteranTactics ? hit * std::max(1, e.ToRunCard->Base.ExecuteTimes) : hit;
    }
    // The damage the enemies' plans can bring to each cell, as their warning areas show it; for a
    // veteran also the floor's warned blasts and the black gas the player would stand in.
    std::map<std::pair<int, int>, int> ThreatByCell() const {
        std::map<std::pair<int, int>, int> out;
        for (Enemy* e : stage->GetAllEnemies(true)) {
            const int dmg = PlanDamage(*e);
            if (dmg <= 0) continue;
            std::set<std::pair<int, int>> cells;
            for (Crdnt c : EnemyIntent::WarningAreaForPlayer(*e)) cells.insert({c.x, c.y});
            for (const auto& c : cells) out[c] += dmg;
        }
        if (opt.veteranTactics) AddFloorThreats(out);
        return out;
    }
    // The dark mage's floor: a circle's warned ring, the block a black hole bursts over, the gas
    // that hurts whoever ends the turn in it. Each with the ladder's attack percent, as it lands.
    void AddFloorThreats(std::map<std::pair<int, int>, int>& out) const {
        Map64Ctrl* map = stage->MapCtrl.Get();
        if (!map) return;
        const int percent = DarkMageTrapAtkAddPercent();
        auto scaled = [percent](int dmg) { return dmg + dmg * percent / 100; };
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) {
                const Crdnt at{x, y};
                if (auto* gas = map->GetOnFloorThingTypeHere<TrapBlackGas>(at)) out[{x, y}] += gas->Damage;
                if (auto* circle = map->GetOnFloorThingTypeHere<TrapPop_DarkMageCircle>(at); circle && circle->noticeZone)
                    for (const HighlightTileInfo& info : circle->noticeZone->GetAllInfoInSlices())
                        out[{info.Crdnt.x, info.Crdnt.y}] += scaled(circle->Damage);
                // The hole pulls the player a cell nearer at each of its pulls left, then bursts
                // over the block around it: the cells that far out end in the blast.
                if (auto* hole = map->GetOnFloorThingTypeHere<TrapPop_DarkMageBlackHole>(at)) {
                    const int reach = 1 + std::max(0, 2 - hole->fired);
                    const int blast = scaled(BlackHoleBlast());
                    for (int dx = -reach; dx <= reach; ++dx)
                        for (int dy = -reach; dy <= reach; ++dy) out[{x + dx, y + dy}] += blast;
                }
            }
    }
    // The plain blast the hole bursts with: its blast card's damage.
    static int BlackHoleBlast() {
        auto card = OFTTrap::EnemyCardCopy(kDarkMageBlastCard);
        EffectsUtilToActor* eff = card ? OFTTrap::FirstEffect(*card) : nullptr;
        return eff && eff->AttPreview ? eff->AttPreview->DamageConstVal : 0;
    }
    int ThreatAt(Crdnt c) const {
        const auto all = ThreatByCell();
        auto it = all.find({c.x, c.y});
        return it == all.end() ? 0 : it->second;
    }

    // What the hover shows on each creature while the selection points at a cell: the HP and
    // defence changes and the death tip, read on their way to the screen's own previews.
    struct Seen {
        int hp = 0, def = 0;
        bool dies = false;
    };
    std::map<Creature*, Seen> PreviewAt(Crdnt c) {
        std::map<Creature*, Seen> seen;
        PreviewTap tap;
        tap.onPropPreview = [&seen](Creature* who, int hp, int def, bool dies) { seen[who] = {hp, def, dies}; };
        PointAt(ScreenOfCell(c));
        return seen;
    }

    // A play's worth: damage dealt, kills (more for an enemy whose plan threatens), defence
    // while the plans threaten more than the defence held, less the HP the player would lose.
    double ScorePlay(Player& p, const std::map<Creature*, Seen>& seen, int threat) const {
        double score = 0;
        for (const auto& [who, s] : seen) {
            if (who == &p) {
                const int uncovered = std::max(0, threat - p.DefenseVal);
                if (s.def > 0) score += std::min(s.def, uncovered) * CoverWeight(p, uncovered) + s.def * 0.1;
                if (s.hp < 0) score += s.hp * 1.5;
                if (s.hp > 0) score += std::min(s.hp, p.HPMax - p.HPCurr) * 0.8;
                continue;
            }
            auto* e = dynamic_cast<Enemy*>(who);
            // A neutral thing that walls the player in (a goblin's tree cage) is worth breaking
            // when nothing better is on offer, as a player would cut a way out.
            if (!e && dynamic_cast<NeutralCreature*>(who) && !who->HasDead()) {
                score += std::max(0, -s.hp) * 0.5 + (s.dies ? 3 : 0);
                continue;
            }
            if (!e || e->HasDead() || e->IsImmortal) continue;
            score += std::max(0, -s.hp) + std::max(0, -s.def) * 0.3;
            // A boss's fight ends with the boss, whose servants come again: its HP first.
            if (e->IsBoss && opt.playerChoices) score += std::max(0, -s.hp) * 0.6;
            if (s.dies) score += 12 + PlanDamage(*e) * 1.5;
        }
        return score;
    }

    // What a point of defence against the planned blows is worth. A veteran counts a blow kept
    // off as worth more than a point struck on a boss (a long fight is lost by the HP, not the
    // rounds), and more still the lower the blows would bring the HP (from half of it down to
    // nothing), so a worn player covers before striking on.
    double CoverWeight(const Player& p, int uncovered) const {
        if (!opt.veteranTactics) return 1.2;
        const double after = static_cast<double>(p.HPCurr - uncovered) / std::max(1, p.HPMax);
        return 1.8 + 2.0 * std::clamp(1.0 - after * 2, 0.0, 1.0);
    }

    struct Choice {
        eng::Ref<UIPlayerCardV3> card;  // null once the card is gone
        Crdnt cell{0, 0};
        double score = 0;
        bool hitsEnemy = false;
    };

    // Selects the card and reads each placeable cell's preview, keeping the best play; true when
    // some cell's play reaches a creature.
    bool LookAtCard(Player& p, UIPlayerCardV3* card, int threat, Choice& best) {
        // Tapping and pointing step frames: the fight may end meanwhile and free the player and
        // the hand with its stage.
        eng::Ref<Player> alive(&p);
        eng::Ref<UIPlayerCardV3> cardAlive(card);
        TapScreen(CentreOf(card->gameObject()));
        if (!alive || !cardAlive) return false;
        UICardPlayCtrlV3* hand = Hand();
        if (!hand || hand->GetAllSelectedCards().empty()) return false;
        HSV3ZoneCtrl* zone = p.CoreActionPlacableHLZoneCtrl.Get();
        std::vector<Crdnt> cells;
        if (zone)
            for (const HighlightTileInfo& info : zone->GetAllInfoInSlices()) cells.push_back(info.Crdnt);
        std::stable_sort(cells.begin(), cells.end(),
                         [this](Crdnt a, Crdnt b) { return NearestEnemyDistance(a) < NearestEnemyDistance(b); });
        const auto& def = card->CardDefine;
        // A card that gives action points back (a wizard's mana) pays for the plays after it:
        // played first, its cost counted less what it returns.
        const int apBack = def && opt.playerChoices ? std::max(0, def->GetPropAPRegenValToSelf()) : 0;
        const int cost = std::max(1, (def ? def->GetAPCostRuntime(p.ActionPointCurr) : 1) - apBack);
        // A card that acts on its target is worth nothing on the player alone (a debuff, say).
        const bool onTargets =
            def && std::any_of(def->TriggerAndRunList.begin(), def->TriggerAndRunList.end(),
                               [](const auto& tr) { return tr && tr->TriggerForWho == ETriggerForWho::TargetActor; });
        int looks = 0;
        bool any = false;
        for (Crdnt c : cells) {
            if (++looks > kCellLooks || !alive || !p.CoreActionPlacableHLZoneCtrl) break;
            const auto seen = PreviewAt(c);
            if (!alive || !cardAlive) return false;
            if (!PreviewReaches(p, false)) continue;
            // A play that touches someone but shows no number (a skill) is still worth its AP.
            const double bonus = PreviewReaches(p, true) || !onTargets ? 0.5 : 0;
            const double score = (ScorePlay(p, seen, threat) + bonus + apBack * 4.0) / cost;
            Trace("  " + (card->CardDefine ? card->CardDefine->Base.LocNameKey : std::string("?")) + " at " + Text(c) +
                  " scores " + std::to_string(score) + " (" + std::to_string(seen.size()) + " previews)");
            const bool hits = std::any_of(seen.begin(), seen.end(), [&p](const auto& kv) {
                auto* e = dynamic_cast<Enemy*>(kv.first);
                return kv.first != &p && e && !e->IsImmortal && kv.second.hp < 0;
            });
            any = true;
            if (score > best.score) best = {card, c, score, hits};
        }
        Unselect();
        return any;
    }

    // The usable card with the best play on the board, played; false when none helps.
    bool TryACard(Player& p, UICardPlayCtrlV3& hand) {
        const int threat = ThreatAt(p.Crdnt);
        Choice best;
        // Copies of one card play alike: each kind is looked at once.
        std::map<std::string, bool> looked;
        // Looking at a card steps frames, which may take other cards out of the hand.
        std::vector<eng::Ref<UIPlayerCardV3>> cards;
        for (UIPlayerCardV3* card : hand.GetAllHandCardSeq()) cards.emplace_back(card);
        for (const eng::Ref<UIPlayerCardV3>& held : cards) {
            UIPlayerCardV3* card = held.Get();
            if (!card || !card->IsUsable() || tried.count(card)) continue;
            const auto& def = card->CardDefine;
            const std::string kind = def ? def->Base.LocNameKey + "/" +
                                               std::to_string(def->GetRuntimeConstAttDamageToTargetActor()) + "/" +
                                               std::to_string(def->Base.APCostVal)
                                         : std::string();
            if (!kind.empty() && looked.count(kind)) {
                if (!looked[kind]) tried.insert(card);
                continue;
            }
            eng::Ref<Player> alive(&p);
            const bool any = LookAtCard(p, card, threat, best);
            if (!alive || !Hand()) return false;
            if (!kind.empty()) looked[kind] = any;
            if (!any) tried.insert(card);
        }
        if (!best.card) return false;
        // Nothing to hit from here: the walk toward the enemies comes before a play on oneself,
        // unless the play pays its points back (a wizard's mana buys the strike after the walk).
        if (opt.playerChoices) {
            const auto* def = best.card->CardDefine.get();
            const bool paysBack = def && PaysForItself(*def, p.ActionPointCurr);
            if (!best.hitsEnemy && !paysBack && walksThisTurn < 3 && CanStrike(p, hand.GetAllHandCardSeq()) &&
                BestWalk(p, true))
                return false;
            if (def && !paysBack && !WorthAWizardsPoints(p, *def, best.score)) return false;
        } else if (!best.hitsEnemy && walksThisTurn < 3 && CanWalkNearer(p)) {
            return false;
        }
        const auto handNow = Hand()->GetAllHandCardSeq();
        if (std::find(handNow.begin(), handNow.end(), best.card.Get()) == handNow.end() || !best.card->IsUsable()) {
            if (best.card) tried.insert(best.card.Get());
            return true;
        }
        Trace("plays " + (best.card->CardDefine ? best.card->CardDefine->Base.LocNameKey : std::string("?")) + " at " +
              Text(best.cell) + " for " + std::to_string(best.score) + ", threat " + std::to_string(threat));
        PlayCardAt(p, best.card, best.cell);
        return true;
    }
    // The card selected and its zone tapped at the cell; a card that would not select or place
    // is not tried again this turn.
    void PlayCardAt(Player& p, UIPlayerCardV3* card, Crdnt cell) {
        if (!Hand()) return;
        const size_t handBefore = Hand()->GetAllHandCard().size();
        TapScreen(CentreOf(card->gameObject()));
        if (!Hand() || Hand()->GetAllSelectedCards().empty()) {
            tried.insert(card);
            return;
        }
        const eng::Vec2 at = ScreenOfCell(cell);
        PointAt(at);
        for (int tap = 0; tap < 3 && p.CoreActionPlacableHLZoneCtrl; ++tap) TapScreen(at);
        if (!p.CoreActionPlacableHLZoneCtrl) {
            ++report.cardsPlayed;
            WaitIdle();
            if (Hand()) Trace("after the play:" + HandNames(*Hand()));
            if (Hand() && Hand()->GetAllHandCard().size() != handBefore) tried.clear();
        } else {
            Unselect();
            tried.insert(card);
        }
    }

    // Whether the release preview covers a creature (or an enemy).
    bool PreviewReaches(Player& p, bool enemiesOnly) const {
        HSV3ZoneCtrl* release = p.CoreActionExecutableHLZoneCtrl.Get();
        if (!release) return false;
        std::set<std::pair<int, int>> occupied;
        for (Creature* c : stage->GetAllCreatures(true, !enemiesOnly))
            if (!enemiesOnly || dynamic_cast<Enemy*>(c)) occupied.insert({c->Crdnt.x, c->Crdnt.y});
        for (const HighlightTileInfo& info : release->GetAllInfoInSlices())
            if (occupied.count({info.Crdnt.x, info.Crdnt.y})) return true;
        return false;
    }

    // The walkable cells of the walk zone, the player's own first.
    std::vector<Crdnt> WalkCells(Player& p) const {
        std::vector<Crdnt> out{p.Crdnt};
        HSV3ZoneCtrl* zone = p.WalkableHLZoneCtrl.Get();
        if (!zone || p.walkStepPointRuntime <= 0) return out;
        for (const HighlightTileInfo& info : zone->GetAllInfoInSlices())
            if (info.SliceName == "Walkable" && info.Crdnt != p.Crdnt) out.push_back(info.Crdnt);
        return out;
    }

    bool WalkTo(Player& p, Crdnt to) {
        if (to == p.Crdnt) return false;
        ++walksThisTurn;
        const int stepsBefore = p.walkStepPointRuntime;
        const eng::Vec2 at = ScreenOfCell(to);
        PointAt(at);
        // A walk can end the fight (a trap on the way) and free the player with its stage.
        eng::Ref<Player> alive(&p);
        // A second tap confirms a path past a trap.
        for (int tap = 0; tap < 2 && alive && p.Crdnt != to && Idle(); ++tap) {
            TapScreen(at);
            WaitIdle();
        }
        if (!alive) return true;
        // A walk that spent its steps and ended elsewhere was taken: a trap on the way (a
        // tornado, a spring) moved the player on.
        if (p.Crdnt == to)
            ++report.walks;
        else if (p.walkStepPointRuntime < stepsBefore)
            Trace("walk to " + Text(to) + " taken, moved on the way to " + Text(p.Crdnt));
        else
            Trace("walk to " + Text(to) + " not taken, still at " + Text(p.Crdnt));
        tried.clear();
        return true;
    }

    bool Ranged() const { return opt.character.rfind("Wizard", 0) == 0; }
    bool CanWalkNearer(Player& p) const {
        if (p.walkStepPointRuntime <= 0) return false;
        const int here = NearestEnemyDistance(p.Crdnt);
        for (Crdnt c : WalkCells(p))
            if (const int d = NearestEnemyDistance(c); d >= 1 && d < here) return true;
        return false;
    }

    // ---- the player's choices: mana, the wizard's mode, planned walks ----
    // A card that gives back at least the points it costs (a wizard's mana shield, its spark).
    static bool PaysForItself(const CardV3Define& d, int ap) {
        const int back = d.GetPropAPRegenValToSelf();
        return back > 0 && d.GetAPCostRuntime(ap) <= back;
    }
    // A wizard keeps the points it does not spend into the next turn, and gets them only from its
    // mana cards: a play that costs points is made when it strikes or covers a threat, not for
    // the little a shield is worth with nothing planned against the player (the points buy a
    // strike later).
    static constexpr double kWizardWorthPerPoint = 3.0;
    static bool WorthAWizardsPoints(const Player& p, const CardV3Define& d, double scorePerPoint) {
        if (!p.MageCtrl || !p.ShouldKeepActionPoint || d.GetAPCostRuntime(p.ActionPointCurr) <= 0) return true;
        return scorePerPoint >= kWizardWorthPerPoint;
    }
    // A mana card played together with another defence card eats it: the other is gone for the
    // fight, and this copy gives 2 more defence and 1 more point at every later play. A wizard
    // feeds it the cheapest other defence card the points on hand pay for, twice a fight at most
    // (each meal thins the deck the hand draws from).
    static constexpr const char* kManaCard = "pc_c2_def_eatCardsToGainSelf";
    static constexpr int kWizardFeasts = 2;
    bool TryAWizardFeast(Player& p, UICardPlayCtrlV3& hand) {
        if (!p.MageCtrl || feasts >= kWizardFeasts) return false;
        UIPlayerCardV3* eater = nullptr;
        UIPlayerCardV3* food = nullptr;
        int foodCost = 0;
        for (UIPlayerCardV3* c : hand.GetAllHandCardSeq()) {
            if (!c || !c->CardDefine || !c->IsUsable() || tried.count(c)) continue;
            const CardV3Define& d = *c->CardDefine;
            if (d.Base.LocNameKey == kManaCard) {
                if (!eater) eater = c;
                continue;
            }
            const int cost = d.GetAPCostRuntime(p.ActionPointCurr);
            if (d.Base.MainType != ECardMainType::DefRegenImprove || PaysForItself(d, p.ActionPointCurr) ||
                cost > p.ActionPointCurr)
                continue;
            if (!food || cost < foodCost) food = c, foodCost = cost;
        }
        if (!eater || !food) return false;
        ++feasts;
        const std::string meal = food->CardDefine->Base.LocNameKey;
        eng::Ref<Player> alive(&p);
        TapScreen(CentreOf(eater->gameObject()));
        if (Hand() && Hand()->GetAllSelectedCards().size() == 1) TapScreen(CentreOf(food->gameObject()));
        HSV3ZoneCtrl* zone = alive ? p.CoreActionPlacableHLZoneCtrl.Get() : nullptr;
        if (!Hand() || Hand()->GetAllSelectedCards().size() != 2 || !zone || zone->GetAllInfoInSlices().empty()) {
            Trace("the mana card could not take " + meal + " along");
            if (alive && Hand()) Unselect();
            return true;
        }
        Crdnt at = zone->GetAllInfoInSlices().front().Crdnt;
        for (const HighlightTileInfo& info : zone->GetAllInfoInSlices())
            if (info.Crdnt == p.Crdnt) at = p.Crdnt;
        Trace("feeds " + meal + " to the mana card at " + Text(at));
        const eng::Vec2 point = ScreenOfCell(at);
        PointAt(point);
        for (int tap = 0; tap < 3 && alive && p.CoreActionPlacableHLZoneCtrl; ++tap) TapScreen(point);
        if (!alive) return true;
        if (!p.CoreActionPlacableHLZoneCtrl) {
            ++report.cardsPlayed;
            WaitIdle();
            tried.clear();
        } else if (Hand()) {
            Unselect();
        }
        return true;
    }
    // The mode a wizard fights in, chosen on the start screen where its switch shows (the mode
    // stays for the fight): the one more of the deck's cards are limited to, as such a card is
    // dead in the hand in the other; else grid target, whose strikes land on any cell within
    // three and pass the bodies that stop a projectile (the reach breaks more stand-offs).
    EMageOffensiveMode WizardMode() const {
        int projectile = 0, grid = 0;
        GameSessionData* sess = ctrl ? ctrl->GetSessionData() : nullptr;
        if (sess && sess->CardBackpack)
            for (const auto& c : sess->CardBackpack->allCards)
                if (c && c->Base.IsMageOffensiveModeLimited)
                    ++(c->Base.VallidMageOffensiveMode == EMageOffensiveMode::Projectile ? projectile : grid);
        return projectile > grid ? EMageOffensiveMode::Projectile : EMageOffensiveMode::GridTarget;
    }
    bool ChooseWizardMode(Player& p) {
        if (!p.MageCtrl || modeTaps >= 2 || p.MageCtrl->MageOffensiveMode() == WizardMode()) return false;
        auto* disp = eng::SceneManager::FindObjectOfType<UIMageOffensiveModeDisp>();
        eng::Button* btn = disp ? disp->BtnSwitchOnInit.Get() : nullptr;
        if (!btn || !btn->gameObject()->activeInHierarchy()) return false;
        ++modeTaps;
        Trace("switches the wizard's mode");
        UiClickOrTap(btn->gameObject(), false);
        Step(2);
        return true;
    }
    // Whether a strike from `from` reaches `to`, as the class's attack zone shows it: a wizard's
    // grid target within three cells, its projectile along a row or column within three (the
    // first body in the way stops it), anyone else's blow the next cell.
    bool Reaches(const Player& p, Crdnt from, Crdnt to) const {
        const int d = Distance(from, to);
        if (!p.MageCtrl) return d == 1;
        if (d < 1 || d > 3) return false;
        if (p.MageCtrl->MageOffensiveMode() == EMageOffensiveMode::GridTarget) return true;
        if (from.x != to.x && from.y != to.y) return false;
        const int sx = (to.x > from.x) - (to.x < from.x), sy = (to.y > from.y) - (to.y < from.y);
        for (Crdnt c{from.x + sx, from.y + sy}; c != to; c = Crdnt{c.x + sx, c.y + sy})
            for (Creature* cr : stage->GetAllCreatures(true, true))
                if (cr != &p && cr->Crdnt == c) return false;
        return true;
    }
    // An attack card in hand that the points on hand, with what the mana cards give back, pay for.
    bool CanStrike(const Player& p, const std::vector<UIPlayerCardV3*>& cards) const {
        int ap = p.ActionPointCurr;
        for (UIPlayerCardV3* c : cards)
            if (c && c->CardDefine && c->IsUsable() && PaysForItself(*c->CardDefine, p.ActionPointCurr))
                ap += c->CardDefine->GetPropAPRegenValToSelf() - c->CardDefine->GetAPCostRuntime(p.ActionPointCurr);
        for (UIPlayerCardV3* c : cards)
            if (c && c->CardDefine && c->CardDefine->Base.MainType == ECardMainType::Attack &&
                c->CardDefine->GetAPCostRuntime(ap) <= ap)
                return true;
        return false;
    }
    // The worth of standing on a cell at the turn's end: the plans' damage there past the
    // defence held; with a strike to make, a target in reach (the weakest, a boss, one whose
    // plan attacks first) or else the steps to the nearest enemy, so no stand-off lasts; without
    // one, the distance the class strikes from.
    double CellWorth(const Player& p, Crdnt c, const std::map<std::pair<int, int>, int>& threat, bool strike) const {
        auto it = threat.find({c.x, c.y});
        double v = -std::max(0, (it == threat.end() ? 0 : it->second) - p.DefenseVal);
        const int near = NearestEnemyDistance(c);
        if (strike) {
            double reach = 0;
            for (Enemy* e : Targets())
                if (!e->HasDead() && Reaches(p, c, e->Crdnt))
                    reach = std::max(reach, 10 + 4.0 * (1 - e->GetHPFillRate()) + (e->IsBoss ? 2 : 0) +
                                                (PlanDamage(*e) > 0 ? 1 : 0));
            v += reach > 0 ? reach : -0.5 * near;
        } else {
            v -= 0.3 * std::abs(near - (Ranged() ? 3 : 1));
        }
        return v + kMarkWorthPerPoint * MarksSetOffFrom(p, c) - kWizardBoxedInWorth * WaysClosed(p, c) +
               kPostWorth * PostsChargingAt(c);
    }
    // The lightning wizard's charging posts whose reach `c` is in: each gives a point at the next
    // turn's start, worth about a strike's share of a cell's worth.
    static constexpr double kPostWorth = 3.0;
    int PostsChargingAt(Crdnt c) const {
        if (opt.character != "Wizard_Lightning") return 0;
        int posts = 0;
        for (OFTChargingPile* post : stage->GetAllOFTByType<OFTChargingPile>())
            posts += !post->IsDestroying() && Distance(c, post->Crdnt) <= post->GetChargeRng();
        return posts;
    }
    // The lightning wizard plants a charging post as soon as it holds one (it is free): on the
    // placeable cell farthest from the enemies, nearest the wizard of those, so the wizard can
    // stand in its reach and keep its distance.
    bool TryAChargingPost(Player& p, UICardPlayCtrlV3& hand) {
        if (opt.character != "Wizard_Lightning") return false;
        for (UIPlayerCardV3* card : hand.GetAllHandCardSeq()) {
            if (!card || !card->CardDefine || !card->IsUsable() || tried.count(card) ||
                card->CardDefine->Base.LocNameKey != kChargingPostCard)
                continue;
            TapScreen(CentreOf(card->gameObject()));
            HSV3ZoneCtrl* zone = Hand() && !Hand()->GetAllSelectedCards().empty() ? p.CoreActionPlacableHLZoneCtrl.Get()
                                                                                   : nullptr;
            std::optional<Crdnt> best;
            if (zone)
                for (const HighlightTileInfo& info : zone->GetAllInfoInSlices()) {
                    const Crdnt c = info.Crdnt;
                    const auto farther = [&](Crdnt a, Crdnt b) {
                        const int da = NearestEnemyDistance(a), db = NearestEnemyDistance(b);
                        return da != db ? da > db : Distance(a, p.Crdnt) < Distance(b, p.Crdnt);
                    };
                    if (!best || farther(c, *best)) best = c;
                }
            if (Hand()) Unselect();
            if (!best) {
                tried.insert(card);
                return true;
            }
            Trace("plants a charging post at " + Text(*best));
            PlayCardAt(p, card, *best);
            return true;
        }
        return false;
    }
    // The highland's packs run four cells and more a round: a wizard outruns them only with room
    // to walk, and a corner, or a cell hemmed in by bodies and rocks, gets it caught by the next
    // round's blows. The sides of `c` it could not step out by, with such a runner on the board.
    static constexpr double kWizardBoxedInWorth = 0.5;
    static constexpr int kRunnerSteps = 4;
    int WaysClosed(const Player& p, Crdnt c) const {
        Map64Ctrl* map = stage->MapCtrl.Get();
        const NormalModeCtrl* run = ctrl ? ctrl->ModeNormalCtrl.Get() : nullptr;
        if (!Ranged() || !map || !run || run->ChapterNo < 3) return 0;
        const std::vector<Enemy*> foes = Targets();
        if (std::none_of(foes.begin(), foes.end(),
                         [](Enemy* e) { return !e->HasDead() && e->GetWalkStepsForNextAct() >= kRunnerSteps; }))
            return 0;
        int closed = 0;
        for (Crdnt n : {Crdnt{c.x + 1, c.y}, Crdnt{c.x - 1, c.y}, Crdnt{c.x, c.y + 1}, Crdnt{c.x, c.y - 1}})
            closed += n != p.Crdnt && (!GridMapUtils::IsInMap(n) || !map->CanStepInto(n));
        return closed;
    }
    // The lightning wizard's charged marks go off after its turn on the marked enemies within
    // three cells of where it stands (more with its reach ability); one with another marked enemy
    // that near goes off wherever the wizard is. The damage the marks deal for ending the turn on
    // `c`, worth a little less than the damage taken there.
    static constexpr double kMarkWorthPerPoint = 0.6;
    int MarksSetOffFrom(const Player& p, Crdnt c) const {
        if (opt.character != "Wizard_Lightning") return 0;
        int radius = 3;
        if (p.AbilityHSMgr)
            if (auto reach = p.AbilityHSMgr->GetHSByKey("hs_c2B_ab_indMarkDist")) radius += reach->GetEffectValue();
        const std::vector<Enemy*> all = stage->GetAllEnemies(true);
        auto markOf = [](const Enemy* e) {
            return e->ActBuffDebuffHSMgr && !e->IsHidingSomewhere
                       ? e->ActBuffDebuffHSMgr->GetHSByKey("hs_actDebuff_inductiveMarking")
                       : nullptr;
        };
        int dmg = 0;
        for (const Enemy* e : all) {
            const auto mark = markOf(e);
            if (!mark) continue;
            auto inZone = [&](Crdnt at) { return at != e->Crdnt && Distance(at, e->Crdnt) <= radius; };
            const bool anyway = std::any_of(all.begin(), all.end(), [&](const Enemy* o) {
                return o != e && inZone(o->Crdnt) && markOf(o);
            });
            if (!anyway && inZone(c)) dmg += mark->GetEffectValue();
        }
        return dmg;
    }
    // The walkable cell worth most, when it is worth more than the player's own.
    std::optional<Crdnt> BestWalk(Player& p, bool strike) const {
        if (p.walkStepPointRuntime <= 0) return std::nullopt;
        const auto threat = ThreatByCell();
        const double here = CellWorth(p, p.Crdnt, threat, strike);
        double bestWorth = here + 0.25;
        std::optional<Crdnt> best;
        for (Crdnt c : WalkCells(p))
            if (const double w = CellWorth(p, c, threat, strike); c != p.Crdnt && w > bestWorth) best = c, bestWorth = w;
        return best;
    }
    bool TryAPlannedWalk(Player& p, bool strike) {
        const auto to = BestWalk(p, strike);
        if (!to) return false;
        Trace(std::string(strike ? "walks to strike from " : "walks out of reach to ") + Text(*to));
        return WalkTo(p, *to);
    }

    // Rounds on end with no enemy harmed (enemies that keep off the cells around a player who
    // keeps out of their reach, a boss no play from afar reaches): the walks out of reach stop and
    // the walk goes in.
    bool KeepsAway() const { return roundsWithoutHarm < kRoundsBeforeClosingIn; }
    // At each new round: the enemies' HP summed, and the rounds counted that left it as it was.
    void NoteHarmDone() {
        int hp = 0;
        for (Enemy* e : stage->GetAllEnemies(true))
            if (e && !e->HasDead()) hp += e->HPCurr;
        roundsWithoutHarm = hp == foesHPSeen ? roundsWithoutHarm + 1 : 0;
        foesHPSeen = hp;
    }

    // Cross steps from each cell to a cell beside a target, over the cells the player can step
    // into (the traps on them included); cells from which none is reached are left out, and so
    // is every cell when no target stands beside a free cell.
    std::map<std::pair<int, int>, int> StepsToEnemies() const {
        std::map<std::pair<int, int>, int> steps;
        Map64Ctrl* map = stage->MapCtrl.Get();
        if (!map) return steps;
        std::deque<Crdnt> open;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                if (const Crdnt c{x, y}; NearestEnemyDistance(c) == 1 && (map->CanStepInto(c) || c == PlayerCell())) {
                    steps[{x, y}] = 1;
                    open.push_back(c);
                }
        while (!open.empty()) {
            const Crdnt c = open.front();
            open.pop_front();
            for (Crdnt n : {Crdnt{c.x + 1, c.y}, Crdnt{c.x - 1, c.y}, Crdnt{c.x, c.y + 1}, Crdnt{c.x, c.y - 1}}) {
                if (!GridMapUtils::IsInMap(n) || steps.count({n.x, n.y})) continue;
                if (!map->CanStepInto(n) && n != PlayerCell()) continue;
                steps[{n.x, n.y}] = steps[{c.x, c.y}] + 1;
                open.push_back(n);
            }
        }
        return steps;
    }
    Crdnt PlayerCell() const {
        const Player* p = ThePlayer();
        return p ? p->Crdnt : Crdnt{-1, -1};
    }

    // With AP left and no play in reach: a walk to the reachable cell nearest an enemy (the
    // weakest first), the least threatened of those.
    bool TryAWalk(Player& p) {
        if (p.walkStepPointRuntime <= 0 || p.ActionPointCurr <= 0) return false;
        const auto threat = ThreatByCell();
        auto threatAt = [&threat](Crdnt c) {
            auto it = threat.find({c.x, c.y});
            return it == threat.end() ? 0 : it->second;
        };
        // Closing in, the steps around what stands in the way count: on a board walled by
        // trees and mines every cell of this walk can be as far from the enemy as the cell
        // the player is on, and the walk toward it passes by the side.
        const auto steps = KeepsAway() ? std::map<std::pair<int, int>, int>{} : StepsToEnemies();
        auto distance = [&](Crdnt c) {
            if (steps.empty()) return NearestEnemyDistance(c);
            auto it = steps.find({c.x, c.y});
            return it == steps.end() ? 1000 : it->second;
        };
        const int here = distance(p.Crdnt);
        Crdnt best = p.Crdnt;
        int bestDist = here, bestThreat = threatAt(p.Crdnt);
        for (Crdnt c : WalkCells(p)) {
            const int d = distance(c);
            const int t = threatAt(c);
            if (d >= 1 && (d < bestDist || (d == bestDist && t < bestThreat))) best = c, bestDist = d, bestThreat = t;
        }
        // Rounds on end with no harm done and no cell nearer as the crow flies (a wall of floors
        // between): the cell with the shortest way round to a target's side.
        if (best == p.Crdnt && !KeepsAway()) {
            const std::map<std::pair<int, int>, int> way = StepsToATarget(p);
            auto stepsFrom = [&way](Crdnt c) {
                auto it = way.find({c.x, c.y});
                return it == way.end() ? 1000 : it->second;
            };
            int bestSteps = stepsFrom(p.Crdnt);
            for (Crdnt c : WalkCells(p))
                if (const int n = stepsFrom(c); n < bestSteps) best = c, bestSteps = n;
            if (best != p.Crdnt) Trace("walks round toward a target, " + std::to_string(bestSteps) + " steps from one");
        }
        return WalkTo(p, best);
    }
    // The steps from each cell the player could stand on to a cell beside a target, over the
    // cells it can step into.
    std::map<std::pair<int, int>, int> StepsToATarget(const Player& p) const {
        std::map<std::pair<int, int>, int> steps;
        Map64Ctrl* map = stage->MapCtrl.Get();
        if (!map) return steps;
        auto open = [&](Crdnt c) { return GridMapUtils::IsInMap(c) && (c == p.Crdnt || map->CanStepInto(c)); };
        std::vector<Crdnt> front;
        for (Enemy* e : Targets())
            for (Crdnt n : {Crdnt{e->Crdnt.x + 1, e->Crdnt.y}, Crdnt{e->Crdnt.x - 1, e->Crdnt.y},
                            Crdnt{e->Crdnt.x, e->Crdnt.y + 1}, Crdnt{e->Crdnt.x, e->Crdnt.y - 1}})
                if (open(n) && steps.emplace(std::make_pair(n.x, n.y), 0).second) front.push_back(n);
        for (size_t i = 0; i < front.size(); ++i) {
            const Crdnt c = front[i];
            const int next = steps[{c.x, c.y}] + 1;
            for (Crdnt n : {Crdnt{c.x + 1, c.y}, Crdnt{c.x - 1, c.y}, Crdnt{c.x, c.y + 1}, Crdnt{c.x, c.y - 1}})
                if (open(n) && steps.emplace(std::make_pair(n.x, n.y), next).second) front.push_back(n);
        }
        return steps;
    }

    // A card pick-up within this turn's walk (a card an enemy knocked out of the piles): the
    // nearest walked onto, as a player takes a lost card back before it is missed. A walk halts
    // on a pick-up, so a nearer one on the way is taken first anyway.
    bool TryAPickUp(Player& p) {
        Map64Ctrl* map = stage->MapCtrl.Get();
        if (!map || p.walkStepPointRuntime <= 0 || walksThisTurn >= 4) return false;
        std::optional<Crdnt> best;
        for (Crdnt c : WalkCells(p)) {
            auto* pickUp = c == p.Crdnt ? nullptr : map->GetOnFloorThingTypeHere<OFTPickable>(c);
            if (!pickUp || pickUp->PickUpInfo.Type != ContainThingInfoV3::EType::Card ||
                pickUpsMissed.count({c.x, c.y}))
                continue;
            if (!best || Distance(c, p.Crdnt) < Distance(*best, p.Crdnt)) best = c;
        }
        if (!best) return false;
        Trace("walks to pick up the card at " + Text(*best));
        eng::Ref<Player> alive(&p);
        WalkTo(p, *best);
        // A tap the pointer read as another cell: that pick-up waits for the next turn.
        if (alive && p.Crdnt != *best) pickUpsMissed.insert({best->x, best->y});
        return true;
    }

    // The cards played: the rest of the walk to the reachable cell the plans threaten least.
    bool TryASafeWalk(Player& p) {
        if (p.walkStepPointRuntime <= 0) return false;
        const auto threat = ThreatByCell();
        auto threatAt = [&threat](Crdnt c) {
            auto it = threat.find({c.x, c.y});
            return it == threat.end() ? 0 : it->second;
        };
        Crdnt best = p.Crdnt;
        int bestThreat = threatAt(p.Crdnt) - p.DefenseVal;
        if (bestThreat <= 0) return false;
        // Of the cells alike, the one at the distance the class strikes from.
        const int want = Ranged() ? 3 : 1;
        int bestOff = std::abs(NearestEnemyDistance(p.Crdnt) - want);
        for (Crdnt c : WalkCells(p)) {
            const int t = threatAt(c) - p.DefenseVal;
            const int off = std::abs(NearestEnemyDistance(c) - want);
            if (t < bestThreat || (t == bestThreat && off < bestOff)) best = c, bestThreat = t, bestOff = off;
        }
        if (best == p.Crdnt) return false;
        Trace("safe walk to " + Text(best) + ", threat there " + std::to_string(bestThreat));
        return WalkTo(p, best);
    }

    static std::string HandNames(UICardPlayCtrlV3& hand) {
        std::string out;
        for (UIPlayerCardV3* c : hand.GetAllHandCardSeq())
            if (c && c->CardDefine) out += " " + c->CardDefine->Base.LocNameKey + (c->IsUsable() ? "" : "(x)");
        auto names = [](const FightDeck::CardList& l) { std::string o; for (auto& c : l) if (c) o += " " + c->Base.LocNameKey; return o; };
        out += "; draw" + names(hand.Deck().ToDrawList) + "; discard" + names(hand.Deck().DiscardList) + "; destroyed" + names(hand.Deck().DestroyedList);
        // A card knocked out of the piles (an enemy's hit reaction) lies on the grid until walked onto.
        FightDeck::CardList floor;
        if (Map64Ctrl* map = StageCtrl::CurrentMap())
            for (int x = 0; x < 8; ++x)
                for (int y = 0; y < 8; ++y)
                    if (auto* pickUp = map->GetOnFloorThingTypeHere<OFTPickable>(Crdnt{x, y}))
                        floor.push_back(pickUp->PickUpInfo.RelOrgCard);
        out += "; on the floor" + names(floor);
        return out;
    }
    void EndTurn(Player& p, UICardPlayCtrlV3& hand) {
        std::string foes;
        for (Enemy* e : stage->GetAllEnemies(true))
            foes += " " + e->gameObject()->name() + " " + std::to_string(e->HPCurr) + "/" + std::to_string(e->HPMax) +
                    " at " + Text(e->Crdnt) + (e->IsImmortal ? " (immortal)" : "");
        if (TraceOn())
            for (Enemy* e : stage->GetAllEnemies(true))
                if (e->ToRunCard)
                    Trace("  plan of " + e->gameObject()->name() + ": " + e->ToRunCard->Base.LocNameKey + " for " +
                          std::to_string(PlanDamage(*e)) + " x" + std::to_string(e->ToRunCard->Base.ExecuteTimes));
        Trace("F in round " + std::to_string(turnRound) + " at " + Text(p.Crdnt) + ", walk " +
              std::to_string(p.walkStepPointRuntime) + ", AP " + std::to_string(p.ActionPointCurr) + ", hand " +
              std::to_string(hand.GetAllHandCard().size()) + ", HP " + std::to_string(p.HPCurr) + "/" +
              std::to_string(p.HPMax) + " def " + std::to_string(p.DefenseVal) + ", threat " +
              std::to_string(ThreatAt(p.Crdnt)) + ";" + foes + "; in hand" + HandNames(hand));
        Unselect();
        if (opt.tapsOnly)
            PressEndRound(p);
        else
            Key(eng::KeyCode::F);
        for (int i = 0; i < 30 && !p.HasEndMyTurn(); ++i) Step();
        if (p.HasEndMyTurn()) return;
        if (++endTries >= 20) {
            Fault("round " + std::to_string(turnRound) +
                  ": F did not end the player's turn (running: " + stage->DescribeWhatRuns() + ")");
            stalled = true;
        }
    }

    // The end-round button on screen: tapped, or in its long-press form held under the pointer
    // until the round ends (a little past its time at most), then left.
    void PressEndRound(Player& p) {
        auto* canvas = UIGameCanvas::Existing();
        auto* panel = canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
        if (!panel) return;
        if (ButtonLongpress* lp = panel->BtnEndPlayerRoundLongpress.Get(); lp && lp->gameObject()->activeInHierarchy()) {
            const eng::Vec2 at = CentreOf(lp->gameObject());
            ++report.taps;
            eng::Input::InjectMouseMove(at);
            eng::Input::InjectMouseButton(0, true, at);
            eng::Ref<Player> alive(&p);
            const int frames = static_cast<int>((lp->RunDuration + 1) / opt.frameSeconds);
            for (int i = 0; i < frames && alive && !p.HasEndMyTurn(); ++i) Step();
            eng::Input::InjectMouseButton(0, false, at);
            eng::Input::InjectMouseMove({-50, -50});
            Step();
            return;
        }
        if (eng::Button* b = panel->BtnEndPlayerRound.Get(); b && b->gameObject()->activeInHierarchy())
            TapScreen(CentreOf(b->gameObject()));
    }

    // ---- the record ----
    // CG_FIGHT_TRACE=1 prints what the driver does, to see why a seed fails.
    static bool TraceOn() {
        static const bool on = std::getenv("CG_FIGHT_TRACE") != nullptr;
        return on;
    }
    static void Trace(const std::string& line) {
        if (TraceOn()) std::fprintf(stderr, "[driver %.2f] %s\n", eng::Time::time(), line.c_str());
    }
    static std::string Text(Crdnt c) { return "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")"; }
    void Fault(const std::string& what) {
        if (std::find(report.faults.begin(), report.faults.end(), what) == report.faults.end())
            report.faults.push_back(what);
    }
    int HistoryCount() const {
        auto all = GamePlayHistory::Instance()->GetLatest10History();
        return all ? static_cast<int>(all->size()) : 0;
    }
    int DefeatCount() const {
        return ctrl && ctrl->StatGLB
                   ? ctrl->StatGLB->GetStat(GameStatCollectorGLB::EGlbStatDynKeys::CNT_CHRCTR_xxx_DEFEAT, opt.character)
                   : 0;
    }
    // An artifact of the run whose fight-won trigger the counter dealer answers.
    void CountArtifactTrigger() {
        stageWinTriggers = 0;
        LegendArtifactInventory* inventory = LegendArtifactInventory::OfRun();
        if (!inventory) return;
        auto la = std::make_shared<LegendArtifactDefine>();
        la->Key = "la_driverStageWinCounter";
        LegendArtifactDefine::DealerDefineStruct d;
        d.TriggerAt = LegendArtifactDefine::EDealerTriggerAt::StageWin;
        d.Dealer.ClassName = "DriverStageWinCounter";
        la->DealerList.push_back(d);
        inventory->LAList.push_back(la);
    }
    // Active objects of the loaded scenes, by name, outside the pools (their idle objects wait
    // there), the sound library (its voices are made as sounds first play), the canvas (the
    // fight screen is built once, on its first opening, and stays for the next fight) and the
    // camera rig (the path map's camera comes back on with the map), and the path map (a won
    // fight reveals the nodes ahead).
    std::map<std::string, int> SceneObjects() const {
        std::map<std::string, int> out;
        NormalModeCtrl* mode = ctrl ? ctrl->ModeNormalCtrl.Get() : nullptr;
        eng::GameObject* pathMap = mode && mode->PathMapV3 ? mode->PathMapV3->gameObject() : nullptr;
        eng::GameObject* pools = PoolFactory::Existing() ? PoolFactory::Existing()->gameObject() : nullptr;
        eng::GameObject* ui = UIGameCanvas::Existing() ? UIGameCanvas::Existing()->gameObject() : nullptr;
        eng::GameObject* sounds = GameSoundFXLib::Existing() ? GameSoundFXLib::Existing()->gameObject() : nullptr;
        eng::GameObject* cams = GameCameraCtrl::Existing() ? GameCameraCtrl::Existing()->gameObject() : nullptr;
        eng::SceneManager::VisitObjects(false, [&](const eng::GameObject& go) {
            // A service made on its first use stays for the whole application, with what it holds.
            for (const eng::GameObject* at = &go; at; at = at->parent())
                if (at == pools || at == ui || at == sounds || at == cams || at == pathMap ||
                    at->GetComponent<GamePlayObjPool>() || at->name().rfind("(singleton)", 0) == 0)
                    return true;
            ++out[go.name()];
            return true;
        });
        return out;
    }

    // A won fight waits at its award panel: the player takes what it offers (money, fragments,
    // soul orbs, an elite's artifact, from the card pick the first attack card), then leaves it
    // by its continue button, or by skipping the awards left and confirming. False when the
    // panel is not open.
    bool LeaveAwardPanel() {
        auto* canvas = UIGameCanvas::Existing();
        UIPanelLevelComplete* won = canvas ? canvas->PanelLevelComplete.Get() : nullptr;
        if (!won || !won->gameObject()->activeInHierarchy()) return false;
        if (UICardAwardPickV3Ctrl* pick = canvas->CardAwardPickV3Ctrl.Get();
            pick && pick->gameObject()->activeInHierarchy()) {
            PickACard(*pick);
            return true;
        }
        if (LeaveForge(opt.frameSeconds)) return true;
        // A card list an award opened (an artifact's pick), or the removal panel an artifact taken
        // here opens, holds the panel's buttons until answered.
        if (AnswerListPicker()) return true;
        if (AnswerCardRemoval(opt.frameSeconds, opt.character)) {
            Trace("answers the card removal");
            return true;
        }
        if (UIConfirm* c = canvas->Confirm.Get(); c && c->gameObject()->activeInHierarchy() && c->TxtConfirm) {
            UiClickOrTap(c->TxtConfirm->gameObject()->parent(), false);
            return true;
        }
        if (TakeAnAward(*won)) return true;
        for (eng::GameObject* btn : {won->GOEndStage.Get(), won->GOGiveUp.Get()})
            if (btn && btn->activeInHierarchy()) {
                UiClickOrTap(btn, false);
                return true;
            }
        return false;
    }
    // One award item not clicked yet, of the kinds a click grants (or the card pick opens).
    bool TakeAnAward(UIPanelLevelComplete& won) {
        UIStageAwardCategoryCtrl* awards = won.StageAwardCategoryCtrl.Get();
        if (!awards) return false;
        for (auto* item : awards->ItemsLeft<UIStageAwardCategoryItem>()) {
            const bool simple = dynamic_cast<UIStageAwardCategoryItem_MoneyPick*>(item) ||
                                dynamic_cast<UIStageAwardCategoryItem_LAFragGet*>(item) ||
                                dynamic_cast<UIStageAwardCategoryItem_SoulOrbsPick*>(item) ||
                                dynamic_cast<UIStageAwardCategoryItem_LAPick*>(item) ||
                                dynamic_cast<UIStageAwardCategoryItem_CardPick*>(item);
            // An item only into a free slot (a full bar would ask which to drop).
            const bool itemFits = dynamic_cast<UIStageAwardCategoryItem_ItemPick*>(item) && FreeItemSlot();
            if ((!simple && !itemFits) || !item->gameObject()->activeInHierarchy() || awardsClicked.count(item))
                continue;
            awardsClicked.insert(item);
            Trace("takes the award " + item->gameObject()->name());
            UiClickOrTap(item->gameObject(), false);
            Step(2);
            return true;
        }
        return false;
    }
    static bool FreeItemSlot() {
        GamePlayCtrl* g = GamePlayCtrl::Existing();
        GameSessionData* sess = g ? g->GetSessionData() : nullptr;
        return sess && sess->ItemBackpack && sess->ItemBackpack->GetFreeSlotIdx() >= 0;
    }
    // The card worth most by CardWorth (without the player's choices the first attack card,
    // else the first card), confirmed; a pick that stays open is left by its back button.
    static constexpr double kWeakPick = 3;
    void PickACard(UICardAwardPickV3Ctrl& pick) {
        eng::Ref<UICardAwardPickV3Ctrl> ref(&pick);
        UIPlayerCardV3* choice = nullptr;
        for (auto& shown : pick.showCardList)
            if (UIPlayerCardV3* w = shown.Get(); w && w->CardDefine) {
                if (!opt.playerChoices) {
                    if (!choice) choice = w;
                    if (w->CardDefine->Base.MainType == ECardMainType::Attack) {
                        choice = w;
                        break;
                    }
                } else if (!choice ||
                           CardWorth(*w->CardDefine, opt.character) > CardWorth(*choice->CardDefine, opt.character)) {
                    choice = w;
                }
            }
        // The lightning wizard leaves a card worth little (one that costs points its deck lacks)
        // rather than thin its mana cards.
        if (choice && opt.character == "Wizard_Lightning" && CardWorth(*choice->CardDefine, opt.character) < kWeakPick)
            choice = nullptr;
        if (choice && !pickTried) {
            pickTried = true;
            Trace("picks the card " + choice->CardDefine->Base.LocNameKey);
            UiClickOrTap(choice->gameObject(), false);
            Step(2);
            // A tapped award card opens in the card view, whose confirm takes it.
            if (UICardV3View* view = UIGameCanvas::Existing()->CardV3View.Get();
                view && view->gameObject()->activeInHierarchy() && view->WithConfrimArea &&
                view->WithConfrimArea->activeInHierarchy())
                if (eng::GameObject* ok = view->WithConfrimArea->Find("BtnConfirm"); ok && ok->activeInHierarchy()) {
                    UiClickOrTap(ok, false);
                    Step(2);
                }
            if (ref && ref->gameObject()->activeInHierarchy())
                if (eng::GameObject* ok = ref->gameObject()->Find("BtnConfirm"); ok && ok->activeInHierarchy())
                    UiClickOrTap(ok, false);
            Step(2);
            return;
        }
        if (!ref) return;
        for (eng::GameObject* back : {ref->GOReturnBtn.Get(), ref->GOCancelBtn.Get()})
            if (back && back->activeInHierarchy()) {
                UiClickOrTap(back, false);
                Step(2);
                return;
            }
        Step();
    }

    void Finish() {
        // A retried fight is a new stage of its own.
        for (int i = 0; i < 600 && stage && ctrl->FTStage.Get() == stage.Get(); ++i)
            if (!LeaveAwardPanel() && !PassScreens()) Step();
        report.stageGone = !stage || ctrl->FTStage.Get() != stage.Get();
        if (!report.stageGone) Fault("the fight's stage was not removed after its end");
        if (report.deathScreens > 0)
            report.end = Report::End::Lost;
        else if (report.awardScreens > 0)
            report.end = Report::End::Won;
        report.stageWinTriggers = stageWinTriggers;
        report.historyAdded = HistoryCount() - historyBefore;
        report.deathsAdded = (profile ? profile->GetDeathCount() : 0) - deathsBefore;
        report.defeatCountAdded = DefeatCount() - defeatBefore;
        if (GameSessionData* sess = ctrl->GetSessionData()) {
            report.fightFinishAdded = sess->InSessStat.FightCount - finishBefore;
            report.soulOrbsAdded = sess->SoulOrbsTemp - orbsBefore;
        }
        if (profile) {
            const auto legacy = profile->GetLastPlayLegacy();
            report.legacyOfThisRun = legacy.CharactorKey == opt.character && legacy.DeadAtChapNo == opt.chapter;
        }
        // After a win the run is back on its map: nothing of the fight may stay. A boss's win
        // leads to the next chapter's new map instead.
        if (report.end == Report::End::Won && !bossFight) {
            Step(5);
            const auto after = SceneObjects();
            std::string left;
            for (const auto& [name, n] : after) {
                auto it = objectsBefore.find(name);
                const int was = it == objectsBefore.end() ? 0 : it->second;
                if (n > was) left += " " + name + " x" + std::to_string(n - was);
            }
            if (!left.empty()) Fault("objects left in the scene after the fight:" + left);
        }
    }

    Options opt;
    Report report;
    GamePlayCtrl* ctrl = nullptr;
    NormalModeCtrl* run = nullptr;
    GameProfileData* profile = nullptr;
    eng::Ref<StageCtrl> stage;
    int logId = 0;
    std::vector<std::string> errors;
    int historyBefore = 0, deathsBefore = 0, defeatBefore = 0, finishBefore = 0, orbsBefore = 0;
    std::map<std::string, int> objectsBefore;
    static constexpr int kSettleFrames = 10;
    static constexpr int kCellLooks = 8;
    int modeTaps = 0;
    int feasts = 0;  // mana cards fed this fight
    // Card pick-ups whose walk was not taken this turn.
    std::set<std::pair<int, int>> pickUpsMissed;
    int turnRound = -1, walksThisTurn = 0, endTries = 0, idleFrames = 0, itemTries = 0, startTries = 0;
    // The enemies' HP at the last round's start, and the rounds since it last changed.
    int foesHPSeen = -1, roundsWithoutHarm = 0;
    static constexpr int kRoundsBeforeClosingIn = 4;
    bool firstTurnSeen = false, stalled = false, stopAtFirstTurn = false, bossFight = false;
    std::set<UIPlayerCardV3*> tried;
    // The cells of the open move choice tapped already.
    std::map<std::pair<int, int>, int> moveTapped;
    float moveWaited = 0;  // game seconds waited for the player's acts before answering
    // Game seconds an open choice no tap can answer has waited; counted as progress.
    float unanswerableWait = 0;
    // The award items clicked at this fight's panel, and whether its card pick was tried.
    std::set<const void*> awardsClicked;
    bool pickTried = false;
};

}  // namespace fight_driver
