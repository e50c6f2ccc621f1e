/*
 * Puts short-lived world-space texts over the fight board and passes the game's requests for them
 * to the fight panel's controllers. MakeCopy builds a positioned copy with a text child under the
 * asking controller's holder, and tweens then move the two apart from each other, so a rise and a
 * sideways drift can run together. Damage numbers wait in a queue that Update empties, while the
 * other tips are made as soon as they are asked for. At the end, the two sink classes look the
 * panel up again on each call and drop the request when the panel or its controller is absent.
 */
#include "game/ui_fight/panel/FloatingTips.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Ease.h"
#include "engine/core/Fields.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "engine/services/Localization.h"
#include "game/cards/CardPlayScreen.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/PlayerHooks.h"
#include "game/core/GameAPPGlobal.h"
#include "game/creatures/Creature.h"
#include "game/fight/StageCtrl.h"
#include "game/fight/WeatherCtrl.h"
#include "game/map/FightTips.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/panel/ActorHUDCtrl.h"
#include "game/ui_fight/panel/WordPops.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/map/Map64Ctrl.h"

CG_RECORD(UIFightFeedbackLooks::TipLook, Color, FontSize)
CG_RECORD(UIFightFeedbackLooks::MoneyDropLook, YOffset, PopY, FadeInDuration, PopUpDuration, FadeOutDuration)
CG_RECORD_READ(UIFightFeedbackLooks, Txt, HPDamage, DefenseDamage, HPMaxDamage, HPRegen, Miss, SoulOrbs, Money, LAFrag,
               MoneyDrop, CanvasUnitToWorld, SortingOrder)

const UIFightFeedbackLooks& UIFightFeedbackLooks::Get() {
    return LooksAsset<UIFightFeedbackLooks>("UIFightFeedbackLooks");
}

namespace {
// A world-space holder for a controller's copies, made on first use: under the running fight's
// stage, so what still floats when the fight ends goes with it; destroyed with the controller.
eng::GameObject* Holder(eng::Ref<eng::GameObject>& root, const char* name) {
    // A holder that went away with its stage, or is on its way out, is replaced here, so the same
    // controller can serve a later fight. With no stage running the new holder gets no parent.
    if (!root || root->IsDestroying()) {
        StageCtrl* stage = StageCtrl::Current();
        root = eng::GameObject::Create(name, stage ? stage->gameObject() : nullptr);
    }
    return root.Get();
}

void DropHolder(eng::Ref<eng::GameObject>& root) {
    // The reference is cleared even when the holder is already being destroyed, so a later
    // TipsRoot call makes a new one instead of handing out the old.
    if (root && !root->IsDestroying()) eng::Destroy(root.Get());
    root = {};
}

// A copy: an object at pos with a text child, drawn above the board.
eng::TextMesh* MakeCopy(eng::GameObject* parent, const char* name, const UIFightFeedbackLooks::TipLook& look,
                        const std::string& txt, eng::Vec2 pos) {
    // Comes before the text is put on the sorting layer by name further down.
    ActorHUDLayer::Ensure();
    auto* go = eng::GameObject::Create(name, parent);
    // Only the outer object takes the world position; the text child keeps its own local offset,
    // which the rises animate. Callers get the text back and reach the copy through its object's
    // parent.
    go->transform().SetPosition(pos);
    auto* t = eng::GameObject::Create("Txt", go)->AddComponent<eng::TextMesh>();
    t->text = txt;
    t->color = look.Color;
    t->fontSize = look.FontSize;
    t->SetSortingLayerName(ActorHUDLayer::kName);
    t->SetSortingOrder(UIFightFeedbackLooks::Get().SortingOrder);
    return t;
}

eng::Tween* Fade(eng::TextMesh* t, float duration) {
    // The tween can outlive the text, so both callbacks go through a Ref and do nothing to a text
    // that is gone. Colour and alpha share one value: the start is read from the text, and only
    // the alpha is taken to 0.
    eng::Ref<eng::TextMesh> ref(t);
    return eng::Tweens::DOFade(
        t, [ref] { return ref ? ref->color : eng::Color{}; },
        [ref](eng::Color c) {
            if (ref) ref->color = c;
        },
        0, duration);
}

void DestroyLater(eng::GameObject* go, float seconds) {
    if (go) eng::Destroy(go, seconds);
}

UIPanelGamePlay* FightPanel() {
    // Null when there is no canvas, no gameplay panel, or a panel of another type, so callers have
    // to test the result.
    auto* canvas = UIGameCanvas::Existing();
    return canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
}
}  // namespace

// A tip or bubble over a cell at the board's side would run past the screen's side: moved
// sideways just enough that the whole box is seen, with a small margin (a box wider than the view
// is centred); without a screen there is no side to keep to.
void KeepInsideView(eng::GameObject* mover, eng::Rect box) {
    const eng::Camera* cam = eng::Camera::main();
    // An empty text has a box of no width and is left where it is.
    if (!cam || !mover || !eng::Display::IsOpen() || box.w <= 0) return;
    // The view's sides in world units. With sides at -8 and 8 the margin is 16 * 0.02 = 0.32, so a
    // box has to lie between -7.68 and 7.68.
    const float left = cam->ViewportToWorldPoint({0, 0, 0}).x;
    const float right = cam->ViewportToWorldPoint({1, 1, 0}).x;
    const float margin = (right - left) * 0.02f;
    float shift = 0;
    // The too-wide case is tested first, because such a box would break one side as soon as it was
    // moved clear of the other. For a box at x 7.5 with width 1 in a view from -8 to 8, the right
    // edge 8.5 passes 7.68 and the shift is -0.82.
    if (box.w >= right - left - 2 * margin)
        shift = (left + right) * 0.5f - (box.x + box.w * 0.5f);
    else if (box.x < left + margin)
        shift = left + margin - box.x;
    else if (box.x + box.w > right - margin)
        shift = right - margin - (box.x + box.w);
    if (shift == 0) return;
    // The shift is added to the mover's own position, not set from the box, so the box may sit off
    // the mover's origin. Height is left alone.
    eng::Vec2 p = mover->transform().position();
    p.x += shift;
    mover->transform().SetPosition(p);
}

// --- text tips ---

eng::GameObject* UITxtTipCtrl::TipsRoot() { return Holder(root_, "FightTxtTips"); }

void UITxtTipCtrl::OnDestroy() { DropHolder(root_); }

void UITxtTipCtrl::PlayTxtOnThingPos(TxtTipParamDefine param) {
    const float scale = eng::Time::timeScale();
    // At a time scale of 2 the usual delay of 0.6 becomes 1.2; at 1 or slower it stays as given.
    // The duration is not stretched.
    if (scale > 1) param.delay *= scale;
    eng::TextMesh* t = MakeCopy(TipsRoot(), "TxtTip", {param.color, UIFightFeedbackLooks::Get().Txt.FontSize},
                                param.txt, {param.thingPos.x, param.thingPos.y + 0.6f});
    eng::GameObject* copy = t->gameObject()->parent();
    // Done before the rise starts. The rise changes only the height, so the box needs no second
    // check on its way up.
    KeepInsideView(copy, t->bounds());
    eng::Ref<UITxtTipCtrl> self(this);
    // Rise and fade share the same delay and duration: the text stands still at full colour
    // through the delay, then climbs to 0.5 above its start while it fades. The fade's completion,
    // not this one's, destroys the copy.
    TipTweener =
        eng::Tweens::DOLocalMoveY(t->gameObject(), 0.5f, param.duration)->SetDelay(param.delay)->OnComplete([self] {
            if (self) self->TipTweener = nullptr;
        });
    eng::Ref<eng::GameObject> ref(copy);
    Fade(t, param.duration)->SetDelay(param.delay)->OnComplete([ref] {
        if (ref && !ref->IsDestroying()) eng::Destroy(ref.Get());
    });
}

// --- damage numbers ---

void UIDamageValTip::DestroyMe() {
    // The tweens of a number hang on three targets: drift and punch on the copy, the fade on the
    // text component, the bounce on the text's object. Each target is cleared before the copy
    // goes, so none of them keeps running on a dying object.
    eng::Tweens::Kill(gameObject());
    if (TxtVal) {
        eng::Tweens::Kill(TxtVal.Get());
        eng::Tweens::Kill(TxtVal->gameObject());
    }
    if (!gameObject()->IsDestroying()) eng::Destroy(gameObject());
}

eng::GameObject* UIDamageTipCtrl::TipsRoot() { return Holder(root_, "FightDamageTips"); }

void UIDamageTipCtrl::OnDisable() {
    // Numbers still waiting are dropped and do not appear when the controller is enabled again.
    // Copies already on the board are not touched.
    toShowDmgList.clear();
    posShowDmgRecList.clear();
}

void UIDamageTipCtrl::OnDestroy() { DropHolder(root_); }

void UIDamageTipCtrl::Update() {
    const float now = eng::Time::time();
    // A record blocks its spot for DamageTipInterval, 0.1 by default; once that has passed, the
    // next number there may go.
    std::erase_if(posShowDmgRecList, [&](const StPointRec& r) { return now >= r.RecTime + DamageTipInterval; });
    // Runs from the back so that erasing an entry leaves the indices still to visit unchanged. It
    // also means the latest queued number for a spot goes first: of three hits on one body queued
    // together, the third shows at once, the second about 0.1 later, the first about 0.1 after
    // that.
    for (int i = static_cast<int>(toShowDmgList.size()) - 1; i >= 0; --i) {
        // A copy, because the entry is erased from the list before Show reads it.
        const DamageTipParamDefine tip = toShowDmgList[static_cast<size_t>(i)];
        bool blocked = false;
        for (const auto& r : posShowDmgRecList) {
            const float dx = tip.BodyCenterPos.x - r.Pos.x, dy = tip.BodyCenterPos.y - r.Pos.y;
            // Spots within 0.2 world units count as the same body, so small differences in
            // position don't let two numbers overlap.
            if (std::sqrt(dx * dx + dy * dy) <= 0.2f) {
                blocked = true;
                break;
            }
        }
        if (blocked) continue;
        // Recorded inside the loop, so an earlier entry for the same spot is already held back in
        // this very pass.
        posShowDmgRecList.push_back({tip.BodyCenterPos, now});
        toShowDmgList.erase(toShowDmgList.begin() + i);
        Show(tip);
    }
}

void UIDamageTipCtrl::Show(const DamageTipParamDefine& tip) {
    using T = DamageTipParamDefine::EDamageType;
    const auto& looks = UIFightFeedbackLooks::Get();
    const UIFightFeedbackLooks::TipLook* look = nullptr;
    const char* name = nullptr;
    switch (tip.DamageType) {
    case T::HP: look = &looks.HPDamage, name = "HPDamageTip"; break;
    case T::DefenseVal: look = &looks.DefenseDamage, name = "DefenseValDamageTip"; break;
    case T::HPMax: look = &looks.HPMaxDamage, name = "HPMaxDamageTip"; break;
    }
    // A type outside the three cases shows nothing; its entry has already left the queue.
    if (!look) return;
    // A blocked hit shows a translated word instead of its amount. The others show the amount
    // without its sign, so -12 and 12 both read "12".
    const std::string txt = tip.DamageType == T::DefenseVal ? eng::Localization::Translate("stage_blocked")
                                                            : std::to_string(std::abs(tip.DamageVal));
    eng::TextMesh* t = MakeCopy(TipsRoot(), name, *look, txt, tip.BodyCenterPos);
    eng::GameObject* copy = t->gameObject()->parent();
    auto* val = copy->AddComponent<UIDamageValTip>();
    val->TxtVal = t;
    // Up and back down in two halves: 50 canvas units * 0.01 is a rise of 0.5 in 0.25, then the
    // yoyo loop returns it in another 0.25, which together fill DispDuration.
    eng::Tweens::DOLocalMoveY(t->gameObject(), PopYUpDist * looks.CanvasUnitToWorld, DispDuration / 2)
        ->SetEase(eng::Ease::OutCubic)
        ->SetLoops(2, eng::LoopType::Yoyo);
    eng::Vec2 drift = tip.BodyCenterPos;
    // The direction is scaled to length 1, so the drift is 0.6 however long the vector is: (3, 4)
    // has length 5 and moves the copy by (0.36, 0.48). A zero direction skips the division and the
    // number stays over its spot.
    const float len =
        std::sqrt(tip.FlyToDirection.x * tip.FlyToDirection.x + tip.FlyToDirection.y * tip.FlyToDirection.y);
    if (len > 0.00001f)
        drift = {drift.x + 0.6f * tip.FlyToDirection.x / len, drift.y + 0.6f * tip.FlyToDirection.y / len};
    eng::Ref<UIDamageValTip> ref(val);
    // Started even when there is no drift, since its completion is what ends the copy.
    eng::Tweens::DOMove(copy, drift, DispDuration)->OnComplete([ref] {
        if (ref) ref->DestroyMe();
    });
    // The fade fills the last third of the time: with 0.5 it starts at about 0.33 and ends
    // together with the drift.
    Fade(t, DispDuration / 3)->SetDelay(2 * DispDuration / 3);
    if (tip.DamageType != T::DefenseVal)
        eng::Tweens::DOPunchScale(copy, {PunchForce, PunchForce}, DispDuration / 2.5f, 10, 1);
}

void UIDamageTipCtrl::RiseAndFade(const UIFightFeedbackLooks::TipLook& look, const std::string& txt, eng::Vec2 pos,
                                  float rise, float duration) {
    eng::TextMesh* t = MakeCopy(TipsRoot(), "RiseTip", look, txt, pos);
    // Unlike a damage number this rises once and stays up. With the default 50 and 0.5 it climbs
    // 0.5 world units, fades over the last third, and the copy goes at 0.65, a little after its
    // tweens are over.
    eng::Tweens::DOLocalMoveY(t->gameObject(), rise * UIFightFeedbackLooks::Get().CanvasUnitToWorld, duration);
    Fade(t, duration / 3)->SetDelay(2 * duration / 3);
    DestroyLater(t->gameObject()->parent(), duration + 0.15f);
}

void UIDamageTipCtrl::PlayHPRegenTipOnThingPos(int val, eng::Vec2 pos) {
    RiseAndFade(UIFightFeedbackLooks::Get().HPRegen, "+" + std::to_string(val), pos, RegenPopYUpDist,
                RegenDispDuration);
}

void UIDamageTipCtrl::PlayMissTipOnThingPos(eng::Vec2 pos) {
    RiseAndFade(UIFightFeedbackLooks::Get().Miss, eng::Localization::Translate("stage_miss"), pos, MissPopYUpDist,
                MissDispDuration);
    MapFeedbackHooks::NewSound("AttMoveSounds/Miss");
}

// --- drop pops ---

eng::GameObject* UIDropReceiveTipCtrl::TipsRoot() { return Holder(root_, "FightDropTips"); }

void UIDropReceiveTipCtrl::OnDestroy() { DropHolder(root_); }

void UIDropReceiveTipCtrl::ShowReceive(EShowType showType, int amt) {
    const auto& looks = UIFightFeedbackLooks::Get();
    // The sink casts a plain int to this type, so a value outside the enum can arrive; it finds no
    // look and nothing is shown.
    const UIFightFeedbackLooks::TipLook* look = showType == EShowType::SoulOrbs ? &looks.SoulOrbs
                                                : showType == EShowType::Money  ? &looks.Money
                                                : showType == EShowType::LAFrag ? &looks.LAFrag
                                                                                : nullptr;
    StageCtrl* stage = StageCtrl::Current();
    auto* player = stage ? dynamic_cast<Creature*>(stage->PlayerRuntime.Get()) : nullptr;
    if (!look || !player || player->HasDead()) return;
    // Read once: the pop stays where the player stood and does not follow a later move.
    const eng::Vec2 at = player->transform().position();
    eng::TextMesh* t =
        MakeCopy(TipsRoot(), "DropReceiveTip", *look, "+" + std::to_string(amt), {at.x, at.y + OFTOffsetY});
    // 100 canvas units * 0.01 is a rise of 1 world unit. There is no fade here; the text keeps its
    // colour until the copy is destroyed 0.1 after the rise.
    eng::Tweens::DOLocalMoveY(t->gameObject(), AnchorYUpDist * looks.CanvasUnitToWorld, AnimDuration);
    DestroyLater(t->gameObject()->parent(), AnimDuration + 0.1f);
}

// --- the money pop ---

void UIMoneyDropTip::ShowAtCrdnt(int amt, ::Crdnt crdnt) {
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
    if (!map) return;
    gameObject()->SetActive(true);
    const eng::Vec2 tile = map->GetPosOnTile(crdnt, false);
    // Starts YOffset above the tile and the move below adds YOffset again, so with 0.6 the amount
    // travels from 0.6 to 1.2 above it.
    transform().SetPosition({tile.x, tile.y + Times.YOffset});
    if (TxtAmt) {
        TxtAmt->text = std::to_string(amt);
        // Invisible until the sequence's first step fades it in.
        TxtAmt->color.a = 0;
    }
    eng::Tweens::DOMoveY(gameObject(), transform().position().y + Times.YOffset, Times.PopUpDuration);
    eng::Ref<eng::TextMesh> txt(TxtAmt);
    auto alpha = [txt](float a) {
        if (txt) txt->color.a = a;
    };
    auto get = [txt] { return txt ? txt->color.a : 0.0f; };
    eng::Ref<eng::GameObject> self(gameObject());
    // With the default times the alpha takes 0.1 to come in, holds for 1.5 - 0.3 = 1.2 and takes
    // 0.3 to go, 1.6 in all. The callback destroys the copy only after that, when the rise of 1.5
    // is over too. PopUpDuration has to be at least FadeOutDuration, or the hold would be
    // negative.
    eng::Sequence* seq = eng::Tweens::NewSequence();
    seq->SetTarget(gameObject());
    seq->Append(eng::Tweens::To(get, alpha, 1, Times.FadeInDuration));
    seq->AppendInterval(Times.PopUpDuration - Times.FadeOutDuration);
    seq->Append(eng::Tweens::To(get, alpha, 0, Times.FadeOutDuration));
    seq->AppendCallback([self] {
        if (self && !self->IsDestroying()) eng::Destroy(self.Get());
    });
    // The stage counts the things' acts as what runs: the player waits as an act.
    if (auto* player = dynamic_cast<Creature*>(stage->PlayerRuntime.Get()); player && player->ActMgr)
        player->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(Times.PopUpDuration), nullptr, nullptr);
}

eng::GameObject* UIMoneyDropTipCtrl::TipsRoot() { return Holder(root_, "FightMoneyDropTips"); }

void UIMoneyDropTipCtrl::OnDestroy() { DropHolder(root_); }

void UIMoneyDropTipCtrl::ShowAtCrdnt(int amt, ::Crdnt crdnt) {
    // Empty text at the origin is only a start: the pop's own ShowAtCrdnt sets both. The text has
    // to be assigned to TxtAmt before that call, which writes the amount into it.
    eng::TextMesh* t = MakeCopy(TipsRoot(), "MoneyDropTip", UIFightFeedbackLooks::Get().Money, "", {0, 0});
    auto* tip = t->gameObject()->parent()->AddComponent<UIMoneyDropTip>();
    tip->TxtAmt = t;
    tip->ShowAtCrdnt(amt, crdnt);
}

// --- the sinks ---

namespace {
class FightScreenTipsImpl : public FightTips {
public:
    void TextTip(const std::string& text, eng::Vec2 pos, eng::Color color) override { Text(text, pos, color, 0.6f); }
    void DelayedTextTip(const std::string& text, eng::Vec2 pos, eng::Color color) override {
        Text(text, pos, color, 1.2f);
    }
    void HPRegenTip(int val, eng::Vec2 pos) override {
        if (UIPanelGamePlay* panel = FightPanel(); panel && panel->DamageTipCtrl)
            panel->DamageTipCtrl->PlayHPRegenTipOnThingPos(val, pos);
    }
    void HPMaxLossTip(int val, eng::Vec2 pos) override {
        UIPanelGamePlay* panel = FightPanel();
        if (!panel || !panel->DamageTipCtrl) return;
        // Goes through the damage queue like a hit, so it takes its turn with other numbers on
        // that body. The direction is left at zero, so it does not drift.
        UIDamageTipCtrl::DamageTipParamDefine tip;
        tip.DamageType = UIDamageTipCtrl::DamageTipParamDefine::EDamageType::HPMax;
        tip.DamageVal = val;
        tip.BodyCenterPos = pos;
        panel->DamageTipCtrl->PlayDamageTipOnThingPos(tip);
    }
    void DropReceive(int kind, int amt) override {
        if (UIPanelGamePlay* panel = FightPanel(); panel && panel->DropReceiveTipCtrl)
            panel->DropReceiveTipCtrl->ShowReceive(static_cast<UIDropReceiveTipCtrl::EShowType>(kind), amt);
    }
    void EnvKillTip(const std::string& txt, int money, eng::Vec2 pos) override {
        if (UIPanelGamePlay* panel = FightPanel(); panel && panel->PlayerActTipCtrl)
            panel->PlayerActTipCtrl->ShowEnvTrapKillTip(txt, money, pos);
    }

private:
    static void Text(const std::string& txt, eng::Vec2 pos, eng::Color color, float delay) {
        UIPanelGamePlay* panel = FightPanel();
        if (!panel || !panel->TxtTipCtrl) return;
        UITxtTipCtrl::TxtTipParamDefine param(pos, txt, color);
        param.delay = delay;
        panel->TxtTipCtrl->PlayTxtOnThingPos(param);
    }
};
}  // namespace

FightTips& FightScreenTips() {
    // Made on the first call and kept until the program ends, so the reference stays valid from
    // one fight to the next. It holds no state of its own.
    static FightScreenTipsImpl tips;
    return tips;
}

namespace {
// The card play's asks of the fight screen: the miss number, and the running weather's flash.
class FightScreenCardPlayImpl final : public CardPlayScreen {
public:
    void WeatherLightningLanded() override {
        // Goes to the running stage's weather rather than to the panel; without either there is no
        // flash.
        if (StageCtrl* stage = StageCtrl::Current(); stage && stage->WeatherC) stage->WeatherC->PlayFlashSoundAndShake();
    }
    void ShowTalkWord(OnFloorThing* who, const std::string& word, float stay) override {
        if (UIPanelGamePlay* p = FightPanel(); p && p->ActorWordPopCtrl) p->ActorWordPopCtrl->ShowTalkWord(who, word, stay);
    }
    void PlayMissTip(OnFloorThing* at) override {
        if (UIPanelGamePlay* panel = FightPanel(); panel && panel->DamageTipCtrl && at)
            panel->DamageTipCtrl->PlayMissTipOnThingPos(at->transform().position());
    }
};
}  // namespace

CardPlayScreen& FightScreenCardPlay() {
    static FightScreenCardPlayImpl screen;
    return screen;
}
