/*
 * Shares ownership of one holding state and copies its current values into whichever widgets are
 * set; with a null state the widgets keep what they last showed.
 */
#include "game/ui_kit/UIHoldingStateDisp.h"

#include <string>

#include "engine/ui/Widgets.h"
#include "game/holding_states/HoldingState.h"

void UIHoldingStateDisp::SetHoldingState(std::shared_ptr<HoldingState> state) {
    hs = std::move(state);
    RefreshDisp();
}

void UIHoldingStateDisp::RefreshDisp() {
    if (!hs) return;
    if (ImgIcon) ImgIcon->SetSprite(hs->GetIconPath());
    if (TxtEffectVal) TxtEffectVal->text = hs->GetEffectValDisp();
    if (TxtCountdownInt) TxtCountdownInt->text = std::to_string(hs->RuntimeCountdownInt);
}
