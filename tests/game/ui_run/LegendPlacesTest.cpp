// Every character's shipped cards fill the places a legend card has: the card store's last place
// in a quarter of chapter one's stores, four in five of chapter two's and every store of chapter
// three; a boss's card pick, which offers legend cards only, in full; and an elite's pick from
// chapter two on, which draws from every quality.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "AwardFixture.h"
#include "engine/core/Random.h"
#include "game/cards/CardPoolV3.h"
#include "game/cards/CardV3Define.h"
#include "game/run/PMN_StoreKinds.h"

namespace {

const char* const kCharacters[] = {"Warrior_Hero",  "Warrior_Berserker", "Warrior_Defense",  "Warrior_Vagrant",
                                   "Wizard_Normal", "Wizard_Fire",       "Wizard_Lightning", "Trickster_FS"};

bool IsLegend(const std::shared_ptr<CardV3Define>& c) { return c && c->Base.Quality == ECardQuality::Legend; }

class LegendPlacesTest : public AwardTest {
protected:
    // The run plays as that character from here: the pools are the character's.
    void PlayAs(const std::string& character) { Sess()->CharactorNameKey = character; }
};

}  // namespace

TEST_F(LegendPlacesTest, EveryCharactersCardStoreOffersItsLegendPlaceAsOftenAsItsChapterSays) {
    struct Row {
        int chapter;
        int lowest, highest;  // legend places in 400 seeded stores
    };
    // 25, 80 and 100 percent of 400, give or take four standard deviations.
    const Row rows[] = {{1, 65, 135}, {2, 288, 352}, {3, 400, 400}};
    for (const char* character : kCharacters) {
        PlayAs(character);
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(character) + " chapter " + std::to_string(r.chapter));
            Run()->ChapterNo = r.chapter;
            eng::Random::InitState(160 + r.chapter);
            int legends = 0;
            for (int i = 0; i < 400; ++i) {
                PMN_CardStore store;
                store.GenCardToSell();
                ASSERT_TRUE(store.cardDefines.has_value());
                // Five places, with or without the legend card, which stands last.
                const auto& cards = *store.cardDefines;
                ASSERT_EQ(cards.size(), 5u);
                for (size_t k = 0; k + 1 < cards.size(); ++k) ASSERT_FALSE(IsLegend(cards[k])) << k;
                if (IsLegend(cards.back())) ++legends;
            }
            EXPECT_GE(legends, r.lowest);
            EXPECT_LE(legends, r.highest);
        }
    }
}

TEST_F(LegendPlacesTest, EveryCharactersBossPickIsFullOfLegendsAndItsElitePickCanOfferOne) {
    EnterFight(EStageType::Normal, "Card");
    OpenPanel();
    auto* item = First<UIStageAwardCategoryItem_CardPick>();
    ASSERT_NE(item, nullptr);
    for (const char* character : kCharacters) {
        SCOPED_TRACE(character);
        PlayAs(character);
        eng::Random::InitState(160);
        for (int chapter = 1; chapter <= 3; ++chapter) {
            Run()->ChapterNo = chapter;
            Stage()->StageType = EStageType::Boss;
            item->cards.clear();
            item->RunInitToPickCards(3);
            ASSERT_EQ(item->Cards().size(), 3u) << "chapter " << chapter;
            for (const auto& c : item->Cards()) EXPECT_TRUE(IsLegend(c)) << c->Base.LocNameKey;
        }
        Run()->ChapterNo = 2;
        Stage()->StageType = EStageType::Elite;
        int offersWithALegend = 0;
        for (int i = 0; i < 100; ++i) {
            item->cards.clear();
            item->RunInitToPickCards(3);
            ASSERT_EQ(item->Cards().size(), 3u);
            for (const auto& c : item->Cards())
                if (IsLegend(c)) {
                    ++offersWithALegend;
                    break;
                }
        }
        EXPECT_GT(offersWithALegend, 0);
    }
}

// A store's refresh offers other cards than the ones on sale, so each character's pool of normal
// and advanced cards holds two stores' worth; a pick of one higher quality alone (the boss's
// legend pick, the free hand card's advanced draw) finds three different cards.
TEST_F(LegendPlacesTest, EveryCharactersPoolsFillAStoreItsRefreshAndAPickOfEachHigherQuality) {
    auto keysOf = [](const std::vector<std::shared_ptr<CardV3Define>>& cards) {
        std::vector<std::string> keys;
        for (const auto& c : cards)
            if (c) keys.push_back(c->Base.LocNameKey);
        return keys;
    };
    Run()->ChapterNo = 3;
    for (const char* character : kCharacters) {
        SCOPED_TRACE(character);
        PlayAs(character);
        eng::Random::InitState(160);
        PMN_CardStore store;
        store.GenCardToSell();
        ASSERT_TRUE(store.cardDefines.has_value());
        const std::vector<std::string> first = keysOf(*store.cardDefines);
        ASSERT_EQ(first.size(), 5u);
        store.GenCardToSell();
        const std::vector<std::string> refreshed = keysOf(*store.cardDefines);
        ASSERT_EQ(refreshed.size(), 5u);
        // The legend place takes no blacklist; the four others are all new.
        for (size_t k = 0; k + 1 < refreshed.size(); ++k)
            EXPECT_EQ(std::count(first.begin(), first.end(), refreshed[k]), 0) << refreshed[k];

        for (ECardQuality quality : {ECardQuality::Advanced, ECardQuality::Legend}) {
            CardPoolV3::CardPoolPickParam param;
            param.IsUseQualityFilter = true;
            param.QualityFilters = {quality};
            const auto pool = CardPoolV3::GenPrizePool(&param);
            const auto picked = CardPoolV3::GetPickOptions(pool ? &*pool : nullptr, 3);
            ASSERT_TRUE(picked.has_value()) << static_cast<int>(quality);
            const std::vector<std::string> keys = keysOf(*picked);
            EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 3u) << static_cast<int>(quality);
            for (const auto& c : *picked) EXPECT_EQ(c->Base.Quality, quality) << c->Base.LocNameKey;
        }
    }
}
