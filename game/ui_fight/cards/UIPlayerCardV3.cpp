/*
 * Runs the card widget, which swaps between a small base face and a large full face, and the slot
 * that holds one card, pulls it along and takes its size. Pointer events note times and flags and
 * tell the owner through callbacks; Update compares the times with the delays to open the full
 * face or report a long press. Init has to come before the first swap, since it works out the
 * scale at which both faces are equally wide. A card ends by destruction or through PutBack, which
 * must undo what its use changed. The position helpers at the top work in canvas units whatever
 * the parent.
 */
#include "game/ui_fight/cards/UIPlayerCardV3.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/MagePlayerCtrl.h"
#include "game/ui_fight/cards/UICardTipHelpCtrl.h"

// Canvas units per world unit: the canvas height over the visible world height. A canvas 1080 high
// with an orthographic size of 5 gives 1080 / 10 = 108. Without a camera, a canvas or a positive
// size the answer is 100.
float UIWorldUnit() {
    eng::Camera* cam = eng::Camera::main();
    // The first live canvas, as a search of the scenes would find it, without the walk: this
    // is asked by every hand slot every frame.
    const auto& canvases = eng::SceneManager::LiveObjectsOfType<eng::Canvas>();
    eng::Canvas* canvas = canvases.empty() ? nullptr : canvases.front();
    if (!cam || !canvas || cam->orthographicSize <= 0) return 100;
    return canvas->size().y / (2 * cam->orthographicSize);
}

// A null object gives {0, 0}, which looks the same as a real position there.
eng::Vec2 UIPosOf(eng::GameObject* go) {
    if (!go) return {};
    return eng::RectTransform::Of(go)->toCanvas().offset;
}

void SetUIPos(eng::GameObject* go, eng::Vec2 canvasPos) {
    if (go) MoveUIPos(go, UIPosOf(go), canvasPos);
}

// Takes the present position from the caller, which saves working it out twice. It has to be
// current, since the object is moved by the difference between the two.
void MoveUIPos(eng::GameObject* go, eng::Vec2 now, eng::Vec2 canvasPos) {
    if (!go || (canvasPos.x == now.x && canvasPos.y == now.y)) return;
    eng::RectTransform* rt = eng::RectTransform::Of(go);
    // anchoredPosition counts in the parent's units, so the canvas distance is divided by the
    // parent's scale: 10 canvas units under a parent scaled to 0.5 become 20. An axis scaled to 0
    // cannot be solved and is left alone.
    eng::Vec2 scale{1, 1};
    if (eng::RectTransform* p = rt->parentRect()) scale = p->toCanvas().scale;
    if (scale.x != 0) rt->anchoredPosition.x += (canvasPos.x - now.x) / scale.x;
    if (scale.y != 0) rt->anchoredPosition.y += (canvasPos.y - now.y) / scale.y;
}

// The camera answers in screen pixels, which the canvas scale turns into canvas units: pixel 960
// at a scale factor of 2 is 480. Without a camera or a canvas the world position comes back
// unchanged.
eng::Vec2 WorldToUIPos(eng::Vec2 world) {
    eng::Camera* cam = eng::Camera::main();
    eng::Canvas* canvas = eng::SceneManager::FindObjectOfType<eng::Canvas>();
    if (!cam || !canvas) return world;
    const eng::Vec3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
    const float k = canvas->scaleFactor() != 0 ? canvas->scaleFactor() : 1;
    return {s.x / k, s.y / k};
}

void ReparentKeepUIPos(eng::GameObject* go, eng::GameObject* parent) {
    if (!go || !parent || go->parent() == parent) return;
    // Read before the parent changes and set again afterwards, so the object does not jump on the
    // screen. Just the position is restored, not the scale.
    const eng::Vec2 at = UIPosOf(go);
    go->SetParent(parent, false);
    SetUIPos(go, at);
}

// ---- widget ----

void UIPlayerCardV3::Awake() {
    // A face that is already set is kept; the lookup by name fills in a missing one.
    if (!BaseDisp) BaseDisp = gameObject()->FindComponent<UIPlayerCardV3_BaseDisp>("BaseDisp");
    if (!FullDisp) FullDisp = gameObject()->FindComponent<UIPlayerCardV3_FullDisp>("FullDisp");
    // Every area of the card names it, copies made from a pool too.
    gameObject()->VisitTree(true, [this](const eng::GameObject& g) {
        if (g.GetComponent<eng::Graphic>()) {
            auto* go = const_cast<eng::GameObject*>(&g);
            // A frame that is already there is reused and pointed at this card, so no area ends up
            // with two.
            UIBaseDispFrame* f = go->GetComponent<UIBaseDispFrame>();
            if (!f) f = go->AddComponent<UIBaseDispFrame>();
            f->BelongCard = this;
        }
        return true;
    });
}

void UIPlayerCardV3::Init(const std::shared_ptr<CardV3Define>& cardDefine) {
    CardDefine = cardDefine;
    if (BaseDisp) BaseDisp->Init(cardDefine);
    if (FullDisp) FullDisp->Init(cardDefine);
    if (BaseDisp && FullDisp) {
        const eng::Vec2 full = FullDisp->BgSize();
        // The scale at which the full face is as wide as the base face: widths of 150 and 300 give
        // 0.5. AnimToFull starts from it and AnimToBasic ends at it. A full face without width
        // gets 1.
        fullDispSmallScale = full.x != 0 ? BaseDisp->BgSize().x / full.x : 1;
        fullDispfullSize = full;
    }
    // Init leaves the base face showing, so SetOnlyShowFullDisp has to be called after it.
    SwitchToBaseDisp();
}

// Fixes the card on its full face: with CanAnimToFull off, neither hover nor right click starts a
// swap, and leaving the card does not fold it.
void UIPlayerCardV3::SetOnlyShowFullDisp() {
    isJustShowDetail = true;
    CanAnimToFull = false;
    if (BaseDisp) BaseDisp->gameObject()->SetActive(false);
    if (FullDisp) FullDisp->gameObject()->SetActive(true);
}

void UIPlayerCardV3::SwitchToBaseDisp() {
    // AnimToFull may have moved the card under FullDispAtParent, so it goes home before the base
    // face shows.
    ResumeToOrgDispParent();
    if (BaseDisp) BaseDisp->gameObject()->SetActive(true);
    if (FullDisp) FullDisp->gameObject()->SetActive(false);
}

void UIPlayerCardV3::ResumeToOrgDispParent() {
    // Set by AnimToFull; a card that was never opened has none and stays where it is.
    if (orgDispParent) ReparentKeepUIPos(gameObject(), orgDispParent.Get());
}

void UIPlayerCardV3::RefreshDisp() {
    if (BaseDisp) BaseDisp->RefreshDisp();
    if (FullDisp) FullDisp->RefreshDisp();
}

bool UIPlayerCardV3::IsOutline2Shown() const {
    return BaseDisp && BaseDisp->OutlineGO2 && BaseDisp->OutlineGO2->activeSelf();
}

void UIPlayerCardV3::SetUsable(bool usable) {
    if (BaseDisp) BaseDisp->SetUsable(usable);
    if (FullDisp) FullDisp->SetUsable(usable);
}

// A card without a base face counts as usable.
bool UIPlayerCardV3::IsUsable() const { return !BaseDisp || BaseDisp->IsUsable(); }

void UIPlayerCardV3::SetVineEntangled(bool entangled) {
    if (BaseDisp) BaseDisp->SetVineEntangled(entangled);
    if (FullDisp) FullDisp->SetVineEntangled(entangled);
}

bool UIPlayerCardV3::IsVineEntangled() const { return BaseDisp && BaseDisp->IsVineEntangled(); }

// Stays true while the card folds back, because the full face is switched off only when that
// animation ends.
bool UIPlayerCardV3::IsFullDisp() const { return FullDisp && FullDisp->gameObject()->activeInHierarchy(); }

eng::Vec2 UIPlayerCardV3::GetCurrDispSize() const {
    if (IsFullDisp()) return FullDisp->BgSize();
    return BaseDisp ? BaseDisp->BgSize() : eng::RectTransform::Of(gameObject())->size();
}

// Run before each swap, so that an opening and a folding animation do not drive the same face
// together. Dropping the references keeps later calls away from the stopped tweens.
void UIPlayerCardV3::KillFaceTweens() {
    if (auto* t = fullDispTw.Get()) t->Kill();
    if (auto* t = fullMoveTw.Get()) t->Kill();
    fullDispTw = nullptr;
    fullMoveTw = nullptr;
}

void UIPlayerCardV3::AnimToFull() {
    if (!BaseDisp || !FullDisp) return;
    // Noted before the card changes parent, or ResumeToOrgDispParent would not know where to
    // return it.
    orgDispParent = gameObject()->parent();
    if (FullDispAtParent) ReparentKeepUIPos(gameObject(), FullDispAtParent.Get());
    BaseDisp->gameObject()->SetActive(false);
    FullDisp->gameObject()->SetActive(true);
    KillFaceTweens();
    eng::GameObject* face = FullDisp->gameObject();
    // Starts at the base face's width and grows to 1, so the change of faces does not show as a
    // jump in size.
    face->transform().SetLocalScale({fullDispSmallScale, fullDispSmallScale});
    fullDispTw = eng::Tweens::DOScale(face, 1.0f, AnimToFullDuration)->SetUpdate(true)->OnComplete([this] {
        IsFullDispOK = true;
    });
    eng::Vec2 target = FullDispLocalOffset;
    if (IsFullDispDynamicY && eng::Camera::main()) {
        const eng::Vec2 pointer = eng::Input::mousePosition();
        eng::Canvas* c = eng::RectTransform::Of(face)->rootCanvas();
        const float k = c ? c->scaleFactor() : 1;
        // Shifts the target by the pointer's height over the base face. An offset of 40, a pointer
        // at pixel 600, a scale factor of 2 and a base face at 200 give 40 + 300 - 200 = 140. This
        // is worked out once, so later pointer movement does not shift the face.
        target.y += pointer.y / (k != 0 ? k : 1) - UIPosOf(BaseDisp->gameObject()).y;
    }
    eng::RectTransform* rt = eng::RectTransform::Of(face);
    // Moving takes nine tenths of the scaling time, such as 0.18 seconds of 0.2. AnimToBasic uses
    // the same share, so the face is back at {0, 0} before the base face takes over.
    fullMoveTw = eng::Tweens::To([rt] { return rt->anchoredPosition; }, [rt](eng::Vec2 v) { rt->anchoredPosition = v; },
                                 target, 0.9f * AnimToFullDuration)
                     ->SetTarget(face)
                     ->SetUpdate(true);
    // The last sibling is drawn on top, so the grown face covers its neighbours.
    gameObject()->SetAsLastSibling();
    if (IsDispFullWithTips) ShowCardTips();
}

// Runs the opening backwards. The faces change when the scaling ends, and OnAnimToBasicEndDo is
// called after that, so the owner finds the base face showing under the old parent.
void UIPlayerCardV3::AnimToBasic() {
    if (!BaseDisp || !FullDisp) return;
    IsFullDispOK = false;
    KillFaceTweens();
    eng::GameObject* face = FullDisp->gameObject();
    fullDispTw =
        eng::Tweens::DOScale(face, fullDispSmallScale, AnimToFullDuration)->SetUpdate(true)->OnComplete([this] {
            SwitchToBaseDisp();
            if (OnAnimToBasicEndDo) OnAnimToBasicEndDo();
        });
    eng::RectTransform* rt = eng::RectTransform::Of(face);
    fullMoveTw = eng::Tweens::To([rt] { return rt->anchoredPosition; }, [rt](eng::Vec2 v) { rt->anchoredPosition = v; },
                                 eng::Vec2{0, 0}, 0.9f * AnimToFullDuration)
                     ->SetTarget(face)
                     ->SetUpdate(true);
    if (IsDispFullWithTips) HideCardTips();
}

// Update calls this on every frame once a delay has passed; the IsFullDisp test turns the calls
// after the first into nothing.
void UIPlayerCardV3::CheckDispFull() {
    if (!IsNoMouseAct && !IsFullDisp() && CanAnimToFull && FullCardMethod == EFullCardMethod::Hover) AnimToFull();
}

// Shows the tips whether or not the full face opens, so a card that does not swap on hover still
// gets them.
void UIPlayerCardV3::CheckDispFullAndTips() {
    if (IsNoMouseAct) return;
    CheckDispFull();
    ShowCardTips();
}

void UIPlayerCardV3::HideCardTips() {
    LastTips.clear();
    LastZoneTips.clear();
    HideCanvasCardTips();
}

// Rebuilds both lists from nothing in a fixed order: key tips, type and flags, mage mode, then
// zones. Without a card define the lists are left empty and the canvas is not told.
void UIPlayerCardV3::ShowCardTips() {
    LastTips.clear();
    LastZoneTips.clear();
    if (!CardDefine) return;
    const CardV3Define& c = *CardDefine;
    const bool upgraded = c.RuntimeThings && c.RuntimeThings->UpgradeLv > 0;
    // An upgraded card uses its own tip list only if that has entries; otherwise the normal one
    // serves.
    const auto& keyTips = upgraded && !c.Base.OvUpKeyTips.empty() ? c.Base.OvUpKeyTips : c.Base.KeyTips;
    for (const StCardKeyTip& t : keyTips) {
        if (t.Key.empty()) continue;
        std::string title = eng::Localization::Translate(t.Key);
        if (title.empty()) continue;
        std::string desc = eng::Localization::Translate(t.Desc);
        // The placeholder is 13 characters long, the length given to replace. The search goes on
        // from the spot just filled, so a text with two placeholders gets both: "Deal
        // {{EffectVal}} damage" with "5" becomes "Deal 5 damage".
        if (!t.OvEffectValStr.empty())
            for (size_t at = desc.find("{{EffectVal}}"); at != std::string::npos; at = desc.find("{{EffectVal}}", at))
                desc.replace(at, 13, t.OvEffectValStr);
        LastTips.emplace_back(std::move(title), std::move(desc));
    }
    // One key gives both texts: "pc_flag_hold" is the title and "pc_flag_hold_desc" the
    // description, so a new flag needs both entries.
    auto flag = [this](bool has, const char* key) {
        if (has)
            LastTips.emplace_back(eng::Localization::Translate(key),
                                  eng::Localization::Translate(std::string(key) + "_desc"));
    };
    using Mode = MagePlayerCtrl::EMageOffensiveMode;
    flag(c.Base.MainType == ECardMainType::Ability, "ui_cardv3type_ability");
    flag(c.Base.DestroyAfterUseInStage, "pc_flag_destroyAfterUse");
    flag(c.Base.HoldInHand, "pc_flag_hold");
    flag(c.Base.NotRemovable, "pc_flag_notRemovable");
    flag(c.Base.AddAPCostAfterUseInStage, "pc_flag_addAPCostAfterUse");
    flag(c.Base.DestroyAfterTurnEnd, "pc_flag_destroyRoundEnd");
    flag(c.Base.IsMageOffensiveModeLimited && c.Base.VallidMageOffensiveMode == Mode::GridTarget,
         "mageAttMode_targeted");
    flag(c.Base.IsMageOffensiveModeLimited && c.Base.VallidMageOffensiveMode == Mode::Projectile, "mageAttMode_prjctl");
    if (c.CardUIOptions.ShouldShowZoneTip) {
        // The card's own name leads the zone list and the extra zones follow it.
        LastZoneTips.push_back(c.Base.LocNameKey);
        LastZoneTips.insert(LastZoneTips.end(), c.CardUIOptions.ExtraZoneTips.begin(),
                            c.CardUIOptions.ExtraZoneTips.end());
    }
    if (UICardTipHelpCtrl* ctrl = CanvasCardTipHelpCtrl()) ctrl->ShowCardTips(LastTips, LastZoneTips, this);
}

// Covers the enter, exit, left and right click handlers. The click, tap and long press handlers
// stay bound, and PutBack clears those itself.
void UIPlayerCardV3::UnbindAllEvents() {
    OnPointerEnterDealOut = nullptr;
    OnPointerExitDealOut = nullptr;
    OnLeftClickDealOut = nullptr;
    OnLeftClickUpDealOut = nullptr;
    OnRightClickDealOut = nullptr;
}

void UIPlayerCardV3::RunLeftClickEvent() {
    // Goes through OnPointerDown, so a press made by code also starts the press timer and obeys
    // IsNoMouseAct. The event carries no position.
    eng::PointerEventData d;
    d.button = 0;
    OnPointerDown(d);
}

void UIPlayerCardV3::RunRightClickEvent() {
    eng::PointerEventData d;
    d.button = 1;
    OnPointerDown(d);
}

// Passes no event data, as the long press does, so handlers of these two have to accept null.
void UIPlayerCardV3::RunTapEvent() { Raise(OnTapDealOut, this, nullptr); }

void UIPlayerCardV3::OnPointerEnter(eng::PointerEventData& d) {
    // Noted even under IsNoMouseAct, so a card that gets the mouse back beneath a resting pointer
    // needs no new enter event.
    isPointerIn = true;
    pointerEnterAt = eng::Time::unscaledTime();
    if (!IsNoMouseAct) Raise(OnPointerEnterDealOut, this, &d);
}

void UIPlayerCardV3::OnPointerExit(eng::PointerEventData& d) { OnPointerExit(&d); }

// Code without an event at hand may pass null, which goes on to the handler as it is. Both timers
// are cleared, so a press carried off the card neither opens it nor becomes a long press.
void UIPlayerCardV3::OnPointerExit(eng::PointerEventData* d) {
    isPointerIn = false;
    pointerEnterAt = -1;
    pointerDownAt = -1;
    if (IsNoMouseAct) return;
    if (IsFullDisp() && !isJustShowDetail && CanAnimToFull) AnimToBasic();
    Raise(OnPointerExitDealOut, this, d);
}

void UIPlayerCardV3::OnPointerDown(eng::PointerEventData& d) {
    // Each press may report one long press, so the mark of the last one is taken off here.
    hasRunLongpressEvt = false;
    pointerDownAt = eng::Time::unscaledTime();
    eng::Log::Info("Card Object OnPointerDown!");
    if (IsNoMouseAct) return;
    if (d.button == 1) {
        if (!IsFullDisp() && CanAnimToFull && FullCardMethod == EFullCardMethod::RightClick) AnimToFull();
        Raise(OnRightClickDealOut, this, &d);
    } else if (d.button == 0) {
        Raise(OnLeftClickDealOut, this, &d);
    }
}

void UIPlayerCardV3::OnPointerUp(eng::PointerEventData& d) {
    // Kept before the field is cleared, because the tap test below needs it. A press held longer
    // than kTapWithin is no tap. If the pointer left in between, OnPointerExit has already set the
    // time to -1, so coming back does not make it one.
    const float downAt = pointerDownAt;
    pointerDownAt = -1;
    // After a release, hovering opens the card again only once the pointer has entered anew.
    pointerEnterAt = -1;
    eng::Log::Info("Card Object OnPointerUp!");
    if (IsNoMouseAct) return;
    if (d.button == 0) Raise(OnLeftClickUpDealOut, this, &d);
    if (isPointerIn && eng::Time::unscaledTime() <= downAt + kTapWithin) {
        eng::Log::Info("Card Object OnTapDealOut!");
        Raise(OnTapDealOut, this, &d);
    }
}

void UIPlayerCardV3::OnPointerClick(eng::PointerEventData& d) {
    eng::Log::Info("Card Object Clicked!");
    Raise(OnPointerClickDealOut, this, &d);
}

void UIPlayerCardV3::Update() {
    // The UI's pointer events carry the left button only; the right one is read here.
    if (isPointerIn && (eng::Input::GetMouseButtonDown(1) || eng::Input::GetMouseButtonUp(1))) {
        eng::PointerEventData d;
        d.button = 1;
        d.position = eng::Input::mousePosition();
        if (eng::Input::GetMouseButtonDown(1))
            OnPointerDown(d);
        else
            OnPointerUp(d);
    }
    if (IsNoMouseAct || !isPointerIn) return;
    const float now = eng::Time::unscaledTime();
    // Zero and -1 both stand for no time noted. Press and hover each count from their own start:
    // with a delay of 0.3, a pointer that entered at 10.0 opens the card from 10.3 on.
    if (pointerDownAt > 0 && now >= pointerDownAt + AnimToFullDelay)
        CheckDispFull();
    else if (pointerEnterAt > 0 && now >= pointerEnterAt + AnimToFullDelay)
        CheckDispFull();
    if (pointerDownAt > 0 && now >= pointerDownAt + LongpressDuration && !hasRunLongpressEvt) {
        // Raised before the handler runs, so one press reports one long press however long it is
        // held.
        hasRunLongpressEvt = true;
        Raise(OnLongpressDealOut, this, nullptr);
    }
}

void UIPlayerCardV3::OnDestroy() {
    isOnDestroy = true;
    // The handler runs from a local, so it may change OnDestroyDo while it runs.
    if (auto fn = std::move(OnDestroyDo)) fn(this);
    KillFaceTweens();
    eng::Tweens::Kill(gameObject(), true);
    // The full face is a child here, so it goes with the widget.
}

// Takes the picture of a new card that PutBack later restores. It is taken once, and has to be
// taken before an owner changes the settings, or the changed values would pass for new ones.
void UIPlayerCardV3::ReuseReset() {
    if (newLook.captured()) return;
    newLook.Capture(gameObject());
    // The values go to the members of Settings by position, so the order here must follow their
    // declaration.
    newSettings = {FullDispLocalOffset, IsFullDispDynamicY, AnimToFullDuration, AnimToFullDelay, LongpressDuration,
                   FullCardMethod,      CanAnimToFull,      IsNoMouseAct,       IsDispFullWithTips, FullDispAtParent};
}

// The card stays live until PutBack runs. The flag stays up until then, so a second call in
// between is ignored.
void UIPlayerCardV3::ReturnToPool(float delaySeconds) {
    if (returning) return;
    returning = true;
    eng::Engine::AtFrameEnd(this, delaySeconds, [this] { PutBack(); });
}

void UIPlayerCardV3::PutBack() {
    returning = false;
    eng::GameObject* root = gameObject();
    PoolItemTag* tag = PoolItemTag::RecyclableOrDestroy(*this, newLook);
    // Without a tag the card does not go back to the pool, and nothing below applies to it.
    if (!tag) return;
    // What its destruction did: the owners told, the face's tweens stopped, its own tweens ended;
    // tweens, routines and delayed calls on its parts end as with their targets gone.
    if (auto fn = std::move(OnDestroyDo)) fn(this);
    KillFaceTweens();
    eng::Tweens::Kill(root, true);
    if (!tag->RecycleAsNew(newLook, "UIPlayerCardV3")) return;
    // The faces' parts are the template's again.
    if (BaseDisp) BaseDisp->ForgetShown();
    if (FullDisp) FullDisp->ForgetShown();
    // Everything an owner or a use can change has to be put back from here on; a new member left
    // out would carry its value into the card's next use.
    const Settings& n = newSettings;
    FullDispLocalOffset = n.FullDispLocalOffset;
    IsFullDispDynamicY = n.IsFullDispDynamicY;
    AnimToFullDuration = n.AnimToFullDuration;
    AnimToFullDelay = n.AnimToFullDelay;
    LongpressDuration = n.LongpressDuration;
    FullCardMethod = n.FullCardMethod;
    CanAnimToFull = n.CanAnimToFull;
    IsNoMouseAct = n.IsNoMouseAct;
    IsDispFullWithTips = n.IsDispFullWithTips;
    FullDispAtParent = n.FullDispAtParent;
    CardDefine = nullptr;
    orgDispParent = nullptr;
    fullDispfullSize = {};
    fullDispSmallScale = 1;
    isJustShowDetail = false;
    OnAnimToBasicEndDo = nullptr;
    IsFullDispOK = false;
    UnbindAllEvents();
    OnPointerClickDealOut = OnTapDealOut = OnLongpressDealOut = nullptr;
    isPointerIn = hasRunLongpressEvt = false;
    pointerEnterAt = pointerDownAt = 0;
    LastTips.clear();
    LastZoneTips.clear();
}

// ---- slot ----

void UIPlayerCardV3Slot::SetPlayerCardV3(UIPlayerCardV3* card, bool withSetPos) {
    // Another card destroys the one held before, the same card is kept and just gets the slot's
    // settings again, and null leaves the slot empty.
    if (PlayerCardV3.Get() != card) DestroyPlayerCardV3();
    PlayerCardV3 = card;
    if (!card) return;
    // The slot's values replace those the card brought from its template.
    card->FullDispLocalOffset = CardFullDispLocalOffset;
    card->IsDispFullWithTips = true;
    card->IsFullDispDynamicY = IsFullDispDynamicY;
    if (withSetPos) SetCardPosToSlotPos();
}

// Ends the card for good, while ReleasePlayerCardV3 hands it back for reuse. Its tweens are
// stopped first, so none drives an object that is going away.
void UIPlayerCardV3Slot::DestroyPlayerCardV3() {
    if (UIPlayerCardV3* card = PlayerCardV3.Get()) {
        eng::Tweens::Kill(card->gameObject());
        eng::Destroy(card->gameObject());
    }
    PlayerCardV3 = nullptr;
}

void UIPlayerCardV3Slot::ReleasePlayerCardV3() {
    if (UIPlayerCardV3* card = PlayerCardV3.Get()) card->ReturnToPool();
    // The slot lets go at once although the card goes back later, so a new card can be put in
    // without destroying this one.
    PlayerCardV3 = nullptr;
}

void UIPlayerCardV3Slot::SetCardPosToSlotPos() {
    if (UIPlayerCardV3* card = PlayerCardV3.Get()) SetUIPos(card->gameObject(), UIPosOf(gameObject()));
}

// SetPlayerCardV3 copies the settings once, so a change made to the slot afterwards reaches the
// card through this call.
void UIPlayerCardV3Slot::RefreshCardDispSettings() {
    UIPlayerCardV3* card = PlayerCardV3.Get();
    if (!card) return;
    card->FullDispLocalOffset = CardFullDispLocalOffset;
    card->IsFullDispDynamicY = IsFullDispDynamicY;
}

void UIPlayerCardV3Slot::RefreshAdsorption() {
    UIPlayerCardV3* card = PlayerCardV3.Get();
    if (!card || (!EnableAdsorptionX && !EnableAdsorptionY)) return;
    // The share of the remaining distance covered in this frame. With 0.02 seconds and a speed of
    // 10 it is 0.2, so a card 100 away moves 20, then 16 on the next such frame. The upper limit
    // keeps a long frame from carrying the card past the slot.
    const float t = std::clamp(eng::Time::deltaTime() * AdsorptionSpeed, 0.0f, 1.0f);
    const eng::Vec2 at = UIPosOf(card->gameObject());
    const eng::Vec2 to = UIPosOf(gameObject());
    eng::Vec2 next = at;
    if (EnableAdsorptionX) next.x = at.x + (to.x - at.x) * t;
    if (EnableAdsorptionY) next.y = at.y + (to.y - at.y) * t;
    // An axis without adsorption still has its old value in next, so it does not move.
    MoveUIPos(card->gameObject(), at, next);
}

void UIPlayerCardV3Slot::RefreshSize() {
    UIPlayerCardV3* card = PlayerCardV3.Get();
    if (!card || (!EnableScaleXWithCardBorder && !EnableScaleYWithCardBorder)) return;
    // Follows the face now showing, so the slot widens when the card opens: a face 200 wide with
    // CardBorderScaleAs at 1.1 makes it 220.
    const eng::Vec2 size = card->GetCurrDispSize();
    eng::RectTransform* rt = eng::RectTransform::Of(gameObject());
    if (EnableScaleXWithCardBorder)
        rt->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, size.x * CardBorderScaleAs);
    if (EnableScaleYWithCardBorder)
        rt->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, size.y * CardBorderScaleAs);
}

// One frame's work in order: the card is pulled, the slot takes its size, and RefreshSlotDisp
// comes last, after both are up to date.
void UIPlayerCardV3Slot::StepFrame() {
    RefreshAdsorption();
    RefreshSize();
    RefreshSlotDisp();
}

// The record name is passed in, so that the reader of another slot type can load the same fields
// under its own name.
void ReadSlotFields(UIPlayerCardV3Slot& c, const nlohmann::json& j, const char* rec) {
    eng::ReadField(j, rec, "EnableAdsorptionX", c.EnableAdsorptionX);
    eng::ReadField(j, rec, "EnableAdsorptionY", c.EnableAdsorptionY);
    eng::ReadField(j, rec, "AdsorptionSpeed", c.AdsorptionSpeed);
    eng::ReadField(j, rec, "EnableScaleXWithCardBorder", c.EnableScaleXWithCardBorder);
    eng::ReadField(j, rec, "EnableScaleYWithCardBorder", c.EnableScaleYWithCardBorder);
    eng::ReadField(j, rec, "CardBorderScaleAs", c.CardBorderScaleAs);
    eng::ReadField(j, rec, "CardFullDispLocalOffset", c.CardFullDispLocalOffset);
    eng::ReadField(j, rec, "IsFullDispDynamicY", c.IsFullDispDynamicY);
}

void RegisterCardWidgetComponents() {
    using json = nlohmann::json;
    using eng::ComponentRegistry;
    // Templates refer to components by these strings, so a changed name no longer matches the
    // templates that use it.
    ComponentRegistry::Register<UIBaseDispFrame>("UIBaseDispFrame");
    RegisterCardFaceComponents();
    ComponentRegistry::Register<UIPlayerCardV3>("UIPlayerCardV3", [](UIPlayerCardV3& c, const json& j) {
        const char* rec = "UIPlayerCardV3";
        // Just these six settings come from the template. The offset is replaced once a slot takes
        // the card, and FullCardMethod and IsFullDispDynamicY are left to code.
        eng::ReadField(j, rec, "FullDispLocalOffset", c.FullDispLocalOffset);
        eng::ReadField(j, rec, "AnimToFullDuration", c.AnimToFullDuration);
        eng::ReadField(j, rec, "AnimToFullDelay", c.AnimToFullDelay);
        eng::ReadField(j, rec, "LongpressDuration", c.LongpressDuration);
        eng::ReadField(j, rec, "CanAnimToFull", c.CanAnimToFull);
        eng::ReadField(j, rec, "IsNoMouseAct", c.IsNoMouseAct);
    });
    ComponentRegistry::Register<UIPlayerCardV3Slot>(
        "UIPlayerCardV3Slot", [](UIPlayerCardV3Slot& c, const json& j) { ReadSlotFields(c, j, "UIPlayerCardV3Slot"); });
}
