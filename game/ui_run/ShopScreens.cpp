// The two store screens built in code under the canvas: their rows, slots and buttons. Places,
// sizes and colours come from the "UIShopLooks" asset.
#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_run/UICardV3List.h"
#include "game/ui_run/UILAItemShopPanel.h"
#include "game/ui_run/UIShopPanelV3.h"

// The numbers both stores are laid out by. Positions are offsets from the parent's centre with y
// upward, so the title at 580 is near the top and the bottom row at -545 near the foot. The rows,
// slots and buttons are placed independently, so a change to one size can push its neighbours into
// each other.
struct UIShopLooks {
    eng::Color DimColor{0.03f, 0.03f, 0.05f, 0.96f};
    eng::Color PadColor{0.16f, 0.15f, 0.2f, 1};
    eng::Color ButtonColor{0.3f, 0.33f, 0.4f, 1};
    eng::Color BuyColor{0.55f, 0.42f, 0.15f, 1};
    eng::Color CanNotBuyColor{0.85f, 0.2f, 0.2f, 1};
    eng::Color DiscountColor{0.75f, 0.15f, 0.15f, 1};
    eng::Color PremiumColor{0.45f, 0.22f, 0.12f, 1};
    float FontSize = 26;
    float TitleY = 580;
    eng::Vec2 MoneyPos{250, 580};
    eng::Vec2 PremiumPos{0, 515};
    eng::Vec2 PremiumSize{420, 46};
    // The card store.
    float CardRowY = 185;
    // The slot must stay taller than the card by about the height of the buy button, which
    // MakeCardSlot fixes at 48: 360 - 312 = 48.
    eng::Vec2 CardSlotSize{224, 360};
    eng::Vec2 CardSize{224, 312};
    eng::Vec2 CardSpacing{8, 14};
    int CardColumns = 3;
    float ItemRowY = -350;
    eng::Vec2 ItemSlotSize{210, 150};
    eng::Vec2 ItemIconSize{76, 76};
    float ServiceRowY = -440;
    eng::Vec2 ButtonSize{210, 70};
    float BottomRowY = -545;
    // The artifact and item shop.
    float LARowY = 230;
    float LAItemRowY = -90;
    eng::Vec2 ThingSlotSize{220, 300};
    eng::Vec2 ThingIconSize{96, 96};
};

// A field added to the struct has to be named here as well for the asset to set it.
CG_RECORD_READ(UIShopLooks, DimColor, PadColor, ButtonColor, BuyColor, CanNotBuyColor, DiscountColor, PremiumColor,
               FontSize, TitleY, MoneyPos, PremiumPos, PremiumSize, CardRowY, CardSlotSize, CardSize, CardSpacing,
               CardColumns, ItemRowY, ItemSlotSize, ItemIconSize, ServiceRowY, ButtonSize, BottomRowY, LARowY,
               LAItemRowY, ThingSlotSize, ThingIconSize)

namespace {
using namespace MenuWidgets;

const UIShopLooks& Looks() { return LooksAsset<UIShopLooks>("UIShopLooks"); }

// Returns the text it was given, so it can wrap a Label or Button call and the result can still be
// stored or followed to its parent.
eng::Text* Localized(eng::Text* t, const std::string& key) {
    t->gameObject()->AddComponent<eng::LocalizedText>()->SetKey(key);
    return t;
}

// Turns a method into a click handler. The handler holds an eng::Ref and tests it at each click,
// so a button that outlives its panel or slot does nothing instead of calling into a destroyed
// object.
template <class T>
std::function<void()> Call(T* target, void (T::*fn)()) {
    eng::Ref<T> ref(target);
    return [ref, fn] {
        if (ref) (ref.Get()->*fn)();
    };
}

// A button whose label is the price; the cannot-pay price lies over it in its own colour.
eng::GameObject* PriceButton(const char* name, eng::GameObject* parent, eng::Vec2 size, eng::Vec2 pos,
                             std::function<void()> onClick, eng::Text*& price, eng::Text*& cannot) {
    const UIShopLooks& l = Looks();
    price = Button(name, parent, size, pos, l.BuyColor, std::move(onClick));
    // Button returns its label, not the button, so the button object is reached as the label's
    // parent. The label itself becomes the price text and is renamed to match.
    eng::GameObject* btn = price->gameObject()->parent();
    price->gameObject()->SetName("TxtPrice");
    // Same size and centre as the price, so the two texts cover each other when both are active;
    // both are left active here.
    cannot = Label("TxtPriceCanNotBuy", btn, size, {}, l.FontSize);
    cannot->color = l.CanNotBuyColor;
    return btn;
}

// A grid of fixed column count, filled from the top. Each column is given one spacing, so three
// card slots get (224 + 8) * 3 = 696 units where 3 * 224 + 2 * 8 = 688 are needed. The height is
// two cells without the gap between them, and y is the centre of that box, so the first line of
// cells lies wholly above y.
eng::GameObject* Row(const char* name, eng::GameObject* parent, float y, eng::Vec2 cell, int columns) {
    const UIShopLooks& l = Looks();
    eng::GameObject* row = Node(name, parent, {(cell.x + l.CardSpacing.x) * static_cast<float>(columns), 2 * cell.y},
                                {0, y});
    auto* grid = row->AddComponent<eng::GridLayoutGroup>();
    grid->cellSize = cell;
    grid->spacing = l.CardSpacing;
    grid->constraint = eng::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = columns;
    grid->childAlignment = eng::TextAnchor::UpperCenter;
    return row;
}

eng::GameObject* Badge(const char* name, eng::GameObject* parent, eng::Vec2 pos, eng::Text*& text) {
    const UIShopLooks& l = Looks();
    eng::GameObject* badge = Box(name, parent, {110, 36}, pos, l.DiscountColor, false)->gameObject();
    text = Label("TxtDiscount", badge, {110, 36}, {}, l.FontSize * 0.7f);
    // Starts hidden, text included, so a slot without a discount shows no empty badge.
    badge->SetActive(false);
    return badge;
}

eng::GameObject* PremiumBadge(eng::GameObject* parent, eng::Text*& text) {
    const UIShopLooks& l = Looks();
    eng::GameObject* badge = Box("GOPremium", parent, l.PremiumSize, l.PremiumPos, l.PremiumColor, true)->gameObject();
    text = Label("TxtPremium", badge, l.PremiumSize, {}, l.FontSize * 0.8f);
    // The tip area is given the object the badge hangs on, which is the panel's own, rather than
    // the badge.
    badge->AddComponent<ShopPremiumTipArea>()->BelongPanelRoot = parent;
    badge->SetActive(false);
    return badge;
}

// Builds one empty card slot and hands its parts to the slot component. It is called through
// UIShopCardArea's MakeSlot, not while the store is built, and reads the looks at that time.
UIShopCardV3Slot* MakeCardSlot(eng::GameObject* parent) {
    const UIShopLooks& l = Looks();
    eng::GameObject* go = Node("UIShopCardV3Slot", parent, l.CardSlotSize, {});
    auto* slot = go->AddComponent<UIShopCardV3Slot>();
    // Lifts the card so that its top edge meets the slot's: (360 - 312) / 2 = 24, and 24 + 156 =
    // 180, half the slot's height. The space left over is all at the bottom, for the price button.
    const float cardY = (l.CardSlotSize.y - l.CardSize.y) / 2;
    eng::GameObject* cardParent = Node("CardParent", go, l.CardSize, {0, cardY});
    // The grid gives whatever is put under CardParent the card's size and centres it, so the card
    // needs no placing of its own.
    auto* grid = cardParent->AddComponent<eng::GridLayoutGroup>();
    grid->cellSize = l.CardSize;
    grid->childAlignment = eng::TextAnchor::MiddleCenter;
    slot->CardParent = cardParent;
    slot->CardsBaseDisp = Stretched("CardsBaseDispParent", go);
    eng::GameObject* full = Stretched("CardsFullDispParent", go);
    full->AddComponent<UICardV3FullDispClickRelay>();
    slot->CardsFullDisp = full;
    // The button and both prices hang from this object and disappear with it. The discount badge
    // and the sold-out text hang from the slot instead, so they have to be switched separately.
    eng::GameObject* sell = Stretched("CardCanSellGO", go);
    eng::Text *price = nullptr, *cannot = nullptr;
    // With the default sizes the centre is at -180 + 26 = -154, so the button spans -178 to -130
    // and just touches the card's lower edge at -132.
    slot->BtnBuy = PriceButton("BtnBuy", sell, {l.CardSize.x, 48}, {0, -l.CardSlotSize.y / 2 + 26},
                               Call(slot, &UIShopCardV3Slot::SellThisCardToPlayer), price, cannot);
    slot->Price = price;
    slot->PriceCanNotBuy = cannot;
    eng::Text* txt = nullptr;
    // Centred at (72, 166) and 110 wide, the badge reaches x = 127, hanging 15 units over the
    // slot's right edge at 112.
    slot->GODiscount = Badge("GODiscount", go, {l.CardSize.x / 2 - 40, l.CardSlotSize.y / 2 - 14}, txt);
    slot->TxtDiscount = txt;
    slot->CardCanSellGO = sell;
    eng::Text* sold = Localized(Label("SoldOutDispGO", go, l.CardSize, {0, cardY}, l.FontSize), "ui_shop_soldOut");
    sold->gameObject()->SetActive(false);
    slot->SoldOutDispGO = sold->gameObject();
    return slot;
}

UIShopItemV3Slot* MakeItemSlot(eng::GameObject* parent) {
    const UIShopLooks& l = Looks();
    eng::GameObject* go = Box("UIShopItemV3Slot", parent, l.ItemSlotSize, {}, l.PadColor, false)->gameObject();
    // This node and the tip parent are in place before the slot component is added and are not
    // handed to it in a field, so their names matter. The icon's centre is 75 - 38 - 8 = 29, which
    // leaves 8 units above it.
    Node("ItemParent", go, l.ItemIconSize, {0, l.ItemSlotSize.y / 2 - l.ItemIconSize.y / 2 - 8});
    Stretched("ItemTipParent", go);
    auto* slot = go->AddComponent<UIShopItemV3Slot>();
    eng::GameObject* selling = Stretched("SellingGO", go);
    slot->TxtTitle = Label("TxtTitle", selling, {l.ItemSlotSize.x, 32}, {0, -20}, l.FontSize * 0.75f);
    slot->TxtPrice = Label("TxtPrice", selling, {l.ItemSlotSize.x, 32}, {0, -l.ItemSlotSize.y / 2 + 20}, l.FontSize);
    slot->SellingGO = selling;
    eng::Text* sold = Localized(Label("SoldOutGO", go, l.ItemSlotSize, {}, l.FontSize), "ui_shop_soldOut");
    slot->SoldOutGO = sold->gameObject();
    return slot;
}

// Builds the slot used by both rows of the artifact and item shop; the panel has a single MakeSlot
// for the two, so a change here shows in both.
UILAItemShopSlot* MakeThingSlot(eng::GameObject* parent) {
    const UIShopLooks& l = Looks();
    const eng::Vec2 size = l.ThingSlotSize;
    eng::GameObject* go = Box("UILAItemShopSlot", parent, size, {}, l.PadColor, false)->gameObject();
    auto* slot = go->AddComponent<UILAItemShopSlot>();
    eng::GameObject* sell = Stretched("GOSell", go);
    slot->ThingParent = Node("ThingParent", sell, l.ThingIconSize, {0, size.y / 2 - l.ThingIconSize.y / 2 - 12});
    // Shares the exact place and size of ThingParent, at y = 150 - 48 - 12 = 90, so what is put in
    // one lies over the other.
    slot->GOLaPs = Node("GOLaPs", sell, l.ThingIconSize, {0, size.y / 2 - l.ThingIconSize.y / 2 - 12});
    slot->TxtName = Label("TxtName", sell, {size.x - 10, 34}, {0, 0}, l.FontSize * 0.8f);
    eng::Text* desc = Label("TxtDesc", sell, {size.x - 16, 96}, {0, -62}, l.FontSize * 0.55f);
    slot->TxtDesc = desc;
    eng::Text *price = nullptr, *cannot = nullptr;
    // The click goes to the slot's CheckAndBuy through a guarded handler, so a slot removed from
    // its row can't be bought from afterwards.
    slot->BtnBuy = PriceButton("BtnBuy", sell, {size.x - 20, 46}, {0, -size.y / 2 + 28},
                               Call(slot, &UILAItemShopSlot::CheckAndBuy), price, cannot);
    slot->TxtPrice = price;
    slot->TxtPriceCanNotBuy = cannot;
    slot->GOSell = sell;
    eng::Text* txt = nullptr;
    slot->GODiscount = Badge("GODiscount", go, {size.x / 2 - 50, size.y / 2 - 14}, txt);
    slot->TxtDiscount = txt;
    eng::Text* sold = Localized(Label("GOSoldOut", go, size, {}, l.FontSize), "ui_shop_soldOut");
    sold->gameObject()->SetActive(false);
    slot->GOSoldOut = sold->gameObject();
    return slot;
}

// The panel object of that name under the canvas, made when the template has none.
template <class T>
T* PanelObject(eng::GameObject* canvasGo, const char* name) {
    // An object from the template is reused, and so is a component already on it with its fields
    // as set; each is made only when absent. The object is switched off before the component is
    // added, so the panel starts closed and stays so while its children are built.
    eng::GameObject* go = canvasGo->Find(name);
    if (!go) go = Stretched(name, canvasGo);
    go->SetActive(false);
    T* c = go->GetComponent<T>();
    return c ? c : go->AddComponent<T>();
}

void Header(eng::GameObject* go, const char* titleKey, eng::Text*& money) {
    const UIShopLooks& l = Looks();
    // The zero size doesn't matter, since Stretch then fits the background to the whole panel.
    Box("ImgBG", go, {}, {}, l.DimColor, true)->rectTransform()->Stretch();
    Localized(Label("TxtTitle", go, {420, 60}, {0, l.TitleY}, l.FontSize * 1.3f), titleKey);
    // Caption and amount are placed to either side of MoneyPos: with x = 250 the caption spans 120
    // to 240 and the amount 250 to 350, a gap of 10.
    Localized(Label("TxtMoneyCaption", go, {120, 44}, {l.MoneyPos.x - 70, l.MoneyPos.y}, l.FontSize * 0.8f), "w_money");
    money = Label("TxtMoneyAmt", go, {100, 44}, {l.MoneyPos.x + 50, l.MoneyPos.y}, l.FontSize);
}

// A service button with its two price texts under the caption.
eng::GameObject* ServiceButton(const char* name, eng::GameObject* parent, eng::Vec2 pos, const char* key,
                               std::function<void()> onClick, eng::Text*& price, eng::Text*& cannot) {
    const UIShopLooks& l = Looks();
    eng::Text* caption = Localized(Button(name, parent, l.ButtonSize, pos, l.ButtonColor, std::move(onClick)), key);
    eng::GameObject* btn = caption->gameObject()->parent();
    // Button's label is moved up to 12 to make room for the price at -20. Both price texts take
    // that same place, as on the buy buttons.
    if (auto* rt = eng::RectTransform::Of(caption->gameObject())) rt->anchoredPosition = {0, 12};
    caption->fontSize = l.FontSize * 0.8f;
    price = Label("TxtPrice", btn, {l.ButtonSize.x, 30}, {0, -20}, l.FontSize * 0.75f);
    cannot = Label("TxtPriceCanNotBuy", btn, {l.ButtonSize.x, 30}, {0, -20}, l.FontSize * 0.75f);
    cannot->color = l.CanNotBuyColor;
    return btn;
}

eng::GameObject* PlainButton(const char* name, eng::GameObject* parent, eng::Vec2 pos, const char* key,
                             std::function<void()> onClick) {
    const UIShopLooks& l = Looks();
    return Localized(Button(name, parent, l.ButtonSize, pos, l.ButtonColor, std::move(onClick)), key)
        ->gameObject()
        ->parent();
}

// Builds the card store's children and links them to the panel. The money display, card area and
// item area are components on the panel's own object, each given the row or text it works on.
void BuildCardStore(UIShopPanelV3& p) {
    const UIShopLooks& l = Looks();
    eng::GameObject* go = p.gameObject();
    eng::Text* money = nullptr;
    Header(go, "nn_PMN_CardStore", money);
    auto* things = go->AddComponent<UIPlayerThingsOnShop>();
    things->TxtMoneyAmt = money;
    p.PlayerThingsOnShop = things;
    eng::Text* premium = nullptr;
    p.GOPremium = PremiumBadge(go, premium);
    p.TxtPremium = premium;

    auto* cards = go->AddComponent<UIShopCardArea>();
    // At least one column, so a 0 or negative count in the asset can't give a row without width.
    // The slots themselves are made later, through MakeSlot.
    cards->SlotParent = Row("CardSlotParent", go, l.CardRowY, l.CardSlotSize, std::max(1, l.CardColumns));
    cards->MakeSlot = &MakeCardSlot;
    p.ShopCardArea = cards;

    auto* items = go->AddComponent<UIShopItemArea>();
    // Only one line of three slots fits: it spans -200 to -350, while a second would run from -364
    // to -514, across the service buttons at -440.
    items->SlotParent = Row("ItemSlotParent", go, l.ItemRowY, l.ItemSlotSize, 3);
    items->MakeSlot = &MakeItemSlot;
    p.ShopItemArea = items;

    // Button width plus a gap of 20, so 230: three service buttons stand at -230, 0 and 230, and
    // the two below at -115 and 115.
    const float step = l.ButtonSize.x + 20;
    eng::Text *price = nullptr, *cannot = nullptr;
    ServiceButton("BtnRemoveCard", go, {-step, l.ServiceRowY}, "ui_shop_removeCard",
                  Call(&p, &UIShopPanelV3::CheckAndRemoveCard), price, cannot);
    // The two locals are reused by the next ServiceButton call, so they must be stored before it
    // overwrites them.
    p.TxtCardRemovePrice = price;
    p.TxtCardRemovePriceCanNotBuy = cannot;
    p.GOBtnRefresh = ServiceButton("GOBtnRefresh", go, {0, l.ServiceRowY}, "ui_refreshCards",
                                   Call(&p, &UIShopPanelV3::TryToRefreshCards), price, cannot);
    p.TxtRefreshPrice = price;
    p.TxtRefreshPriceCanNotBuy = cannot;
    p.GOChatBtn = PlainButton("GOChatBtn", go, {step, l.ServiceRowY}, "ui_shop_chat", Call(&p, &UIShopPanelV3::Chat));
    PlainButton("BtnBackpack", go, {-step / 2, l.BottomRowY}, "ui_backpack",
                Call(&p, &UIShopPanelV3::OpenCardV3Backpack));
    PlainButton("BtnLeave", go, {step / 2, l.BottomRowY}, "ui_shop_leave", Call(&p, &UIShopPanelV3::ClosePanel));
}

// Builds the artifact and item shop on the card store's pattern, but without area components: the
// panel holds both slot rows, the money text and the slot maker itself.
void BuildLAItemShop(UILAItemShopPanel& p) {
    const UIShopLooks& l = Looks();
    eng::GameObject* go = p.gameObject();
    eng::Text* money = nullptr;
    Header(go, "nn_PMN_LgdArtifactStore", money);
    p.TxtPlayerMoney = money;
    eng::Text* premium = nullptr;
    p.GOPremium = PremiumBadge(go, premium);
    p.TxtPremium = premium;
    // Each row again has space for one line: artifacts span 530 to 230 and items 210 to -90, so a
    // fourth artifact slot would land on the items.
    p.LASlotParent = Row("LASlotParent", go, l.LARowY, l.ThingSlotSize, 3);
    p.ItemSlotParent = Row("ItemSlotParent", go, l.LAItemRowY, l.ThingSlotSize, 3);
    p.MakeSlot = &MakeThingSlot;

    const float step = l.ButtonSize.x + 20;
    eng::Text *price = nullptr, *cannot = nullptr;
    p.GOBtnLARefresh = ServiceButton("GOBtnLARefresh", go, {-step, l.ServiceRowY}, "ui_shop_refreshLA",
                                     Call(&p, &UILAItemShopPanel::TryToRefreshLAs), price, cannot);
    p.TxtLARefreshPrice = price;
    p.TxtLARefreshPriceCanNotBuy = cannot;
    p.GOBtnItemRefresh = ServiceButton("GOBtnItemRefresh", go, {0, l.ServiceRowY}, "ui_shop_refreshItems",
                                       Call(&p, &UILAItemShopPanel::TryToRefreshItems), price, cannot);
    p.TxtItemRefreshPrice = price;
    p.TxtItemRefreshPriceCanNotBuy = cannot;
    p.GOChatBtn =
        PlainButton("GOChatBtn", go, {step, l.ServiceRowY}, "ui_shop_chat", Call(&p, &UILAItemShopPanel::Chat));
    PlainButton("BtnBackpack", go, {-step / 2, l.BottomRowY}, "ui_backpack",
                Call(&p, &UILAItemShopPanel::ShowPlayerBackpack));
    PlainButton("BtnLeave", go, {step / 2, l.BottomRowY}, "ui_shop_leave", Call(&p, &UILAItemShopPanel::ClosePanel));
}
}  // namespace

// Can be called again on the same canvas: the panels are found by name and not built twice, though
// they are switched off each time. Without a canvas object it returns and leaves the canvas's
// panel links as they were.
void BuildShopScreens(eng::GameObject* canvasGo, UIGameCanvas& canvas) {
    if (!canvasGo) return;
    auto* card = PanelObject<UIShopPanelV3>(canvasGo, "UIShopPanel");
    // ShopCardArea serves as the mark that the store is already built, as LASlotParent does for
    // the other shop. A builder that stopped setting its mark would add a second set of children
    // on the next call.
    if (!card->ShopCardArea) BuildCardStore(*card);
    canvas.ShopPanel = card;
    auto* la = PanelObject<UILAItemShopPanel>(canvasGo, "UILAItemShopPanel");
    if (!la->LASlotParent) BuildLAItemShop(*la);
    canvas.LAItemShopPanel = la;
}
