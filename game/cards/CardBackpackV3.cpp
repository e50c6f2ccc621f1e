/*
 * Builds, changes, saves and restores the deck held in allCards. A card normally enters through
 * Append, which gives it a runtime record and the next number from cardIDInBPIdx; the load path
 * fills the list directly because saved cards bring their numbers along. The upgrade queries and
 * the fight list read the same vector, and the fight list holds clones linked to their deck cards.
 * CardSaveLoadObj carries a card between its live and saved forms, so From and ApplyTo have to
 * stay in step field by field.
 */
#include "game/cards/CardBackpackV3.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameDevCtrl.h"
#include "game/core/ObjectMaker.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/core/AppFeedback.h"

using CardSaveLoadObj = CardBackpackV3::CardSaveLoadObj;
CG_RECORD(CardSaveLoadObj, CardKey, UpgradeLv, PlayedTimes, PlayedTimesInSess, MarkAsMustDrawFirst, MarkAsHolding,
          IDInBackpack, SaveInt1)

namespace {

const std::string kSaveList = std::string(CardBackpackV3::ITRPT_SAVKEY) + "cardSaveList";
const std::string kSaveIdx = std::string(CardBackpackV3::ITRPT_SAVKEY) + "cardIDInBPIdx";
constexpr size_t kLeastDeck = 5;

GameStatCollectorORV* ProfileStat() {
    GameProfileData* profile = GameCtrlQueries::Get().Profile();
    return profile ? profile->ProfileStat.get() : nullptr;
}

// A clone from the card index; null after one line when the index is missing or lacks the key.
CardBackpackV3::CardPtr CloneFromIndex(const std::string& key, const char* why) {
    const auto& loader = GameAPPGlobal::CardV3Loader;
    if (!loader) {
        eng::Log::Error(std::string(why) + key + " (no card index)");
        return nullptr;
    }
    try {
        return loader->GetCardDefineByKey(key, true);
    } catch (const CardKeyNotFoundError&) {
        eng::Log::Warning(std::string(why) + key);
        return nullptr;
    }
}

}  // namespace

void CardBackpackV3::Append(const CardPtr& card) {
    // The number lives in the runtime record, so the record has to exist first. A number the card
    // already carried is overwritten, and the card must not be null.
    if (!card->RuntimeThings) card->RuntimeThings = std::make_shared<CardV3Define::RuntimeThingsDefines>();
    card->RuntimeThings->IDInBackpack = GetNextCardIDInBP();
    allCards.push_back(card);
}

std::vector<CardBackpackV3::CardPtr> CardBackpackV3::StartingCards(const std::vector<std::string>& cardKeys) {
    std::vector<CardPtr> cards;
    for (const auto& key : cardKeys)
        if (auto card = CloneFromIndex(key, "starting card not in the card index, skipped: ")) cards.push_back(card);
    return cards;
}

void CardBackpackV3::InitActorCards(const std::vector<std::string>& cardKeys) {
    for (const auto& card : StartingCards(cardKeys)) Append(card);

    const DevConfSO* dev = GameDevCtrl::CurrDevConf();
    if (dev) {
        for (const auto& debug : dev->DebugCards) {
            if (debug.Key.empty() || debug.Amt <= 0) continue;
            for (int i = 0; i < debug.Amt; ++i) {
                auto card = CloneFromIndex(debug.Key, "debug card not in the card index, skipped: ");
                // The same key would miss again on the next round, so with Amt 3 the message is
                // logged once, not three times.
                if (!card) break;
                if (debug.IsUpgrade) card->RunUpgrade();
                Append(card);
            }
        }
        // Runs after the debug cards are in, so it covers them too; one upgraded just above gets
        // another step only if CanUpgrade still holds.
        if (dev->IsEveryCardUpgraded)
            for (const auto& card : allCards)
                if (CanUpgrade(card.get())) card->RunUpgrade();
    }

    if (GameStatCollectorORV* stat = ProfileStat())
        for (const auto& card : allCards) {
            stat->AddVisitedCount(GameStatDefines::ECategory::Card, card->Base.LocNameKey);
            stat->AddReceivedCount(GameStatDefines::ECategory::Card, card->Base.LocNameKey);
        }
}

void CardBackpackV3::CountCardSeen(const CardV3Define& card) {
    GameStatCollectorORV* stat = ProfileStat();
    if (!stat) return;
    stat->AddVisitedCount(GameStatDefines::ECategory::Card, card.Base.LocNameKey);
    for (const RelCardInfo& rel : card.Base.RelCardsInfo)
        if (!rel.Key.empty()) stat->AddVisitedCount(GameStatDefines::ECategory::Card, rel.Key);
}

void CardBackpackV3::AddNewCard(const CardPtr& newCard) {
    if (!newCard) return;
    AppFeedback::Get().PlaySound("UI/Card/Get");
    Append(newCard);
    if (GameStatCollectorORV* stat = ProfileStat())
        stat->AddReceivedCount(GameStatDefines::ECategory::Card, newCard->Base.LocNameKey);
}

bool CardBackpackV3::RemoveCard(const CardPtr& card, bool force) {
    // Tests the size before the removal: a deck of 6 may drop to 5, while a deck of 5 refuses
    // unless forced. Null entries count towards the size.
    if (allCards.size() <= kLeastDeck && !force) return false;
    // Compares pointers, not keys, so a clone or a fight copy of a deck card is not found and the
    // result is false.
    auto it = std::find(allCards.begin(), allCards.end(), card);
    if (it == allCards.end() || !card) return false;
    allCards.erase(it);
    return true;
}

// A card without a runtime record has no level to compare and is refused. With MaxUpgradeLv 1,
// level 0 passes and level 1 does not; an SP card fails at any level.
bool CardBackpackV3::CanUpgrade(const CardV3Define* toUpgrade) {
    return toUpgrade && toUpgrade->RuntimeThings && toUpgrade->Base.MainType != ECardMainType::SP &&
           toUpgrade->RuntimeThings->UpgradeLv < toUpgrade->UpgradeAndUnlock.MaxUpgradeLv;
}

std::vector<CardBackpackV3::CardPtr> CardBackpackV3::GetAllUpgradableCards() const {
    std::vector<CardPtr> out;
    std::copy_if(allCards.begin(), allCards.end(), std::back_inserter(out),
                 [](const CardPtr& c) { return CanUpgrade(c.get()); });
    return out;
}

std::vector<CardBackpackV3::CardPtr> CardBackpackV3::GetAllUpgradedCards() const {
    std::vector<CardPtr> out;
    std::copy_if(allCards.begin(), allCards.end(), std::back_inserter(out),
                 [](const CardPtr& c) { return c && c->RuntimeThings && c->RuntimeThings->UpgradeLv > 0; });
    return out;
}

CardBackpackV3::CardPtr CardBackpackV3::MakeUpgradeCard(const CardPtr& toUpgrade) {
    return CanUpgrade(toUpgrade.get()) ? ObjectMaker::DeepClone(toUpgrade) : nullptr;
}

CardBackpackV3::CardPtr CardBackpackV3::GetCardByID(const std::string& key, int id) const {
    for (const auto& c : allCards)
        if (c && c->Base.LocNameKey == key && c->RuntimeThings && c->RuntimeThings->IDInBackpack == id) return c;
    return nullptr;
}

int CardBackpackV3::GetNextCardIDInBP() { return ++cardIDInBPIdx; }

std::vector<CardBackpackV3::CardPtr> CardBackpackV3::MakeListForFTStage() const {
    std::vector<CardPtr> out;
    for (const auto& deckCard : allCards) {
        // Null entries are left out, so a position in the result may differ from the position in
        // allCards; CopyFrom is the link back to the deck card.
        if (!deckCard) continue;
        auto copy = ObjectMaker::DeepClone(deckCard);
        if (!copy->RuntimeThings) copy->RuntimeThings = std::make_shared<CardV3Define::RuntimeThingsDefines>();
        copy->RuntimeThings->CopyFrom = deckCard;
        // The clone must not go on counting from the deck card's total: a deck card played 7 times
        // gives a copy with PlayedTimes 0 and PlayedTimesSess 7.
        copy->RuntimeThings->PlayedTimes = 0;
        if (deckCard->RuntimeThings) {
            copy->RuntimeThings->PlayedTimesSess = deckCard->RuntimeThings->PlayedTimes;
            copy->RuntimeThings->IDInBackpack = deckCard->RuntimeThings->IDInBackpack;
        }
        out.push_back(std::move(copy));
    }
    return out;
}

CardSaveLoadObj CardSaveLoadObj::From(const CardV3Define& card) {
    CardSaveLoadObj o;
    o.CardKey = card.Base.LocNameKey;
    if (const auto& rt = card.RuntimeThings) {
        o.UpgradeLv = rt->UpgradeLv;
        o.PlayedTimes = rt->PlayedTimes;
        o.PlayedTimesInSess = rt->PlayedTimesSess;
        o.MarkAsMustDrawFirst = rt->MarkAsMustDrawFirst;
        o.MarkAsHolding = rt->MarkAsHolding;
        o.IDInBackpack = rt->IDInBackpack;
        o.SaveInt1 = rt->SaveInt1;
    }
    // HoldInHand can be set while the runtime mark is not, or while there is no runtime record at
    // all; saving it as the mark lets ApplyTo switch both on again.
    if (card.Base.HoldInHand) o.MarkAsHolding = true;
    return o;
}

void CardSaveLoadObj::ApplyTo(CardV3Define& card) const {
    if (!card.RuntimeThings) card.RuntimeThings = std::make_shared<CardV3Define::RuntimeThingsDefines>();
    // Saved level 3 with MaxUpgradeLv 2 runs 2 steps; level 1 with MaxUpgradeLv 0 still runs 1;
    // level 0 runs none.
    const int steps = std::min(UpgradeLv, std::max(card.UpgradeAndUnlock.MaxUpgradeLv, 1));
    for (int lv = 0; lv < steps; ++lv) card.RunUpgrade();
    // Filled in after the upgrade steps, so the saved values are the ones that remain whatever
    // RunUpgrade did to the record.
    auto& rt = *card.RuntimeThings;
    if (MarkAsHolding) {
        card.Base.HoldInHand = true;
        rt.MarkAsHolding = true;
    }
    rt.PlayedTimes = PlayedTimes;
    rt.PlayedTimesSess = PlayedTimesInSess;
    rt.MarkAsMustDrawFirst = MarkAsMustDrawFirst;
    rt.IDInBackpack = IDInBackpack;
    rt.SaveInt1 = SaveInt1;
}

void CardBackpackV3::SaveInterruptThings() const {
    std::vector<CardSaveLoadObj> list;
    for (const auto& card : allCards)
        if (card) list.push_back(CardSaveLoadObj::From(*card));
    GameInterruptSaveLoad::Save(kSaveList, list);
    // The counter is stored beside the list because the cards alone cannot give it back: after
    // numbers 1 to 3, with card 3 removed, the next one must still be 4.
    GameInterruptSaveLoad::Save(kSaveIdx, cardIDInBPIdx);
}

void CardBackpackV3::LoadInterruptThings() {
    cardIDInBPIdx = GameInterruptSaveLoad::Load<int>(kSaveIdx, 0);
    auto list = GameInterruptSaveLoad::Load<std::vector<CardSaveLoadObj>>(kSaveList, {});
    if (list.empty()) {
        eng::Log::Error("异常！中断存档找不到卡牌错误");
        return;
    }
    allCards.clear();
    for (const auto& o : list) {
        auto card = CloneFromIndex(o.CardKey, "saved card not in the card index, skipped: ");
        if (!card) continue;
        o.ApplyTo(*card);
        // Bypasses Append, which would replace the number ApplyTo has just restored.
        allCards.push_back(std::move(card));
    }
}
