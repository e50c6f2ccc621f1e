/*
 * Turns the 8 by 8 fight map by quarter turns and checks that everything tied to a cell follows. A
 * clockwise turn takes (x, y) to (y, 7 - x), and a counterclockwise one takes it to (7 - y, x).
 * Floors and things move as the same objects, while hand cards, highlight slices, listeners and
 * the hover tip react to the turn through the UI panel or registered hooks.
 */
#include <gtest/gtest.h>

#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/core/EventManager.h"
#include "game/map/FloorTile.h"
#include "game/map/HighlightTiles.h"
#include "game/map/InStageDispUtil.h"
#include "game/map/MapRotateListeners.h"
#include "game/support/FightFixture.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "support/HandCards.h"

namespace {
class MapRotateTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        auto* uiGo = eng::GameObject::Create("UIGameCanvas");
        auto* ui = uiGo->AddComponent<UIGameCanvas>();
        auto* panelGo = eng::GameObject::Create("UIPanelGamePlay", uiGo);
        panel = panelGo->AddComponent<UIPanelGamePlay>();
        // The parts are assigned while wiring the panel, before it is activated and given a frame,
        // so code run at activation finds them set.
        panel->CardPlayCtrl = panelGo->AddComponent<UICardPlayCtrlV3>();
        panel->WeatherGridTip = panelGo->AddComponent<UIWeatherAboutGridTip>();
        ui->PanelGamePlay = panel;
        panelGo->SetActive(true);
        Frames(1);
    }
    void TearDown() override {
        // The recorder and the event lambda refer to locals of one test, so neither may stay
        // registered for the next.
        MapRotateListeners::Use(nullptr);
        EventManager::StopListening("OnFTMapRotated", EventCallback(this, "rotated", nullptr));
        FightFixture::TearDown();
    }
    // Every cell's floor and things, in cell order.
    struct Snapshot {
        // Pointers are compared, so equal snapshots mean the very same objects in the same cells,
        // with things in the same order within a cell.
        std::vector<FloorTile*> floors;
        std::vector<std::vector<OnFloorThing*>> things;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() {
        Snapshot s;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) {
                s.floors.push_back(map->GetFloorGOByCrdnt({x, y}));
                auto* l = map->GetOnFloorThingsByCrdnt({x, y});
                // A cell with no list and a cell with an emptied list count as equal, since a turn
                // may leave either behind.
                s.things.push_back(l ? *l : std::vector<OnFloorThing*>{});
            }
        return s;
    }
    UIPanelGamePlay* panel = nullptr;
};
}  // namespace

TEST_F(MapRotateTest, FourClockwiseTurnsAndATurnWithItsReverseGiveEverythingBack) {
    const Snapshot before = Take();
    for (int i = 0; i < 4; ++i) map->RotateMap(true);
    EXPECT_EQ(Take(), before);
    map->RotateMap(true);
    // Guards against a RotateMap that does nothing, which would pass the other comparisons.
    EXPECT_FALSE(Take() == before);
    map->RotateMap(false);
    EXPECT_EQ(Take(), before);
    // The snapshot does not cover the coordinate a tile stores about itself, so it is checked
    // separately.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) EXPECT_EQ(map->GetFloorGOByCrdnt({x, y})->Crdnt, (Crdnt{x, y}));
}

TEST_F(MapRotateTest, ThingsAndFloorsGoToTheirTurnedCells) {
    auto* a = Thing<OnFloorThing>("A", {1, 2});
    auto* b = Thing<OnFloorThing>("B", {5, 1});
    FloorTile* floorA = map->GetFloorGOByCrdnt({1, 2});
    map->RotateMap(true);
    EXPECT_EQ(a->Crdnt, (Crdnt{2, 6}));
    EXPECT_EQ(*map->GetOnFloorThingsByCrdnt({2, 6}), (std::vector<OnFloorThing*>{a}));
    // B moves from (5, 1) to (1, 7 - 5) = (1, 2), the cell A has just left. Each must end up alone
    // in its list, so a turn that wrote over cells one by one would show here.
    EXPECT_EQ(*map->GetOnFloorThingsByCrdnt({1, 2}), (std::vector<OnFloorThing*>{b}));
    EXPECT_EQ(map->GetFloorGOByCrdnt({2, 6}), floorA);
    EXPECT_EQ(floorA->Crdnt, (Crdnt{2, 6}));
    EXPECT_EQ(floorA->transform().position(), map->GetCenterPosByCrdnt({2, 6}));
    EXPECT_EQ(player->Crdnt, (Crdnt{3, 4}));
    EXPECT_EQ(player->transform().position().x, map->GetPosOnTile({3, 4}, false).x);

    // The first turn undoes the clockwise one, and the second takes A from (1, 2) to (7 - 2, 1) =
    // (5, 1). The rock's (0, 7) likewise becomes (7 - 7, 0) = (0, 0).
    map->RotateMap(false);
    map->RotateMap(false);
    EXPECT_EQ(a->Crdnt, (Crdnt{5, 1}));
    // The cells keep the order in which they first received a thing, turned.
    EXPECT_EQ(map->CellsInArrivalOrder().front(), (Crdnt{0, 0}));  // the rock's (0, 7)
}

TEST_F(MapRotateTest, TheHandsTiredCardsCostOneMorePerTurnAndTheIndexKeepsItsCost) {
    CardV3ConfLoader index;
    auto fat = std::make_shared<CardV3Define>();
    fat->Base.LocNameKey = "spc_fat";
    fat->Base.APCostVal = 1;
    index.Dict["spc_fat"] = fat;
    auto other = std::make_shared<CardV3Define>();
    other->Base.LocNameKey = "pc_slash";
    // The two lookups must give separate copies. If both hand cards shared one define, three turns
    // would raise it six times, from 1 to 7, and the index entry could change too.
    for (auto card : {index.GetCardDefineByKey("spc_fat", true), index.GetCardDefineByKey("spc_fat", true), other})
        AddHandCard(panel->CardPlayCtrl.Get(), card);
    const auto hand = panel->CardPlayCtrl->GetAllHandCardDefine();
    ASSERT_EQ(hand.size(), 3u);
    // The directions alternate, yet the cost rises on each turn: 1 + 3 = 4. A reverse turn gives
    // nothing back.
    for (int i = 0; i < 3; ++i) map->RotateMap(i % 2 == 0);
    EXPECT_EQ(hand[0]->Base.APCostVal, 4);
    EXPECT_EQ(hand[1]->Base.APCostVal, 4);
    EXPECT_EQ(hand[2]->Base.APCostVal, 1);
    EXPECT_EQ(index.Dict["spc_fat"]->Base.APCostVal, 1);
}

TEST_F(MapRotateTest, ShownSlicesTurnExceptThoseFollowingAnEffectContainer) {
    const std::vector<Crdnt> cells{{1, 2}};
    auto infos = *HighlightTileInfo::MakeSimpleHLTileInfoList(&cells, "Walkable", "", "");
    // Both zones are built from the same infos but must end on different cells, so their slices
    // cannot share one coordinate.
    HSV3ZoneCtrl* zone = HSV3ZoneCtrl::CreateNew("Walk", player, &infos, nullptr, nullptr, nullptr, true);
    HSV3ZoneCtrl* follow =
        HSV3ZoneCtrl::CreateNew("AEContainerFollow_Arrow", nullptr, &infos, nullptr, nullptr, nullptr, true);
    ASSERT_TRUE(zone && follow);
    map->RotateMap(true);
    ASSERT_EQ(zone->HLSlices.size(), 1u);
    EXPECT_EQ(zone->HLSlices[0]->Info->Crdnt, (Crdnt{2, 6}));
    EXPECT_EQ(zone->HLSlices[0]->transform().position(), map->GetPosOnTile({2, 6}, false));
    EXPECT_EQ(follow->HLSlices[0]->Info->Crdnt, (Crdnt{1, 2}));
}

TEST_F(MapRotateTest, TheOthersFollowAndTheTurnIsAnnouncedOnceAfterTheHoverRefresh) {
    std::vector<std::string> calls;
    struct Recorder : MapRotateListeners {
        explicit Recorder(std::vector<std::string>& calls) : calls(calls) {}
        void EnemyBornOnRotate(bool cw, const CrdntMap& t) override {
            // The table is keyed by the old cell and holds the new one: counterclockwise, (1, 2)
            // gives (5, 1).
            calls.push_back(std::string("born:") + (cw ? "cw" : "ccw") + CrdntText(t.at({1, 2})));
        }
        void WeatherOnRotate(bool, const CrdntMap&) override { calls.push_back("weather"); }
        void CompassOnRotate(bool) override { calls.push_back("compass"); }
        void PlayerDirTipOnRotate(bool) override { calls.push_back("dirTip"); }
        std::vector<std::string>& calls;
    } recorder(calls);
    MapRotateListeners::Use(&recorder);
    // The hover is refreshed (the weather tip sent back) before the event.
    panel->WeatherGridTip->ShowWeatherTip(StageKinds::EWeather::Forest_Miasma, "tip_snow");
    int events = 0;
    std::string tipAtEvent = "unset";
    EventManager::StartListening("OnFTMapRotated", EventCallback(this, "rotated", [&] {
                                     ++events;
                                     // Read inside the handler, so it captures the tip at the
                                     // moment of the event and not after RotateMap returns. The
                                     // starting text would remain if the handler never ran.
                                     tipAtEvent = panel->WeatherGridTip->ShowingKey();
                                 }));
    map->RotateMap(false);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(tipAtEvent, "");
    // All four write to one list, so this checks their order as well as that each was called
    // exactly once.
    EXPECT_EQ(calls, (std::vector<std::string>{"born:ccw" + CrdntText({5, 1}), "weather", "compass", "dirTip"}));
}
