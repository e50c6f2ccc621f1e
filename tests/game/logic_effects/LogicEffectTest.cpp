// The logic effect bases and the card plug-in kinds on the test fight: the factory's answers,
// the family tables, the run contract of the hooks that have callers, and the parameter readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/cards/ActAnimEffectOnTile.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardPlayScreen.h"
#include "game/cards/CardTileEffects.h"
#include "game/cards/CardTables.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "support/CountingHandView.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/CreatureLifeSupport.h"
#include "game/logic_effects/CardPluginRuns.h"
#include "game/logic_effects/CardPlugins.h"
#include "game/logic_effects/EffectParams.h"
#include "game/logic_effects/EffectsHand.h"
#include "game/logic_effects/ICardV3PlayExtraDealer.h"
#include "game/logic_effects/LETRunOnObjDestroy.h"
#include "game/logic_effects/LogicEffect.h"
#include "game/logic_effects/LogicEffectOnMapTile.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/NormalModeSessionData.h"
#include "game/support/FightFixture.h"
#include "support/LogCapture.h"

namespace {

// What the test classes below did, in order. It is global because the factory makes those objects
// by name, so a test can't hand them a place to write to. SetUp empties it.
std::vector<std::string> g_ran;

// Records the target's HP when it runs.
class LEA_TestSeeHP : public LogicEffectOnActor {
public:
    // Writes the parameter and the HP, as in "after:15", or -1 when there is no target.
    void RunEffect() override { g_ran.push_back(strParam + ":" + std::to_string(TargetC ? TargetC->HPCurr : -1)); }
};

// Runs by recording its name and cell; valid on the cells whose x equals IntParam.
class LET_TestA : public LogicEffectOnMapTile {
public:
    // The digits are joined without a separator: cell {4, 4} with executor {3, 3} gives "A@44/33".
    // An executor that was not set shows as 00.
    void RunEffect() override {
        g_ran.push_back("A@" + std::to_string(crdnt.x) + std::to_string(crdnt.y) + "/" +
                        std::to_string(executorCrdnt.x) + std::to_string(executorCrdnt.y));
    }
    bool IsThisPosValid(Crdnt c) override { return c.x == param.IntParam; }
};
// Filters on y where its parent filters on x, so the accepted cells tell which of two cards did
// the filtering.
class LET_TestB : public LET_TestA {
public:
    void RunEffect() override { g_ran.push_back("B"); }
    bool IsThisPosValid(Crdnt c) override { return c.y == param.IntParam; }
};

class CardPlayEXDlr_TestRecord : public ICardV3PlayExtraDealer {
public:
    std::string p;
    void ParseStrParams(const std::string& s) override { p = s; }
    void DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature* owner) override {
        // The ending is added only when an owner was passed, which lets the tests check that too.
        g_ran.push_back("dealer " + p + (owner ? " by user" : ""));
    }
};

// Carries a second interface beside the dealer one; the check before use asks for it through that
// interface.
class CardPlayEXDlr_TestRefuse : public ICardV3PlayExtraDealer, public ICheckAndTipBeforeUse {
public:
    bool ok = true;
    // Only "no" refuses; an empty text or any other word passes.
    void ParseStrParams(const std::string& s) override { ok = s != "no"; }
    void DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature*) override {}
    bool CheckAndTipIsOKBeforeUse() override {
        // Recorded before the answer is given, so a test can see that a group was asked even when
        // it refuses.
        g_ran.push_back(ok ? "check ok" : "check refused");
        return ok;
    }
};

class CPickDlr_TestHand : public CardV3PickBeforeUseDealer {
public:
    CardList candidates;
    // The optional is set even for an empty list, so "nothing to pick" reaches the base class as
    // an empty list.
    std::optional<CardList> PickFromHandCard() override { return candidates; }
};

// The plug-ins' hand: the play resumed, the pick overlay and the tip, each as the test sets it.
struct PluginHand : EffectsHand {
    using CardList = EffectsHand::CardList;
    // Each of the three hooks may stay empty, and the matching call then does nothing.
    std::function<void()> resume;
    std::function<void(int, CardList, std::function<void(CardList)>)> overlay;
    std::function<void(const std::string&, float)> tip;
    void RunCoreAct() override {
        if (resume) resume();
    }
    void StartPick(const std::string&, int amt, CardList cards, std::function<void(CardList)> onConfirm, bool,
                   bool) override {
        if (overlay) overlay(amt, std::move(cards), std::move(onConfirm));
    }
    void ShowTip(const std::string& key, float seconds) override {
        if (tip) tip(key, seconds);
    }
};

class LogicEffectTest : public FightFixture {
protected:
    PluginHand plugins;
    // The test classes are registered under the base type of their family, since the factory only
    // gives a name out for the family it was registered in.
    void SetUp() override {
        FightFixture::SetUp();
        EffectsHand::Use(&plugins);
        RegisterCardTables();
        RegisterLogicEffectTables();
        CardTileEffects::Use(&LogicEffectTileEffects());
        ObjectMaker::Register<LogicEffectOnActor, LEA_TestSeeHP>("LEA_TestSeeHP");
        ObjectMaker::Register<LogicEffectOnMapTile, LET_TestA>("LET_TestA");
        ObjectMaker::Register<LogicEffectOnMapTile, LET_TestB>("LET_TestB");
        ObjectMaker::Register<ICardV3PlayExtraDealer, CardPlayEXDlr_TestRecord>("CardPlayEXDlr_TestRecord");
        ObjectMaker::Register<ICardV3PlayExtraDealer, CardPlayEXDlr_TestRefuse>("CardPlayEXDlr_TestRefuse");
        ObjectMaker::Register<CardV3PickBeforeUseDealer, CPickDlr_TestHand>("CPickDlr_TestHand");
        // Without this the entries of the previous test would still be there, as the list outlives
        // a fixture.
        g_ran.clear();
        // Both creatures start at 20 HP, the figure that the expected texts are worked out from.
        for (Creature* c : {static_cast<Creature*>(player), static_cast<Creature*>(enemyA)}) c->HPMax = c->HPCurr = 20;
    }
    // `plugins` dies with the fixture, so the hand hook is reset first.
    void TearDown() override {
        CardPlayScreen::Use(nullptr);
        CardTileEffects::Use(nullptr);
        EffectsHand::Reset();
        FightFixture::TearDown();
    }
    // For the two test effects intParam is the x or the y that their filter accepts.
    static std::shared_ptr<CardV3Define> TileCard(const std::string& let, int intParam) {
        auto card = std::make_shared<CardV3Define>();
        card->Base.MainType = ECardMainType::Tactics;
        card->TriggerEffectOnMapTile.ClassName = let;
        card->TriggerEffectOnMapTile.Param.IntParam = intParam;
        return card;
    }
};

TEST_F(LogicEffectTest, TheFactoryMakesRegisteredNamesSkipsUnknownOnesAndRefusesOtherFamilies) {
    EXPECT_TRUE(ObjectMaker::MakeObjectByName<LogicEffectOnActor>("LEAF_CheckAndAddMoreMarks"));
    {
        LogCapture log(eng::LogLevel::Warning);
        // The name is known but belongs to another family, so the factory gives null and warns.
        EXPECT_FALSE(ObjectMaker::MakeObjectByName<LogicEffect>("LEAF_CheckAndAddMoreMarks"));
        EXPECT_EQ(log.Count("can not make object : LEAF_CheckAndAddMoreMarks"), 1);
    }
    // In a received record: the unknown entry is warned about once and the next one still runs.
    LogCapture log(eng::LogLevel::Warning);
    // Two rounds, to show that the warning about an unknown name is not repeated on the second
    // use.
    for (int i = 0; i < 2; ++i) {
        auto unknown = std::make_shared<EffectsUtilToActor>();
        unknown->LogicEffOnActor = CommClassWithStrParamsConf{"LEA_NoSuchEffect", ""};
        auto known = std::make_shared<EffectsUtilToActor>();
        known->LogicEffOnActor = CommClassWithStrParamsConf{"LEA_TestSeeHP", "after"};
        // The unknown effect stands first in the record, so the known one runs only if the record
        // goes on past the failure.
        enemyA->RecordActEffToRcvThisFrame(life::MakeRec(player, {unknown, known}));
        Frames(1);
    }
    EXPECT_EQ(g_ran, (std::vector<std::string>{"after:20", "after:20"}));
    EXPECT_EQ(log.Count("LEA_NoSuchEffect"), 1);
    EXPECT_EQ(log.Count("LogicEffOnActor"), 1);
}

TEST_F(LogicEffectTest, EveryTableNameCarriesItsFamilysPrefixAndIsUnique) {
    // One set for all families, so a name used in two different families is caught as well.
    std::set<std::string> all;
    for (const auto& family : LogicEffectTableNames()) {
        EXPECT_FALSE(family.Names.empty()) << family.Prefix;
        for (const auto& name : family.Names) {
            // rfind limited to position 0 is a starts-with test.
            EXPECT_EQ(name.rfind(family.Prefix, 0), 0u) << name;
            // insert reports false for a name that is already in the set.
            EXPECT_TRUE(all.insert(name).second) << name;
            EXPECT_TRUE(ObjectMaker::IsRegistered(name)) << name;
        }
    }
}

TEST_F(LogicEffectTest, TheFirstListSeesTheHPBeforeTheHitAndTheSecondAfter) {
    // Five damage on 20 HP: the first list runs before the loss and sees 20, the second after it
    // and sees 15.
    auto hit = life::Att(5);
    hit->LogicEffOnActorFirst = CommClassWithStrParamsConf{"LEA_TestSeeHP", "first"};
    hit->LogicEffOnActor = CommClassWithStrParamsConf{"LEA_TestSeeHP", "after"};
    enemyA->RecordActEffToRcvThisFrame(life::MakeRec(player, {hit}));
    Frames(1);
    EXPECT_EQ(g_ran, (std::vector<std::string>{"first:20", "after:15"}));
}

TEST_F(LogicEffectTest, CheckAndAddMoreMarksAddsAtLeastOneLayer) {
    // Looks the state up again on each call instead of keeping a pointer to it.
    auto mark = [&] { return enemyA->ActBuffDebuffHSMgr->GetHSByKey("hs_actDebuff_hatredMark"); };
    life::Give(enemyA->ActBuffDebuffHSMgr.get(), "hs_actDebuff_hatredMark", 1, 3);
    ASSERT_TRUE(mark());
    struct Case {
        std::string param;
        int added;
    };
    // A number below 1 is raised to 1, so "0" and "-3" both add one layer. Text that is not a
    // number adds nothing, which is different from reading it as 0.
    for (const Case& c : {Case{"0", 1}, Case{"1", 1}, Case{"-3", 1}, Case{"4", 4}, Case{"x", 0}, Case{"", 0}}) {
        // Read in each round, because the layers of the earlier cases stay on the mark.
        const int before = mark()->RuntimeEffectValue;
        auto e = ObjectMaker::MakeObjectByName<LogicEffectOnActor>("LEAF_CheckAndAddMoreMarks");
        e->Init(enemyA, c.param);
        e->RunEffect();
        EXPECT_EQ(mark()->RuntimeEffectValue - before, c.added) << "\"" << c.param << "\"";
    }
    // No mark: nothing changes, nothing is added.
    auto e = ObjectMaker::MakeObjectByName<LogicEffectOnActor>("LEAF_CheckAndAddMoreMarks");
    // The player carries no mark. The effect only strengthens an existing one and must not create
    // it.
    e->Init(player, "4");
    e->RunEffect();
    EXPECT_FALSE(player->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actDebuff_hatredMark"));
}

TEST_F(LogicEffectTest, RunOnObjDestroyRollsItsPercentAndRunsNothingAfterTheFight) {
    auto destroyWith = [&](int percent) {
        auto* go = eng::GameObject::Create("Box", stage->OnFloorThingRuntimeParent.Get());
        // The effect's cell follows from the object's position, so the centre of {2, 5} shows up
        // as "A@25".
        go->transform().SetPosition(map->GetCenterPosByCrdnt({2, 5}));
        auto* c = go->AddComponent<LETRunOnObjDestroy>();
        c->RunLETPercent = percent;
        c->LETParamConf.ClassName = "LET_TestA";
        eng::Destroy(go);
        // The destruction, and the effect with it, takes place while this frame runs.
        Frames(1);
    };
    // Several tries, since a roll that wrongly let 0 percent through now and then could pass a
    // single one.
    for (int i = 0; i < 5; ++i) destroyWith(0);
    EXPECT_TRUE(g_ran.empty());
    destroyWith(100);
    EXPECT_EQ(g_ran, std::vector<std::string>{"A@25/00"});
    // Once the fight has ended, even 100 percent runs nothing and the list keeps its one entry.
    stage->hasStageEnd = true;
    destroyWith(100);
    EXPECT_EQ(g_ran.size(), 1u);
}

TEST_F(LogicEffectTest, EveryCardsCellEffectRunsAtReleaseButOnlyTheLastFilters) {
    // A accepts the cells with x = 3, B those with y = 3.
    auto a = TileCard("LET_TestA", 3), b = TileCard("LET_TestB", 3);
    CardV3Actuator::CardList cards{a, b};
    // Released at {4, 4}, which neither filter accepts. Both effects still run, because at release
    // the filter is not asked.
    CardV3Actuator::ExecuteCards(
        CardV3Actuator::GetActReleasePreview(player, {3, 3}, {4, 4}, &cards, nullptr, {}, nullptr, nullptr));
    EXPECT_EQ(g_ran, (std::vector<std::string>{"A@44/33", "B"}));

    for (auto& card : cards) {
        // From here on the zone is the full map, narrowed by a card's cell effect.
        card->OvActContainerAndZones.IsOverridePlaceZone = true;
        card->OvActContainerAndZones.PlaceZoneParams.ZoneStyle =
            PlaceZoneParamsDefine::EZoneStyle::FullMapWithLETFilter;
    }
    auto tiles = CardV3Actuator::GetPlaceableHLTilesUtil(player, player->Crdnt, &cards, nullptr, nullptr);
    // One row of the 8 by 8 board: the last card's filter alone decides. If both applied, only {3,
    // 3} would be left.
    ASSERT_EQ(tiles.size(), 8u);
    for (const auto& t : tiles) EXPECT_EQ(t.Crdnt.y, 3);  // B's rule, not A's
    // A filter that can't be made counts as no filter, so all 8 * 8 = 64 cells are open.
    b->TriggerEffectOnMapTile.ClassName = "LET_NoSuchFilter";
    EXPECT_EQ(CardV3Actuator::GetPlaceableHLTilesUtil(player, player->Crdnt, &cards, nullptr, nullptr).size(), 64u);
}

TEST_F(LogicEffectTest, ATileAnimationRunsOneCellEffectWhenItsDetectionEndsTwice) {
    auto* go = eng::GameObject::Create("Anim", stage->ActAnimEffectOnTileRuntimeParent.Get());
    auto* anim = go->AddComponent<ActAnimEffectOnTile>();
    anim->crdnt = {1, 2};
    anim->LETOnDetectOKRun.ClassName = "LET_TestA";
    anim->DealOnDetectFinish(true);
    // The second end of the detection must not run the effect again, so the list keeps one entry.
    anim->DealOnDetectFinish(true);
    EXPECT_EQ(g_ran, std::vector<std::string>{"A@12/00"});
}

TEST_F(LogicEffectTest, TwoRunCardsDealersRunInGroupOrderAfterTheDraws) {
    // Stays at -1 unless the view is bound again after a dealer has run.
    int handAtFirstDealer = -1;
    // The fight's deck without a hand on screen: drawn cards join its hand at once.
    FightDeck deck;
    for (int i = 0; i < 5; ++i) deck.ToDrawList.push_back(std::make_shared<CardV3Define>());
    FightDeck::SetCurrent(&deck);
    auto& hand = deck.Hand;
    auto card = std::make_shared<CardV3Define>();
    card->Base.MainType = ECardMainType::Tactics;
    // The middle group has no dealer but still draws, so there are three draws and only two dealer
    // runs.
    for (const char* p : {"one", "", "two"}) {
        auto g = std::make_shared<CardV3Def_TriggerAndRun>();
        g->TriggerCategory = CardV3Def_TriggerAndRun::ETriggerCategory::PlayerCardPlaying;
        g->TriggersOfCardPlay = ETriggersOfCardPlay::RunCards;
        // For the empty text the dealer's configuration stays unset, instead of being a dealer
        // with empty parameters.
        if (*p) g->ExtraDealerConf = CommClassWithStrParamsConf{"CardPlayEXDlr_TestRecord", p};
        auto pile = std::make_shared<EffectsUtilToCardPlaying>();
        DrawCardActPreview d;
        d.PickMethod = ECardPickMethod::Random;
        d.DrawAmt = 1;
        pile->DrawCardAct = d;
        g->EffectsToCardPlaying.push_back(pile);
        card->TriggerAndRunList.push_back(g);
    }
    CountingHandView view{deck};
    // Notes the hand's size at the first refresh that comes after a dealer ran. A draw made after
    // a dealer would cause such a refresh.
    view.onBind = [&] {
        if (handAtFirstDealer < 0 && !g_ran.empty()) handAtFirstDealer = static_cast<int>(hand.size());
    };
    CardV3Actuator::CardList cards{card};
    CardV3Actuator::ExecuteCards(
        CardV3Actuator::GetActReleasePreview(player, {3, 3}, {3, 3}, &cards, nullptr, {}, nullptr, nullptr));
    EXPECT_EQ(g_ran, (std::vector<std::string>{"dealer one by user", "dealer two by user"}));
    // Each of the three groups drew one of the five cards.
    EXPECT_EQ(hand.size(), 3u);
    EXPECT_EQ(handAtFirstDealer, -1);  // every draw was in before the first dealer ran
    // `deck` is a local, so the global pointer to it is cleared before it goes away.
    FightDeck::ClearCurrent(&deck);
}

TEST_F(LogicEffectTest, APickOfExactlyTheAmountSkipsTheOverlayAndFewerWaitForIt) {
    int resumed = 0, overlays = 0;
    plugins.resume = [&] { ++resumed; };
    std::function<void(CardV3PickBeforeUseDealer::CardList)> confirm;
    // Keeps the callback instead of calling it, so the test decides when the pick is confirmed.
    plugins.overlay = [&](int amt, CardV3PickBeforeUseDealer::CardList c, auto onConfirm) {
        ++overlays;
        EXPECT_EQ(amt, 2);
        EXPECT_EQ(c.size(), 1u);
        confirm = onConfirm;
    };
    auto dealer = std::make_shared<CPickDlr_TestHand>();
    dealer->SetPickAmt(2);
    // With nothing to pick from, StartPick answers false and neither resumes the play nor opens
    // the overlay.
    EXPECT_FALSE(dealer->StartPick());  // no candidates
    dealer->candidates = {std::make_shared<CardV3Define>(), std::make_shared<CardV3Define>()};
    // Two candidates for an amount of 2 leave no choice, so the play resumes at once.
    EXPECT_TRUE(dealer->StartPick());
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(overlays, 0);

    // One candidate for an amount of 2 is no exact match, so the overlay opens and the play waits.
    dealer->candidates.pop_back();
    EXPECT_TRUE(dealer->StartPick());
    EXPECT_EQ(overlays, 1);
    EXPECT_EQ(resumed, 1);
    // This was the test's last hold on the dealer. If the callback did not own it too, the next
    // call would run on a destroyed object.
    dealer.reset();  // the overlay's callback keeps it
    // An empty pick still resumes the play, so the count goes from 1 to 2.
    confirm({});
    EXPECT_EQ(resumed, 2);
}

TEST_F(LogicEffectTest, AFailedPreUseCheckRefusesAfterEveryGroupWasAsked) {
    auto card = std::make_shared<CardV3Define>();
    // The refusing group comes first; a check that stopped at the first refusal would never record
    // the second.
    for (const char* p : {"no", "yes"}) {
        auto g = std::make_shared<CardV3Def_TriggerAndRun>();
        g->ExtraDealerConf = CommClassWithStrParamsConf{"CardPlayEXDlr_TestRefuse", p};
        card->TriggerAndRunList.push_back(g);
    }
    EXPECT_FALSE(CardPluginRuns::CheckBeforeUse({card}, nullptr));
    EXPECT_EQ(g_ran, (std::vector<std::string>{"check refused", "check ok"}));
    // Changes the first group only, after which both agree and the same card may be used.
    card->TriggerAndRunList.front()->ExtraDealerConf.StrParams = "yes";
    EXPECT_TRUE(CardPluginRuns::CheckBeforeUse({card}, nullptr));
}

TEST_F(LogicEffectTest, OnlyALoneTacticsCardPicksAndAnEmptyPickGoesBackToTileChoice) {
    std::vector<std::string> tips;
    // Tips are only collected here, so the refused calls below can be shown to give none.
    plugins.tip = [&](const std::string& k, float) { tips.push_back(k); };
    int resumed = 0;
    plugins.resume = [&] { ++resumed; };
    auto card = std::make_shared<CardV3Define>();
    card->Base.MainType = ECardMainType::Tactics;
    auto g = std::make_shared<CardV3Def_TriggerAndRun>();
    g->TriggerCategory = CardV3Def_TriggerAndRun::ETriggerCategory::PlayerCardPlaying;
    g->TriggersOfCardPlay = ETriggersOfCardPlay::BeforeRunCards;
    g->TriggerForWho = ETriggerForWho::PlayerCardPlaying;
    auto e = std::make_shared<EffectsUtilToCardPlaying>();
    e->ExtPickCardAct = ExtPickCardActPreview{"CPickDlr_TestHand", 1, {}};
    g->EffectsToCardPlaying.push_back(e);
    card->TriggerAndRunList.push_back(g);

    // Two cards played together don't pick, even though each of them would do so alone. False
    // means that nothing was dealt with and the play may go on.
    EXPECT_FALSE(CardPluginRuns::DealThingsBeforeUseCards({card, card}, player));
    // A deep copy, so changing the type here leaves the tactics card as it was for the last case.
    auto attack = ObjectMaker::DeepClone(card);
    attack->Base.MainType = ECardMainType::Attack;
    EXPECT_FALSE(CardPluginRuns::DealThingsBeforeUseCards({attack}, player));
    EXPECT_TRUE(tips.empty());
    // The test dealer has no candidates: the tip, and no play.
    EXPECT_TRUE(CardPluginRuns::DealThingsBeforeUseCards({card}, player));
    EXPECT_EQ(tips, std::vector<std::string>{"ui_tips_noCardToPick"});
    EXPECT_EQ(resumed, 0);
}

TEST_F(LogicEffectTest, ADestroyedCardRunsItsDealerOnceOnArrival) {
    auto make = [](const char* p) {
        auto c = std::make_shared<CardV3Define>();
        c->TriggerEffectOnExhausted = CommClassWithStrParamsConf{"CardPlayEXDlr_TestRecord", p};
        return c;
    };
    // Remembers which cards it has seen, so ticking it again with the same pile runs nothing.
    CardPluginRuns::DestroyedPileWatcher watcher;
    CardPluginRuns::CardList pile{make("first")};
    watcher.Tick(pile, player);
    watcher.Tick(pile, player);
    // Only the new card is dealt with on the next tick; the first is still in the pile but has had
    // its run.
    pile.push_back(make("second"));
    watcher.Tick(pile, player);
    EXPECT_EQ(g_ran, (std::vector<std::string>{"dealer first by user", "dealer second by user"}));
}

TEST_F(LogicEffectTest, TheFightsPlaysPassBackToTheDeckCard) {
    auto deck = std::make_shared<CardV3Define>();
    deck->RuntimeThings->PlayedTimes = 3;
    auto played = std::make_shared<CardV3Define>();
    // The link to the deck card that the played copy came from; the results are passed back along
    // it.
    played->RuntimeThings->CopyFrom = deck;
    played->RuntimeThings->PlayedTimes = 2;
    played->RuntimeThings->SaveInt1 = 7;
    CardPluginRuns::DealJustOnWinOrEscape({played});
    // Play counts are added, 3 + 2 = 5, while the saved number is taken over as it is.
    EXPECT_EQ(deck->RuntimeThings->PlayedTimes, 5);
    EXPECT_EQ(deck->RuntimeThings->SaveInt1, 7);
    // A copy left in the hand is not gathered, so it adds nothing.
    CardPluginRuns::DealJustOnWinOrEscape({});
    EXPECT_EQ(deck->RuntimeThings->PlayedTimes, 5);
}

TEST_F(LogicEffectTest, ParameterReadersAreStrict) {
    // Blanks and empty parts are kept: the text ends in two semicolons, which makes two empty
    // parts at the end.
    EXPECT_EQ(EffectParams::SplitList("a; b;;"), (std::vector<std::string>{"a", " b", "", ""}));
    // An empty text is one empty part, not zero parts, so the first part can be read without a
    // check.
    EXPECT_EQ(EffectParams::SplitList(""), std::vector<std::string>{""});
    struct Case {
        std::string text;
        std::optional<int> value;
    };
    // The whole text has to be a number, and a leading blank already fails. As SplitList keeps
    // blanks, the second part of "2; 5" would not be read as 5.
    for (const Case& c : {Case{"12", 12}, Case{"-3", -3}, Case{"+4", 4}, Case{" 1", std::nullopt},
                          Case{"1.5", std::nullopt}, Case{"", std::nullopt}, Case{"x", std::nullopt}})
        EXPECT_EQ(EffectParams::ReadInt(c.text), c.value) << c.text;
    // Only the exact words "true" and "false" count. Anything else, "True" included, gives the
    // default passed as the second argument.
    EXPECT_TRUE(EffectParams::ReadBool("true", false));
    EXPECT_FALSE(EffectParams::ReadBool("True", false));
    EXPECT_FALSE(EffectParams::ReadBool("false", true));
    EXPECT_TRUE(EffectParams::ReadBool("no", true));
}

}  // namespace

namespace {

// Adds a run with a deck of three cards to the fight, for the effects that work on the deck card
// itself.
class AfterFightTest : public LogicEffectTest {
protected:
    void SetUp() override {
        LogicEffectTest::SetUp();
        auto* go = eng::GameObject::Create("NormalModeCtrl");
        run = go->AddComponent<NormalModeCtrl>();
        run->SessData = std::make_shared<NormalModeSessionData>();
        run->SessData->CardBackpack = std::make_shared<CardBackpackV3>();
        // The effects find the deck through this global controller, so the run has to be hooked in
        // there.
        GamePlayCtrl::Instance()->ModeNormalCtrl = run;
        for (int i = 0; i < 3; ++i) {
            auto c = std::make_shared<CardV3Define>();
            c->Base.LocNameKey = "deck" + std::to_string(i);
            // The card at index i has been played i times, so the index of a card is also its play
            // count.
            c->RuntimeThings->PlayedTimes = i;
            run->SessData->CardBackpack->AllCards().push_back(c);
        }
    }
    void TearDown() override {
        // The controller may already be gone; if not, its pointer is cleared before the base takes
        // the fight down.
        if (GamePlayCtrl* g = GamePlayCtrl::Instance()) g->ModeNormalCtrl = nullptr;
        LogicEffectTest::TearDown();
    }
    // The parameters and the card are set before the run, as the effect reads both. A failed
    // ASSERT leaves only this helper.
    void Run(const std::string& cls, const std::shared_ptr<CardV3Define>& card, Param3Types p) {
        auto d = ObjectMaker::MakeObjectByName<CardInSessUseDealer>(cls);
        ASSERT_TRUE(d);
        d->ParseParams(p);
        d->SetCard(card);
        d->RunEffect();
    }
    // Returns the list itself, not a copy, so each call shows the deck as it is now.
    std::vector<std::shared_ptr<CardV3Define>>& Deck() { return run->SessData->CardBackpack->AllCards(); }
    NormalModeCtrl* run = nullptr;
};

TEST_F(AfterFightTest, TheDeckCardLeavesOnlyOnceItWasPlayedEnoughAndAnUnknownReplacementKeepsIt) {
    // Holds the card by its own shared pointer, so it stays usable after it has left the deck.
    auto two = Deck()[2];
    Run("CISUD_RmvFromDeckAtPlayedTimes", two, Param3Types{"", 3, 0});
    EXPECT_EQ(Deck().size(), 3u);  // 2 plays of 3
    // The limit counts as reached when it is equal: 2 plays of 2.
    Run("CISUD_RmvFromDeckAtPlayedTimes", two, Param3Types{"", 2, 0});
    EXPECT_EQ(Deck().size(), 2u);  // removed though the deck is small

    LogCapture log(eng::LogLevel::Error);
    // This card has 1 play for a limit of 1, so only the unknown replacement name keeps it in the
    // deck.
    auto one = Deck()[1];
    Run("CISUD_ChngFromDeckAtPlayedTimes", one, Param3Types{"pc_no_such_card", 1, 0});
    EXPECT_EQ(Deck().size(), 2u);
    // The same card at the same place: nothing is taken out before the replacement is known to
    // exist.
    EXPECT_EQ(Deck()[1], one);
    EXPECT_EQ(log.Count("pc_no_such_card"), 1);
}

}  // namespace
