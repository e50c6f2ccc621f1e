#pragma once
// The entry points by which the player, the hand and the stage end run the card plug-ins at
// their hooks (the card execution hook is CardV3Actuator::ExecuteCards). Each makes its dealers
// afresh by class name; a name no table holds is skipped with one warning (once per name and
// hook), and the hook goes on with its next entry.
#include <functional>
#include <memory>
#include <vector>

class CardV3Define;
class Creature;
struct DrawCardActPreview;

namespace CardPluginRuns {

using CardList = std::vector<std::shared_ptr<CardV3Define>>;

// Before the cards fly (TriggerEffectBeforeCardFly) and at the end of the play
// (TriggerEffectOnPlayerCoreActEndDo, over LastPlayedCards): ParseStrParams, DealCardPlay.
void RunBeforeCardFly(const std::shared_ptr<CardV3Define>& card, Creature* player);
void RunOnCoreActEndDo(const CardList& lastPlayedCards, Creature* player);

// The tile tap check of a Tactics play: every group of every card is tested, even after a
// refusal. A random typed draw the pile cannot give refuses with "ui_tips_lackToDrawCardOfTypeInDeck";
// an extra dealer that is also an ICheckAndTipBeforeUse refuses when it answers false.
bool CheckBeforeUse(const CardList& toRunCards, const std::function<bool(const DrawCardActPreview&)>& canDraw);

// The pick before a lone Tactics card: true when a pick dealer took over the play (it resumes
// it). A dealer with nothing to pick shows "ui_tips_noCardToPick" and returns the player to
// tile choice, as the overlay's Cancel does.
bool DealThingsBeforeUseCards(const CardList& selectedCards, Creature* player);

// The destroyed pile's arrivals: each card new to the pile since the last look runs its
// TriggerEffectOnExhausted once.
class DestroyedPileWatcher {
public:
    void Reset() { snapshot.clear(); }
    void Tick(const CardList& destroyedPile, Creature* player);

private:
    CardList snapshot;
};

// After a won or escaped fight: the gathered fight cards (draw, discard, destroyed and ability
// piles, not the hand) pass their plays and SaveInt1 back to their deck cards, then the deck
// cards' after-fight dealers run.
void DealJustOnWinOrEscape(const CardList& gatheredFightCards);

}  // namespace CardPluginRuns
