#pragma once
// The overlay the scripted tutorial drives: a full-screen input blocker, the move marker, the
// card tip closed by its button, the named tips (one child of TipGOParent per tutorial step that
// opens one) and a layer above the blocker for the hand cards' full display. It comes from the
// template "Prefabs/UI/UITutorialMonitor"; a tip's "BtnContinue" is its continue control.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

#include "game/core/Crdnt.h"

class PlayerRunServices;

// The move marker of the overlay: it stands over its cell of the fight's grid every frame.
class UITutorialMoveMarker : public eng::Component {
public:
    ::Crdnt Cell{6, 4};
    void LateUpdate() override;
};

class UITutorialMonitor : public eng::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/UITutorialMonitor";

    eng::Ref<eng::GameObject> ImgNoActModel;
    eng::Ref<eng::GameObject> MovePosTipGO;
    eng::Ref<eng::GameObject> CardTipGO;
    eng::Ref<eng::GameObject> TipGOParent;
    eng::Ref<eng::GameObject> FullCardParent;

    void Awake() override;
    void Update() override;

    // Shows the overlay with everything on it hidden.
    void Init();
    // Hides the overlay and everything on it (a run's end).
    void Hide();
    void CloseAllTip();
    void SetNoAct(bool noAct);
    // Shows the tip of that name alone; without it, an error line, the shown tips stay and none.
    eng::GameObject* FindAndOpenGO(const std::string& name);
    static void CloseAllChildGO(eng::GameObject* parent);
    static void CloseAllGO(const std::vector<eng::GameObject*>& gos);
    void GoNextTutorialStep();
    // Hides the card tip; at the step UICardDetail the tutorial goes on.
    void CloseCardTip();
    void ChangeHandCardFullParent();
    void ResumeHandCardFullParent();

    static void RegisterComponent();
    // The canvas's overlay, made from the template once; none when the template or the
    // component is missing.
    static UITutorialMonitor* AddToCanvas(eng::GameObject* canvasGo);

private:
    void FindParts();
    void HideParts();
};

// What the player, the round loop and the fight screen ask of the running tutorial (game/boot
// sets it).
PlayerRunServices& TutorialRunServices();
