/*
 * Builds the artifact widgets in code under the game canvas and stores pointers to them in the
 * canvas's fields. BuildArtifactScreens finds or creates two pick lists with the same parts, then
 * gives the path-map HUD its artifact row. Each step first looks for an earlier result, so a
 * repeat call keeps what it finds. FightRowLAFlash is separate: it hands out a hook object that
 * looks up the fight screen's row at each call and forwards to it.
 */
#include "game/ui_run/ArtifactScreens.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"
#include "game/artifacts_items/LegendArtifactHooks.h"
#include "game/combatants/Enemy.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/panel/FightDisplays.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_run/UILAPickListCtrl.h"
#include "game/ui_run/UILegendArtifactList.h"
#include "game/ui_run/UIOnPathMap.h"

namespace {
using namespace MenuWidgets;

constexpr eng::Color kDim{0.02f, 0.02f, 0.04f, 0.94f};
constexpr eng::Color kParchment{0.86f, 0.8f, 0.66f, 1};
constexpr eng::Color kInk{47 / 255.0f, 43 / 255.0f, 40 / 255.0f, 1};

// Returns its argument, so it can wrap a Label or Button call while the caller still gets the text
// to colour or to climb from.
eng::Text* Localized(eng::Text* t, const std::string& key) {
    t->gameObject()->AddComponent<eng::LocalizedText>()->SetKey(key);
    return t;
}

// Fills the list's widget fields. ListParent also serves as the "already built" mark that
// BuildArtifactScreens tests, so it must be set here.
void BuildPickListParts(UILAPickListCtrl& list) {
    const UIMenuLooks& looks = UIMenuLooks::Get();
    eng::GameObject* go = list.gameObject();
    eng::RectTransform::Of(go)->Stretch();
    Box("ImgBG", go, {}, {}, kDim, true)->rectTransform()->Stretch();
    list.TxtTitle = Label("TxtTitle", go, {640, 80}, {0, 470}, looks.FontSize * 1.3f);

    eng::GameObject* entries = Node("ListParent", go, {620, 660}, {0, 80});
    auto* column = entries->AddComponent<eng::VerticalLayoutGroup>();
    column->spacing = 16;
    column->childAlignment = eng::TextAnchor::UpperCenter;
    // Spare room is not shared out among the entries, so a short list stays packed at the top, 16
    // apart.
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    list.ListParent = entries;

    eng::Ref<UILAPickListCtrl> ref(&list);
    // Turns a member function into a button callback. The Ref is copied into each callback and
    // tested at every press, so a press does nothing once the list is gone.
    auto call = [ref](void (UILAPickListCtrl::*fn)()) {
        return [ref, fn] {
            if (ref) (ref.Get()->*fn)();
        };
    };
    eng::GameObject* area = Box("GORefreshArea", go, {600, 84}, {0, -330}, kParchment, true)->gameObject();
    Localized(Button("BtnRefreshLA", area, {220, 68}, {-180, 0}, looks.ButtonColor,
                     call(&UILAPickListCtrl::RefreshLAByFrags)),
              "ui_refreshCards");
    // Button() returns the caption's text, not the button, so the Button component is fetched by
    // name from the area.
    list.BtnRefreshLA = area->FindComponent<eng::Button>("BtnRefreshLA");
    list.TxtLARefreshPrice = Label("TxtLARefreshPrice", area, {120, 60}, {-10, 0}, looks.FontSize);
    eng::Text* caption =
        Localized(Label("TxtFragCaption", area, {140, 60}, {120, 0}, looks.FontSize * 0.7f), "w_laFrags");
    caption->color = kInk;
    list.TxtLAFragProgress = Label("TxtLAFragProgress", area, {100, 60}, {240, 0}, looks.FontSize * 0.8f);
    list.TxtLAFragProgress->color = kInk;
    area->SetActive(false);
    list.GORefreshArea = area;

    Localized(Button("BtnConfirm", go, looks.MenuButtonSize, {0, -440}, looks.MainButtonColor,
                     call(&UILAPickListCtrl::Confirm)),
              "ui_confirmBtn");
    list.TxtCancel = Button("GOCancelBtn", go, looks.MenuButtonSize, {0, -540}, looks.ButtonColor,
                            call(&UILAPickListCtrl::CancelPick));
    // The caption is a child of the button's object; hiding the whole button needs that parent.
    list.GOCancelBtn = list.TxtCancel->gameObject()->parent();
    Localized(
        Button("BtnBackpack", go, {160, 64}, {260, 570}, looks.ButtonColor, call(&UILAPickListCtrl::OpenBackpack)),
        "ui_backpack");
}

// Walks from the canvas to the fight panel's artifact row and gives null as soon as one link is
// missing or the panel is of another type. Nothing is cached, so each caller gets the row that
// exists at that moment.
UILegendArtifactList* FightList() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    auto* panel = canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
    UIPlayerTopPropCtrl* top = panel ? panel->PlayerTopPropCtrl.Get() : nullptr;
    return top ? top->LAList.Get() : nullptr;
}
}  // namespace

void BuildArtifactScreens(eng::GameObject* canvasGo, UIGameCanvas& canvas) {
    if (!canvasGo) return;
    // The offer list, and the second one removals of owned artifacts show in.
    auto pickList = [canvasGo](const char* name) {
        eng::GameObject* go = canvasGo->Find(name);
        if (!go) {
            go = Stretched(name, canvasGo);
            // Switched off before the component is added, so the parts are built on an inactive
            // object.
            go->SetActive(false);
        }
        auto* list = go->GetComponent<UILAPickListCtrl>();
        if (!list) list = go->AddComponent<UILAPickListCtrl>();
        // A list that already has its ListParent keeps its own parts; building again would double
        // them.
        if (!list->ListParent) BuildPickListParts(*list);
        // Also covers an object that was found on the canvas and was active.
        go->SetActive(false);
        return list;
    };
    canvas.LAPickListCtrl = pickList("UILAPickListCtrl");
    canvas.LARemovePickListCtrl = pickList("UILARemovePickListCtrl");

    // Without a HUD the row is skipped. The name searched for must match the one passed to the
    // builder, or a repeat call would add a second row.
    if (UIOnPathMap* hud = canvas.OnPathMap.Get(); hud && !hud->gameObject()->Find("LAList")) {
        const UILegendArtifactLooks& looks = UILegendArtifactLooks::Get();
        BuildLAListInGamePlay(hud->gameObject(), "LAList", looks.HudRowSize, looks.HudRowPos);
    }
}

namespace {
// The dealers flash the fight's artifact row.
class ScreenLAFlash final : public LegendArtifactHooks {
public:
    void PlayEffectAnim(const std::string& key) override {
        // With no fight row on screen the effect is simply dropped.
        if (UILegendArtifactList* row = FightList()) row->PlayEffectAnim(key);
    }
    void RefreshAllTips() override {
        if (UILegendArtifactList* row = FightList()) row->RefreshAllTips();
    }
};
}  // namespace

LegendArtifactHooks& FightRowLAFlash() {
    // Created on the first call and kept until the program ends, so the returned reference stays
    // valid. It has no fields, so all callers can share it.
    static ScreenLAFlash flash;
    return flash;
}
