#pragma once
// The screens and dialogs at the end of a fight, as the stage opens them when its end-screen
// hooks are unset. The award screen opens the fight-won panel and an escape returns to the path
// map; the death and easy-mode ends and the confirm dialog use the canvas's screens, and where a
// canvas lacks one (a bare canvas under test) the run ends, or the question counts as
// cancelled; the fight reset ends the run for a reset and loads the interrupted run again, which
// restarts the fight from its saved start.
#include <functional>
#include <string>

class StageCtrl;

struct FightEndScreens {
    // Opens the fight-won panel "UIPanelLevelComplete" (its awards pay the stage's money records).
    static void OpenAwardScreen(StageCtrl& stage);
    // UIPanelLevelComplete::RiseCurtainAndReturnToPathMap, with or without the panel; nothing
    // paid.
    static void RiseCurtainAndReturnToPathMap();
    // The canvas's death screen; without one the run ends in defeat and the title opens.
    static void CheckOnDeathStoryAndOpenRun();
    // UIPanelGamePlay::ResetFightInvoke: uses one reset and restarts the fight.
    static void ResetFightInvoke();
    // The confirm dialog of the canvas; without one the question counts as cancelled.
    static void AskConfirm(const std::string& text, std::function<void()> onConfirm, std::function<void()> onCancel);
    // The end of the tutorial fight: the stage ends and the profile marks the tutorial done.
    static void EndTutorialFight();
    // Stops the music and opens "UIPanelEasyModeFinish"; without the panel the run closes as
    // passed and the title opens.
    static void OpenEasyModeFinish();
    // The run-closing steps of an ending: the run ends as passed and its file is removed; the
    // ending's screens open the title afterwards.
    static void CloseRunAsPassed();
};
