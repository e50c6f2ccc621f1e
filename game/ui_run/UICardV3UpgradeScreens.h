#pragma once
// The deck's upgrade list, the two previews of what an upgrade changes, and the animations of a
// card being upgraded and of cards burning away. Each controller lives once under the UI root
// (UIGameCanvas fields CardV3Upgrade, CardV3UpgradePreview, CardV3DownLevelPreview,
// CardV3UpgradeAnimCtrl, CardV3DestroyAnimCtrl); opening means activating its object.
//
// Entry points:
//   UICardV3Upgrade::ShowCards(onConfirmDo, onDisableDo)
//     The deck's upgradable cards; a tap previews, the preview's confirm upgrades the deck card
//     once, plays its animation, closes, then runs onConfirmDo. onDisableDo runs on every close.
//   UICardV3UpgradePreview::ShowUpgradePreview(widget, onConfirmDo or null)
//     The card (its un-upgraded base when upgraded) beside it upgraded once; with a callback a
//     confirm button hands the widget back. Nothing for an SP card or a base key the card index
//     lacks (one line).
//   UICardV3DownLevelPreview::ShowDownLevelPreview(card, onConfirmDo or null)
//     An upgraded card beside a fresh base copy of its key (its hold-in-hand and must-draw-first
//     marks kept). Nothing for a card at level 0.
//   UICardV3UpgradeAnimCtrl::ShowCardsUpgradeAnim(cards, onEndDo)
//     Call before upgrading the cards: each animation copies its card at the call. Skipped, with
//     onEndDo at once, while the time scale is 0.05 or less; nothing at all for an empty list.
//   UICardV3DestroyAnimCtrl::ShowCardsDestroyAnim(cards, onEndDo)
//     Burns the cards one after another on unscaled time; removing them is the caller's business.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace eng {
class Image;
class Text;
class ScrollRect;
}  // namespace eng
class CardV3Define;
class UIPlayerCardV3;
class UIPlayerCardV3Slot;

class UICardV3Upgrade : public eng::Component {
public:
    using CardPtr = std::shared_ptr<CardV3Define>;
    eng::Ref<eng::Text> TxtTipsNoCard;
    eng::Ref<eng::GameObject> SlotsParent, CardsBaseDispParent, CardsFullDispParent;
    std::function<void()> onConfirmDo, onDisableDo;
    eng::Ref<eng::ScrollRect> ScrollView;

    void ShowCards(std::function<void()> onConfirm, std::function<void()> onDisable);
    void OnCardClicked(UIPlayerCardV3* card, eng::PointerEventData* eventData);
    void OnConfirmUpgrade(UIPlayerCardV3* card);
    void OnConfirmUpgrade(const CardPtr& card);
    void CloseMe() { gameObject()->SetActive(false); }
    void OnDisable() override;
};

class UICardV3UpgradePreview : public eng::Component {
public:
    using CardPtr = std::shared_ptr<CardV3Define>;
    using OnConfirmed = std::function<void(UIPlayerCardV3* card)>;
    OnConfirmed onConfirmDo;
    eng::Ref<UIPlayerCardV3> toShowCard;
    CardPtr toShowCardDefine;
    eng::Ref<UIPlayerCardV3Slot> SlotFrom, SlotTo;
    eng::Ref<eng::GameObject> WithConfrimArea, NoConfrimArea;

    void ShowUpgradePreview(UIPlayerCardV3* card, OnConfirmed onConfirm);
    void ConfirmUpgrade();
    void CloseMe() { gameObject()->SetActive(false); }
};

class UICardV3DownLevelPreview : public eng::Component {
public:
    using CardPtr = std::shared_ptr<CardV3Define>;
    using OnConfirmed = std::function<void(const CardPtr& card)>;
    OnConfirmed onConfirmDo;
    CardPtr toShowCard;
    eng::Ref<UIPlayerCardV3Slot> SlotFrom, SlotTo;

    void ShowDownLevelPreview(const CardPtr& card, OnConfirmed onConfirm);
    void ConfirmDownLevel();
    void CloseMe() { gameObject()->SetActive(false); }
    // A fresh base copy of the card's key with the marks the down-levelled card keeps; null (one
    // line) when the card index lacks the key. The down-level effect replaces the card with it.
    static CardPtr MakeDownLevelCopy(const CardV3Define& card);
};

class UICardV3UpgradeAnim : public eng::Component {
public:
    std::shared_ptr<CardV3Define> copyCardDefine;
    eng::Ref<eng::GameObject> CardParentA, CardParentB;
    eng::Ref<eng::Image> CardWhiteBGImage;
    eng::Ref<eng::GameObject> CardParentC;  // with a canvas group for its alpha
    float FadeInDuration = 0.3f;
    float StayDuration = 0.3f;
    float FinishStayDuration = 0.6f;

    void StartShowCardUpgradeAnim(const std::shared_ptr<CardV3Define>& cardDefine);
    void StartCoolUpgradeAnim();
};

class UICardV3UpgradeAnimCtrl : public eng::Component {
public:
    eng::Ref<UICardV3UpgradeAnim> AnimTemplate;
    eng::Ref<eng::GameObject> DispParent;
    float EndDelay = 2;
    std::function<void()> onEndDo;

    void ShowCardsUpgradeAnim(const std::vector<std::shared_ptr<CardV3Define>>* cardDefines,
                              std::function<void()> onEnd);
    void CloseMe();
};

// Gives an image a material of its own, so one image's shader parameters change alone.
class UIImageShader : public eng::Component {
public:
    eng::Ref<eng::Image> Target;
    void UseOwnMaterial();
};

class UICardV3DestroyAnim : public eng::Component {
public:
    eng::Ref<eng::GameObject> CardParent;
    eng::Ref<eng::Image> CardBGImage;  // drawn with the dissolve ("_FadeAmount", "_FadeTex")
    eng::Ref<UIImageShader> AShader;
    float FadeInDuration = 0.3f;
    float StayDuration = 0.3f;
    float BurnDuration = 0.3f;
    bool isBurnStart = false;
    float burStartAt = 0;
    float animT = 0;

    void StartShowCardDestroyAnimBurn(const std::shared_ptr<CardV3Define>& cardDefine, float delay);
    void StartBurn();
    void RunBurnAnim();
    void Update() override { RunBurnAnim(); }
    // The dissolve amount now, or 0 without a material.
    float FadeAmount() const;
};

class UICardV3DestroyAnimCtrl : public eng::Component {
public:
    eng::Ref<UICardV3DestroyAnim> AnimTemplate;
    eng::Ref<eng::GameObject> DispParent;
    float AnimInterval = 0.3f;
    std::function<void()> onEndDo;
    float closeMeAt = -1;

    void ShowCardsDestroyAnim(const std::vector<std::shared_ptr<CardV3Define>>* cardDefines,
                              std::function<void()> onEnd);
    void CloseMe();
    void Update() override;
};
