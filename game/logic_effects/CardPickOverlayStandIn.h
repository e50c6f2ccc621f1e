#pragma once
// STAND-IN for the card pick overlay (UICardPickCtrlUtil::StartPick) until the hand's pickers
// land, with only what a pick-before-use dealer relies on: one overlay at a time; a tap moves a
// candidate to the picked row while fewer than the amount are picked, and back; Confirm does
// nothing until exactly the amount is picked, then calls the confirm callback with the picked
// cards in picked order and closes; Cancel closes and shows the player's placeable tiles again
// (Player::GetReadyToDoCoreAct). While open, taps on the map are not recognised.
#include <functional>
#include <memory>
#include <vector>

class CardV3Define;

class CardPickOverlayStandIn {
public:
    using CardList = std::vector<std::shared_ptr<CardV3Define>>;

    // The open overlay, or none.
    static CardPickOverlayStandIn* Current();
    static void Open(int amt, CardList candidates, std::function<void(CardList)> onConfirm);

    const CardList& ToPick() const { return toPick; }
    const CardList& Picked() const { return picked; }
    void Tap(const std::shared_ptr<CardV3Define>& card);
    bool Confirm();
    void Cancel();

private:
    static void Close();
    int amt = 0;
    CardList toPick, picked;
    std::function<void(CardList)> onConfirm;
};
