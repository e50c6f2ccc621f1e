/*
 * Shows a short notice for each achievement unlock. BuildInGameAchTipCtrl sets up a top-anchored
 * column and one hidden template; ShowAchievementUnlock clones the template into the column and
 * hands the key to ShotTip. ShotTip fills in texts and icon, starts both fades and sets the end
 * time that Update watches to destroy the notice. The fades are registered on the notice's
 * CanvasGroup, which is how StopFades finds them again.
 */
#include "game/ui_menus/UIInGameAchTipCtrl.h"

#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "game/core/AppFeedback.h"
#include "game/ui_fight/panel/HSLists.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIMenuLooks.h"

struct UIInGameAchTipLooks {
    eng::Color BackColor{0.08f, 0.09f, 0.12f, 0.94f};
    eng::Color EdgeColor{0.95f, 0.75f, 0.3f, 1};
    float FontSize = 24;
    eng::Vec2 TipSize{460, 104};
    eng::Vec2 IconSize{76, 76};
    // The column of notices, near the top of the screen.
    float ParentY = 520;
    float TipGap = 10;
};
CG_RECORD_READ(UIInGameAchTipLooks, BackColor, EdgeColor, FontSize, TipSize, IconSize, ParentY, TipGap)

namespace {
using namespace MenuWidgets;
constexpr const char* kIconDir = "Sprites/UI/Achievements/";
constexpr float kFade = 0.2f;

const UIInGameAchTipLooks& Looks() { return LooksAsset<UIInGameAchTipLooks>("UIInGameAchTipLooks"); }
}  // namespace

void UIInGameAchTip::ShotTip(const std::string& key, const std::string& keyDesc) {
    if (TxtName) TxtName->text = eng::Localization::Translate(key);
    if (TxtDesc) TxtDesc->text = eng::Localization::Translate(keyDesc);
    ShowSpriteOrNone(ImgIcon.Get(), kIconDir + key);
    if (auto* group = gameObject()->GetComponent<eng::CanvasGroup>()) {
        // Fades left from an earlier call on this notice would fight the new ones over alpha, so
        // they go first.
        StopFades();
        group->alpha = 0;
        // The tweens hold a Ref rather than the raw pointer, so a step that runs after the group
        // is gone does nothing.
        eng::Ref<eng::CanvasGroup> g(group);
        auto get = [g] { return g ? g->alpha : 0.0f; };
        auto set = [g](float a) {
            if (g) g->alpha = a;
        };
        eng::Tweens::To(get, set, 1, kFade)->SetTarget(group)->SetUpdate(true);
        // With the default DispDuration of 5 the fade-out runs from 4.6 s to 4.8 s and the destroy
        // follows at 5 s. A duration under 0.6 s would start it before the fade-in has ended.
        eng::Tweens::To(get, set, 0, kFade)->SetDelay(DispDuration - 2 * kFade)->SetTarget(group)->SetUpdate(true);
    }
    destroyAtUnscale = eng::Time::unscaledTime() + DispDuration;
}

void UIInGameAchTip::Update() {
    // An end time of 0 or less means no countdown is running, as before ShotTip or once the
    // destroy has been requested.
    if (destroyAtUnscale <= 0 || eng::Time::unscaledTime() < destroyAtUnscale) return;
    destroyAtUnscale = -1;
    StopFades();
    eng::Destroy(gameObject());
}

void UIInGameAchTip::OnDestroy() { StopFades(); }

void UIInGameAchTip::StopFades() {
    if (auto* group = gameObject()->GetComponent<eng::CanvasGroup>()) eng::Tweens::Kill(group);
}

// The sound plays even when the template or the parent is missing and no notice can be made.
void UIInGameAchTipCtrl::ShowAchievementUnlock(const std::string& key, const std::string& keydesc) {
    if (InGameAchTipTemplate && TipParent) {
        eng::GameObject* go = eng::GameObject::CloneInactive(InGameAchTipTemplate->gameObject(), TipParent.Get());
        if (go) {
            go->SetActive(true);
            if (auto* tip = go->GetComponent<UIInGameAchTip>()) tip->ShotTip(key, keydesc);
        }
    }
    AppFeedback::Get().PlaySound("UI/Achieved");
}

std::vector<UIInGameAchTip*> UIInGameAchTipCtrl::ShownTips() const {
    std::vector<UIInGameAchTip*> out;
    if (!TipParent) return out;
    // A notice whose destroy was requested can still be among the children, so it is filtered out
    // here.
    for (auto& c : TipParent->children())
        if (auto* t = c->GetComponent<UIInGameAchTip>(); t && c->activeSelf() && !c->IsDestroying()) out.push_back(t);
    return out;
}

UIInGameAchTipCtrl* BuildInGameAchTipCtrl(eng::GameObject* canvasGo) {
    if (!canvasGo) return nullptr;
    if (eng::GameObject* old = canvasGo->Find("UIInGameAchTipCtrl")) return old->GetComponent<UIInGameAchTipCtrl>();
    const UIInGameAchTipLooks& l = Looks();
    eng::GameObject* go = Stretched("UIInGameAchTipCtrl", canvasGo);
    auto* ctrl = go->AddComponent<UIInGameAchTipCtrl>();
    eng::GameObject* parent = Node("TipParent", go, {l.TipSize.x, 10}, {0, l.ParentY});
    auto* prt = eng::RectTransform::Of(parent);
    // With the pivot on the top edge, ParentY places the top of the column and notices stack
    // downwards: by default each starts 104 + 10 = 114 below the one before.
    prt->pivot = {0.5f, 1};
    auto* column = parent->AddComponent<eng::VerticalLayoutGroup>();
    column->spacing = l.TipGap;
    column->childAlignment = eng::TextAnchor::UpperCenter;
    ctrl->TipParent = parent;

    eng::GameObject* holder = Node("Templates", go, l.TipSize, {});
    holder->SetActive(false);
    eng::GameObject* t = Node("UIInGameAchTip", holder, l.TipSize, {});
    // Notices lie over other panels, so they must let clicks through.
    t->AddComponent<eng::CanvasGroup>()->blocksRaycasts = false;
    // Added before ImgBack and 4 larger each way, so it shows as a border 2 wide.
    Box("Edge", t, l.TipSize + eng::Vec2{4, 4}, {}, l.EdgeColor, false);
    Box("ImgBack", t, l.TipSize, {}, l.BackColor, false);
    auto* tip = t->AddComponent<UIInGameAchTip>();
    const float left = -l.TipSize.x / 2;
    tip->ImgIcon = Box("ImgIcon", t, l.IconSize, {left + 14 + l.IconSize.x / 2, 0}, {1, 1, 1, 1}, false);
    // By default left is -230, so the text starts at -230 + 30 + 76 = -124 and is 460 - 106 - 12 =
    // 342 wide, ending 12 short of the right edge.
    const float textX = left + 30 + l.IconSize.x;
    const float textW = l.TipSize.x - (textX - left) - 12;
    tip->TxtName = Label("TxtName", t, {textW, 36}, {textX + textW / 2, 22}, l.FontSize);
    tip->TxtName->style.alignment = eng::TextAnchor::MiddleLeft;
    tip->TxtName->color = l.EdgeColor;
    tip->TxtDesc = Label("TxtDesc", t, {textW, 52}, {textX + textW / 2, -20}, l.FontSize * 0.72f);
    tip->TxtDesc->style.alignment = eng::TextAnchor::UpperLeft;
    ctrl->InGameAchTipTemplate = tip;
    return ctrl;
}
