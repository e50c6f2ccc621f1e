#pragma once
// A run on its map with the older card screens' stores in place: a warehouse and a backpack of
// six places (with the equipment slots) held by the game controller, and cards made by key.
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "game/behaviour_series/BSCardStores.h"
#include "game/behaviour_series/PlayerBSCard.h"
#include "game/legacy/LegacyRunFixture.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "support/LogCapture.h"

class OlderCardScreensTest : public LegacyRunTest {
protected:
    static constexpr const char* kHerb = "bs_sup_item_regen_hp_3";
    static constexpr const char* kShield = "bs_sup_eq_shield10";

    void SetUp() override {
        LegacyRunTest::SetUp();
        wbs.EQP = std::make_unique<EquipmentMGR>();
        wbs.BP = std::make_unique<Backpack>();
        ctrl->WH = &wh;
        ctrl->WBS = &wbs;
        ctrl->IsGamePlaying = true;
    }
    void TearDown() override {
        ctrl->WH = nullptr;
        ctrl->WBS = nullptr;
        LegacyRunTest::TearDown();
    }
    static std::shared_ptr<PlayerBSCard> Card(const std::string& key, int sellPrice = -1) {
        auto card = BSFactoryHelper::GenCardAuto(key);
        EXPECT_NE(card, nullptr) << key;
        if (card && sellPrice >= 0) card->BS->SellPrice = sellPrice;
        return card;
    }
    void FillBackpack(int cards) {
        for (int i = 0; i < cards; ++i) wbs.BP->AddCard(Card(kHerb));
    }
    void StepSeconds(float s) {
        for (float t = 0; t < s - 1e-4f; t += 0.025f) eng::Engine::Step(0.025f);
    }
    static std::string Tr(const std::string& key) { return eng::Localization::Translate(key); }
    // An alert of the key's text on the UI's alert manager, or the log line standing for it.
    static int AlertsShown(const std::string& key, const LogCapture& log) {
        int n = log.Count(key);  // the line that stands for a missing alert manager names the key
        for (UIAlert* a : eng::SceneManager::FindObjectsOfType<UIAlert>())
            if (a->TxtContent && a->TxtContent->text == Tr(key)) ++n;
        return n;
    }

    Warehouse wh;
    WeightBearingSpace wbs;
};
