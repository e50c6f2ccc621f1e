#pragma once
// The award items of the fight-won panel: one clickable item per reward of the fight. A click
// grants the reward and destroys the item (the awards left are the children of the panel's award
// container); the card pick, the boss artifact pick and a full item backpack open a picker first
// and keep the item until something is taken. Hovering brightens the background by HoverHLVal.
// The money item's breakdown pop-up is UIStageMoneyAwardList, one on the panel.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class LegendArtifactDefine;
class CardV3Define;
class ItemsV3Define;
enum class ECardQuality;

class UIStageAwardCategoryItem : public eng::Component,
                                 public eng::IPointerEnterHandler,
                                 public eng::IPointerExitHandler,
                                 public eng::IPointerClickHandler {
public:
    eng::Ref<eng::Image> ImgBG;
    eng::Ref<eng::Image> ImgIcon;
    eng::Ref<eng::Text> TxtContent;
    float HoverHLVal = 0.04f;

    void OnPointerEnter(eng::PointerEventData& d) override;
    void OnPointerExit(eng::PointerEventData& d) override;
    virtual void DealOnClick() {}
    void OnPointerClick(eng::PointerEventData&) override { DealOnClick(); }
    void DestroyMe();

protected:
    void SetLabel(const std::string& text);
    void SetIcon(const std::string& spritePath);
    // The item's tooltip on hover, for the items that have one.
    virtual void ShowHoverTip(bool /*show*/) {}
};

class UIStageAwardCategoryItem_LAFragGet : public UIStageAwardCategoryItem {
public:
    int amt = 0;
    void SetAmount(int amount);
    void DealOnClick() override;
};

class UIStageMoneyAwardList;

class UIStageAwardCategoryItem_MoneyPick : public UIStageAwardCategoryItem {
public:
    int amt = 0;
    eng::Ref<eng::GameObject> GOQuestion;
    void SetToGetMoney(int amount);
    void ShowQuestionBtn(bool show);
    void ShowMoneyAwardList();
    void HideMoneyAwardList();
    void DealOnClick() override;
    void OnDisable() override { HideMoneyAwardList(); }
    void OnDestroy() override { HideMoneyAwardList(); }
};

class UIStageAwardCategoryItem_LAPick : public UIStageAwardCategoryItem {
public:
    std::shared_ptr<LegendArtifactDefine> ToPickLA;
    std::function<void()> onClickOutDo;
    eng::Ref<eng::GameObject> detailDispParent;

    void SetLegendArtifact(std::shared_ptr<LegendArtifactDefine> la, std::function<void()> onClickDoOut,
                           eng::GameObject* detailParent);
    void ShowLAInfo();
    void HideLAInfo();
    void DealOnClick() override;

protected:
    void ShowHoverTip(bool show) override { show ? ShowLAInfo() : HideLAInfo(); }
};

class UIStageAwardCategoryItem_LAPickN : public UIStageAwardCategoryItem {
public:
    std::vector<std::shared_ptr<LegendArtifactDefine>> laList;
    void SetLAList(std::vector<std::shared_ptr<LegendArtifactDefine>> list) { laList = std::move(list); }
    void TakeLA(const std::shared_ptr<LegendArtifactDefine>& la);
    void OnEnable() override;
    void DealOnClick() override;
};

class UIStageAwardCategoryItem_CardPick : public UIStageAwardCategoryItem {
public:
    using CardPtr = std::shared_ptr<CardV3Define>;
    std::vector<CardPtr> cards;  // the current offer
    int cardRefreshTimes = 0;

    // The refresh count starts at 0 once: a panel opened again for the same fight keeps it.
    void Awake() override { cardRefreshTimes = 0; }
    void OnEnable() override;
    // Draws the offer: Legend only after a boss, Normal and Advanced in chapter 1, else any.
    void RunInitToPickCards(int cardToPickAmt);
    void ShowCardsToPick();
    void ShowCardRefreshBtn();
    int GetRefreshPrice() const;
    void DoRefreshCardAward();
    void TakeCard(const CardPtr& card);
    const std::vector<CardPtr>& Cards() const { return cards; }
    void DealOnClick() override;

private:
    void InitToPickCards(int n, const std::vector<ECardQuality>* qualityFilters);
};

class UIStageAwardCategoryItem_ItemPick : public UIStageAwardCategoryItem {
public:
    std::shared_ptr<ItemsV3Define> ToPickItem;
    eng::Ref<eng::GameObject> detailDispParent;

    void SetItem(std::shared_ptr<ItemsV3Define> toPick, eng::GameObject* detailParent);
    void TakeItem();
    void ShowItemInfo();
    void HideItemInfo();
    void DealOnClick() override;

protected:
    void ShowHoverTip(bool show) override { show ? ShowItemInfo() : HideItemInfo(); }
};

class UIStageAwardCategoryItem_SoulOrbsPick : public UIStageAwardCategoryItem {
public:
    int Amt = 0;
    void SetAmount(int amount);
    void DealOnClick() override;
};

class UIStageMoneyAwardList_Row : public eng::Component {
public:
    eng::Ref<eng::Text> TxtTitle, TxtVal;
    void Show(const std::string& txt, int val);
};

// The money breakdown: the four fixed kinds always, then the other recorded kinds in the
// record's order, and the total; while shown it follows the mouse.
class UIStageMoneyAwardList : public eng::Component {
public:
    eng::Ref<UIStageMoneyAwardList_Row> RowTemplate;
    eng::Ref<eng::GameObject> RowParent;
    eng::Ref<eng::Text> TxtTotalVal;

    void ShowList();
    void HideMe() { gameObject()->SetActive(false); }
    void Update() override;
    // The rows shown, in order.
    std::vector<UIStageMoneyAwardList_Row*> Rows() const;
};
