// The artifact pick list: selection, the order of its callbacks, the ways out with and without a
// cancel button, empty lists and entries, and the fragment-paid redraw with its price, alert,
// charge and saved keys.
#include "AwardFixture.h"
#include "engine/services/Localization.h"
#include "game/artifacts_items/LAFragFormulaConfSO.h"
#include "game/artifacts_items/LegendArtifactConfLoader.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/run/GameSessionData.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_run/UILAPickListCtrl.h"
#include "support/LogCapture.h"

namespace {
using LAPtr = std::shared_ptr<LegendArtifactDefine>;

// Each test opens the canvas's own list through Open and reads `calls` afterwards. The callbacks
// write their names there, so one comparison checks which of them ran, how often and in what
// order.
class ArtifactPickListTest : public AwardTest {
protected:
    void SetUp() override {
        AwardTest::SetUp();
        // Redraws cost 5, then 9; a synthesis needs 20.
        auto formula = std::make_shared<LAFragFormulaConfSO>();
        // The refresh level picks the price: level 0 costs 5 and level 1 costs 9. The 20 is the
        // right-hand number of the progress text, as in "4 / 20".
        formula->LARefreshPriceList = {5, 9};
        formula->MakeLALevels = {20};
        // The formula is global and the levels are part of the session, so both are set before
        // each test for the prices to start from the first step.
        GameAPPGlobal::Conf_LAFragFormula = formula;
        Sess()->LAFragRefreshLevel = 0;
        Sess()->LAFragExchangeLevel = 0;
    }
    UILAPickListCtrl* List() const { return Canvas()->LAPickListCtrl.Get(); }
    static LAPtr LA(const std::string& key) { return GameAPPGlobal::LegendArtifactLoader->GetDefine(key, true); }
    // Takes the first n keys in the loader's own order, unsorted. Tests therefore compare with the
    // entries of the offer and not with fixed keys.
    static std::vector<LAPtr> Offer(size_t n) {
        std::vector<LAPtr> out;
        for (const auto& [key, la] : GameAPPGlobal::LegendArtifactLoader->Dict())
            if (out.size() < n) out.push_back(LA(key));
        return out;
    }
    // Opens the list, recording what its callbacks see in `calls`.
    void Open(const std::vector<LAPtr>& offer, bool canCancel = false) {
        // Cleared at each opening, so `calls` covers one showing of the list and a second Open in
        // the same test starts from nothing.
        calls.clear();
        // The cancel callback is passed even when `canCancel` is false, so an unwanted cancel
        // would be recorded. A null artifact would be recorded as "confirm none" instead of
        // crashing the test.
        List()->ShowLAAwardsToPick(
            offer, [this](LAPtr la) { calls.push_back("confirm " + (la ? la->Key : std::string("none"))); },
            [this] { calls.push_back("close"); }, canCancel, [this] { calls.push_back("cancel"); }, "Back");
        eng::Engine::Step();
    }
    bool IsOpen() const { return List()->gameObject()->activeSelf(); }
    // Alerts may be left from earlier steps, so tests compare this with a count taken beforehand.
    size_t Alerts() const { return Canvas()->AlertMgr->gameObject()->children().size(); }
    // The newest alert is the last child. Without an alert or a content text the result is an
    // empty string, which makes a comparison fail without a crash.
    std::string LastAlertText() const {
        auto& alerts = Canvas()->AlertMgr->gameObject()->children();
        auto* alert = alerts.empty() ? nullptr : alerts.back()->GetComponent<UIAlert>();
        return alert && alert->TxtContent ? alert->TxtContent->text : std::string();
    }

    std::vector<std::string> calls;
};

TEST_F(ArtifactPickListTest, OneArtifactIsSelectedAtOnceAndConfirmRunsBeforeTheCloseOnce) {
    const LAPtr only = Offer(1).front();
    Open({only});
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(List()->TxtTitle->text, eng::Localization::Translate("ui_pickOneLA"));
    ASSERT_EQ(List()->LAToPickItems.size(), 1u);
    UILAToPick* entry = List()->LAToPickItems[0].Get();
    // No click came before this: with a single entry the list makes the selection itself, so
    // Confirm works straight away.
    EXPECT_EQ(List()->CurrSelected.Get(), entry);
    EXPECT_TRUE(entry->GOSelect->activeSelf());
    EXPECT_EQ(entry->TxtName->text, eng::Localization::Translate(only->Key));
    EXPECT_EQ(entry->TxtDesc->text, eng::Localization::Translate(only->Key + "_desc"));
    EXPECT_FALSE(List()->GOCancelBtn->activeSelf()) << "no cancel option";
    List()->Confirm();
    eng::Engine::Step();
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(calls, (std::vector<std::string>{"confirm " + only->Key, "close"}));
    EXPECT_EQ(List()->ListParent->childCount(), 0);
    // Shown again by its switch and not through Open, so no new callbacks are set. CloseMe would
    // repeat the old close callback if the list still held it.
    List()->gameObject()->SetActive(true);
    List()->CloseMe();
    EXPECT_EQ(calls.size(), 2u) << "the close callback runs once";
}

TEST_F(ArtifactPickListTest, WithoutACancelOptionOnlyTakingLeavesAndCancelRunsAfterTheClose) {
    const auto offer = Offer(3);
    Open(offer);
    // With three entries there is nothing to select by default, so the confirm that follows has no
    // artifact to hand over.
    EXPECT_EQ(List()->CurrSelected.Get(), nullptr);
    List()->Confirm();
    EXPECT_TRUE(IsOpen()) << "confirm without a selection keeps the list open";
    EXPECT_TRUE(calls.empty());
    // Clicks and taps pick an entry; the mark follows the selection.
    Click(List()->LAToPickItems[2]->gameObject());
    // A different entry from the one clicked before, so the tap has to move the selection and also
    // clear the first mark.
    Tap(List()->LAToPickItems[1]->gameObject());
    EXPECT_EQ(List()->CurrSelected.Get(), List()->LAToPickItems[1].Get());
    EXPECT_FALSE(List()->LAToPickItems[2]->GOSelect->activeSelf());
    EXPECT_TRUE(List()->LAToPickItems[1]->GOSelect->activeSelf());
    List()->Confirm();
    EXPECT_EQ(calls, (std::vector<std::string>{"confirm " + offer[1]->Key, "close"}));

    Open(offer, true);
    EXPECT_TRUE(List()->GOCancelBtn->activeSelf());
    EXPECT_EQ(List()->TxtCancel->text, "Back");
    List()->CancelPick();
    EXPECT_FALSE(IsOpen());
    // Cancelling runs no confirm, and its own callback comes after the close, so the list is
    // already closed when the cancel callback runs.
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "cancel"}));
}

TEST_F(ArtifactPickListTest, AnEmptyListClosesOnConfirmAndEmptyEntriesAreSkipped) {
    Open({});
    EXPECT_TRUE(List()->LAToPickItems.empty());
    // The opposite of confirming with entries but no selection, which keeps the list open. With
    // nothing to take and no cancel button, staying open would leave no way out; the confirm
    // callback is not run.
    List()->Confirm();
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(calls, (std::vector<std::string>{"close"}));

    const auto offer = Offer(2);
    LogCapture log(eng::LogLevel::Warning);
    Open({nullptr, offer[0], nullptr, offer[1]});
    EXPECT_EQ(log.Count("empty entry"), 2);
    // Four entries went in and two were null, so positions in the list do not match those in the
    // offer: item 1 is the artifact passed at index 3.
    ASSERT_EQ(List()->LAToPickItems.size(), 2u);
    EXPECT_EQ(List()->LAToPickItems[1]->LaDefine(), offer[1]);
    Open({nullptr, offer[0]});
    // The choice made at opening counts real entries, so one artifact beside a null is treated
    // like a single offer.
    EXPECT_EQ(List()->CurrSelected.Get(), List()->LAToPickItems[0].Get()) << "one real entry is selected at once";
}

TEST_F(ArtifactPickListTest, TheRedrawChargesFragmentsRaisesTheLevelAndSavesOnlyWhenItDrawsSomething) {
    const auto offer = Offer(4);
    // The draw callback below captures this vector and the counter by reference. Emptying `next`
    // later changes what the next draw returns without setting the callback again.
    std::vector<LAPtr> next = {offer[2], offer[3]};
    int draws = 0;
    Open({offer[0], offer[1]});
    // Has to follow Open, because opening the list drops any redraw set before.
    List()->ShowRefreshBtn([&] {
        ++draws;
        return next;
    });
    ASSERT_TRUE(List()->GORefreshArea->activeSelf());

    // Too few fragments: the price shows red and a redraw only alerts.
    Sess()->LAFragAmount = 4;
    // The session field is written directly, so the labels keep their old values until this call.
    List()->RefreshLAFragThings();
    EXPECT_EQ(List()->TxtLARefreshPrice->text, "5");
    EXPECT_EQ(List()->TxtLAFragProgress->text, "4 / 20");
    EXPECT_EQ(List()->TxtLARefreshPrice->color, (eng::Color{1, 0, 0, 1}));
    const size_t alerts = Alerts();
    // The price is checked before the question is asked: an alert appears, the confirm dialog
    // stays closed and nothing is drawn.
    List()->RefreshLAByFrags();
    EXPECT_EQ(Alerts(), alerts + 1);
    EXPECT_EQ(LastAlertText(), eng::Localization::Translate("ui_alertLAFragNotEnough"));
    EXPECT_FALSE(Confirm()->gameObject()->activeSelf());
    EXPECT_EQ(draws, 0);

    // Enough: asked first, then paid, drawn and saved at once.
    Sess()->LAFragAmount = 7;
    List()->RefreshLAFragThings();
    // 7 covers the price of 5, so the red gives way to the normal text colour.
    EXPECT_EQ(List()->TxtLARefreshPrice->color, (eng::Color{47 / 255.0f, 43 / 255.0f, 40 / 255.0f, 1}));
    List()->RefreshLAByFrags();
    ASSERT_TRUE(Confirm()->gameObject()->activeSelf());
    EXPECT_EQ(Confirm()->TxtContent->text, "Artifacts: redraw for 5 artifact fragments?") << "the question names its price";
    // Nothing is charged when the redraw is requested; the dialog's confirm sets off the draw, the
    // charge and the save.
    Confirm()->Confirm();
    eng::Engine::Step();
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(Sess()->LAFragRefreshLevel, 1);
    // 7 - 5 = 2 fragments are left, and the level went from 0 to 1.
    EXPECT_EQ(Sess()->LAFragAmount, 2);
    // The default of -1 cannot be mistaken for a saved level or amount, so a key that was never
    // written fails the check.
    EXPECT_EQ(GameInterruptSaveLoad::Load<int>("Sess_LAFragRefreshLevel", -1), 1);
    EXPECT_EQ(GameInterruptSaveLoad::Load<int>("Sess_LAFragAmount", -1), 2);
    ASSERT_EQ(List()->LAToPickItems.size(), 2u);
    EXPECT_EQ(List()->LAToPickItems[0]->LaDefine(), offer[2]);
    EXPECT_EQ(List()->TxtLARefreshPrice->text, "9") << "the next redraw costs more";

    // Fragments that no longer cover the price when the redraw runs: the alert, no charge.
    List()->DoRefreshLAByFrags();
    // Called directly, past the question: the 2 fragments left do not cover the new price of 9.
    // The price is thus checked a second time when the redraw runs, and the draw is not reached.
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(Alerts(), alerts + 2);

    // A redraw that finds nothing charges nothing and keeps the entries.
    Sess()->LAFragAmount = 30;
    next.clear();
    List()->DoRefreshLAByFrags();
    // The draw runs before the charge. The counter goes up, but an empty result leaves the 30
    // fragments, the level and the old entries as they were.
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(Sess()->LAFragAmount, 30);
    EXPECT_EQ(Sess()->LAFragRefreshLevel, 1);
    EXPECT_EQ(List()->LAToPickItems.size(), 2u);

    // Opening again drops the redraw offered before.
    Open({offer[0]});
    EXPECT_FALSE(List()->GORefreshArea->activeSelf());
    // The 30 fragments would cover the price of 9, so the unchanged counter shows that the old
    // draw callback is gone and not merely its button.
    List()->DoRefreshLAByFrags();
    EXPECT_EQ(draws, 2);
}

}  // namespace

// Every shipped artifact's name shows whole in its entry in every language: on one line, shrunk
// no further than the fit allows, or wrapped within the name's box; a short name keeps its size.
TEST_F(ArtifactPickListTest, EveryArtifactNameShowsWholeInItsEntryInEveryLanguage) {
    // The dictionary's size as the limit means every artifact is taken. The lower bound guards
    // against a loader that came up nearly empty, with which the loops below would check little.
    const auto all = Offer(GameAPPGlobal::LegendArtifactLoader->Dict().size());
    ASSERT_GT(all.size(), 100u);
    for (const char* lang : {"English", "ChineseS", "ChineseT", "Japanese"}) {
        SCOPED_TRACE(lang);
        ASSERT_TRUE(eng::Localization::SetCurrentLanguage(lang));
        float fullSize = 0;
        int shrunk = 0;
        // The names go through the list eight at a time, and the end is clamped for the last
        // group: 20 names would give groups of 8, 8 and 4.
        for (size_t at = 0; at < all.size(); at += 8) {
            Open({all.begin() + at, all.begin() + std::min(all.size(), at + 8)});
            for (const auto& entry : List()->LAToPickItems) {
                eng::Text* name = entry->TxtName.Get();
                ASSERT_NE(name, nullptr);
                // `drawn` is the size the text asks for at its current font size and `box` is the
                // room it has, so comparing them shows a cut without looking at pixels.
                const eng::Vec2 box = name->rectTransform()->size(), drawn = name->preferredSize();
                fullSize = entry->nameFullSize;
                // The fit may shrink a name to 0.6 of its full size and no further; the small
                // tolerance takes up float rounding.
                EXPECT_GE(name->fontSize, fullSize * 0.6f - 1e-3f) << name->text;
                // A wrapped name fits by width, so its height is what can go wrong; a name on one
                // line is checked by width instead.
                if (name->style.wrap)
                    EXPECT_LE(drawn.y, box.y * 1.5f) << name->text << ": wrapped, yet taller than its box";
                else
                    EXPECT_LE(drawn.x, box.x + 0.5f) << name->text << ": cut at the entry's edge";
                if (name->fontSize < fullSize) ++shrunk;
            }
        }
        // Starts at 0 and is set from each entry, so this fails if the loops met no entry and the
        // checks inside never ran.
        EXPECT_GT(fullSize, 0.0f);
        EXPECT_LT(shrunk, static_cast<int>(all.size())) << "only the long names shrink";
    }
    // The language is a global setting, so it is put back; the name expected below is the English
    // one.
    eng::Localization::SetCurrentLanguage("English");
    Open({LA("la_firstRoundRedraw")});
    const eng::Text* name = List()->LAToPickItems.at(0)->TxtName.Get();
    EXPECT_EQ(name->text, "Second Look");
    EXPECT_EQ(name->fontSize, List()->LAToPickItems.at(0)->nameFullSize) << "a short name at its full size";
    EXPECT_FALSE(name->style.wrap);
}
