// A shipped card's text follows its upgrade: when an upgrade changes a number the card's text
// fills in (damage, defence, a state's value, a plug-in's or a tile effect's number, cards drawn),
// the text may not go on stating the old number as written, in any language.
#include <gtest/gtest.h>

#include <map>
#include <regex>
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
