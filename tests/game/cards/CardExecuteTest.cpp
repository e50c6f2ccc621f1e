// Plays run through the card actuator on the test fight: the carrier, the user's act, the self
// effects, draws and their dealers, costs, the sputter follow-up, and the small dealer families.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Sprite.h"
#include "game/cards/ActionEffectContainers.h"
#include "game/cards/CardPlayScreen.h"
#include "game/cards/CardTileEffects.h"
#include "game/cards/CardPreviewZoneDealers.h"
#include "game/cards/CardTables.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/core/GridMapUtils.h"
#include "support/CountingHandView.h"
#include "game/cards/MultiCardPlayDealers.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/CreatureLifeSupport.h"
#include "game/support/FightFixture.h"
#include "support/LogCapture.h"

namespace {

using Card = std::shared_ptr<CardV3Define>;
using Category = CardV3Def_TriggerAndRun::ETriggerCategory;

std::shared_ptr<EffectsUtilToActor> Att(int damage) {
    auto e = std::make_shared<EffectsUtilToActor>();
    e->AttPreview = AttEffPreview{};
    e->AttPreview->DamageConstVal = damage;
    return e;
}

// The group shares the effects it is given and does not copy them, so a test can keep a pointer
// and still alter an effect that is already on a card.
std::shared_ptr<CardV3Def_TriggerAndRun> Group(Category cat, std::vector<std::shared_ptr<EffectsUtilToActor>> effs,
                                               ETriggersOfCardPlay trigger = ETriggersOfCardPlay::BeforeRunCards) {
    auto g = std::make_shared<CardV3Def_TriggerAndRun>();
    g->TriggerCategory = cat;
    g->TriggersOfCardPlay = trigger;
    for (auto& e : effs) g->EffectsToActor.push_back(e);
    return g;
}

// The attack group uses the default trigger, which belongs to the play itself. With sputters set,
// the hit also asks for the follow-up that deals 30 percent of its damage to those around the
// target.
Card AttackCard(int damage, bool sputters = false) {
    auto card = std::make_shared<CardV3Define>();
    card->Base.LocNameKey = "test_att";
    auto hit = Att(damage);
    if (sputters) hit->SpTriggerContents = std::vector{EffectsUtilToActor::ESpecificTriggerContent::SputteringP30};
    card->TriggerAndRunList.push_back(Group(Category::TargetActor, {hit}));
    return card;
}

// The card has one group that acts on the piles and no effects on actors, so playing it gives no
// reason to launch a carrier. The dealer name, if given, picks the class that shapes the drawn
// cards.
Card DrawCard(int amt, const std::string& dealer = "") {
    auto card = std::make_shared<CardV3Define>();
    card->Base.MainType = ECardMainType::Tactics;
    auto g = Group(Category::PlayerCardPlaying, {}, ETriggersOfCardPlay::RunCards);
    auto pile = std::make_shared<EffectsUtilToCardPlaying>();
    DrawCardActPreview d;
    d.PickMethod = ECardPickMethod::Random;
    d.DrawAmt = amt;
    d.DealerAfterDraw.ClassName = dealer;
    pile->DrawCardAct = d;
    g->EffectsToCardPlaying.push_back(pile);
    card->TriggerAndRunList.push_back(g);
    return card;
}

// The foes stand in two pairs, E1 with E2 and E3 with E4, far enough apart that a splash around
// one pair does not reach the other. Foes start with 20 points and the player with 30, and the
// expected values below count from there.
class CardExecuteTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        RegisterCardTables();
        // The cells are laid out before anything is placed, because the positions set below and in
        // Foe are read from the map.
        LayCellsOneUnitApart();
        player->HPMax = player->HPCurr = 30;
        player->gameObject()->transform().SetPosition(map->GetPosOnTile(player->Crdnt, false));
        e1 = Foe("E1", {4, 3});
        e2 = Foe("E2", {5, 3});  // next to E1
        e3 = Foe("E3", {6, 5});
        e4 = Foe("E4", {7, 5});  // next to E3 only

        // The sputter follow-up is looked up by key in the global loader, so the real
        // configuration is loaded and stored under that key. No other card is in the loader unless
        // a test adds it.
        loader = std::make_shared<CardV3ConfLoader>();
        auto json = eng::Resources::LoadJson("Conf_CardV3/Warrior/Trigger/pc_c1_tr_sputtering");
        // The next lines dereference the result. A fatal failure here ends SetUp, and the test
        // body is then not run.
        ASSERT_TRUE(json);
        sputter = std::make_shared<CardV3Define>();
        from_json(*json, *sputter);
        sputter->Base.LocNameKey = "pc_c1_tr_sputtering";
        loader->Dict["pc_c1_tr_sputtering"] = sputter;
        GameAPPGlobal::CardV3Loader = loader;

        // The pile cards cost 2, which differs from the default of 1 and from the 0 the draw
        // dealers set, so a changed cost is easy to tell. Their order matters, as draws come from
        // the front.
        for (int i = 0; i < 5; ++i) {
            auto c = std::make_shared<CardV3Define>();
            c->Base.LocNameKey = "pile" + std::to_string(i);
            c->Base.APCostVal = 2;
            drawPile.push_back(c);
        }
        FightDeck::SetCurrent(&deck);
    }
    void TearDown() override {
        // These settings are global. They are taken back before the base fixture tears down, so
        // nothing keeps pointing at this fixture's deck, view or loader when the next test begins.
        CardPlayScreen::Use(nullptr);
        CardTileEffects::Use(nullptr);
        FightDeck::ClearCurrent(&deck);
        GameAPPGlobal::CardV3Loader = nullptr;
        FightFixture::TearDown();
    }

    // Both the cell and the position in the world are set, so that rules working on cells and
    // actions working on positions agree on where the foe stands.
    Enemy* Foe(const std::string& name, Crdnt at) {
        auto* e = Thing<Enemy>(name, at);
        e->HPMax = e->HPCurr = 20;
        e->gameObject()->transform().SetPosition(map->GetPosOnTile(at, false));
        return e;
    }
    // Goes the way of a real play: first the cells where the cards may be placed, then the preview
    // for the chosen cell. ExecuteCards takes the result as it is.
    ActReleasePosPreview Preview(Creature* user, Crdnt place, CardV3Actuator::CardList cards) {
        // Without a user the play starts from the target cell itself.
        const Crdnt from = user ? user->Crdnt : place;
        auto tiles = CardV3Actuator::GetPlaceableHLTilesUtil(user, from, &cards, nullptr, nullptr);
        return CardV3Actuator::GetActReleasePreview(user, from, place, &cards, nullptr, tiles, nullptr, nullptr);
    }
    // Carriers may hang under either of two stage parents, so both are searched. One marked for
    // destruction can still be listed as a child and is left out, which lets an empty result mean
    // that no live carrier remains.
    std::vector<ActionEffectContainer*> Carriers() {
        std::vector<ActionEffectContainer*> out;
        for (eng::GameObject* parent :
             {stage->ActAnimEffectOnTileRuntimeParent.Get(), stage->HLSlicesRuntimeParent.Get()})
            for (auto& ch : parent->children())
                if (auto* c = ch->GetComponent<ActionEffectContainer>(); c && !ch->IsDestroying()) out.push_back(c);
        return out;
    }
    // A play is over only when both hold: the carriers are gone and the stage reports no running
    // action. A false result means the frames ran out first, so callers assert on it.
    bool Rests() {
        return FramesUntil([&] { return Carriers().empty() && stage->IsNothingRunningByAction(false); });
    }

    Enemy *e1 = nullptr, *e2 = nullptr, *e3 = nullptr, *e4 = nullptr;
    std::shared_ptr<CardV3ConfLoader> loader;
    Card sputter;
    // The fight's deck and a hand on screen that takes its cards at once.
    FightDeck deck;
    // The view and the references after it bind to the deck, and members are built in the order
    // they are declared. The deck must therefore stay above them, and the view above the counters
    // taken from it.
    CountingHandView view{deck};
    CardV3Actuator::CardList& drawPile = deck.ToDrawList;
    CardV3Actuator::CardList& hand = deck.Hand;
    int &drawAnimEnds = view.drawAnimEnds, &holds = view.holds, &binds = view.binds;
};

// Follows one attack through its stages: the carrier is made but held back, the lunge lets it go
// at the blow, the target takes the hit, and the sputter then strikes the neighbour.
TEST_F(CardExecuteTest, AnAttackWaitsForTheBlowThenSettlesAndSputtersAroundTheTarget) {
    ASSERT_TRUE(eng::Display::Open({true, 240, 240, "cardgrid"}));
    auto* camGo = eng::GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<eng::Camera>()->orthographicSize = 6;
    camGo->transform().SetPosition(map->GetPosOnTile({4, 3}, false));
    // Each thing with a renderer gets a plain coloured square, so the screenshot has something to
    // draw without any art.
    for (OnFloorThing* t : stage->GetAllOFT())
        if (t->SR) t->SR->sprite = eng::Sprite::Solid(8, 8, eng::Color{0.9f, 0.3f, 0.2f, 1});

    CardV3Actuator::CardList cards{AttackCard(7, true)};
    auto preview = Preview(player, {4, 3}, cards);
    ASSERT_TRUE(preview.IsInPlaceableZone);
    CardV3Actuator::ExecuteCards(preview);
    // The player remembers the played cards as the same objects, not as copies.
    EXPECT_EQ(player->LastPlayedCards, cards);
    auto carriers = Carriers();
    ASSERT_EQ(carriers.size(), 1u);
    EXPECT_EQ(carriers[0]->gameObject()->name(), "Player_ActContainer");
    // The carrier exists straight after the call but is inactive. Nothing has been hit yet, as the
    // lunge has still to reach the blow.
    EXPECT_FALSE(carriers[0]->gameObject()->activeSelf());
    EXPECT_TRUE(player->ActMgr->IsRunningThis("AAAttackWithActContainer") ||
                player->ActMgr->GetRunningActAmt("AAAttackWithActContainer") == 1);

    // The blow: the carrier is let go by the lunge.
    ASSERT_TRUE(FramesUntil(
        [&] {
            // The pointers in carriers were taken before these frames ran. A fresh search comes
            // first, so carriers[0] is not read once no live carrier is left.
            return carriers.empty() || Carriers().empty() || carriers[0]->ReleaseCount() > 0 ||
                   carriers[0]->gameObject()->activeSelf();
        },
        120));
    // The process number in the name keeps test runs at the same time from writing to each other's
    // picture.
    const auto shot = std::filesystem::temp_directory_path() / ("cg_blow_" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(eng::Display::SaveScreenshot(shot.string()));
    EXPECT_GT(std::filesystem::file_size(shot), 0u);
    std::filesystem::remove(shot);
    eng::Display::Close();

    ASSERT_TRUE(Rests());
    // 20 - 7 = 13. The sputter leaves out the target itself, otherwise this would be lower.
    EXPECT_EQ(e1->HPCurr, 13);
    EXPECT_EQ(e2->HPCurr, 17);  // ceil(0.3 x 7)
    EXPECT_EQ(player->HPCurr, 30);
    EXPECT_EQ(e3->HPCurr, 20);
    // The loader's card is never changed.
    EXPECT_EQ(sputter->TriggerAndRunList.front()->EffectsToActor.front()->AttPreview->DamageConstVal, 3);
}

// Two sputters start in the same frame around different targets. Each must carry its own damage:
// 30 percent of 7 is 2.1, rounded up to 3, and of 20 exactly 6. If both wrote to one shared card,
// the two losses would come out equal.
TEST_F(CardExecuteTest, SputtersOfOneFrameDealTheirOwnValues) {
    struct Case {
        int first, second, lossE2, lossE4;
    };
    // The second case covers the edges: 30 percent of 1 is 0.3 and still deals 1, while a hit of 0
    // deals nothing.
    for (const Case& c : {Case{7, 20, 3, 6}, Case{1, 0, 1, 0}}) {
        // The neighbours are healed before each case, because the losses are counted from 20.
        e2->HPCurr = e4->HPCurr = 20;
        using C = EffectsUtilToActor::ESpecificTriggerContent;
        CardV3Actuator::RunSpecificTriggerContent(C::SputteringP30, player, e1, {c.first});
        CardV3Actuator::RunSpecificTriggerContent(C::SputteringP30, player, e3, {c.second});
        ASSERT_TRUE(Rests());
        EXPECT_EQ(20 - e2->HPCurr, c.lossE2) << c.first;
        EXPECT_EQ(20 - e4->HPCurr, c.lossE4) << c.second;
    }
    // Nothing runs without both creatures.
    CardV3Actuator::RunSpecificTriggerContent(EffectsUtilToActor::ESpecificTriggerContent::SputteringP30, nullptr, e1,
                                              {7});
    EXPECT_TRUE(Carriers().empty());
}

TEST_F(CardExecuteTest, ADrawOnlyCardDrawsWithoutACarrierAndItsDealerShapesTheCards) {
    CardV3Actuator::ExecuteCards(Preview(player, player->Crdnt, {DrawCard(2)}));
    EXPECT_TRUE(Carriers().empty());
    ASSERT_EQ(hand.size(), 2u);
    // One draw of two cards ends one animation, takes one hold and binds once. These counters go
    // by the draw and not by the card.
    EXPECT_EQ(drawAnimEnds, 1);
    EXPECT_EQ(holds, 1);
    EXPECT_EQ(binds, 1);

    // Free temporary copies reach the hand; the pile's own cards are untouched.
    auto pileCard = drawPile.front();
    // This dealer puts a copy into the hand. The copy costs 0 and is marked to vanish after use or
    // at the end of the turn, while the card it came from keeps its cost of 2.
    CardV3Actuator::ExecuteCards(Preview(player, player->Crdnt, {DrawCard(1, "ADCD_CopyTempAPFree")}));
    ASSERT_EQ(hand.size(), 3u);
    EXPECT_NE(hand.back(), pileCard);
    EXPECT_EQ(hand.back()->Base.APCostVal, 0);
    EXPECT_TRUE(hand.back()->Base.DestroyAfterUseInStage && hand.back()->Base.DestroyAfterTurnEnd);
    EXPECT_EQ(pileCard->Base.APCostVal, 2);

    // The drawn card itself costs 0, also when it comes round again.
    pileCard = drawPile.front();
    // This dealer works on the drawn card itself, so the hand holds the very object from the pile
    // and its base cost is overwritten.
    CardV3Actuator::ExecuteCards(Preview(player, player->Crdnt, {DrawCard(1, "ADCD_APFree")}));
    EXPECT_EQ(hand.back(), pileCard);
    EXPECT_EQ(pileCard->Base.APCostVal, 0);
    hand.pop_back();
    // The card goes back to the front of the pile, where the next draw finds it although the card
    // asks for a random pick. That draw names no dealer, so a cost of 0 can only be left from the
    // draw before.
    drawPile.insert(drawPile.begin(), pileCard);
    CardV3Actuator::ExecuteCards(Preview(player, player->Crdnt, {DrawCard(1)}));
    EXPECT_EQ(hand.back(), pileCard);
    EXPECT_EQ(hand.back()->Base.APCostVal, 0);

    // Empty piles: nothing drawn, nothing inserted.
    drawPile.clear();
    CardV3Actuator::ExecuteCards(Preview(player, player->Crdnt, {DrawCard(9)}));
    // The four draws above ended one animation each. This fifth one asked for nine cards, found
    // none and added nothing.
    EXPECT_EQ(drawAnimEnds, 4);
}

// Without the default act there is no lunge to wait for, so the carrier is set going within
// ExecuteCards.
TEST_F(CardExecuteTest, DoNotPlayDefaultActExecutesTheCarrierAtOnce) {
    auto card = AttackCard(5);
    card->Audiovisual.DoNotPlayDefaultAct = true;
    CardV3Actuator::ExecuteCards(Preview(player, {4, 3}, {card}));
    EXPECT_EQ(player->ActMgr->GetRunningActAmt("AAAttackWithActContainer"), 0);
    auto carriers = Carriers();
    // The carrier may already have finished, so none or one is accepted. If one is left it must be
    // active, not waiting for a blow.
    ASSERT_LE(carriers.size(), 1u);
    if (!carriers.empty()) { EXPECT_TRUE(carriers[0]->gameObject()->activeSelf()); }
    ASSERT_TRUE(Rests());
    EXPECT_EQ(e1->HPCurr, 15);
}

// Two cards in one play disagree on every setting. The carrier template and its teammate rules
// come from the last card, b, while the tile effect that runs on success comes from the first
// card, a.
TEST_F(CardExecuteTest, TheLastCarrierOverrideWinsAndTheFirstTileEffectPair) {
    auto a = AttackCard(1), b = AttackCard(1);
    a->OvActContainerAndZones.IsOverrideActEffectContainer = true;
    a->OvActContainerAndZones.ContainerPrafabName = "Projectile";
    a->OvActContainerAndZones.CanContainerHitTeammate = false;
    a->OvActContainerAndZones.HitTeammatePercent = 10;
    b->OvActContainerAndZones.IsOverrideActEffectContainer = true;
    b->OvActContainerAndZones.ContainerPrafabName = "HighShot";
    b->OvActContainerAndZones.CanContainerHitTeammate = true;
    b->OvActContainerAndZones.HitTeammatePercent = 40;
    // The pairs hold copies of the shared pointers, so these writes still reach the cards a and b.
    for (auto& [card, ok] : {std::pair{a, "LET_First"}, std::pair{b, "LET_Second"}}) {
        card->OvActContainerAndZones.IsOverrideActAnimEffectOnTile = true;
        card->OvActContainerAndZones.IsOvAnimEffLogicEffectTile = true;
        card->OvActContainerAndZones.OvAnimEffOKLET.ClassName = ok;
    }
    // Only b names a tile animation, and the carrier receives it as a full path with the folder
    // put in front.
    b->OvActContainerAndZones.ActAnimEffectOnTilePrafabName = "KillWeak";
    CardV3Actuator::ExecuteCards(Preview(player, {4, 3}, {a, b}));
    auto carriers = Carriers();
    ASSERT_EQ(carriers.size(), 1u);
    // The type of the carrier proves which template was used: HighShot from b and not Projectile
    // from a.
    EXPECT_NE(dynamic_cast<ActionEffectContainerHighShot*>(carriers[0]), nullptr);
    const auto& p = carriers[0]->param;
    EXPECT_TRUE(p.CanHitTeammate);
    EXPECT_EQ(p.HitTeammatePercent, 40);
    EXPECT_TRUE(p.IsOvAnimEffLET);
    EXPECT_EQ(p.OvAnimEffOKLET.ClassName, "LET_First");
    EXPECT_EQ(p.ActAnimEffectOnTilePath, "Prefabs/ActionAnimEffectOnTile/KillWeak");
}

// The card has two groups for its own user, told apart only by their trigger. Playing it must run
// the 4 and leave the 9, which belongs to holding the card at the end of a turn.
TEST_F(CardExecuteTest, CostsRiseAndTheUserGetsItsOwnEffects) {
    auto card = std::make_shared<CardV3Define>();
    card->Base.MainType = ECardMainType::DefRegenImprove;
    // This one flag raises both the action cost and the threat by 1 after each use: 1 and 2 become
    // 2 and 3, then 3 and 4.
    card->Base.AddAPCostAfterUseInStage = true;
    card->Base.IsUseThreat = true;
    card->Base.APCostVal = 1;
    card->Base.ThreatVal = 2;
    card->TriggerAndRunList.push_back(Group(Category::ExecutorActor, {Att(4)}));
    card->TriggerAndRunList.push_back(Group(Category::ExecutorActor, {Att(9)}, ETriggersOfCardPlay::HoldOnEndTurn));
    for (int i = 1; i <= 2; ++i) {
        CardV3Actuator::ExecuteCards(Preview(player, player->Crdnt, {card}));
        EXPECT_EQ(card->Base.APCostVal, 1 + i);
        EXPECT_EQ(card->Base.ThreatVal, 2 + i);
    }
    // The effects on the user are given a few frames to land before the points are read: 30 - 4 -
    // 4 = 22.
    Frames(2);
    EXPECT_EQ(player->HPCurr, 22);  // 4 twice: the held group is not part of a play

    auto preview = Preview(player, player->Crdnt, {card});
    // The source of the effect selects the groups. Marked as coming from a held card, the same
    // preview yields the group with 9 and no longer the one with 4.
    preview.EffectFrom = EEffectFrom::HoldingCard;
    auto groups = CardV3Actuator::GetAllToSelfTrgrAndEffOnActorFromRlsPreview(preview);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->EffList.front()->AttPreview->DamageConstVal, 9);
}

// One card carries three bad names: a carrier template, a tile effect and an extra dealer. Each
// failure is logged and skips its own step, and the play goes on to the end, as the cost rising
// from 1 to 2 shows.
TEST_F(CardExecuteTest, BadTemplatesAndClassNamesSkipOnlyTheirStep) {
    LogCapture log(eng::LogLevel::Warning);
    auto card = AttackCard(3);
    card->OvActContainerAndZones.IsOverrideActEffectContainer = true;
    card->OvActContainerAndZones.ContainerPrafabName = "NoSuchCarrier";
    card->Base.AddAPCostAfterUseInStage = true;
    card->TriggerEffectOnMapTile.ClassName = "LET_NoSuchEffect";
    auto g = Group(Category::PlayerCardPlaying, {}, ETriggersOfCardPlay::RunCards);
    g->ExtraDealerConf.ClassName = "CardPlayEXDlr_NoSuch";
    card->TriggerAndRunList.push_back(g);
    CardV3Actuator::ExecuteCards(Preview(player, {4, 3}, {card}));
    EXPECT_TRUE(Carriers().empty());
    EXPECT_EQ(card->Base.APCostVal, 2);
    EXPECT_GE(log.Count("NoSuchCarrier"), 1);  // the pool's words
    EXPECT_EQ(log.Count("LET_NoSuchEffect"), 1);
    EXPECT_EQ(log.Count("CardPlayEXDlr_NoSuch"), 1);
}

// An act series needs somebody to perform it. With no user the play must not leave a carrier
// waiting for a release that cannot come, and the target stays unhurt.
TEST_F(CardExecuteTest, AnActSeriesPlayWithoutAUserLeavesNoCarrier) {
    auto card = AttackCard(3);
    card->OvCardPlayMethod.IsOverrideCardPlayMethod = true;
    card->OvCardPlayMethod.ASWithActContainerToTarget.ClassName = "AAS_Empty";
    CardV3Actuator::ExecuteCards(Preview(nullptr, {4, 3}, {card}));
    Frames(1);
    EXPECT_TRUE(Carriers().empty());
    EXPECT_EQ(e1->HPCurr, 20);
}

TEST_F(CardExecuteTest, DestroyingTheUserMidLungeDropsTheCarrierAndTheStageRests) {
    CardV3Actuator::ExecuteCards(Preview(player, {4, 3}, {AttackCard(7)}));
    ASSERT_EQ(Carriers().size(), 1u);
    // Two frames put the player in the middle of the lunge, before the blow. Destroyed then, the
    // player can no longer release the carrier, so the carrier has to go as well or the stage
    // would not come to rest.
    Frames(2);
    eng::Destroy(player->gameObject());
    ASSERT_TRUE(Rests());
    EXPECT_EQ(e1->HPCurr, 20);
}

TEST_F(CardExecuteTest, AThingsOnDieCardIsPlayedFromItsCell) {
    LogCapture log(eng::LogLevel::Warning);
    // The key is in neither of the loader's lists. The death logs it once and goes on without
    // launching anything.
    e1->UseCardV3OnDie = "ec_no_such_card";
    e1->Die();
    EXPECT_EQ(log.Count("ec_no_such_card"), 1);
    EXPECT_TRUE(Carriers().empty());

    auto boom = AttackCard(5);
    // The release zone is a cross that starts one cell out and is one cell long, so it covers the
    // four direct neighbours of the dying thing's cell. E4 stands on one of them and drops from 20
    // to 15.
    boom->OvActContainerAndZones.IsOverrideReleaseZone = true;
    boom->OvActContainerAndZones.ReleaseZoneParams.IndependentPosStyle =
        ReleaseZoneParamsDefine::EIndependentPosStyle::Cross;
    boom->OvActContainerAndZones.ReleaseZoneParams.ReleasePosOffset = 1;
    boom->OvActContainerAndZones.ReleaseZoneParams.ReleasePosLength = 1;
    // The card is added to the loader's enemy list, and the death finds it there by the key stored
    // on the thing.
    loader->EnemyCardsDict["ec_test_boom"] = boom;
    e3->UseCardV3OnDie = "ec_test_boom";
    e3->Die();
    ASSERT_TRUE(Rests());
    EXPECT_EQ(e4->HPCurr, 15);
}

// The dealer adds up the turns of one named state over all played cards and returns a single
// merged effect. A countdown of 0 counts as one turn, so 2 and 0 give 3, and if no card gives the
// state nothing is returned.
TEST_F(CardExecuteTest, DoubleSpHSCDSumsTheStatesTurns) {
    auto giving = [](std::vector<int> countdowns) {
        auto card = std::make_shared<CardV3Define>();
        std::vector<std::shared_ptr<EffectsUtilToActor>> effs;
        for (int cd : countdowns) {
            auto e = std::make_shared<EffectsUtilToActor>();
            e->BuffDebuffToHold = HoldingStatePreview{"hs_test", cd, -1};
            effs.push_back(e);
        }
        card->TriggerAndRunList.push_back(Group(Category::TargetActor, effs));
        return card;
    };
    auto dealer = ObjectMaker::MakeObjectByName<MultiCardPlayDealer>("MCPD_DoubleSpHSCD");
    ASSERT_TRUE(dealer);
    // The first parameter names the state to sum. Both numbers are left at 0.
    dealer->ParseParams(Param3Types{"hs_test", 0, 0});
    struct Case {
        std::vector<int> a, b;
        int expected;
    };
    for (const Case& c : {Case{{2}, {2}, 4}, Case{{2}, {0}, 3}, Case{{}, {}, 0}}) {
        auto out = dealer->GetExtraEffToActor({giving(c.a), giving(c.b)}, nullptr, nullptr);
        if (c.expected == 0) {
            EXPECT_TRUE(out.empty());
            continue;
        }
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0]->BuffDebuffToHold->KeyName, "hs_test");
        EXPECT_EQ(out[0]->BuffDebuffToHold->OvCountdownInt, c.expected);
    }
    // The extra effects count as well.
    std::vector<std::shared_ptr<EffectsUtilToActor>> extra = giving({5})->TriggerAndRunList.front()->EffectsToActor;
    // The card gives 1 turn and the extra list 5, which makes 6. The list holds shared pointers of
    // its own, so the effects outlive the temporary card they were taken from.
    EXPECT_EQ(dealer->GetExtraEffToActor({giving({1})}, nullptr, &extra)[0]->BuffDebuffToHold->OvCountdownInt, 6);
}

// The radius shrinks by the steps the enemy has lost. With 2 walk steps, the state that stops
// movement takes off both, 3 - 2 = 1, and the one that slows it takes off one, 3 - 1 = 2.
TEST_F(CardExecuteTest, GridDistanceCutsTheRadiusByHowFarTheEnemyCanWalk) {
    auto dealer = ObjectMaker::MakeObjectByName<ICardPreviewZoneDealer>("CPZD_GridDistance");
    ASSERT_TRUE(dealer);
    e1->WalkStepPoint = 2;
    // Returns the largest block distance from the enemy in the list, or -1 for an empty list,
    // which keeps no cells apart from only the own cell at 0.
    auto radiusOf = [&](const std::string& keywords, int radius) {
        auto list = dealer->GetHLTInfoList(e1, nullptr, "EnemyPreview", Param3Types{keywords, radius, 0});
        int r = 0;
        for (const auto& i : list) {
            EXPECT_EQ(i.SliceName, "EnemyPreview");
            r = std::max(r, GridMapUtils::GetBlockCntDistance(i.Crdnt, e1->Crdnt));
        }
        return list.empty() ? -1 : r;
    };
    life::Give(e1->ActBuffDebuffHSMgr.get(), "hs_actDebuff_noMove", -1, 2);
    // The flag is set after the state is given, so that the cut can only come from the state and
    // not from the flag.
    e1->CanDoMove = true;
    EXPECT_EQ(radiusOf("WalkAbout", 3), 1);
    // The first state is removed before the second is given, otherwise both would count in the
    // next check.
    e1->ActBuffDebuffHSMgr->RemoveAllHSByKey("hs_actDebuff_noMove");
    life::Give(e1->ActBuffDebuffHSMgr.get(), "hs_actDebuff_lessMove", -1, 2);
    e1->CanDoMove = true;
    EXPECT_EQ(radiusOf("WalkAbout", 3), 2);
    // The extra keyword limits the cut to a full stop of movement. The enemy is only slowed here,
    // so the radius stays 3.
    EXPECT_EQ(radiusOf("WalkAbout;JustAboutNoMove", 3), 3);
    EXPECT_EQ(radiusOf("", 3), 3);
    // Cut below 0: the enemy's own cell, which holds a creature.
    e1->CanDoMove = false;
    // The flag alone now stops the enemy and takes off both steps: 1 - 2 = -1.
    auto own = dealer->GetHLTInfoList(e1, nullptr, "EnemyPreview", Param3Types{"WalkAbout", 1, 0});
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].Crdnt, e1->Crdnt);
}

TEST_F(CardExecuteTest, AnyNB4WalkableLeavesOutAWalledInCell) {
    // The walls close off all four direct neighbours of (1, 1). The cell itself stays free to step
    // into but has no walkable cell beside it, which is the case the dealer must leave out.
    for (Crdnt c : {Crdnt{0, 1}, Crdnt{2, 1}, Crdnt{1, 0}, Crdnt{1, 2}})
        Thing<OFTCanBeHit>("Wall", c)->CanStepIn = false;
    auto dealer = ObjectMaker::MakeObjectByName<ICardPreviewZoneDealer>("CPZD_AnyNB4Walkable");
    ASSERT_TRUE(dealer);
    auto list = dealer->GetHLTInfoList(e1, nullptr, "Zone", {});
    auto has = [&](Crdnt c) {
        return std::any_of(list.begin(), list.end(), [c](const HighlightTileInfo& i) { return i.Crdnt == c; });
    };
    EXPECT_TRUE(map->CanStepInto({1, 1}));
    EXPECT_FALSE(has({1, 1}));
    EXPECT_FALSE(has({0, 1}));
    EXPECT_TRUE(has({2, 2}));
    // In column 0, (0, 0) has only the walls at (1, 0) and (0, 1) beside it, and (0, 1) is a wall
    // itself, so (0, 2) is the first cell left.
    EXPECT_EQ(list.front().Crdnt, (Crdnt{0, 2}));  // column order; (0, 0) is walled in too
}

}  // namespace
