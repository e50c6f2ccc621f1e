#pragma once
// The older award screens of behaviour-series cards: the award pad (a money award and card
// awards flying out of their dropper, each taken or skipped on its own), the drop-confirm queue
// (drops of a fight shown one at a time), and the stage-award pick (one of the cards produced
// for a won stage into the backpack or the warehouse). Nothing opens them in a run.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/EventSystem.h"
#include "game/map/StageGenRecords.h"

namespace eng {
class Text;
}
class OnFloorThing;
class PlayerBSCard;
class UIPlayerBSCardObj;

// One award on the pad.
class UIAwardItem : public eng::Component {
public:
    std::function<void()> OnCloseDoOut;

    // Shown at posStart with uniform scale initScale; after delay it scales to 1 and moves to
    // posEnd, both over duration.
    void StartAnim(eng::Vec2 posStart, eng::Vec2 posEnd, float duration, float delay, float initScale);
    void InvokeOnCloseDoOut();

protected:
    // Destroyed at once, then OnCloseDoOut, which may outlive the award.
    void CloseAndDestroy();
};

class UIMoneyAwardItem : public UIAwardItem {
public:
    eng::Ref<eng::Text> TxtMoneyVal;
    int toGetMoney = 0;

    void Awake() override;
    void SetToGetMoney(int toGetAmt);
    // The run gains the amount, then the award closes.
    void TakeThis();
};

class UICardAwardItem : public UIAwardItem {
public:
    eng::Ref<UIPlayerBSCardObj> CardObj;
    eng::Ref<eng::GameObject> CardParent;
    eng::Ref<eng::Text> TxtBackpackGrids;
    eng::Ref<eng::GameObject> BtnPutToDrawArea, BtnPutToBackpack, BtnPutToWarehouse;
    std::shared_ptr<PlayerBSCard> Card;

    void Awake() override;
    // Made from the key; a key that makes no card is one error line and an award without card.
    void ShowCard(const std::string& cardKey);
    void RefreshBackpackCapacity();
    // The draw area takes nothing, so its button is never shown.
    void TakeToDrawArea() {}
    // A full backpack keeps the award with "alert_tooHeavy".
    void TakeToBackpack();
    void TakeToWarehouse();
    void Skip();
    void CloseMe();
};

class UIAwardsPickCtrl : public eng::Component {
public:
    static constexpr const char* kMoneyAward = "Prefabs/UI/UIMoneyAwardItem";
    static constexpr const char* kCardAward = "Prefabs/UI/UICardAwardItem";

    eng::Ref<eng::GameObject> PosGOTemplate, AwardItemPosParent, AwardItemsParent;
    std::vector<eng::Ref<UIAwardItem>> AwardItems;
    float ShowCardDuration = 0.5f;
    float ShowInterval = 0.1f;
    eng::Ref<eng::Text> TxtDropBy;
    std::function<void()> OnDisabledDoOut;
    eng::Vec2 animStartPos{};
    bool showAnim = false;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    // The money award first (when moneyAmt > 0), then one card award per key, flying in from the
    // dropper's position one ShowInterval after another.
    void ShowAwards(const std::vector<std::string>& cardKeys, int moneyAmt, OnFloorThing* oftDropper,
                    const std::string& outDropByInfo);
    void CheckOnAwardClosed();
    void CleanAll();
    eng::GameObject* MakeANewPos();

private:
    void PlayFlyIn();
};

// One drop to confirm.
class UIPickCardConfirm : public eng::Component {
public:
    eng::Ref<eng::GameObject> DispGO;
    float FadeInDuration = 0.3f;
    eng::Ref<UIPlayerBSCardObj> CardObj;
    eng::Ref<eng::GameObject> CardParent;
    eng::Ref<eng::Text> TxtDropBy, TxtBackpackGrids;
    std::function<void()> OnClosed;
    std::shared_ptr<PlayerBSCard> Card;

    void Awake() override;
    // A key that makes no card closes the confirm.
    void ShowCard(const DropCardInfo& cardInfo);
    void TakeToWarehouse();
    // The draw area takes nothing.
    void TakeToDrawArea() {}
    void Skip() { CloseMe(); }
    // OnClosed, then the confirm goes at the end of the frame.
    void CloseMe();
};

// Shows the queued drops one at a time, in the order they were sent.
class UIPickCardConfirmCtrl : public eng::Component {
public:
    std::deque<DropCardInfo> toConfirmDrop;
    eng::Ref<UIPickCardConfirm> PickCardConfirm_template;
    eng::Ref<UIPickCardConfirm> RunningPickCardConfirm;

    std::deque<DropCardInfo>& ToConfirmDrop() { return toConfirmDrop; }
    void SendDropCardToConfirm(const DropCardInfo& cardInfo) { toConfirmDrop.push_back(cardInfo); }
    void CheckAndPop();
    bool ShouldEndNow() const { return toConfirmDrop.empty() && !RunningPickCardConfirm; }

    void OnEnable() override;
    void Update() override { CheckAndPop(); }
};

// The cards produced for a won stage; the player selects one and puts it away.
class UIStageAwardCardPickCtrl : public eng::Component {
public:
    int PickAmt = 3;
    eng::Ref<eng::GameObject> SlotsParent, CardParent;
    eng::Ref<eng::Text> TxtBPGrids;
    std::vector<eng::Ref<UIPlayerBSCardObj>> cardObjList;
    eng::Ref<UIPlayerBSCardObj> currSelect;
    std::function<void()> OnClosed;

    // Nothing shown without the chapter's stage-win drop configuration or without a roll.
    void ShowStageAwardCards();
    void OnSomeCardSelected(UIPlayerBSCardObj* card, eng::PointerEventData& eventData);
    void PutToBackpack();
    void PutToWarehouse();
    void CloseMe();
    void DestroyAll();
};

void RegisterOlderAwardScreenComponents();
