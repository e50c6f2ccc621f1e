#pragma once
// The item replacement: when a new item arrives while every backpack slot is full, it shows the
// backpack's items and the new one; the player throws away or uses up a backpack item to free its
// slot, uses the new item at once, or (when allowed) cancels. Effects that take an item away open
// it in remove mode. Every confirmation calls the caller's step, then closes; cancel does not.
// Throwing an item away with a full backpack and the talent "talV3_giveUpItemGetMoney" pays the
// talent's money once; using one up pays none. While open in a fight the map takes no input.
// UIItemV3List is a plain list of the backpack's items for other screens.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/ui_fight/cards/UIItemV3.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class ItemsV3Define;

class UIItemRmvSlot : public UIItemV3Slot {
public:
    eng::Ref<eng::GameObject> GOSelected;
    void SelectMe();
    void SetSelect(bool sl) {
        if (GOSelected) GOSelected->SetActive(sl);
    }
    void RmvConfirm();
    void UseAndRmvConfirm();
};

class UIItemRmvSelection : public eng::Component {
public:
    using ItemPtr = std::shared_ptr<ItemsV3Define>;

    eng::Ref<eng::GameObject> GOReplaceArea;
    eng::Ref<eng::Text> TxtReplaceTip;
    eng::Ref<eng::GameObject> GORemoveArea;
    eng::Ref<UIItemRmvSlot> NewItemSlot;
    std::vector<eng::Ref<UIItemRmvSlot>> BackpackItemSlots;
    eng::Ref<eng::GameObject> BPItemParent;
    eng::Ref<UIItemRmvSlot> currSelectedItem;
    eng::Ref<eng::GameObject> GOBtnCancel;
    eng::Ref<eng::GameObject> GOCurrItemInfoPad;
    eng::Ref<eng::Image> ImgItemInfoIcon;
    eng::Ref<eng::Text> TxtCurrItemName, TxtCurrItemDesc;
    eng::Ref<eng::GameObject> GOBtnUse, GOBtnRmv;
    bool newItemCanShowUse = true;
    std::function<void()> onConfirmDo, onCloseDo;
    bool orgCanOpInStage = true, orgCanViewStack = true;

    void ShowSelection(const ItemPtr& toPick, std::function<void()> onConfirm, bool canCancel,
                       std::function<void()> onClose);
    void ShowRemoving(std::function<void()> onConfirm, bool canCancel);
    void HideNewItemUseBtn();
    void SelectThisSlot(UIItemRmvSlot* slot);
    void RemoveCurrItem();
    void UseAndRemoveCurrItem();
    void UseAndRemove(const ItemPtr& item);
    void ConfirmRmvThisItem(const ItemPtr& item);
    void ConfirmRmvThisItemNotGetMoney(const ItemPtr& item);
    void CloseMe() { gameObject()->SetActive(false); }

    void OnEnable() override;
    void OnDisable() override;

private:
    UIItemRmvSlot* NewSlotCopy(const ItemPtr& item);
    void ClearShownSlots();
    void Confirm(const ItemPtr& item, bool withMoney);
};

class UIItemV3List : public eng::Component {
public:
    std::vector<eng::Ref<UIItemV3Slot>> Slots;
    eng::Ref<eng::GameObject> SlotParent;
    void InitItems();
    void OnEnable() override { InitItems(); }
};

// The canvas's replacement panel, built in code from the looks asset "UIItemRmvLooks".
UIItemRmvSelection* BuildItemRmvSelection(eng::GameObject* canvasGo);
