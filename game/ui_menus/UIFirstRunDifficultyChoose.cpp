/*
 * Asks for easy or normal in a run already under way and writes the answer into the run. The
 * choice is kept nowhere but in the visible marks: the two select methods switch them and
 * ConfirmRun reads them back. While the panel is enabled, Update holds the path map still frame by
 * frame, and OnDisable lets it go, so any way of hiding the panel frees the map. The builder wires
 * the buttons to these methods.
 */
#include "game/ui_menus/UIFirstRunDifficultyChoose.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/run/GameSessionData.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_run/RunHudScreens.h"

struct UIFirstRunDifficultyLooks {
    eng::Color DimColor{0, 0, 0, 0.7f};
    eng::Color PadColor = UIPalette::Get().Panel;
    eng::Color OptionColor = UIPalette::Get().Button;
    eng::Color SelectColor = UIPalette::Get().Accent;
    eng::Color ConfirmColor = UIPalette::Get().Confirm;
    float FontSize = 28;
    eng::Vec2 PadSize{660, 640};
    float TitleY = 250;
    // With OptionX 155 and a width of 280, the options' inner edges lie at -15 and 15, leaving a
    // gap of 30. Their outer edges at 295 stay inside the pad's half width of 330.
    eng::Vec2 OptionSize{280, 300};
    float OptionX = 155;
    float OptionY = 0;
    eng::Vec2 ButtonSize{260, 76};
    float ButtonY = -240;
    float FadeInDuration = 0.5f;
};
CG_RECORD_READ(UIFirstRunDifficultyLooks, DimColor, PadColor, OptionColor, SelectColor, ConfirmColor, FontSize, PadSize,
               TitleY, OptionSize, OptionX, OptionY, ButtonSize, ButtonY, FadeInDuration)

namespace {
using namespace MenuWidgets;

const UIFirstRunDifficultyLooks& Looks() {
    return LooksAsset<UIFirstRunDifficultyLooks>("UIFirstRunDifficultyLooks");
}

// The mark's own active flag is the selection. activeSelf is read, so the answer does not depend
// on whether the panel around it is showing.
bool Marked(const eng::Ref<UIFirstRunDifficultyOption>& o) { return o && o->GOSelect && o->GOSelect->activeSelf(); }

void Mark(const eng::Ref<UIFirstRunDifficultyOption>& o, bool on) {
    if (o && o->GOSelect) o->GOSelect->SetActive(on);
}

// Looks the path map up on each call and does nothing when there is none.
void HoldMap(bool hold) {
    if (PathMapV3Ctrl* map = RunHud::RunPathMap()) map->SetCanMove(!hold);
}
}  // namespace

void UIFirstRunDifficultyChoose::OpenAndFade() { gameObject()->SetActive(true); }

// Every showing fades in from clear, however the panel was shown.
void UIFirstRunDifficultyChoose::OnEnable() {
    // Translated again on each showing, so the text follows a language changed in between.
    if (TxtEasyDesc) TxtEasyDesc->text = eng::Localization::Translate("ui_difficultyEasy_desc");
    if (!CG) return;
    // Set before the tween starts, so the panel does not flash at full strength first. Without a
    // CanvasGroup the panel simply appears.
    CG->alpha = 0;
    eng::Ref<eng::CanvasGroup> cg = CG;
    eng::Tweens::To([cg] { return cg ? cg->alpha : 1.0f; },
                    [cg](float a) {
                        if (cg) cg->alpha = a;
                    },
                    1, FadeInDuration)
        ->SetTarget(CG.Get());
}

// Sets the map movable outright; the state from before the panel opened is not remembered.
void UIFirstRunDifficultyChoose::OnDisable() { HoldMap(false); }

// Repeated each frame, so the hold also covers a map that appears later or that other code has set
// free in the meantime.
void UIFirstRunDifficultyChoose::Update() { HoldMap(true); }

// Setting both marks in each select method keeps at most one option marked.
void UIFirstRunDifficultyChoose::SelectEasy() {
    Mark(OptionEasy, true);
    Mark(OptionNormal, false);
}

void UIFirstRunDifficultyChoose::SelectNormal() {
    Mark(OptionEasy, false);
    Mark(OptionNormal, true);
}

void UIFirstRunDifficultyChoose::ConfirmRun() {
    const bool easy = Marked(OptionEasy);
    // With nothing marked the click is ignored and the panel stays open.
    if (!easy && !Marked(OptionNormal)) return;
    if (GameSessionData* run = GameCtrlQueries::Get().Session()) {
        // Easy is stored as level -1 and normal as 0. The level is set before the two saves below,
        // so that they include it.
        run->DifficultyV2Lv = easy ? -1 : 0;
        run->SaveInterruptThings();
        GameInterruptSaveLoad::SaveToFileNow();
    } else {
        eng::Log::Warning("first-run difficulty choice without a run: nothing to write");
    }
    // Closes in both cases, with or without a run, and OnDisable then frees the map.
    gameObject()->SetActive(false);
}

UIFirstRunDifficultyChoose* BuildFirstRunDifficultyChoose(eng::GameObject* canvasGo) {
    if (!canvasGo) return nullptr;
    if (auto* existing = canvasGo->FindComponent<UIFirstRunDifficultyChoose>("UIFirstRunDifficultyChoose"))
        return existing;
    const UIFirstRunDifficultyLooks& l = Looks();
    eng::GameObject* root = Stretched("UIFirstRunDifficultyChoose", canvasGo);
    // Hidden before the component is added, so the fade and the map hold wait for the first real
    // showing.
    root->SetActive(false);
    Box("ImgDim", root, {}, {}, l.DimColor, true)->rectTransform()->Stretch();
    auto* panel = root->AddComponent<UIFirstRunDifficultyChoose>();
    panel->CG = root->AddComponent<eng::CanvasGroup>();
    panel->FadeInDuration = l.FadeInDuration;
    eng::Ref<UIFirstRunDifficultyChoose> pr = panel;
    eng::GameObject* pad = Box("Pad", root, l.PadSize, {}, l.PadColor, true)->gameObject();
    Label("TxtTitle", pad, {l.PadSize.x - 40, 60}, {0, l.TitleY}, l.FontSize * 1.2f)
        ->gameObject()
        ->AddComponent<eng::LocalizedText>()
        ->SetKey("ui_firstRunChooseTitle");
    // Builds one option button with its mark. The helper captures by reference because it is used
    // only inside this function, while the click callback outlives it and so copies pr and pick.
    auto option = [&](const char* name, const char* key, float x, void (UIFirstRunDifficultyChoose::*pick)()) {
        eng::GameObject* mark = nullptr;
        eng::Text* label = Button(name, pad, l.OptionSize, {x, l.OptionY}, l.OptionColor, [pr, pick] {
            if (pr) (pr.Get()->*pick)();
        });
        eng::GameObject* go = label->gameObject()->parent();
        // Moves the label up from the centre, to y 100 for a height of 300, which leaves the lower
        // part free for a description.
        label->rectTransform()->anchoredPosition = {0, l.OptionSize.y / 2 - 50};
        label->gameObject()->AddComponent<eng::LocalizedText>()->SetKey(key);
        // The mark: a frame round the option, behind its texts.
        mark = Box("GOSelect", go, {l.OptionSize.x + 12, l.OptionSize.y + 12}, {}, l.SelectColor, false)->gameObject();
        mark->SetSiblingIndex(0);
        mark->SetActive(false);
        auto* opt = go->AddComponent<UIFirstRunDifficultyOption>();
        opt->GOSelect = mark;
        return opt;
    };
    panel->OptionEasy = option("OptionEasy", "ui_difficultyEasy", -l.OptionX, &UIFirstRunDifficultyChoose::SelectEasy);
    panel->OptionNormal =
        option("OptionNormal", "ui_difficultyNormal", l.OptionX, &UIFirstRunDifficultyChoose::SelectNormal);
    // Has no LocalizedText of its own: OnEnable fills it in.
    panel->TxtEasyDesc = Label("TxtEasyDesc", panel->OptionEasy->gameObject(), {l.OptionSize.x - 30, l.OptionSize.y - 120},
                               {0, -30}, l.FontSize * 0.7f);
    Button("BtnConfirm", pad, l.ButtonSize, {0, l.ButtonY}, l.ConfirmColor, [pr] {
        if (pr) pr->ConfirmRun();
    })->gameObject()->AddComponent<eng::LocalizedText>()->SetKey("ui_firstRunConfirm");
    return panel;
}
