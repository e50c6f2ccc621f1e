#pragma once
// Joins the fight's hand and the player: the player's hand hooks (state changes, card lists, the
// flight of a play, tips), the hand's hooks on the player and the card plug-ins' resume and tip.
#include <string>

class CardFightQueries;
class CardV3Define;
class ClassFightTable;
class Creature;
class EffectsHand;
class HandStates;
class HSFight;
class HSHand;
class PlayPreviews;

void JoinHandToPlayer();
// The fight screen's previews of a card play: the creatures' HUDs, the action-point bar, the
// threat display and the hand's total-effect preview.
PlayPreviews& FightScreenPreviews();
// The hand's states, as the player and the round steps ask for them.
HandStates& FightScreenHandStates();
// The hand, as the holding-state dealers and the logic effects ask for it.
HSHand& FightScreenHSHand();
// The enemies' plans, the trickster's threat and the extra dealers, as the holding-state dealers
// ask for them.
HSFight& FightScreenHSFight();
// The hand's total effect and the player's class controllers, as the card refreshers, filters
// and pool ask for them.
CardFightQueries& FightScreenCardQueries();
// The hand, its pick overlay and the player, as the creature effects and the card plug-ins ask
// for them.
EffectsHand& FightScreenEffectsHand();
ClassFightTable& FightScreenClassTable();
// Makes a card-play extra dealer by class name and runs it with its parameters for the card (or
// none) and owner; false when the class makes nothing (one warning, once per name and hook).
bool RunCardPlayExtraDealer(const std::string& cls, const std::string& params, CardV3Define* card, Creature* owner,
                            const char* hook, const char* field);
