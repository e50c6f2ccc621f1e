#pragma once
// Joins the fight's hand and the player: the player's hand hooks (state changes, card lists, the
// flight of a play, tips), the hand's hooks on the player and the card plug-ins' resume and tip.
void JoinHandToPlayer();
