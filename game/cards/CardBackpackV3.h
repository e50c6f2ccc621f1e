#pragma once
// The run deck: its cards in deck order and their save for the interrupted-run store. Until
// the card model lands, a loaded card is rebuilt from its key and saved values alone.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/cards/CardV3Define.h"

class CardBackpackV3 {
public:
    // A card's key with its runtime values.
    struct CardSaveLoadObj : CardV3Define::RuntimeState {
        std::string CardKey;

        bool operator==(const CardSaveLoadObj&) const = default;
    };

    std::vector<std::shared_ptr<CardV3Define>> allCards;  // entries may be null
    int cardIDInBPIdx = 0;

    // A card with that key at the end of the deck, with the next deck number (from 1).
    std::shared_ptr<CardV3Define> AddCard(const std::string& cardKey);
    // A new run's deck: the starting cards, then the developer configuration's debug cards.
    void InitActorCards(const std::vector<std::string>& cardKeys);

    // "CardBackpack_cardSaveList" and "CardBackpack_cardIDInBPIdx".
    void SaveInterruptThings() const;
    // An empty or missing list logs "异常！中断存档找不到卡牌错误" and keeps the deck.
    void LoadInterruptThings();
};

void to_json(nlohmann::json& j, const CardBackpackV3::CardSaveLoadObj& c);
void from_json(const nlohmann::json& j, CardBackpackV3::CardSaveLoadObj& c);
