// A shipped card's text follows its upgrade: when an upgrade changes a number the card's text
// fills in (damage, defence, a state's value, a plug-in's or a tile effect's number, cards drawn),
// the text may not go on stating the old number as written, in any language. An upgrade makes the
// card better and its text says how; an exhausted card names its Exhaust once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ShippedCardsInFight.h"
#include "engine/services/Localization.h"
#include "game/ui_fight/cards/UIPlayerCardV3Faces.h"
#include "support/ContentChecks.h"

namespace {

// The numbers of a card that its text's placeholders show, by placeholder.
std::map<std::string, std::string> ShownNumbers(const CardV3Define& c) {
    std::map<std::string, std::string> out;
    out["dmg_constV"] = std::to_string(c.GetRuntimeConstAttDamageToTargetActor());
    const int toTarget = c.GetBaseDispDefenseValToTargetActor();
    out["defenseVal_constV"] = std::to_string(toTarget != 0 ? toTarget : c.GetBaseDispDefenseValToSelf());
    if (const auto hs = c.GetHoldingStates(); !hs.empty()) out["hsEffVal"] = std::to_string(hs.front().OvEffectVal);
    if (const auto ab = c.GetAbilityHoldingStates(); !ab.empty())
        out["abhsEffVal"] = std::to_string(ab.front().OvEffectVal);
    if (const auto extra = c.GetExtraDealer()) out["ExtraDlrParam"] = extra->StrParams;
    if (c.TriggerEffectOnMapTile.IsValidConf())
        out["logicToTileParamInt"] = std::to_string(c.TriggerEffectOnMapTile.Param.IntParam);
    out["drawAmt"] = std::to_string(c.GetCardAmtToDraw());
    return out;
}

// The number as written in a text: not part of a longer number.
bool States(const std::string& text, const std::string& number) {
    if (number.empty() || number == "0") return false;
    return std::regex_search(text, std::regex("(^|[^0-9])" + number + "([^0-9]|$)"));
}

}  // namespace

TEST_F(ShippedCardsInFightTest, AnUpgradeThatChangesANumberChangesTheTextThatStatesIt) {
    std::vector<std::string> faults;
    for (const char* language : kShippedLanguages) {
        ASSERT_TRUE(eng::Localization::SetCurrentLanguage(language));
        for (const auto& key : loader->GetAllCardKeys()) {
            auto card = loader->GetCardDefineByKey(key, true);
            if (card->UpgradeAndUnlock.MaxUpgradeLv < 1 || card->UpgradeAndUnlock.UpgradeDealer.ClassName.empty())
                continue;
            const auto before = ShownNumbers(*card);
            const std::string text = UIPlayerCardV3_FullDisp::GetCardDesc(*card);
            card->RunUpgrade();
            const auto after = ShownNumbers(*card);
            if (UIPlayerCardV3_FullDisp::GetCardDesc(*card) != text) continue;
            for (const auto& [what, was] : before) {
                const auto now = after.find(what);
                if (now != after.end() && now->second != was && States(text, was))
                    faults.push_back(std::string(language) + " " + key + ": the upgrade turns " + what + " " + was +
                                     " into " + now->second + ", the text still says \"" + text + "\"");
            }
        }
    }
    eng::Localization::SetCurrentLanguage("English");
    EXPECT_TRUE(faults.empty()) << OneLinePerFault(faults);
}

namespace {

// The n-th field (from 0) of the first effect's act series parameters, read as a number.
int ActSeriesField(const CardV3Define& c, size_t n) {
    for (const auto& g : c.TriggerAndRunList)
        if (g)
            for (const auto& e : g->EffectsToActor)
                if (e && e->ActSeriesToRun) {
                    std::vector<std::string> parts;
                    std::stringstream in(e->ActSeriesToRun->StrParams);
                    for (std::string p; std::getline(in, p, ';');) parts.push_back(p);
                    return n < parts.size() ? std::atoi(parts[n].c_str()) : 0;
                }
    return 0;
}

int LogicParam(const CardV3Define& c) { return std::atoi(c.GetLogicToActorParam().c_str()); }

int ExtraDealerParam(const CardV3Define& c) {
    const auto extra = c.GetExtraDealer();
    return extra ? std::atoi(extra->StrParams.c_str()) : 0;
}

}  // namespace

// Cards whose upgrade was unclear or took something away: each upgrade now raises what it
// changes (or lowers a cost), and where the change is not the card's cost the text says so.
TEST_F(ShippedCardsInFightTest, EachUpgradeImprovesTheCardAndItsTextShowsHow) {
    struct Row {
        const char* key;
        const char* what;
        std::function<int(const CardV3Define&)> measure;
        bool lowerIsBetter = false;
        bool textShows = true;
    };
    const Row rows[] = {
        {"pc_c3_skl_spotlight", "the spotlight's percent",
         [](const CardV3Define& c) { return c.GetHoldingStates().empty() ? 0 : c.GetHoldingStates().front().OvEffectVal; }},
        {"pc_c1_pullAtt", "the drag's percent of the hit", [](const CardV3Define& c) { return ActSeriesField(c, 3); }},
        {"pc_c1_shoveAside", "the cells the target may be moved", LogicParam},
        {"pc_c3_mdl_moveToBackAndKick", "the cells of the kick", [](const CardV3Define& c) { return ActSeriesField(c, 1); }},
        {"pc_c1B_skl_starAtFeet", "the stars", LogicParam},
        {"pc_c3_att_timebomb", "the strong bomb",
         [](const CardV3Define& c) { return c.GetLogicToActorParam() == "plus" ? 1 : 0; }},
        {"pc_c2_skl_chaosCost", "the points dealt out again", ExtraDealerParam, true},
        // No number picks one card.
        {"pc_c2_skl_focusCost", "the cards made cheaper", [](const CardV3Define& c) { return std::max(1, ExtraDealerParam(c)); }},
        {"pc_c3_skl_scapegoat", "the cost", [](const CardV3Define& c) { return c.Base.APCostVal; }, true, false},
    };
    std::vector<std::string> faults;
    for (const Row& r : rows) {
        auto card = loader->GetCardDefineByKey(r.key, true);
        ASSERT_TRUE(card) << r.key;
        std::map<std::string, std::string> texts;
        for (const char* language : kShippedLanguages) {
            ASSERT_TRUE(eng::Localization::SetCurrentLanguage(language));
            texts[language] = UIPlayerCardV3_FullDisp::GetCardDesc(*card);
        }
        const int before = r.measure(*card);
        card->RunUpgrade();
        const int after = r.measure(*card);
        if (r.lowerIsBetter ? after >= before : after <= before)
            faults.push_back(std::string(r.key) + ": the upgrade turns " + r.what + " " + std::to_string(before) +
                             " into " + std::to_string(after));
        for (const char* language : kShippedLanguages) {
            ASSERT_TRUE(eng::Localization::SetCurrentLanguage(language));
            if (r.textShows && UIPlayerCardV3_FullDisp::GetCardDesc(*card) == texts[language])
                faults.push_back(std::string(language) + " " + r.key + ": the upgraded text is the plain one, \"" +
                                 texts[language] + "\"");
        }
    }
    eng::Localization::SetCurrentLanguage("English");
    EXPECT_TRUE(faults.empty()) << OneLinePerFault(faults);
}

// A card that leaves the fight when played shows its tag once: its text does not say it again.
TEST_F(ShippedCardsInFightTest, AnExhaustedCardNamesItsExhaustOnce) {
    std::vector<std::string> faults;
    for (const char* language : kShippedLanguages) {
        ASSERT_TRUE(eng::Localization::SetCurrentLanguage(language));
        const std::string tag = eng::Localization::Translate("pc_flag_destroyAfterUse");
        for (const auto& key : loader->GetAllCardKeys()) {
            auto card = loader->GetCardDefineByKey(key, true);
            if (!card->Base.DestroyAfterUseInStage) continue;
            const std::string text = UIPlayerCardV3_FullDisp::GetCardDesc(*card);
            size_t count = 0;
            for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + tag.size())) ++count;
            if (count > 1) faults.push_back(std::string(language) + " " + key + ": \"" + text + "\"");
        }
    }
    eng::Localization::SetCurrentLanguage("English");
    EXPECT_TRUE(faults.empty()) << OneLinePerFault(faults);
}
