#pragma once
// The fight screen's floating tips that the grid's things, the creatures and the rules above them
// raise: a text tip at a world position, the same starting to rise later, the HP regeneration and
// maximum-HP loss numbers, and the "+n" pop over the player for what it received (0 soul orbs,
// 1 money, 2 fragments). The fight screen implements it and game/boot sets it; with none set, a
// tip shows nothing, so a fight runs without a screen and tests record what they need.
#include <string>

#include "engine/core/Math.h"
#include "game/core/WiredInterface.h"

class FightTips : public WiredInterface<FightTips> {
public:
    virtual ~FightTips() = default;
    virtual void TextTip(const std::string& /*text*/, eng::Vec2 /*pos*/, eng::Color /*color*/) {}
    // Rises after 1.2 s instead of 0.6 s; a plain tip where the screen has no later one.
    virtual void DelayedTextTip(const std::string& text, eng::Vec2 pos, eng::Color color) {
        TextTip(text, pos, color);
    }
    // Where the screen has no number tips, each is a plain coloured text tip.
    virtual void HPRegenTip(int gain, eng::Vec2 pos) { TextTip("+" + std::to_string(gain), pos, {0.3f, 1, 0.3f, 1}); }
    virtual void HPMaxLossTip(int taken, eng::Vec2 pos) {
        TextTip("-" + std::to_string(taken), pos, {0.8f, 0.3f, 1, 1});
    }
    virtual void DropReceive(int /*kind*/, int /*amt*/) {}
    // The kill tip with the money it gave, at a world position (the ultra star eaten at turn end);
    // a plain white text tip "text +money" where the screen has none.
    virtual void EnvKillTip(const std::string& text, int money, eng::Vec2 pos) {
        TextTip(text + " +" + std::to_string(money), pos, {1, 1, 1, 1});
    }
};
