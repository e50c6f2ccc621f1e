/*
 * Builds, reads back and clears the pairs of slot and widget that show a list of cards.
 * ShowCardV3List makes the pairs and returns the widgets, while CardsInV3Slots reads the cards
 * from the slots, so the scene itself is the record of what is listed. The relay brings a click on
 * a face back to the handler set on its widget.
 */
#include "game/ui_run/UICardV3List.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "game/core/Followers.h"
#include "game/core/PoolFactory.h"

// The result can be shorter than the list, since a card whose slot or widget could not be spawned
// is passed over like a null one; an index into it need not match an index into cards.
std::vector<UIPlayerCardV3*> ShowCardV3List(const std::vector<std::shared_ptr<CardV3Define>>* cards,
                                            const CardV3ListLayers& layers, const UIPlayerCardV3::DealOut& onClick) {
    std::vector<UIPlayerCardV3*> shown;
    std::vector<UIPlayerCardV3Slot*> slots;
    PoolFactory* pool = PoolFactory::Instance();
    if (!cards || !pool) return shown;
    for (const auto& card : *cards) {
        if (!card) continue;
        auto* slot = pool->Spawn<UIPlayerCardV3Slot>("Prefabs/UI/UIPlayerCardV3Slot", layers.Slots);
        auto* widget = pool->Spawn<UIPlayerCardV3>("Prefabs/UI/UIPlayerCardV3", layers.BaseDisp);
        if (!slot || !widget) continue;
        widget->Init(card);
        widget->FullDispAtParent = layers.FullDisp;
        widget->SetOnlyShowFullDisp();
        widget->gameObject()->AddComponent<PositionFollower>()->ToFollow = slot->gameObject();
        slot->SetPlayerCardV3(widget, true);
        if (onClick) widget->OnPointerClickDealOut = onClick;
        shown.push_back(widget);
        slots.push_back(slot);
    }
    // The slots take their places now and each card stands on its own from the first frame:
    // gliding out from where the slots were made, the cards would lie over one another and a
    // click would land on a neighbour.
    if (layers.Slots && !slots.empty()) {
        eng::LayoutRebuilder::ForceRebuildLayoutImmediate(eng::RectTransform::Of(layers.Slots));
        for (UIPlayerCardV3Slot* slot : slots) slot->SetCardPosToSlotPos();
    }
    return shown;
}

std::vector<std::shared_ptr<CardV3Define>> CardsInV3Slots(eng::GameObject* slots) {
    std::vector<std::shared_ptr<CardV3Define>> out;
    if (!slots) return out;
    for (auto& c : slots->children())
        if (auto* s = c->GetComponent<UIPlayerCardV3Slot>(); s && !c->IsDestroying() && s->PlayerCardV3)
            out.push_back(s->PlayerCardV3->CardDefine);
    return out;
}

void DestroyChildrenDeferred(eng::GameObject* parent) {
    if (!parent) return;
    for (auto& c : parent->children()) {
        c->SetActive(false);
        eng::Destroy(c.get());
    }
}

void UICardV3FullDispClickRelay::OnPointerClick(eng::PointerEventData& d) {
    // The object hit may lie deep inside a face, so the search climbs parent by parent until it
    // meets a frame or reaches this layer. The first frame found ends it, even when its card is
    // gone or has no click handler.
    for (eng::GameObject* go = d.pointerCurrentRaycast.gameObject; go && go != gameObject(); go = go->parent())
        if (auto* frame = go->GetComponent<UIBaseDispFrame>()) {
            if (frame->BelongCard && frame->BelongCard->OnPointerClickDealOut)
                frame->BelongCard->OnPointerClickDealOut(frame->BelongCard.Get(), &d);
            return;
        }
}
