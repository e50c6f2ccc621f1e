#pragma once
// A started fight whose card index is the shipped one: the shipped characters name the folders it
// reads, and the logic and tile effects the shipped cards run are registered.
#include <memory>

#include "game/cards/CardTileEffects.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/core/GameAPPGlobal.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/ui_fight/InFightFixture.h"

class ShippedCardsInFightTest : public InFightTest {
protected:
    void SetUp() override {
        InFightTest::SetUp();
        UseShippedEffects();
        GameAPPGlobal::Conf_PlayerCharactorDefines =
            GameAPPGlobal::LoadConfAsset<PlayerCharactorDefConf_SO>("Conf_Charactor/PlayerCharactorDefines");
        ASSERT_TRUE(GameAPPGlobal::Conf_PlayerCharactorDefines);
        loader->Init();
        GameAPPGlobal::CardV3Loader = loader;
    }
    void TearDown() override {
        GameAPPGlobal::Conf_PlayerCharactorDefines.reset();
        GameAPPGlobal::CardV3Loader = nullptr;
        InFightTest::TearDown();
    }
    std::shared_ptr<CardV3ConfLoader> loader = std::make_shared<CardV3ConfLoader>();
};
