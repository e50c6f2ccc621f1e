#pragma once
// The fight panel's item bar: one slot per backpack slot, kept in line with the run's backpack,
// and the use of an item. A tap opens the use tip (the item's texts and, when it can be used now,
// a use button); using it runs it at once when it needs no target, or selects it so that the
// player aims it on the map.
//
// Promises: every refusal keeps the item in its slot, and a refused use counts nowhere; an item
// used once adds one to the stage's use counter and one to the run's, and "ACH_USE_3ITEMS" is
// unlocked by the use that brings the stage's count to exactly three. The no-move and filter
// refusals come before the item's run effect, so a refused item has not acted.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

class ItemsV3Define;
class CardV3Define;
class UIItemV3;
class UIItemV3Slot;
class UIKeyDescTip;

class UIItemUseTipPanel : public eng::Component {
public:
    eng::Ref<eng::GameObject> PosParent, ItemTipParent;
    eng::Ref<UIKeyDescTip> KeyDescTipTemplate;
    eng::Ref<eng::GameObject> GOUseBtn;
    eng::Ref<UIItemV3> currUIItem;

    void ShowUseTip(UIItemV3* uiItem);
    void ConfirmUse();
    void CloseMe() { gameObject()->SetActive(false); }
    // Whether the use button may show for the item now.
    static bool CanOfferUse(const ItemsV3Define& item);
};

class UIItemV3UsageCtrl : public eng::Component {
public:
    std::vector<eng::Ref<UIItemV3Slot>> Slots;
    eng::Ref<eng::GameObject> SlotParent;
    eng::Ref<UIItemUseTipPanel> UseTipPanel;

    UIItemV3* CurrUsingItem() const { return currUsingItem.Get(); }
    void InitItems();
    void RefreshSlots();
    bool IsAnyItemUsing() const { return static_cast<bool>(currUsingItem); }
    std::shared_ptr<CardV3Define> GetCardDefineInUsingItem() const;
    void UnselectCurrItem(bool withRefreshToDoAct);
    void RemoveCurrUsingItem();
    void RemoveTheItem(const ItemsV3Define& itemDef);
    void TapItem(UIItemV3* item);
    void ClickedItem(UIItemV3* item);
    void UseItemDirectly(UIItemV3* item);
    // counted: the item acted (a refusal ends the use without counting it).
    void OnItemUseEnd(bool counted = true);

private:
    UIItemV3Slot* SlotHolding(const UIItemV3* item) const;
    void RefuseDirectUse(const std::string& tip);
    eng::Ref<UIItemV3> currUsingItem;
};

// The bar and its use tip under the fight panel, built in code from the looks asset
// "UIItemBarLooks".
UIItemV3UsageCtrl* BuildItemBar(eng::GameObject* panelGo);
