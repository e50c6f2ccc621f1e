#pragma once
// The modal view of one card, opened by the lists of cards (the pick overlay's long press, the
// backpack's tap): the card in full with its tips, a switch to look at its upgraded version when
// it can be upgraded, and, in confirm mode, a confirm button. Confirming hands over the card given
// to ShowCard, never the upgraded preview; the given card itself never changes. The canvas holds
// the one view (UIGameCanvas::CardV3View).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"

namespace eng {
class Text;
class Toggle;
}  // namespace eng
class CardV3Define;
class UIPlayerCardV3Slot;

class UICardV3View : public eng::Component {
public:
    using ConfirmThisCard = std::function<void(const std::shared_ptr<CardV3Define>&)>;

    eng::Ref<eng::Text> TxtTitle, TxtConfirmBtn;
    eng::Ref<UIPlayerCardV3Slot> CardSlot;
    eng::Ref<eng::Toggle> TgViewUpgrade;
    eng::Ref<eng::GameObject> GOViewUpgrade, GOFullScreenClose, WithConfrimArea, NoConfrimArea;
    ConfirmThisCard onConfirmDo;
    std::shared_ptr<CardV3Define> cardDefine;

    // Nothing without a card.
    void ShowCard(const std::shared_ptr<CardV3Define>& card);
    void SetConfirmCallback(ConfirmThisCard ctc);
    void ChangeTitle(const std::string& title);
    void SetConfirmBtnText(const std::string& txt);
    void HideUpgradeView();
    void Confirm();
    void CloseMe() { gameObject()->SetActive(false); }
    void OnTgViewUpgradeChanged();
    void ShowCardInSlot(const std::shared_ptr<CardV3Define>& card);
    // The card the slot shows now (the given one or its upgraded preview).
    std::shared_ptr<CardV3Define> ShownCard() const;

    void OnDisable() override { cardDefine = nullptr; }
};

// The canvas's view, built in code from the looks asset "UIMenuLooks".
UICardV3View* BuildCardV3View(eng::GameObject* canvasGo);
