#pragma once
// The shared list in which the player picks one legend artifact out of a few (a fight award,
// a synthesis, an event's offer, or an owned one to give up). The caller hands in the list and
// the callbacks; the list changes nothing in the run itself, except for the optional redraw
// (ShowRefreshBtn), which is paid in artifact fragments and raises the run's redraw level.
//
// Promises: a one-artifact list is selected at once; Confirm without a selection keeps the list
// open, with no entries at all it only closes; the confirm callback runs before the close, the
// cancel callback after it, and the close callback runs once whenever the list is disabled.
// Every opening replaces the callbacks and drops a redraw offered before. Empty entries of a
// list handed in are skipped with a warning. The entry template "Prefabs/UI/UILAToPick" and the
// layout come from assets; entries answer touch and mouse (enter, exit, click).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace eng {
class Image;
class Text;
class Button;
class ParticleSystem;
}  // namespace eng
class LegendArtifactDefine;
class UILAPickListCtrl;

// What an artifact's entry shows, shared by the pick list and the chest's options.
namespace LAEntryDisp {
// The icon, the translated name and "_desc" text; the effect restarted. The name is shown whole:
// from `nameFullSize` (its size when it fits) it shrinks to fit its line, and wraps when even the
// smallest size is too wide.
void Show(const LegendArtifactDefine& la, eng::Image* icon, eng::Text* name, eng::Text* desc, eng::ParticleSystem* ps,
          float nameFullSize);
// `text` at `fullSize`, or smaller down to 0.6 of it so that it fits its rect's width on one line;
// wrapped when it is still too wide.
void FitOneLine(eng::Text& text, float fullSize);
// The artifact's extra tips in the shared item tip under `under`: nothing without extra tips.
void ShowExtraTips(const LegendArtifactDefine& la, eng::GameObject* under);
// The fragments held over the synthesis need, and the redraw price, red when not covered.
void ShowFragPrices(eng::Text* progress, eng::Text* price);
}  // namespace LAEntryDisp

class UILAToPick : public eng::Component,
                   public eng::IPointerEnterHandler,
                   public eng::IPointerExitHandler,
                   public eng::IPointerClickHandler {
public:
    eng::Ref<eng::GameObject> GOSelect;
    eng::Ref<eng::Image> ImgIcon;
    eng::Ref<eng::Text> TxtName, TxtDesc;
    eng::Ref<eng::Button> Btn;
    eng::Ref<eng::ParticleSystem> PS;  // optional
    eng::Ref<UILAPickListCtrl> BelongTo;
    float nameFullSize = 0;  // the name's size from the template; 0 until the parts are found

    const std::shared_ptr<LegendArtifactDefine>& LaDefine() const { return laDefine; }
    void Show(std::shared_ptr<LegendArtifactDefine> la);
    void SelectMe();

    void OnPointerEnter(eng::PointerEventData& d) override;
    void OnPointerExit(eng::PointerEventData& d) override;
    void OnPointerClick(eng::PointerEventData& d) override;
    void Awake() override;
    void Update() override;

private:
    void ResolveParts();
    std::shared_ptr<LegendArtifactDefine> laDefine;
};

class UILAPickListCtrl : public eng::Component {
public:
    using LAPtr = std::shared_ptr<LegendArtifactDefine>;
    using OnConfirmed = std::function<void(LAPtr laSelected)>;
    // A new list to show; empty when nothing can be drawn.
    using RefreshLA = std::function<std::vector<LAPtr>()>;

    eng::Ref<eng::Text> TxtTitle;
    eng::Ref<UILAToPick> LAToPickTemplate;
    eng::Ref<eng::GameObject> ListParent;
    eng::Ref<eng::GameObject> GOCancelBtn;
    eng::Ref<eng::Text> TxtCancel;
    OnConfirmed onConfirmed;
    RefreshLA refreshLAOut;
    eng::Ref<eng::GameObject> GORefreshArea;  // may be absent
    eng::Ref<eng::Text> TxtLAFragProgress, TxtLARefreshPrice;
    eng::Ref<eng::Button> BtnRefreshLA;
    std::function<void()> OnCloseDo, OnCancelDo;
    std::vector<eng::Ref<UILAToPick>> LAToPickItems;
    eng::Ref<UILAToPick> CurrSelected;

    void ShowLAAwardsToPick(const std::vector<LAPtr>& laList, OnConfirmed onConfirmedDo,
                            std::function<void()> onClosed = {}, bool canCancel = false,
                            std::function<void()> onCancelDo = {}, const std::string& cancelBtnTxt = "");
    void ShowRefreshBtn(RefreshLA refreshLA);

    // Bound to the controls.
    void Confirm();
    void CancelPick();
    void RefreshLAByFrags();
    void OpenBackpack();

    void Select(UILAToPick* entry);
    void FillContent(const std::vector<LAPtr>* laList);
    void RefreshLAFragThings();
    void DoRefreshLAByFrags();
    void CloseMe();

    void OnDisable() override;

    // The entry template's path; the template is loaded when the first entries are shown.
    static constexpr const char* kEntryTemplate = "Prefabs/UI/UILAToPick";

    static void RegisterComponents();

private:
    void LoadEntryTemplate();
};
