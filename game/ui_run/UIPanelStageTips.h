#pragma once
// A fight's task banner: "kill them all" or "protect the companion", faded in, held and faded
// out on the game clock, then hidden before the caller hears of the end. Nothing opens it in a
// fight yet.
#include <functional>

#include "game/ui_kit/UIPanel.h"

namespace eng {
class CanvasGroup;
class Text;
}  // namespace eng

class UIPanelStageTips : public UIPanel {
public:
    eng::Ref<eng::CanvasGroup> CGStageTip;
    // Only WinCondi is written here; the other two are the layout's.
    eng::Ref<eng::Text> TxtStageNo, WinCondi, LoseCondi;
    float StageTipFadeInDuration = 0.5f;
    float StageTipStayDuration = 1;
    float StageTipFadeOutDuration = 0.5f;

    void Awake() override;
    void ShowCurrStageTaskTip(std::function<void()> onShowEndDo);

    static void RegisterComponent();

private:
    void BuildParts();
};
