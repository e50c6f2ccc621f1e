/*
 * Builds two hidden panels under a canvas, a step-by-step manual and a plain list of controls, and
 * runs the first one's sliding. Opening the step manual collects the step objects afresh, returns
 * to the first step and holds the fight grid's input until it closes. The buttons and dots change
 * currStepIdx and hand over to AnimShowCurrOne, which updates buttons, videos and dots and tweens
 * the strip. The tween reference tw doubles as the "sliding" flag: while it is set, step requests
 * are dropped.
 */
#include "game/ui_menus/UIFastManual.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FrameSequencePlayer.h"
#include "engine/ui/Widgets.h"
#include "game/core/FrameAnimDefs.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIMenuLooks.h"

// Layout and colours of both manuals. The values here are the defaults.
struct UIManualLooks {
    eng::Color DimColor{0.02f, 0.025f, 0.04f, 1};
    eng::Color StepColor{0.1f, 0.11f, 0.14f, 1};
    eng::Color BlackColor{0, 0, 0, 0.6f};
    eng::Color LightColor = UIPalette::Get().Accent;
    eng::Color DarkColor{0.3f, 0.3f, 0.34f, 1};
    eng::Color ButtonColor = UIPalette::Get().Button;
    float FontSize = 26;
    // Width plus StepGap is the stride between steps: 600 + 40 = 640, so the three steps stand at
    // x 0, 640 and 1280.
    eng::Vec2 StepSize{600, 760};
    float StepGap = 40;
    float StepsY = 60;
    eng::Vec2 VideoSize{440, 440};
    float DotsY = -400;
    float ButtonsY = -500;
    eng::Vec2 ButtonSize{200, 66};
    // Frames of each step's video: "Sprites/UI/Manual/Step<n>_<i>", FramesPerStep of them.
    int FramesPerStep = 3;
    float FrameRate = 2;
    // The help manual's lines of keys.
    float KeyLineGap = 64;
};
CG_RECORD_READ(UIManualLooks, DimColor, StepColor, BlackColor, LightColor, DarkColor, ButtonColor, FontSize, StepSize,
               StepGap, StepsY, VideoSize, DotsY, ButtonsY, ButtonSize, FramesPerStep, FrameRate, KeyLineGap)

namespace {
using namespace MenuWidgets;

const UIManualLooks& Looks() { return LooksAsset<UIManualLooks>("UIManualLooks"); }

// Accepts null, so callers can pass the result of a Find or an unset reference directly. SetActive
// runs only when the state really changes.
void SetShown(eng::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}
}  // namespace

// Starts from the first step on each opening, then takes the grid's input and stack viewing away.
// Without a current map heldGrid_ stays false, and OnDisable then has nothing to give back.
void UIFastManual::OnEnable() {
    ResetToShow();
    heldGrid_ = false;
    if (Map64Ctrl* grid = StageCtrl::CurrentMap()) {
        // Both old values must be read before they are overwritten below, or closing would restore
        // the blocked state.
        canInput = grid->CanDoMapInputNow();
        canView = grid->CanViewStack;
        grid->CanViewStack = false;
        grid->SetCanDoMapInputNow(false);
        heldGrid_ = true;
    }
}

// Gives the grid back the values OnEnable found, not simply true, so a grid that was already
// blocked stays blocked. The map is looked up again because it may have gone while the panel was
// open.
void UIFastManual::OnDisable() {
    StopSlide();
    if (!heldGrid_) return;
    // Cleared before the restore, so one hold is given back once.
    heldGrid_ = false;
    if (Map64Ctrl* grid = StageCtrl::CurrentMap()) {
        grid->CanViewStack = canView;
        grid->SetCanDoMapInputNow(canInput);
    }
}

void UIFastManual::StopSlide() {
    if (tw) tw->Kill();
    // ShowNext, ShowPrev and GoTheOne refuse to act while tw is set, so a stopped slide has to
    // clear it or the manual would stay stuck on its step.
    tw = nullptr;
}

// Rebuilds the step lists from the live children, so steps can be added or removed in the
// hierarchy without touching this code. The lists must be filled before SetVideoToPlay reads them.
void UIFastManual::ResetToShow() {
    StopSlide();
    currStepIdx = 0;
    if (StepContentParent) StepContentParent->anchoredPosition = {0, 0};
    stepContentList.clear();
    videoPlayerList.clear();
    if (StepContentParent)
        for (auto& c : StepContentParent->gameObject()->children()) {
            // A child being destroyed would otherwise take an index and shift the steps after it.
            if (c->IsDestroying()) continue;
            stepContentList.push_back(eng::RectTransform::Of(c.get()));
            eng::FrameSequencePlayer* player = nullptr;
            for (auto& v : c->children())
                if ((player = v->GetComponent<eng::FrameSequencePlayer>())) break;
            // Pushed even when null: videoPlayerList has to keep the same indices as
            // stepContentList. The player is looked for among the step's direct children only.
            videoPlayerList.push_back(player);
        }
    // -1 when there are no steps. The buttons below treat 0 and -1 alike: nothing to page through,
    // so the close button shows at once.
    maxStepIdx = static_cast<int>(stepContentList.size()) - 1;
    // With fewer than two steps there is nowhere to slide.
    deltaX = stepContentList.size() >= 2
                 ? stepContentList[0]->anchoredPosition.x - stepContentList[1]->anchoredPosition.x
                 : 0;
    SetShown(BtnNext.Get(), maxStepIdx > 0);
    SetShown(BtnPrev.Get(), false);
    SetShown(BtnClose.Get(), maxStepIdx <= 0);
    SetVideoToPlay(0);
    RefreshStepTip();
}

// Shows the player of step idx and hides the others, while the "ImageBlack" child does the
// opposite and dims the steps that are not current. Steps lacking either child are tolerated.
void UIFastManual::SetVideoToPlay(int idx) {
    for (size_t i = 0; i < stepContentList.size(); ++i) {
        if (!stepContentList[i]) continue;
        const bool current = static_cast<int>(i) == idx;
        if (eng::GameObject* black = stepContentList[i]->gameObject()->Find("ImageBlack")) SetShown(black, !current);
        if (i < videoPlayerList.size() && videoPlayerList[i]) SetShown(videoPlayerList[i]->gameObject(), current);
    }
}

void UIFastManual::RefreshStepTip() {
    if (!StepTipParent) return;
    // Counts live dots only, so that the index matches currStepIdx, which also skips children
    // being destroyed.
    int i = 0;
    for (auto& dot : StepTipParent->gameObject()->children()) {
        if (dot->IsDestroying()) continue;
        SetShown(dot->Find("Light"), i == currStepIdx);
        SetShown(dot->Find("Dark"), i != currStepIdx);
        ++i;
    }
}

// Brings the panel in line with currStepIdx, which the caller has already changed and
// range-checked. The buttons are first set as for a middle step and then corrected at the ends:
// with three steps, index 0 has next, 1 has both, and 2 has previous and close.
void UIFastManual::AnimShowCurrOne() {
    SetShown(BtnNext.Get(), true);
    SetShown(BtnPrev.Get(), true);
    SetShown(BtnClose.Get(), false);
    if (currStepIdx >= maxStepIdx) {
        SetShown(BtnNext.Get(), false);
        SetShown(BtnClose.Get(), true);
    }
    if (currStepIdx < 1) SetShown(BtnPrev.Get(), false);
    SetVideoToPlay(currStepIdx);
    if (StepContentParent) {
        eng::Ref<eng::RectTransform> rt = StepContentParent;
        eng::Ref<UIFastManual> self(this);
        // The target is an absolute position, deltaX * currStepIdx, so no error builds up over
        // many slides. With a stride of 640, deltaX is -640 and step 2 lies at -1280: the strip
        // moves left to show a step further right. The lambdas hold references and check them,
        // since the panel can go away during the slide.
        tw = eng::Tweens::To([rt] { return rt ? rt->anchoredPosition.x : 0.0f; },
                             [rt](float x) {
                                 if (rt) rt->anchoredPosition.x = x;
                             },
                             deltaX * static_cast<float>(currStepIdx), animDuration)
                 ->SetTarget(StepContentParent.Get())
                 ->SetUpdate(true)
                 ->OnComplete([self] {
                     // Opens the panel to the next step request.
                     if (self) self->tw = nullptr;
                 });
    }
    RefreshStepTip();
}

// A click during a slide is dropped, not queued. At the last step nothing happens.
void UIFastManual::ShowNext() {
    if (currStepIdx < maxStepIdx && !tw) {
        ++currStepIdx;
        AnimShowCurrOne();
    }
}

void UIFastManual::ShowPrev() {
    if (currStepIdx > 0 && !tw) {
        --currStepIdx;
        AnimShowCurrOne();
    }
}

// The dots' jump. It may cross several steps, and the slide still takes animDuration: from step 0
// to step 2 the strip covers 1280 units in 0.4 seconds.
void UIFastManual::GoTheOne(int idx) {
    if (idx >= 0 && idx <= maxStepIdx && !tw) {
        currStepIdx = idx;
        AnimShowCurrOne();
    }
}

// ---- building ----

namespace {
void BuildFastManual(eng::GameObject* canvasGo) {
    const UIManualLooks& l = Looks();
    eng::GameObject* go = Stretched("UIFastManual", canvasGo);
    // Hidden before the component is added, so OnEnable first runs on a finished panel and finds
    // its steps.
    go->SetActive(false);
    Box("ImgBG", go, {}, {}, l.DimColor, true)->rectTransform()->Stretch();
    auto* m = go->AddComponent<UIFastManual>();
    Localized(Label("TxtTitle", go, {600, 70}, {0, 580}, l.FontSize * 1.4f), "ui_fastManual");
    eng::GameObject* view = Node("StepView", go, l.StepSize, {0, l.StepsY});
    // Clips the strip to the size of one step; the neighbouring steps would otherwise be visible
    // beside it.
    view->AddComponent<eng::RectMask2D>();
    eng::GameObject* steps = Node("StepContentParent", view, l.StepSize, {});
    m->StepContentParent = eng::RectTransform::Of(steps);
    eng::GameObject* dots = Node("StepTipParent", go, {300, 40}, {0, l.DotsY});
    m->StepTipParent = eng::RectTransform::Of(dots);
    eng::Ref<UIFastManual> self(m);
    // The steps: the start cell and a walk, a card played, the turn ended.
    constexpr const char* kCaptions[] = {"ui_fastManualStep1", "ui_fastManualStep2", "ui_fastManualStep3"};
    // Must match the number of captions above, which are indexed by the same i.
    constexpr int kSteps = 3;
    for (int i = 0; i < kSteps; ++i) {
        const std::string n = std::to_string(i + 1);
        eng::GameObject* step = Box("Step" + n, steps, l.StepSize, {i * (l.StepSize.x + l.StepGap), 0}, l.StepColor, false)
                                    ->gameObject();
        eng::Image* video = Box("Video", step, l.VideoSize, {0, 120}, eng::Color::White(), false);
        video->preserveAspect = true;
        auto* player = video->gameObject()->AddComponent<eng::FrameSequencePlayer>();
        player->Frames = FrameAnimStep::NumberedFrames("Sprites/UI/Manual/Step" + n, l.FramesPerStep);
        player->FrameRate = l.FrameRate;
        // Gives the image a picture before the player has run. With no frames found the sprite is
        // left unset.
        if (!player->Frames.empty()) video->sprite = player->Frames.front();
        eng::Text* caption =
            Localized(Label("TxtCaption", step, {l.StepSize.x - 60, 220}, {0, -250}, l.FontSize), kCaptions[i]);
        caption->style.alignment = eng::TextAnchor::UpperCenter;
        // Created after the video and the caption so that it is drawn over both. SetVideoToPlay
        // finds it by this name.
        Box("ImageBlack", step, l.StepSize, {}, l.BlackColor, false);
        // A dot per step: it jumps there.
        eng::GameObject* dot = Node("Dot" + n, dots, {40, 40}, {(i - (kSteps - 1) / 2.0f) * 50, 0});
        Box("Dark", dot, {18, 18}, {}, l.DarkColor, false);
        Box("Light", dot, {24, 24}, {}, l.LightColor, false);
        // A nearly clear 40 by 40 square, so the dot can be hit over a larger area than its 18 and
        // 24 unit marks.
        Box("Hit", dot, {40, 40}, {}, {0, 0, 0, 0.01f}, true);
        dot->AddComponent<eng::Button>()->onClick.AddListener([self, i] {
            if (self) self->GoTheOne(i);
        });
    }
    // Turns a method into a click callback that does nothing once the panel is gone.
    auto bind = [self](void (UIFastManual::*f)()) {
        return [self, f] {
            if (self) (self.Get()->*f)();
        };
    };
    // Button returns its label, so the parent is the button itself. That is the object to store,
    // as hiding the label alone would leave the button on screen.
    m->BtnPrev = Localized(Button("BtnPrev", go, l.ButtonSize, {-220, l.ButtonsY}, l.ButtonColor, bind(&UIFastManual::ShowPrev)),
                           "ui_prevStep")
                     ->gameObject()
                     ->parent();
    m->BtnNext = Localized(Button("BtnNext", go, l.ButtonSize, {220, l.ButtonsY}, l.ButtonColor, bind(&UIFastManual::ShowNext)),
                           "ui_nextStep")
                     ->gameObject()
                     ->parent();
    // Stands in the same place as BtnNext. ResetToShow and AnimShowCurrOne show one of the two,
    // not both.
    m->BtnClose = Localized(Button("BtnClose", go, l.ButtonSize, {220, l.ButtonsY}, UIPalette::Get().Confirm,
                                   bind(&UIFastManual::CloseMe)),
                            "ui_close")
                      ->gameObject()
                      ->parent();
}

void BuildHelpManual(eng::GameObject* canvasGo) {
    const UIManualLooks& l = Looks();
    eng::GameObject* go = Stretched("UIHelpManual", canvasGo);
    go->SetActive(false);
    Box("ImgBG", go, {}, {}, l.DimColor, true)->rectTransform()->Stretch();
    auto* help = go->AddComponent<UIHelpManual>();
    Localized(Label("TxtTitle", go, {600, 70}, {0, 580}, l.FontSize * 1.4f), "ui_helpManual");
    // Each key serves both as the object's name and as the translation key.
    const char* lines[] = {"ui_helpKeyLeftClick", "ui_helpKeyRightClick", "ui_helpKeyDigits", "ui_helpKeyEndTurn",
                           "ui_helpKeyRotate",    "ui_helpKeyUndoMove",   "ui_helpKeyUnselect", "ui_helpKeyEsc"};
    float y = 440;
    for (const char* key : lines) {
        eng::Text* t = Localized(Label(key, go, {620, 56}, {0, y}, l.FontSize), key);
        t->style.alignment = eng::TextAnchor::MiddleLeft;
        y -= l.KeyLineGap;
    }
    eng::Ref<UIHelpManual> self(help);
    Localized(Button("BtnClose", go, l.ButtonSize, {0, l.ButtonsY}, l.ButtonColor,
                     [self] {
                         if (self) self->CloseMe();
                     }),
              "ui_close");
}
}  // namespace

// Can be called again on the same canvas: a manual found by name is kept. The canvas's HelpManual
// link is renewed on each call, also when the manual was already there.
void BuildManuals(eng::GameObject* canvasGo) {
    if (!canvasGo) return;
    if (!canvasGo->Find("UIFastManual")) BuildFastManual(canvasGo);
    if (!canvasGo->Find("UIHelpManual")) BuildHelpManual(canvasGo);
    if (auto* canvas = canvasGo->GetComponent<UIGameCanvas>())
        canvas->HelpManual = canvasGo->FindComponent<UIHelpManual>("UIHelpManual");
}
