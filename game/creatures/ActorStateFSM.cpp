/*
 * Carries an announced attack from its warning to its release. Enter starts the shake, draws the
 * warned cells and ends the holder's turn; Execute later stops the shake and runs the held act,
 * whose end call takes the holder out of the state; Exit clears the view, the listeners and Param.
 * Param must therefore be set before Enter and stay set until Exit. The warning view is rebuilt
 * whole, never edited, whenever a listened event arrives.
 */
#include "game/creatures/ActorStateFSM.h"

#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/render/Renderer.h"
#include "game/behaviour_series/ActionModeCtrlr.h"
#include "game/core/EventManager.h"
#include "game/core/SimpleGlobal2DAnimator.h"
#include "game/creatures/Creature.h"
#include "game/map/FightContext.h"
#include "game/map/Map64Ctrl.h"

namespace {
constexpr const char* kNoParam = "未设置hold参数！";
}

ActorStateHoldThenRelease::~ActorStateHoldThenRelease() {
    *alive = false;
    // The flag is already false here, so a callback that still fires finds it so and leaves this
    // state alone.
    StopListening();
}

void ActorStateHoldThenRelease::Enter(Creature* entity) {
    lastEntity = entity;
    lastUseEntity = entity;
    // Without Param there is nothing to hold, so the creature is sent back to the normal state
    // before any shake, view or listener is set up.
    if (!Param) {
        eng::Log::Error(kNoParam);
        if (entity && entity->StateFSM) entity->StateFSM->ChangeState("ActorStateNormal", true);
        return;
    }
    if (!entity) return;
    if (entity->SR) {
        eng::Tween* t = eng::Tweens::DOShakePosition(entity->SR->gameObject(), 1.0f, {0.04f, 0.04f}, 10, 90, false);
        // The shake repeats without end, so it stops only when CleanShakeAnim kills it.
        if (t) t->SetLoops(-1, eng::LoopType::Restart);
    }
    if (!Param->HoldingSpriteAnimName.empty() && entity->SAnim)
        entity->SAnim->PlayAnimByName(Param->HoldingSpriteAnimName, false);
    RefreshActionView();
    if (Map64Ctrl* map = entity->OnGrid.Get())
        entity->ChangeFacing(map->FacingTargetCrdnt(entity->Crdnt, Param->RunAt));
    entity->SetAllActionDoneInMyTurn();
    entity->EndMyTurn();
    // Param is tested again because the calls above may run other code, and Exit resets it. The
    // listening flag keeps a second Enter from subscribing twice.
    if (Param && Param->WithRefreshView && !listening) {
        std::weak_ptr<bool> weak = alive;
        refreshCb = EventCallback(
            this, "ActorStateHoldThenRelease.RefreshActionView",
            [this, weak] {
                if (auto a = weak.lock(); a && *a) RefreshActionView();
            },
            entity);
        EventManager::StartListening("OFTDestroyed", refreshCb);
        EventManager::StartListening("OFTMoved", refreshCb);
        listening = true;
    }
}

void ActorStateHoldThenRelease::Execute(Creature* entity) {
    if (!Param) {
        eng::Log::Error(kNoParam);
        if (entity && entity->StateFSM) entity->StateFSM->ChangeState("ActorStateNormal", true);
        return;
    }
    if (!entity) return;
    CleanShakeAnim(entity);
    eng::Ref<Creature> holder = entity;
    // This copy keeps the act alive while it runs: its end call may leave the state at once, and
    // Exit then drops the reference held by Param.
    auto bs = Param->BS;
    if (!bs) {
        // Nothing to release: the holder goes on as after a released attack.
        entity->OnHoldThenReleaseStateEndDo();
        return;
    }
    const bool started = bs->RunHeldAt(entity->Crdnt, Param->RunAt, [holder] {
        if (holder) holder->OnHoldThenReleaseStateEndDo();
    });
    // A refused release never calls back: the holder goes on at once rather than stall its turn.
    if (!started) entity->OnHoldThenReleaseStateEndDo();
}

void ActorStateHoldThenRelease::Exit(Creature* entity) {
    if (entity) CleanShakeAnim(entity);
    DestroyAttWarningView();
    // This has to come before the reset below, since it reads the same flag that decided in Enter
    // whether to subscribe.
    if (Param && Param->WithRefreshView) StopListening();
    Param.reset();
}

void ActorStateHoldThenRelease::StopListening() {
    if (!listening) return;
    EventManager::StopListening("OFTDestroyed", refreshCb);
    EventManager::StopListening("OFTMoved", refreshCb);
    listening = false;
}

// The entity must not be null; both callers check it first. Killing the tween can leave the sprite
// at a shaken offset, so its local position is put back to zero.
void ActorStateHoldThenRelease::CleanShakeAnim(Creature* entity) {
    if (entity->SR) {
        eng::GameObject* go = entity->SR->gameObject();
        eng::Tweens::Kill(go);
        go->transform().SetLocalPosition({0, 0});
    }
    if (entity->SAnim) entity->SAnim->PlayAnimByName("Idle", false);
}

void ActorStateHoldThenRelease::RefreshActionView() {
    // Removing the old view first keeps at most one warning per holder, however many events
    // arrive.
    DestroyAttWarningView();
    Creature* entity = lastEntity.Get();
    if (!entity) return;
    FightContext* stage = FightContext::Current();
    Map64Ctrl* map = stage ? stage->Board() : entity->OnGrid.Get();
    eng::GameObject* parent = stage ? stage->StageObject() : nullptr;
    auto* go = eng::GameObject::Create(entity->gameObject()->name() + "_AttHoldingPreviewMCtrlr", parent);
    go->transform().SetPosition({0, 0});
    auto* root = go->AddComponent<ActionModeCtrlr>();
    root->Excutor = entity;
    if (map) map->RegRunningActionModeCtrlr(root);
    attWarningViewCtrlr = root;
    auto* child = eng::GameObject::Create("PreviewCtrlr", go);
    child->transform().SetPosition({0, 0});
    auto* preview = child->AddComponent<ActionPreviewAreaCtrlr>();
    root->ActionPreviewCtrl = preview;
    preview->IsForPlayerUse = false;
    std::vector<HighlightTileInfo> tiles;
    // The start cell is read anew while RunAt stays as announced, so a holder that was moved warns
    // from its new cell toward the same target. Without a held act the list stays empty.
    if (Param && Param->BS)
        for (Crdnt c : Param->BS->HeldExecutableCells(entity->Crdnt, Param->RunAt)) {
            HighlightTileInfo info;
            info.SliceName = "RoundAttWarning";
            info.Crdnt = c;
            tiles.push_back(std::move(info));
        }
    preview->DetectedValidTiles = std::move(tiles);
    preview->HighlightAllValidTiles();
}

void ActorStateHoldThenRelease::DestroyAttWarningView() {
    // The controller is taken off the map's running list before its object is destroyed. The board
    // is looked up as in RefreshActionView, with the holder's own grid as a fallback.
    if (ActionModeCtrlr* root = attWarningViewCtrlr.Get()) {
        FightContext* stage = FightContext::Current();
        Map64Ctrl* map = stage ? stage->Board() : nullptr;
        if (!map && lastEntity) map = lastEntity->OnGrid.Get();
        if (map) map->UnregRunningActionModeCtrlr(root);
        eng::Destroy(root->gameObject());
    }
    attWarningViewCtrlr = nullptr;
}
