#pragma once
// The one way run screens lay out a list of cards (the pickers, the upgrade list, the backpack,
// the deck view, the dictionary): per card, in list order, a pooled slot
// "Prefabs/UI/UIPlayerCardV3Slot" under the layout and a pooled widget "Prefabs/UI/UIPlayerCardV3"
// in its own layer, showing only its full face (in the full-face layer) and following its slot
// each frame. The slots are laid out at once and every card is put on its slot, so the cards
// stand apart (as the layout places the slots) from the first frame. A null list shows nothing; a null card is skipped. A slot destroys its widget when
// it goes, so clearing the slots clears the widgets too.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"

class CardV3Define;

struct CardV3ListLayers {
    eng::GameObject* Slots = nullptr;
    eng::GameObject* BaseDisp = nullptr;
    eng::GameObject* FullDisp = nullptr;
};

// The widgets made, in list order; onClick (when set) becomes each widget's pointer-click handler.
std::vector<UIPlayerCardV3*> ShowCardV3List(const std::vector<std::shared_ptr<CardV3Define>>* cards,
                                            const CardV3ListLayers& layers, const UIPlayerCardV3::DealOut& onClick);
// The cards the slots under slots show, in sibling order (slots on their way out left out).
std::vector<std::shared_ptr<CardV3Define>> CardsInV3Slots(eng::GameObject* slots);
// Every child of parent goes at the end of the frame; hidden at once, it takes no place in a
// layout meanwhile (a list shown again in the same frame lays out its new slots alone).
void DestroyChildrenDeferred(eng::GameObject* parent);

// On the full-face layer of a list, whose faces live outside their widgets: a click on a face is
// the click of the widget it belongs to.
class UICardV3FullDispClickRelay : public eng::Component, public eng::IPointerClickHandler {
public:
    void OnPointerClick(eng::PointerEventData& d) override;
};
