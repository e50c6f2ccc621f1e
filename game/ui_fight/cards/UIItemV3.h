#pragma once
// The item icon widget, used by the fight's item bar and the item lists of other screens, and the
// cell that holds one. A left click tells the owner's handler; hovering shows the canvas's item
// tip when IsShowTextTip. In a fight, a widget with a handler is tinted grey while the item cannot
// be used now (outside the player step, while cards fly or an action phase is open, or while a
// tutorial waits at another step).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace eng {
class Image;
}
class ItemsV3Define;

class UIItemV3 : public eng::Component,
                 public eng::IPointerClickHandler,
                 public eng::IPointerEnterHandler,
                 public eng::IPointerExitHandler,
                 public eng::IPointerUpHandler {
public:
    using OnClickNTF = std::function<void(UIItemV3*)>;
    static constexpr const char* kPrefab = "Prefabs/UI/UIItemV3";

    eng::Ref<eng::Image> ImgItemIcon;
    eng::Ref<eng::GameObject> UsingDispGO;
    std::shared_ptr<ItemsV3Define> ItemDefine;
    eng::Ref<eng::GameObject> TipDispParent;
    OnClickNTF OnClickDo;
    bool IsShowTextTip = true;

    void SetItemDefine(const std::shared_ptr<ItemsV3Define>& itemDefine, eng::GameObject* tipDispParent,
                       OnClickNTF onClick);
    void ShowAsUsing(bool isUsing);
    bool IsUsable() const;

    void Awake() override;
    void Update() override;
    void OnPointerClick(eng::PointerEventData& d) override;
    void OnPointerEnter(eng::PointerEventData& d) override;
    void OnPointerExit(eng::PointerEventData& d) override;
    void OnPointerUp(eng::PointerEventData& d) override;

    // The tutorial steps at which items may be used.
    static constexpr int kTutTipUseApple = 42, kTutFinish = 45;
    // No tutorial, or one at a step that lets items be used.
    static bool TutorialAllowsItems();
    // The player step with no card animation and no action phase open.
    static bool FightLetsItemsAct();
};

class UIItemV3Slot : public eng::Component {
public:
    static constexpr const char* kPrefab = "Prefabs/UI/UIItemV3Slot";

    int SlotIdx = 0;
    eng::Ref<eng::GameObject> BG;
    eng::Ref<UIItemV3> ItemInSlot;
    eng::Ref<eng::GameObject> ItemParent, ItemTipParent;

    void Awake() override;
    virtual void SetItemToSlot(const std::shared_ptr<ItemsV3Define>& item, UIItemV3::OnClickNTF onclick);
    virtual void RefreshDisp() {}
    void SetShowBG(bool shouldShow);
    void DestroyItem();
};

// The template readers of the icon and the cell.
void RegisterItemWidgetComponents();
