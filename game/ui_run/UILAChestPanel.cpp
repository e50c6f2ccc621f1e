/*
 * Runs the choice of one artifact from a chest. ShowCategories fills laDefines and ShowOptions
 * spawns one widget per entry; a tap on a widget comes back through its callback to
 * SelectTheOption, which sets currLAOption for ConfirmLAOption to take. A paid redraw replaces
 * laDefines and the widgets while the panel stays open. Taking and skipping both end in
 * ClosePanel, which leaves the visited map node, so that step must run once per opened chest.
 */
#include "game/ui_run/UILAChestPanel.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/services/Localization.h"
#include "engine/ui/Widgets.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/artifacts_items/LegendArtifactProducer.h"
#include "game/core/GameObjectUtil.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/run/GameSessionData.h"
#include "game/run/PMN_LgdArtifactChest.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/run/PathMapV3Node.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_kit/UIConfirm.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIItemTip.h"
#include "game/ui_run/AwardRunAccess.h"
#include "game/ui_run/RunHudScreens.h"
#include "game/ui_run/UILAPickListCtrl.h"

namespace {
using eng::Localization;

void CountLASeen(const std::string& key) {
    GameProfileData* profile = AwardRunAccess::Profile();
    if (profile && profile->ProfileStat) profile->ProfileStat->AddVisitedCount(GameStatDefines::ECategory::LA, key);
}

// The node being visited, while its visit is open.
PathMapV3NodeData* VisitedNode() {
    PathMapV3Ctrl* map = RunHud::RunPathMap();
    PathMapV3Node* node = map && map->IsVisitOpen() ? map->GetCurrVisitingNode() : nullptr;
    return node ? node->Data.get() : nullptr;
}
}  // namespace

// ---- one option ----

void UILAOption::ResolveParts() {
    eng::GameObject* go = gameObject();
    if (!GOSelect) GOSelect = go->Find("GOSelect");
    if (!ImgIcon) ImgIcon = go->FindComponent<eng::Image>("ImgIcon");
    if (!TxtName) TxtName = go->FindComponent<eng::Text>("TxtName");
    // The size is read only once, so a later Show passes the same full size even if the text's
    // fontSize has changed since.
    if (TxtName && nameFullSize <= 0) nameFullSize = TxtName->fontSize;
    if (!TxtDesc) TxtDesc = go->FindComponent<eng::Text>("TxtDesc");
    if (!PS) PS = go->GetComponentInChildren<eng::ParticleSystem>(true);
}

void UILAOption::Show(LAPtr la, std::function<void(UILAOption*)> onSelectDo, eng::GameObject* tipParent) {
    ResolveParts();
    laDefine = std::move(la);
    OnSelectDo = std::move(onSelectDo);
    itemTipParent = tipParent;
    if (GOSelect) GOSelect->SetActive(false);
    if (laDefine) LAEntryDisp::Show(*laDefine, ImgIcon.Get(), TxtName.Get(), TxtDesc.Get(), PS.Get(), nameFullSize);
}

void UILAOption::SelectMe() {
    if (OnSelectDo) OnSelectDo(this);
}

void UILAOption::OnPointerEnter(eng::PointerEventData&) {
    if (laDefine) LAEntryDisp::ShowExtraTips(*laDefine, itemTipParent.Get());
}

void UILAOption::OnPointerExit(eng::PointerEventData&) { HideCanvasItemTip(); }

void UILAOption::OnPointerClick(eng::PointerEventData&) { SelectMe(); }

void UILAOption::Update() {
    // Over a time-stopping panel the effect runs on the real clock.
    if (PS) PS->useUnscaledTime = eng::Time::timeScale() < 0.1f;
}

// ---- the panel ----

void UILAChestPanel::ShowCategories(const std::vector<LAPtr>& specifiedDefList) {
    gameObject()->SetActive(true);
    currLAOption = nullptr;
    // Old widgets are hidden before they are destroyed, because Options() walks the children and
    // skips inactive or destroying ones; a leftover could otherwise be counted or selected.
    GameObjectUtil::InactiveAllChildren(LAOptionParent.Get());
    GameObjectUtil::DestroyAllChildren(LAOptionParent.Get(), false);
    AwardRunAccess::PlayUISound("UI/Chest/Open");
    RefreshLAFragThings();
    laDefines.clear();
    for (const LAPtr& la : specifiedDefList)
        if (la) laDefines.push_back(la);
    // Null entries are dropped first, so a list holding only nulls also falls back to a draw of
    // one artifact.
    if (laDefines.empty()) laDefines = LegendArtifactProducer::ProduceFroLAFrag(1, nullptr);
    if (laDefines.empty()) return;
    ShowOptions(true);
}

void UILAChestPanel::ShowOptions(bool countSeen) {
    // The widgets keep the callback, so it holds a Ref and checks it rather than relying on a raw
    // panel pointer.
    eng::Ref<UILAChestPanel> self(this);
    for (const LAPtr& la : laDefines) {
        auto* option = eng::Pools::Spawn<UILAOption>(kOptionTemplate, LAOptionParent.Get());
        if (!option) {
            eng::Log::Error("artifact chest: no option template \"" + std::string(kOptionTemplate) + "\"");
            // The same template serves every option, so the loop stops at the first failure
            // instead of logging it once per artifact.
            break;
        }
        option->Show(
            la,
            [self](UILAOption* o) {
                if (self) self->SelectTheOption(o);
            },
            gameObject());
        if (countSeen) CountLASeen(la->Key);
    }
}

std::vector<UILAOption*> UILAChestPanel::Options() const {
    std::vector<UILAOption*> out;
    if (!LAOptionParent) return out;
    for (auto& c : LAOptionParent->children())
        if (c->activeSelf() && !c->IsDestroying())
            if (auto* o = c->GetComponent<UILAOption>()) out.push_back(o);
    return out;
}

void UILAChestPanel::SelectTheOption(UILAOption* option) {
    // Every widget is set, not just the tapped one, so at most one mark is lit; a null option
    // clears them all.
    for (UILAOption* o : Options())
        if (o->GOSelect) o->GOSelect->SetActive(o == option);
    currLAOption = option;
}

void UILAChestPanel::RefreshLAFragThings() {
    LAEntryDisp::ShowFragPrices(TxtLAFragProgress.Get(), TxtLARefreshPrice.Get());
}

void UILAChestPanel::ConfirmLAOption() {
    UILAOption* chosen = currLAOption.Get();
    if (!chosen) {
        // A lone offer can be taken without tapping it first. With two or more offers and none
        // selected, confirming does nothing.
        const auto options = Options();
        if (options.size() == 1) chosen = options.front();
    }
    if (!chosen || !chosen->LaDefine()) return;
    HideCanvasItemTip();
    GameSessionData* sess = AwardRunAccess::Sess();
    if (sess && sess->LAInventory) sess->LAInventory->AddLegendArtifact(chosen->LaDefine()->Key);
    // Closing comes before the save because it clears InterruptLAChestResults and leaves the node;
    // a save made first would run while the session still listed the chest's offers.
    ClosePanel();
    // The artifact is stored with the finished visit before the next tap.
    GameInterruptSaveLoad::SaveInterruptGamePlayNow();
}

void UILAChestPanel::RefreshLAInChest() {
    auto* chest = dynamic_cast<PMN_LgdArtifactChest*>(VisitedNode());
    GameSessionData* sess = AwardRunAccess::Sess();
    if (!chest || !sess) return;
    const int cost = sess->GetLAFragRefreshNeedAmt();
    if (sess->LAFragAmount < cost) {
        UIGameCanvas* canvas = AwardRunAccess::Canvas();
        if (UIAlertMgr* alerts = canvas ? canvas->AlertMgr.Get() : nullptr)
            alerts->ShowAlert(Localization::Translate("ui_alertLAFragNotEnough"), true, 1.5f, 0.1f, 0.2f);
        return;
    }
    // The keys on show are passed to the producer as exclusions, so laDefines must still hold the
    // old offers here.
    std::set<std::string> shown;
    for (const LAPtr& la : laDefines)
        if (la) shown.insert(la->Key);
    std::vector<LAPtr> next = LegendArtifactProducer::ProduceFroLAFrag(1, &shown);
    // When nothing else can be drawn, the old offers stay and no fragments are charged.
    if (!next.empty()) {
        laDefines = std::move(next);
        ++sess->LAFragRefreshLevel;
        // The charge is the cost read before the level went up, the same number the check above
        // compared with the fragments held.
        sess->CostLAFrag(cost);
        sess->SaveInterruptKeys(sess->LAFragRefreshLevel, sess->LAFragAmount);
        GameInterruptSaveLoad::SaveToFileNow();
        currLAOption = nullptr;
        GameObjectUtil::InactiveAllChildren(LAOptionParent.Get());
        GameObjectUtil::DestroyAllChildren(LAOptionParent.Get(), false);
        ShowOptions(false);
        // The chest saves its open state only after laDefines holds the new offers.
        chest->SaveInterruptInOpen();
        RefreshLAFragThings();
    }
    AwardRunAccess::PlayUISound("UI/LARefresh");
}

void UILAChestPanel::Cancel() {
    UIGameCanvas* canvas = AwardRunAccess::Canvas();
    UIConfirm* confirm = canvas ? canvas->Confirm.Get() : nullptr;
    if (!confirm) return;
    // The answer comes later, through the dialog, so the panel may be gone by then and is checked
    // again.
    eng::Ref<UILAChestPanel> self(this);
    confirm->ShowConfirm(Localization::Translate("ui_confirmTip_skipAward"), [self] {
        if (self) self->ClosePanel();
    });
}

void UILAChestPanel::OpenBackpack() {
    if (UIGameCanvas* canvas = AwardRunAccess::Canvas()) canvas->OpenBackpack();
}

void UILAChestPanel::ClosePanel() {
    // Read before the base class closes the panel, since afterwards a panel that was open looks
    // the same as one that never was.
    const bool wasOpen = gameObject()->activeSelf();
    UIPanel::ClosePanel();
    // The canvas closes every panel once at its start: only a shown chest ends a visit.
    if (!wasOpen) return;
    HideCanvasItemTip();
    if (GameSessionData* sess = AwardRunAccess::Sess()) sess->InterruptLAChestResults.clear();
    // VisitedNode gives null when no visit is open, so closing the panel outside a visit leaves no
    // node.
    if (PathMapV3NodeData* node = VisitedNode()) node->LeaveNodeDo();
    AwardRunAccess::PlayUISound("UI/Click/Base");
}

void UILAChestPanel::Update() {
    // Repeated on each update, so if other code gives movement back while the chest is open, it is
    // taken away again.
    if (PathMapV3Ctrl* map = RunHud::RunPathMap()) map->SetCanMove(false);
}
