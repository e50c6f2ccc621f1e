/*
 * Goes through the configured entries, puts each start value in place at once and starts a tween
 * to the end value without waiting for the entry before. FloatValFromTo holds the start in x and
 * the end in y.
 */
#include "game/core/TweenUtilAnim.h"

#include "engine/core/Tween.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

void TweenUtilAnim::Play() {
    for (const auto& d : UseTwAnimations) {
        if (d.Type == TwType::Scale) {
            // For a scale from 3 to 1 the object jumps to 3 here and the tween brings it to 1.
            transform().SetLocalScale({d.FloatValFromTo.x, d.FloatValFromTo.x});
            eng::Tweens::DOScale(gameObject(), d.FloatValFromTo.y, d.Duration)->SetEase(d.AnimEase);
            continue;
        }
        // A sprite renderer found here is kept for later plays and goes before the image, which is
        // looked up each time unless Img is set.
        if (!SR) SR = GetComponent<eng::SpriteRenderer>();
        if (eng::SpriteRenderer* sr = SR.Get()) {
            sr->color.a = d.FloatValFromTo.x;
            eng::Tweens::DOFade(
                sr, [sr] { return sr->color; }, [sr](eng::Color c) { sr->color = c; }, d.FloatValFromTo.y, d.Duration)
                ->SetEase(d.AnimEase);
        } else if (eng::Image* img = Img ? Img.Get() : GetComponent<eng::Image>()) {
            img->color.a = d.FloatValFromTo.x;
            eng::Tweens::DOFade(
                img, [img] { return img->color; }, [img](eng::Color c) { img->color = c; }, d.FloatValFromTo.y,
                d.Duration)
                ->SetEase(d.AnimEase);
        }
    }
}
