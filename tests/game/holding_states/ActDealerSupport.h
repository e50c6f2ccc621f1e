#pragma once
// The fight of FightFixture with every dealer registered: definitions the shipped lists lack are
// added to the shared act buff/debuff list for the test, achievements and the dealers' hooks are
// recorded, and a card loader holds the cards a test names.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/services/Localization.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GameAPPGlobal.h"
#include "game/creatures/CreatureLifeSupport.h"
#include "game/holding_states/HSDealerHooks.h"
#include "game/holding_states/HoldingStateTables.h"
#include "game/persistence/AchievementMgr.h"
#include "game/persistence/PersistenceHooks.h"
#include "game/support/FightFixture.h"

class RecordingAch : public AchievementMgr {
public:
    std::vector<std::string> unlocked;
    void UnlockAchievement(const std::string& key) override { unlocked.push_back(key); }
};

// An enemy that answers its own cards.
class CardEnemy : public Enemy {
public:
    std::vector<std::shared_ptr<CardV3Define>> cards;
    std::optional<std::vector<std::shared_ptr<CardV3Define>>> GetAllMyCardDefines() override { return cards; }
};

// An attack card of one main hit on the target.
inline std::shared_ptr<CardV3Define> AttackCard(const std::string& key, int dmg,
                                                ECardMainType type = ECardMainType::Attack, int executeTimes = 1) {
    auto card = std::make_shared<CardV3Define>();
    card->Base.LocNameKey = key;
    card->Base.MainType = type;
    card->Base.ExecuteTimes = executeTimes;
    auto group = std::make_shared<CardV3Def_TriggerAndRun>();
    group->EffectsToActor.push_back(life::Att(dmg));
    card->TriggerAndRunList.push_back(group);
    return card;
}

class ActDealerFixture : public FightFixture {
public:
    // The case tables' rows reach the fight from outside the class.
    using FightFixture::artifacts;
    using FightFixture::charactorCategoryKey;
    using FightFixture::Count;
    using FightFixture::enemyA;
    using FightFixture::enemyB;
    using FightFixture::Frames;
    using FightFixture::FramesUntil;
    using FightFixture::map;
    using FightFixture::player;
    using FightFixture::sounds;
    using FightFixture::stage;
    using FightFixture::Thing;
    using FightFixture::tips;
    void SetUp() override {
        FightFixture::SetUp();
        RegisterHoldingStateTables();
        HSDealerHooks::Reset();
        PersistenceHooks::GetAchGLB = [this] { return &ach; };
        loader = std::make_shared<CardV3ConfLoader>();
        GameAPPGlobal::CardV3Loader = loader;
        plays.Take([this](ActReleasePosPreview& p) { executed.push_back(p); });
        for (Creature* c : All()) {
            c->HPMax = c->HPCurr = 30;
            c->DefenseVal = 0;
        }
    }
    void TearDown() override {
        HSDealerHooks::Reset();
        PersistenceHooks::GetAchGLB = nullptr;
        GameAPPGlobal::CardV3Loader = nullptr;
        FightFixture::TearDown();
        eng::Resources::ClearCache();
    }
    std::vector<Creature*> All() { return {player, enemyA, enemyB}; }

    // A definition for the test in the shared act buff/debuff list (kept when the key is there).
    void Define(const std::string& key, const std::string& dealer, const std::string& trigger = "Tick",
                const std::string& countdownKey = "", bool countdownAsValue = false, int defaultVal = 0,
                Param3Types ext = {}) {
        auto& list = player->ActBuffDebuffHSMgr->defineConf->DefineList;
        for (auto& d : list)
            if (d->InfoBase.NameKey == key) return;
        auto d = std::make_shared<HoldingStateDefine>();
        d->InfoBase.NameKey = key;
        d->InfoBase.Trend = key.find("ebuff") != std::string::npos ? HoldingStateInfo_Base::ETrend::Negative
                                                                   : HoldingStateInfo_Base::ETrend::Positive;
        d->InfoEffectValue.DefaultEffectVal = defaultVal;
        d->InfoEffectValue.UseCountdownIntAsEffectVal = countdownAsValue;
        d->InfoLastedMode.CountdownIntTriggerKey = countdownKey;
        if (!dealer.empty()) d->InfoEventDealer = HoldingStateInfo_EventDealer{dealer, trigger, ext};
        list.push_back(d);
    }
    static HoldingStateMgr* M(Creature* c) { return c->ActBuffDebuffHSMgr.get(); }
    static void Give(Creature* c, const std::string& key, int value = -1, int countdown = -1) {
        M(c)->AddState(nullptr, key, value, countdown);
    }
    static std::shared_ptr<HoldingState> HS(Creature* c, const std::string& key) { return M(c)->GetHSByKey(key); }
    // An ability by a definition made for the test.
    static void GiveAbility(Creature* c, const std::string& key, int value) {
        life::Give(c->AbilityHSMgr.get(), key, value);
    }
    template <class T = Enemy>
    T* Spawn(const std::string& name, Crdnt at) {
        T* t = Thing<T>(name, at);
        Frames(1);
        t->HPMax = t->HPCurr = 30;
        t->DefenseVal = 0;
        return t;
    }
    void AddEnemyCard(std::shared_ptr<CardV3Define> card) { loader->EnemyCardsDict[card->Base.LocNameKey] = card; }
    int TipCount(const std::string& key) const { return Count(tips, eng::Localization::Translate(key)); }

    RecordingAch ach;
    std::shared_ptr<CardV3ConfLoader> loader;
    std::vector<ActReleasePosPreview> executed;
};
