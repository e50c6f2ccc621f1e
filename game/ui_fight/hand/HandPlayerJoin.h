#pragma once
// Sets the player's hooks that reach the fight's hand (its state changes and card lists).
void JoinHandToPlayer();
