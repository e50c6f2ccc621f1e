/*
 * Runs a hand slot and its card lock: the slot places its mark and lock from the card it holds,
 * and the lock asks the hand how many locks are in use before it closes. A lock that takes the
 * last free allowance makes the hand hide the open ones, and opening one can bring them back.
 * Slots are recycled: the first fetch records the look and settings, and the return at the frame's
 * end restores them.
 */
#include "game/ui_fight/hand/UIPlayerCardV3Slot_PlayUI.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/TreeVersion.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "game/cards/CardV3Define.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"
#include "game/ui_fight/hand/UICardPlayCtrlV3.h"
#include "game/ui_kit/KitSound.h"
#include "game/fight/StageCtrl.h"
#include "game/combatants/PlayerHooks.h"

namespace {
void SetShown(eng::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

// ---- lock ----

void UIPlayHandCardLock::Awake() {
    if (!Btn) Btn = gameObject();
    if (!LockGO) LockGO = gameObject()->Find("Locked");
    if (!UnlockGO) UnlockGO = gameObject()->Find("Unlocked");
    if (auto* b = Btn->GetComponent<eng::Button>()) {
        // The listener holds a checked reference, so a click after the lock is gone does nothing.
        eng::Ref<UIPlayHandCardLock> self(this);
        b->onClick.AddListener([self] {
            if (auto* l = self.Get()) l->CheckAndSwitch();
        });
    }
}

void UIPlayHandCardLock::SetLock() {
    Locked = true;
    SetShown(LockGO.Get(), true);
    SetShown(UnlockGO.Get(), false);
    PlayKitUISound("UI/Lock/Lock");
    // Locked is already set, so this lock is in the count. With an allowance of 1, the first lock
    // makes 1 in use, 1 < 1 fails, and the open locks are hidden.
    if (!IsAnyCardCanLock() && Hand) Hand->HideAllCardSlotLocksIfNotUsing();
}

void UIPlayHandCardLock::SetUnlock() {
    // isUsed stays as it is, so a lock already paid for can be closed again without needing
    // allowance.
    Locked = false;
    SetShown(LockGO.Get(), false);
    SetShown(UnlockGO.Get(), true);
    PlayKitUISound("UI/Lock/Unlock");
    if (IsAnyCardCanLock() && Hand) Hand->ShowAllCardLocks();
}

// Counts the locks that are visible, closed and not yet paid for. With an allowance of 2 and three
// closed locks, one of them used, 2 are in use and the answer is no. Without a session the
// allowance is 0, so the answer is no as well.
bool UIPlayHandCardLock::IsAnyCardCanLock() const {
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    const int allowance = sess ? sess->UsableCardLockAmt : 0;
    int inUse = 0;
    if (Hand)
        for (auto* s : Hand->LiveSlots()) {
            UIPlayHandCardLock* l = s->HandCardLock.Get();
            if (l && !l->IsUsed() && l->IsLocked()) ++inUse;
        }
    return inUse < allowance;
}

void UIPlayHandCardLock::CheckAndSwitch() {
    if (Locked) {
        SetUnlock();
    } else if (isUsed || IsAnyCardCanLock()) {
        SetLock();
    } else if (Hand) {
        Hand->ShowTipKey("ui_tip_cardLockNotEnough", 1.5f);
    }
}

// ---- slot ----

void UIPlayerCardV3Slot_PlayUI::Awake() {
    if (!CardSelectTipGO) CardSelectTipGO = gameObject()->Find("CardSelectTip");
    if (!HandCardLock) HandCardLock = gameObject()->FindComponent<UIPlayHandCardLock>("Lock");
}

// The callback goes on the card, not the slot, so the card reports to the last slot that took it.
// The checked reference covers a card that outlives its slot.
void UIPlayerCardV3Slot_PlayUI::SetPlayerCardV3(UIPlayerCardV3* card, bool withSetPos) {
    UIPlayerCardV3Slot::SetPlayerCardV3(card, withSetPos);
    if (!card) return;
    eng::Ref<UIPlayerCardV3Slot_PlayUI> self(this);
    card->OnAnimToBasicEndDo = [self] {
        if (auto* s = self.Get()) s->DealOnCardResumeToBasic();
    };
}

void UIPlayerCardV3Slot_PlayUI::RefreshSize() {
    eng::RectTransform* rt = eng::RectTransform::Of(gameObject());
    // Taken before the base class resizes the slot, to tell below whether the size really changed.
    const eng::Vec2 before = rt->sizeDelta;
    UIPlayerCardV3Slot::RefreshSize();
    eng::GameObject* p = gameObject()->parent();
    if (!p) return;
    // Every slot steps each frame and each would lay the whole hand out again; the hand's layout
    // only moves when a slot's size or the tree changed since it last ran in this frame.
    static const eng::GameObject* laidOut = nullptr;
    static int laidOutFrame = -1;
    static uint64_t laidOutTree = 0;
    const int frame = eng::Time::frameCount();
    // These statics are shared by all slots. If the first slot of a frame rebuilds the layout, a
    // second one under the same parent with an unchanged size and tree returns here.
    if (laidOut == p && laidOutFrame == frame && laidOutTree == eng::TreeVersion() && rt->sizeDelta == before) return;
    eng::LayoutRebuilder::ForceRebuildLayoutImmediate(eng::RectTransform::Of(p));
    laidOut = p;
    laidOutFrame = frame;
    // Read after the rebuild, so tree changes made by the rebuild itself do not cause another one.
    laidOutTree = eng::TreeVersion();
}

void UIPlayerCardV3Slot_PlayUI::RefreshSlotDisp() {
    UIPlayerCardV3* card = PlayerCardV3.Get();
    // A hidden mark follows nothing: it is placed as it shows.
    if (!card || !CardSelectTipGO || !CardSelectTipGO->activeSelf()) return;
    const eng::Vec2 now = UIPosOf(CardSelectTipGO.Get());
    // Only x follows the card; the mark keeps its own height while a selected card moves up or
    // down.
    MoveUIPos(CardSelectTipGO.Get(), now, {UIPosOf(card->gameObject()).x, now.y});
}

void UIPlayerCardV3Slot_PlayUI::StepFrame() {
    // The base step comes first, so the lock is placed by where the card stands after it.
    UIPlayerCardV3Slot::StepFrame();
    PlaceLock();
}

void UIPlayerCardV3Slot_PlayUI::PlaceLock() {
    UIPlayerCardV3* card = PlayerCardV3.Get();
    // Like the mark, a hidden lock is placed as it shows.
    if (!card || !HandCardLock || !HandCardLock->gameObject()->activeSelf()) return;
    eng::GameObject* face = card->BaseDisp ? card->BaseDisp->gameObject() : card->gameObject();
    eng::Vec2 at = UIPosOf(face);
    at.y += LockYOffset * UIWorldUnit();
    eng::GameObject* lock = HandCardLock->gameObject();
    MoveUIPos(lock, UIPosOf(lock), at);
}

void UIPlayerCardV3Slot_PlayUI::SetSelectStatus(bool selected) {
    SetShown(CardSelectTipGO.Get(), selected);
    // This flag is also the selection state: IsSelected reads it back. Code that changes the
    // vertical pull for another reason would change what counts as selected.
    EnableAdsorptionY = !selected;
    // The mark must be active by now, because RefreshSlotDisp skips a hidden one.
    if (selected) RefreshSlotDisp();
}

void UIPlayerCardV3Slot_PlayUI::DealOnCardResumeToBasic() {
    if (Hand) Hand->RefreshCardIdxAsSlots();
    // The tutorial's long-press step ends when a card comes back from its detail view.
    constexpr int kTutTipLongPressCardDetail = 21;
    if (StageCtrl::IsTutorialRunning() && PlayerRunServices::Get().TutorialCurrentStep() == kTutTipLongPressCardDetail)
        PlayerRunServices::Get().TutorialGoNextStep();
}

void UIPlayerCardV3Slot_PlayUI::ShowCardLock() {
    UIPlayerCardV3* card = PlayerCardV3.Get();
    // A slot without a card or card data, or with an SP card, shows no lock.
    if (!HandCardLock || !card || !card->CardDefine || card->CardDefine->Base.MainType == ECardMainType::SP) return;
    HandCardLock->gameObject()->SetActive(true);
    // Placed only after activation, since PlaceLock ignores a hidden lock.
    PlaceLock();
}

void UIPlayerCardV3Slot_PlayUI::HideCardLockIfNotUsing() {
    // Tests the raw flag, not IsLocked, which is also false while a parent is inactive; a closed
    // lock would then be hidden and stop counting.
    if (HandCardLock && !HandCardLock->Locked) HandCardLock->gameObject()->SetActive(false);
}

UIPlayerCardV3Slot_PlayUI::Settings UIPlayerCardV3Slot_PlayUI::TakeSettings() const {
    // Filled by position, so the order must match the fields of Settings. A new setting has to be
    // added there, here and in PutBack.
    return {EnableAdsorptionX,          EnableAdsorptionY, AdsorptionSpeed,    EnableScaleXWithCardBorder,
            EnableScaleYWithCardBorder, CardBorderScaleAs, CardFullDispLocalOffset, IsFullDispDynamicY,
            OnHoverSlotScale,           LockYOffset};
}

void UIPlayerCardV3Slot_PlayUI::ReuseReset() {
    returning_ = false;
    // Captured once only. Later fetches rely on PutBack having restored this first state.
    if (newLook_.captured()) return;
    newLook_.Capture(gameObject());
    newSettings_ = TakeSettings();
}

void UIPlayerCardV3Slot_PlayUI::ReturnToPool() {
    // A second call in the same frame must not queue a second PutBack or raise the use number
    // again.
    if (returning_) return;
    returning_ = true;
    // Raised now and not at the frame's end, so a callback that kept the old number already sees
    // that the slot no longer serves its card.
    ++use_;
    eng::Engine::AtFrameEnd(this, 0, [this] { PutBack(); });
}

void UIPlayerCardV3Slot_PlayUI::PutBack() {
    // A card still held goes as it did with a destroyed slot.
    DestroyPlayerCardV3();
    PoolItemTag* tag = PoolItemTag::RecyclableOrDestroy(*this, newLook_);
    // A slot that cannot be recycled stops here; its settings need no restoring.
    if (!tag || !tag->RecycleAsNew(newLook_, "UIPlayerCardV3Slot_PlayUI")) return;
    const Settings& n = newSettings_;
    EnableAdsorptionX = n.EnableAdsorptionX;
    EnableAdsorptionY = n.EnableAdsorptionY;
    AdsorptionSpeed = n.AdsorptionSpeed;
    EnableScaleXWithCardBorder = n.EnableScaleXWithCardBorder;
    EnableScaleYWithCardBorder = n.EnableScaleYWithCardBorder;
    CardBorderScaleAs = n.CardBorderScaleAs;
    CardFullDispLocalOffset = n.CardFullDispLocalOffset;
    IsFullDispDynamicY = n.IsFullDispDynamicY;
    OnHoverSlotScale = n.OnHoverSlotScale;
    LockYOffset = n.LockYOffset;
    Hand = nullptr;
    if (UIPlayHandCardLock* lock = HandCardLock.Get()) {
        // The fields are written directly, because SetUnlock would play a sound and could show the
        // hand's other locks.
        lock->Locked = false;
        lock->isUsed = false;
        lock->Hand = nullptr;
    }
}

void RegisterHandSlotComponents() {
    using json = nlohmann::json;
    using eng::ComponentRegistry;
    ComponentRegistry::Register<UIPlayHandCardLock>("UIPlayHandCardLock");
    ComponentRegistry::Register<UIPlayerCardV3Slot_PlayUI>(
        "UIPlayerCardV3Slot_PlayUI", [](UIPlayerCardV3Slot_PlayUI& c, const json& j) {
            const char* rec = "UIPlayerCardV3Slot_PlayUI";
            // The fields shared with the base slot are read first, then the two that only this
            // slot has.
            ReadSlotFields(c, j, rec);
            eng::ReadField(j, rec, "OnHoverSlotScale", c.OnHoverSlotScale);
            eng::ReadField(j, rec, "LockYOffset", c.LockYOffset);
        });
}
