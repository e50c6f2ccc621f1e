/*
 * Finds its render targets once on waking, then on each enable applies the matching sprite to
 * whichever of the two exists.
 */
#include "game/core/LocalSpriteChanger.h"

#include "engine/render/Renderer.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"

void LocalSpriteChanger::Awake() {
    if (!SR) SR = gameObject()->GetComponent<eng::SpriteRenderer>();
    if (!Img) Img = gameObject()->GetComponent<eng::Image>();
}

void LocalSpriteChanger::OnEnable() {
    const std::string& lan = eng::Localization::CurrentLanguage();
    for (auto& conf : SpriteConfList) {
        if (conf.LanguageKey != lan) continue;
        if (SR) SR->sprite = conf.SpriteToSet;
        if (Img) {
            Img->sprite = conf.SpriteToSet;
            // Must follow the sprite assignment, because the native size comes from the sprite now
            // set.
            if (IsImgUseNativeSize) Img->SetNativeSize();
        }
    }
}
