#pragma once
// Joins the fight's hand to the class controllers: the trickster reaches the draw and discard
// piles, redraws the hand and refreshes the selection's total effect through it (defined with
// the hand's other joins in HandPlayerJoin.cpp).
void JoinHandToClassCtrls();
