#pragma once
// The two card confirm dialogs the canvas holds (UIGameCanvas::CardV3Confirm and
// MultiCardV3Confirm); each is open while its object is active.
//
// UICardV3Confirm asks to confirm one card (card removal, list pickers): confirming closes it,
// then hands the card to the handler; closing calls nothing. A reopened dialog shows only its new
// card: the slots of an earlier opening go.
//
// UIMultiCardV3Confirm shows the cards the player receives (card gifts of encounters and
// artifacts), with a confirm button only when a confirm handler is given; a click on a card opens
// the card view. Every opening counts its cards, and their related cards, as seen in the
// profile's statistics. Every close, however it comes, calls the close callback of the last
// opening (it stays stored).
//
// Unset handlers are skipped; confirming still closes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace eng {
class Text;
}  // namespace eng
class CardV3Define;
class UIPlayerCardV3;
class UIGameCanvas;

class UICardV3Confirm : public eng::Component {
public:
    using ConfirmThisCard = std::function<void(const std::shared_ptr<CardV3Define>&)>;

    eng::Ref<eng::GameObject> SlotParent;
    eng::Ref<eng::Text> TxtTitle;
    ConfirmThisCard onConfirmDo;
    std::shared_ptr<CardV3Define> cardDefine;

    void ShowCardConfirm(const std::string& titleTxt, const std::shared_ptr<CardV3Define>& card,
                         ConfirmThisCard onConfirm);
    void Confirm();
    void CloseMe() { gameObject()->SetActive(false); }
    // The cards the dialog shows now, in slot order.
    std::vector<std::shared_ptr<CardV3Define>> ShownCards() const;
};

class UIMultiCardV3Confirm : public eng::Component {
public:
    using ConfirmThisCard = std::function<void(const std::vector<std::shared_ptr<CardV3Define>>&)>;

    eng::Ref<eng::GameObject> SlotParent;
    eng::Ref<eng::Text> TxtTitle;
    eng::Ref<eng::GameObject> GOWithConfirm, GONoConfirm;
    ConfirmThisCard onConfirmDo;
    std::function<void()> onClosedDo;
    std::vector<std::shared_ptr<CardV3Define>> cardList;

    void ShowCardConfirm(const std::string& titleTxt, const std::vector<std::shared_ptr<CardV3Define>>& cards,
                         ConfirmThisCard onConfirm, std::function<void()> onClosed);
    void ClickCardView(UIPlayerCardV3* card);
    void Confirm();
    void CloseMe() { gameObject()->SetActive(false); }
    void OpenBackpack();
    std::vector<std::shared_ptr<CardV3Define>> ShownCards() const;

    void OnDisable() override;
};

// Both dialogs under the canvas object, built in code from the looks asset "UICardConfirmLooks".
void BuildCardV3Confirms(eng::GameObject* canvasGo, UIGameCanvas& canvas);
