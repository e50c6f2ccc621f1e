#pragma once
// The story panel: plays one slide show page by page, a picture (faded in when it changes) and a
// text (faded in on every page). A page goes on by a left-button release, the end of a touch, or
// AutoNextDuration seconds without either; a release counts only after a press while the show
// plays. Escape or the skip button ends the whole show. The end callback runs once, before the
// panel resets and closes; taps after the end do nothing.
#include <functional>
#include <optional>

#include "engine/core/Math.h"
#include "game/run/StoryPPTConfSO.h"
#include "game/ui_kit/UIPanel.h"

namespace eng {
class Image;
class Text;
class Tween;
}  // namespace eng

class UIPanelStory : public UIPanel {
public:
    eng::Ref<eng::Image> Img;
    eng::Ref<eng::GameObject> TxtWithBGTrans;
    eng::Ref<eng::Text> Txt;
    float ImageFadeDuration = 0.5f;
    float TxtFadeDuration = 0.3f;
    float AutoNextDuration = 8;
    // Where the text block sits on pages with a picture; taken from the layout on first use.
    eng::Vec2 txtInitPos{};
    std::function<void()> onPPTFinishDo;
    std::optional<StoryPPT> currPPT;
    // -1 before the first page, -999 after the end.
    int pageIdx = -1;
    float autoGoNextAt = -1;

    void Awake() override;
    void Update() override;

    void PlayStoryPPT(const StoryPPT& ppt, std::function<void()> onFinish);
    void PlayNextPage();
    void OnPPTFinish();
    // The skip button.
    void SkipPlay();

    static void RegisterComponent();

private:
    void BuildParts();
    eng::Ref<eng::Tween> imgTween, txtTween;
    bool pressSeen_ = false;
};
