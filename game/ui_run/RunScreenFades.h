#pragma once
// The fades of the run screens: on the unscaled clock, so they play while a panel holds the
// game clock at 0, and safe when their target goes first. The banner's fade runs on the game
// clock instead.
#include <functional>

#include "engine/core/Tween.h"
#include "engine/ui/Canvas.h"

namespace RunScreenFades {
inline eng::Tween* Group(eng::CanvasGroup* cg, float to, float duration) {
    eng::Ref<eng::CanvasGroup> ref = cg;
    return eng::Tweens::To([ref] { return ref ? ref->alpha : 1.0f; },
                           [ref](float a) {
                               if (ref) ref->alpha = a;
                           },
                           to, duration)
        ->SetTarget(cg)
        ->SetUpdate(true);
}

inline eng::Tween* Graphic(eng::Graphic* g, float to, float duration) {
    eng::Ref<eng::Graphic> ref = g;
    return eng::Tweens::DOFade(
               g, [ref] { return ref ? ref->color : eng::Color::White(); },
               [ref](eng::Color c) {
                   if (ref) ref->color = c;
               },
               to, duration)
        ->SetUpdate(true);
}

// A banner on the game clock: the group from alpha 0 shown, faded in, held, faded out, then
// hidden before onEnd runs. The caller sets the sequence's target.
inline eng::Sequence* BannerInStayOut(eng::CanvasGroup* cg, float in, float stay, float out,
                                      std::function<void()> onEnd) {
    eng::Ref<eng::CanvasGroup> g = cg;
    cg->alpha = 0;
    cg->gameObject()->SetActive(true);
    eng::Sequence* seq = eng::Tweens::NewSequence();
    seq->Append(Group(cg, 1, in)->SetUpdate(false));
    seq->AppendInterval(stay);
    seq->Append(Group(cg, 0, out)->SetUpdate(false));
    seq->AppendCallback([g, onEnd = std::move(onEnd)] {
        if (g) g->gameObject()->SetActive(false);
        if (onEnd) onEnd();
    });
    return seq;
}
}  // namespace RunScreenFades
