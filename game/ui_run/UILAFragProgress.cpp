/*
 * Shows the fragment forge, where fragments are turned into a pick of artifacts or spent on
 * formulas that add or swap them. The forge opens either through ShowProgress, which animates a
 * gain first, or through OpenAndShowOperations; both lead to RefreshProcessAndOperations, which
 * rebuilds the rows from the session and runs again after each formula or taken artifact. The way
 * it was opened is kept in isOpenFromShowProgress and decides whether changes are saved at once.
 * While open it holds the path map still, and OnDisable gives the movement permission back.
 */
#include "game/ui_run/UILAFragProgress.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "game/artifacts_items/LAFragFormulaConfSO.h"
#include "game/artifacts_items/LegendArtifactConfLoader.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/artifacts_items/LegendArtifactProducer.h"
#include "game/core/EventManager.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameObjectUtil.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/run/GameSessionData.h"
#include "game/run/PMN_LgdArtifactChest.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/ui_kit/Buttons.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIItemTip.h"
#include "game/ui_run/AwardRunAccess.h"
#include "game/ui_run/RunHudScreens.h"
#include "game/ui_run/RunScreenFades.h"
#include "game/ui_run/UILAPickListCtrl.h"
#include "game/ui_run/UILegendArtifact.h"

namespace {
using eng::Localization;

constexpr eng::Color kEnough{47 / 255.0f, 43 / 255.0f, 40 / 255.0f, 1};
constexpr eng::Color kNotEnough{224 / 255.0f, 60 / 255.0f, 40 / 255.0f, 1};
// TryToSyntheticLAFrag loads saved offers under this key before it draws new ones.
constexpr const char* kFragResultsKey = "Sess_InterruptLAFragResults";
constexpr int kTightChildren = 8;

const LAFragFormulaConfSO* FormulaConf() { return GameAPPGlobal::Conf_LAFragFormula.get(); }

void Alert(const char* key) {
    UIGameCanvas* canvas = AwardRunAccess::Canvas();
    if (UIAlertMgr* alerts = canvas ? canvas->AlertMgr.Get() : nullptr)
        alerts->ShowAlert(Localization::Translate(key), true, 1.5f, 0.1f, 0.2f);
}

UIGameCanvas* Canvas() { return AwardRunAccess::Canvas(); }

// Formula rows hold no pointer to the forge, so they reach it through the canvas; null when there
// is no canvas.
UILAFragProgress* Forge() {
    UIGameCanvas* canvas = Canvas();
    return canvas ? canvas->LAFragPrgress.Get() : nullptr;
}

// An artifact's icon under parent, its tip under the forge.
void ShowArtifact(const std::string& key, eng::GameObject* parent, eng::GameObject* tipParent) {
    const auto* loader = GameAPPGlobal::LegendArtifactLoader.get();
    auto la = loader ? loader->GetDefine(key, false) : nullptr;
    // A key the loader does not know leaves the parent without an icon.
    if (!la || !parent) return;
    auto* icon = eng::Pools::Spawn<UILegendArtifact>("Prefabs/UI/UILegendArtifact", parent);
    if (!icon) return;
    icon->TipDispParent = tipParent;
    icon->Show(la, true);
    if (icon->ImgIcon) icon->ImgIcon->material = nullptr;
}
}  // namespace

// ---- one formula ----

void UILAFormulaItem::Awake() {
    if (!BtnUpgrade) return;
    eng::Ref<UILAFormulaItem> self(this);
    BtnUpgrade->onClick.AddListener([self] {
        if (self) self->RunFormula();
    });
}

void UILAFormulaItem::SetFormula(const LAFragFormulaDefine& fd) {
    // The row keeps its own copy, so it does not depend on how long the caller's definition lives.
    FormulaDefine = std::make_shared<LAFragFormulaDefine>(fd);
    RefreshDisp();
}

void UILAFormulaItem::RefreshDisp() {
    if (!FormulaDefine) return;
    const LAFragFormulaDefine& f = *FormulaDefine;
    if (TxtPrice) TxtPrice->text = std::to_string(f.Cost);
    GameObjectUtil::InactiveAllChildren(ParentFromLA.Get());
    GameObjectUtil::DestroyAllChildren(ParentFromLA.Get(), false);
    GameObjectUtil::InactiveAllChildren(ParentToLA.Get());
    GameObjectUtil::DestroyAllChildren(ParentToLA.Get(), false);
    if (!f.DestroyLAKey.empty()) ShowArtifact(f.DestroyLAKey, ParentFromLA.Get(), TipParent.Get());
    // The arrow stands between a consumed and a gained artifact, so a formula that consumes none
    // hides it.
    if (GOArrowTip) GOArrowTip->SetActive(!f.DestroyLAKey.empty());
    if (!f.ToGetLAKey.empty()) ShowArtifact(f.ToGetLAKey, ParentToLA.Get(), TipParent.Get());
    GameSessionData* sess = AwardRunAccess::Sess();
    // Holding exactly the cost is enough: at a cost of 5, 5 fragments pass and 4 are refused.
    // Without a session the formula counts as too expensive.
    const bool enough = sess && sess->LAFragAmount >= f.Cost;
    // Short of fragments the formula looks refused; its tap says why (RunFormula).
    if (BtnUpgrade) ShowAsRefused(BtnUpgrade->gameObject(), !enough);
    if (TxtPrice) TxtPrice->color = enough ? kEnough : kNotEnough;
}

void UILAFormulaItem::RunFormula() {
    if (!FormulaDefine) return;
    // Copied by value because the forge rebuilds its rows after a successful formula, which
    // destroys this row and may free its FormulaDefine while the forge is still using the formula.
    const LAFragFormulaDefine f = *FormulaDefine;
    if (UILAFragProgress* forge = Forge()) forge->RunFormula(f);
    HideCanvasItemTip();
}

// ---- the forge ----

int UILAFragProgress::SyntheticNeed() {
    GameSessionData* sess = AwardRunAccess::Sess();
    const int need = sess ? sess->GetLAFragSyntheticNeedAmt() : 1;
    // Callers divide by this number, so it must never be zero or less.
    if (need > 0) return need;
    eng::Log::Error("fragment forge: a synthesis need of " + std::to_string(need) + " counts as 1");
    return 1;
}

void UILAFragProgress::OnEnable() {
    if (PathMapV3Ctrl* map = RunHud::RunPathMap()) {
        // The permission is remembered before it is taken away, so OnDisable can restore what was
        // in force on opening; a map that was already blocked stays blocked unless Update later
        // sees it allowed.
        canDoPathMapMove = map->CanOpMove();
        map->SetCanMove(false);
    }
    // Stays off until RefreshProcessAndOperations turns it on, so no synthesis can start while the
    // gain is still being animated.
    if (BtnMakeRndNew) BtnMakeRndNew->interactable = false;
}

void UILAFragProgress::Update() {
    PathMapV3Ctrl* map = RunHud::RunPathMap();
    if (!map) return;
    // A screen it opened over (an encounter, its node) may finish behind it and give the map back:
    // that permission is the one leaving the forge restores.
    if (map->CanOpMove()) canDoPathMapMove = true;
    map->SetCanMove(false);
}

void UILAFragProgress::OnDisable() {
    // An animation still running is stopped, so it does not keep moving the slider of a hidden
    // forge.
    if (seq) seq->Kill();
    seq = nullptr;
    ClearFormulas();
    HideCanvasItemTip();
    if (PathMapV3Ctrl* map = RunHud::RunPathMap()) map->SetCanMove(canDoPathMapMove);
}

void UILAFragProgress::ClearFormulas() {
    for (auto& f : FormulaList)
        if (f) {
            // Hidden at once, so an old row does not show beside its replacement while its
            // destruction is pending.
            f->gameObject()->SetActive(false);
            eng::Destroy(f->gameObject());
        }
    FormulaList.clear();
}

void UILAFragProgress::SetProgress(int held, int need) {
    if (TxtProgress)
        TxtProgress->text = held > need ? std::to_string(need) + " / " + std::to_string(need)
                                        : std::to_string(held) + " / " + std::to_string(need);
    if (TxtAmt) TxtAmt->text = std::to_string(held);
    if (TxtNeed) TxtNeed->text = std::to_string(need);
}

void UILAFragProgress::ShowProgress(int from, int to, int max, std::function<void()> onEnd) {
    // ShouldSaveChanges reads this flag for as long as the forge stays open.
    isOpenFromShowProgress = true;
    // Only stored here: RunActionAndShowOperations calls it, while the end of the animation just
    // refreshes the forge.
    onProgressAnimEndDo = std::move(onEnd);
    if (max <= 0) {
        eng::Log::Error("fragment forge: a synthesis need of " + std::to_string(max) + " counts as 1");
        max = 1;
    }
    SetProgress(to, max);
    // The texts show the final amount at once and only the slider travels. From 3 to 8 with a need
    // of 10 it moves from 0.3 to 0.8; a final amount of 12 stops at 1.0.
    if (SldProgress) SldProgress->SetValueWithoutNotify(static_cast<float>(from) / static_cast<float>(max));
    if (CG) CG->alpha = 0;
    // An earlier animation is stopped first, or two sequences would drive the same slider.
    if (seq) seq->Kill();
    gameObject()->SetActive(true);
    eng::Sequence* s = eng::Tweens::NewSequence();
    s->SetTarget(gameObject());
    s->SetUpdate(true);
    if (CG) s->Append(RunScreenFades::Group(CG.Get(), 1, FadeDuration));
    s->AppendInterval(ProgressAnimDelay);
    // The tween's functions hold their own Ref and check it at each step, because the slider may
    // be destroyed while the tween runs.
    eng::Ref<eng::Slider> slider = SldProgress;
    const float target = std::min(static_cast<float>(to) / static_cast<float>(max), 1.0f);
    if (slider)
        s->Append(eng::Tweens::To([slider] { return slider ? slider->value() : 0.0f; },
                                  [slider](float v) {
                                      if (slider) slider->SetValueWithoutNotify(v);
                                  },
                                  target, ProgressAnimDuration)
                      ->SetUpdate(true));
    s->AppendInterval(ProgressAnimDelay);
    eng::Ref<UILAFragProgress> self(this);
    s->OnComplete([self] {
        if (self) self->RefreshProcessAndOperations();
    });
    seq = s;
}

void UILAFragProgress::OpenAndShowOperations() {
    isOpenFromShowProgress = false;
    gameObject()->SetActive(true);
    if (CG) CG->alpha = 1;
    RefreshProcessAndOperations();
}

void UILAFragProgress::RunActionAndShowOperations() {
    // The action runs first so that the refresh shows whatever it changed in the session.
    if (onProgressAnimEndDo) onProgressAnimEndDo();
    RefreshProcessAndOperations();
}

std::vector<std::string> UILAFragProgress::GetAllValidFormula() const {
    std::vector<std::string> keys;
    GameSessionData* sess = AwardRunAccess::Sess();
    if (!sess) return keys;
    // The session's own formulas come first, then those brought by the artifacts held, and the
    // rows appear in this order. Keys are not merged, so one found in both places is listed twice.
    keys.assign(sess->LAFormulaList.begin(), sess->LAFormulaList.end());
    if (sess->LAInventory)
        for (const auto& la : sess->LAInventory->LAList)
            if (la) keys.insert(keys.end(), la->UpgradeFormulaList.begin(), la->UpgradeFormulaList.end());
    return keys;
}

void UILAFragProgress::RefreshProcessAndOperations() {
    GameSessionData* sess = AwardRunAccess::Sess();
    if (!sess) return;
    const int need = SyntheticNeed();
    const int held = sess->LAFragAmount;
    SetProgress(held, need);
    // Need is at least 1 here, so the division holds, and a surplus of fragments still stops at a
    // full bar.
    if (SldProgress) SldProgress->SetValueWithoutNotify(std::min(static_cast<float>(held) / need, 1.0f));
    ClearFormulas();
    const LAFragFormulaConfSO* conf = FormulaConf();
    eng::GameObject* area = CGOpArea.Get();
    if (conf && area && BtnFormulaTemplate)
        for (const std::string& key : GetAllValidFormula()) {
            const LAFragFormulaDefine* fd = conf->GetLAFormulaDefineByKey(key);
            // A key without a definition in the configuration gets no row, and the others are
            // still built.
            if (!fd) continue;
            eng::GameObject* go = eng::GameObject::Clone(BtnFormulaTemplate->gameObject(), area);
            if (!go) break;
            go->SetActive(true);
            // Each row takes the place of the leave button and pushes it down one. With the button
            // at index 2, the first row lands on 2 and the button moves to 3, the next row lands
            // on 3, so rows keep their order and the button stays below them.
            if (GOBtnKeepAndLeave) go->SetSiblingIndex(GOBtnKeepAndLeave->GetSiblingIndex());
            auto* item = go->GetComponent<UILAFormulaItem>();
            // Set before SetFormula, which draws the icons at once and hands them this parent for
            // their tips.
            item->TipParent = gameObject();
            item->SetFormula(*fd);
            FormulaList.emplace_back(item);
        }
    const bool enough = held >= need;
    if (BtnMakeRndNew) {
        // Left tappable even when fragments are short; it only looks refused, and SyntheticLAFrag
        // tells the player why.
        BtnMakeRndNew->interactable = true;
        ShowAsRefused(BtnMakeRndNew->gameObject(), !enough);
    }
    if (TxtNeed) TxtNeed->color = enough ? kEnough : kNotEnough;
    if (area)
        if (auto* layout = area->GetComponent<eng::VerticalLayoutGroup>()) {
            int children = 0;
            // Rows just removed by ClearFormulas may still be among the children, so those being
            // destroyed are not counted. Seven live children get the wide spacing of 39, eight or
            // more get 21.
            for (auto& c : area->children())
                if (!c->IsDestroying()) ++children;
            layout->spacing = children < kTightChildren ? 39.0f : 21.0f;
        }
}

void UILAFragProgress::RunFormula(const LAFragFormulaDefine& formula) {
    const auto valid = GetAllValidFormula();
    // The list is built afresh on each run, so a formula that is no longer offered, such as the
    // upgrade of an artifact no longer held, is ignored without an alert.
    if (std::find(valid.begin(), valid.end(), formula.NameKey) == valid.end()) return;
    GameSessionData* sess = AwardRunAccess::Sess();
    if (!sess) return;
    if (sess->LAFragAmount < formula.Cost) {
        Alert("ui_alertLAFragNotEnough");
        return;
    }
    // Both checks come before any payment, so a refused formula changes nothing in the session.
    if (!formula.DestroyLAKey.empty() && !(sess->LAInventory && sess->LAInventory->HasThisLA(formula.DestroyLAKey))) {
        Alert("ui_alertLANotExist");
        return;
    }
    sess->CostLAFrag(formula.Cost);
    if (sess->LAInventory) {
        if (!formula.DestroyLAKey.empty()) sess->LAInventory->RemoveLegendArtifact(formula.DestroyLAKey);
        if (!formula.ToGetLAKey.empty()) sess->LAInventory->AddLegendArtifact(formula.ToGetLAKey);
    }
    // Marked before the refresh and the save, so both work on the state after the formula was
    // used.
    sess->SetFormulaAsUsed(formula.NameKey);
    RefreshProcessAndOperations();
    if (ShouldSaveChanges()) GameInterruptSaveLoad::SaveInterruptGamePlay();
}

void UILAFragProgress::SyntheticLAFrag() {
    GameSessionData* sess = AwardRunAccess::Sess();
    if (sess && sess->LAFragAmount < SyntheticNeed()) {
        Alert("ui_alertLAFragNotEnough");
        return;
    }
    TryToSyntheticLAFrag(ShouldSaveChanges(), true);
}

bool UILAFragProgress::ShouldSaveChanges() const {
    if (!isOpenFromShowProgress) return true;
    // Opened by a gain of fragments, the forge leaves the save to the fight or visit that gave
    // them, which saves the whole run when it ends; once it has ended, the map waits again and
    // nothing else would store what the forge made before the player can leave.
    if (GameCtrlQueries::Get().InFightStage()) return false;
    PathMapV3Ctrl* map = RunHud::RunPathMap();
    return map && !map->IsVisitOpen();
}

// The cleanup and the return of the map permission are in OnDisable, so hiding the forge is all
// that is needed here.
void UILAFragProgress::CloseMe() { gameObject()->SetActive(false); }

void UILAFragProgress::TryToSyntheticLAFrag(bool saveInterrupt, bool withFragSound) {
    GameSessionData* sess = AwardRunAccess::Sess();
    if (!sess) return;
    const int need = SyntheticNeed();
    // Returns without an alert; the button's path has already given one in SyntheticLAFrag.
    if (sess->LAFragAmount < need) return;
    saveInterruptAfterTake = saveInterrupt;
    // Need was read before the exchange level rises, so the amount taken is the one just checked:
    // 12 held with a need of 10 leaves 2.
    sess->LAFragAmount -= need;
    ++sess->LAFragExchangeLevel;
    const auto keys = GameInterruptSaveLoad::Load(kFragResultsKey, std::vector<std::string>{});
    std::vector<LAPtr> offer;
    // Saved offers take precedence over a new draw, so a pick that was interrupted comes back with
    // its own artifacts.
    if (!keys.empty()) {
        offer = PMN_LgdArtifactChest::RestoreLAFragOffers(keys, "读取已保存的秘宝碎片生成项目",
                                                          "存在已不能再产生的秘宝碎片生成项目");
    } else {
        eng::Log::Info("无暂存的秘宝碎片生成项目");
        offer = LegendArtifactProducer::ProduceFroLAFrag(2, nullptr);
    }
    // Written to the file before the pick opens, so the offers are already stored while the player
    // is choosing.
    if (!offer.empty()) SaveLAToInterrupt(offer);
    UIGameCanvas* canvas = Canvas();
    if (UILAPickListCtrl* pick = canvas ? canvas->LAPickListCtrl.Get() : nullptr) {
        eng::Ref<UILAFragProgress> self(this);
        pick->ShowLAAwardsToPick(offer, [self](const LAPtr& la) {
            if (self) self->AddLegendArtifact(la);
        });
        // If the forge is gone when the list asks for a refresh, the list receives no artifacts.
        pick->ShowRefreshBtn([self] { return self ? self->RefreshLAList() : std::vector<LAPtr>{}; });
    }
    // Listeners are told only after the fragment count and exchange level have changed, so they
    // read the new values.
    EventManager::TriggerEvent("LAFragChanged");
    EventManager::TriggerEvent("PlayerPropChanged");
    if (withFragSound) AwardRunAccess::PlayUISound("UI/LA/LAFragOK");
}

std::vector<UILAFragProgress::LAPtr> UILAFragProgress::ProduceRefreshLAList() {
    std::set<std::string> shown;
    UIGameCanvas* canvas = Canvas();
    if (UILAPickListCtrl* pick = canvas ? canvas->LAPickListCtrl.Get() : nullptr)
        for (auto& entry : pick->LAToPickItems)
            if (entry && entry->LaDefine()) shown.insert(entry->LaDefine()->Key);
    return LegendArtifactProducer::ProduceFroLAFrag(2, &shown);
}

void UILAFragProgress::SaveLAToInterrupt(const std::vector<LAPtr>& laList) {
    GameSessionData* sess = AwardRunAccess::Sess();
    if (!sess) return;
    // The list is replaced as a whole, so the stored keys match the latest offer and none remain
    // from an earlier one.
    sess->InterruptLAFragResults.clear();
    for (const LAPtr& la : laList)
        if (la) sess->InterruptLAFragResults.push_back(la->Key);
    sess->SaveInterruptKeys(sess->InterruptLAFragResults);
    GameInterruptSaveLoad::SaveToFileNow();
}

std::vector<UILAFragProgress::LAPtr> UILAFragProgress::RefreshLAList() {
    std::vector<LAPtr> next = ProduceRefreshLAList();
    // Saved before it is returned, so the stored offer is already the one the pick list is about
    // to show.
    SaveLAToInterrupt(next);
    return next;
}

void UILAFragProgress::AddLegendArtifact(const LAPtr& def) {
    GameSessionData* sess = AwardRunAccess::Sess();
    if (!sess) return;
    if (def && sess->LAInventory) sess->LAInventory->AddLegendArtifactWithSound(def);
    // Cleared before the save below, so the run is not stored with offers whose pick is already
    // over. A null artifact adds nothing but still ends the pick in this way.
    sess->InterruptLAFragResults.clear();
    if (saveInterruptAfterTake) {
        eng::Log::Info("完成秘宝碎片生成项目拿取");
        GameInterruptSaveLoad::SaveInterruptGamePlay();
        // The request covers one pick only; the next synthesis sets it again.
        saveInterruptAfterTake = false;
    }
    RefreshProcessAndOperations();
}
