/*
 * Lets item tests write JSON items and cards into the fixture's resource tree, load them into the
 * item registry and look at the result through the session's backpack. Order matters: the files
 * are written first, then LoadItems reads the folder and installs the registry, and Copy can look
 * up a key after that. The registry is global state, so TearDown drops it before the base fixture
 * is taken down.
 */
#pragma once
// Items of the test's own under "Conf_Items" (and related cards under "Conf_Items/RelCards/")
// in the artifacts fixture's resource tree, an item registry built from them the way start-up
// builds it, and the held-effect family registered.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ArtifactsFixture.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/artifacts_items/LogicEffectItemHold.h"
#include "game/cards/CardV3Define.h"
#include "game/core/CachedConfLoaderUtil.h"
#include "game/core/GameAPPGlobal.h"

class ItemsTest : public ArtifactsTest {
protected:
    void SetUp() override {
        ArtifactsTest::SetUp();
        RegisterItemTables();
    }
    void TearDown() override {
        GameAPPGlobal::ItemV3Loader.reset();
        ArtifactsTest::TearDown();
    }

    // The file name carries the item's key, which is what RefreshKeyAsFileName in LoadItems relies
    // on. With no fields given the file holds an empty object.
    void WriteItem(const std::string& key, nlohmann::json fields = nlohmann::json::object()) {
        WriteAll(res / "Conf_Items" / (key + ".json"), fields.dump());
    }
    // A related card whose first effect changes a property of its user.
    void WriteRelCard(const std::string& key, int prop, int changeType, int constVal, int maxRelPercent = 0,
                      int mainType = 2) {
        nlohmann::json change = {{"ChangeType", changeType},
                                 {"Prop", prop},
                                 {"ConstVal", constVal},
                                 {"MaxValRelPercentRate", maxRelPercent}};
        // The extra brace level around the trigger entry and around the effect makes each an array
        // of one object; with one level fewer nlohmann::json would read the pairs as a plain
        // object.
        nlohmann::json card = {{"Base", {{"MainType", mainType}, {"SubType", 2}}},
                               {"TriggerAndRunList",
                                {{{"TriggerCategory", 2},
                                  {"TriggersOfCardPlay", 1},
                                  {"TriggerForWho", 1},
                                  {"EffectsToActor", {{{"PropChangePreview", change}}}}}}}};
        WriteAll(res / "Conf_Items" / "RelCards" / (key + ".json"), card.dump());
    }
    static nlohmann::json Charm(const std::string& params = "35") {
        return {{"UsageMethod", 1}, {"HoldEff", {{"ClassName", "LEIH_Resurrection"}, {"StrParams", params}}}};
    }
    CachedConfLoaderUtil<ItemsV3Define>& LoadItems() {
        eng::Resources::ClearCache();
        auto loader = std::make_shared<CachedConfLoaderUtil<ItemsV3Define>>();
        GameAPPGlobal::EnsureConfLoader<ItemsV3Define>();
        loader->RefreshKeyAsFileName("Conf_Items");
        loader->LoadAll("Conf_Items");
        // Installed after the folder is loaded, so Copy needs a LoadItems call before it.
        GameAPPGlobal::ItemV3Loader = loader;
        return *loader;
    }
    ItemV3Backpack& BP() { return *sess.ItemBackpack; }
    std::shared_ptr<ItemsV3Define> Copy(const std::string& key) {
        return GameAPPGlobal::ItemV3Loader->GetDefine(key, true);
    }
    void OwnLA(const std::string& key) {
        auto la = std::make_shared<LegendArtifactDefine>();
        la->Key = key;
        sess.LAInventory->LAList.push_back(la);
    }
    static std::vector<std::string> SlotKeys(const ItemV3Backpack& bp) {
        std::vector<std::string> out;
        // An empty slot becomes "-", so positions survive: a charm, a gap and a ring give three
        // entries, not two.
        for (const auto& item : bp.ItemSlots) out.push_back(item ? item->Key : "-");
        return out;
    }
    static std::vector<std::string> KeysOf(const std::vector<std::shared_ptr<ItemsV3Define>>& list) {
        std::vector<std::string> out;
        for (const auto& item : list) out.push_back(item->Key);
        return out;
    }
    // Follows the nesting that WriteRelCard writes. The reference points into the card, which must
    // outlive it.
    static const ActorPropChangePreview& FirstChange(const CardV3Define& card) {
        return *card.TriggerAndRunList[0]->EffectsToActor[0]->PropChangePreview;
    }
};
