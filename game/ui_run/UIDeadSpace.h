#pragma once
// The death screen. After a defeat it chooses the death story that is due ("Die_" + the
// profile's death-story index + 1, after 600 s of play and only while the dark mage was never
// met); with one it fades in a dark space with the character, plays the story and goes on, and
// without one it goes on at once to the unlock step and the game-over result. The index advances
// only when a story was played to its end.
#include <functional>
#include <string>

#include "game/ui_kit/UIPanel.h"

namespace eng {
class CanvasGroup;
class Image;
}  // namespace eng
class Simple2DAnimator;

class UIDeadSpace : public UIPanel {
public:
    eng::Ref<eng::CanvasGroup> CG;
    float BGFadeDuration = 1;
    eng::Ref<eng::Image> ImgPlayer;
    eng::Ref<Simple2DAnimator> SAnim;
    float PlayerFadeDuration = 1;
    // Empty when no story is due.
    std::string storyBunchKey;
    bool shouldAddIdx = false;

    void Awake() override;
    void CheckOnDeathStoryAndOpenRun();
    void CheckAndGenStoryBunchKey();
    void OpenRun(std::function<void()> onAnimEndRun);
    void PlayOnDeathStory();
    void GoNextPanel();

    static void RegisterComponent();
    // The figure, its animator and the background; the character choice sets the animator to
    // the chosen character before the panel was ever opened.
    void BuildParts();
};
