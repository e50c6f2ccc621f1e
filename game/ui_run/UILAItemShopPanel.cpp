/*
 * Runs the artifact and item shop from the stock held by the visited store node. Opening the panel
 * remembers that node and builds one slot per artifact and per item, where an empty entry means
 * sold. A purchase takes the money, hands over the thing, tells the node, marks the slot sold,
 * reprices what is left and saves. A paid refresh charges, lets the node draw a new row and
 * rebuilds both rows. The node is looked up anew at each step instead of being cached, so the
 * helpers and prices below cope with there being none.
 */
#include "game/ui_run/UILAItemShopPanel.h"

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "engine/ui/Widgets.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/core/BGMMgr.h"
#include "game/core/PoolFactory.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/persistence/TalentTreeManager.h"
#include "game/run/GameSessionData.h"
#include "game/run/PMN_StoreKinds.h"
#include "game/run/PathMapRunAccess.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/ui_fight/cards/UIItemRmvSelection.h"
#include "game/ui_fight/cards/UIItemV3.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/UICardV3List.h"
#include "game/ui_run/UILegendArtifact.h"
#include "game/ui_run/UIShopPanelV3.h"

namespace {
// Tolerates a null object, so callers can pass any reference's Get() unchecked; SetText below does
// the same for texts.
void SetShown(eng::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void SetText(eng::Text* t, const std::string& s) {
    if (t) t->text = s;
}
UILAItemShopPanel* ShopPanel() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    return canvas ? canvas->LAItemShopPanel.Get() : nullptr;
}
PMN_LgdArtifactStore* Node() { return ShopUI::CurrNodeAs<PMN_LgdArtifactStore>(); }
// Percent added to prices by the node; 0 off a store node, which leaves thing prices as they are.
int Premium() {
    PMN_LgdArtifactStore* node = Node();
    return node ? node->GetPriceIncPercent() : 0;
}
void CountSeen(GameStatDefines::ECategory cat, const std::string& key) {
    GameProfileData* profile = PathMapRun::Profile();
    if (profile && profile->ProfileStat) profile->ProfileStat->AddVisitedCount(cat, key);
}
}  // namespace

// ---- one thing on sale ----

void UILAItemShopSlot::Show(const std::shared_ptr<LegendArtifactDefine>& la) {
    // A slot holds either an artifact or an item. Setting one clears the other, because GetPrice
    // and CheckAndBuy look at ItemDefine first and a leftover item would win over the artifact.
    LADefine = la;
    ItemDefine = nullptr;
    DestroyChildrenDeferred(ThingParent.Get());
    PoolFactory* pool = PoolFactory::Instance();
    // The widget is spawned only with both a pool and an artifact; otherwise w is null and the
    // slot keeps its texts without a picture.
    if (auto* w = pool && la ? pool->Spawn<UILegendArtifact>("Prefabs/UI/UILegendArtifact", ThingParent.Get()) : nullptr) {
        w->TipDispParent = ShopPanel() ? ShopPanel()->gameObject() : nullptr;
        w->Show(la, true);
    }
    SetText(TxtName.Get(), la ? eng::Localization::Translate(la->Key) : std::string());
    SetText(TxtDesc.Get(), la ? eng::Localization::Translate(la->Key + "_desc") : std::string());
    // Prints price and discount badge from the define and DiscountPercentOff, so both must be set
    // before this point.
    RefreshCanBuy();
    SetShown(GOLaPs.Get(), true);
    SetShown(GOSell.Get(), true);
    SetShown(GOSoldOut.Get(), false);
}

void UILAItemShopSlot::Show(const std::shared_ptr<ItemsV3Define>& item) {
    // Mirror of the artifact version: the artifact is cleared, and the GOLaPs object stays hidden
    // for items.
    ItemDefine = item;
    LADefine = nullptr;
    DestroyChildrenDeferred(ThingParent.Get());
    PoolFactory* pool = PoolFactory::Instance();
    if (auto* w = pool && item ? pool->Spawn<UIItemV3>(UIItemV3::kPrefab, ThingParent.Get()) : nullptr)
        w->SetItemDefine(item, ShopPanel() ? ShopPanel()->gameObject() : nullptr, {});
    SetText(TxtName.Get(), item ? eng::Localization::Translate(item->Key) : std::string());
    SetText(TxtDesc.Get(), item ? eng::Localization::Translate(item->Key + "_desc") : std::string());
    RefreshCanBuy();
    SetShown(GOLaPs.Get(), false);
    SetShown(GOSell.Get(), true);
    SetShown(GOSoldOut.Get(), false);
}

// Clearing both defines is what makes the slot sold: CheckAndBuy then returns at once, GetPrice
// gives 0, and RefreshCanBuy keeps the discount badge hidden on later repricing.
void UILAItemShopSlot::ShowAsSold() {
    ItemDefine = nullptr;
    LADefine = nullptr;
    DestroyChildrenDeferred(ThingParent.Get());
    SetShown(GOSell.Get(), false);
    SetShown(GOSoldOut.Get(), true);
    SetShown(GODiscount.Get(), false);
}

// The premium is applied first and the discount to the result, so a discounted slot still carries
// the node's premium. An empty slot costs 0, and the result is never negative.
int UILAItemShopSlot::GetPrice() const {
    int price = ItemDefine ? ItemDefine->GetPrice() : LADefine ? LADefine->GetPrice() : 0;
    const int p = Premium();
    if (p > 0) price = ShopPrices::ApplyPremium(price, p);
    if (DiscountPercentOff > 0) price = ShopPrices::ApplyDiscount(price, DiscountPercentOff);
    return std::max(price, 0);
}

// Compares money with the price and nothing else; whether the slot still holds something is
// checked in CheckAndBuy.
bool UILAItemShopSlot::CanBuy() const { return ShopUI::Money() >= GetPrice(); }

void UILAItemShopSlot::RefreshCanBuy() {
    ShopUI::ShowPrice(TxtPrice.Get(), TxtPriceCanNotBuy.Get(), GetPrice());
    // The badge needs a discount of at least 1 percent and something on sale. A sold slot may keep
    // its DiscountPercentOff, so the number alone is not enough.
    SetShown(GODiscount.Get(), DiscountPercentOff >= 1 && (ItemDefine || LADefine));
    if (DiscountPercentOff >= 1) SetText(TxtDiscount.Get(), std::to_string(DiscountPercentOff) + "% OFF");
}

// Buys what the slot holds. Nothing is charged until the money and the backpack space have both
// been checked, so each early return leaves the run unchanged.
void UILAItemShopSlot::CheckAndBuy() {
    GameSessionData* s = PathMapRun::Session();
    if (!s || (!ItemDefine && !LADefine)) return;
    const int price = GetPrice();
    if (s->Money < price) return ShopUI::Alert("alert_notEnoughMoney");
    // A full backpack (no free slot index) opens the removal selection instead of buying. Its
    // callback starts this method over, so price, money and space are all checked again after the
    // player has made room. Artifacts skip this step, as they go to the inventory.
    if (ItemDefine && s->ItemBackpack && s->ItemBackpack->GetFreeSlotIdx() < 0) {
        UIGameCanvas* canvas = UIGameCanvas::Existing();
        if (!canvas || !canvas->ItemRmvSelection) return;
        // The selection can outlive this slot, since a rebuild of the rows clears them; the
        // reference lets the callback notice that.
        eng::Ref<UILAItemShopSlot> self(this);
        canvas->ItemRmvSelection->ShowSelection(
            ItemDefine,
            [self] {
                if (self) self->CheckAndBuy();
            },
            true, {});
        canvas->ItemRmvSelection->HideNewItemUseBtn();
        return;
    }
    // Charges the price worked out above, the same one the money check used.
    s->CostMoney(price);
    PMN_LgdArtifactStore* node = Node();
    if (ItemDefine) {
        if (s->ItemBackpack) s->ItemBackpack->AddItemToFreeSlot(ItemDefine->Key, true);
        if (node) node->NotifyItemSold(*ItemDefine);
    } else {
        if (s->LAInventory) s->LAInventory->AddLegendArtifact(LADefine->Key);
        if (node) node->NotifyLASold(*LADefine);
    }
    // Must follow the handover and the notice to the node, which both read the define that this
    // clears.
    ShowAsSold();
    // The money has dropped, so the other slots and the refresh buttons may no longer be
    // affordable and are repainted. Saving comes last, when run and node both reflect the sale.
    if (UILAItemShopPanel* panel = ShopPanel()) panel->RefreshAllPriceAndPlayerMoney();
    ShopUI::SaveVisitChange();
}

// ---- the panel ----

void UILAItemShopPanel::OnEnable() {
    UIPanel::OnEnable();
    // Kept so that OnDisable ends the visit of the node the panel was opened on, even if the
    // current node is another by then. Without a store node it stays null and the panel opens with
    // no stock.
    openedBy = Node();
    if (!openedBy) eng::Log::Error("UILAItemShopPanel: opened off an artifact-store node; nothing is on sale");
    RefreshThingsToSell();
    RefreshPremium();
    RefreshRefreshPrice();
    RefreshChatBtn();
    if (BGMMgr* bgm = BGMMgr::Existing()) bgm->FadeVolumn(0.7f, 0.15f, 1.5f, 0.3f);
    ShopUI::PlaySound("NPC/LAItemShop/Enter");
}

void UILAItemShopPanel::OnDisable() {
    UIPanel::OnDisable();
    ShopUI::EndVisitOf(openedBy);
}

// Repeated every frame for as long as the panel is updated.
void UILAItemShopPanel::Update() { ShopUI::HoldMapStill(); }

// Rebuilds both rows from the node, dropping the old slots first. It runs at opening and after a
// paid refresh; a purchase only marks its own slot.
void UILAItemShopPanel::RefreshThingsToSell() {
    ShopUI::ClearRow(LASlotParent.Get());
    ShopUI::ClearRow(ItemSlotParent.Get());
    LASlots.clear();
    ItemSlots.clear();
    PMN_LgdArtifactStore* node = Node();
    if (node && MakeSlot) {
        // Rechecked before LaList is read, so the slots are built from the list as the recheck
        // leaves it.
        node->RecheckLAList();
        if (node->LaList)
            for (size_t i = 0; i < node->LaList->size(); ++i) {
                UILAItemShopSlot* slot = MakeSlot(LASlotParent.Get());
                if (!slot) continue;
                const auto& la = (*node->LaList)[i];
                // A sold thing stays in the list as an empty entry. It still gets a slot, which
                // keeps the others in their places and lets DiscountIdx go on meaning the same
                // position.
                if (!la) {
                    slot->ShowAsSold();
                } else {
                    // One position in one of the two rows is discounted. With IsItemDiscount false
                    // and DiscountIdx 2, the third artifact gets it and no item does; a negative
                    // index means no discount. It is set before Show, which prints the price.
                    if (!node->IsItemDiscount && node->DiscountIdx >= 0 && node->DiscountIdx == static_cast<int>(i))
                        slot->DiscountPercentOff = node->DiscountOffPercent;
                    slot->Show(la);
                    // Runs on each rebuild, so a thing still on sale is reported again after a
                    // refresh or at the next opening.
                    CountSeen(GameStatDefines::ECategory::LA, la->Key);
                }
                LASlots.emplace_back(slot);
            }
        if (node->Items)
            for (size_t i = 0; i < node->Items->size(); ++i) {
                UILAItemShopSlot* slot = MakeSlot(ItemSlotParent.Get());
                if (!slot) continue;
                const auto& item = (*node->Items)[i];
                if (!item) {
                    slot->ShowAsSold();
                } else {
                    if (node->IsItemDiscount && node->DiscountIdx >= 0 && node->DiscountIdx == static_cast<int>(i))
                        slot->DiscountPercentOff = node->DiscountOffPercent;
                    slot->Show(item);
                    CountSeen(GameStatDefines::ECategory::Item, item->Key);
                }
                ItemSlots.emplace_back(slot);
            }
    }
    SetText(TxtPlayerMoney.Get(), std::to_string(ShopUI::Money()));
}

// Below 1 percent the badge is hidden and its text left alone, as nobody sees it.
void UILAItemShopPanel::RefreshPremium() {
    const int p = Premium();
    SetShown(GOPremium.Get(), p >= 1);
    if (p < 1) return;
    if (PMN_LgdArtifactStore* node = Node())
        SetText(TxtPremium.Get(), ShopUI::PremiumText(p, node->nodePassedAfterLeave, node->GetPriceIncTimes()));
}

// Grows by a fixed step with each item refresh made at this node: with the defaults 35 and 15, two
// earlier refreshes give 35 + 15 * 2 = 65, and the premium goes on top.
int UILAItemShopPanel::GetItemRefreshPrice() const {
    PMN_LgdArtifactStore* node = Node();
    const int base = ItemRefreshPriceInit + ItemRefreshPriceIncrease * (node ? node->itemRefreshCnt : 0);
    return ShopPrices::ApplyPremium(base, Premium());
}

// Counts artifact refreshes separately from item ones: with the defaults 80 and 40, one earlier
// refresh gives 80 + 40 = 120 before the premium.
int UILAItemShopPanel::GetLARefreshPrice() const {
    PMN_LgdArtifactStore* node = Node();
    const int base = LARefreshPriceInit + LARefreshPriceIncrease * (node ? node->laRefreshCnt : 0);
    return ShopPrices::ApplyPremium(base, Premium());
}

// Both refresh buttons depend on the one talent; without it their prices are not worked out at
// all.
void UILAItemShopPanel::RefreshRefreshPrice() {
    const bool talent = TalentTreeManager::HaveThisTalentUpgraded("talV3_laShopRefresh");
    SetShown(GOBtnItemRefresh.Get(), talent);
    SetShown(GOBtnLARefresh.Get(), talent);
    if (!talent) return;
    ShopUI::ShowPrice(TxtItemRefreshPrice.Get(), TxtItemRefreshPriceCanNotBuy.Get(), GetItemRefreshPrice());
    ShopUI::ShowPrice(TxtLARefreshPrice.Get(), TxtLARefreshPriceCanNotBuy.Get(), GetLARefreshPrice());
}

void UILAItemShopPanel::RefreshChatBtn() {
    PMN_LgdArtifactStore* node = Node();
    ShopUI::RefreshChatBtn(GOChatBtn.Get(), keyBase, chatIdxSaveKey, node && node->visitCnt > 1);
}

void UILAItemShopPanel::Chat() { ShopUI::Chat(GOChatBtn.Get(), keyBase, chatIdxSaveKey); }

// Reprices the slots in place after the money changed, without rebuilding the rows, so the slot
// that was just bought keeps its sold look.
void UILAItemShopPanel::RefreshAllPriceAndPlayerMoney() {
    for (auto* row : {&LASlots, &ItemSlots})
        for (auto& s : *row)
            if (s) s->RefreshCanBuy();
    SetText(TxtPlayerMoney.Get(), std::to_string(ShopUI::Money()));
    RefreshRefreshPrice();
}

void UILAItemShopPanel::TryToRefreshItems() {
    // The question may be answered after the panel is gone; the reference makes the answer do
    // nothing then.
    eng::Ref<UILAItemShopPanel> self(this);
    ShopUI::AskToRefresh(GetItemRefreshPrice(), "w_itemV3", [self] {
        if (self) self->DoRefreshItems();
    });
}

void UILAItemShopPanel::TryToRefreshLAs() {
    eng::Ref<UILAItemShopPanel> self(this);
    ShopUI::AskToRefresh(GetLARefreshPrice(), "w_la", [self] {
        if (self) self->DoRefreshLAs();
    });
}

void UILAItemShopPanel::DoRefreshItems() { DoRefresh(true); }
void UILAItemShopPanel::DoRefreshLAs() { DoRefresh(false); }

void UILAItemShopPanel::DoRefresh(bool items) {
    GameSessionData* s = PathMapRun::Session();
    if (!s) return;
    // Charged before the node counts the refresh, because the price depends on that count. A first
    // item refresh costs 35 before premium; counting first would charge 50.
    s->CostMoney(items ? GetItemRefreshPrice() : GetLARefreshPrice());
    if (PMN_LgdArtifactStore* node = Node()) {
        if (items) {
            node->NotifyAddItemRefreshCnt();
            node->RefreshItems();
        } else {
            node->NotifyAddLARefreshCnt();
            node->RefreshLAs();
        }
    }
    // Rebuilds both rows, though only one was redrawn, and updates the money shown; the refresh
    // price is then printed with the new count.
    RefreshThingsToSell();
    RefreshPremium();
    RefreshRefreshPrice();
    ShopUI::SaveVisitChange();
}

void UILAItemShopPanel::ShowPlayerBackpack() {
    if (UIGameCanvas* canvas = UIGameCanvas::Existing()) canvas->OpenBackpack();
}

void UILAItemShopPanel::ClosePanel() {
    // An already hidden panel skips the question about leaving and goes straight to the base
    // close.
    if (!gameObject()->activeSelf()) return UIPanel::ClosePanel();
    PMN_LgdArtifactStore* node = Node();
    // Off an artifact-store node there is nothing to keep open: it can be left at once.
    if (!node) return UIPanel::ClosePanel();
    ShopUI::AskToLeave(*this, *node);
}

void UILAItemShopPanel::SetVisitedFinishAndCloseMe() { ShopUI::SetVisitedFinishAndClose(*this, Node()); }
