/*
 * Writes the translation when enabled, when the key is set and at each language change while
 * enabled; an empty key leaves the text alone.
 */
#include "engine/ui/LocalizedText.h"

#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"

namespace eng {

void LocalizedText::SetKey(const std::string& k) {
    key = k;
    Refresh();
}

void LocalizedText::Refresh() {
    if (auto* t = GetComponent<Text>(); t && !key.empty()) t->text = Localization::Translate(key);
}

void LocalizedText::OnEnable() {
    Refresh();
    // A Ref, not a bare this, so the callback can test it first.
    Ref<LocalizedText> self = this;
    listener_ = Localization::AddLanguageChangedListener([self] {
        if (self) self->Refresh();
    });
}

void LocalizedText::OnDisable() {
    Localization::RemoveLanguageChangedListener(listener_);
    listener_ = 0;
}

}  // namespace eng
