#pragma once
// The story-dialogue player. Until the dialogue screen lands every bunch ends at once, so a
// caller waiting on it always goes on.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"

class UIDialogCtrl : public eng::Component {
public:
    // Plays the bunch of that key and calls `onBunchFinishDo` exactly once when it ends.
    void StartDialogueBunch(const std::string& bunchKey, std::function<void()> onBunchFinishDo);
    // The canvas's player, or a call back at once when the canvas has none.
    static void StartOnCanvas(const std::string& bunchKey, std::function<void()> onBunchFinishDo);
};
