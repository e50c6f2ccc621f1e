/*
 * Looks its text up only on enabling, so a later language change shows after re-enabling.
 */
#include "game/core/LocalizeText.h"

#include "engine/ui/Canvas.h"
#include "game/core/JLocalization.h"

void LocalizeText::Awake() {
    if (!Txt) Txt = gameObject()->GetComponent<eng::Text>();
}

void LocalizeText::OnEnable() {
    if (LocalizationKey.empty() || !Txt) return;
    Txt->text = JLocalization::GetLanText(LocalizationKey);
}
