#pragma once
// The one widget that shows a card wherever cards appear, with its small base face and its full
// face, and the layout cell that holds one widget and pulls it to the cell's place.
//
// The widget decides nothing about the game: it turns pointer input into eight events its
// owner binds (a handler may be empty; an empty one is skipped), animates between the faces and
// gathers the card's tips. Every time it reads comes from the unscaled clock, so it works while
// the game's time scale is 0. Every area of a face carries a UIBaseDispFrame naming the widget,
// so a ray cast over the hand finds the card from any part of it.
//
// Positions called "world" here are canvas units (the hand lives on the canvas); world-unit
// offsets of the rules are turned into canvas units through UIWorldUnit().
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TreeLook.h"
#include "game/core/GamePlayObjPool.h"
#include "game/ui_fight/cards/UIPlayerCardV3Faces.h"

class CardV3Define;
class UIPlayerCardV3;

// Canvas units per world unit (the main camera's view height over the canvas height; 100
// without a camera), and the canvas position of a UI object's pivot and its setter.
float UIWorldUnit();
eng::Vec2 UIPosOf(eng::GameObject* go);
void SetUIPos(eng::GameObject* go, eng::Vec2 canvasPos);
// The same for a caller that has just read go's canvas position (UIPosOf, nothing moved since):
// one walk up the tree fewer; a position it already has changes nothing.
void MoveUIPos(eng::GameObject* go, eng::Vec2 now, eng::Vec2 canvasPos);
// The canvas point over a world point, through the main camera (the point itself without one).
eng::Vec2 WorldToUIPos(eng::Vec2 world);
// Moves go under parent, keeping its canvas position.
void ReparentKeepUIPos(eng::GameObject* go, eng::GameObject* parent);

// An area of a card's face: the widget it belongs to.
class UIBaseDispFrame : public eng::Component {
public:
    eng::Ref<UIPlayerCardV3> BelongCard;
};

class UIPlayerCardV3 : public eng::Component,
                       public eng::IPointerEnterHandler,
                       public eng::IPointerExitHandler,
                       public eng::IPointerDownHandler,
                       public eng::IPointerUpHandler,
                       public eng::IPointerClickHandler,
                       public IPoolItem {
public:
    enum class EFullCardMethod { RightClick = 0, Hover = 1 };
    using DealOut = std::function<void(UIPlayerCardV3*, eng::PointerEventData*)>;

    std::shared_ptr<CardV3Define> CardDefine;
    eng::Ref<UIPlayerCardV3_BaseDisp> BaseDisp;
    eng::Ref<UIPlayerCardV3_FullDisp> FullDisp;
    eng::Vec2 FullDispLocalOffset{};
    bool IsFullDispDynamicY = false;
    float AnimToFullDuration = 0.2f;
    float AnimToFullDelay = 0.2f;
    float LongpressDuration = 0.6f;
    EFullCardMethod FullCardMethod = EFullCardMethod::RightClick;
    bool CanAnimToFull = true;
    bool IsNoMouseAct = false;
    eng::Ref<eng::GameObject> orgDispParent;
    eng::Ref<eng::GameObject> FullDispAtParent;
    eng::Vec2 fullDispfullSize{};
    float fullDispSmallScale = 1;
    bool isJustShowDetail = false;
    std::function<void()> OnAnimToBasicEndDo;
    // Told once when the widget goes (owners drop it from their lists).
    std::function<void(UIPlayerCardV3*)> OnDestroyDo;
    bool IsFullDispOK = false;
    DealOut OnPointerEnterDealOut, OnPointerExitDealOut, OnLeftClickDealOut, OnLeftClickUpDealOut, OnRightClickDealOut,
        OnPointerClickDealOut, OnTapDealOut, OnLongpressDealOut;
    bool isPointerIn = false;
    float pointerEnterAt = 0;
    bool IsDispFullWithTips = false;
    bool hasRunLongpressEvt = false;
    float pointerDownAt = 0;

    // Release within this long of the press, over the card, is a tap.
    static constexpr float kTapWithin = 0.4f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    // A copy's first fetch from its pool takes its look as new.
    void ReuseReset() override;
    // Gives the widget up where it was destroyed before, at the end of the frame in which
    // delaySeconds have passed: its owners are told (OnDestroyDo) and its tweens end as at a
    // destruction, then it goes back to its pool as a new copy looks and acts (its tree's look,
    // its own settings and handlers), for the next card; destroyed instead when it came from
    // no pool or its tree lost a part.
    void ReturnToPool(float delaySeconds = 0);
    // Back to the pool in this frame, for a widget fetched only to be made ready, never shown.
    void ReturnToPoolNow() {
        if (!returning) PutBack();
    }

    void Init(const std::shared_ptr<CardV3Define>& cardDefine);
    void SetOnlyShowFullDisp();
    void SwitchToBaseDisp();
    void ResumeToOrgDispParent();
    void RefreshDisp();
    void ShowOutline1() { SetPart(BaseDisp ? BaseDisp->OutlineGO1.Get() : nullptr, true); }
    void HideOutline1() { SetPart(BaseDisp ? BaseDisp->OutlineGO1.Get() : nullptr, false); }
    void ShowOutline2() { SetPart(BaseDisp ? BaseDisp->OutlineGO2.Get() : nullptr, true); }
    void HideOutline2() { SetPart(BaseDisp ? BaseDisp->OutlineGO2.Get() : nullptr, false); }
    bool IsOutline2Shown() const;
    void SetUsable(bool usable);
    bool IsUsable() const;
    void SetVineEntangled(bool entangled);
    bool IsVineEntangled() const;
    void ShowPickSelectedOutline(bool active) {
        SetPart(FullDisp ? FullDisp->PickSelectedOutline.Get() : nullptr, active);
    }
    bool IsFullDisp() const;
    eng::Vec2 GetCurrDispSize() const;
    bool IsOnDestroy() const { return isOnDestroy; }

    void AnimToFull();
    void AnimToBasic();
    void CheckDispFull();
    void CheckDispFullAndTips();
    // Gathers the card's tips and hands them to the canvas's card tip control; the pairs and
    // zone names gathered last stay readable here.
    void ShowCardTips();
    // Deactivates the canvas's card tip control.
    void HideCardTips();
    std::vector<std::pair<std::string, std::string>> LastTips;
    std::vector<std::string> LastZoneTips;
    void UnbindAllEvents();

    void RunLeftClickEvent();
    void RunRightClickEvent();
    void RunTapEvent();

    void OnPointerEnter(eng::PointerEventData& d) override;
    void OnPointerExit(eng::PointerEventData& d) override;
    // Raised by code (the swipe-up gesture): no event data.
    void OnPointerExit(eng::PointerEventData* d);
    void OnPointerDown(eng::PointerEventData& d) override;
    void OnPointerUp(eng::PointerEventData& d) override;
    void OnPointerClick(eng::PointerEventData& d) override;

private:
    static void SetPart(eng::GameObject* go, bool active) {
        if (go) go->SetActive(active);
    }
    static void Raise(const DealOut& h, UIPlayerCardV3* self, eng::PointerEventData* d) {
        if (h) h(self, d);
    }
    void KillFaceTweens();
    void PutBack();
    eng::Ref<eng::Tween> fullDispTw;
    eng::Ref<eng::Tween> fullMoveTw;
    bool isOnDestroy = false;
    bool returning = false;
    // The look and the settings of the copy as new, taken at its first fetch.
    eng::TreeLook newLook;
    struct Settings {
        eng::Vec2 FullDispLocalOffset{};
        bool IsFullDispDynamicY = false;
        float AnimToFullDuration = 0, AnimToFullDelay = 0, LongpressDuration = 0;
        EFullCardMethod FullCardMethod = EFullCardMethod::RightClick;
        bool CanAnimToFull = true, IsNoMouseAct = false, IsDispFullWithTips = false;
        eng::Ref<eng::GameObject> FullDispAtParent;
    } newSettings;
};

// A layout cell holding one widget and pulling it to the cell's place each frame.
class UIPlayerCardV3Slot : public eng::Component {
public:
    eng::Ref<UIPlayerCardV3> PlayerCardV3;
    bool EnableAdsorptionX = true;
    bool EnableAdsorptionY = true;
    float AdsorptionSpeed = 10;
    bool EnableScaleXWithCardBorder = false;
    bool EnableScaleYWithCardBorder = false;
    float CardBorderScaleAs = 1;
    eng::Vec2 CardFullDispLocalOffset{};
    bool IsFullDispDynamicY = false;

    virtual void SetPlayerCardV3(UIPlayerCardV3* card, bool withSetPos);
    void DestroyPlayerCardV3();
    // Lets the held widget go back to its pool (UIPlayerCardV3::ReturnToPool).
    void ReleasePlayerCardV3();
    void SetCardPosToSlotPos();
    void RefreshCardDispSettings();
    void StartAdsorption() { EnableAdsorptionX = EnableAdsorptionY = true; }
    void StopAdsorption() { EnableAdsorptionX = EnableAdsorptionY = false; }
    virtual void RefreshAdsorption();
    virtual void RefreshSize();
    virtual void RefreshSlotDisp() {}
    virtual void StepFrame();

    void Update() override {
        if (PlayerCardV3) StepFrame();
    }
    void OnDestroy() override { DestroyPlayerCardV3(); }
};

// The slot's template fields (the hand's slot reads them too).
void ReadSlotFields(UIPlayerCardV3Slot& c, const nlohmann::json& j, const char* rec);
// The card widget's and the slot's template readers.
void RegisterCardWidgetComponents();
