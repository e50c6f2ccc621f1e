/*
 * Pins down how definitions are read from a list and how a manager gives, merges, counts down,
 * filters and removes states. Most tests build definitions in C++, pass them through Make, which
 * writes and loads them as a list, and then compare three records: the held states, the changes
 * the manager reported and the dealer's calls. Three suite names stand for the one fixture, so
 * they share its set-up. Lists are cached by path and Make writes to the same path each time, so a
 * test that calls it again must clear the resource cache first.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/services/Localization.h"
#include "game/holding_states/HSDefine_ListConf.h"
#include "game/holding_states/HSTestSupport.h"
#include "support/LogCapture.h"

namespace {
using HSDefineTest = HSFixture;
using HSStateTest = HSFixture;
using HSMgrTest = HSFixture;
using EVal = HoldingStateInfo_EffectValue::EDealOnDuplicateEffectValue;
using ECd = HoldingStateInfo_LastedMode::EDealOnDuplicateCountdown;
using ETrend = HoldingStateInfo_Base::ETrend;
using EOp = HoldingStateMgr::EStateOp;

// This helper and the two after it take a definition by value and return the changed copy, so they
// can be nested inside the list handed to Make.
HoldingStateDefine WithTrend(HoldingStateDefine d, ETrend t) {
    d.InfoBase.Trend = t;
    return d;
}
HoldingStateDefine Kills(HoldingStateDefine d, std::vector<std::string> keys) {
    d.ConflictionConf.emplace();
    d.ConflictionConf->KillList = std::move(keys);
    return d;
}
// Sets the key alone and leaves the lasted mode at Holding, because the key is what makes a state
// count down.
HoldingStateDefine CountsOn(HoldingStateDefine d, const std::string& key) {
    d.InfoLastedMode.CountdownIntTriggerKey = key;
    return d;
}
}  // namespace

// Checks the defaults twice: on a plain object, and on one read from a list that gives nothing but
// the key. The reader must leave absent fields at their defaults and not create the optional
// blocks.
TEST_F(HSDefineTest, ANewDefinitionHoldsTheDefaults) {
    HoldingStateDefine d;
    EXPECT_EQ(d.InfoBase.NameKey, "");
    EXPECT_FALSE(d.InfoBase.IsAbstractLogic);
    EXPECT_TRUE(d.InfoBase.ShouldShowIcon);
    EXPECT_EQ(d.InfoBase.Trend, ETrend::Neutral);
    EXPECT_EQ(d.InfoBase.DuplicateStrategy, HoldingStateInfo_Base::EDuplicateStrategy::NoDuplication);
    EXPECT_EQ(d.InfoEffectValue.DefaultEffectVal, 0);
    EXPECT_EQ(d.InfoEffectValue.EffectValDispTmplt, "{{v}}");
    EXPECT_FALSE(d.InfoEffectValue.UseCountdownIntAsEffectVal);
    EXPECT_FALSE(d.InfoEffectValue.AlwaysShowOnHead);
    EXPECT_EQ(d.InfoEffectValue.DealOnDuplicateEffectValue, EVal::Replace);
    EXPECT_EQ(d.InfoEffectValue.DupEffValConst, 1);
    EXPECT_EQ(d.InfoLastedMode.LastedMode, HoldingStateInfo_LastedMode::ELastedMode::Holding);
    EXPECT_EQ(d.InfoLastedMode.CountdownIntTriggerKey, "");
    EXPECT_TRUE(d.InfoLastedMode.ShouldShowCountdownInt);
    EXPECT_FALSE(d.InfoLastedMode.IsTriggerCountdownForClean);
    EXPECT_EQ(d.InfoLastedMode.CountdownDispPrefix, "L");
    EXPECT_EQ(d.InfoLastedMode.DealOnDuplicateCountdown, ECd::Addition);
    EXPECT_EQ(d.InfoLastedMode.DupCountdownConst, 1);
    EXPECT_FALSE(d.InfoEventDealer || d.InStageAudiovisual || d.ConflictionConf);
    // The same defaults when a list gives only the key.
    WriteAsset("Conf_HoldingStates/Bare", R"({"DefineList": [{"InfoBase": {"NameKey": "hs_bare"}}]})");
    auto list = HSDefine_ListConf::LoadByPath("Conf_HoldingStates/Bare");
    ASSERT_TRUE(list);
    auto bare = list->GetHSByKey("hs_bare");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->InfoLastedMode.CountdownDispPrefix, "L");
    EXPECT_EQ(bare->InfoEffectValue.DupEffValConst, 1);
    EXPECT_FALSE(bare->InfoEventDealer);
}

TEST_F(HSDefineTest, OneObjectPerKeyCarryingTheListsIconFolder) {
    auto d = Def("hs_a");
    // A folder set on the definition itself is overwritten by the list's on loading: "Elsewhere/"
    // becomes "Icons/Act/", and the icon path is that folder followed by the key.
    d.InfoBase.IconDir = "Elsewhere/";
    auto& m = Make({d, Def("hs_b")}, "Icons/Act/");
    auto first = m.GetJustHSDefine("hs_a");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->InfoBase.IconDir, "Icons/Act/");
    // Pointer equality matters here: held states refer to the same definition object the list
    // hands out, not to a copy.
    EXPECT_EQ(m.GetJustHSDefine("hs_a"), first);
    EXPECT_EQ(m.defineConf, HSDefine_ListConf::LoadByPath("Conf_HoldingStates/T"));  // one asset per path
    EXPECT_EQ(m.GetJustHSDefine("HS_A"), nullptr);                                   // exact case
    EXPECT_EQ(m.GetJustHSDefine(""), nullptr);
    Give("hs_a");
    EXPECT_EQ(m.GetHSByKey("hs_a")->Define, first);
    EXPECT_EQ(m.GetHSByKey("hs_a")->GetIconPath(), "Icons/Act/hs_a");
}

TEST_F(HSDefineTest, BadListsLoadWhatTheyCanAndSayWhatTheySkipped) {
    LogCapture log;
    // Four entries, each with one flaw: a trend out of range, no key, a key already used, and a
    // countdown rule out of range. A bad enum value costs that field, which falls back to its
    // default; a missing or repeated key costs the entry. Two definitions are left.
    WriteAsset("Conf_HoldingStates/Bad", R"({"IconDir": "I/", "DefineList": [
        {"InfoBase": {"NameKey": "hs_one", "Trend": 7}, "InfoEffectValue": {"DefaultEffectVal": 2}},
        {"InfoBase": {"Trend": 1}},
        {"InfoBase": {"NameKey": "hs_one"}, "InfoEffectValue": {"DefaultEffectVal": 9}},
        {"InfoBase": {"NameKey": "hs_two"}, "InfoLastedMode": {"DealOnDuplicateCountdown": 4}}]})");
    auto list = HSDefine_ListConf::LoadByPath("Conf_HoldingStates/Bad");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->DefineList.size(), 2u);
    auto one = list->GetHSByKey("hs_one");
    EXPECT_EQ(one->InfoEffectValue.DefaultEffectVal, 2);  // the first wins
    EXPECT_EQ(one->InfoBase.Trend, ETrend::Neutral);      // 7 is no trend
    EXPECT_EQ(list->GetHSByKey("hs_two")->InfoLastedMode.DealOnDuplicateCountdown, ECd::Addition);
    EXPECT_EQ(log.Count("without NameKey"), 1);
    EXPECT_EQ(log.Count("\"hs_one\" defined again"), 1);
    EXPECT_EQ(log.Count("Trend"), 1);
    EXPECT_EQ(log.Count("DealOnDuplicateCountdown"), 1);
    // One warning for each flaw and no more, so the total also catches a warning that the four
    // searches above would not match.
    EXPECT_EQ(log.Texts(eng::LogLevel::Warning).size(), 4u) << log.Joined();
    EXPECT_TRUE(log.Texts(eng::LogLevel::Error).empty());
}

TEST_F(HSMgrTest, AManagerWithoutItsListSaysSoOnceAndIgnoresEveryRequest) {
    LogCapture log;
    // Built directly and not through Make, since no list may exist at this path. The one error
    // comes from the constructor.
    HoldingStateMgr m(&owner, "Conf_HoldingStates/Missing");
    EXPECT_EQ(log.Texts(eng::LogLevel::Error).size(), 1u);
    EXPECT_EQ(log.Count("Conf_HoldingStates/Missing"), 1);
    EXPECT_FALSE(m.defineConf);
    m.AddState(nullptr, "hs_a", 3, 2);
    // The overload that takes a finished state must refuse as well, even though this state brings
    // its own definition and would need no lookup.
    auto prepared = std::make_shared<HoldingState>();
    prepared->Define = std::make_shared<HoldingStateDefine>(Def("hs_a"));
    m.AddState(prepared);
    EXPECT_TRUE(m.HSList().empty());
    EXPECT_FALSE(m.RemoveAllHSByKey("hs_a"));
    EXPECT_EQ(m.GetJustHSDefine("hs_a"), nullptr);
    m.TriggerOutAll("Tick");
    m.DoAllIntCountdown("Tick");
    m.ForceCleanAll(true);
    // Still the one error from construction: the requests in between are dropped without logging
    // again.
    EXPECT_EQ(log.Texts(eng::LogLevel::Error).size(), 1u);
}

TEST_F(HSStateTest, ValuesDisplaysAndCountdownsOfOneState) {
    auto fromCountdown = Def("hs_cd");
    // The effective value and its display follow the countdown, 3, while the stored value keeps
    // the 9 it was given.
    fromCountdown.InfoEffectValue.UseCountdownIntAsEffectVal = true;
    auto tmpl = Def("hs_t");
    tmpl.InfoEffectValue.EffectValDispTmplt = "x{{v}}y{{v}}";
    auto plain = Def("hs_p");
    plain.InfoEffectValue.EffectValDispTmplt = "flat";
    auto clean = CountsOn(Def("hs_clean"), "Step");
    // With this flag, one matching step clears the whole countdown: 5 goes straight to 0 instead
    // of 4.
    clean.InfoLastedMode.IsTriggerCountdownForClean = true;
    auto& m = Make({fromCountdown, tmpl, plain, clean, Def("hs_none", true), Def("hs_v")});
    Give("hs_cd", 9, 3);
    Give("hs_t", 12);
    Give("hs_p", 12);
    Give("hs_clean", 1, 5);
    Give("hs_v", 12);
    auto cd = m.GetHSByKey("hs_cd");
    EXPECT_EQ(cd->GetEffectValue(), 3);
    EXPECT_EQ(cd->RuntimeEffectValue, 9);
    EXPECT_EQ(cd->GetEffectValDisp(), "3");
    EXPECT_EQ(m.GetHSByKey("hs_v")->GetEffectValDisp(), "12");
    EXPECT_EQ(m.GetHSByKey("hs_t")->GetEffectValDisp(), "x12y12");
    EXPECT_EQ(m.GetHSByKey("hs_p")->GetEffectValDisp(), "flat");
    auto cl = m.GetHSByKey("hs_clean");
    // A key that differs in case is no match: the call returns false and the countdown stays at 5.
    EXPECT_FALSE(cl->DoCountdownInt("step"));  // keys are exact
    EXPECT_EQ(cl->GetCountdownInt(), 5);
    EXPECT_TRUE(cl->DoCountdownInt("Step"));
    EXPECT_EQ(cl->GetCountdownInt(), 0);
    EXPECT_FALSE(m.GetHSByKey("hs_v")->OnTriggerRun("Tick"));  // no dealer
    EXPECT_FALSE(m.GetHSByKey("hs_v")->HasOwnerDead());        // not a hittable owner
}

TEST_F(HSStateTest, TheCountdownKeyNotTheLastedModeDecidesWhetherAStateCountsDown) {
    // The two states are set up crosswise: one has the countdown mode but no key, the other a key
    // but the default Holding mode. Both start at 1, so a single step that counted would end them.
    auto modeOnly = Def("hs_modeOnly");
    modeOnly.InfoLastedMode.LastedMode = HoldingStateInfo_LastedMode::ELastedMode::CountdownInt;
    auto& m = Make({modeOnly, CountsOn(Def("hs_keyed"), "Step")});
    Give("hs_modeOnly", -1, 1);
    Give("hs_keyed", -1, 1);
    // "" is no countdown key either.
    for (const char* key : {"Step", "", "AfterMyTurn"}) m.DoAllIntCountdown(key);
    EXPECT_EQ(Keys(), std::vector<std::string>{"hs_modeOnly"});
    // The empty key was among those raised, and this state's own key is empty too. The two must
    // not be taken as a match, or its 1 would have gone.
    EXPECT_EQ(m.GetHSByKey("hs_modeOnly")->GetCountdownInt(), 1);
}

TEST_F(HSMgrTest, AGivenKeyFallsBackToTheDefaultValueAndNoCountdown) {
    auto d = Def("hs_a");
    d.InfoEffectValue.DefaultEffectVal = 6;
    auto& m = Make({d});
    std::vector<std::string> tags{"Floor_Water"};
    // A value of 0 counts as not given, so the default of 6 is used. A countdown of 0 has no such
    // default and is stored as 0.
    m.AddState(nullptr, "hs_a", 0, 0, tags);
    auto hs = m.GetHSByKey("hs_a");
    EXPECT_EQ(hs->RuntimeEffectValue, 6);
    EXPECT_EQ(hs->RuntimeCountdownInt, 0);
    EXPECT_EQ(hs->TagList, tags);
    EXPECT_EQ(hs->BelongToMgr, &m);
    EXPECT_EQ(hs->Owner.Get(), &owner);
    // An unknown key and an empty one are ignored, leaving the single state held.
    Give("hs_unknown", 3, 3);
    Give("", 3, 3);
    EXPECT_EQ(m.HSList().size(), 1u);
}

TEST_F(HSMgrTest, GivingAHeldKeyAgainMergesByTheValueRule) {
    struct Case {
        EVal rule;
        int expect;
    };
    // Held 3, newcomer 4: Replace takes 4, UseExistValue keeps 3, MaxOne takes the larger, 4,
    // Addition makes 7, and AddConst adds the definition's constant of 1 to the held 3, making 4.
    for (const Case& k : {Case{EVal::Replace, 4}, Case{EVal::UseExistValue, 3}, Case{EVal::MaxOne, 4},
                          Case{EVal::Addition, 7}, Case{EVal::AddConst, 4}}) {
        auto d = Def("hs_a", true);
        d.InfoEffectValue.DealOnDuplicateEffectValue = k.rule;
        d.InStageAudiovisual.emplace();
        d.InStageAudiovisual->OnEnableSound = "BuffDebuff/BuffComm";
        // Without this the second round would get the cached list of the first and test the wrong
        // rule. The records are cleared before Make drops the previous manager, so the exact
        // comparisons below also show that destroying a manager neither runs End steps nor reports
        // removals.
        eng::Resources::ClearCache();
        heard.clear();
        sounds.clear();
        HSTestDealer::calls.clear();
        auto& m = Make({d});
        Give("hs_a", 3);
        Give("hs_a", 4);
        ASSERT_EQ(m.HSList().size(), 1u);
        EXPECT_EQ(m.HSList()[0]->RuntimeEffectValue, k.expect) << int(k.rule);
        // A merge is reported as ValueChanged even under UseExistValue, where the value stays at
        // 3.
        EXPECT_EQ(heard,
                  (std::vector<std::pair<std::string, EOp>>{{"hs_a", EOp::NewState}, {"hs_a", EOp::ValueChanged}}));
        EXPECT_EQ(sounds.size(), 2u);  // once when gained, once when stacked
        // Both newcomers had their dealers made and parsed; only the held one hears the merge.
        EXPECT_EQ(HSTestDealer::calls, (std::vector<std::string>{"hs_a:ParseParam", "hs_a:Enable", "hs_a:ParseParam",
                                                                 "hs_a:Stacked", "hs_a:CountdownChange"}));
    }
}

TEST_F(HSMgrTest, CountdownMergesAndAReplacedMissingCountdownEndsAtTheNextStep) {
    struct Case {
        ECd rule;
        int second, expect;
    };
    // Held countdown 2: Replace by 5 gives 5, UseExistValue 2, Addition 7, AddConst 2 + 1 = 3. The
    // last two cases give no countdown, -1: Addition then adds nothing and keeps 2, while Replace
    // stores 0, not -1.
    for (const Case& k : {Case{ECd::Replace, 5, 5}, Case{ECd::UseExistValue, 5, 2}, Case{ECd::Addition, 5, 7},
                          Case{ECd::AddConst, 5, 3}, Case{ECd::Addition, -1, 2}, Case{ECd::Replace, -1, 0}}) {
        auto d = CountsOn(Def("hs_a"), "Step");
        d.InfoLastedMode.DealOnDuplicateCountdown = k.rule;
        eng::Resources::ClearCache();
        auto& m = Make({d});
        Give("hs_a", -1, 2);
        Give("hs_a", -1, k.second);
        ASSERT_EQ(m.HSList().size(), 1u);
        EXPECT_EQ(m.HSList()[0]->RuntimeCountdownInt, k.expect) << int(k.rule) << " " << k.second;
    }
    // The last case: countdown 0 is held until the next countdown step ends it.
    mgr->DoAllIntCountdown("Step");
    EXPECT_TRUE(mgr->HSList().empty());

    // Amounts from a damaged template add up to int's end and stop there, value and countdown.
    auto d = CountsOn(Def("hs_a", true), "Step");
    d.InfoLastedMode.DealOnDuplicateCountdown = ECd::Addition;
    d.InfoEffectValue.DealOnDuplicateEffectValue = EVal::Addition;
    eng::Resources::ClearCache();
    auto& m = Make({d});
    constexpr int kTop = std::numeric_limits<int>::max();
    // The sums must stop at int's maximum. Plain signed addition would overflow, which is
    // undefined and in practice tends to wrap to a negative value or countdown.
    Give("hs_a", kTop, kTop);
    Give("hs_a", 5, kTop);
    ASSERT_EQ(m.HSList().size(), 1u);
    EXPECT_EQ(m.HSList()[0]->RuntimeEffectValue, kTop);
    EXPECT_EQ(m.HSList()[0]->RuntimeCountdownInt, kTop);
}

TEST_F(HSMgrTest, IndependentStatesStandSideBySide) {
    auto d = Def("hs_a", true);
    // Under this strategy a repeated key is not merged: both states are enabled, reported as new
    // and ended on their own. Lookup by a single key returns the one given first, with value 1.
    d.InfoBase.DuplicateStrategy = HoldingStateInfo_Base::EDuplicateStrategy::Independent;
    auto& m = Make({d});
    Give("hs_a", 1);
    Give("hs_a", 2);
    ASSERT_EQ(m.HSList().size(), 2u);
    EXPECT_EQ(Calls("hs_a:Enable"), 2);
    EXPECT_EQ(m.GetHSByKey("hs_a")->RuntimeEffectValue, 1);
    auto all = m.GetAllHSByKey("hs_a");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->RuntimeEffectValue, 2);
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, EOp>>{{"hs_a", EOp::NewState}, {"hs_a", EOp::NewState}}));
    EXPECT_TRUE(m.RemoveAllHSByKey("hs_a"));
    EXPECT_EQ(Calls("hs_a:End"), 2);
    // The result tells whether something was removed, so a second call on the same key is false.
    EXPECT_FALSE(m.RemoveAllHSByKey("hs_a"));
}

TEST_F(HSMgrTest, LookupsByKeyFindTheFirstHeldStateOfExactlyThatKey) {
    auto a = Def("hs_a", true);
    a.InfoBase.DuplicateStrategy = HoldingStateInfo_Base::EDuplicateStrategy::Independent;
    auto& m = Make({a, Def("hs_ab", true)});
    // Held order is hs_ab, hs_a, hs_a. The longer key comes first, so a lookup that matched on the
    // beginning would return it for "hs_a".
    Give("hs_ab", 5);
    Give("hs_a", 1);
    Give("hs_a", 2);
    ASSERT_EQ(m.HSList().size(), 3u);
    const HoldingState* first = m.HSList()[1].get();
    // A key read from a longer text matches only its own characters, not a key it begins.
    const std::string text = "hs_a;hs_ab";
    // Views into the text: characters 0 to 3 are "hs_a", 0 to 2 are "hs_", and five from index 5
    // are "hs_ab". The first two are not followed by a terminator, so a lookup that treated them
    // as C strings would read on into the rest.
    const std::string_view keyA(text.data(), 4), prefix(text.data(), 3), keyAB(text.data() + 5, 5);
    EXPECT_EQ(m.FindHSByKey(keyA), first);
    EXPECT_EQ(m.GetHSByKey(keyA).get(), first);
    EXPECT_EQ(m.FindHSByKey(keyAB), m.HSList()[0].get());
    for (std::string_view none : {prefix, std::string_view{}, std::string_view("hs_c")}) {
        EXPECT_EQ(m.FindHSByKey(none), nullptr) << none;
        EXPECT_FALSE(m.GetHSByKey(none)) << none;
        EXPECT_FALSE(m.IsHoldingThisState(none)) << none;
    }
    // Asking holds nothing: the held states stay owned by the manager alone.
    EXPECT_TRUE(m.IsHoldingThisState("hs_a"));
    // A count of 1 shows that the lookups left no shared owner behind; the pointer returned by
    // GetHSByKey above was a temporary and is gone. The raw pointer in first does not keep the
    // state alive, so it must not be used after the removal below.
    EXPECT_EQ(m.HSList()[1].use_count(), 1);
    ASSERT_TRUE(m.RemoveAllHSByKey("hs_a"));
    EXPECT_FALSE(m.IsHoldingThisState("hs_a"));
    EXPECT_TRUE(m.IsHoldingThisState(keyAB));
}

TEST_F(HSMgrTest, KillListsRefuseAndRemoveAndTheVetoComesAfterThem) {
    auto& m = Make({Kills(Def("hs_guard"), {"hs_k"}), Def("hs_k", true), Kills(Def("hs_killer"), {"hs_k", "hs_x"}),
                    Def("hs_other")});
    // Kill lists work both ways: a held state refuses newcomers on its list, and a newcomer
    // removes held states on its own.
    Give("hs_guard");
    Give("hs_k");
    EXPECT_EQ(Keys(), std::vector<std::string>{"hs_guard"});  // the guard refuses it
    m.RemoveAllHSByKey("hs_guard");
    Give("hs_k");
    Give("hs_other");
    heard.clear();
    Give("hs_killer");
    EXPECT_EQ(Keys(), (std::vector<std::string>{"hs_other", "hs_killer"}));
    // The victim's removal is reported before the killer's arrival. The killer's other entry,
    // hs_x, is not held and has no effect.
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, EOp>>{{"hs_k", EOp::Removed}, {"hs_killer", EOp::NewState}}));
    EXPECT_EQ(Calls("hs_k:End"), 1);

    // A veto drops the newcomer, but what its kill list removed stays removed.
    m.RemoveAllHSByKey("hs_killer");
    Give("hs_k");
    int asked = 0;
    // Returning false drops the newcomer. The filter is set after hs_k was given, so the count of
    // 1 belongs to hs_killer alone: it is asked once per newcomer, and after the kill list has
    // done its work.
    m.OutNewStateFilter = [&asked](const std::shared_ptr<HoldingState>& hs) {
        ++asked;
        return hs->GetKey() != "hs_killer";
    };
    Give("hs_killer");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Keys(), std::vector<std::string>{"hs_other"});
}

TEST_F(HSMgrTest, ForcedReductionRemovesAtTheValueAndLeavesOneBelowIt) {
    auto& m = Make({Def("hs_a", true)});
    Give("hs_a", 5);
    heard.clear();
    // 5 - 4 leaves 1, so the state stays and reports a changed value. The next reduction of 1
    // reaches 0 and removes it, running its End step once.
    m.ForceReduceRuntimeEffectVal("hs_a", 4);
    EXPECT_EQ(m.GetHSByKey("hs_a")->RuntimeEffectValue, 1);
    EXPECT_EQ(heard.back(), (std::pair<std::string, EOp>{"hs_a", EOp::ValueChanged}));
    EXPECT_EQ(Calls("hs_a:CountdownChange"), 0);  // no dealer step on a forced value change
    m.ForceReduceRuntimeEffectVal("hs_a", 1);
    EXPECT_TRUE(m.HSList().empty());
    EXPECT_EQ(heard.back(), (std::pair<std::string, EOp>{"hs_a", EOp::Removed}));
    m.ForceReduceRuntimeEffectVal("hs_a", 1);  // nothing held: nothing happens
    EXPECT_EQ(Calls("hs_a:End"), 1);
}

TEST_F(HSMgrTest, TheDebuffFilterPurgesNegativesAndThenIgnoresThem) {
    auto& m = Make({WithTrend(Def("hs_n1"), ETrend::Negative), WithTrend(Def("hs_n2"), ETrend::Negative),
                    WithTrend(Def("hs_n3"), ETrend::Negative), WithTrend(Def("hs_buff"), ETrend::Positive),
                    Def("hs_neutral"), WithTrend(Def("hs_n4"), ETrend::Negative)});
    // Two negatives stand next to each other behind the buff, so a purge that skipped an entry
    // after erasing one would leave hs_n3 behind.
    for (const char* k : {"hs_n1", "hs_buff", "hs_n2", "hs_n3"}) Give(k);
    EXPECT_TRUE(m.IsAnyNegativeHS());
    EXPECT_EQ(m.GetAllNegativeHS().size(), 3u);
    heard.clear();
    m.SetDebuffFilter(true);
    EXPECT_EQ(Keys(), std::vector<std::string>{"hs_buff"});
    // The purge reports each removal, in the order the states were given.
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, EOp>>{
                         {"hs_n1", EOp::Removed}, {"hs_n2", EOp::Removed}, {"hs_n3", EOp::Removed}}));
    Give("hs_n4");
    // Neutral states pass while the debuff filter is on; it judges by trend, not by the absence of
    // a positive one.
    Give("hs_neutral");
    EXPECT_EQ(Keys(), (std::vector<std::string>{"hs_buff", "hs_neutral"}));
    m.SetDebuffFilter(false);
    // Switching the filter off lets new debuffs in again but brings none of the purged ones back.
    // The buff filter below mirrors this: it removes the held buff and then refuses it.
    Give("hs_n4");
    EXPECT_TRUE(m.IsHoldingThisState("hs_n4"));
    m.SetBuffFilter(true);
    EXPECT_FALSE(m.IsHoldingThisState("hs_buff"));
    Give("hs_buff");
    EXPECT_FALSE(m.IsHoldingThisState("hs_buff"));
}

TEST_F(HSMgrTest, CountdownsOfOneAndTwoOnTheirKey) {
    auto& m = Make({CountsOn(Def("hs_one", true), "Step"), CountsOn(Def("hs_two", true), "Step")});
    Give("hs_one", -1, 1);
    Give("hs_two", -1, 2);
    heard.clear();
    // One step takes hs_one from 1 to 0, which ends it, and hs_two from 2 to 1, which keeps it.
    // Listeners hear of the change to hs_two before the removal of hs_one, although hs_one was
    // given first.
    m.DoAllIntCountdown("Step");
    EXPECT_EQ(Keys(), std::vector<std::string>{"hs_two"});
    EXPECT_EQ(m.GetHSByKey("hs_two")->GetCountdownInt(), 1);
    EXPECT_EQ(Calls("hs_one:End"), 1);
    EXPECT_EQ(Calls("hs_two:CountdownChange"), 1);
    EXPECT_EQ(heard,
              (std::vector<std::pair<std::string, EOp>>{{"hs_two", EOp::ValueChanged}, {"hs_one", EOp::Removed}}));
    // Forced steps on the first state of the key.
    m.ForceAddHSCountdownInt("hs_two", 3);
    EXPECT_EQ(m.GetHSByKey("hs_two")->GetCountdownInt(), 4);
    // Forced changes need no trigger key: 1 + 3 = 4, then 4 - 3 = 1, and the plain forced step
    // takes the last 1 and removes the state.
    m.ForceAddHSCountdownInt("hs_two", -3);
    m.ForceSomeHSCountdownInt("hs_two");
    EXPECT_TRUE(m.HSList().empty());
}

TEST_F(HSMgrTest, ListenersHearEveryChangeInOrderAndCleaningTellsOnlyWhenAsked) {
    auto& m = Make({Def("hs_a", true), Def("hs_b", true)});
    std::vector<int> order;
    // The returned number is the handle for taking this listener off again. Listeners are called
    // in the order they were added, giving 2 and then 3.
    int second = m.AddOnOperateSomeStateOutDo([&order](auto&, EOp) { order.push_back(2); });
    m.AddOnOperateSomeStateOutDo([&order](auto&, EOp) { order.push_back(3); });
    Give("hs_a");
    EXPECT_EQ(order, (std::vector<int>{2, 3}));
    m.RemoveOnOperateSomeStateOutDo(second);
    Give("hs_b");
    heard.clear();
    // False silences the listeners, not the dealers: both End steps still run.
    m.ForceCleanAll(false);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Calls("hs_a:End") + Calls("hs_b:End"), 2);
    Give("hs_a");
    Give("hs_b");
    heard.clear();
    m.ForceCleanAll(true);
    // Cleaning goes from the newest state to the oldest, the reverse of the order in which the
    // debuff filter purges.
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, EOp>>{{"hs_b", EOp::Removed}, {"hs_a", EOp::Removed}}));
    m.AddStatistic("hits", 2);
    m.AddStatistic("hits", 3);
    // Amounts under one name add up, 2 + 3 = 5, and a name never counted reads as 0.
    EXPECT_EQ(m.GetStatByKey("hits"), 5);
    EXPECT_EQ(m.GetStatByKey("none"), 0);
}

TEST_F(HSMgrTest, DealersShareTheDefinitionsParameterRecord) {
    auto d = Def("hs_a", true);
    d.InfoBase.DuplicateStrategy = HoldingStateInfo_Base::EDuplicateStrategy::Independent;
    d.InfoEventDealer->ExtParam = {"s", 4, 0.5f};
    auto& m = Make({d});
    Give("hs_a");
    Give("hs_a");
    ASSERT_EQ(HSTestDealer::parsedParams.size(), 2u);
    // The addresses are compared, not the contents: two states of one key point at the record
    // inside the definition. A dealer that wrote to it would change the parameters for the others.
    EXPECT_EQ(HSTestDealer::parsedParams[0], HSTestDealer::parsedParams[1]);
    EXPECT_EQ(HSTestDealer::parsedParams[0], &m.GetJustHSDefine("hs_a")->InfoEventDealer->ExtParam);
    EXPECT_EQ(HSTestDealer::parsedParams[0]->IntParam, 4);
    EXPECT_EQ(m.HSList()[0]->EvntDealer->TriggerKey, "Tick");
}

TEST_F(HSMgrTest, AnUnknownDealerClassGivesAStateWithoutBehaviour) {
    auto d = Def("hs_a");
    d.InfoEventDealer.emplace();
    // No dealer is registered under this name. The state is still held, just without a dealer, so
    // a trigger on its key returns false instead of failing.
    d.InfoEventDealer->DealerClassName = "HSNoSuchDealer";
    d.InfoEventDealer->TriggerKey = "Tick";
    auto& m = Make({d});
    Give("hs_a");
    ASSERT_EQ(m.HSList().size(), 1u);
    EXPECT_FALSE(m.HSList()[0]->EvntDealer);
    EXPECT_FALSE(m.HSList()[0]->OnTriggerRun("Tick"));
}

TEST_F(HSStateTest, DescriptionsAndAuthoringLabelsComeFromTheTranslations) {
    // The fixture creates just the folder for state lists, and writing a file does not create
    // missing folders, so this one has to exist before the translations are written.
    std::filesystem::create_directories(root / "Localization");
    WriteAsset("Localization/Languages", R"({"Languages": [{"Name": "English", "Code": "en"}]})");
    WriteAsset("Localization/English", R"({"hs_a": "Rage", "hs_a_desc": "+{{EffectVal}} now, {{EffectVal}} later",
                                            "pc_b": "Card B"})");
    // The translations must be read again now that the files are in place; tables read earlier
    // would not have these texts.
    eng::Localization::Reload();
    auto& m = Make({Def("hs_a"), Def("hs_b"), Def("hs_c")});
    Give("hs_a", 4);
    Give("hs_b", 4);
    // Each placeholder is filled, not just the first, with the value of 4. A key with no
    // description text gives an empty string rather than the key.
    EXPECT_EQ(m.GetHSByKey("hs_a")->GetDesc(), "+4 now, 4 later");
    EXPECT_EQ(m.GetHSByKey("hs_b")->GetDesc(), "");
    m.defineConf->RefreshCmtName();
    EXPECT_EQ(m.GetJustHSDefine("hs_a")->CmtNameDesc, "Rage");
    // The label falls back from the state's own name to the one under the same ending with "pc_"
    // for "hs_": hs_b has no text, pc_b does. hs_c has neither and stays empty.
    EXPECT_EQ(m.GetJustHSDefine("hs_b")->CmtNameDesc, "Card B");  // the card that grants it
    EXPECT_EQ(m.GetJustHSDefine("hs_c")->CmtNameDesc, "");
}
