// The interactive things of the grid in a started fight: the tap's rules (the player step, the
// shown hand, a cross neighbour), the chest, the tables' effects on the fight, and the skull table
// placed by the developer setting, opened and used; its board is saved to
// build/<preset>/screens/skull_table.png.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "engine/services/Localization.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardTileEffects.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameDevCtrl.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/floor_things/OFTChest.h"
#include "game/floor_things/OFTInteractiveThing.h"
#include "game/floor_things/TrapPop.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/LE_Interactive.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/map/Map64Ctrl.h"
#include "game/run/EncounterConfLoader.h"
#include "game/ui_fight/InFightFixture.h"
#include "game/ui_fight/hand/UICardPlayCtrlV3.h"
#include "game/ui_fight/panel/FloatingTips.h"
#include "game/ui_run/UIEventDialogOption.h"
#include "game/ui_run/UIPanelEventDialog.h"
#include "support/CellPoint.h"
#include "support/LogCapture.h"

namespace {

// Runs each test with newly loaded card and encounter loaders and puts the former ones back
// afterwards. The helpers that use map work only after Start, or after the test has set map itself
// as the skull test does.
class InteractiveThingsTest : public InFightTest {
protected:
    void SetUp() override {
        InFightTest::SetUp();
        UseShippedEffects();
        orgCards = GameAPPGlobal::CardV3Loader;
        // A loader of the test's own, so a test may rewrite its card pools, as the free hand card
        // test does, without changing the one other tests see.
        GameAPPGlobal::CardV3Loader = std::make_shared<CardV3ConfLoader>();
        GameAPPGlobal::CardV3Loader->Init();
        orgEncounters = GameAPPGlobal::EncounterLoader;
        GameAPPGlobal::EncounterLoader = std::make_shared<EncounterConfLoader>();
        GameAPPGlobal::EncounterLoader->Init();
    }
    void TearDown() override {
        eng::Display::Close();
        GameAPPGlobal::EncounterLoader = orgEncounters;
        GameAPPGlobal::CardV3Loader = orgCards;
        InFightTest::TearDown();
    }
    void Start() {
        FreeDeck(5);
        ASSERT_NO_FATAL_FAILURE(GenerateFight(2));
        ASSERT_NO_FATAL_FAILURE(OpenBoardView());
        ASSERT_NO_FATAL_FAILURE(StartFight());
        ASSERT_NO_FATAL_FAILURE(ReachPlay());
        map = stage->MapCtrl.Get();
    }
    bool Free(Crdnt c) {
        auto* list = map->GetOnFloorThingsByCrdnt(c);
        // A pop-up trap's trigger marks a cell; it does not fill it.
        const bool empty = !list || std::all_of(list->begin(), list->end(), [](OnFloorThing* o) {
            return dynamic_cast<TrapPopTrigger*>(o) != nullptr;
        });
        return GridMapUtils::IsInMap(c) && map->CanStepInto(c) && empty;
    }
    // A free cell at that offset family from the player: the first of `offsets` that is free.
    std::optional<Crdnt> FreeAt(const std::vector<Crdnt>& offsets) {
        // The order of the offsets decides which free cell wins. For a player at (0, 3) the offset
        // {-1, 0} gives (-1, 3), which is off the board and passed over.
        for (Crdnt o : offsets) {
            const Crdnt c{player->Crdnt.x + o.x, player->Crdnt.y + o.y};
            if (Free(c)) return c;
        }
        return std::nullopt;
    }
    // Puts a thing into a fight that is already running, so it repeats by hand what a start would
    // do: enter it in the cell, refresh its position and run its play-start refresh. Answers null,
    // with a failure recorded, when the spawn gives nothing.
    template <class T = OFTInteractiveThing>
    T* Place(const std::string& name, Crdnt at) {
        const std::string path = "Prefabs/OnMapThings/Interactive/" + name;
        auto* t = PoolFactory::Instance()->Spawn<T>(path, stage->OnFloorThingRuntimeParent.Get(), true);
        EXPECT_TRUE(t) << path;
        if (!t) return nullptr;
        t->PrefabFrom = path;
        map->AddOnFloorThing(at, t);
        map->RefreshOnFloorThingsPos(at);
        t->RefreshOnPlayStart();
        // As at a fight's start: the walk range leaves the thing's cell out.
        player->TakeWalkSnapshot();
        player->RedetectWalkableAreaOnCardPlayST();
        return t;
    }
    // One tap is a hover followed by one click on the same point. Where a highlight zone takes the
    // first click as a choice, the caller has to tap again.
    void Tap(Crdnt c) {
        const eng::Vec2 p = WorldPointOfCell(*map, c);
        map->SetHoverPos(p);
        map->NTFClickPos(p);
    }
    std::vector<std::string> Tips() {
        std::vector<std::string> out;
        // The condition is never true, so this simply runs 60 frames; the same form is used below
        // wherever a fixed wait is needed. Only texts present after those frames are reported.
        StepUntil([] { return false; }, 60);
        if (!panel->TxtTipCtrl) return out;
        for (auto& c : panel->TxtTipCtrl->TipsRoot()->children())
            if (auto* t = c->GetComponentInChildren<eng::TextMesh>()) out.push_back(t->text);
        return out;
    }
    static bool Gone(OnFloorThing* t) { return !t || t->IsDestroying(); }
    static void RunLE(const std::string& cls, const std::string& param) {
        LogicEffect::RunByParam({cls, param});
    }
    Map64Ctrl* map = nullptr;
    std::shared_ptr<EncounterConfLoader> orgEncounters;
    std::shared_ptr<CardV3ConfLoader> orgCards;
};

TEST_F(InteractiveThingsTest, AChestOpensOnlyFromACrossNeighbourAndUnselectsTheHand) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const std::string tooFar = eng::Localization::Translate("ui_tipInteractiveTooFar");
    // The first group lies two cells away in a straight line, the second touches the player
    // diagonally. Both have to be refused, so a diagonal neighbour counts as too far.
    for (const auto& offsets : {std::vector<Crdnt>{{2, 0}, {-2, 0}, {0, 2}, {0, -2}},
                                std::vector<Crdnt>{{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}}) {
        auto cell = FreeAt(offsets);
        ASSERT_TRUE(cell);
        OFTChest* chest = Place<OFTChest>("Chest", *cell);
        ASSERT_TRUE(chest);
        Tap(*cell);
        const auto tips = Tips();
        EXPECT_NE(std::find(tips.begin(), tips.end(), tooFar), tips.end());
        EXPECT_FALSE(Gone(chest));
        // Removed, with a frame to finish, so the first group's chest is gone before the next
        // group looks for a free cell.
        chest->DestroyMe();
        eng::Engine::Step();
    }
    auto cell = FreeAt({{1, 0}, {-1, 0}, {0, 1}, {0, -1}});
    ASSERT_TRUE(cell);
    OFTChest* chest = Place<OFTChest>("Chest", *cell);
    UIPlayerCardV3* card = hand->GetAllHandCardSeq().front();
    // Selects a card first; otherwise the empty selection checked at the end would prove nothing.
    card->RunTapEvent();
    ASSERT_FALSE(hand->GetAllSelectedCards().empty());
    // With no action points left, the chest opening shows that it needs none.
    player->ActionPointCurr = 0;
    // The selected card's zone takes the first tap on a cell as its choice; the second goes on.
    Tap(*cell);
    if (!Gone(chest)) Tap(*cell);
    EXPECT_TRUE(Gone(chest));
    EXPECT_EQ(player->ActionPointCurr, 0);
    EXPECT_TRUE(hand->GetAllSelectedCards().empty());
    // The chest is gone: a table's effect after it changes nothing.
    const int anger = player->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actBuff_anger");
    RunLE("LE_ITAddAttForAll", "2;1");
    StepUntil([] { return false; }, 5);
    EXPECT_EQ(player->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actBuff_anger"), anger);
}

TEST_F(InteractiveThingsTest, AHiddenHandTakesNoTapAndShowsNoTip) {
    ASSERT_NO_FATAL_FAILURE(Start());
    auto cell = FreeAt({{1, 0}, {-1, 0}, {0, 1}, {0, -1}});
    ASSERT_TRUE(cell);
    OFTChest* chest = Place<OFTChest>("Chest", *cell);
    hand->gameObject()->SetActive(false);
    EXPECT_FALSE(chest->IsCanDoInteractiveHere());
    // The hand is shown again before the round moves on, so the second refusal comes from the
    // enemy step alone. The chest is on a cross neighbour in both cases, which rules out distance
    // as the reason.
    hand->gameObject()->SetActive(true);
    stage->RoundCtrl->GoStep("FTRoundStepEnemyStep", false);
    EXPECT_FALSE(chest->IsCanDoInteractiveHere());
    EXPECT_TRUE(Tips().empty());
    EXPECT_FALSE(Gone(chest));
}

TEST_F(InteractiveThingsTest, TheShuffleKeepsNoCreatureInPlaceAndFallsBackToTheReverse) {
    EXPECT_FALSE(LE_ITPosShuffle::Shuffle({{1, 1}}));
    EXPECT_EQ(LE_ITPosShuffle::NewCells({{1, 1}}), (std::vector<Crdnt>{{1, 1}}));
    // Two creatures can only swap, so this result is certain for any seed. A single creature has
    // nowhere to go and keeps its cell.
    EXPECT_EQ(LE_ITPosShuffle::NewCells({{1, 1}, {2, 2}}), (std::vector<Crdnt>{{2, 2}, {1, 1}}));
    const std::vector<Crdnt> three{{1, 1}, {2, 2}, {3, 3}};
    bool fellBack = false;
    // Of the 6 orders of three cells only 2 leave none in place, so an even shuffle fails 4 times
    // in 6 and three tries in a row fail about 8 times in 27. Some seed among 500 should therefore
    // reach the fallback, and the loop ends at the first that does.
    for (int seed = 0; seed < 500 && !fellBack; ++seed) {
        eng::Random::InitState(static_cast<uint32_t>(seed));
        // A new capture for each seed, so a warning belongs to the seed being tried.
        LogCapture log(eng::LogLevel::Warning);
        const auto got = LE_ITPosShuffle::NewCells(three);
        fellBack = log.Has("LE_ITPosShuffle");
        if (fellBack) {
            // The reverse of three cells keeps the middle one, (2, 2), where it was. That is why
            // the check that each cell changes applies only to the other branch.
            EXPECT_EQ(got, (std::vector<Crdnt>{{3, 3}, {2, 2}, {1, 1}}));
        } else {
            for (size_t i = 0; i < three.size(); ++i) EXPECT_NE(got[i], three[i]);
        }
    }
    EXPECT_TRUE(fellBack) << "no seed made all three tries fail";
}

TEST_F(InteractiveThingsTest, TheRouletteStrikesTheCreatureAtThirteenModN) {
    ASSERT_NO_FATAL_FAILURE(Start());
    auto cell = FreeAt({{1, 0}, {-1, 0}, {0, 1}, {0, -1}});
    ASSERT_TRUE(cell);
    OFTInteractiveThing* table = Place("GambleTable", *cell);
    // Uses the table through a real tap, so it is the thing in use when the effect is run directly
    // further down.
    Tap(*cell);
    UIPanelEventDialog* dialog = UIPanelEventDialog::OnCanvas();
    ASSERT_TRUE(dialog && dialog->IsOpen());
    dialog->gameObject()->SetActive(false);
    eng::Engine::Step();

    std::vector<Creature*> order = stage->GetAllAttackableCreatures(true);
    std::vector<int> hp;
    for (Creature* c : order) hp.push_back(c->HPCurr);
    // The same seed is set twice: once to work out the result here and once right before the
    // effect. This holds only while the effect shuffles the same list in the same order and no
    // other random number is drawn first.
    eng::Random::InitState(77);
    std::vector<Creature*> shuffled = order;
    RandomUtil::Shuffle(shuffled);
    // With three creatures 13 % 3 is 1, so the second of the shuffled list is struck.
    Creature* struck = shuffled[13 % shuffled.size()];
    eng::Random::InitState(77);
    RunLE("LE_ITRoulette", "");
    EXPECT_TRUE(Gone(table));
    ASSERT_TRUE(StepUntil([&] { return !player->ActMgr->IsAnyActRunning(); }, 600));
    // Further frames after the last act, so that late damage to a wrong creature would still show
    // in the comparison.
    StepUntil([] { return false; }, 60);
    // Walks the unshuffled list, because hp was filled in that order. The struck creature has to
    // lose health and the others have to keep exactly what they had.
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == struck)
            EXPECT_LT(order[i]->HPCurr, hp[i]);
        else
            EXPECT_EQ(order[i]->HPCurr, hp[i]);
}

TEST_F(InteractiveThingsTest, TheSkullTablePlacedByTheDeveloperSettingOpensItsEncounterAndStrikes) {
    DevConfSO* dev = GameDevCtrl::CurrDevConf();
    ASSERT_TRUE(dev);
    // Set before the stage is generated and started, and cleared once it has started, so that
    // later fights do not get a skull table too.
    dev->DebugInteractivePrefabName = "SkullTable";
    FreeDeck(5);
    ASSERT_NO_FATAL_FAILURE(GenerateFight(2));
    ASSERT_NO_FATAL_FAILURE(OpenBoardView());
    ASSERT_NO_FATAL_FAILURE(StartFight());
    dev->DebugInteractivePrefabName.clear();
    map = stage->MapCtrl.Get();
    OFTSkull* skull = nullptr;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            if (auto* s = map->GetOnFloorThingTypeHere<OFTSkull>({x, y})) skull = s;
    ASSERT_TRUE(skull);
    // A start cell offered two cells from the skull (else the nearest), so the player walks beside it.
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(player->startPosPlaceHLSCtrl); }));
    auto starts = player->startPosPlaceHLSCtrl->GetAllInfoInSlices();
    ASSERT_FALSE(starts.empty());
    std::sort(starts.begin(), starts.end(), [&](const HighlightTileInfo& a, const HighlightTileInfo& b) {
        // Sorts by how far the distance is from 2: distances 1, 2 and 5 give 1, 0 and 3, so the
        // cell at 2 comes first. Cells with equal values may come in either order.
        return std::abs(GridMapUtils::GetBlockCntDistance(a.Crdnt, skull->Crdnt) - 2) <
               std::abs(GridMapUtils::GetBlockCntDistance(b.Crdnt, skull->Crdnt) - 2);
    });
    // Repeats the fixture's start procedure by hand, since ReachPlay would take the first cell
    // offered and not the one sorted to the front.
    HighlightSliceV3* start = player->startPosPlaceHLSCtrl->GetHLSliceByCrdnt(starts.front().Crdnt);
    ASSERT_TRUE(StepUntil(
        [&] {
            if (!player->HasSetStartPos()) start->OnClick(start);
            return player->HasSetStartPos();
        },
        400));
    ASSERT_TRUE(StepUntil([&] { return hand->FSM->GetCurrentStateName() == "CardCtrlV3ST_Play"; }));
    ASSERT_TRUE(StepUntil([&] { return stage->IsNothingRunningByAction(true); }));
    eng::Engine::Step();
    // The player walks to a cross neighbour of the skull through its walk range (two taps), or is
    // set there when the range does not reach one.
    std::optional<Crdnt> beside;
    if (GridMapUtils::IsNBGridCross(player->Crdnt, skull->Crdnt)) beside = player->Crdnt;
    if (!beside && player->WalkableHLZoneCtrl)
        for (const HighlightTileInfo& info : player->WalkableHLZoneCtrl->GetAllInfoInSlices())
            if (!beside && info.SliceName == "Walkable" && GridMapUtils::IsNBGridCross(info.Crdnt, skull->Crdnt))
                beside = info.Crdnt;
    if (beside && *beside != player->Crdnt) {
        // The wait's result is ignored on purpose: when the first tap only chooses the cell, the
        // 120 frames run out and the second tap follows. The loop ends early if the player has
        // arrived.
        for (int tap = 0; tap < 2 && player->Crdnt != *beside; ++tap) {
            Tap(*beside);
            StepUntil([&] { return player->Crdnt == *beside && !player->ActMgr->IsAnyActRunning(); }, 120);
        }
        EXPECT_EQ(player->Crdnt, *beside) << "two taps on a walkable cell walk there";
    }
    if (!beside)
        for (Crdnt c : GridMapUtils::GetAllGridsRadius(skull->Crdnt, 1, true))
            if (Free(c)) beside = c;
    ASSERT_TRUE(beside);
    if (player->Crdnt != *beside) {
        // Moving the player directly bypasses the walk, so the walk snapshot has to be taken again
        // from the new cell.
        map->TransOnFloorThing(player, *beside);
        player->TakeWalkSnapshot();
    }
    // The tap on the skull comes only after the player's acts have ended.
    ASSERT_TRUE(StepUntil([&] { return !player->ActMgr->IsAnyActRunning(); }, 120));
    Tap(skull->Crdnt);
    UIPanelEventDialog* dialog = UIPanelEventDialog::OnCanvas();
    ASSERT_TRUE(dialog && dialog->IsOpen());
    EXPECT_EQ(dialog->currDispKey, "ecnt_stg_skull");
    // Gives the dialog 30 frames before the picture is taken; the frame is then rendered
    // explicitly so the saved image shows the current state.
    StepUntil([] { return false; }, 30);
    std::filesystem::create_directories(CG_SCREENS_DIR);
    eng::Display::RenderNow();
    EXPECT_TRUE(eng::Display::SaveScreenshot(std::string(CG_SCREENS_DIR) + "/skull_table.png"));

    // A table's effect while the skull is the last thing used changes nothing and keeps the skull.
    RunLE("LE_ITLoseSelfHPDmgOthers", "3;6");
    // RunLE comes before this reading, so the check covers health changes during the five frames
    // that follow.
    const int hp = player->HPCurr;
    StepUntil([] { return false; }, 5);
    EXPECT_EQ(player->HPCurr, hp);
    EXPECT_FALSE(Gone(skull));

    std::vector<UIEventDialogOption*> rows = dialog->gameObject()->GetComponentsInChildren<UIEventDialogOption>();
    ASSERT_FALSE(rows.empty());
    // Choosing an option is what uses up the skull: it was still there after the effect run
    // directly above, and has to go now, after which the dialog closes by itself.
    rows.front()->SelectThisOption();
    ASSERT_TRUE(StepUntil([&] { return Gone(skull); }, 300));
    ASSERT_TRUE(StepUntil([&] { return !dialog->IsOpen(); }, 300));
}

TEST_F(InteractiveThingsTest, AFreeHandCardIsOfTheDrawnQualityCostsNothingAndStaysOutOfTheDeck) {
    sess->CharactorNameKey = "Warrior_Hero";
    auto& pool = GameAPPGlobal::CardV3Loader->PlayerCharactorCardsDict["Warrior_Hero"];
    // The pool is reduced to one card of each quality, so the quality of the card received tells
    // which one was drawn. This is done before Start, on the loader this test owns.
    pool.clear();
    for (ECardQuality q : {ECardQuality::Normal, ECardQuality::Advanced}) {
        auto c = FreeCard(q == ECardQuality::Normal ? "normal" : "advanced", 0);
        c->Base.Quality = q;
        // Cost and threat start above zero, so the zeros checked at the end show that the effect
        // changed them.
        c->Base.APCostVal = 2;
        c->Base.ThreatVal = 3;
        c->CardPoolConf.AmtInPool = 1;
        pool.push_back(c);
    }
    ASSERT_NO_FATAL_FAILURE(Start());
    // The ends of the percentage make the draw certain: 100 has to give the advanced card and 0
    // the normal one, whatever the random numbers are.
    for (auto [percent, quality] : {std::pair{100, ECardQuality::Advanced}, std::pair{0, ECardQuality::Normal}}) {
        SCOPED_TRACE(percent);
        const auto before = FightDeck::CurrentHand();
        const size_t deckSize = sess->CardBackpack->AllCards().size();
        RunLE("LE_GetFreeHandCard", std::to_string(percent));
        ASSERT_TRUE(StepUntil([&] { return FightDeck::CurrentHand().size() == before.size() + 1; }));
        std::shared_ptr<CardV3Define> got;
        for (const auto& c : FightDeck::CurrentHand())
            if (std::find(before.begin(), before.end(), c) == before.end()) got = c;
        ASSERT_TRUE(got);
        EXPECT_EQ(got->Base.Quality, quality);
        EXPECT_EQ(got->Base.APCostVal, 0);
        EXPECT_EQ(got->Base.ThreatVal, 0);
        EXPECT_EQ(sess->CardBackpack->AllCards().size(), deckSize);
    }
}

}  // namespace
