/*
 * Drives the tutorial fight as a fixed sequence of steps. Init fills StepList and GoNextStep moves
 * through it one entry at a time, with SetUpStep doing what the new step needs: opening a tip,
 * starting a dialogue, or switching map input, card events and the overlay. A step then ends
 * through a delay, the end of a dialogue, a condition polled in Update or another call of
 * GoNextStep. The flag hasChangeStepThisFrame, cleared in Update, holds this to one change a
 * frame. If the stage or its enemy cannot be made, GiveUp drops the tutorial and builds the
 * chapter's map.
 */
#include "game/run/TutorialCtrl.h"

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/BGMMgr.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/GameSoundFXLib.h"
#include "game/fight/EnemyInFighting.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/FTRoundStepEnemyBorn.h"
#include "game/fight/RoundServices.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/OnBodyDispEffMgr.h"
#include "game/map/StageGenHooks.h"
#include "game/map/StageGenerator.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/persistence/GameProfileData.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"
#include "engine/ui/Widgets.h"
#include "game/cards/CardV3Define.h"
#include "game/ui_fight/FightSceneSwitcherCircle.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/cards/UIItemV3UsageCtrl.h"
#include "game/ui_fight/hand/CardCtrlV3States.h"
#include "game/ui_fight/hand/UICardPlayCtrlV3.h"
#include "game/ui_fight/panel/TileDetailInfoCtrl.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/UIDialogCtrl.h"
#include "game/ui_run/UITutorialMonitor.h"

namespace {
using S = TutorialCtrl::ESteps;

// StepName indexes this by the step's number, so the order must follow ESteps exactly. Some steps
// also use their entry as the name of the tip to open, so a change of spelling here can break a
// tip as well as the log.
constexpr const char* kNames[] = {
    "NotStart",          "StartTutorialStage",     "Dialog1",           "EnemyCome",
    "Dialog2",           "TipTileInfo",            "TipEnemyPlan",      "TipRightClickEnemy",
    "ViewEnemyDetail",   "Dialog2x",               "GetCardAnim",       "PlayerRound1DrawCard",
    "Dialog3",           "StartCardPlayMode",      "TipMoveMode",       "TipStepPos",
    "TipMoveToPos",      "Wait1",                  "Dialog4",           "TipAP",
    "UICardDetail",      "TipLongPressCardDetail", "TipSelectDefCards", "TipUseDefCards",
    "TipMultiCardsPlay", "TipSelectAttCards",      "TipUseAttCards",    "TipNoAPEndTurn",
    "TipDiscardCardsEndTurn", "WaitBeforePlayerRound", "Dialog5",       "PlayerRound2",
    "Dialog6",           "TipSelect3AttCards",     "TipExtraAtt",       "TipLAPos",
    "TipUse3AttCards",   "Dialog7",                "Round2EndTurn",     "WaitBeforePlayerRound3",
    "Dialog8",           "TipItemPos",             "TipUseApple",       "Dialog9",
    "TipKillAndFinish",  "Finish",
};
// This catches a missing or extra name, but not two names in the wrong order.
static_assert(std::size(kNames) == 46);

// The small functions from here on look their object up on each call and give null, or do nothing,
// when a link of the chain is absent. That lets the steps below call them without checks of their
// own.
UIGameCanvas* Canvas() { return UIGameCanvas::Existing(); }
UITutorialMonitor* Monitor() {
    UIGameCanvas* c = Canvas();
    return c ? c->TutorialMonitor.Get() : nullptr;
}
// The cast also gives null when the panel is of another type.
UIPanelGamePlay* Panel() {
    UIGameCanvas* c = Canvas();
    return c ? dynamic_cast<UIPanelGamePlay*>(c->PanelGamePlay.Get()) : nullptr;
}
UICardPlayCtrlV3* Hand() {
    UIPanelGamePlay* p = Panel();
    return p ? p->CardPlayCtrl.Get() : nullptr;
}
CardCtrlV3ST_Play* PlayState() {
    UICardPlayCtrlV3* h = Hand();
    return h && h->FSM ? h->FSM->GetStateObjByClass<CardCtrlV3ST_Play>() : nullptr;
}
StageCtrl* Stage() { return StageCtrl::Current(); }
// The map is asked for only while there is a current stage.
Map64Ctrl* Grid() { return Stage() ? StageCtrl::CurrentMap() : nullptr; }
// A run controller on the same object is preferred; the one known to StageGenHooks is the
// fallback, also when the component is null.
NormalModeCtrl* RunOf(eng::Component* c) {
    NormalModeCtrl* run = c && c->gameObject() ? c->gameObject()->GetComponent<NormalModeCtrl>() : nullptr;
    return run ? run : StageGenHooks::RunCtrl();
}

void MapInput(bool on) {
    if (Map64Ctrl* m = Grid()) m->SetCanDoMapInputNow(on);
}
void StackView(bool on) {
    if (Map64Ctrl* m = Grid()) m->CanViewStack = on;
}
void NoAct(bool on) {
    if (UITutorialMonitor* m = Monitor()) m->SetNoAct(on);
}
void Overlay(bool shown) {
    if (UITutorialMonitor* m = Monitor()) m->gameObject()->SetActive(shown);
}
void CloseTips() {
    if (UITutorialMonitor* m = Monitor()) m->CloseAllTip();
}
void CardEvents(bool bound) {
    if (CardCtrlV3ST_Play* play = PlayState()) bound ? play->BindAllCardsEvents() : play->UnbindAllCardsEvents();
}
void HandFullOnOverlay() {
    if (UITutorialMonitor* m = Monitor()) m->ChangeHandCardFullParent();
}
void HandLeavesAnim() {
    if (UICardPlayCtrlV3* h = Hand()) h->SetIsInCardAnim(false);
}
void ResetMoveBtn(bool shown) {
    UIPanelGamePlay* p = Panel();
    if (p && p->BtnResetMove) p->BtnResetMove->gameObject()->SetActive(shown);
}
void RoundMovesOn() {
    if (StageCtrl* s = Stage(); s && s->RoundCtrl) s->RoundCtrl->DoNextStep();
}
// A card without a definition gives an empty key, so the comparisons in Update need no null check
// for it.
std::string Key(const CardV3Define* d) { return d ? d->Base.LocNameKey : std::string(); }
}  // namespace

// A number outside the table gives "?", so logging a bad step stays within the array.
const char* TutorialCtrl::StepName(ESteps step) {
    const int i = static_cast<int>(step);
    return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : "?";
}

TutorialCtrl* TutorialCtrl::OfRun() {
    NormalModeCtrl* run = StageGenHooks::RunCtrl();
    return run ? run->TutCtrl.Get() : nullptr;
}

void TutorialCtrl::Init() {
    StepList.clear();
    // Casting the counter relies on ESteps running from 0 to Finish without gaps.
    for (int i = 0; i <= static_cast<int>(ESteps::Finish); ++i) StepList.push_back(static_cast<ESteps>(i));
    stepIdx = 0;
}

// An index outside the list, as before Init when the list is still empty, reads as NotStart.
TutorialCtrl::ESteps TutorialCtrl::GetCurrStep() const {
    return stepIdx >= 0 && stepIdx < static_cast<int>(StepList.size()) ? StepList[stepIdx] : ESteps::NotStart;
}

void TutorialCtrl::GoNextStep() {
    // Two triggers in one frame, such as a polled condition and a delay running out, would
    // otherwise skip a step before the player saw it.
    if (hasChangeStepThisFrame) {
        eng::Log::Info(std::string("当前帧已经执行过步骤了:") + StepName(GetCurrStep()));
        return;
    }
    // Finish is the last entry, so a call made there is logged and changes nothing.
    if (stepIdx + 1 >= static_cast<int>(StepList.size())) {
        eng::Log::Warning(std::string("the tutorial has no step after ") + StepName(GetCurrStep()));
        return;
    }
    // The flag goes up before the set-up, so a GoNextStep called from within SetUpStep is refused
    // unless that step lowers the flag first. DealBeforeStepChange still sees the old step,
    // because the index moves after it.
    hasChangeStepThisFrame = true;
    DealBeforeStepChange();
    ++stepIdx;
    eng::Log::Info(std::string("Tutorial GoNextStep:") + StepName(GetCurrStep()));
    SetUpStep(GetCurrStep());
    DealAfterStepChange();
}

// The delayed call meets the same once-a-frame rule as a direct one, and does nothing if the
// tutorial is gone by then.
void TutorialCtrl::DelayAndGoNextStep(float delay) {
    eng::Ref<TutorialCtrl> self(this);
    Invoke("GoNextStep", delay, [self] {
        if (self) self->GoNextStep();
    });
}

// Leaves the change of step to Invoke with a zero delay, so that a dialogue's end callback does
// not set up the next step itself.
void TutorialCtrl::GoNextStepNextFrame() {
    eng::Ref<TutorialCtrl> self(this);
    Invoke("GoNextStepNextFrame", 0, [self] {
        if (self) self->GoNextStep();
    });
}

void TutorialCtrl::StartDialog(const std::string& key) {
    eng::Ref<TutorialCtrl> self(this);
    UIGameCanvas* c = Canvas();
    UIDialogCtrl* dialog = c ? c->DialogCtrl.Get() : nullptr;
    // A missing dialogue player must not stall the sequence, so the step counts as done and the
    // next one follows.
    if (!dialog) {
        eng::Log::Warning("no dialogue player for \"" + key + "\"; the tutorial goes on");
        GoNextStepNextFrame();
        return;
    }
    dialog->StartDialogueBunch(key, [self] {
        if (self) self->GoNextStepNextFrame();
    });
}

void TutorialCtrl::OpenTip(const std::string& name) {
    if (UITutorialMonitor* m = Monitor()) m->FindAndOpenGO(name);
}

// Ends the tutorial for good. The profile is marked first, so the stage counts as finished
// although it was not played through; then the overlay is hidden, the fight stage is closed and
// the path map is started.
void TutorialCtrl::GiveUp(const std::string& why) {
    eng::Log::Error("the tutorial cannot go on (" + why + "); the chapter's map is built instead");
    if (GameProfileData* profile = GameCtrlQueries::Get().Profile()) profile->SetFinishedTutorialStage();
    Overlay(false);
    NormalModeCtrl* run = RunOf(this);
    // The run lets go of this controller before the stage is ended, so OfRun no longer returns it
    // during that work. The test leaves the link alone if it already points to another controller.
    if (run && run->TutCtrl.Get() == this) run->TutCtrl = nullptr;
    if (GamePlayCtrl* gpc = GamePlayCtrl::Existing(); gpc && gpc->FTStage) gpc->EndFightStage();
    if (run) run->StartGenPathMap();
    // Destruction comes last because the lines above still use this object.
    eng::Destroy(this);
}

// Generates the tutorial stage, starts the fight on it and then opens the view. The scene circle
// is closed first and fades out only after the fight has started, so the change happens behind it.
void TutorialCtrl::StartTutorialStage() {
    if (auto* circle = FightSceneSwitcherCircle::Instance()) circle->CloseDisp();
    NormalModeCtrl* run = RunOf(this);
    StageGenParamDefine p;
    p.IsTutorialStage = true;
    // Chapter 1 serves only to complete the parameters when there is no run; the check below then
    // gives up anyway.
    p.ChapterNo = run ? run->ChapterNo : 1;
    p.Difficulty = 1;
    p.StartSituation = StageKinds::EStartSituation::TutorialInit;
    p.StageType = StageKinds::EStageType::Tutorial;
    auto data = StageGenerator::GenStageDataV2(p, StageGenerator::GetConfStageFight(p));
    if (!data || !data->IsTutorialStage || !run) {
        GiveUp(!run ? "no run controller" : "no tutorial stage");
        return;
    }
    // Overrides whatever weather the generator chose, and must come before the stage data is
    // handed over.
    data->Weather = StageKinds::EWeather::None;
    run->StartFightStage(*data, StageKinds::EStartSituation::TutorialInit, {});
    if (auto* circle = FightSceneSwitcherCircle::Instance()) circle->FadeOut({0, 0}, nullptr);
    if (UITutorialMonitor* m = Monitor()) m->Init();
}

// Each case touches only the switches it names; the others stay as earlier steps left them. Moving
// or removing a step therefore changes what later steps start with, so trace map input, card
// events, the overlay and NoAct through the sequence before changing the order.
void TutorialCtrl::SetUpStep(ESteps step) {
    switch (step) {
    case S::NotStart: break;
    case S::StartTutorialStage: StartTutorialStage(); break;
    case S::Dialog1: {
        GameSessionData* sess = GameCtrlQueries::Get().Session();
        // The item goes into the backpack before InitItems runs, so that the usage bar is set up
        // with it present. TipItemPos and TipUseApple come back to the items much later.
        if (sess && sess->ItemBackpack) sess->ItemBackpack->AddItemToFreeSlot(std::string("item_hpRegen"), false);
        if (UIPanelGamePlay* p = Panel(); p && p->ItemUsageCtrl) p->ItemUsageCtrl->InitItems();
        StartDialog("TutorialDialog001");
        break;
    }
    case S::EnemyCome: {
        if (UIGameCanvas* c = Canvas()) c->OpenPanelByGOName("UIPanelGamePlay");
        if (UIPanelGamePlay* p = Panel()) p->ResetBeforePlay();
        RoundServices::Get().ShowSpawnWord({7, 4}, eng::Localization::Translate("e_tut_001_skeleton_born_word_1"),
                                           0.4f, SpawnWordPopPos::EPopPosType::MapEdge8Pos);
        eng::Ref<TutorialCtrl> self(this);
        // The spawn word gets 3.4 s before the enemy appears. DelayBornEnemy then waits 3 s more,
        // so Dialog2 opens about 6.4 s after this step began.
        Invoke("DelayBornEnemy", 3.4f, [self] {
            if (self) self->DelayBornEnemy();
        });
        StackView(false);
        break;
    }
    case S::Dialog2:
        if (BGMMgr* bgm = BGMMgr::Instance()) bgm->PlayBGM("Stage_1", 1, false);
        StartDialog("TutorialDialog002");
        break;
    case S::TipTileInfo:
        StackView(false);
        OpenTip("TipTileInfo");
        break;
    case S::TipEnemyPlan: OpenTip("TipEnemyPlan"); break;
    case S::TipRightClickEnemy:
        NoAct(false);
        MapInput(true);
        OpenTip("TipRightClickEnemy");
        break;
    case S::ViewEnemyDetail:
        Overlay(false);
        MapInput(false);
        break;
    case S::Dialog2x: StartDialog("TutorialDialog002x"); break;
    case S::GetCardAnim: {
        StageCtrl* s = Stage();
        OnFloorThing* player = s ? s->PlayerRuntime.Get() : nullptr;
        if (player && player->BodyDispEffMgr) player->BodyDispEffMgr->CreateDispEffect("CardFlyToBody", EBodyPos::Body);
        if (auto* sfx = GameSoundFXLib::Instance()) sfx->FetchAudioSource("UI/Card/Fly", true, true, false);
        // The delay starts whether or not the effect and the sound could be played, so a missing
        // player body does not hold up the tutorial.
        DelayAndGoNextStep(1.5f);
        break;
    }
    case S::PlayerRound1DrawCard:
        if (StageCtrl* s = Stage(); s && s->RoundCtrl) s->RoundCtrl->GoStep("FTRoundStepBeforePlayerStep", false);
        HandLeavesAnim();
        StackView(false);
        break;
    case S::Dialog3: StartDialog("TutorialDialog003"); break;
    case S::StartCardPlayMode:
        if (UICardPlayCtrlV3* h = Hand(); h && h->FSM) h->FSM->CheckAndChangeState("CardCtrlV3ST_Play", true);
        // Cards stop reacting for the movement lesson; TipLongPressCardDetail is the next step
        // here that binds them again.
        CardEvents(false);
        // This step has nothing to wait for and moves on at once. The GoNextStep that led here has
        // already raised the flag, so without lowering it the nested call would be refused. The
        // nested call raises it again, and TipMoveMode is set up within the same frame.
        hasChangeStepThisFrame = false;
        GoNextStep();
        break;
    case S::TipMoveMode:
        ResetMoveBtn(false);
        Overlay(true);
        NoAct(true);
        OpenTip("TipMoveMode");
        break;
    case S::TipStepPos: OpenTip("TipStepPos"); break;
    // Map input goes on and the block on actions goes off, so the player can walk. CheckMoveToPos,
    // polled from Update, decides when the step is over.
    case S::TipMoveToPos:
        HandFullOnOverlay();
        MapInput(true);
        HandLeavesAnim();
        NoAct(false);
        if (UITutorialMonitor* m = Monitor(); m && m->MovePosTipGO) m->MovePosTipGO->SetActive(true);
        OpenTip("TipMoveToPos");
        break;
    // Puts away the helpers of the movement lesson and leaves one second before the next dialogue.
    case S::Wait1:
        ResetMoveBtn(false);
        if (UITutorialMonitor* m = Monitor(); m && m->MovePosTipGO) m->MovePosTipGO->SetActive(false);
        CloseTips();
        DelayAndGoNextStep(1);
        break;
    case S::Dialog4: StartDialog("TutorialDialog004"); break;
    case S::TipAP:
        StackView(false);
        NoAct(true);
        OpenTip("TipAP");
        break;
    case S::UICardDetail:
        CloseTips();
        if (UITutorialMonitor* m = Monitor(); m && m->CardTipGO) m->CardTipGO->SetActive(true);
        break;
    case S::TipLongPressCardDetail:
    case S::TipSelectDefCards:
        NoAct(false);
        CardEvents(true);
        // The step's own name is the tip's name, which lets the two cases share this code.
        OpenTip(StepName(step));
        break;
    // Card events go off so that the selection Update has just accepted stays as it is, while map
    // input comes on for using the cards.
    case S::TipUseDefCards:
    case S::TipUseAttCards:
        CardEvents(false);
        OpenTip(StepName(step));
        MapInput(true);
        break;
    case S::TipMultiCardsPlay: OpenTip("TipMultiCardsPlay"); break;
    case S::TipSelectAttCards:
        NoAct(false);
        CardEvents(true);
        OpenTip("TipSelectAttCards");
        break;
    case S::TipNoAPEndTurn:
        NoAct(false);
        OpenTip("TipNoAPEndTurn");
        break;
    case S::TipDiscardCardsEndTurn:
        // Undoes the flag that CheckMoveToPos set when the player reached the target cell.
        if (UIPanelGamePlay* p = Panel()) p->doNotShowResetMoveBtn = false;
        OpenTip("TipDiscardCardsEndTurn");
        break;
    case S::WaitBeforePlayerRound:
        CloseTips();
        RoundMovesOn();
        break;
    case S::Dialog5:
        Overlay(false);
        StartDialog("TutorialDialog005");
        break;
    case S::PlayerRound2:
        StackView(false);
        NoAct(true);
        RoundMovesOn();
        break;
    case S::Dialog6:
        Overlay(false);
        StartDialog("TutorialDialog006");
        break;
    // The reverse of the steps that use cards: the hand reacts and the map does not, so the three
    // cards must be chosen before anything can be aimed. TipExtraAtt then freezes the choice, and
    // TipUse3AttCards opens the map.
    case S::TipSelect3AttCards:
        HandFullOnOverlay();
        Overlay(true);
        NoAct(false);
        StackView(false);
        OpenTip("TipSelect3AttCards");
        CardEvents(true);
        MapInput(false);
        break;
    case S::TipExtraAtt:
        CardEvents(false);
        OpenTip("TipExtraAtt");
        break;
    case S::TipLAPos: OpenTip("TipLAPos"); break;
    case S::TipUse3AttCards: {
        NoAct(false);
        OpenTip("TipUse3AttCards");
        MapInput(true);
        eng::Ref<TutorialCtrl> self(this);
        // The hover is set a moment later, once map input is on, and HoverToEnemy looks the enemy
        // up afresh at that time.
        Invoke("HoverToEnemy", 0.05f, [self] {
            if (self) self->HoverToEnemy();
        });
        break;
    }
    case S::Dialog7:
        Overlay(false);
        StartDialog("TutorialDialog007");
        break;
    case S::Round2EndTurn:
        // Undoes the change of the hand's parent made in TipSelect3AttCards.
        if (UITutorialMonitor* m = Monitor()) m->ResumeHandCardFullParent();
        MapInput(true);
        StackView(false);
        break;
    case S::WaitBeforePlayerRound3:
        CloseTips();
        MapInput(false);
        StackView(false);
        break;
    case S::Dialog8:
        Overlay(false);
        StartDialog("TutorialDialog008");
        break;
    case S::TipItemPos:
        Overlay(true);
        NoAct(true);
        MapInput(false);
        StackView(false);
        OpenTip("TipItemPos");
        break;
    case S::TipUseApple:
        NoAct(false);
        OpenTip("TipUseApple");
        break;
    case S::Dialog9:
        Overlay(false);
        StartDialog("TutorialDialog009");
        break;
    case S::TipKillAndFinish:
        Overlay(true);
        NoAct(true);
        StackView(false);
        MapInput(false);
        OpenTip("TipKillAndFinish");
        break;
    // Gives back stack viewing and map input and hides the overlay, so the rest of the fight runs
    // without the tutorial's limits.
    case S::Finish:
        StackView(true);
        MapInput(true);
        Overlay(false);
        break;
    }
}

// Puts the skeleton on the map and schedules Dialog2. The later steps are built around this enemy,
// so a missing stage or a failed creation ends the tutorial through GiveUp and does not leave it
// waiting.
void TutorialCtrl::DelayBornEnemy() {
    StageCtrl* s = Stage();
    Map64Ctrl* map = Grid();
    if (!s || !map) {
        GiveUp("no tutorial stage for the skeleton");
        return;
    }
    // The round control is made ready before an enemy joins the fight.
    if (s->RoundCtrl) s->RoundCtrl->CheckAndInit();
    BornParam bp;
    bp.BornPosStyle = DelayToBornOFTInfo::EBornPosStyle::MapEdge;
    // The entrance starts from a point worked out from the edge cell (7, 3), while the enemy's own
    // cell is the neighbouring (6, 3).
    bp.AnimStartPos = FTRoundStepEnemyBorn::GetComeOutPosOnEdge({7, 3});
    bp.IsSetPosAfterBorn = true;
    if (!CreateEnemyInFighting(*map, "Prefabs/Enemies/TutorialSkeleton", {6, 3}, bp)) {
        GiveUp("no skeleton from \"Prefabs/Enemies/TutorialSkeleton\"");
        return;
    }
    // Empties the stage's list of delayed births, so nothing left on it joins the scripted enemy.
    s->DelayToBornOFTList = {};
    NoAct(true);
    DelayAndGoNextStep(3);
}

// Points the map at the first enemy by setting both the hover position and the last clicked cell,
// which must name the same enemy. With no enemy left it changes nothing.
void TutorialCtrl::HoverToEnemy() {
    StageCtrl* s = Stage();
    Map64Ctrl* map = Grid();
    if (!s || !map) return;
    const std::vector<Enemy*> living = s->GetAllEnemies(true);
    if (living.empty() || !living.front()) return;
    map->SetHoverPos(living.front()->gameObject()->transform().position());
    map->SetLastClickCrdnt(living.front()->Crdnt);
}

void TutorialCtrl::CheckMoveToPos() {
    StageCtrl* s = Stage();
    // The cell is judged only when no action is running, so a walk passing through a cell is not
    // taken for its end.
    if (!s || !s->IsNothingRunningByAction(true) || !s->PlayerRuntime) return;
    const Crdnt at = s->PlayerRuntime->Crdnt;
    // Cell (6, 4) completes the lesson, (5, 6) shows the normal tip again, and any other cell
    // shows the tip for a wrong position. This runs every frame during the step, so the player can
    // correct a wrong move.
    if (at == Crdnt{6, 4}) {
        if (UIPanelGamePlay* p = Panel()) p->doNotShowResetMoveBtn = true;
        GoNextStep();
    } else if (at == Crdnt{5, 6}) {
        OpenTip("TipMoveToPos");
    } else {
        OpenTip("TipBadMovePos");
    }
}

void TutorialCtrl::Update() {
    // Lowered before the polling below, so a condition met in this frame can move the tutorial on.
    hasChangeStepThisFrame = false;
    switch (GetCurrStep()) {
    case S::TipRightClickEnemy: {
        UITutorialMonitor* m = Monitor();
        eng::GameObject* tip = m && m->TipGOParent ? m->TipGOParent->Find("TipRightClickEnemy") : nullptr;
        eng::GameObject* arrow = tip ? tip->Find("ImgArrow_RightInfo") : nullptr;
        if (!arrow) break;
        UIPanelGamePlay* p = Panel();
        TileDetailInfoCtrl* detail = p ? p->TileDetailCtrl.Get() : nullptr;
        // The arrow follows the enemy details: it shows while they are open and hides again when
        // they close.
        arrow->SetActive(detail && detail->EnemyPropGO && detail->EnemyPropGO->activeInHierarchy());
        break;
    }
    case S::TipMoveToPos: CheckMoveToPos(); break;
    case S::TipSelectDefCards: {
        UICardPlayCtrlV3* h = Hand();
        if (!h) break;
        auto& sel = h->GetAllSelectedCards();
        // Exactly two cards must be selected, both of them pc_c1_defenseBase; one such card, or
        // two with a third, keeps the step waiting.
        if (sel.size() == 2 && sel[0] && sel[1] && Key(sel[0]->CardDefine.get()) == Key(sel[1]->CardDefine.get()) &&
            Key(sel[0]->CardDefine.get()) == "pc_c1_defenseBase")
            GoNextStep();
        break;
    }
    case S::TipSelectAttCards: {
        UICardPlayCtrlV3* h = Hand();
        if (!h) break;
        auto& sel = h->GetAllSelectedCards();
        if (sel.size() != 2 || !sel[0] || !sel[1]) break;
        const std::string a = Key(sel[0]->CardDefine.get()), b = Key(sel[1]->CardDefine.get());
        // The light and the middle attack may be picked in either order, but two of the same kind
        // do not count.
        if ((a == "pc_c1_attLight" && b == "pc_c1_attMid") || (a == "pc_c1_attMid" && b == "pc_c1_attLight"))
            GoNextStep();
        break;
    }
    case S::TipSelect3AttCards: {
        UICardPlayCtrlV3* h = Hand();
        if (!h) break;
        auto& sel = h->GetAllSelectedCards();
        // Three cards are needed and at least one must be pc_c1_stabbingAction; the other two may
        // be anything.
        if (sel.size() != 3) break;
        for (UIPlayerCardV3* w : sel)
            if (w && Key(w->CardDefine.get()) == "pc_c1_stabbingAction") {
                GoNextStep();
                // Stops at the first match, so two such cards do not ask for a second step and the
                // selection is not read on after the step has changed.
                break;
            }
        break;
    }
    default: break;
    }
}
