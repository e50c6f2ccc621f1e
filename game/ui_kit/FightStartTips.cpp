/*
 * Covers the screen with a curtain around a scene change and fades notices in and out as a fight
 * begins: which side was surprised, and which effects are waiting for the next fight. Every show
 * method takes a callback that carries the flow on when its animation ends; if the animated part
 * is absent, the callback runs at once so the flow doesn't stall. BuildFightTransitionScreens
 * fills the canvas's slots with these screens, hidden, and the show methods activate them. Fade
 * callbacks hold eng::Ref handles and test them, since a screen can be destroyed while its tween
 * runs.
 */
#include "game/ui_kit/FightStartTips.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "game/fight/StageCtrl.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"
#include "game/run/NextFightEffectRuntime.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIMenuLooks.h"

// The looks asset's record.
struct FightStartTipsLooks {
    eng::Color CurtainColor{0.02f, 0.02f, 0.03f, 1};
    eng::Vec2 CurtainIconSize{220, 220};
    // Time for the curtain's full travel; the icon's fade takes half of it, so 0.5 for a value of
    // 1.
    float CurtainDurationAnim = 1;
    float CurtainIconAlpha = 0.24f;
    eng::Vec2 StartTipSize{620, 200};
    eng::Color StartTipColor{0.08f, 0.05f, 0.05f, 0.92f};
    eng::Color StartTipTitleColor{1, 0.45f, 0.3f, 1};
    float StartTipTitleFontSize = 44;
    float StartTipDescFontSize = 26;
    // Fade in, stay and fade out run one after another: 0.5 + 1 + 0.5 = 2 seconds before the start
    // tip's callback runs.
    float TipFadeInDuration = 0.5f;
    float TipStayDuration = 1;
    float TipFadeOutDuration = 0.5f;
    eng::Vec2 EffectLineSize{620, 56};
    eng::Color EffectsColor{0.05f, 0.06f, 0.09f, 0.9f};
    float EffectFontSize = 28;
    float EffectsY = 120;
    // The same three steps for the effect lines: 0.6 + 2 + 0.6 = 3.2 seconds.
    float EffectsFadeInDuration = 0.6f;
    float EffectsStayDuration = 2;
    float EffectsFadeOutDuration = 0.6f;
};

// All fields of the record are named here; a new one has to be added to the list as well as to the
// struct.
CG_RECORD_READ(FightStartTipsLooks, CurtainColor, CurtainIconSize, CurtainDurationAnim, CurtainIconAlpha, StartTipSize,
               StartTipColor, StartTipTitleColor, StartTipTitleFontSize, StartTipDescFontSize, TipFadeInDuration,
               TipStayDuration, TipFadeOutDuration, EffectLineSize, EffectsColor, EffectFontSize, EffectsY,
               EffectsFadeInDuration, EffectsStayDuration, EffectsFadeOutDuration)

namespace {
const FightStartTipsLooks& Looks() { return LooksAsset<FightStartTipsLooks>("UIFightStartTipsLooks"); }

// Returns the tween so that callers can append it to a sequence. The group is read through a Ref:
// if it is gone, the getter gives 0 and the setter does nothing.
eng::Tween* FadeGroup(eng::CanvasGroup* cg, float to, float duration) {
    eng::Ref<eng::CanvasGroup> ref(cg);
    return eng::Tweens::To([ref] { return ref ? ref->alpha : 0.0f; },
                           [ref](float a) {
                               if (ref) ref->alpha = a;
                           },
                           to, duration);
}

// Runs a stored callback once: it is cleared before it runs, so a reopening may store another.
void RunOnce(std::function<void()>& stored) {
    // The callback is moved to a local first, so it stays alive while it runs even if it replaces
    // or clears the stored one.
    auto fn = std::move(stored);
    stored = nullptr;
    if (fn) fn();
}
}  // namespace

// ---- curtain ----

eng::Image* UIFightSceneSwitcher::IconOf(ECurtainType type) const {
    // Any type other than Map gets the fight icon. The result may be null, which the caller
    // checks.
    return type == ECurtainType::Map ? ImgIconMap.Get() : ImgIconFight.Get();
}

void UIFightSceneSwitcher::StartIconFade(ECurtainType type, float from, float to, float duration) {
    // Both icons are hidden first, so the one from an earlier call with another type can't remain
    // beside the new one.
    if (ImgIconFight) ImgIconFight->gameObject()->SetActive(false);
    if (ImgIconMap) ImgIconMap->gameObject()->SetActive(false);
    eng::Image* icon = IconOf(type);
    if (!icon) return;
    // Set before the tween is made, because the fade starts from the colour its getter reads.
    // DOFade changes the alpha towards the target while the icon's tint stays.
    icon->color.a = from;
    eng::Ref<eng::Image> ref(icon);
    eng::Tweens::DOFade(
        icon, [ref] { return ref ? ref->color : eng::Color{}; },
        [ref](eng::Color c) {
            if (ref) ref->color = c;
        },
        to, duration)
        ->SetUpdate(true);
}

void UIFightSceneSwitcher::RiseCurtain(std::function<void()> onRiseComplete, ECurtainType type) {
    // The object is inactive after building and after CloseMe, so it has to be activated before
    // anything can be seen.
    gameObject()->SetActive(true);
    StartIconFade(type, 0, IconAlpha, DurationAnim / 2);
    // Without a background there is nothing to wait for, and the callback runs before this method
    // returns.
    if (!ImgBG) {
        if (onRiseComplete) onRiseComplete();
        return;
    }
    eng::GameObject* bg = ImgBG->gameObject();
    // Starts flat and grows to full height. The pivot set in BuildCurtain is on the top edge, so
    // the curtain comes down from the top of the screen.
    bg->transform().SetLocalScale({1, 0});
    eng::Tweens::DOScale(bg, eng::Vec2{1, 1}, DurationAnim)->SetUpdate(true)->OnComplete(std::move(onRiseComplete));
}

// Uncovers the screen: the background shrinks back to its top edge while the icon fades from
// IconAlpha to 0 in half that time.
void UIFightSceneSwitcher::LowerCurtain(std::function<void()> onRiseComplete, ECurtainType type) {
    StartIconFade(type, IconAlpha, 0, DurationAnim / 2);
    eng::Ref<UIFightSceneSwitcher> self(this);
    auto done = [self, fn = std::move(onRiseComplete)] {
        // The switcher closes before the callback runs, so a callback that raises the curtain
        // again is not undone by this close. The callback runs even if the switcher has been
        // destroyed meanwhile.
        if (self) self->CloseMe();
        if (fn) fn();
    };
    if (!ImgBG) {
        done();
        return;
    }
    eng::GameObject* bg = ImgBG->gameObject();
    // Reset to full height, so the way up starts from a covered screen whatever scale was left
    // before.
    bg->transform().SetLocalScale({1, 1});
    eng::Tweens::DOScale(bg, eng::Vec2{1, 0}, DurationAnim)->SetUpdate(true)->OnComplete(std::move(done));
}

// Puts the curtain over the screen in one step, with no tween, callback or icon change. Closed
// means covering here, whereas CloseMe takes the curtain away.
void UIFightSceneSwitcher::JustCloseCurtain() {
    gameObject()->SetActive(true);
    if (ImgBG) ImgBG->gameObject()->transform().SetLocalScale({1, 1});
}

void UIFightSceneSwitcher::CloseMe() { gameObject()->SetActive(false); }

// ---- start-situation tip ----

void UIPanelFightStartSituationTips::ShowTip(std::function<void()> onShowEndDo) {
    // Opened by its object name; the name must stay equal to the one BuildStartSituationTips gives
    // the panel.
    if (UIGameCanvas* canvas = UIGameCanvas::Existing()) canvas->OpenPanelByGOName("UIPanelFightStartSituationTips");
    // Ours: the same panel names the side that was caught off guard.
    StageCtrl* stage = StageCtrl::Current();
    // Only SurpriseAttack counts as our ambush. Any other situation, and also no current stage,
    // gives the text for being surprised.
    const bool weAmbush = stage && stage->StartSituation == StageKinds::EStartSituation::SurpriseAttack;
    const std::string key = weAmbush ? "ui_fightStart_surpriseAttack" : "ui_fightStart_beSurpriseAttack";
    if (TxtTitle) TxtTitle->text = eng::Localization::Translate(key);
    // The description's key is built from the title's, so each title key needs a partner:
    // ui_fightStart_surpriseAttack goes with ui_fightStart_surpriseAttack_desc.
    if (TxtDesc) TxtDesc->text = eng::Localization::Translate(key + "_desc");
    eng::Ref<UIPanelFightStartSituationTips> self(this);
    // Hides only the tip box and leaves the panel itself open; closing that is up to the callback
    // or the caller. The callback still runs if the panel is gone.
    auto end = [self, fn = std::move(onShowEndDo)] {
        if (self && self->CGStageTip) self->CGStageTip->gameObject()->SetActive(false);
        if (fn) fn();
    };
    if (!CGStageTip) {
        end();
        return;
    }
    // Made transparent before it is activated, so the box can't appear at full strength ahead of
    // the fade.
    CGStageTip->alpha = 0;
    CGStageTip->gameObject()->SetActive(true);
    eng::Sequence* seq = eng::Tweens::NewSequence();
    seq->Append(FadeGroup(CGStageTip.Get(), 1, TipFadeInDuration));
    seq->AppendInterval(TipStayDuration);
    seq->Append(FadeGroup(CGStageTip.Get(), 0, TipFadeOutDuration));
    seq->OnComplete(std::move(end));
}

// ---- next-fight effects ----

void UINextFightEffectsTip::SetTip(const NextFightEffectRuntime* effr) {
    // Leaves the line's text untouched when there is no effect or no text object.
    if (!effr || !Txt) return;
    std::string prefix;
    switch (effr->NFEDefine.Trend) {
    case 0: prefix = eng::Localization::Translate("ui_nfe_positive"); break;
    case 1: prefix = eng::Localization::Translate("ui_nfe_negative"); break;
    case 2: prefix = eng::Localization::Translate("ui_nfe_neutral"); break;
    // An unknown trend adds no prefix word; the separator and the effect's name are still written.
    default: break;
    }
    Txt->text = prefix + " : " + eng::Localization::Translate(effr->NFEDefine.NameKey);
}

// The template only serves as a source for copies and must not show as a line of its own.
void UIPanelNextFightEffectsTips::Awake() {
    if (TipTemplate) TipTemplate->gameObject()->SetActive(false);
}

// Gives the lines now on show. The template is left out, and so are inactive lines and those
// already marked for destruction, which may still be listed as children.
std::vector<UINextFightEffectsTip*> UIPanelNextFightEffectsTips::Tips() const {
    std::vector<UINextFightEffectsTip*> out;
    if (!TipParent) return out;
    for (auto& c : TipParent->children())
        if (c->activeSelf() && !c->IsDestroying())
            if (auto* tip = c->GetComponent<UINextFightEffectsTip>(); tip && tip != TipTemplate.Get())
                out.push_back(tip);
    return out;
}

void UIPanelNextFightEffectsTips::ShowTips(std::function<void()> onEnd) {
    // Stored in a member and not in the tween, so that OnDisable can drop it: a panel closed early
    // never runs its callback.
    onEndDo = std::move(onEnd);
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    // With no session or no effects the panel isn't opened at all and the flow goes straight on.
    if (!sess || sess->NextFightEffectsList.empty()) {
        RunOnce(onEndDo);
        return;
    }
    if (TipTemplate && TipParent)
        for (const NextFightEffectRuntime& effr : sess->NextFightEffectsList) {
            eng::GameObject* copy = eng::GameObject::Clone(TipTemplate->gameObject(), TipParent.Get());
            if (!copy) continue;
            // The copy comes from a template that is kept inactive, so it needs activating itself.
            copy->SetActive(true);
            if (auto* tip = copy->GetComponent<UINextFightEffectsTip>()) tip->SetTip(&effr);
        }
    const FightStartTipsLooks& looks = Looks();
    eng::Ref<UIPanelNextFightEffectsTips> self(this);
    // Only the callback runs here. The panel stays open with its group at alpha 0 until something
    // else closes it.
    auto end = [self] {
        if (self) RunOnce(self->onEndDo);
    };
    if (CG) {
        CG->alpha = 0;
        eng::Sequence* seq = eng::Tweens::NewSequence();
        seq->Append(FadeGroup(CG.Get(), 1, looks.EffectsFadeInDuration));
        seq->AppendInterval(looks.EffectsStayDuration);
        seq->Append(FadeGroup(CG.Get(), 0, looks.EffectsFadeOutDuration));
        seq->OnComplete(std::move(end));
        seq_ = seq;
    }
    if (UIGameCanvas* canvas = UIGameCanvas::Existing()) canvas->OpenPanelByGOName("UIPanelNextFightEffectsTips");
    // Reached with end still intact, since it was moved into the sequence only if there is a
    // group. It comes after the opening, so the callback finds the panel already opened.
    if (!CG) end();
}

void UIPanelNextFightEffectsTips::OnDisable() {
    UIPanel::OnDisable();
    // Cleared without running, so a sequence that finishes after the panel was disabled finds
    // nothing to call.
    onEndDo = nullptr;
    if (TipParent)
        for (auto& c : TipParent->children())
            if (!TipTemplate || c.get() != TipTemplate->gameObject()) eng::Destroy(c.get());
}

// ---- building ----

namespace {
using namespace MenuWidgets;

// Creates the background before the icons, so the icons are later siblings and lie over it.
UIFightSceneSwitcher* BuildCurtain(eng::GameObject* canvasGo, const FightStartTipsLooks& looks) {
    eng::GameObject* go = Stretched("UIFightSceneSwitcher", canvasGo);
    auto* sw = go->AddComponent<UIFightSceneSwitcher>();
    sw->DurationAnim = looks.CurtainDurationAnim;
    sw->IconAlpha = looks.CurtainIconAlpha;
    eng::GameObject* bg = Stretched("ImgBG", go);
    // Scaling works around the pivot. With y at 1, the top edge stays in place while RiseCurtain
    // and LowerCurtain change the height.
    eng::RectTransform::Of(bg)->pivot = {0.5f, 1};
    sw->ImgBG = bg->AddComponent<eng::Image>();
    sw->ImgBG->color = looks.CurtainColor;
    sw->ImgIconFight = Box("ImgIconFight", go, looks.CurtainIconSize, {}, eng::Color::White(), false);
    sw->ImgIconFight->SetSprite("Sprites/UI/IconFight");
    sw->ImgIconMap = Box("ImgIconMap", go, looks.CurtainIconSize, {}, eng::Color::White(), false);
    sw->ImgIconMap->SetSprite("Sprites/UI/IconMap");
    sw->ImgIconFight->gameObject()->SetActive(false);
    sw->ImgIconMap->gameObject()->SetActive(false);
    // Hidden last, when all its parts are set; RiseCurtain and JustCloseCurtain activate it again.
    go->SetActive(false);
    return sw;
}

UIPanelFightStartSituationTips* BuildStartSituationTips(eng::GameObject* canvasGo, const FightStartTipsLooks& looks) {
    eng::GameObject* go = Stretched("UIPanelFightStartSituationTips", canvasGo);
    go->SetActive(false);
    auto* panel = go->AddComponent<UIPanelFightStartSituationTips>();
    // The timings are copied into the panel, so ShowTip reads its own fields and not the looks
    // record.
    panel->TipFadeInDuration = looks.TipFadeInDuration;
    panel->TipStayDuration = looks.TipStayDuration;
    panel->TipFadeOutDuration = looks.TipFadeOutDuration;
    eng::Image* box = Box("CGStageTip", go, looks.StartTipSize, {}, looks.StartTipColor, false);
    panel->CGStageTip = box->gameObject()->AddComponent<eng::CanvasGroup>();
    // Neither the box nor its texts stop pointer events, so the tip can lie over the fight without
    // blocking it.
    panel->CGStageTip->blocksRaycasts = false;
    // Title and description each get half the box: for 620 x 200 that is 596 x 100, centred at y
    // 50 and y -50.
    const eng::Vec2 half{looks.StartTipSize.x - 24, looks.StartTipSize.y / 2};
    panel->TxtTitle = Label("TxtTitle", box->gameObject(), half, {0, half.y / 2}, looks.StartTipTitleFontSize);
    panel->TxtTitle->color = looks.StartTipTitleColor;
    panel->TxtDesc = Label("TxtDesc", box->gameObject(), half, {0, -half.y / 2}, looks.StartTipDescFontSize);
    box->gameObject()->SetActive(false);
    return panel;
}

UIPanelNextFightEffectsTips* BuildNextFightEffectsTips(eng::GameObject* canvasGo, const FightStartTipsLooks& looks) {
    eng::GameObject* go = Stretched("UIPanelNextFightEffectsTips", canvasGo);
    go->SetActive(false);
    auto* panel = go->AddComponent<UIPanelNextFightEffectsTips>();
    // The box is both the backdrop and the parent of the lines, so the group's alpha fades them
    // together. It is 24 wider than a line: 620 gives 644.
    eng::Image* box = Box("CG", go, {looks.EffectLineSize.x + 24, looks.EffectLineSize.y}, {0, looks.EffectsY},
                          looks.EffectsColor, false);
    eng::GameObject* content = box->gameObject();
    panel->CG = content->AddComponent<eng::CanvasGroup>();
    panel->CG->blocksRaycasts = false;
    auto* column = content->AddComponent<eng::VerticalLayoutGroup>();
    // Lines keep their own size and are not spread over the spare room.
    column->childForceExpandHeight = column->childForceExpandWidth = false;
    column->childAlignment = eng::TextAnchor::MiddleCenter;
    // The height follows the content, so the backdrop grows with the number of effects; the 56
    // given above is only a starting value.
    content->AddComponent<eng::ContentSizeFitter>()->verticalFit = eng::ContentSizeFitter::FitMode::PreferredSize;
    panel->TipParent = content;
    eng::GameObject* line = Node("TipTemplate", content, looks.EffectLineSize, {});
    auto* tip = line->AddComponent<UINextFightEffectsTip>();
    tip->Txt = Label("Txt", line, looks.EffectLineSize, {}, looks.EffectFontSize);
    panel->TipTemplate = tip;
    // Inactive from the start, because ShowTips clones it and OnDisable recognises it as the one
    // child to keep.
    line->SetActive(false);
    return panel;
}
}  // namespace

// Fills each screen's slot in order of preference: keep what is set, else take the one found by
// name under the canvas, else build it. A second call therefore adds no duplicates. The names
// searched for must match those the builders use.
void BuildFightTransitionScreens(eng::GameObject* canvasGo, UIGameCanvas& canvas) {
    if (!canvasGo) return;
    const FightStartTipsLooks& looks = Looks();
    if (!canvas.FightSceneSwitcher)
        canvas.FightSceneSwitcher = canvasGo->FindComponent<UIFightSceneSwitcher>("UIFightSceneSwitcher");
    if (!canvas.FightSceneSwitcher) canvas.FightSceneSwitcher = BuildCurtain(canvasGo, looks);
    if (!canvas.PanelFightStartSituationTips)
        canvas.PanelFightStartSituationTips =
            canvasGo->FindComponent<UIPanelFightStartSituationTips>("UIPanelFightStartSituationTips");
    if (!canvas.PanelFightStartSituationTips)
        canvas.PanelFightStartSituationTips = BuildStartSituationTips(canvasGo, looks);
    if (!canvas.PanelNextFightEffectsTips)
        canvas.PanelNextFightEffectsTips =
            canvasGo->FindComponent<UIPanelNextFightEffectsTips>("UIPanelNextFightEffectsTips");
    if (!canvas.PanelNextFightEffectsTips)
        canvas.PanelNextFightEffectsTips = BuildNextFightEffectsTips(canvasGo, looks);
    // The mask is checked by its slot alone, with no search by name. It is created after the
    // screens above, and it starts inactive so that it takes no input until something activates
    // it.
    if (!canvas.NoUIActMask) {
        // Clear, over everything, taking every pointer event while a transition runs.
        eng::GameObject* mask = Stretched("NoUIActMask", canvasGo);
        auto* img = mask->AddComponent<eng::Image>();
        img->color = {0, 0, 0, 0};
        // An image with alpha 0 can't be seen, but as a raycast target it still receives the
        // pointer, which is what does the blocking.
        img->raycastTarget = true;
        mask->SetActive(false);
        canvas.NoUIActMask = mask;
    }
}
