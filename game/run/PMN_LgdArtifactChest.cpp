/*
 * Runs a chest whose offers survive an interruption. Entering looks for saved offer keys first: if
 * there are some, they are turned back into artifacts and shown, otherwise the panel opens with an
 * empty list and what it then holds is saved. The panel is the source of the offers, the session
 * holds their keys, and the save file is written from there. Saving therefore has to come after
 * ShowCategories.
 */
#include "game/run/PMN_LgdArtifactChest.h"

#include <set>

#include "engine/core/Log.h"
#include "game/artifacts_items/LegendArtifactConfLoader.h"
#include "game/artifacts_items/LegendArtifactProducer.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/ObjectMaker.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/run/GameSessionData.h"
#include "game/run/PathMapRunAccess.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/UILAChestPanel.h"

namespace {
constexpr const char* kChestResultsKey = "Sess_InterruptLAChestResults";

UILAChestPanel* ChestPanel() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    return canvas ? canvas->LAChestPanel.Get() : nullptr;
}
}  // namespace

// Works from one snapshot of what can be produced now. With three keys, one producible, one no
// longer producible and one unknown, the first is kept, the second is replaced by a fresh draw if
// possible, and the third is dropped without a replacement.
std::vector<PMN_LgdArtifactChest::LAPtr> PMN_LgdArtifactChest::RestoreLAFragOffers(const std::vector<std::string>& keys,
                                                                                   const std::string& foundLog,
                                                                                   const std::string& lostLog) {
    std::vector<LAPtr> offers;
    if (keys.empty()) return offers;
    eng::Log::Info(foundLog);
    LegendArtifactProducer::ProduceParam param = LegendArtifactProducer::GetProduceParmFromLAFrag(0);
    const LegendArtifactProducer::LADict canProduce = LegendArtifactProducer::GetCanProduceLADict(param);
    const auto* loader = GameAPPGlobal::LegendArtifactLoader.get();
    int lost = 0;
    for (const std::string& key : keys) {
        // Without a loader every key is skipped here, so the result is empty and the caller has to
        // cope with that.
        if (!loader || !loader->GetDefine(key, false)) {
            eng::Log::Warning("a saved artifact offer \"" + key + "\" names no artifact; it is skipped");
            continue;
        }
        LAPtr found;
        for (const auto& [k, la] : canProduce)
            if (k == key) found = la;
        if (!found) {
            ++lost;
            continue;
        }
        offers.push_back(loader->GetDefine(key, true));
        // Kept offers go into the black set so that the replacement draws below do not repeat
        // them.
        param.BlackSet.insert(key);
    }
    if (lost > 0) {
        eng::Log::Info(lostLog);
        for (LAPtr& la : LegendArtifactProducer::ProduceFroLAFrag(lost, &param.BlackSet))
            offers.push_back(std::move(la));
    }
    return offers;
}

void PMN_LgdArtifactChest::EnterNodeDo() {
    PathMapV3NodeData::EnterNodeDo();
    if (IsAnySavedInterruptInOpen()) {
        LoadInterruptInOpen();
        return;
    }
    UILAChestPanel* panel = ChestPanel();
    if (!panel) {
        // Nothing to show the chest in: the node ends rather than leaving the map locked.
        eng::Log::Error("artifact chest: no chest panel on the canvas; the node ends");
        LeaveNodeDo();
        return;
    }
    // The empty list leaves the choice of artifact to the panel; the save that follows reads the
    // panel's offers back.
    panel->ShowCategories({});
    SaveInterruptInOpen();
}

// An empty list counts as no open chest, the same as a missing key.
bool PMN_LgdArtifactChest::IsAnySavedInterruptInOpen() const {
    return !GameInterruptSaveLoad::Load(kChestResultsKey, std::vector<std::string>{}).empty();
}

void PMN_LgdArtifactChest::SaveInterruptInOpen() {
    GameSessionData* sess = PathMapRun::Session();
    UILAChestPanel* panel = ChestPanel();
    // Without a session or panel nothing is changed, so keys saved earlier stay as they were.
    if (!sess || !panel) return;
    sess->InterruptLAChestResults.clear();
    for (const LAPtr& la : panel->LaDefines())
        if (la) sess->InterruptLAChestResults.push_back(la->Key);
    // The whole run with the chest open, so Continue goes back into it.
    if (GameInterruptSaveLoad::SaveInterruptGamePlayNow()) return;
    // Reached only when the full run save reports failure: the offer keys alone are then stored
    // and written to the file.
    sess->SaveInterruptKeys(sess->InterruptLAChestResults);
    GameInterruptSaveLoad::SaveToFileNow();
}

void PMN_LgdArtifactChest::LoadInterruptInOpen() {
    const auto keys = GameInterruptSaveLoad::Load(kChestResultsKey, std::vector<std::string>{});
    std::vector<LAPtr> offers =
        RestoreLAFragOffers(keys, "读取已保存的秘宝宝箱生成项目", "存在已不能再产生的秘宝宝箱生成项目");
    // Covers missing keys, and keys that gave no offer, with one fresh draw, so the chest is not
    // shown empty while the pool still has something.
    if (offers.empty()) offers = LegendArtifactProducer::ProduceFroLAFrag(1, nullptr);
    UILAChestPanel* panel = ChestPanel();
    if (!panel) {
        eng::Log::Error("artifact chest: no chest panel on the canvas; the node ends");
        LeaveNodeDo();
        return;
    }
    panel->ShowCategories(offers);
    // Saved again because the offers may now include fresh draws; otherwise the next resume would
    // start from the old keys and could draw others.
    SaveInterruptInOpen();
}

void PMN_LgdArtifactChest::SaveInterruptThings() {
    PathMapV3NodeData::SaveInterruptThings();
    GameInterruptSaveLoad::Save(GetISaveKeyPrefix() + "ChestType", static_cast<int>(ChestType));
}

void PMN_LgdArtifactChest::LoadInterruptThings() {
    PathMapV3NodeData::LoadInterruptThings();
    const int t = GameInterruptSaveLoad::Load(GetISaveKeyPrefix() + "ChestType", 0);
    // Any number other than 1 or 2, including the 0 read for a missing key, becomes Normal.
    ChestType = t == 1 ? EChestType::ChooseOne : t == 2 ? EChestType::CanChange : EChestType::Normal;
}

void PMN_LgdArtifactChest::Register() {
    ObjectMaker::Register<PathMapV3NodeData, PMN_LgdArtifactChest>("PMN_LgdArtifactChest");
}
