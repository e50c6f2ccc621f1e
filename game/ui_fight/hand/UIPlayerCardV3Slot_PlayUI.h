#pragma once
// The hand's slot: holds one card widget, pulls it to its place, widens while hovered, shows a
// mark under a selected card and carries the card lock. A lock keeps its card over the turn's
// end; the run pays for a lock once, at the first turn end it is locked, however long it stays.
// A hidden lock never counts as locked.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/ui/TreeLook.h"
#include "game/core/GamePlayObjPool.h"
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

// Slots come from a pool and go back to it reset to as new. A use number tells a callback that
// kept a reference to a slot whether the slot still serves the card it was made for.
class UIPlayerCardV3Slot_PlayUI : public UIPlayerCardV3Slot, public IPoolItem {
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

    // Takes the look and settings of a new slot at its first fetch.
    void ReuseReset() override;
    // The slot leaves the hand for good: its use ends now, and at the frame's end (where a
    // destruction would take it) it goes back to its pool as new, any card still on it destroyed.
    // A slot that can not be made new again is destroyed.
    void ReturnToPool();
    uint32_t Use() const { return use_; }

private:
    // The lock stands above the card's face.
    void PlaceLock();
    void PutBack();
    struct Settings {
        bool EnableAdsorptionX = true, EnableAdsorptionY = true;
        float AdsorptionSpeed = 10;
        bool EnableScaleXWithCardBorder = false, EnableScaleYWithCardBorder = false;
        float CardBorderScaleAs = 1;
        eng::Vec2 CardFullDispLocalOffset{};
        bool IsFullDispDynamicY = false;
        float OnHoverSlotScale = 0.6f, LockYOffset = 1.2f;
    };
    Settings TakeSettings() const;
    eng::TreeLook newLook_;
    Settings newSettings_;
    uint32_t use_ = 0;
    bool returning_ = false;
};

void RegisterHandSlotComponents();
