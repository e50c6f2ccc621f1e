#pragma once
// The fight's one-line message: refusals of card play, the full hand, the lock allowance and other
// short notices. A text at full opacity that fades out over FadeDuration once its time is up; a
// new message stops the running fade, so it always stays fully visible for its own time. The
// fade runs on the unscaled clock, so a message still goes while time stands still. The object
// stays present; only its text and its alpha group change.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"

namespace eng {
class CanvasGroup;
class Text;
}  // namespace eng

class UICardPlayTip : public eng::Component {
public:
    static constexpr float FadeDuration = 0.3f;

    // From the template (the object's alpha group and its child "Txt"); made when missing.
    eng::Ref<eng::CanvasGroup> CG;
    eng::Ref<eng::Text> Txt;
    // The running fade; none when idle.
    eng::Ref<eng::Tween> twr;

    void Awake() override;
    void ShowTip(const std::string& tip, float duration);
    // Every tween of the alpha group stopped and the message gone at once.
    void HideTip();

    // The text shown and whether it can be seen (alpha above 0).
    std::string ShownText() const;
    bool IsShowing() const;

private:
    void FindParts();
};
