// The run deck on the game's own cards: numbers, removal, upgrades, fight copies, a new run's
// cards and the interrupted-run save.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameDevCtrl.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "support/SoundTap.h"
#include "game/persistence/ProfileFixture.h"

namespace {

using ECategory = GameStatDefines::ECategory;

class DeckTest : public ProfileTest {
protected:
    // The slot is opened before the interrupt file is cached, and the sound tap comes last, so the
    // sounds a test sees are those of its own steps.
    void SetUp() override {
        ProfileTest::SetUp();
        OpenSlot(0);
        GameInterruptSaveLoad::CacheInterruptFile();
        soundTap.emplace(sounds, true, false);
    }
    // The tests write into the cards they get, and a deck may hold several of one key, so each
    // call asks the loader for a copy of its own.
    static CardBackpackV3::CardPtr Clone(const std::string& key) {
        return GameAPPGlobal::CardV3Loader->GetCardDefineByKey(key, true);
    }
    // A deck of n copies of the plain strike.
    CardBackpackV3 DeckOf(int n) {
        CardBackpackV3 deck;
        for (int i = 0; i < n; ++i) deck.AddNewCard(Clone("pc_c1_attMid"));
        return deck;
    }

    std::vector<std::string> sounds;
    // Optional because the tap is made in SetUp. It is declared after sounds, so it is destroyed
    // first and cannot write into a list that is gone.
    std::optional<SoundTap> soundTap;
};

}  // namespace

// Numbers start at 1 and follow the order of adding, so five copies of one key are told apart as 1
// to 5.
TEST_F(DeckTest, NumbersTellCopiesApartAndTheDeckKeepsFiveCards) {
    CardBackpackV3 deck = DeckOf(5);
    EXPECT_EQ(sounds, std::vector<std::string>(5, "UI/Card/Get"));
    EXPECT_EQ(profile->ProfileStat->GetReceivedCount(ECategory::Card, "pc_c1_attMid"), 5);
    auto n = deck.GetCardByID("pc_c1_attMid", 4);
    auto n1 = deck.GetCardByID("pc_c1_attMid", 5);
    ASSERT_NE(n, nullptr);
    ASSERT_NE(n1, nullptr);
    EXPECT_NE(n, n1);
    // Number 4 exists, but under another key; both have to match.
    EXPECT_EQ(deck.GetCardByID("pc_c1_defenseBase", 4), nullptr);

    // With five cards held, a removal without the second argument set is refused. The same call
    // with true goes through and leaves four.
    EXPECT_FALSE(deck.RemoveCard(n, false));
    EXPECT_EQ(deck.AllCards().size(), 5u);
    EXPECT_TRUE(deck.RemoveCard(n, true));
    EXPECT_FALSE(deck.RemoveCard(n, true));  // no longer held
    deck.AddNewCard(Clone("pc_c1_defenseBase"));
    deck.AddNewCard(Clone("pc_c1_defenseBase"));
    EXPECT_EQ(deck.AllCards().back()->RuntimeThings->IDInBackpack, 7);  // numbers are not reused
    // Four cards plus the two new ones make six, so an unforced removal is allowed again.
    EXPECT_TRUE(deck.RemoveCard(n1, false));
}

TEST_F(DeckTest, UpgradesStopAtTheHighestLevelAndSkipSpecialCards) {
    CardBackpackV3 deck = DeckOf(2);
    deck.AddNewCard(Clone("spc_shame"));
    auto shame = deck.AllCards().back();
    // Leaves room for upgrades, so that the refusal below must come from the kind of card and not
    // from a level already reached.
    shame->UpgradeAndUnlock.MaxUpgradeLv = 3;
    EXPECT_FALSE(CardBackpackV3::CanUpgrade(shame.get()));
    EXPECT_EQ(deck.GetAllUpgradableCards().size(), 2u);

    auto preview = CardBackpackV3::MakeUpgradeCard(deck.AllCards()[0]);
    ASSERT_NE(preview, nullptr);
    // MakeUpgradeCard returns a card that is not upgraded yet; the caller runs the upgrade on it.
    // The deck's card stays at level 0 while the preview gains 3 damage.
    preview->RunUpgrade();
    EXPECT_EQ(deck.AllCards()[0]->RuntimeThings->UpgradeLv, 0);  // the preview is a clone
    EXPECT_EQ(preview->GetOrgConstAttDamageToTargetActor(),
              deck.AllCards()[0]->GetOrgConstAttDamageToTargetActor() + 3);

    deck.AllCards()[0]->RunUpgrade();
    // One upgrade brings this card to its highest level, so it can be neither upgraded nor
    // previewed again.
    EXPECT_FALSE(CardBackpackV3::CanUpgrade(deck.AllCards()[0].get()));
    EXPECT_EQ(CardBackpackV3::MakeUpgradeCard(deck.AllCards()[0]), nullptr);
    EXPECT_EQ(deck.GetAllUpgradedCards(), std::vector<CardBackpackV3::CardPtr>{deck.AllCards()[0]});
}

// The deck's 4 plays move to PlayedTimesSess while the fight's own count starts at 0. The level,
// the number and SaveInt1 are carried over, and CopyFrom leads back to the deck's card.
TEST_F(DeckTest, FightCopiesPointBackAndStartTheirCountsAfresh) {
    CardBackpackV3 deck = DeckOf(2);
    auto deckCard = deck.AllCards()[1];
    deckCard->RuntimeThings->PlayedTimes = 4;
    deckCard->RuntimeThings->SaveInt1 = 9;
    deckCard->RunUpgrade();
    auto copies = deck.MakeListForFTStage();
    ASSERT_EQ(copies.size(), 2u);
    const auto& rt = *copies[1]->RuntimeThings;
    EXPECT_EQ(rt.PlayedTimes, 0);
    EXPECT_EQ(rt.PlayedTimesSess, 4);
    EXPECT_EQ(rt.IDInBackpack, 2);
    EXPECT_EQ(rt.CopyFrom, deckCard);
    EXPECT_EQ(rt.SaveInt1, 9);
    EXPECT_EQ(rt.UpgradeLv, 1);
    // The cost is changed on the copy only; the deck's card must still cost 1 afterwards.
    copies[1]->Base.APCostVal = 0;
    EXPECT_EQ(deckCard->Base.APCostVal, 1);
}

// Three keys are given and one is unknown, and the debug card is added after them, which makes
// three cards in all. It arrives already upgraded to level 1.
TEST_F(DeckTest, ANewRunSkipsUnknownKeysAndCountsItsCards) {
    DevConfSO* dev = GameDevCtrl::CurrDevConf();
    ASSERT_NE(dev, nullptr);
    dev->DebugCards = {{"pc_c1A_simpleAtt", 1, true}};
    CardBackpackV3 deck;
    deck.InitActorCards({"pc_c1_attMid", "pc_nowhere", "pc_c1_defenseBase"});
    ASSERT_EQ(deck.AllCards().size(), 3u);
    EXPECT_EQ(deck.AllCards()[1]->Base.LocNameKey, "pc_c1_defenseBase");
    EXPECT_EQ(deck.AllCards()[2]->RuntimeThings->UpgradeLv, 1);
    // The unknown key used up no number, or this would be 4.
    EXPECT_EQ(deck.cardIDInBPIdx, 3);
    EXPECT_EQ(CountLines(eng::LogLevel::Warning, "pc_nowhere"), 1);
    EXPECT_EQ(profile->ProfileStat->GetVisitedCount(ECategory::Card, "pc_c1_attMid"), 1);
    EXPECT_EQ(profile->ProfileStat->GetReceivedCount(ECategory::Card, "pc_c1A_simpleAtt"), 1);
    // Unlike AddNewCard, filling the deck for a new run plays no sound.
    EXPECT_TRUE(sounds.empty());
    // The configuration lives outside this fixture, so the debug card is taken out again for the
    // tests that follow.
    dev->DebugCards.clear();
}

TEST_F(DeckTest, TheInterruptedRunKeepsKeysLevelsMarksNumbersAndCounters) {
    CardBackpackV3 deck;
    deck.AddNewCard(Clone("pc_c1_attMid"));
    deck.AddNewCard(Clone("pc_c1_defenseBase"));
    deck.AddNewCard(Clone("pc_c1_throwingKnife"));
    deck.AllCards()[0]->RunUpgrade();
    deck.AllCards()[0]->RuntimeThings->PlayedTimes = 3;
    deck.AllCards()[0]->RuntimeThings->SaveInt1 = 11;
    deck.AllCards()[1]->RuntimeThings->MarkAsMustDrawFirst = true;
    deck.AllCards()[2]->Base.HoldInHand = true;  // saved as marked holding
    deck.AllCards()[2]->RunUpgrade();
    // Set ahead of the three cards held, so a load that merely counted the cards would give 3 and
    // fail.
    deck.cardIDInBPIdx = 12;
    deck.SaveInterruptThings();
    // Writing the file, restarting and caching it again makes the load read what was stored and
    // not what is still in memory.
    GameInterruptSaveLoad::SaveToFileNow();
    Restart();
    GameInterruptSaveLoad::CacheInterruptFile();

    CardBackpackV3 back;
    back.LoadInterruptThings();
    EXPECT_EQ(back.cardIDInBPIdx, 12);
    ASSERT_EQ(back.AllCards().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& a = *deck.AllCards()[i];
        const auto& b = *back.AllCards()[i];
        EXPECT_EQ(b.Base.LocNameKey, a.Base.LocNameKey);
        EXPECT_EQ(b.RuntimeThings->UpgradeLv, a.RuntimeThings->UpgradeLv);
        EXPECT_EQ(b.RuntimeThings->PlayedTimes, a.RuntimeThings->PlayedTimes);
        EXPECT_EQ(b.RuntimeThings->MarkAsMustDrawFirst, a.RuntimeThings->MarkAsMustDrawFirst);
        EXPECT_EQ(b.RuntimeThings->IDInBackpack, a.RuntimeThings->IDInBackpack);
        EXPECT_EQ(b.RuntimeThings->SaveInt1, a.RuntimeThings->SaveInt1);
        // The damage is compared as well as the level, so a load that restored only the number
        // without its effect would be caught.
        EXPECT_EQ(b.GetOrgConstAttDamageToTargetActor(), a.GetOrgConstAttDamageToTargetActor());
    }
    EXPECT_TRUE(back.AllCards()[2]->Base.HoldInHand);
    EXPECT_TRUE(back.AllCards()[2]->RuntimeThings->MarkAsHolding);
    EXPECT_EQ(back.AllCards()[2]->GetHoldingStates()[0].KeyName, "hs_actDebuff_returnThrowingKnife2");
}

TEST_F(DeckTest, ASavedCardTheIndexLacksIsSkippedAndAnEmptySaveKeepsTheDeck) {
    // The missing card stands first, which shows that the load goes on past it. The second entry
    // asks for more than the strike's highest level and is brought down to 1.
    std::vector<CardBackpackV3::CardSaveLoadObj> saved = {{"pc_gone", 1, 0, 0, false, false, 1, 0},
                                                          {"pc_c1_attMid", 2, 0, 0, false, false, 2, 0}};
    GameInterruptSaveLoad::Save("CardBackpack_cardSaveList", saved);
    CardBackpackV3 deck;
    deck.LoadInterruptThings();
    ASSERT_EQ(deck.AllCards().size(), 1u);
    EXPECT_EQ(deck.AllCards()[0]->RuntimeThings->IDInBackpack, 2);
    EXPECT_EQ(deck.AllCards()[0]->RuntimeThings->UpgradeLv, 1);  // no more than its highest level
    EXPECT_EQ(CountLines(eng::LogLevel::Warning, "pc_gone"), 1);

    // Loading an empty list must not clear the deck: the one card loaded above stays, and one
    // error is logged.
    GameInterruptSaveLoad::Save("CardBackpack_cardSaveList", std::vector<CardBackpackV3::CardSaveLoadObj>{});
    deck.LoadInterruptThings();
    EXPECT_EQ(deck.AllCards().size(), 1u);
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "异常！中断存档找不到卡牌错误"), 1);
}

// Both keys are added to the win statistics, but the set is built only from keys the card index
// knows, so the second one is left out.
TEST_F(DeckTest, TheProfilesWonCardsComeFromTheCardIndex) {
    auto& stat = *profile->ProfileStat;
    stat.AddCardWinStat("pc_c1_attMid");
    stat.AddCardWinStat("pc_not_a_card");
    stat.LoadCardWinSet();
    EXPECT_EQ(stat.cardWinSet, (std::unordered_set<std::string>{"pc_c1_attMid"}));
}
