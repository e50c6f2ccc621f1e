// The path map of a started run: building it from a seeded matrix, the fog and visiting rules,
// the fight nodes, the interrupted-run keys and the touch input.
#include <algorithm>
#include <set>

#include "PathMapCtrlFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/services/Localization.h"
#include "game/core/GameCameraCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"
#include "game/persistence/TalentTreeManager.h"
#include "game/run/DifficultyV2DefinesSO.h"
#include "game/run/PMN_PlainNodeKinds.h"
#include "game/run/PMN_StoreKinds.h"
#include "game/run/PathMapHud.h"
#include "game/run/PathMapV3TouchInputMgr.h"
#include "support/Transitions.h"

namespace {

using Store = GameInterruptSaveLoad;

// Looks for the node itself rather than for its coordinate or kind, so two views with alike data
// still count as different nodes.
bool Has(const std::vector<eng::Ref<PathMapV3Node>>& list, const PathMapV3Node* n) {
    return std::find(list.begin(), list.end(), n) != list.end();
}

// A card store whose screen is left at once without buying.
class LeavingStore : public PMN_CardStore {
public:
    // Runs the general entry of PathMapV3NodeData directly and skips the entry of PMN_CardStore,
    // then leaves in the same call. OnNodeClick therefore returns with the visit already closed,
    // and a test can check visitCnt straight after the click without stepping frames.
    void EnterNodeDo() override {
        PathMapV3NodeData::EnterNodeDo();
        LeaveNodeDo();
    }
};

// Puts a store in place of the node's kind: entered, it leaves at once without finishing.
void MakeUnfinishedStore(PathMapV3Node* node) {
    // Only Data is exchanged: the node keeps its links and its CanVisit and IsVisible flags, so it
    // stays as enterable as it was before.
    auto store = std::make_shared<LeavingStore>();
    // Has to be read before node->Data is replaced below, because the coordinate comes from the
    // old data.
    store->Crdnt = node->Data->Crdnt;
    store->BelongTo = node;
    // With this off, leaving does not mark the node as visited, so the same node can be clicked
    // again and a second visit counted.
    store->ShouldSetVisitedOnFinish = false;
    node->Data = store;
}

TEST_F(PathMapCtrlTest, TheBuildGivesAViewPerCellAndIsReadyOneFrameAfterTheLastCell) {
    StartRun();
    // Build steps no frame, so the checks up to the first StepFrames see the views and links in
    // place while the map is not yet open for moves.
    Build();
    ASSERT_EQ(map->XLen(), matrix.Width());
    ASSERT_EQ(map->YLen(), 4);
    EXPECT_FALSE(map->CanOpMove());
    int links = 0;
    for (int x = 0; x < matrix.Width(); ++x)
        for (int y = 0; y < matrix.Height(); ++y) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            const auto* e = matrix.At(x, y);
            PathMapV3Node* n = Node({x, y});
            ASSERT_NE(n, nullptr);
            // A cell without a kind still gets a view, inactive and holding PMN_Empty, so GetNode
            // answers for each coordinate of the matrix and not just for the drawn ones.
            EXPECT_EQ(n->gameObject()->activeSelf(), e->HasKind());
            EXPECT_EQ(n->Data->ClassName(), e->HasKind() ? e->TypeClassName : std::string("PMN_Empty"));
            EXPECT_EQ(n->Data->Crdnt, (Crdnt{x, y}));
            // The matrix records a link on one end only, at the right or the upper cell. Counting
            // just LinkLeft and LinkDown therefore counts a link once, while the views must list
            // each other from both ends.
            if (e->LinkLeft) {
                EXPECT_TRUE(Has(n->LinkedNodes, Node({x - 1, y})) && Has(Node({x - 1, y})->LinkedNodes, n));
                EXPECT_NE(n->LinkLeft.Get(), nullptr);
                ++links;
            }
            if (e->LinkDown) {
                EXPECT_TRUE(Has(n->LinkedNodes, Node({x, y - 1})) && Has(Node({x, y - 1})->LinkedNodes, n));
                EXPECT_NE(n->LinkDown.Get(), nullptr);
                ++links;
            }
        }
    // One link object per connection: a build that also drew the link from its other end would
    // give twice this number.
    EXPECT_EQ(map->LinkParent->childCount(), links);

    // Stops one frame short of ready. With 4 rows and W columns that is 4 x W frames, and the
    // single frame stepped further down is the one that marks the start as visited and unlocks
    // moving.
    eng::Engine::StepFrames(Cells());
    PathMapV3Node* start = map->GetStartNode();
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(start->HasVisited) << "not ready before xlen x ylen + 1 frames";
    eng::Engine::StepFrames(1);
    EXPECT_TRUE(start->HasVisited);
    EXPECT_TRUE(map->CanOpMove());
    EXPECT_TRUE(ctrl->IsReadyToPlay);
    EXPECT_EQ(map->GetStat("PMN_Start"), 1);
    // Becoming ready treats the start as a finished node, which is what opens its neighbours. The
    // tests that take a neighbour of the start as an enterable node rely on this.
    for (const auto& l : start->LinkedNodes) EXPECT_TRUE(l->CanVisit && l->IsVisible);
    EXPECT_EQ(UnknownIcons(), 1) << "a first profile gets one unknown icon";
}

TEST_F(PathMapCtrlTest, UnknownIconsFollowTheLadderAndTheArtifacts) {
    StartRun();
    BuildReady();
    // The baseline for the last check. It can be compared because BuildReady seeds the generator
    // with 7 on each call, so the later builds lay out the same map.
    const int hiddenWithout = Hidden();

    auto ladder = std::make_shared<DifficultyV2DefinesSO>();
    ladder->DifficultyLevels.resize(1);
    ladder->DifficultyLevels[0].RelDiffV2ItemList.push_back({"", "dfv2_item_pathMapUnknownAmt", 4});
    GameAPPGlobal::Conf_DifficultyV2 = ladder;
    // Level 1 selects the single entry of the ladder made above; its amount of 4 then takes the
    // place of the one icon of a first profile.
    Sess()->DifficultyV2Lv = 1;
    BuildReady();
    EXPECT_EQ(UnknownIcons(), 4);

    // The ladder stays in force, so this shows the artifact winning over it: 4 unknown icons
    // become 0, and six hidden nodes are opened as well.
    GiveLA("la_noUnknownPMN2");
    BuildReady();
    EXPECT_EQ(UnknownIcons(), 0);
    EXPECT_EQ(Hidden(), hiddenWithout - 6) << "six hidden nodes are revealed when the map is ready";
}

TEST_F(PathMapCtrlTest, OnlyRevealedNeighboursOfFinishedNodesCanBeEntered) {
    StartRun();
    BuildReady();
    LogCapture log;
    PathMapV3Node* far = nullptr;
    // Keeps the first hidden node found. It is also out of reach, which the tip further down
    // confirms, so hiding and distance can be tested one after the other on the same node.
    for (PathMapV3Node* n : map->GetAllValidNodesList())
        if (!n->IsVisible && !far) far = n;
    ASSERT_NE(far, nullptr);
    map->OnNodeClick(*far);
    EXPECT_TRUE(map->CanOpMove()) << "a hidden node does nothing";
    EXPECT_EQ(far->Data->visitCnt, 0);
    map->OnNodeClick(*map->GetStartNode());
    EXPECT_TRUE(map->CanOpMove()) << "a finished node does nothing";

    // Only the fog is lifted and CanVisit stays false, so the distance is the one reason left to
    // refuse the click.
    far->SetVisible(true);
    map->OnNodeClick(*far);
    EXPECT_TRUE(AlertShown(eng::Localization::Translate("nn_tip_tooFar"), log));
    EXPECT_TRUE(map->CanOpMove()) << "the tip says why; it does not lock the map";
    EXPECT_EQ(far->Data->visitCnt, 0);
}

TEST_F(PathMapCtrlTest, AFirstVisitNotifiesEveryOtherNodeOnceAndAStoresSecondNone) {
    StartRun();
    BuildReady();
    PathMapV3Node* node = map->GetStartNode()->LinkedNodes.front().Get();
    // The store closes inside the click, so both visits below run to their end without a screen or
    // a frame step.
    MakeUnfinishedStore(node);
    LogCapture log;
    map->OnNodeClick(*node);
    EXPECT_EQ(log.Count("大地图 OnOtherNodeFinished"), 1);
    EXPECT_FALSE(node->HasVisited) << "a store closed without finishing stays enterable";
    EXPECT_TRUE(map->CanOpMove());
    map->OnNodeClick(*node);
    // The two counters differ on purpose: visitCnt and the stat grow with each entry, while the
    // notice to the other nodes is tied to the first one.
    EXPECT_EQ(node->Data->visitCnt, 2);
    EXPECT_EQ(log.Count("大地图 OnOtherNodeFinished"), 1) << "the second visit notifies nobody";
    EXPECT_EQ(map->GetStat("PMN_CardStore"), 2);
}

TEST_F(PathMapCtrlTest, TheLastFiveTalentRevealsNoneAtSixHiddenAndAllAtFive) {
    StartRun();
    BuildReady();
    ctrl->GetProfileData()->SaveTalent("talV3_justOpenLast5Nodes", 1);
    ASSERT_TRUE(TalentTreeManager::HaveThisTalentUpgraded("talV3_justOpenLast5Nodes"));
    PathMapV3Node* node = map->GetStartNode()->LinkedNodes.front().Get();
    MakeUnfinishedStore(node);
    // Everything but six far nodes out of the fog.
    std::vector<PathMapV3Node*> hidden;
    // Neighbours of the node to be visited are left out, so that opening the surroundings of that
    // node could not change the number of hidden nodes being tested.
    for (PathMapV3Node* n : map->GetAllValidNodesList())
        if (!n->IsVisible && !Has(node->LinkedNodes, n)) hidden.push_back(n);
    // Six would be enough to make begin() + 6 valid; the seventh makes sure that at least one node
    // is taken out of the fog here.
    ASSERT_GE(hidden.size(), 7u);
    // The search covers the first six entries only, and getting begin() + 6 back means the node is
    // not among them. Those six stay hidden and the rest become visible.
    for (PathMapV3Node* n : map->GetAllValidNodesList())
        if (std::find(hidden.begin(), hidden.begin() + 6, n) == hidden.begin() + 6) n->SetVisible(true);
    ASSERT_EQ(Hidden(), 6);
    map->OnNodeClick(*node);
    EXPECT_EQ(Hidden(), 6);
    // Brings the count from 6 to 5. The reveal is decided during a visit, so the store has to be
    // entered again before the last five open.
    hidden.front()->SetVisible(true);
    map->OnNodeClick(*node);
    EXPECT_EQ(Hidden(), 0);
}

TEST_F(PathMapCtrlTest, FightNumbersFollowTheFightsPassed) {
    // Fights per difficulty, used up in order: 0 to 2 passed fights give difficulty 1, and the
    // third moves on to 2. Ten passed fights use up 3 + 3 + 4; the result is then the last
    // difficulty, 3, unless a current one is given, as with 2 in the last row.
    const std::vector<int> counts{3, 3, 4};
    struct {
        int k, current, want;
    } diff[] = {{0, 0, 1}, {3, 0, 2}, {2, 0, 1}, {10, 0, 3}, {10, 2, 2}};
    for (auto c : diff) EXPECT_EQ(PMN_Fight::ChooseDifficulty(c.k, counts, c.current), c.want) << c.k;
    EXPECT_EQ(PMN_Fight::AmbushChance(1, 5, 0), 0);
    // The chance does not simply grow with the second argument: for a first argument of 2 it is 15
    // at 6 and back to 0 at 7.
    EXPECT_EQ(PMN_Fight::AmbushChance(2, 6, 0), 15);
    EXPECT_EQ(PMN_Fight::AmbushChance(2, 7, 0), 0);
    EXPECT_EQ(PMN_Fight::AmbushLimit(2, 0), 2);
    EXPECT_EQ(PMN_Fight::AmbushLimit(1, 0), 1);
    EXPECT_EQ(PMN_Fight::AmbushChance(1, 9, 1), 25);
    // Compared with the limit of 1 above, only the last argument has changed, and it alone raises
    // the limit to 4.
    EXPECT_EQ(PMN_Fight::AmbushLimit(1, 1), 4);
    EXPECT_EQ(PMN_Fight::MutationChance(4, false), 100);
    // At 3 the chance is partial and the flag lifts it to certainty; at 4 it is certain even
    // without the flag.
    EXPECT_EQ(PMN_Fight::MutationChance(3, false), 39);
    EXPECT_EQ(PMN_Fight::MutationChance(3, true), 100);
}

TEST_F(PathMapCtrlTest, EnteringAFightStartsItsStageAndWritesTheFightStartKeysInOrder) {
    StartRun();
    BuildReady();
    eng::Engine::StepFrames(2);  // the ready map's full save is stored
    // Prefers a fight that can already be entered. The seeded map need not offer one next to the
    // start, so a hidden, unreachable fight is the fallback and CanVisit is then set by hand.
    PathMapV3Node* fight = Find("PMN_Fight", true, true);
    if (!fight) fight = Find("PMN_Fight", false, false);
    ASSERT_NE(fight, nullptr);
    fight->CanVisit = true;
    std::vector<std::string> keys;
    // The hook holds a reference to the local vector, so it is removed again once the fight has
    // been built and before the restart causes other writes.
    Store::SetBeforeWriteHook([&](const std::string& key) { keys.push_back(key); });
    map->OnNodeClick(*fight);
    EXPECT_EQ(ctrl->FTStage.Get(), nullptr) << "the fight is built once the circle has closed on the node";
    ASSERT_TRUE(StepUntilCircleIdle());
    Store::SetBeforeWriteHook({});
    ASSERT_NE(ctrl->FTStage.Get(), nullptr);
    EXPECT_FALSE(map->gameObject()->activeSelf());
    EXPECT_EQ(map->GetCurrVisitingNode(), fight);
    EXPECT_EQ(map->GetCurrFightDifficulty(), 1);
    EXPECT_EQ(fight->Data->visitCnt, 1);
    EXPECT_EQ(map->GetStat("PMN_Fight"), 1);
    std::vector<std::string> order;
    // rfind with position 0 is a prefix test. Other keys may be written in between, so only the
    // fight's own keys and the two closing ones are compared.
    for (const std::string& k : keys)
        if (k.rfind("FT", 0) == 0 || k == "IsInFight" || k == "AppVer") order.push_back(k);
    // The order matters for a run cut off between two writes: IsInFight goes up only after the
    // data it vouches for has been stored, and AppVer closes the sequence.
    EXPECT_EQ(order, (std::vector<std::string>{"FTPMNCrdnt", "FTGenParams", "FTGenData", "FTGenRandom",
                                               "FTStartSituation", "IsInFight", "AppVer"}));
    EXPECT_TRUE(Store::HaveAnInterruptSave());

    // Resumed in the fight, the map's current node is the fight's.
    const Crdnt c = fight->Data->Crdnt;
    // The restart clears the old objects while run, map and fight still hold their addresses. Only
    // the copied coordinate may be used from here on, and the resumed map is reached through ctrl.
    RestartApp();
    ctrl->LoadGamePlay(GamePlayCtrl::EGameMode::Normal);
    eng::Engine::StepFrames(3);
    PathMapV3Ctrl* back = ctrl->ModeNormalCtrl ? ctrl->ModeNormalCtrl->PathMapV3.Get() : nullptr;
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->GetCurrVisitingNode(), nullptr);
    EXPECT_EQ(back->GetCurrVisitingNode()->Data->Crdnt, c);
    EXPECT_NE(ctrl->FTStage.Get(), nullptr);
}

// Back on the map after a fight the HUD allows moves again while the circle still opens; the
// fight's node finishes only then, and no other node may be entered before it has.
TEST_F(PathMapCtrlTest, NoNodeIsEnteredBeforeTheFightsNodeHasFinished) {
    StartRun();
    BuildReady();
    PathMapV3Node* fight = Find("PMN_Fight", true, true);
    if (!fight) fight = Find("PMN_Fight", false, false);
    ASSERT_NE(fight, nullptr);
    fight->CanVisit = true;
    PathMapV3Node* other = nullptr;
    // Takes a second fight node and opens it completely, so that the unfinished visit is the only
    // thing that can refuse the click on it.
    for (PathMapV3Node* n : map->GetAllValidNodesList())
        if (n != fight && n->Data->ClassName() == "PMN_Fight" && !other) other = n;
    ASSERT_NE(other, nullptr);
    other->CanVisit = true;
    other->SetVisible(true);
    map->OnNodeClick(*fight);
    ASSERT_TRUE(StepUntilCircleIdle());
    ASSERT_NE(ctrl->FTStage.Get(), nullptr);
    run->ReturnToPathMap();
    map->SetCanMove(true);  // as the HUD does when it shows
    map->OnNodeClick(*other);
    EXPECT_EQ(other->Data->visitCnt, 0) << "the won fight's node has not finished";
    EXPECT_EQ(map->GetCurrVisitingNode(), fight);
    // Finishing is called by hand because no frames are stepped after the return, so the opening
    // circle does not get to do it. The same click that was refused above then goes through.
    fight->Data->LeaveNodeDo();
    EXPECT_TRUE(fight->HasVisited);
    map->OnNodeClick(*other);
    EXPECT_EQ(other->Data->visitCnt, 1);
}

TEST_F(PathMapCtrlTest, TheBossUnlocksAtFiveFightsAndShowsItselfAtSix) {
    StartRun();
    BuildReady();
    PathMapV3Node* boss = Node(map->bossCrdnt);
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(boss->Data->ClassName(), "PMN_Boss");
    ASSERT_FALSE(boss->IsVisible);
    // Three fights and one elite make 4 of the 5 needed, which shows that elites count too and why
    // the lock text below asks for 1 more.
    for (int i = 0; i < 3; ++i) map->AddStat("PMN_Fight");
    map->AddStat("PMN_Elite");
    EXPECT_TRUE(boss->Data->GetIconPath().ends_with("_lock"));
    EXPECT_EQ(boss->Data->GetTitleExtra(), "(" + eng::Localization::Translate("ui_locked") + ")");
    // Opened before the first click and kept to the end, because both the lock tip and the later
    // arrival tip are looked up in it.
    LogCapture log;
    // The boss is still hidden at this point. With CanVisit set the click reaches the lock check
    // all the same, unlike the click on a node that is both hidden and out of reach.
    boss->CanVisit = true;
    std::string lockText = eng::Localization::Translate("ui_tip_bossLock");
    // 5 is the length of the placeholder {{v}}. The text has to contain it, since replace throws
    // when find returns npos.
    lockText.replace(lockText.find("{{v}}"), 5, "1");
    map->OnNodeClick(*boss);
    EXPECT_TRUE(AlertShown(lockText, log));
    EXPECT_EQ(boss->Data->visitCnt, 0) << "a locked boss is not entered";
    EXPECT_TRUE(map->CanOpMove()) << "the tip does not lock the map";
    // Back in the fog, as a boss far from the player is.
    boss->CanVisit = false;
    boss->SetVisible(false);

    map->AddStat("PMN_Fight");
    // AddStat only changes the count. The boss reacts when it is told that another node has
    // finished, and as no node is visited here the notice is sent by hand.
    boss->Data->OnOtherNodeFinished();
    EXPECT_FALSE(boss->Data->GetIconPath().ends_with("_lock"));
    EXPECT_FALSE(boss->IsVisible) << "unlocked at 5 but still hidden";
    // The sixth. Unlocking and leaving the fog are separate steps: at 5 the lock goes, at 6 the
    // boss becomes visible and the tip appears.
    map->AddStat("PMN_Fight");
    boss->Data->OnOtherNodeFinished();
    EXPECT_TRUE(boss->IsVisible);
    EXPECT_TRUE(AlertShown(eng::Localization::Translate("ui_tip_bossIsHere"), log));
}

// The rest site's panel is not built: entering a rest rests at once and the node is finished.
TEST_F(PathMapCtrlTest, ARestOpensItsPanelInsteadOfHealingAndStaysOpenWhenLeftUnrested) {
    struct Row {
        int ladderCut, percent;
    } rows[] = {
        {0, 30},
        {5, 25},
        {25, 10},  // never under the least
    };
    // Each row starts a new run and map, so the HP, the counters and the node of one row do not
    // reach the next.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.ladderCut);
        StartRun();
        BuildReady();
        auto ladder = std::make_shared<DifficultyV2DefinesSO>();
        ladder->DifficultyLevels.resize(1);
        // The cut is in percentage points off a base of 30: 30 - 5 = 25, while 30 - 25 = 5 is
        // raised to the least value of 10.
        ladder->DifficultyLevels[0].RelDiffV2ItemList.push_back({"", "dfv2_item_bonfireLessRestore", r.ladderCut});
        GameAPPGlobal::Conf_DifficultyV2 = ladder;
        Sess()->DifficultyV2Lv = 1;
        Sess()->PlayerMaxHP = 100;
        Sess()->PlayerCurrHP = 10;
        PathMapV3Node* node = map->GetStartNode()->LinkedNodes.front().Get();
        // Wired like the store helper does it, but ShouldSetVisitedOnFinish is left as the rest
        // has it, so staying unvisited is the doing of the rest itself.
        auto rest = std::make_shared<PMN_Rest>();
        rest->Crdnt = node->Data->Crdnt;
        rest->BelongTo = node;
        node->Data = rest;
        // Called after the ladder, the level and the HP are set, so the data is generated under
        // the conditions of this row.
        rest->GenNodeData();
        EXPECT_EQ(rest->GetHPRegenPercent(), r.percent);
        map->OnNodeClick(*node);
        // An entry that healed would show at once: 30 percent of 100 would lift 10 to 40.
        EXPECT_EQ(Sess()->PlayerCurrHP, 10) << "the panel rests, not the entry";
        EXPECT_TRUE(map->IsVisitOpen());
        // Leaves without having rested. The visit closes and the map moves again, but neither the
        // visited mark nor the count of used rests may change.
        rest->LeaveNodeDo();
        EXPECT_FALSE(node->HasVisited) << "left unrested, the rest stays on the map";
        EXPECT_EQ(rest->nodePassedAfterLeave, 1);
        EXPECT_EQ(Sess()->InSessStat.RestPMNUsedCnt, 0);
        EXPECT_TRUE(map->CanOpMove());
    }
}

TEST_F(PathMapCtrlTest, TheHardFightArtifactHealsBeforeTheBoss) {
    for (bool doubled : {false, true}) {
        SCOPED_TRACE(doubled);
        // Each round gets its own save directory and a restarted app, so nothing stored by the
        // first round is loaded by the second.
        UseSaveDir(doubled ? "doubled" : "single");
        RestartApp();
        StartRun();
        BuildReady();
        GiveLA("la_regenHPBeforeHardFight");
        if (doubled) GiveLA("la_doubleRestoreHP");
        Sess()->PlayerMaxHP = 100;
        Sess()->PlayerCurrHP = 10;
        // A cast to a reference throws std::bad_cast when the node is of another kind, so a
        // changed map fails here and not in the HP check.
        auto& boss = dynamic_cast<PMN_Boss&>(*Node(map->bossCrdnt)->Data);
        // Called directly, which passes by the click and with it the lock: no fights have been
        // counted in this run.
        boss.EnterBossRoom();
        // One artifact heals 20 of 100, from 10 to 30. The second one adds half of that again and
        // not the full amount: 30 healed, from 10 to 40.
        EXPECT_EQ(Sess()->PlayerCurrHP, doubled ? 40 : 30);
    }
}

TEST_F(PathMapCtrlTest, TheChapterThreeBossIsPreviewedWithTheLadderAndADarkMageKillAndChosenOnce) {
    StartRun();
    BuildReady();
    eng::GameObject* preview = map->GOChapter3BossPreview.Get();
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->childCount(), 2) << "one child per chapter-three boss fight";
    // Joins the names of the active children, so two bosses shown at once give a combined name
    // that matches neither. An inactive preview reads as empty whatever its children say.
    auto shownBoss = [&] {
        std::string shown;
        for (const auto& c : preview->children())
            if (c->activeSelf()) shown += c->name();
        return preview->activeSelf() ? shown : std::string();
    };
    EXPECT_EQ(shownBoss(), "") << "a first run on the first rung sees none";
    EXPECT_EQ(Sess()->Chapter3BossPreview, "");

    // Either condition alone chooses nothing.
    GameStatCollectorORV& stat = *ctrl->GetProfileData()->ProfileStat;
    // The two conditions are tried one at a time and the level is put back to 0 in between, so
    // that neither call sees both.
    Sess()->DifficultyV2Lv = 1;
    map->RefreshChapter3BossPreview();
    EXPECT_EQ(Sess()->Chapter3BossPreview, "") << "the ladder without the kill";
    Sess()->DifficultyV2Lv = 0;
    stat.AddCharactorChapter3BossKillCnt("Warrior_Hero", "DarkMage");
    map->RefreshChapter3BossPreview();
    EXPECT_EQ(Sess()->Chapter3BossPreview, "") << "the kill without the ladder";
    // From here on both characters have a kill on record, so the choice below does not show whose
    // kill it was that counted.
    stat.AddCharactorChapter3BossKillCnt("Wizard_Fire", "DarkMage");

    // Both: chosen at the map-ready step, its child shown.
    Sess()->DifficultyV2Lv = 1;
    {
        // Captures from the Log level up, since the lines counted in this test are not errors.
        LogCapture log(eng::LogLevel::Log);
        BuildReady();
        EXPECT_EQ(log.Count("预览确定第三章的BOSS为："), 1) << log.Joined();
    }
    const std::string chosen = Sess()->Chapter3BossPreview;
    // Either boss is accepted, so the test does not hang on the random draw; what follows only
    // needs the choice to stay the same.
    EXPECT_TRUE(chosen == "Boss_DarkMage" || chosen == "Boss_DarkDragonKnight") << chosen;
    EXPECT_EQ(shownBoss(), chosen);

    // Kept: the next chapters' maps show the same boss without choosing again.
    for (int chapter : {2, 3}) {
        SCOPED_TRACE(chapter);
        // Only the chapter number of the run changes; Build still generates the chapter-1 matrix.
        // That is enough, because the preview is refreshed when the map becomes ready.
        run->ChapterNo = chapter;
        LogCapture log(eng::LogLevel::Log);
        BuildReady();
        EXPECT_EQ(log.Count("预览确定第三章的BOSS为："), 0);
        EXPECT_EQ(log.Count("预览第三章的BOSS为：" + chosen), 1);
        EXPECT_EQ(Sess()->Chapter3BossPreview, chosen);
        EXPECT_EQ(shownBoss(), chosen);
    }

    // A resume shows it from the run's record, and so does the map coming back after a fight.
    map->SaveInterruptThings();
    // A second map beside the first one. It has chosen nothing itself, so the boss it shows comes
    // from the record of the run.
    PathMapV3Ctrl* back = eng::Templates::Instantiate("Prefabs/PathMapV3Ctrl")->GetComponent<PathMapV3Ctrl>();
    {
        LogCapture log(eng::LogLevel::Log);
        back->LoadInterruptThings();
        // At least one, because enabling the map and loading it may each refresh the preview.
        EXPECT_GE(log.Count("刷新预览第三章的BOSS为：" + chosen), 1);
    }
    ASSERT_TRUE(back->GOChapter3BossPreview);
    EXPECT_TRUE(back->GOChapter3BossPreview->activeSelf());
    EXPECT_TRUE(back->GOChapter3BossPreview->Find(chosen)->activeSelf());
    map->gameObject()->SetActive(false);
    // Switched off while the map is inactive, so that only the enabling of the map can bring it
    // back.
    preview->SetActive(false);
    map->gameObject()->SetActive(true);
    EXPECT_EQ(shownBoss(), chosen);

    // A name without a child leaves the preview hidden.
    Sess()->Chapter3BossPreview = "Boss_Nobody";
    // The record names no existing child, so the whole preview is switched off and does not stay
    // active with nothing in it.
    map->RefreshChapter3BossPreviewOnEnabled();
    EXPECT_FALSE(preview->activeSelf());
}

TEST_F(PathMapCtrlTest, ASaveRoundTripRebuildsEachLinkOnce) {
    StartRun();
    BuildReady();
    map->SaveInterruptThings();
    const int links = map->LinkParent->childCount();
    PathMapV3Ctrl* back = eng::Templates::Instantiate("Prefabs/PathMapV3Ctrl")->GetComponent<PathMapV3Ctrl>();
    back->LoadInterruptThings();
    // Both ends of a link are saved with their neighbours, so a load that drew a link from each
    // end would give twice the number.
    EXPECT_EQ(back->LinkParent->childCount(), links);
    for (PathMapV3Node* n : map->GetAllValidNodesList()) {
        PathMapV3Node* b = back->GetNode(n->Data->Crdnt);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Data->ClassName(), n->Data->ClassName());
        EXPECT_EQ(b->LinkedNodes.size(), n->LinkedNodes.size());
        // A set drops repeated pointers; equal sizes mean that no neighbour was entered twice.
        EXPECT_EQ(std::set<PathMapV3Node*>(b->LinkedNodes.begin(), b->LinkedNodes.end()).size(), b->LinkedNodes.size());
        EXPECT_EQ(b->IsVisible, n->IsVisible);
        EXPECT_EQ(b->HasVisited, n->HasVisited);
        EXPECT_EQ(b->CanVisit, n->CanVisit);
        EXPECT_EQ(b->Data->visitCnt, n->Data->visitCnt);
        EXPECT_EQ(b->Data->IconAsUnknown(), n->Data->IconAsUnknown());
    }
}

TEST_F(PathMapCtrlTest, BadSavedCellsAreSkippedOrLeftEmpty) {
    StartRun();
    // A hand-written save of 2 x 1 cells. Cell 0,0 lists its neighbour twice and two coordinates
    // outside the matrix, -1,0 and 0,3, so one link out of four entries may remain.
    Store::Save("PathMap_xlen", 2);
    Store::Save("PathMap_ylen", 1);
    Store::Save("PathMap_startCrdnt", Crdnt{0, 0});
    Store::Save("PathMap_Node_0_0",
                PathMapV3Ctrl::InterruptPMNodeData{
                    {0, 0}, true, true, true, false, {{1, 0}, {1, 0}, {-1, 0}, {0, 3}}, "PMN_Start"});
    Store::Save("PathMap_Node_1_0",
                PathMapV3Ctrl::InterruptPMNodeData{{1, 0}, true, true, false, true, {{0, 0}}, "PMN_Fight"});
    LogCapture log(eng::LogLevel::Error);
    map->LoadInterruptThings();
    // Bad neighbours are passed over without an error line, in contrast to the unknown kind
    // further down, which logs one.
    EXPECT_EQ(log.lines.size(), 0u);
    ASSERT_EQ(Node({1, 0})->LinkedNodes.size(), 1u);
    EXPECT_EQ(Node({0, 0})->LinkedNodes.size(), 1u) << "duplicates and cells outside the matrix are skipped";
    EXPECT_NE(Node({1, 0})->LinkLeft.Get(), nullptr);
    EXPECT_EQ(map->LinkParent->childCount(), 1);

    // The same save with one cell of an unknown kind: the load goes on and treats that cell like
    // one without a kind, inactive and PMN_Empty.
    Store::Save("PathMap_Node_1_0",
                PathMapV3Ctrl::InterruptPMNodeData{{1, 0}, true, true, false, true, {}, "PMNSomethingElse"});
    map->LoadInterruptThings();
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_FALSE(Node({1, 0})->gameObject()->activeSelf());
    EXPECT_EQ(Node({1, 0})->Data->ClassName(), "PMN_Empty");

    // A fight's node outside the matrix reads as the start.
    Store::SaveLastInterrupIsInFight(true);
    // 7,9 lies outside the 2 x 1 matrix, so the load falls back to the saved start coordinate 0,0.
    Store::Save("FTPMNCrdnt", Crdnt{7, 9});
    map->LoadInterruptThings();
    EXPECT_EQ(map->currVisitCrdnt, (Crdnt{0, 0}));

    // A bad size is not skipped like a bad cell: no width at all, or a matrix too large, ends the
    // load with an exception.
    for (auto [x, y] : {std::pair{0, 1}, {12, 4}, {11, 5}}) {
        Store::Save("PathMap_xlen", x);
        Store::Save("PathMap_ylen", y);
        EXPECT_THROW(map->LoadInterruptThings(), std::runtime_error) << x << " x " << y;
    }
}

TEST_F(PathMapCtrlTest, TapsAndLongPressesReachTheNodes) {
    ASSERT_TRUE(eng::Display::Open({true, 720, 1280, "cardgrid"}));
    eng::Camera* cam = Cameras();
    ASSERT_NE(cam, nullptr);
    StartRun();
    BuildReady();
    PathMapV3Node* node = map->GetStartNode()->LinkedNodes.front().Get();
    MakeUnfinishedStore(node);
    // The screen point is worked out from the node's own position through the map camera, so the
    // injected pointer lands on the node wherever the seed has put it.
    const eng::Vec2 at = cam->WorldToScreenPoint(node->transform().position());
    ASSERT_EQ(map->TouchInputMgr->GetRaycastMapNode(node->transform().position()), node);
    ASSERT_NE(map->TouchInputMgr->tapGesture, nullptr);
    // Frames are stepped after the press and again after the release, so the input sees the two in
    // separate frames.
    auto click = [&] {
        eng::Input::InjectMouseButton(0, true, at);
        eng::Engine::StepFrames(2);
        eng::Input::InjectMouseButton(0, false, at);
        eng::Engine::StepFrames(2);
    };

    // Moves locked when the press began: nothing, even if unlocked before the release.
    map->SetCanMove(false);
    // The lock is judged at the press. Unlocking with the button still down must not turn this
    // press into a tap.
    eng::Input::InjectMouseButton(0, true, at);
    eng::Engine::StepFrames(2);
    map->SetCanMove(true);
    eng::Input::InjectMouseButton(0, false, at);
    eng::Engine::StepFrames(2);
    EXPECT_EQ(node->Data->visitCnt, 0);

    click();
    EXPECT_EQ(node->Data->visitCnt, 1) << "a mouse click enters";

    // A long press hovers; one that fails (the pointer moves away) clears every hover.
    eng::Input::InjectMouseButton(0, true, at);
    // Held long enough to count as a long press, and released without entering: it only outlines
    // the node and shows its tip.
    eng::Engine::StepFrames(40);
    EXPECT_EQ(node->OutlinePixelWidth, 2);
    EXPECT_EQ(PathMapHud::TipNode(), node);
    eng::Input::InjectMouseButton(0, false, at);
    eng::Engine::StepFrames(2);
    EXPECT_EQ(node->OutlinePixelWidth, 0);
    // Puts a hover on a node that is not being pressed, so the loop below can tell clearing every
    // hover from clearing just the pressed node.
    map->GetStartNode()->ShowAsHover(true);
    eng::Input::InjectMouseButton(0, true, at);
    eng::Engine::StepFrames(5);
    // Five frames are too short for the long press, so moving 300 pixels away makes it fail while
    // still waiting.
    eng::Input::InjectMouseMove(at + eng::Vec2{300, 0});
    eng::Engine::StepFrames(5);
    eng::Input::InjectMouseButton(0, false, at + eng::Vec2{300, 0});
    eng::Engine::StepFrames(2);
    for (PathMapV3Node* n : map->GetAllValidNodesList()) EXPECT_EQ(n->OutlinePixelWidth, 0);
    EXPECT_EQ(PathMapHud::TipNode(), nullptr);
    eng::Display::Close();
}

// A player taps again at once: a tap that only got a tip (too far, the boss locked) leaves the
// next tap on an enterable node counting, and a tap while the circle still opens after a fight
// enters its node as soon as the fight's node has finished.
class PathMapTapTest : public PathMapCtrlTest {
protected:
    void SetUp() override {
        PathMapCtrlTest::SetUp();
        ASSERT_TRUE(eng::Display::Open({true, 720, 1280, "cardgrid"}));
        cam = Cameras();
        ASSERT_NE(cam, nullptr);
        StartRun();
        BuildReady();
        store = map->GetStartNode()->LinkedNodes.front().Get();
        MakeUnfinishedStore(store);
    }
    // Reverse of SetUp: the display is closed first, and the base then clears the objects and the
    // app.
    void TearDown() override {
        eng::Display::Close();
        PathMapCtrlTest::TearDown();
    }
    void Tap(PathMapV3Node* node) {
        const eng::Vec2 at = cam->WorldToScreenPoint(node->transform().position());
        eng::Input::InjectMouseButton(0, true, at);
        eng::Engine::StepFrames(2);
        eng::Input::InjectMouseButton(0, false, at);
        eng::Engine::StepFrames(2);
    }
    // Gives a node that a tap refuses as too far. The boss is left out because it has a refusal of
    // its own, the lock.
    PathMapV3Node* Other(std::initializer_list<PathMapV3Node*> not_) const {
        for (PathMapV3Node* n : map->GetAllValidNodesList())
            if (!n->CanVisit && !n->HasVisited && n != Node(map->bossCrdnt) &&
                std::find(not_.begin(), not_.end(), n) == not_.end())
                return n;
        return nullptr;
    }
    eng::Camera* cam = nullptr;
    PathMapV3Node* store = nullptr;
};

TEST_F(PathMapTapTest, ATapRightAfterARefusedOneEnters) {
    LogCapture log;
    PathMapV3Node* far = Other({});
    ASSERT_NE(far, nullptr);
    far->SetVisible(true);
    Tap(far);
    EXPECT_TRUE(AlertShown(eng::Localization::Translate("nn_tip_tooFar"), log));
    // Follows the refused tap directly, with no SetCanMove in between: the tip itself must not
    // keep the map from taking the next tap.
    Tap(store);
    EXPECT_EQ(store->Data->visitCnt, 1) << "the tap after the too-far tip enters";

    PathMapV3Node* boss = Node(map->bossCrdnt);
    boss->CanVisit = true;
    boss->SetVisible(true);
    std::string lockText = eng::Localization::Translate("ui_tip_bossLock");
    // No fight has been counted in this run, so all 5 are still to be won.
    lockText.replace(lockText.find("{{v}}"), 5, "5");
    Tap(boss);
    EXPECT_TRUE(AlertShown(lockText, log));
    EXPECT_EQ(boss->Data->visitCnt, 0);
    Tap(store);
    EXPECT_EQ(store->Data->visitCnt, 2) << "the tap after the boss-lock tip enters";
}

// A quick click presses and releases within one frame; the press before it came while the map
// was held (the click that closed a screen over it).
TEST_F(PathMapTapTest, AClickPressedAndReleasedInOneFrameEntersTheFirstTime) {
    const eng::Vec2 at = cam->WorldToScreenPoint(store->transform().position());
    map->SetCanMove(false);
    // Leaves behind a press that began while moves were held. The quick click below must be judged
    // by its own press and not by this one.
    Tap(store);
    EXPECT_EQ(store->Data->visitCnt, 0) << "moves were held when the press began";
    map->SetCanMove(true);
    // No frame runs between the two injections, so press and release reach the map in the same
    // frame.
    eng::Input::InjectMouseButton(0, true, at);
    eng::Input::InjectMouseButton(0, false, at);
    eng::Engine::StepFrames(2);
    EXPECT_EQ(store->Data->visitCnt, 1) << "the first quick click enters";
}

TEST_F(PathMapTapTest, ATapWhileTheCircleOpensEntersOnceTheFightsNodeHasFinished) {
    PathMapV3Node* fight = Find("PMN_Fight", true, true);
    if (!fight) fight = Find("PMN_Fight", false, false);
    ASSERT_NE(fight, nullptr);
    ASSERT_NE(fight, store);
    fight->CanVisit = true;
    fight->SetVisible(true);
    Tap(fight);
    ASSERT_TRUE(StepUntilCircleIdle());
    ASSERT_NE(ctrl->FTStage.Get(), nullptr);
    run->ReturnToPathMap();
    map->gameObject()->SetActive(true);
    map->SetCanMove(true);  // as the HUD does when it shows
    // Refused for now but remembered: no further tap is made, and the entry checked below has to
    // come from this one.
    Tap(store);
    EXPECT_EQ(store->Data->visitCnt, 0) << "the won fight's node has not finished";
    fight->Data->LeaveNodeDo();
    // The kept tap is taken up by the frame update and not inside LeaveNodeDo, hence the steps
    // before the check.
    eng::Engine::StepFrames(2);
    EXPECT_EQ(store->Data->visitCnt, 1) << "the tap made during the circle enters";
    EXPECT_EQ(map->GetCurrVisitingNode(), store);
}

}  // namespace

// The chapter's configuration draws a hand-made stage whose file is cut short: the node names
// the file once and the fight opens on a generated stage, so the node does not stay open.
TEST_F(PathMapCtrlTest, AFightWhoseHandMadeStageCannotBeReadIsPlayedOnAGeneratedStage) {
    // Works on a copy of the assets in the test's own directory, so cutting the stage file does
    // not touch the one other tests read.
    const std::filesystem::path root = dir / "assets";
    std::filesystem::copy(CG_TEST_ASSETS, root, std::filesystem::copy_options::recursive);
    const std::filesystem::path file = root / "ManualStages" / "Ch_1" / "Forest_Clearing.txt";
    const std::string shipped = ReadAll(file);
    WriteAll(file, shipped.substr(0, shipped.size() / 3));
    // Set before the run starts, so that the run and its stage files are read from the copy.
    eng::Resources::SetRoot(root.string());
    StartRun();
    BuildReady();
    ConfStageFight* conf = run->ConfMGR ? run->ConfMGR->GetStageFightConf(1, 1) : nullptr;
    ASSERT_NE(conf, nullptr);
    // With 100 percent and a single key below, the draw has one outcome: the stage file that was
    // cut to its first third.
    conf->ManualStagePercent = 100;
    WeightThing key;
    key.KeyStr = "Forest_Clearing";
    conf->ManualStageKeys = {key};
    PathMapV3Node* fight = Find("PMN_Fight", true, true);
    if (!fight) fight = Find("PMN_Fight", false, false);
    ASSERT_NE(fight, nullptr);
    fight->CanVisit = true;
    LogCapture log(eng::LogLevel::Log);
    map->OnNodeClick(*fight);
    ASSERT_TRUE(StepUntilCircleIdle());
    ASSERT_NE(ctrl->FTStage.Get(), nullptr) << log.Joined();
    EXPECT_EQ(map->GetCurrVisitingNode(), fight);
    // (This fixture's fight template lacks a fight component or two: their lines are not the stage's.)
    int stageErrors = 0;
    // Counts only the errors that speak of hand-made stages. Exactly one is expected, so trying
    // the file again or reporting it twice would fail.
    for (const auto& e : log.Texts(eng::LogLevel::Error))
        if (e.find("ManualStages") != std::string::npos || e.find("人工关卡") != std::string::npos) ++stageErrors;
    EXPECT_EQ(stageErrors, 1) << log.Joined();
    EXPECT_EQ(log.Count("ManualStages/Ch_1/Forest_Clearing line 26: a block cut short"), 1);
    EXPECT_TRUE(log.Has("改用随机关卡"));
    Map64Ctrl* grid = ctrl->FTStage->MapCtrl.Get();
    ASSERT_NE(grid, nullptr);
    // A full floor of 8 x 8 cells: the stage was generated completely and holds no half-read
    // remains of the file.
    EXPECT_EQ(grid->FloorGODict().size(), 64u);
}
