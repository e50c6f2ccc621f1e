// The card store and the artifact and item shop: prices, stock, buying, leaving and the premium,
// removal, items with a full backpack, the shopkeeper chat and the saved stock.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "engine/render/Display.h"
#include "StoreFixture.h"
#include "engine/core/Time.h"
#include "engine/services/Localization.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardPoolV3.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/ui_fight/cards/UIItemRmvSelection.h"
#include "game/ui_run/UICardV3Pickers.h"

namespace {
using Store = GameInterruptSaveLoad;
using Q = ItemsV3Define::EQuality;

// Sold places are null and are skipped, so only cards still on sale give a key. With withLegend
// false the legend cards are left out too, which limits the refresh test's repeat check to normal
// and advanced cards.
std::set<std::string> Keys(const std::vector<PMN_CardStore::CardPtr>& cards, bool withLegend) {
    std::set<std::string> out;
    for (const auto& c : cards)
        if (c && (withLegend || c->Base.Quality != ECardQuality::Legend)) out.insert(c->Base.LocNameKey);
    return out;
}

// The premium is applied first and floored, then the discount is taken from that whole number and
// rounded. 95 at 9% is 103.55, floored to 103; 30% off leaves 72.1, so 72. Swapping the two steps
// or rounding once at the end would change some prices.
TEST(ShopPricesTest, PremiumFloorsAndDiscountRoundsHalfToEven) {
    // Two rows land exactly on a half and tell half-to-even from the other roundings: 95 at 3%
    // gives 97, half of which is 48.5 and goes down to 48, while a quarter of 166 is 41.5 and goes
    // up to 42.
    struct Case {
        int base, premium, off, price;
    } cases[] = {
        {95, 9, 0, 103}, {95, 9, 30, 72}, {95, 3, 0, 97}, {95, 3, 50, 48}, {166, 0, 75, 42}, {60, 0, 0, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.base << " at " << c.premium << "% with " << c.off << "% off");
        EXPECT_EQ(ShopPrices::ApplyDiscount(ShopPrices::ApplyPremium(c.base, c.premium), c.off), c.price);
    }
}

// The removal price follows a count kept in the session, so it carries over from store to store;
// the refresh price follows a count kept in the node, so another store starts again at 60.
TEST_F(StoreTest, RemovalAndRefreshPricesGrowPerRunAndPerStore) {
    PathMapV3Node* card = StoreNode<PMN_CardStore>();
    Enter(card);
    ASSERT_TRUE(Shown(CardPanel()));
    auto* node = DataOf<PMN_CardStore>(card);
    for (int i = 0; i < 3; ++i) {
        Sess()->InSessStat.StoreRmvCardCount = i;
        node->refreshCnt = i;
        EXPECT_EQ(CardPanel()->GetRemovePrice(), 100 + 50 * i);
        EXPECT_EQ(CardPanel()->GetRefreshPrice(), 60 + 30 * i);
    }
    // With the count back at 0 the base is 60, and three nodes at 3% make 65.4, floored to 65.
    node->refreshCnt = 0;
    node->nodePassedAfterLeave = 3;  // 9 %
    EXPECT_EQ(CardPanel()->GetRefreshPrice(), 65);

    UILAItemShopPanel* la = LAPanel();
    // Off an artifact store the counts are none and so is the premium.
    EXPECT_EQ(la->GetItemRefreshPrice(), 35);
    // The node being visited is a card store, so the artifact panel finds no counts or premium of
    // its own to add and both refresh prices stay at their base.
    EXPECT_EQ(la->GetLARefreshPrice(), 80);
}

// The stores here are built on the stack without a map node: the stock depends on the run's
// chapter, set just before each draw, and not on a place on the map.
TEST_F(StoreTest, ChapterThreeSellsFourCardsAndALegendLastChapterOneALegendInAQuarter) {
    Run()->ChapterNo = 3;
    for (int i = 0; i < 5; ++i) {
        PMN_CardStore s;
        s.GenNodeData();
        ASSERT_TRUE(s.cardDefines.has_value());
        ASSERT_EQ(s.cardDefines->size(), 5u);
        // The legend's place is fixed at the end, so the first four are checked to hold none; a
        // legend among them would mean that the ordinary draw lets legends in.
        for (int k = 0; k < 4; ++k) EXPECT_NE((*s.cardDefines)[k]->Base.Quality, ECardQuality::Legend);
        EXPECT_EQ(s.cardDefines->back()->Base.Quality, ECardQuality::Legend);
        EXPECT_FALSE(s.ShouldSetVisitedOnFinish) << "a store stays enterable until a purchase is left";
    }
    Run()->ChapterNo = 1;
    int legends = 0;
    for (int i = 0; i < 200; ++i) {
        PMN_CardStore s;
        s.GenCardToSell();
        if (!s.cardDefines->empty() && s.cardDefines->back()->Base.Quality == ECardQuality::Legend) ++legends;
    }
    // A quarter of 200 draws is 50, with a standard deviation of about 6. The bounds lie a little
    // over three deviations away, so a chance failure is rare but possible.
    EXPECT_GT(legends, 30);
    EXPECT_LT(legends, 70);
}

// The no-repeat check needs a pool large enough to restock without the old cards, which the 8
// normal and 6 advanced cards added by the fixture provide. A smaller pool could fail it without
// any change to the store.
TEST_F(StoreTest, ARefreshRepeatsNoCardAndDropsTheDiscountARecheckFillsOrEmptiesWithdrawnPlaces) {
    PMN_CardStore s;
    s.GenNodeData();
    s.discountIdx = 1;
    s.discountOffPercent = 50;
    const auto before = Keys(*s.cardDefines, false);
    s.RefreshCards();
    for (const std::string& k : Keys(*s.cardDefines, false)) EXPECT_EQ(before.count(k), 0u) << k;
    // -1 stands for no discount in both fields. The index points at a place in the old stock, so
    // keeping it after a refresh would discount whichever new card landed there.
    EXPECT_EQ(s.discountIdx, -1);
    EXPECT_EQ(s.discountOffPercent, -1);

    // One card no longer on offer: replaced from the pool.
    auto foreign = std::make_shared<CardV3Define>(*(*s.cardDefines)[0]);
    // The copy has its own key, so renaming it leaves the pool's card untouched; a rename through
    // the shared pointer would change the loader's card as well.
    foreign->Base.LocNameKey = "card_notOnOffer";
    (*s.cardDefines)[0] = foreign;
    s.RecheckCards();
    ASSERT_NE((*s.cardDefines)[0], nullptr);
    EXPECT_NE((*s.cardDefines)[0]->Base.LocNameKey, "card_notOnOffer");
    // More withdrawn places than the pool can fill: all of them are sold out.
    s.cardDefines = std::vector<PMN_CardStore::CardPtr>(500, foreign);
    s.RecheckCards();
    // The result is all or nothing: when the pool can't cover the withdrawn places, none is
    // filled, not even those for which a card was left.
    EXPECT_TRUE(std::all_of(s.cardDefines->begin(), s.cardDefines->end(), [](auto& c) { return !c; }));
}

// Each store talent's discount, drawn right after the first stock: the card store takes 50 % off
// one card in half the stores, 30 % in two fifths and 75 % in the tenth left; the artifact store
// 20 % off one artifact in half of them, else 50 or 30 % off one item alike. Without the talent
// neither store discounts anything.
TEST_F(StoreTest, EachStoreTalentDiscountsOnePlaceByItsShares) {
    constexpr int kStores = 1000;
    std::map<int, int> cardOff, artifactOff, itemOff;
    // The pass without the talents has to come first, because Talent writes to the profile and
    // nothing in this test takes a talent back.
    for (bool talent : {false, true}) {
        if (talent) {
            Talent("talV3_cardShopDiscount");
            Talent("talV3_laShopDiscount");
        }
        for (int i = 0; i < kStores; ++i) {
            PMN_CardStore cards;
            cards.GenNodeData();
            PMN_LgdArtifactStore things;
            things.GenNodeData();
            if (!talent) {
                EXPECT_EQ(cards.discountOffPercent, -1);
                EXPECT_EQ(things.DiscountOffPercent, -1);
                continue;
            }
            ASSERT_GE(cards.discountIdx, 0);
            ASSERT_LT(cards.discountIdx, static_cast<int>(cards.cardDefines->size()));
            ++cardOff[cards.discountOffPercent];
            ASSERT_GE(things.DiscountIdx, 0);
            // The conditional picks one of the two maps by reference and the increment then counts
            // the percentage in it, creating the entry at 0 when it is first seen.
            ++(things.IsItemDiscount ? itemOff : artifactOff)[things.DiscountOffPercent];
        }
    }
    // Shares are taken over all stores of the pass, not over one kind of discount, so the artifact
    // and item shares add up to 1: 0.5 + 0.25 + 0.25. A percentage that was not drawn counts as 0.
    auto share = [](const std::map<int, int>& m, int off) {
        auto it = m.find(off);
        return it == m.end() ? 0.0 : static_cast<double>(it->second) / kStores;
    };
    // The number of entries shows that no percentage beyond the expected ones was drawn, which the
    // shares alone would let through within their tolerance.
    EXPECT_EQ(cardOff.size(), 3u);
    EXPECT_NEAR(share(cardOff, 50), 0.5, 0.05);
    EXPECT_NEAR(share(cardOff, 30), 0.4, 0.05);
    EXPECT_NEAR(share(cardOff, 75), 0.1, 0.03);
    EXPECT_EQ(artifactOff.size(), 1u);
    EXPECT_NEAR(share(artifactOff, 20), 0.5, 0.05);
    EXPECT_EQ(itemOff.size(), 2u);
    EXPECT_NEAR(share(itemOff, 50), 0.25, 0.04);
    EXPECT_NEAR(share(itemOff, 30), 0.25, 0.04);
}

// In the first case both draws end at place 1: a draw of 0 moves on, a draw of 1 stays. In the
// second a draw of 1 has no next place and falls back to 0. In the third there is no other place,
// so the discount stays on the free item.
TEST_F(StoreTest, AnItemDiscountOnAFreeItemMovesToTheNextPlaceElseThePrevious) {
    Talent("talV3_laShopDiscount");
    struct Case {
        std::vector<int> floats;  // -150 makes a free item
        int expected;
    } cases[] = {{{-150, 0}, 1}, {{0, -150}, 0}, {{-150}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.floats.size() << " items, expected at " << c.expected);
        int itemDiscounts = 0;
        for (int i = 0; i < 40; ++i) {
            PMN_LgdArtifactStore s;
            s.GenThingsToSell();
            // The stock is drawn first, so the store has its artifacts, and then the items are
            // replaced. GenDiscount is called by itself afterwards; a full GenNodeData would draw
            // the items again.
            s.Items = std::vector<PMN_LgdArtifactStore::ItemPtr>{};
            for (int f : c.floats) s.Items->push_back(Item("item_t" + std::to_string(s.Items->size()), Q::Normal, f));
            s.GenDiscount();
            if (!s.IsItemDiscount) {
                EXPECT_EQ(s.DiscountOffPercent, 20);
                continue;
            }
            ++itemDiscounts;
            EXPECT_EQ(s.DiscountIdx, c.expected);
            EXPECT_TRUE(s.DiscountOffPercent == 50 || s.DiscountOffPercent == 30);
        }
        // About half of the 40 stores discount an artifact and skip the checks on the place. This
        // makes sure that enough item discounts were really looked at.
        EXPECT_GT(itemDiscounts, 5);
    }
}

TEST_F(StoreTest, EnteringACardStoreOpensItsScreenBuyingTakesThePriceAndAddsTheCard) {
    PathMapV3Node* n = StoreNode<PMN_CardStore>();
    auto* node = DataOf<PMN_CardStore>(n);
    Sess()->Money = 1000;
    Enter(n);
    ASSERT_TRUE(Shown(CardPanel())) << "entering the node opens \"UIShopPanel\"";
    EXPECT_FALSE(Map()->CanMove());
    UIShopCardArea* area = CardPanel()->ShopCardArea.Get();
    ASSERT_EQ(area->CardSlots.size(), node->cardDefines->size());
    UIShopCardV3Slot* slot = area->CardSlots[0].Get();
    const auto card = slot->Card;
    ASSERT_NE(card, nullptr);
    // The price is read before the click, while the place still holds its card. With no store
    // talent and no nodes passed, it equals the card's own price.
    const int price = slot->GetCardPrice();
    EXPECT_EQ(price, card->CalculatePriceInShop());
    const size_t deck = Sess()->CardBackpack->AllCards().size();
    Click(slot->BtnBuy.Get());
    EXPECT_EQ(Sess()->Money, 1000 - price);
    EXPECT_EQ(Sess()->CardBackpack->AllCards().size(), deck + 1);
    EXPECT_EQ(Sess()->CardBackpack->AllCards().back(), card);
    // A sold place is set to null and not erased, so the later places keep their index and still
    // match the slots on screen and the discount's index.
    EXPECT_EQ((*node->cardDefines)[0], nullptr) << "the node's place is sold";
    EXPECT_TRUE(Shown(slot->SoldOutDispGO.Get()));
    EXPECT_TRUE(node->HaveBoughtAnyThing());

    // Without the money: an alert and nothing changes.
    UIShopCardV3Slot* next = area->CardSlots[1].Get();
    // One coin short is the closest refusal: a comparison that is off by one would let this
    // purchase through.
    Sess()->Money = next->GetCardPrice() - 1;
    LogCapture log;
    Click(next->BtnBuy.Get());
    EXPECT_TRUE(AlertShown(Tr("alert_notEnoughMoney"), log));
    EXPECT_EQ(Sess()->Money, next->GetCardPrice() - 1);
    EXPECT_NE((*node->cardDefines)[1], nullptr);
    EXPECT_EQ(Sess()->CardBackpack->AllCards().size(), deck + 1);

    // Its items: bought at their own price, without the store counting it as bought from.
    node->anyThingBoughtFlag = false;
    auto items = CardPanel()->ShopItemArea->Slots();
    ASSERT_EQ(items.size(), 3u);
    Sess()->Money = 1000;
    UIShopItemV3Slot* itemSlot = items[0];
    const auto item = itemSlot->ItemInSlot->ItemDefine;
    const int itemPrice = item->GetPrice();
    itemSlot->OnThisItemInSlotClicked();
    EXPECT_EQ(Sess()->Money, 1000 - itemPrice);
    EXPECT_NE(Sess()->ItemBackpack->GetItemByKey(item->Key), nullptr);
    EXPECT_TRUE(Shown(itemSlot->SoldOutGO.Get()));
    EXPECT_FALSE(node->HaveBoughtAnyThing());
    node->anyThingBoughtFlag = true;

    // Leaving after a purchase asks, and the node is then finished.
    CardPanel()->ClosePanel();
    EXPECT_EQ(Asking(), Tr("tip_leaveShopSetVisited"));
    Answer(true);
    EXPECT_FALSE(Shown(CardPanel()));
    EXPECT_TRUE(n->HasVisited);
    EXPECT_TRUE(Map()->CanMove());
}

TEST_F(StoreTest, LeftUnboughtTheStoreStaysOpenAndItsPremiumGrowsWithTheNodesPassed) {
    PathMapV3Node* n = StoreNode<PMN_CardStore>();
    auto* node = DataOf<PMN_CardStore>(n);
    Sess()->Money = 0;
    Enter(n);
    CardPanel()->ClosePanel();
    EXPECT_EQ(Asking(), Tr("tip_leaveShopPremium"));
    Answer(false);
    EXPECT_TRUE(Shown(CardPanel())) << "unconfirmed, the store stays open";
    CardPanel()->ClosePanel();
    Answer(true);
    EXPECT_FALSE(Shown(CardPanel()));
    EXPECT_FALSE(n->HasVisited);
    // Leaving is itself the first premium step, before any other node finishes. The two calls
    // below bring the count to 3, and 3 times 3% gives the 9%.
    EXPECT_EQ(node->nodePassedAfterLeave, 1);
    EXPECT_EQ(n->Data->GetIconPath(), "Sprites/PathMapV3/PMN_CardStore_visited");
    // Two other nodes finish.
    node->OnOtherNodeFinished();
    node->OnOtherNodeFinished();
    EXPECT_EQ(node->GetPriceIncPercent(), 9);
    UseLadder("dfv2_item_shopPremium", 5);
    // The ladder's 5 is added to the nodes' 9. The artifact then takes away the nodes' part and
    // leaves the ladder's, hence 5 and not 0.
    EXPECT_EQ(node->GetPriceIncPercent(), 14);
    GiveLA("la_noPriceIncrease");
    EXPECT_EQ(node->GetPriceIncPercent(), 5);

    // The badge: the breakdown only when the nodes make the whole premium.
    EXPECT_EQ(ShopUI::PremiumText(6, 2, 3), Tr("ui_shop_premium") + " : 6% (2x3%)");
    EXPECT_EQ(ShopUI::PremiumText(11, 2, 3), Tr("ui_shop_premium") + " : 11%");

    // With the artifact and nothing bought, no question; the second visit leaves no premium step.
    Enter(n);
    ASSERT_TRUE(Shown(CardPanel()));
    EXPECT_FALSE(Shown(CardPanel()->GOChatBtn.Get())) << "no chat on a revisit";
    CardPanel()->ClosePanel();
    EXPECT_EQ(Asking(), "");
    EXPECT_FALSE(Shown(CardPanel()));
    EXPECT_FALSE(n->HasVisited);
    // The count still holds the 3 from before this visit; a second step for leaving would have
    // made it 4.
    EXPECT_EQ(node->nodePassedAfterLeave, 3);
}

TEST_F(StoreTest, SixCardsCanBeThinnedByAWarriorNotAWizardFiveAreRefusedBeforeMoney) {
    Enter(StoreNode<PMN_CardStore>());
    // This is a reference, so the assign in the loop changes the run's real deck, while full below
    // is a copy that each case is cut from.
    auto& deck = Sess()->CardBackpack->AllCards();
    ASSERT_GE(deck.size(), 6u);
    UICardV3Remove* remove = Canvas()->CardV3Remove.Get();
    struct Case {
        // The third case is short of both cards and money and expects the card alert, which fixes
        // the order of the two checks. The fourth has cards enough but 99 coins, one less than the
        // first removal costs.
        const char* cls;
        size_t cards;
        int money;
        const char* alert;  // null: the removal opens
    } cases[] = {{"Warrior", 6, 500, nullptr},
                 {"Wizard", 6, 500, "ui_alertTooFewCards"},
                 {"Warrior", 5, 0, "ui_alertTooFewCards"},
                 {"Warrior", 6, 99, "alert_notEnoughMoney"}};
    const auto full = deck;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cls << " with " << c.cards << " cards");
        deck.assign(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(c.cards));
        Sess()->CharactorCategoryKey = c.cls;
        Sess()->Money = c.money;
        // The first case leaves the removal screen open; without hiding it, the refused cases
        // would find it still shown and fail.
        remove->gameObject()->SetActive(false);
        LogCapture log;
        CardPanel()->CheckAndRemoveCard();
        EXPECT_EQ(Shown(remove), c.alert == nullptr);
        if (c.alert) {
            EXPECT_TRUE(AlertShown(Tr(c.alert), log));
        }
        // Opening the removal screen charges nothing. The money goes when the removal is
        // confirmed, so backing out of the screen costs nothing.
        EXPECT_EQ(Sess()->Money, c.money);
    }
    // A confirmed removal is charged and counted over the run.
    Sess()->Money = 500;
    remove->OnConfirmRemove(remove->ListedCards().front());
    EXPECT_EQ(Sess()->Money, 400);
    // The run's count is now 1, so the next removal would cost 150 by the rule of 100 plus 50 for
    // each earlier one.
    EXPECT_EQ(Sess()->InSessStat.StoreRmvCardCount, 1);
    EXPECT_EQ(Sess()->CardBackpack->AllCards().size(), 5u);
    EXPECT_TRUE(DataOf<PMN_CardStore>(Map()->GetCurrVisitingNode())->HaveBoughtAnyThing());
}

TEST_F(StoreTest, TheArtifactShopSellsItsArtifactsAndItemsAndAFullBackpackWaitsForAFreedSlot) {
    PathMapV3Node* n = StoreNode<PMN_LgdArtifactStore>();
    auto* node = DataOf<PMN_LgdArtifactStore>(n);
    ASSERT_FALSE(node->LaList->empty());
    ASSERT_FALSE(node->Items->empty());
    Sess()->Money = 2000;
    Enter(n);
    ASSERT_TRUE(Shown(LAPanel())) << "entering the node opens \"UILAItemShopPanel\"";
    ASSERT_EQ(LAPanel()->LASlots.size(), node->LaList->size());
    UILAItemShopSlot* la = LAPanel()->LASlots[0].Get();
    // Key and price are copied before the click, since the purchase empties the place they are
    // read from.
    const std::string laKey = la->LADefine->Key;
    const int laPrice = la->GetPrice();
    Click(la->BtnBuy.Get());
    EXPECT_EQ(Sess()->Money, 2000 - laPrice);
    EXPECT_TRUE(Sess()->LAInventory->HasThisLA(laKey));
    EXPECT_EQ((*node->LaList)[0], nullptr);
    EXPECT_TRUE(Shown(la->GOSoldOut.Get()));

    // Both backpack slots full: the replacement opens; cancelled, nothing changes.
    ItemV3Backpack& bp = *Sess()->ItemBackpack;
    while (bp.GetFreeSlotIdx() >= 0) bp.AddItemToFreeSlot(Item("item_filler", Q::Normal, 0), false);
    UILAItemShopSlot* item = LAPanel()->ItemSlots[0].Get();
    const std::string itemKey = item->ItemDefine->Key;
    const int money = Sess()->Money;
    Click(item->BtnBuy.Get());
    UIItemRmvSelection* sel = Canvas()->ItemRmvSelection.Get();
    ASSERT_TRUE(Shown(sel));
    // Closing the selection doesn't run its onConfirmDo, so the purchase is dropped with the
    // money, the backpack and the stock as they were.
    sel->CloseMe();
    EXPECT_EQ(Sess()->Money, money);
    EXPECT_EQ(bp.GetItemByKey(itemKey), nullptr);
    EXPECT_NE((*node->Items)[0], nullptr);
    // A slot freed, the purchase goes through at the price of that moment.
    Click(item->BtnBuy.Get());
    ASSERT_TRUE(Shown(sel));
    // The premium is changed while the selection is open, and the price is read again after it.
    // The charge is thus compared with the price at confirmation and not with the one at the
    // click.
    node->nodePassedAfterLeave = 2;
    const int now = item->GetPrice();
    bp.RemoveItemAtSlot(0);
    // The callback is copied before the screen closes and run afterwards, with slot 0 already
    // freed by hand; the purchase finds its room in the backpack at that point.
    auto confirm = sel->onConfirmDo;
    sel->CloseMe();
    ASSERT_TRUE(confirm);
    confirm();
    EXPECT_EQ(Sess()->Money, money - now);
    EXPECT_NE(bp.GetItemByKey(itemKey), nullptr);
    EXPECT_EQ((*node->Items)[0], nullptr);

    // With "la_noPriceIncrease", a purchase still asks before the node is finished.
    GiveLA("la_noPriceIncrease");
    LAPanel()->ClosePanel();
    EXPECT_EQ(Asking(), Tr("tip_leaveShopSetVisited"));
    Answer(true);
    EXPECT_TRUE(n->HasVisited);
    EXPECT_EQ(n->Data->GetIconPath(), "Sprites/PathMapV3/PMN_LgdArtifactStore_visited");
}

// The panel is opened by name without entering a node, so there is no store to read stock or
// purchases from. Closing must then work at once, with no question to answer.
TEST_F(StoreTest, OffItsNodeTheArtifactShopShowsNoStockLogsOneErrorAndCanBeLeft) {
    LogCapture log;
    Canvas()->OpenPanelByGOName("UILAItemShopPanel");
    eng::Engine::Step();
    ASSERT_TRUE(Shown(LAPanel()));
    EXPECT_TRUE(LAPanel()->LASlots.empty() && LAPanel()->ItemSlots.empty());
    EXPECT_EQ(log.Count("opened off an artifact-store node"), 1);
    LAPanel()->ClosePanel();
    EXPECT_FALSE(Shown(LAPanel()));
}

TEST_F(StoreTest, TheFirstChatComesAtOnceTheNextAfterTheIntervalIfItsBunchExists) {
    using K = GameProfileData::ESaveKeys;
    // The key's number is the saved chat index plus one: index 0 gives bunch 1, one chat heard
    // gives bunch 2, and index 3 asks for a bunch 4 that doesn't exist, so the key is empty.
    EXPECT_EQ(ShopUI::GetNextChatKey("Chat_CardShop_", K::ChatIdxCardShop), "Chat_CardShop_1");
    Profile()->AddChatStoryIdx(K::ChatIdxCardShop);
    Sess()->LastDialogPlayAt = eng::Time::unscaledTime();
    EXPECT_EQ(ShopUI::GetNextChatKey("Chat_CardShop_", K::ChatIdxCardShop), "");
    // The interval is measured in unscaled time, so a held game clock doesn't delay the next chat.
    // A dialog played 721 seconds ago is past the interval.
    Sess()->LastDialogPlayAt = eng::Time::unscaledTime() - 721;
    EXPECT_EQ(ShopUI::GetNextChatKey("Chat_CardShop_", K::ChatIdxCardShop), "Chat_CardShop_2");
    for (int i = 0; i < 2; ++i) Profile()->AddChatStoryIdx(K::ChatIdxCardShop);
    EXPECT_EQ(ShopUI::GetNextChatKey("Chat_CardShop_", K::ChatIdxCardShop), "") << "no fourth bunch ships";
    // The two shops count their chats apart: the card shop has run out of bunches while this one
    // still begins with its first.
    EXPECT_EQ(ShopUI::GetNextChatKey("Chat_LAItemShop_", K::ChatIdxLAItemShop), "Chat_LAItemShop_1");
}

TEST_F(StoreTest, AStoreLeftSavedAndLoadedKeepsItsStockSoldPlacesDiscountCountsAndPremium) {
    // A card store refreshed, bought from and left; its places and counts then shaped further.
    PathMapV3Node* n = StoreNode<PMN_CardStore>();
    auto* node = DataOf<PMN_CardStore>(n);
    Talent("talV3_cardShopRefresh");
    Sess()->Money = 1000;
    Enter(n);
    CardPanel()->DoRefreshCards();
    Click(CardPanel()->ShopCardArea->CardSlots[1]->BtnBuy.Get());
    ASSERT_EQ((*node->cardDefines)[1], nullptr);
    node->anyThingBoughtFlag = false;  // left as if nothing was bought: it stays open
    CardPanel()->ClosePanel();
    Answer(true);
    ASSERT_FALSE(n->HasVisited);
    // These fields are set after the store is left, straight on the node, so that the save holds
    // values other than the defaults; a field lost in the save would come back as its default and
    // show.
    node->discountIdx = 2;
    node->discountOffPercent = 30;
    node->cardRmvCnt = 2;
    PMN_LgdArtifactStore* shop = DataOf<PMN_LgdArtifactStore>(StoreNode<PMN_LgdArtifactStore>());
    (*shop->Items)[0] = nullptr;
    shop->IsItemDiscount = false;
    shop->DiscountIdx = 1;
    shop->DiscountOffPercent = 20;
    shop->itemRefreshCnt = 2;
    shop->laRefreshCnt = 1;
    shop->nodePassedAfterLeave = 1;

    // The map's full save, read into a map of its own.
    Map()->SaveInterruptThings();
    // A second map is loaded next to the live one, so the checks compare restored nodes with the
    // originals and not objects with themselves.
    PathMapV3Ctrl* map = eng::Templates::Instantiate("Prefabs/PathMapV3Ctrl")->GetComponent<PathMapV3Ctrl>();
    map->LoadInterruptThings();
    // The node is found by its coordinate. The cast fails if the saved map lost the node's kind,
    // which matters when the store was made out of a fight.
    auto* back = dynamic_cast<PMN_CardStore*>(map->GetNode(node->Crdnt)->Data.get());
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->cardDefines.has_value());
    ASSERT_EQ(back->cardDefines->size(), node->cardDefines->size());
    EXPECT_EQ((*back->cardDefines)[1], nullptr) << "the sold place";
    for (size_t i = 0; i < back->cardDefines->size(); ++i) {
        const auto& a = (*node->cardDefines)[i];
        const auto& b = (*back->cardDefines)[i];
        // A null place has to come back null at the same index, and a card has to come back under
        // the same key, so both the order and the gaps of the stock are covered.
        EXPECT_EQ(a ? a->Base.LocNameKey : "", b ? b->Base.LocNameKey : "") << i;
    }
    EXPECT_EQ(back->discountIdx, 2);
    EXPECT_EQ(back->discountOffPercent, 30);
    EXPECT_EQ(back->refreshCnt, 1);
    EXPECT_EQ(back->cardRmvCnt, 2);
    EXPECT_EQ(back->nodePassedAfterLeave, 1);
    EXPECT_EQ(back->visitCnt, 1);
    EXPECT_FALSE(back->ShouldSetVisitedOnFinish);
    EXPECT_FALSE(back->HaveBoughtAnyThing()) << "the bought flag is not saved";

    auto* shopBack = dynamic_cast<PMN_LgdArtifactStore*>(map->GetNode(shop->Crdnt)->Data.get());
    ASSERT_NE(shopBack, nullptr);
    ASSERT_EQ(shopBack->Items->size(), shop->Items->size());
    EXPECT_EQ((*shopBack->Items)[0], nullptr);
    EXPECT_EQ((*shopBack->Items)[1]->Key, (*shop->Items)[1]->Key);
    ASSERT_EQ(shopBack->LaList->size(), shop->LaList->size());
    EXPECT_EQ((*shopBack->LaList)[0]->Key, (*shop->LaList)[0]->Key);
    EXPECT_FALSE(shopBack->IsItemDiscount);
    EXPECT_EQ(shopBack->DiscountIdx, 1);
    EXPECT_EQ(shopBack->DiscountOffPercent, 20);
    EXPECT_EQ(shopBack->itemRefreshCnt, 2);
    EXPECT_EQ(shopBack->laRefreshCnt, 1);
    EXPECT_EQ(shopBack->nodePassedAfterLeave, 1);
}

// Unusable values are dropped one by one and the rest of the store still loads: the good card
// keeps its third place behind two empty ones.
TEST_F(StoreTest, BadSavedStoreKeysLoadAsSoldPlacesNoDiscountAndNoCountAndAMissingStockIsDrawnAfresh) {
    PMN_CardStore s;
    // The coordinate is set before the prefix is asked for, so that the keys written here are the
    // ones the store reads back when it loads.
    s.Crdnt = {9, 3};
    const std::string p = s.GetISaveKeyPrefix();
    const std::string good = CardPoolV3::GenPrizePool(nullptr)->front().CardDefine->Base.LocNameKey;
    Store::Save(p + "cardKeys", nlohmann::json::array({"card_nope", nullptr, good}));
    Store::Save(p + "discountIdx", 7);
    Store::Save(p + "discountOffPercent", 50);
    Store::Save(p + "refreshCnt", -3);
    LogCapture log;
    s.LoadInterruptThings();
    ASSERT_EQ(s.cardDefines->size(), 3u);
    EXPECT_EQ((*s.cardDefines)[0], nullptr);
    EXPECT_EQ((*s.cardDefines)[1], nullptr);
    ASSERT_NE((*s.cardDefines)[2], nullptr);
    EXPECT_EQ((*s.cardDefines)[2]->Base.LocNameKey, good);
    EXPECT_EQ(log.Count("card_nope"), 1);
    // Index 7 lies outside the three places. The percentage of 50 would be valid by itself but is
    // dropped with the index, because the two only make sense together.
    EXPECT_EQ(s.discountIdx, -1);
    EXPECT_EQ(s.discountOffPercent, -1);
    EXPECT_EQ(s.refreshCnt, 0);

    // A save from before the stores kept their stock.
    PMN_LgdArtifactStore old;
    // Nothing was saved under this store's keys. It draws a new stock and logs that, where an
    // empty shop would leave the player with nothing to buy.
    old.Crdnt = {9, 2};
    old.LoadInterruptThings();
    EXPECT_TRUE(old.LaList.has_value() && old.Items.has_value());
    EXPECT_FALSE(old.Items->empty());
    EXPECT_EQ(log.Count("no saved stock; a fresh one is drawn"), 1);
}

TEST_F(StoreTest, BothStoresOfTheSeededMapOnScreen) {
    Sess()->Money = 180;
    PathMapV3Node* card = StoreNode<PMN_CardStore>();
    Enter(card);
    eng::Engine::StepFrames(30);
    ASSERT_TRUE(Shown(CardPanel()));
    std::filesystem::create_directories(CG_SCREENS_DIR);
    const std::string cardPath = std::string(CG_SCREENS_DIR) + "/card_store.png";
    eng::Display::RenderNow();
    EXPECT_TRUE(eng::Display::SaveScreenshot(cardPath));
    // The first store is left unbought, with its question answered yes, before the second node is
    // tapped, because the map holds still while a store is open.
    CardPanel()->ClosePanel();
    Answer(true);
    ASSERT_FALSE(Shown(CardPanel()));

    Enter(StoreNode<PMN_LgdArtifactStore>());
    eng::Engine::StepFrames(30);
    ASSERT_TRUE(Shown(LAPanel()));
    const std::string laPath = std::string(CG_SCREENS_DIR) + "/artifact_shop.png";
    eng::Display::RenderNow();
    EXPECT_TRUE(eng::Display::SaveScreenshot(laPath));
    // The size check catches a picture file that was created but holds next to nothing, which the
    // result of the save alone might not show.
    for (const std::string& path : {cardPath, laPath}) EXPECT_GT(std::filesystem::file_size(path), 1000u);
    std::printf("The stores: %s, %s\n", cardPath.c_str(), laPath.c_str());
}

}  // namespace
