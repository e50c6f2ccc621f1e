/*
 * Turns holding-state notifications into icon tips under DispChildParent and shows one child at a
 * time. NTF_HS_OP maintains stateTipDispList, while the carousel walks the parent's children
 * directly, so the my-turn cursor takes a turn without being in the list. Update reapplies the
 * visible child, steps the index when its time is up and then spaces the icons from the plan
 * marker. Stepping starts once ResetCarousel has set the timer, which ShowAsMyTurn does here.
 */
#include "game/map/OnHeadTipCtrl.h"

#include "engine/core/Time.h"
#include "game/core/PoolFactory.h"
#include "game/holding_states/HoldingState.h"
#include "game/map/FightScreenView.h"
#include "game/map/OnHeadStateTip.h"

namespace {
void SetLocal(eng::GameObject* go, eng::Vec2 p) {
    if (go) go->transform().SetLocalPosition(p);
}
}  // namespace

void OnHeadTipCtrl::Awake() {
    if (PlanOfEnemy) FightScreenView::Get().PlanObject(*PlanOfEnemy)->SetActive(false);
}

void OnHeadTipCtrl::Start() {
    if (StateTipTemplate) StateTipTemplate->gameObject()->SetActive(false);
}

void OnHeadTipCtrl::NTF_HS_OP(const std::shared_ptr<HoldingState>& hs, EHoldingStateOp op) {
    if (!stateTipDispList) stateTipDispList.emplace();
    if (!hs || !hs->Define) return;
    const std::string& key = hs->Define->InfoBase.NameKey;
    switch (op) {
    case EHoldingStateOp::Removed: {
        // The index comes from a live tip with a matching key, so the reference can be followed
        // without another check.
        int idx = GetTipIdxByKey(key);
        if (idx < 0) return;
        eng::Destroy((*stateTipDispList)[static_cast<size_t>(idx)]->gameObject());
        stateTipDispList->erase(stateTipDispList->begin() + idx);
        RefreshCarousel();
        return;
    }
    case EHoldingStateOp::ValueChanged:
        if (auto* tip = GetTipByKey(key)) RefreshTipByHoldingState(tip, *hs);
        return;
    case EHoldingStateOp::NewState: {
        if (!StateTipTemplate || !DispChildParent) return;
        eng::GameObject* go = eng::GameObject::Clone(StateTipTemplate->gameObject(), DispChildParent.Get());
        if (!go) return;
        // Start switches the template off, so the copy is switched on explicitly; the next
        // RefreshCarousel decides whether it stays visible.
        go->SetActive(true);
        go->transform().SetLocalPosition({0, 0});
        go->SetName("tip_" + key);
        auto* tip = go->GetComponent<OnHeadStateTip>();
        if (!tip) return;
        stateTipDispList->push_back(tip);
        // ShowTip stores the key, so GetTipByKey cannot find the new tip before this call. Without
        // an icon the tip destroys itself here and its list entry stays behind, reading as empty.
        RefreshTipByHoldingState(tip, *hs);
        return;
    }
    }
}

void OnHeadTipCtrl::RefreshTipByHoldingState(OnHeadStateTip* hsTip, const HoldingState& hs) {
    if (!hsTip || !hs.Define) return;
    // Stays empty for the other lasting modes, which hides the countdown block; a countdown of 0
    // is still shown as "0".
    std::string countdown;
    if (hs.Define->InfoLastedMode.LastedMode == HoldingStateInfo_LastedMode::ELastedMode::CountdownInt)
        countdown = std::to_string(hs.RuntimeCountdownInt);
    hsTip->ShowTip(hs.Define->InfoBase.NameKey, hs.GetIconPath(), hs.GetEffectValDisp(), countdown);
}

OnHeadStateTip* OnHeadTipCtrl::GetTipByKey(const std::string& key) const {
    int idx = GetTipIdxByKey(key);
    return idx < 0 ? nullptr : (*stateTipDispList)[static_cast<size_t>(idx)].Get();
}

int OnHeadTipCtrl::GetTipIdxByKey(const std::string& key) const {
    if (!stateTipDispList) return -1;
    // A tip destroyed by itself (no icon) reads as gone.
    for (size_t i = 0; i < stateTipDispList->size(); ++i)
        if (auto* tip = (*stateTipDispList)[i].Get(); tip && tip->KeyStr == key) return static_cast<int>(i);
    return -1;
}

void OnHeadTipCtrl::DestroyAllStateTip() {
    if (stateTipDispList)
        for (auto& tip : *stateTipDispList)
            if (tip) eng::Destroy(tip->gameObject());
    // Dropping the whole list makes lookups return -1 until the next notification creates it
    // again.
    stateTipDispList.reset();
}

void OnHeadTipCtrl::RefreshCarousel() {
    if (!DispChildParent) return;
    int n = DispChildParent->childCount();
    // An index past the end, as after a removal, leaves the active flags alone: with index 2 and
    // two children nothing changes until Update's next step wraps to 0.
    if (carouselIdx > n - 1) return;
    for (int i = 0; i < n; ++i) DispChildParent->GetChild(i)->SetActive(i == carouselIdx);
}

void OnHeadTipCtrl::ResetCarousel() {
    carouselIdx = 0;
    nextChangeCarouselAt = eng::Time::time() + CarouselItemDuration;
    RefreshCarousel();
}

void OnHeadTipCtrl::ShowAsMyTurn() {
    if (!DispChildParent) return;
    auto* pools = PoolFactory::Instance();
    eng::GameObject* cursor = pools ? pools->Spawn(kMyTurnCursorPath, DispChildParent.Get()) : nullptr;
    if (cursor) {
        cursor->SetName(kMyTurnCursorName);
        // As first child the cursor has index 0, so the reset below shows it first.
        cursor->SetAsFirstSibling();
    }
    ResetCarousel();
}

void OnHeadTipCtrl::DealOnEndMyTurn() {
    if (DispChildParent)
        if (eng::GameObject* cursor = DispChildParent->Find(kMyTurnCursorName)) eng::Destroy(cursor);
    RefreshCarousel();
}

void OnHeadTipCtrl::Update() {
    RefreshCarousel();
    float now = eng::Time::time();
    if (nextChangeCarouselAt > 0 && nextChangeCarouselAt <= now) {
        // Counted from now, not from the missed time, so a long frame causes one step rather than
        // several.
        nextChangeCarouselAt = now + CarouselItemDuration;
        ++carouselIdx;
        if (!DispChildParent || carouselIdx > DispChildParent->childCount() - 1) carouselIdx = 0;
        RefreshCarousel();
    }
    RefreshGap();
}

void OnHeadTipCtrl::RefreshGap() {
    if (!DispChildParent) return;
    int active = 0;
    bool cursorActive = false;
    for (int i = 0; i < DispChildParent->childCount(); ++i) {
        eng::GameObject* child = DispChildParent->GetChild(i);
        if (!child->activeSelf()) continue;
        ++active;
        cursorActive |= child->name() == kMyTurnCursorName;
    }
    eng::GameObject* plan = PlanOfEnemy ? FightScreenView::Get().PlanObject(*PlanOfEnemy) : nullptr;
    if (active >= 1 && plan && plan->activeSelf()) {
        // The cursor alone does not share the space: the plan is hidden and both go back to the
        // centre. With a state tip showing, the default offset puts the plan at -0.18 and the
        // icons at 0.18.
        if (!(active == 1 && cursorActive)) {
            SetLocal(plan, {-HoriGapOffset, 0});
            SetLocal(DispChildParent.Get(), {HoriGapOffset, 0});
            return;
        }
        // Nothing in this class switches the plan on again.
        plan->SetActive(false);
    }
    SetLocal(plan, {0, 0});
    SetLocal(DispChildParent.Get(), {0, 0});
}
