/*
 * Assembles the apology tip and the delete confirmation as two hidden objects directly under the
 * canvas, styled by a looks record, and later hands them to a reporter. Building and binding share
 * nothing but the object names, so on a canvas without the panel the build has to come first.
 * Presses travel back through Call to whichever reporter exists at that time. Neither function
 * shows the tip or the confirmation.
 */
#include "game/ui_kit/ErrorReporterPanel.h"

#include "engine/core/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"
#include "game/persistence/ErrorReporter.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIMenuLooks.h"

// Sizes and positions fit together: the tip's buttons are 250 wide at -135 and 135, so they span
// -260 to -10 and 10 to 260, leaving 20 between them and 20 to each edge of the 560 wide tip.
// Changing one width means checking the gap too.
struct ErrorReporterLooks {
    eng::Color TipColor{0.32f, 0.1f, 0.08f, 0.92f};
    eng::Color DimColor{0.02f, 0.025f, 0.04f, 0.85f};
    eng::Color PadColor = UIPalette::Get().Panel;
    eng::Color ButtonColor = UIPalette::Get().Button;
    eng::Color ConfirmColor = UIPalette::Get().Confirm;
    float FontSize = 22;
    eng::Vec2 TipSize{560, 130};
    eng::Vec2 TipPos{0, 570};
    eng::Vec2 TipButtonSize{250, 48};
    float TipButtonY = -32;
    float TipButtonGap = 135;
    eng::Vec2 ConfirmPadSize{600, 320};
    eng::Vec2 ConfirmButtonSize{220, 66};
    float ConfirmButtonY = -90;
    float ConfirmButtonGap = 125;
};
// All fields of the record are named here; one added to the struct has to be added to this list as
// well.
CG_RECORD_READ(ErrorReporterLooks, TipColor, DimColor, PadColor, ButtonColor, ConfirmColor, FontSize, TipSize, TipPos,
               TipButtonSize, TipButtonY, TipButtonGap, ConfirmPadSize, ConfirmButtonSize, ConfirmButtonY,
               ConfirmButtonGap)

namespace {
using namespace MenuWidgets;

// Used by both the build and the bind; a panel already on the canvas is recognised by these names.
constexpr const char* kTipName = "GOSorryErrorTip";
constexpr const char* kConfirmName = "GOConfirmKillInterrupt";

const ErrorReporterLooks& Looks() { return LooksAsset<ErrorReporterLooks>("ErrorReporterLooks"); }


// The reporter's control, on the reporter of the moment.
std::function<void()> Call(void (ErrorReporter::*m)()) {
    // Only the member pointer is captured. The reporter is looked up on each press, so the button
    // can outlive a reporter, and a press without one does nothing.
    return [m] {
        if (ErrorReporter* r = ErrorReporter::Existing()) (r->*m)();
    };
}

}  // namespace

void BuildErrorReporterPanel(eng::GameObject* canvasGo) {
    // The tip alone stands for the whole panel: when it is found, the confirmation is not built
    // either.
    if (!canvasGo || canvasGo->Find(kTipName)) return;
    const ErrorReporterLooks& l = Looks();
    // The tip's backdrop takes no pointer: only its buttons answer.
    eng::GameObject* tip = Box(kTipName, canvasGo, l.TipSize, l.TipPos, l.TipColor, false)->gameObject();
    Localized(Label("TxtSorry", tip, {l.TipSize.x - 20, 50}, {0, 30}, l.FontSize), "ui_errorTip");
    Label("TxtLogInfo", tip, {l.TipSize.x - 20, 40}, {0, 0}, l.FontSize * 0.7f)->gameObject()->SetActive(false);
    Localized(Button("BtnQuit", tip, l.TipButtonSize, {-l.TipButtonGap, l.TipButtonY}, l.ButtonColor,
                     Call(&ErrorReporter::QuitGame)),
              "ui_errorQuit")
        ->fontSize = l.FontSize;
    Localized(Button("BtnDeleteRunAndQuit", tip, l.TipButtonSize, {l.TipButtonGap, l.TipButtonY}, l.ButtonColor,
                     Call(&ErrorReporter::ShowConfirmKillInterrupt)),
              "ui_errorDeleteRunAndQuit")
        ->fontSize = l.FontSize;
    tip->SetActive(false);

    // Added after the tip, as its later sibling. The dimmer takes pointer input and is stretched
    // over the whole canvas, so unlike the tip this part is modal.
    eng::GameObject* confirm = Stretched(kConfirmName, canvasGo);
    Box("ImgDim", confirm, {}, {}, l.DimColor, true)->rectTransform()->Stretch();
    Box("ImgPad", confirm, l.ConfirmPadSize, {}, l.PadColor, true);
    Localized(Label("TxtContent", confirm, {l.ConfirmPadSize.x - 40, 160}, {0, 50}, l.FontSize * 1.1f),
              "ui_errorConfirmDeleteRun");
    Localized(Button("BtnConfirm", confirm, l.ConfirmButtonSize, {-l.ConfirmButtonGap, l.ConfirmButtonY}, l.ConfirmColor,
                     Call(&ErrorReporter::KillInterruptAndQuit)),
              "ui_confirm");
    Localized(Button("BtnCancel", confirm, l.ConfirmButtonSize, {l.ConfirmButtonGap, l.ConfirmButtonY}, l.ButtonColor,
                     Call(&ErrorReporter::HideShowConfirmKillInterrupt)),
              "ui_cancel");
    confirm->SetActive(false);
}

void BindErrorReporterPanel(eng::GameObject* canvasGo, ErrorReporter& reporter) {
    if (!canvasGo) return;
    eng::GameObject* tip = canvasGo->Find(kTipName);
    // Parts that are not found are stored as null, replacing what the reporter held before.
    reporter.GOSorryErrorTip = tip;
    reporter.GOConfirmKillInterrupt = canvasGo->Find(kConfirmName);
    reporter.TxtLogInfo = tip ? tip->FindComponent<eng::Text>("TxtLogInfo") : nullptr;
    // Hidden again here because the canvas may have brought its own panel, not one built above.
    if (reporter.TxtLogInfo) reporter.TxtLogInfo->gameObject()->SetActive(false);
}
