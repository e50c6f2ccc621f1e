#pragma once
// A weighted key of a thing, with a name for the editor.
#include <string>

#include "game/core/IWeight.h"

class NameKeyThingWithWgtConf : public IWeight {
public:
    std::string LocalName;
    std::string NameKey;
    int Weight = 100;

    int GetWeight() const override { return Weight; }
};
