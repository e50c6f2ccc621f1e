#pragma once
// Return and Escape on the screens of the game canvas: the topmost screen that is shown takes
// the key, so a press that closes one screen is not handed on to the screen below it.
//   confirm dialog: Return confirms, Escape cancels;
//   pause: Escape closes it;
//   dialogue: Return goes on, as a tap does;
//   fight: Escape opens the pause (not under a pick a card's play waits on);
//   path map (nothing over it): Escape opens the pause;
//   title menu: Return starts (Continue when offered, else New Game).
// The fight's other keys (digits, F, Q, E, R, X, C) are read by the fight screen.
#include "engine/core/GameObject.h"

class UIKeyShortcuts : public eng::Component {
public:
    void Update() override;
};
