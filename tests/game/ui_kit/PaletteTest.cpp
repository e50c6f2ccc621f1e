// The palette: the shared colours every screen's looks record starts from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Fields.h"
#include "engine/core/Resources.h"
#include "game/ui_fight/panel/FightPanelLayout.h"
#include "game/ui_fight/panel/FightPrompts.h"
#include "game/ui_fight/panel/FloatingTips.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIKitOverlays.h"
#include "game/ui_kit/UIPalette.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_run/UIEventDialogLooks.h"
#include "game/ui_run/UILegendArtifactList.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
// A looks record of a screen, as every screen declares its own.
struct ProbeLooks {
    // The initialisers run whenever a ProbeLooks is constructed, so a field that the JSON leaves
    // alone holds the palette's colour as of that moment.
    eng::Color BoxColor = UIPalette::Get().Panel;
    eng::Color ButtonColor = UIPalette::Get().Button;
    eng::Color TextColor = UIPalette::Get().Text;
    float FontSize = 30;
};
// These names are also the JSON keys that the first test writes, and the expected warning is found
// by record and field name, "ProbeLooks.ButtonColor".
CG_RECORD_READ(ProbeLooks, BoxColor, ButtonColor, TextColor, FontSize)

void ExpectColor(const eng::Color& got, const eng::Color& want, const char* what) {
    EXPECT_FLOAT_EQ(got.r, want.r) << what;
    EXPECT_FLOAT_EQ(got.g, want.g) << what;
    EXPECT_FLOAT_EQ(got.b, want.b) << what;
    EXPECT_FLOAT_EQ(got.a, want.a) << what;
}
}  // namespace

TEST(PaletteTest, ALooksAssetNamesItsOwnColoursAndKeepsThePalettesForTheRest) {
    const std::filesystem::path dir = MakeTempDir("cg-palette");
    // With an empty path the JSON would be written into the working directory, so the test stops
    // here instead.
    ASSERT_FALSE(dir.empty());
    // Its own box colour, a button colour of the wrong kind, no text colour. No palette asset
    // here: the palette is the shipped one or its defaults, whichever this process holds.
    std::ofstream(dir / "ProbeLooks.json") << R"({"BoxColor": [0, 0, 1, 1], "ButtonColor": "grey", "FontSize": 12})";
    // The root points at the temp folder while the two records are fetched. It goes back to the
    // test assets before the folder is deleted, so later loads don't look in a folder that is
    // gone.
    eng::Resources::SetRoot(dir);
    // The capture has to exist before the load, because the load logs the warning counted at the
    // end.
    LogCapture log(eng::LogLevel::Warning);
    const ProbeLooks& looks = LooksAsset<ProbeLooks>("ProbeLooks");
    const UIPalette& palette = UIPalette::Get();
    eng::Resources::SetRoot(CG_TEST_ASSETS);
    std::filesystem::remove_all(dir);

    ExpectColor(looks.BoxColor, {0, 0, 1, 1}, "its own colour");
    ExpectColor(looks.ButtonColor, palette.Button, "a colour of the wrong kind keeps the palette's");
    ExpectColor(looks.TextColor, palette.Text, "a colour left out is the palette's");
    EXPECT_FLOAT_EQ(looks.FontSize, 12);
    // One bad field gives one warning, and the fields after it are still read: FontSize comes out
    // as 12, not the default 30.
    EXPECT_EQ(log.Count("ProbeLooks.ButtonColor"), 1) << log.Joined();
}

TEST(PaletteTest, TheShippedScreensTakeTheirSharedColoursFromThePalette) {
    eng::Resources::SetRoot(CG_TEST_ASSETS);
    LogCapture log(eng::LogLevel::Warning);
    const UIPalette& p = UIPalette::Get();
    struct Case {
        const char* what;
        eng::Color got, want;
    };
    // Filling this table calls each record's Get while the log is captured, so a warning from any
    // of those calls fails the last check too.
    const Case cases[] = {
        {"kit box", UIKitLooks::Get().BoxColor, p.Panel},
        {"kit text", UIKitLooks::Get().TextColor, p.Text},
        {"kit button", UIKitLooks::Get().ButtonColor, p.Button},
        {"kit confirm", UIKitLooks::Get().ConfirmButtonColor, p.Confirm},
        {"menu main button", UIMenuLooks::Get().MainButtonColor, p.Confirm},
        {"menu selection", UIMenuLooks::Get().SelectColor, p.Accent},
        {"fight banner", UIFightPanelLooks::Get().BannerColor, p.Banner},
        {"fight prompt", UIFightPromptLooks::Get().BackColor, p.Banner},
        {"floating text", UIFightFeedbackLooks::Get().Txt.Color, p.WorldText},
        {"event info box", UIEventDialogLooks::Get().InfoBoxColor, p.Popup},
        {"event option", UIEventDialogLooks::Get().OptionBackColor, p.Slot},
        {"artifact expand tip", UILegendArtifactLooks::Get().ExpandTipColor, p.Accent},
    };
    for (const Case& c : cases) ExpectColor(c.got, c.want, c.what);
    EXPECT_TRUE(log.lines.empty()) << log.Joined();
}
