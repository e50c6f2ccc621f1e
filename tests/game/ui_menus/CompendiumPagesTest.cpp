// The compendium's achievement and monster pages and the unlock pop-up: the frames the first
// achievement build spends and the numbers its rows show, the progress of locked ones, two
// pop-ups of one frame and a pop-up's life at time scale 0; the monster entries and their count
// by what the profile met, a build cut short, and the detail pane read from the enemy templates
// and cards (kind, chapter, rows, states, widened texts); screenshots achievements.png and
// monsters.png under build/<preset>/screens.
#include <set>

#include "CompendiumFixture.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/combatants/Enemy.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/map/TemplateProtoCache.h"
#include "game/persistence/AchievementDefineConfSO.h"
#include "game/persistence/AchievementMgr.h"
#include "game/persistence/GameStatCollectorGLB.h"
#include "game/ui_fight/panel/HSLists.h"
#include "game/ui_fight/panel/UIEnemyDetail.h"
#include "game/ui_menus/UIInGameAchTipCtrl.h"
#include "game/ui_menus/UILibAchievements.h"
#include "game/ui_menus/UILibMonsters.h"
#include "game/ui_menus/UIWikiMonsterDetail.h"
#include "support/SoundTap.h"

namespace {

// Tests below compare the result with the key itself, taking an unchanged key as the sign of a
// missing translation.
std::string T(const std::string& key) { return eng::Localization::Translate(key); }

// Adds shortcuts to the achievement and monster pages. Several helpers change global state, namely
// the achievement configuration, cached enemy templates and the enemy card table, so a test must
// make its changes before the page or the detail reads them.
class CompendiumPagesTest : public CompendiumTest {
protected:
    static UILibAchievements* Achs() { return Wiki()->LibAchievements.Get(); }
    static UILibMonsters* Monsters() { return Wiki()->LibMonsters.Get(); }
    static UIWikiMonsterDetail* Detail() { return Monsters()->MonsterDetail.Get(); }
    // 23 achievements "ACH_T0" .. "ACH_T22"; "ACH_T1" watches a statistic with threshold 1,
    // "ACH_T2" one with threshold 5.
    static void UseFixtureAchievements() {
        // Replaces the global configuration as a whole, so it has to run before the achievement
        // page is first shown.
        auto conf = std::make_shared<AchievementDefineConfSO>();
        // The last index, 22, lies beyond both 20 and the multiples of five and ten below it,
        // which gives the frame counts in the first test their values.
        for (int i = 0; i < 23; ++i) {
            AchievementDefine d;
            d.Key = "ACH_T" + std::to_string(i);
            conf->AchDefineList.push_back(d);
        }
        conf->AchDefineList[1].RelStatKey = "CNT_T_ONE";
        conf->AchDefineList[1].RelStatValUnlock = 1;
        conf->AchDefineList[2].RelStatKey = "CNT_T_FIVE";
        conf->AchDefineList[2].RelStatValUnlock = 5;
        GameAPPGlobal::Conf_Achievements = conf;
    }
    static void Unlock(const std::string& key) { Gpc()->AchGLB->SaveUnlockedAchievement(key); }
    // Steps until the page's build has shown its list; the frames it took.
    static int StepsUntilShown(UILibAchievements* page) {
        // Gives up at 200 steps and returns that number, so a build that never ends fails the
        // exact frame counts instead of looping forever.
        int steps = 0;
        while (Shown(page->GOPageLoading.Get()) && steps < 200) {
            eng::Engine::Step();
            ++steps;
        }
        return steps;
    }
    // Finds a row among those shown now; a row filtered out by the locked-only list gives null.
    // Callers that read its widgets directly rely on the row being listed.
    static UIWikiAchievementObj* Row(const std::string& key) {
        for (UIWikiAchievementObj* r : Achs()->ShownRows())
            if (r->AchDef() && r->AchDef()->Key == key) return r;
        return nullptr;
    }
    void OpenMonsters() {
        OpenFromTitle();
        Wiki()->ShowMonstersTab();
        WaitMonsters();
    }
    static void WaitMonsters() {
        for (int i = 0; i < 400 && Monsters()->IsBuilding(); ++i) eng::Engine::Step();
        ASSERT_FALSE(Monsters()->IsBuilding());
    }
    // DefineList and EntryList run parallel, so the index of the definition is the index of its
    // entry. The loop also stops at the end of EntryList, which is shorter than DefineList while a
    // build is under way.
    static UIMonsterWikiEntry* Entry(const std::string& keyName) {
        auto& defs = Monsters()->DefineList;
        for (size_t i = 0; i < defs.size() && i < Monsters()->EntryList.size(); ++i)
            if (defs[i].KeyName == keyName) return Monsters()->EntryList[i].Get();
        return nullptr;
    }
    // The template of the page's entry, as the proto cache keeps it; a test may change it.
    static Enemy* Proto(const std::string& templateKey) {
        // Repeated calls reach the same cached template, so a field set here stays set for later
        // detail reads within the test. Tests that try several cases therefore write every flag
        // they depend on.
        return TemplateProtoCache::Load<Enemy>("Prefabs/Enemies/" + templateKey);
    }
    // Makes the entry info of a met monster without touching the statistics. NameKey stays unset,
    // because the detail takes the name key from the template.
    static UIWikiMonsterEntryInfo VisibleInfo(const std::string& templateKey) {
        UIWikiMonsterEntryInfo info;
        info.IsVisible = true;
        info.TemplateName = templateKey;
        info.HeadIconName = templateKey;
        return info;
    }
    // An enemy card copy under a new key, in the enemy card table.
    static std::shared_ptr<CardV3Define> InjectEnemyCard(const std::string& key, const std::string& from) {
        // The source card must already be loaded, which is why callers use LoadCardsOfEnemy or
        // open the monster page first.
        auto& loader = *GameAPPGlobal::CardV3Loader;
        auto card = loader.GetEnemyCardDefineByKey(from);
        // ASSERT_NE cannot be used in a function that returns a value, so the null case is
        // reported here and left by the plain return below.
        EXPECT_NE(card, nullptr) << from;
        if (!card) return nullptr;
        card->Base.LocNameKey = key;
        // An override name would otherwise stand beside the new key.
        card->Base.OvLocNameKey.clear();
        // Set explicitly so that the card is listed as an action whatever the source card said.
        card->CardUIOptions.ShowInEnemyActList = true;
        loader.EnemyCardsDict[key] = card;
        return card;
    }
};

// ---- achievements ----

TEST_F(CompendiumPagesTest, TheFirstAchievementBuildWaitsAfterEveryFifthRowAndRowNumbersFollowTheList) {
    UseFixtureAchievements();
    // Unlocked in the reverse of configuration order, so the row order below shows that the list
    // follows the configuration and not the time of unlocking.
    Unlock("ACH_T20");
    Unlock("ACH_T7");
    OpenFromTitle();
    Wiki()->ShowAchievementsTab();
    // Made: a frame after rows 0, 5, 10, 15 and 20, then one; shown: a frame after 0, 10 and 20.
    EXPECT_EQ(StepsUntilShown(Achs()), 5 + 1 + 3);
    EXPECT_EQ(Achs()->LastBuildFrames, 9);
    EXPECT_EQ(Achs()->showAchDict.size(), 23u);
    auto rows = Achs()->ShownRows();
    ASSERT_EQ(rows.size(), 23u);
    // Unlocked first in configuration order, then the locked ones.
    EXPECT_EQ(rows[0]->AchDef()->Key, "ACH_T7");
    EXPECT_EQ(rows[1]->AchDef()->Key, "ACH_T20");
    EXPECT_EQ(rows[2]->AchDef()->Key, "ACH_T0");
    // Row numbers are positions in the shown list: two unlocked rows come first, so ACH_T0 is
    // number 3 although it heads the configuration.
    EXPECT_EQ(Row("ACH_T0")->TxtNum->text, "3");
    EXPECT_TRUE(Row("ACH_T7")->GOAchieved->activeSelf());
    EXPECT_TRUE(Row("ACH_T7")->ImgIconColor->gameObject()->activeSelf());
    EXPECT_FALSE(Row("ACH_T7")->ImgIconGray->gameObject()->activeSelf());
    EXPECT_TRUE(Row("ACH_T0")->GOUnachieved->activeSelf());
    EXPECT_EQ(Achs()->TxtProgress->text, T("ui_achProgress") + ":2/23");
    EXPECT_TRUE(Shown(Achs()->TgOnlyUnachieved.Get()));

    // The locked-only list: no row is made again, the numbers restart.
    const int builds = Achs()->BuildsStarted;
    // Setting the toggle from code starts the build by itself; no tap is needed.
    Achs()->TgOnlyUnachieved->SetIsOn(true);
    EXPECT_EQ(Achs()->BuildsStarted, builds + 1);
    // With no rows to make, the five waits of the first phase fall away and its closing frame
    // remains. The 21 locked rows still reach index 20, so showing them again costs frames after
    // 0, 10 and 20.
    EXPECT_EQ(StepsUntilShown(Achs()), 1 + 3);
    EXPECT_EQ(Achs()->ShownRows().size(), 21u);
    EXPECT_EQ(Row("ACH_T0")->TxtNum->text, "1");
    EXPECT_EQ(Row("ACH_T7"), nullptr);
    // Asked again while shown: no new build; the full list always starts one.
    Achs()->ShowOnlyUnachieved();
    EXPECT_EQ(Achs()->BuildsStarted, builds + 1);
    EXPECT_FALSE(Shown(Achs()->GOPageLoading.Get()));
    Achs()->ShowFullList();
    EXPECT_EQ(Achs()->BuildsStarted, builds + 2);
    // The full list also clears the toggle, yet the count rose by just one, so that change of the
    // toggle adds no build of its own.
    EXPECT_FALSE(Achs()->TgOnlyUnachieved->isOn());
    // Called again with no frame between, so the second build replaces one still running. The
    // checks below want 23 rows, not a mixture of both builds.
    Achs()->ShowFullList();
    EXPECT_EQ(Achs()->BuildsStarted, builds + 3);
    StepsUntilShown(Achs());
    EXPECT_EQ(Achs()->ShownRows().size(), 23u);
    EXPECT_EQ(Achs()->showAchDict.size(), 23u);
}

TEST_F(CompendiumPagesTest, ALockedAchievementShowsProgressOnlyAboveAThresholdOfOne) {
    UseFixtureAchievements();
    // Adding 0 leaves the statistic below its threshold of 1, so the achievement stays locked and
    // its row is a fair case for a hidden progress text.
    Gpc()->StatGLB->AddStat("CNT_T_ONE", 0);
    Gpc()->StatGLB->AddStat("CNT_T_FIVE", 2);
    OpenFromTitle();
    Wiki()->ShowAchievementsTab();
    StepsUntilShown(Achs());
    EXPECT_FALSE(Row("ACH_T1")->TxtProgress->gameObject()->activeSelf()) << "threshold 1";
    EXPECT_FALSE(Row("ACH_T0")->TxtProgress->gameObject()->activeSelf()) << "no statistic";
    ASSERT_TRUE(Row("ACH_T2")->TxtProgress->gameObject()->activeSelf());
    // The text is the current value over the threshold: 2 was added above and the fixture asks for
    // 5.
    EXPECT_EQ(Row("ACH_T2")->TxtProgress->text, "2/5");
    // A missing icon leaves both images without a sprite; the title still shows.
    EXPECT_EQ(Row("ACH_T2")->ImgIconGray->sprite, nullptr);
    EXPECT_EQ(Row("ACH_T2")->TxtTitle->text, T("ACH_T2"));
}

TEST_F(CompendiumPagesTest, EveryShippedAchievementHasItsTextsAndIcon) {
    ASSERT_TRUE(GameAPPGlobal::Conf_Achievements);
    // Probes for one known sprite. Where the drawn art is absent, the icon checks are skipped and
    // the text checks still run.
    const bool drawn = SpriteExists("Sprites/UI/MonsterHeadIcons/Unknown");
    for (const AchievementDefine& d : GameAPPGlobal::Conf_Achievements->AchDefineList) {
        for (const char* lang : {"English", "ChineseS", "ChineseT", "Japanese"}) {
            // The language is global, so the test sets English again at its end for whatever runs
            // after it.
            eng::Localization::SetCurrentLanguage(lang);
            EXPECT_NE(T(d.Key), d.Key) << lang << " " << d.Key;
            EXPECT_NE(T(d.Key + "_desc"), d.Key + "_desc") << lang << " " << d.Key;
        }
        if (drawn) {
            EXPECT_TRUE(SpriteExists("Sprites/UI/Achievements/" + d.Key)) << d.Key;
        }
    }
    eng::Localization::SetCurrentLanguage("English");
}

TEST_F(CompendiumPagesTest, TwoUnlocksInOneFrameGiveTwoPopUpsThatLiveFiveSecondsWhilePaused) {
    std::vector<std::string> sounds;
    SoundTap tap(sounds);
    UIInGameAchTipCtrl* ctrl = Canvas()->InGameAchTipCtrl.Get();
    ASSERT_NE(ctrl, nullptr);
    // At scale 0 scaled time stands still, so the fades below can only advance if the pop-up
    // counts unscaled time.
    eng::Time::SetTimeScale(0);
    ctrl->ShowAchievementUnlock("ACH_RICH", "ACH_RICH_desc");
    ctrl->ShowAchievementUnlock("ACH_PVZ", "ACH_PVZ_desc");
    auto tips = ctrl->ShownTips();
    ASSERT_EQ(tips.size(), 2u);
    // The sound plays once per unlock, even for two in the same frame.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "UI/Achieved"), 2);
    EXPECT_EQ(tips[0]->TxtName->text, T("ACH_RICH"));
    EXPECT_EQ(tips[1]->TxtDesc->text, T("ACH_PVZ_desc"));
    auto* group = tips[0]->gameObject()->GetComponent<eng::CanvasGroup>();
    // No frame has passed since the calls, so the fade-in is still at its start.
    EXPECT_FLOAT_EQ(group->alpha, 0);
    // 1/60 s a step: 0.2 s is 12 steps, 4.6 s 276, 4.8 s 288, 5 s 300.
    eng::Engine::StepFrames(13);
    EXPECT_FLOAT_EQ(group->alpha, 1) << "full from 0.2 s";
    // Brings the total to 275 steps, about 4.583 s, the last stretch before the fade-out begins.
    eng::Engine::StepFrames(275 - 13);
    EXPECT_FLOAT_EQ(group->alpha, 1) << "still full just before 4.6 s";
    // Brings the total to 289 steps, about 4.817 s, when the fade-out has ended.
    eng::Engine::StepFrames(289 - 275);
    EXPECT_FLOAT_EQ(group->alpha, 0) << "faded out at 4.8 s";
    // Fully transparent pop-ups stay in the list until their life ends, so alpha 0 does not mean
    // gone.
    EXPECT_EQ(ctrl->ShownTips().size(), 2u);
    // Brings the total to 302 steps, about 5.033 s. The group pointer is not used after this,
    // since its pop-up has left the list.
    eng::Engine::StepFrames(302 - 289);
    EXPECT_TRUE(ctrl->ShownTips().empty()) << "gone at 5 s";
    // Time scale is global and would otherwise stay at 0 for later tests.
    eng::Time::SetTimeScale(1);
}

// ---- monsters ----

TEST_F(CompendiumPagesTest, AProfileThatMetNothingSeesOnlyQuestionMarksAndNoDetail) {
    OpenMonsters();
    // The size is taken from the list itself, so adding a monster does not break the test; the
    // lower bound guards against a list that is nearly empty.
    const size_t n = Monsters()->DefineList.size();
    ASSERT_GT(n, 40u);
    ASSERT_EQ(Monsters()->EntryList.size(), n);
    const bool drawn = SpriteExists("Sprites/UI/MonsterHeadIcons/Unknown");
    for (auto& e : Monsters()->EntryList) {
        EXPECT_FALSE(e->Info().IsVisible);
        EXPECT_EQ(e->TxtTitle->text, "?????");
        if (drawn) {
            ASSERT_NE(e->ImgHeadIcon->sprite, nullptr);
            EXPECT_EQ(e->ImgHeadIcon->sprite->path(), "Sprites/UI/MonsterHeadIcons/Unknown");
        }
    }
    std::string count = T("ui_wikiMonsterCount");
    // Replaces the placeholder, whose length is the 5 given here, with the met count and the
    // total.
    count.replace(count.find("{{n}}"), 5, "0 / " + std::to_string(n));
    EXPECT_EQ(Monsters()->TxtProgress->text, count);
    // With nothing met there is no first visible entry to select, so neither the content nor the
    // not-visible cover is up until a tap.
    EXPECT_FALSE(Shown(Detail()->GOContent.Get()));
    EXPECT_FALSE(Shown(Detail()->GONotVisible.Get()));
    EXPECT_TRUE(Logged("UILibMonsters InitOrRefreshEntryList"));

    // A not-visible entry can be selected: the cover shows.
    Tap(Entry("Enemy002_Skeleton")->gameObject());
    EXPECT_TRUE(Shown(Detail()->GONotVisible.Get()));
    EXPECT_FALSE(Shown(Detail()->GOContent.Get()));
    EXPECT_TRUE(Entry("Enemy002_Skeleton")->GOSelected->activeSelf());
}

TEST_F(CompendiumPagesTest, EntriesShowWhatWasMetUnderEitherKeyAndTheKnightThroughItsDragonForm) {
    // Recorded under the dragon form alone. The entry of the plain knight has to become visible
    // from it as well.
    Stat().MetEnemyInStage("Boss_DarkDragonKnight");
    // Killed, never met under its template key.
    Stat().AddKillEnemyStat("e_016_lizard");
    OpenMonsters();
    EXPECT_TRUE(Entry("Boss_DarkKnight")->Info().IsVisible);
    EXPECT_TRUE(Entry("Boss_DarkDragonKnight")->Info().IsVisible);
    EXPECT_TRUE(Entry("Enemy016_Lizard")->Info().IsVisible);
    EXPECT_EQ(Entry("Enemy016_Lizard")->TxtTitle->text, T("e_016_lizard"));
    // The X variant is a separate entry and does not become visible with the plain lizard.
    EXPECT_FALSE(Entry("XEnemy016_Lizard")->Info().IsVisible);
    const size_t n = Monsters()->DefineList.size();
    // Three are met: the knight, its dragon form and the lizard.
    EXPECT_NE(Monsters()->TxtProgress->text.find("3 / " + std::to_string(n)), std::string::npos);
    // The first visible entry in list order is selected and shown.
    EXPECT_EQ(Monsters()->CurrEntry.Get(), Entry("Enemy016_Lizard"));
    EXPECT_TRUE(Shown(Detail()->GOContent.Get()));
    EXPECT_EQ(Detail()->TxtName->text, T("e_016_lizard"));
    EXPECT_EQ(Detail()->TxtChapter->text, "Chapter 2");

    // A monster met meanwhile shows at the next showing, refreshed in one frame.
    Wiki()->ShowCardsTab();
    // Added while another tab is shown, so the page can learn of it only when it is shown again.
    Stat().AddKillEnemyStat("e_002_skeleton");
    Wiki()->ShowMonstersTab();
    // The entries already exist, so the second showing refreshes them in place and no build is
    // running afterwards.
    EXPECT_FALSE(Monsters()->IsBuilding());
    EXPECT_TRUE(Entry("Enemy002_Skeleton")->Info().IsVisible);
    // The selection moves from the lizard to the skeleton, which is now the first visible entry in
    // list order.
    EXPECT_EQ(Monsters()->CurrEntry.Get(), Entry("Enemy002_Skeleton"));
    EXPECT_NE(Monsters()->TxtProgress->text.find("4 / "), std::string::npos);
}

TEST_F(CompendiumPagesTest, APageHiddenDuringItsBuildBuildsTheWholeListAtItsNextShowing) {
    OpenFromTitle();
    Wiki()->ShowMonstersTab();
    // Five frames leave the build unfinished; the assertion below fails the test if the build ever
    // becomes quick enough to end by then.
    eng::Engine::StepFrames(5);
    ASSERT_TRUE(Monsters()->IsBuilding());
    // Switching tabs hides the page in the middle of its build, and the loading panel must go with
    // it.
    Wiki()->ShowItemsTab();
    EXPECT_FALSE(Shown(Monsters()->GOPageLoading.Get()));
    Wiki()->ShowMonstersTab();
    WaitMonsters();
    eng::Engine::Step();
    EXPECT_EQ(Monsters()->EntryList.size(), Monsters()->DefineList.size());
    // Counts the children of the parent besides the list, so entries left over from the
    // interrupted build would show up here even if EntryList had dropped them.
    EXPECT_EQ(Monsters()->EntryListParent->children().size(), Monsters()->DefineList.size());
    EXPECT_FALSE(Shown(Monsters()->GOPageLoading.Get()));
    EXPECT_TRUE(Shown(Monsters()->GOContent.Get()));
}

TEST_F(CompendiumPagesTest, TheMonsterListNamesEveryEnemyTheChaptersFightsBringWithItsTextsAndHead) {
    // Every enemy a chapter's fights can bring, by the configuration of the fights.
    std::set<std::string> fought;
    // Reads the configuration of the fights from its template, so a newly added fight is covered
    // without a change to this test.
    eng::GameObject* conf = TemplateProtoCache::LoadObject("Prefabs/NormalModeCtrl");
    ASSERT_NE(conf, nullptr);
    // The argument true takes in inactive objects too, since fights that are switched off in the
    // template count as well.
    for (auto* fight : conf->GetComponentsInChildren<ConfStageFight>(true)) {
        for (auto& e : fight->EnemyConfs) fought.insert(e.EnemyName);
        for (auto& e : fight->BonusEnemyConfs) fought.insert(e.EnemyName);
    }
    std::set<std::string> listed;
    // The compendium is not opened here: DefineList is filled before any build, so no entries are
    // needed.
    for (auto& d : Monsters()->DefineList) listed.insert(d.KeyName);
    for (const std::string& key : fought)
        // The chapter-three boss fight still brings a stand-in until the dark mage's template lands.
        if (key.rfind("StandIn", 0) != 0) {
            EXPECT_TRUE(listed.count(key)) << key;
        }
    const bool drawn = SpriteExists("Sprites/UI/MonsterHeadIcons/Unknown");
    for (auto& d : Monsters()->DefineList) {
        // An enemy the profile never met still gives its name key and head icon here, which lets
        // the loop check them without any statistics.
        const UIWikiMonsterEntryInfo info = d.MakeEntryInfo();
        if (info.NameKey.empty()) continue;  // a template not in the game yet
        for (const char* lang : {"English", "ChineseS", "ChineseT", "Japanese"}) {
            eng::Localization::SetCurrentLanguage(lang);
            EXPECT_NE(T(info.NameKey), info.NameKey) << lang << " " << d.KeyName;
            EXPECT_NE(T(info.NameKey + "_desc"), info.NameKey + "_desc") << lang << " " << d.KeyName;
        }
        if (drawn) {
            // HeadIconName is checked instead of KeyName, because the two differ for some entries,
            // such as the manual ones.
            EXPECT_TRUE(SpriteExists("Sprites/UI/MonsterHeadIcons/" + info.HeadIconName)) << d.KeyName;
        }
        // Every target-area animation an action names is there to spawn.
        for (const UIWikiMonsterActionInfo& a : UIWikiMonsterDetail::GetDetailInfo(info).ActionList)
            if (!a.AreaTipName.empty()) {
                // The names come from the cards of the enemy, so a mistyped animation name on a
                // card fails here and not in the middle of a fight.
                EXPECT_TRUE(eng::Templates::Exists("Prefabs/UI/ActArea/" + a.AreaTipName)) << a.NameKey;
            }
    }
    eng::Localization::SetCurrentLanguage("English");
}

// ---- the detail pane ----

TEST(CompendiumMonsterChapter, ListedKeysAreTheirChapterAndEveryOtherKeyIsChapterOne) {
    // An unknown key and the empty key both fall to chapter 1, so a new monster of chapter 2 or 3
    // has to be listed or it shows the wrong chapter.
    const std::pair<const char*, int> cases[] = {
        {"e_002_skeleton", 1}, {"e_boss_bear", 1},     {"e_not_a_monster", 1},      {"", 1},
        {"e_016_lizard", 2},   {"e_028_tremorg", 2},   {"e_servitor_dryZombie", 2}, {"e_022_yeti", 3},
        {"e_boss_darkMage", 3}, {"xe_036_eggOfFrostBug", 3}, {"e_servitor_xwarrior2", 3}};
    for (auto& [key, chapter] : cases) EXPECT_EQ(UIWikiMonsterDetail::GetChapterNoByMonsterNameKey(key), chapter) << key;
}

TEST_F(CompendiumPagesTest, TheKindFollowsTheFollowerFlagsFirstAndACardListedTwiceGivesOneRow) {
    OpenMonsters();
    Enemy* bear = Proto("Enemy_Servitor_SmallBear");
    ASSERT_NE(bear, nullptr);
    using EType = UIWikiMonsterDetailInfo::EType;
    struct Case {
        bool follower, boss, eliteFollower, elite;
        // The first case is follower and boss at once and gives Servant, the third is elite
        // follower and elite and also gives Servant. The second shows that boss wins over elite.
        EType type;
    } cases[] = {{true, true, false, false, EType::Servant}, {false, true, false, true, EType::Boss},
                 {false, false, true, true, EType::Servant}, {false, false, false, true, EType::Elite},
                 {false, false, false, false, EType::Normal}};
    for (const Case& c : cases) {
        // Each case writes all four flags, since the cached template still holds those of the case
        // before.
        bear->IsBossFollower = c.follower;
        bear->IsBoss = c.boss;
        bear->IsEliteFollower = c.eliteFollower;
        bear->IsElite = c.elite;
        EXPECT_EQ(UIWikiMonsterDetail::GetDetailInfo(VisibleInfo("Enemy_Servitor_SmallBear")).Type, c.type);
    }
    bear->IsBossFollower = bear->IsBoss = true;
    Detail()->ShowDetail(UIWikiMonsterDetail::GetDetailInfo(VisibleInfo("Enemy_Servitor_SmallBear")));
    EXPECT_EQ(Detail()->TxtType->text, T("monstertype_Servate"));
    // ShowDetail is called directly and no entry is selected, so the type text is also accepted as
    // hidden while the content pane around it is hidden.
    EXPECT_TRUE(Shown(Detail()->TxtType.Get()) || !Shown(Detail()->GOContent.Get()));

    Enemy* lizard = Proto("Enemy016_Lizard");
    ASSERT_GE(lizard->CardKeysForAI.size(), 2u);
    // Copied as strings before the assignment below overwrites the vector they come from.
    const std::string a = lizard->CardKeysForAI[0], b = lizard->CardKeysForAI[1];
    // Four keys give two rows: the second a is a repeat, and the last key has no enemy card and is
    // skipped.
    lizard->CardKeysForAI = {a, a, b, "ec_not_an_enemy_card"};
    const auto d = UIWikiMonsterDetail::GetDetailInfo(VisibleInfo("Enemy016_Lizard"));
    ASSERT_EQ(d.ActionList.size(), 2u);
    EXPECT_EQ(d.ActionList[0].OrgCardDefine->Base.LocNameKey, a);
    EXPECT_EQ(d.ActionList[1].OrgCardDefine->Base.LocNameKey, b);
    // The numbers are those of the template, not of an enemy in a fight.
    EXPECT_EQ(d.MOVP, lizard->WalkStepPoint);
    EXPECT_EQ(d.HPMax, lizard->HPMax);
    EXPECT_EQ(d.ChapterNo, 2);
}

TEST_F(CompendiumPagesTest, TheDarkMageSkipsItsWaitAndARampageFormLoadsTheMageCardsFirst) {
    OpenMonsters();
    auto& loader = *GameAPPGlobal::CardV3Loader;
    // Loads the lizard's cards so that there is a source card to inject from under the two mage
    // keys.
    loader.LoadCardsOfEnemy("e_016_lizard");
    Enemy* lizard = Proto("Enemy016_Lizard");
    const std::string from = lizard->CardKeysForAI[0];
    InjectEnemyCard("ec_boss_dm_wait", from);
    InjectEnemyCard("ec_boss_dm_orb", from);
    lizard->CardKeysForAI = {"ec_boss_dm_wait", "ec_boss_dm_orb"};

    // Only the name key changes; template and cards stay the same, so the difference in rows comes
    // from the name alone.
    lizard->NameKey = "e_boss_darkMage";
    auto d = UIWikiMonsterDetail::GetDetailInfo(VisibleInfo("Enemy016_Lizard"));
    ASSERT_EQ(d.ActionList.size(), 1u);
    EXPECT_EQ(d.ActionList[0].NameKey, "ec_boss_dm_orb");
    // The wait is left out for the mage alone.
    lizard->NameKey = "e_016_lizard";
    EXPECT_EQ(UIWikiMonsterDetail::GetDetailInfo(VisibleInfo("Enemy016_Lizard")).ActionList.size(), 2u);

    // Forgets that the mage's cards were loaded, so finding the record again below proves that
    // reading the rampage form loaded them.
    loader.EnemyCardsLoadOKRec.erase("e_boss_darkMage");
    lizard->NameKey = "e_boss_darkMageRampageB";
    // The result is not needed; the call is made for the cards it loads.
    UIWikiMonsterDetail::GetDetailInfo(VisibleInfo("Enemy016_Lizard"));
    EXPECT_TRUE(loader.EnemyCardsLoadOKRec.count("e_boss_darkMageRampageB"));
    EXPECT_TRUE(loader.EnemyCardsLoadOKRec.count("e_boss_darkMage"));
}

TEST_F(CompendiumPagesTest, ActionStatesLeaveOutLogicStatesAndARowWithoutAreaOrIconsWidensByBoth) {
    OpenMonsters();
    GameAPPGlobal::CardV3Loader->LoadCardsOfEnemy("e_016_lizard");
    Enemy* lizard = Proto("Enemy016_Lizard");
    auto card = InjectEnemyCard("ec_test_states", lizard->CardKeysForAI[0]);
    auto group = std::make_shared<CardV3Def_TriggerAndRun>();
    // One logic state and the same ordinary state twice: the first must be left out and the pair
    // must give one entry.
    for (const char* key : {"hs_lgc_hiddenCounter", "hs_test_noIcon", "hs_test_noIcon"}) {
        auto eff = std::make_shared<EffectsUtilToActor>();
        // Countdown 2 and effect value 3 are different on purpose, so swapped fields would be
        // noticed further down.
        eff->BuffDebuffToHold = HoldingStatePreview{key, 2, 3};
        group->EffectsToActor.push_back(eff);
    }
    card->TriggerAndRunList.push_back(group);
    // An empty area name is what leaves the row without a target-area tip.
    card->CardUIOptions.ActAreaAnimName.clear();
    lizard->CardKeysForAI = {"ec_test_states"};
    // Talents are cleared too, so that states of the enemy's own do not mix with those of the
    // injected card.
    lizard->TalentBuffList.clear();
    const auto d = UIWikiMonsterDetail::GetDetailInfo(VisibleInfo("Enemy016_Lizard"));
    ASSERT_EQ(d.ActionList.size(), 1u);
    std::vector<std::string> keys;
    for (auto& s : d.ActionList[0].RelBuffDebuffList) keys.push_back(s.KeyName);
    // Counts by key and does not compare the whole list, because the source card may bring states
    // of its own.
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "hs_test_noIcon"), 1);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "hs_lgc_hiddenCounter"), 0);
    for (auto& s : d.ActionList[0].RelBuffDebuffList)
        if (s.KeyName == "hs_test_noIcon") {
            EXPECT_EQ(s.OvCountdownInt, 2);
            EXPECT_EQ(s.OvEffectVal, 3);
        }

    Detail()->ShowDetail(d);
    auto rows = Detail()->ActionListParent->GetComponentsInChildren<UIWikiEnemyActionDetail>(true);
    ASSERT_EQ(rows.size(), 1u);
    UIWikiEnemyActionDetail* row = rows[0];
    EXPECT_FALSE(row->GridTipParent->activeSelf());
    EXPECT_TRUE(row->HSListParent->children().empty()) << "no state icon sprite exists for the test state";
    // Both widths are read from the row itself, so the test holds when the layout changes. Hiding
    // the grid does not alter its sizeDelta.
    const float both = eng::RectTransform::Of(row->GridTipParent.Get())->sizeDelta.x +
                       eng::RectTransform::Of(row->HSListParent.Get())->sizeDelta.x;
    EXPECT_FLOAT_EQ(row->WidenedBy(), both);
    // The template's text width is the starting point, and the row must exceed it by exactly the
    // two freed widths. Comparing with the row's own earlier width is not possible, since it is
    // already widened here.
    const float plain = eng::RectTransform::Of(Detail()->ActionDetailTemplate->TxtActionEffDesc->gameObject())->sizeDelta.x;
    EXPECT_FLOAT_EQ(eng::RectTransform::Of(row->TxtActionEffDesc->gameObject())->sizeDelta.x, plain + both);
    // The state's tip still follows the row, icon or not.
    int tips = 0;
    // Tips are children of the same parent as the action rows, so the loop picks them out by
    // component and then by title.
    for (auto& c : Detail()->ActionListParent->children())
        if (auto* tip = c->GetComponent<UIExtraTipContent>(); tip && tip->TxtTitle->text == T("hs_test_noIcon")) ++tips;
    EXPECT_EQ(tips, 1);
}

TEST_F(CompendiumPagesTest, AManualEntryAndATemplateWithoutFramesShowTheHeadIconAndAMissingRelatedCardIsSkipped) {
    Stat().AddKillEnemyStat("e_boss_darkMageRampageA");
    OpenMonsters();
    // A manual entry is listed under the name key itself, as it has no template key.
    UIMonsterWikiEntry* dawn = Entry("e_boss_darkMageRampageA");
    ASSERT_NE(dawn, nullptr);
    EXPECT_TRUE(dawn->Info().IsVisible);
    // The head icon has its own name here and cannot be derived from the entry's key.
    EXPECT_EQ(dawn->Info().HeadIconName, "Boss_DarkMage_Dawn");
    EXPECT_TRUE(dawn->Info().TemplateName.empty());
    // Selected explicitly, so the check does not depend on which visible entry comes first in the
    // list.
    Monsters()->SelectTheEntry(dawn);
    EXPECT_TRUE(Shown(Detail()->GOContent.Get()));
    EXPECT_EQ(Detail()->TxtName->text, T("e_boss_darkMageRampageA"));
    if (SpriteExists("Sprites/UI/MonsterHeadIcons/Boss_DarkMage_Dawn")) {
        ASSERT_NE(Detail()->DispImage->sprite, nullptr);
        EXPECT_EQ(Detail()->DispImage->sprite->path(), "Sprites/UI/MonsterHeadIcons/Boss_DarkMage_Dawn");
    }
    // An unknown manual key, or a template not in the game, shows as not met.
    const UIWikiMonsterEntryDefine other{UIWikiMonsterEntryDefine::EType::Manual, "e_boss_other"};
    const UIWikiMonsterEntryDefine missing{UIWikiMonsterEntryDefine::EType::Template, "NoSuchTemplate"};
    // Neither entry can be resolved, and the result is an info marked not visible instead of a
    // failure.
    EXPECT_FALSE(other.MakeEntryInfo().IsVisible);
    EXPECT_FALSE(missing.MakeEntryInfo().IsVisible);

    Enemy* skeleton = Proto("Enemy002_Skeleton");
    // With this on-destroy dealer, the parameter names the card that the detail offers as related.
    skeleton->DealerOnDestroyMe = "OFTD_GenCardsToDrawPile";
    skeleton->DealerParamOnDestroyMe = "pc_no_such_card";
    auto d = UIWikiMonsterDetail::GetDetailInfo(VisibleInfo("Enemy002_Skeleton"));
    EXPECT_EQ(d.RelCardKey, "pc_no_such_card");
    // No animation frames are found for the template, which is the case where the picture falls
    // back to the head icon, checked at the end.
    EXPECT_TRUE(d.AnimSprites.empty());
    // Drops the log lines gathered so far, so the key found below was logged by ShowDetail.
    lines.clear();
    Detail()->ShowDetail(d);
    EXPECT_TRUE(Logged("pc_no_such_card"));
    EXPECT_TRUE(Shown(Detail()->GORelCardsArea.Get()) || !Shown(Detail()->GOContent.Get()));
    // The missing card leaves the area empty; the detail around it is still filled in.
    EXPECT_TRUE(Detail()->RelCardsParent->children().empty());
    if (SpriteExists("Sprites/UI/MonsterHeadIcons/Enemy002_Skeleton")) {
        EXPECT_EQ(Detail()->DispImage->sprite->path(), "Sprites/UI/MonsterHeadIcons/Enemy002_Skeleton");
    }
}

// Puts the screenshot base around the same fixture, so the helpers above serve the picture test
// unchanged.
class CompendiumPagesShotTest : public MenuShotTest<CompendiumPagesTest> {};

TEST_F(CompendiumPagesShotTest, AchievementsAndMonsters) {
    Unlock("ACH_RICH");
    Unlock("ACH_PVZ");
    Gpc()->StatGLB->AddStat("CNT_P_KILL_MONSTER", 57);
    // These are template keys, the form MetEnemyInStage is given throughout, while the kill below
    // uses the name key.
    for (const char* k : {"Enemy002_Skeleton", "Enemy003_FlyThing", "Enemy006_Frog", "Enemy010_Wolf"})
        Stat().MetEnemyInStage(k);
    Stat().AddKillEnemyStat("e_002_skeleton");
    OpenFromTitle();
    Wiki()->ShowAchievementsTab();
    // Waits for the build to end, as the picture would otherwise show the loading panel.
    StepsUntilShown(Achs());
    Save("achievements.png");
    Wiki()->ShowMonstersTab();
    // The same wait for the monster page, whose first build starts with this showing.
    WaitMonsters();
    Save("monsters.png");
}

}  // namespace
