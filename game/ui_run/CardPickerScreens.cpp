/*
 * Builds eight card screens below the canvas object and stores them in the canvas's references.
 * For each one FindOrMake yields a hidden object with its component; the caller then tests a field
 * that the matching build function fills, and runs that function only while the field is empty.
 * The build functions create the children, hand them to the component and wire the buttons, taking
 * places and colours from one looks record. Button callbacks hold an eng::Ref and test it, so a
 * click that outlives its panel does nothing. Component names have to be registered before a
 * template is instantiated, which FindOrMake sees to when a name is unknown.
 */
#include "game/ui_run/CardPickerScreens.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_fight/hand/UICardListDispV3.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_run/UICardV3List.h"
#include "game/ui_run/UICardV3Pickers.h"
#include "game/ui_run/UICardV3UpgradeScreens.h"

// Defaults for the looks asset. A field added here also needs its name in the CG_RECORD_READ list
// below, which spells the fields out one by one. Y grows upwards from the middle: titles lie near
// 560, the button row at -540.
struct UICardPickerLooks {
    eng::Color DimColor{0.02f, 0.02f, 0.04f, 0.94f};
    eng::Color ButtonColor{0.3f, 0.33f, 0.4f, 1};
    eng::Color ConfirmColor{0.2f, 0.5f, 0.3f, 1};
    eng::Color LineColor{0.85f, 0.6f, 0.2f, 1};
    eng::Color HintColor{0.7f, 0.72f, 0.78f, 1};
    float FontSize = 30;
    float TitleY = 560;
    float HintY = 505;
    // With ListY 20 the list reaches from 450 down to -410. The hint above it ends at 505 - 22 =
    // 483 and the buttons below start at -540 + 38 = -502, so a taller list soon runs into one of
    // them.
    eng::Vec2 ListSize{700, 860};
    float ListY = 20;
    // Three cells and two gaps take 3 * 224 + 2 * 10 = 692 of the 700 units of list width; a cell
    // wider by 3 units no longer fits three times.
    eng::Vec2 CardCell{224, 312};
    eng::Vec2 CardSpacing{10, 16};
    eng::Vec2 ButtonSize{260, 76};
    float ButtonY = -540;
    eng::Vec2 PreviewSlotSize{240, 336};
    float PreviewSlotX = 170;
    float PreviewY = 80;
    eng::Vec2 AnimCardSize{240, 336};
    std::string BurnNoise = "Textures/BurnNoise";
};

CG_RECORD_READ(UICardPickerLooks, DimColor, ButtonColor, ConfirmColor, LineColor, HintColor, FontSize, TitleY, HintY,
               ListSize, ListY, CardCell, CardSpacing, ButtonSize, ButtonY, PreviewSlotSize, PreviewSlotX, PreviewY,
               AnimCardSize, BurnNoise)

namespace {
using namespace MenuWidgets;

const UICardPickerLooks& Looks() { return LooksAsset<UICardPickerLooks>("UICardPickerLooks"); }

// Returns the same text so that calls can be nested. It adds a new LocalizedText at each call, so
// use it once per text.
eng::Text* Localized(eng::Text* t, const std::string& key) {
    t->gameObject()->AddComponent<eng::LocalizedText>()->SetKey(key);
    return t;
}

// The panel's object: the canvas template's, else its own template's, else a bare one.
template <class T>
T* FindOrMake(eng::GameObject* canvasGo, const char* name) {
    // The templates name these classes: a canvas made without the full registration still reads them.
    if (!eng::ComponentRegistry::Has(name)) RegisterCardPickerComponents();
    // An object found here keeps whatever components and children the canvas template gave it; the
    // steps below add just what is absent.
    eng::GameObject* go = canvasGo->Find(name);
    if (!go) {
        const std::string path = std::string("Prefabs/UI/") + name;
        go = eng::Templates::Exists(path) ? eng::Templates::Instantiate(path, canvasGo) : nullptr;
        if (!go) {
            eng::Log::Warning(std::string("CardPickerScreens: no template \"") + path + "\"; built with defaults");
            go = Stretched(name, canvasGo);
        }
        // The instance takes the plain class name, so that a second build call finds it by that
        // name instead of making another one.
        go->SetName(name);
    }
    // Hidden before the component is added and before the caller builds any children, so that no
    // half-built screen shows.
    go->SetActive(false);
    // A template may carry the component with its timings already read; adding a fresh one
    // regardless would lose those.
    T* c = go->GetComponent<T>();
    return c ? c : go->AddComponent<T>();
}

// Called before the other children are made, so that they come later among the siblings and lie
// over it. The empty size and position do not matter, because Stretch ties the box to its parent.
void Backdrop(eng::GameObject* go) { Box("ImgBG", go, {}, {}, Looks().DimColor, true)->rectTransform()->Stretch(); }

// A null key leaves the text without a LocalizedText. The two panels that pass null keep the
// returned text in TxtTitle and so can set the wording themselves; a localized title would compete
// with that.
eng::Text* Title(eng::GameObject* go, const char* key) {
    const UICardPickerLooks& l = Looks();
    eng::Text* t = Label("TxtTitle", go, {660, 70}, {0, l.TitleY}, l.FontSize * 1.2f);
    return key ? Localized(t, key) : t;
}

// The three panels with a hint share one text key; the object name differs because it follows the
// field the panel keeps it in.
eng::Text* Hint(const char* name, eng::GameObject* go) {
    const UICardPickerLooks& l = Looks();
    eng::Text* t = Localized(Label(name, go, {660, 44}, {0, l.HintY}, l.FontSize * 0.7f), "ui_tipRightClickViewUpgrade");
    t->color = l.HintColor;
    return t;
}

// Button returns the caption text, not the button, so the button object is reached as the
// caption's parent. With a null key the caption gets no localization; a caller that wants to fill
// it later receives it through `label`.
eng::GameObject* ButtonAt(const char* name, eng::GameObject* parent, float x, const char* key, eng::Color c,
                          std::function<void()> onClick, eng::Text** label = nullptr) {
    const UICardPickerLooks& l = Looks();
    eng::Text* t = Button(name, parent, l.ButtonSize, {x, l.ButtonY}, c, std::move(onClick));
    if (key) Localized(t, key);
    if (label) *label = t;
    return t->gameObject()->parent();
}

// A scrolled grid of slots with the two card layers inside its clipped view.
CardV3ListLayers CardList(eng::GameObject* go) {
    const UICardPickerLooks& l = Looks();
    const ScrolledCardGrid grid = BuildScrolledCardGrid(go, l.ListSize, l.ListY, l.CardCell, l.CardSpacing);
    eng::GameObject* view = grid.View;
    eng::GameObject* slots = grid.Slots;
    // The full display layer is made after the base layer and so lies over it. Both are children
    // of the view, which is what clips the cards while the list scrolls.
    CardV3ListLayers layers{slots, Stretched("CardsBaseDispParent", view), Stretched("CardsFullDispParent", view)};
    // The relay belongs on the full display layer because that one is on top of the slots and the
    // base cards.
    layers.FullDisp->AddComponent<UICardV3FullDispClickRelay>();
    return layers;
}

// Filling SlotsParent also marks the panel as built: BuildCardPickerPanels tests that field, so a
// build function that skipped this call would add its children again on the next run.
template <class T>
void TakeLayers(T& panel, const CardV3ListLayers& layers) {
    panel.SlotsParent = layers.Slots;
    panel.CardsBaseDispParent = layers.BaseDisp;
    panel.CardsFullDispParent = layers.FullDisp;
}

void BuildOnePick(UICardV3OnePickCtrl& p) {
    const UICardPickerLooks& l = Looks();
    eng::GameObject* go = p.gameObject();
    Backdrop(go);
    p.TxtTitle = Title(go, nullptr);
    p.TxtSubTitleRightClickUpView = Hint("TxtSubTitleRightClickUpView", go);
    // The lines' parent sits at the list's centre, so their offsets are relative to the list: 860
    // / 2 + 8 = 438 up and down, which is 8 units outside the list's edges and inside the parent's
    // half height of 440.
    eng::GameObject* lines = Node("GOLines", go, {680, l.ListSize.y + 20}, {0, l.ListY});
    Box("LineTop", lines, {680, 3}, {0, l.ListSize.y / 2 + 8}, l.LineColor, false);
    Box("LineBottom", lines, {680, 3}, {0, -l.ListSize.y / 2 - 8}, l.LineColor, false);
    p.GOLines = lines;
    TakeLayers(p, CardList(go));
    eng::Ref<UICardV3OnePickCtrl> ref(&p);
    // One callback serves both the cancel and the return button. They share the same place as
    // well, so while both are active one covers the other.
    auto cancel = [ref] {
        if (ref) ref->CancelMe();
    };
    eng::Text* caption = nullptr;
    // No key is given: the caption goes to TxtCancel for the panel to fill, while the return
    // button below has a fixed localized caption.
    p.GOCancelBtn = ButtonAt("GOCancelBtn", go, 0, nullptr, l.ButtonColor, cancel, &caption);
    p.TxtCancel = caption;
    p.GOReturnBtn = ButtonAt("GOReturnBtn", go, 0, "ui_back", l.ButtonColor, cancel);
    eng::GameObject* backpack = ButtonAt("BtnBackpack", go, 0, "ui_backpack", l.ButtonColor, [ref] {
        if (ref) ref->OpenBackpack();
    });
    // ButtonAt puts its buttons in the bottom row at full size. This one is moved up to the
    // title's height at the left and shrunk to 170 by 60, which also keeps it off the cancel
    // button at x 0.
    if (auto* rt = eng::RectTransform::Of(backpack)) {
        rt->anchoredPosition = {-260, l.TitleY};
        rt->sizeDelta = {170, 60};
    }
}

void BuildListPicker(UICardV3ListPicker& p) {
    const UICardPickerLooks& l = Looks();
    eng::GameObject* go = p.gameObject();
    Backdrop(go);
    p.TxtTitle = Title(go, nullptr);
    p.TxtRightClickViewUpgrade = Hint("TxtRightClickViewUpgrade", go);
    TakeLayers(p, CardList(go));
    eng::Ref<UICardV3ListPicker> ref(&p);
    // The caption is localized here for good, so this panel, unlike the one-pick panel, gets no
    // reference to the text.
    p.GOCancelBtn = ButtonAt("GOCancelBtn", go, 0, "ui_cancelBtn", l.ButtonColor, [ref] {
        if (ref) ref->CancelPick();
    });
}

// Follows the list picker's build, but with a fixed title, and with the tip kept as an object to
// switch rather than as a text to write. The cancel caption is again left to the panel.
void BuildRemove(UICardV3Remove& p) {
    const UICardPickerLooks& l = Looks();
    eng::GameObject* go = p.gameObject();
    Backdrop(go);
    Title(go, "ui_titleSelectCardRemove");
    p.GORightClickViewTip = Hint("GORightClickViewTip", go)->gameObject();
    TakeLayers(p, CardList(go));
    eng::Ref<UICardV3Remove> ref(&p);
    eng::Text* caption = nullptr;
    p.GOCancelBtn = ButtonAt("GOCancelBtn", go, 0, nullptr, l.ButtonColor,
                             [ref] {
                                 if (ref) ref->CloseMe();
                             },
                             &caption);
    p.TxtCancel = caption;
}

void BuildUpgrade(UICardV3Upgrade& p) {
    const UICardPickerLooks& l = Looks();
    eng::GameObject* go = p.gameObject();
    Backdrop(go);
    Title(go, "ui_titleSelectCardUpgrade");
    CardV3ListLayers layers = CardList(go);
    TakeLayers(p, layers);
    // Relies on BuildScrolledCardGrid making the slots a direct child of the object that holds the
    // ScrollRect. If that nesting changes, GetComponent finds nothing and the panel has no scroll
    // view.
    p.ScrollView = layers.Slots->parent()->GetComponent<eng::ScrollRect>();
    p.TxtTipsNoCard = Localized(Label("TxtTipsNoCard", go, {600, 80}, {0, l.ListY}, l.FontSize), "ui_tipNoCardToUpgrade");
    // Starts hidden at the list's own centre. Being made after the card list, it lies over the
    // list area once it is switched on.
    p.TxtTipsNoCard->gameObject()->SetActive(false);
    eng::Ref<UICardV3Upgrade> ref(&p);
    ButtonAt("BtnClose", go, 0, "ui_close", l.ButtonColor, [ref] {
        if (ref) ref->CloseMe();
    });
}

// The two slots of a preview, left and right, with an arrow between.
template <class T>
void PreviewSlots(T& p, const char* titleKey) {
    const UICardPickerLooks& l = Looks();
    eng::GameObject* go = p.gameObject();
    Backdrop(go);
    Title(go, titleKey);
    // Side 0 makes SlotFrom at x -170 and side 1 makes SlotTo at 170. At 240 wide they reach from
    // -290 to -50 and from 50 to 290, which leaves 100 units for the arrow's 80. Filling SlotFrom
    // also marks the preview as built for BuildCardUpgradeScreens.
    for (int side = 0; side < 2; ++side) {
        eng::GameObject* slotGo =
            Node(side ? "SlotTo" : "SlotFrom", go, l.PreviewSlotSize, {side ? l.PreviewSlotX : -l.PreviewSlotX, l.PreviewY});
        auto* slot = slotGo->AddComponent<UIPlayerCardV3Slot>();
        slot->StopAdsorption();
        (side ? p.SlotTo : p.SlotFrom) = slot;
    }
    Label("TxtArrow", go, {80, 80}, {0, l.PreviewY}, l.FontSize * 2)->text = ">";
}

// Makes two alternative button groups in the same area: confirm with cancel, and a lone back
// button. Both holders go to the panel, which can switch between them as whole objects; the cancel
// and back buttons run the same close callback.
void BuildUpgradePreview(UICardV3UpgradePreview& p) {
    const UICardPickerLooks& l = Looks();
    PreviewSlots(p, "ui_titleUpgradePreview");
    eng::GameObject* go = p.gameObject();
    eng::Ref<UICardV3UpgradePreview> ref(&p);
    auto close = [ref] {
        if (ref) ref->CloseMe();
    };
    eng::GameObject* with = Stretched("WithConfrimArea", go);
    // At x -150 and 150 with a width of 260 the pair reaches from -280 to -20 and from 20 to 280,
    // so 40 units stay free between them.
    ButtonAt("BtnConfirm", with, -150, "ui_upgrade", l.ConfirmColor, [ref] {
        if (ref) ref->ConfirmUpgrade();
    });
    ButtonAt("BtnCancel", with, 150, "ui_cancelBtn", l.ButtonColor, close);
    p.WithConfrimArea = with;
    eng::GameObject* without = Stretched("NoConfrimArea", go);
    ButtonAt("BtnBack", without, 0, "ui_back", l.ButtonColor, close);
    p.NoConfrimArea = without;
}

// Has one centred button, and that confirms; no close or cancel button is made here.
void BuildDownLevelPreview(UICardV3DownLevelPreview& p) {
    const UICardPickerLooks& l = Looks();
    PreviewSlots(p, "ui_titleDownLevelPreview");
    eng::Ref<UICardV3DownLevelPreview> ref(&p);
    ButtonAt("BtnConfirm", p.gameObject(), 0, "ui_confirmBtn", l.ButtonColor, [ref] {
        if (ref) ref->ConfirmDownLevel();
    });
}

// The animation template: the template's child "AnimTemplate" when it has one, else a new one.
template <class A>
A* AnimTemplateOf(eng::GameObject* ctrlGo) {
    // A child that comes with the template can carry its own timings, so it is preferred over a
    // new one.
    eng::GameObject* go = ctrlGo->Find("AnimTemplate");
    if (!go) go = Node("AnimTemplate", ctrlGo, Looks().AnimCardSize, {});
    // The object is a pattern and not a running animation, so it stays inactive and never shows by
    // itself.
    go->SetActive(false);
    A* a = go->GetComponent<A>();
    return a ? a : go->AddComponent<A>();
}

// The order of the children is the layering: CardParentB lowest, then CardParentA, the white
// image, and CardParentC on top. Swapping two of these lines changes what covers what. DispParent
// is the field BuildCardUpgradeScreens tests to see whether this has run.
void BuildUpgradeAnim(UICardV3UpgradeAnimCtrl& c) {
    const UICardPickerLooks& l = Looks();
    eng::GameObject* go = c.gameObject();
    c.DispParent = Stretched("DispParent", go);
    auto* a = AnimTemplateOf<UICardV3UpgradeAnim>(go);
    eng::GameObject* t = a->gameObject();
    a->CardParentB = Node("CardParentB", t, l.AnimCardSize, {});
    a->CardParentA = Node("CardParentA", t, l.AnimCardSize, {});
    a->CardWhiteBGImage = Box("CardWhiteBGImage", t, l.AnimCardSize, {}, eng::Color::White(), false);
    a->CardParentC = Node("CardParentC", t, l.AnimCardSize, {});
    // CardParentC covers the other layers, so its group lets pointer events through to what lies
    // beneath.
    a->CardParentC->AddComponent<eng::CanvasGroup>()->blocksRaycasts = false;
    c.AnimTemplate = a;
}

// Puts the card's parent below an image with a dissolve material and gives the animation both the
// image and the UIImageShader that targets it. As with the upgrade animation, a filled DispParent
// stands for a finished build.
void BuildDestroyAnim(UICardV3DestroyAnimCtrl& c) {
    const UICardPickerLooks& l = Looks();
    eng::GameObject* go = c.gameObject();
    c.DispParent = Stretched("DispParent", go);
    auto* a = AnimTemplateOf<UICardV3DestroyAnim>(go);
    eng::GameObject* t = a->gameObject();
    a->CardParent = Node("CardParent", t, l.AnimCardSize, {});
    eng::Image* img = Box("CardBGImage", t, l.AnimCardSize, {}, eng::Color::White(), false);
    // The material is created here for this image, with the noise sprite from the looks record as
    // its fade texture. Changing its values therefore does not touch a material loaded from an
    // asset.
    auto burn = eng::Material::Create(eng::Material::kDissolveShader, "CardBurn");
    burn->SetTexture("_FadeTex", eng::Sprite::Load(l.BurnNoise));
    img->material = burn;
    a->CardBGImage = img;
    auto* shader = img->gameObject()->AddComponent<UIImageShader>();
    shader->Target = img;
    a->AShader = shader;
    c.AnimTemplate = a;
}

using json = nlohmann::json;
}  // namespace

// May run again on the same canvas: the panels are found by name and the filled SlotsParent skips
// the build. FindOrMake hides them each time, though, so a repeated call closes a panel that is
// open. New panels are added in the order of the calls, later ones over earlier ones.
void BuildCardPickerPanels(eng::GameObject* canvasGo, UIGameCanvas& canvas) {
    if (!canvasGo) return;
    auto* one = FindOrMake<UICardV3OnePickCtrl>(canvasGo, "UICardV3OnePickCtrl");
    if (!one->SlotsParent) BuildOnePick(*one);
    canvas.CardV3OnePickCtrl = one;
    auto* list = FindOrMake<UICardV3ListPicker>(canvasGo, "UICardV3ListPicker");
    if (!list->SlotsParent) BuildListPicker(*list);
    canvas.CardV3ListPicker = list;
    auto* rmv = FindOrMake<UICardV3Remove>(canvasGo, "UICardV3Remove");
    if (!rmv->SlotsParent) BuildRemove(*rmv);
    canvas.CardV3Remove = rmv;
    auto* up = FindOrMake<UICardV3Upgrade>(canvasGo, "UICardV3Upgrade");
    if (!up->SlotsParent) BuildUpgrade(*up);
    canvas.CardV3Upgrade = up;
}

// Works like BuildCardPickerPanels, with other marker fields: SlotFrom for the two previews and
// DispParent for the two animation controllers. A null canvas object leaves the canvas's
// references untouched.
void BuildCardUpgradeScreens(eng::GameObject* canvasGo, UIGameCanvas& canvas) {
    if (!canvasGo) return;
    auto* preview = FindOrMake<UICardV3UpgradePreview>(canvasGo, "UICardV3UpgradePreview");
    if (!preview->SlotFrom) BuildUpgradePreview(*preview);
    canvas.CardV3UpgradePreview = preview;
    auto* down = FindOrMake<UICardV3DownLevelPreview>(canvasGo, "UICardV3DownLevelPreview");
    if (!down->SlotFrom) BuildDownLevelPreview(*down);
    canvas.CardV3DownLevelPreview = down;
    auto* upAnim = FindOrMake<UICardV3UpgradeAnimCtrl>(canvasGo, "UICardV3UpgradeAnimCtrl");
    if (!upAnim->DispParent) BuildUpgradeAnim(*upAnim);
    canvas.CardV3UpgradeAnimCtrl = upAnim;
    auto* burnAnim = FindOrMake<UICardV3DestroyAnimCtrl>(canvasGo, "UICardV3DestroyAnimCtrl");
    if (!burnAnim->DispParent) BuildDestroyAnim(*burnAnim);
    canvas.CardV3DestroyAnimCtrl = burnAnim;
}

// The names registered here have to equal the component names in the templates and the names
// passed to FindOrMake, which calls this function when it meets one that is unknown.
void RegisterCardPickerComponents() {
    eng::ComponentRegistry::Register<UICardV3OnePickCtrl>("UICardV3OnePickCtrl");
    eng::ComponentRegistry::Register<UICardV3ListPicker>("UICardV3ListPicker");
    eng::ComponentRegistry::Register<UICardV3Remove>("UICardV3Remove");
    eng::ComponentRegistry::Register<UICardV3Upgrade>("UICardV3Upgrade");
    eng::ComponentRegistry::Register<UICardV3UpgradePreview>("UICardV3UpgradePreview");
    eng::ComponentRegistry::Register<UICardV3DownLevelPreview>("UICardV3DownLevelPreview");
    eng::ComponentRegistry::Register<UICardV3UpgradeAnimCtrl>("UICardV3UpgradeAnimCtrl",
                                                              [](UICardV3UpgradeAnimCtrl& c, const json& j) {
                                                                  // The last two arguments are the range for the
                                                                  // value, here 0 to 60 for the delay; a delay below
                                                                  // zero has no meaning.
                                                                  eng::ReadFieldIn(j, "UICardV3UpgradeAnimCtrl",
                                                                                   "EndDelay", c.EndDelay, 0.0f, 60.0f);
                                                              });
    // The timings of a single animation belong to this component on the "AnimTemplate" child,
    // apart from the controller's own field above. AnimTemplateOf keeps such a child, so its
    // values survive the build.
    eng::ComponentRegistry::Register<UICardV3UpgradeAnim>("UICardV3UpgradeAnim", [](UICardV3UpgradeAnim& a,
                                                                                    const json& j) {
        eng::ReadFieldIn(j, "UICardV3UpgradeAnim", "FadeInDuration", a.FadeInDuration, 0.0f, 10.0f);
        eng::ReadFieldIn(j, "UICardV3UpgradeAnim", "StayDuration", a.StayDuration, 0.0f, 10.0f);
        eng::ReadFieldIn(j, "UICardV3UpgradeAnim", "FinishStayDuration", a.FinishStayDuration, 0.0f, 10.0f);
    });
    eng::ComponentRegistry::Register<UICardV3DestroyAnimCtrl>("UICardV3DestroyAnimCtrl",
                                                              [](UICardV3DestroyAnimCtrl& c, const json& j) {
                                                                  eng::ReadFieldIn(j, "UICardV3DestroyAnimCtrl",
                                                                                   "AnimInterval", c.AnimInterval,
                                                                                   0.0f, 10.0f);
                                                              });
    // Same split as for the upgrade: the controller holds the interval, the template child holds
    // how long its phases take, each within 0 to 10.
    eng::ComponentRegistry::Register<UICardV3DestroyAnim>("UICardV3DestroyAnim", [](UICardV3DestroyAnim& a,
                                                                                    const json& j) {
        eng::ReadFieldIn(j, "UICardV3DestroyAnim", "FadeInDuration", a.FadeInDuration, 0.0f, 10.0f);
        eng::ReadFieldIn(j, "UICardV3DestroyAnim", "StayDuration", a.StayDuration, 0.0f, 10.0f);
        eng::ReadFieldIn(j, "UICardV3DestroyAnim", "BurnDuration", a.BurnDuration, 0.0f, 10.0f);
    });
}
