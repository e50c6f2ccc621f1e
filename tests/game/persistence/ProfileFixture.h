#pragma once
// The persistence fixture with the configuration registry loaded from the assets, the hooks
// pointing at a profile of the test's own, and everything unset again afterwards.
#include <memory>

#include "PersistenceFixture.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardTables.h"
#include "game/cards/CardV3Define.h"
#include "game/core/EventManager.h"
#include "game/core/GameAPPGlobal.h"
#include "game/persistence/GameAppData.h"
#include "game/persistence/GameProfileData.h"
#include "support/GameCtrlTap.h"

class ProfileTest : public PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        RegisterCardTables();
        GameAPPGlobal::Clear();
        GameAPPGlobal::Init();
        TestGameCtrl().ClearAll();
        TestGameCtrl().GetProfileData = [this] { return profile.get(); };
    }
    void TearDown() override {
        TestGameCtrl().ClearAll();
        GameAPPGlobal::Clear();
        profile.reset();
        PersistenceTest::TearDown();
    }

    // A card of that key at the end of the deck, with the next deck number; no index needed.
    static std::shared_ptr<CardV3Define> AddDeckCard(CardBackpackV3& deck, const std::string& key) {
        auto card = std::make_shared<CardV3Define>();
        card->Base.LocNameKey = key;
        deck.AddNewCard(card);
        return card;
    }

    // What the game-wide controller does when the slot changes: a new profile, opened and read.
    GameProfileData& OpenSlot(int slot) {
        GameAppData::Instance()->SetProfileIdx(slot);
        profile = std::make_unique<GameProfileData>();
        profile->Init(slot);
        profile->LoadData();
        return *profile;
    }

    // Counts the triggers of one event while the test runs.
    int* CountEvent(const std::string& name) {
        auto counter = std::make_shared<int>(0);
        counters.push_back(counter);
        EventManager::StartListening(name, EventCallback(counter.get(), name, [c = counter.get()] { ++*c; }));
        return counter.get();
    }

    std::unique_ptr<GameProfileData> profile;
    std::vector<std::shared_ptr<int>> counters;
};
