// The fight screen's detail pads in a started fixture fight: the top bar's state list and its
// pop-up pad, the enemy detail panel (its rows, marks, keyword tips, the tutorial's gate and the
// map's flags) and the ways that open it, and the tile detail pads cell by cell. The detail open
// and the tile detail of a cell holding an enemy and a thing are drawn to
// build/<preset>/screens/enemy_detail.png and tile_detail.png.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "game/cards/CardV3Define.h"
#include "game/run/NormalModeCtrl.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/combatants/PlayerHooks.h"
#include "game/core/GameAPPGlobal.h"
#include "game/creatures/NPCInStage.h"
#include "game/floor_things/OFTTrap.h"
#include "game/floor_things/TrapPop.h"
#include "game/holding_states/HSDisplays.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/core/GridMapUtils.h"
#include "game/map/FloorTile.h"
#include "game/map/Map64Ctrl.h"
#include "game/run/TutorialCtrl.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"
#include "game/ui_fight/InFightFixture.h"
#include "game/ui_fight/cards/UICardV3View.h"
#include "game/ui_fight/panel/DetailPadsLayout.h"
#include "game/ui_fight/panel/HSLists.h"
#include "game/ui_fight/panel/TileDetailInfoCtrl.h"
#include "game/ui_fight/panel/UIEnemyDetail.h"
#include "support/CellPoint.h"
#include "support/LogCapture.h"
#include "support/TutorialTap.h"

namespace {

using HSPtr = std::shared_ptr<HoldingState>;

// Holds a fight that has reached play in the board view, with raw pointers to its map, first enemy
// and two detail views. The helpers build states, cards and floor things by hand, so that a test
// decides exactly what the pads have to show.
class DetailPadsTest : public InFightTest {
protected:
    void SetUp() override {
        InFightTest::SetUp();
        FreeDeck(8);
        ASSERT_NO_FATAL_FAILURE(PlayInBoardView(2));
        map = stage->MapCtrl.Get();
        ASSERT_TRUE(map);
        enemy = stage->GetAllEnemies(true).front();
        ASSERT_TRUE(enemy && player->ActBuffDebuffHSMgr && enemy->ActBuffDebuffHSMgr);
        detail = panel->EnemyDetail.Get();
        tile = panel->TileDetailCtrl.Get();
        ASSERT_TRUE(detail && tile && panel->PlayerHSList && panel->PlayerHSListPad && panel->EnemyDetailPad);
        // The loader in place is remembered and a new one is made only when there is none;
        // TearDown puts back whatever was here, null included.
        keptLoader = GameAPPGlobal::CardV3Loader;
        if (!GameAPPGlobal::CardV3Loader) GameAPPGlobal::CardV3Loader = std::make_shared<CardV3ConfLoader>();
    }
    void TearDown() override {
        // The tutorial test registers an object on its own stack. Unhooking it here, and not at
        // the end of that test, also covers an ASSERT that returns early, which would leave a
        // dangling pointer behind.
        PlayerRunServices::Use(nullptr);
        GameAPPGlobal::CardV3Loader = keptLoader;
        eng::Display::Close();
        InFightTest::TearDown();
    }

    // A state of its own definition: shown or hidden icon, each copy held on its own.
    static HSPtr State(const std::string& key, bool iconShown = true, int val = 1) {
        auto def = std::make_shared<HoldingStateDefine>();
        def->InfoBase.NameKey = key;
        def->InfoBase.ShouldShowIcon = iconShown;
        def->InfoBase.DuplicateStrategy = HoldingStateInfo_Base::EDuplicateStrategy::Independent;
        auto hs = std::make_shared<HoldingState>();
        hs->Define = def;
        hs->RuntimeEffectValue = val;
        return hs;
    }
    // Returns the very object handed to the manager, so that a test can later find its row by
    // identity, change its value or announce a change on it.
    static HSPtr Give(Creature* c, const std::string& key, bool iconShown = true, int val = 1) {
        HSPtr hs = State(key, iconShown, val);
        c->ActBuffDebuffHSMgr->AddState(hs);
        return hs;
    }
    // The key is written after the parse, so the JSON needs to hold only what a test cares about
    // and the key argument wins over it.
    static std::shared_ptr<CardV3Define> Card(const std::string& key, const std::string& json = R"({"Base": {}})") {
        auto c = std::make_shared<CardV3Define>();
        from_json(nlohmann::json::parse(json), *c);
        c->Base.LocNameKey = key;
        c->CardUIOptions.ActAreaAnimName.clear();
        return c;
    }
    static bool Shown(const eng::GameObject* go) { return go && go->activeSelf(); }
    static int Rows(const HSListCtrl& list) { return static_cast<int>(list.uihsList.size()); }
    // Compares pointers, not keys, so two states with the same key are told apart.
    static bool HasRowOf(const HSListCtrl& list, const HSPtr& hs) {
        for (auto& r : list.uihsList)
            if (r && r->HS() == hs) return true;
        return false;
    }
    // Collects the rows from the panel's direct children in their order, skipping children without
    // the row component, so index i is the i-th action shown.
    std::vector<UIEnemyCardActionDetail*> ActionRows() const {
        std::vector<UIEnemyCardActionDetail*> out;
        for (auto& c : detail->CardActionListParent->children())
            if (auto* row = c->GetComponent<UIEnemyCardActionDetail>()) out.push_back(row);
        return out;
    }
    // Any free floored cell without things.
    Crdnt EmptyCell() const {
        // Returns the first match in the dictionary's order, or {-1, -1} when there is no such
        // cell; callers check for that before using it.
        for (auto& [c, ft] : map->FloorGODict()) {
            auto* things = map->GetOnFloorThingsByCrdnt(c);
            if (ft && (!things || things->empty())) return c;
        }
        return {-1, -1};
    }
    OnFloorThing* Thing(Crdnt at, const std::string& nameKey) {
        auto* go = eng::GameObject::Create("Thing_" + nameKey);
        auto* t = go->AddComponent<OnFloorThing>();
        t->NameKey = nameKey;
        // A nameless thing gets an empty description key too, and not a bare "_desc"; "oft_tree"
        // gives "oft_tree_desc".
        t->DescKey = nameKey.empty() ? "" : nameKey + "_desc";
        map->PutOnFloorThingQuietly(at, t);
        added.push_back(t);
        return t;
    }
    TrapPop* HiddenPop(Crdnt at) {
        auto* go = eng::GameObject::Create("TrapPop");
        auto* t = go->AddComponent<TrapPop>();
        // The trap does have a name, so when the tile detail passes over it, that is not for want
        // of one.
        t->NameKey = "oft_trap_pop";
        map->PutOnFloorThingQuietly(at, t);
        added.push_back(t);
        return t;
    }
    void RemoveAdded() {
        // A Ref whose thing is already destroyed is skipped. The others leave the map before they
        // are destroyed, so that the map is not left holding a dead thing, and at once, because
        // the next case may use the same cell in the same frame.
        for (auto& t : added)
            if (t) {
                map->RemoveOnFloorThing(t.Get());
                eng::DestroyImmediate(t->gameObject());
            }
        added.clear();
    }
    static std::string T(const std::string& key) { return eng::Localization::Translate(key); }
    // The pointer put where the grid's picking reads the cell (bodies standing in front count).
    bool HoverOn(Crdnt c) {
        // Starts at the cell's centre and climbs to 1.5 units in steps of 0.05, trying the middle,
        // then 0.2 to the left and to the right at each height. It stops at the first point read
        // as this cell and leaves the pointer there, which the callers rely on.
        for (float dy = 0; dy <= 1.5f; dy += 0.05f)
            for (float dx : {0.0f, -0.2f, 0.2f}) {
                map->SetHoverPos(map->GetCenterPosByCrdnt(c) + eng::Vec2{dx, dy});
                if (map->MouseHoverCrdnt() == c) return true;
            }
        return false;
    }

    Map64Ctrl* map = nullptr;
    Enemy* enemy = nullptr;
    UIEnemyDetail* detail = nullptr;
    TileDetailInfoCtrl* tile = nullptr;
    // Refs and not raw pointers, so that a thing destroyed by the fight itself reads as null in
    // RemoveAdded.
    std::vector<eng::Ref<OnFloorThing>> added;
    std::shared_ptr<CardV3ConfLoader> keptLoader;
};

TEST_F(DetailPadsTest, TheTopBarListIsBoundAtPlayStartAndFollowsThePlayersStates) {
    HSListCtrl& list = *panel->PlayerHSList;
    EXPECT_EQ(list.Owner(), player);
    // The player may hold states from the start of the fight, so the row counts are taken relative
    // to this one.
    const int before = Rows(list);
    HSPtr shown = Give(player, "hs_t_shown", true, 2);
    ASSERT_EQ(Rows(list), before + 1);
    EXPECT_TRUE(HasRowOf(list, shown));
    // A state whose icon is hidden never gets a row, and its removal changes nothing.
    Give(player, "hs_t_hidden", false);
    EXPECT_EQ(Rows(list), before + 1);
    player->ActBuffDebuffHSMgr->RemoveAllHSByKey("hs_t_hidden");
    EXPECT_EQ(Rows(list), before + 1);
    // A value change redraws the state's row.
    shown->RuntimeEffectValue = 7;
    player->DealOnActBuffDebuffChange(shown, EHoldingStateOp::ValueChanged);
    // The last row is the right one: this state was added after those present at the start, and
    // the hidden one never got a row.
    EXPECT_EQ(list.uihsList.back()->TxtEffVal->text, "7");
    player->ActBuffDebuffHSMgr->RemoveAllHSByKey("hs_t_shown");
    EXPECT_EQ(Rows(list), before);
    EXPECT_FALSE(HasRowOf(list, shown));
    // The strike-back's refresh rebuilds the list from the manager.
    list.CleanAll();
    Give(player, "hs_t_again");
    // Clears the rows but not the manager, which still holds the state, so the refresh has
    // something to bring back.
    list.CleanAll();
    HSDisplays::Get().RefreshPlayerHSList();
    // The two counts can be compared because the state with the hidden icon was removed above;
    // held without a row, it would make them differ.
    EXPECT_EQ(Rows(list), static_cast<int>(player->ActBuffDebuffHSMgr->HSList().size()));
}

TEST_F(DetailPadsTest, TheTopBarNameGivesWayToStateRowsAndFollowsTheLanguage) {
    UIPlayerTopPropCtrl& top = *panel->PlayerTopPropCtrl;
    HSListCtrl& list = *panel->PlayerHSList;
    ASSERT_TRUE(top.TxtCharactorName);
    EXPECT_EQ(top.HSCtrl.Get(), &list);
    list.CleanAll();
    // The name is switched in the frame update and not by the list itself, so a step comes between
    // each change of rows and its check.
    eng::Engine::Step();
    eng::GameObject* name = top.TxtCharactorName->gameObject();
    EXPECT_TRUE(name->activeSelf()) << "no rows: the name shows";
    Give(player, "hs_t_row");
    ASSERT_EQ(Rows(list), 1);
    eng::Engine::Step();
    EXPECT_FALSE(name->activeSelf()) << "the first row takes the name's place";
    player->ActBuffDebuffHSMgr->RemoveAllHSByKey("hs_t_row");
    list.CleanAll();
    eng::Engine::Step();
    EXPECT_TRUE(name->activeSelf());

    // The shipped tables: each switch, last language first, rewrites the name.
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    ASSERT_NE(sess, nullptr);
    sess->CharactorCategoryKey = "Warrior";
    eng::Localization::Reload();
    std::vector<std::string> langs = eng::Localization::Languages();
    ASSERT_EQ(langs.size(), 4u);
    std::reverse(langs.begin(), langs.end());
    // Matching the translation alone would not reveal a missed rewrite if two languages shared a
    // word. Four entries in a set prove four different texts.
    std::set<std::string> names;
    for (const std::string& lang : langs) {
        ASSERT_TRUE(eng::Localization::SetCurrentLanguage(lang));
        EXPECT_EQ(top.TxtCharactorName->text, T("Warrior")) << lang;
        names.insert(top.TxtCharactorName->text);
    }
    EXPECT_EQ(names.size(), 4u) << "each switch rewrote the name";
}

TEST_F(DetailPadsTest, RowsPastTheMostWaitForARebuildAndOneRowOfAStateGoesPerRemoval) {
    // Both the manager and the rows are emptied, so that the limit of three is filled by this
    // test's states alone.
    player->ActBuffDebuffHSMgr->ForceCleanAll(true);
    HSListCtrl& list = *panel->PlayerHSList;
    list.CleanAll();
    list.MaxDispAmt = 3;
    std::vector<HSPtr> s;
    // All four states are held by the player, but only the first three get a row; the fourth
    // exists in the manager alone.
    for (int i = 0; i < 4; ++i) s.push_back(Give(player, "hs_t_" + std::to_string(i)));
    ASSERT_EQ(Rows(list), 3);
    EXPECT_FALSE(HasRowOf(list, s[3]));
    player->ActBuffDebuffHSMgr->RemoveAllHSByKey("hs_t_0");
    // The removal takes the list from three rows to two without filling the gap. The rebuild reads
    // the three states still held and arrives at three rows again.
    EXPECT_EQ(Rows(list), 2);
    EXPECT_FALSE(HasRowOf(list, s[3])) << "the fourth waits for a rebuild";
    list.RefreshShowAllHS();
    EXPECT_EQ(Rows(list), 3);
    EXPECT_TRUE(HasRowOf(list, s[3]));

    // Two rows of the very same state: one removal takes one row.
    list.MaxDispAmt = 99;
    // Added to the list directly, past the manager, to get two rows that point to one state
    // object.
    list.AddNewHS(s[1]);
    int ofS1 = 0;
    for (auto& r : list.uihsList) ofS1 += r->HS() == s[1];
    ASSERT_EQ(ofS1, 2);
    list.OnOperateSomeHS(s[1], EHoldingStateOp::Removed);
    ofS1 = 0;
    for (auto& r : list.uihsList) ofS1 += r->HS() == s[1];
    EXPECT_EQ(ofS1, 1);
    // The row's object has to leave the parent together with its entry; otherwise a row would stay
    // on screen that the list no longer knows.
    EXPECT_EQ(static_cast<int>(list.ItemParent->children().size()), Rows(list));
}

TEST_F(DetailPadsTest, ThePlayersPadShowsTheFirstSevenPositionsHiddenIconsKeepingTheirPlace) {
    struct Case {
        const char* what;
        std::vector<int> hiddenPositions;  // 1-based
        int firstRow, secondRow;
    };
    // Positions 1 to 3 belong to the first row and 4 to 7 to the second. With 2 and 5 hidden, the
    // first keeps 1 and 3 (two tips) and the second 4, 6 and 7 (three tips); 8 and 9 do not move
    // up into the gaps.
    const Case cases[] = {
        {"nine states, all icons shown", {}, 3, 4},
        {"positions 2 and 5 hidden, 8 and 9 never reached", {2, 5}, 2, 3},
        {"hidden icons past seven change nothing", {8, 9}, 3, 4},
    };
    UIPlayerHSListPad& pad = *panel->PlayerHSListPad;
    auto* touch = panel->PlayerHSList->gameObject()->GetComponent<UIPlayerHSTouchArea>();
    ASSERT_TRUE(touch);
    eng::PointerEventData ptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->ActBuffDebuffHSMgr->ForceCleanAll(true);
        std::vector<HSPtr> s;
        for (int p = 1; p <= 9; ++p) {
            const bool hidden = std::find(c.hiddenPositions.begin(), c.hiddenPositions.end(), p) !=
                                c.hiddenPositions.end();
            // Key and value both carry the position, so a tip in the wrong place can be recognised
            // by its text.
            s.push_back(Give(player, "hs_t_" + std::to_string(p), !hidden, p));
        }
        touch->OnPointerEnter(ptr);
        ASSERT_TRUE(pad.gameObject()->activeSelf());
        EXPECT_EQ(static_cast<int>(pad.HSList1->children().size()), c.firstRow);
        EXPECT_EQ(static_cast<int>(pad.HSList2->children().size()), c.secondRow);
        auto* first = pad.HSList1->children().front()->GetComponent<UIPlayerHSTip>();
        ASSERT_TRUE(first);
        // Position 1 is hidden in none of the cases, so the first tip has to be the first state
        // given.
        EXPECT_EQ(first->hs, s[0]);
        EXPECT_EQ(first->TxtHSName->text, T("hs_t_1"));
        touch->OnPointerExit(ptr);
        EXPECT_FALSE(pad.gameObject()->activeSelf());
        // Leaving must empty both rows as well as hide the pad, or the next case would count the
        // old tips along with its own.
        EXPECT_TRUE(pad.HSList1->children().empty() && pad.HSList2->children().empty());
    }
}

TEST_F(DetailPadsTest, ActionRowsNumberRepeatsListUniqueCardsOnceAndMarkThePlan) {
    // a and a2 are separate definitions with one key. That lets the cases tell a plan matched by
    // object from one matched by key, and hiddenA adds a third copy that has no row of its own.
    auto a = Card("ec_t_a"), a2 = Card("ec_t_a"), b = Card("ec_t_b");
    auto hiddenA = Card("ec_t_a");
    hiddenA->CardUIOptions.ShowInEnemyActList = false;
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<CardV3Define>> cards;
        bool unique;
        std::shared_ptr<CardV3Define> plan;
        std::vector<std::string> names;
        std::vector<bool> marked;
    };
    const std::string A = T("ec_t_a"), B = T("ec_t_b");
    // Listed one by one, the plan a2 marks only the second "A" row. Shown unique, a2 has no row,
    // so the mark goes to the row with its key. In the last case the hidden card takes number one,
    // and the first visible row therefore reads "A 2".
    const Case cases[] = {
        {"A, A, B", {a, a2, b}, false, a2, {A, A + " 2", B}, {false, true, false}},
        {"A, A, B shown unique: the plan's key marks its row", {a, a2, b}, true, a2, {A, B}, {true, false}},
        {"a hidden A still counts for the numbering", {hiddenA, a, b}, false, b, {A + " 2", B}, {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enemy->runtimeAICards = c.cards;
        enemy->ShowAICardsUnique = c.unique;
        enemy->ToRunCard = c.plan;
        detail->ShowDetail(enemy);
        ASSERT_TRUE(detail->gameObject()->activeSelf());
        auto rows = ActionRows();
        ASSERT_EQ(rows.size(), c.names.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i]->TxtName->text, c.names[i]) << i;
            EXPECT_EQ(Shown(rows[i]->GOCurrAct.Get()), c.marked[i]) << i;
        }
    }
    // Under the hidden-plan debuff no row shows the mark, unique or not.
    Give(player, "hs_actDebuff_hidePlan");
    for (bool unique : {false, true}) {
        SCOPED_TRACE(unique ? "unique" : "not unique");
        enemy->runtimeAICards = {a, a2, b};
        enemy->ShowAICardsUnique = unique;
        // The planned card has a row in both modes, so without the debuff one row would be marked
        // each time.
        enemy->ToRunCard = a;
        detail->ShowDetail(enemy);
        for (auto* row : ActionRows()) EXPECT_FALSE(Shown(row->GOCurrAct.Get()));
    }
    detail->CloseMe();
}

TEST_F(DetailPadsTest, TheHeaderKeywordTipsAndRelatedCardsOfAnEnemy) {
    // The enemy starts without states, so the tips below can come only from its name, its card and
    // the two states given here.
    enemy->ActBuffDebuffHSMgr->ForceCleanAll(true);
    enemy->DefenseVal = 0;
    enemy->NameKey = "e_010_wolf";
    // A card that previews a state the enemy also holds, and names a related card.
    auto card = Card("ec_t_buff", R"({"Base": {"RelCardsInfo": [{"Key": "c_t_rel"}, {"Key": "c_t_missing"}]},
        "TriggerAndRunList": [{"TriggerCategory": 0, "EffectsToActor": [
        {"BuffDebuffToHold": {"KeyName": "hs_actDebuff_cold", "OvEffectVal": 4}},
        {"BuffDebuffToHold": {"KeyName": "hs_lgc_t", "OvEffectVal": 1}}]}]})");
    // Only one of the two related keys is put into the index; "c_t_missing" stays out on purpose,
    // to run the path that logs and skips.
    GameAPPGlobal::CardV3Loader->Dict["c_t_rel"] = Card("c_t_rel");
    enemy->runtimeAICards = {card};
    Give(enemy, "hs_actDebuff_cold", true, 9);
    Give(enemy, "hs_t_held", true, 3);
    // Has to exist before the panel opens, since the line about the absent card is logged while
    // the panel is being filled.
    LogCapture log(eng::LogLevel::Error);
    detail->ShowDetail(enemy);

    EXPECT_FALSE(Shown(detail->DefenseDispGO.Get())) << "defence 0 hides the defence object";
    EXPECT_EQ(detail->TxtStepPointMax->text,
              "<color=#909095FF>" + T("w_flr_stepCost") + "</color>   " + std::to_string(enemy->WalkStepPoint));
    EXPECT_EQ(detail->TxtHPValue->text, std::to_string(enemy->HPCurr) + "/" + std::to_string(enemy->GetHPMax()));
    EXPECT_EQ(detail->TxtDesc->text, T("e_010_wolf_desc"));
    // Cold is worth 4 in the card's preview and 9 on the enemy, and it appears once, with 4. The
    // state the card does not mention follows with its own value, 3, while "hs_lgc_t" is dropped
    // although the card previews it.
    const std::vector<std::pair<std::string, int>> keys = {
        {"hs_actBuff_anger", -1}, {"hs_actDebuff_cold", 4}, {"hs_t_held", 3}};
    EXPECT_EQ(detail->KeywordKeys(), keys) << "the wolf's anger first; the preview's value wins; no logic state";
    ASSERT_EQ(detail->ExtraTipParent->children().size(), 3u);
    // The tips stand in the order of the keys above, so index 1 is the cold and index 2 the held
    // state.
    auto* cold = detail->ExtraTipParent->children()[1]->GetComponent<UIExtraTipContent>();
    EXPECT_EQ(cold->TxtTitle->text, T("hs_actDebuff_cold"));
    EXPECT_EQ(cold->TxtDesc->text.find("{{EffectVal}}"), std::string::npos);
    EXPECT_TRUE(cold->ImgIcon->enabled()) << "the shipped sprite of the state";
    auto* held = detail->ExtraTipParent->children()[2]->GetComponent<UIExtraTipContent>();
    EXPECT_FALSE(held->ImgIcon->enabled()) << "a state without a sprite shows no icon";
    // This list shows the states the enemy really holds, two of them, and not the three keywords
    // of the tips.
    EXPECT_EQ(detail->HSListParent->children().size(), 2u);
    // The related card shows; the one the index lacks is skipped with one line.
    EXPECT_TRUE(Shown(detail->CardDispArea.Get()));
    EXPECT_EQ(detail->CardTipParent->GetComponentsInChildren<UIPlayerCardV3>().size(), 1u);
    EXPECT_EQ(log.Count("c_t_missing"), 1) << log.Joined();
    // A tap on the related card opens the canvas's card view on it.
    auto* rel = detail->CardTipParent->GetComponentsInChildren<UIPlayerCardV3>().front();
    eng::PointerEventData tap;
    rel->OnPointerClick(tap);
    // The view belongs to the canvas and not to the detail panel, so it is closed by its own call
    // before the test goes on.
    UICardV3View* view = UIGameCanvas::Existing()->CardV3View.Get();
    ASSERT_TRUE(view && view->gameObject()->activeSelf());
    ASSERT_TRUE(view->ShownCard());
    EXPECT_EQ(view->ShownCard()->Base.LocNameKey, "c_t_rel");
    view->CloseMe();

    // Now each condition is turned round: some defence, a name without a keyword, no states, and a
    // card without previews or related cards. Showing the same panel again also proves that
    // nothing stays from the first enemy.
    enemy->DefenseVal = 3;
    enemy->NameKey = "e_t_plain";
    enemy->ActBuffDebuffHSMgr->ForceCleanAll(true);
    enemy->runtimeAICards = {Card("ec_t_plain")};
    detail->ShowDetail(enemy);
    EXPECT_TRUE(Shown(detail->DefenseDispGO.Get()));
    EXPECT_EQ(detail->TxtDefenseValue->text, "3");
    EXPECT_TRUE(detail->KeywordKeys().empty());
    EXPECT_FALSE(Shown(detail->ExtraTipScrollView->gameObject())) << "no key hides the tips";
    EXPECT_FALSE(Shown(detail->CardDispArea.Get()));
    detail->CloseMe();
}

TEST_F(DetailPadsTest, TheTutorialGatesThePanelAndTheMapIsOffWhileItIsOpen) {
    // Both are shared with the tap through pointers: the test sets step to place the tutorial, and
    // advanced counts how often the panel moved it on.
    int step = 3, advanced = 0;
    auto* tut = run->gameObject()->AddComponent<TutorialCtrl>();
    run->TutCtrl = tut;
    TutorialTap tutorial(&step, &advanced, true);
    PlayerRunServices::Use(&tutorial);
    detail->ShowDetail(enemy);
    EXPECT_FALSE(detail->gameObject()->activeSelf()) << "step 3 of the tutorial";
    // Only the opening step is set here. Nothing in the test writes it again before the panel
    // closes, so the closing runs at the step the opening led to.
    step = UIEnemyDetail::kTutTipRightClickEnemy;
    detail->ShowDetail(enemy);
    ASSERT_TRUE(detail->gameObject()->activeSelf());
    EXPECT_EQ(advanced, 1) << "opening at step 7 moves on to 8";
    // Two separate locks are checked, because they come back at different times: CanViewStack
    // right at closing, map input only some frames later.
    EXPECT_FALSE(map->CanDoMapInputNow());
    EXPECT_FALSE(map->CanViewStack);
    detail->CloseMe();
    EXPECT_EQ(advanced, 2) << "closing at step 8 moves on";
    EXPECT_TRUE(map->CanViewStack);
    eng::Engine::StepFrames(2);
    EXPECT_TRUE(map->CanDoMapInputNow()) << "map input is back the next frame";
    // At the finishing step the panel opens again, so the gate holds during the tutorial and not
    // for as long as its controller exists.
    step = UIEnemyDetail::kTutFinish;
    detail->ShowDetail(enemy);
    EXPECT_TRUE(detail->gameObject()->activeSelf());
    detail->CloseMe();
    run->TutCtrl = nullptr;
}

TEST_F(DetailPadsTest, TheHintPadAndTheTilePadsEnemyButtonOpenTheHoveredEnemy) {
    UIEnemyDetailPad& pad = *panel->EnemyDetailPad;
    eng::PointerEventData ptr;
    // The hint is refreshed once a frame, so a step is needed before its visibility says anything.
    eng::Engine::Step();
    EXPECT_TRUE(Shown(pad.TxtTipDetail->gameObject())) << "the hint shows while the map takes input";
    const Crdnt empty = EmptyCell();
    // The pad acts on the cell under the pointer and takes none as an argument, so the hover has
    // to be in place before the press.
    ASSERT_TRUE(HoverOn(empty));
    pad.OnPointerDown(ptr);
    EXPECT_FALSE(detail->gameObject()->activeSelf()) << "nothing for a cell without an enemy";
    ASSERT_TRUE(HoverOn(enemy->Crdnt));
    pad.OnPointerDown(ptr);
    ASSERT_TRUE(detail->gameObject()->activeSelf());
    EXPECT_EQ(detail->Showing(), enemy);
    eng::Engine::Step();
    EXPECT_FALSE(Shown(pad.TxtTipDetail->gameObject())) << "no hint while the map takes no input";
    detail->CloseMe();
    // Map input comes back a frame after closing, so these steps give the second way the same
    // starting point as the first.
    eng::Engine::StepFrames(2);
    // No new hover is needed: the pointer has stayed on the enemy's cell since the press on the
    // hint pad.
    tile->OpenEnemyDetail();
    EXPECT_TRUE(detail->gameObject()->activeSelf());
    EXPECT_EQ(detail->Showing(), enemy);
    detail->CloseMe();
}

// The board's own ways to an enemy's details: a finger held on it, or the mouse's right button.
TEST_F(DetailPadsTest, ALongPressOrARightClickOnAnEnemyOpensItsDetails) {
    // The finger rests at one point for the given number of frames. The two frames after the
    // release let it be handled before the caller looks at the panel.
    auto longPress = [](eng::Vec2 at, int frames) {
        eng::Input::InjectTouch(0, eng::TouchPhase::Began, at);
        eng::Engine::StepFrames(frames);
        eng::Input::InjectTouch(0, eng::TouchPhase::Ended, at);
        eng::Engine::StepFrames(2);
    };
    auto rightClick = [](eng::Vec2 at) {
        eng::Input::InjectMouseMove(at);
        eng::Input::InjectMouseButton(1, true, at);
        eng::Engine::Step();
        eng::Input::InjectMouseButton(1, false, at);
        eng::Engine::StepFrames(2);
    };
    // A hold and a tap differ only in the frames the finger stays, 50 against 3. Right clicks
    // ignore that number, so their cases carry 0.
    struct Case {
        const char* name;
        bool onEnemy, byRightClick;
        int frames;  // how long the finger stays
        bool opens;
    };
    const Case cases[] = {
        {"a finger held on the enemy", true, false, 50, true},
        {"a short touch on the enemy is a tap", true, false, 3, false},
        {"a finger held on an empty cell", false, false, 50, false},
        {"a right click on the enemy", true, true, 0, true},
        {"a right click on an empty cell", false, true, 0, false},
    };
    const Crdnt empty = EmptyCell();
    // EmptyCell answers {-1, -1} when it finds nothing, and that lies outside the map; the cases
    // on an empty cell would then prove nothing.
    ASSERT_TRUE(GridMapUtils::IsInMap(empty));
    for (const Case& c : cases) {
        // The case before may have closed the panel just now, and map input is back only on a
        // later frame; without the wait the next press could be ignored.
        eng::Engine::StepFrames(2);
        ASSERT_TRUE(map->CanDoMapInputNow()) << c.name;
        const eng::Vec2 at = ScreenOfCell(map, c.onEnemy ? enemy->Crdnt : empty);
        if (c.byRightClick)
            rightClick(at);
        else
            longPress(at, c.frames);
        EXPECT_EQ(detail->gameObject()->activeSelf(), c.opens) << c.name;
        if (c.opens) {
            EXPECT_EQ(detail->Showing(), enemy) << c.name;
        }
        // Goes by the panel's real state and not by the expected one, so an opening that should
        // not have happened does not spoil the cases after it.
        if (detail->gameObject()->activeSelf()) detail->CloseMe();
    }
}

TEST_F(DetailPadsTest, TheTileDetailShowsThePadsOfTheCellsContents) {
    struct Case {
        const char* what;
        bool withEnemy;
        int named;
        bool hiddenPop;
        bool described;
        // floor, floor high, enemy, thing, thing high
        bool pads[5];
    };
    // In these cases a described floor gets the high pad while the cell holds at most one enemy or
    // named thing; with more it falls back to the plain pad. Without an enemy, one thing uses the
    // high thing pad and two use both; next to an enemy only the lower thing pad is left.
    const Case cases[] = {
        {"undescribed floor", false, 0, false, false, {true, false, false, false, false}},
        {"undescribed floor and a hidden pop-up trap", false, 0, true, false, {true, false, false, false, false}},
        {"described floor", false, 0, false, true, {false, true, false, false, false}},
        {"one named thing", false, 1, false, false, {true, false, false, false, true}},
        {"two named things", false, 2, false, false, {true, false, false, true, true}},
        {"described floor, one thing", false, 1, false, true, {false, true, false, false, true}},
        {"described floor, two things: the plain floor pad", false, 2, false, true, {true, false, false, true, true}},
        {"enemy alone", true, 0, false, false, {true, false, true, false, false}},
        {"enemy on a described floor", true, 0, false, true, {false, true, true, false, false}},
        {"enemy and a thing", true, 1, false, false, {true, false, true, true, false}},
        {"enemy and two things on a described floor", true, 2, false, true, {true, false, true, true, false}},
    };
    const Crdnt empty = EmptyCell();
    ASSERT_NE(empty, (Crdnt{-1, -1}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share two cells, so whatever the last one put down has to go before the next
        // is counted.
        RemoveAdded();
        const Crdnt at = c.withEnemy ? enemy->Crdnt : empty;
        FloorTile* floor = map->GetFloorGOByCrdnt(at);
        ASSERT_TRUE(floor);
        // The description is written onto the fight's real tile, which is why it is cleared again
        // at the end of each round.
        floor->DescKey = c.described ? "flr_grassland_desc" : "";
        if (c.hiddenPop) HiddenPop(at);
        for (int i = 0; i < c.named; ++i) Thing(at, i == 0 ? "oft_tree" : "oft_stone");
        Thing(at, "");  // a thing without a name counts for nothing
        tile->ShowAllDetailOnMapTile(at);
        EXPECT_EQ(tile->lastShowingCrdnt, at);
        const eng::GameObject* pads[] = {tile->GOFloorDetail.Get(), tile->GOFloorDetailHigh.Get(),
                                         tile->GOEnemyDetail.Get(), tile->GOOnFloorThingDetail.Get(),
                                         tile->GOOnFloorThingDetailHigh.Get()};
        for (int p = 0; p < 5; ++p) EXPECT_EQ(Shown(pads[p]), c.pads[p]) << "pad " << p;
        if (c.pads[0]) {
            auto* bg = tile->FloorInfoBG.Get();
            // The bottom edge follows from the anchored position and the pivot: a box 100 high
            // with its pivot at 0.5 and its anchored y at 50 has its bottom at 0.
            const float bottom = bg->anchoredPosition.y - bg->sizeDelta.y * bg->pivot.y;
            // A plain pad over a described floor occurs only in the cases with two things, and
            // there the background ends at a different height.
            EXPECT_FLOAT_EQ(bottom, c.described ? TileDetailInfoCtrl::kFloorBGBottomWithDesc : 0);
            EXPECT_EQ(tile->TxtCost->text, std::to_string(floor->StepCost));
        }
        if (c.named >= 1 && c.pads[3]) {
            EXPECT_EQ(tile->TxtOFTName->text, T("oft_tree"));
        }
        if (c.named >= 1 && c.pads[4]) {
            // The high pad shows the last named thing: with one it is the tree, with two the
            // stone, while the lower pad keeps the tree.
            EXPECT_EQ(tile->TxtOFTNameHigh->text, T(c.named == 1 ? "oft_tree" : "oft_stone"));
        }
        floor->DescKey.clear();
    }
    RemoveAdded();
    // A cell off the map must close what is open. The last case left the plain floor pad and the
    // enemy pad showing, so these two are the ones checked.
    tile->ShowAllDetailOnMapTile({-5, -5});
    for (const eng::GameObject* go : {tile->GOFloorDetail.Get(), tile->GOEnemyDetail.Get()}) EXPECT_FALSE(Shown(go));
}

// The pads sit over the board's far rows: a pad over the hovered cell would take the clicks on
// the enemy there (they open its detail instead of playing the selected card on it). The camera
// is moved so that the enemy's cell lies under the pad's place as built.
TEST_F(DetailPadsTest, TheEnemyPadAndTheThingPadsChangeSidesRatherThanCoverTheHoveredCell) {
    eng::Camera* cam = eng::Camera::main();
    ASSERT_TRUE(cam);
    auto screenOf = [&](Crdnt c) {
        const eng::Vec3 s = cam->WorldToScreenPoint(map->GetPosOnTile(c, false));
        return eng::Vec2{s.x, s.y};
    };
    // The ray may hit a text or an image inside the pad, so each hit is followed up through its
    // parents until the pad itself is met or the root is passed.
    auto onPad = [&](eng::Vec2 at) {
        for (const eng::RaycastResult& hit : eng::EventSystem::RaycastAll(at))
            for (eng::GameObject* go = hit.gameObject; go; go = go->parent())
                if (go == tile->GOEnemyDetail.Get()) return true;
        return false;
    };
    const UIFightDetailLooks& looks = UIFightDetailLooks::Get();
    auto* pad = eng::RectTransform::Of(tile->GOEnemyDetail.Get());
    auto* thingPad = eng::RectTransform::Of(tile->GOOnFloorThingDetail.Get());
    const eng::Vec2 camHome = cam->transform().position();

    // First with the camera untouched: the cell is clear of the pad, so the built position is the
    // one to compare with later.
    tile->ShowAllDetailOnMapTile(enemy->Crdnt);
    ASSERT_TRUE(Shown(tile->GOEnemyDetail.Get()));
    EXPECT_EQ(pad->anchoredPosition.x, looks.EnemyPadPos.x) << "a cell clear of the pad leaves it in its place";
    EXPECT_FALSE(onPad(screenOf(enemy->Crdnt)));

    const eng::Rect r = pad->screenRect();
    const eng::Vec2 padCentre{r.x + r.w / 2, r.y + r.h / 2};
    // The orthographic size is half the view's height in world units, so twice the size over the
    // screen's height gives the world length of a pixel; size 5 on 1000 pixels gives 0.01.
    const float worldPerPixel = 2 * cam->orthographicSize / static_cast<float>(eng::Screen::height());
    // Moving the camera shifts the picture the other way. With the cell at x 300 and the pad's
    // centre at 500, the camera goes left by 200 pixels' worth and the cell appears 200 further
    // right, under the pad.
    cam->transform().SetPosition(camHome + (screenOf(enemy->Crdnt) - padCentre) * worldPerPixel);
    // The pad has not been shown anew since the camera moved, so it still stands in its old place.
    // Without this check the next expectation could pass with nothing ever covered.
    ASSERT_TRUE(onPad(screenOf(enemy->Crdnt))) << "the fixture's cell lies under the pad";
    // Gives the cell a thing as well, so that the thing pad is on show and its change of side can
    // be checked along with the enemy pad's.
    Thing(enemy->Crdnt, "oft_tree");
    tile->ShowAllDetailOnMapTile(enemy->Crdnt);
    EXPECT_FALSE(onPad(screenOf(enemy->Crdnt))) << "a click on the enemy's cell lands on its pad";
    // Changing sides means mirroring: the x position changes its sign and keeps its distance from
    // the middle.
    EXPECT_EQ(pad->anchoredPosition.x, -looks.EnemyPadPos.x);
    EXPECT_EQ(thingPad->anchoredPosition.x, -looks.ThingPadPos.x) << "the thing pad takes the other side";

    // The side is chosen afresh at each showing, so with the camera back home both pads must
    // return and not stay mirrored.
    cam->transform().SetPosition(camHome);
    tile->ShowAllDetailOnMapTile(enemy->Crdnt);
    EXPECT_EQ(pad->anchoredPosition.x, looks.EnemyPadPos.x) << "back in its place for a cell clear of it";
    EXPECT_EQ(thingPad->anchoredPosition.x, looks.ThingPadPos.x);
    RemoveAdded();
}

TEST_F(DetailPadsTest, TheEnemyPadShowsItsActingPlaceOrItsStatesAndFollowsTheFight) {
    // The pad shows either the acting place or the list of states, so the enemy must hold none for
    // the place to appear.
    enemy->ActBuffDebuffHSMgr->ForceCleanAll(true);
    enemy->HPMax = 40;
    enemy->HPCurr = 30;
    tile->ShowAllDetailOnMapTile(enemy->Crdnt);
    ASSERT_TRUE(Shown(tile->GOEnemyDetail.Get()));
    const auto order = stage->GetAllEnemies(true);
    // The place counts from one in the stage's order of enemies, so the first enemy reads "1".
    const int place = static_cast<int>(std::find(order.begin(), order.end(), enemy) - order.begin()) + 1;
    EXPECT_TRUE(Shown(tile->SeqGO.Get()));
    EXPECT_FALSE(Shown(tile->HSListDisp->gameObject()));
    EXPECT_EQ(tile->TxtSeqVal->text, std::to_string(place));
    // This pad writes the HP with spaces around the slash, the detail panel without them.
    EXPECT_EQ(tile->TxtHPVal->text, std::to_string(enemy->HPCurr) + " / " + std::to_string(enemy->GetHPMax()));
    // From frame to frame the pad follows the enemy's HP and states.
    enemy->HPCurr -= 5;
    Give(enemy, "hs_actDebuff_cold");
    eng::Engine::Step();
    EXPECT_EQ(tile->TxtHPVal->text, std::to_string(enemy->HPCurr) + " / " + std::to_string(enemy->GetHPMax()));
    EXPECT_FALSE(Shown(tile->SeqGO.Get()));
    EXPECT_TRUE(Shown(tile->HSListDisp->gameObject()));
    EXPECT_EQ(tile->HSListDisp->Owner(), enemy);
    ASSERT_EQ(Rows(*tile->HSListDisp), 1);
    // Keeps the row's object and not its text: a list rebuilt in each frame would look the same
    // but hold a different object.
    const eng::GameObject* row = tile->HSListDisp->uihsList.front()->gameObject();
    eng::Engine::Step();
    EXPECT_EQ(tile->HSListDisp->uihsList.front()->gameObject(), row) << "an unchanged list keeps its rows";
    Give(enemy, "hs_t_more");
    eng::Engine::Step();
    EXPECT_EQ(Rows(*tile->HSListDisp), 2);
    tile->HideAllDetailOnMapTile();
    EXPECT_FALSE(Shown(tile->GOEnemyDetail.Get()));
}

TEST_F(DetailPadsTest, ANonPlayerCharactersPadShowsItsTextInPlaceOfTheEnemysFacts) {
    auto* go = eng::GameObject::Create("NPC");
    auto* npc = go->AddComponent<NPCInStage>();
    npc->NameKey = "oft_tree";
    npc->DescKey = "oft_tree_desc";
    npc->HPCurr = npc->HPMax = 10;
    // The character is not on the map; it is handed to the pad directly, so no cell is looked up
    // here.
    tile->ShowNPCDetail(npc);
    EXPECT_TRUE(Shown(tile->GOEnemyDetail.Get()));
    EXPECT_EQ(tile->TxtEnemyName->text, T("oft_tree"));
    EXPECT_EQ(tile->TxtNPCText->text, T("oft_tree_desc"));
    EXPECT_FALSE(Shown(tile->EnemyPropGO.Get()));
    EXPECT_TRUE(Shown(tile->NPCDescGO.Get()));
    // Enemy and character share one pad, so showing the enemy has to switch both halves back and
    // not just fill in its own.
    tile->ShowEnemyDetail(enemy);
    EXPECT_TRUE(Shown(tile->EnemyPropGO.Get()));
    EXPECT_FALSE(Shown(tile->NPCDescGO.Get()));
    // This object is not in the list that RemoveAdded clears, so it is destroyed here, after the
    // pad has gone over to the enemy.
    eng::DestroyImmediate(go);
}

// The same fight on a portrait screen, for the pictures.
class DetailScreensTest : public InFightTest {
protected:
    void TearDown() override {
        eng::Display::Close();
        InFightTest::TearDown();
    }
};

TEST_F(DetailScreensTest, TheDetailAndTheTilePadsAreSaved) {
    FreeDeck(8);
    ASSERT_NO_FATAL_FAILURE(GenerateFight(2));
    ASSERT_NO_FATAL_FAILURE(OpenFightView());
    ASSERT_NO_FATAL_FAILURE(StartFight());
    ASSERT_NO_FATAL_FAILURE(ReachPlay());
    Map64Ctrl* map = stage->MapCtrl.Get();
    Enemy* enemy = stage->GetAllEnemies(true).front();
    ASSERT_TRUE(map && enemy);
    enemy->NameKey = "e_010_wolf";
    enemy->DefenseVal = 4;
    enemy->ActBuffDebuffHSMgr->AddState(nullptr, "hs_actDebuff_cold", 2, 2);
    // The shipped wolf's actions, the second planned.
    CardV3ConfLoader cards;
    // A loader local to the test reads the wolf's cards, so the global one is neither needed nor
    // changed.
    cards.LoadCardsOfEnemy("e_010_wolf");
    auto claw = cards.GetEnemyCardDefineByKey("ec_010_claw"), tear = cards.GetEnemyCardDefineByKey("ec_010_tear");
    ASSERT_TRUE(claw && tear);
    enemy->runtimeAICards = {claw, tear};
    enemy->ToRunCard = tear;
    auto* thingGo = eng::GameObject::Create("Thorns");
    auto* thorns = thingGo->AddComponent<OnFloorThing>();
    thorns->NameKey = "oft_thorns";
    thorns->DescKey = "oft_thorns_desc";
    // Placed on the enemy's own cell, so that the first picture shows the enemy pad and a thing
    // pad together.
    map->PutOnFloorThingQuietly(enemy->Crdnt, thorns);

    std::filesystem::create_directories(CG_SCREENS_DIR);
    const std::string dir = CG_SCREENS_DIR;
    panel->TileDetailCtrl->ShowAllDetailOnMapTile(enemy->Crdnt);
    // A few frames pass before drawing so that what the pads refresh once a frame is up to date in
    // the picture.
    eng::Engine::StepFrames(3);
    eng::Display::RenderNow();
    EXPECT_TRUE(eng::Display::SaveScreenshot(dir + "/tile_detail.png"));
    std::printf("The tile detail of an enemy's cell with a thing: %s/tile_detail.png\n", dir.c_str());
    // Opened only after the first picture is saved, so the panel cannot appear in the picture of
    // the tile pads.
    panel->EnemyDetail->ShowDetail(enemy);
    eng::Engine::StepFrames(3);
    eng::Display::RenderNow();
    EXPECT_TRUE(eng::Display::SaveScreenshot(dir + "/enemy_detail.png"));
    std::printf("The enemy detail: %s/enemy_detail.png\n", dir.c_str());
    panel->EnemyDetail->CloseMe();
    map->RemoveOnFloorThing(thorns);
}

}  // namespace
