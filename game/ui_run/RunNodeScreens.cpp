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
#include "game/ui_menus/UIMenuLooks.h"
#include "game/ui_run/UILAChestPanel.h"
#include "game/ui_run/UILAFragProgress.h"
#include "game/ui_run/UILegacyPicker.h"

namespace {
using namespace MenuWidgets;

constexpr eng::Color kDim{0.02f, 0.02f, 0.04f, 0.94f};
constexpr eng::Color kParchment{0.86f, 0.8f, 0.66f, 1};
constexpr eng::Color kInk{47 / 255.0f, 43 / 255.0f, 40 / 255.0f, 1};
constexpr eng::Vec2 kPickerSize{520, 96};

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

template <class T>
T* PickerTemplate(const char* name, eng::GameObject* holder, UILegacyPicker& p, bool withIcon) {
    const UIMenuLooks& looks = UIMenuLooks::Get();
    eng::Image* bg = Box(name, holder, kPickerSize, {}, looks.PadColor, true);
    auto* btn = bg->gameObject()->AddComponent<T>();
    btn->ImgBG = bg;
    btn->TipDispParent = p.gameObject();
    if (withIcon) Box("ImgIcon", bg->gameObject(), {72, 72}, {-kPickerSize.x / 2 + 52, 0}, {1, 1, 1, 1}, false);
    eng::Text* txt =
        Label("TxtContent", bg->gameObject(), {kPickerSize.x - 130, kPickerSize.y - 8}, {40, 0}, looks.FontSize * 0.9f);
    txt->style.alignment = eng::TextAnchor::MiddleLeft;
    return btn;
}

void BuildLegacy(UILegacyPicker& p) {
    const UIMenuLooks& looks = UIMenuLooks::Get();
    eng::GameObject* go = p.gameObject();
    Backdrop(go);
    Localized(Label("TxtTitle", go, {640, 80}, {0, 470}, looks.FontSize * 1.3f), "nn_PMN_Legacy");
    Localized(Label("TxtHint", go, {640, 60}, {0, 400}, looks.FontSize * 0.8f), "ui_legacyHint");
    p.PickerBtnParent = Column("PickerBtnParent", go, {560, 700}, {0, 0}, 16);
    eng::GameObject* holder = Templates(go);
    auto icon = [](UIPickerBtn* b) { return b->gameObject()->FindComponent<eng::Image>("ImgIcon"); };
    auto text = [](UIPickerBtn* b) { return b->gameObject()->FindComponent<eng::Text>("TxtContent"); };
    auto* la = PickerTemplate<UIPickerLA>("UIPickerLA", holder, p, true);
    la->ImgIcon = icon(la);
    la->TxtName = text(la);
    auto* item = PickerTemplate<UIPickerItem>("UIPickerItem", holder, p, true);
    item->ImgIcon = icon(item);
    item->TxtItemName = text(item);
    auto* frag = PickerTemplate<UIPickerLAFrag>("UIPickerLAFrag", holder, p, true);
    icon(frag)->SetSprite("Sprites/UI/Awards/LAFrag");
    frag->TxtAmount = text(frag);
    auto* money = PickerTemplate<UIPickerMoney>("UIPickerMoney", holder, p, true);
    icon(money)->SetSprite("Sprites/UI/Awards/Money");
    money->TxtMoney = text(money);
    auto* orbs = PickerTemplate<UIPickerSoulOrbs>("UIPickerSoulOrbs", holder, p, true);
    icon(orbs)->SetSprite("Sprites/UI/Awards/SoulOrbs");
    orbs->TxtAmount = text(orbs);
    auto* cards = PickerTemplate<UIPickerOneOfNCard>("UIPickerOneOfNCard", holder, p, true);
    icon(cards)->SetSprite("Sprites/UI/Awards/Card");
    Localized(text(cards), "ui_stageWin_awards_pickCard");
    p.PickerLATemplate = la;
    p.PickerItemTemplate = item;
    p.PickerLAFragTemplate = frag;
    p.PickerMoneyTemplate = money;
    p.PickerSoulOrbsTemplate = orbs;
    p.PickerOneOfNCardTemplate = cards;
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

    eng::GameObject* holder = Templates(go);
    eng::GameObject* row = Box("UILAFormulaItem", holder, {580, 96}, {}, kParchment, true)->gameObject();
    auto* item = row->AddComponent<UILAFormulaItem>();
    item->TxtPrice = Label("TxtPrice", row, {80, 60}, {-240, 0}, looks.FontSize);
    item->ParentFromLA = Node("ParentFromLA", row, {80, 80}, {-140, 0});
    eng::Text* arrow = Label("GOArrowTip", row, {60, 60}, {-70, 0}, looks.FontSize);
    arrow->text = "->";
    arrow->color = kInk;
    item->GOArrowTip = arrow->gameObject();
    item->ParentToLA = Node("ParentToLA", row, {80, 80}, {0, 0});
    Localized(
        Button("BtnUpgrade", row, {200, 68}, {170, 0}, looks.MainButtonColor, Call(item, &UILAFormulaItem::RunFormula)),
        "ui_laFormulaRun");
    item->BtnUpgrade = row->FindComponent<eng::Button>("BtnUpgrade");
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
}
