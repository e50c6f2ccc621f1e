#pragma once
// The nature power a landscape object offers the trickster: the power's key, its damage and the
// extra damage the playing card adds for one use. A group obstacle's slaves carry a copy of
// their master's, so any cell of the block can be chosen.
#include <string>

#include "engine/core/GameObject.h"

class TricksterNaturePwrConf : public eng::Component {
public:
    std::string OperationKey;
    int Val = 0;
    int RuntimeAdditionVal = 0;
};
