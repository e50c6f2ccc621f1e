/*
 * Plays an effect on one map tile and, at the moment of the hit, hands its effect groups to
 * whatever stands there. Awake resolves the references and binds named animation events; SetParams
 * must then supply the tile, user and groups before StartEffect chooses how detection is timed: by
 * a delay, at once, or by an animation frame. Detection notes in detectResult whether it found a
 * target, and DestroyMe uses that to pick the follow-up tile effect before the object goes.
 * AAEOT_KillWeak puts a health check in front of the same detection.
 */
#include "game/cards/ActAnimEffectOnTile.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "game/cards/CardPlayScreen.h"
#include "game/cards/CardTileEffects.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/JLocalization.h"
#include "game/core/RandomUtil.h"
#include "game/core/Simple2DAnimator.h"
#include "game/core/SimpleGlobal2DAnimator.h"
#include "game/core/TweenUtilAnim.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/Creature.h"
#include "game/creatures/IOFTExtraActEffRcver.h"
#include "game/floor_things/OFTContainers.h"
#include "game/map/FightContext.h"
#include "game/map/InStageDispLayerConf.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"

namespace {

// A reference that is already set wins over its path, and an empty path leaves it unset. The path
// "." means the root itself. If the object or the component is not found the reference stays null,
// which is why later uses test it.
template <class T>
void FindRef(eng::GameObject* root, const std::string& path, eng::Ref<T>& ref) {
    if (ref || path.empty()) return;
    eng::GameObject* go = path == "." ? root : root->Find(path);
    if (go) ref = go->GetComponent<T>();
}

// Null and things that are not creatures give false, since dynamic_cast yields null for both.
bool IsLiving(OnFloorThing* t) {
    auto* c = dynamic_cast<Creature*>(t);
    return c && !c->HasDead();
}

}  // namespace

void ActAnimEffectOnTile::Awake() {
    eng::GameObject* root = gameObject();
    if (!DispGOParent && !DispGOParentPath.empty()) DispGOParent = root->Find(DispGOParentPath);
    FindRef(root, SRPath, SR);
    FindRef(root, SAnimPath, SAnim);
    FindRef(root, SGlobalAnimPath, SGlobalAnim);
    FindRef(root, PSPath, PS);
    // The list and its events are taken by reference so that the bindings land in the animator's
    // own data and not in copies.
    auto bindAll = [this](auto& defs) {
        for (auto& a : defs)
            for (auto& e : a.OnFrameEventList)
                if (!e.Call.empty()) {
                    // A pooled copy carries its template's bindings; bind to this object only.
                    e.RunEvent.clear();
                    BindFrameEvent(e);
                }
    };
    if (SAnim) bindAll(SAnim->AnimDefList);
    if (SGlobalAnim) bindAll(SGlobalAnim->AnimDefList);
}

// Turns the event's name into a callback; a name not listed here adds none. The callbacks hold a
// Ref and test it when they run, so an event does not rely on a bare pointer to this object.
void ActAnimEffectOnTile::BindFrameEvent(FrameAnimEvent& e) {
    eng::Ref<ActAnimEffectOnTile> self(this);
    if (e.Call == "DetectAndRunEffect")
        e.RunEvent.push_back([self] {
            if (auto* s = self.Get()) s->DetectAndRunEffect();
        });
    else if (e.Call == "DestroyMe")
        e.RunEvent.push_back([self] {
            if (auto* s = self.Get()) s->DestroyMe();
        });
}

// Has to run before StartEffect, which reads the tile and the executor. The executor may be null:
// the code below tests it before using it.
void ActAnimEffectOnTile::SetParams(OnFloorThing* exe, ::Crdnt at, GroupList groups,
                                    CardV3Actuator::ActReleasePosPreview preview) {
    executor = exe;
    crdnt = at;
    triggerAndEffects = std::move(groups);
    releasePosPreview = std::move(preview);
}

void ActAnimEffectOnTile::StartEffect() {
    Map64Ctrl* map = FightContext::CurrentMap();
    switch (StartEffectDo) {
    // Two timers run side by side. With a delay of 0.3 and a maximum of 1.0, detection comes at
    // 0.3 and removal at 1.0. With the values swapped, DestroyMe comes first and cancels the
    // pending detection.
    case EStartEffectDo::DelayDetect:
        if (SR)
            for (auto* tw : SR->gameObject()->GetComponents<TweenUtilAnim>()) tw->Play();
        if (map) map->SetThingToOnFloorPos(crdnt, gameObject(), DispOffset);
        Invoke("DetectAndRunEffect", DelayDetectDuration, [this] { DetectAndRunEffect(); });
        Invoke("DestroyMe", MaxDuration, [this] { DestroyMe(); });
        break;
    // Returns instead of breaking out: the object is already being destroyed, so the sound, facing
    // and layer steps are skipped.
    case EStartEffectDo::DetectRunAndDestroy:
        DetectAndRunEffect();
        DestroyMe();
        return;
    case EStartEffectDo::PlayAnimation: PlayAnim(); break;
    }
    if (!SoundOnExe.empty()) MapFeedbackHooks::SharedSound(SoundOnExe);
    // Runs after the switch because the object must already stand on its tile for the comparison
    // to mean anything. An effect at x 5 with its executor at x 3 faces right, and is mirrored if
    // its art was drawn facing left. Equal x counts as right.
    if (DispGOParent && executor && IsUseDispGOFacing) {
        const bool right = gameObject()->transform().position().x >= executor->gameObject()->transform().position().x;
        const auto facing = right ? OnFloorThing::EFacing::Right : OnFloorThing::EFacing::Left;
        DispGOParent->transform().SetLocalScale(facing == DispGOFacingOrg ? eng::Vec2{1, 1} : eng::Vec2{-1, 1});
    }
    RefreshDispLayer();
}

void ActAnimEffectOnTile::PlayAnim() {
    if (Map64Ctrl* map = FightContext::CurrentMap()) map->SetThingToOnFloorPos(crdnt, gameObject(), DispOffset);
    if (SAnim) SAnim->PlayAnimByName("Play", true);
    if (SGlobalAnim) SGlobalAnim->PlayAnimByName("Play", true);
    // A backstop for an animation that does not end the effect itself. It goes through
    // OnMaxDuration so that a missed detection is reported.
    Invoke("DestroyMe", MaxDuration, [this] { OnMaxDuration(); });
}

// hasDetected is set as detection begins, whether or not anything was hit, so an empty cell does
// not cause the warning.
void ActAnimEffectOnTile::OnMaxDuration() {
    // The template's animation should have detected long before: its hit never landed.
    if (StartEffectDo == EStartEffectDo::PlayAnimation && !hasDetected)
        eng::Log::Warning("ActAnimEffectOnTile " + gameObject()->name() +
                          " ended by MaxDuration before its animation detected: no effect was delivered");
    DestroyMe();
}

// Reaches SAnim, while PauseForFrames is the counterpart for SGlobalAnim. An effect with one kind
// of animator responds to just one of the two calls.
void ActAnimEffectOnTile::DelayFrameForWhile(float duration) {
    if (SAnim) SAnim->DelayFrameForWhile(duration);
}

void ActAnimEffectOnTile::PauseForFrames(int frameAmt) {
    if (SGlobalAnim) SGlobalAnim->PauseForFrames(frameAmt);
}

::Crdnt ActAnimEffectOnTile::GetEffLogicStartPos() const {
    // Without an executor the tile itself is the origin, even when the executor's position was
    // asked for.
    if (EffLogicStartPos == EEffLogicStartPos::ExecutorCrdnt && executor) return executor->Crdnt;
    return crdnt;
}

bool ActAnimEffectOnTile::HasAttribute(EAttackAttribute attr) const {
    // The override replaces the groups' attributes and does not add to them. With the override set
    // to Physical, asking for fire gives false even if a group carries it.
    if (IsOvAttAttribute) return OvAttAttribute == attr;
    for (const auto& g : triggerAndEffects)
        if (g && g->GetAttackAttribute() == attr) return true;
    return false;
}

// Looks at the groups directly, so the attribute override does not hide a burning debuff from it.
bool ActAnimEffectOnTile::IsContainsOnFireBuffAttInMe() const {
    for (const auto& g : triggerAndEffects)
        if (g && g->GetBuffDebuffName() == "hs_actDebuff_onFire") return true;
    return false;
}

// Sends at most one spread request. Fire, a burning debuff and explosion all spread as Explosion,
// but if lightning may spread too, Lightning is the type sent.
void ActAnimEffectOnTile::DetectAndSpread() {
    const bool burning = IsFireAttInMe() || IsContainsOnFireBuffAttInMe() || IsExplosionAttInMe();
    const bool lightning = IsLightningAttInMe() && ShouldLightningSpread;
    if (!(ShouldExplosionSpread && burning) && !lightning) return;
    if (Map64Ctrl* map = FightContext::CurrentMap())
        map->RequestTileSpread(
            crdnt, lightning ? Map64Ctrl::ETileSpreadType::Lightning : Map64Ctrl::ETileSpreadType::Explosion,
            triggerAndEffects, releasePosPreview);
}

// An empty optional means there is no map or no list for this tile, while an empty vector means
// the tile has nothing on it. The list is copied so that hits which change the tile's contents do
// not disturb a caller's loop.
std::optional<std::vector<OnFloorThing*>> ActAnimEffectOnTile::ThingsOnCell() const {
    Map64Ctrl* map = FightContext::CurrentMap();
    Map64Ctrl::OFTList* list = map ? map->GetOnFloorThingsByCrdnt(crdnt) : nullptr;
    if (!list) return std::nullopt;
    return *list;
}

void ActAnimEffectOnTile::DetectAndRunEffect() {
    hasDetected = true;
    eng::Log::Info("ActAnimEffectOnTile " + gameObject()->name() + "@(" + std::to_string(crdnt.x) + ", " +
                   std::to_string(crdnt.y) + ")");
    // Comes before the tile lookup, so the spread is requested even when this tile has no list.
    DetectAndSpread();
    auto things = ThingsOnCell();
    if (!things) {
        // With DelayDetect the removal timer is already running and is left to end the effect. In
        // DetectRunAndDestroy mode StartEffect calls DestroyMe again, which its guard turns into a
        // no-op.
        if (StartEffectDo != EStartEffectDo::DelayDetect) DestroyMe();
        return;
    }
    OnFloorThing* user = executor.Get();
    for (OnFloorThing* thing : *things) {
        if (!thing) continue;
        if (auto* c = dynamic_cast<Creature*>(thing)) {
            if (IsMissAtt) {
                CardPlayScreen::Get().PlayMissTip(c);
                if (IsLiving(user) && user->ActMgr) {
                    // The user may be gone when the wait ends, so the callback looks it up again
                    // through a Ref.
                    eng::Ref<OnFloorThing> who(user);
                    user->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(0.5f), user, [who] {
                        auto* u = dynamic_cast<Creature*>(who.Get());
                        if (!u) return;
                        std::string word;
                        if (!u->MissTalkWords.empty()) {
                            const int i = RandomUtil::RandomIdx(static_cast<int>(u->MissTalkWords.size()), false);
                            word = JLocalization::GetLanText(u->MissTalkWords[i]);
                            if (word == "_null_") word.clear();
                        }
                        // An empty phrase list, an empty text and the "_null_" marker all end
                        // here, so the bubble shows "..." and is never blank.
                        if (word.empty()) word = "...";
                        CardPlayScreen::Get().ShowTalkWord(u, word, 3.0f);
                        if (u->ActMgr) u->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(2.0f), u, nullptr);
                    });
                }
            } else if (IsNotAttSelf && thing == user) {
                eng::Log::Info("避免伤害到自己 do nothing");
            } else {
                // The effects are not applied here: they are recorded on the creature for it to
                // take in this frame. Each creature gets its own record, with the origin from
                // GetEffLogicStartPos.
                auto rec = std::make_shared<Creature::ToReceiveActEffect>();
                rec->TriggerAndEffects = triggerAndEffects;
                rec->Executor = user;
                rec->ExeFromCrdnt = GetEffLogicStartPos();
                rec->AnimEffectOnTile = this;
                if (!releasePosPreview.ToRunCards.empty()) rec->FromCards = releasePosPreview.ToRunCards;
                c->RecordActEffToRcvThisFrame(rec);
            }
            if (IfPauseAWhileWhenHit && PS) {
                PS->Pause();
                Invoke("ResumePSPlay", DefaultPauseDurationWhenHit, [this] { ResumePSPlay(); });
            }
            // Also reached after a miss and after skipping the user, so both count as a detection
            // when DestroyMe chooses the follow-up.
            detectResult = true;
        } else if (auto* box = dynamic_cast<OFTContainer*>(thing)) {
            // Physical is the fallback, and the first group with effects and another attribute
            // decides. Groups of physical, fire and lightning, in that order, hit the container as
            // fire.
            EAttackAttribute attr = EAttackAttribute::Physical;
            for (const auto& g : triggerAndEffects)
                if (g && !g->EffList.empty() && g->GetAttackAttribute() != EAttackAttribute::Physical) {
                    attr = g->GetAttackAttribute();
                    break;
                }
            // The cards are attached before the hit, so the container already holds them when
            // HitByAtt runs.
            for (const auto& card : releasePosPreview.ToRunCards)
                if (card && card->Base.LocNameKey == "pc_c1_throwingKnife") box->RelCards.push_back(card);
            CardPlayScreen::Get().HitContainer(box, 99, attr, user, GetEffLogicStartPos());
            detectResult = true;
        } else if (auto* rcver = thing->GetComponent<IOFTExtraActEffRcver>()) {
            rcver->ReceiveActEff(user, crdnt, triggerAndEffects);
            detectResult = true;
        }
    }
}

// Takes any floor thing: null, other kinds and a container already being destroyed are ignored, so
// one container is not hit again while it breaks.
void CardPlayScreen::HitContainer(OnFloorThing* box, int reduce, EAttackAttribute attr, OnFloorThing* by, ::Crdnt from) {
    if (auto* container = dynamic_cast<OFTContainer*>(box); container && !container->IsDestroying())
        container->HitByAtt(reduce, attr, by, from, "");
}

void ActAnimEffectOnTile::ResumePSPlay() {
    if (PS) PS->Play();
}

void ActAnimEffectOnTile::RefreshDispLayer() {
    for (auto* conf : gameObject()->GetComponentsInChildren<InStageDispLayerConf>(true)) conf->RefreshDispLayer();
}

// Timers, frame events and StartEffect can all lead here, and the guard lets the ending run once.
// The follow-up runs while the object still exists, and the timers are cancelled because their
// callbacks hold a bare this.
void ActAnimEffectOnTile::DestroyMe() {
    if (gameObject()->IsDestroying()) return;
    DealOnDetectFinish(detectResult);
    CancelInvoke();
    eng::Destroy(gameObject());
}

// The flag is set only when RunTileEffect reports success. Nothing runs without a board or once
// the stage has ended.
void ActAnimEffectOnTile::DealOnDetectFinish(bool detectOK) {
    const CommClassWith3TypesParamConf& let = detectOK ? LETOnDetectOKRun : LETOnDetectFailRun;
    if (!let.IsValidConf() || hasRunLogicEffectOnMapTile) return;
    FightContext* stage = FightContext::Current();
    if (!stage || !stage->Board() || stage->HasStageEnd()) return;
    if (CardTileEffects::Get().RunTileEffect(let, nullptr, crdnt)) hasRunLogicEffectOnMapTile = true;
}

// The threshold is the text parameter of the first effect in the card's first group. Each link of
// that chain is tested, and a gap leaves the text empty, which is handled below like a bad number.
int AAEOT_KillWeak::ReadKillWeakThreshold() {
    static const char* kPath = "Conf_Items/RelCards/item_att_killWeak";
    auto card = GameAPPGlobal::LoadConfAsset<CardV3Define>(kPath);
    if (!card) return 0;  // the loader has logged the missing asset
    std::string text;
    if (!card->TriggerAndRunList.empty() && card->TriggerAndRunList[0] &&
        !card->TriggerAndRunList[0]->EffectsToActor.empty() && card->TriggerAndRunList[0]->EffectsToActor[0] &&
        card->TriggerAndRunList[0]->EffectsToActor[0]->LogicEffOnActor)
        text = card->TriggerAndRunList[0]->EffectsToActor[0]->LogicEffOnActor->StrParams;
    int value = 0;
    const char* end = text.data() + text.size();
    // The whole text must be a number: "15" gives 15, but "15%" stops before the end and " 15"
    // fails on the space, and both return 0.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        eng::Log::Error(std::string("kill-weak threshold missing in \"") + kPath + "\": nobody counts as weak");
        return 0;
    }
    return value;
}

// Handles one extra event name and leaves the others to the base. The Ref has the base type, hence
// the cast back before the call.
void AAEOT_KillWeak::BindFrameEvent(FrameAnimEvent& e) {
    if (e.Call == "DetectDeathAndRunEff") {
        eng::Ref<ActAnimEffectOnTile> self(this);
        e.RunEvent.push_back([self] {
            if (auto* s = dynamic_cast<AAEOT_KillWeak*>(self.Get())) s->DetectDeathAndRunEff();
        });
        return;
    }
    ActAnimEffectOnTile::BindFrameEvent(e);
}

void AAEOT_KillWeak::DetectDeathAndRunEff() {
    const int threshold = ReadKillWeakThreshold();
    if (auto things = ThingsOnCell())
        for (OnFloorThing* thing : *things) {
            auto* c = dynamic_cast<Creature*>(thing);
            // The comparison is strict: with a threshold of 10, a creature at 10 is passed over
            // and one at 9 is taken.
            if (!c || c->HPCurr >= threshold) continue;
            // The first weak creature decides and ends the search. With an animator the "Death"
            // clip starts, and its own frame events can trigger the detection; without one the
            // detection runs at once, and it covers the whole tile, not just that creature.
            if (SAnim)
                SAnim->PlayAnimByName("Death", true);
            else
                DetectAndRunEffect();
            MapFeedbackHooks::SharedSound("AttMoveSounds/DeathSlash");
            return;
        }
    // Nobody on the tile was weak enough, so the effect ends here without waiting for its maximum
    // duration.
    DestroyMe();
}
