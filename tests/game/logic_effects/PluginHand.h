/*
 * Stands in for the on-screen hand so that card effects run to their end without animation. One
 * ScreenHand serves as both the deck's view and the effects' hand, and both sides work on the same
 * deck.Hand. Calls that would animate call their callback before returning, while picks and
 * pickers are stored for the test to inspect and confirm by hand. Wire has to run before an effect
 * looks for the current deck or hand.
 */
#pragma once
// The card plug-in tests' hand: the fight's piles with a hand on screen behind the hand's
// interface and the deck's view, and cards built for them.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/logic_effects/EffectsHand.h"
#include "support/TestCards.h"

namespace plugin_test {

using CardPtr = std::shared_ptr<CardV3Define>;
using CardList = std::vector<CardPtr>;

// The fight's piles with a hand on screen: its slots are the deck's hand; insertions land at
// once; the overlay is recorded, not shown.
struct ScreenHand : FightDeck::View, EffectsHand {
    FightDeck deck;
    struct Overlay {
        std::string title;
        int amt = 0;
        CardList cards;
        std::function<void(CardList)> onConfirm;
        bool canCancel = false;
    };
    std::optional<Overlay> overlay;
    bool overlayOpen = false, inAnim = false;
    int resumed = 0, flown = 0;

    void Wire() {
        // The deck and the global hand keep pointers to this object, so it must outlive their use;
        // PluginFixture's TearDown unhooks both.
        deck.view = this;
        FightDeck::SetCurrent(&deck);
        EffectsHand::Use(this);
    }
    std::vector<Slot> HandSlots() override {
        std::vector<Slot> out;
        for (auto& c : deck.Hand) out.push_back({c, false});
        return out;
    }
    CardList HandCardsOnScreen() override { return deck.Hand; }
    void DestroySlotsWithTheCards(const CardList& cards) override {
        for (auto& c : cards) deck.RemoveFromHand(c);
    }
    void FlyHandCardToDiscard(const CardPtr& c, std::function<void()> onLanded) override {
        deck.RemoveFromHand(c);
        // The card leaves the hand before onLanded runs, so the callback sees the hand without it.
        // The card is not put on the discard pile here.
        ++flown;
        if (onLanded) onLanded();
    }
    void StartPick(const std::string& title, int amt, CardList cards, std::function<void(CardList)> onConfirm, bool,
                   bool canCancel) override {
        // Only the latest pick is kept. Nothing is chosen until the test calls overlay->onConfirm,
        // and overlayOpen stays as the test set it, so IsPickOpen does not follow from this call.
        overlay = Overlay{title, amt, std::move(cards), std::move(onConfirm), canCancel};
    }
    bool IsPickOpen() override { return overlayOpen; }
    void RunCoreAct() override { ++resumed; }
    void InsertCardsToHand(CardList cards, std::function<void()> endDo) override {
        // The flag stays on after the cards land, until OnDrawCardAnimEnd or SetInCardAnim(false)
        // clears it.
        inAnim = true;
        for (auto& c : cards) deck.Hand.push_back(c);
        if (endDo) endDo();
    }
    void FlySelectedCards(::Crdnt, std::function<void()> onEnd) override {
        if (onEnd) onEnd();
    }
    void OnDrawCardAnimEnd() override { inAnim = false; }
    void SetInCardAnim(bool on) override { inAnim = on; }
    void BindAllCardsEvents() override { ++bound; }
    // The list picker is recorded, not shown.
    struct ListPicker {
        std::string title, confirmTxt;
        CardList cards;
        std::function<void(const CardPtr&)> onConfirm;
        bool canCancel = true, canRClickViewUpgrade = false;
    };
    std::optional<ListPicker> listPicker;
    bool ShowListPicker(const std::string& title, const std::string& confirmTxt, const CardList& cards,
                        std::function<void(const CardPtr&)> onConfirm, bool canCancel,
                        bool canRClickViewUpgrade) override {
        listPicker = ListPicker{title, confirmTxt, cards, std::move(onConfirm), canCancel, canRClickViewUpgrade};
        return true;
    }
    std::vector<std::string> handTips;
    void ShowTip(const std::string& key, float) override { handTips.push_back(key); }
    int bound = 0;
};

inline CardPtr Card(const std::string& key, ECardMainType type = ECardMainType::Attack, int dmg = -1) {
    // Zero counts as a damage value: Card("a", type, 0) goes through AttackCard(0), while the
    // default of -1 gives a bare card definition. The key and types are written afterwards, so
    // they win over whatever the builder set.
    auto c = dmg >= 0 ? AttackCard(dmg) : std::make_shared<CardV3Define>();
    c->Base.LocNameKey = key;
    c->Base.MainType = type;
    c->Base.SubType = ECardSubType::Act;
    return c;
}
inline CardPtr Model(const std::string& key, int dmg) {
    auto c = Card(key, ECardMainType::Attack, dmg);
    // Card has just set the subtype to Act, so this has to come after it.
    c->Base.SubType = ECardSubType::Model;
    return c;
}
inline CardList Cards(int n, const std::string& prefix = "c") {
    CardList out;
    // Keys are numbered from zero: Cards(3) gives c0, c1 and c2, and a count of zero gives an
    // empty list.
    for (int i = 0; i < n; ++i) out.push_back(Card(prefix + std::to_string(i)));
    return out;
}

}  // namespace plugin_test
