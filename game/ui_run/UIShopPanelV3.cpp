/*
 * The stores' shared helpers come first, then the card and item slots, then the panel that joins
 * them. Opening the panel records the current node and draws prices from the session's money and
 * the node's premium. A purchase checks the money, pays, has the panel redo its prices, hands over
 * the goods, marks the place as sold on the node and saves. Closing may ask first; the disable
 * handler then ends the visit. Callbacks that act on a panel or slot hold it by Ref and test it,
 * because the object may be gone when the player answers.
 */
#include "game/ui_run/UIShopPanelV3.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Localization.h"
#include "engine/ui/Widgets.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/ItemV3Producer.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3Define.h"
#include "game/core/BGMMgr.h"
#include "game/core/EventManager.h"
#include "game/core/CachedConfLoaderUtil.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/GameSoundFXLib.h"
#include "game/core/LocTextUtil.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/persistence/TalentTreeManager.h"
#include "game/run/DialogBunchConfSO.h"
#include "game/run/GameSessionData.h"
#include "game/run/PMN_StoreKinds.h"
#include "game/run/PathMapRunAccess.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/run/PathMapV3Node.h"
#include "game/ui_fight/cards/UICardV3View.h"
#include "game/ui_fight/cards/UIItemRmvSelection.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_kit/UIConfirm.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIItemTip.h"
#include "game/ui_run/UICardV3List.h"
#include "game/ui_run/UICardV3Pickers.h"

namespace {
constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr eng::Color kRed{1, 0, 0, 1};

// These helpers accept null, so a screen built without some of its widgets still works with the
// rest.
void SetShown(eng::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void SetShown(eng::Text* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}
void SetText(eng::Text* t, const std::string& s) {
    if (t) t->text = s;
}
GameSessionData* Sess() { return PathMapRun::Session(); }
UIGameCanvas* Canvas() { return UIGameCanvas::Existing(); }
}  // namespace

// ---- shared by the stores ----

PathMapV3NodeData* ShopUI::CurrNode() {
    PathMapV3Ctrl* map = PathMapV3Ctrl::Current();
    PathMapV3Node* node = map ? map->GetCurrVisitingNode() : nullptr;
    return node ? node->Data.get() : nullptr;
}

int ShopUI::Money() {
    GameSessionData* s = Sess();
    // Without a session the money reads as 0, so a positive price shows as one that cannot be
    // paid.
    return s ? s->Money : 0;
}

void ShopUI::Alert(const std::string& key) {
    UIGameCanvas* canvas = Canvas();
    const std::string text = eng::Localization::Translate(key);
    if (canvas && canvas->AlertMgr)
        canvas->AlertMgr->ShowAlert(text, true, 1.0f, 0.1f, 0.2f);
    else
        eng::Log::Info("alert: " + text);
}

void ShopUI::Confirm(const std::string& text, std::function<void()> onConfirm) {
    UIGameCanvas* canvas = Canvas();
    // Without a dialog onConfirm is dropped, not run, so nothing is paid or closed without the
    // player's answer.
    if (canvas && canvas->Confirm)
        canvas->Confirm->ShowConfirm(text, std::move(onConfirm));
    else
        eng::Log::Warning("store: no confirm dialog for \"" + text + "\"");
}

void ShopUI::PlaySound(const char* path) {
    if (auto* sfx = GameSoundFXLib::Existing()) sfx->FetchAudioSource(path, false, true, true);
}

void ShopUI::ShowPrice(eng::Text* canBuy, eng::Text* canNotBuy, int price) {
    // Both labels get the number because UIShopCardV3Slot::RefreshPriceTip later only switches
    // which of them shows. Money equal to the price is enough.
    SetText(canBuy, std::to_string(price));
    SetText(canNotBuy, std::to_string(price));
    const bool can = Money() >= price;
    SetShown(canBuy, can);
    SetShown(canNotBuy, !can);
}

void ShopUI::AskToLeave(UIPanel& panel, PMN_StoreBase& node) {
    eng::Ref<UIPanel> ref(&panel);
    // Kept to be compared with the current node before use. If the map has moved on, null is
    // passed instead and the panel closes without marking a node.
    PathMapV3NodeData* n = &node;
    if (node.HaveBoughtAnyThing())
        return Confirm(eng::Localization::Translate("tip_leaveShopSetVisited"), [ref, n] {
            // The node lives as long as its map; it is still this visit's only while current.
            if (ref) SetVisitedFinishAndClose(*ref, n == CurrNode() ? n : nullptr);
        });
    auto close = [ref] {
        // The qualified call skips the store panel's own ClosePanel, which would come back here
        // and ask the question again.
        if (ref) ref->UIPanel::ClosePanel();
    };
    if (PathMapRun::HasLA("la_noPriceIncrease")) return close();
    Confirm(eng::Localization::Translate("tip_leaveShopPremium"), close);
}

void ShopUI::SetVisitedFinishAndClose(UIPanel& panel, PathMapV3NodeData* node) {
    // The mark goes on before the close, because closing sets off the disable handler, which ends
    // the visit and saves the node.
    if (node) node->ShouldSetVisitedOnFinish = true;
    panel.UIPanel::ClosePanel();
}

void ShopUI::EndVisitOf(PathMapV3NodeData*& openedBy, bool withClickSound) {
    PathMapV3NodeData* node = openedBy;
    // Cleared through the reference before anything else, so a second call finds null and the node
    // cannot leave twice for one opening.
    openedBy = nullptr;
    PathMapV3Ctrl* map = PathMapV3Ctrl::Current();
    // The node is used only after it matches the map's current one and the visit is still open; a
    // visit that ended some other way is neither left nor saved again.
    if (node && node == CurrNode() && map && map->IsVisitOpen()) {
        node->LeaveNodeDo();
        SaveVisitChange();
    }
    if (withClickSound) PlaySound("UI/Click/Base");
}

void ShopUI::SaveVisitChange() { GameInterruptSaveLoad::SaveInterruptGamePlayNow(); }

void ShopUI::ClearRow(eng::GameObject* row) {
    if (!row) return;
    for (auto& c : row->children()) c->SetActive(false);
    DestroyChildrenDeferred(row);
}

void ShopUI::HoldMapStill() {
    if (PathMapV3Ctrl* map = PathMapV3Ctrl::Current(); map && PathMapRun::Run()) map->SetCanMove(false);
}

void ShopUI::AskToRefresh(int cost, const std::string& thingKey, std::function<void()> onConfirm) {
    if (Money() < cost) return Alert("alert_notEnoughMoney");
    std::string text = eng::Localization::Translate("ui_confirm_shopRefresh");
    // The amount first goes into the gold phrase, and that whole phrase then takes the place of
    // {{cost}}.
    LocTextUtil::ReplaceAll(text, "{{cost}}", LocTextUtil::FillV(eng::Localization::Translate("ui_price_gold"), cost));
    LocTextUtil::ReplaceAll(text, "{{thing}}", eng::Localization::Translate(thingKey));
    Confirm(text, std::move(onConfirm));
}

std::string ShopUI::PremiumText(int premium, int nodePassed, int incTimes) {
    std::string text = eng::Localization::Translate("ui_shop_premium") + " : " + std::to_string(premium);
    // The breakdown shows only when it multiplies out to the premium: 30 from 3 nodes at 10 gives
    // "30% (3x10%)", while 25 with the same nodes gives plain "25%".
    if (premium == nodePassed * incTimes)
        text += "% (" + std::to_string(nodePassed) + "x" + std::to_string(incTimes) + "%)";
    else
        text += "%";
    return text;
}

std::string ShopUI::GetNextChatKey(const std::string& keyBase, GameProfileData::ESaveKeys idxKey) {
    GameProfileData* profile = PathMapRun::Profile();
    if (!profile) return {};
    const int idx = profile->GetChatStoryIdx(idxKey);
    // A profile at index 0 gets the first bunch at once, with neither the wait nor the look in the
    // dialogue table that later ones need.
    if (idx == 0) return keyBase + "1";
    GameSessionData* s = Sess();
    GamePlayCtrl* game = PathMapRun::Game();
    // Unscaled time keeps the wait independent of the game's time scale. With an interval of 720,
    // a gap of 719 gives no key and 720 passes. Without a session the gap is counted from time 0.
    const float since = eng::Time::unscaledTime() - (s ? s->LastDialogPlayAt : 0.0f);
    const int interval = game ? game->ChatIntervalSec : 720;
    if (since < static_cast<float>(interval)) return {};
    eng::Log::Info("chat interval = " + std::to_string(since));
    // Index 2 asks for keyBase + "3". A key the table does not hold gives an empty result, so the
    // chat stops once the bunches run out.
    const std::string key = keyBase + std::to_string(idx + 1);
    if (GameAPPGlobal::Conf_DialogBunch && GameAPPGlobal::Conf_DialogBunch->IsThisBunchDefValid(key)) return key;
    return {};
}

void ShopUI::RefreshChatBtn(eng::GameObject* btn, const std::string& keyBase, GameProfileData::ESaveKeys idxKey,
                            bool visitedMoreThanOnce) {
    if (!btn) return;
    btn->SetActive(!visitedMoreThanOnce && !GetNextChatKey(keyBase, idxKey).empty());
}

void ShopUI::Chat(eng::GameObject* btn, const std::string& keyBase, GameProfileData::ESaveKeys idxKey) {
    // Worked out again at the tap, since the answer depends on the time and on the profile's
    // index, and both may have changed since the button was drawn.
    const std::string key = GetNextChatKey(keyBase, idxKey);
    if (key.empty()) return;
    SetShown(btn, false);
    // The index advances in the callback given to the dialogue, not at the tap. The button is held
    // by Ref and tested there, as the store may have been torn down meanwhile.
    eng::Ref<eng::GameObject> button(btn);
    PathMapRun::StartDialogueBunch(key, [button, idxKey] {
        if (GameProfileData* profile = PathMapRun::Profile()) profile->AddChatStoryIdx(idxKey);
        if (button) button->SetActive(false);
    });
}

// ---- money and premium tip ----

void UIPlayerThingsOnShop::Awake() {
    EventManager::StartListening("MoneyChanged", this, &UIPlayerThingsOnShop::RefreshPlayerMoney);
}

void UIPlayerThingsOnShop::OnDestroy() {
    // Takes back the registration made in Awake, with the same object and method; left in place,
    // the event would call into a destroyed component.
    EventManager::StopListening("MoneyChanged", this, &UIPlayerThingsOnShop::RefreshPlayerMoney);
}

void UIPlayerThingsOnShop::RefreshPlayerMoney() { SetText(TxtMoneyAmt.Get(), std::to_string(ShopUI::Money())); }

void ShopPremiumTipArea::OnPointerEnter(eng::PointerEventData&) {
    UIGameCanvas* canvas = Canvas();
    if (canvas && canvas->ItemTip)
        canvas->ItemTip->SetDisp(eng::Localization::Translate("ui_shop_premium"),
                                 eng::Localization::Translate("ui_shop_premium_desc"),
                                 BelongPanelRoot ? BelongPanelRoot.Get() : gameObject());
}

void ShopPremiumTipArea::OnPointerExit(eng::PointerEventData&) {
    UIGameCanvas* canvas = Canvas();
    if (canvas && canvas->ItemTip) canvas->ItemTip->HideMe();
}

// ---- the cards on sale ----

namespace {
UIShopPanelV3* StorePanel() {
    UIGameCanvas* canvas = Canvas();
    return canvas ? canvas->ShopPanel.Get() : nullptr;
}

// Read from the current node at each call, so card, removal and refresh prices share one premium.
// Off a card-store node it is 0.
int CardStorePremium() {
    PMN_CardStore* node = ShopUI::CurrNodeAs<PMN_CardStore>();
    return node ? node->GetPriceIncPercent() : 0;
}
}  // namespace

void UIShopCardV3Slot::SetCard(const CardPtr& card) {
    Card = card;
    // The old card's visuals go before the null test, so a slot that turns into a sold place keeps
    // none of them.
    DestroyChildrenDeferred(CardParent.Get());
    DestroyChildrenDeferred(CardsBaseDisp.Get());
    if (!card) return ShowAsSold();
    // The list function takes a vector, so the card goes in as a list of one. The click handler
    // captures the card itself, because this vector ends with the call.
    const std::vector<CardPtr> one{card};
    CardV3ListLayers layers{CardParent.Get(), CardsBaseDisp.Get(), CardsFullDisp.Get()};
    ShowCardV3List(&one, layers, [card](UIPlayerCardV3*, eng::PointerEventData*) {
        UIGameCanvas* canvas = Canvas();
        if (canvas && canvas->CardV3View) canvas->CardV3View->ShowCard(card);
    });
    ShopUI::ShowPrice(Price.Get(), PriceCanNotBuy.Get(), GetCardPrice());
    SetShown(CardCanSellGO.Get(), true);
    SetShown(SoldOutDispGO.Get(), false);
    RefreshPriceTip();
}

int UIShopCardV3Slot::GetCardPrice() const {
    if (!Card) return 0;
    int price = Card->CalculatePriceInShop();
    // The premium is applied before the discount, so the discount is taken off the raised price.
    const int p = CardStorePremium();
    if (p > 0) price = ShopPrices::ApplyPremium(price, p);
    return ShopPrices::ApplyDiscount(price, DiscountPercentOff);
}

void UIShopCardV3Slot::RefreshPriceTip() {
    // A sold slot has no card and is left alone; otherwise a panel-wide refresh would bring its
    // price labels and discount badge back.
    if (!Card) return;
    const bool can = ShopUI::Money() >= GetCardPrice();
    SetShown(Price.Get(), can);
    SetShown(PriceCanNotBuy.Get(), !can);
    SetShown(GODiscount.Get(), DiscountPercentOff >= 1);
    if (DiscountPercentOff >= 1) SetText(TxtDiscount.Get(), std::to_string(DiscountPercentOff) + "% OFF");
}

void UIShopCardV3Slot::ShowAsSold() {
    SetShown(CardCanSellGO.Get(), false);
    SetShown(SoldOutDispGO.Get(), true);
    SetShown(GODiscount.Get(), false);
}

void UIShopCardV3Slot::SellThisCardToPlayer() {
    GameSessionData* s = Sess();
    if (!Card || !s) return;
    // Has to be read while Card is set, because GetCardPrice returns 0 for an empty slot.
    const int price = GetCardPrice();
    if (s->Money < price) return ShopUI::Alert("alert_notEnoughMoney");
    eng::Log::Info("卡卖掉了 :" + Card->Base.LocNameKey);
    const CardPtr card = Card;
    // Emptied before the payment, so another click stops at the Card test above and the panel-wide
    // refresh below passes over this slot. The local pointer keeps the card alive for the backpack
    // and the node.
    Card = nullptr;
    DestroyChildrenDeferred(CardParent.Get());
    ShowAsSold();
    s->CostMoney(price);
    if (UIShopPanelV3* panel = StorePanel()) panel->RefreshAllPriceAndTip();
    if (s->CardBackpack) s->CardBackpack->AddNewCard(card);
    if (PMN_CardStore* node = ShopUI::CurrNodeAs<PMN_CardStore>()) node->NotifyThisCardSold(card.get());
    // Saved last, so the stored run holds the payment, the new card and the node's sold place
    // together.
    ShopUI::SaveVisitChange();
}

void UIShopCardArea::GenerateCardsToSell(const std::vector<CardPtr>& cardDefines) {
    ShopUI::ClearRow(SlotParent.Get());
    CardSlots.clear();
    if (!MakeSlot || !SlotParent) return;
    for (size_t i = 0; i < cardDefines.size(); ++i) {
        UIShopCardV3Slot* slot = MakeSlot(SlotParent.Get());
        if (!slot) continue;
        const CardPtr& card = cardDefines[i];
        if (!card) {
            // A sold place still gets a slot, so the positions in the row match those in the
            // node's list.
            slot->ShowAsSold();
        } else {
            // Set before SetCard, which draws the price and the badge from it. The default index
            // of -1 matches no place, so no card is discounted.
            if (static_cast<int>(i) == discountAtIdx) slot->DiscountPercentOff = discountOffPercent;
            slot->SetCard(card);
        }
        CardSlots.emplace_back(slot);
        // Being offered counts as being seen, whether or not the card is bought; sold places count
        // nothing.
        if (card) CardBackpackV3::CountCardSeen(*card);
    }
}

void UIShopCardArea::RefreshAllPriceTip() {
    for (auto& s : CardSlots)
        if (s) s->RefreshPriceTip();
}

// ---- the items on sale ----

int UIShopItemV3Slot::GetPrice() const {
    return ItemInSlot && ItemInSlot->ItemDefine ? ItemInSlot->ItemDefine->GetPrice() : 0;
}

void UIShopItemV3Slot::RefreshDisp() {
    const bool selling = ItemInSlot && ItemInSlot->ItemDefine;
    SetShown(SellingGO.Get(), selling);
    SetShown(SoldOutGO.Get(), !selling);
    if (!selling) return;
    SetText(TxtTitle.Get(), eng::Localization::Translate(ItemInSlot->ItemDefine->Key));
    SetText(TxtPrice.Get(), std::to_string(GetPrice()));
    RefreshPriceTip();
}

void UIShopItemV3Slot::RefreshPriceTip() {
    if (TxtPrice) TxtPrice->color = ShopUI::Money() >= GetPrice() ? kWhite : kRed;
}

void UIShopItemV3Slot::OnThisItemInSlotClicked() {
    GameSessionData* s = Sess();
    if (!s || !ItemInSlot || !ItemInSlot->ItemDefine) return;
    if (s->Money < GetPrice()) return ShopUI::Alert("alert_notEnoughMoney");
    // A free slot index of 0 or more means the item can go straight in, without asking the player.
    if (s->ItemBackpack && s->ItemBackpack->GetFreeSlotIdx() >= 0) return TakeItem();
    UIGameCanvas* canvas = Canvas();
    if (!canvas || !canvas->ItemRmvSelection) return;
    // With no free slot the purchase goes through the removal selection, and TakeItem runs only
    // from its callback. Nothing has been paid up to that point, so giving up the selection costs
    // nothing.
    eng::Ref<UIShopItemV3Slot> self(this);
    canvas->ItemRmvSelection->ShowSelection(
        ItemInSlot->ItemDefine,
        [self] {
            if (self) self->TakeItem();
        },
        true, {});
}

void UIShopItemV3Slot::TakeItem() {
    GameSessionData* s = Sess();
    // Tested again because this may run from the selection's callback, some time after the click
    // was checked.
    if (!s || !ItemInSlot || !ItemInSlot->ItemDefine) return;
    HideCanvasItemTip();
    const std::shared_ptr<ItemsV3Define> item = ItemInSlot->ItemDefine;
    // Paid while the item is still in the slot: GetPrice returns 0 once DestroyItem has emptied
    // it.
    s->CostMoney(GetPrice());
    if (UIShopPanelV3* panel = StorePanel()) panel->RefreshAllPriceAndTip();
    if (s->ItemBackpack) s->ItemBackpack->AddItemToFreeSlot(item->Key, true);
    DestroyItem();
    RefreshDisp();
    // The key is blanked, not erased, so the other places keep their indices: taking the middle of
    // "a", "b", "c" leaves "a", "", "c". The size test covers a node whose list has no such place.
    if (PMN_CardStore* node = ShopUI::CurrNodeAs<PMN_CardStore>(); node && IndexInRow < node->itemsInOpenVisit.size())
        node->itemsInOpenVisit[IndexInRow].clear();
    ShopUI::SaveVisitChange();
}

void UIShopItemArea::GenerateItemsToSell(std::vector<std::string>* kept) {
    if (!SlotParent || !MakeSlot) return;
    ShopUI::ClearRow(SlotParent.Get());
    ItemV3Producer::ItemList items;
    // A row that was bought out is three blank strings, not an empty list, so it stays sold and
    // does not cause a new draw.
    if (kept && !kept->empty()) {
        for (const std::string& key : *kept) {
            auto item = key.empty() || !GameAPPGlobal::ItemV3Loader ? nullptr
                                                                    : GameAPPGlobal::ItemV3Loader->GetDefine(key, true);
            if (!key.empty() && !item)
                eng::Log::Warning("the card store's kept item \"" + key + "\" names no item; its place shows sold");
            // A null is pushed too, because it holds the place that IndexInRow refers to.
            items.push_back(item);
        }
    } else {
        items = ItemV3Producer::ProduceOnShop(ItemAmount);
        // The draw is written down with blanks for places that got no item, so the next call with
        // this list shows the same row.
        if (kept)
            for (const auto& item : items) kept->push_back(item ? item->Key : std::string());
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        UIShopItemV3Slot* slot = MakeSlot(SlotParent.Get());
        if (!slot) continue;
        // Taken from the item list, not from the number of slots made, so it still matches the
        // kept list when MakeSlot fails for an earlier place.
        slot->IndexInRow = i;
        if (!item) {
            slot->RefreshDisp();
            continue;
        }
        eng::Ref<UIShopItemV3Slot> ref(slot);
        slot->SetItemToSlot(item, [ref](UIItemV3*) {
            if (ref) ref->OnThisItemInSlotClicked();
        });
    }
}

std::vector<UIShopItemV3Slot*> UIShopItemArea::Slots() const {
    std::vector<UIShopItemV3Slot*> out;
    if (SlotParent)
        for (auto& c : SlotParent->children())
            if (auto* s = c->GetComponent<UIShopItemV3Slot>(); s && !c->IsDestroying()) out.push_back(s);
    return out;
}

void UIShopItemArea::RefreshAllPriceTip() {
    for (UIShopItemV3Slot* s : Slots()) s->RefreshPriceTip();
}

// ---- the panel ----

int UIShopPanelV3::GetPriceIncPercent() const { return CardStorePremium(); }

int UIShopPanelV3::GetRemovePrice() const {
    GameSessionData* s = Sess();
    // The count is the session's, so removals paid for in earlier stores raise the price here.
    // With the default values and a count of 2 it is 100 + 50 * 2 = 200 before the premium.
    const int cnt = s ? s->InSessStat.StoreRmvCardCount : 0;
    return ShopPrices::ApplyPremium(CardRmvPriceInit + CardRmvPriceIncrease * cnt, GetPriceIncPercent());
}

int UIShopPanelV3::GetRefreshPrice() const {
    PMN_CardStore* node = ShopUI::CurrNodeAs<PMN_CardStore>();
    // This count belongs to the node, so refreshes in one store do not raise the price in another.
    // With the defaults and a count of 2 it is 60 + 30 * 2 = 120 before the premium.
    const int cnt = node ? node->refreshCnt : 0;
    return ShopPrices::ApplyPremium(CardRefreshPriceInit + CardRefreshPriceIncrease * cnt, GetPriceIncPercent());
}

void UIShopPanelV3::OnEnable() {
    UIPanel::OnEnable();
    PMN_CardStore* node = ShopUI::CurrNodeAs<PMN_CardStore>();
    // The panel is reused, so it has to remember which node this opening belongs to; the disable
    // handler ends the visit of that node and no other.
    openedBy = node;
    if (PlayerThingsOnShop) PlayerThingsOnShop->RefreshAll();
    RefreshRemovePrice();
    // Given the node's own list, the row survives a reopening within the visit. Without a node the
    // items are drawn and not recorded.
    if (ShopItemArea) ShopItemArea->GenerateItemsToSell(node ? &node->itemsInOpenVisit : nullptr);
    RefreshPremium();
    RefreshRefreshPrice();
    RefreshChatBtn();
    ShopUI::PlaySound("NPC/CardShop/Enter");
}

void UIShopPanelV3::OnDisable() {
    UIPanel::OnDisable();
    ShopUI::EndVisitOf(openedBy);
}

// Repeated every frame, so the map is held again even if other code lets it go while the store is
// open.
void UIShopPanelV3::Update() { ShopUI::HoldMapStill(); }

void UIShopPanelV3::ClosePanel() {
    // A panel that is already hidden, or one that is not on a card-store node, has no visit to ask
    // about and takes the base close directly.
    if (!gameObject()->activeSelf()) return UIPanel::ClosePanel();
    PMN_CardStore* node = ShopUI::CurrNodeAs<PMN_CardStore>();
    if (!node) {
        eng::Log::Info("card store: closed off a card-store node");
        return UIPanel::ClosePanel();
    }
    ShopUI::AskToLeave(*this, *node);
}

void UIShopPanelV3::SetVisitedFinishAndCloseMe() {
    ShopUI::SetVisitedFinishAndClose(*this, ShopUI::CurrNodeAs<PMN_CardStore>());
}

void UIShopPanelV3::CheckAndRemoveCard() {
    GameSessionData* s = Sess();
    if (!s) return;
    const size_t deck = s->CardBackpack ? s->CardBackpack->AllCards().size() : 0;
    // The deck must be larger than this number: a Wizard needs at least 7 cards, the others 6.
    // Without a backpack the deck counts as 0 and the removal is refused.
    const size_t floor = s->CharactorCategoryKey == "Wizard" ? 6 : 5;
    if (deck <= floor) return ShopUI::Alert("ui_alertTooFewCards");
    if (s->Money < GetRemovePrice()) return ShopUI::Alert("alert_notEnoughMoney");
    UIGameCanvas* canvas = Canvas();
    if (!canvas || !canvas->CardV3Remove) return;
    eng::Ref<UIShopPanelV3> self(this);
    canvas->CardV3Remove->ShowRemove(
        [self] {
            // The price is taken only when the removal screen reports that a card went, so backing
            // out is free. The canvas is looked up again because this runs later than the click.
            UIGameCanvas* c = Canvas();
            if (self && c && c->CardV3Remove && c->CardV3Remove->LastConfirmRemoved()) self->CostMoneyToRemove();
        },
        true, eng::Localization::Translate("ui_back"), UICardV3Remove::ESearchRules::AllCards);
}

void UIShopPanelV3::CostMoneyToRemove() {
    GameSessionData* s = Sess();
    if (!s) return;
    // Charged before the node is told of the removal, so the player pays the price that was shown;
    // the redraw afterwards picks up the new count.
    s->CostMoney(GetRemovePrice());
    if (PMN_CardStore* node = ShopUI::CurrNodeAs<PMN_CardStore>()) node->NotifyAddCardRemoveCnt();
    RefreshAllPriceAndTip();
    ShopUI::SaveVisitChange();
}

void UIShopPanelV3::TryToRefreshCards() {
    eng::Ref<UIShopPanelV3> self(this);
    ShopUI::AskToRefresh(GetRefreshPrice(), "w_card", [self] {
        if (self) self->DoRefreshCards();
    });
}

void UIShopPanelV3::DoRefreshCards() {
    GameSessionData* s = Sess();
    if (!s) return;
    // Charged before the node counts this refresh, at the price the question named. With the
    // defaults and no premium the first one costs 60 and the next 90.
    s->CostMoney(GetRefreshPrice());
    if (PMN_CardStore* node = ShopUI::CurrNodeAs<PMN_CardStore>()) {
        node->NotifyAddCardRefreshCnt();
        node->RefreshCards();
    }
    RefreshRefreshPrice();
    ShopUI::SaveVisitChange();
}

void UIShopPanelV3::OpenCardV3Backpack() {
    if (UIGameCanvas* canvas = Canvas()) canvas->OpenBackpack();
}

void UIShopPanelV3::RefreshRemovePrice() {
    ShopUI::ShowPrice(TxtCardRemovePrice.Get(), TxtCardRemovePriceCanNotBuy.Get(), GetRemovePrice());
}

void UIShopPanelV3::RefreshPremium() {
    const int p = GetPriceIncPercent();
    SetShown(GOPremium.Get(), p >= 1);
    // From here on a card-store node is certain in practice, because the premium is 0 without one.
    if (p < 1) return;
    if (PMN_CardStore* node = ShopUI::CurrNodeAs<PMN_CardStore>())
        SetText(TxtPremium.Get(), ShopUI::PremiumText(p, node->nodePassedAfterLeave, node->GetPriceIncTimes()));
}

void UIShopPanelV3::RefreshRefreshPrice() {
    // Without the talent the button is hidden and its price labels are left as they were.
    if (!TalentTreeManager::HaveThisTalentUpgraded("talV3_cardShopRefresh")) return SetShown(GOBtnRefresh.Get(), false);
    SetShown(GOBtnRefresh.Get(), true);
    ShopUI::ShowPrice(TxtRefreshPrice.Get(), TxtRefreshPriceCanNotBuy.Get(), GetRefreshPrice());
}

void UIShopPanelV3::RefreshChatBtn() {
    PMN_CardStore* node = ShopUI::CurrNodeAs<PMN_CardStore>();
    ShopUI::RefreshChatBtn(GOChatBtn.Get(), keyBase, chatIdxSaveKey, node && node->visitCnt > 1);
}

void UIShopPanelV3::Chat() { ShopUI::Chat(GOChatBtn.Get(), keyBase, chatIdxSaveKey); }

// To be called after money has been taken: one payment can put other offers out of reach, so the
// money display, the cards, the removal, the refresh and the items are redone together.
void UIShopPanelV3::RefreshAllPriceAndTip() {
    if (PlayerThingsOnShop) PlayerThingsOnShop->RefreshPlayerMoney();
    if (ShopCardArea) ShopCardArea->RefreshAllPriceTip();
    RefreshRemovePrice();
    RefreshRefreshPrice();
    if (ShopItemArea) ShopItemArea->RefreshAllPriceTip();
}
