/*
 * Builds the fight-won panel and the card pick in code and registers both component types by name.
 * BuildAwardScreens finds or creates each screen under the canvas, builds its parts if a marker
 * field is still null, and stores the screen in the canvas. The part builders write the widgets
 * into the screen's fields, and the buttons call back into the screen through a Ref. Award rows
 * are prepared as inactive templates held by the category controller.
 */
#include "game/ui_run/AwardScreens.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_run/UICardAwardPickV3Ctrl.h"
#include "game/ui_run/UICardV3List.h"
#include "game/ui_run/UIPanelLevelComplete.h"
#include "game/ui_run/UIStageAwardCategoryCtrl.h"
#include "game/ui_run/UIStageAwardCategoryItem.h"

// The card pick's layout. A cell holds a card's full face; the pick balances its rows over the
// cards offered (as many columns as the width holds).
struct UICardAwardPickLooks {
    float TitleY = 440;
    // These sizes fit together exactly: three columns take 3 x 224 + 2 x 14 = 700, and two rows
    // take 2 x 312 + 16 = 640. Widening a cell or a gap alone leaves room for just two columns.
    eng::Vec2 SlotsSize{700, 640};
    float SlotsY = 60;
    eng::Vec2 CardCell{224, 312};
    eng::Vec2 CardSpacing{14, 16};
    float ConfirmY = -320;
    float ReturnY = -420;
    float RefreshY = -530;
};

// Lists the fields to be read from the asset; a field added to the struct needs its name here too.
CG_RECORD_READ(UICardAwardPickLooks, TitleY, SlotsSize, SlotsY, CardCell, CardSpacing, ConfirmY, ReturnY, RefreshY)

namespace {
using namespace MenuWidgets;

constexpr eng::Vec2 kItemSize{520, 88};
// At alpha 0.72 the scene behind the panel still shows faintly, unlike behind the pick.
constexpr eng::Color kDim{0, 0, 0, 0.72f};
// Opaque: the fight-won panel under the pick must not read through it.
constexpr eng::Color kPickDim{0.02f, 0.02f, 0.04f, 1};
constexpr eng::Color kPriceRed{0.9f, 0.3f, 0.25f, 1};

// The unnamed namespace keeps this helper local, so it does not clash at link time with the one of
// the same name in the artifact screens.
eng::Text* Localized(eng::Text* t, const std::string& key) {
    t->gameObject()->AddComponent<eng::LocalizedText>()->SetKey(key);
    return t;
}

// The money item's breakdown button: hovering it shows the panel's breakdown.
class UIMoneyQuestionBtn : public eng::Component, public eng::IPointerEnterHandler, public eng::IPointerExitHandler {
public:
    void OnPointerEnter(eng::PointerEventData&) override {
        if (auto* money = Owner()) money->ShowMoneyAwardList();
    }
    void OnPointerExit(eng::PointerEventData&) override {
        if (auto* money = Owner()) money->HideMoneyAwardList();
    }

private:
    // Expects the button to be a direct child of the money item, as BuildPanelParts places it;
    // with a node in between this returns null and hovering does nothing. As no pointer is stored,
    // a button in a copied item finds that copy and not the template.
    UIStageAwardCategoryItem_MoneyPick* Owner() const {
        eng::GameObject* p = gameObject()->parent();
        return p ? p->GetComponent<UIStageAwardCategoryItem_MoneyPick>() : nullptr;
    }
};

// Builds the row that the award kinds share: backdrop, icon and text. T must be a component with
// ImgBG, ImgIcon and TxtContent. Without an icon path the image is still made, but its sprite is
// left unset.
template <class T>
T* ItemTemplate(const char* name, eng::GameObject* parent, const char* icon = nullptr) {
    const UIMenuLooks& looks = UIMenuLooks::Get();
    eng::Image* bg = Box(name, parent, kItemSize, {}, looks.PadColor, true);
    eng::GameObject* go = bg->gameObject();
    // Inactive before the component is added, so the template does not come alive as a row of its
    // own.
    go->SetActive(false);
    auto* item = go->AddComponent<T>();
    item->ImgBG = bg;
    // Places the icon near the left edge: x = -520 / 2 + 48 = -212, so the 64-wide icon spans -244
    // to -180, 16 in from the edge at -260.
    item->ImgIcon = Box("ImgIcon", go, {64, 64}, {-kItemSize.x / 2 + 48, 0}, {1, 1, 1, 1}, false);
    if (icon) item->ImgIcon->SetSprite(icon);
    // The text is 520 - 130 = 390 wide and centred at 30, so it starts at -165, just right of the
    // icon.
    eng::Text* txt = Label("TxtContent", go, {kItemSize.x - 130, kItemSize.y - 8}, {30, 0}, looks.FontSize * 0.9f);
    txt->style.alignment = eng::TextAnchor::MiddleLeft;
    item->TxtContent = txt;
    return item;
}

// Builds the money breakdown: a column for the rows, a hidden row to copy and a total below. It
// starts hidden.
UIStageMoneyAwardList* BuildMoneyList(eng::GameObject* panelGo) {
    const UIMenuLooks& looks = UIMenuLooks::Get();
    eng::Image* box = Box("StageMoneyAwardList", panelGo, {380, 330}, {0, 0}, looks.BackColor, false);
    eng::GameObject* go = box->gameObject();
    auto* list = go->AddComponent<UIStageMoneyAwardList>();
    // At 36 per row and a gap of 4, six rows need 6 x 36 + 5 x 4 = 236 and fit in the 250; a
    // seventh would need 276.
    eng::GameObject* rows = Node("Rows", go, {360, 250}, {0, 30});
    auto* layout = rows->AddComponent<eng::VerticalLayoutGroup>();
    layout->spacing = 4;
    layout->childForceExpandHeight = false;
    list->RowParent = rows;
    // Sits beside Rows and not inside it, so the column never lays out the template itself.
    eng::GameObject* rowGo = Node("RowTemplate", go, {360, 36}, {});
    rowGo->SetActive(false);
    auto* row = rowGo->AddComponent<UIStageMoneyAwardList_Row>();
    row->TxtTitle = Label("TxtTitle", rowGo, {260, 36}, {-50, 0}, looks.FontSize * 0.7f);
    row->TxtTitle->style.alignment = eng::TextAnchor::MiddleLeft;
    row->TxtVal = Label("TxtVal", rowGo, {100, 36}, {130, 0}, looks.FontSize * 0.7f);
    list->RowTemplate = row;
    list->TxtTotalVal = Label("TxtTotalVal", go, {360, 40}, {0, -140}, looks.FontSize * 0.8f);
    go->SetActive(false);
    return list;
}

// Fills the panel's fields. StageAwardCategoryCtrl, set once the templates are ready, is the mark
// by which BuildAwardScreens knows that the panel has its parts.
void BuildPanelParts(UIPanelLevelComplete& panel) {
    const UIMenuLooks& looks = UIMenuLooks::Get();
    eng::GameObject* go = panel.gameObject();
    // A CanvasGroup that is already assigned or already on the object is kept; one is added just
    // when both are missing.
    if (!panel.CG)
        panel.CG = go->GetComponent<eng::CanvasGroup>() ? go->GetComponent<eng::CanvasGroup>()
                                                        : go->AddComponent<eng::CanvasGroup>();
    Box("ImgBG", go, {}, {}, kDim, true)->rectTransform()->Stretch();
    Localized(Label("TxtTitle", go, {600, 90}, {0, 470}, looks.LogoFontSize * 0.8f), "ui_stageWin_title");

    eng::GameObject* area = Node("StageAwardCategoryCtrl", go, {kItemSize.x, 700}, {0, 40});
    auto* ctrl = area->AddComponent<UIStageAwardCategoryCtrl>();
    eng::GameObject* items = Stretched("CategoryItemParent", area);
    auto* layout = items->AddComponent<eng::VerticalLayoutGroup>();
    layout->spacing = 14;
    layout->childAlignment = eng::TextAnchor::UpperCenter;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    ctrl->CategoryItemParent = items;
    // The templates live under an inactive node outside CategoryItemParent, so they stay out of
    // sight and take no place in the column, even if one is switched on by itself.
    eng::GameObject* templates = Node("Templates", area, {}, {});
    templates->SetActive(false);
    ctrl->CategoryLAFragTemplate =
        ItemTemplate<UIStageAwardCategoryItem_LAFragGet>("LAFrag", templates, "Sprites/UI/Awards/LAFrag");
    auto* money = ItemTemplate<UIStageAwardCategoryItem_MoneyPick>("Money", templates, "Sprites/UI/Awards/Money");
    // The click handler is empty on purpose: the button reacts to hovering, through the component
    // added below.
    eng::Text* q =
        Button("GOQuestion", money->gameObject(), {56, 56}, {kItemSize.x / 2 - 40, 0}, looks.ButtonColor, [] {});
    q->text = "?";
    // Goes on the button's object, the caption's parent, because Owner() looks exactly one level
    // up for the money item.
    q->gameObject()->parent()->AddComponent<UIMoneyQuestionBtn>();
    money->GOQuestion = q->gameObject()->parent();
    ctrl->CategoryMoneyPickTemplate = money;
    ctrl->CategorySoulOrbsPickTemplate =
        ItemTemplate<UIStageAwardCategoryItem_SoulOrbsPick>("SoulOrbs", templates, "Sprites/UI/Awards/SoulOrbs");
    // The card, item and artifact picks get no icon path, so their sprite stays unset here.
    ctrl->CategoryCardPickTemplate = ItemTemplate<UIStageAwardCategoryItem_CardPick>("CardPick", templates);
    ctrl->CagegoryItemPickTemplate = ItemTemplate<UIStageAwardCategoryItem_ItemPick>("ItemPick", templates);
    ctrl->CagegoryLAPickTemplate = ItemTemplate<UIStageAwardCategoryItem_LAPick>("LAPick", templates);
    ctrl->CagegoryLAPickNTemplate =
        ItemTemplate<UIStageAwardCategoryItem_LAPickN>("LAPickN", templates, "Sprites/UI/Awards/BossLA");
    panel.StageAwardCategoryCtrl = ctrl;

    eng::Ref<UIPanelLevelComplete> ref(&panel);
    // Shared by the give-up and leave buttons; CheckAndGo cannot tell from its arguments which one
    // was pressed.
    auto go_ = [ref] {
        if (ref) ref->CheckAndGo();
    };
    eng::Text* tip =
        Localized(Label("GOTipTake", go, {600, 60}, {0, -360}, looks.FontSize * 0.8f), "ui_stageWin_tipTake");
    panel.GOTipTake = tip->gameObject();
    // This button and GOEndStage have the same place, size and action and differ in caption and
    // colour. Showing both would stack them, so they have to be shown one at a time. The fields
    // hold the button objects, not their captions, so that hiding one hides all of it.
    panel.GOGiveUp =
        Localized(Button("GOGiveUp", go, looks.MenuButtonSize, {0, -460}, looks.ButtonColor, go_), "ui_stageWin_giveUp")
            ->gameObject()
            ->parent();
    panel.GOEndStage = Localized(Button("GOEndStage", go, looks.MenuButtonSize, {0, -460}, looks.MainButtonColor, go_),
                                 "ui_stageWin_leave")
                           ->gameObject()
                           ->parent();
    panel.StageMoneyAwardList = BuildMoneyList(go);
}

// Fills the pick's fields, with SlotsParent as the mark that the parts exist. Vertical places of
// the title, slots and lower buttons come from the looks asset, while the top row with money and
// backpack is fixed at 540.
void BuildPickParts(UICardAwardPickV3Ctrl& pick) {
    const UIMenuLooks& looks = UIMenuLooks::Get();
    const UICardAwardPickLooks& l = LooksAsset<UICardAwardPickLooks>("UICardAwardPickLooks");
    eng::GameObject* go = pick.gameObject();
    Box("ImgBG", go, {}, {}, kPickDim, true)->rectTransform()->Stretch();
    pick.TxtTitle = Localized(Label("TxtTitle", go, {600, 80}, {0, l.TitleY}, looks.FontSize * 1.3f), "ui_pickCardAward");
    Localized(Label("TxtMoneyCaption", go, {160, 50}, {150, 540}, looks.FontSize), "w_money");
    pick.TxtMoney = Label("TxtMoney", go, {120, 50}, {290, 540}, looks.FontSize);
    eng::GameObject* slots = Node("SlotsParent", go, l.SlotsSize, {0, l.SlotsY});
    auto* grid = slots->AddComponent<eng::GridLayoutGroup>();
    grid->cellSize = l.CardCell;
    grid->spacing = l.CardSpacing;
    // Fewer cards than fill the area stay centred: two take 2 x 224 + 14 = 462, leaving 119 free
    // on either side of the 700.
    grid->childAlignment = eng::TextAnchor::MiddleCenter;
    pick.SlotsParent = slots;
    pick.CardsBaseDispParent = Stretched("CardsBaseDispParent", go);
    pick.CardsFullDispParent = Stretched("CardsFullDispParent", go);
    eng::Ref<UICardAwardPickV3Ctrl> ref(&pick);
    pick.CardsFullDispParent->AddComponent<UICardV3FullDispClickRelay>();
    Localized(Button("BtnConfirm", go, looks.MenuButtonSize, {0, l.ConfirmY}, looks.MainButtonColor,
                     [ref] {
                         if (ref) ref->ConfirmSelectedCard();
                     }),
              "ui_confirmBtn");
    // Return and cancel share ReturnY, so just one of them should be visible at a time. They end
    // differently: this one calls CloseMe, the other CancelMe.
    pick.GOReturnBtn = Localized(Button("GOReturnBtn", go, looks.MenuButtonSize, {0, l.ReturnY}, looks.ButtonColor,
                                        [ref] {
                                            if (ref) ref->CloseMe();
                                        }),
                                 "ui_back")
                           ->gameObject()
                           ->parent();
    // The caption gets no text key here; the pick holds the text itself in TxtCancel, and its
    // parent, the button, in GOCancelBtn.
    pick.TxtCancel = Button("GOCancelBtn", go, looks.MenuButtonSize, {0, l.ReturnY}, looks.ButtonColor, [ref] {
        if (ref) ref->CancelMe();
    });
    pick.GOCancelBtn = pick.TxtCancel->gameObject()->parent();
    Localized(Button("BtnBackpack", go, {200, 60}, {-230, 540}, looks.ButtonColor,
                     [ref] {
                         if (ref) ref->OpenBackpack();
                     }),
              "ui_backpack");
    eng::GameObject* area = Node("GOCardRefreshArea", go, {420, 80}, {0, l.RefreshY});
    Localized(Button("BtnRefresh", area, {260, 76}, {-70, 0}, looks.ButtonColor,
                     [ref] {
                         if (ref) ref->DoRefreshCards();
                     }),
              "ui_refreshCards");
    // Two price labels lie on the same spot, the second one red. The pick has to show one and hide
    // the other, or the numbers overlap.
    pick.TxtCardRefreshPrice = Label("TxtCardRefreshPrice", area, {120, 60}, {140, 0}, looks.FontSize);
    pick.TxtCardRefreshPriceCanNotBuy =
        Label("TxtCardRefreshPriceCanNotBuy", area, {120, 60}, {140, 0}, looks.FontSize);
    pick.TxtCardRefreshPriceCanNotBuy->color = kPriceRed;
    // The button and both prices hang under this area, so this one switch hides them together.
    area->SetActive(false);
    pick.GOCardRefreshArea = area;
}

// Reuses the canvas child of that name, or makes a stretched, inactive one. The component is added
// if the object lacks it, so the result is never a screen without its T.
template <class T>
T* FindOrMake(eng::GameObject* canvasGo, const char* name) {
    eng::GameObject* go = canvasGo->Find(name);
    if (!go) {
        go = Stretched(name, canvasGo);
        go->SetActive(false);
    }
    T* c = go->GetComponent<T>();
    return c ? c : go->AddComponent<T>();
}
}  // namespace

// Does nothing without a canvas object, leaving the canvas's fields as they were. A repeat call
// finds both screens by name, sees their marker fields set and stores the same pointers again.
void BuildAwardScreens(eng::GameObject* canvasGo, UIGameCanvas& canvas) {
    if (!canvasGo) return;
    auto* panel = FindOrMake<UIPanelLevelComplete>(canvasGo, "UIPanelLevelComplete");
    if (!panel->StageAwardCategoryCtrl) BuildPanelParts(*panel);
    canvas.PanelLevelComplete = panel;
    auto* pick = FindOrMake<UICardAwardPickV3Ctrl>(canvasGo, "UICardAwardPickV3Ctrl");
    if (!pick->SlotsParent) BuildPickParts(*pick);
    // The pick is hidden even if it was found active. The panel is not touched in this way: a new
    // one starts inactive, but one found on the canvas keeps its state.
    pick->gameObject()->SetActive(false);
    canvas.CardAwardPickV3Ctrl = pick;
}

// The panel is registered with a field reader and the pick without one, so the pick relies on
// BuildPickParts for its widgets.
void RegisterAwardScreenComponents() {
    eng::ComponentRegistry::Register<UIPanelLevelComplete>("UIPanelLevelComplete", UIPanelLevelComplete::ReadFields);
    eng::ComponentRegistry::Register<UICardAwardPickV3Ctrl>("UICardAwardPickV3Ctrl");
}
