/*
 * Turns a preview record into one line of translated text and shows or hides the two lines that
 * carry such texts. The text is built in a fixed order: special triggers, damage, the sources of
 * the damage in brackets, then block. Showing starts from both lines hidden, so an empty text is
 * enough to keep a line away. The lines come either from the template, found by name, or from
 * BuildUnder.
 */
#include "game/ui_fight/hand/UITotalEffectPreviewCtrl.h"

#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "game/core/LocTextUtil.h"
#include "game/ui_kit/UIMenuLooks.h"

namespace {

std::string T(const char* key) { return eng::Localization::Translate(key); }

// The leading space is part of the result, so brackets can be appended one after another. A
// pattern "bonus {{v}}" with the value "5" gives " (bonus 5)".
std::string Bracket(const char* key, const std::string& value) {
    std::string pattern = T(key);
    LocTextUtil::ReplaceAll(pattern, "{{v}}", value);
    return " (" + pattern + ")";
}

void Show(eng::GameObject* go, bool on) {
    // A part the template lacks is skipped.
    if (go) go->SetActive(on);
}

// One line: a dark strip along the bottom of the parent with its text.
eng::GameObject* Line(const char* name, const char* txtName, eng::GameObject* parent, float y,
                      eng::Ref<eng::Text>& txt) {
    auto* img = MenuWidgets::Box(name, parent, {640, 44}, {0, y}, {0, 0, 0, 0.65f}, false);
    auto* rt = eng::RectTransform::Of(img->gameObject());
    // Anchor and pivot both sit at the bottom centre, so y is the distance from the parent's
    // bottom edge to the strip's own.
    rt->anchorMin = rt->anchorMax = {0.5f, 0};
    rt->pivot = {0.5f, 0};
    auto* t = MenuWidgets::Label(txtName, img->gameObject(), {620, 44}, {}, 22);
    t->color = eng::Color::White();
    txt = t;
    img->gameObject()->SetActive(false);
    return img->gameObject();
}

}  // namespace

void UITotalEffectPreviewCtrl::Awake() {
    eng::GameObject* go = gameObject();
    if (!TargetActorPreviewGO) TargetActorPreviewGO = go->Find("TargetActorPreviewGO");
    if (!TxtTargetActor) TxtTargetActor = go->FindComponent<eng::Text>("TargetActorPreviewGO/TxtTargetActor");
    if (!SelfActorPreviewGO) SelfActorPreviewGO = go->Find("SelfActorPreviewGO");
    if (!TxtSelfActor) TxtSelfActor = go->FindComponent<eng::Text>("SelfActorPreviewGO/TxtSelfActor");
}

std::string UITotalEffectPreviewCtrl::MakePreviewRichText(const Player::TotalEffectToActorPreview& p) {
    std::string s;
    if (p.VCounterDmg) s += T("tip_attTriggerEvilCharge");
    if (p.GutsBurst) s += T("tip_gutsBurst");
    // A certain 12 with an uncertain part reads as the label and "12+?"; an uncertain part alone
    // gives the label and "+?".
    if (p.ClearDamageVal > 0 || p.WithUncertainDamage) {
        s += T("ui_prvw_dmg") + " ";
        if (p.ClearDamageVal > 0) s += std::to_string(p.ClearDamageVal);
    }
    if (p.WithUncertainDamage) s += "+?";
    std::string la;
    // An added 3 with 20 percent gives "3 & +20%", the percentage alone gives "+20%", and with
    // both below 1 the bracket is left out.
    if (p.LADmgAdd >= 1) {
        la = std::to_string(p.LADmgAdd);
        if (p.LADmgPrcntAdd >= 1) la += " & +" + std::to_string(p.LADmgPrcntAdd) + "%";
    } else if (p.LADmgPrcntAdd >= 1) {
        la = "+" + std::to_string(p.LADmgPrcntAdd) + "%";
    }
    if (!la.empty()) s += Bracket("ui_prvw_fromLA", la);
    if (p.LuopanAddDmg > 0) s += Bracket("FS_LuopanEffVal", std::to_string(p.LuopanAddDmg));
    if (p.TrickComboPercents > 0) s += Bracket("ui_prvw_fromTrickCombo", std::to_string(p.TrickComboPercents) + "%");
    if (p.BuffAngerDmgAdd > 0) s += Bracket("ui_prvw_fromAnger", std::to_string(p.BuffAngerDmgAdd));
    if (p.OtherDmgAdd > 0) s += Bracket("ui_prvw_fromOther", std::to_string(p.OtherDmgAdd));
    // Without block the text ends here, so no separator is left hanging. The block bonus below is
    // therefore shown only together with block.
    if (p.DefenseVal < 1) return s;
    // The separator is needed only after a damage part; a block of 5 alone starts directly with
    // its label and "+5".
    if (!s.empty()) s += "; ";
    s += T("ui_prvw_block") + " +" + std::to_string(p.DefenseVal);
    if (p.LADefValAdd >= 1) s += Bracket("ui_prvw_fromLA", std::to_string(p.LADefValAdd));
    return s;
}

void UITotalEffectPreviewCtrl::RefreshDisp(const std::string& richTxtForTarget, const std::string& richTxtForSelf) {
    // Hides both first, so a line left from the previous selection goes away when its new text is
    // empty. The hidden line keeps its old text, which is replaced before it shows again.
    HideAll();
    if (!richTxtForTarget.empty()) {
        if (TxtTargetActor) TxtTargetActor->text = richTxtForTarget;
        Show(TargetActorPreviewGO.Get(), true);
    }
    if (!richTxtForSelf.empty()) {
        if (TxtSelfActor) TxtSelfActor->text = richTxtForSelf;
        Show(SelfActorPreviewGO.Get(), true);
    }
}

void UITotalEffectPreviewCtrl::HideAll() {
    Show(TargetActorPreviewGO.Get(), false);
    Show(SelfActorPreviewGO.Get(), false);
}

bool UITotalEffectPreviewCtrl::IsTargetShown() const {
    // Looks at the line's own switch only, so it can be true while a parent is inactive.
    return TargetActorPreviewGO && TargetActorPreviewGO->activeSelf();
}

UITotalEffectPreviewCtrl* UITotalEffectPreviewCtrl::BuildUnder(eng::GameObject* parent) {
    auto* go = MenuWidgets::Stretched("TotalEffectPreview", parent);
    // The fields are set directly below, as the lines are created only after the component. Their
    // names match the paths Awake searches.
    auto* ctrl = go->AddComponent<UITotalEffectPreviewCtrl>();
    // Above the action points and the end-round button, clear of both.
    ctrl->TargetActorPreviewGO = Line("TargetActorPreviewGO", "TxtTargetActor", go, 392, ctrl->TxtTargetActor);
    // The strips are 44 high: the target line covers 392 to 436, which leaves a gap of 4 below
    // this one.
    ctrl->SelfActorPreviewGO = Line("SelfActorPreviewGO", "TxtSelfActor", go, 440, ctrl->TxtSelfActor);
    return ctrl;
}
