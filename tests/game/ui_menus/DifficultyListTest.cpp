// The first-generation difficulty list on its own (nothing in the game opens it), on the shipped
// game started headless with settings of our own.
#include <algorithm>

#include "MenuFixture.h"
#include "engine/ui/Canvas.h"
#include "game/run/DifficultyDefinesSO.h"
#include "game/ui_menus/UIDifficultyCtrl.h"

namespace {

std::string T(const std::string& key) { return eng::Localization::Translate(key); }

// Settings are made in memory and the resulting rows read back from the list's parent object, so
// the tests compare what was configured with what was built. Warnings counts log lines, which also
// shows whether the settings were gone through a second time.
class DifficultyListTest : public MenuTest {
protected:
    static DifficultyDefineItem Setting(const char* key, std::vector<int> levels, int lv0 = 0, bool goodEnding = false) {
        DifficultyDefineItem d;
        d.Key = key;
        d.IntForLevels = std::move(levels);
        d.Lv0Val = lv0;
        // The row puts the value in place of {{v}}, so 5 is shown as "+5%".
        d.ValDispStyle = "+{{v}}%";
        d.IsForGoodEnding = goodEnding;
        return d;
    }
    static UIDifficultyCtrl* List() { return Canvas()->DifficultyCtrl.Get(); }
    static std::vector<UIDifficultyItem*> Rows() {
        std::vector<UIDifficultyItem*> rows;
        // Children without the row component are passed over, so the indexes used by the test
        // count rows only.
        for (auto& c : List()->DIParent->children())
            if (auto* i = c->GetComponent<UIDifficultyItem>()) rows.push_back(i);
        return rows;
    }
    int Warnings(const std::string& part) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
};

TEST_F(DifficultyListTest, RowsStepTheirLevelsInTheProfile) {
    LaunchToTitle();
    auto shipped = GameAPPGlobal::Conf_Difficulty;
    auto conf = std::make_shared<DifficultyDefinesSO>();
    // Two of the five settings get no row, so the indexes part ways: "dif_goodEnding" is setting 4
    // but row 2, and "dif_empty" is setting 3 with no row.
    conf->DifficultyItems = {Setting("dif_switch", {1}), Setting("dif_three", {10, 20, 30}, 5), Setting("", {1}),
                             Setting("dif_empty", {}), Setting("dif_goodEnding", {1, 2}, 0, true)};
    // Has to be in place before OpenMe: the rows are built from it on the first opening and kept
    // afterwards.
    GameAPPGlobal::Conf_Difficulty = conf;
    List()->OpenMe();
    eng::Engine::Step();
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u) << "no row without a key or without levels";
    EXPECT_EQ(Warnings("\"dif_empty\" has no levels"), 1);
    EXPECT_EQ(conf->DifficultyItems[3].GetValOfLevel(2), 0) << "an empty setting reads 0";

    // A one-level setting is a switch.
    UIDifficultyItem* sw = rows[0];
    EXPECT_EQ(sw->TxtDesc->text, T("dif_switch"));
    EXPECT_EQ(sw->TxtLv->text, T("ui_switch_off"));
    EXPECT_FALSE(sw->GOBtnLeft->activeSelf());
    EXPECT_TRUE(sw->GOBtnRight->activeSelf());
    Tap(sw->GOBtnRight.Get());
    EXPECT_EQ(Profile()->GetDifficultyLevel("dif_switch"), 1);
    EXPECT_EQ(sw->TxtLv->text, T("ui_switch_on"));
    EXPECT_FALSE(sw->GOBtnRight->activeSelf());
    EXPECT_TRUE(sw->GOBtnLeft->activeSelf());

    // Three levels: Lv0Val through the style at 0, the third value at 3, no step beyond.
    UIDifficultyItem* three = rows[1];
    EXPECT_EQ(three->TxtLv->text, "+5%");
    // Level n shows the nth value, so three taps go from 5 at level 0 through 10 and 20 to 30.
    for (int i = 0; i < 3; ++i) Tap(three->GOBtnRight.Get());
    EXPECT_EQ(three->TxtLv->text, "+30%");
    EXPECT_FALSE(three->GOBtnRight->activeSelf());
    // The button is hidden by now, so the step is asked for directly; the level itself has to stop
    // at 3.
    three->SetLevelUp();
    EXPECT_EQ(Profile()->GetDifficultyLevel("dif_three"), 3);
    Tap(three->GOBtnLeft.Get());
    EXPECT_EQ(three->TxtLv->text, "+20%");
    EXPECT_TRUE(three->GOBtnRight->activeSelf());

    // A setting for the good ending shows as not available.
    EXPECT_TRUE(rows[2]->GOUnavailable->activeSelf());
    EXPECT_FALSE(rows[2]->GOValueArea->activeSelf());

    // The rows are built once.
    List()->CloseMe();
    List()->OpenMe();
    EXPECT_EQ(Rows().size(), 3u);
    // Still one warning after two openings, so the settings were not walked through again.
    EXPECT_EQ(Warnings("\"dif_empty\" has no levels"), 1);
    GameAPPGlobal::Conf_Difficulty = shipped;
}

}  // namespace
