/*
 * Builds the task banner in code and plays it with the wording that fits the current stage's task.
 * ShowCurrStageTaskTip makes sure the parts exist, picks the text and hands the fade and the
 * caller's callback to RunScreenFades.
 */
#include "game/ui_run/UIPanelStageTips.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "game/fight/StageCtrl.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_run/RunScreenFades.h"

void UIPanelStageTips::Awake() { BuildParts(); }

void UIPanelStageTips::BuildParts() {
    using namespace MenuWidgets;
    // CGStageTip doubles as the mark that the parts exist, so Awake and ShowCurrStageTaskTip can
    // both call this in either order.
    if (CGStageTip) return;
    eng::GameObject* go = gameObject();
    const UIMenuLooks& looks = UIMenuLooks::Get();
    auto* tip = Node("StageTip", go, {560, 220}, {0, 120});
    Box("ImgTipBG", tip, {560, 220}, {}, eng::Color{0, 0, 0, 0.65f}, false);
    // The three labels are 60 high and centred at 60, -5 and -65, so together they reach from 90
    // down to -95, inside the box's 110 to -110.
    TxtStageNo = Label("TxtStageNo", tip, {520, 60}, {0, 60}, looks.FontSize);
    WinCondi = Label("WinCondi", tip, {520, 60}, {0, -5}, looks.FontSize);
    LoseCondi = Label("LoseCondi", tip, {520, 60}, {0, -65}, looks.FontSize * 0.8f);
    CGStageTip = tip->AddComponent<eng::CanvasGroup>();
    tip->SetActive(false);
}

void UIPanelStageTips::ShowCurrStageTaskTip(std::function<void()> onShowEndDo) {
    BuildParts();
    StageCtrl* stage = StageCtrl::Current();
    // Without a current stage the banner falls back to the kill text.
    const bool protect = stage && stage->CurrStageTask == StageKinds::EStageTask::ProtectNPC;
    if (WinCondi) WinCondi->text = eng::Localization::Translate(protect ? "tsk_protectNpc" : "tsk_kill");
    if (!CGStageTip) return;
    // With the default durations the banner takes 0.5 + 1 + 0.5 = 2 seconds.
    RunScreenFades::BannerInStayOut(CGStageTip.Get(), StageTipFadeInDuration, StageTipStayDuration,
                                    StageTipFadeOutDuration, std::move(onShowEndDo))
        ->SetTarget(CGStageTip.Get());
}

void UIPanelStageTips::RegisterComponent() {
    eng::ComponentRegistry::Register<UIPanelStageTips>(
        "UIPanelStageTips", [](UIPanelStageTips& p, const nlohmann::json& j) {
            ReadPanelFields(p, j, "UIPanelStageTips");
            eng::ReadField(j, "UIPanelStageTips", "StageTipFadeInDuration", p.StageTipFadeInDuration);
            eng::ReadField(j, "UIPanelStageTips", "StageTipStayDuration", p.StageTipStayDuration);
            eng::ReadField(j, "UIPanelStageTips", "StageTipFadeOutDuration", p.StageTipFadeOutDuration);
        });
}
