/*
 * Runs the drag trade between three card lists: a shop node's stock, the warehouse and the
 * backpack. When the panel is enabled it fills the lists, then sets drag callbacks on the card
 * objects in their slots. Starting a drag records the card in currDragingCard and its area in
 * DragStartArea, moves the card onto the drag layer and stops list scrolling. The drop either
 * passes the card's data to another list, charging the session for shop stock, or puts the object
 * back. A sale outlives the drag: the drop opens the confirm box, and ConfirmSell later reads the
 * two recorded values.
 */
#include "game/legacy/UIShopPanel.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "game/behaviour_series/PlayerBSCard.h"
#include "game/core/BGMMgr.h"
#include "game/core/EventManager.h"
#include "game/legacy/LegacyScreens.h"
#include "game/legacy/StepNodes.h"
#include "game/legacy/UIPlayerBSCardObj.h"
#include "game/run/GameSessionData.h"
#include "game/ui_kit/UIGameCanvas.h"

namespace {
// Gives null when the object, its basic display or the card is missing. The shared pointer keeps
// the card data alive for callers that delete the card object and use the card afterwards.
std::shared_ptr<PlayerBSCard> CardOf(const UIPlayerBSCardObj* obj) {
    return obj && obj->BasicDisp ? obj->BasicDisp->BSCard : nullptr;
}
void SetBlocksRaycasts(UIPlayerBSCardObj* obj, bool blocks) {
    eng::GameObject* go = obj->gameObject();
    auto* group = go->GetComponent<eng::CanvasGroup>();
    if (!group) group = go->AddComponent<eng::CanvasGroup>();
    group->blocksRaycasts = blocks;
}
template <class T>
T* ChildPart(eng::GameObject* go, const char* name) {
    eng::GameObject* child = go->Find(name);
    return child ? child->GetComponent<T>() : nullptr;
}
// A list of the template: its Slots (laid out in a row), Cards and Detail children; the slots
// of the player's lists show the sell price, the shop's the shop price.
void ResolveListParts(UICardPickContainer& list, bool playerList) {
    eng::GameObject* go = list.gameObject();
    if (!list.SlotParent) list.SlotParent = go->Find("Slots");
    if (!list.CardParent) list.CardParent = go->Find("Cards");
    if (!list.CardDetailParent) list.CardDetailParent = go->Find("Detail");
    if (list.SlotParent && !list.SlotParent->GetComponent<eng::LayoutGroup>())
        list.SlotParent->AddComponent<eng::HorizontalLayoutGroup>()->spacing = 8;
    // Only the plain UIHelper::kCardSlot path is swapped for a priced slot; another path is kept.
    if (list.SlotPath == UIHelper::kCardSlot)
        list.SlotPath = playerList ? UITradePlayerCardItemSlot::kTemplate : UITradeShopCardItemSlot::kTemplate;
}
void SetShown(UIPickDragArea* area, bool shown) {
    if (area) area->gameObject()->SetActive(shown);
}
}  // namespace

// ---- the shop's list ----

std::vector<UIPlayerBSCardObj*> CardObjsOf(const UICardPickContainer& list) {
    std::vector<UIPlayerBSCardObj*> out;
    for (const auto& slot : list.Slots)
        if (UICardItemSlot* s = slot.Get(); s && s->CardObj) out.push_back(s->CardObj.Get());
    return out;
}

std::vector<UICardPickContainer::CardPtr> UIShopItemPickCtrl::GetAllCards() {
    // Two levels can be empty: no shop node, or a node whose inventory pointer is unset. Both log
    // 0 and give an empty list. Otherwise the caller gets a copy of the vector, so removing stock
    // takes the separate step in DeleteCard.
    const auto* inv = ShopNodeData ? &ShopNodeData->GetInventory() : nullptr;
    const size_t cnt = inv && *inv ? (*inv)->size() : 0;
    eng::Log::Info("Shop Card Count = " + std::to_string(cnt));
    if (!inv || !*inv) return {};
    return **inv;
}

bool UIShopItemPickCtrl::DeleteCard(UIPlayerBSCardObj* cardObj) {
    // The card is read before the base class deletes the object that leads to it. The result is
    // true even when there was no node or card to remove from the stock.
    std::shared_ptr<PlayerBSCard> card = CardOf(cardObj);
    UICardPickContainer::DeleteCard(cardObj);
    if (ShopNodeData && card) ShopNodeData->DeleteInventoryCard(card.get());
    return true;
}

// ---- the drag layer ----

static void UIPickDragAreaHover(UIPickDragArea* area) {
    if (area && !area->HoverGO) area->HoverGO = area->gameObject()->Find("Hover");
}

void UIShopDragLayerCtrl::Awake() {
    eng::GameObject* go = gameObject();
    if (!AreaShop) AreaShop = ChildPart<UIPickDragArea>(go, "AreaShop");
    if (!AreaWarehouse) AreaWarehouse = ChildPart<UIPickDragArea>(go, "AreaWarehouse");
    if (!AreaBackpack) AreaBackpack = ChildPart<UIPickDragArea>(go, "AreaBackpack");
    if (!CardParent) CardParent = go->Find("Cards");
    for (UIPickDragArea* area : {AreaShop.Get(), AreaWarehouse.Get(), AreaBackpack.Get()}) UIPickDragAreaHover(area);
}

void UIShopDragLayerCtrl::ShowDragFrom(UIPickDragArea* start, UIPlayerBSCardObj* card) {
    // OnCardEndDrag and ConfirmSell read DragStartArea to find the list the card came from. The
    // start area is hidden and the others shown: a drag from the backpack offers the shop and the
    // warehouse.
    DragStartArea = start;
    for (UIPickDragArea* area : {AreaShop.Get(), AreaWarehouse.Get(), AreaBackpack.Get()})
        SetShown(area, area != start);
    // The card has to sit under CardParent, because OnCardDrag places it in that object's local
    // coordinates.
    if (card && CardParent) card->gameObject()->SetParent(CardParent.Get());
}

// The layer is shown first: a layer never shown before finds its areas when it wakes.
void UIShopDragLayerCtrl::ShowDragFromShop(UIPlayerBSCardObj* card) {
    gameObject()->SetActive(true);
    ShowDragFrom(AreaShop.Get(), card);
}
void UIShopDragLayerCtrl::ShowDragFromWarehouse(UIPlayerBSCardObj* card) {
    gameObject()->SetActive(true);
    ShowDragFrom(AreaWarehouse.Get(), card);
}
void UIShopDragLayerCtrl::ShowDragFromBackpack(UIPlayerBSCardObj* card) {
    gameObject()->SetActive(true);
    ShowDragFrom(AreaBackpack.Get(), card);
}

// ---- the sell confirm and the price slots ----

void UIConfirmSellCard::Awake() {
    eng::GameObject* go = gameObject();
    if (!CardParent) CardParent = go->Find("CardParent");
    if (!TxtPrice) TxtPrice = ChildPart<eng::Text>(go, "TxtPrice");
    LegacyScreens::BindClick(go->Find("BtnConfirm"), [this] { Confirm(); });
    LegacyScreens::BindClick(go->Find("BtnCancel"), [this] { Cancel(); });
}

void UIConfirmSellCard::ShowConfirm(const std::shared_ptr<PlayerBSCard>& card) {
    gameObject()->SetActive(true);
    if (UIPlayerBSCardObj* before = shownCardObj.Get()) eng::DestroyImmediate(before->gameObject());
    shownCardObj = LegacyScreens::ShowAsDetail(card, CardParent ? CardParent.Get() : gameObject());
    if (TxtPrice) TxtPrice->text = std::to_string(card ? card->GetPlayerSellPrice() : 0);
}

void UIConfirmSellCard::Cancel() { gameObject()->SetActive(false); }

void UIConfirmSellCard::Confirm() {
    // The box is hidden before the callback runs, so it is closed by the time the sale is made. An
    // empty std::function would throw if called, hence the test.
    gameObject()->SetActive(false);
    if (OnConfirm) OnConfirm();
}

void UITradeShopCardItemSlot::Awake() {
    if (!TxtPrice) TxtPrice = ChildPart<eng::Text>(gameObject(), "TxtPrice");
}

void UITradePlayerCardItemSlot::Awake() {
    if (!TxtPrice) TxtPrice = ChildPart<eng::Text>(gameObject(), "TxtPrice");
}

// After the base call the slot shows the price the player pays; UITradePlayerCardItemSlot differs
// in reading the price the player receives.
void UITradeShopCardItemSlot::SetCardGO(UIPlayerBSCardObj* cardObj) {
    UICardItemSlot::SetCardGO(cardObj);
    if (auto card = CardOf(cardObj); card && TxtPrice) TxtPrice->text = std::to_string(card->GetShopSellPrice());
}

void UITradePlayerCardItemSlot::SetCardGO(UIPlayerBSCardObj* cardObj) {
    UICardItemSlot::SetCardGO(cardObj);
    if (auto card = CardOf(cardObj); card && TxtPrice) TxtPrice->text = std::to_string(card->GetPlayerSellPrice());
}

// ---- the panel ----

void UIShopPanel::Awake() {
    ResolveParts();
    // Listening lasts from Awake to OnDestroy, not from enable to disable. OnDestroy must pass the
    // same event, object and method to undo it; a listener left behind would point at a destroyed
    // panel.
    EventManager::StartListening("MoneyChanged", this, &UIShopPanel::RefreshMoney);
    LegacyScreens::BindClick(EntryBackpackGO.Get(), [this] { SwitchToPickBackpackPanel(); });
    LegacyScreens::BindClick(RefreshBtn.Get(), [this] { RefreshItems(); });
}

// Fills only the references that are still unset, so it can run from both SetShopNodeAndShow and
// Awake, in either order, without replacing parts set beforehand.
void UIShopPanel::ResolveParts() {
    eng::GameObject* go = gameObject();
    if (!ShopItemPickCtrl) ShopItemPickCtrl = ChildPart<UIShopItemPickCtrl>(go, "ShopList");
    if (!WarehouseItemPickCtrl) WarehouseItemPickCtrl = ChildPart<UIWarehouseItemPickCtrl>(go, "WarehouseList");
    if (!PickBackpackCtrl) PickBackpackCtrl = ChildPart<UIPickBackpackCtrl>(go, "BackpackList");
    if (!PickDragLayerCtrl) PickDragLayerCtrl = ChildPart<UIShopDragLayerCtrl>(go, "DragLayer");
    if (!ConfirmSellCard) ConfirmSellCard = ChildPart<UIConfirmSellCard>(go, "ConfirmSell");
    if (!TxtTotalMoney) TxtTotalMoney = ChildPart<eng::Text>(go, "TxtTotalMoney");
    if (!EntryBackpackGO) EntryBackpackGO = go->Find("EntryBackpack");
    if (!RefreshItemsGO) RefreshItemsGO = go->Find("RefreshItems");
    for (UICardPickContainer* list : {static_cast<UICardPickContainer*>(ShopItemPickCtrl.Get()),
                                      static_cast<UICardPickContainer*>(WarehouseItemPickCtrl.Get()),
                                      static_cast<UICardPickContainer*>(PickBackpackCtrl.Get())})
        if (list) ResolveListParts(*list, list != ShopItemPickCtrl.Get());
    if (WarehouseItemPickCtrl && !WarehouseItemPickCtrl->TxtTotalAmt)
        WarehouseItemPickCtrl->TxtTotalAmt = ChildPart<eng::Text>(WarehouseItemPickCtrl->gameObject(), "TxtTotalAmt");
    if (PickBackpackCtrl && !PickBackpackCtrl->TxtBackpackGrids)
        PickBackpackCtrl->TxtBackpackGrids = ChildPart<eng::Text>(PickBackpackCtrl->gameObject(), "TxtBackpackGrids");
    if (RefreshItemsGO) {
        if (!RefreshPrice) RefreshPrice = ChildPart<eng::Text>(RefreshItemsGO.Get(), "RefreshPrice");
        if (!RefreshBtn) RefreshBtn = RefreshItemsGO->Find("RefreshBtn");
    }
}

void UIShopPanel::OnDestroy() { EventManager::StopListening("MoneyChanged", this, &UIShopPanel::RefreshMoney); }

void UIShopPanel::SetShopNodeAndShow(std::shared_ptr<SNShop> shopNode, bool isBeforeFight) {
    ResolveParts();  // a panel never opened has not woken yet
    if (EntryBackpackGO) EntryBackpackGO->SetActive(!isBeforeFight);
    if (isBeforeFight) SetOnDisabledReturnTo("UIPanelGamePlay");
    // The node has to be in place before the panel opens: OnEnable fills the lists, and the shop's
    // list reads its cards from ShopNodeData.
    if (ShopItemPickCtrl) ShopItemPickCtrl->ShopNodeData = std::move(shopNode);
    OpenPanel();
}

// The loadout returns to this panel by its own object's name: "UIShopPanel" names the live
// store's panel.
void UIShopPanel::SwitchToPickBackpackPanel() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    if (!canvas) return;
    canvas->OpenPanelByGOName("UIPickBeforeStageStart");
    for (auto& child : canvas->gameObject()->children())
        if (child->name() == "UIPickBeforeStageStart")
            if (auto* panel = child->GetComponent<UIPanel>()) panel->SetOnDisabledReturnTo(gameObject()->name());
}

void UIShopPanel::RefreshMoney() {
    GameSessionData* sess = LegacyScreens::Session();
    if (TxtTotalMoney && sess) TxtTotalMoney->text = std::to_string(sess->Money);
}

void UIShopPanel::RefreshItemRefPrice() {
    if (RefreshItemsGO) RefreshItemsGO->SetActive(false);
}

int UIShopPanel::GetRefreshItemPrice() const {
    // With prices 10, 20, 40, ShopRefreshTimes 0 gives 10, 2 gives 40 and 7 is capped to index 2,
    // again 40. The empty test comes first because size() - 1 would wrap around. A negative count
    // is raised to 0; converted to size_t it would become huge and pick the last price.
    if (RefreshItemPrices.empty()) return 0;
    GameSessionData* sess = LegacyScreens::Session();
    const int times = sess ? std::max(sess->ShopRefreshTimes, 0) : 0;
    return RefreshItemPrices[std::min<size_t>(times, RefreshItemPrices.size() - 1)];
}

void UIShopPanel::RefreshItems() {
    GameSessionData* sess = LegacyScreens::Session();
    // The price is taken before ShopRefreshTimes goes up, because the counter selects the price.
    const int price = GetRefreshItemPrice();
    if (!sess || !sess->CanCostMoney(price)) return;
    sess->CostMoney(price);
    ++sess->ShopRefreshTimes;
    // Stock first, then the list built from it, then the callbacks: they sit on the card objects,
    // so a rebuilt list has to be bound again.
    if (ShopItemPickCtrl && ShopItemPickCtrl->ShopNodeData) ShopItemPickCtrl->ShopNodeData->GenNodeData();
    if (ShopItemPickCtrl) ShopItemPickCtrl->InitAllCards();
    BindAllShopItemDragDeal();
    RefreshItemRefPrice();
}

void UIShopPanel::OnEnable() {
    UIPanel::OnEnable();
    if (PickDragLayerCtrl) PickDragLayerCtrl->gameObject()->SetActive(false);
    for (UICardPickContainer* list : {static_cast<UICardPickContainer*>(ShopItemPickCtrl.Get()),
                                      static_cast<UICardPickContainer*>(WarehouseItemPickCtrl.Get()),
                                      static_cast<UICardPickContainer*>(PickBackpackCtrl.Get())})
        if (list) list->InitAllCards();
    // Follows the filling of the lists, since binding walks the card objects found in the slots.
    BindAll();
    if (ConfirmSellCard) ConfirmSellCard->OnConfirm = [this] { ConfirmSell(); };
    RefreshMoney();
    RefreshItemRefPrice();
    // OnDisable gives the map its movement back, so the two calls must stay paired.
    LegacyScreens::SetEarlierMapCanMove(false);
    if (BGMMgr* bgm = BGMMgr::Existing()) bgm->FadeVolumn(0.7f, 0.15f, 1.5f, 0.3f);
    LegacyScreens::PlaySound("NPC/CardShop/Enter");
}

void UIShopPanel::OnDisable() {
    UIPanel::OnDisable();
    LegacyScreens::SetEarlierMapCanMove(true);
}

// begin is the one handler that differs between the lists; dragging and dropping share theirs. The
// callbacks are assigned, not added, so BindAll can be repeated whenever the lists change.
void UIShopPanel::BindDragDeal(UICardPickContainer* list,
                               void (UIShopPanel::*begin)(UIPlayerBSCardObj*, eng::PointerEventData&)) {
    if (!list) return;
    for (UIPlayerBSCardObj* obj : CardObjsOf(*list)) {
        obj->OnBeginDragOut = [this, begin](UIPlayerBSCardObj* c, eng::PointerEventData& e) { (this->*begin)(c, e); };
        obj->OnDragOut = [this](UIPlayerBSCardObj* c, eng::PointerEventData& e) { OnCardDrag(c, e); };
        obj->OnEndDragOut = [this](UIPlayerBSCardObj* c, eng::PointerEventData& e) { OnCardEndDrag(c, e); };
    }
}

void UIShopPanel::BindAllShopItemDragDeal() { BindDragDeal(ShopItemPickCtrl.Get(), &UIShopPanel::OnShopCardBeginDrag); }
void UIShopPanel::BindAllWarehouseItemDragDeal() {
    BindDragDeal(WarehouseItemPickCtrl.Get(), &UIShopPanel::OnWarehouseCardBeginDrag);
}
void UIShopPanel::BindAllBackpackItemDragDeal() {
    BindDragDeal(PickBackpackCtrl.Get(), &UIShopPanel::OnBackpackCardBeginDrag);
}
void UIShopPanel::BindAll() {
    BindAllShopItemDragDeal();
    BindAllWarehouseItemDragDeal();
    BindAllBackpackItemDragDeal();
}

void UIShopPanel::SetListsScrollable(bool canScroll) {
    for (UICardPickContainer* list : {static_cast<UICardPickContainer*>(ShopItemPickCtrl.Get()),
                                      static_cast<UICardPickContainer*>(WarehouseItemPickCtrl.Get()),
                                      static_cast<UICardPickContainer*>(PickBackpackCtrl.Get())})
        if (list) list->SetScrollOn(canScroll);
}

void UIShopPanel::OnBeginDragBaseDo(UIPlayerBSCardObj* card) {
    currDragingCard = card;
    if (card->IsDetailDisp()) card->OnReturnToBasicEnd();
    SetListsScrollable(false);
    // While held, the card lets raycasts through to what lies under the pointer; a refused drop
    // turns them on again.
    SetBlocksRaycasts(card, false);
}

void UIShopPanel::OnShopCardBeginDrag(UIPlayerBSCardObj* card, eng::PointerEventData&) {
    OnBeginDragBaseDo(card);
    if (PickDragLayerCtrl) PickDragLayerCtrl->ShowDragFromShop(card);
    // IsCardFollow goes off while the card is away from its slot and comes back on in
    // OnCardEndDrag if the drop is refused. The warehouse and backpack handlers take the same
    // steps with their own list.
    if (UICardItemSlot* slot = ShopItemPickCtrl ? ShopItemPickCtrl->GetSlotByCardObj(card) : nullptr)
        slot->IsCardFollow = false;
}

void UIShopPanel::OnWarehouseCardBeginDrag(UIPlayerBSCardObj* card, eng::PointerEventData&) {
    OnBeginDragBaseDo(card);
    if (PickDragLayerCtrl) PickDragLayerCtrl->ShowDragFromWarehouse(card);
    if (UICardItemSlot* slot = WarehouseItemPickCtrl ? WarehouseItemPickCtrl->GetSlotByCardObj(card) : nullptr)
        slot->IsCardFollow = false;
}

void UIShopPanel::OnBackpackCardBeginDrag(UIPlayerBSCardObj* card, eng::PointerEventData&) {
    OnBeginDragBaseDo(card);
    if (PickDragLayerCtrl) PickDragLayerCtrl->ShowDragFromBackpack(card);
    if (UICardItemSlot* slot = PickBackpackCtrl ? PickBackpackCtrl->GetSlotByCardObj(card) : nullptr)
        slot->IsCardFollow = false;
}

void UIShopPanel::OnCardDrag(UIPlayerBSCardObj* card, eng::PointerEventData& eventData) {
    if (!PickDragLayerCtrl) return;
    eng::GameObject* layer = PickDragLayerCtrl->CardParent.Get();
    auto* rt = layer ? eng::RectTransform::Of(layer) : nullptr;
    eng::Vec2 local;
    if (rt && eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, eventData.position, nullptr, local))
        eng::RectTransform::Of(card->gameObject())->anchoredPosition = local;
    PickDragLayerCtrl->DetectDragHover(card, eventData);
}

UICardPickContainer* UIShopPanel::ListOf(const UIPickDragArea* area) const {
    // The null test also protects the comparisons: a null area would otherwise equal an area
    // reference that is unset and name the wrong list.
    if (!area || !PickDragLayerCtrl) return nullptr;
    if (area == PickDragLayerCtrl->AreaWarehouse.Get()) return WarehouseItemPickCtrl.Get();
    if (area == PickDragLayerCtrl->AreaBackpack.Get()) return PickBackpackCtrl.Get();
    if (area == PickDragLayerCtrl->AreaShop.Get()) return ShopItemPickCtrl.Get();
    return nullptr;
}

void UIShopPanel::OnCardEndDrag(UIPlayerBSCardObj* card, eng::PointerEventData& eventData) {
    UIPickDragArea* area = PickDragLayerCtrl ? PickDragLayerCtrl->DetectDragHover(card, eventData) : nullptr;
    UICardPickContainer* source = PickDragLayerCtrl ? ListOf(PickDragLayerCtrl->DragStartArea.Get()) : nullptr;
    // Taken while the object is still whole; once DeleteCard has accepted, the rest of the method
    // works with this data alone.
    std::shared_ptr<PlayerBSCard> bsCard = CardOf(card);
    bool accepted = false;
    if (area) {
        UICardPickContainer* target = ListOf(area);
        const bool take = !source || source->CanTakeOut(card);
        bool put = !target || target->CanPutIn(bsCard);
        if (area == PickDragLayerCtrl->AreaShop.Get()) {
            // A drop on the shop moves nothing yet: put is forced to false, so the card returns to
            // its list below, and the confirm box decides about the sale.
            OpenSellConfirm();
            put = false;
        }
        const bool fromShop = source && source == ShopItemPickCtrl.Get();
        const int price = bsCard ? bsCard->GetShopSellPrice() : 0;
        GameSessionData* sess = LegacyScreens::Session();
        bool pay = false;
        if (take) {
            // Cards moving between the player's own lists cost nothing. A shop card at 30 with 20
            // in the session gives pay false, an alert and a refused drop; without a session
            // nothing can be bought.
            pay = !fromShop || (sess && sess->CanCostMoney(price));
            if (!pay) LegacyScreens::Alert("alert_notEnoughMoney");
        }
        // DeleteCard stands last because it changes the source list; the short circuit keeps it
        // from running when the target or the money has already refused.
        accepted = put && pay && (!source || source->DeleteCard(card));
        if (accepted) {
            if (target)
                if (auto displaced = target->PutInCard(bsCard); displaced && source) source->PutInCard(displaced);
            // PutInCard receives the card data rather than the dragged object, so the objects now
            // in the lists need their callbacks set.
            BindAll();
            if (fromShop) {
                // Charged only after the source gave the card up, so a refused drop costs nothing.
                if (sess) sess->CostMoney(price);
                LegacyScreens::PlaySound("UI/Shop/BuyOK");
            }
        }
    }
    // Undoes the begin handler: slot following, parent and raycasts. The test of accepted comes
    // first, so an object already given to DeleteCard is not touched.
    if (!accepted && card && !card->IsDestroying()) {
        if (UICardItemSlot* slot = source ? source->GetSlotByCardObj(card) : nullptr) slot->IsCardFollow = true;
        if (source && source->CardParent) card->gameObject()->SetParent(source->CardParent.Get());
        SetBlocksRaycasts(card, true);
    }
    // Both outcomes end here. DragStartArea keeps its value for ConfirmSell.
    if (PickDragLayerCtrl) PickDragLayerCtrl->gameObject()->SetActive(false);
    SetListsScrollable(true);
}

void UIShopPanel::OpenSellConfirm() {
    if (ConfirmSellCard) ConfirmSellCard->ShowConfirm(CardOf(currDragingCard.Get()));
}

void UIShopPanel::ConfirmSell() {
    UIPlayerBSCardObj* card = currDragingCard.Get();
    std::shared_ptr<PlayerBSCard> bsCard = CardOf(card);
    if (!bsCard) {
        eng::Log::Error("Bad bscard!");
        return;
    }
    UIPickDragArea* start = PickDragLayerCtrl ? PickDragLayerCtrl->DragStartArea.Get() : nullptr;
    // A drag that began in the shop leaves source null, so shop stock cannot be sold through this
    // box.
    UICardPickContainer* source = nullptr;
    if (start && start == PickDragLayerCtrl->AreaWarehouse.Get()) source = WarehouseItemPickCtrl.Get();
    if (start && start == PickDragLayerCtrl->AreaBackpack.Get()) source = PickBackpackCtrl.Get();
    // Only a card that left the player's list is paid for.
    if (!source || !source->GetSlotByCardObj(card) || !source->DeleteCard(card)) return;
    // bsCard still holds the card after its object was deleted, so the price can be read here.
    if (GameSessionData* sess = LegacyScreens::Session()) sess->AddMoney(bsCard->GetPlayerSellPrice(), "");
}

void RegisterShopPanelComponents() {
    using eng::ComponentRegistry;
    ComponentRegistry::Register<UIShopItemPickCtrl>("UIShopItemPickCtrl");
    ComponentRegistry::Register<UIShopDragLayerCtrl>("UIShopDragLayerCtrl");
    ComponentRegistry::Register<UIConfirmSellCard>("UIConfirmSellCard");
    ComponentRegistry::Register<UITradeShopCardItemSlot>("UITradeShopCardItemSlot");
    ComponentRegistry::Register<UITradePlayerCardItemSlot>("UITradePlayerCardItemSlot");
    // The panel alone registers a field reader, which loads the shared panel fields and then its
    // renewal prices.
    ComponentRegistry::Register<UIShopPanel>("UIShopPanel", [](UIShopPanel& p, const nlohmann::json& j) {
        UIPanel::ReadPanelFields(p, j, "UIShopPanel");
        eng::ReadField(j, "UIShopPanel", "RefreshItemPrices", p.RefreshItemPrices);
    });
}
