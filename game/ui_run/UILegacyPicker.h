/*
 * Splits the work between a button base, which handles hover, click and removal, and derived kinds
 * that each hold one payload and override OnClickDo to grant it. UILegacyPicker clones the
 * matching template for each part and then leaves the button to itself. A button ends through
 * OnFinishDestroy, and the panel learns what is left by asking Pickers.
 */
#pragma once
// The legacy node's panel: one picker button per part of the node's result (an artifact, an
// item, fragments, money, soul orbs, one card of several), each granting its part when clicked
// and then removing itself. Leaving with parts left asks first; the panel's disabling ends the
// node's visit.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/core/KeyDescParam.h"
#include "game/run/PMN_Legacy.h"
#include "game/ui_kit/UIPanel.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class LegendArtifactDefine;
class ItemsV3Define;
class CardV3Define;

class UIPickerBtn : public eng::Component,
                    public eng::IPointerEnterHandler,
                    public eng::IPointerExitHandler,
                    public eng::IPointerClickHandler {
public:
    eng::Ref<eng::Image> ImgBG;
    // Added to each colour channel of ImgBG on enter and taken off on exit; changing it while
    // hovered leaves the colour shifted.
    float HoverHLVal = 0.04f;
    eng::Ref<eng::GameObject> TipDispParent;
    // Run once by OnFinishDestroy and then cleared; may be empty.
    std::function<void()> onFinishDo;
    // Translation keys; the tip needs both to be set.
    std::string onHoverTipKey, onHoverTipDescKey;
    std::vector<KeyDescParam> extraTips;

    void OnPointerEnter(eng::PointerEventData& d) override;
    void OnPointerExit(eng::PointerEventData& d) override;
    void OnPointerClick(eng::PointerEventData& d) override;
    // An override must reach OnFinishDestroy once its part is granted, or the button stays and can
    // grant again.
    virtual void OnClickDo() {}
    void ShowItemInfo();
    void HideItemInfo();
    void OnFinishDestroy();
};

class UIPickerLA : public UIPickerBtn {
public:
    std::shared_ptr<LegendArtifactDefine> laDefine;
    eng::Ref<eng::Image> ImgIcon;
    eng::Ref<eng::Text> TxtName;
    void SetLA(const std::string& laKey, std::function<void()> onFinish);
    void OnClickDo() override;
};

class UIPickerItem : public UIPickerBtn {
public:
    std::shared_ptr<ItemsV3Define> itemDefine;
    eng::Ref<eng::Image> ImgIcon;
    eng::Ref<eng::Text> TxtItemName;
    void SetItem(const std::string& itemKey, std::function<void()> onFinish);
    void OnClickDo() override;
    // Called directly when a slot is free, or from the replace screen's callback, which must have
    // made room by then.
    void TakeItem();
};

class UIPickerLAFrag : public UIPickerBtn {
public:
    int amountToGet = 0;
    eng::Ref<eng::Text> TxtAmount;
    void SetAmount(int amount, std::function<void()> onFinish);
    void OnClickDo() override;
};

class UIPickerMoney : public UIPickerBtn {
public:
    int moneyToGet = 0;
    eng::Ref<eng::Text> TxtMoney;
    void SetAmount(int money, std::function<void()> onFinish);
    void OnClickDo() override;
};

class UIPickerSoulOrbs : public UIPickerBtn {
public:
    int amountToGet = 0;
    eng::Ref<eng::Text> TxtAmount;
    void SetAmount(int amount, std::function<void()> onFinish);
    void OnClickDo() override;
};

class UIPickerOneOfNCard : public UIPickerBtn {
public:
    // Has to stay unchanged while the pick screen uses it, since OnClickDo passes its address.
    std::vector<std::shared_ptr<CardV3Define>> cardsList;
    void SetCards(std::vector<std::shared_ptr<CardV3Define>> cards, std::function<void()> onFinish);
    void OnClickDo() override;
    void TakeCard(const std::shared_ptr<CardV3Define>& card);
};

class UILegacyPicker : public UIPanel {
public:
    eng::Ref<UIPickerItem> PickerItemTemplate;
    eng::Ref<UIPickerLA> PickerLATemplate;
    eng::Ref<UIPickerLAFrag> PickerLAFragTemplate;
    eng::Ref<UIPickerMoney> PickerMoneyTemplate;
    eng::Ref<UIPickerOneOfNCard> PickerOneOfNCardTemplate;
    eng::Ref<UIPickerSoulOrbs> PickerSoulOrbsTemplate;
    // GenPickers clears all children of this object, so it should hold nothing but the buttons.
    eng::Ref<eng::GameObject> PickerBtnParent;

    // Can be called again: the old buttons are dropped and the new ones built from lr alone.
    void GenPickers(const PMN_Legacy::LegacyResult& lr);
    // The picker buttons left, in display order.
    std::vector<UIPickerBtn*> Pickers() const;
    void Leave();
    void OpenBackpack();
    void OnDisable() override;
};
