/*
 * Runs the two encounter nodes from entry to leaving. A fresh visit comes through EnterNodeDo,
 * which draws or looks up an encounter, shows it in the canvas's dialog with a LeaveLater callback
 * and stores the run while the dialog is open. A stored visit comes back in two steps:
 * LoadOpenVisit reads the pages, then ResumeOpenVisit shows the last of them or leaves the node.
 * The page list lies under the node's own save prefix, and the event node keeps its drawn
 * encounter's key beside it.
 */
#include "game/run/PMN_EncounterKinds.h"

#include <functional>

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameSoundFXLib.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RandomUtil.h"
#include "game/core/RumbleMgr.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/run/EncounterConfLoader.h"
#include "game/run/EncounterValiableFilters.h"
#include "game/run/LE_EncounterFlow.h"
#include "game/run/PathMapRunAccess.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/run/PathMapV3Node.h"
#include "game/ui_run/UIPanelEventDialog.h"

namespace {
// Null when the game-wide controller holds no loader, so callers test it before use.
EncounterConfLoader* Loader() { return GameAPPGlobal::EncounterLoader.get(); }

void PlaySound(const char* path) {
    if (auto* sfx = GameSoundFXLib::Existing()) sfx->FetchAudioSource(path, false, true, true);
}

// A filter that cannot be made keeps the encounter (nullopt); else whether it lets it through.
std::optional<bool> Passes(const CommClassWith3TypesParamConf& conf) {
    auto filter = ObjectMaker::MakeObjectByName<EncounterValiableFilter>(conf.ClassName);
    if (!filter) return std::nullopt;
    filter->ParseParam(conf.Param);
    return filter->IsValiable();
}

// Whether the encounter stays in the draw, by its two filters.
bool StaysInDraw(const EncounterEventConfDefine& e) {
    // An empty class name means no filter. If the first filter says no and the second can't be
    // made, the encounter still stays; if both can be made, both must pass.
    bool pass1 = true;
    if (!e.ValiableFilter.ClassName.empty()) {
        const auto r = Passes(e.ValiableFilter);
        if (!r) return true;
        pass1 = *r;
    }
    if (e.ValiableFilter2.ClassName.empty()) return pass1;
    const auto r2 = Passes(e.ValiableFilter2);
    if (!r2) return true;
    return pass1 && *r2;
}

constexpr char kOpenPages[] = "openPages";

// The encounters the canvas's dialog has shown since the entry; none once a choice is closing it.
std::vector<std::string> DialogPages() {
    UIPanelEventDialog* panel = UIPanelEventDialog::OnCanvas();
    if (!panel || !panel->IsOpen() || panel->choiceClosing) return {};
    return panel->visitChain;
}

// Refreshes the node's own list as well as the stored key, so the two agree after a save.
void SavePages(const PathMapV3NodeData& node, std::vector<std::string>& pages) {
    pages = DialogPages();
    GameInterruptSaveLoad::Save(node.GetISaveKeyPrefix() + kOpenPages, pages);
}

// A missing key reads as an empty list, which ends the visit when it is resumed.
std::vector<std::string> LoadPages(const PathMapV3NodeData& node) {
    return GameInterruptSaveLoad::Load(node.GetISaveKeyPrefix() + kOpenPages, std::vector<std::string>{});
}

// The last page shown again, its chain kept for the loop check; false when there is none (a choice
// ended the visit) or it names no encounter (one line).
bool ShowPagesAgain(PathMapV3NodeData& node, const std::vector<std::string>& pages, bool firstPagePreview) {
    EncounterConfLoader* loader = Loader();
    auto enc = pages.empty() || !loader ? nullptr : loader->GetByKey(pages.back());
    if (!enc) {
        if (!pages.empty())
            eng::Log::Warning("the open visit's encounter \"" + pages.back() + "\" is not known; the visit ends");
        return false;
    }
    // The preview card belongs to the encounter the node itself opened. A chain of one page is
    // still that encounter; with two pages the second was reached by a choice and is shown without
    // a preview.
    const std::string preview = firstPagePreview && pages.size() == 1 ? enc->EnctrCardToShow : std::string();
    UIPanelEventDialog::ShowOnCanvas(*enc, preview, PMN_EncounterKinds::LeaveLater(node));
    // The stored chain is put in after the show call, because only an open panel takes it.
    if (UIPanelEventDialog* panel = UIPanelEventDialog::OnCanvas(); panel && panel->IsOpen()) panel->visitChain = pages;
    return true;
}
}  // namespace

// A missing map, node or data gives a null pointer, both casts fail on it and nothing is stored.
void PMN_EncounterKinds::StoreChoiceMade() {
    PathMapV3Ctrl* map = PathMapV3Ctrl::Current();
    PathMapV3Node* node = map ? map->GetCurrVisitingNode() : nullptr;
    PathMapV3NodeData* data = node ? node->Data.get() : nullptr;
    if (dynamic_cast<PMN_Event*>(data) || dynamic_cast<PMN_MoneyChest*>(data))
        GameInterruptSaveLoad::SaveInterruptGamePlayNow();
}

std::function<void()> PMN_EncounterKinds::LeaveLater(PathMapV3NodeData& data) {
    eng::Ref<PathMapV3Node> view = data.BelongTo;
    PathMapV3NodeData* raw = &data;
    // The raw pointer is only compared until the view is known to live and to hold that same data;
    // a dialog closing after the map is gone does nothing.
    return [view, raw] {
        // The node data lives as long as its view.
        if (view && view->Data.get() == raw) raw->LeaveNodeDo();
    };
}

void PMN_Event::EnterNodeDo() {
    PathMapV3NodeData::EnterNodeDo();
    if (IsAnySavedInterruptInOpen()) {
        LoadInterruptInOpen();
        return;
    }
    // Drawing may find nothing; the node then ends at once, as no dialog would call the leave
    // callback.
    CheckAndGenData();
    if (!encounter) {
        LeaveNodeDo();
        return;
    }
    OpenEncounterDialog();
    // Stored after the dialog opens: DialogPages returns nothing for a closed panel, and a visit
    // stored without pages ends on resume.
    SaveInterruptInOpen();
}

void PMN_Event::CheckAndGenData() {
    encounter = nullptr;
    EncounterConfLoader* loader = Loader();
    if (!loader) return;
    auto list = loader->GetUnusedToTriggerEncountersInChapter(Chapter());
    // Runs from the back so that an erase shifts only entries already checked. With three entries
    // i is 2, 1, 0; with none the loop doesn't start.
    for (size_t i = list.size(); i-- > 0;)
        if (!StaysInDraw(*list[i])) {
            eng::Log::Info("遭遇不可用已过滤:" + list[i]->EncounterKey);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    if (list.empty()) return;
    const int idx = RandomUtil::RandomIdxUseWeightList(list);
    if (idx < 0 || idx >= static_cast<int>(list.size())) return;
    encounter = list[static_cast<size_t>(idx)];
    // Marked at the draw, not at the choice, so no later event node of the run draws it again.
    loader->SetAsUsed(encounter->EncounterKey);
}

void PMN_Event::OpenEncounterDialog() {
    if (!encounter) return;
    eng::Log::Info("遭遇遇到的是：" + encounter->EncounterKey);
    UIPanelEventDialog::ShowOnCanvas(*encounter, encounter->EnctrCardToShow, PMN_EncounterKinds::LeaveLater(*this));
    PlaySound("UI/Encounter");
}

bool PMN_Event::IsAnySavedInterruptInOpen() const {
    return !GameInterruptSaveLoad::Load(GetISaveKeyPrefix() + "encounterKey", std::string()).empty();
}

void PMN_Event::SaveInterruptInOpen() {
    if (!encounter) return;
    // The whole run with the visit open, so Continue goes back into this dialog; else at least the
    // encounter, shown again when the node is tapped.
    if (GameInterruptSaveLoad::SaveInterruptGamePlayNow()) return;
    GameInterruptSaveLoad::Save(GetISaveKeyPrefix() + "encounterKey", encounter->EncounterKey);
    GameInterruptSaveLoad::SaveToFileNow();
}

void PMN_Event::SaveOpenVisit() {
    if (encounter) GameInterruptSaveLoad::Save(GetISaveKeyPrefix() + "encounterKey", encounter->EncounterKey);
    SavePages(*this, openPages);
}

// Only reads the state; the dialog waits for ResumeOpenVisit. The encounter is looked up again so
// that a later SaveOpenVisit can write its key.
void PMN_Event::LoadOpenVisit() {
    openPages = LoadPages(*this);
    const std::string key = GameInterruptSaveLoad::Load(GetISaveKeyPrefix() + "encounterKey", std::string());
    EncounterConfLoader* loader = Loader();
    encounter = key.empty() || !loader ? nullptr : loader->GetByKey(key);
}

void PMN_Event::ResumeOpenVisit() {
    if (!ShowPagesAgain(*this, openPages, true)) LeaveNodeDo();
}

// Reopens a visit of which only the encounter key was stored, when the node is entered again. An
// unknown key ends the event instead of drawing another encounter.
void PMN_Event::LoadInterruptInOpen() {
    const std::string key = GameInterruptSaveLoad::Load(GetISaveKeyPrefix() + "encounterKey", std::string());
    EncounterConfLoader* loader = Loader();
    encounter = key.empty() || !loader ? nullptr : loader->GetByKey(key);
    if (!encounter) {
        if (!key.empty()) eng::Log::Warning("saved encounter \"" + key + "\" is not known; the event ends");
        LeaveNodeDo();
        return;
    }
    // The key may have been stored without the list of used encounters, so the mark is set again.
    loader->SetAsUsed(key);
    OpenEncounterDialog();
    SaveInterruptInOpen();
}

namespace {
bool ChestsShowAsEvents() { return PathMapRun::HasLA("la_noUnknownPMN") || PathMapRun::HasLA("la_noUnknownPMN2"); }
}  // namespace

std::string PMN_MoneyChest::GetIconPath() const {
    if (ChestsShowAsEvents()) return "Sprites/PathMapV3/PMN_Event";
    return PathMapV3NodeData::GetIconPath();
}

std::string PMN_MoneyChest::GetTitle() const {
    return eng::Localization::Translate(ChestsShowAsEvents() ? "nn_PMN_Event" : "nn_Unknown");
}

// The legend differs from the title only for a chest with its own icon: the title still says
// unknown while the legend names the chest.
std::string PMN_MoneyChest::GetLegendTitle() const {
    if (ChestsShowAsEvents() || iconAsUnknown) return GetTitle();
    return eng::Localization::Translate("nn_" + ClassName());
}

void PMN_MoneyChest::EnterNodeDo() {
    PathMapV3NodeData::EnterNodeDo();
    // Chapter 2 gives "ecnt_chpt2_moneyChest"; each chapter needs an encounter under such a key.
    const std::string key = "ecnt_chpt" + std::to_string(Chapter()) + "_moneyChest";
    EncounterConfLoader* loader = Loader();
    auto enc = loader ? loader->GetByKey(key) : nullptr;
    if (!enc) {
        // Nothing to show: the node ends rather than waiting for a dialog that never opens.
        eng::Log::Error("异常，找不到遭遇错误:" + key);
        LeaveNodeDo();
        return;
    }
    UIPanelEventDialog::ShowOnCanvas(*enc, std::string(), PMN_EncounterKinds::LeaveLater(*this));
    PlaySound("PathMap/SecretNode");
    if (auto* rumble = RumbleMgr::Existing()) rumble->SetToRunRumble("Event_LAMerge");
    // Follows the show call for the same reason as in the event node: the pages come from the open
    // dialog.
    GameInterruptSaveLoad::SaveInterruptGamePlayNow();
}

void PMN_MoneyChest::SaveOpenVisit() { SavePages(*this, openPages); }

void PMN_MoneyChest::LoadOpenVisit() { openPages = LoadPages(*this); }

// Passes false because the chest opens its encounter without a preview card on entry too.
void PMN_MoneyChest::ResumeOpenVisit() {
    if (!ShowPagesAgain(*this, openPages, false)) LeaveNodeDo();
}

// The node names must equal what ClassName returns, and the filters must be registered before a
// draw, since Passes makes them by name.
void PMN_EncounterKinds::Register() {
    ObjectMaker::Register<PathMapV3NodeData, PMN_MoneyChest>("PMN_MoneyChest");
    ObjectMaker::Register<PathMapV3NodeData, PMN_Event>("PMN_Event");
    EncounterValiableFilter::RegisterFilters();
    ObjectMaker::Register<EncounterOptionRuntimeDealer, EORD_ShowRandomItem>("EORD_ShowRandomItem");
    ObjectMaker::Register<EncounterOptionRuntimeDealer, EORD_ShowRandomLA>("EORD_ShowRandomLA");
    LE_EncounterFlow::Register();
}
