#pragma once
// The fight-won panel "UIPanelLevelComplete": fades in over the fight screen, fills its award
// area once per fight (enabled again for the same fight it shows the awards left), and leaves
// by one control: after a boss the next chapter starts, after any other fight the curtain
// closes, the path map returns and the visited node's visit ends. Leaving with awards left asks
// first ("ui_confirmTip_skipAward"). What a skipped card pick or boss pick pays or counts is
// settled once, when the panel is left for good, not at every disable.
//
// RiseCurtainAndReturnToPathMap also serves an escaped fight, with or without the panel having
// been opened: ReturnFromEscapedFight finds the canvas's panel, or runs the steps without one.
#include <nlohmann/json_fwd.hpp>

#include "game/ui_kit/UIPanel.h"

namespace eng {
class CanvasGroup;
}
class StageCtrl;
class UIStageAwardCategoryCtrl;
class UIStageMoneyAwardList;

class UIPanelLevelComplete : public UIPanel {
public:
    float FadeDuration = 1;
    eng::Ref<eng::CanvasGroup> CG;
    eng::Ref<UIStageAwardCategoryCtrl> StageAwardCategoryCtrl;
    eng::Ref<eng::GameObject> GOEndStage;
    eng::Ref<eng::GameObject> GOTipTake;
    eng::Ref<eng::GameObject> GOGiveUp;
    eng::Ref<UIStageMoneyAwardList> StageMoneyAwardList;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void CheckAndGo();
    void LoadNextChapterMap();
    void RiseCurtainAndReturnToPathMap();
    void DoReturnPathMap();
    void NTFPathMapNodeFinish();
    void OpenBackpack();
    void OnFadeInComplete() {}

    // The canvas's panel, or nothing.
    static UIPanelLevelComplete* Current();
    // The win of a fight opens the panel (without a canvas panel: one line, and the awards are
    // left at once).
    static void OpenAfterWonFight();
    static void ReturnFromEscapedFight();
    static void ReadFields(UIPanelLevelComplete& p, const nlohmann::json& j);

private:
    void RefreshControls();
    // The skip's payment and counts for the awards left; once per fight.
    void SettleAwardsLeft();
    eng::Ref<StageCtrl> shownForStage;
    eng::Ref<StageCtrl> settledForStage;
};
