#pragma once
// The hand's slot: holds one card widget, pulls it to its place, widens while hovered, shows a
// mark under a selected card and carries the card lock. A lock keeps its card over the turn's
// end; the run pays for a lock once, at the first turn end it is locked, however long it stays.
// A hidden lock never counts as locked.
#include "engine/core/GameObject.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"

class UICardPlayCtrlV3;

class UIPlayHandCardLock : public eng::Component {
public:
    bool Locked = false;
    eng::Ref<eng::GameObject> Btn;
    eng::Ref<eng::GameObject> LockGO;
    eng::Ref<eng::GameObject> UnlockGO;
    eng::Ref<UICardPlayCtrlV3> Hand;
    bool isUsed = false;

    void Awake() override;
    bool IsLocked() const { return gameObject()->activeInHierarchy() && Locked; }
    void SetLock();
    void SetUnlock();
    bool IsAnyCardCanLock() const;
    void CheckAndSwitch();
    void MarkAsUsed() { isUsed = true; }
    bool IsUsed() const { return isUsed; }
};

class UIPlayerCardV3Slot_PlayUI : public UIPlayerCardV3Slot {
public:
    eng::Ref<eng::GameObject> CardSelectTipGO;
    float OnHoverSlotScale = 0.6f;
    float LockYOffset = 1.2f;  // world units
    eng::Ref<UIPlayHandCardLock> HandCardLock;
    eng::Ref<UICardPlayCtrlV3> Hand;

    void Awake() override;
    void SetPlayerCardV3(UIPlayerCardV3* card, bool withSetPos) override;
    void RefreshSize() override;
    void RefreshSlotDisp() override;
    void StepFrame() override;
    void SetOnHover(bool hovered) { CardBorderScaleAs = hovered ? OnHoverSlotScale : 1; }
    void SetSelectStatus(bool selected);
    bool IsSelected() const { return !EnableAdsorptionY; }
    void DealOnCardResumeToBasic();
    void ShowCardLock();
    void HideCardLockIfNotUsing();
    bool IsLocked() const { return HandCardLock && HandCardLock->IsLocked(); }
};

void RegisterHandSlotComponents();
