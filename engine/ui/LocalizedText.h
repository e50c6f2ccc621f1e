#pragma once
// Shows the translation of a key in the Text on the same object, and follows language changes.
#include <string>

#include "engine/core/GameObject.h"

namespace eng {

class LocalizedText : public Component {
public:
    std::string key;

    void SetKey(const std::string& k);
    void Refresh();
    void OnEnable() override;
    void OnDisable() override;

private:
    int listener_ = 0;
};

}  // namespace eng
