// The artifact chest, the legacy node with its picker and the fragment forge on chapter 1's
// path map with the game canvas: entered from the map, their rules, and what a resumed run shows.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

#include "engine/render/Display.h"
#include "AwardFixture.h"
#include "engine/core/Time.h"
#include "engine/services/Localization.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/artifacts_items/LAFragFormulaConfSO.h"
#include "game/artifacts_items/LegendArtifactConfLoader.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/artifacts_items/LegendArtifactProducer.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3Define.h"
#include "game/core/CachedConfLoaderUtil.h"
#include "game/core/ObjectMaker.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/run/PMN_Legacy.h"
#include "game/run/PMN_LgdArtifactChest.h"
#include "game/ui_fight/cards/UIItemRmvSelection.h"
#include "game/ui_kit/Buttons.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_kit/UIKitOverlays.h"
#include "game/ui_run/UIEventDialogOption.h"
#include "game/ui_run/UILAChestPanel.h"
#include "game/ui_run/UILAFragProgress.h"
#include "game/ui_run/UILAPickListCtrl.h"
#include "game/ui_run/UILegacyPicker.h"
#include "game/ui_run/UIOnPathMap.h"
#include "game/ui_run/UIPanelEventDialog.h"
#include "support/LogCapture.h"

namespace {
using Store = GameInterruptSaveLoad;
using Strings = std::vector<std::string>;

// Fixture for the path map screens, built on the award fixture. A test turns an unvisited node
// into the kind it needs with MakeNode, enters it with Enter, and then checks three places that
// can differ: the screen on the canvas, the session's live values, and what the interrupt store
// holds. The accessors read the canvas at each call, so they still work after a test restarts the
// application and gets a new canvas.
class RunNodeTest : public AwardTest {
protected:
    UILAChestPanel* Chest() const { return Canvas()->LAChestPanel.Get(); }
    UILegacyPicker* Picker() const { return Canvas()->LegacyPicker.Get(); }
    UILAFragProgress* Forge() const { return Canvas()->LAFragPrgress.Get(); }
    // Tests the whole parent chain: an active object under an inactive parent counts as hidden,
    // and so does a null pointer.
    static bool Shown(const eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool Shown(const eng::GameObject* go) { return go && go->activeInHierarchy(); }

    // A node of the map not visited yet, made into the given kind.
    PathMapV3Node* MakeNode(const std::string& kind) {
        // Nodes without data, visited ones and ones this test already took are passed over. Start
        // and boss keep their kind because the map depends on them.
        for (PathMapV3Node* n : Map()->GetAllValidNodesList()) {
            if (!n->Data || n->HasVisited || used.count(n)) continue;
            const std::string k = n->Data->ClassName();
            if (k == "PMN_Start" || k == "PMN_Boss") continue;
            used.insert(n);
            std::shared_ptr<PathMapV3NodeData> data(ObjectMaker::MakeObjectByName<PathMapV3NodeData>(kind));
            // The coordinate is copied while the old data still hangs on the node. Visiting and
            // the save key prefix both go by it, so the replacement must stand at the same place
            // and point back to its node.
            data->Crdnt = n->Data->Crdnt;
            data->BelongTo = n;
            n->Data = data;
            return n;
        }
        // Reports the failure but cannot stop the calling test, which then holds a null node.
        ADD_FAILURE() << "no node left to make a " << kind;
        return nullptr;
    }
    void Enter(PathMapV3Node* node) {
        // The picked node can lie anywhere on the map, so it is opened for visiting by hand
        // instead of walking a path to it. The step afterwards lets the screen settle for one
        // frame.
        node->CanVisit = true;
        Map()->VisitNode(node->Data->Crdnt);
        eng::Engine::Step();
    }
    // A missing control is reported by its name, but null is still returned, so the tap that
    // follows gets null.
    eng::GameObject* Control(eng::Component* screen, const char* name) const {
        eng::GameObject* go = screen->gameObject()->Find(name);
        EXPECT_NE(go, nullptr) << name;
        return go;
    }
    // The newest alert is the last child of the alert manager. With no alert, or one without text,
    // the result is empty, so a comparison with the expected message fails instead of crashing.
    std::string LastAlertText() const {
        auto& alerts = Canvas()->AlertMgr->gameObject()->children();
        auto* alert = alerts.empty() ? nullptr : alerts.back()->GetComponent<UIAlert>();
        return alert && alert->TxtContent ? alert->TxtContent->text : std::string();
    }
    // Reads the store and not the session, which shows what a continued run would find. A key that
    // is absent and a saved empty list both come back empty.
    static Strings SavedChest() { return Store::Load("Sess_InterruptLAChestResults", Strings{}); }
    static Strings Keys(const std::vector<std::shared_ptr<LegendArtifactDefine>>& las) {
        Strings out;
        for (auto& la : las) out.push_back(la->Key);
        return out;
    }
    // Every artifact the fragment pool can give now.
    static Strings Producible() {
        Strings out;
        for (auto& [k, la] :
             LegendArtifactProducer::GetCanProduceLADict(LegendArtifactProducer::GetProduceParmFromLAFrag(0)))
            out.push_back(k);
        return out;
    }
    // Shrinks the pool to one key by owning the others. The key list is built once before the
    // loop, so adding to the inventory meanwhile does not change what is iterated. The artifacts
    // go straight into the list, past the session's own way of giving one.
    void OwnAllBut(const std::string& keep) {
        for (const std::string& k : Producible())
            if (k != keep)
                Sess()->LAInventory->LAList.push_back(GameAPPGlobal::LegendArtifactLoader->GetDefine(k, true));
    }

    // Nodes MakeNode has handed out, so a second call in the same test gives another node even
    // when the first is still unvisited.
    std::set<PathMapV3Node*> used;
};

// ---- the chest ----

TEST_F(RunNodeTest, AChestEnteredFromTheMapOffersOneArtifactAndItsOnlyOptionIsTakenUnselected) {
    PathMapV3Node* node = MakeNode("PMN_LgdArtifactChest");
    Enter(node);
    ASSERT_TRUE(Shown(Chest()));
    ASSERT_EQ(Chest()->Options().size(), 1u);
    // The key is copied now because the offer is gone once it has been taken.
    const std::string key = Chest()->LaDefines().front()->Key;
    EXPECT_EQ(SavedChest(), Strings{key}) << "saved as the chest opens";
    EXPECT_FALSE(Map()->CanMove());
    // Nothing is selected, yet the confirm below still takes the artifact: with a single option no
    // choice is needed.
    EXPECT_EQ(Chest()->currLAOption.Get(), nullptr);

    UiClickOrTap(Control(Chest(), "BtnConfirm"), false);
    EXPECT_FALSE(Shown(Chest()));
    EXPECT_TRUE(Sess()->LAInventory->HasThisLA(key));
    EXPECT_TRUE(node->HasVisited);
    // The session forgets the offer at once, while the store keeps it until the save that follows
    // the node. That is why the stored list is read only after some frames.
    EXPECT_TRUE(Sess()->InterruptLAChestResults.empty());
    eng::Engine::StepFrames(3);  // the full save after the node
    EXPECT_TRUE(SavedChest().empty()) << "the next save holds no offer";
    EXPECT_TRUE(Map()->CanMove());

    // The next chest draws anew.
    PathMapV3Node* next = MakeNode("PMN_LgdArtifactChest");
    Enter(next);
    ASSERT_TRUE(Shown(Chest()));
    // The first artifact is owned by now and so out of the pool, which makes a different key
    // certain and not a matter of luck.
    EXPECT_NE(Chest()->LaDefines().front()->Key, key);
    EXPECT_EQ(SavedChest(), Strings{Chest()->LaDefines().front()->Key});
}

TEST_F(RunNodeTest, AChestRedrawOffersSomethingElseChargesAndSavesAtOnceAndItsPriceTurnsRedWhenShort) {
    Enter(MakeNode("PMN_LgdArtifactChest"));
    ASSERT_TRUE(Shown(Chest()));
    const int cost = Sess()->GetLAFragRefreshNeedAmt();
    ASSERT_GT(cost, 0);
    // The price colours are compared exactly, so they must be built from the same fractions as the
    // screen's. The rows below pin the border: one fragment short is red, exactly the price is
    // already dark.
    const eng::Color red{1, 0, 0, 1}, dark{47 / 255.0f, 43 / 255.0f, 40 / 255.0f, 1};
    for (const auto& [held, colour] :
         std::vector<std::pair<int, eng::Color>>{{cost - 1, red}, {cost, dark}, {cost + 5, dark}}) {
        Sess()->LAFragAmount = held;
        // Writing the amount directly does not update the label, so the refresh is asked for by
        // hand.
        Chest()->RefreshLAFragThings();
        EXPECT_EQ(Chest()->TxtLARefreshPrice->color, colour) << held << " fragments";
        EXPECT_EQ(Chest()->TxtLARefreshPrice->text, std::to_string(cost));
    }

    // Short: an alert, nothing changes.
    Sess()->LAFragAmount = cost - 1;
    const std::string before = Chest()->LaDefines().front()->Key;
    UiClickOrTap(Control(Chest(), "RefreshArea/BtnRefreshLA"), false);
    EXPECT_EQ(LastAlertText(), eng::Localization::Translate("ui_alertLAFragNotEnough"));
    EXPECT_EQ(Chest()->LaDefines().front()->Key, before);
    EXPECT_EQ(Sess()->LAFragAmount, cost - 1);

    eng::Engine::StepFrames(120);  // the alert blocks input while it shows
    // Two more than the price, so the charge shows as exactly 2 left, both in the session and in
    // the store.
    Sess()->LAFragAmount = cost + 2;
    UiClickOrTap(Control(Chest(), "RefreshArea/BtnRefreshLA"), false);
    ASSERT_EQ(Chest()->LaDefines().size(), 1u);
    const std::string after = Chest()->LaDefines().front()->Key;
    EXPECT_NE(after, before);
    EXPECT_EQ(Sess()->LAFragAmount, 2);
    EXPECT_EQ(Sess()->LAFragRefreshLevel, 1);
    // No frame is stepped between the tap and these reads, so the redraw itself must write level,
    // amount and offer. If it left that to a later save, killing the run would give the fragments
    // back or show the old offer again.
    EXPECT_EQ(Store::Load("Sess_LAFragRefreshLevel", 0), 1);
    EXPECT_EQ(Store::Load("Sess_LAFragAmount", 0), 2);
    EXPECT_EQ(SavedChest(), Strings{after});
    ASSERT_EQ(Chest()->Options().size(), 1u);
    EXPECT_EQ(Chest()->Options().front()->LaDefine()->Key, after);

    // A redraw that yields nothing charges nothing and keeps the options.
    OwnAllBut(after);
    Sess()->LAFragAmount = 50;
    UiClickOrTap(Control(Chest(), "RefreshArea/BtnRefreshLA"), false);
    EXPECT_EQ(Sess()->LAFragAmount, 50);
    EXPECT_EQ(Sess()->LAFragRefreshLevel, 1);
    EXPECT_EQ(Chest()->Options().front()->LaDefine()->Key, after);
}

TEST_F(RunNodeTest, SkippingAChestAsksFirstAndTakesNothing) {
    PathMapV3Node* node = MakeNode("PMN_LgdArtifactChest");
    Enter(node);
    // Counted after the chest has opened, so the comparison at the end covers the skip alone.
    const size_t owned = Sess()->LAInventory->LAList.size();
    UiClickOrTap(Control(Chest(), "BtnSkip"), false);
    ASSERT_TRUE(Shown(Confirm()));
    EXPECT_EQ(Confirm()->TxtContent->text, eng::Localization::Translate("ui_confirmTip_skipAward"));
    // Cancelling returns to the chest with the node still open, so the skip has to be asked for a
    // second time.
    Confirm()->Cancel();
    EXPECT_TRUE(Shown(Chest()));
    UiClickOrTap(Control(Chest(), "BtnSkip"), false);
    Confirm()->Confirm();
    EXPECT_FALSE(Shown(Chest()));
    EXPECT_EQ(Sess()->LAInventory->LAList.size(), owned);
    EXPECT_TRUE(node->HasVisited);
    eng::Engine::StepFrames(3);
    EXPECT_TRUE(SavedChest().empty());
}

TEST_F(RunNodeTest, SavedOffersComeBackAndThoseNoLongerProducibleAreReplaced) {
    const Strings pool = Producible();
    // Three are needed: one to keep, one to own, and at least one left to stand in for the owned
    // one.
    ASSERT_GE(pool.size(), 3u);
    // The second is owned now; an unknown key is skipped with a line.
    Sess()->LAInventory->LAList.push_back(GameAPPGlobal::LegendArtifactLoader->GetDefine(pool[1], true));
    // The capture must exist before the call, or the line about the unknown key would be missed.
    LogCapture log(eng::LogLevel::Warning);
    const auto offers =
        PMN_LgdArtifactChest::RestoreLAFragOffers({pool[0], pool[1], "la_noSuchThing"}, "found", "lost");
    // Three saved keys give two offers. The first is kept, the owned second is replaced by a fresh
    // draw that differs from both, and the unknown third is dropped without a replacement.
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[0]->Key, pool[0]);
    EXPECT_NE(offers[1]->Key, pool[0]);
    EXPECT_NE(offers[1]->Key, pool[1]);
    EXPECT_TRUE(log.Has("la_noSuchThing"));
}

TEST_F(RunNodeTest, AChestOpenWhenTheRunWasKilledShowsTheSameOfferAfterContinue) {
    PathMapV3Node* node = MakeNode("PMN_LgdArtifactChest");
    // A copy of the coordinate, because the node pointer belongs to the map that the restart
    // throws away. The coordinate finds the same place on the loaded map.
    const Crdnt at = node->Data->Crdnt;
    // Saved before entering, so the stored map has the chest as an unvisited node. Opening the
    // chest then stores its offer, and the two together are what the continued run needs.
    ASSERT_TRUE(Store::SaveInterruptGamePlay());  // the map with its chest
    eng::Engine::StepFrames(2);
    Enter(node);
    ASSERT_TRUE(Shown(Chest()));
    const std::string key = Chest()->LaDefines().front()->Key;

    // Killed with the chest open; the next start continues the run.
    TestGameCtrl().ClearAll();
    Restart();
    StartAppWithCanvas();
    ctrl->LoadGamePlay(GamePlayCtrl::EGameMode::Normal);
    StepUntilMapReady();
    ASSERT_NE(Map(), nullptr);
    PathMapV3Node* back = Map()->GetNode(at);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->Data->ClassName(), "PMN_LgdArtifactChest");
    EXPECT_FALSE(back->HasVisited);
    // The offer is back in the session before the node is entered. Entering must use it instead of
    // drawing anew, which the last check confirms by its key.
    EXPECT_EQ(Sess()->InterruptLAChestResults, Strings{key});
    Enter(back);
    ASSERT_TRUE(Shown(Chest()));
    ASSERT_EQ(Chest()->LaDefines().size(), 1u);
    EXPECT_EQ(Chest()->LaDefines().front()->Key, key);
}

// ---- the legacy ----

using Legacy = GameProfileData::LegacyThings;

// Describes a finished run by counts only. The keys are made up (c0, item0, la0 and so on), so a
// result that carries one of them shows it was picked from the run's own belongings.
Legacy LastRun(int chapter, int money, int cards, int items, int artifacts) {
    Legacy l;
    l.DeadAtChapNo = chapter;
    l.Money = money;
    for (int i = 0; i < cards; ++i) l.CardsKeys.push_back("c" + std::to_string(i));
    for (int i = 0; i < items; ++i) l.ItemKeys.push_back("item" + std::to_string(i));
    for (int i = 0; i < artifacts; ++i) l.LAKeys.push_back("la" + std::to_string(i));
    return l;
}

// Both ends belong to the range, as in the amounts the legacy draws.
bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The rows are drawn at random, so shares are checked over many draws with wide bands, while the
// amounts and the parts that exclude each other are checked on each draw.
TEST_F(RunNodeTest, TheLegacyRowsDecideByTheChapterTheLastRunDiedIn) {
    using R = PMN_Legacy::LegacyResult;
    // Chapter 2, 120 money, 18 cards, 4 items, 7 artifacts: two cards in 60 %, else an item and
    // 2 to 3 fragments.
    int cardsSeen = 0, itemsSeen = 0;
    for (int i = 0; i < 200; ++i) {
        const R r = PMN_Legacy::DecideResult(LastRun(2, 120, 18, 4, 7));
        if (!r.CardsToChoose.empty()) {
            ++cardsSeen;
            EXPECT_EQ(r.CardsToChoose.size(), 2u);
            EXPECT_TRUE(r.ItemToGet.empty() && r.LAFragToGet == 0 && r.MoneyToGet == 0 && r.SoulOrbsToGet == 0);
        } else {
            ++itemsSeen;
            // The prefix test shows that the item is one of the last run's own made-up keys.
            EXPECT_TRUE(r.ItemToGet.rfind("item", 0) == 0) << r.ItemToGet;
            EXPECT_TRUE(In(r.LAFragToGet, 2, 3)) << r.LAFragToGet;
            EXPECT_TRUE(r.MoneyToGet == 0 && r.SoulOrbsToGet == 0);
        }
    }
    // 60 % of 200 draws is 120 on average with a spread of about 7, so a band of 30 to either side
    // practically cannot fail by chance. A noticeably different share would leave it.
    EXPECT_TRUE(In(cardsSeen, 90, 150)) << cardsSeen;
    EXPECT_GT(itemsSeen, 0);

    // Chapter 3, 200 money, 12 artifacts, 25 cards, 3 items: an artifact in 20 %; else 2 cards
    // and 20 to 40 money in 70 %; else an item and 50 to 70 money.
    int la = 0, cards = 0, item = 0;
    for (int i = 0; i < 300; ++i) {
        const R r = PMN_Legacy::DecideResult(LastRun(3, 200, 25, 3, 12));
        if (!r.LAToGet.empty()) {
            ++la;
            // The artifact given must be one the loader knows.
            EXPECT_NE(GameAPPGlobal::LegendArtifactLoader->GetDefine(r.LAToGet, false), nullptr);
            EXPECT_EQ(r.MoneyToGet, 0);
        } else if (!r.CardsToChoose.empty()) {
            ++cards;
            EXPECT_TRUE(In(r.MoneyToGet, 20, 40)) << r.MoneyToGet;
        } else {
            ++item;
            EXPECT_FALSE(r.ItemToGet.empty());
            EXPECT_TRUE(In(r.MoneyToGet, 50, 70)) << r.MoneyToGet;
        }
    }
    // 20 % of 300 is 60 on average. Of the remaining 240, 70 % is about 168 for the cards and 72
    // for the item, so the cards clearly outnumber the items.
    EXPECT_TRUE(In(la, 30, 90)) << la;
    EXPECT_GT(cards, item);
    EXPECT_GT(item, 0);

    // Chapter 1: 150 money; 149 and 16 cards; 149 and 15 cards. No failed run: nothing.
    for (int i = 0; i < 20; ++i) {
        // The three calls sit on both sides of the chapter's borders: 150 money gives 25 to 35
        // money, one less with 16 cards gives 1 to 2 soul orbs, and one less with 15 cards gives
        // 15 to 25 money.
        EXPECT_TRUE(In(PMN_Legacy::DecideResult(LastRun(1, 150, 10, 0, 0)).MoneyToGet, 25, 35));
        const R orbs = PMN_Legacy::DecideResult(LastRun(1, 149, 16, 0, 0));
        EXPECT_TRUE(In(orbs.SoulOrbsToGet, 1, 2));
        EXPECT_EQ(orbs.MoneyToGet, 0);
        EXPECT_TRUE(In(PMN_Legacy::DecideResult(LastRun(1, 149, 15, 0, 0)).MoneyToGet, 15, 25));
    }
    // Chapter 0 stands for no failed run. The other values are high on purpose, to show that the
    // chapter alone rules out a legacy.
    const R none = PMN_Legacy::DecideResult(LastRun(0, 999, 30, 5, 20));
    EXPECT_TRUE(none.MoneyToGet == 0 && none.SoulOrbsToGet == 0 && none.LAFragToGet == 0 && none.ItemToGet.empty() &&
                none.LAToGet.empty() && none.CardsToChoose.empty());
}

TEST_F(RunNodeTest, ALegacyResultIsSavedWithItsNodeAndAnOldSaveGivesAnEmptyOne) {
    PathMapV3Node* node = MakeNode("PMN_Legacy");
    auto* legacy = dynamic_cast<PMN_Legacy*>(node->Data.get());
    legacy->legacyResult.MoneyToGet = 12;
    legacy->legacyResult.CardsToChoose = {"a", "b"};
    legacy->SaveInterruptThings();
    PMN_Legacy back;
    // A second object with only the coordinate in common: that is enough to find the saved result,
    // since it is stored under the node's key prefix.
    back.Crdnt = legacy->Crdnt;
    back.LoadInterruptThings();
    EXPECT_EQ(back.legacyResult.MoneyToGet, 12);
    EXPECT_EQ(back.legacyResult.CardsToChoose, (Strings{"a", "b"}));
    Store::DeleteKey(legacy->GetISaveKeyPrefix() + "legacyResult");
    LogCapture log(eng::LogLevel::Warning);
    // The object still holds the 12 money and two cards of the first load, so the zeros below show
    // that a failed load resets the result and does not keep stale values.
    back.LoadInterruptThings();
    EXPECT_TRUE(log.Has("no usable saved result"));
    EXPECT_EQ(back.legacyResult.MoneyToGet, 0);
    EXPECT_TRUE(back.legacyResult.CardsToChoose.empty());
}

TEST_F(RunNodeTest, AMoneyOnlyLegacyShowsOneButtonAndItsEmptyPanelClosesWithoutAQuestion) {
    // The last run must be in the profile before the node generates its data, because that is when
    // the result is decided. 200 money in chapter 1 falls in the row of 25 to 35.
    Profile()->Save<Legacy>("LastPlayLegacy", LastRun(1, 200, 10, 0, 0));
    PathMapV3Node* node = MakeNode("PMN_Legacy");
    node->Data->GenNodeData();
    // The amount is random, so it is read before entering. The button and the money gained must
    // match it, which would fail if entering decided a second time.
    const int amount = dynamic_cast<PMN_Legacy*>(node->Data.get())->TheLegacyResult().MoneyToGet;
    ASSERT_TRUE(In(amount, 25, 35));
    Enter(node);
    ASSERT_TRUE(Shown(Picker()));
    ASSERT_EQ(Picker()->Pickers().size(), 1u);
    auto* money = dynamic_cast<UIPickerMoney*>(Picker()->Pickers().front());
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->TxtMoney->text, "+" + std::to_string(amount));
    const int before = Sess()->Money;
    UiClickOrTap(money->gameObject(), false);
    EXPECT_EQ(Sess()->Money, before + amount);
    EXPECT_TRUE(Picker()->Pickers().empty());
    UiClickOrTap(Control(Picker(), "BtnLeave"), false);
    // With no picker left there is nothing to forfeit, so leaving needs no question and ends the
    // visit directly.
    EXPECT_FALSE(Shown(Confirm()));
    EXPECT_FALSE(Shown(Picker()));
    EXPECT_TRUE(node->HasVisited);
}

TEST_F(RunNodeTest, TheLegacyPickersKeepTheirButtonUntilTheirPartIsTakenAndLeavingEarlyAsksOnce) {
    PathMapV3Node* node = MakeNode("PMN_Legacy");
    auto* legacy = dynamic_cast<PMN_Legacy*>(node->Data.get());
    const std::string itemKey = GameAPPGlobal::ItemV3Loader->GetAllConfs().front()->Key, laKey = Producible().front();
    Strings cardKeys;
    // The first two cards of the deck serve as the choice, because their keys are certain to
    // exist.
    for (auto& c : Sess()->CardBackpack->allCards)
        if (cardKeys.size() < 2) cardKeys.push_back(c->Base.LocNameKey);
    // Set by hand so that all six parts are present at once, a mix made only to cover each kind of
    // button.
    legacy->legacyResult = {10, 2, 3, itemKey, laKey, cardKeys};
    // Every item slot full.
    while (Sess()->ItemBackpack->GetFreeSlotIdx() >= 0)
        Sess()->ItemBackpack->AddItemToFreeSlot(GameAPPGlobal::ItemV3Loader->GetDefine(itemKey, true), false);
    Enter(node);
    ASSERT_TRUE(Shown(Picker()));
    auto kinds = [this] {
        Strings out;
        for (UIPickerBtn* b : Picker()->Pickers()) out.push_back(b->gameObject()->name());
        return out;
    };
    // The order matters here, since the taps below find the artifact button at index 0, the item
    // button at index 1 and the card button at the end.
    ASSERT_EQ(kinds(), (Strings{"UIPickerLA", "UIPickerItem", "UIPickerLAFrag", "UIPickerMoney", "UIPickerSoulOrbs",
                                "UIPickerOneOfNCard"}));

    // Full slots open the replacement; a cancel keeps the button.
    UiClickOrTap(Picker()->Pickers()[1]->gameObject(), false);
    UIItemRmvSelection* replace = Canvas()->ItemRmvSelection.Get();
    ASSERT_TRUE(Shown(replace));
    UiClickOrTap(replace->GOBtnCancel.Get(), false);
    EXPECT_FALSE(Shown(replace));
    EXPECT_EQ(kinds().size(), 6u);

    // The card pick's return keeps the button; a confirmed card removes it.
    auto* cardBtn = dynamic_cast<UIPickerOneOfNCard*>(Picker()->Pickers().back());
    ASSERT_NE(cardBtn, nullptr);
    EXPECT_EQ(cardBtn->cardsList.size(), 2u);
    UiClickOrTap(cardBtn->gameObject(), false);
    ASSERT_TRUE(Shown(Pick()));
    ASSERT_TRUE(Pick()->GOReturnBtn && Shown(Pick()->GOReturnBtn.Get()));
    UiClickOrTap(Pick()->GOReturnBtn.Get(), false);
    EXPECT_FALSE(Shown(Pick()));
    EXPECT_EQ(kinds().size(), 6u);
    const size_t deck = Sess()->CardBackpack->allCards.size();
    UiClickOrTap(cardBtn->gameObject(), false);
    // The card is confirmed through the panel's method, not by a tap. The deck grows by one and
    // the button goes, leaving five of six.
    Pick()->ConfirmSelectedCard(cardBtn->cardsList.front());
    eng::Engine::Step();
    EXPECT_EQ(Sess()->CardBackpack->allCards.size(), deck + 1);
    EXPECT_EQ(kinds().size(), 5u);

    // The artifact and the fragments.
    UiClickOrTap(Picker()->Pickers()[0]->gameObject(), false);
    EXPECT_TRUE(Sess()->LAInventory->HasThisLA(laKey));
    Forge()->CloseMe();

    // Leaving with parts left asks once; the parts are forfeited.
    const int money = Sess()->Money;
    UiClickOrTap(Control(Picker(), "BtnLeave"), false);
    ASSERT_TRUE(Shown(Confirm()));
    EXPECT_EQ(Confirm()->TxtContent->text, eng::Localization::Translate("ui_confirmTip_skipAward"));
    Confirm()->Cancel();
    EXPECT_TRUE(Shown(Picker()));
    EXPECT_FALSE(node->HasVisited);
    UiClickOrTap(Control(Picker(), "BtnLeave"), false);
    Confirm()->Confirm();
    EXPECT_FALSE(Shown(Picker()));
    EXPECT_FALSE(Shown(Confirm()));
    EXPECT_EQ(Sess()->Money, money);
    EXPECT_TRUE(node->HasVisited);
}

// ---- the forge ----

TEST_F(RunNodeTest, AFragmentGainPlaysTheProgressOnTheRealClockThenShowsTheOperations) {
    const int need = Sess()->GetLAFragSyntheticNeedAmt();
    ASSERT_GT(need, 0);
    // One short of the need, then three more: the total is need + 2, the bar starts at (need - 1)
    // / need, and the progress text stops at need / need although more is held.
    Sess()->LAFragAmount = need - 1;
    eng::Time::SetTimeScale(0);  // a time-stopping panel holds the game clock
    Sess()->AddLAFrags(3);
    ASSERT_TRUE(Shown(Forge()));
    EXPECT_EQ(Forge()->TxtProgress->text, std::to_string(need) + " / " + std::to_string(need)) << "more than needed";
    EXPECT_EQ(Forge()->TxtAmt->text, std::to_string(need + 2));
    const float start = static_cast<float>(need - 1) / need;
    EXPECT_FLOAT_EQ(Forge()->SldProgress->value(), start);
    EXPECT_FLOAT_EQ(Forge()->CG->alpha, 0);
    // The frames add up at 60 per second: 15 make 0.25 s, 39 make 0.65 s, 72 make 1.2 s and 87
    // make 1.45 s. The game clock stands still throughout, so a sequence that used it would stay
    // at its first frame.
    eng::Engine::StepFrames(15);  // 0.25 s: fading
    EXPECT_GT(Forge()->CG->alpha, 0.1f);
    EXPECT_LT(Forge()->CG->alpha, 0.9f);
    eng::Engine::StepFrames(24);  // 0.65 s: faded, waiting
    EXPECT_FLOAT_EQ(Forge()->CG->alpha, 1);
    EXPECT_FLOAT_EQ(Forge()->SldProgress->value(), start);
    EXPECT_FALSE(Forge()->BtnMakeRndNew->interactable);
    eng::Engine::StepFrames(33);  // 1.2 s: slid to a full bar
    EXPECT_FLOAT_EQ(Forge()->SldProgress->value(), 1);
    EXPECT_FALSE(Forge()->BtnMakeRndNew->interactable) << "the operations come after the last wait";
    eng::Engine::StepFrames(15);
    EXPECT_TRUE(Forge()->BtnMakeRndNew->interactable);
    // The time scale is static state shared with whatever runs next in the process, so it is put
    // back.
    eng::Time::SetTimeScale(1);
}

TEST_F(RunNodeTest, TheHudOpensTheForgeAndClosingGivesTheMapBackItsMovement) {
    Canvas()->OnPathMap->gameObject()->SetActive(true);  // as the map shows it
    eng::Engine::Step();
    // Run with movement both allowed and blocked before, so closing must restore the earlier state
    // and not simply switch movement on.
    for (bool couldMove : {true, false}) {
        Map()->SetCanMove(couldMove);
        eng::GameObject* btn = Canvas()->OnPathMap->gameObject()->Find("BtnLAFrag");
        ASSERT_TRUE(Shown(btn));
        UiClickOrTap(btn, false);
        ASSERT_TRUE(Shown(Forge()));
        EXPECT_FALSE(Forge()->isOpenFromShowProgress);
        // Opened by its button the forge appears at full opacity at once, without the fade of the
        // progress.
        EXPECT_FLOAT_EQ(Forge()->CG->alpha, 1);
        eng::Engine::Step();
        EXPECT_FALSE(Map()->CanMove());
        UiClickOrTap(Forge()->GOBtnKeepAndLeave.Get(), false);
        EXPECT_FALSE(Shown(Forge()));
        EXPECT_EQ(Map()->CanMove(), couldMove);
    }
}

// Short of fragments the synthesis and a formula look refused, and a tap on either says why.
TEST_F(RunNodeTest, TheForgesOperationsShortOfFragmentsLookRefusedAndTheirTapSaysWhy) {
    auto& conf = *GameAPPGlobal::Conf_LAFragFormula;
    LAFragFormulaDefine give;
    give.NameKey = "laf_testGive";
    give.Cost = 2;
    give.ToGetLAKey = Producible().front();
    // The formula is added to the configuration, then its key to the session. The forge shows a
    // row only for a key that is found in both.
    conf.ExtraFormulaList.push_back(give);
    Sess()->LAFormulaList = {give.NameKey};
    const int need = Sess()->GetLAFragSyntheticNeedAmt();
    // The need must exceed the formula's cost of 2, so that the middle case separates the two
    // rules. With a need of 3, holding 3 allows both, 2 still pays for the formula but not for a
    // synthesis, and 1 pays for neither.
    ASSERT_GT(need, 2);
    struct Case {
        int held;
        bool synthRefused, formulaRefused;
    } cases[] = {{need, false, false}, {need - 1, true, false}, {1, true, true}};
    for (const Case& c : cases) {
        Sess()->LAFragAmount = c.held;
        Forge()->OpenAndShowOperations();
        ASSERT_EQ(Forge()->FormulaList.size(), 1u);
        UILAFormulaItem* formula = Forge()->FormulaList.front().Get();
        EXPECT_EQ(IsShownAsRefused(Forge()->BtnMakeRndNew->gameObject()), c.synthRefused) << c.held;
        EXPECT_EQ(IsShownAsRefused(formula->BtnUpgrade->gameObject()), c.formulaRefused) << c.held;
        if (c.synthRefused) {
            UiClickOrTap(Forge()->BtnMakeRndNew->gameObject(), false);
            EXPECT_EQ(LastAlertText(), eng::Localization::Translate("ui_alertLAFragNotEnough")) << c.held;
            EXPECT_FALSE(Shown(Canvas()->LAPickListCtrl.Get())) << c.held;
            // A refused control still reacts to a tap, but only with the alert: no picker opens
            // and no fragment is spent.
            EXPECT_EQ(Sess()->LAFragAmount, c.held);
        }
        if (c.formulaRefused) {
            UiClickOrTap(formula->BtnUpgrade->gameObject(), false);
            EXPECT_EQ(LastAlertText(), eng::Localization::Translate("ui_alertLAFragNotEnough")) << c.held;
            EXPECT_EQ(Sess()->LAFragAmount, c.held);
        }
        Forge()->CloseMe();
    }
}

// The spring's fragments open the forge over the encounter; the encounter and its node finish
// while the forge shows, so leaving the forge is what gives the map its movement back.
TEST_F(RunNodeTest, AnEventThatOpensTheForgeLeavesTheMapMovingOnceTheForgeIsLeft) {
    RegisterLogicEffectTables();  // the spring's run effect
    PathMapV3Node* node = MakeNode("PMN_Event");
    ASSERT_NE(node, nullptr);
    // Written under the node's own prefix before entering, so the event loads this encounter
    // instead of choosing one.
    Store::Save(node->Data->GetISaveKeyPrefix() + "encounterKey", std::string("ecnt_c1_spring"));
    const int need = Sess()->GetLAFragSyntheticNeedAmt();
    Sess()->LAFragAmount = need;  // the spring's three make a synthesis possible
    Enter(node);
    UIPanelEventDialog* dialog = Canvas()->PanelEventDialog.Get();
    ASSERT_TRUE(Shown(dialog));
    UIEventDialogOption* bottle = nullptr;
    for (auto& row : dialog->AllOptions)
        if (row && row->Data.OptionKey == "ecnt_c1_spring_op2") bottle = row.Get();
    ASSERT_NE(bottle, nullptr);
    UiClickOrTap(bottle->gameObject(), true);
    // Waits for the end of the progress, which is when the operations become usable. The count
    // caps the wait, so a forge that does not get there fails the check below instead of hanging
    // the test.
    for (int i = 0; i < 120 && !(Forge()->BtnMakeRndNew && Forge()->BtnMakeRndNew->interactable); ++i)
        eng::Engine::Step();
    ASSERT_TRUE(Shown(Forge()));
    EXPECT_FALSE(Shown(dialog));
    EXPECT_TRUE(node->HasVisited) << "the event's node has finished behind the forge";
    EXPECT_FALSE(Map()->CanMove()) << "the forge holds the map while it shows";

    ASSERT_TRUE(Forge()->BtnMakeRndNew->interactable);
    // The spring's alert lies over everything until it goes.
    auto alertUp = [this] {
        for (auto& a : Canvas()->AlertMgr->gameObject()->children())
            if (a->activeSelf()) return true;
        return false;
    };
    for (int i = 0; i < 600 && alertUp(); ++i) eng::Engine::Step();
    // Making an artifact first, and not just leaving, runs the pick list on top of the forge, so
    // the map has to get its movement back after both have closed.
    UiClickOrTap(Forge()->BtnMakeRndNew->gameObject(), false);
    UILAPickListCtrl* pick = Canvas()->LAPickListCtrl.Get();
    ASSERT_TRUE(Shown(pick));
    ASSERT_FALSE(pick->LAToPickItems.empty());
    pick->Select(pick->LAToPickItems.front().Get());
    pick->Confirm();
    eng::Engine::StepFrames(30);
    UiClickOrTap(Forge()->GOBtnKeepAndLeave.Get(), false);
    eng::Engine::StepFrames(3);
    EXPECT_FALSE(Shown(Forge()));
    EXPECT_TRUE(Map()->CanMove()) << "no node would answer";
}

TEST_F(RunNodeTest, FormulasSitBeforeTheLeaveControlAndRunByTheirRules) {
    auto& conf = *GameAPPGlobal::Conf_LAFragFormula;
    const Strings pool = Producible();
    ASSERT_GE(pool.size(), 2u);
    // Three shapes of formula: one only gives, one only destroys, and one would trade an artifact
    // the player does not own.
    LAFragFormulaDefine give, burn, missing;
    give.NameKey = "laf_testGive";
    give.Cost = 2;
    give.ToGetLAKey = pool[0];
    burn.NameKey = "laf_testBurn";
    burn.Cost = 1;
    burn.DestroyLAKey = pool[1];
    missing.NameKey = "laf_testMissing";
    missing.Cost = 1;
    missing.DestroyLAKey = "la_notOwnedHere";
    missing.ToGetLAKey = pool[0];
    conf.ExtraFormulaList.insert(conf.ExtraFormulaList.end(), {give, burn, missing});
    Sess()->LAFormulaList = {"laf_testGive", "laf_testBurn", "laf_testMissing", "laf_notConfigured"};
    Sess()->LAInventory->LAList.push_back(GameAPPGlobal::LegendArtifactLoader->GetDefine(pool[1], true));
    // The account runs from 5: the refused trade leaves 5, the burn costs 1 and leaves 4, and the
    // gift costs 2 and leaves 2.
    Sess()->LAFragAmount = 5;
    Forge()->OpenAndShowOperations();
    ASSERT_EQ(Forge()->FormulaList.size(), 3u) << "an unknown key shows nothing";
    eng::GameObject* area = Forge()->CGOpArea.Get();
    // The leave control must stay the last child, so the formula rows are placed in front of it
    // and not appended.
    const int leave = Forge()->GOBtnKeepAndLeave->GetSiblingIndex();
    for (auto& f : Forge()->FormulaList) EXPECT_LT(f->gameObject()->GetSiblingIndex(), leave);
    EXPECT_EQ(leave, area->childCount() - 1);
    EXPECT_FLOAT_EQ(area->GetComponent<eng::VerticalLayoutGroup>()->spacing, 39);

    // Looks the row up by key at each use, since running a formula changes which rows exist. It
    // gives null when the key has no row.
    auto item = [this](const char* key) {
        for (auto& f : Forge()->FormulaList)
            if (f->FormulaDefine->NameKey == key) return f.Get();
        return static_cast<UILAFormulaItem*>(nullptr);
    };
    // The arrow belongs to a formula that destroys something. One that only gives has an empty
    // source side and a single artifact on the target side.
    EXPECT_FALSE(item("laf_testGive")->GOArrowTip->activeSelf());
    EXPECT_EQ(item("laf_testGive")->ParentFromLA->childCount(), 0);
    EXPECT_EQ(item("laf_testGive")->ParentToLA->childCount(), 1);
    EXPECT_TRUE(item("laf_testBurn")->GOArrowTip->activeSelf());
    EXPECT_EQ(item("laf_testBurn")->ParentToLA->childCount(), 0);

    // Not owned: the alert, nothing spent.
    Forge()->RunFormula(*item("laf_testMissing")->FormulaDefine);
    EXPECT_EQ(LastAlertText(), eng::Localization::Translate("ui_alertLANotExist"));
    EXPECT_EQ(Sess()->LAFragAmount, 5);
    // Only destroys.
    Forge()->RunFormula(*item("laf_testBurn")->FormulaDefine);
    EXPECT_FALSE(Sess()->LAInventory->HasThisLA(pool[1]));
    EXPECT_EQ(Sess()->LAFragAmount, 4);
    EXPECT_FALSE(Sess()->LAFormulaList.count("laf_testBurn"));
    // Only gives, by its button (once the alert no longer blocks input); then too few fragments.
    eng::Engine::StepFrames(120);
    UiClickOrTap(item("laf_testGive")->BtnUpgrade->gameObject(), false);
    EXPECT_TRUE(Sess()->LAInventory->HasThisLA(pool[0]));
    EXPECT_EQ(Sess()->LAFragAmount, 2);
    Sess()->LAFragAmount = 0;
    // Uses the test's own copy of the formula. Its artifact is not owned either, yet the alert is
    // about fragments, so the cost is checked before the ownership.
    Forge()->RunFormula(missing);
    EXPECT_EQ(LastAlertText(), eng::Localization::Translate("ui_alertLAFragNotEnough"));

    // Eight children or more: tighter.
    Sess()->LAFormulaList = {};
    // Trailing spaces make six distinct keys from one name. The one without a space is already
    // configured, so only the other five are added below.
    for (int i = 0; i < 6; ++i) Sess()->LAFormulaList.insert("laf_testGive" + std::string(i, ' '));
    for (int i = 0; i < 6; ++i) {
        LAFragFormulaDefine f = give;
        f.NameKey = "laf_testGive" + std::string(i, ' ');
        if (i) conf.ExtraFormulaList.push_back(f);
    }
    Forge()->RefreshProcessAndOperations();
    eng::Engine::Step();
    // Six formula rows plus the synthesis and the leave control make eight, the count at which the
    // spacing drops from 39 to 21.
    EXPECT_EQ(area->childCount(), 8);
    EXPECT_FLOAT_EQ(area->GetComponent<eng::VerticalLayoutGroup>()->spacing, 21);
    Forge()->CloseMe();
}

TEST_F(RunNodeTest, ASynthesisNeedOfZeroFromTheConfigurationCountsAsOne) {
    // A need of 0 would make the bar divide by zero and the synthesis free. Counted as 1, the four
    // fragments held fill the bar, and the text reads 1 / 1.
    GameAPPGlobal::Conf_LAFragFormula->MakeLALevels = {0};
    Sess()->LAFragExchangeLevel = 0;
    Sess()->LAFragAmount = 4;
    LogCapture log(eng::LogLevel::Error);
    Forge()->OpenAndShowOperations();
    EXPECT_EQ(Forge()->TxtProgress->text, "1 / 1");
    EXPECT_FLOAT_EQ(Forge()->SldProgress->value(), 1);
    EXPECT_TRUE(Forge()->BtnMakeRndNew->interactable);
    EXPECT_TRUE(log.Has("counts as 1"));
    Forge()->CloseMe();
}

TEST_F(RunNodeTest, ASynthesisFromTheProgressKeepsItsOfferStoredUntilTheNextSave) {
    const int need = Sess()->GetLAFragSyntheticNeedAmt();
    // Enough for the first synthesis with need + 10 left over, which the amount check below relies
    // on.
    Sess()->LAFragAmount = 2 * need + 10;
    Forge()->ShowProgress(0, Sess()->LAFragAmount, need, {});
    // Goes straight to the operations without waiting for the animation, while the forge still
    // counts as opened by the progress.
    Forge()->RefreshProcessAndOperations();
    UiClickOrTap(Forge()->BtnMakeRndNew->gameObject(), false);
    UILAPickListCtrl* pick = Canvas()->LAPickListCtrl.Get();
    ASSERT_TRUE(Shown(pick));
    ASSERT_EQ(pick->LAToPickItems.size(), 2u);
    const Strings first = Keys({pick->LAToPickItems[0]->LaDefine(), pick->LAToPickItems[1]->LaDefine()});
    EXPECT_EQ(Store::Load("Sess_InterruptLAFragResults", Strings{}), first);
    EXPECT_EQ(Sess()->LAFragExchangeLevel, 1);
    EXPECT_EQ(Sess()->LAFragAmount, need + 10);
    pick->Select(pick->LAToPickItems[0].Get());
    pick->Confirm();
    EXPECT_TRUE(Sess()->LAInventory->HasThisLA(first[0]));
    EXPECT_TRUE(Sess()->InterruptLAFragResults.empty());
    // Taking clears the offer in the session only. The store keeps both keys until the next save,
    // so the stored offer and the stored inventory still belong to the same moment.
    EXPECT_EQ(Store::Load("Sess_InterruptLAFragResults", Strings{}), first) << "no save after a take from the progress";

    // The next synthesis: the leftover plus one fresh draw.
    Forge()->TryToSyntheticLAFrag(false, false);
    ASSERT_EQ(pick->LAToPickItems.size(), 2u);
    // The artifact not taken comes first and is not drawn again. The fresh one can be neither it
    // nor the one now owned.
    EXPECT_EQ(pick->LAToPickItems[0]->LaDefine()->Key, first[1]);
    EXPECT_NE(pick->LAToPickItems[1]->LaDefine()->Key, first[0]);
    EXPECT_NE(pick->LAToPickItems[1]->LaDefine()->Key, first[1]);
}

// What the forge makes after a gain of fragments is in the save before the player can leave:
// the visit that gave the fragments saves it when it ends, and once no visit is open (the event
// ended under the forge) the forge saves it itself. Killed and continued, the run has the
// artifact and the fragments are spent.
TEST_F(RunNodeTest, AnArtifactForgedAfterAFragmentGainComesBackAfterContinue) {
    // The second pass continues the run that the first one saved, so its state carries over: the
    // exchange level is 1 after the first synthesis and 2 after the second.
    for (bool visitOpen : {false, true}) {
        SCOPED_TRACE(visitOpen ? "a visit still open under the forge" : "the map waiting under the forge");
        // Node pointers from before a restart do not belong to the new map, so each pass starts
        // with none.
        used.clear();
        PathMapV3Node* chest = visitOpen ? MakeNode("PMN_LgdArtifactChest") : nullptr;
        // Gives the run a stored state to continue from. In the second pass it also stores the
        // chest as unvisited.
        ASSERT_TRUE(Store::SaveInterruptGamePlay());
        eng::Engine::StepFrames(2);
        if (chest) {
            Enter(chest);
            ASSERT_TRUE(Shown(Chest()));
            ASSERT_TRUE(Map()->IsVisitOpen());
        }
        const int need = Sess()->GetLAFragSyntheticNeedAmt();
        // With 4 held and a need of 3, the gain of 4 makes 8 and the synthesis leaves 5, one more
        // than at the start. That difference of one is what tells a saved synthesis from the older
        // save.
        const int held = Sess()->LAFragAmount + need + 1;
        Sess()->AddLAFrags(need + 1);
        ASSERT_TRUE(Forge()->isOpenFromShowProgress);
        Forge()->RefreshProcessAndOperations();
        Forge()->SyntheticLAFrag();  // its button, under the chest's panel in the first row
        UILAPickListCtrl* pick = Canvas()->LAPickListCtrl.Get();
        ASSERT_TRUE(Shown(pick));
        ASSERT_FALSE(pick->LAToPickItems.empty());
        const std::string forged = pick->LAToPickItems[0]->LaDefine()->Key;
        pick->Select(pick->LAToPickItems[0].Get());
        pick->Confirm();
        ASSERT_TRUE(Sess()->LAInventory->HasThisLA(forged));
        // Gives the forge the frames to write its own save before it is closed, which is the only
        // save in the pass without a visit.
        eng::Engine::StepFrames(3);
        Forge()->CloseMe();
        if (chest) {
            // The store must still hold the amount from before the visit. Saving now would record
            // a half finished node together with its rewards.
            EXPECT_NE(Store::Load("Sess_LAFragAmount", 0), held - need) << "nothing is saved in the middle of a visit";
            ASSERT_TRUE(Shown(Chest()));
            // Taking the chest's offer ends the visit, and the save that follows carries the
            // forged artifact and the spent fragments.
            Chest()->ConfirmLAOption();
            eng::Engine::StepFrames(3);
            ASSERT_FALSE(Map()->IsVisitOpen()) << Shown(Chest()) << Shown(pick);
        }

        TestGameCtrl().ClearAll();
        Restart();
        StartAppWithCanvas();
        ctrl->LoadGamePlay(GamePlayCtrl::EGameMode::Normal);
        StepUntilMapReady();
        ASSERT_NE(Sess(), nullptr);
        EXPECT_TRUE(Sess()->LAInventory->HasThisLA(forged));
        EXPECT_EQ(Sess()->LAFragAmount, held - need);
        EXPECT_EQ(Sess()->LAFragExchangeLevel, visitOpen ? 2 : 1);
    }
}

}  // namespace

namespace {

// Renders the current frame and writes it to the screens directory, which is created when needed.
// The size check only catches an empty or broken file; the picture itself is not compared with
// anything.
std::string Shot(const std::string& name) {
    std::filesystem::create_directories(CG_SCREENS_DIR);
    const std::string path = std::string(CG_SCREENS_DIR) + "/" + name;
    eng::Display::RenderNow();
    EXPECT_TRUE(eng::Display::SaveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    return path;
}

// Walks the three screens in one run to produce pictures for a person to look at. The printed
// paths tell where they are.
TEST_F(RunNodeTest, TheChestTheForgeAndTheLegacyPickerOnScreen) {
    Enter(MakeNode("PMN_LgdArtifactChest"));
    ASSERT_TRUE(Shown(Chest()));
    eng::Engine::StepFrames(10);
    std::printf("The artifact chest: %s\n", Shot("artifact_chest.png").c_str());
    UiClickOrTap(Control(Chest(), "BtnConfirm"), false);
    // Lets the node's visit end and its save run before the next screen is opened.
    eng::Engine::StepFrames(3);

    Canvas()->OnPathMap->gameObject()->SetActive(true);
    // Above the need, so the picture shows a full bar and a usable synthesis together with the two
    // formulas.
    Sess()->LAFragAmount = Sess()->GetLAFragSyntheticNeedAmt() + 4;
    Sess()->LAFormulaList = {"laf_ignoreDebuffEX", "laf_c2B_baseEX"};
    eng::Engine::Step();
    UiClickOrTap(Canvas()->OnPathMap->gameObject()->Find("BtnLAFrag"), false);
    ASSERT_TRUE(Shown(Forge()));
    eng::Engine::StepFrames(10);
    std::printf("The forge: %s\n", Shot("forge.png").c_str());
    Forge()->CloseMe();

    PathMapV3Node* node = MakeNode("PMN_Legacy");
    Strings cards;
    for (auto& c : Sess()->CardBackpack->allCards)
        if (cards.size() < 2) cards.push_back(c->Base.LocNameKey);
    // Filled in directly so that each kind of button appears in the picture; a result decided from
    // a last run gives only some of them.
    dynamic_cast<PMN_Legacy*>(node->Data.get())->legacyResult = {
        30, 3, 2, GameAPPGlobal::ItemV3Loader->GetAllConfs().front()->Key, Producible().front(), cards};
    Enter(node);
    ASSERT_TRUE(Shown(Picker()));
    eng::Engine::StepFrames(10);
    std::printf("The legacy picker: %s\n", Shot("legacy_picker.png").c_str());
}

}  // namespace
