#pragma once
// A hand card put straight into a hand's slot list (no draw, no template): a slot object with a
// card widget carrying both faces, the full one open when asked; and the Play state the hand's
// selection lives in.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "game/cards/CardV3Define.h"
#include "game/ui_fight/hand/CardCtrlV3States.h"
#include "game/ui_fight/hand/UICardPlayCtrlV3.h"
#include "game/ui_fight/hand/UIPlayerCardV3Slot_PlayUI.h"

inline UIPlayerCardV3* AddHandCard(UICardPlayCtrlV3* hand, std::shared_ptr<CardV3Define> def, bool fullFace = false) {
    auto* slotGo = eng::GameObject::Create("Slot", hand->gameObject());
    auto* slot = slotGo->AddComponent<UIPlayerCardV3Slot_PlayUI>();
    auto* go = eng::GameObject::Create("Card", hand->gameObject());
    auto* card = go->AddComponent<UIPlayerCardV3>();
    card->BaseDisp = eng::GameObject::Create("BaseDisp", go)->AddComponent<UIPlayerCardV3_BaseDisp>();
    card->FullDisp = eng::GameObject::Create("FullDisp", go)->AddComponent<UIPlayerCardV3_FullDisp>();
    card->Init(std::move(def));
    if (fullFace) card->FullDisp->gameObject()->SetActive(true);
    slot->SetPlayerCardV3(card, false);
    hand->CardSlots.emplace_back(slot);
    return card;
}

inline CardCtrlV3ST_Play* GivePlayState(UICardPlayCtrlV3* hand) {
    if (!hand->FSM) hand->FSM = std::make_unique<CardCtrlV3FSM>(hand);
    hand->FSM->Register(std::make_unique<CardCtrlV3ST_Play>());
    auto* play = hand->FSM->GetStateObjByClass<CardCtrlV3ST_Play>();
    play->lastUseEntity = hand;
    return play;
}
