// The run backpack and the card dictionary on a run's canvas: the deck's two orders, the fight
// actor's HP on the fight-won panel, throwing an item away with the give-up talent, and the
// dictionary of a run's character or of "Warrior_Hero" without a run. The backpack is saved to
// build/<preset>/screens/backpack.png.
#include <filesystem>

#include "AwardFixture.h"
#include "engine/render/Display.h"
#include "engine/services/Localization.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/artifacts_items/LegendArtifactConfLoader.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/core/CachedConfLoaderUtil.h"
#include "game/creatures/Creature.h"
#include "support/GameCtrlTap.h"
#include "game/persistence/TalentTreeManager.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/ui_run/UIBackpack.h"
#include "support/LogCapture.h"

namespace {

using CardPtr = std::shared_ptr<CardV3Define>;

// Sets only the name key and the two types, and leaves the other fields at their defaults. The
// tests compare the shared pointers, so two cards built alike would still count as different.
CardPtr Card(const std::string& key, ECardMainType main, ECardSubType sub) {
    auto c = std::make_shared<CardV3Define>();
    c->Base.LocNameKey = key;
    c->Base.MainType = main;
    c->Base.SubType = sub;
    return c;
}

// Adds only a shortcut to the backpack panel. The run, the canvas and the fight helpers come from
// AwardTest.
class BackpackTest : public AwardTest {
protected:
    UIBackpack* Backpack() const { return Canvas()->Backpack.Get(); }
};

TEST_F(BackpackTest, TypeOrderPutsModelsFirstAndASecondPressGoesBackToDeckOrder) {
    // A reference to the run's own deck, so clearing and assigning it changes what the backpack
    // will show.
    auto& deck = Sess()->CardBackpack->AllCards();
    deck.clear();
    // The deck is laid out in exactly the reverse of the expected type order, so a sort that did
    // nothing cannot pass. The last card has main type Attack and subtype Model, and must still
    // come before the plain attack: the subtype decides first.
    const std::vector<CardPtr> cards{Card("ability", ECardMainType::Ability, ECardSubType::Act),
                                     Card("tactics", ECardMainType::Tactics, ECardSubType::Act),
                                     Card("defence", ECardMainType::DefRegenImprove, ECardSubType::Act),
                                     Card("attack", ECardMainType::Attack, ECardSubType::Act),
                                     Card("model", ECardMainType::Attack, ECardSubType::Model)};
    deck = cards;
    ASSERT_TRUE(Map()->CanMove());
    Canvas()->OpenBackpack();
    eng::Engine::Step();
    ASSERT_TRUE(Backpack()->gameObject()->activeSelf());
    // The open backpack blocks movement on the map, and closing it gives movement back at the end
    // of the test.
    EXPECT_FALSE(Map()->CanMove());
    EXPECT_EQ(Backpack()->ShownCards(), cards);
    Backpack()->ResortAndSwitch();
    EXPECT_EQ(Backpack()->ShownCards(), (std::vector<CardPtr>{cards[4], cards[3], cards[2], cards[1], cards[0]}));
    Backpack()->ResortAndSwitch();
    // The deck order returns exactly, so sorting must not lose the original sequence.
    EXPECT_EQ(Backpack()->ShownCards(), cards);
    EXPECT_EQ(Backpack()->TxtCardTotal->text, "5");
    Backpack()->CloseMe();
    EXPECT_TRUE(Map()->CanMove());
}

TEST_F(BackpackTest, OnTheFightWonPanelTheActorsHPIsShown) {
    EnterFight(EStageType::Normal, "Money");
    // The cast gives null if the player's runtime object is not a Creature, and the assertion then
    // stops the test before HPCurr is written.
    auto* actor = dynamic_cast<Creature*>(Stage()->PlayerRuntime.Get());
    ASSERT_TRUE(actor);
    OpenPanel();
    // The session and the actor are given different HP so the text shows which one was read: with
    // a maximum of 80 it must be 7/80, not 80/80. Both are set before the backpack opens and fills
    // its text.
    Sess()->PlayerCurrHP = Sess()->PlayerMaxHP;
    actor->HPCurr = 7;
    Canvas()->OpenBackpack();
    EXPECT_EQ(Backpack()->TxtHP->text, "7/" + std::to_string(Sess()->PlayerMaxHP));
}

TEST_F(BackpackTest, ThrowingAwayFromAFullBackpackPaysTheTalentAndTheRowShowsFree) {
    Profile()->SaveTalent("talV3_giveUpItemGetMoney", 1);
    ItemV3Backpack* bp = Sess()->ItemBackpack.get();
    // Every slot is filled because the talent pays only when something is thrown out of a full
    // backpack.
    for (auto& s : bp->ItemSlots) s = GameAPPGlobal::ItemV3Loader->GetDefine("item_hpRegen", true);
    Canvas()->OpenBackpack();
    auto rows = Backpack()->BackpackItemParent->GetComponentsInChildren<UIBackpackItem>(false);
    // One row per slot, which lets the test pair rows[0] with ItemSlots[0].
    ASSERT_EQ(rows.size(), bp->ItemSlots.size());
    EXPECT_TRUE(rows[0]->GOItem->activeSelf());
    EXPECT_TRUE(rows[0]->GOBtnUse->activeSelf());
    const int money = Sess()->Money;
    // This call only asks; the item goes and the money comes after the confirmation.
    // DoRemoveThisItem, used further down, skips the question.
    rows[0]->RemoveThisItem();
    ASSERT_TRUE(Confirm()->gameObject()->activeInHierarchy());
    Confirm()->Confirm();
    EXPECT_EQ(Sess()->Money, money + TalentTreeManager::GetEffectValOfCurrLevel("talV3_giveUpItemGetMoney"));
    // The slot is emptied in place, not erased from the list, so the other rows keep pointing at
    // their own slots.
    EXPECT_FALSE(bp->ItemSlots[0]);
    EXPECT_TRUE(rows[0]->GOEmpty->activeSelf());
    // With a slot free, throwing away pays nothing.
    rows[1]->DoRemoveThisItem();
    // Slot 0 was already free when the second item went, so the total still holds a single
    // payment.
    EXPECT_EQ(Sess()->Money, money + TalentTreeManager::GetEffectValOfCurrLevel("talV3_giveUpItemGetMoney"));
}

TEST_F(BackpackTest, TheDictionaryShowsTheRunsCharacterOrTheWarriorWithoutARun) {
    auto& dict = GameAPPGlobal::CardV3Loader->PlayerCharactorCardsDict;
    UICardV3Dictionary* view = Canvas()->CardV3Dictionary.Get();
    // Activating the view is what fills its list, so the character key has to be in place before
    // this line.
    view->gameObject()->SetActive(true);
    // Checked with count because the indexing used next would silently add an empty list for an
    // unknown key.
    ASSERT_TRUE(dict.count(Sess()->CharactorNameKey));
    EXPECT_EQ(view->ShownCards().size(), dict[Sess()->CharactorNameKey].size());
    view->CloseMe();
    eng::Engine::Step();
    // An empty character key is how this test produces the case without a run's character. The
    // view was closed first so that it fills again when reactivated.
    Sess()->CharactorNameKey.clear();
    view->gameObject()->SetActive(true);
    ASSERT_FALSE(dict["Warrior_Hero"].empty());
    EXPECT_EQ(view->ShownCards(), dict["Warrior_Hero"]);
    EXPECT_EQ(view->TxtCardTotal->text, "Total:" + std::to_string(dict["Warrior_Hero"].size()));
}

TEST_F(BackpackTest, AnOutOfFightEffectThatCannotBeMadeIsSkippedWithOneLineAndTheItemStillGoes) {
    ItemV3Backpack* bp = Sess()->ItemBackpack.get();
    auto item = GameAPPGlobal::ItemV3Loader->GetDefine("item_hpRegen", true);
    // The named effect class does not exist, so creating it has to fail when the item is used
    // outside a fight.
    item->LogicEffOnNoneFT = CommClassWithStrParamsConf{"LE_NoSuchEffect", ""};
    bp->ItemSlots[0] = item;
    Canvas()->OpenBackpack();
    auto rows = Backpack()->BackpackItemParent->GetComponentsInChildren<UIBackpackItem>(false);
    ASSERT_FALSE(rows.empty());
    // Capturing starts after the backpack has opened, so only lines logged by using the item are
    // counted.
    LogCapture log(eng::LogLevel::Warning);
    rows[0]->RunUseAndRemoveThisItem();
    EXPECT_EQ(log.Count("LE_NoSuchEffect"), 1) << log.Joined();
    // The failed effect must not keep the item: the slot is emptied and its row shows as free,
    // just as after a use that worked.
    EXPECT_FALSE(bp->ItemSlots[0]);
    EXPECT_TRUE(rows[0]->GOEmpty->activeSelf());
}

TEST_F(BackpackTest, WithoutARunTheListsAreEmpty) {
    // An artifact is placed in the session first. The empty artifact list below then shows that
    // the view asks for the current session and does not fall back on this one.
    Sess()->LAInventory->LAList.push_back(GameAPPGlobal::LegendArtifactLoader->CommLADict().front());
    // The getter is shared by everything that asks for the session, so it is kept here and put
    // back on the last line. The checks in between are EXPECTs, which do not return early and so
    // cannot skip that restore.
    auto session = TestGameCtrl().GetSessionData;
    TestGameCtrl().GetSessionData = [] { return static_cast<GameSessionData*>(nullptr); };
    Canvas()->OpenBackpack();
    EXPECT_TRUE(Backpack()->ShownCards().empty());
    EXPECT_TRUE(Backpack()->BackpackLAItemParent->GetComponentsInChildren<UIBackpackLAItem>(false).empty());
    EXPECT_TRUE(Backpack()->BackpackItemParent->GetComponentsInChildren<UIBackpackItem>(false).empty());
    UICardV3Backpack* deck = UICardV3Backpack::OnCanvas();
    deck->gameObject()->SetActive(true);
    EXPECT_TRUE(deck->ShownCards().empty());
    deck->CloseMe();
    // Both views are closed while there is still no session, so closing has to cope with that as
    // well as opening.
    Backpack()->CloseMe();
    TestGameCtrl().GetSessionData = session;
}

// Every shipped artifact's and item's row, in every language: the name and the description draw
// apart and inside their row, the name on one line unless even its smallest size is too wide, and
// the rows of a column lie apart however tall a long description makes one.
TEST_F(BackpackTest, EveryArtifactAndItemRowKeepsItsNameAndDescriptionApartInEveryLanguage) {
    // A vertical stretch on the canvas, with lo the smaller edge. Only heights are compared this
    // way; the width of a name is checked separately.
    struct Span {
        float lo, hi;
    };
    constexpr float kSlack = 0.5f;
    // A middle-aligned text draws as tall as it prefers, centred on its box.
    auto drawn = [](const eng::Text& t) {
        const eng::Rect r = t.rectTransform()->canvasRect();
        const float mid = r.y + r.h / 2, half = t.preferredSize().y / 2;
        return Span{mid - half, mid + half};
    };
    // The background image marks the extent of a row; the texts are held against it, and so are
    // neighbouring rows.
    auto span = [](const eng::Image& bg) {
        const eng::Rect r = bg.rectTransform()->canvasRect();
        return Span{r.y, r.y + r.h};
    };
    // Works whichever of the two lies higher, and lets them touch or overlap by up to the slack: 0
    // to 10 and 9.6 to 20 still count as apart, because 10 is not above 10.1.
    auto apart = [](Span a, Span b) { return a.hi <= b.lo + kSlack || b.hi <= a.lo + kSlack; };
    auto inside = [](Span in, Span out) { return in.lo >= out.lo - kSlack && in.hi <= out.hi + kSlack; };
    // Generic so that artifact rows and item rows share one check; both have TxtName, TxtDesc and
    // ImgBG. An empty list would pass unnoticed, which is why the callers first assert the number
    // of rows.
    auto check = [&](const auto& rows) {
        const eng::Image* above = nullptr;
        for (const auto* row : rows) {
            const eng::Text& name = *row->TxtName;
            const Span r = span(*row->ImgBG), n = drawn(name), d = drawn(*row->TxtDesc);
            EXPECT_TRUE(apart(n, d)) << name.text << ": the name is drawn over " << row->TxtDesc->text;
            EXPECT_TRUE(inside(n, r) && inside(d, r)) << name.text << ": drawn out of its row";
            // A name that does not wrap has to fit the width of its box. A wrapped one is judged
            // only by the height checks above.
            if (!name.style.wrap) {
                EXPECT_LE(name.preferredSize().x, name.rectTransform()->size().x + kSlack) << name.text;
            }
            // Each row is compared with the one before it, which is enough to catch a tall row
            // running into its neighbour. The first row has none.
            if (above) {
                EXPECT_TRUE(apart(span(*above), r)) << name.text << " overlaps the row above";
            }
            above = row->ImgBG.Get();
        }
    };
    // References into the session: filling these lists is what gives the backpack its rows.
    auto& artifacts = Sess()->LAInventory->LAList;
    artifacts.clear();
    for (const auto& [key, la] : GameAPPGlobal::LegendArtifactLoader->Dict()) artifacts.push_back(la);
    ASSERT_GT(artifacts.size(), 100u);
    auto& items = Sess()->ItemBackpack->ItemSlots;
    // Replaces the run's few slots with every item there is. The backpack builds a row per slot,
    // so it grows to match.
    items = GameAPPGlobal::ItemV3Loader->GetAllConfs();
    ASSERT_GT(items.size(), 15u);
    for (const char* lang : {"English", "ChineseS", "ChineseT", "Japanese"}) {
        SCOPED_TRACE(lang);
        // The language is set before the backpack opens and the backpack is closed at the end of
        // each pass, so the rows are filled anew with the translated texts.
        ASSERT_TRUE(eng::Localization::SetCurrentLanguage(lang));
        Canvas()->OpenBackpack();
        // One frame lets the layout settle before the row positions are measured.
        eng::Engine::Step();
        const auto laRows = Backpack()->BackpackLAItemParent->GetComponentsInChildren<UIBackpackLAItem>(false);
        ASSERT_EQ(laRows.size(), artifacts.size());
        check(laRows);
        const auto itemRows = Backpack()->BackpackItemParent->GetComponentsInChildren<UIBackpackItem>(false);
        ASSERT_EQ(itemRows.size(), items.size());
        check(itemRows);
        Backpack()->CloseMe();
    }
    // The language is set through a static call and would carry over into later tests, so it is
    // put back.
    eng::Localization::SetCurrentLanguage("English");
}

TEST_F(BackpackTest, TheBackpackIsSaved) {
    Canvas()->OpenBackpack();
    // Thirty frames let the opened backpack settle before it is drawn and saved.
    eng::Engine::StepFrames(30);
    std::filesystem::create_directories(CG_SCREENS_DIR);
    const std::string path = std::string(CG_SCREENS_DIR) + "/backpack.png";
    eng::Display::RenderNow();
    EXPECT_TRUE(eng::Display::SaveScreenshot(path));
    std::printf("The run backpack: %s\n", path.c_str());
}

}  // namespace
