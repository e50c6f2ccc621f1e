#pragma once
// The loadout before a stage: behaviour-series cards dragged between the warehouse, the backpack
// and the three equipment slots. The card lists taking part in drag and drop share one contract:
// CanTakeOut asks the source, CanPutIn the target (it may show an alert), DeleteCard takes the
// card out of the source, PutInCard adds it to the target and answers a card the target had to
// let go of, which goes back to the source. The shoe and the weapon may not leave their slots.
// Only the drag-and-drop shop opens this panel, and nothing opens that shop.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/legacy/UIHelper.h"
#include "game/ui_kit/UIPanel.h"

namespace eng {
class GridLayoutGroup;
class ScrollRect;
class Text;
}  // namespace eng
class PlayerBSCard;
class UIPlayerBSCardObj;

class UICardEQPItemSlot : public UICardItemSlot {
public:
    eng::Ref<eng::Text> TxtEQPTitle;
    std::string EQPTxtKey;
    void SetCardGO(UIPlayerBSCardObj* cardObj) override { UICardItemSlot::SetCardGO(cardObj); }
};

// A background cell of the backpack grid (children "Free" and "Invalid").
class UIBackpackSlotDisp : public eng::Component {
public:
    eng::Ref<eng::GameObject> FreeSlotGO, InvalidSlotGO;
    void Awake() override;
};

class UICardPickContainer : public eng::Component {
public:
    using CardPtr = std::shared_ptr<PlayerBSCard>;

    std::string SlotPath = UIHelper::kCardSlot;
    std::vector<eng::Ref<UICardItemSlot>> Slots;
    eng::Ref<eng::GameObject> SlotParent, CardParent, CardDetailParent;
    eng::Ref<eng::ScrollRect> ScrollView;

    // Binds OnScrollViewValueChange to the list's scrolling.
    void Start() override;
    virtual UICardItemSlot* SpawnSlot();
    virtual void BindCardObjDealDetail(UIPlayerBSCardObj* cardObj);
    virtual void InitAllCards();
    virtual void DestroyAllSlots();
    // The base logs "Need Inherit" and lists nothing.
    virtual std::vector<CardPtr> GetAllCards();
    virtual void DestroySlotByCardObj(UIPlayerBSCardObj* cardObj, bool withCard);
    virtual bool DeleteCard(UIPlayerBSCardObj* cardObj);
    virtual bool CanTakeOut(UIPlayerBSCardObj* cardObj);
    virtual bool CanPutIn(const CardPtr& bsCard);
    virtual CardPtr PutInCard(CardPtr bsCard);
    virtual void OnScrollViewValueChange();
    virtual void SetThisCardParentToDetail(UIPlayerBSCardObj* card);
    virtual void ResetThisCardParent(UIPlayerBSCardObj* card);
    UICardItemSlot* CreateByBsCard(CardPtr bsCard);
    UICardItemSlot* GetSlotByCardObj(const UIPlayerBSCardObj* cardObj) const;
    void SetScrollOn(bool on);
};

class UIWarehouseItemPickCtrl : public UICardPickContainer {
public:
    eng::Ref<eng::Text> TxtTotalAmt;
    void OnEnable() override { RefreshTotalAmt(); }
    std::vector<CardPtr> GetAllCards() override;
    bool DeleteCard(UIPlayerBSCardObj* cardObj) override;
    bool CanTakeOut(UIPlayerBSCardObj*) override { return true; }
    bool CanPutIn(const CardPtr&) override { return true; }
    CardPtr PutInCard(CardPtr bsCard) override;
    void RefreshTotalAmt();
};

class UIPickBackpackCtrl : public UICardPickContainer {
public:
    static constexpr const char* kCellTemplate = "Prefabs/UI/UIBackpackSlotDisp";
    eng::Ref<eng::Text> TxtBackpackGrids;
    eng::Ref<eng::GridLayoutGroup> GridSlotGLG;
    void OnEnable() override;
    std::vector<CardPtr> GetAllCards() override;
    bool DeleteCard(UIPlayerBSCardObj* cardObj) override;
    bool CanTakeOut(UIPlayerBSCardObj*) override { return true; }
    // A full backpack refuses with "alert_tooHeavy".
    bool CanPutIn(const CardPtr& bsCard) override;
    CardPtr PutInCard(CardPtr bsCard) override;
    void BuildBackpackSlots();
    void RefershGridsCnt();
};

class UIEQPPickCtrl : public UICardPickContainer {
public:
    eng::Ref<UICardEQPItemSlot> SlotShoe, SlotWeapon, SlotArmor;
    void InitAllCards() override;
    std::vector<CardPtr> GetAllCards() override { return {}; }
    void DestroyAllSlots() override {}
    void DestroySlotByCardObj(UIPlayerBSCardObj*, bool) override {}
    bool DeleteCard(UIPlayerBSCardObj* cardObj) override;
    // The shoe and the weapon stay ("alert_mustEqpShoe", "alert_mustEqpWeapon").
    bool CanTakeOut(UIPlayerBSCardObj* cardObj) override;
    bool CanPutIn(const CardPtr&) override { return true; }
    CardPtr PutInCard(CardPtr bsCard) override;

private:
    void ShowInSlot(UICardEQPItemSlot* slot, CardPtr card);
};

class UIPickDragArea : public eng::Component {
public:
    eng::Ref<eng::GameObject> HoverGO;
    void OnEnable() override { HideHover(); }
    void ShowHover();
    void HideHover();
};

class UIPickDragLayerCtrl : public eng::Component {
public:
    eng::Ref<UIPickDragArea> AreaWarehouse, AreaTrashCan, AreaEQPShoe, AreaEQPWeapon, AreaEQPArmor, AreaBackpack;
    eng::Ref<UIPickDragArea> DragStartArea;
    eng::Ref<eng::GameObject> CardParent;
    eng::Ref<UIPickDragArea> lastHitHover;

    void ShowDragFromWarehouse(UIPlayerBSCardObj* card);
    void ShowDragFromBackpack(UIPlayerBSCardObj* card);
    void ShowDragFromEQP(UIPlayerBSCardObj* card);
    void DetectCardTypeAndShowArea(UIPlayerBSCardObj* card);
    UIPickDragArea* DetectDragHover(UIPlayerBSCardObj* card, eng::PointerEventData& e);
    // The equipment area of the card's kind, or null.
    UIPickDragArea* EQPAreaOf(UIPlayerBSCardObj* card) const;

private:
    // From the warehouse or the backpack: the source's area hidden, the other list's shown.
    void ShowDragFromList(UIPlayerBSCardObj* card, UIPickDragArea* from, UIPickDragArea* to);
};

class UIPickBeforeStageStart : public UIPanel {
public:
    eng::Ref<UIWarehouseItemPickCtrl> WarehouseItemPickCtrl;
    eng::Ref<UIEQPPickCtrl> EQPPickCtrl;
    eng::Ref<UIPickBackpackCtrl> PickBackpackCtrl;
    eng::Ref<UIPickDragLayerCtrl> PickDragLayerCtrl;
    eng::Ref<UIPlayerBSCardObj> currDragingCard;

    void OnEnable() override;
    void OnBeginDragBaseDo(UIPlayerBSCardObj* card);
    void OnWarehouseCardBeginDrag(UIPlayerBSCardObj* card, eng::PointerEventData& e);
    void OnBackpackCardBeginDrag(UIPlayerBSCardObj* card, eng::PointerEventData& e);
    void OnEQPCardBeginDrag(UIPlayerBSCardObj* card, eng::PointerEventData& e);
    void OnCardDrag(UIPlayerBSCardObj* card, eng::PointerEventData& e);
    void OnCardEndDrag(UIPlayerBSCardObj* card, eng::PointerEventData& e);
    void BindAllWarehouseItemDragDeal();
    void BindAllBackpackItemDragDeal();
    void BindAllEQPItemDragDeal();
    void OpenRemoveConfirm() {}
    void ConfirmRemove();

private:
    UICardPickContainer* ContainerOfArea(const UIPickDragArea* area) const;
    void BindDrag(UICardPickContainer* list, void (UIPickBeforeStageStart::*begin)(UIPlayerBSCardObj*, eng::PointerEventData&));
    void AfterBeginDrag(UICardPickContainer* source);
};

class UIConfirmRemoveCard : public eng::Component {
public:
    eng::Ref<eng::GameObject> CardParent;
    std::function<void()> OnConfirm;

    // The card shown before is cleared first.
    void ShowConfirm(std::shared_ptr<PlayerBSCard> card);
    void Cancel();
    void Confirm();
};

void RegisterLoadoutComponents();
