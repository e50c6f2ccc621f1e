#pragma once
// The fixture fight as the chapter-3 bosses' tests use it: the rule tables and the shipped cards
// loaded, an empty deck, a run state and a running fight stage answered by the game controller,
// and the achievements a test unlocks recorded.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/core/GameAPPGlobal.h"
#include "game/map/OnBodyDispEffMgr.h"
#include "game/persistence/AchievementMgr.h"
#include "game/run/GameSessionData.h"
#include "game/support/FightFixture.h"
#include "support/GameCtrlTap.h"

class RecordingAchs : public AchievementMgr {
public:
    std::vector<std::string> unlocked;
    void UnlockAchievement(const std::string& key) override { unlocked.push_back(key); }
    void CheckStatAndUnlockAch(const std::string&) override {}
};

class BossFightFixture : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        RegisterRuleTables();
        FightDeck::SetCurrent(&deck);
        loader = std::make_shared<CardV3ConfLoader>();
        loader->Init();
        GameAPPGlobal::CardV3Loader = loader;
        TestGameCtrl().GetSessionData = [this] { return &run; };
        TestGameCtrl().HasFightStage = [] { return true; };
        TestGameCtrl().GetAchGLB = [this] { return &achs; };
    }
    void TearDown() override {
        GameAPPGlobal::CardV3Loader = nullptr;
        FightDeck::SetCurrent(nullptr);
        TestGameCtrl().GetSessionData = nullptr;
        TestGameCtrl().HasFightStage = nullptr;
        TestGameCtrl().GetAchGLB = nullptr;
        FightFixture::TearDown();
    }
    // The keys of the enemy's card list, in order.
    static std::vector<std::string> Keys(const Enemy* e) {
        std::vector<std::string> out;
        for (const auto& c : e->runtimeAICards) out.push_back(c ? c->Base.LocNameKey : "");
        return out;
    }
    // Whether the body effect of that name is queued or shown on the thing.
    static bool Queued(OnFloorThing* t, const std::string& name) {
        if (!t->BodyDispEffMgr) return false;
        const auto& q = t->BodyDispEffMgr->ToRunInfoList;
        return std::any_of(q.begin(), q.end(), [&](const auto& i) { return i.Name == name; }) ||
               t->BodyDispEffMgr->gameObject()->Find(name) != nullptr;
    }
    FightDeck deck;
    GameSessionData run;
    RecordingAchs achs;
    std::shared_ptr<CardV3ConfLoader> loader;
};
