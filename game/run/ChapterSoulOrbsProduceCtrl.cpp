/*
 * Spreads a chapter's soul orbs over its fight numbers and answers how many a fight or boss may
 * give. CalculateProductions draws the map once, GetCanProduceAmt only reads it, and the save and
 * load pair carries the same draw across an interruption. Calculating again replaces the draw.
 */
#include "game/run/ChapterSoulOrbsProduceCtrl.h"

#include "game/core/RandomUtil.h"
#include "game/map/StageGenHooks.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/run/NormalModeCtrl.h"

namespace {
int RunChapterNo() {
    NormalModeCtrl* run = StageGenHooks::RunCtrl();
    // Chapter 0 stands for no run: it has no limit table and gets the default boss amount.
    return run ? run->ChapterNo : 0;
}
}  // namespace

std::vector<std::pair<Crdnt, int>> ChapterSoulOrbsProduceCtrl::GetProduceLimit(int chapterNo) {
    switch (chapterNo) {
    // Each entry is an inclusive range of fight numbers and the orbs to scatter in it; this
    // chapter totals 9, the next two 11 and 14.
    case 1: return {{{2, 2}, 1}, {{3, 3}, 1}, {{4, 4}, 1}, {{5, 6}, 3}, {{7, 7}, 1}, {{8, 8}, 1}, {{9, 10}, 1}};
    case 2: return {{{1, 1}, 1}, {{2, 2}, 1}, {{3, 4}, 2}, {{5, 6}, 3}, {{7, 8}, 2}, {{9, 10}, 2}};
    case 3: return {{{1, 1}, 1}, {{2, 2}, 1}, {{3, 4}, 3}, {{5, 6}, 4}, {{7, 8}, 3}, {{9, 10}, 2}};
    default: return {};
    }
}

std::vector<std::pair<Crdnt, int>> ChapterSoulOrbsProduceCtrl::GetProduceLimit() const {
    return GetProduceLimit(RunChapterNo());
}

void ChapterSoulOrbsProduceCtrl::CalculateProductions() {
    dictProducePerFight.clear();
    for (int i = 1; i <= 30; ++i) dictProducePerFight[i] = 0;
    // Each orb draws its own fight number, so {{5, 6}, 3} may put all three on fight 5, or two on
    // 5 and one on 6. The chapter's total stays the same.
    for (const auto& [rng, count] : GetProduceLimit())
        for (int i = 0; i < count; ++i) ++dictProducePerFight[RandomUtil::RangeInclude(rng)];
}

int ChapterSoulOrbsProduceCtrl::GetCanProduceAmt(int fightCntThisChapter) const {
    auto it = dictProducePerFight.find(fightCntThisChapter);
    return it == dictProducePerFight.end() ? 0 : it->second;
}

int ChapterSoulOrbsProduceCtrl::GetProduceOfBoss(int chapterNo) {
    switch (chapterNo) {
    case 1: return 5;
    case 2: return 8;
    case 3: return 12;
    case 4: return 16;
    default: return 5;
    }
}

int ChapterSoulOrbsProduceCtrl::GetProduceOfBoss() const { return GetProduceOfBoss(RunChapterNo()); }

void ChapterSoulOrbsProduceCtrl::SaveInterruptThings() const {
    GameInterruptSaveLoad::Save(std::string(ITRPT_SAVKEY) + "dictProducePerFight", dictProducePerFight);
}

void ChapterSoulOrbsProduceCtrl::LoadInterruptThings() {
    // The whole map is replaced; with an empty one, every fight number yields 0.
    dictProducePerFight =
        GameInterruptSaveLoad::Load(std::string(ITRPT_SAVKEY) + "dictProducePerFight", std::map<int, int>{});
}
