/*
 * Keeps the message visible by alpha alone: a show sets the text and full alpha at once and leaves
 * one delayed tween to bring the alpha to zero, and a hide ends that early. Both look up or build
 * their parts first, so they also work on a bare object.
 */
#include "game/ui_fight/hand/UICardPlayTip.h"

#include "engine/ui/Canvas.h"

void UICardPlayTip::Awake() {
    // A fade already held in twr means a message is up, and clearing the alpha would blank it.
    FindParts();
    // Hidden until the first message, and never in the way of a tap.
    if (CG && !twr) CG->alpha = 0;
}

void UICardPlayTip::FindParts() {
    eng::GameObject* go = gameObject();
    if (!CG) CG = go->GetComponent<eng::CanvasGroup>();
    if (!CG) {
        CG = go->AddComponent<eng::CanvasGroup>();
        CG->alpha = 0;
    }
    CG->blocksRaycasts = false;
    if (!Txt) Txt = go->FindComponent<eng::Text>("Txt");
    if (!Txt) {
        eng::GameObject* t = eng::GameObject::Create("Txt", go);
        eng::RectTransform::Of(t)->Stretch();
        Txt = t->AddComponent<eng::Text>();
        Txt->style.alignment = eng::TextAnchor::MiddleCenter;
    }
}

void UICardPlayTip::ShowTip(const std::string& tip, float duration) {
    FindParts();
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    if (twr) twr->Kill();
    Txt->text = tip;
    eng::CanvasGroup* cg = CG.Get();
    cg->alpha = 1;
    eng::Ref<eng::CanvasGroup> group(cg);
    // With a duration of 1.5 the alpha stays 1 for 1.5 seconds and reaches 0 at 1.8; a negative
    // duration counts as 0.
    twr = eng::Tweens::To([group] { return group ? group->alpha : 0.0f; },
                          [group](float a) {
                              if (group) group->alpha = a;
                          },
                          0.0f, FadeDuration)
              ->SetDelay(duration > 0 ? duration : 0)
              ->SetTarget(cg)
              ->SetUpdate(true);
}

void UICardPlayTip::HideTip() {
    FindParts();
    eng::Tweens::Kill(CG.Get());
    twr = nullptr;
    CG->alpha = 0;
}

std::string UICardPlayTip::ShownText() const { return Txt ? Txt->text : std::string(); }

bool UICardPlayTip::IsShowing() const {
    return gameObject()->activeInHierarchy() && CG && CG->alpha > 0;
}
