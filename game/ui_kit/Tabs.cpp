/*
 * Holds two separate tab systems. In the first, a click on a UITabHead goes to its UITabCtrl,
 * which selects that head, unselects the others and runs the outside callbacks. In the second, a
 * UITab handles its own click and first reports to its UITabGroupCtrl, which unselects the other
 * tabs before the clicked one shows its objects. Both controllers gather their tabs in
 * ReloadAllHeads, which also connects them, so it has to run once the tabs are in place.
 */
#include "game/ui_kit/Tabs.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

namespace {
void Show(eng::Image* img, bool active) {
    if (img) img->gameObject()->SetActive(active);
}
// The T below parent whose objects are active up to parent, in hierarchy order; parent itself
// may be inactive (a group reloaded before it is shown).
template <class T>
std::vector<T*> ActiveBelow(eng::GameObject* parent) {
    // The search includes inactive objects and each hit is then checked by walking up to parent,
    // using every object's own flag. A tab below a switched-off container is left out, while an
    // inactive parent does not matter.
    std::vector<T*> out;
    for (T* t : parent->GetComponentsInChildren<T>(true)) {
        bool active = true;
        for (eng::GameObject* go = t->gameObject(); go && go != parent; go = go->parent()) active &= go->activeSelf();
        if (active) out.push_back(t);
    }
    return out;
}
}  // namespace

// ---- UITabCtrl and UITabHead ----

void UITabCtrl::ReloadAllHeads() {
    // Starts from nothing, so heads that were removed or switched off since the last load drop
    // out.
    CurrentSelected = nullptr;
    TabHeads.clear();
    if (!HeadItemParent) return;
    for (auto* head : ActiveBelow<UITabHead>(HeadItemParent.Get())) {
        TabHeads.emplace_back(head);
        if (head->ButtProp) {
            // Checked references let a click that arrives after the controller or head is
            // destroyed do nothing.
            eng::Ref<UITabCtrl> self = this;
            eng::Ref<UITabHead> h = head;
            head->ButtProp->onClick.AddListener([self, h] {
                if (self && h) self->OnHeadSelected(h.Get());
            });
        }
        // The head's state is already Selected here, so this takes the repeat route:
        // OnSelectedAgainDo runs, not OnSelectedDoOut.
        if (head->State == UITabHead::EState::Selected) OnHeadSelected(head);
    }
}

void UITabCtrl::DestroyAllHeads() {
    if (HeadItemParent)
        for (auto& child : HeadItemParent->children()) eng::Destroy(child.get());
    TabHeads.clear();
    CurrentSelected = nullptr;
}

void UITabCtrl::OnHeadSelected(UITabHead* h) {
    // Works on a copy because the callbacks run inside the loop and may reload or destroy the
    // heads, which changes TabHeads.
    auto heads = TabHeads;
    for (auto& head : heads) {
        if (!head) continue;
        if (head.Get() == h) {
            // Has to be read before Select, which sets the state and would make each click look
            // like a repeat.
            bool wasSelected = h->State == UITabHead::EState::Selected;
            h->Select();
            CurrentSelected = h;
            if (wasSelected)
                OnHeadSelectedAgainDo();
            else
                OnHeadSelectedDo(h);
        } else {
            head->Unselect();
        }
    }
}

void UITabCtrl::OnHeadSelectedDo(UITabHead*) {
    eng::Log::Info("OnHeadSelectedDo");
    if (OnSelectedDoOut) OnSelectedDoOut();
}

void UITabCtrl::OnHeadSelectedAgainDo() {
    eng::Log::Info("OnHeadSelectedAgainDo");
    if (OnSelectedAgainDo) OnSelectedAgainDo();
}

void UITabHead::Awake() {
    if (!ButtProp) ButtProp = GetComponent<eng::Button>();
    // A head set up as Selected keeps that state and is painted when the controller loads it.
    if (State != EState::Selected) Unselect();
}

void UITabHead::Select() {
    // The old state picks the effect, so it is tested before it is overwritten.
    if (State == EState::Selected)
        RunTabSelectAgainEffect();
    else
        RunTabEffect();
    State = EState::Selected;
    Show(OnSelectImage, true);
    // The button's graphic follows the visible image, so that its reactions do not go to a hidden
    // one.
    if (SetImgToBtn && ButtProp && OnSelectImage) ButtProp->targetGraphic = OnSelectImage.Get();
    Show(OnUnselectImage, false);
}

// Also clears the hover image, so a head unselected under the pointer does not keep it.
void UITabHead::Unselect() {
    State = EState::Unselected;
    Show(OnSelectImage, false);
    Show(OnUnselectImage, true);
    if (SetImgToBtn && ButtProp && OnUnselectImage) ButtProp->targetGraphic = OnUnselectImage.Get();
    Show(OnHoverImage, false);
}

void UITabHead::RunTabEffect() { eng::Log::Info("select tab"); }
void UITabHead::RunTabSelectAgainEffect() { eng::Log::Info("select again"); }

void UITabHead::OnPointerEnter(eng::PointerEventData&) {
    if (State == EState::Selected) return;
    // The hover image takes the place of the unselected one; a head without a hover image keeps
    // its normal look.
    if (OnHoverImage) {
        Show(OnUnselectImage, false);
        Show(OnHoverImage, true);
    } else {
        Show(OnUnselectImage, true);
    }
}

void UITabHead::OnPointerExit(eng::PointerEventData&) {
    if (State == EState::Selected) return;
    Show(OnHoverImage, false);
    Show(OnUnselectImage, true);
}

// ---- UITab ----

eng::Image* UITab::TabImage() const { return dynamic_cast<eng::Image*>(targetGraphic.Get()); }

void UITab::Awake() {
    eng::Button::Awake();
    // Looks for an image in three places: the button's target graphic, this object, then the first
    // one found below it. With none, the tab still works but paints nothing.
    if (!TabImage()) {
        eng::Image* img = GetComponent<eng::Image>();
        if (!img)
            for (auto* i : gameObject()->GetComponentsInChildren<eng::Image>(true))
                if (i->gameObject() != gameObject()) {
                    img = i;
                    break;
                }
        if (img) targetGraphic = img;
    }
    if (auto* img = TabImage()) {
        // The normal look is taken before any selection is painted; the other way round, the
        // selected look would be stored as the default and come back on unselecting.
        defaultSprite = img->sprite;
        defaultSpriteColor = img->color;
        // Selected before it woke (its group enabled first): paint the selection now.
        if (State == EState::Selected) RefreshDisp();
    }
    // Drops listeners added before the tab woke, so outside code should add its own afterwards or
    // use OnSelectEvents.
    onClick.RemoveAllListeners();
    eng::Ref<UITab> self = this;
    onClick.AddListener([self] {
        if (self) self->SelectTab();
    });
}

void UITab::SelectTab() {
    if (State == EState::Selected) {
        DealOnTabSelectAgain();
    } else {
        // The group goes first, so the other tabs hide their objects before this one shows its
        // own. If two tabs list the same panel, the old tab switches it off and the new one then
        // switches it on; in the other order it would end up hidden.
        if (OnSelectFirstDealOut) OnSelectFirstDealOut(this);
        SetAllShowThingsDisp(true);
        DealOnTabSelect();
        // Copied so that a callback may change the list while it is being run.
        auto events = OnSelectEvents;
        for (auto& e : events)
            if (e) e();
    }
    // Set after the callbacks, so during a first selection they still see the tab as Unselected.
    State = EState::Selected;
    RefreshDisp();
}

// Forces the full selection even on a selected tab; the unselect callbacks do not run.
void UITab::ReDoSelectTab() {
    State = EState::Unselected;
    SelectTab();
}

void UITab::UnselectTab() {
    // The callbacks run only on a real change, but the hiding and repainting below always run, so
    // the group can call this on tabs that were never selected.
    if (State == EState::Selected) {
        auto events = OnUnselectEvents;
        for (auto& e : events)
            if (e) e();
    }
    State = EState::Unselected;
    SetAllShowThingsDisp(false);
    RefreshDisp();
}

// The two lists are opposites: one is visible while the tab is selected, the other while it is
// not.
void UITab::SetAllShowThingsDisp(bool active) {
    for (auto& go : SelectToShowList)
        if (go) go->SetActive(active);
    for (auto& go : UnselectToShowList)
        if (go) go->SetActive(!active);
}

void UITab::RefreshDisp() {
    auto* img = TabImage();
    if (!img) return;
    if (State == EState::Selected) {
        // Without a selected sprite the current one stays and only the colour changes.
        if (OnSelectSprite) img->sprite = OnSelectSprite;
        img->color = OnSelectColor;
    } else {
        img->sprite = defaultSprite;
        img->color = defaultSpriteColor;
    }
}

void UITab::HideHoverThings() {
    for (auto& go : HoverToShowList)
        if (go) go->SetActive(false);
}

void UITab::OnPointerEnter(eng::PointerEventData& e) {
    // The button's own hover handling runs first, then the extra objects are shown.
    eng::Button::OnPointerEnter(e);
    for (auto& go : HoverToShowList)
        if (go) go->SetActive(true);
}

void UITab::OnPointerExit(eng::PointerEventData& e) {
    eng::Button::OnPointerExit(e);
    HideHoverThings();
}

// ---- UITabGroupCtrl ----

UITab* UITabGroupCtrl::DefaultTab() {
    int idx = GetDefaultShowIdx();
    // An index outside the list gives null, for example index 2 with two tabs, so callers have to
    // test the result.
    if (idx < 0 || idx >= static_cast<int>(Tabs.size())) return nullptr;
    return Tabs[static_cast<size_t>(idx)].Get();
}

void UITabGroupCtrl::ReloadAllHeads() {
    CurrentSelected = nullptr;
    Tabs.clear();
    if (!TabItemParent) return;
    eng::Ref<UITabGroupCtrl> self = this;
    for (auto* tab : ActiveBelow<UITab>(TabItemParent.Get())) {
        // Assigned rather than added to a list, so loading again replaces the hook instead of
        // stacking a second one.
        tab->OnSelectFirstDealOut = [self](UITab* t) {
            if (self) self->RcvThisTabSelected(t);
        };
        Tabs.emplace_back(tab);
    }
    // Only records the default tab; nothing is shown or called until OnEnable, RedoCurrentSelect
    // or a click selects it.
    CurrentSelected = DefaultTab();
    if (!CurrentSelected)
        eng::Log::Error("UITabGroupCtrl " + gameObject()->name() + ": " + std::to_string(Tabs.size()) +
                        " tabs, no tab at the default index " + std::to_string(GetDefaultShowIdx()));
}

void UITabGroupCtrl::OnEnable() {
    if (!SelectDefaultOnEnabled) return;
    // Relies on Tabs being filled already; with an empty list there is no default and nothing
    // happens.
    if (auto* tab = DefaultTab()) tab->SelectTab();
}

void UITabGroupCtrl::OnDisable() {
    if (!SelectDefaultOnEnabled) return;
    // Changes the state alone, without callbacks or hiding. The next OnEnable then runs the full
    // selection instead of the repeat route.
    if (auto* tab = DefaultTab()) tab->State = UITab::EState::Unselected;
}

// Adds the tab to the list and moves it under the tab parent. The hook that reports its selection
// to the group is set in ReloadAllHeads.
void UITabGroupCtrl::AddTab(UITab* tab) {
    if (!tab) return;
    if (TabItemParent) tab->gameObject()->SetParent(TabItemParent.Get(), false);
    Tabs.emplace_back(tab);
}

void UITabGroupCtrl::DestroyAllTabs() {
    for (auto& tab : Tabs)
        if (tab) eng::Destroy(tab->gameObject());
    Tabs.clear();
}

// Called by a tab in the middle of its own SelectTab, which is why that tab is skipped. The copy
// protects the loop from unselect callbacks that change Tabs.
void UITabGroupCtrl::RcvThisTabSelected(UITab* tab) {
    CurrentSelected = tab;
    auto tabs = Tabs;
    for (auto& t : tabs)
        if (t && t.Get() != tab) t->UnselectTab();
}

// Repaints from the current states; no selection changes and no callback runs.
void UITabGroupCtrl::RefreshAllTabsDisp() {
    for (auto& t : Tabs)
        if (t) t->RefreshDisp();
}

void UITabGroupCtrl::RedoCurrentSelect() {
    if (!CurrentSelected) return;
    // Resetting the state first makes SelectTab take its full path, so the selection callbacks run
    // again for the tab already shown.
    CurrentSelected->State = UITab::EState::Unselected;
    CurrentSelected->SelectTab();
}
