// Highlight zones and slices, the grid's hover and tap rules, and the occlusion pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "MapTestFixture.h"
#include "engine/core/Template.h"
#include "engine/core/Tween.h"
#include "engine/input/Input.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/services/Localization.h"
#include "game/behaviour_series/ActionModeCtrlr.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/core/SimpleGlobal2DAnimator.h"
#include "game/floor_things/OFTInteractiveThing.h"
#include "game/floor_things/OFTTrap.h"
#include "game/floor_things/TrapPop.h"
#include "game/map/HighlightTiles.h"
#include "game/map/InStageDispUtil.h"
#include "game/map/MapTemplateLibraries.h"
#include "game/map/OFTPlacementConfs.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "support/HandCards.h"

namespace {
// Passes the address of its own parameter, so the null list that would give no value cannot occur
// here and the result can be dereferenced directly.
std::vector<HighlightTileInfo> Infos(const std::vector<Crdnt>& cells, const std::string& slice,
                                     const std::string& txt = "") {
    return *HighlightTileInfo::MakeSimpleHLTileInfoList(&cells, slice, "", txt);
}

// Writes its hover calls into a log owned by the test. Several things can share one log, which
// makes the order between them visible. The pointer is not checked, so it must be set before the
// first hover reaches the thing.
class CountingThing : public OnFloorThing {
public:
    std::vector<std::string>* heard = nullptr;
    void OnHoverDo() override { heard->push_back("hover:" + gameObject()->name()); }
    void OnHoverLeaveDo() override { heard->push_back("leave:" + gameObject()->name()); }
};

// An interactive thing whose readiness the test switches through can, and which counts how often
// it was used.
class Lever : public OFTInteractiveThing {
public:
    bool can = true;
    int used = 0;
    bool IsCanDoInteractiveHere() override { return can; }
    void DoInteractive() override { ++used; }
};
}  // namespace

class ZonesTest : public MapTest {
protected:
    // Builds what hover and tap handling reaches: map edges, a parent for the zones, a camera, the
    // fight panel with its sub-controllers, the hover marker and a player. The base set-up comes
    // first, since stage and map are used from the second line on.
    void SetUp() override {
        MapTest::SetUp();
        // Both axes run from 0 to 7, so the cells used by the tests lie inside and positions such
        // as {-50, -50} lie outside.
        GridMapUtils::SetMapEdge({0, 7}, {0, 7});
        stage->HLSlicesRuntimeParent = eng::GameObject::Create("HLSlices", stage->gameObject());
        PickablePlainFloors();
        auto* camGo = eng::GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->transform().SetPosition({0, 1.75f});
        cam = camGo->AddComponent<eng::Camera>();
        cam->orthographicSize = 3;

        auto* uiGo = eng::GameObject::Create("UIGameCanvas");
        auto* ui = uiGo->AddComponent<UIGameCanvas>();
        auto* panelGo = eng::GameObject::Create("UIPanelGamePlay", uiGo);
        panel = panelGo->AddComponent<UIPanelGamePlay>();
        panel->CardPlayCtrl = panelGo->AddComponent<UICardPlayCtrlV3>();
        panel->TxtTipCtrl = panelGo->AddComponent<UITxtTipCtrl>();
        panel->WeatherGridTip = panelGo->AddComponent<UIWeatherAboutGridTip>();
        panel->TileDetailCtrl = panelGo->AddComponent<TileDetailInfoCtrl>();
        panel->EnemyDetail = panelGo->AddComponent<UIEnemyDetail>();
        ui->PanelGamePlay = panel;
        panelGo->SetActive(true);

        auto* hoverGo = eng::GameObject::Create("MouseHover", stage->gameObject());
        map->MouseHover = hoverGo->AddComponent<MouseMapTileHover>();

        player = Thing<Player>("Player", {0, 0});
        stage->PlayerRuntime = player;
        eng::Engine::Step();  // the grid's start: nothing hovered
        // {-1, -1} lies outside the 0 to 7 range, so the value for "no cell" cannot be mistaken
        // for a real one.
        EXPECT_EQ(map->MouseHoverCrdnt(), (Crdnt{-1, -1}));
    }

    eng::Vec2 At(Crdnt c) const { return map->GetCenterPosByCrdnt(c); }
    // Injected touches and mouse events take screen positions, so the cell's centre goes through
    // the same camera that set-up created.
    eng::Vec2 Screen(Crdnt c) const {
        eng::Vec3 s = cam->WorldToScreenPoint(At(c));
        return {s.x, s.y};
    }
    // Moves the hover to the cell before clicking, in the order a pointer would. Tests that care
    // about the hover left by the click itself must call NTFClickPos directly.
    void Tap(Crdnt c) {
        map->SetHoverPos(At(c));
        map->NTFClickPos(At(c));
    }
    // Makes a zone owned by the player whose clicks are logged in clicks by cell. Many callers
    // pass a temporary list, so the tests count on slices keeping their own Info: the click
    // callback reads it long after that list is gone. An empty list would give a null zone.
    HSV3ZoneCtrl* PlayerZone(const std::string& name, const std::vector<HighlightTileInfo>& infos) {
        return HSV3ZoneCtrl::CreateNew(
            name, player, &infos, nullptr, nullptr, [this](HighlightSliceV3* s) { clicks.push_back(s->Info->Crdnt); },
            true);
    }
    // The text tips floating now: their text, the position they were asked at and colour.
    struct ShownTip {
        std::string txt;
        eng::Vec2 thingPos;
        eng::Color color;
    };
    // Works back from the tip objects: a tip floats 0.6 above the position it was asked at, so
    // that much is taken off y. A tip without a text mesh yields an empty text and the default
    // colour.
    std::vector<ShownTip> Tips() const {
        std::vector<ShownTip> out;
        for (auto& c : panel->TxtTipCtrl->TipsRoot()->children()) {
            auto* t = c->GetComponentInChildren<eng::TextMesh>();
            const eng::Vec2 p = c->transform().position();
            out.push_back({t ? t->text : "", {p.x, p.y - 0.6f}, t ? t->color : eng::Color{}});
        }
        return out;
    }
    std::vector<std::string> TipTexts() const {
        std::vector<std::string> out;
        for (auto& t : Tips()) out.push_back(t.txt);
        return out;
    }

    eng::Camera* cam = nullptr;
    UIPanelGamePlay* panel = nullptr;
    Player* player = nullptr;
    std::vector<Crdnt> clicks;
};

TEST_F(ZonesTest, SlicesShowTheirTextsAndStandOnTheirCells) {
    struct Case {
        std::string txt;
        bool shown;
        std::string text;
    };
    // Text made of digits turns into one sprite tag per digit, so "12" becomes two tags. A lone
    // "0" stays plain, and so does text with another character in it, such as "x3" or "-4". Empty
    // text hides the mesh.
    const std::vector<Case> cases = {{"0", true, "0"}, {"7", true, "<sprite=7>"}, {"12", true, "<sprite=1><sprite=2>"},
                                     {"", false, ""},  {"x3", true, "x3"},        {"-4", true, "-4"}};
    std::vector<HighlightTileInfo> infos;
    for (size_t i = 0; i < cases.size(); ++i) {
        HighlightTileInfo info;
        info.SliceName = "Walkable";
        // Case i stands on cell {i, 2}, so six cases fill x 0 to 5 and stay on the map.
        info.Crdnt = {static_cast<int>(i), 2};
        info.TxtDisp = cases[i].txt;
        info.TxtColor = {1, 0, 0, 1};
        infos.push_back(info);
    }
    HSV3ZoneCtrl* zone = PlayerZone("PlayerWalkable", infos);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->gameObject()->name(), "Player_HSV3Zone_PlayerWalkable");
    EXPECT_EQ(zone->gameObject()->parent(), stage->HLSlicesRuntimeParent.Get());
    // Has to stop the test on a mismatch, because the loop below indexes the slices by case
    // number.
    ASSERT_EQ(zone->HLSlices.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].txt);
        HighlightSliceV3* s = zone->HLSlices[i];
        EXPECT_EQ(s->gameObject()->name(), "HLSlice_" + std::to_string(i));
        ASSERT_TRUE(s->TxtMesh);
        EXPECT_EQ(s->TxtMesh->gameObject()->activeSelf(), cases[i].shown);
        if (cases[i].shown) {
            EXPECT_EQ(s->TxtMesh->text, cases[i].text);
            EXPECT_EQ(s->TxtMesh->color, (eng::Color{1, 0, 0, 1}));
        }
        EXPECT_EQ(s->transform().position(), map->GetPosOnTile(s->Info->Crdnt, false));
        EXPECT_EQ(s->SR->sortingOrder(), InStageDispUtil::GetDispLineInStage(s->Info->Crdnt) * 1000 + 5);
    }
    EXPECT_EQ(map->ShowingHLSliceV3Ctrls().size(), 1u);
    // With no owner the name starts with "Stage" instead of the owner's name.
    auto* stageZone = HSV3ZoneCtrl::CreateNew("Warn", nullptr, &infos, nullptr, nullptr, nullptr, true);
    EXPECT_EQ(stageZone->gameObject()->name(), "Stage_HSV3Zone_Warn");
    const std::vector<HighlightTileInfo> none;
    // An empty list and a null list both give no zone. Neither registers anything, so the count
    // below stays at 2, and neither logs a problem.
    EXPECT_EQ(HSV3ZoneCtrl::CreateNew("Empty", player, &none, nullptr, nullptr, nullptr, true), nullptr);
    EXPECT_EQ(HSV3ZoneCtrl::CreateNew("Null", player, nullptr, nullptr, nullptr, nullptr, true), nullptr);
    EXPECT_EQ(map->ShowingHLSliceV3Ctrls().size(), 2u);
    EXPECT_TRUE(problems.empty());
}

TEST_F(ZonesTest, ZoneLookupsAndAddingSlices) {
    auto infos = Infos({{1, 1}, {2, 1}, {1, 1}}, "Walkable");
    // Marks the second slice on {1, 1}, so that the lookup below can tell which of the two it got:
    // 0 means the first, 9 the later one.
    infos[2].ParamInt = 9;
    HSV3ZoneCtrl* zone = PlayerZone("Z", infos);
    EXPECT_EQ(zone->GetHLSliceByCrdnt({1, 1})->Info->ParamInt, 0);  // the first of two on one cell
    EXPECT_EQ(zone->GetHLSliceByCrdnt({5, 5}), nullptr);
    EXPECT_EQ(map->GetHLSliceHere({1, 1}).size(), 2u);

    auto more = Infos({{4, 4}, {5, 4}}, "AttRelease");
    // The last argument, false, keeps the existing slices: 3 plus 2 makes 5. The name counter
    // starts at 0 again for the new ones, so slice names are not unique within a zone.
    zone->SetInfoAndShowHighlight(&more, nullptr, nullptr, nullptr, false);
    ASSERT_EQ(zone->HLSlices.size(), 5u);
    EXPECT_EQ(zone->HLSlices[3]->gameObject()->name(), "HLSlice_0");
    EXPECT_EQ(zone->HLSlices[4]->gameObject()->name(), "HLSlice_1");
    EXPECT_EQ(zone->GetAllInfoInSlices().size(), 5u);

    const std::vector<Crdnt> one = {{6, 6}};
    auto grouped = *HighlightTileInfo::MakeSimpleHLTileInfoList(&one, "Walkable", "G", "");
    EXPECT_EQ(grouped[0].GroupName, std::optional<std::string>("G"));
    EXPECT_EQ(Infos({{6, 6}}, "Walkable")[0].GroupName, std::nullopt);  // an empty group name leaves none
    EXPECT_EQ(HighlightTileInfo::MakeSimpleHLTileInfoList(nullptr, "Walkable", "G", "1"), std::nullopt);
    // With true as the last argument the five old slices go and the single new one remains.
    zone->SetInfoAndShowHighlight(&grouped, nullptr, nullptr, nullptr, true);
    EXPECT_EQ(zone->HLSlices.size(), 1u);
    // The group lookup needs the group name and the cell to match, so "H" finds nothing on the
    // same cell.
    EXPECT_EQ(map->GetGrpHLSliceHere("G", {6, 6}).size(), 1u);
    EXPECT_TRUE(map->GetGrpHLSliceHere("H", {6, 6}).empty());
}

TEST_F(ZonesTest, AMissingOrWrongSliceTemplateStopsTheZoneWithOneLogLine) {
    auto infos = Infos({{1, 1}, {2, 1}, {3, 1}}, "Walkable");
    // The bad name is put in the middle on purpose of the count: the first slice is built, the
    // second fails, and the third, though valid, is not tried. That leaves one slice and one
    // logged problem.
    infos[1].SliceName = "NoSuchSlice";
    HSV3ZoneCtrl* zone = PlayerZone("Z", infos);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->HLSlices.size(), 1u);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("Prefabs/HighlightTileSlicesV3/NoSuchSlice"), std::string::npos);
}

// The release previews of both kinds of card play show: a support card's preview is its own
// slice kind, and without its template a defence card could not be played at all.
TEST_F(ZonesTest, TheReleasePreviewsOfAttackAndSupportCardsHaveTheirSlices) {
    for (const char* kind : {"AttRelease", "SupRelease", "EmptyPath"}) {
        SCOPED_TRACE(kind);
        HSV3ZoneCtrl* zone = PlayerZone(std::string("Z") + kind, Infos({{4, 4}}, kind));
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(zone->HLSlices.size(), 1u);
    }
    // A slice kind without a template would log a problem, as the test above shows, so an empty
    // log confirms all three kinds.
    EXPECT_TRUE(problems.empty());
}

TEST_F(ZonesTest, UnregisteringRecyclesSlicesWhichComeBackReset) {
    auto infos = Infos({{2, 2}}, "Walkable");
    HSV3ZoneCtrl* zone = PlayerZone("Z", infos);
    HighlightSliceV3* slice = zone->HLSlices[0];
    eng::GameObject* srGo = slice->SR->gameObject();
    // From here to the unregister the slice is put into a state that a fresh one would not have: a
    // small scale and an animation stopped on its last frame.
    srGo->transform().SetLocalScale({0.2f, 0.2f});
    auto* anim = srGo->AddComponent<SimpleGlobal2DAnimator>();
    SimpleGlobal2DAnimation def;
    def.Name = "Pulse";
    def.Cycle = true;
    for (int i = 0; i < 3; ++i) def.FrameSprites.push_back(eng::Sprite::Load("Sprites/Pulse_" + std::to_string(i)));
    anim->AnimDefList = {def};
    anim->SR = slice->SR;
    anim->PlayAnimByName("Pulse", true);
    anim->SetFrameIdx(2);
    // Sets frame 2 by hand, so that finding frame 0 after reuse can come only from the reset.
    slice->SR->sprite = anim->AnimDefList[0].FrameSprites[2];

    map->UnregisterHLSliceV3Ctrl(zone, true);
    EXPECT_TRUE(map->ShowingHLSliceV3Ctrls().empty());
    EXPECT_FALSE(srGo->activeInHierarchy());

    HSV3ZoneCtrl* again = PlayerZone("Z", infos);
    // Has to be the very same object. A newly built slice would have the right scale anyway, and
    // the checks below would prove nothing.
    ASSERT_EQ(again->HLSlices[0].Get(), slice);  // the same object from the pool
    EXPECT_EQ(srGo->transform().localScale(), (eng::Vec2{1, 1}));
    EXPECT_EQ(slice->SR->sprite, anim->AnimDefList[0].FrameSprites[0]);
}

TEST_F(ZonesTest, AHiddenZoneComesBackOnlyForTheSameInfosAsANewZoneWould) {
    auto infos = Infos({{2, 2}, {3, 2}}, "Walkable", "1");
    HSV3ZoneCtrl* zone = PlayerZone("Z", infos);
    HighlightSliceV3* slice = zone->HLSlices[0];
    eng::GameObject* srGo = slice->SR->gameObject();
    srGo->transform().SetLocalScale({0.2f, 0.2f});
    // Hiding takes the zone out of the showing list and the cell lookup but keeps its object and
    // slices, unlike the recycling unregister in the test above.
    zone->Hide();
    EXPECT_TRUE(map->ShowingHLSliceV3Ctrls().empty());
    EXPECT_FALSE(srGo->activeInHierarchy());
    EXPECT_TRUE(map->GetHLSliceHere({2, 2}).empty());

    // Registers another zone in between, so that "Z" has to move to the end of the list and of its
    // siblings when it comes back.
    PlayerZone("Other", Infos({{5, 5}}, "Walkable"));
    auto moved = infos;
    moved[1].Crdnt = {4, 2};
    auto retold = infos;
    retold[1].TxtDisp = "2";
    // The four lists differ by a cell, by a text, by being a shorter prefix, and by being empty.
    // The prefix matters: comparing only the infos that both lists have would accept it.
    for (const auto& other : {moved, retold, Infos({{2, 2}}, "Walkable", "1"), std::vector<HighlightTileInfo>{}})
        EXPECT_FALSE(zone->ShowAgainIfSame(other));
    EXPECT_FALSE(zone->gameObject()->activeSelf());
    // A refused list must leave the zone hidden and unregistered, so only "Other" is counted.
    EXPECT_EQ(map->ShowingHLSliceV3Ctrls().size(), 1u);

    ASSERT_TRUE(zone->ShowAgainIfSame(infos));
    EXPECT_TRUE(srGo->activeInHierarchy());
    EXPECT_EQ(srGo->transform().localScale(), (eng::Vec2{1, 1}));  // reset as a pooled slice is
    EXPECT_EQ(zone->gameObject(), stage->HLSlicesRuntimeParent->children().back().get());
    ASSERT_EQ(map->ShowingHLSliceV3Ctrls().size(), 2u);
    // Being last in the list and last among its siblings is where a newly created zone would
    // stand.
    EXPECT_EQ(map->ShowingHLSliceV3Ctrls().back().Get(), zone);
    EXPECT_EQ(map->GetHLSliceHere({2, 2}), std::vector<HighlightSliceV3*>{slice});
    EXPECT_EQ(slice->transform().position(), map->GetPosOnTile({2, 2}, false));
}

TEST_F(ZonesTest, AZoneRegisteredTwiceAnswersOnceAndLeavesWithOneUnregister) {
    auto infos = Infos({{2, 2}}, "Walkable");
    HSV3ZoneCtrl* zone = PlayerZone("Z", infos);
    int hovers = 0;
    zone->HLSlices[0]->OnHover = [&](HighlightSliceV3*) { ++hovers; };
    // CreateNew has already registered the zone, so this is the second time. It must not add a
    // second entry, or each hover and click would be answered twice.
    map->RegisterHLSliceV3Ctrl(zone);
    map->RegisterHLSliceV3Ctrl(nullptr);
    EXPECT_EQ(map->ShowingHLSliceV3Ctrls().size(), 1u);
    map->SetHoverPos(At({2, 2}));
    EXPECT_EQ(hovers, 1);
    map->NTFClickPos(At({2, 2}));
    EXPECT_EQ(clicks.size(), 1u);
    map->UnregisterHLSliceV3Ctrl(zone, false);
    EXPECT_TRUE(map->ShowingHLSliceV3Ctrls().empty());
    // One unregister is enough after two registrations: no count of them is kept.
    EXPECT_TRUE(map->GetHLSliceHere({2, 2}).empty());
}

TEST_F(ZonesTest, ActionModeControllerRegistry) {
    // Gives every controller its own object, so that destroying one leaves the others alone.
    auto make = [&](const std::string& name, OnFloorThing* excutor) {
        auto* c = eng::GameObject::Create(name)->AddComponent<ActionModeCtrlr>();
        c->Excutor = excutor;
        return c;
    };
    auto* enemy = Thing<Enemy>("Enemy", {5, 5});
    ActionModeCtrlr* a = make("A", player);
    ActionModeCtrlr* b = make("B", enemy);
    ActionModeCtrlr* c = make("C", enemy);
    map->RegRunningActionModeCtrlr(a);
    map->RegRunningActionModeCtrlr(b);
    map->RegRunningActionModeCtrlr(c);
    map->RegRunningActionModeCtrlr(a);  // moves to the end
    map->RegRunningActionModeCtrlr(nullptr);
    std::vector<ActionModeCtrlr*> order;
    for (auto& r : map->RunningActionModeCtrlrs()) order.push_back(r.Get());
    // Registered as a, b, c and then a again, which moves a behind the other two instead of
    // listing it twice.
    EXPECT_EQ(order, (std::vector<ActionModeCtrlr*>{b, c, a}));
    // Weak references are taken before the removal, because the raw pointer b can no longer be
    // used to ask whether its object still exists.
    eng::Ref<ActionModeCtrlr> refA(a), refB(b);
    // The enemy executes b and c, so both go, and only the player's controller a stays. The flag
    // also destroys what is removed, which is checked after one engine step.
    map->UnregAllNonplayerActionModeCtrlr(true);
    ASSERT_EQ(map->RunningActionModeCtrlrs().size(), 1u);
    EXPECT_EQ(map->RunningActionModeCtrlrs()[0].Get(), a);
    eng::Engine::Step();
    EXPECT_FALSE(refB);
    EXPECT_TRUE(refA);
}

TEST_F(ZonesTest, AttackCellsNeedASecondTapOnTheSameCell) {
    PlayerZone("Att", Infos({{3, 3}, {4, 3}}, "AttRelease"));
    // The first tap on an attack cell only records the cell as the last one clicked. The second
    // finds it recorded and runs the click.
    Tap({3, 3});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(map->GetLastClickCrdnt(), (Crdnt{3, 3}));
    Tap({3, 3});
    EXPECT_EQ(clicks, (std::vector<Crdnt>{{3, 3}}));

    // A tap elsewhere in between makes the next tap a first one again.
    clicks.clear();
    // The taps go {6, 6}, {4, 3}, {6, 6}, {4, 3}. The cell {4, 3} is hit twice, but never twice in
    // a row, so no click runs until the fifth tap repeats it.
    Tap({6, 6});
    Tap({4, 3});
    Tap({6, 6});
    Tap({4, 3});
    EXPECT_TRUE(clicks.empty());
    Tap({4, 3});
    EXPECT_EQ(clicks, (std::vector<Crdnt>{{4, 3}}));
}

TEST_F(ZonesTest, WalkWarningOnATrapOnThePath) {
    auto* spike = Thing<OFTTrap>("Spike", {2, 0});
    spike->ShouldDoubleCheck = true;
    const std::vector<HighlightTileInfo> path = Infos({{1, 0}, {2, 0}, {3, 0}}, "Walkable");
    // The scan for dangers reads the player's walk preview, not the clicked zone. The trap on {2,
    // 0} is on this path, while the clickable zone holds just the goal {3, 0}.
    player->WalkPreviewHLZoneCtrl =
        HSV3ZoneCtrl::CreateNew("WalkPreview", nullptr, &path, nullptr, nullptr, nullptr, true);
    HSV3ZoneCtrl* walk = PlayerZone("PlayerWalkable", Infos({{3, 0}}, "Walkable"));

    // A walkable cell would normally run on its first tap. The trap turns that tap into a warning
    // with one tip and one sound.
    Tap({3, 0});
    EXPECT_TRUE(clicks.empty());
    ASSERT_EQ(Tips().size(), 1u);
    const auto tip = Tips()[0];
    EXPECT_EQ(tip.txt, eng::Localization::Translate("ui_tips_trapInPath"));
    ASSERT_NE(panel->TxtTipCtrl->TipTweener, nullptr);
    EXPECT_FLOAT_EQ(panel->TxtTipCtrl->TipTweener->delay(), 1.5f);
    const eng::Vec2 slicePos = walk->HLSlices[0]->transform().position();
    EXPECT_NEAR(tip.thingPos.x, slicePos.x, 1e-4f);
    // The tip is asked for 0.1 above the slice. Tips() has already taken off the 0.6 that the tip
    // itself adds.
    EXPECT_NEAR(tip.thingPos.y, slicePos.y + 0.1f, 1e-4f);
    EXPECT_EQ(tip.color, eng::Color::White());
    EXPECT_EQ(sounds, (std::vector<std::string>{"new:UI/Alert/Pop"}));
    // The repeated tap on the same cell counts as consent: the click runs and no second tip
    // appears.
    Tap({3, 0});
    EXPECT_EQ(clicks, (std::vector<Crdnt>{{3, 0}}));
    EXPECT_EQ(Tips().size(), 1u);

    // A thing marked for attention warns with its own text.
    spike->ShouldDoubleCheck = false;
    Thing<OnFloorThing>("Statue", {1, 0})->gameObject()->AddComponent<NoneTrapDoubleCheckOFT>();
    // Tapping elsewhere changes the last clicked cell. Without it the next tap on {3, 0} would
    // count as a repeat and skip the warning.
    Tap({6, 6});
    Tap({3, 0});
    // Looks at the last tip, since the earlier one may still be floating.
    EXPECT_EQ(TipTexts().back(), eng::Localization::Translate("ui_tips_attentionInPath"));
}

TEST_F(ZonesTest, AHiddenPopUpTrapEndsTheScanSilently) {
    // Stands on the first cell of the path, before the spike on {2, 0}. Its default state is
    // hidden, so the scan ends here and the spike's warning is not given either.
    auto* pop = Thing<TrapPop>("Pop", {1, 0});
    pop->ShouldDoubleCheck = true;
    Thing<OFTTrap>("Spike", {2, 0})->ShouldDoubleCheck = true;
    const std::vector<HighlightTileInfo> path = Infos({{1, 0}, {2, 0}, {3, 0}}, "Walkable");
    player->WalkPreviewHLZoneCtrl =
        HSV3ZoneCtrl::CreateNew("WalkPreview", nullptr, &path, nullptr, nullptr, nullptr, true);
    PlayerZone("PlayerWalkable", Infos({{3, 0}}, "Walkable"));
    Tap({3, 0});
    // With no warning shown, the walk runs on the first tap.
    EXPECT_EQ(clicks, (std::vector<Crdnt>{{3, 0}}));
    EXPECT_TRUE(Tips().empty());
    EXPECT_TRUE(sounds.empty());

    // Once it has popped up it warns like any other.
    pop->state = TrapPop::EState::Ready;
    Tap({6, 6});
    Tap({3, 0});
    EXPECT_EQ(TipTexts(), (std::vector<std::string>{eng::Localization::Translate("ui_tips_trapInPath")}));
}

TEST_F(ZonesTest, AFullSizeHandCardLeavesOnlyTheInteractiveThing) {
    PlayerZone("Att", Infos({{3, 3}}, "AttRelease"));
    auto* lever = Thing<Lever>("Lever", {3, 3});
    UICardPlayCtrlV3* hand = panel->CardPlayCtrl.Get();
    GivePlayState(hand);
    UIPlayerCardV3* full = AddHandCard(hand, std::make_shared<CardV3Define>(), true);
    ASSERT_TRUE(hand->IsAnyCardFullDisp());
    // Two rounds are needed because an attack cell runs its click on the second tap in a row.
    // Repeating the tap shows that the zone stays blocked then too.
    for (int i = 0; i < 2; ++i) {
        // Selects the card anew each round, because using the lever empties the selection.
        hand->GetAllSelectedCards().push_back(full);
        Tap({3, 3});
        EXPECT_TRUE(hand->IsNoCardSelected()) << i;  // the lever's use unselects the hand
    }
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(lever->used, 2);
    EXPECT_EQ(map->LastInteractiveThing(), lever);

    // A lever that can't be used now lets the tap run the zone's click instead.
    full->FullDisp->gameObject()->SetActive(false);
    lever->can = false;
    // One tap is enough here: the taps in the loop left {3, 3} as the last clicked cell, so this
    // one counts as the repeat.
    Tap({3, 3});
    EXPECT_EQ(clicks, (std::vector<Crdnt>{{3, 3}}));
    EXPECT_EQ(lever->used, 2);
}

TEST_F(ZonesTest, TapsThatRunNoAction) {
    PlayerZone("Walk", Infos({{3, 3}}, "Walkable"));
    // A walkable cell needs no second tap, so one click is logged. The blocked taps below are
    // measured against that count.
    Tap({3, 3});
    ASSERT_EQ(clicks.size(), 1u);
    map->NTFClickPos({-50, -50});  // outside the map
    EXPECT_EQ(map->GetLastClickCrdnt(), (Crdnt{3, 3}));
    map->SetCanDoMapInputNow(false);
    Tap({3, 3});
    stage->hasStageEnd = true;
    // Input is switched on again first, so that the ended stage is the only thing left to block
    // the next tap.
    map->SetCanDoMapInputNow(true);
    Tap({3, 3});
    EXPECT_EQ(clicks.size(), 1u);
    // A zone of someone else is never clicked.
    stage->hasStageEnd = false;
    auto other = Infos({{5, 5}}, "Walkable");
    // The zone has no owner, so its click callback must stay silent. The tap itself is still
    // handled, which is why {5, 5} becomes the last clicked cell.
    HSV3ZoneCtrl::CreateNew(
        "Other", nullptr, &other, nullptr, nullptr, [this](HighlightSliceV3* s) { clicks.push_back(s->Info->Crdnt); },
        true);
    Tap({5, 5});
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(map->GetLastClickCrdnt(), (Crdnt{5, 5}));

    map->ResumeCanDoMapInputNextFrame();  // harmless when already on
    // Switches input off after the resume was asked for. The pending resume still takes effect, so
    // input is on again two frames later.
    map->SetCanDoMapInputNow(false);
    eng::Engine::StepFrames(2);
    EXPECT_TRUE(map->CanDoMapInputNow());
}

TEST_F(ZonesTest, BrowseModeOnlyMovesTheHoverAndTipsARepeatedTap) {
    PlayerZone("Walk", Infos({{3, 3}}, "Walkable"));
    map->SetHoverMode(true);
    // Calls NTFClickPos without Tap, because Tap would move the hover first and make this tap look
    // like a repeated one.
    map->NTFClickPos(At({3, 3}));
    EXPECT_EQ(map->MouseHoverCrdnt(), (Crdnt{3, 3}));
    EXPECT_TRUE(Tips().empty());
    // The cell is already hovered now, so the second tap gives the browse tip. The zone's click
    // does not run in this mode, on either tap.
    map->NTFClickPos(At({3, 3}));
    ASSERT_EQ(TipTexts(), (std::vector<std::string>{eng::Localization::Translate("ui_tileBrowseMode")}));
    // In browse mode the tip is asked for at the centre of the cell, without the 0.1 offset of the
    // walk warning.
    EXPECT_NEAR(Tips()[0].thingPos.x, At({3, 3}).x, 1e-4f);
    EXPECT_NEAR(Tips()[0].thingPos.y, At({3, 3}).y, 1e-4f);
    map->NTFClickPos(At({4, 4}));
    map->NTFClickPos(At({4, 4}));  // no zone there
    EXPECT_EQ(Tips().size(), 1u);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ZonesTest, HoverTellsThingsSlicesAndTheFightScreen) {
    std::vector<std::string> heard;
    auto* a = Thing<CountingThing>("A", {2, 2});
    a->heard = &heard;
    auto* b = Thing<CountingThing>("B", {3, 2});
    b->heard = &heard;
    auto infos = Infos({{2, 2}, {3, 2}}, "Walkable");
    infos[1].WeatherAbtTip = "tip_snow";
    // The zone has no owner and still gets its hover calls. Ownership matters for clicks, not for
    // hovering.
    HSV3ZoneCtrl::CreateNew(
        "Z", nullptr, &infos, [&](HighlightSliceV3* s) { heard.push_back("slice:" + CrdntText(s->Info->Crdnt)); },
        [&](HighlightSliceV3* s) { heard.push_back("sliceLeave:" + CrdntText(s->Info->Crdnt)); }, nullptr, true);

    // Starting the grid again clears the hover, and the marker goes out with it.
    map->Start();
    EXPECT_EQ(map->MouseHoverCrdnt(), (Crdnt{-1, -1}));
    EXPECT_FALSE(map->MouseHover->gameObject()->activeSelf());

    map->SetHoverPos(At({2, 2}));
    map->SetHoverPos(At({2, 2}));  // unchanged: nothing heard again
    map->SetHoverPos(At({3, 2}));
    // Moving from one cell to the next tells the things first, old before new, and then the
    // slices, again old before new. The repeated hover on {2, 2} adds no line.
    const std::vector<std::string> expect = {
        "hover:A", "slice:" + CrdntText({2, 2}),      "leave:A",
        "hover:B", "sliceLeave:" + CrdntText({2, 2}), "slice:" + CrdntText({3, 2})};
    EXPECT_EQ(heard, expect);
    // The tip key comes from the second info, the one on the hovered cell. Leaving for {6, 6},
    // which has no slice, clears it again further down.
    EXPECT_EQ(panel->WeatherGridTip->ShowingKey(), "tip_snow");
    EXPECT_EQ(panel->TileDetailCtrl->lastShowingCrdnt, (Crdnt{3, 2}));
    EXPECT_TRUE(map->MouseHover->gameObject()->activeSelf());
    EXPECT_EQ(map->MouseHover->transform().position(), map->GetPosOnTile({3, 2}, false));

    heard.clear();
    // A forced refresh repeats the calls although the cell is the same. Only the first two lines
    // are compared, so slice calls may follow them.
    map->RefreshMouseHover(true);  // forced: the things of the cell hear both, leave first
    EXPECT_EQ(heard[0], "leave:B");
    EXPECT_EQ(heard[1], "hover:B");
    map->SetHoverPos(At({6, 6}));
    EXPECT_EQ(panel->WeatherGridTip->ShowingKey(), "");

    // A hidden fight panel hides the marker and keeps the hovered cell.
    panel->gameObject()->SetActive(false);
    // The move to {1, 1} is ignored while the panel is hidden, so the hover still reads {6, 6}
    // from before.
    map->SetHoverPos(At({1, 1}));
    EXPECT_EQ(map->MouseHoverCrdnt(), (Crdnt{6, 6}));
    EXPECT_FALSE(map->MouseHover->gameObject()->activeSelf());
}

TEST_F(ZonesTest, HoverFollowsTheFirstTouchAndTheMouse) {
    eng::Input::Install();
    map->Start();
    eng::Input::InjectTouch(1, eng::TouchPhase::Began, Screen({4, 5}));
    eng::Engine::Step();
    EXPECT_EQ(map->MouseHoverCrdnt(), (Crdnt{4, 5}));
    EXPECT_EQ(map->ClickBeganCrdnt(), (Crdnt{4, 5}));
    // Nothing was hovered before this touch began. The comparison therefore uses the hover from
    // before the touch, not the one the touch has just set.
    EXPECT_FALSE(map->IsTouchBeganSameWithMouseHover());
    eng::Input::InjectTouch(1, eng::TouchPhase::Moved, Screen({5, 5}));
    eng::Engine::Step();
    EXPECT_EQ(map->MouseHoverCrdnt(), (Crdnt{5, 5}));
    // Lifting the finger over {6, 5} does not move the hover; it stays where the last move left
    // it.
    eng::Input::InjectTouch(1, eng::TouchPhase::Ended, Screen({6, 5}));
    eng::Engine::Step();
    EXPECT_EQ(map->MouseHoverCrdnt(), (Crdnt{5, 5}));
    // This touch begins on {5, 5}, which is still hovered from the first one, so the two cells
    // match.
    eng::Input::InjectTouch(2, eng::TouchPhase::Began, Screen({5, 5}));
    eng::Engine::Step();
    EXPECT_TRUE(map->IsTouchBeganSameWithMouseHover());
    eng::Input::InjectTouch(2, eng::TouchPhase::Ended, Screen({5, 5}));
    eng::Engine::Step();
    eng::Engine::Step();

    eng::Input::InjectMouseMove(Screen({1, 6}));
    eng::Engine::Step();
    EXPECT_EQ(map->MouseHoverCrdnt(), (Crdnt{1, 6}));
    // A pointer that stays put leaves a hover set by a tap alone.
    map->SetHoverPos(At({2, 2}));
    // The mouse still rests on {1, 6}. If its position were applied every frame, it would undo the
    // hover that a tap had set.
    eng::Engine::Step();
    EXPECT_EQ(map->MouseHoverCrdnt(), (Crdnt{2, 2}));
    eng::Input::InjectMouseButton(0, true, Screen({2, 2}));
    eng::Engine::Step();
    EXPECT_EQ(map->ClickBeganCrdnt(), (Crdnt{2, 2}));
    EXPECT_TRUE(map->IsTouchBeganSameWithMouseHover());
    // Unlike a lifted finger, a mouse that leaves the map clears the hover.
    eng::Input::InjectMouseMove(Screen({-3, -3}));
    eng::Engine::Step();
    EXPECT_EQ(map->MouseHoverCrdnt(), (Crdnt{-1, -1}));
}

TEST_F(ZonesTest, LongPressShowsTheEnemyUnderIt) {
    auto* enemy = Thing<Enemy>("Enemy", {5, 5});
    // No enemy stands on {4, 4}, so the detail view must stay closed.
    map->NTFLongPressAtPos(At({4, 4}));
    EXPECT_FALSE(panel->EnemyDetail->Showing());
    map->NTFLongPressAtPos(At({5, 5}));
    EXPECT_EQ(panel->EnemyDetail->Showing(), enemy);
}

TEST_F(ZonesTest, ChangingAFloorSeatsTheHighlightsAgain) {
    HSV3ZoneCtrl* zone = PlayerZone("Walk", Infos({{3, 3}}, "Walkable"));
    map->ChangeFloorRuntime({3, 3}, "GrassLand");
    // The expected position is asked for after the floor change, so it belongs to the new floor. A
    // slice left at its old place fails here if the two floors differ in height.
    EXPECT_EQ(zone->HLSlices[0]->transform().position(), map->GetPosOnTile({3, 3}, false));
}

// Adds helpers for the occlusion pass, which sets the alpha of things that hide cells worth
// seeing. In these tests 1 means whole, 0.45 a fade over a hard cell, and 0.55 a fade over a soft
// one.
class OcclusionTest : public ZonesTest {
protected:
    // The cells are offsets from the wall's own cell: a wall on {3, 3} with {0, 1} covers {3, 4}.
    // The configuration is optional and has to be created before its list can be filled.
    OnFloorThing* Wall(Crdnt at, std::vector<Crdnt> rel) {
        auto* w = Thing<OnFloorThing>("Wall", at);
        w->OcclusionConf = OnFloorThing::OcclusionConfClass{};
        w->OcclusionConf->OcclusionRelCrdnts = std::move(rel);
        return w;
    }
    static float Alpha(const OnFloorThing* o) { return o->SR->color.a; }
    // Puts the sprite on a child of the attachment, so a fade has to reach renderers below it. The
    // new attachment replaces whatever the tile showed before.
    eng::SpriteRenderer* Attachment(Crdnt at) {
        FloorTile* ft = map->GetFloorGOByCrdnt(at);
        auto* go = eng::GameObject::Create("Deco", ft->gameObject());
        auto* att = go->AddComponent<FloorTileAttachment>();
        att->ShouldFadeAlpha = true;
        ft->ShowingAttachment = att;
        return eng::GameObject::Create("Sprite", go)->AddComponent<eng::SpriteRenderer>();
    }
};

TEST_F(OcclusionTest, AWallFadesWhileTheCellBehindItMustStayVisible) {
    OnFloorThing* wall = Wall({3, 3}, {{0, 1}});
    const std::vector<Crdnt> behind = {{3, 4}};
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::function<void()> call;
        std::function<void()> undo;
    };
    // These live outside the table because the lambdas capture them by reference: what arrange or
    // call stores here is what undo later takes down.
    Creature* seen = nullptr;
    HSV3ZoneCtrl* zone = nullptr;
    ActionModeCtrlr* amc = nullptr;
    const std::vector<Case> cases = {
        {"a must-be-seen creature",
         [&] {
             seen = Thing<Creature>("Seen", {3, 4});
             seen->OcclusionConf = OnFloorThing::OcclusionConfClass{};
             seen->OcclusionConf->ShouldNotBeObscured = true;
         },
         [&] { map->CheckAndRefreshAllOcclusion(nullptr, false); },
         [&] {
             // The pass runs in the same frame as the destruction, so a creature that has just
             // been destroyed must no longer count.
             seen->DestroyMe();
             map->CheckAndRefreshAllOcclusion(nullptr, false);
         }},
        {"the hovered cell", [&] {},
         [&] {
             // No explicit pass follows, because moving the hover refreshes the occlusion by
             // itself. Creating a zone does so too, as the highlight case relies on.
             map->SetHoverPos(At({3, 4}));
         },
         [&] {
             map->SetHoverPos(At({6, 6}));
         }},
        {"an extra cell", [&] {}, [&] { map->CheckAndRefreshAllOcclusion(&behind, false); },
         [&] { map->CheckAndRefreshAllOcclusion(nullptr, false); }},
        {"a highlight", [&] {},
         [&] {
             zone = PlayerZone("Z", Infos({{3, 4}}, "Walkable"));
         },
         [&] {
             map->UnregisterHLSliceV3Ctrl(zone, true);
             map->CheckAndRefreshAllOcclusion(nullptr, false);
         }},
        {"an action-mode slice",
         [&] {
             amc = eng::GameObject::Create("AMC")->AddComponent<ActionModeCtrlr>();
             HighlightTileInfo info;
             info.Crdnt = {3, 4};
             // This slice hangs below the controller and belongs to no zone, so the pass has to
             // find it through the registered controller.
             eng::GameObject::Create("S", amc->gameObject())->AddComponent<HighlightTileSlice>()->Info = info;
             map->RegRunningActionModeCtrlr(amc);
         },
         [&] { map->CheckAndRefreshAllOcclusion(nullptr, false); },
         [&] {
             map->UnregRunningActionModeCtrlr(amc);
             map->CheckAndRefreshAllOcclusion(nullptr, false);
         }},
        {"a must-be-seen floor",
         [&] {
             // The flag stays set on the tile. The undo only runs the pass without floors, and the
             // check after the loop relies on the flag still being there.
             map->GetFloorGOByCrdnt({3, 4})->ShouldNotBeObscured = true;
         },
         [&] { map->CheckAndRefreshAllOcclusion(nullptr, true); },
         [&] { map->CheckAndRefreshAllOcclusion(nullptr, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        c.call();
        EXPECT_FLOAT_EQ(Alpha(wall), 0.45f);
        c.undo();
        // All cases share one wall, so each undo has to bring it back to whole, or the next case
        // would pass without doing anything.
        EXPECT_FLOAT_EQ(Alpha(wall), 1.0f);
    }
    // Without withFloor the must-be-seen floor keeps nothing visible.
    map->CheckAndRefreshAllOcclusion(nullptr, false);
    EXPECT_FLOAT_EQ(Alpha(wall), 1.0f);
}

TEST_F(OcclusionTest, ItsOwnCellNeverCountsAndTheHoverAsExtraChangesNothing) {
    // The offset {0, 0} is the wall's own cell {3, 3}, and {1, 0} is {4, 3}. Only the second may
    // cause a fade.
    OnFloorThing* wall = Wall({3, 3}, {{0, 0}, {1, 0}});
    const std::vector<Crdnt> own = {{3, 3}};
    map->CheckAndRefreshAllOcclusion(&own, false);
    EXPECT_FLOAT_EQ(Alpha(wall), 1.0f);
    map->SetHoverPos(At({3, 3}));
    EXPECT_FLOAT_EQ(Alpha(wall), 1.0f);

    map->SetHoverPos(At({4, 3}));
    EXPECT_FLOAT_EQ(Alpha(wall), 0.45f);
    const std::vector<Crdnt> hovered = {{4, 3}};
    // The cell now counts twice, as hover and as extra, and the wall must still fade to the same
    // 0.45, not further.
    map->CheckAndRefreshAllOcclusion(&hovered, false);
    EXPECT_FLOAT_EQ(Alpha(wall), 0.45f);
    map->SetHoverPos(At({6, 6}));
    // Now the extra cell stands alone, without the hover, and gives the same fade. The pass
    // without extras that follows makes the wall whole again.
    map->CheckAndRefreshAllOcclusion(&hovered, false);
    const float withExtra = Alpha(wall);
    map->SetHoverPos(At({4, 3}));
    map->SetHoverPos(At({6, 6}));
    map->CheckAndRefreshAllOcclusion(nullptr, false);
    EXPECT_FLOAT_EQ(withExtra, 0.45f);
    EXPECT_FLOAT_EQ(Alpha(wall), 1.0f);

    // A thing without occlusion cells keeps what others set; one without a sprite is skipped.
    auto* plain = Thing<OnFloorThing>("Plain", {5, 5});
    plain->SR->color.a = 0.3f;
    auto* bare = Thing<OnFloorThing>("Bare", {5, 4}, false);
    bare->OcclusionConf = OnFloorThing::OcclusionConfClass{};
    bare->OcclusionConf->OcclusionRelCrdnts = {{0, 1}};
    // The hovered {5, 5} is {5, 4} plus {0, 1}, so the pass does consider the thing without a
    // sprite and must cope with its absent renderer.
    map->SetHoverPos(At({5, 5}));
    EXPECT_FLOAT_EQ(plain->SR->color.a, 0.3f);
}

TEST_F(OcclusionTest, SoftCellsFadeACreatureAndItsHUDOnlyUnderTheHover) {
    auto* c = Thing<Creature>("Big", {5, 5});
    c->OcclusionConf = OnFloorThing::OcclusionConfClass{};
    c->OcclusionConf->SoftOcclusionRelCrdnts = {{1, 0}};
    auto* hud = eng::GameObject::Create("HUD")->AddComponent<ActorHUDCtrl>();
    c->ActorHUD = hud;
    map->SetHoverPos(At({6, 5}));
    // The soft cell is {5, 5} plus {1, 0}, which is the hovered {6, 5}. The creature fades to 0.55
    // and the head of its HUD to 0.5.
    EXPECT_FLOAT_EQ(Alpha(c), 0.55f);
    EXPECT_TRUE(hud->IsSoftOcc);
    EXPECT_FLOAT_EQ(hud->HeadAlpha, 0.5f);
    const std::vector<Crdnt> extra = {{6, 5}};
    map->SetHoverPos(At({1, 1}));
    EXPECT_FLOAT_EQ(Alpha(c), 1.0f);
    EXPECT_FLOAT_EQ(hud->HeadAlpha, 1.0f);
    map->CheckAndRefreshAllOcclusion(&extra, false);  // soft cells answer the hover only
    EXPECT_FLOAT_EQ(Alpha(c), 1.0f);

    // Softly occluding with highlights: fades while its own cell is highlighted.
    c->OcclusionConf->IsSoftOccWithHL = true;
    // The highlight lies on the creature's own cell. For hard cells the own cell does not count,
    // but with this switch it is the one that matters.
    HSV3ZoneCtrl* zone = PlayerZone("Z", Infos({{5, 5}}, "Walkable"));
    EXPECT_FLOAT_EQ(Alpha(c), 0.55f);
    map->UnregisterHLSliceV3Ctrl(zone, true);
    map->CheckAndRefreshAllOcclusion(nullptr, false);
    EXPECT_FLOAT_EQ(Alpha(c), 1.0f);
}

// Every single-cell template that stands high and blocks its cell (trees, tall cacti and rocks)
// fades over the cells behind it: at once for the one straight behind, under the hover for the
// others; the cells in front and its own cell leave it whole.
TEST_F(OcclusionTest, TheTallTemplatesFadeOverTheCellsBehindThem) {
    // The templates are found by their data and not named in a list, so a tall template added
    // later is tested as well.
    std::vector<std::string> tall;
    const std::filesystem::path root = std::filesystem::path(CG_TEST_ASSETS);
    for (auto& e : std::filesystem::recursive_directory_iterator(root / "Prefabs/OnMapThings")) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        for (const auto& c : j.value("components", nlohmann::json::array())) {
            const auto f = c.value("fields", nlohmann::json::object());
            // A template without a CanStepIn field counts as one that can be stepped on and is
            // left out. Group obstacles are left out because they cover more than one cell.
            if (c.value("type", "") != "OFTGroupObstacle" && f.value("Height", 0) == 2 && !f.value("CanStepIn", true)) {
                // Turns the file path into the form Instantiate takes: relative to the asset root,
                // without the extension, with forward slashes.
                std::string rel = std::filesystem::relative(e.path(), root).replace_extension().generic_string();
                tall.push_back(rel);
            }
        }
    }
    // The order in which a directory is read is unspecified, so sorting keeps the runs and their
    // failure messages comparable.
    std::sort(tall.begin(), tall.end());
    // Guards against an empty scan, with which the loop below would pass without testing a single
    // template.
    ASSERT_GE(tall.size(), 10u);
    struct Case {
        Crdnt hovered;
        bool fades;
    };
    // The thing stands on {3, 3}. It fades for cells with a larger x or y, up to {5, 5}, and stays
    // whole for its own cell, for those with smaller coordinates and for the distant {6, 6}.
    const Case cases[] = {{{4, 4}, true},  {{4, 3}, true},  {{3, 4}, true},  {{5, 5}, true},  {{5, 4}, true},
                          {{3, 3}, false}, {{2, 2}, false}, {{2, 3}, false}, {{6, 6}, false}};
    for (const std::string& path : tall) {
        SCOPED_TRACE(path);
        eng::GameObject* go = eng::Templates::Instantiate(path, stage->OnFloorThingRuntimeParent.Get());
        ASSERT_NE(go, nullptr);
        auto* thing = go->GetComponent<OnFloorThing>();
        ASSERT_TRUE(thing && thing->SR);
        thing->SetMeAsSpawnedHere({3, 3});
        for (const Case& k : cases) {
            map->SetHoverPos(At(k.hovered));
            EXPECT_FLOAT_EQ(Alpha(thing), k.fades ? 0.45f : 1.0f) << k.hovered.x << "," << k.hovered.y;
        }
        // A cell a caller must show straight behind it fades it without the hover.
        const std::vector<Crdnt> behind = {{4, 4}};
        // The last case left the hover on {6, 6} and the thing whole, so the fade can come only
        // from the extra cell.
        map->CheckAndRefreshAllOcclusion(&behind, false);
        EXPECT_FLOAT_EQ(Alpha(thing), 0.45f);
        thing->DestroyMe();
        // Gives the destroyed thing time to go before the next template is placed on the same
        // cell.
        eng::Engine::StepFrames(2);
    }
}

TEST_F(OcclusionTest, AnOutlineSpriteTakesOverInAFifthOfASecond) {
    OnFloorThing* tree = Wall({3, 3}, {{0, 1}});
    auto* outline = eng::GameObject::Create("Outline", tree->gameObject())->AddComponent<eng::SpriteRenderer>();
    // Starts out invisible, so the outline seen after the hover must have been switched on by the
    // pass.
    outline->color = {1, 1, 1, 0};
    tree->OnOccShowSR = outline;
    map->SetHoverPos(At({3, 4}));
    EXPECT_EQ(outline->color, (eng::Color{1, 1, 1, 1}));
    eng::Engine::StepFrames(6);  // 0.1 s: half way
    // The sprite goes from 1 to 0.16, a drop of 0.84 over 12 frames, or 0.07 a frame. Six frames
    // give 0.58, and a tolerance of 0.03 would catch a tween that is one frame off.
    EXPECT_NEAR(Alpha(tree), 1 - 0.84f / 2, 0.03f);
    // Fourteen frames in all are about 0.23 s, just past the end of the 0.2 s tween.
    eng::Engine::StepFrames(8);
    EXPECT_FLOAT_EQ(Alpha(tree), 0.16f);
    map->SetHoverPos(At({6, 6}));
    EXPECT_EQ(outline->color, (eng::Color{1, 1, 1, 0}));
    eng::Engine::StepFrames(14);
    EXPECT_FLOAT_EQ(Alpha(tree), 1.0f);
}

TEST_F(OcclusionTest, FloorDecorationsFadeOnTrapsHighlightsAndTheHover) {
    auto* ready = Thing<TrapPop>("Ready", {1, 1});
    ready->state = TrapPop::EState::Ready;
    Thing<TrapPop>("Fired", {1, 2})->state = TrapPop::EState::Fired;
    Thing<TrapPop>("Hidden", {1, 3});
    Thing<TrapPop>("HiddenLit", {1, 4});
    Thing<OFTTrap>("Spike", {1, 5});
    struct Case {
        Crdnt at;
        float alpha;
    };
    // Popped-up, fired and plain traps fade the decoration on their cell. A hidden one leaves it
    // whole on {1, 3}, which would otherwise give the trap away, unless the cell is highlighted,
    // as {1, 4} is. The last two cells hold no trap: {1, 6} is hovered, {1, 7} is left alone.
    const std::vector<Case> cases = {{{1, 1}, 0.4f}, {{1, 2}, 0.4f}, {{1, 3}, 1.0f}, {{1, 4}, 0.4f},
                                     {{1, 5}, 0.4f}, {{1, 6}, 0.4f}, {{1, 7}, 1.0f}};
    std::vector<eng::SpriteRenderer*> srs;
    for (const Case& c : cases) srs.push_back(Attachment(c.at));
    // One that does not fade, on a trapped cell.
    FloorTile* spikeFloor = map->GetFloorGOByCrdnt({1, 5});
    auto* stayGo = eng::GameObject::Create("Stay", spikeFloor->gameObject());
    auto* staySr = stayGo->AddComponent<eng::SpriteRenderer>();
    spikeFloor->ShowingAttachment = stayGo->AddComponent<FloorTileAttachment>();
    // Index 4 is the case on {1, 5}. Its entry must follow the attachment that the tile shows now.
    srs[4] = Attachment({1, 5});
    stayGo->SetActive(true);

    PlayerZone("Z", Infos({{1, 4}}, "Walkable"));
    // Moving the hover runs the pass for all cells at once, so the zone has to be in place before
    // this line.
    map->SetHoverPos(At({1, 6}));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(CrdntText(cases[i].at));
        EXPECT_FLOAT_EQ(srs[i]->color.a, cases[i].alpha);
    }
    EXPECT_FLOAT_EQ(staySr->color.a, 1.0f);
    map->SetHoverPos(At({6, 6}));
    // The hover was the only reason for {1, 6} to fade, so its decoration is whole again once the
    // hover has moved on.
    EXPECT_FLOAT_EQ(srs[5]->color.a, 1.0f);
}

TEST_F(ZonesTest, AClickThatTakesDownTheZonesEndsTheTapSafely) {
    auto infos = Infos({{3, 3}}, "Walkable");
    HSV3ZoneCtrl* second = nullptr;
    int secondClicks = 0;
    // Declared before it is assigned, because the callback captures it by reference and reads it
    // only when the click comes.
    HSV3ZoneCtrl* first = nullptr;
    first = HSV3ZoneCtrl::CreateNew(
        "A", player, &infos, nullptr, nullptr,
        [&](HighlightSliceV3*) {
            // Takes down the zone whose callback is running as well as the one due next. The tap
            // must therefore not go on using zones or slices that it collected before the call.
            map->UnregisterHLSliceV3Ctrl(first, true);
            map->UnregisterHLSliceV3Ctrl(second, true);
        },
        true);
    second = HSV3ZoneCtrl::CreateNew(
        "B", player, &infos, nullptr, nullptr, [&](HighlightSliceV3*) { ++secondClicks; }, true);
    Tap({3, 3});
    // The second zone has a slice on the same cell and the same owner. It would have been clicked
    // too, had the first callback not removed it.
    EXPECT_EQ(secondClicks, 0);
    EXPECT_TRUE(map->ShowingHLSliceV3Ctrls().empty());
    // The tap still finishes its own bookkeeping after the zones are gone.
    EXPECT_EQ(map->GetLastClickCrdnt(), (Crdnt{3, 3}));
}
