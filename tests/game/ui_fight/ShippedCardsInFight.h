#pragma once
// A started fight whose card index is the shipped one: the shipped characters name the folders it
// reads, and the logic and tile effects the shipped cards run are registered. A test takes hand
// cards by key and plays what it selected.
#include <memory>
#include <string>

#include "game/cards/CardTileEffects.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/core/GameAPPGlobal.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/map/Map64Ctrl.h"
#include "game/ui_fight/InFightFixture.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_fight/hand/UICardPlayCtrlV3.h"
#include "support/CellPoint.h"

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
    // The hand card of that key (other than `except`), or none.
    UIPlayerCardV3* Widget(const std::string& key, UIPlayerCardV3* except = nullptr) {
        for (UIPlayerCardV3* w : hand->GetAllHandCardSeq())
            if (w != except && w->CardDefine && w->CardDefine->Base.LocNameKey == key) return w;
        return nullptr;
    }
    // The selected cards placed on the first placeable cell, then the stage idle again.
    void PlaySelection() {
        ASSERT_TRUE(player->CoreActionPlacableHLZoneCtrl);
        const auto cells = player->CoreActionPlacableHLZoneCtrl->GetAllInfoInSlices();
        ASSERT_FALSE(cells.empty());
        Map64Ctrl* map = stage->MapCtrl.Get();
        const eng::Vec2 point = WorldPointOfCell(*map, cells.front().Crdnt);
        map->SetHoverPos(point);
        map->NTFClickPos(point);
        map->NTFClickPos(point);
        ASSERT_TRUE(StepUntil([&] { return !player->CoreActionPlacableHLZoneCtrl; }, 60));
        ASSERT_TRUE(StepUntil([&] { return stage->IsNothingRunningByAction(true); }, 900));
        eng::Engine::Step();
    }

    std::shared_ptr<CardV3ConfLoader> loader = std::make_shared<CardV3ConfLoader>();
};
