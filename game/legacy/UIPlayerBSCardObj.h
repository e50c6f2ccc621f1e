#pragma once
// The on-screen behaviour-series card: a small face for slots, lists and hands, and a detail
// face with the description that grows out of it (right click, or hover in Hover mode) and
// shrinks back. The widget never acts on the card: it draws it and reports pointer and drag
// events through replaceable callbacks to the screen that owns it. Template parts are found by
// child name when a face wakes (BG, CategoryIcon, CategoryName, Icon, Name, APParent, Props,
// Outline, Unusable, Desc; BasicDisp and DetailDisp under the card).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace eng {
class Image;
class Text;
class Tween;
}  // namespace eng
class PlayerBSCard;

class UIPlayerBSCardPropItem : public eng::Component {
public:
    eng::Ref<eng::Text> TxtPropVal;
    void Awake() override;
};

// The property rows, one child each, named "AttProp", "RngProp", "ShieldProp", "RegenHPProp",
// "RegenAPProp".
class UIPlayerBSCardPropItemCtrl : public eng::Component {
public:
    void ResetAllHide();
    // A missing row, or a child without a row component, is skipped.
    void ShowAndSetProp(const std::string& propChildName, const std::string& valStr);
};

class UIPlayerBSCardBasic : public eng::Component {
public:
    std::shared_ptr<PlayerBSCard> BSCard;
    std::string BGCardBase = "Sprites/UI/Card/";
    eng::Ref<eng::Image> ImgBG, ImgCategoryIcon, ImgIcon;
    eng::Ref<eng::Text> TxtCategoryName, TxtCardName;
    eng::Ref<eng::GameObject> APParent;
    eng::Ref<UIPlayerBSCardPropItemCtrl> PropItemCtrl;
    eng::Ref<eng::GameObject> OutlineGO, UnusableDispGO;

    void Awake() override { ResolveParts(); }
    void OnDestroy() override;
    // The parts by child name; also run by Init, as a face made inactive has not woken yet.
    virtual void ResolveParts();
    virtual void Init(std::shared_ptr<PlayerBSCard> data);
    // Background, category icon and text by the card's class or kind.
    virtual void RefreshCardBaseDisp();
    // Name, picture, pips and property rows.
    virtual void RefreshCardContentDisp();
    void ShowOutline();
    void HideOutline();
    void ShowUnusable();
    void HideUnusable();
};

class UIPlayerBSCardDetail : public UIPlayerBSCardBasic {
public:
    eng::Ref<eng::Text> TxtDesc;
    void ResolveParts() override;
    void Init(std::shared_ptr<PlayerBSCard> data) override;
    void RefreshCardContentDisp() override;
};

class UIPlayerBSCardObj : public eng::Component,
                          public eng::IPointerEnterHandler,
                          public eng::IPointerExitHandler,
                          public eng::IPointerClickHandler,
                          public eng::IPointerDownHandler,
                          public eng::IPointerUpHandler,
                          public eng::IBeginDragHandler,
                          public eng::IDragHandler,
                          public eng::IEndDragHandler {
public:
    enum class EFullCardMethod { RightClick = 0, Hover = 1 };
    using DealOut = std::function<void(UIPlayerBSCardObj*, eng::PointerEventData&)>;
    using DealObjOut = std::function<void(UIPlayerBSCardObj*)>;

    eng::Ref<UIPlayerBSCardBasic> BasicDisp;
    eng::Ref<UIPlayerBSCardDetail> DetailDisp;
    float ShowDetailAnimDuration = 0.5f;
    bool CanChangeDisp = true;
    eng::Vec2 detailFullSize{};
    float detailSmallScale = 1;
    eng::Ref<eng::Tween> detailTw;
    EFullCardMethod FullCardMethod = EFullCardMethod::RightClick;
    bool isJustShowDetail = false;

    DealOut OnHovering, OnLeaveHover, OnLeftClick, OnRightClick, OnLeftPointerDown, OnRightPointerDown,
        OnLeftPointerUp, OnRightPointerUp, OnBeginDragOut, OnDragOut, OnEndDragOut;
    DealObjOut OnShowDetailStart, OnShowDetailEnd, OnReturnBasicStart, OnReturnBasicEnd;

    void Awake() override;
    void OnDestroy() override;
    void Init(std::shared_ptr<PlayerBSCard> data);
    void SwitchToBasic();
    void AnimToDetail();
    void AnimToBasic();
    void OnShowDetailAnimEnd();
    void OnReturnToBasicEnd();
    bool IsDetailDisp() const;
    void SetJustShowAsDetail();
    void CleanAllOutDeal();

    void OnPointerEnter(eng::PointerEventData& e) override;
    void OnPointerExit(eng::PointerEventData& e) override;
    void OnPointerClick(eng::PointerEventData& e) override;
    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;
    void OnBeginDrag(eng::PointerEventData& e) override;
    void OnDrag(eng::PointerEventData& e) override;
    void OnEndDrag(eng::PointerEventData& e) override;

    static void RegisterComponents();

private:
    // The detail face's end point: the small face's canvas point kept w/1.8 and h/1.8 inside
    // the canvas's edges.
    eng::Vec2 SafeDetailPoint() const;
    // The small face hidden, the detail face shown, its running scale cancelled.
    eng::GameObject* ShowDetailFace();
    void MoveDetailFaceTo(eng::Vec2 canvasPoint);
    void Raise(const DealOut& out, eng::PointerEventData& e);
    void Raise(const DealObjOut& out);
};
