// The drop records of each chapter, read from the shipped run-mode template: a chapter's chests,
// containers, stage wins and stores are found on its own object (not a fallback to another
// phase or chapter), and seeded rolls by them, with the chapter's common layer, give that
// chapter's gold per draw and its count of cards.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/run/UtilProduceDealer.h"
#include "support/ContentChecks.h"

namespace {

using ECat = NormalModeConfMGR::EDropConfCategory;
using EBox = NormalModeConfMGR::EContainerType;

class DropRecords : public ChapterContentCase {
protected:
    void SetUp() override {
        ChapterContentCase::SetUp();
        ctrl = eng::Templates::Instantiate("Prefabs/NormalModeCtrl");
        ASSERT_NE(ctrl, nullptr);
        ASSERT_NE(confs = ctrl->GetComponent<NormalModeConfMGR>(), nullptr);
    }
    void TearDown() override {
        if (ctrl) eng::DestroyImmediate(ctrl);
    }
    // The chapter object a record stands under.
    static std::string ChapterOf(const UtilProduceConfMB* rec) {
        for (const eng::GameObject* go = rec ? rec->gameObject() : nullptr; go; go = go->parent())
            if (go->name().rfind("Chapter_", 0) == 0) return go->name();
        return {};
    }
    // n seeded rolls by rec under the chapter's common layer.
    std::vector<ProduceResult> Rolls(int chapter, const UtilProduceConfMB* rec, int n) {
        std::vector<const UtilProduceResourceConf*> layers;
        if (UtilProduceConfMB* comm = confs->GetChapterStepPhaseCommCardDropConf(chapter, 0))
            layers.push_back(&comm->OverrideResourceConf);
        std::vector<ProduceResult> out;
        eng::Random::InitState(3160 + chapter);
        for (int i = 0; i < n; ++i)
            if (auto r = UtilProduceDealer::Produce(rec, &layers)) out.push_back(*r);
        EXPECT_EQ(out.size(), static_cast<size_t>(n)) << "a roll gave nothing";
        return out;
    }

    eng::GameObject* ctrl = nullptr;
    NormalModeConfMGR* confs = nullptr;
};

}  // namespace

TEST_F(DropRecords, EachChapterRollsItsChestsContainersAndStageWinsByItsOwnRecords) {
    struct Row {
        int chapter;
        int chestLo, chestHi;  // gold of one chest draw
        int jarLo, jarHi, barrelLo, barrelHi;
    };
    const Row rows[] = {{1, 20, 30, 2, 4, 3, 6}, {2, 30, 42, 3, 6, 5, 9}, {3, 40, 55, 4, 8, 7, 12}};
    for (const Row& r : rows) {
        SCOPED_TRACE("chapter " + std::to_string(r.chapter));
        const std::string own = "Chapter_" + std::to_string(r.chapter);
        UtilProduceConfMB* chest = confs->GetCardDropConf(r.chapter, 0, static_cast<int>(ECat::Chest));
        UtilProduceConfMB* win = confs->GetCardDropConf(r.chapter, 0, static_cast<int>(ECat::StageWin));
        UtilProduceConfMB* shop = confs->GetCardDropConf(r.chapter, 0, static_cast<int>(ECat::Businessman));
        UtilProduceConfMB* jar = confs->GetStageContainerDropsConf(static_cast<int>(EBox::Jar), r.chapter, 0);
        UtilProduceConfMB* barrel = confs->GetStageContainerDropsConf(static_cast<int>(EBox::BarrelBox), r.chapter, 0);
        for (const UtilProduceConfMB* rec : {chest, win, shop, jar, barrel}) {
            ASSERT_NE(rec, nullptr);
            EXPECT_EQ(ChapterOf(rec), own);
        }
        // A chest: three draws of gold or an equipment card.
        for (const ProduceResult& p : Rolls(r.chapter, chest, 40)) {
            const int goldDraws = 3 - static_cast<int>(p.EQPCardList.size());
            EXPECT_GE(p.Money, r.chestLo * goldDraws);
            EXPECT_LE(p.Money, r.chestHi * goldDraws);
        }
        // A stage win and a store: cards only, three and four.
        for (const ProduceResult& p : Rolls(r.chapter, win, 20)) {
            EXPECT_EQ(p.Money, 0);
            EXPECT_EQ(p.EQPCardList.size() + p.NoneEQPCardList.size(), 3u);
        }
        for (const ProduceResult& p : Rolls(r.chapter, shop, 20))
            EXPECT_EQ(p.EQPCardList.size() + p.NoneEQPCardList.size(), 4u);
        // A jar or a barrel: one draw, gold or a card.
        for (const auto& [rec, lo, hi] : {std::tuple{jar, r.jarLo, r.jarHi}, std::tuple{barrel, r.barrelLo, r.barrelHi}}) {
            int gold = 0;
            for (const ProduceResult& p : Rolls(r.chapter, rec, 40)) {
                if (p.NoneEQPCardList.empty()) {
                    EXPECT_GE(p.Money, lo);
                    EXPECT_LE(p.Money, hi);
                    ++gold;
                } else {
                    EXPECT_EQ(p.Money, 0);
                }
            }
            EXPECT_GT(gold, 0);
        }
    }
    EXPECT_TRUE(log.lines.empty()) << log.Joined();
}
