// The hand's total-effect line: the rich text made from the player's total record, in the order
// of its parts, and the two lines it shows or hides.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "game/core/LocTextUtil.h"
#include "game/ui_fight/hand/UITotalEffectPreviewCtrl.h"

namespace {

using Total = Player::TotalEffectToActorPreview;

// Checks the preview line at two levels: the text built from a filled record, and the widget that
// shows or hides lines according to the strings it is handed. Expected texts are put together from
// the same translation keys, so the cases pin order, signs and separators rather than wording.
// Localization has to be loaded first, which the fixture does for each test.
std::string T(const char* key) { return eng::Localization::Translate(key); }
// Builds one bonus note: the value replaces the {{v}} mark in the translated text, and the result
// is wrapped as " (...)". The leading space belongs to the note, so notes can be appended one
// after another.
std::string From(const char* key, const std::string& v) {
    std::string s = T(key);
    LocTextUtil::ReplaceAll(s, "{{v}}", v);
    return " (" + s + ")";
}

class TotalEffectPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first, then the asset root, then the reload that needs that root, and
        // the language last.
        eng::Engine::Reset();
        eng::Resources::SetRoot(CG_TEST_ASSETS);
        eng::Localization::Reload();
        eng::Localization::SetCurrentLanguage("English");
    }
    void TearDown() override { eng::Engine::Reset(); }
};

TEST_F(TotalEffectPreviewTest, TheTextListsDamageItsBonusesThenBlock) {
    // The one literal word here. Every other expectation goes through T, so a table that failed to
    // load could otherwise give the same wrong string on both sides.
    ASSERT_EQ(T("ui_prvw_dmg"), "Damage");
    struct Case {
        const char* name;
        Total total;
        std::string text;
    };
    // Covers the joined form: 12 with uncertainty reads "12+?", and the flat 2 and the 10 percent
    // share one note as "2 & +10%".
    Total full;
    full.ClearDamageVal = 12;
    full.WithUncertainDamage = true;
    full.LADmgAdd = 2;
    full.LADmgPrcntAdd = 10;
    full.DefenseVal = 5;
    Total percentOnly;
    percentOnly.ClearDamageVal = 4;
    percentOnly.LADmgPrcntAdd = 10;
    // Four separate sources give four notes in a fixed order, which differs from the order the
    // fields are set in nowhere but must hold whatever that order is.
    Total bonuses;
    bonuses.ClearDamageVal = 9;
    bonuses.LuopanAddDmg = 5;
    bonuses.TrickComboPercents = 20;
    bonuses.BuffAngerDmgAdd = 3;
    bonuses.OtherDmgAdd = 1;
    // With no certain amount the number is left out altogether, giving "+?" and not "0+?".
    Total uncertainOnly;
    uncertainOnly.WithUncertainDamage = true;
    Total blockOnly;
    blockOnly.DefenseVal = 6;
    blockOnly.LADefValAdd = 2;
    // Both warnings stand directly before the damage with no separator between them.
    Total warnings;
    warnings.VCounterDmg = true;
    warnings.GutsBurst = true;
    warnings.ClearDamageVal = 3;
    // A block of zero counts as no block, so the whole text is empty and the line can be hidden.
    Total lowBlock;
    lowBlock.DefenseVal = 0;
    lowBlock.DmgToSelf = 7;  // never shown
    const Case cases[] = {
        {"damage, uncertain, artifacts, block", full,
         T("ui_prvw_dmg") + " 12+?" + From("ui_prvw_fromLA", "2 & +10%") + "; " + T("ui_prvw_block") + " +5"},
        {"artifact percent only", percentOnly, T("ui_prvw_dmg") + " 4" + From("ui_prvw_fromLA", "+10%")},
        {"compass, combo, fury, other", bonuses,
         T("ui_prvw_dmg") + " 9" + From("FS_LuopanEffVal", "5") + From("ui_prvw_fromTrickCombo", "20%") +
             From("ui_prvw_fromAnger", "3") + From("ui_prvw_fromOther", "1")},
        {"uncertain damage alone", uncertainOnly, T("ui_prvw_dmg") + " +?"},
        {"block alone", blockOnly, T("ui_prvw_block") + " +6" + From("ui_prvw_fromLA", "2")},
        {"the warnings come first", warnings,
         T("tip_attTriggerEvilCharge") + T("tip_gutsBurst") + T("ui_prvw_dmg") + " 3"},
        {"nothing to show", lowBlock, ""},
    };
    // The case name is printed on failure, since all cases share this one line.
    for (const Case& c : cases) EXPECT_EQ(UITotalEffectPreviewCtrl::MakePreviewRichText(c.total), c.text) << c.name;
}

TEST_F(TotalEffectPreviewTest, RefreshShowsOnlyTheLinesWithTextAndHideAllHidesBoth) {
    auto* canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
    UITotalEffectPreviewCtrl* ctrl = UITotalEffectPreviewCtrl::BuildUnder(canvas);
    ASSERT_TRUE(ctrl->TargetActorPreviewGO && ctrl->SelfActorPreviewGO && ctrl->TxtTargetActor);
    EXPECT_FALSE(ctrl->IsTargetShown());
    ctrl->RefreshDisp("Damage 5", "");
    EXPECT_TRUE(ctrl->IsTargetShown());
    EXPECT_EQ(ctrl->TxtTargetActor->text, "Damage 5");
    EXPECT_FALSE(ctrl->SelfActorPreviewGO->activeSelf());
    // Run after the line was shown, so this proves that an empty text hides it again.
    ctrl->RefreshDisp("", "");
    EXPECT_FALSE(ctrl->IsTargetShown());
    // Both lines are lit first; otherwise the checks after HideAll would pass on lines that were
    // already dark.
    ctrl->RefreshDisp("a", "b");
    EXPECT_TRUE(ctrl->SelfActorPreviewGO->activeSelf());
    ctrl->HideAll();
    EXPECT_FALSE(ctrl->IsTargetShown());
    EXPECT_FALSE(ctrl->SelfActorPreviewGO->activeSelf());
}

}  // namespace
