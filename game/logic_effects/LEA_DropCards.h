#pragma once
// Cards knocked out of the player's draw and discard piles onto free cells around it, where they
// lie as card pick-ups; the second member also puts a thing from a template on each such cell.
// Both wait 0.3 s on the player first, then for the drop display.
#include <memory>
#include <string>
#include <vector>

#include "game/logic_effects/EffectsHand.h"
#include "game/logic_effects/LogicEffect.h"

// amt (below 2 becomes 1; required).
class LEA_DropCardsToFloor : public LogicEffectOnActor {
public:
    int amt = 1;
    std::vector<EffectsHand::CardDrop> dropParam;

    void ParseParam(const std::string& s) override;
    void RunEffect() override;
    // After the first wait: the cards leave the piles, the cells are chosen and the display runs.
    void RunDropCards();
    // After the display: a card pick-up on every chosen cell.
    void PlaceDrops();

protected:
    virtual std::shared_ptr<LEA_DropCardsToFloor> Clone() const { return std::make_shared<LEA_DropCardsToFloor>(*this); }
    bool malformed = false;
    // Each drop's pick-up is on its cell: what else lands there.
    virtual void OnCardPlaced(::Crdnt) {}
};

// amount;template path, both required: a thing from that template on every cell that gets a card.
class LEA_DropCardsToFloorAndPutAThing : public LEA_DropCardsToFloor {
public:
    std::string oftPath;
    void ParseParam(const std::string& s) override;

protected:
    std::shared_ptr<LEA_DropCardsToFloor> Clone() const override {
        return std::make_shared<LEA_DropCardsToFloorAndPutAThing>(*this);
    }
    void OnCardPlaced(::Crdnt cell) override;
};
