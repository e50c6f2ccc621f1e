#pragma once
// Puts itself in place of the fight screen's floating tips for as long as it lives: each text tip
// (and each tip that falls back to one) goes to the test's function; its end puts back the tips
// that were in use.
#include <functional>
#include <string>

#include "game/map/FightTips.h"

class TipTap : public FightTips {
public:
    std::function<void(const std::string& text, eng::Vec2 pos, eng::Color color)> onText;

    TipTap() : before_(FightTips::Use(this)) {}
    TipTap(const TipTap&) = delete;
    TipTap& operator=(const TipTap&) = delete;
    ~TipTap() override { FightTips::Use(before_); }

    void TextTip(const std::string& text, eng::Vec2 pos, eng::Color color) override {
        if (onText) onText(text, pos, color);
    }

private:
    FightTips* before_;
};
