#pragma once
// What the round loop and its enemy steps ask of folders built later: the enemies' round banner
// (the fight screen's), whether a panel or overlay waits for the player's choice, whether a
// global behaviour session runs and the tutorial. The fight screen implements it and game/boot
// sets it; with none set the banner ends at once, nothing waits or runs and the tutorial takes
// nothing. Only the banner is brought today: the other answers are the seams the behaviour
// sessions and the tutorial run fill, and tests set them.
#include <functional>
#include <string>

#include "game/core/Crdnt.h"
#include "game/core/WiredInterface.h"
#include "game/map/StageKinds.h"

// Where the word pop of a born tip is placed, by the same numbers as the born styles.
struct SpawnWordPopPos {
    enum class EPopPosType { MapEdge8Pos = 0, HideOutOft = 1, FloorBreak = 2, SPDebut = 3 };
};

class RoundServices : public WiredInterface<RoundServices> {
public:
    virtual ~RoundServices() = default;
    // The enemies' round banner; calls back once when it has finished.
    virtual void ShowEnemyRoundTip(std::function<void()> onTipEnd) {
        if (onTipEnd) onTipEnd();
    }
    // The fight screen's round number and property displays after the round changed.
    virtual void RefreshRoundDisplays(int /*roundNum*/) {}
    // A panel or overlay waits for the player's choice (the card-pick overlay, menus, dialogs);
    // panels that stop time count without it.
    virtual bool IsWaitingForPlayer() { return false; }
    // A global behaviour session runs (ActorBehaviorMGR.CurrentSession).
    virtual bool IsBehaviorSessionRunning() { return false; }
    // The tutorial holds the loop after the enemies' round: true when it took over (closed its
    // tips and went on a step).
    virtual bool TutorialTakesAfterEnemyStep() { return false; }
    // The fight screen's born warning for the cell after delay seconds
    // (UIActorSpawnWordPopCtrl::ShowTalkWord); an empty word at the map edge takes a default word
    // there. Unset, nothing shows.
    virtual void ShowSpawnWord(::Crdnt, const std::string& /*word*/, float /*delay*/, SpawnWordPopPos::EPopPosType) {}
    // The fight screen's extra tutorial overlay opens the tip named goName (ExtraTutCtrl::OpenTip).
    // Unset, nothing shows.
    virtual void OpenExtraTip(const std::string& /*goName*/) {}
    // The banner of the weather a fight starts under (UIWeatherTip). Unset, nothing shows.
    virtual void ShowWeatherTip(StageKinds::EWeather) {}
};
