#include "game/ui_run/RunNodeScreens.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"
#include "game/persistence/PersistenceHooks.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_run/UILAChestPanel.h"
#include "game/ui_run/UILAFragProgress.h"
#include "game/ui_run/UILegacyPicker.h"

namespace {
using namespace MenuWidgets;

constexpr eng::Color kDim{0.02f, 0.02f, 0.04f, 0.94f};
constexpr eng::Color kParchment{0.86f, 0.8f, 0.66f, 1};
constexpr eng::Color kInk{47 / 255.0f, 43 / 255.0f, 40 / 255.0f, 1};

eng::Text* Localized(eng::Text* t, const std::string& key) {
    t->gameObject()->AddComponent<eng::LocalizedText>()->SetKey(key);
    return t;
}

template <class T, class M>
std::function<void()> Call(T* owner, M method) {
    eng::Ref<T> ref(owner);
    return [ref, method] {
        if (ref) (ref.Get()->*method)();
    };
}

// The screen's object: the canvas template's, else its own template's, else a bare one.
template <class T>
T* FindOrMake(eng::GameObject* canvasGo, const char* name) {
    if (!eng::ComponentRegistry::Has(name)) RegisterRunNodeScreens();
    eng::GameObject* go = canvasGo->Find(name);
    if (!go) {
        const std::string path = std::string("Prefabs/UI/") + name;
        go = eng::Templates::Exists(path) ? eng::Templates::Instantiate(path, canvasGo) : nullptr;
        if (!go) {
            eng::Log::Warning(std::string("RunNodeScreens: no template \"") + path + "\"; built with defaults");
            go = Stretched(name, canvasGo);
        }
        go->SetName(name);
    }
    go->SetActive(false);
    eng::RectTransform::Of(go)->Stretch();
    T* c = go->GetComponent<T>();
    return c ? c : go->AddComponent<T>();
}

eng::GameObject* Templates(eng::GameObject* go) {
    eng::GameObject* holder = Node("Templates", go, {}, {});
    holder->SetActive(false);
    return holder;
}

void Backdrop(eng::GameObject* go) { Box("ImgBG", go, {}, {}, kDim, true)->rectTransform()->Stretch(); }

eng::GameObject* Column(const char* name, eng::GameObject* parent, eng::Vec2 size, eng::Vec2 at, float spacing) {
    eng::GameObject* col = Node(name, parent, size, at);
    auto* layout = col->AddComponent<eng::VerticalLayoutGroup>();
    layout->spacing = spacing;
    layout->childAlignment = eng::TextAnchor::UpperCenter;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    return col;
}

// ---- the chest ----

void BuildChest(UILAChestPanel& p) {
    const UIMenuLooks& looks = UIMenuLooks::Get();
    eng::GameObject* go = p.gameObject();
    Backdrop(go);
    Localized(Label("TxtTitle", go, {640, 80}, {0, 470}, looks.FontSize * 1.3f), "nn_PMN_LgdArtifactChest");
    p.LAOptionParent = Column("LAOptionParent", go, {620, 520}, {0, 120}, 16);
    eng::GameObject* area = Box("RefreshArea", go, {600, 84}, {0, -250}, kParchment, true)->gameObject();
    Localized(Button("BtnRefreshLA", area, {220, 68}, {-180, 0}, looks.ButtonColor,
                     Call(&p, &UILAChestPanel::RefreshLAInChest)),
              "ui_refreshCards");
    p.BtnRefreshLA = area->FindComponent<eng::Button>("BtnRefreshLA");
    p.TxtLARefreshPrice = Label("TxtLARefreshPrice", area, {120, 60}, {-10, 0}, looks.FontSize);
    Localized(Label("TxtFragCaption", area, {140, 60}, {120, 0}, looks.FontSize * 0.7f), "w_laFrags")->color = kInk;
    p.TxtLAFragProgress = Label("TxtLAFragProgress", area, {100, 60}, {240, 0}, looks.FontSize * 0.8f);
    p.TxtLAFragProgress->color = kInk;
    Localized(Button("BtnConfirm", go, looks.MenuButtonSize, {0, -400}, looks.MainButtonColor,
                     Call(&p, &UILAChestPanel::ConfirmLAOption)),
              "ui_confirmBtn");
    Localized(
        Button("BtnSkip", go, looks.MenuButtonSize, {0, -500}, looks.ButtonColor, Call(&p, &UILAChestPanel::Cancel)),
        "ui_skip");
    Localized(
        Button("BtnBackpack", go, {160, 64}, {260, 570}, looks.ButtonColor, Call(&p, &UILAChestPanel::OpenBackpack)),
        "ui_backpack");
}

// ---- the legacy picker ----

// A template under the hidden holder; none, with an error line, when the asset is missing.
template <class T>
T* LoadTemplate(const char* name, eng::GameObject* holder) {
    const std::string path = std::string("Prefabs/UI/") + name;
    eng::GameObject* go = eng::Templates::Instantiate(path, holder);
    T* c = go ? go->GetComponent<T>() : nullptr;
    if (!c) eng::Log::Error(std::string("RunNodeScreens: no template \"") + path + "\"; its buttons are not shown");
    return c;
}

// A picker button's template: its background, the tip's place and the parts named `ImgIcon` and
// `TxtContent`.
template <class T>
T* PickerTemplate(const char* name, eng::GameObject* holder, UILegacyPicker& p) {
    T* btn = LoadTemplate<T>(name, holder);
    if (!btn) return nullptr;
    btn->ImgBG = btn->gameObject()->template GetComponent<eng::Image>();
    btn->TipDispParent = p.gameObject();
    return btn;
}
eng::Image* Icon(eng::Component* c) { return c->gameObject()->FindComponent<eng::Image>("ImgIcon"); }
eng::Text* Content(eng::Component* c) { return c->gameObject()->FindComponent<eng::Text>("TxtContent"); }

void BuildLegacy(UILegacyPicker& p) {
    const UIMenuLooks& looks = UIMenuLooks::Get();
    eng::GameObject* go = p.gameObject();
    Backdrop(go);
    Localized(Label("TxtTitle", go, {640, 80}, {0, 470}, looks.FontSize * 1.3f), "nn_PMN_Legacy");
    Localized(Label("TxtHint", go, {640, 60}, {0, 400}, looks.FontSize * 0.8f), "ui_legacyHint");
    p.PickerBtnParent = Column("PickerBtnParent", go, {560, 700}, {0, 0}, 16);
    eng::GameObject* holder = Templates(go);
    if (auto* la = PickerTemplate<UIPickerLA>("UIPickerLA", holder, p)) {
        la->ImgIcon = Icon(la);
        la->TxtName = Content(la);
        p.PickerLATemplate = la;
    }
    if (auto* item = PickerTemplate<UIPickerItem>("UIPickerItem", holder, p)) {
        item->ImgIcon = Icon(item);
        item->TxtItemName = Content(item);
        p.PickerItemTemplate = item;
    }
    if (auto* frag = PickerTemplate<UIPickerLAFrag>("UIPickerLAFrag", holder, p)) {
        frag->TxtAmount = Content(frag);
        p.PickerLAFragTemplate = frag;
    }
    if (auto* money = PickerTemplate<UIPickerMoney>("UIPickerMoney", holder, p)) {
        money->TxtMoney = Content(money);
        p.PickerMoneyTemplate = money;
    }
    if (auto* orbs = PickerTemplate<UIPickerSoulOrbs>("UIPickerSoulOrbs", holder, p)) {
        orbs->TxtAmount = Content(orbs);
        p.PickerSoulOrbsTemplate = orbs;
    }
    p.PickerOneOfNCardTemplate = PickerTemplate<UIPickerOneOfNCard>("UIPickerOneOfNCard", holder, p);
    Localized(Button("BtnLeave", go, looks.MenuButtonSize, {0, -480}, looks.MainButtonColor,
                     Call(&p, &UILegacyPicker::Leave)),
              "ui_legacyLeave");
    Localized(
        Button("BtnBackpack", go, {160, 64}, {260, 570}, looks.ButtonColor, Call(&p, &UILegacyPicker::OpenBackpack)),
        "ui_backpack");
}

// ---- the forge ----

void BuildForge(UILAFragProgress& f) {
    const UIMenuLooks& looks = UIMenuLooks::Get();
    eng::GameObject* go = f.gameObject();
    f.CG = go->GetComponent<eng::CanvasGroup>() ? go->GetComponent<eng::CanvasGroup>()
                                                : go->AddComponent<eng::CanvasGroup>();
    Backdrop(go);
    eng::GameObject* pad = Box("Pad", go, {640, 900}, {0, 0}, looks.PadColor, true)->gameObject();
    Localized(Label("TxtTitle", pad, {600, 70}, {0, 390}, looks.FontSize * 1.3f), "ui_laFrag");
    Localized(Label("TxtAmtCaption", pad, {260, 50}, {-130, 320}, looks.FontSize * 0.8f), "w_laFrags");
    f.TxtAmt = Label("TxtAmt", pad, {120, 50}, {60, 320}, looks.FontSize);
    eng::Image* bar = Box("SldProgress", pad, {520, 36}, {0, 250}, {0.2f, 0.18f, 0.16f, 1}, false);
    eng::Image* fill = Box("Fill", bar->gameObject(), {}, {}, looks.SelectColor, false);
    fill->rectTransform()->Stretch();
    auto* slider = bar->gameObject()->AddComponent<eng::Slider>();
    slider->fillRect = fill->rectTransform();
    slider->interactable = false;
    f.SldProgress = slider;
    f.TxtProgress = Label("TxtProgress", bar->gameObject(), {520, 36}, {}, looks.FontSize * 0.8f);
    // The need shows dark or red, on a light strip.
    eng::GameObject* needRow = Box("NeedRow", pad, {520, 56}, {0, 190}, kParchment, false)->gameObject();
    Localized(Label("TxtNeedCaption", needRow, {300, 50}, {-110, 0}, looks.FontSize * 0.8f), "ui_laFragNeed")->color =
        kInk;
    f.TxtNeed = Label("TxtNeed", needRow, {120, 50}, {110, 0}, looks.FontSize);

    eng::GameObject* area = Column("CGOpArea", pad, {600, 560}, {0, -140}, 39);
    area->AddComponent<eng::CanvasGroup>();
    f.CGOpArea = area;
    Localized(Button("BtnMakeRndNew", area, {420, 72}, {}, looks.MainButtonColor,
                     Call(&f, &UILAFragProgress::SyntheticLAFrag)),
              "ui_laSynthesis");
    f.BtnMakeRndNew = area->FindComponent<eng::Button>("BtnMakeRndNew");
    Localized(Button("GOBtnKeepAndLeave", area, {420, 72}, {}, looks.ButtonColor, Call(&f, &UILAFragProgress::CloseMe)),
              "ui_laFragLeave");
    f.GOBtnKeepAndLeave = area->Find("GOBtnKeepAndLeave");

    auto* item = LoadTemplate<UILAFormulaItem>("UILAFormulaItem", Templates(go));
    if (item) {
        eng::GameObject* row = item->gameObject();
        item->TxtPrice = row->FindComponent<eng::Text>("TxtPrice");
        item->ParentFromLA = row->Find("ParentFromLA");
        item->ParentToLA = row->Find("ParentToLA");
        item->GOArrowTip = row->Find("GOArrowTip");
        item->BtnUpgrade = row->FindComponent<eng::Button>("BtnUpgrade");
    }
    f.BtnFormulaTemplate = item;
}

// Under the card pick and the artifact pick list, which these screens open over themselves.
void PlaceUnderPicks(eng::GameObject* canvasGo, eng::GameObject* go) {
    eng::GameObject* pick = canvasGo->Find("UICardAwardPickV3Ctrl");
    if (pick && pick != go) go->SetSiblingIndex(pick->GetSiblingIndex());
}
}  // namespace

void BuildRunNodeScreens(eng::GameObject* canvasGo, UIGameCanvas& canvas) {
    if (!canvasGo) return;
    auto* chest = FindOrMake<UILAChestPanel>(canvasGo, "UILAChestPanel");
    if (!chest->LAOptionParent) BuildChest(*chest);
    PlaceUnderPicks(canvasGo, chest->gameObject());
    canvas.LAChestPanel = chest;
    auto* legacy = FindOrMake<UILegacyPicker>(canvasGo, "UILegacyPicker");
    if (!legacy->PickerBtnParent) BuildLegacy(*legacy);
    PlaceUnderPicks(canvasGo, legacy->gameObject());
    canvas.LegacyPicker = legacy;
    auto* forge = FindOrMake<UILAFragProgress>(canvasGo, "UILAFragProgress");
    if (!forge->CGOpArea) BuildForge(*forge);
    PlaceUnderPicks(canvasGo, forge->gameObject());
    canvas.LAFragPrgress = forge;

    PersistenceHooks::ShowLAFragProgress = [](int from, int to, int max) {
        UIGameCanvas* c = UIGameCanvas::Existing();
        if (UILAFragProgress* f = c ? c->LAFragPrgress.Get() : nullptr) f->ShowProgress(from, to, max, {});
    };
}

namespace {
template <class T>
void RegisterPicker(const char* name) {
    eng::ComponentRegistry::Register<T>(
        name, [name](T& b, const nlohmann::json& j) { eng::ReadField(j, name, "HoverHLVal", b.HoverHLVal); });
}
}  // namespace

void RegisterRunNodeScreens() {
    using json = nlohmann::json;
    eng::ComponentRegistry::Register<UILAChestPanel>(
        "UILAChestPanel", [](UIPanel& p, const json& j) { UIPanel::ReadPanelFields(p, j, "UILAChestPanel"); });
    eng::ComponentRegistry::Register<UILegacyPicker>(
        "UILegacyPicker", [](UIPanel& p, const json& j) { UIPanel::ReadPanelFields(p, j, "UILegacyPicker"); });
    eng::ComponentRegistry::Register<UILAFragProgress>("UILAFragProgress", [](UILAFragProgress& f, const json& j) {
        eng::ReadField(j, "UILAFragProgress", "FadeDuration", f.FadeDuration);
        eng::ReadField(j, "UILAFragProgress", "ProgressAnimDelay", f.ProgressAnimDelay);
        eng::ReadField(j, "UILAFragProgress", "ProgressAnimDuration", f.ProgressAnimDuration);
    });
    eng::ComponentRegistry::Register<UILAOption>("UILAOption");
    eng::ComponentRegistry::Register<UILAFormulaItem>("UILAFormulaItem");
    RegisterPicker<UIPickerLA>("UIPickerLA");
    RegisterPicker<UIPickerItem>("UIPickerItem");
    RegisterPicker<UIPickerLAFrag>("UIPickerLAFrag");
    RegisterPicker<UIPickerMoney>("UIPickerMoney");
    RegisterPicker<UIPickerSoulOrbs>("UIPickerSoulOrbs");
    RegisterPicker<UIPickerOneOfNCard>("UIPickerOneOfNCard");
}
