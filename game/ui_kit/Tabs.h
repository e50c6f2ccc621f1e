/*
 * Lets one entry out of several be the selected one: a controller holds the list and a
 * CurrentSelected reference, while each entry keeps its own State. Selection thus lives in two
 * places, and code that changes one must keep the other in step. Both controllers load through a
 * virtual ReloadAllHeads, called from Start in UITabCtrl and from Awake in UITabGroupCtrl. Outside
 * code hooks in through std::function members, which start empty.
 */
#pragma once
// Tabs in two generations: the head-based UITabCtrl with its UITabHead, and the button-based
// UITab grouped by UITabGroupCtrl. A selected UITab tapped again runs only DealOnTabSelectAgain;
// a group with SelectDefaultOnEnabled selects its default tab, with its full first-select work,
// each time it is enabled.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/Widgets.h"

namespace eng {
class Image;
class Sprite;
}  // namespace eng

class UITabHead;

class UITabCtrl : public eng::Component {
public:
    eng::Ref<eng::GameObject> HeadItemParent;
    std::vector<eng::Ref<UITabHead>> TabHeads;
    eng::Ref<UITabHead> CurrentSelected;
    // Calling an empty std::function throws, so each of these needs a test before the call.
    std::function<void()> OnSelectedAgainDo, OnSelectedDoOut;

    // The call is virtual, so an override of ReloadAllHeads takes effect here; a subclass that
    // overrides Start must call this one or load the heads itself.
    void Start() override { ReloadAllHeads(); }
    virtual void ReloadAllHeads();
    virtual void DestroyAllHeads();
    virtual void OnHeadSelected(UITabHead* head);
    virtual void OnHeadSelectedDo(UITabHead* head);
    virtual void OnHeadSelectedAgainDo();
};

class UITabHead : public eng::Component, public eng::IPointerEnterHandler, public eng::IPointerExitHandler {
public:
    enum class EState { Unselected = 0, Selected = 1 };
    eng::Ref<eng::Image> OnSelectImage, OnHoverImage, OnUnselectImage;
    eng::Ref<eng::Button> ButtProp;
    bool SetImgToBtn = false;
    EState State = EState::Unselected;

    void Awake() override;
    virtual void Select();
    virtual void Unselect();
    virtual void RunTabEffect();
    virtual void RunTabSelectAgainEffect();
    void OnPointerEnter(eng::PointerEventData&) override;
    void OnPointerExit(eng::PointerEventData&) override;
};

// Declared ahead because the callback type below names UITab before the class is defined.
class UITab;
using UITabActNTF = std::function<void(UITab*)>;

class UITab : public eng::Button {
public:
    enum class EState { Unselected = 0, Selected = 1 };
    EState State = EState::Unselected;
    std::shared_ptr<eng::Sprite> defaultSprite;
    eng::Color defaultSpriteColor = eng::Color::White();
    std::shared_ptr<eng::Sprite> OnSelectSprite;
    eng::Color OnSelectColor = eng::Color::White();
    std::string NameKey;
    std::vector<eng::Ref<eng::GameObject>> UnselectToShowList, SelectToShowList, HoverToShowList;
    // Lists, so several listeners can be added side by side, while assigning OnSelectFirstDealOut
    // replaces whatever it held.
    std::vector<std::function<void()>> OnSelectEvents, OnUnselectEvents;
    UITabActNTF OnSelectFirstDealOut;

    void Awake() override;
    void OnPointerEnter(eng::PointerEventData&) override;
    void OnPointerExit(eng::PointerEventData&) override;

    void SelectTab();
    void ReDoSelectTab();
    void UnselectTab();
    void SetAllShowThingsDisp(bool active);
    void HideHoverThings();
    virtual void RefreshDisp();
    // An empty hook, so an override has no base work to call.
    virtual void DealOnTabSelect() {}
    virtual void DealOnTabSelectAgain() {}

private:
    eng::Image* TabImage() const;
};

class UITabGroupCtrl : public eng::Component {
public:
    eng::Ref<eng::GameObject> TabItemParent;
    std::vector<eng::Ref<UITab>> Tabs;
    eng::Ref<UITab> CurrentSelected;
    // Zero-based: a value of 2 needs at least three tabs.
    int DefaultSelectIdx = 0;
    bool SelectDefaultOnEnabled = true;

    void Awake() override { ReloadAllHeads(); }
    void OnEnable() override;
    void OnDisable() override;
    // Virtual, so a subclass can work out the index at run time and leave the field alone.
    virtual int GetDefaultShowIdx() { return DefaultSelectIdx; }
    // Fewer tabs than the default index needs: one error line, and no tab is selected.
    virtual void ReloadAllHeads();
    void AddTab(UITab* tab);
    void DestroyAllTabs();
    void RcvThisTabSelected(UITab* tab);
    void RefreshAllTabsDisp();
    void RedoCurrentSelect();

private:
    UITab* DefaultTab();
};
