#include "game/cards/CardBackpackV3.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameDevCtrl.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"

using CardSaveLoadObj = CardBackpackV3::CardSaveLoadObj;

CG_RECORD(CardSaveLoadObj, CardKey, UpgradeLv, PlayedTimes, PlayedTimesInSess, MarkAsMustDrawFirst, MarkAsHolding,
          IDInBackpack, SaveInt1)

std::shared_ptr<CardV3Define> CardBackpackV3::AddCard(const std::string& cardKey) {
    auto card = std::make_shared<CardV3Define>();
    card->Base.LocNameKey = cardKey;
    card->RuntimeThings = std::make_shared<CardV3Define::RuntimeState>();
    card->RuntimeThings->IDInBackpack = ++cardIDInBPIdx;
    allCards.push_back(card);
    return card;
}

void CardBackpackV3::InitActorCards(const std::vector<std::string>& cardKeys) {
    for (const auto& key : cardKeys) AddCard(key);
    // Upgrading the debug copies waits for the card model's upgrade dealers.
    if (const DevConfSO* dev = GameDevCtrl::CurrDevConf())
        for (const auto& debug : dev->DebugCards)
            if (!debug.Key.empty())
                for (int i = 0; i < debug.Amt; ++i) AddCard(debug.Key);
}

void CardBackpackV3::SaveInterruptThings() const {
    std::vector<CardSaveLoadObj> list;
    for (const auto& card : allCards) {
        if (!card) continue;
        CardSaveLoadObj o;
        if (card->RuntimeThings) static_cast<CardV3Define::RuntimeState&>(o) = *card->RuntimeThings;
        o.CardKey = card->Base.LocNameKey;
        list.push_back(std::move(o));
    }
    GameInterruptSaveLoad::Save("CardBackpack_cardSaveList", list);
    GameInterruptSaveLoad::Save("CardBackpack_cardIDInBPIdx", cardIDInBPIdx);
}

void CardBackpackV3::LoadInterruptThings() {
    cardIDInBPIdx = GameInterruptSaveLoad::Load<int>("CardBackpack_cardIDInBPIdx", 0);
    auto list = GameInterruptSaveLoad::Load<std::vector<CardSaveLoadObj>>("CardBackpack_cardSaveList", {});
    if (list.empty()) {
        eng::Log::Error("异常！中断存档找不到卡牌错误");
        return;
    }
    allCards.clear();
    for (const auto& o : list) {
        if (o.CardKey.empty()) continue;
        auto card = std::make_shared<CardV3Define>();
        card->Base.LocNameKey = o.CardKey;
        card->RuntimeThings = std::make_shared<CardV3Define::RuntimeState>(o);
        allCards.push_back(std::move(card));
    }
}
