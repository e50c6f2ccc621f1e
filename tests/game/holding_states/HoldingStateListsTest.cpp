/*
 * Loads the state lists that ship with the game and checks them against a table of expected keys
 * and dealer classes. Unlike the manager tests, which write scratch lists, it points the resource
 * root at the real assets. A log capture stays open across the loads, so an entry the loader
 * complains about fails the test even if the table does not name it.
 */
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "game/holding_states/HSDefine_ListConf.h"
#include "support/LogCapture.h"

namespace {
class HSListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The cache is emptied along with the change of root, so a list cached from another test's
        // root is not served for the same path.
        eng::Resources::SetRoot(CG_TEST_ASSETS);
        eng::Resources::ClearCache();
    }
    void TearDown() override { eng::Resources::ClearCache(); }
};
}  // namespace

TEST_F(HSListsTest, TheShippedListsLoadCleanlyWithTheStatesFirstFightsNeed) {
    LogCapture log(eng::LogLevel::Warning);
    struct Want {
        const char* list;
        std::vector<std::pair<const char*, const char*>> keysAndDealers;  // "" means no dealer
    };
    // A list with no keys is still loaded and must name an icon folder; its states are not looked
    // at.
    const std::vector<Want> wants{
        {"CardAbilityHS", {}},
        {"EnvBuffDebuff", {}},
        {"ActBuffDebuff",
         {{"hs_actDebuff_onFire", "HSActorDebuffDlr_OnFire"},
          {"hs_actDebuff_poisoning", "HSActorDebuffDlr_Poison"},
          {"hs_actBuff_dodge", "HSActorBuffDlr_Dodge"},
          {"hs_actBuff_strikeBack", "HSActorBuffDlr_StrikeBack"},
          {"hs_actBuff_anger", "HSActorBuffDlr_Anger"},
          {"hs_actBuff_guts", "HSActorBuffDlr_Guts"},
          {"hs_actDebuff_cold", "HSActorDebuffDlr_Cold"},
          {"hs_actDebuff_frostbite", "HSActorDebuffDlr_Frostbite"},
          {"hs_actDebuff_freeze", "HSActorDebuffDlr_Freeze"},
          {"hs_actDebuff_dizzy", "HSActorDebuffDlr_Dizz"},
          {"hs_actDebuff_noMove", "HSActorDebuffDlr_NoMove"},
          {"hs_actDebuff_lessMove", "HSActorDebuffDlr_LessStepPoints"},
          {"hs_actDebuff_legTorn", "HSActorDebuffDlr_LegTorn"},
          {"hs_actBuff_fly", "HSActorBuffDlr_Fly"},
          {"hs_actBuff_noDeath", ""},
          {"hs_actBuff_reduceDmg", ""},
          {"hs_envBuff_reduceDmg", ""},
          {"hs_envDebuff_increaseDmg", ""}}},
    };
    for (const Want& w : wants) {
        auto list = HSDefine_ListConf::LoadByPath(std::string("Conf_HoldingStates/") + w.list);
        ASSERT_TRUE(list) << w.list;
        EXPECT_FALSE(list->IconDir.empty()) << w.list;
        for (auto& [key, dealer] : w.keysAndDealers) {
            auto def = list->GetHSByKey(key);
            ASSERT_TRUE(def) << key;
            const std::string named = def->InfoEventDealer ? def->InfoEventDealer->DealerClassName : "";
            EXPECT_EQ(named, dealer) << key;
            // The search starts at index 3 to step over the underscore of "hs_" and stops at the
            // next one, so "hs_actDebuff_onFire" gives "hs_actDebuff". Keys named as buffs must
            // have a positive trend, the rest a negative one. The debuff and buff filters work by
            // trend, so a mismatch would make them remove the wrong states.
            const std::string prefix(key, std::string(key).find('_', 3));
            const auto trend = def->InfoBase.Trend;
            if (prefix == "hs_actBuff" || prefix == "hs_envBuff") {
                EXPECT_EQ(trend, HoldingStateInfo_Base::ETrend::Positive) << key;
            } else {
                EXPECT_EQ(trend, HoldingStateInfo_Base::ETrend::Negative) << key;
            }
        }
    }
    auto logic = HSDefine_ListConf::LoadByPath("Conf_HoldingStates/LogicHS");
    ASSERT_TRUE(logic && logic->GetHSByKey("hs_lgc_addDefenseValNextTurn"));
    EXPECT_EQ(logic->GetHSByKey("hs_lgc_addDefenseValNextTurn")->InfoEventDealer->DealerClassName,
              "HSLgc_AddDefenseVal");
    // Burning burns and counts down at its owner's turn.
    auto act = HSDefine_ListConf::LoadByPath("Conf_HoldingStates/ActBuffDebuff");
    auto fire = act->GetHSByKey("hs_actDebuff_onFire");
    EXPECT_EQ(fire->InfoEventDealer->TriggerKey, "BeforeMyTurn");
    EXPECT_EQ(fire->InfoLastedMode.CountdownIntTriggerKey, "BeforeMyTurn");
    EXPECT_TRUE(log.lines.empty()) << log.Joined();
}
