#pragma once
// The space shown before the special ending: it fades in, lets its caller end the run, and after
// DialogDelay seconds plays the ending dialogue, once per profile; then its end callback runs and
// it hides. A dialogue already played runs the end callback right after the fade.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"

namespace eng {
class CanvasGroup;
}

class UIVoidEndingSpace : public eng::Component {
public:
    eng::Ref<eng::CanvasGroup> CG;
    float FadeInDuration = 0.5f;
    float DialogDelay = 1.5f;
    // Unscaled time at which the dialogue starts; -1 when none is pending.
    float startDialogAt = -1;
    std::string dialogKey;
    std::function<void()> onEndDo;

    void Awake() override;
    void Update() override;
    void RunFadeInThenDialog(const std::string& dialogKey, std::function<void()> onFadeEndDo,
                             std::function<void()> onEndDo);
    void OpenSpaceAndDialog();

    static void RegisterComponent();

private:
    void BuildParts();
    void EndAndHide();
};
