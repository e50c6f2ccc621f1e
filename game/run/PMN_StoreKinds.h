#pragma once
// The two store kinds of the path map: the card store and the artifact and item shop. Each node
// owns what its screen sells between visits (the stock with sold places emptied, the talent
// discount, its refresh and removal counts and the nodes finished since it was first left, which
// raise its prices), keeps it in the interrupted-run save, and opens its screen when entered. A
// store is finished for good only when its screen sets ShouldSetVisitedOnFinish (a leave after a
// purchase); until then it stays enterable with its "_visited" icon.
#include <memory>
#include <optional>
#include <vector>

#include "game/run/PMN_PlainNodeKinds.h"

class CardV3Define;
class ItemsV3Define;
class LegendArtifactDefine;

// The store price rules shared by both stores' screens.
namespace ShopPrices {
// B + floor(B × P / 100) in single precision when P is at least 1; else B.
int ApplyPremium(int base, int premiumPercent);
// round-half-to-even(price × (100 − off) / 100) in single precision when off is at least 1.
int ApplyDiscount(int price, int offPercent);
// The premium per node finished after leaving.
inline constexpr int kPriceIncTimes = 3;
// The ladder premium plus 3 per node passed, the second term dropped with "la_noPriceIncrease".
int PremiumPercent(int nodePassedAfterLeave);
}  // namespace ShopPrices

// What both stores do alike: the premium that grows with the nodes finished after the first
// leave, and the anything-bought flag, kept with the visit it was set in while that is open (a
// continued visit still asks to finish the store on leaving).
class PMN_StoreBase : public PMN_LeftOpenNode {
public:
    bool anyThingBoughtFlag = false;

    bool CanSetIconAsUnknown() const override { return true; }
    int GetPriceIncTimes() const { return ShopPrices::kPriceIncTimes; }
    int GetPriceIncPercent() const { return ShopPrices::PremiumPercent(nodePassedAfterLeave); }
    bool HaveBoughtAnyThing() const { return anyThingBoughtFlag; }
    bool ResumesOpenVisit() const override { return true; }
    void SaveOpenVisit() override;
    void LoadOpenVisit() override;
};

class PMN_CardStore : public PMN_StoreBase {
public:
    using CardPtr = std::shared_ptr<CardV3Define>;

    int cardAmt = 5;
    // Missing until generated; a sold place holds null.
    std::optional<std::vector<CardPtr>> cardDefines;
    int cardRmvCnt = 0;
    int refreshCnt = 0;
    int discountIdx = -1;
    int discountOffPercent = -1;
    // The item row of the open visit by key, "" where one was taken: drawn at each entry, kept
    // with the visit so a continued one offers the same row.
    std::vector<std::string> itemsInOpenVisit;

    std::string ClassName() const override { return "PMN_CardStore"; }
    void GenNodeData() override;
    void GenCardToSell();
    void EnterNodeDo() override;
    void ResumeOpenVisit() override;
    void SaveOpenVisit() override;
    void LoadOpenVisit() override;
    void RefreshCards();
    void RecheckCards();
    void NotifyThisCardSold(const CardV3Define* card);
    void NotifyAddCardRemoveCnt();
    void NotifyAddCardRefreshCnt() { ++refreshCnt; }
    void SaveInterruptThings() override;
    void LoadInterruptThings() override;
    // The talent discount, right after the first stock.
    void GenDiscount();

private:
    void ShowCardsOnScreen();
};

class PMN_LgdArtifactStore : public PMN_StoreBase {
public:
    using LAPtr = std::shared_ptr<LegendArtifactDefine>;
    using ItemPtr = std::shared_ptr<ItemsV3Define>;

    int LAAmount = 3;
    int ItemAmount = 3;
    std::optional<std::vector<LAPtr>> LaList;
    std::optional<std::vector<ItemPtr>> Items;
    int itemRefreshCnt = 0;
    int laRefreshCnt = 0;
    bool IsItemDiscount = true;
    int DiscountIdx = -1;
    int DiscountOffPercent = -1;

    std::string ClassName() const override { return "PMN_LgdArtifactStore"; }
    void GenNodeData() override;
    void GenThingsToSell();
    void EnterNodeDo() override;
    void ResumeOpenVisit() override;
    void RefreshItems();
    void RefreshLAs();
    void RecheckLAList();
    void NotifyLASold(const LegendArtifactDefine& la);
    void NotifyItemSold(const ItemsV3Define& it);
    void NotifyAddItemRefreshCnt() { ++itemRefreshCnt; }
    void NotifyAddLARefreshCnt() { ++laRefreshCnt; }
    void SaveInterruptThings() override;
    void LoadInterruptThings() override;
    // The talent discount, right after the first stock.
    void GenDiscount();
};

namespace PMN_StoreKinds {
void Register();
}  // namespace PMN_StoreKinds
