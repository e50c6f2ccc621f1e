/*
 * Turns a creature's holding states into rows of icon, value and countdown. A rebuild empties the
 * list and walks the manager's states in order, while a single operation adds, removes or
 * refreshes the row of one state; new rows come from AddNewHS, which applies the icon and count
 * limits. RowsMatch walks the manager under the same limits, so a caller can tell when no rebuild
 * is needed. The player's pop-up keeps no list of its tips: they are made anew when the pointer
 * enters the touch area and destroyed when it leaves.
 */
#include "game/ui_fight/panel/HSLists.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/combatants/Player.h"
#include "game/creatures/Creature.h"
#include "game/fight/StageCtrl.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateMgr.h"

namespace {
// A state without a Define counts as visible; the flag can hide only a state that has one.
bool IconShown(const HoldingState& s) { return !s.Define || s.Define->InfoBase.ShouldShowIcon; }

void ShowIcon(eng::Image* img, const HoldingState& s) { ShowSpriteOrNone(img, s.GetIconPath()); }
}  // namespace

void DestroyChildrenNow(eng::GameObject* parent) {
    if (!parent) return;
    // The pointers are copied first because destroying a child at once changes the list being
    // walked.
    std::vector<eng::GameObject*> kids;
    for (auto& c : parent->children()) kids.push_back(c.get());
    for (eng::GameObject* c : kids) eng::DestroyImmediate(c);
}

bool SpriteExists(const std::string& path) {
    if (path.empty()) return false;
    auto sprite = eng::Sprite::Load(path);
    return sprite && !sprite->isPlaceholder();
}

bool ShowSpriteOrNone(eng::Image* img, const std::string& path) {
    if (!img) return false;
    const bool has = SpriteExists(path);
    img->sprite = has ? eng::Sprite::Load(path) : nullptr;
    img->SetEnabled(has);
    return has;
}

std::string HSCountdownText(const HoldingState& s, const std::string& prefix) {
    if (!s.Define) return {};
    const auto& lasted = s.Define->InfoLastedMode;
    // A countdown that already serves as the state's value is not written a second time. Otherwise
    // a shown countdown of 3 with the prefix "L" gives "L3".
    if (s.Define->InfoEffectValue.UseCountdownIntAsEffectVal) return {};
    if (lasted.LastedMode != HoldingStateInfo_LastedMode::ELastedMode::CountdownInt) return {};
    if (!lasted.ShouldShowCountdownInt) return {};
    return prefix + std::to_string(s.GetCountdownInt());
}

// ---- UIHSListItem ----

void UIHSListItem::ShowHS(const std::shared_ptr<HoldingState>& state) {
    hs = state;
    if (!hs) return;
    ShowIcon(ImgIcon.Get(), *hs);
    if (TxtEffVal) TxtEffVal->text = hs->GetEffectValDisp();
    if (TxtLeftRound)
        TxtLeftRound->text = HSCountdownText(*hs, hs->Define ? hs->Define->InfoLastedMode.CountdownDispPrefix : "");
}

// ---- HSListCtrl ----

void HSListCtrl::SetCreature(Creature* c) {
    owner = c;
    RefreshShowAllHS();
}

void HSListCtrl::RefreshShowAllHS() {
    CleanAll();
    Creature* c = owner.Get();
    if (!c || !c->ActBuffDebuffHSMgr) return;
    // A copy: a row's showing never changes the manager, but the list must not move under us.
    const auto states = c->ActBuffDebuffHSMgr->HSList();
    for (const auto& s : states) AddNewHS(s);
}

void HSListCtrl::OnOperateSomeHS(const std::shared_ptr<HoldingState>& state, EHoldingStateOp op) {
    switch (op) {
        case EHoldingStateOp::NewState:
            AddNewHS(state);
            break;
        case EHoldingStateOp::Removed: {
            auto it = std::find_if(uihsList.begin(), uihsList.end(),
                                   [&](const eng::Ref<UIHSListItem>& r) { return r && r->HS() == state; });
            // A state may have no row, because its icon is hidden or the list was full, so its
            // removal can find nothing.
            if (it == uihsList.end()) break;
            if (*it) eng::DestroyImmediate(it->Get()->gameObject());
            uihsList.erase(it);
            break;
        }
        case EHoldingStateOp::ValueChanged:
            for (auto& r : uihsList)
                if (r && r->HS() == state) r->ShowHS(state);
            break;
    }
}

void HSListCtrl::AddNewHS(const std::shared_ptr<HoldingState>& state) {
    if (!state || !UIHSListItemTemplate || !ItemParent) return;
    // The limit counts the children of ItemParent, not uihsList, so any other object under that
    // parent uses up a place.
    if (static_cast<int>(ItemParent->children().size()) >= MaxDispAmt) return;
    if (!IconShown(*state)) return;
    eng::GameObject* go = eng::GameObject::CloneInactive(UIHSListItemTemplate->gameObject(), ItemParent.Get());
    if (!go) return;
    go->SetActive(true);
    auto* item = go->GetComponent<UIHSListItem>();
    if (!item) return;
    item->ShowHS(state);
    uihsList.emplace_back(item);
}

bool HSListCtrl::RowsMatch(Creature* c) const {
    if (!c || owner.Get() != c || !c->ActBuffDebuffHSMgr) return false;
    size_t row = 0;
    for (const auto& s : c->ActBuffDebuffHSMgr->HSList()) {
        if (!s || !IconShown(*s)) continue;
        // States past the limit have no row, so the walk stops here: with MaxDispAmt 2 and three
        // visible states, two matching rows are a full match.
        if (static_cast<int>(row) >= MaxDispAmt) break;
        if (row >= uihsList.size() || !uihsList[row] || uihsList[row]->HS() != s) return false;
        ++row;
    }
    // Rows left over after the last visible state also make the list out of date.
    return row == uihsList.size();
}

void HSListCtrl::CleanAll() {
    // Every child of ItemParent goes, row or not, so the template must not be kept under it.
    uihsList.clear();
    DestroyChildrenNow(ItemParent.Get());
}

// ---- UIPlayerHSTip ----

void UIPlayerHSTip::ShowHS(const std::shared_ptr<HoldingState>& state) {
    hs = state;
    if (!hs) return;
    ShowIcon(ImgIcon.Get(), *hs);
    if (TxtHSEffVal) TxtHSEffVal->text = hs->GetEffectValDisp();
    if (TxtHSCountdown) TxtHSCountdown->text = HSCountdownText(*hs, "L");
    if (TxtHSName) TxtHSName->text = eng::Localization::Translate(hs->GetKey());
    if (TxtHSDesc) TxtHSDesc->text = hs->GetDesc();
}

// ---- UIPlayerHSListPad ----

void UIPlayerHSListPad::ShowHSLists() {
    CleanAll();
    StageCtrl* stage = StageCtrl::Current();
    auto* player = stage ? dynamic_cast<Player*>(stage->PlayerRuntime.Get()) : nullptr;
    if (!player || player->HasDead() || !player->ActBuffDebuffHSMgr || !HSTipTemplate) return;
    const auto states = player->ActBuffDebuffHSMgr->HSList();
    // The limit applies to positions, before hidden icons are skipped: with nine states and the
    // second one hidden, positions 0 to 6 are looked at and six tips appear, two in the first row
    // and four in the second.
    const int n = std::min<int>(kShownPositions, static_cast<int>(states.size()));
    for (int i = 0; i < n; ++i) {
        const auto& s = states[static_cast<size_t>(i)];
        if (!s || !IconShown(*s)) continue;
        eng::GameObject* row = i < kFirstRowPositions ? HSList1.Get() : HSList2.Get();
        if (!row) continue;
        eng::GameObject* go = eng::GameObject::CloneInactive(HSTipTemplate->gameObject(), row);
        if (!go) continue;
        go->SetActive(true);
        if (auto* tip = go->GetComponent<UIPlayerHSTip>()) tip->ShowHS(s);
    }
    gameObject()->SetActive(true);
}

void UIPlayerHSListPad::HideMe() {
    CleanAll();
    gameObject()->SetActive(false);
}

void UIPlayerHSListPad::CleanAll() {
    DestroyChildrenNow(HSList1.Get());
    DestroyChildrenNow(HSList2.Get());
}

// ---- UIPlayerHSTouchArea ----

void UIPlayerHSTouchArea::OnPointerEnter(eng::PointerEventData&) {
    if (PlayerHSListPad) PlayerHSListPad->ShowHSLists();
}

void UIPlayerHSTouchArea::OnPointerExit(eng::PointerEventData&) {
    if (PlayerHSListPad) PlayerHSListPad->HideMe();
}
