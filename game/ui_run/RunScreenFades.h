#pragma once
// The fades of the run screens: on the unscaled clock, so they play while a panel holds the
// game clock at 0, and safe when their target goes first.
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
}  // namespace RunScreenFades
