#pragma once
// The character choice: the class page, then the character page, and the run start with easy
// mode, the ladder level, the ladder's starting penalties and the chaos options.
#include <string>

#include "game/ui_kit/UIPanel.h"
#include "game/ui_menus/UIPanelCover.h"

class UIChooseMainClass;
class UIChooseSubClass;
class GameSessionData;

class UIPanelChooseCharactor : public UIPanel {
public:
    eng::Ref<UIChooseMainClass> ChooseMainClass;
    eng::Ref<UIChooseSubClass> ChooseSubClass;

    void OnEnable() override;
    void ShowSelectMainClass();
    void BackToCoverPanelOrSoulOrbShop();
    void TryStartOrOpenDifficultyCtrl();
    void ConfirmCharacter();

    // The run start's changes to a fresh run state: easy mode or the ladder level, the
    // ladder's burden cards and HP loss, then the chaos options.
    static void ApplyRunStartChoices(GameSessionData& sess, bool easyMode);
};

// Builds the character choice panel, and under the canvas what it and the title reach when the
// canvas has none: the difficulty ladder panel and the death screen with its animator,
// before its overlays.
class UIGameCanvas;
void BuildMenuScreens(eng::GameObject* canvasGo, UIGameCanvas& canvas);

// One-frame animations of every character: its key (chosen) and key + "_static" (not chosen),
// from "Sprites/UI/CharactorChoose/".
class Simple2DAnimator;
void FillCharactorAnims(Simple2DAnimator& animator);
// The death screen's animator shows the run's character (no restart).
void PlayDeadSpaceAnim(const std::string& charactorKey);
