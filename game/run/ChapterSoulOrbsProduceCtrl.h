#pragma once
// The chapter's soul-orb budget: at a chapter start a fixed number of soul orbs is scattered
// over the chapter's normal-fight numbers, and a normal fight may drop at most what its number
// was given. The boss amounts are fixed per chapter. The run controller holds one per chapter
// and saves it with the interrupted run.
#include <map>
#include <utility>
#include <vector>

#include "game/core/Crdnt.h"

class ChapterSoulOrbsProduceCtrl {
public:
    static constexpr const char* ITRPT_SAVKEY = "SoulOrbsProduce_";

    // Normal-fight number to soul orbs allotted.
    std::map<int, int> dictProducePerFight;

    // Draws the budget of the run's current chapter; a chapter without a table gets keys 1 to
    // 30 at 0.
    void CalculateProductions();
    // (range of fight numbers, soul orbs) pairs of the run's current chapter.
    std::vector<std::pair<Crdnt, int>> GetProduceLimit() const;
    static std::vector<std::pair<Crdnt, int>> GetProduceLimit(int chapterNo);
    // 0 for a fight number without an entry.
    int GetCanProduceAmt(int fightCntThisChapter) const;
    int GetProduceOfBoss() const;
    static int GetProduceOfBoss(int chapterNo);

    void SaveInterruptThings() const;
    void LoadInterruptThings();
};
