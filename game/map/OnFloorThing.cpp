/*
 * Carries a grid thing from spawn to removal. Awake resolves the template's child paths, the play
 * start step builds the runners that Update then advances while a fight is current, and DestroyMe
 * plays the farewell effects, leaves the grid and fades the sprite before the object goes.
 * OnDestroy is the last stop for every path of destruction, so it ends what still runs and leaves
 * the grid again. Facing, anchors, display effects and fire work on the same sprite and cell, and
 * most of them do nothing when the sprite or the grid is absent.
 */
#include "game/map/OnFloorThing.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/services/Localization.h"
#include "game/behaviour_series/ActorBehaviorCtrlr.h"
#include "game/core/EventManager.h"
#include "game/core/GameObjectUtil.h"
#include "game/core/GridMapUtils.h"
#include "game/core/LocTextUtil.h"
#include "game/core/ObjectMaker.h"
#include "game/core/PoolFactory.h"
#include "game/core/SimpleGlobal2DAnimator.h"
#include "game/creatures/AAS_MoveAlongPath.h"
#include "game/creatures/AAS_PushAlongDirection.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/creatures/Creature.h"
#include "game/map/FightContext.h"
#include "game/map/FloorTile.h"
#include "game/map/IOFTDealer.h"
#include "game/map/InStageDispLayerConf.h"
#include "game/map/InStageDispUtil.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/map/OnBodyDispEffMgr.h"

using LocTextUtil::ReplaceAll;

OnFloorThing::OnFloorThing() = default;
OnFloorThing::~OnFloorThing() = default;

FightContext* OnFloorThing::Stage() { return FightContext::Current(); }

Map64Ctrl* OnFloorThing::Map() {
    FightContext* s = Stage();
    return s ? s->Board() : nullptr;
}

void OnFloorThing::Awake() {
    // An empty path yields null, and the assignments below are then skipped, so a reference set
    // beforehand is kept.
    auto at = [this](const std::string& path) -> eng::GameObject* {
        if (path.empty()) return nullptr;
        return path == "." ? gameObject() : gameObject()->Find(path);
    };
    if (auto* go = at(templateRefs.SR)) SR = go->GetComponent<eng::SpriteRenderer>();
    if (auto* go = at(templateRefs.SAnim)) SAnim = go->GetComponent<SimpleGlobal2DAnimator>();
    if (auto* go = at(templateRefs.DispPS)) DispPS = go->GetComponent<eng::ParticleSystem>();
    if (auto* go = at(templateRefs.BodyHeadPos)) BodyHeadPos = go;
    if (auto* go = at(templateRefs.BodyCenterPos)) BodyCenterPos = go;
    if (auto* go = at(templateRefs.OnOccShowSR)) OnOccShowSR = go->GetComponent<eng::SpriteRenderer>();
    // Records which way the art is drawn, taking the initial Facing as the unflipped pose. Facing
    // must therefore hold the template's value here; changing it before this line would mirror the
    // thing for good.
    facingRightXScale = Facing == EFacing::Right ? 1 : -1;
}

std::string OnFloorThing::ReplaceDispVals(std::string text) {
    // The placeholder is looked for first so that the virtual value getter is called only for
    // texts that show it.
    if (text.find("{{DispIntVal1}}") != std::string::npos)
        ReplaceAll(text, "{{DispIntVal1}}", std::to_string(GetDispIntVal1()));
    if (text.find("{{DispIntVal2}}") != std::string::npos)
        ReplaceAll(text, "{{DispIntVal2}}", std::to_string(GetDispIntVal2()));
    return text;
}

std::string OnFloorThing::GetLocalizedName() { return eng::Localization::Translate(NameKey); }

std::string OnFloorThing::GetLocalizedDesc() {
    if (DescKey.empty()) return {};
    return ReplaceDispVals(eng::Localization::Translate(DescKey));
}

std::string OnFloorThing::GetLocalizedDescDynmc() {
    if (DescKey.empty()) return {};
    // Few things have a live text: without one (no translation, or an empty one) the plain
    // description shows, never the raw key.
    const std::string dynKey = DescKey + "_dynmc";
    std::string text = eng::Localization::HasTranslation(dynKey) ? eng::Localization::Translate(dynKey) : "";
    if (text.empty()) text = eng::Localization::Translate(DescKey);
    return ReplaceDispVals(text);
}

void OnFloorThing::RefreshOnRotateChangeCrdnt(bool, const std::unordered_map<::Crdnt, ::Crdnt>&, ::Crdnt, ::Crdnt) {}

void OnFloorThing::RefreshOnMyTurnStart() { eng::Log::Info(name() + " RefreshOnMyTurnStart"); }

// Returns the id needed for removal. Ids count up from 1 and are not reused, so a stale id cannot
// remove a later handler.
int OnFloorThing::AddOnSomePropChanged(OnSomePropChangeHandler handler) {
    propChangeHandlers_[nextHandlerId_] = std::move(handler);
    return nextHandlerId_++;
}

void OnFloorThing::RemoveOnSomePropChanged(int id) { propChangeHandlers_.erase(id); }

void OnFloorThing::TriggerSomePropChangeEvent() {
    // Iterates over a copy so that a handler may add or remove handlers while it runs. One removed
    // during the round is still called in that round, and one added waits for the next.
    auto handlers = propChangeHandlers_;
    for (auto& [id, h] : handlers)
        if (h) h();
}

// Joins the grid before the play start step, because that step and its overrides look up the floor
// and neighbours around the thing's cell. Outside a fight the thing is initialised without being
// put on a grid.
void OnFloorThing::SetMeAsSpawnedHere(::Crdnt spawnAt) {
    if (Map64Ctrl* map = Map()) {
        map->AddOnFloorThing(spawnAt, this);
        map->RefreshOnFloorThingsPos(spawnAt);
    }
    RefreshOnPlayStart();
}

void OnFloorThing::RefreshOnPlayStart() {
    eng::Log::Info(name() + " RefreshOnPlayStart");
    hasInitOnPlayStart = true;
    // The runners are built here and not in Awake, so code that may run earlier has to check them
    // for null. A second call replaces all three.
    ActMgr = std::make_unique<ActorActMgr>(this);
    ActSeriesMgr = std::make_unique<ActorActSeriesMgr>(this);
    BehaviorCtrlr = std::make_unique<ActorBehaviorCtrlr>(this);
    if (!BodyDispEffMgr) BodyDispEffMgr = GetComponent<OnBodyDispEffMgr>();
    if (!BodyDispEffMgr) BodyDispEffMgr = gameObject()->AddComponent<OnBodyDispEffMgr>();
    BodyDispEffMgr->Owner = this;
    if (DispPS) {
        DispPS->Stop();
        DispPS->Play();
    }
    // Comes last because it can destroy the thing. An override that goes on after calling this
    // base method may already be working on a thing that is being destroyed.
    CheckDropWater();
}

void OnFloorThing::CheckDropWater() {
    if (!WillDropWater) return;
    Map64Ctrl* map = Map();
    FloorTile* ft = map ? map->GetFloorGOByCrdnt(Crdnt) : nullptr;
    if (ft && ft->NameKey == "flr_water") RunDropIntoWater();
}

// DestroyMe runs first, so the thing has left its cell when the splash is placed; the position is
// worked out from Crdnt, not from the moving sprite. The splash needs a current fight, the sound
// call does not.
void OnFloorThing::RunDropIntoWater() {
    DestroyMe();
    FightContext* stage = Stage();
    if (stage) {
        eng::Vec2 at = stage->Board() ? stage->Board()->GetPosOnTile(Crdnt, false) : eng::Vec2{};
        if (auto* fx = PoolFactory::Instance()->Spawn("Prefabs/Weather/WaterPoolSplashPS", stage->StageObject()))
            fx->transform().SetPosition(at);
    }
    MapFeedbackHooks::NewSound("Weather/FloorToWater");
}

void OnFloorThing::Update() {
    if (!Stage()) return;
    if (ActSeriesMgr) ActSeriesMgr->RunOnUpdate();
    if (ActMgr) ActMgr->RunOnUpdate();
    if (BehaviorCtrlr) BehaviorCtrlr->RefreshActionOnExecutorUpdate();
}

bool OnFloorThing::IsAnyActOrSeriesRunning() const {
    // Before play start there are no runners, which counts as idle.
    if (!ActMgr || !ActSeriesMgr) return false;
    return ActMgr->IsAnyActRunning() || ActSeriesMgr->IsAnySeriesRunning();
}

// Cancels walking, dragging and pushing, but only where the thing can stay. If its cell also holds
// another thing that cannot be stepped into, nothing is stopped and the move carries on past it.
void OnFloorThing::StopAllMoveAboutSeries() {
    if (!ActSeriesMgr) return;
    if (Map64Ctrl* map = Map())
        if (auto* list = map->GetOnFloorThingsByCrdnt(Crdnt))
            for (OnFloorThing* o : *list)
                if (o != this && !o->CanStepInto()) return;  // passing through an occupied cell
    ActSeriesMgr->StopActSeriesByType<AAS_MoveAlongPath>();
    ActSeriesMgr->StopActSeriesByType("AAS_DragAlongDirection");
    ActSeriesMgr->StopActSeriesByType<AAS_PushAlongDirection>();
}

void OnFloorThing::StopAllAttSeries() {
    if (!ActSeriesMgr) return;
    ActSeriesMgr->StopActSeriesByType("AAS_BeOverarmThrow");
    ActSeriesMgr->StopActSeriesByType("AAS_BePushedStrong");
}

void OnFloorThing::RefreshDispLayer() {
    eng::Log::Info(name() + " RefreshDispLayer");
    for (auto* c : gameObject()->GetComponentsInChildren<InStageDispLayerConf>(true)) c->RefreshDispLayer();
}

// Sorts the display as if the thing stood on the given cell and leaves Crdnt alone. A group
// obstacle uses this to sort its whole block by one corner.
void OnFloorThing::RefreshDispLayerAsAt(::Crdnt crdnt) {
    eng::Log::Info(name() + " RefreshDispLayerAsAt : " + CrdntText(crdnt));
    for (auto* c : gameObject()->GetComponentsInChildren<InStageDispLayerConf>(true)) c->RefreshAsAtCrdnt(crdnt);
}

void OnFloorThing::RefreshDispLayerAsAtLine(int line) {
    eng::Log::Info(name() + " RefreshDispLayerAsAtLine : " + std::to_string(line));
    for (auto* c : gameObject()->GetComponentsInChildren<InStageDispLayerConf>(true)) c->RefreshAsAtLine(line);
}

eng::GameObject* OnFloorThing::SpriteNode() const {
    // Falls back to the sprite's own object when it has no parent. Moving the parent keeps
    // position changes apart from the sprite's own scale, which ChangeFacing flips.
    if (!SR) return nullptr;
    eng::GameObject* p = SR->gameObject()->parent();
    return p ? p : SR->gameObject();
}

void OnFloorThing::DestroyMe() {
    if (gameObject()) eng::Log::Info(name() + " DestroyMe at " + CrdntText(Crdnt));
    if (isDestroying) return;
    // Set before the dealer, effects and event run, so that any of them calling DestroyMe again
    // returns at the guard and the farewell plays once.
    isDestroying = true;
    if (!DealerOnDestroyMe.empty())
        if (auto dealer = ObjectMaker::MakeObjectByName<IOFTDealer>(DealerOnDestroyMe)) dealer->Deal(this);
    FightContext* stage = Stage();
    if (!FXOnDestroyMe.empty() && stage) {
        eng::GameObject* parent = stage->FXParentOrStage();
        if (auto* fx = PoolFactory::Instance()->Spawn(FXOnDestroyMe, parent))
            fx->transform().SetPosition(transform().position());
    }
    if (!SoundOnDestroyMe.empty() && stage) MapFeedbackHooks::SharedSound(SoundOnDestroyMe);
    if (!TxtKeyOnDestroyMe.empty() && stage)
        MapFeedbackHooks::TextTip(eng::Localization::Translate(TxtKeyOnDestroyMe), transform().position());
    EventManager::TriggerEvent("OFTDestroyed");
    // The cell is given up now, while the object may live on for the length of the fade. Code
    // holding a pointer to the thing should ask IsDestroying and not rely on the object being
    // gone.
    if (stage && stage->Board()) stage->Board()->RemoveOnFloorThing(this);
    if (!SR) {
        eng::Destroy(gameObject());
        return;
    }
    eng::SpriteRenderer* sr = SR.Get();
    // Hides the sprite at once, but the fade still runs from 0 to 0, so the object is destroyed a
    // second later as in the normal case.
    if (SkipSRFadeOnDestroy) sr->color = {1, 1, 1, 0};
    // Old tweens have to go before the fade is created. A kill on the renderer afterwards would
    // take the fade with it, along with the completion that destroys the object.
    eng::Tweens::Kill(sr);
    eng::Tweens::Kill(sr->gameObject());
    if (eng::GameObject* node = sr->gameObject()->parent()) eng::Tweens::Kill(node);
    eng::GameObject* self = gameObject();
    eng::Tweens::DOFade(
        sr, [sr] { return sr->color; }, [sr](eng::Color c) { sr->color = c; }, 0, 1)
        ->OnComplete([self] { eng::Destroy(self); });
}

void OnFloorThing::OnDestroy() {
    // Reached with or without a prior DestroyMe. After DestroyMe the thing has already been
    // removed from the grid, so the removal below is then a repeat.
    eng::Log::Info(name() + " destroyed at " + CrdntText(Crdnt));
    // What the thing runs ends now, each end callback once, before its tweens are killed.
    if (ActSeriesMgr) ActSeriesMgr->EndAllForOwnerGone();
    if (ActMgr) ActMgr->EndAllForOwnerGone();
    if (SR) {
        eng::Tweens::Kill(SR.Get());
        eng::Tweens::Kill(SR->gameObject());
        if (eng::GameObject* node = SR->gameObject()->parent()) eng::Tweens::Kill(node);
    }
    eng::Tweens::Kill(gameObject());
    // These sequences are tracked by hand, so they are killed one by one in addition to the kills
    // by target above.
    for (auto& seq : RunningTweenSeqIDSet) {
        if (!seq) continue;
        eng::Log::Info("Kill Seq: " + seq->id());
        seq->Kill();
    }
    RunningTweenSeqIDSet.clear();
    // The grid holds plain references: a thing destroyed by any path leaves its cell (with
    // the leave hooks while its fight is current), and no list of its grid keeps it.
    if (Map64Ctrl* map = Map()) map->RemoveOnFloorThing(this);
    if (Map64Ctrl* grid = OnGrid.Get()) grid->ForgetOnFloorThing(this);
}

// Presentation: facing, anchors, effects, fire and sounds.

void OnFloorThing::ChangeFacing(EFacing facing) {
    // Stored even without a sprite, so game logic can read the facing of an invisible thing.
    Facing = facing;
    if (!SR) return;
    eng::GameObject* node = SR->gameObject();
    // The x scale is relative to the art. A thing that awoke facing Left has facingRightXScale -1:
    // turning Right sets the scale to -1, a mirror image, and turning Left sets it back to 1.
    if (facing == EFacing::Right)
        node->transform().SetLocalScale({static_cast<float>(facingRightXScale), 1});
    else if (facing == EFacing::Left)
        node->transform().SetLocalScale({static_cast<float>(-facingRightXScale), 1});
}

void OnFloorThing::FaceToTransformPos(eng::Vec2 pos) {
    // A target straight above or below has the same x and counts as Right.
    ChangeFacing(pos.x >= transform().position().x ? EFacing::Right : EFacing::Left);
}

void OnFloorThing::FaceToCrdnt(::Crdnt posCrdnt) {
    if (Map64Ctrl* map = Map()) FaceToTransformPos(map->GetPosOnTile(posCrdnt, false));
}

// Head and Body give null when the template names no such anchor, so callers need a fallback such
// as GetNativePosByBodyPos.
eng::GameObject* OnFloorThing::GetTransByBodyPos(EBodyPos pos) {
    switch (pos) {
    case EBodyPos::Head: return BodyHeadPos.Get();
    case EBodyPos::Body: return BodyCenterPos.Get();
    case EBodyPos::Foot: return gameObject();
    }
    return nullptr;
}

// Gives an anchor's local position, or a fixed offset when it is missing. Foot always uses the
// fixed offset, although its transform is the thing itself.
eng::Vec2 OnFloorThing::GetNativePosByBodyPos(EBodyPos pos) {
    switch (pos) {
    case EBodyPos::Head: return BodyHeadPos ? BodyHeadPos->transform().localPosition() : eng::Vec2{0, 0.8f};
    case EBodyPos::Body: return BodyCenterPos ? BodyCenterPos->transform().localPosition() : eng::Vec2{0, 0.6f};
    case EBodyPos::Foot: return {0, 0.1f};
    }
    return {0, 0};
}

void OnFloorThing::AddDispEffect(const std::string& effectName, EBodyPos pos) {
    if (!DispEffectParent) DispEffectParent = eng::GameObject::Create("DispEffectParent", gameObject());
    // One effect per name: asking again while it exists changes nothing, even if it is inactive.
    if (GameObjectUtil::FindIgnoreActive(DispEffectParent.Get(), effectName)) return;
    const std::string path = "Prefabs/BuffDebuffDispEff/" + effectName;
    eng::GameObject* fx = GameObjectUtil::InstantiateInactive(path, DispEffectParent.Get());
    if (!fx) return;
    // The name given here is what the duplicate check above and RemoveDispEffect search for.
    fx->SetName(effectName);
    // A missing anchor falls back to the fixed offsets, as the anchors' positions do.
    const eng::Vec2 me = transform().position();
    auto anchorWorld = [&](EBodyPos p) {
        eng::GameObject* t = GetTransByBodyPos(p);
        if (t) return t->transform().position();
        eng::Vec2 off = GetNativePosByBodyPos(p);
        return eng::Vec2{me.x + off.x, me.y + off.y};
    };
    // Foot effects keep this position, the thing's own origin.
    eng::Vec2 at = me;
    if (pos == EBodyPos::Head) {
        // Head effects hang 0.3 above the body anchor and do not use the head anchor. For a thing
        // at (2,1) without anchors the body point is (2,1.6), so the effect sits at (2,1.9).
        at = anchorWorld(EBodyPos::Body);
        at.y += 0.3f;
    } else if (pos == EBodyPos::Body) {
        at = anchorWorld(EBodyPos::Body);
    }
    fx->transform().SetPosition(at);
    // Activated only after it is named and placed, so it never shows at the template's position.
    fx->SetActive(true);
}

void OnFloorThing::RemoveDispEffect(const std::string& effectName) {
    if (!DispEffectParent) return;
    if (eng::GameObject* fx = GameObjectUtil::FindIgnoreActive(DispEffectParent.Get(), effectName)) eng::Destroy(fx);
}

// Makes a bare sprite with the same look and sorting but none of the thing's components or
// children. No reference to it is kept, so the caller has to destroy it. Null without a sprite.
eng::SpriteRenderer* OnFloorThing::CopyCleanSRGO() {
    if (!SR) return nullptr;
    FightContext* stage = Stage();
    eng::GameObject* parent = stage && stage->FXParent() ? stage->FXParent() : nullptr;
    auto* go = eng::GameObject::Create(SR->gameObject()->name(), parent);
    go->transform().SetPosition(SR->transform().position());
    // The full world scale is used because the copy has a different parent; this also carries over
    // the mirroring set by ChangeFacing.
    go->transform().SetLocalScale(SR->transform().lossyScale());
    auto* copy = go->AddComponent<eng::SpriteRenderer>();
    copy->sprite = SR->sprite;
    copy->color = SR->color;
    copy->flipX = SR->flipX;
    copy->flipY = SR->flipY;
    copy->SetSortingLayerName(SR->sortingLayerName());
    copy->SetSortingOrder(SR->sortingOrder());
    return copy;
}

void OnFloorThing::SetOnFire() {
    if (CanBeOnFire) isOnFire = true;
    // Only the colour channels are darkened; alpha is kept so that a partly faded sprite does not
    // become opaque again.
    if (SR) SR->color = {0.5f, 0.5f, 0.5f, SR->color.a};
    AddDispEffect("OnFire", EBodyPos::Body);
}

void OnFloorThing::BeLightFire() {
    // LightFireHP counts the exposures needed: at 1 the first one sets the thing alight, at 3 the
    // third does.
    if (--LightFireHP <= 0) SetOnFire();
}

void OnFloorThing::TakeFireDamage() {
    // Burning out does not end the method: the spread below still happens on the last call. With
    // OnFireHP 2 the first call only spreads, and the second destroys the thing and spreads once
    // more.
    if (--OnFireHP <= 0) DestroyMe();
    Map64Ctrl* map = Map();
    if (!map) return;
    for (::Crdnt c : GridMapUtils::GetCrossLines(Crdnt, 1, 1)) {
        auto* list = map->GetOnFloorThingsByCrdnt(c);
        if (!list) continue;
        // Copied so that the loop does not depend on the cell's list staying unchanged while
        // neighbours catch fire.
        Map64Ctrl::OFTList things = *list;
        for (OnFloorThing* o : things) {
            // Things already burning are passed over, so their LightFireHP does not keep falling
            // and the effect is not asked for again.
            if (!o->CanBeOnFire || o->isOnFire) continue;
            if (--o->LightFireHP <= 0) o->SetOnFire();
        }
    }
}

void OnFloorThing::PlayLandStepSound() {
    // A floating thing does not touch the floor and makes no step sound.
    if (IsFloating) return;
    Map64Ctrl* map = Map();
    FloorTile* ft = map ? map->GetFloorGOByCrdnt(Crdnt) : nullptr;
    if (ft && !ft->StepSoundName.empty()) MapFeedbackHooks::NewSound("StepSounds/" + ft->StepSoundName);
}

void OnFloorThing::PlayMoveSound() {
    if (!SoundOnMove.empty()) MapFeedbackHooks::NewSound("MoveSounds/" + SoundOnMove);
}

void OnFloorThing::OnBeTrampled(OnFloorThing* thing) {
    // Only creatures make the sound; another thing pushed or dropped onto this one stays silent.
    if (thing && !SoundOnBeTrampled.empty() && dynamic_cast<Creature*>(thing))
        MapFeedbackHooks::SharedSound(SoundOnBeTrampled);
}

void OnFloorThing::OnBeTrampledLeave(OnFloorThing* thing) {
    // A null thing needs no check of its own, as dynamic_cast turns null into null.
    if (!SoundOnBeTrampledLeave.empty() && dynamic_cast<Creature*>(thing))
        MapFeedbackHooks::SharedSound(SoundOnBeTrampledLeave);
}
