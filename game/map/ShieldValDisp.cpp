/*
 * Writes the shield number when a text mesh is set.
 */
#include "game/map/ShieldValDisp.h"

#include <string>

#include "engine/render/Renderer.h"

void ShieldValDisp::SetVal(int val) {
    if (TxtVal) TxtVal->text = std::to_string(val);
}
