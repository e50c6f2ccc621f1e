// The two-for-one trade artifact on the run's screens: the removal panel twice, the prize pool
// and the confirm dialog over the path map and over the fight-won panel; and the removal an
// artifact taken from the fight-won panel opens over it.
#include <map>

#include "AwardFixture.h"
#include "game/artifacts_items/LAEffectDealer.h"
#include "game/artifacts_items/LAEffectDealerTables.h"
#include "game/artifacts_items/LegendArtifactConfLoader.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardTables.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/ObjectMaker.h"
#include "game/ui_fight/cards/UICardV3Confirm.h"
#include "game/ui_fight/cards/UICardV3View.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_run/UICardV3Pickers.h"
#include "support/LogCapture.h"

namespace {
using CardPtr = std::shared_ptr<CardV3Define>;

class ArtifactDealersOnRunTest : public AwardTest {
protected:
    void SetUp() override {
        AwardTest::SetUp();
        RegisterCardTables();  // as the boot does: the upgrade dealers and the artifact dealers
        RegisterArtifactDealerTables();
    }
    // The character's pool holds only these, each with `left` copies beyond the deck's.
    void OnlyInPool(const std::map<std::string, int>& left) {
        std::map<std::string, int> owned;
        for (const auto& c : Sess()->CardBackpack->allCards)
            if (c) ++owned[c->Base.LocNameKey];
        for (const auto& def : *Pool()) {
            auto it = left.find(def->Base.LocNameKey);
            def->CardPoolConf.AmtInPool = it == left.end() ? 0 : owned[it->first] + it->second;
        }
    }
    const std::vector<CardPtr>* Pool() const {
        return GameAPPGlobal::CardV3Loader->GetAllCardDefinesOfCharactor(Sess()->CharactorNameKey);
    }
    // Two keys of the pool whose cards can be upgraded.
    std::vector<std::string> TwoUpgradable() const {
        std::vector<std::string> out;
        for (const auto& def : *Pool())
            if (out.size() < 2 && def->Base.MainType != ECardMainType::SP && def->UpgradeAndUnlock.MaxUpgradeLv >= 1)
                out.push_back(def->Base.LocNameKey);
        return out;
    }
    void RunTrade() {
        auto dealer = ObjectMaker::MakeObjectByNameAndParse<LAEffectDealer>("LAE_Del2CardGet1Card", {});
        ASSERT_TRUE(dealer);
        dealer->RunEffects();
        eng::Engine::StepFrames(2);
    }
    UICardV3Remove* Remove() const { return Canvas()->CardV3Remove.Get(); }
    UIMultiCardV3Confirm* Offer() const { return Canvas()->MultiCardV3Confirm.Get(); }
    // Confirms the first card the removal panel lists; false when it is not open.
    bool RemoveFirst() {
        if (!Remove()->gameObject()->activeSelf() || Remove()->ListedCards().empty()) return false;
        Remove()->OnConfirmRemove(Remove()->ListedCards().front());
        eng::Engine::Step();
        return true;
    }
    size_t DeckSize() const { return Sess()->CardBackpack->allCards.size(); }
};

TEST_F(ArtifactDealersOnRunTest, TwoRemovedThenOneUpgradedCardIsTakenAndTheMapMovesAgain) {
    const auto keys = TwoUpgradable();
    ASSERT_EQ(keys.size(), 2u);
    OnlyInPool({{keys[0], 1}, {keys[1], 1}});
    const size_t before = DeckSize();
    ASSERT_TRUE(Map()->CanMove());
    RunTrade();
    EXPECT_FALSE(Map()->CanMove()) << "frozen a frame after the panel opens";
    ASSERT_TRUE(RemoveFirst());
    ASSERT_TRUE(RemoveFirst()) << "the panel opens a second time";
    EXPECT_EQ(DeckSize(), before - 2);
    ASSERT_TRUE(Offer()->gameObject()->activeSelf());
    ASSERT_EQ(Offer()->cardList.size(), 1u);
    const CardPtr offered = Offer()->cardList.front();
    EXPECT_NE(std::find(keys.begin(), keys.end(), offered->Base.LocNameKey), keys.end());
    EXPECT_EQ(offered->RuntimeThings->UpgradeLv, 1) << "upgraded when it can be";
    EXPECT_FALSE(Map()->CanMove());
    Offer()->Confirm();
    eng::Engine::Step();
    EXPECT_EQ(DeckSize(), before - 1);
    EXPECT_EQ(Sess()->CardBackpack->allCards.back()->Base.LocNameKey, offered->Base.LocNameKey);
    EXPECT_TRUE(Map()->CanMove());
}

TEST_F(ArtifactDealersOnRunTest, WithNothingDrawnTheMapMovesAgainAtOnceWithOneLine) {
    OnlyInPool({});
    LogCapture log;
    RunTrade();
    ASSERT_TRUE(RemoveFirst());
    ASSERT_TRUE(RemoveFirst());
    EXPECT_FALSE(Offer()->gameObject()->activeSelf()) << "nothing to confirm";
    EXPECT_TRUE(Map()->CanMove());
    EXPECT_EQ(log.Count("LAE_Del2CardGet1Card: no card drawn"), 1);
}

TEST_F(ArtifactDealersOnRunTest, ACardOfferedByTheFightWonPanelCountsAsOwned) {
    const auto keys = TwoUpgradable();
    ASSERT_EQ(keys.size(), 2u);
    EnterFight(EStageType::Normal, "Card");
    OpenPanel();
    auto* pick = First<UIStageAwardCategoryItem_CardPick>();
    ASSERT_NE(pick, nullptr);
    // The first has one copy left and is on offer, so it never comes; the other has many.
    OnlyInPool({{keys[0], 1}, {keys[1], 9}});
    pick->cards = {GameAPPGlobal::CardV3Loader->GetCardDefineByKey(keys[0], true)};
    for (int i = 0; i < 3; ++i) {
        RunTrade();
        ASSERT_TRUE(RemoveFirst());
        ASSERT_TRUE(RemoveFirst());
        ASSERT_EQ(Offer()->cardList.size(), 1u);
        EXPECT_EQ(Offer()->cardList.front()->Base.LocNameKey, keys[1]) << "trade " << i;
        Offer()->Confirm();
        eng::Engine::Step();
    }
}

// Taken from the panel, an artifact that removes a card opens the removal without a cancel over
// the panel: its taps go to the removal until a card is chosen and confirmed in the card view,
// then to the panel again.
TEST_F(ArtifactDealersOnRunTest, TheRemovalAnAwardedArtifactOpensHoldsThePanelUntilACardIsChosen) {
    EnterFight(EStageType::Elite, "Card", {1, 1});
    OpenPanel();
    auto* la = First<UIStageAwardCategoryItem_LAPick>();
    ASSERT_NE(la, nullptr);
    la->SetLegendArtifact(GameAPPGlobal::LegendArtifactLoader->GetDefine("la_purgeOnGet", true), nullptr,
                          la->detailDispParent.Get());
    const size_t before = DeckSize();
    ASSERT_GT(before, 5u);
    Click(la->gameObject());
    ASSERT_TRUE(Remove()->gameObject()->activeInHierarchy());
    EXPECT_FALSE(Remove()->GOCancelBtn->activeSelf());
    Click(Panel()->GOGiveUp.Get());
    EXPECT_FALSE(Confirm()->gameObject()->activeSelf()) << "the panel's buttons lie under the removal";

    UIPlayerCardV3* first = nullptr;
    for (auto& c : Remove()->SlotsParent->children())
        if (auto* slot = c->GetComponent<UIPlayerCardV3Slot>(); !first && slot && slot->PlayerCardV3)
            first = slot->PlayerCardV3.Get();
    ASSERT_NE(first, nullptr);
    Click(first->gameObject());
    UICardV3View* view = Canvas()->CardV3View.Get();
    ASSERT_TRUE(view->gameObject()->activeInHierarchy() && view->WithConfrimArea->activeInHierarchy());
    Click(view->WithConfrimArea->Find("BtnConfirm"));
    EXPECT_EQ(DeckSize(), before - 1);
    EXPECT_FALSE(Remove()->gameObject()->activeInHierarchy());
    EXPECT_FALSE(view->gameObject()->activeInHierarchy());

    Click(Panel()->GOGiveUp.Get());
    EXPECT_TRUE(Confirm()->gameObject()->activeSelf()) << "the card pick is left: leaving asks";
}

}  // namespace
