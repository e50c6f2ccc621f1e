#pragma once
// The card lists that take part in drag and drop, and their drop areas: a list shows one slot
// and card object per card; a drag asks the source whether the card may leave (CanTakeOut), the
// target whether it may enter (CanPutIn, which may alert), takes it out of the source
// (DeleteCard) and puts it into the target (PutInCard), whose displaced card goes back to the
// source. The warehouse and backpack lists read the game controller's stores.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/behaviour_series/BSCardStores.h"
#include "game/legacy/UIHelper.h"

namespace eng {
class ScrollRect;
class Text;
}  // namespace eng

class UICardPickContainer : public eng::Component {
public:
    std::string SlotPath = UIHelper::kCardSlot;
    std::vector<eng::Ref<UICardItemSlot>> Slots;
    eng::Ref<eng::GameObject> SlotParent, CardParent, CardDetailParent;
    eng::Ref<eng::ScrollRect> ScrollView;

    virtual UICardItemSlot* SpawnSlot();
    virtual void BindCardObjDealDetail(UIPlayerBSCardObj* cardObj);
    virtual void InitAllCards();
    virtual void DestroyAllSlots();
    // The base has none to give: "Need Inherit".
    virtual std::optional<PlayerBSCardList> GetAllCards();
    virtual void DestroySlotByCardObj(UIPlayerBSCardObj* cardObj, bool withCard);
    virtual bool DeleteCard(UIPlayerBSCardObj* cardObj);
    virtual bool CanTakeOut(UIPlayerBSCardObj*) { return false; }
    virtual bool CanPutIn(const std::shared_ptr<PlayerBSCard>&) { return false; }
    // The card that had to leave to make room, none in the base.
    virtual std::shared_ptr<PlayerBSCard> PutInCard(std::shared_ptr<PlayerBSCard> bsCard);
    virtual void OnScrollViewValueChange();
    virtual void SetThisCardParentToDetail(UIPlayerBSCardObj* card);
    virtual void ResetThisCardParent(UIPlayerBSCardObj* card);

    UICardItemSlot* CreateByBsCard(std::shared_ptr<PlayerBSCard> bsCard);
    UICardItemSlot* GetSlotByCardObj(const UIPlayerBSCardObj* cardObj) const;
    // The card objects of the slots, in order.
    std::vector<UIPlayerBSCardObj*> CardObjs() const;
    void SetScrollable(bool canScroll);
    // Parts not set are found by child name: Slots, Cards, Detail; the scroll view on the list.
    void Awake() override;
};

class UIWarehouseItemPickCtrl : public UICardPickContainer {
public:
    eng::Ref<eng::Text> TxtTotalAmt;

    void Awake() override;
    void OnEnable() override { RefreshTotalAmt(); }
    std::optional<PlayerBSCardList> GetAllCards() override;
    void InitAllCards() override;
    bool DeleteCard(UIPlayerBSCardObj* cardObj) override;
    bool CanTakeOut(UIPlayerBSCardObj*) override { return true; }
    bool CanPutIn(const std::shared_ptr<PlayerBSCard>&) override { return true; }
    std::shared_ptr<PlayerBSCard> PutInCard(std::shared_ptr<PlayerBSCard> bsCard) override;
    void RefreshTotalAmt();
};

class UIPickBackpackCtrl : public UICardPickContainer {
public:
    eng::Ref<eng::Text> TxtBackpackGrids;

    void Awake() override;
    void OnEnable() override { RefershGridsCnt(); }
    std::optional<PlayerBSCardList> GetAllCards() override;
    bool DeleteCard(UIPlayerBSCardObj* cardObj) override;
    bool CanTakeOut(UIPlayerBSCardObj*) override { return true; }
    // A full backpack refuses with "alert_tooHeavy".
    bool CanPutIn(const std::shared_ptr<PlayerBSCard>& card) override;
    std::shared_ptr<PlayerBSCard> PutInCard(std::shared_ptr<PlayerBSCard> bsCard) override;
    void RefershGridsCnt();
};

// A drop target, highlighted while a dragged card is over it.
class UIPickDragArea : public eng::Component {
public:
    eng::Ref<eng::GameObject> HoverGO;
    void Awake() override;
    void OnEnable() override { HideHover(); }
    void ShowHover();
    void HideHover();
};

// The drop area under the pointer (the event's current ray-cast hit or one of its parents),
// highlighted and kept in lastHitHover; none clears the last highlight.
UIPickDragArea* DetectDragHover(eng::PointerEventData& eventData, eng::Ref<UIPickDragArea>& lastHitHover);

void RegisterCardPickContainerComponents();
