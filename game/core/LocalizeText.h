#pragma once
// Fills a UI text from the game's own table (JLocalization) each time it is enabled.
#include <string>

#include "engine/core/GameObject.h"

namespace eng {
class Text;
}

class LocalizeText : public eng::Component {
public:
    eng::Ref<eng::Text> Txt;  // its own text component unless set
    std::string LocalizationKey;

    void Awake() override;
    void OnEnable() override;
};
