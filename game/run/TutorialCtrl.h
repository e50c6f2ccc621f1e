#pragma once
// The scripted first fight of a profile that never finished it: 46 steps, each set up once when
// the step is entered (the tutorial stage, dialogues, the overlay's tips, what input is open)
// and left when a dialogue ends, after a delay, when the player did what the step asks (the
// per-frame check or a part of the fight that reports it) or by an overlay's continue control.
// It lives on the run controller's object, kept in NormalModeCtrl.TutCtrl, from the tutorial's
// start until the path map after the tutorial fight is built; while it exists every other part
// treats the fight as the tutorial.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

class TutorialCtrl : public eng::Component {
public:
    enum class ESteps {
        NotStart = 0,
        StartTutorialStage,
        Dialog1,
        EnemyCome,
        Dialog2,
        TipTileInfo,
        TipEnemyPlan,
        TipRightClickEnemy,
        ViewEnemyDetail,
        Dialog2x,
        GetCardAnim,
        PlayerRound1DrawCard,
        Dialog3,
        StartCardPlayMode,
        TipMoveMode,
        TipStepPos,
        TipMoveToPos,
        Wait1,
        Dialog4,
        TipAP,
        UICardDetail,
        TipLongPressCardDetail,
        TipSelectDefCards,
        TipUseDefCards,
        TipMultiCardsPlay,
        TipSelectAttCards,
        TipUseAttCards,
        TipNoAPEndTurn,
        TipDiscardCardsEndTurn,
        WaitBeforePlayerRound,
        Dialog5,
        PlayerRound2,
        Dialog6,
        TipSelect3AttCards,
        TipExtraAtt,
        TipLAPos,
        TipUse3AttCards,
        Dialog7,
        Round2EndTurn,
        WaitBeforePlayerRound3,
        Dialog8,
        TipItemPos,
        TipUseApple,
        Dialog9,
        TipKillAndFinish,
        Finish = 45,
    };
    static const char* StepName(ESteps step);

    int stepIdx = 0;
    std::vector<ESteps> StepList;
    bool hasChangeStepThisFrame = false;

    // Every step in ascending order; the step is NotStart.
    void Init();
    ESteps GetCurrStep() const;
    // One step forward and its set-up; a second change before the next per-frame check is
    // logged and dropped. Nothing past Finish.
    void GoNextStep();
    void DelayAndGoNextStep(float delay);
    // The end callback of every tutorial dialogue: the next step one frame later.
    void GoNextStepNextFrame();
    void SetMustChangeStepNow() { hasChangeStepThisFrame = false; }
    void DealBeforeStepChange() {}
    void DealAfterStepChange() {}
    void DelayBornEnemy();
    void HoverToEnemy();

    void Update() override;

    // The running run's tutorial, or none.
    static TutorialCtrl* OfRun();

private:
    void SetUpStep(ESteps step);
    void StartTutorialStage();
    void StartDialog(const std::string& key);
    void OpenTip(const std::string& name);
    void CheckMoveToPos();
    // The tutorial cannot go on (no stage, no skeleton): the profile is marked as done and the
    // chapter's path map is built.
    void GiveUp(const std::string& why);
};
