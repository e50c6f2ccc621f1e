/*
 * Draws, discounts, restocks, saves and reloads the stock of the two stores, and works out the
 * percentages behind their prices. GenNodeData draws the first stock and then the discount, which
 * has to come second because it picks a place in that stock. The Notify methods for sales empty
 * places, a refresh replaces a row and drops the discount, and the recheck methods swap out goods
 * that can no longer be produced. Sold places stay in the lists as null, so the discount index and
 * the saved order keep their meaning. The save and load pairs carry all this through an
 * interrupted run.
 */
#include "game/run/PMN_StoreKinds.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "game/artifacts_items/ItemV3Producer.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/artifacts_items/LegendArtifactConfLoader.h"
#include "game/artifacts_items/LegendArtifactProducer.h"
#include "game/cards/CardPoolV3.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/core/CachedConfLoaderUtil.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RandomUtil.h"
#include "game/core/RoundUtil.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/run/GameSessionData.h"
#include "game/run/PathMapRunAccess.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/UIShopPanelV3.h"

int ShopPrices::ApplyPremium(int base, int premiumPercent) {
    if (premiumPercent < 1) return base;
    // The added part is floored before it joins the base: 55 at 3 percent adds 1.65, counted as 1,
    // so the price is 56.
    const float add = static_cast<float>(base) * static_cast<float>(premiumPercent) / 100.0f;
    return base + static_cast<int>(std::floor(add));
}

int ShopPrices::ApplyDiscount(int price, int offPercent) {
    // The stores hold -1 for no discount, which ends here and leaves the price as it was.
    if (offPercent < 1) return price;
    const float v = static_cast<float>(price) * static_cast<float>(100 - offPercent) / 100.0f;
    // Halves go to the even neighbour: at 50 percent off, 25 gives 12.5 and becomes 12, while 35
    // gives 17.5 and becomes 18.
    return RoundUtil::HalfToEven(static_cast<double>(v));
}

int ShopPrices::PremiumPercent(int nodePassedAfterLeave) {
    int p = PathMapRun::LadderSum("dfv2_item_shopPremium");
    // With a ladder sum of 10 and 4 nodes passed the premium is 10 + 3 × 4 = 22 percent; with the
    // artifact it stays at 10.
    if (!PathMapRun::HasLA("la_noPriceIncrease")) p += kPriceIncTimes * nodePassedAfterLeave;
    return p;
}

namespace {
using CardPtr = PMN_CardStore::CardPtr;

// A list of keys, null for an empty place.
template <class Ptr>
nlohmann::json KeysOf(const std::vector<Ptr>& list, std::string (*keyOf)(const Ptr&)) {
    // An empty place is written as a JSON null and not skipped, so each key keeps its index and
    // LoadList can rebuild the same places.
    nlohmann::json out = nlohmann::json::array();
    for (const Ptr& p : list) out.push_back(p ? nlohmann::json(keyOf(p)) : nlohmann::json(nullptr));
    return out;
}

// These three read through the pointer unchecked; KeysOf calls them only for places that are not
// null.
std::string CardKey(const CardPtr& c) { return c->Base.LocNameKey; }
std::string LAKey(const PMN_LgdArtifactStore::LAPtr& la) { return la->Key; }
std::string ItemKey(const PMN_LgdArtifactStore::ItemPtr& it) { return it->Key; }

// A saved list rebuilt place by place; an unknown key is a sold place with one warning. Nothing
// when the key is missing (a save from before the stores kept their stock).
template <class Ptr, class Lookup>
std::optional<std::vector<Ptr>> LoadList(const std::string& saveKey, Lookup lookup) {
    // The null default tells a missing key from a saved empty list: the first returns nullopt, so
    // the caller may draw fresh stock, the second returns a list without places.
    const auto j = GameInterruptSaveLoad::Load<nlohmann::json>(saveKey, nlohmann::json());
    if (j.is_null()) return std::nullopt;
    std::vector<Ptr> out;
    if (!j.is_array()) {
        eng::Log::Warning("interrupted run: \"" + saveKey + "\" is not a list; the store has no stock");
        return out;
    }
    for (const auto& e : j) {
        // The type is tested first because reading a string out of a null or a number would throw.
        if (!e.is_string() || e.get<std::string>().empty()) {
            out.push_back(nullptr);
            continue;
        }
        const std::string key = e.get<std::string>();
        Ptr p = lookup(key);
        if (!p) eng::Log::Warning("interrupted run: unknown key \"" + key + "\" in \"" + saveKey + "\" loads as sold");
        // A failed lookup is pushed as null too; leaving it out would shift the later places away
        // from the saved discount index.
        out.push_back(p);
    }
    return out;
}

CardPtr CardCopy(const std::string& key) {
    if (!GameAPPGlobal::CardV3Loader) return nullptr;
    try {
        // A key the loader doesn't know arrives as an exception and leaves as null, which LoadList
        // warns about and keeps as a sold place. Other exceptions pass through.
        return GameAPPGlobal::CardV3Loader->GetCardDefineByKey(key, true);
    } catch (const CardKeyNotFoundError&) {
        return nullptr;
    }
}

int LoadCount(const std::string& key) {
    const int v = GameInterruptSaveLoad::Load(key, 0);
    if (v < 0) eng::Log::Warning("interrupted run: negative \"" + key + "\" reads as 0");
    // A saved -3 becomes 0, so the count can't pull a price premium below its base.
    return std::max(v, 0);
}

// A saved discount place outside its row reads as none.
void CheckDiscount(int& idx, int& off, size_t rowSize, const std::string& prefix) {
    if (idx < 0 && off < 0) return;
    // In a row of 5 the places 0 to 4 pass, and 5 is reset with a warning. A percent below 1 also
    // clears the pair, as does a percent saved without a place, the latter silently. Both values
    // are reset together so that neither is left without the other.
    if (idx < 0 || idx >= static_cast<int>(rowSize) || off < 1) {
        if (idx >= 0) eng::Log::Warning("interrupted run: discount place " + std::to_string(idx) + " of " + prefix +
                                        " is outside its row and reads as none");
        idx = off = -1;
    }
}

CardPoolV3::CardPoolPickParam QualityParam(std::vector<ECardQuality> qualities) {
    CardPoolV3::CardPoolPickParam p;
    p.IsUseQualityFilter = true;
    p.QualityFilters = std::move(qualities);
    return p;
}
}  // namespace

// ---- both stores ----

void PMN_StoreBase::SaveOpenVisit() {
    GameInterruptSaveLoad::Save(GetISaveKeyPrefix() + "anyThingBought", anyThingBoughtFlag);
}

void PMN_StoreBase::LoadOpenVisit() {
    anyThingBoughtFlag = GameInterruptSaveLoad::Load(GetISaveKeyPrefix() + "anyThingBought", false);
}

// ---- the card store ----

void PMN_CardStore::GenNodeData() {
    ShouldSetVisitedOnFinish = false;
    GenCardToSell();
    GenDiscount();
}

// Rolls for one legend card first, then fills the remaining places with normal and advanced cards.
// A failed roll or an empty legend pool leaves legend null, and its place goes to an ordinary card
// instead.
void PMN_CardStore::GenCardToSell() {
    const int chapter = Chapter();
    const int legendChance = chapter <= 1 ? 25 : chapter == 2 ? 80 : 100;
    CardPtr legend;
    if (RandomUtil::RandomPercent(legendChance)) {
        const auto param = QualityParam({ECardQuality::Legend});
        const auto pool = CardPoolV3::GenPrizePool(&param);
        const auto picked = CardPoolV3::GetPickOptions(pool ? &*pool : nullptr, 1);
        if (picked && !picked->empty()) legend = picked->front();
    }
    auto param = QualityParam({ECardQuality::Normal, ECardQuality::Advanced});
    // On a refresh the unsold cards of the old stock are barred, so the new ordinary cards differ
    // from them. On the first draw there is no stock and nothing is barred. The legend draw above
    // uses its own parameter and ignores this list.
    if (cardDefines)
        for (const CardPtr& c : *cardDefines)
            if (c) param.BlackList.push_back(c->Base.LocNameKey);
    const auto pool = CardPoolV3::GenPrizePool(&param);
    // With cardAmt at 5, a legend leaves 4 ordinary cards to draw; without one all 5 are ordinary.
    const int want = legend ? cardAmt - 1 : cardAmt;
    std::vector<CardPtr> cards;
    if (!pool || pool->empty()) {
        eng::Log::Warning("card store: the card pool is empty, nothing of normal or advanced quality to sell");
    } else if (want > 0) {
        if (auto picked = CardPoolV3::GetPickOptions(&*pool, want)) cards = std::move(*picked);
    }
    eng::Log::Info(legend ? "准备出售金色牌" : "没有金色牌");
    // Added after the ordinary cards, so the legend takes the last place of the row.
    if (legend) cards.push_back(legend);
    // Replaced only now, because the old stock was needed for the blacklist. The list is set even
    // when nothing was drawn, which marks the stock as generated but empty.
    cardDefines = std::move(cards);
}

void PMN_CardStore::GenDiscount() {
    // Cleared first, so that every early return below leaves the store without a discount.
    discountIdx = discountOffPercent = -1;
    if (!PathMapRun::TalentUpgraded("talV3_cardShopDiscount")) return;
    // No place to discount: the empty stock keeps none.
    if (!cardDefines || cardDefines->empty()) return;
    const int r = RandomUtil::RandomIdx(100, false);
    // A roll of 49 gives 50 percent off, 50 to 89 give 30, and 90 or more give 75.
    discountOffPercent = r < 50 ? 50 : r < 90 ? 30 : 75;
    discountIdx = RandomUtil::RandomIdx(static_cast<int>(cardDefines->size()), false);
}

void PMN_CardStore::EnterNodeDo() {
    PathMapV3NodeData::EnterNodeDo();
    // The item row belongs to one visit, so a new entry drops the last one. ResumeOpenVisit leaves
    // it alone to keep the row that LoadOpenVisit read.
    itemsInOpenVisit.clear();
    SetIconAsUnknown(false);
    if (UIGameCanvas* canvas = UIGameCanvas::Existing()) canvas->OpenPanelByGOName("UIShopPanel");
    // Runs before the cards are shown, so that the player isn't offered a card that has left the
    // prize pool since the last visit.
    RecheckCards();
    ShowCardsOnScreen();
}

// Reopens the panel on the stock as it was loaded: no base entry, no recheck and no clearing of
// the item row, since the visit is continued and not begun anew.
void PMN_CardStore::ResumeOpenVisit() {
    SetIconAsUnknown(false);
    if (UIGameCanvas* canvas = UIGameCanvas::Existing()) canvas->OpenPanelByGOName("UIShopPanel");
    ShowCardsOnScreen();
}

void PMN_CardStore::SaveOpenVisit() {
    PMN_StoreBase::SaveOpenVisit();
    GameInterruptSaveLoad::Save(GetISaveKeyPrefix() + "itemsInOpenVisit", itemsInOpenVisit);
}

void PMN_CardStore::LoadOpenVisit() {
    PMN_StoreBase::LoadOpenVisit();
    itemsInOpenVisit =
        GameInterruptSaveLoad::Load(GetISaveKeyPrefix() + "itemsInOpenVisit", std::vector<std::string>{});
}

void PMN_CardStore::ShowCardsOnScreen() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    UIShopPanelV3* panel = canvas ? canvas->ShopPanel.Get() : nullptr;
    // Without an open panel there is nothing to fill; the stock stays in the node and is shown at
    // the next entry.
    if (!panel || !panel->ShopCardArea) return;
    panel->ShopCardArea->SetDiscountAt(discountIdx, discountOffPercent);
    panel->ShopCardArea->GenerateCardsToSell(cardDefines ? *cardDefines : std::vector<CardPtr>{});
}

void PMN_CardStore::RefreshCards() {
    GenCardToSell();
    // The old index pointed into the replaced stock. GenDiscount isn't called again, so refreshed
    // cards sell without the talent discount. The refresh itself is counted separately, by
    // NotifyAddCardRefreshCnt.
    discountIdx = discountOffPercent = -1;
    ShowCardsOnScreen();
}

// Checks each unsold card against the current prize pool and replaces those no longer in it, place
// by place, so that the other cards and the discount index don't move.
void PMN_CardStore::RecheckCards() {
    if (!cardDefines || cardDefines->empty()) return;
    auto pool = CardPoolV3::GenPrizePool(nullptr);
    std::vector<CardPoolV3::PoolPickInfo> left = pool ? std::move(*pool) : std::vector<CardPoolV3::PoolPickInfo>{};
    std::vector<size_t> withdrawn;
    for (size_t i = 0; i < cardDefines->size(); ++i) {
        const CardPtr& c = (*cardDefines)[i];
        if (!c) continue;
        bool found = false;
        for (size_t k = 0; k < left.size(); ++k)
            if (left[k].CardDefine && left[k].CardDefine->Base.LocNameKey == c->Base.LocNameKey) {
                // A matched entry leaves the pool copy, so one entry vouches for one stocked card
                // only, and the replacements drawn from what is left don't reuse it.
                left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
                found = true;
                break;
            }
        if (found) continue;
        eng::Log::Info("存在已经不能进行产出的牌了：" + c->Base.LocNameKey + " " + std::to_string(i));
        withdrawn.push_back(i);
    }
    if (withdrawn.empty()) return;
    const auto picked = left.empty() ? std::nullopt
                                     : CardPoolV3::GetPickOptions(&left, static_cast<int>(withdrawn.size()));
    // Replacing is all or nothing: if 2 cards are withdrawn and only 1 can be drawn, both places
    // become null, as if sold.
    const bool fills = picked && picked->size() == withdrawn.size();
    for (size_t k = 0; k < withdrawn.size(); ++k) (*cardDefines)[withdrawn[k]] = fills ? (*picked)[k] : nullptr;
}

void PMN_CardStore::NotifyThisCardSold(const CardV3Define* card) {
    anyThingBoughtFlag = true;
    if (!cardDefines || !card) return;
    // Compares the object and not its key, so the caller has to pass the pointer held in
    // cardDefines; another card with the same key stays on sale.
    for (CardPtr& c : *cardDefines)
        if (c.get() == card) c = nullptr;
}

void PMN_CardStore::NotifyAddCardRemoveCnt() {
    // The removal is counted twice, in the session's statistics and in this store's own
    // cardRmvCnt. It also counts as a purchase.
    if (GameSessionData* sess = PathMapRun::Session()) ++sess->InSessStat.StoreRmvCardCount;
    anyThingBoughtFlag = true;
    ++cardRmvCnt;
}

void PMN_CardStore::SaveInterruptThings() {
    PathMapV3NodeData::SaveInterruptThings();
    const std::string p = GetISaveKeyPrefix();
    // Stock that was never generated is saved as an empty list, which loads as an empty store;
    // only a missing key leads to a fresh draw.
    GameInterruptSaveLoad::Save(p + "cardKeys", cardDefines ? KeysOf(*cardDefines, &CardKey) : nlohmann::json::array());
    GameInterruptSaveLoad::Save(p + "nodePassedAfterLeave", nodePassedAfterLeave);
    GameInterruptSaveLoad::Save(p + "cardRmvCnt", cardRmvCnt);
    GameInterruptSaveLoad::Save(p + "refreshCnt", refreshCnt);
    GameInterruptSaveLoad::Save(p + "discountIdx", discountIdx);
    GameInterruptSaveLoad::Save(p + "discountOffPercent", discountOffPercent);
}

void PMN_CardStore::LoadInterruptThings() {
    PathMapV3NodeData::LoadInterruptThings();
    const std::string p = GetISaveKeyPrefix();
    cardDefines = LoadList<CardPtr>(p + "cardKeys", &CardCopy);
    if (!cardDefines) {
        eng::Log::Info("interrupted run: the card store at " + p + " has no saved stock; a fresh one is drawn");
        // GenNodeData draws the discount along with the stock, so the saved counts and discount
        // below are skipped.
        GenNodeData();
        return;
    }
    nodePassedAfterLeave = LoadCount(p + "nodePassedAfterLeave");
    cardRmvCnt = LoadCount(p + "cardRmvCnt");
    refreshCnt = LoadCount(p + "refreshCnt");
    discountIdx = GameInterruptSaveLoad::Load(p + "discountIdx", -1);
    discountOffPercent = GameInterruptSaveLoad::Load(p + "discountOffPercent", -1);
    // Has to follow the loading of cardDefines, whose size, sold places included, is the limit for
    // the index.
    CheckDiscount(discountIdx, discountOffPercent, cardDefines->size(), p);
}

// ---- the artifact and item shop ----

void PMN_LgdArtifactStore::GenNodeData() {
    ShouldSetVisitedOnFinish = false;
    GenThingsToSell();
    GenDiscount();
}

void PMN_LgdArtifactStore::GenThingsToSell() {
    LaList = LegendArtifactProducer::ProduceInShop(LAAmount, nullptr);
    Items = ItemV3Producer::ProduceOnShop(ItemAmount);
}

void PMN_LgdArtifactStore::GenDiscount() {
    DiscountIdx = DiscountOffPercent = -1;
    if (!PathMapRun::TalentUpgraded("talV3_laShopDiscount")) return;
    if (RandomUtil::RandomPercent(50)) {
        // Says which row DiscountIdx counts in. It is set before the empty-list return, and
        // loading uses it to choose the row size for the check.
        IsItemDiscount = false;
        if (!LaList || LaList->empty()) return;
        DiscountOffPercent = 20;
        DiscountIdx = RandomUtil::RandomIdx(static_cast<int>(LaList->size()), false);
        return;
    }
    if (!Items || Items->empty()) return;
    const int r = RandomUtil::RandomIdx(100, false);
    DiscountOffPercent = r < 50 ? 50 : 30;
    const int n = static_cast<int>(Items->size());
    DiscountIdx = RandomUtil::RandomIdx(n, false);
    const ItemPtr& at = (*Items)[static_cast<size_t>(DiscountIdx)];
    // A discount on a free item would be worth nothing, so it moves one place on, or one back from
    // the end: among 3 items, place 1 moves to 2 and place 2 to 1. A single item keeps it.
    if (at && at->GetPrice() == 0) {
        if (DiscountIdx + 1 < n)
            ++DiscountIdx;
        else if (DiscountIdx > 0)
            --DiscountIdx;
    }
}

void PMN_LgdArtifactStore::EnterNodeDo() {
    PathMapV3NodeData::EnterNodeDo();
    SetIconAsUnknown(false);
    // The panel reads this node's stock when it opens.
    if (UIGameCanvas* canvas = UIGameCanvas::Existing()) canvas->OpenPanelByGOName("UILAItemShopPanel");
}

void PMN_LgdArtifactStore::ResumeOpenVisit() {
    SetIconAsUnknown(false);
    if (UIGameCanvas* canvas = UIGameCanvas::Existing()) canvas->OpenPanelByGOName("UILAItemShopPanel");
}

void PMN_LgdArtifactStore::RefreshItems() {
    // One discount pair serves both rows, so refreshing either row clears it, whichever row it was
    // in.
    DiscountIdx = DiscountOffPercent = -1;
    Items = ItemV3Producer::ProduceOnShop(ItemAmount);
}

void PMN_LgdArtifactStore::RefreshLAs() {
    DiscountIdx = DiscountOffPercent = -1;
    // The artifacts still on sale are barred from the new draw, so a refresh brings different
    // ones. Sold places hold null and add no key.
    std::set<std::string> black;
    if (LaList)
        for (const LAPtr& la : *LaList)
            if (la) black.insert(la->Key);
    LaList = LegendArtifactProducer::ProduceInShop(LAAmount, LaList ? &black : nullptr);
}

// Replaces artifacts that can no longer be produced and leaves the others in their places. Sold
// places are skipped and stay empty.
void PMN_LgdArtifactStore::RecheckLAList() {
    if (!LaList) return;
    LegendArtifactProducer::ProduceParam param = LegendArtifactProducer::GetProduceParmInShop(0);
    const auto can = LegendArtifactProducer::GetCanProduceLADict(param);
    auto producible = [&can](const std::string& key) {
        for (const auto& kv : can)
            if (kv.first == key) return true;
        return false;
    };
    std::vector<size_t> withdrawn;
    for (size_t i = 0; i < LaList->size(); ++i) {
        const LAPtr& la = (*LaList)[i];
        if (!la) continue;
        if (producible(la->Key)) {
            // An artifact that stays is barred from the replacement draw below, which could
            // otherwise offer it a second time.
            param.BlackSet.insert(la->Key);
            continue;
        }
        eng::Log::Info("PMN_LgdArtifactStore 存在已经不应该产出的秘宝：" + la->Key + " " + std::to_string(i));
        withdrawn.push_back(i);
    }
    if (withdrawn.empty()) return;
    const auto fresh = LegendArtifactProducer::ProduceInShop(static_cast<int>(withdrawn.size()), &param.BlackSet);
    // As in the card store, a draw that comes up short empties every withdrawn place and fills
    // none.
    const bool fills = fresh.size() == withdrawn.size();
    for (size_t k = 0; k < withdrawn.size(); ++k) (*LaList)[withdrawn[k]] = fills ? fresh[k] : nullptr;
}

void PMN_LgdArtifactStore::NotifyLASold(const LegendArtifactDefine& la) {
    anyThingBoughtFlag = true;
    if (!LaList) return;
    // Copied because la may be the very object held in the list: clearing its place can destroy it
    // while the loop still compares keys.
    const std::string key = la.Key;
    for (LAPtr& p : *LaList)
        if (p && p->Key == key) p = nullptr;
}

void PMN_LgdArtifactStore::NotifyItemSold(const ItemsV3Define& it) {
    anyThingBoughtFlag = true;
    if (!Items) return;
    // A copy for the same reason as in NotifyLASold; the item may go away with its place.
    const std::string key = it.Key;
    for (ItemPtr& p : *Items)
        if (p && p->Key == key) p = nullptr;
}

void PMN_LgdArtifactStore::SaveInterruptThings() {
    PathMapV3NodeData::SaveInterruptThings();
    const std::string p = GetISaveKeyPrefix();
    GameInterruptSaveLoad::Save(p + "laKeys", LaList ? KeysOf(*LaList, &LAKey) : nlohmann::json::array());
    GameInterruptSaveLoad::Save(p + "itemKeys", Items ? KeysOf(*Items, &ItemKey) : nlohmann::json::array());
    GameInterruptSaveLoad::Save(p + "nodePassedAfterLeave", nodePassedAfterLeave);
    GameInterruptSaveLoad::Save(p + "itemRefreshCnt", itemRefreshCnt);
    GameInterruptSaveLoad::Save(p + "laRefreshCnt", laRefreshCnt);
    GameInterruptSaveLoad::Save(p + "IsItemDiscount", IsItemDiscount);
    GameInterruptSaveLoad::Save(p + "DiscountIdx", DiscountIdx);
    GameInterruptSaveLoad::Save(p + "DiscountOffPercent", DiscountOffPercent);
}

void PMN_LgdArtifactStore::LoadInterruptThings() {
    PathMapV3NodeData::LoadInterruptThings();
    const std::string p = GetISaveKeyPrefix();
    // Without a loader the lookup gives null for every key, so the whole row loads as sold, with a
    // warning for each key.
    LaList = LoadList<LAPtr>(p + "laKeys", [](const std::string& key) -> LAPtr {
        auto& loader = GameAPPGlobal::LegendArtifactLoader;
        return loader ? loader->GetDefine(key, true) : nullptr;
    });
    Items = LoadList<ItemPtr>(p + "itemKeys", [](const std::string& key) -> ItemPtr {
        auto& loader = GameAPPGlobal::ItemV3Loader;
        return loader ? loader->GetDefine(key, true) : nullptr;
    });
    // Fresh stock is drawn only when both lists are missing. If just one is, it becomes an empty
    // row below, and the saved row and counts are kept.
    if (!LaList && !Items) {
        eng::Log::Info("interrupted run: the artifact shop at " + p + " has no saved stock; a fresh one is drawn");
        GenNodeData();
        return;
    }
    if (!LaList) LaList.emplace();
    if (!Items) Items.emplace();
    nodePassedAfterLeave = LoadCount(p + "nodePassedAfterLeave");
    itemRefreshCnt = LoadCount(p + "itemRefreshCnt");
    laRefreshCnt = LoadCount(p + "laRefreshCnt");
    IsItemDiscount = GameInterruptSaveLoad::Load(p + "IsItemDiscount", true);
    DiscountIdx = GameInterruptSaveLoad::Load(p + "DiscountIdx", -1);
    DiscountOffPercent = GameInterruptSaveLoad::Load(p + "DiscountOffPercent", -1);
    // The limit comes from the row the discount belongs to, so IsItemDiscount has to be loaded
    // before this check.
    CheckDiscount(DiscountIdx, DiscountOffPercent, IsItemDiscount ? Items->size() : LaList->size(), p);
}

void PMN_StoreKinds::Register() {
    // Both keys equal what the classes return from ClassName, so a node's class name leads back to
    // its kind.
    ObjectMaker::Register<PathMapV3NodeData, PMN_CardStore>("PMN_CardStore");
    ObjectMaker::Register<PathMapV3NodeData, PMN_LgdArtifactStore>("PMN_LgdArtifactStore");
}
