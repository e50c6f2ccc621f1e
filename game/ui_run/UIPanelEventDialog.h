#pragma once
// The encounter dialog: a picture, a title, a text and the numbered option rows of one
// encounter, with the card, item or artifact an option previews. Openers call ShowDialog and
// then set the end callback, which runs once when the panel closes. While open it holds
// fight-grid input (given back the frame after it closes) and path-map movement (the opener's
// end callback gives that back).
//
// An encounter without options never leaves its opener waiting: an open panel closes (its end
// callback runs as at any close); a closed one stays closed and runs the callback its opener
// sets one frame later. After a choice that closes the panel the rows take no further choice
// until the next ShowDialog, so a second tap before the close gains nothing twice. An encounter
// shown from the end callback opens the panel again the next frame.
#include <functional>
#include <string>
#include <vector>

#include "game/run/EncounterEventConfDefine.h"
#include "game/ui_kit/UIPanel.h"

namespace eng {
class CanvasGroup;
class Image;
class Text;
class Tween;
}  // namespace eng
class UIEventDialogOption;
class UIPlayerCardV3Slot;

class UIPanelEventDialog : public UIPanel {
public:
    eng::Ref<eng::CanvasGroup> CG;
    eng::Ref<eng::Text> TxtDialogTitle, TxtContent;
    eng::Ref<eng::Image> Img;
    eng::Color OptionDefaultColor{0.86f, 0.86f, 0.82f, 1};
    eng::Color OptionHoverColor{1, 0.82f, 0.35f, 1};
    eng::Ref<eng::GameObject> OptionParent;
    std::vector<eng::Ref<UIEventDialogOption>> AllOptions;
    eng::Ref<UIEventDialogOption> currHoverOption;
    eng::Ref<eng::GameObject> CardDispParentA, CardDispParentB;
    eng::Ref<UIPlayerCardV3Slot> CardSlot;
    eng::Ref<eng::GameObject> ItemLaInfoParent;
    eng::Ref<eng::Image> ImgItemLAIcon;
    eng::Ref<eng::Text> TxtItemLAName, TxtItemLADesc;
    std::function<void()> OnDialogEndDo;
    std::string fixedEcntCard;
    eng::Ref<eng::Tween> cgTw;
    // The encounter shown, for the warning of an empty one.
    std::string currDispKey;
    // Set by a choice that closes the panel; cleared by ShowDialog.
    bool choiceClosing = false;
    // The encounters shown since the panel opened, in order: one that comes round again would
    // keep the visit open for ever.
    std::vector<std::string> visitChain;
    // True while OnDisable runs: an encounter shown from the end callback then cannot open the
    // panel in that call (it is still closing), so it opens the next frame.
    bool disabling = false;
    bool reopenAfterDisable = false;

    static constexpr float kCloseDelay = 0.015f;

    void ShowDialog(const std::string& imgName, const std::string& dispTextKey,
                    const std::vector<EncounterEventOptionConfDefine>& options, const std::string& titleKey,
                    const std::string& fixedCardPreview);
    void SetOnDisabledDo(std::function<void()> fn) { OnDialogEndDo = std::move(fn); }
    // True when the encounter `key` was shown since the panel opened (a chain back to it).
    bool ShownInThisVisit(const std::string& key) const;
    // The keys shown since the panel opened, joined for a log line.
    std::string VisitChainText() const;
    void DelayClose(float delay);
    void HoverOption(UIEventDialogOption* row);
    void ShowCard(const std::string& cardKey);
    void ShowItemInfo(const std::string& key);
    void ShowLAInfo(const std::string& key);
    // A place in canvas units of the panel's canvas.
    void MoveItemLAInfoParentTo(eng::Vec2 at);
    void HideCard();
    void HideItemLAInfo();
    void OpenBackpack();
    void ShowCG();
    void HideCG();
    bool IsOpen() const;

    // The canvas's dialog, or null.
    static UIPanelEventDialog* OnCanvas();
    // Shows an encounter on the canvas's dialog with the end callback; without a dialog the
    // callback runs at once with a warning, so no opener waits.
    static void ShowOnCanvas(const EncounterEventConfDefine& enc, const std::string& fixedCardPreview,
                             std::function<void()> onEnd);

    void BuildParts();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void RegisterComponent();

private:
    void RunEndCallbackNextFrameIfClosed();
    void FadeCG(float alpha, float duration);
};
