#pragma once
// The small test fight without its two bare enemies, a card table of the test's own and enemies
// built to play from it.
#include <memory>
#include <string>
#include <vector>

#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/EnemyAI.h"
#include "game/core/GameAPPGlobal.h"
#include "game/support/FightFixture.h"

class EnemyCardFixture : public FightFixture {
protected:
    using CardPtr = std::shared_ptr<CardV3Define>;
    using Style = EnemyAI::EMoveLocStyle;

    void SetUp() override {
        FightFixture::SetUp();
        // The fixture's two bare enemies would stand in every search.
        eng::Destroy(enemyA->gameObject());
        eng::Destroy(enemyB->gameObject());
        Frames(1);
        GameAPPGlobal::CardV3Loader = std::make_shared<CardV3ConfLoader>();
    }
    void TearDown() override {
        GameAPPGlobal::CardV3Loader = nullptr;
        FightFixture::TearDown();
    }
    CardPtr AddCard(const std::string& key, ECardMainType type) {
        auto c = std::make_shared<CardV3Define>();
        c->Base.LocNameKey = key;
        c->Base.MainType = type;
        GameAPPGlobal::CardV3Loader->EnemyCardsDict[key] = c;
        return c;
    }
    // An enemy of kind nameKey playing keys in their order with the given style; its cards count
    // as loaded.
    Enemy* MakeEnemy(const std::string& name, Crdnt at, std::vector<std::string> keys, Style style,
                     const std::string& nameKey) {
        auto* e = Thing<Enemy>(name, at);
        e->NameKey = nameKey;
        GameAPPGlobal::CardV3Loader->EnemyCardsLoadOKRec[nameKey] = true;
        e->CardKeysForAI = std::move(keys);
        e->gameObject()->SetActive(false);
        auto* ai = e->gameObject()->AddComponent<EnemyAISeqPickCard>();
        ai->CardSeqType = EnemyAISeqPickCard::ECardSeqType::Original;
        ai->DefualtMoveLocStyle = style;
        e->gameObject()->SetActive(true);
        e->RefreshOnPlayStart();
        return e;
    }
};
