/*
 * Fills the registries that the behaviour series rely on: first the effect, tile-attack and
 * action-mode components and the holding states, then the act kinds by name, and last the
 * walk-and-attack enemies. Each act kind is entered in ObjectMaker under the common base
 * ActorActSeries, so code that asks by name needs to know only that base.
 */
#include "game/behaviour_series/BehaviourSeriesTables.h"

#include "game/behaviour_series/AAS_Burrowing.h"
#include "game/behaviour_series/AAS_CardPathMoveAttacks.h"
#include "game/behaviour_series/AAS_EnemyFlyAttacks.h"
#include "game/behaviour_series/AAS_ForcedPathMoves.h"
#include "game/behaviour_series/AAS_MvAP_BeBlowAway.h"
#include "game/behaviour_series/AAS_Swoops.h"
#include "game/behaviour_series/AAS_ThrowJumpPushDrag.h"
#include "game/behaviour_series/ActionModeCtrlr.h"
#include "game/behaviour_series/ActorHoldingState.h"
#include "game/behaviour_series/BehaviorFX.h"
#include "game/behaviour_series/TileAttackLauncher.h"
#include "game/behaviour_series/WalkNAttackKinds.h"
#include "game/cards/CardV3Actuator.h"
#include "game/core/ObjectMaker.h"

void RegisterBehaviourSeriesTables() {
    BehaviorFX::RegisterComponent();
    TileAttackLauncher::RegisterComponents();
    ActionModeView::RegisterComponents();
    // Holding states have their own registration function, so a new state kind is added there and
    // not in the list below.
    ActorHoldingStates::Register();
    // The string is the key and the second template argument is the class behind it. The compiler
    // does not compare the two, so renaming a class leaves its key as it was, and a mistyped key
    // shows up only when the name is looked up at run time.
    ObjectMaker::Register<ActorActSeries, AAS_MvAP_BeBlowAway>("AAS_MvAP_BeBlowAway");
    ObjectMaker::Register<ActorActSeries, AAS_MvAP_Pull>("AAS_MvAP_Pull");
    ObjectMaker::Register<ActorActSeries, AAS_BeOverarmThrow>("AAS_BeOverarmThrow");
    ObjectMaker::Register<ActorActSeries, AAS_BeThrowOut>("AAS_BeThrowOut");
    ObjectMaker::Register<ActorActSeries, AAS_JumpInPlace>("AAS_JumpInPlace");
    ObjectMaker::Register<ActorActSeries, AAS_JumpKillSelfAtt>("AAS_JumpKillSelfAtt");
    ObjectMaker::Register<ActorActSeries, AAS_BePushedStrong>("AAS_BePushedStrong");
    ObjectMaker::Register<ActorActSeries, AAS_DragAlongDirection>("AAS_DragAlongDirection");
    ObjectMaker::Register<ActorActSeries, AAS_Empty>("AAS_Empty");
    // Each variant has a key of its own, even where names differ by a suffix, as with
    // AAS_MvAP_RaidSlashAttack and AAS_MvAP_RaidSlashAttackX. A new variant needs its own line
    // here and its header included above.
    ObjectMaker::Register<ActorActSeries, AAS_MvAP_ChargeMoveAttack>("AAS_MvAP_ChargeMoveAttack");
    ObjectMaker::Register<ActorActSeries, AAS_MvAP_RaidSlashAttack>("AAS_MvAP_RaidSlashAttack");
    ObjectMaker::Register<ActorActSeries, AAS_MvAP_RaidSlashAttackX>("AAS_MvAP_RaidSlashAttackX");
    ObjectMaker::Register<ActorActSeries, AAS_MvAP_JumpSlash>("AAS_MvAP_JumpSlash");
    ObjectMaker::Register<ActorActSeries, AAS_MvAP_DiagonalJump>("AAS_MvAP_DiagonalJump");
    ObjectMaker::Register<ActorActSeries, AAS_MvAP_FlashToBack>("AAS_MvAP_FlashToBack");
    ObjectMaker::Register<ActorActSeries, AAS_MvAP_FlashToFront>("AAS_MvAP_FlashToFront");
    ObjectMaker::Register<ActorActSeries, AAS_MvAP_Swooping>("AAS_MvAP_Swooping");
    ObjectMaker::Register<ActorActSeries, AAS_MvAP_SwoopingBoss>("AAS_MvAP_SwoopingBoss");
    ObjectMaker::Register<ActorActSeries, AAS_MvAP_SwoopingPlayer>("AAS_MvAP_SwoopingPlayer");
    ObjectMaker::Register<ActorActSeries, AAS_AttAndGoUnderground>("AAS_AttAndGoUnderground");
    ObjectMaker::Register<ActorActSeries, AAS_BurrowOutUseCard>("AAS_BurrowOutUseCard");
    ObjectMaker::Register<ActorActSeries, AAS_DrillOutAttack>("AAS_DrillOutAttack");
    ObjectMaker::Register<ActorActSeries, AAS_MvAP_DarkKnightFlyAttack>("AAS_MvAP_DarkKnightFlyAttack");
    ObjectMaker::Register<ActorActSeries, AAS_MvAP_EnemyFlyAttack>("AAS_MvAP_EnemyFlyAttack");
    ObjectMaker::Register<ActorActSeries, AAS_MvAP_BewitchingMove>("AAS_MvAP_BewitchingMove");
    ObjectMaker::Register<ActorActSeries, AAS_MvAP_ScardMove>("AAS_MvAP_ScardMove");
    ObjectMaker::Register<ActorActSeries, AAS_MvAP_IgnoreObstacle>("AAS_MvAP_IgnoreObstacle");
    ObjectMaker::Register<ActorActSeries, AAS_MvAP_DashAndHit>("AAS_MvAP_DashAndHit");
    // The walk-and-attack enemies.
    RegisterWalkNAttackComponents();
}
