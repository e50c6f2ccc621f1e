#include "game/ui_run/UISoulOrbCS.h"

#include "game/ui_kit/UIGameCanvas.h"

void UISoulOrbCSItem::SetSoldOut() {
    IsSoldOut = true;
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    if (UISoulOrbCSCtrl* stall = canvas ? canvas->SoulOrbCSCtrl.Get() : nullptr) stall->RefreshDisplay();
}

std::vector<UISoulOrbCSItem*> UISoulOrbCSCtrl::Items() const {
    std::vector<UISoulOrbCSItem*> out;
    eng::GameObject* parent = CSItemParent.Get();
    if (!parent) return out;
    for (int i = 0; i < parent->childCount(); ++i)
        if (auto* item = parent->GetChild(i)->GetComponent<UISoulOrbCSItem>()) out.push_back(item);
    return out;
}
