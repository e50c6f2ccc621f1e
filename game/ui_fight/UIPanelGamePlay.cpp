/*
 * Runs the fight panel, from building its missing parts to ending turns and restarting fights.
 * While enabled it listens to the current player and redraws the values when they change. Each
 * frame Update first catches a changed player, then decides which buttons are usable, and last
 * reads the keys, which trust those button states. A reset goes from its confirm dialog to
 * RunReset, waits for the closing circle, and lets ResetWhenClosed roll back the saved fight
 * before the run is restarted. Fight objects are looked up anew at each use, as stage, player and
 * grid can change under an open panel.
 */
#include "game/ui_fight/UIPanelGamePlay.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "game/cards/CardBackpackV3.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/combatants/FightItemBar.h"
#include "game/combatants/PlayerHooks.h"
#include "game/combatants/TricksterPlayerCtrl.h"
#include "game/core/BGMMgr.h"
#include "game/core/GamePlayCtrl.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/FTRoundEnemySteps.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"
#include "game/persistence/GameAppData.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/run/PathMapV3Node.h"
#include "game/ui_fight/FightSceneSwitcherCircle.h"
#include "game/ui_fight/cards/UICardPickCtrlUtil.h"
#include "game/ui_fight/hand/UICardInputTipCtrl.h"
#include "game/ui_fight/hand/UICardListDispV3.h"
#include "game/ui_fight/cards/UIItemV3UsageCtrl.h"
#include "game/ui_fight/panel/FightPanelLayout.h"
#include "game/ui_kit/Bars.h"
#include "game/ui_kit/UIConfirm.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_run/UICardV3Pickers.h"
#include "game/ui_run/UIPanelPause.h"
#include "game/fight/RoundServices.h"
#include "game/ui_run/UIDialogCtrl.h"

namespace {
// Null outside a fight and before the stage has its grid; callers test for it.
Map64Ctrl* FightGrid() {
    StageCtrl* stage = StageCtrl::Current();
    return stage ? stage->MapCtrl.Get() : nullptr;
}

Player* FightPlayer() {
    StageCtrl* stage = StageCtrl::Current();
    // The cast also gives null when the stage's player object is not a Player.
    return stage ? dynamic_cast<Player*>(stage->PlayerRuntime.Get()) : nullptr;
}

bool InTutorial() { return StageCtrl::IsTutorialRunning(); }
// A hand card the player may still play (its widget shows it usable).
bool AnyHandCardUsable(UICardPlayCtrlV3* hand) {
    if (!hand) return false;
    for (UIPlayerCardV3* w : hand->GetAllHandCard())
        if (w && w->IsUsable()) return true;
    return false;
}

int TutorialStep() { return PlayerRunServices::Get().TutorialCurrentStep(); }

template <class T>
void SetShownOf(const eng::Ref<T>& c, bool shown) {
    // Writes on a change alone, because some of these calls come every frame. The object's own
    // flag is compared, not its visibility, so a hidden parent does not cause repeated writes.
    if (c && c->gameObject()->activeSelf() != shown) c->gameObject()->SetActive(shown);
}

void SetShown(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

template <class T>
bool ActiveAndInteractable(const eng::Ref<T>& b) {
    // The test behind the shortcuts: a button that is hidden, even through a parent, or greyed out
    // must not react to its key either.
    return b && b->gameObject()->activeInHierarchy() && b->interactable;
}

template <class T>
void SetInteractable(const eng::Ref<T>& b, bool on) {
    if (b && b->interactable != on) b->interactable = on;
}

// In hand order: key 1 is index 0, key 9 is index 8, and key 0 comes last as index 9.
constexpr eng::KeyCode kDigitKeys[] = {
    eng::KeyCode::Alpha1, eng::KeyCode::Alpha2, eng::KeyCode::Alpha3, eng::KeyCode::Alpha4, eng::KeyCode::Alpha5,
    eng::KeyCode::Alpha6, eng::KeyCode::Alpha7, eng::KeyCode::Alpha8, eng::KeyCode::Alpha9, eng::KeyCode::Alpha0};
}  // namespace

void UIPanelGamePlay::Awake() {
    // Parts that are already set are kept, and what is missing is searched for or built.
    if (!CardPlayCtrl) CardPlayCtrl = gameObject()->GetComponentInChildren<UICardPlayCtrlV3>(true);
    // RoundTip stands for the whole generated layout: when it is empty, the full layout is built.
    if (!RoundTip) BuildFightPanelLayout(*this);
    if (!ItemUsageCtrl) {
        ItemUsageCtrl = BuildItemBar(gameObject());
        // A panel first woken mid-fight (the tutorial opens it after the player's placement and
        // the apple) starts in line with the run's backpack.
        if (ItemUsageCtrl) ItemUsageCtrl->InitItems();
    }
    if (!CardInputTipCtrl) CardInputTipCtrl = gameObject()->GetComponentInChildren<UICardInputTipCtrl>(true);
    if (!CardInputTipCtrl)
        CardInputTipCtrl = MenuWidgets::Stretched("CardInputTipCtrl", gameObject())->AddComponent<UICardInputTipCtrl>();
    // The enemy detail covers the item bar too.
    if (EnemyDetail) EnemyDetail->gameObject()->SetAsLastSibling();
    if (!CardPickCtrlUtil) {
        // Last under the panel, so that it covers the hand and the displays.
        eng::GameObject* go = MenuWidgets::Stretched("CardPickCtrlUtil", gameObject());
        // The overlay has to start hidden, because PickPending takes a visible one for an open
        // pick and would hold back all shortcuts.
        go->SetActive(false);
        CardPickCtrlUtil = go->AddComponent<UICardPickCtrlUtil>();
        BuildCardPickOverlay(*CardPickCtrlUtil);
    }
    // The round number follows the language for the application's life.
    if (languageListener == 0)
        languageListener = eng::Localization::AddLanguageChangedListener([self = eng::Ref<UIPanelGamePlay>(this)] {
            // A hidden panel skips the refresh. The reference is checked because the listener is
            // kept outside this object.
            if (self && self->gameObject()->activeInHierarchy()) self->RefreshRoundNum();
        });
}

void UIPanelGamePlay::OnDestroy() {
    // An id of 0 means that no listener was added.
    if (languageListener != 0) eng::Localization::RemoveLanguageChangedListener(languageListener);
    StopListeningToPlayer();
}

void UIPanelGamePlay::OnDisable() {
    StopListeningToPlayer();
    UIPanel::OnDisable();
}

void UIPanelGamePlay::ListenToPlayer(Player* player) {
    // Asking again for the same player keeps the present listener, so one change does not trigger
    // several redraws. A null player falls through and just ends the listening.
    if (player && propListenedPlayer.Get() == player && propListenId != 0) return;
    StopListeningToPlayer();
    if (!player) return;
    propListenedPlayer = player;
    propListenId = player->AddOnSomePropChanged([self = eng::Ref<UIPanelGamePlay>(this)] {
        if (self) self->HandlePlayerSomePropChanged();
    });
}

void UIPanelGamePlay::StopListeningToPlayer() {
    // The old player may already be destroyed; then there is nothing to unregister and both fields
    // are simply cleared.
    if (Player* old = propListenedPlayer.Get(); old && propListenId != 0) old->RemoveOnSomePropChanged(propListenId);
    propListenedPlayer = nullptr;
    propListenId = 0;
}

void UIPanelGamePlay::OnEnable() {
    UIPanel::OnEnable();
    StageCtrl* stage = StageCtrl::Current();
    if (!stage) {
        // Without a stage there is no fight to show, so the panel closes again before it listens
        // to anything.
        ClosePanel();
        return;
    }
    if (auto* canvas = UIGameCanvas::Existing()) canvas->HidePathMapHud();
    Player* player = FightPlayer();
    ListenToPlayer(player);
    if (PlayerAPBar) {
        PlayerAPBar->RefreshAPStyle();
        if (player) PlayerAPBar->RefreshAmt(player->ActionPointCurr, player->MaxSaveAP);
    }
    RefreshAbilityAmt();
    // A player with the trickster control sees the threat display in place of the action points
    // bar; any other player sees the reverse.
    const bool trickster = player && player->TricksterCtrl;
    SetShownOf(PlayerAPBar, !trickster);
    SetShownOf(PlayerThreatDisp, trickster);
    // The hidden buttons also switch off their keys, since the shortcuts ask whether the button is
    // visible. BtnResetMove is not in this group; ResetMove does its own tutorial check.
    const bool tut = InTutorial();
    SetShownOf(BtnReset, !tut);
    SetShownOf(BtnRotateClockwise, !tut);
    SetShownOf(BtnRotateCounterclockwise, !tut);
    SetShownOf(BtnHoverMode, !tut);
    RefreshEndTurnBtnType();
    RefreshPlaySpeed();
    if (TempRunInStageParent) {
        // The children are gathered first, because destroying them while walking the live list
        // could disturb the walk.
        std::vector<eng::GameObject*> old;
        for (auto& c : TempRunInStageParent->children()) old.push_back(c.get());
        for (auto* go : old) eng::Destroy(go);
    }
}

void UIPanelGamePlay::Update() {
    // The calls below rely on this check: RefreshButtons uses the stage without testing it again.
    if (!StageCtrl::Current()) return;
    // The panel may open before the fight's player is made (or outlive one player): the
    // displays listen to whichever player the fight has now.
    if (Player* player = FightPlayer(); player != propListenedPlayer.Get()) {
        ListenToPlayer(player);
        // A change of player raises no property event, so the values are drawn once by hand.
        RefreshPlayerProp();
    }
    // Comes before the shortcuts, so that a key pressed in this frame is judged by the button
    // states of this frame.
    RefreshButtons();
    KeepEnlargedCardOnTop(*this);
    ReadShortcuts();
}

bool UIPanelGamePlay::isPlayerStep() const {
    StageCtrl* stage = StageCtrl::Current();
    // The step is recognised by its name, so this text and the name of the player step have to
    // stay equal.
    return stage && stage->RoundCtrl && stage->RoundCtrl->StepFSM &&
           stage->RoundCtrl->CurrentStepName() == "FTRoundStepPlayerStep";
}

bool UIPanelGamePlay::PickPending() const {
    auto shown = [](const eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); };
    auto* canvas = UIGameCanvas::Existing();
    // Two places can hold an open pick: the list picker of the canvas and the overlay of this
    // panel. Either one is enough.
    return (canvas && shown(canvas->CardV3ListPicker.Get())) || shown(CardPickCtrlUtil.Get());
}

void UIPanelGamePlay::RefreshButtons() {
    StageCtrl* stage = StageCtrl::Current();
    const bool hasLoop = stage->RoundCtrl && stage->RoundCtrl->StepFSM;
    const bool playerStep = isPlayerStep();
    // Asked once per frame and used for both the move reset and the rotation, so the two agree.
    const bool nothingRunning = stage->IsNothingRunningByAction(true);
    Player* player = FightPlayer();
    if (hasLoop) {
        // The button appears only when there is a walk to take back in the player's step; while an
        // action runs it stays visible but greyed out.
        SetShownOf(BtnResetMove, !doNotShowResetMoveBtn && player && playerStep && player->CanResetToWalkSnapshot());
        SetInteractable(BtnResetMove, nothingRunning);
    } else {
        // Before the round loop exists its visibility is left alone and it just cannot be pressed.
        SetInteractable(BtnResetMove, false);
    }
    const bool behaviour =
        RoundServices::Get().IsBehaviorSessionRunning();
    // Ending the turn waits for a running behaviour session, not for nothingRunning, so it can be
    // usable while rotation is not.
    const bool endUsable = hasLoop && playerStep && !behaviour && !stage->hasStageEnd;
    // The look is changed when the state flips and not in every frame.
    if (BtnEndPlayerRoundLongpress && BtnEndPlayerRoundLongpress->Usable != endUsable) {
        BtnEndPlayerRoundLongpress->Usable = endUsable;
        ShowEndTurnUsable(*this, endUsable);
    }
    // Both end-turn variants are kept up to date although one is shown at a time, so switching the
    // setting needs no extra refresh.
    SetInteractable(BtnEndPlayerRound, endUsable);
    const bool rotateOK = hasLoop && playerStep && !stage->hasStageEnd && nothingRunning;
    SetInteractable(BtnRotateClockwise, rotateOK);
    SetInteractable(BtnRotateCounterclockwise, rotateOK);
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    // No session counts as no resets left, which greys the button out.
    const int resets = sess ? sess->UsableResetAmt : 0;
    SetInteractable(BtnReset, rotateOK && resets > 0);
    if (hasLoop && TxtResetTimes) TxtResetTimes->text = std::to_string(resets);
}

void UIPanelGamePlay::ReadShortcuts() {
    using eng::Input;
    using K = eng::KeyCode;
    // A pick that a card's play waits on takes every pointer; the keys wait with it, so no turn
    // ends, and no other card is played, under the open pick.
    if (PickPending()) return;
    // At most one key is handled per frame, in the order written here. A press whose button is not
    // usable still ends the reading: with E and Q pressed in the same frame, an unusable E also
    // swallows Q.
    if (Input::GetKeyDown(K::E)) {
        if (ActiveAndInteractable(BtnRotateClockwise)) RotateMapClockwise();
        return;
    }
    if (Input::GetKeyDown(K::Q)) {
        if (ActiveAndInteractable(BtnRotateCounterclockwise)) RotateMapCounterclockwise();
        return;
    }
    if (Input::GetKeyDown(K::R)) {
        if (ActiveAndInteractable(BtnReset)) CheckAndRunReset();
        return;
    }
    if (Input::GetKeyDown(K::X)) {
        if (ActiveAndInteractable(BtnResetMove)) ResetMove();
        return;
    }
    if (Input::GetKeyDown(K::C)) {
        if (CardPlayCtrl && CardPlayCtrl->BtnUnselectCards && CardPlayCtrl->BtnUnselectCards->activeInHierarchy())
            CardPlayCtrl->UnselectAllCards();
        return;
    }
    if (Input::GetKeyDown(K::F)) {
        // The long-press button carries its own Usable flag instead of interactable. The key ends
        // the round at once with either variant; no holding is needed.
        const bool longOK = BtnEndPlayerRoundLongpress &&
                            BtnEndPlayerRoundLongpress->gameObject()->activeInHierarchy() &&
                            BtnEndPlayerRoundLongpress->Usable;
        if (longOK || ActiveAndInteractable(BtnEndPlayerRound)) CheckAndEndPlayerRound();
        return;
    }
    if (Input::GetKeyDown(K::Space)) {
        // The first card of the hand gets a right click; with an empty hand the key does nothing.
        if (CardPlayCtrl)
            if (auto cards = CardPlayCtrl->GetAllHandCard(); !cards.empty()) cards.front()->RunRightClickEvent();
        return;
    }
    for (int i = 0; i < 10; ++i) {
        if (!Input::GetKeyDown(kDigitKeys[i])) continue;
        if (!CardPlayCtrl) return;
        // The digits count along this sequence, while Space takes the front of GetAllHandCard.
        auto seq = CardPlayCtrl->GetAllHandCardSeq();
        // Digits beyond the hand are ignored: with five cards, key 6 has index 5 and fails the
        // test.
        if (i < static_cast<int>(seq.size())) {
            seq[i]->RunLeftClickEvent();
            // The play state selects on a tap and binds nothing to the left press: the key taps
            // too, so that a digit selects its card as a click does.
            seq[i]->RunTapEvent();
        }
        return;
    }
}

void UIPanelGamePlay::ResetBeforePlay() {
    if (CardPlayCtrl) CardPlayCtrl->ResetBeforePlay();
    RefreshAbilityAmt();
}

void UIPanelGamePlay::HideSideDisplays() {
    // Takes null, so parts that were not built need no check at the calls.
    auto hide = [](eng::Component* c) {
        if (c) c->gameObject()->SetActive(false);
    };
    hide(EnemyDetail.Get());
    // The list display belongs to the hand, so the hand is tested before it is asked for.
    hide(CardPlayCtrl ? CardPlayCtrl->ListDisp() : nullptr);
    hide(CardPickCtrlUtil.Get());
    hide(GridOptions.Get());
    hide(ExtraTut.Get());
    for (const eng::Ref<eng::GameObject>& go :
         {ChargePileUpgradeCtrl, TricksterEditTrapPanel, TricksterNaturePwr, TricksterTriggerDirectional})
        if (go) go->SetActive(false);
}

void UIPanelGamePlay::RefreshAbilityAmt() {
    if (PlayerTopPropCtrl && PlayerTopPropCtrl->AbilityListShow) PlayerTopPropCtrl->AbilityListShow->RefreshAmt();
}

void UIPanelGamePlay::ShowAsPlayerSetPosToStart() {
    // Hiding comes first, so an object named in both lists ends up shown.
    for (auto& go : GOListHideOnPlayerSetPos) SetShown(go, false);
    for (auto& go : GOListShowOnPlayerSetPos) SetShown(go, true);
    // No turn to end before the hero stands on the board.
    HideEndTurnIfNotSetStartPos();
    FightItemBar::Get().Init();
}

void UIPanelGamePlay::ShowOnPlayStart() {
    for (auto& go : GOListHideOnPlayStart) SetShown(go, false);
    for (auto& go : GOListShowOnPlayStart) SetShown(go, true);
    // Brings back the end-turn button that HideEndTurnIfNotSetStartPos took away during placement.
    RefreshEndTurnBtnType();
}

void UIPanelGamePlay::RefreshRoundNum() {
    StageCtrl* stage = StageCtrl::Current();
    // Without a running round the old text stays.
    if (!TxtRoundNum || !stage || !stage->RoundCtrl) return;
    TxtRoundNum->text = eng::Localization::Translate("w_round") + ": " + std::to_string(stage->RoundCtrl->RoundNum);
}

void UIPanelGamePlay::RefreshAllPropThings() {
    RefreshPlayerProp();
    // The tile under the pointer is shown again as well, because its details may contain values
    // that have just changed.
    if (TileDetailCtrl)
        if (Map64Ctrl* map = FightGrid()) TileDetailCtrl->ShowAllDetailOnMapTile(map->MouseHoverCrdnt());
}

// This is also what the player's change listener calls, so it has to cope with a player that is
// already gone.
void UIPanelGamePlay::RefreshPlayerProp() {
    Player* player = FightPlayer();
    if (!player) return;
    if (PlayerAPBar) PlayerAPBar->RefreshAmt(player->ActionPointCurr, player->MaxSaveAP);
    if (player->TricksterCtrl && PlayerThreatDisp)
        PlayerThreatDisp->RefreshAmt(player->TricksterCtrl->GetThreat(), TricksterWillTakeEffect(*player));
    if (WalkStepPoint) WalkStepPoint->text = std::to_string(player->GetWalkStepPoint());
}

bool UIPanelGamePlay::TricksterWillTakeEffect(Player& player) {
    return player.TricksterCtrl && player.TricksterCtrl->WillTakeEffect();
}

void UIPanelGamePlay::RefreshEndTurnBtnType() {
    // Any value other than "longpress", an unset one included, gives the plain button, so exactly
    // one of the two is chosen. Placement is not considered here, hence the separate hiding step
    // that has to follow.
    const bool longPress =
        GameAppData::Instance()->GetConfigValue(GameAppData::ESysConfig::SysConf_EndTurnBtnType) == "longpress";
    SetShownOf(BtnEndPlayerRoundLongpress, longPress);
    SetShownOf(BtnEndPlayerRound, !longPress);
}

void UIPanelGamePlay::HideEndTurnIfNotSetStartPos() {
    // Without a player the buttons keep their state.
    if (Player* player = FightPlayer(); player && !player->HasSetStartPos()) {
        SetShownOf(BtnEndPlayerRoundLongpress, false);
        SetShownOf(BtnEndPlayerRound, false);
    }
}

void UIPanelGamePlay::RefreshPlaySpeed() {
    GameProfileData* profile = GameCtrlQueries::Get().Profile();
    const float speed = profile ? profile->GetFTGamePlaySpeed() : 1.0f;
    // Sets the global game speed and not just the button. RestartAfterReset relies on this to get
    // time moving again after a reset has stopped it.
    eng::Time::SetTimeScale(speed);
    // Hidden first and shown again outside the tutorial, so a tutorial fight ends up without the
    // button.
    SetShownOf(GameSpeedBtn, false);
    if (!InTutorial() && GameSpeedBtn) {
        GameSpeedBtn->gameObject()->SetActive(true);
        GameSpeedBtn->SetPlaySpeed(speed);
    }
}

void UIPanelGamePlay::SwitchHoverMode() {
    Map64Ctrl* map = FightGrid();
    if (!map) return;
    map->SetHoverMode(!map->IsHoverMode());
    // The images follow what the map reports after the call and not the value asked for, so they
    // cannot drift from its real mode.
    SetShown(ImgHoverMode, !map->IsHoverMode());
    SetShown(ImgHoverModeActive, map->IsHoverMode());
}

void UIPanelGamePlay::CancelHoverMode() {
    // Goes through the switch instead of setting the map directly, so that the two images change
    // with it.
    if (Map64Ctrl* map = FightGrid(); map && map->IsHoverMode()) SwitchHoverMode();
}

void UIPanelGamePlay::CheckAndEndPlayerRound() {
    if (InTutorial()) {
        // The tutorial decides first. At kTutRound2EndTurn it moves on and the turn ends as usual,
        // at kTutTipNoAPEndTurn the turn may also end, and at steps other than these and
        // kTutFinish the request is dropped.
        const int step = TutorialStep();
        if (step == kTutRound2EndTurn) {
            PlayerRunServices::Get().TutorialGoNextStep();
        } else if (step == kTutFinish) {
            // A card still to play: the closing dialogue; none left, the round ends so the
            // player is never stuck.
            if (AnyHandCardUsable(CardPlayCtrl.Get())) {
                if (auto* canvas = UIGameCanvas::Existing(); canvas && canvas->DialogCtrl)
                    canvas->DialogCtrl->StartDialogueBunch("TutorialDialog009x", {});
                return;
            }
        } else if (step != kTutTipNoAPEndTurn) {
            return;
        }
    }
    // With no card selected the turn ends at once; a selected card asks for confirmation first.
    if (!CardPlayCtrl || CardPlayCtrl->GetAllSelectedCards().empty()) {
        EndPlayerRoundStep();
        return;
    }
    auto* canvas = UIGameCanvas::Existing();
    UIConfirm* confirm = canvas ? canvas->Confirm.Get() : nullptr;
    // When the dialog is missing the turn goes on, as nobody could confirm it.
    if (!confirm) return;
    confirm->ShowConfirm(eng::Localization::Translate("ui_confirmTip_endRoundWithCardSel"),
                         [self = eng::Ref<UIPanelGamePlay>(this)] {
                             if (!self) return;
                             // The selection is dropped before the turn ends, so no card stays
                             // selected into the enemies' steps.
                             if (self->CardPlayCtrl) self->CardPlayCtrl->UnselectAllCards();
                             self->EndPlayerRoundStep();
                         });
}

void UIPanelGamePlay::EndPlayerRoundStep() {
    // A player who is not yet placed has no turn to end, whichever way the request came.
    if (Player* player = FightPlayer(); player && player->HasSetStartPos()) player->EndMyTurn();
}

void UIPanelGamePlay::CheckAndRunReset() {
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    // The number of resets is tested before the dialog opens; CostFightReset is called later, once
    // the screen is closed.
    if (!sess || sess->UsableResetAmt <= 0) return;
    auto* canvas = UIGameCanvas::Existing();
    UIConfirm* confirm = canvas ? canvas->Confirm.Get() : nullptr;
    if (!confirm) return;
    confirm->ShowConfirm(eng::Localization::Translate("ui_confirm_resetFight"),
                         [self = eng::Ref<UIPanelGamePlay>(this)] {
                             // The panel may be gone by the time the player answers.
                             if (self) self->RunResetFight();
                         });
}

void UIPanelGamePlay::ResetFightInvoke() {
    // Put off by 0.02 s, so the reset starts after the calling code has returned.
    Invoke("RunResetFightOnDefeated", 0.02f, [this] { RunResetFightOnDefeated(); });
}

void UIPanelGamePlay::RunReset(bool saveStat) {
    if (Map64Ctrl* map = FightGrid()) {
        // Input on the map is stopped before the circle starts, because the fight stays visible
        // until the circle has closed.
        map->SetCanDoMapInputNow(false);
        map->CanViewStack = false;
    }
    eng::Ref<UIPanelGamePlay> self(this);
    auto closed = [self, saveStat] {
        if (self) self->ResetWhenClosed(saveStat);
    };
    if (auto* circle = FightSceneSwitcherCircle::Instance())
        circle->FadeIn({0, 0}, closed);
    else
        closed();
}

void UIPanelGamePlay::ResetWhenClosed(bool saveStat) {
    GamePlayCtrl* gpc = GamePlayCtrl::Existing();
    if (GameSessionData* sess = GameCtrlQueries::Get().Session()) {
        // The session's load count goes down by one; it is written out here only when saveStat
        // asks for it.
        --sess->InSessStat.FTLoadInterruptCount;
        if (saveStat) sess->SaveInterruptKeys(sess->InSessStat);
        // The saved fight goes back to its start: the hero is not placed, and the stored opening
        // hand and draw pile are empty.
        GameInterruptSaveLoad::Save("FTPlayerStartCrdntSetOK", false);
        using Cards = std::vector<CardBackpackV3::CardSaveLoadObj>;
        GameInterruptSaveLoad::Save("FT_InitHandCards", Cards{});
        GameInterruptSaveLoad::Save("FT_InitDrawStackCards", Cards{});
        NormalModeCtrl* run = gpc ? gpc->ModeNormalCtrl.Get() : nullptr;
        PathMapV3Ctrl* pathMap = run ? run->PathMapV3.Get() : nullptr;
        // Each link of the chain may be missing. A node found here proves that run is set, so its
        // chapter number can be read below.
        PathMapV3Node* node = pathMap ? pathMap->GetCurrVisitingNode() : nullptr;
        if (node && node->Data) {
            const std::string key = "FTLoadTimesAt_" + std::to_string(run->ChapterNo) + "_" +
                                    std::to_string(node->Data->Crdnt.x) + "_" + std::to_string(node->Data->Crdnt.y);
            // The node's own load count also drops by one, under a key made of chapter and
            // position: chapter 2 at (3, 1) gives "FTLoadTimesAt_2_3_1", and a stored 4 becomes 3.
            // A missing entry is read as 0.
            GameInterruptSaveLoad::Save(key, GameInterruptSaveLoad::Load<int>(key, 0) - 1);
        }
        sess->CostFightReset(true);
    }
    gameObject()->SetActive(false);
    // Game time stands still from here until RefreshPlaySpeed sets a speed again.
    eng::Time::SetTimeScale(0);
    if (gpc) gpc->RunGameOver(false, false, true);
    if (auto* bgm = BGMMgr::Existing()) bgm->StopBGM(true, 0);
    // Started on the game play controller, because this panel has just been switched off and may
    // not outlive the restart.
    if (gpc) gpc->StartCoroutineOut(RestartAfterReset());
}

eng::Routine UIPanelGamePlay::RestartAfterReset() {
    // Waits in real time: a wait on game time would not end while the time scale is 0.
    co_await eng::WaitSecondsRealtime{0.5f};
    co_await eng::NextFrame();
    // The panel is looked up again, since the restart may have put another one in its place.
    auto* canvas = UIGameCanvas::Existing();
    if (auto* panel = canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr)
        panel->RefreshPlaySpeed();
}

void UIPanelGamePlay::ResetMove() {
    if (InTutorial()) {
        const int step = TutorialStep();
        // Steps 21 to 23, both ends included, do not let the player take a move back.
        if (step >= 21 && step <= 23) return;
    }
    // The snapshot is checked here again, as the call may come from somewhere other than the
    // visible button.
    if (Player* player = FightPlayer(); player && player->CanResetToWalkSnapshot())
        player->ResetPlayerWalkStepPointAndPosition();
}

void UIPanelGamePlay::RotateMapClockwise() {
    // Whether a rotation is allowed is decided in RefreshButtons through the button's state; here
    // a missing grid is the one thing tested.
    if (Map64Ctrl* map = FightGrid()) map->RotateMap(true);
}

void UIPanelGamePlay::RotateMapCounterclockwise() {
    if (Map64Ctrl* map = FightGrid()) map->RotateMap(false);
}

void UIPanelGamePlay::SwitchFTPlaySpeed() {
    if (!GameSpeedBtn) return;
    // The order matters: the button moves to its next speed, the profile stores it, and
    // RefreshPlaySpeed reads it back from the profile and applies it. Without a profile the speed
    // falls back to 1.
    GameSpeedBtn->SwitchFTPlaySpeedConf();
    if (GameProfileData* profile = GameCtrlQueries::Get().Profile())
        profile->SetFTGamePlaySpeed(GameSpeedBtn->GetCurrSpeed());
    RefreshPlaySpeed();
}

void UIPanelGamePlay::OpenPause() {
    auto* canvas = UIGameCanvas::Existing();
    // Opening the pause panel is all that happens here; the time scale is not touched.
    if (canvas && canvas->PanelPause) canvas->PanelPause->OpenPanel();
}
