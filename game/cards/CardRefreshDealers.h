#pragma once
// The card refreshers: the 66 `CardRfshDlr_` classes a card names in
// OvCardPlayMethod.CardRefresherDealer. Each recomputes some of its card's values from the live
// fight while the card is in a hand (its card drives it: CardV3Define::DealOvCardRefresh and
// friends); what it writes is what the card shows and plays with.
//
// Four patterns: direct (the target field is written on every call), kept addition (one keyed
// addition record made on the first call and changed in place afterwards), new addition on
// condition (a fresh record under the key each call, or the key removed) and captured start value
// (the damage the card had at the first call, written relative to it).
//
// Every member changes nothing when the record it writes is missing on the card, when the owner
// it reads is missing or of the wrong kind, or when the fight it needs is not there. Integer
// divisions truncate and a divisor of 0 gives 0; rounded percentages are single precision, half
// to even. A parameter part that is not an integer logs one warning naming the member and the
// text, and the member keeps the values it had.
//
// The hand, the selection and the player's class controllers are reached through
// CardFightQueries; the floor things through the stage's grid.

// The family's table, called at start-up (RegisterCardTables).
void RegisterCardRefreshDealers();
