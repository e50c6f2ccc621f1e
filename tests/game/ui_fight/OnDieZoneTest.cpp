// The hittable things of a started fight: hovering one shows its on-die card's zone (named after
// it, every slice with the override name) and marks the displays its own may cover; leaving or
// dying takes the zone away and leaving clears every mark. The on-die warning area is null
// without its flag and empty for a key that names no enemy card.
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/OFTCanBeHit.h"
#include "game/ui_fight/InFightFixture.h"
#include "game/ui_fight/panel/ActorHUDCtrl.h"

namespace {

class OnDieZoneTest : public InFightTest {
protected:
    void SetUp() override {
        InFightTest::SetUp();
        FreeDeck(6);
        ASSERT_NO_FATAL_FAILURE(PlayInBoardView(1));
        map = stage->MapCtrl.Get();
        keptLoader = GameAPPGlobal::CardV3Loader;
        if (!GameAPPGlobal::CardV3Loader) GameAPPGlobal::CardV3Loader = std::make_shared<CardV3ConfLoader>();
        GameAPPGlobal::CardV3Loader->LoadCardsOfEnemy("e_015_boomer");
    }
    void TearDown() override {
        GameAPPGlobal::CardV3Loader = keptLoader;
        eng::Display::Close();
        InFightTest::TearDown();
    }
    bool Free(Crdnt c) const {
        auto* list = map->GetOnFloorThingsByCrdnt(c);
        return GridMapUtils::IsInMap(c) && map->CanStepInto(c) && (!list || list->empty());
    }
    // A hittable thing with a display at the cell, started for play.
    OFTCanBeHit* Thing(const std::string& name, Crdnt at) {
        auto* go = eng::GameObject::Create(name, stage->OnFloorThingRuntimeParent.Get());
        auto* sprite = eng::GameObject::Create("Sprite", go);
        sprite->AddComponent<eng::SpriteRenderer>();
        auto* t = go->AddComponent<OFTCanBeHit>();
        t->SR = sprite->GetComponent<eng::SpriteRenderer>();
        t->HPMax = 3;
        t->SetMeAsSpawnedHere(at);
        t->RefreshOnPlayStart();
        return t;
    }
    Map64Ctrl* map = nullptr;
    std::shared_ptr<CardV3ConfLoader> keptLoader;
};

TEST_F(OnDieZoneTest, HoverShowsTheOnDieZoneAndMarksTheCoveredDisplays) {
    // A cell whose three neighbours towards the lower corner are free as well.
    Crdnt at{-1, -1};
    for (int x = 1; x < 8 && at.x < 0; ++x)
        for (int y = 1; y < 8 && at.x < 0; ++y)
            if (Free({x, y}) && Free({x - 1, y}) && Free({x - 1, y - 1}) && Free({x, y - 1})) at = {x, y};
    ASSERT_GE(at.x, 0);
    OFTCanBeHit* barrel = Thing("Barrel", at);
    OFTCanBeHit* left = Thing("Left", {at.x - 1, at.y});
    OFTCanBeHit* corner = Thing("Corner", {at.x - 1, at.y - 1});
    OFTCanBeHit* below = Thing("Below", {at.x, at.y - 1});
    ASSERT_TRUE(barrel->ActorHUD && left->ActorHUD && corner->ActorHUD && below->ActorHUD);
    EXPECT_EQ(barrel->GetMayHUDJamThings(), (std::vector<OFTCanBeHit*>{left, corner, below}));

    barrel->UseCardV3OnDie = "ec_015_explode";  // the cells around it
    EXPECT_FALSE(barrel->WarningAreaForPlayer().has_value()) << "no warning without its flag";
    barrel->IsCardOnDieCanWarnPlayer = true;
    const auto area = barrel->WarningAreaForPlayer();
    ASSERT_TRUE(area.has_value());
    EXPECT_FALSE(area->empty());

    barrel->IsCardOnDieAlwaysShowZone = true;
    barrel->OvCardOnDieAlwaysShowHLName = "EnemyPreview_Att";
    barrel->OnHoverDo();
    HSV3ZoneCtrl* zone = barrel->onDeadCardHLZoneCtrl.Get();
    ASSERT_TRUE(zone);
    const std::string zoneName = zone->gameObject()->name();  // the owner's name, then the zone's
    const std::string want = "_OnDieCardWarn_Barrel";
    ASSERT_GE(zoneName.size(), want.size());
    EXPECT_EQ(zoneName.substr(zoneName.size() - want.size()), want) << zoneName;
    const auto slices = zone->GetAllInfoInSlices();
    ASSERT_EQ(slices.size(), area->size());
    for (const auto& s : slices) EXPECT_EQ(s.SliceName, "EnemyPreview_Att");
    for (OFTCanBeHit* t : {left, corner, below}) EXPECT_TRUE(t->ActorHUD->IsShownAsOcc) << t->name();
    EXPECT_FALSE(barrel->ActorHUD->IsShownAsOcc);

    eng::Ref<HSV3ZoneCtrl> shown(zone);
    barrel->OnHoverLeaveDo();
    EXPECT_FALSE(barrel->onDeadCardHLZoneCtrl);
    eng::Engine::Step();
    EXPECT_FALSE(shown) << "the zone is destroyed";
    for (OFTCanBeHit* t : {left, corner, below}) EXPECT_FALSE(t->ActorHUD->IsShownAsOcc) << t->name();

    // Dying while hovered takes the zone away.
    barrel->OnHoverDo();
    ASSERT_TRUE(barrel->onDeadCardHLZoneCtrl);
    eng::Ref<HSV3ZoneCtrl> again(barrel->onDeadCardHLZoneCtrl.Get());
    barrel->Die();
    EXPECT_FALSE(barrel->onDeadCardHLZoneCtrl);
    eng::Engine::Step();
    EXPECT_FALSE(again);

    // A key that names no enemy card warns of nothing and shows no zone.
    left->UseCardV3OnDie = "ec_noSuchCard";
    left->IsCardOnDieCanWarnPlayer = true;
    left->IsCardOnDieAlwaysShowZone = true;
    ASSERT_TRUE(left->WarningAreaForPlayer().has_value());
    EXPECT_TRUE(left->WarningAreaForPlayer()->empty());
    left->OnHoverDo();
    EXPECT_FALSE(left->onDeadCardHLZoneCtrl);
    left->OnHoverLeaveDo();
}

}  // namespace
