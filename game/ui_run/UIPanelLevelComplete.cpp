/*
 * Carries the player from a finished fight to whatever comes next. The free functions at the top
 * hold the steps and accept an empty panel, so the same route works when the canvas has none; the
 * methods settle skipped awards and then call into them. The way back to the map is a chain of
 * callbacks: curtain in, map restored and panel closed, curtain out, node visit ended. Two
 * remembered stages keep the awards from being drawn or settled twice for one fight.
 */
#include "game/ui_run/UIPanelLevelComplete.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "game/core/GamePlayCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/persistence/AchievementMgr.h"
#include "game/persistence/GameStatCollectorGLB.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/persistence/TalentTreeManager.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/PathMapHud.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/run/PathMapV3Node.h"
#include "game/run/PathMapV3NodeData.h"
#include "game/ui_fight/FightSceneSwitcherCircle.h"
#include "game/ui_kit/UIConfirm.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIItemTip.h"
#include "game/ui_run/AwardItemDrops.h"
#include "game/ui_run/AwardRunAccess.h"
#include "game/ui_run/UIStageAwardCategoryCtrl.h"
#include "game/ui_run/UIStageAwardCategoryItem.h"

namespace {
using EStageType = StageKinds::EStageType;
using PanelRef = eng::Ref<UIPanelLevelComplete>;

// Looked up afresh by each step that needs it; null when there is no run or the run has no path
// map.
PathMapV3Node* VisitingNode() {
    NormalModeCtrl* run = AwardRunAccess::Run();
    return run && run->PathMapV3 ? run->PathMapV3->GetCurrVisitingNode() : nullptr;
}

// The steps of leaving work with or without the panel (an escaped fight need not have opened it).
void NodeFinish() {
    PathMapV3Node* node = VisitingNode();
    if (node && node->Data) node->Data->LeaveNodeDo();
}

// Meant to run while the curtain covers the screen, so the swap from fight to map is not seen.
// With a run, the run itself brings the map back; without one only the fight stage is ended.
void DoReturn(PanelRef panel) {
    NormalModeCtrl* run = AwardRunAccess::Run();
    if (run)
        run->ReturnToPathMap();
    else if (GamePlayCtrl* gpc = GamePlayCtrl::Existing())
        gpc->EndFightStage();
    if (panel) panel->ClosePanel();
    PathMapV3Node* node = VisitingNode();
    const eng::Vec2 from = node ? node->transform().position() : eng::Vec2{0, 0};
    // Runs after the curtain has opened, possibly some frames later, so the panel is tested again
    // then and NodeFinish does the same work without it.
    auto finish = [panel] {
        if (panel)
            panel->NTFPathMapNodeFinish();
        else
            NodeFinish();
    };
    if (auto* circle = FightSceneSwitcherCircle::Instance())
        circle->FadeOut(from, finish);
    else
        finish();
}

// First half of the return. The curtain closes toward the screen position {0, 0}, and only its
// callback swaps the screens; with no curtain the swap follows at once.
void RiseCurtainAndReturn(PanelRef panel) {
    auto next = [panel] {
        if (panel)
            panel->DoReturnPathMap();
        else
            DoReturn(panel);
    };
    if (auto* circle = FightSceneSwitcherCircle::Instance())
        circle->FadeIn({0, 0}, next);
    else
        next();
}

// A new chapter needs no visited node to come back to, so the curtain is closed directly instead
// of fading. The old fight is ended before the next chapter is started. The panel may be null,
// when the win was handled without one.
void NextChapter(UIPanelLevelComplete* panel) {
    if (panel) panel->ClosePanel();
    if (auto* circle = FightSceneSwitcherCircle::Instance()) circle->CloseDisp();
    if (GamePlayCtrl* gpc = GamePlayCtrl::Existing()) gpc->EndFightStage();
    if (NormalModeCtrl* run = AwardRunAccess::Run()) run->StartNextNewChapter();
}
}  // namespace

UIPanelLevelComplete* UIPanelLevelComplete::Current() {
    UIGameCanvas* canvas = AwardRunAccess::Canvas();
    return canvas ? canvas->PanelLevelComplete.Get() : nullptr;
}

void UIPanelLevelComplete::OpenAfterWonFight() {
    UIGameCanvas* canvas = AwardRunAccess::Canvas();
    if (canvas && Current()) {
        // A continued run's fight opens over the title, which stays open under it; drawn after
        // this panel and its card pick, it would take their taps.
        if (eng::GameObject* cover = canvas->gameObject()->Find("UIPanelCover"); cover && cover->activeSelf())
            cover->SetActive(false);
        canvas->OpenPanelByGOName("UIPanelLevelComplete");
        return;
    }
    // This path never reaches SettleAwardsLeft, a method of the panel, so no skip is paid or
    // counted here.
    eng::Log::Warning("no fight-won panel on the canvas: the awards are left at once");
    if (AwardRunAccess::IsBossStage())
        NextChapter(nullptr);
    else
        RiseCurtainAndReturn(PanelRef());
}

// With a panel the awards are settled on the way, but by the stage the panel was last filled for.
// A fight escaped before the panel opened therefore pays nothing for awards of its own.
void UIPanelLevelComplete::ReturnFromEscapedFight() {
    if (UIPanelLevelComplete* panel = Current())
        panel->RiseCurtainAndReturnToPathMap();
    else
        RiseCurtainAndReturn(PanelRef());
}

void UIPanelLevelComplete::OnEnable() {
    UIPanel::OnEnable();
    if (CG) {
        // Starts from invisible at each opening, also when the panel is enabled again for the same
        // fight. The callbacks hold their own refs and test them, because the fade can outlast the
        // objects; a missing group reads as 1, the end value.
        CG->alpha = 0;
        eng::Ref<eng::CanvasGroup> cg = CG;
        PanelRef self(this);
        eng::Tweens::To([cg] { return cg ? cg->alpha : 1.0f; },
                        [cg](float a) {
                            if (cg) cg->alpha = a;
                        },
                        1.0f, FadeDuration)
            ->SetTarget(CG.Get())
            ->SetUpdate(true)
            ->OnComplete([self] {
                if (self) self->OnFadeInComplete();
            });
    }
    StageCtrl* stage = AwardRunAccess::Stage();
    // The awards are drawn once per fight: opened again for it, the panel shows those left.
    if (!stage || shownForStage.Get() != stage) {
        if (StageAwardCategoryCtrl) StageAwardCategoryCtrl->ShowCategories();
        // Also what SettleAwardsLeft goes by. With no stage the area is filled at every opening
        // and this ref becomes empty, so nothing is settled later.
        shownForStage = stage;
    }
    PathMapHud::PlayBGM(2.5f);
    AwardRunAccess::PlayUISound("UI/WinLose/Win");
    RefreshControls();
}

void UIPanelLevelComplete::OnDisable() {
    UIPanel::OnDisable();
    HideCanvasItemTip();
}

// Polled each frame, so taking the last award swaps the give-up control for the end control
// without any notice from the award items.
void UIPanelLevelComplete::Update() { RefreshControls(); }

void UIPanelLevelComplete::RefreshControls() {
    // Without an award area nothing counts as left, so the panel can still be ended.
    const bool left = StageAwardCategoryCtrl && StageAwardCategoryCtrl->AwardsLeftCount() > 0;
    auto set = [](const eng::Ref<eng::GameObject>& go, bool active) {
        if (go && go->activeSelf() != active) go->SetActive(active);
    };
    set(GOGiveUp, left);
    set(GOEndStage, !left);
    set(GOTipTake, left);
}

// Shared exit of both controls. The boss question is answered now and kept in the callback, so the
// later answer to the dialog leads where the press would have led.
void UIPanelLevelComplete::CheckAndGo() {
    PanelRef self(this);
    const bool boss = AwardRunAccess::IsBossStage();
    auto target = [self, boss] {
        if (!self) return;
        if (boss)
            self->LoadNextChapterMap();
        else
            self->RiseCurtainAndReturnToPathMap();
    };
    if (!StageAwardCategoryCtrl || StageAwardCategoryCtrl->AwardsLeftCount() == 0) {
        target();
        return;
    }
    UIGameCanvas* canvas = AwardRunAccess::Canvas();
    UIConfirm* confirm = canvas ? canvas->Confirm.Get() : nullptr;
    // With no dialog to ask in, staying is the choice that loses no awards.
    if (!confirm) {
        eng::Log::Warning("no confirm dialog to skip the awards; the panel stays");
        return;
    }
    confirm->ShowConfirm(eng::Localization::Translate("ui_confirmTip_skipAward"), target);
}

// Must come before the steps that close the panel and end the fight. The stage is marked as
// settled before anything is paid, so a second call for the same fight returns at the first test.
void UIPanelLevelComplete::SettleAwardsLeft() {
    StageCtrl* stage = shownForStage.Get();
    if (!stage || settledForStage.Get() == stage || !StageAwardCategoryCtrl) return;
    settledForStage = stage;
    // Skipping pays per fight and not per pick: with two card picks left, the talent pays once and
    // the statistic grows by 1. The statistic counts even when the talent is not upgraded. It is
    // added before the achievement check so that the check can see the new count.
    if (!StageAwardCategoryCtrl->ItemsLeft<UIStageAwardCategoryItem_CardPick>().empty()) {
        if (TalentTreeManager::HaveThisTalentUpgraded("talV3_giveUpCardGetMoney"))
            if (GameSessionData* sess = AwardRunAccess::Sess())
                sess->AddMoney(TalentTreeManager::GetEffectValOfCurrLevel("talV3_giveUpCardGetMoney"), "GiveUpCards");
        if (GameStatCollectorGLB* glb = GameCtrlQueries::Get().StatGLB())
            glb->AddStat(GameStatCollectorGLB::EGlbStatConstKeys::CNT_P_GIVEUP_CARDPICK, 1);
        if (AchievementMgr* ach = GameCtrlQueries::Get().AchGLB()) ach->CheckStatAndUnlockAch("ACH_CNT_GIVEUP_CARDPICK");
    }
    if (!StageAwardCategoryCtrl->ItemsLeft<UIStageAwardCategoryItem_LAPickN>().empty())
        if (GameSessionData* sess = AwardRunAccess::Sess()) sess->InSessStat.GiveUpBossLACnt += 1;
}

void UIPanelLevelComplete::LoadNextChapterMap() {
    SettleAwardsLeft();
    NextChapter(this);
}

void UIPanelLevelComplete::RiseCurtainAndReturnToPathMap() {
    SettleAwardsLeft();
    RiseCurtainAndReturn(PanelRef(this));
}

void UIPanelLevelComplete::DoReturnPathMap() { DoReturn(PanelRef(this)); }

void UIPanelLevelComplete::NTFPathMapNodeFinish() { NodeFinish(); }

void UIPanelLevelComplete::ReadFields(UIPanelLevelComplete& p, const nlohmann::json& j) {
    UIPanel::ReadPanelFields(p, j, "UIPanelLevelComplete");
    eng::ReadField(j, "UIPanelLevelComplete", "FadeDuration", p.FadeDuration);
}

void UIPanelLevelComplete::OpenBackpack() {
    if (UIGameCanvas* canvas = UIGameCanvas::Existing()) canvas->OpenBackpack();
}
