#pragma once
// The result of a run lost: opening it ends the run as a defeat (once: a panel opened again
// without a run playing counts nothing), removes the interrupted run's file and shows what the
// run reached, marking new records of the profile. Its buttons go to the title, to a new run or
// show the run's deck.
#include "game/ui_kit/UIPanel.h"

namespace eng {
class Text;
class Image;
}  // namespace eng
class GameSessionData;

class UIPanelGameOver : public UIPanel {
public:
    eng::Ref<eng::GameObject> CharDispParent;
    eng::Ref<eng::Text> TxtCharName, TxtGoldLeft, TxtMaxHP, TxtPlayTime, TxtPassedNode, TxtKillAmt, TxtMaxDmgOneTurn,
        TxtTotalGold, TxtRounds, TxtOrbs, TxtKilledTimes, TxtKilledBy;
    eng::Ref<eng::GameObject> ItemListParent, LAListParent;
    eng::Ref<eng::GameObject> GONewRecKillAmt, GONewRecMaxDmgOneTurn, GONewRecTotalGold, GONewRecSoulOrbs;
    eng::Ref<eng::GameObject> GOKilledByArea;
    eng::Ref<eng::Image> ImgKilledBy;

    void Awake() override;
    void OnEnable() override;
    void DispResult();
    void ShowCardDeck();
    void RestartGame();
    void DoRestartGame();
    void ReturnToMainPanel();
    void DoReturnToMainPanel();

    // "m w_minute s w_seconds" of a play time, rounded half to even to whole seconds.
    static std::string PlayTimeText(float seconds);

    static void RegisterComponent();

private:
    void BuildParts();
};
