/*
 * Works out which cards can be offered in a run and draws options from them. GenPrizePool narrows
 * the character's card list by the caller's filters, then by copies owned and games played, clones
 * what is left and may upgrade the clones. Its result goes to GetPickOptions, whose options are
 * the pool's own clones, so changing a picked card changes the pool entry too. Session, profile
 * and card loader are looked up again on each GenPrizePool call.
 */
#include "game/cards/FightDeck.h"
#include "game/cards/CardPoolV3.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardFightQueries.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RandomUtil.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"

namespace {

template <class T>
bool Has(const std::vector<T>& list, const T& v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// Removes, walking from the end, every card for which drop holds.
template <class Drop>
void RemoveFromEnd(std::vector<std::shared_ptr<CardV3Define>>& cards, Drop drop) {
    // Going backwards, an erase shifts only cards already looked at, so none is skipped. The test
    // comes before the decrement, so the unsigned index ends cleanly at 0 and an empty list does
    // not enter the loop. Null entries are dropped along with the rejected cards.
    for (size_t i = cards.size(); i-- > 0;)
        if (!cards[i] || drop(*cards[i])) cards.erase(cards.begin() + static_cast<std::ptrdiff_t>(i));
}

// The chance in 100 that a pool card is upgraded in this chapter.
int UpgradeChance(int chapter) {
    // The first chapter, and any number outside 2 to 4, gives no upgrades.
    switch (chapter) {
    case 2: return 7;
    case 3: return 15;
    case 4: return 25;
    default: return 0;
    }
}

}  // namespace

std::optional<std::vector<CardPoolV3::PoolPickInfo>> CardPoolV3::GenPrizePool(const CardPoolPickParam* param) {
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    GameProfileData* profile = GameCtrlQueries::Get().Profile();
    const auto* list = sess && GameAPPGlobal::CardV3Loader
                           ? GameAPPGlobal::CardV3Loader->GetAllCardDefinesOfCharactor(sess->CharactorNameKey)
                           : nullptr;
    if (!list || list->empty()) {
        eng::Log::Error("找不到角色的卡牌定义异常！！");
        return std::nullopt;
    }
    // A copy of the list but not of the cards: the filters may erase from it without touching the
    // loader's list, while the definitions stay shared until they are cloned below.
    std::vector<std::shared_ptr<CardV3Define>> cards = *list;

    if (param) {
        // With the filter switched on, an empty QualityFilters list matches nothing and so removes
        // every card.
        if (param->IsUseQualityFilter)
            RemoveFromEnd(cards, [&](const CardV3Define& c) { return !Has(param->QualityFilters, c.Base.Quality); });
        if (param->UseVaidMainTypeFilter && param->ValidCardMainTypes)
            RemoveFromEnd(cards,
                          [&](const CardV3Define& c) { return !Has(*param->ValidCardMainTypes, c.Base.MainType); });
        // The black list has no switch of its own; an empty one simply rejects no card.
        RemoveFromEnd(cards, [&](const CardV3Define& c) { return Has(param->BlackList, c.Base.LocNameKey); });
    }

    // Copies are matched by LocNameKey alone, whatever else differs between two cards. In-stage
    // counting without a current deck leaves this map empty, apart from the extra keys.
    std::unordered_map<std::string, int> owned;
    std::vector<std::shared_ptr<CardV3Define>> ownedCards;
    if (param && param->useInStageCardsInsteadBackpack) {
        if (FightDeck* deck = FightDeck::Current()) ownedCards = deck->GetAllMyCards(false);
    } else if (sess->CardBackpack) {
        ownedCards = sess->CardBackpack->allCards;
    }
    for (const auto& c : ownedCards)
        if (c) ++owned[c->Base.LocNameKey];
    if (param)
        for (const auto& key : param->extraAsInBackpack) ++owned[key];

    // Without a profile or its statistics both counts stay 0, so cards that ask for a minimum of
    // games are left out.
    int classPlayed = 0, charPlayed = 0;
    if (profile && profile->ProfileStat) {
        const auto& stat = *profile->ProfileStat;
        // Wins and losses both count as games played.
        classPlayed = stat.GetClassWinOrLoseAmt(sess->CharactorCategoryKey, true) +
                      stat.GetClassWinOrLoseAmt(sess->CharactorCategoryKey, false);
        charPlayed = stat.GetCharactorWinOrLoseAmt(sess->CharactorNameKey, true) +
                     stat.GetCharactorWinOrLoseAmt(sess->CharactorNameKey, false);
        // The class count is never below the character's: 3 class games and 5 character games give
        // 5 for the class. The character count is not raised in return.
        classPlayed = std::max(classPlayed, charPlayed);
        eng::Log::Info("GenPrizePool classPlayedTimes=" + std::to_string(classPlayed) +
                       ", charPlayedTimes=" + std::to_string(charPlayed));
    }

    std::vector<PoolPickInfo> pool;
    for (const auto& c : cards) {
        const auto& conf = c->CardPoolConf;
        int amt = conf.AmtInPool;
        if (amt <= 0) continue;
        // With AmtInPool 3 and one copy owned, 2 remain; with three owned the card is left out.
        // CleanIfTaken leaves it out from the first owned copy, whatever remains.
        if (auto it = owned.find(c->Base.LocNameKey); it != owned.end()) {
            amt -= it->second;
            if (amt <= 0 || conf.CleanIfTaken) continue;
        }
        if (conf.LeastClassPlayedTimes > 0 && classPlayed < conf.LeastClassPlayedTimes) {
            eng::Log::Info("GenPrizePool 职业玩次数不够" + c->Base.LocNameKey);
            continue;
        }
        if (conf.LeastCharPlayedTimes > 0 && charPlayed < conf.LeastCharPlayedTimes) {
            eng::Log::Info("GenPrizePool 角色玩次数不够" + c->Base.LocNameKey);
            continue;
        }
        // The clone is needed because RunUpgrade below changes the card, which would otherwise
        // alter the loader's shared definition for later calls.
        pool.push_back({std::make_shared<CardV3Define>(ObjectMaker::DeepClone(*c)), amt});
    }

    if (param && param->WithChapterRandomUpgraded) {
        // In chapter 3 the chance is 15, so a draw below 15 hits. When the chance is 0 the first
        // test fails and no random number is used.
        const int chance = UpgradeChance(GameCtrlQueries::Get().ChapterNo());
        for (auto& e : pool)
            // Every entry draws, so a card that cannot take an upgrade leaves the others' draws as
            // they were; it stays plain rather than show a level it cannot have.
            if (chance > 0 && RandomUtil::RandomIdx(100, false) < chance && CardBackpackV3::CanUpgrade(e.CardDefine.get()))
                e.CardDefine->RunUpgrade();
    }
    // The pool may be empty here, which differs from the missing result above; GetPickOptions
    // answers both with nothing.
    return pool;
}

std::optional<std::vector<std::shared_ptr<CardV3Define>>> CardPoolV3::GetPickOptions(
    const std::vector<PoolPickInfo>* pool, int pickAmt) {
    if (!pool || pool->empty()) return std::nullopt;
    // One weight per entry, in pool order, so a drawn index fits both lists. A Legend card weighs
    // half as much per copy: 3 copies weigh 3 against 6 for another quality. Doubling the others,
    // rather than halving Legend, keeps a single Legend copy from rounding to 0.
    std::vector<int> weights;
    for (const auto& e : *pool)
        weights.push_back(e.CardDefine && e.CardDefine->Base.Quality == ECardQuality::Legend ? e.AmtCanPick
                                                                                             : e.AmtCanPick * 2);
    const int n = std::min(pickAmt == 0 ? 1 : pickAmt, static_cast<int>(pool->size()));
    std::vector<std::shared_ptr<CardV3Define>> options;
    for (int idx : RandomUtil::RandomIdxListUseWeight(weights, n)) options.push_back((*pool)[idx].CardDefine);
    return options;
}
