#pragma once
// Puts itself in place of the card play's previews for as long as it lives: each call goes to the
// test's function for it, if set, and on to the previews that were in use (the fight screen's,
// where there is one); its end puts those back.
#include <functional>

#include "game/combatants/PlayPreviews.h"

class PreviewTap : public PlayPreviews {
public:
    std::function<void(Creature*, int hp, int def, bool dies)> onPropPreview;
    std::function<void(int cost)> onAPCost;
    std::function<void(int threat, bool takesEffect, int change, bool changeTakesEffect)> onThreat;
    std::function<void()> onHideTotalEffect;

    PreviewTap() : before_(PlayPreviews::Use(this)) {}
    PreviewTap(const PreviewTap&) = delete;
    PreviewTap& operator=(const PreviewTap&) = delete;
    ~PreviewTap() override { PlayPreviews::Use(before_); }

    void RequestHUDProps(Creature* c, bool show) override {
        if (before_) before_->RequestHUDProps(c, show);
    }
    void ShowPropPreview(Creature* c, int hp, int def, bool dies) override {
        if (onPropPreview) onPropPreview(c, hp, def, dies);
        if (before_) before_->ShowPropPreview(c, hp, def, dies);
    }
    void HidePropPreview(Creature* c) override {
        if (before_) before_->HidePropPreview(c);
    }
    void PreviewAPCost(int cost) override {
        if (onAPCost) onAPCost(cost);
        if (before_) before_->PreviewAPCost(cost);
    }
    void PreviewThreat(int threat, bool takesEffect, int change, bool changeTakesEffect) override {
        if (onThreat) onThreat(threat, takesEffect, change, changeTakesEffect);
        if (before_) before_->PreviewThreat(threat, takesEffect, change, changeTakesEffect);
    }
    void HideTotalEffectPreview() override {
        if (onHideTotalEffect) onHideTotalEffect();
        if (before_) before_->HideTotalEffectPreview();
    }

private:
    PlayPreviews* before_;
};
