#pragma once
// The circle transition into and out of a fight: a black world-space cover with a round hole
// that shrinks onto a point (closing) or grows from one (opening). It runs on the unscaled clock,
// so it also completes while game time stands still, and blocks interface input while it runs.
// The hole is the mask's rectangle cut out of the cover, filled with a black square that has a
// clear disc in it, both scaled with the mask.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Tween.h"
#include "game/core/SceneSingleton.h"

class FightSceneSwitcherCircle : public SceneSingleton<FightSceneSwitcherCircle> {
public:
    eng::Vec2 AnimFadeInScaleFromTo{13, 0};
    eng::Vec2 AnimFadeOutScaleFromTo{0, 15};
    float FadeInDuration = 1;
    float FadeOutDuration = 1;
    eng::Ref<eng::GameObject> DispParent;
    eng::Ref<eng::GameObject> SRBlack;
    eng::Ref<eng::GameObject> TheMask;
    std::function<void()> onAnimEndDo;

    // Closes the screen onto circleMoveTo; onEndDo (may be empty) runs once the screen is black,
    // before interface input is free again.
    void FadeIn(eng::Vec2 circleMoveTo, std::function<void()> onEndDo);
    // Opens the screen from circleStartAt; at the end onEndDo runs and everything is hidden.
    void FadeOut(eng::Vec2 circleStartAt, std::function<void()> onEndDo);
    // Hides the mask, the cover and the display at once.
    void CloseDisp();

    // A closing or opening is under way.
    bool IsRunning() const;

    void Awake() override;

private:
    void BuildDisp();
    // Stores the callback (one warning when it replaces a waiting one) and shows the cover.
    void BeginFade(std::function<void()> onEndDo, const char* what);
    // The hole's scale tween on the unscaled clock; its end finishes the fade.
    eng::Tween* ScaleMaskTo(float to, float duration, bool opening);
    // Hides the mask, runs the stored callback, frees input; an opening also hides everything.
    void EndFade(bool opening);
    void SetMaskScale(float s);
    float MaskScale() const;
    static void SetBlocker(bool on);

    std::vector<eng::Ref<eng::Tween>> running_;
};
