// The run-flow effects with the run on chapter 1's map and the encounter dialog open: rest, soul
// orbs, formulas and next-fight effects; cards after a removal and the random upgrade; artifact
// offers, removals and the swap; the deck's removals, down-level and the stall's removal; the
// item effects; the node reveals and the step node; a loss that empties the fighting player.
#include <set>

#include "EncounterFixture.h"
#include "engine/services/Localization.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/artifacts_items/LegendArtifactConfLoader.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardTables.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/core/CachedConfLoaderUtil.h"
#include "game/creatures/Creature.h"
#include "game/persistence/GameProfileData.h"
#include "game/run/GameSessionData.h"
#include "game/run/LE_EncounterFlowCards.h"
#include "game/run/LE_ShowInvisiblePMN.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/PathMapCtrl.h"
#include "game/ui_fight/cards/UICardV3Confirm.h"
#include "game/ui_fight/cards/UIItemRmvSelection.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_run/UIBackpack.h"
#include "game/ui_run/UICardV3Pickers.h"
#include "game/ui_run/UICardV3UpgradeScreens.h"
#include "game/ui_run/UILAPickListCtrl.h"
#include "game/ui_run/UISoulOrbCS.h"
#include "support/LogCapture.h"

namespace {

using CardPtr = std::shared_ptr<CardV3Define>;
using LAPtr = std::shared_ptr<LegendArtifactDefine>;

// A step node of the tests' own that records its phase and the order of its calls.
class SNTestNode : public StepNode {
public:
    // Static, because LE_RunStepNode makes the node itself from a class name and the test never
    // holds the instance. The log is shared by every instance and outlives them, so it has to be
    // cleared before use.
    static inline std::vector<std::string> calls;
    void GenNodeData() override { calls.push_back("gen " + std::to_string(PhaseNo)); }
    void EnterNodeDo() override { calls.push_back("enter " + std::to_string(PhaseNo)); }
};

// Shared ground for the effect tests: SetUp gathers a stock of removable cards, DeckOf lays out
// decks from it, Own and FillSlotsBut set the artifacts and item slots, and Fire or RunInDialog
// then runs one effect by its class name.
class RunFlowEffectsTest : public EncounterTest {
protected:
    void SetUp() override {
        // Must come first, since the lines below read the session's card backpack.
        EncounterTest::SetUp();
        RegisterCardTables();  // the upgrade dealers
        // Keeps the removable cards of the run's deck and tops them up with pc_cc_snowBall to at
        // least ten, so a test may ask DeckOf for up to ten cards whatever deck the hero starts
        // with.
        for (const CardPtr& c : Sess()->CardBackpack->allCards)
            if (c && !c->Base.NotRemovable) startDeck.push_back(c);
        while (startDeck.size() < 10) startDeck.push_back(GameAPPGlobal::CardV3Loader->GetCardDefineByKey("pc_cc_snowBall", true));
    }
    // Holds the same card objects as the deck, not copies. An upgrade made through the deck
    // therefore stays on the card when a later DeckOf lays it out again.
    std::vector<CardPtr> startDeck;
    // Goes the way of a configured effect: made by class name, given its parameter string, run. A
    // failed ASSERT leaves only this helper, so the calling test carries on and its own checks
    // must notice that nothing happened.
    static void Fire(const std::string& cls, const std::string& param) {
        auto eff = ObjectMaker::MakeObjectByName<LogicEffect>(cls);
        ASSERT_TRUE(eff) << cls;
        eff->ParseParamsStr(param);
        eff->RunEffect();
    }
    // Runs the effect with the encounter dialog open.
    void RunInDialog(const std::string& cls, const std::string& param, uint64_t seed = 7) {
        // Seeded before anything else so that the random picks of the effect repeat from run to
        // run.
        eng::Random::InitState(seed);
        // One option with the key "o" is enough to have a dialog to close. A test that expects
        // another encounter in its place can tell the two apart by the number and keys of the
        // options.
        Show({Option("o")});
        ASSERT_TRUE(Open());
        Fire(cls, param);
    }
    CardBackpackV3* Deck() const { return Sess()->CardBackpack.get(); }
    // The deck made of the first n cards of the start deck (none marked NotRemovable).
    void DeckOf(size_t n) {
        // Taking iterators beyond the stock would be undefined behaviour, so a larger n stops here
        // and leaves the deck as it was.
        ASSERT_LE(n, startDeck.size());
        // Replaces the whole list, which also drops cards that earlier steps of the same test
        // added.
        Deck()->allCards.assign(startDeck.begin(), startDeck.begin() + static_cast<std::ptrdiff_t>(n));
    }
    UIGameCanvas* C() const { return Canvas(); }
    // A null component counts as not shown, so a panel that does not exist fails an expectation
    // instead of crashing the test.
    bool Shown(eng::Component* c) const { return c && c->gameObject()->activeSelf(); }
    // Tests compare this with a count taken beforehand, because alerts from earlier steps may
    // still be among the children.
    size_t Alerts() const { return C()->AlertMgr->gameObject()->children().size(); }
    // Reads the newest child. With no alert, no UIAlert on it or no text field the result is an
    // empty string, so a search for a word in it simply fails.
    std::string LastAlert() const {
        auto& alerts = C()->AlertMgr->gameObject()->children();
        auto* alert = alerts.empty() ? nullptr : alerts.back()->GetComponent<UIAlert>();
        return alert && alert->TxtContent ? alert->TxtContent->text : std::string();
    }
    size_t Burns() const { return C()->CardV3DestroyAnimCtrl->DispParent->childCount(); }
    // The keys in list order, without empty entries. Tests pair the front key with
    // LAToPickItems[0], which holds as long as the first entry is filled.
    static std::vector<std::string> Keys(UILAPickListCtrl* list) {
        std::vector<std::string> out;
        for (auto& e : list->LAToPickItems)
            if (e && e->LaDefine()) out.push_back(e->LaDefine()->Key);
        return out;
    }
    // Replaces the inventory with the first n artifacts in the loader's order, or with fewer if
    // the loader has fewer. Own(0) just empties it, as the size check breaks on the first pass.
    void Own(size_t n) {
        Sess()->LAInventory->LAList.clear();
        for (const auto& [key, la] : GameAPPGlobal::LegendArtifactLoader->Dict()) {
            if (Sess()->LAInventory->LAList.size() >= n) break;
            Sess()->LAInventory->LAList.push_back(GameAPPGlobal::LegendArtifactLoader->GetDefine(key, true));
        }
    }
    ItemV3Backpack* Slots() const { return Sess()->ItemBackpack.get(); }
    // Every slot filled but `free` of them.
    void FillSlotsBut(size_t free) {
        // The free slots are the last ones. With three slots and free = 1, indexes 0 and 1 pass i
        // + 1 < 3 and are filled, and index 2 is emptied. Adding free to i, rather than
        // subtracting it from the size, keeps the unsigned arithmetic from wrapping when free
        // exceeds the slot count.
        ItemV3Backpack* bp = Slots();
        for (size_t i = 0; i < bp->ItemSlots.size(); ++i)
            bp->ItemSlots[i] = i + free < bp->ItemSlots.size() ? GameAPPGlobal::ItemV3Loader->GetDefine("item_hpRegen", true)
                                                               : nullptr;
    }
};

// Every result of the shipped options names a class the game makes and parses cleanly, and each
// chapter's options reach the new effects.
TEST_F(RunFlowEffectsTest, TheShippedOptionsNameEffectsThatParse) {
    std::set<std::string> named;
    // Opened before the loop, so an error logged while any option's effect is made or parsed is
    // caught.
    LogCapture log(eng::LogLevel::Error);
    for (const auto& [key, enc] : GameAPPGlobal::EncounterLoader->dict)
        for (const auto& option : enc->Options) {
            // The fixed results and those of every random group are joined, so each possible
            // outcome is checked without rolling for one.
            std::vector<EEOptionResEffConfDefine> results = option.FixedToRunResults;
            for (const auto& group : option.RandomRunResults)
                results.insert(results.end(), group.ToRunResults.begin(), group.ToRunResults.end());
            for (const auto& r : results) {
                if (r.LEClass.empty()) continue;
                auto eff = ObjectMaker::MakeObjectByName<LogicEffect>(r.LEClass);
                EXPECT_TRUE(eff) << key << ": " << r.LEClass;
                // A parameter string containing "{{" is not parsed here, but its class must still
                // exist and still counts as named.
                if (eff && r.LEParamsStr.find("{{") == std::string::npos) eff->ParseParamsStr(r.LEParamsStr);
                named.insert(r.LEClass);
            }
        }
    // The streamed front() is evaluated only when the expectation fails, that is, when the list
    // has at least one entry.
    EXPECT_TRUE(log.Texts(eng::LogLevel::Error).empty()) << log.Texts(eng::LogLevel::Error).front();
    // These classes must each be reached by at least one option. In a set the count is 1 however
    // many options name the class.
    for (const char* cls : {"LE_RestOnPathMap", "LE_OpenRemoveCardLayerEnct", "LE_OpenCardUpgradeEnct",
                            "LE_RandomDownCardsEcnt", "LE_RandomPickToRmvLAAndGetNew", "LE_GetSoulOrbs",
                            "LE_GetItemEnctWithClose", "LE_SelectAndRmvItem", "LE_GetRandomItem",
                            "LE_FillFreeItemSlots", "LE_RandomItemRmv", "LE_GetCardV3ForceAfterRmvCardEnct",
                            "LE_GetLA", "LE_GetRandomBossLAEnct", "LE_RandomPickToRmvLA", "LE_RmvLA",
                            "LE_AddNextFightEffect", "LE_GetLAFormula", "LE_ShowInvisiblePMNStart"})
        EXPECT_EQ(named.count(cls), 1u) << cls;
    // NodeRevealsAndTheStepNode uses this item from the backpack and relies on the effect and
    // parameter checked here.
    auto map = GameAPPGlobal::ItemV3Loader->GetDefine("item_restMap", true);
    ASSERT_TRUE(map);
    ASSERT_TRUE(map->LogicEffOnNoneFT);
    EXPECT_EQ(map->LogicEffOnNoneFT->ClassName, "LE_ShowPMN");
    EXPECT_EQ(map->LogicEffOnNoneFT->StrParams, "PMN_Rest");
}

TEST_F(RunFlowEffectsTest, ResourcesRestSoulOrbsFormulasAndNextFightEffects) {
    GameSessionData* s = Sess();
    // Starting at 10 of 50 leaves room for a rest to show, and the maximum shows that HP does not
    // go past it.
    s->PlayerMaxHP = 50;
    s->PlayerCurrHP = 10;
    LE_RestOnPathMap rest;
    rest.ParseParamsStr("150");
    // The percentage is limited when it is parsed: 150 becomes 100.
    EXPECT_EQ(rest.RegenPercent, 100);
    size_t alerts = Alerts();
    rest.RunEffect();
    EXPECT_EQ(s->PlayerCurrHP, 50);
    ASSERT_EQ(Alerts(), alerts + 1);
    // The alert must name the limited value. "100" cannot come from the HP numbers here, which are
    // 10, 40 and 50, nor is it part of the "150" that was passed in.
    EXPECT_NE(LastAlert().find("100"), std::string::npos) << LastAlert();
    s->PlayerCurrHP = 10;
    alerts = Alerts();
    // A rest of zero percent is accepted but changes no HP and raises no alert.
    Fire("LE_RestOnPathMap", "0");
    EXPECT_EQ(s->PlayerCurrHP, 10);
    EXPECT_EQ(Alerts(), alerts);

    const int orbs = s->SoulOrbsTemp;
    // The parameter is a range. With both ends at 3 the gain is fixed, so the exact sum can be
    // checked without regard to the seed.
    Fire("LE_GetSoulOrbs", "3-3");
    EXPECT_EQ(s->SoulOrbsTemp, orbs + 3);

    const size_t effects = s->NextFightEffectsList.size();
    // Neither the three-field parameter nor the key without an effect adds anything. The two-field
    // form below adds exactly one entry, although its second field is 2.
    Fire("LE_AddNextFightEffect", "nfe_n_round1NoCardPlay;1;2");
    Fire("LE_AddNextFightEffect", "nfe_n_noSuchEffect");
    EXPECT_EQ(s->NextFightEffectsList.size(), effects);
    Fire("LE_AddNextFightEffect", "nfe_n_round1NoCardPlay;2");
    ASSERT_EQ(s->NextFightEffectsList.size(), effects + 1);

    const size_t formulas = s->LAFormulaList.size();
    Fire("LE_GetLAFormula", "laf_ignoreDebuffEX");
    // The same formula given twice is kept once, so the list grows by one and not by two.
    Fire("LE_GetLAFormula", "laf_ignoreDebuffEX");
    EXPECT_EQ(s->LAFormulaList.size(), formulas + 1);
    EXPECT_EQ(s->LAFormulaList.count("laf_ignoreDebuffEX"), 1u);

    // A malformed required parameter: one error, nothing done.
    for (const auto& [cls, param] : std::vector<std::pair<std::string, std::string>>{
             {"LE_RestOnPathMap", ""}, {"LE_RestOnPathMap", "lots"}, {"LE_GetSoulOrbs", "35"}}) {
        // A fresh capture for each row, so that the expected single error belongs to this row
        // alone.
        LogCapture log(eng::LogLevel::Error);
        // Set below the maximum again, as at full health a rest that ran by mistake would go
        // unnoticed. HP and orbs are both checked for each row, whichever effect it fires.
        s->PlayerCurrHP = 10;
        const int before = s->SoulOrbsTemp;
        Fire(cls, param);
        EXPECT_EQ(log.Texts(eng::LogLevel::Error).size(), 1u) << cls << " " << param;
        EXPECT_EQ(s->PlayerCurrHP, 10) << cls;
        EXPECT_EQ(s->SoulOrbsTemp, before) << cls;
    }
}

TEST_F(RunFlowEffectsTest, CardsAfterARemovalComeOnTheCloseAlsoWhenTheDeckRefusedAndAMissingKeyGivesTheRest) {
    UICardV3Remove* remove = C()->CardV3Remove.Get();
    UIMultiCardV3Confirm* multi = C()->MultiCardV3Confirm.Get();
    // With eight cards the removal goes through and leaves seven; with five the deck refuses and
    // keeps five. The promised cards must come in both cases.
    for (const size_t deckSize : {size_t{8}, size_t{5}}) {
        DeckOf(deckSize);
        LogCapture log(eng::LogLevel::Error);
        // The parameter is a list of key-amount pairs split by semicolons. The unknown key costs
        // one error, and the two snowballs of the first pair are still given.
        RunInDialog("LE_GetCardV3ForceAfterRmvCardEnct", "pc_cc_snowBall-2;pc_noSuchCard-1");
        ASSERT_TRUE(Shown(remove)) << deckSize;
        // Without a cancel button the player cannot leave the removal without choosing a card.
        EXPECT_FALSE(remove->GOCancelBtn->activeSelf());
        remove->OnConfirmRemove(Deck()->allCards.front());
        // Measured after the removal so that one expectation fits both rounds: 7 + 2 = 9 and 5 + 2
        // = 7.
        const size_t afterRemoval = Deck()->allCards.size();
        EXPECT_EQ(afterRemoval, deckSize == 8 ? 7u : 5u) << "the deck refuses below six";
        ASSERT_TRUE(Shown(multi)) << deckSize;
        EXPECT_EQ(multi->ShownCards().size(), 2u);
        EXPECT_FALSE(multi->GOWithConfirm->activeSelf()) << "only closing is offered";
        EXPECT_EQ(log.Texts(eng::LogLevel::Error).size(), 1u);
        EXPECT_TRUE(Open()) << "the dialog waits for the close";
        Tap(multi->gameObject()->Find("GONoConfirm/BtnClose"));
        EXPECT_EQ(Deck()->allCards.size(), afterRemoval + 2);
        EXPECT_EQ(Deck()->allCards.back()->Base.LocNameKey, "pc_cc_snowBall");
        // The encounter ends some frames after the tap, not within it, so the dialog is checked
        // only after stepping.
        StepFrames(2);
        EXPECT_FALSE(Open()) << deckSize;
    }

    // The random upgrade: the animation first, the encounter ends with it.
    DeckOf(8);
    // With fewer than two upgradable cards the effect could not reach the two upgrades expected
    // below.
    ASSERT_GE(Deck()->GetAllUpgradableCards().size(), 2u);
    RunInDialog("LE_GetRndmUpCardV3Enct", "2");
    // The cards are upgraded as soon as the effect runs. Only the end of the encounter waits for
    // the animation.
    EXPECT_EQ(Deck()->GetAllUpgradedCards().size(), 2u);
    EXPECT_TRUE(Shown(C()->CardV3UpgradeAnimCtrl.Get()));
    EXPECT_TRUE(Open());
    // At most 200 steps of 0.05, ten seconds of game time. If the animation never ends, the loop
    // still does and the next line reports it.
    for (int i = 0; i < 200 && Open(); ++i) eng::Engine::Step(0.05f);
    EXPECT_FALSE(Open()) << "the animation's end ends the encounter";

    // No upgradable card: the encounter ends at once, without animation.
    for (const CardPtr& c : Deck()->allCards)
        if (c->RuntimeThings) c->RuntimeThings->UpgradeLv = c->UpgradeAndUnlock.MaxUpgradeLv;
    RunInDialog("LE_GetRndmUpCardV3Enct", "2");
    EXPECT_FALSE(Shown(C()->CardV3UpgradeAnimCtrl.Get()));
    StepFrames(2);
    EXPECT_FALSE(Open());
}

TEST_F(RunFlowEffectsTest, ArtifactOffersRefreshesRemovalsAndTheSwap) {
    UILAPickListCtrl* list = C()->LAPickListCtrl.Get();
    Own(0);
    RunInDialog("LE_GetLA", "3");
    ASSERT_TRUE(Shown(list));
    // Copied as strings before the pick, because they are needed after the list has been
    // confirmed.
    auto shown = Keys(list);
    EXPECT_EQ(shown.size(), 3u);
    for (const auto& k : shown) EXPECT_FALSE(Sess()->LAInventory->HasThisLA(k)) << k;
    EXPECT_FALSE(list->GOCancelBtn->activeSelf()) << "no give-up";
    list->Select(list->LAToPickItems[0].Get());
    list->Confirm();
    EXPECT_TRUE(Sess()->LAInventory->HasThisLA(shown.front()));
    // Ending the encounter takes a few frames, so the dialog is checked only after stepping.
    StepFrames(2);
    EXPECT_FALSE(Open());

    // One artifact by key: with "false" no give-up and taking ends the encounter; otherwise
    // giving up ends it with nothing.
    Own(0);
    // Whichever artifact comes first in the loader; the test depends on no particular one.
    const std::string one = GameAPPGlobal::LegendArtifactLoader->Dict().begin()->first;
    RunInDialog("LE_GetLAEnct", one + ";false");
    ASSERT_TRUE(Shown(list));
    EXPECT_FALSE(list->GOCancelBtn->activeSelf());
    // No Select before it: an offer of a single artifact can be confirmed as it stands. The swap
    // further down relies on the same.
    list->Confirm();
    EXPECT_TRUE(Sess()->LAInventory->HasThisLA(one));
    StepFrames(2);
    EXPECT_FALSE(Open());
    Own(0);
    RunInDialog("LE_GetLAEnct", one);
    ASSERT_TRUE(list->GOCancelBtn->activeSelf());
    list->CancelPick();
    StepFrames(2);
    EXPECT_FALSE(Sess()->LAInventory->HasThisLA(one));
    EXPECT_FALSE(Open());

    // A refresh never offers what is on show when it is asked.
    Own(0);
    RunInDialog("LE_GetRandomLAEnct", "2");
    ASSERT_TRUE(Shown(list));
    EXPECT_TRUE(list->GOCancelBtn->activeSelf());
    ASSERT_TRUE(list->refreshLAOut);
    // A copy, because the loop shows new offers on the same list without passing a refresh
    // function, and the function must remain callable.
    const UILAPickListCtrl::RefreshLA refresh = list->refreshLAOut;
    for (int round = 0; round < 5; ++round) {
        // Read before the refresh, which has to avoid what is on show at the moment it is asked.
        const auto before = Keys(list);
        const auto next = refresh();
        ASSERT_FALSE(next.empty());
        for (const LAPtr& la : next)
            EXPECT_EQ(std::count(before.begin(), before.end(), la->Key), 0) << la->Key << " re-offered";
        // Puts the refreshed offers on show, so the next round has a different set to avoid. The
        // callback is empty because nothing is picked here.
        list->ShowLAAwardsToPick(next, [](LAPtr) {});
    }
    list->CloseMe();
    StepFrames(2);

    // Removals offer what is owned, at most pickAmt; none owned, nothing.
    Own(2);
    RunInDialog("LE_RandomPickToRmvLA", "3");
    ASSERT_TRUE(Shown(list));
    // Three were asked for but only two are owned, so two are offered. Confirming one leaves a
    // single artifact.
    EXPECT_EQ(Keys(list).size(), 2u);
    // Compared with the translated key and not a fixed text, so the check holds in any language.
    EXPECT_EQ(list->TxtTitle->text, eng::Localization::Translate("ui_pickOneLAToRmv"));
    list->Select(list->LAToPickItems[0].Get());
    list->Confirm();
    EXPECT_EQ(Sess()->LAInventory->LAList.size(), 1u);
    EXPECT_TRUE(Open()) << "the encounter stays";
    Own(0);
    Fire("LE_RandomPickToRmvLA", "3");
    EXPECT_FALSE(Shown(list));

    // A cancelled removal gives nothing and leaves the dialog open.
    RunInDialog("LE_GetLAAfterRmvUpCardEnct", "");
    ASSERT_TRUE(Shown(C()->CardV3Remove.Get()));
    // Closing without confirming a card is what cancels the removal.
    C()->CardV3Remove->CloseMe();
    StepFrames(2);
    EXPECT_FALSE(Shown(list));
    EXPECT_TRUE(Sess()->LAInventory->LAList.empty());
    EXPECT_TRUE(Open());

    // The swap: one owned removed, the new one offered, taking it ends the encounter.
    Own(3);
    // The artifact to be gained must not be owned already, or taking it would prove nothing, so it
    // is taken out of the inventory in case Own picked it.
    const std::string newKey = "la_regenHPBeforeHardFight";
    Sess()->LAInventory->LAList.erase(
        std::remove_if(Sess()->LAInventory->LAList.begin(), Sess()->LAInventory->LAList.end(),
                       [&](const LAPtr& la) { return la->Key == newKey; }),
        Sess()->LAInventory->LAList.end());
    const size_t owned = Sess()->LAInventory->LAList.size();
    // The swap uses two lists: the removal has one of its own, and the usual pick list opens once
    // the removal is confirmed.
    UILAPickListCtrl* removal = C()->LARemovePickListCtrl.Get();
    ASSERT_NE(removal, nullptr);
    RunInDialog("LE_RandomPickToRmvLAAndGetNew", "3;" + newKey);
    ASSERT_TRUE(Shown(removal));
    ASSERT_EQ(Keys(removal).size(), 3u);
    const std::string gone = Keys(removal).front();
    removal->Select(removal->LAToPickItems[0].Get());
    removal->Confirm();
    EXPECT_FALSE(Sess()->LAInventory->HasThisLA(gone));
    ASSERT_TRUE(Shown(list));
    EXPECT_EQ(Keys(list), std::vector<std::string>{newKey});
    EXPECT_EQ(list->TxtTitle->text, eng::Localization::Translate("ui_confirmOneLA"));
    EXPECT_TRUE(Open());
    list->Confirm();
    EXPECT_TRUE(Sess()->LAInventory->HasThisLA(newKey));
    // One went and one came, so the number owned is the same as before.
    EXPECT_EQ(Sess()->LAInventory->LAList.size(), owned);
    StepFrames(2);
    EXPECT_FALSE(Open());

    // Bad input: one line, nothing offered.
    for (const auto& [cls, param] : std::vector<std::pair<std::string, std::string>>{
             {"LE_RandomPickToRmvLAAndGetNew", "3"}, {"LE_RandomPickToRmvLAAndGetNew", "3;la_noSuchArtifact"},
             {"LE_GetLAEnct", "la_noSuchArtifact"}}) {
        // The rows cover a missing second field and an unknown key for both effects. Each must log
        // exactly one error and open neither list.
        LogCapture log(eng::LogLevel::Error);
        Fire(cls, param);
        EXPECT_EQ(log.Texts(eng::LogLevel::Error).size(), 1u) << cls << " " << param;
        EXPECT_FALSE(Shown(list) || Shown(removal)) << cls << " " << param;
    }
}

TEST_F(RunFlowEffectsTest, DeckRemovalsDownLevelAndTheStallsRemoval) {
    // Starting deck, cards left and cards burnt. LE_RandomRmvCards stops once fewer than six cards
    // are left: of three asked, 7 goes to 6 and then 5, and the third is refused. The forced kinds
    // go lower but leave the last card: ten asked of four burns three.
    const struct {
        const char* cls;
        const char* param;
        size_t deck, left, burns;
    } removals[] = {{"LE_RandomRmvCards", "3", 7, 5, 2},
                    {"LE_RandomRmvCardsForce", "10", 4, 1, 3},
                    {"LE_RandomRmvCardsForceX", "2", 1, 1, 0},
                    {"LE_RandomRmvCards", "1", 1, 1, 0}};
    for (const auto& r : removals) {
        DeckOf(r.deck);
        // Hidden before each row, so that a panel still open from the previous row is not counted
        // as this row's burns. A row expecting zero depends on it.
        C()->CardV3DestroyAnimCtrl->gameObject()->SetActive(false);
        StepFrames(1);
        Fire(r.cls, r.param);
        StepFrames(1);
        EXPECT_EQ(Deck()->allCards.size(), r.left) << r.cls << " " << r.param;
        EXPECT_EQ(Shown(C()->CardV3DestroyAnimCtrl.Get()) ? Burns() : 0u, r.burns) << r.cls << " " << r.param;
    }

    DeckOf(3);
    Fire("LE_RandomPickToRmvCard", "3");
    UICardV3OnePickCtrl* pick = C()->CardV3OnePickCtrl.Get();
    ASSERT_TRUE(Shown(pick));
    // Three cards are asked from a deck of three, yet only two are offered.
    EXPECT_EQ(pick->showCardList.size(), 2u);
    EXPECT_FALSE(pick->GOCancelBtn->activeSelf() || pick->GOReturnBtn->activeSelf());
    pick->CloseMe();

    // A must-draw-first upgraded card goes back to its base with the tag.
    DeckOf(6);
    CardPtr up;
    // Takes the first card that can be upgraded; the !up test keeps later ones from replacing it.
    for (const CardPtr& c : Deck()->allCards)
        if (!up && CardBackpackV3::CanUpgrade(c.get())) up = c;
    ASSERT_TRUE(up);
    // The upgrade comes before the mark, because RuntimeThings is dereferenced on the next line
    // and must exist by then.
    up->RunUpgrade();
    up->RuntimeThings->MarkAsMustDrawFirst = true;
    Fire("LE_RandomDownCardsEcnt", "");
    EXPECT_TRUE(Shown(C()->CardV3DownLevelPreview.Get()));
    // The size stays at six because the card is replaced, not removed. The count below compares
    // pointers, so the upgraded object itself must be gone while its base version stands at the
    // back of the deck.
    ASSERT_EQ(Deck()->allCards.size(), 6u);
    EXPECT_EQ(std::count(Deck()->allCards.begin(), Deck()->allCards.end(), up), 0);
    const CardPtr base = Deck()->allCards.back();
    EXPECT_EQ(base->Base.LocNameKey, up->Base.LocNameKey);
    // A card without RuntimeThings counts as level 0 here, though the next line requires them for
    // the carried mark.
    EXPECT_EQ(base->RuntimeThings ? base->RuntimeThings->UpgradeLv : 0, 0);
    EXPECT_TRUE(base->RuntimeThings && base->RuntimeThings->MarkAsMustDrawFirst);
    bool tagged = false;
    for (const auto& tip : base->Base.KeyTips) tagged = tagged || tip.Key == "ui_tag_firstDraw";
    EXPECT_TRUE(tagged);
    C()->CardV3DownLevelPreview->CloseMe();

    // "false" keeps the dialog open after the removal.
    DeckOf(8);
    RunInDialog("LE_OpenRemoveCardLayerEnct", "false");
    UICardV3Remove* remove = C()->CardV3Remove.Get();
    ASSERT_TRUE(Shown(remove));
    remove->OnConfirmRemove(Deck()->allCards.front());
    StepFrames(2);
    EXPECT_EQ(Deck()->allCards.size(), 7u);
    EXPECT_TRUE(Open());

    // The stall: a fake ware; too few orbs open nothing; a refused removal charges nothing.
    auto* stallGO = eng::GameObject::Create("FakeStall", C()->gameObject());
    auto* stall = stallGO->AddComponent<UISoulOrbCSCtrl>();
    // Both wares are created under this object, which is where the stall is told to look for its
    // items.
    stall->CSItemParent = stallGO;
    auto* other = eng::GameObject::Create("Other", stallGO)->AddComponent<UISoulOrbCSItem>();
    // A ware with another effect, created first, so that marking simply the first ware as sold
    // would be noticed.
    other->LogicEffectConf.ClassName = "LE_SessHP";
    auto* ware = eng::GameObject::Create("Removal", stallGO)->AddComponent<UISoulOrbCSItem>();
    ware->LogicEffectConf.ClassName = "LE_OpenRemoveCardLayerCS";
    // The tests fire the effect and never tap the ware, so both the charge and the sold mark must
    // come from the effect itself.
    ware->IsCostAndSoldInLE = true;
    C()->SoulOrbCSCtrl = stall;
    GameProfileData* profile = Profile();
    // Below the price of 24, so the removal panel must not open at all.
    profile->SoulOrbsAmt = 10;
    Fire("LE_OpenRemoveCardLayerCS", "24");
    EXPECT_FALSE(Shown(remove)) << "too few orbs";
    profile->SoulOrbsAmt = 30;
    // A deck of five refuses the removal, and the price is due only once a card has really left.
    DeckOf(5);
    Fire("LE_OpenRemoveCardLayerCS", "24");
    ASSERT_TRUE(Shown(remove));
    EXPECT_TRUE(remove->GOCancelBtn->activeSelf());
    remove->OnConfirmRemove(Deck()->allCards.front());
    EXPECT_EQ(Deck()->allCards.size(), 5u);
    EXPECT_EQ(profile->SoulOrbsAmt, 30) << "the card stayed: nothing paid";
    EXPECT_FALSE(ware->SoldOut());
    DeckOf(7);
    Fire("LE_OpenRemoveCardLayerCS", "24");
    remove->OnConfirmRemove(Deck()->allCards.front());
    EXPECT_EQ(Deck()->allCards.size(), 6u);
    // The price was 24, so 30 - 24 = 6. The refused attempt before it took nothing.
    EXPECT_EQ(profile->SoulOrbsAmt, 6);
    EXPECT_TRUE(ware->SoldOut());
    EXPECT_FALSE(other->SoldOut());
    // The canvas outlives this block, so it must not keep pointing at the fake stall.
    C()->SoulOrbCSCtrl = nullptr;
}

TEST_F(RunFlowEffectsTest, ItemsGivenStopAtTheFirstWithoutASlotAndRemovalsTakeOne) {
    ItemV3Backpack* bp = Slots();
    // Two slots are needed by FillSlotsBut(2) and by the comparison of the last two slots, where n
    // - 2 would otherwise wrap.
    ASSERT_GE(bp->ItemSlots.size(), 2u);
    UIItemRmvSelection* view = C()->ItemRmvSelection.Get();
    FillSlotsBut(1);
    const size_t alerts = Alerts();
    // Three items for one free slot: the first is stored with an alert, the second opens the
    // replace view, and there the giving stops.
    RunInDialog("LE_GetRandomItem", "3");
    ASSERT_EQ(bp->GetFreeSlotIdx(), -1);
    // FillSlotsBut leaves the last slot free, so the item just given has to be there.
    const auto first = bp->ItemSlots.back();
    ASSERT_TRUE(first);
    EXPECT_EQ(Alerts(), alerts + 1);
    EXPECT_NE(LastAlert().find(eng::Localization::Translate(first->Key)), std::string::npos) << LastAlert();
    ASSERT_TRUE(Shown(view));
    ASSERT_TRUE(view->NewItemSlot && view->NewItemSlot->ItemInSlot);
    EXPECT_NE(view->NewItemSlot->ItemInSlot->ItemDefine->Key, first->Key);
    EXPECT_EQ(Alerts(), alerts + 1) << "the third is never offered";
    view->CloseMe();

    FillSlotsBut(2);
    Fire("LE_FillFreeItemSlots", "");
    ASSERT_EQ(bp->GetFreeSlotIdx(), -1);
    const size_t n = bp->ItemSlots.size();
    // The last two slots were the free ones, and the items drawn for them must differ.
    EXPECT_NE(bp->ItemSlots[n - 1]->Key, bp->ItemSlots[n - 2]->Key);

    FillSlotsBut(0);
    // Only one slot is emptied, although the parameter is 3.
    Fire("LE_RandomItemRmv", "3");
    EXPECT_EQ(bp->GetAllFreeSlotIdxes().size(), 1u);
    // Every slot held this item, so the name in the alert is known whichever slot was emptied.
    EXPECT_NE(LastAlert().find(eng::Localization::Translate("item_hpRegen")), std::string::npos) << LastAlert();

    // After the removal the second item's encounter replaces the dialog's.
    AddEncounter("ecnt_test_after", {Option("after_a"), Option("after_b"), Option("after_c")});
    RunInDialog("LE_SelectAndRmvItem", "false;ecnt_test_after");
    ASSERT_TRUE(Shown(view));
    EXPECT_FALSE(view->GOBtnCancel->activeSelf());
    ItemV3Backpack::ItemPtr removed;
    // Ends with the item of the last filled slot.
    for (auto& item : bp->ItemSlots)
        if (item) removed = item;
    view->ConfirmRmvThisItem(removed);
    StepFrames(2);
    EXPECT_TRUE(Open());
    // The dialog opened by RunInDialog had one option, so three rows starting with after_a show
    // that the new encounter took its place.
    EXPECT_EQ(Dialog()->AllOptions.size(), 3u);
    EXPECT_EQ(Row(0)->Data.OptionKey, "after_a");

    // With every slot full, cancelling the replace view still ends the encounter.
    FillSlotsBut(0);
    RunInDialog("LE_GetItemEnctWithClose", "item_restMap");
    ASSERT_TRUE(Shown(view));
    view->CloseMe();
    StepFrames(2);
    EXPECT_FALSE(Open());
    EXPECT_EQ(bp->GetFreeSlotIdx(), -1);

    LogCapture log(eng::LogLevel::Error);
    FillSlotsBut(1);
    Fire("LE_GetItemEnct", "item_noSuchItem");
    EXPECT_EQ(log.Texts(eng::LogLevel::Error).size(), 1u);
    EXPECT_EQ(bp->GetAllFreeSlotIdxes().size(), 1u);
}

TEST_F(RunFlowEffectsTest, NodeRevealsAndTheStepNode) {
    std::vector<PathMapV3Node*> nodes = Map()->GetAllValidNodesList();
    // Hides the whole map first, so that a node seen later was revealed by an effect and not
    // visible from the start.
    for (PathMapV3Node* n : nodes) n->SetVisible(false);
    Fire("LE_ShowInvisiblePMNStart", "0");
    for (PathMapV3Node* n : nodes) EXPECT_EQ(n->IsVisible, n->Data->DistanceFromStart == 0) << n->Data->DistanceFromStart;

    size_t rests = 0;
    for (PathMapV3Node* n : nodes) rests += n->Data->ClassName() == "PMN_Rest";
    // Without a rest node on the map the checks on what the item reveals would pass without
    // testing anything.
    ASSERT_GT(rests, 0u);
    // The map item used from the backpack outside a fight.
    FillSlotsBut(Slots()->ItemSlots.size());
    auto map = GameAPPGlobal::ItemV3Loader->GetDefine("item_restMap", true);
    ASSERT_TRUE(Slots()->AddItemToFreeSlot(map, false));
    auto* widget = eng::GameObject::Create("MapItem", C()->gameObject())->AddComponent<UIBackpackItem>();
    // The widget gets the same item object that lies in the slot, as using it has to empty that
    // slot.
    widget->item = map;
    widget->RunUseAndRemoveThisItem();
    EXPECT_EQ(Slots()->GetAllFreeSlotIdxes().size(), Slots()->ItemSlots.size()) << "used up";
    // Revealing adds to what is visible: the start nodes shown earlier stay visible, and no other
    // kind appears.
    for (PathMapV3Node* n : nodes)
        EXPECT_EQ(n->IsVisible, n->Data->ClassName() == "PMN_Rest" || n->Data->DistanceFromStart == 0)
            << n->Data->ClassName() << " at " << n->Data->DistanceFromStart;
    // A kind that takes the unknown icon has it cleared, hidden or not.
    size_t events = 0;
    for (PathMapV3Node* n : nodes)
        if (n->Data->ClassName() == "PMN_Event") {
            n->Data->SetIconAsUnknown(true);
            // Shows every second event node beforehand, so the effect meets both hidden and
            // visible nodes with the unknown icon.
            if (events++ % 2 == 0) n->SetVisible(true);
        }
    ASSERT_GT(events, 0u);
    Fire("LE_ShowPMN", "PMN_Event");
    for (PathMapV3Node* n : nodes)
        if (n->Data->ClassName() == "PMN_Event") {
            EXPECT_TRUE(n->IsVisible);
            EXPECT_FALSE(n->Data->IconAsUnknown());
            EXPECT_EQ(n->Data->GetIconPath(), "Sprites/PathMapV3/PMN_Event");
        }

    // The step node: without the earlier map one line; with it, the current node's phase.
    ObjectMaker::Register<StepNode, SNTestNode>("SNTestNode");
    // The log is static and would keep the calls of an earlier run in the same process.
    SNTestNode::calls.clear();
    {
        LogCapture log(eng::LogLevel::Warning);
        Fire("LE_RunStepNode", "SNTestNode");
        EXPECT_EQ(log.Count("LE_RunStepNode"), 1);
        EXPECT_TRUE(SNTestNode::calls.empty());
    }
    auto* earlier = eng::GameObject::Create("EarlierMap", Run()->gameObject())->AddComponent<PathMapCtrl>();
    earlier->CurrNode = std::make_shared<StepNode>();
    // An arbitrary phase that must turn up in the log, proving that the new node takes it from the
    // current node of the map.
    earlier->CurrNode->PhaseNo = 4;
    Run()->PathMap = earlier;
    Fire("LE_RunStepNode", "SNTestNode");
    Fire("LE_RunStepNode", "SNNoSuchNode");
    // GenNodeData has to run before EnterNodeDo, both with phase 4 already set. The unknown class
    // adds no call.
    EXPECT_EQ(SNTestNode::calls, (std::vector<std::string>{"gen 4", "enter 4"}));
    // Takes the test's map off the run again, so nothing after this depends on it.
    Run()->PathMap = nullptr;
}

TEST_F(RunFlowEffectsTest, ALossThatEmptiesTheFightingPlayerKillsItAndTheGameOverOpensOnce) {
    StageCtrl* stage = EnterFight(EStageType::Normal, "Normal");
    ASSERT_NE(stage, nullptr);
    auto* player = dynamic_cast<Creature*>(stage->PlayerRuntime.Get());
    ASSERT_NE(player, nullptr);
    Sess()->UsableResetAmt = 0;  // no retry asked
    // The loss exceeds the fighter's HP and the run's HP together by 5, so neither can survive it.
    // With 50 in each the parameter would be "-105".
    Fire("LE_SessHP", std::to_string(-(player->HPCurr + Sess()->PlayerCurrHP + 5)));
    EXPECT_FALSE(Shown(C()->PanelGameOver.Get())) << "the run's HP opens no game over in a fight";
    EXPECT_TRUE(player->HasDead());
    // The fight and the player can be destroyed during the steps below. These references can be
    // tested for that, where the raw pointers would dangle.
    const eng::Ref<StageCtrl> fight(stage);
    const eng::Ref<Creature> body(player);
    int opened = 0;
    bool was = false, ended = false, died = false;
    // Up to 150 seconds of game time, with no early exit, so that a second opening of the panel
    // would be noticed too.
    for (int i = 0; i < 3000; ++i) {
        eng::Engine::Step(0.05f);
        // Latched, because the stage may be gone by the time the loop ends. The reference is
        // tested first for the same reason.
        ended = ended || (fight && fight->hasStageEnd);
        died = died || !body;
        const bool now = Shown(C()->PanelGameOver.Get());
        // Counts changes from hidden to shown, so a panel that stays open for many steps counts
        // once.
        if (now && !was) ++opened;
        was = now;
    }
    EXPECT_TRUE(ended) << "the fight ends as lost";
    EXPECT_TRUE(died) << "the player died";
    EXPECT_EQ(opened, 1) << "the game-over panel opens once";
}

// The shipped options that reach the gift, the artifact offer and the money award, chosen by a
// tap in their own encounter: each takes its price and opens or gives what it says.
struct ShippedOption {
    const char* encounter;
    const char* option;
    // hpLost is a positive amount to subtract, while moneyChange carries its own sign.
    int hpLost, moneyChange;
    enum Opens { Cards, Artifacts, Nothing } opens;
};

// WithParamInterface adds the parameter to an existing fixture, so SetUp and all the helpers above
// stay available.
class ShippedOptionTest : public RunFlowEffectsTest, public ::testing::WithParamInterface<ShippedOption> {};

TEST_P(ShippedOptionTest, ATapTakesItsPriceAndGivesWhatItSays) {
    const ShippedOption& c = GetParam();
    GameSessionData* s = Sess();
    // Enough HP and money to pay any price in the table, with a maximum equal to the current HP.
    s->PlayerMaxHP = s->PlayerCurrHP = 60;
    s->Money = 100;
    Own(0);
    // Seeded before the encounter opens, so that whatever it draws from then on repeats.
    eng::Random::InitState(7);
    auto enc = GameAPPGlobal::EncounterLoader->GetByKey(c.encounter);
    ASSERT_TRUE(enc);
    UIPanelEventDialog::ShowOnCanvas(*enc, enc->EnctrCardToShow, [] {});
    ASSERT_TRUE(Open());
    UIEventDialogOption* row = nullptr;
    // Found by key and not by position, so the order of the rows does not matter.
    for (auto& r : Dialog()->AllOptions)
        if (r && r->Data.OptionKey == c.option) row = r.Get();
    ASSERT_NE(row, nullptr);
    // An option that cannot be chosen would make the checks after the tap fail for a misleading
    // reason.
    ASSERT_TRUE(row->IsValid());
    UiClickOrTap(row->gameObject(), true);
    StepFrames(3);
    // For the shrine this is 60 - 14 = 46 HP with the money still at 100; for the first gambler,
    // 60 HP and 100 - 30 = 70 money.
    EXPECT_EQ(s->PlayerCurrHP, 60 - c.hpLost);
    EXPECT_EQ(s->Money, 100 + c.moneyChange);
    UIMultiCardV3Confirm* multi = C()->MultiCardV3Confirm.Get();
    UILAPickListCtrl* list = C()->LAPickListCtrl.Get();
    // Both panels are checked in every case, so the row marked Nothing requires that neither is
    // open.
    EXPECT_EQ(Shown(multi), c.opens == ShippedOption::Cards);
    EXPECT_EQ(Shown(list), c.opens == ShippedOption::Artifacts);
    if (c.opens == ShippedOption::Cards) {
        ASSERT_EQ(multi->ShownCards().size(), 2u);
        // Taken before the confirmation, which is what adds the two cards to the deck.
        const size_t deck = Deck()->allCards.size();
        Tap(multi->gameObject()->Find("GOWithConfirm/BtnConfirm"));
        StepFrames(3);
        EXPECT_EQ(Deck()->allCards.size(), deck + 2);
    } else if (c.opens == ShippedOption::Artifacts) {
        const auto keys = Keys(list);
        ASSERT_EQ(keys.size(), 2u);
        list->Select(list->LAToPickItems[0].Get());
        list->Confirm();
        StepFrames(3);
        EXPECT_TRUE(Sess()->LAInventory->HasThisLA(keys.front()));
    }
}

// One row for each kind of outcome. The encounter key serves as the test's name, so it must be
// unique among the rows and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(GiftArtifactAndMoney, ShippedOptionTest,
                         ::testing::Values(ShippedOption{"ecnt_c1_gambler", "ecnt_c1_gambler_op3", 0, -30, ShippedOption::Cards},
                                           ShippedOption{"ecnt_c2_shrine", "ecnt_c2_shrine_op3", 14, 0, ShippedOption::Artifacts},
                                           ShippedOption{"ecnt_c3_gambler", "ecnt_c3_gambler_op3", 8, 60, ShippedOption::Nothing}),
                         [](const auto& info) { return std::string(info.param.encounter); });

}  // namespace
