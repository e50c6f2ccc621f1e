#pragma once
// The fight panel: the hand and its play, the HUD and the top bar, the floating feedback over the
// board, the weather's banner and grid tip, and the side displays a fight opens.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Crdnt.h"
#include "game/core/FiniteStateMachine.h"
#include "game/map/StageKinds.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_fight/hand/UICardPlayCtrlV3.h"
#include "game/ui_fight/panel/ActorHUDCtrl.h"
#include "game/ui_fight/panel/FightDisplays.h"
#include "game/ui_fight/panel/FightPrompts.h"
#include "game/ui_fight/panel/FloatingTips.h"
#include "game/ui_fight/panel/GridOptions.h"
#include "game/ui_fight/panel/WordPops.h"
#include "game/ui_fight/panel/HSLists.h"
#include "game/ui_fight/panel/PlayerActTips.h"
#include "game/ui_fight/panel/TileDetailInfoCtrl.h"
#include "game/ui_fight/panel/UIEnemyDetail.h"
#include "game/ui_fight/panel/UIStageActorHUDCtrl.h"
#include "game/ui_fight/panel/UIWeatherTips.h"
#include "game/ui_kit/Buttons.h"
#include "game/ui_kit/UIPanel.h"

class Enemy;
class CardV3Define;
class UICardPickCtrlUtil;
class UICardInputTipCtrl;
class UIItemV3UsageCtrl;
namespace eng {
class Text;
class Button;
}  // namespace eng


class Player;

// The fight screen: open while a fight runs. It holds every widget of the fight screen, owns the
// buttons for ending the round, undoing the walk, rotating the map, hover mode, speed and fight
// reset, reads the keyboard shortcuts (first key of E, Q, Escape, R, X, C, F, Space, 1..9, 0 that
// is down decides the frame), and switches widget groups between choosing the start cell and
// play. Buttons answer touch and mouse alike; the layout is built in code when the template
// gives none.
class UIPanelGamePlay : public UIPanel {
public:
    eng::Ref<UIRoundTip> RoundTip;
    eng::Ref<eng::Text> TxtRoundNum;
    eng::Ref<UIStageActorHUDCtrl> StageActorHUDCtrl;
    eng::Ref<eng::Button> BtnReset, BtnRotateClockwise, BtnRotateCounterclockwise, BtnHoverMode, BtnEndPlayerRound,
        BtnResetMove;
    eng::Ref<eng::Text> TxtResetTimes, WalkStepPoint;
    eng::Ref<eng::GameObject> TempRunInStageParent, TxtDescTipParent, ImgHoverMode, ImgHoverModeActive;
    eng::Ref<UIPlayerTopPropCtrl> PlayerTopPropCtrl;
    eng::Ref<UIAPDispCtrl> PlayerAPBar;
    eng::Ref<UIThreatDispCtrl> PlayerThreatDisp;
    eng::Ref<UICardPlayCtrlV3> CardPlayCtrl;
    eng::Ref<ButtonLongpress> BtnEndPlayerRoundLongpress;
    eng::Ref<UIGameSpeedBtn> GameSpeedBtn;
    // The card pick overlay (closed until a pick is asked for).
    eng::Ref<UICardPickCtrlUtil> CardPickCtrlUtil;
    // Cards travelling between a cell, the table's piles and the floor.
    eng::Ref<UICardInputTipCtrl> CardInputTipCtrl;
    // The item bar and its use tip.
    eng::Ref<UIItemV3UsageCtrl> ItemUsageCtrl;
    std::vector<eng::Ref<eng::GameObject>> GOListHideOnPlayStart, GOListShowOnPlayStart, GOListHideOnPlayerSetPos,
        GOListShowOnPlayerSetPos;
    bool doNotShowResetMoveBtn = false;
    // The prompt while the start cell is chosen, and the tip while a second tap would play.
    eng::Ref<eng::GameObject> StartCellPrompt;
    eng::Ref<UITapAgainTip> TapAgainTip;

    // The floating feedback over the board.
    eng::Ref<UITxtTipCtrl> TxtTipCtrl;
    eng::Ref<UIDamageTipCtrl> DamageTipCtrl;
    eng::Ref<UIDropReceiveTipCtrl> DropReceiveTipCtrl;
    eng::Ref<UIMoneyDropTipCtrl> MoneyDropTipCtrl;
    // The talk bubble over a creature and the arrival bubbles.
    eng::Ref<UIActorWordPopCtrl> ActorWordPopCtrl;
    eng::Ref<UIActorSpawnWordPopCtrl> ActorSpawnWordPopCtrl;
    // Multi-kill, kill-count and environment-kill tips.
    eng::Ref<UIPlayerActTipCtrl> PlayerActTipCtrl;
    // The weather's tip over the grid (its warned cells) and its banner.
    eng::Ref<UIWeatherAboutGridTip> WeatherGridTip;
    eng::Ref<UIWeatherTip> WeatherTip;
    // What is on the hovered cell, the enemy detail panel and the hint pad that opens it.
    eng::Ref<TileDetailInfoCtrl> TileDetailCtrl;
    eng::Ref<UIEnemyDetail> EnemyDetail;
    eng::Ref<UIEnemyDetailPad> EnemyDetailPad;
    // The top bar's list of the player's states, and the pad its hover pops up.
    eng::Ref<HSListCtrl> PlayerHSList;
    eng::Ref<UIPlayerHSListPad> PlayerHSListPad;
    // Side parts whose being shown keeps a tap beside the board from dropping the selection.
    eng::Ref<eng::GameObject> TricksterEditTrapPanel;
    eng::Ref<eng::GameObject> TricksterNaturePwr;
    eng::Ref<eng::GameObject> TricksterTriggerDirectional;
    eng::Ref<UIGridOptions> GridOptions;
    // The extra tutorial tips the stage opens.
    eng::Ref<ExtraTutCtrl> ExtraTut;
    eng::Ref<eng::GameObject> ChargePileUpgradeCtrl;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    // The fight's reset: the hand, the ability count and the tile detail.
    void ResetBeforePlay();
    // The displays beside the board (enemy detail, card list, card pick, charge-pile upgrade,
    // the trickster's three menus, grid options, extra tutorial tips) are hidden.
    void HideSideDisplays();
    // The top bar's count of ability cards played.
    void RefreshAbilityAmt();
    void ShowAsPlayerSetPosToStart();
    void ShowOnPlayStart();
    void RefreshRoundNum();
    void RefreshAllPropThings();
    void RefreshPlayerProp();
    void RefreshEndTurnBtnType();
    void HideEndTurnIfNotSetStartPos();
    // A card pick or the list picker is open: a card's play waits on it.
    bool PickPending() const;
    void RefreshPlaySpeed();
    // With a fight and its grid, flips the grid's hover mode; nothing otherwise.
    void SwitchHoverMode();
    // Leaves the grid's hover mode when a fight's grid is in it.
    void CancelHoverMode();
    void CheckAndEndPlayerRound();
    void EndPlayerRoundStep();
    void CheckAndRunReset();
    void RunResetFight() { RunReset(true); }
    void RunResetFightOnDefeated() { RunReset(false); }
    void ResetFightInvoke();
    void ResetMove();
    void RotateMapClockwise();
    void RotateMapCounterclockwise();
    void SwitchFTPlaySpeed();
    void OpenPause();
    // Escape in a fight: the pause, unless a pick a card's play waits on is open. The canvas's
    // key shortcuts call it, so one reader of Escape both opens and closes the pause.
    void OpenPauseByKey() {
        if (!PickPending()) OpenPause();
    }

    // The tutorial step numbers the panel reacts to.
    static constexpr int kTutTipNoAPEndTurn = 27, kTutRound2EndTurn = 38, kTutFinish = 45;
    // Whether the trickster's threat will take effect: some tier's value has been reached.
    static bool TricksterWillTakeEffect(Player& player);

private:
    void RefreshButtons();
    void ReadShortcuts();
    void RunReset(bool saveStat);
    // The reset's work once the circle has closed.
    void ResetWhenClosed(bool saveStat);
    bool isPlayerStep() const;
    eng::Routine RestartAfterReset();
    // The player's property changes refresh the action points, threat and walk steps at once.
    void HandlePlayerSomePropChanged() { RefreshPlayerProp(); }
    void ListenToPlayer(Player* player);
    void StopListeningToPlayer();
    int languageListener = 0;
    eng::Ref<Player> propListenedPlayer;
    int propListenId = 0;
};
