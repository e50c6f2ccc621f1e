// Artifact dealers that reach the run's screens: the two-for-one trade through the removal
// panel, the prize pool and the confirm dialog over the path map, and a fight's artifact row
// flashing when "la_firstRoundAP" gives its first-turn point (written to the screens folder).
#include <cstdio>
#include <filesystem>
#include <map>

#include "AwardFixture.h"
#include "engine/render/Display.h"
#include "game/artifacts_items/LAEffectDealer.h"
#include "game/artifacts_items/LAEffectDealerTables.h"
#include "game/artifacts_items/LegendArtifactHooks.h"
#include "game/artifacts_items/LegendArtifactConfLoader.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardTables.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Player.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/ObjectMaker.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/cards/UICardV3Confirm.h"
#include "game/ui_fight/panel/FightDisplays.h"
#include "game/ui_run/ArtifactScreens.h"
#include "game/ui_run/UICardV3Pickers.h"
#include "game/ui_run/UILegendArtifact.h"
#include "game/ui_run/UILegendArtifactList.h"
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

// The fight row's flash, counted on its way.
class CountedFlash : public LegendArtifactHooks {
public:
    std::vector<std::string> keys;
    void PlayEffectAnim(const std::string& key) override {
        keys.push_back(key);
        FightRowLAFlash().PlayEffectAnim(key);
    }
};

TEST_F(ArtifactDealersOnRunTest, TheFirstRoundPointFlashesItsIconOnTheFightScreen) {
    CountedFlash flash;
    LegendArtifactHooks::Use(&flash);
    Sess()->LAInventory->LAList = {GameAPPGlobal::LegendArtifactLoader->GetDefine("la_firstRoundAP", true)};
    EnterFight(EStageType::Normal, "Money");
    eng::Engine::StepFrames(60);
    auto* panel = dynamic_cast<UIPanelGamePlay*>(Canvas()->PanelGamePlay.Get());
    ASSERT_NE(panel, nullptr);
    UILegendArtifactList* row = panel->PlayerTopPropCtrl->LAList.Get();
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->uilaList && !row->uilaList->empty());
    eng::Image* img = row->uilaList->front()->ImgIconEffAnim.Get();
    ASSERT_NE(img, nullptr);
    auto* player = dynamic_cast<Player*>(Stage()->PlayerRuntime.Get());
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(Stage()->RoundCtrl->RoundNum, 1);
    // The fight waits on the start cell here; the first turn's point is told as the player's
    // turn start tells it.
    const int before = player->ActionPointCurr;
    Sess()->LAInventory->NTFAndRunEffect(LegendArtifactDefine::EDealerTriggerAt::OnEveryPlayerTurnStart);
    eng::Engine::StepFrames(6);
    EXPECT_EQ(player->ActionPointCurr, before + 1);
    EXPECT_EQ(flash.keys, (std::vector<std::string>{"la_firstRoundAP"}));
    EXPECT_TRUE(img->gameObject()->activeSelf() && img->color.a > 0.4f) << "caught early in its flash";
    std::filesystem::create_directories(CG_SCREENS_DIR);
    const std::string path = std::string(CG_SCREENS_DIR) + "/artifact_trigger.png";
    eng::Display::RenderNow();
    ASSERT_TRUE(eng::Display::SaveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    std::printf("The first-round artifact's flash: %s\n", path.c_str());
    LegendArtifactHooks::Use(nullptr);
}

}  // namespace
