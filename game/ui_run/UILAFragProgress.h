#pragma once
// The fragment forge. After every fragment gain it fades in and slides its bar toward the next
// synthesis (on the unscaled clock), then shows its operations; opened from the path map it shows
// them at once. Operations: the synthesis (fragments for a pick of two artifacts of the fragment
// pool, the offer kept under "Sess_InterruptLAFragResults" until one is taken) and the formula
// buttons (fragments, maybe an owned artifact, for another artifact). While shown the path map
// takes no moves; hiding gives it back the permission it had when the forge opened, or that a
// screen finishing behind the forge gave it meanwhile.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"

namespace eng {
class Text;
class Slider;
class CanvasGroup;
class Button;
}  // namespace eng
class LAFragFormulaDefine;
class LegendArtifactDefine;

class UILAFormulaItem : public eng::Component {
public:
    eng::Ref<eng::Text> TxtPrice;
    eng::Ref<eng::GameObject> ParentFromLA, ParentToLA;
    eng::Ref<eng::GameObject> GOArrowTip;
    eng::Ref<eng::Button> BtnUpgrade;
    std::shared_ptr<LAFragFormulaDefine> FormulaDefine;
    // Where the artifacts' tips show.
    eng::Ref<eng::GameObject> TipParent;

    void SetFormula(const LAFragFormulaDefine& fd);
    void RefreshDisp();
    void RunFormula();
    // Each copy's button runs its own formula.
    void Awake() override;
};

class UILAFragProgress : public eng::Component {
public:
    using LAPtr = std::shared_ptr<LegendArtifactDefine>;

    eng::Ref<eng::Text> TxtAmt, TxtProgress, TxtNeed;
    eng::Ref<eng::Slider> SldProgress;
    eng::Ref<eng::CanvasGroup> CG;
    float FadeDuration = 0.5f;
    float ProgressAnimDelay = 0.2f;
    float ProgressAnimDuration = 0.5f;
    eng::Ref<eng::GameObject> CGOpArea;
    eng::Ref<eng::Button> BtnMakeRndNew;
    eng::Ref<eng::GameObject> GOBtnKeepAndLeave;
    eng::Ref<UILAFormulaItem> BtnFormulaTemplate;
    std::vector<eng::Ref<UILAFormulaItem>> FormulaList;
    std::function<void()> onProgressAnimEndDo;
    bool canDoPathMapMove = true;
    eng::Ref<eng::Tween> seq;
    bool isOpenFromShowProgress = false;
    bool saveInterruptAfterTake = false;

    void ShowProgress(int from, int to, int max, std::function<void()> onEnd);
    void OpenAndShowOperations();
    void RunFormula(const LAFragFormulaDefine& formula);
    void SyntheticLAFrag();
    void CloseMe();
    void RunActionAndShowOperations();
    std::vector<std::string> GetAllValidFormula() const;
    void RefreshProcessAndOperations();
    void TryToSyntheticLAFrag(bool saveInterrupt, bool withFragSound);
    std::vector<LAPtr> ProduceRefreshLAList();
    void SaveLAToInterrupt(const std::vector<LAPtr>& laList);
    std::vector<LAPtr> RefreshLAList();
    void AddLegendArtifact(const LAPtr& def);

    // The synthesis need, never below 1 (it divides the progress).
    static int SyntheticNeed();
    // Whether a change made here is saved at once: always when the forge was opened on its own;
    // when a gain of fragments opened it, only once no fight or node visit is open to save it.
    bool ShouldSaveChanges() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ClearFormulas();
    void SetProgress(int held, int need);
};
