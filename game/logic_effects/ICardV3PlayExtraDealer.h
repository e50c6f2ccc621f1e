#pragma once
// The card-play extra dealers a card's RunCards group names (ExtraDealerConf), made by class
// name each time the card runs: ParseStrParams with the group's parameter string, then
// DealCardPlay with the card and its user (which may be none).
#include <memory>
#include <string>

class CardV3Define;
class Creature;

class ICardV3PlayExtraDealer {
public:
    virtual ~ICardV3PlayExtraDealer() = default;
    virtual void ParseStrParams(const std::string& strParams) = 0;
    virtual void DealCardPlay(const std::shared_ptr<CardV3Define>& card, Creature* owner) = 0;
};
