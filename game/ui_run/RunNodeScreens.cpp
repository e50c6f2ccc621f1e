/*
 * Builds the five screens of the run's special nodes (artifact chest, legacy picker, forge, rest
 * site, blacksmith) and stores them in the canvas's references. Each goes through the same path:
 * FindOrMake yields a hidden, stretched object with its component, a build function fills it if
 * its marker field is still empty, and PlaceUnderPicks moves it below the card pick. The first
 * three take their sizes from UIMenuLooks, the last two from UIRestLooks. Button callbacks are
 * bound through Call, which drops a click once its owner is gone.
 */
#include "game/ui_run/RunNodeScreens.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"
#include "engine/render/Sprite.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_run/UILAChestPanel.h"
#include "game/ui_run/UILAFragProgress.h"
#include "game/ui_run/UILegacyPicker.h"
#include "game/ui_run/UIPanelBlacksmith.h"
#include "game/ui_run/UIPanelRest.h"

// The rest site's and the blacksmith's places, sizes and colours.
struct UIRestLooks {
    eng::Color DimColor{0.03f, 0.03f, 0.05f, 0.96f};
    eng::Color ButtonColor{0.3f, 0.33f, 0.4f, 1};
    eng::Color RestColor{0.55f, 0.35f, 0.15f, 1};
    eng::Color LoseColor{0.45f, 0.18f, 0.12f, 1};
    eng::Color GlowColor{1, 0.55f, 0.15f, 0.35f};
    eng::Color PriceColor{1, 0.86f, 0.4f, 1};
    float FontSize = 26;
    float TitleY = 560;
    eng::Vec2 MoneyPos{250, 560};
    eng::Vec2 FirePos{0, 300};
    eng::Vec2 FireSize{240, 240};
    float HPY = 130;
    float RegenY = 80;
    float LoseY = 20;
    // This is the centre of the first button, and ButtonStep is the distance between centres. The
    // gap is therefore 95 - 80 = 15, and a step below the height of WideButtonSize would make the
    // spacing negative.
    float FirstButtonY = -70;
    float ButtonStep = 95;
    eng::Vec2 WideButtonSize{460, 80};
    eng::Vec2 ButtonSize{210, 70};
    float BottomRowY = -545;
    eng::Vec2 SmithPos{0, 280};
    eng::Vec2 SmithSize{240, 240};
    float OfferY = 90;
    float PriceY = 20;
    float BuyY = -80;
};

// The fields are listed by name, so a new field of UIRestLooks has to be entered here too.
CG_RECORD_READ(UIRestLooks, DimColor, ButtonColor, RestColor, LoseColor, GlowColor, PriceColor, FontSize, TitleY,
               MoneyPos, FirePos, FireSize, HPY, RegenY, LoseY, FirstButtonY, ButtonStep, WideButtonSize, ButtonSize,
               BottomRowY, SmithPos, SmithSize, OfferY, PriceY, BuyY)

namespace {
using namespace MenuWidgets;

constexpr eng::Color kDim{0.02f, 0.02f, 0.04f, 0.94f};
constexpr eng::Color kParchment{0.86f, 0.8f, 0.66f, 1};
// Dark text for the parchment strips, where a light caption would be hard to read. The channels
// are written on the 0 to 255 scale, so 47 becomes about 0.18.
constexpr eng::Color kInk{47 / 255.0f, 43 / 255.0f, 40 / 255.0f, 1};

// Adds a component at each call, so it should run once per text; the text is returned for further
// settings.
eng::Text* Localized(eng::Text* t, const std::string& key) {
    t->gameObject()->AddComponent<eng::LocalizedText>()->SetKey(key);
    return t;
}

// Binds a method to its owner through a Ref. The button can outlive the owner, and the test then
// turns the click into nothing. M is a separate parameter, so a method inherited from a base class
// fits as well.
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
    // The templates name components of this file, so these have to be known before Instantiate
    // reads one. The check lets a canvas that was made without the full registration work too.
    if (!eng::ComponentRegistry::Has(name)) RegisterRunNodeScreens();
    eng::GameObject* go = canvasGo->Find(name);
    if (!go) {
        const std::string path = std::string("Prefabs/UI/") + name;
        go = eng::Templates::Exists(path) ? eng::Templates::Instantiate(path, canvasGo) : nullptr;
        if (!go) {
            eng::Log::Warning(std::string("RunNodeScreens: no template \"") + path + "\"; built with defaults");
            go = Stretched(name, canvasGo);
        }
        // The name is what a later call searches for, so it has to match whichever way the object
        // came about.
        go->SetName(name);
    }
    // Hidden before the caller adds children; showing the screen is left to whoever opens it.
    go->SetActive(false);
    // Applies to the canvas template's own objects as well: whatever rectangle they came with, the
    // screen covers its parent.
    eng::RectTransform::Of(go)->Stretch();
    T* c = go->GetComponent<T>();
    return c ? c : go->AddComponent<T>();
}

// The holder is inactive, so whatever lies beneath it stays out of sight even when its own active
// flag is set.
eng::GameObject* Templates(eng::GameObject* go) {
    eng::GameObject* holder = Node("Templates", go, {}, {});
    holder->SetActive(false);
    return holder;
}

void Backdrop(eng::GameObject* go) { Box("ImgBG", go, {}, {}, kDim, true)->rectTransform()->Stretch(); }

// Children stack from the top edge, centred across. Force-expand is off in both directions, so
// spare room is left at the bottom instead of being shared out among the children.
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
    // Receives the artifact options and doubles as the marker that the chest has been built.
    p.LAOptionParent = Column("LAOptionParent", go, {620, 520}, {0, 120}, 16);
    eng::GameObject* area = Box("RefreshArea", go, {600, 84}, {0, -250}, kParchment, true)->gameObject();
    // The parts of this strip lie edge to edge: the button from -290 to -70, the price to 50, the
    // caption to 190 and the progress to 290, inside a half width of 300. Widening one means
    // moving its neighbours.
    Localized(Button("BtnRefreshLA", area, {220, 68}, {-180, 0}, looks.ButtonColor,
                     Call(&p, &UILAChestPanel::RefreshLAInChest)),
              "ui_refreshCards");
    // Button returns the caption, so the button component itself is fetched by name from the
    // strip.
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
    // A template that loads but lacks the component T counts as missing as well: the error is
    // logged and null returned, so callers have to test the result.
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
    // The background is the image on the button's own root object, whereas icon and text are
    // children found by name. The `template` keyword is needed because the type depends on T.
    btn->ImgBG = btn->gameObject()->template GetComponent<eng::Image>();
    // Tips hang on the whole picker screen rather than on the button, so the column's layout does
    // not place them.
    btn->TipDispParent = p.gameObject();
    return btn;
}
// This and Content search by object name, so renaming a part in the asset leaves the field empty.
// Both need a component that is not null, which the callers check first.
eng::Image* Icon(eng::Component* c) { return c->gameObject()->FindComponent<eng::Image>("ImgIcon"); }
eng::Text* Content(eng::Component* c) { return c->gameObject()->FindComponent<eng::Text>("TxtContent"); }

void BuildLegacy(UILegacyPicker& p) {
    const UIMenuLooks& looks = UIMenuLooks::Get();
    eng::GameObject* go = p.gameObject();
    Backdrop(go);
    Localized(Label("TxtTitle", go, {640, 80}, {0, 470}, looks.FontSize * 1.3f), "nn_PMN_Legacy");
    Localized(Label("TxtHint", go, {640, 60}, {0, 400}, looks.FontSize * 0.8f), "ui_legacyHint");
    // Filled on every build and therefore the marker BuildRunNodeScreens tests; the button
    // templates cannot serve for that, because a missing asset leaves them null.
    p.PickerBtnParent = Column("PickerBtnParent", go, {560, 700}, {0, 0}, 16);
    eng::GameObject* holder = Templates(go);
    // Each kind of button is handled by itself: if its asset is missing, that one template
    // reference stays empty and the rest of the picker still works. The parts are hooked up before
    // the template is handed to the picker.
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
    // Has no icon or text to hook up, so the result is stored directly, null included.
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
    // The template may already bring a CanvasGroup; it is reused so that the object does not end
    // up with two.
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
    // The slider sizes this rectangle to show its value. It must be a child of the bar, since the
    // fill is measured against its parent.
    slider->fillRect = fill->rectTransform();
    // The bar just displays progress, so it must not react to dragging.
    slider->interactable = false;
    f.SldProgress = slider;
    // Made after the fill, so the figures lie over it.
    f.TxtProgress = Label("TxtProgress", bar->gameObject(), {520, 36}, {}, looks.FontSize * 0.8f);
    // The need shows dark or red, on a light strip.
    eng::GameObject* needRow = Box("NeedRow", pad, {520, 56}, {0, 190}, kParchment, false)->gameObject();
    Localized(Label("TxtNeedCaption", needRow, {300, 50}, {-110, 0}, looks.FontSize * 0.8f), "ui_laFragNeed")->color =
        kInk;
    f.TxtNeed = Label("TxtNeed", needRow, {120, 50}, {110, 0}, looks.FontSize);

    // Inside the pad the column reaches from -140 + 280 = 140 down to -420. It stays below the
    // need strip, which ends at 190 - 28 = 162, and above the pad's lower edge at -450. The
    // spacing of 39 puts the two 72-high buttons 111 apart.
    eng::GameObject* area = Column("CGOpArea", pad, {600, 560}, {0, -140}, 39);
    // The group lets the buttons below be faded or blocked together.
    area->AddComponent<eng::CanvasGroup>();
    // Also the marker for a finished forge build.
    f.CGOpArea = area;
    Localized(Button("BtnMakeRndNew", area, {420, 72}, {}, looks.MainButtonColor,
                     Call(&f, &UILAFragProgress::SyntheticLAFrag)),
              "ui_laSynthesis");
    f.BtnMakeRndNew = area->FindComponent<eng::Button>("BtnMakeRndNew");
    Localized(Button("GOBtnKeepAndLeave", area, {420, 72}, {}, looks.ButtonColor, Call(&f, &UILAFragProgress::CloseMe)),
              "ui_laFragLeave");
    f.GOBtnKeepAndLeave = area->Find("GOBtnKeepAndLeave");

    // LoadTemplate has already logged a missing asset. In that case the parts are skipped and the
    // forge gets a null template.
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
// ---- the rest site and the blacksmith ----

const UIRestLooks& RestLooks() { return LooksAsset<UIRestLooks>("UIRestLooks"); }

// Returns the button object, reached as the parent of the caption that Button gives back. The
// caption is set a little smaller than the screen's text: 26 * 0.85 = 22.1.
eng::GameObject* PlainButton(const char* name, eng::GameObject* parent, eng::Vec2 size, eng::Vec2 pos,
                             const char* key, eng::Color c, std::function<void()> onClick) {
    const UIRestLooks& l = RestLooks();
    eng::Text* t = Localized(Button(name, parent, size, pos, c, std::move(onClick)), key);
    t->fontSize = l.FontSize * 0.85f;
    return t->gameObject()->parent();
}

// A picture from the sprite table, or its labelled placeholder.
eng::Image* Picture(const char* name, eng::GameObject* parent, eng::Vec2 size, eng::Vec2 pos, const char* sprite) {
    // White leaves the sprite's own colours unchanged.
    eng::Image* img = Box(name, parent, size, pos, {1, 1, 1, 1}, true);
    img->sprite = eng::Sprite::Load(sprite);
    return img;
}

void RestHeader(eng::GameObject* go, const char* titleKey) {
    const UIRestLooks& l = RestLooks();
    Box("ImgBG", go, {}, {}, l.DimColor, true)->rectTransform()->Stretch();
    Localized(Label("TxtTitle", go, {420, 60}, {0, l.TitleY}, l.FontSize * 1.3f), titleKey);
}

// Places three buttons one step apart, with a step of 210 + 20 = 230, so the row reaches from -335
// to 335. The chat button is the one the panels keep; it goes out through a raw pointer, which the
// callers then copy into their GOChatBtn.
void BottomRow(eng::GameObject* go, std::function<void()> chat, std::function<void()> backpack,
               std::function<void()> leave, eng::GameObject*& chatBtn) {
    const UIRestLooks& l = RestLooks();
    const float step = l.ButtonSize.x + 20;
    chatBtn = PlainButton("GOChatBtn", go, l.ButtonSize, {-step, l.BottomRowY}, "ui_shop_chat", l.ButtonColor,
                          std::move(chat));
    PlainButton("BtnBackpack", go, l.ButtonSize, {0, l.BottomRowY}, "ui_backpack", l.ButtonColor, std::move(backpack));
    PlainButton("BtnLeave", go, l.ButtonSize, {step, l.BottomRowY}, "ui_shop_leave", l.ButtonColor, std::move(leave));
}

// Builds the search overlay as a child of the rest panel, with two parts in the same area: the
// running dots and the result with its take button.
void BuildDiscovery(UIPanelRest& p) {
    const UIRestLooks& l = RestLooks();
    eng::GameObject* go = Stretched("UIDiscoverInRest", p.gameObject());
    Box("ImgBG", go, {}, {}, l.DimColor, true)->rectTransform()->Stretch();
    auto* d = go->AddComponent<UIDiscoverInRest>();
    eng::GameObject* searching = Stretched("GODiscovering", go);
    Localized(Label("TxtDiscovering", searching, {600, 60}, {0, 60}, l.FontSize), "pmn_rest_discovering");
    d->TxtDots = Label("TxtDots", searching, {400, 60}, {0, 0}, l.FontSize * 1.4f);
    d->GODiscovering = searching;
    eng::GameObject* result = Stretched("GOResult", go);
    d->TxtResult = Label("TxtResult", result, {620, 120}, {0, 80}, l.FontSize);
    d->GOBtnTake = PlainButton("GOBtnTake", result, l.ButtonSize, {0, -60}, "ui_take", l.RestColor,
                               Call(d, &UIDiscoverInRest::TakeResult));
    d->GOResult = result;
    // The result starts hidden and the searching part active, so the overlay opens in its
    // searching state. The overlay as a whole is hidden last and waits for the panel to show it.
    result->SetActive(false);
    go->SetActive(false);
    p.DiscoverInRest = d;
}

void BuildRest(UIPanelRest& p) {
    const UIRestLooks& l = RestLooks();
    eng::GameObject* go = p.gameObject();
    RestHeader(go, "nn_PMN_Rest");
    // The fire: a tap plays the bonfire joke; its glow lies behind it.
    eng::Image* glow = Box("GOBonfireEff", go, l.FireSize * 1.3f, l.FirePos, l.GlowColor, false);
    p.GOBonfireEff = glow->gameObject();
    eng::GameObject* fire = Picture("BtnBonfire", go, l.FireSize, l.FirePos, "Sprites/UI/RestBonfire")->gameObject();
    // Picture makes a plain image, so the button that receives the tap is added to it here.
    fire->AddComponent<eng::Button>()->onClick.AddListener(Call(&p, &UIPanelRest::PlayBonfireJoke));
    p.TxtPlayerHP = Label("TxtPlayerHP", go, {600, 44}, {0, l.HPY}, l.FontSize);
    p.TxtRegenPercent = Label("TxtRegenPercent", go, {600, 44}, {0, l.RegenY}, l.FontSize);
    eng::GameObject* lose = Box("GOLoseRegenArea", go, {460, 44}, {0, l.LoseY}, l.LoseColor, false)->gameObject();
    p.TxtLoseRegenInfo = Label("TxtLoseRegenInfo", lose, {460, 44}, {}, l.FontSize * 0.85f);
    p.GOLoseRegenArea = lose;
    // The rest and the alternatives offered, top down; a hidden one leaves no gap.
    const float colH = 5 * l.ButtonStep;
    // The column is placed by its centre but has to start at the first button's upper edge. With
    // the defaults the centre is -70 + 40 - 237.5 = -267.5, so the top is at -30 and the first
    // button's centre at -70 as wanted. With all five shown the last one ends at -490, 20 above
    // the bottom row.
    eng::GameObject* col = Column("Actions", go, {l.WideButtonSize.x, colH},
                                  {0, l.FirstButtonY + l.WideButtonSize.y / 2 - colH / 2},
                                  l.ButtonStep - l.WideButtonSize.y);
    // The caption gets no localization key; the panel keeps the text and can write it.
    // TxtRestoreBtn is also the field that marks the rest site as built.
    eng::Text* restore = Button("BtnRestore", col, l.WideButtonSize, {}, l.RestColor, Call(&p, &UIPanelRest::RestoreHP));
    restore->fontSize = l.FontSize * 0.85f;
    p.TxtRestoreBtn = restore;
    p.GOBtnDiscover = PlainButton("GOBtnDiscover", col, l.WideButtonSize, {}, "ui_pmn_rest_btn_discover",
                                  l.ButtonColor, Call(&p, &UIPanelRest::ConfirmDiscover));
    eng::Text* rmv = Button("GOBtnHPMaxRmvCard", col, l.WideButtonSize, {}, l.ButtonColor,
                            Call(&p, &UIPanelRest::ConfirmHPMaxRmvCard));
    rmv->fontSize = l.FontSize * 0.85f;
    p.TxtBtnHPMaxRmvCard = rmv;
    // The text and the button object are kept separately: one for the wording, the other for
    // hiding the whole choice.
    p.GOBtnHPMaxRmvCard = rmv->gameObject()->parent();
    p.GOBtnMeat = PlainButton("GOBtnMeat", col, l.WideButtonSize, {}, "ui_pmn_rest_btn_meat", l.ButtonColor,
                              Call(&p, &UIPanelRest::ConfirmGetMeat));
    p.GOBtnUpgrade = PlainButton("GOBtnUpgrade", col, l.WideButtonSize, {}, "ui_pmn_rest_btn_upgrade", l.ButtonColor,
                                 Call(&p, &UIPanelRest::OpenUpgradePanel));
    // BottomRow needs a plain pointer to write to, so the button passes through this local before
    // the panel takes it.
    eng::GameObject* chat = nullptr;
    BottomRow(go, Call(&p, &UIPanelRest::Chat), Call(&p, &UIPanelRest::OpenBackpack), Call(&p, &UIPanelRest::JustLeave),
              chat);
    p.GOChatBtn = chat;
    // Comes last, so that the overlay is the topmost child and covers the buttons.
    BuildDiscovery(p);
}

void BuildBlacksmith(UIPanelBlacksmith& p) {
    const UIRestLooks& l = RestLooks();
    eng::GameObject* go = p.gameObject();
    RestHeader(go, "nn_PMN_Blacksmith");
    // Caption and amount are placed left and right of MoneyPos, so moving that one value moves
    // both. By default the caption ends at x 240 and the amount starts at 250.
    Localized(Label("TxtMoneyCaption", go, {120, 44}, {l.MoneyPos.x - 70, l.MoneyPos.y}, l.FontSize * 0.8f), "w_money");
    p.TxtPlayerMoney = Label("TxtPlayerMoney", go, {100, 44}, {l.MoneyPos.x + 50, l.MoneyPos.y}, l.FontSize);
    Picture("ImgSmith", go, l.SmithSize, l.SmithPos, "Sprites/UI/BlacksmithAnvil");
    p.TxtUpgrades = Label("TxtUpgrades", go, {600, 50}, {0, l.OfferY}, l.FontSize * 1.1f);
    eng::Text* price = Label("TxtPrice", go, {300, 50}, {0, l.PriceY}, l.FontSize * 1.2f);
    price->color = l.PriceColor;
    p.TxtPrice = price;
    // Has to follow the lines above: by then TxtPrice is set and carries its normal colour. Called
    // earlier, it would run while the panel still has no price text.
    p.TakeOrgPriceColor();
    PlainButton("BtnUpgrade", go, l.WideButtonSize, {0, l.BuyY}, "ui_blacksmith_upgrade", l.RestColor,
                Call(&p, &UIPanelBlacksmith::CheckAndOpenUpgradePanel));
    eng::GameObject* chat = nullptr;
    BottomRow(go, Call(&p, &UIPanelBlacksmith::Chat), Call(&p, &UIPanelBlacksmith::OpenBackpack),
              Call(&p, &UIPanelBlacksmith::CheckAndLeave), chat);
    p.GOChatBtn = chat;
}
// Siblings that come earlier lie underneath. A screen behind the pick in the list takes over the
// pick's index and pushes it up by one: with the pick at 4 and a new screen at 9, the screen moves
// to 4 and the pick to 5. Without a pick on the canvas the order stays as it is.
void PlaceUnderPicks(eng::GameObject* canvasGo, eng::GameObject* go) {
    eng::GameObject* pick = canvasGo->Find("UICardAwardPickV3Ctrl");
    if (pick && pick != go) go->SetSiblingIndex(pick->GetSiblingIndex());
}
}  // namespace

// Can be repeated on the same canvas, since the marker fields skip a second build; FindOrMake does
// hide the screens again, so it should not run while one is open. The canvas has to hold the card
// pick already if the screens are to be placed beneath it.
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
    auto* rest = FindOrMake<UIPanelRest>(canvasGo, "UIPanelRest");
    // The marker has to be a field the build function fills without fail. TxtRestoreBtn is such a
    // field, and so is TxtPrice for the blacksmith below.
    if (!rest->TxtRestoreBtn) BuildRest(*rest);
    PlaceUnderPicks(canvasGo, rest->gameObject());
    canvas.PanelRest = rest;
    auto* smith = FindOrMake<UIPanelBlacksmith>(canvasGo, "UIPanelBlacksmith");
    if (!smith->TxtPrice) BuildBlacksmith(*smith);
    PlaceUnderPicks(canvasGo, smith->gameObject());
    canvas.PanelBlacksmith = smith;
}

namespace {
// The reader keeps the pointer `name`, not a copy of the characters, so the argument must live as
// long as the registry entry. The string literals passed below do.
template <class T>
void RegisterPicker(const char* name) {
    eng::ComponentRegistry::Register<T>(
        name, [name](T& b, const nlohmann::json& j) { eng::ReadField(j, name, "HoverHLVal", b.HoverHLVal); });
}
}  // namespace

// The names have to match the templates and the calls of FindOrMake and LoadTemplate. Fields are
// read when a template is instantiated, before the build functions run, so those functions must
// not overwrite them.
void RegisterRunNodeScreens() {
    using json = nlohmann::json;
    eng::ComponentRegistry::Register<UILAChestPanel>(
        "UILAChestPanel", [](UIPanel& p, const json& j) { UIPanel::ReadPanelFields(p, j, "UILAChestPanel"); });
    eng::ComponentRegistry::Register<UILegacyPicker>(
        "UILegacyPicker", [](UIPanel& p, const json& j) { UIPanel::ReadPanelFields(p, j, "UILegacyPicker"); });
    // The times are read without a range, unlike the rest site's values below.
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
eng::ComponentRegistry::Register<UIPanelRest>("UIPanelRest", [](UIPanelRest& p, const json& j) {
        UIPanel::ReadPanelFields(p, j, "UIPanelRest");
        // The percentage is a change and not an amount, hence the range from -100 to 0: -10 stands
        // for a loss of a tenth. The delta beside it runs the other way, from 0 to 100.
        eng::ReadFieldIn(j, "UIPanelRest", "HPMaxLosePercent", p.HPMaxLosePercent, -100, 0);
        eng::ReadFieldIn(j, "UIPanelRest", "HPMaxLoseDelta", p.HPMaxLoseDelta, 0, 100);
    });
    eng::ComponentRegistry::Register<UIPanelBlacksmith>("UIPanelBlacksmith", [](UIPanelBlacksmith& p, const json& j) {
        UIPanel::ReadPanelFields(p, j, "UIPanelBlacksmith");
        // Both price parts start at 0, so a template cannot bring in a negative price.
        eng::ReadFieldIn(j, "UIPanelBlacksmith", "PriceBase", p.PriceBase, 0, 100000);
        eng::ReadFieldIn(j, "UIPanelBlacksmith", "PriceDelta", p.PriceDelta, 0, 100000);
        eng::ReadField(j, "UIPanelBlacksmith", "ColorCanNotBuy", p.ColorCanNotBuy);
    });
    eng::ComponentRegistry::Register<UIDiscoverInRest>("UIDiscoverInRest", [](UIDiscoverInRest& d, const json& j) {
        // The lower bound of 0.01 keeps the time between two dots above zero.
        eng::ReadFieldIn(j, "UIDiscoverInRest", "DotInterval", d.DotInterval, 0.01f, 10.0f);
    });
}
