/*
 * Shows a list of artifacts to choose one from, with an optional redraw paid in fragments. The
 * opener passes the artifacts and its callbacks; each artifact becomes a clone of a hidden
 * template entry that reports clicks back to the list. Confirming hands the selected artifact to
 * the opener and then hides the list. Cleanup and the close callback hang on OnDisable, so they
 * follow from hiding the list and not from a particular button. The redraw must be switched on
 * after the list is shown, since showing resets it. The display helpers for name, tips and
 * fragment prices work on plain widgets and need no list.
 */
#include "game/ui_run/UILAPickListCtrl.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/core/GameObjectUtil.h"
#include "game/core/LocTextUtil.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/run/GameSessionData.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_kit/UIConfirm.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIItemTip.h"
#include "game/ui_run/AwardRunAccess.h"
#include "game/ui_run/RunHudScreens.h"

namespace {
using eng::Localization;

// The redraw price's colours: covered by the fragments held, or not.
constexpr eng::Color kPriceCovered{47 / 255.0f, 43 / 255.0f, 40 / 255.0f, 1};
constexpr eng::Color kPriceNotCovered{1, 0, 0, 1};
}  // namespace

// ---- one entry ----

void UILAToPick::Awake() {
    // Comes first because it finds the button used just below.
    ResolveParts();
    // A button on the entry takes the click before this handler does: it selects the entry then.
    if (Btn) {
        eng::Ref<UILAToPick> self(this);
        Btn->onClick.AddListener([self] {
            if (self) self->SelectMe();
        });
    }
}

// Fills in only the parts still missing, so it can run repeatedly. Awake and Show both call it,
// and whichever comes first does the work.
void UILAToPick::ResolveParts() {
    eng::GameObject* go = gameObject();
    if (!GOSelect) GOSelect = go->Find("GOSelect");
    if (!ImgIcon) ImgIcon = go->FindComponent<eng::Image>("ImgIcon");
    if (!TxtName) TxtName = go->FindComponent<eng::Text>("TxtName");
    // Recorded once, before any fitting shrinks the name. Taking it later would make a shrunken
    // size the new full size, and names would get smaller with each Show.
    if (TxtName && nameFullSize <= 0) nameFullSize = TxtName->fontSize;
    if (!TxtDesc) TxtDesc = go->FindComponent<eng::Text>("TxtDesc");
    if (!Btn) Btn = go->GetComponent<eng::Button>();
    if (!PS) PS = go->GetComponentInChildren<eng::ParticleSystem>(true);
}

void UILAToPick::Show(std::shared_ptr<LegendArtifactDefine> la) {
    ResolveParts();
    laDefine = std::move(la);
    if (laDefine) LAEntryDisp::Show(*laDefine, ImgIcon.Get(), TxtName.Get(), TxtDesc.Get(), PS.Get(), nameFullSize);
}

// Shrinks a text until it fits its width on one line, down to 60 percent of the full size. At full
// size 40 and width 200, a text 250 wide gets floor(40 * 200 / 250) = 32. One 500 wide would get
// 16, is held at 24 and, if still too wide, wraps.
void LAEntryDisp::FitOneLine(eng::Text& text, float fullSize) {
    constexpr float kSmallest = 0.6f;
    const float width = text.rectTransform()->size().x;
    // Wrapping is off and the size full before measuring, so an entry reused for a shorter name
    // grows back and the width is that of a single line.
    text.style.wrap = false;
    text.fontSize = fullSize;
    const float wide = text.preferredSize().x;
    // Text that fits stays at full size; the test for 0 also protects the division below.
    if (wide <= width || wide <= 0) return;
    // Glyph widths scale with the size, so one step lands close; whole-unit steps finish it.
    text.fontSize = std::max(fullSize * kSmallest, std::floor(fullSize * width / wide));
    while (text.fontSize > fullSize * kSmallest && text.preferredSize().x > width)
        text.fontSize = std::max(fullSize * kSmallest, text.fontSize - 1);
    // The smallest size was reached and the text is still too wide: several lines are preferred to
    // going smaller.
    if (text.preferredSize().x > width) text.style.wrap = true;
}

// Parts passed as null are skipped. A nameFullSize of 0 or less leaves the name's size and
// wrapping untouched.
void LAEntryDisp::Show(const LegendArtifactDefine& la, eng::Image* icon, eng::Text* name, eng::Text* desc,
                       eng::ParticleSystem* ps, float nameFullSize) {
    if (icon) icon->SetSprite(la.GetIconPath());
    if (name) {
        name->text = Localization::Translate(la.Key);
        if (nameFullSize > 0) FitOneLine(*name, nameFullSize);
    }
    if (desc) desc->text = Localization::Translate(la.Key + "_desc");
    if (ps) {
        // Stopped and cleared first so the effect starts from its beginning even if it was still
        // playing.
        ps->Stop();
        ps->Clear();
        ps->Play();
    }
}

// The first extra tip becomes the main tip, and the rest are attached to it only when an object to
// show them under is given. With three tips, one is the main tip and two follow. An artifact
// without extra tips shows nothing.
void LAEntryDisp::ShowExtraTips(const LegendArtifactDefine& la, eng::GameObject* under) {
    const auto& tips = la.ExtraTips;
    UIItemTip* tip = tips.empty() ? nullptr : CanvasItemTip();
    if (!tip) return;
    tip->SetDisp(Localization::Translate(tips.front().Key), Localization::Translate(tips.front().Desc), under);
    if (under) {
        const std::vector<KeyDescParam> rest(tips.begin() + 1, tips.end());
        tip->AddExtraTips(&rest);
    }
}

// The two texts use different needs: progress counts the held fragments toward a synthesis, while
// the price is the cost of a redraw. Holding exactly the cost counts as covered. Without a run
// both texts stay as they were.
void LAEntryDisp::ShowFragPrices(eng::Text* progress, eng::Text* price) {
    GameSessionData* sess = AwardRunAccess::Sess();
    if (!sess) return;
    const int cost = sess->GetLAFragRefreshNeedAmt();
    if (progress)
        progress->text = std::to_string(sess->LAFragAmount) + " / " + std::to_string(sess->GetLAFragSyntheticNeedAmt());
    if (price) {
        price->text = std::to_string(cost);
        price->color = sess->LAFragAmount >= cost ? kPriceCovered : kPriceNotCovered;
    }
}

// Selection belongs to the list, which also has to unmark the other entries; an entry without a
// list ignores the click.
void UILAToPick::SelectMe() {
    if (BelongTo) BelongTo->Select(this);
}

void UILAToPick::OnPointerEnter(eng::PointerEventData&) {
    if (laDefine) LAEntryDisp::ShowExtraTips(*laDefine, BelongTo ? BelongTo->gameObject() : nullptr);
}

void UILAToPick::OnPointerExit(eng::PointerEventData&) { HideCanvasItemTip(); }

void UILAToPick::OnPointerClick(eng::PointerEventData&) { SelectMe(); }

void UILAToPick::Update() {
    // The list may show over a time-stopping panel: its effect then runs on the real clock.
    if (PS) PS->useUnscaledTime = eng::Time::timeScale() < 0.1f;
}

// ---- the list ----

void UILAPickListCtrl::ShowLAAwardsToPick(const std::vector<LAPtr>& laList, OnConfirmed onConfirmedDo,
                                          std::function<void()> onClosed, bool canCancel,
                                          std::function<void()> onCancelDo, const std::string& cancelBtnTxt) {
    // Drops the redraw of an earlier opening, so a list opened without one cannot run a stale
    // callback. ShowRefreshBtn therefore has to be called after this method.
    refreshLAOut = {};
    if (GORefreshArea) GORefreshArea->SetActive(false);
    gameObject()->SetActive(true);
    FillContent(&laList);
    onConfirmed = std::move(onConfirmedDo);
    OnCloseDo = std::move(onClosed);
    OnCancelDo = std::move(onCancelDo);
    if (GOCancelBtn) GOCancelBtn->SetActive(canCancel);
    if (TxtCancel) TxtCancel->text = cancelBtnTxt;
    if (TxtTitle) TxtTitle->text = Localization::Translate("ui_pickOneLA");
}

// Adds the paid redraw to the list now shown; the callback supplies the replacement artifacts.
void UILAPickListCtrl::ShowRefreshBtn(RefreshLA refreshLA) {
    refreshLAOut = std::move(refreshLA);
    if (GORefreshArea) GORefreshArea->SetActive(true);
    RefreshLAFragThings();
}

// Replaces all entries and drops the selection, which would otherwise point at a destroyed entry.
// Used for opening and for a redraw; a null or empty list just leaves no entries.
void UILAPickListCtrl::FillContent(const std::vector<LAPtr>* laList) {
    CurrSelected = nullptr;
    for (auto& item : LAToPickItems)
        if (item) eng::Destroy(item->gameObject());
    LAToPickItems.clear();
    if (eng::GameObject* parent = ListParent.Get()) {
        // Hidden at once: the old entries count as gone in this frame already.
        GameObjectUtil::InactiveAllChildren(parent);
        GameObjectUtil::DestroyAllChildren(parent, false);
    }
    if (!laList || laList->empty()) return;
    // Loaded at the first fill that needs it and then kept. If loading fails, the loop below stops
    // at its first artifact and a later fill tries again.
    if (!LAToPickTemplate) LoadEntryTemplate();
    for (const LAPtr& la : *laList) {
        if (!la) {
            eng::Log::Warning("artifact pick list: an empty entry of the list is skipped");
            continue;
        }
        eng::GameObject* go =
            LAToPickTemplate ? eng::GameObject::Clone(LAToPickTemplate->gameObject(), ListParent.Get()) : nullptr;
        if (!go) break;
        go->SetActive(true);
        auto* entry = go->GetComponent<UILAToPick>();
        // Set before the entry can be clicked or hovered, since both go through BelongTo.
        entry->BelongTo = this;
        entry->Show(la);
        LAToPickItems.emplace_back(entry);
    }
    // A sole entry is selected for the player. It counts the entries made, so a list of two with
    // one empty also ends up preselected.
    if (LAToPickItems.size() == 1) Select(LAToPickItems.front().Get());
}

void UILAPickListCtrl::LoadEntryTemplate() {
    // Kept hidden beside the list, so clearing the entries never takes it along.
    eng::GameObject* holder = gameObject()->Find("Templates");
    if (!holder) {
        // Created once; later loads find it by its name. Being inactive, it keeps the template in
        // it from showing.
        holder = eng::GameObject::Create("Templates", gameObject());
        holder->SetActive(false);
    }
    if (eng::GameObject* entry = eng::Templates::Instantiate(kEntryTemplate, holder))
        LAToPickTemplate = entry->GetComponent<UILAToPick>();
    if (!LAToPickTemplate) eng::Log::Error("artifact pick list: no entry template; the list shows no entries");
}

// Marks the given entry and unmarks the others; the list has at most one selection.
void UILAPickListCtrl::Select(UILAToPick* entry) {
    CurrSelected = entry;
    for (auto& item : LAToPickItems)
        if (item && item->GOSelect) item->GOSelect->SetActive(item.Get() == entry);
}

void UILAPickListCtrl::Confirm() {
    // With entries on show a choice is required. An empty list may be confirmed, which closes it
    // without calling onConfirmed, so the player is not stuck.
    if (!LAToPickItems.empty() && !CurrSelected) return;
    // The artifact is handed over before closing, because OnDisable clears the selection. The
    // opener thus hears of the pick before its close callback runs.
    if (CurrSelected && onConfirmed) onConfirmed(CurrSelected->LaDefine());
    CloseMe();
}

void UILAPickListCtrl::CancelPick() {
    // Hides the list before the cancel callback is called, so that callback can open another
    // screen without this one in the way.
    CloseMe();
    // Moved out of the member before the call, so one opening's cancel runs at most once.
    if (auto cancel = std::move(OnCancelDo)) {
        OnCancelDo = {};
        cancel();
    }
}

// Hiding is all it does; OnDisable takes care of the rest.
void UILAPickListCtrl::CloseMe() { gameObject()->SetActive(false); }

void UILAPickListCtrl::OnDisable() {
    CurrSelected = nullptr;
    // The entries are the list's children: the references are dropped here and the objects
    // destroyed on the next line. The tip goes too, as a hidden entry may get no pointer exit.
    LAToPickItems.clear();
    GameObjectUtil::DestroyAllChildren(ListParent.Get(), false);
    HideCanvasItemTip();
    // Taken first: a close callback that opens the list again keeps its own callbacks.
    if (auto close = std::move(OnCloseDo)) {
        OnCloseDo = {};
        close();
    }
}

void UILAPickListCtrl::OpenBackpack() { RunHud::ActivateCanvasChild("UIBackpack"); }

void UILAPickListCtrl::RefreshLAFragThings() {
    LAEntryDisp::ShowFragPrices(TxtLAFragProgress.Get(), TxtLARefreshPrice.Get());
}

namespace {
// The redraw's common checks: the run state, the redraw callback and the fragments; the alert
// when the fragments fall short. The run state when the redraw may go on, else null.
GameSessionData* RedrawAllowed(const UILAPickListCtrl& list) {
    GameSessionData* sess = AwardRunAccess::Sess();
    if (!sess || !list.refreshLAOut) return nullptr;
    if (sess->LAFragAmount >= sess->GetLAFragRefreshNeedAmt()) return sess;
    UIGameCanvas* canvas = AwardRunAccess::Canvas();
    if (UIAlertMgr* alerts = canvas ? canvas->AlertMgr.Get() : nullptr)
        alerts->ShowAlert(Localization::Translate("ui_alertLAFragNotEnough"), true, 1.5f, 0.1f, 0.2f);
    return nullptr;
}
}  // namespace

// First half of the redraw: checks that it is possible and asks, with the cost filled into the
// question. Nothing is spent until the answer calls DoRefreshLAByFrags.
void UILAPickListCtrl::RefreshLAByFrags() {
    GameSessionData* sess = RedrawAllowed(*this);
    if (!sess) return;
    std::string text = Localization::Translate("ui_confirm_shopRefresh");
    LocTextUtil::ReplaceAll(text, "{{cost}}", LocTextUtil::FillV(Localization::Translate("ui_price_laFrags"), sess->GetLAFragRefreshNeedAmt()));
    LocTextUtil::ReplaceAll(text, "{{thing}}", Localization::Translate("w_la"));
    UIGameCanvas* canvas = AwardRunAccess::Canvas();
    UIConfirm* confirm = canvas ? canvas->Confirm.Get() : nullptr;
    if (!confirm) return;
    // Guards against the list being destroyed while the question is open.
    eng::Ref<UILAPickListCtrl> self(this);
    confirm->ShowConfirm(text, [self] {
        if (self) self->DoRefreshLAByFrags();
    });
}

void UILAPickListCtrl::DoRefreshLAByFrags() {
    // Checked again, since the fragments or the redraw callback may have changed while the
    // question was open. It also guarantees that refreshLAOut can be called below.
    GameSessionData* sess = RedrawAllowed(*this);
    if (!sess) return;
    // Read before the level goes up, so the price charged is the one just checked.
    const int cost = sess->GetLAFragRefreshNeedAmt();
    const std::vector<LAPtr> next = refreshLAOut();
    // A redraw that yields nothing costs nothing and leaves the current entries and selection in
    // place.
    if (!next.empty()) {
        ++sess->LAFragRefreshLevel;
        sess->CostLAFrag(cost);
        // Saved after both the level and the fragments have changed, then written to file at once,
        // so a reload does not give the fragments back.
        sess->SaveInterruptKeys(sess->LAFragRefreshLevel, sess->LAFragAmount);
        GameInterruptSaveLoad::SaveToFileNow();
        // The new entries start with no selection unless there is just one; the price is then
        // shown for the new level.
        FillContent(&next);
        RefreshLAFragThings();
    }
    AwardRunAccess::PlayUISound("UI/LARefresh");
}

void UILAPickListCtrl::RegisterComponents() {
    eng::ComponentRegistry::Register<UILAPickListCtrl>("UILAPickListCtrl");
    eng::ComponentRegistry::Register<UILAToPick>("UILAToPick");
}
