#include "game/ui_run/AwardFixture.h"

#include "engine/core/Template.h"
#include "engine/render/Display.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/run/DifficultyV2DefinesSO.h"
#include "game/ui_run/AwardItemDrops.h"
#include "support/GridComponents.h"
#include "support/ScreenComponents.h"
#include "support/Transitions.h"

void AwardTest::SetUp() {
    PersistenceTest::SetUp();
    ASSERT_TRUE(eng::Display::Open({true, 720, 1280, "cardgrid"}));
    StartAppWithCanvas();
    FinishTutorialInProfile();
    // The chapters' story slides were seen: each new chapter goes straight to its map.
    for (int c = 1; c <= 3; ++c) Profile()->Save<bool>("PPT_BeforeChapter_" + std::to_string(c), true);
    StartRunOnMap();
    // No drops unless a case asks for them (the real producer rolls its own).
    AwardItemDrops::ProduceItemsOnFightWin = [] { return std::vector<std::shared_ptr<ItemsV3Define>>{}; };
    // The title's panels close as the start-game flow closes them.
    for (auto* panel : Canvas()->gameObject()->GetComponentsInChildren<UIPanel>())
        if (panel->gameObject() != Canvas()->gameObject() && panel->gameObject()->activeSelf()) panel->ClosePanel();
}
void AwardTest::TearDown() {
    AwardItemDrops::ProduceItemsOnFightWin = {};
    eng::Display::Close();
    RunTest::TearDown();
}

Crdnt AwardTest::EnterableFight() const {
    for (Crdnt c : Map()->GetFightNodeCrdnts()) {
        PathMapV3Node* node = Map()->GetNode(c);
        if (node && node->Data && !node->HasVisited && node->Data->ClassName() == "PMN_Fight") {
            node->CanVisit = true;
            return c;
        }
    }
    ADD_FAILURE() << "no fight node left to enter";
    return Map()->GetFightNodeCrdnts().front();
}
StageCtrl* AwardTest::EnterFight(EStageType type, const std::string& awardType, IntPair noneLA, IntPair la,
                                 std::map<Money, int> money) {
    fightNode = EnterableFight();
    Map()->VisitNode(fightNode);
    // The circle closes on the node, the fight is built, the circle opens.
    EXPECT_TRUE(StepUntilCircleIdle());
    StageCtrl* stage = Stage();
    EXPECT_NE(stage, nullptr);
    if (!stage) return nullptr;
    stage->StageType = type;
    stage->AwardType = awardType;
    if (ConfStageFight* conf = stage->UsingFightConf.Get()) {
        conf->NoneLA_LAFragAwardRng = noneLA;
        conf->LAFragAwardRng = la;
    }
    stage->Stat.MoneyAwardRecDict = money;
    return stage;
}
void AwardTest::OpenPanel() {
    UIPanelLevelComplete::OpenAfterWonFight();
    eng::Engine::Step();
}
std::vector<std::string> AwardTest::ItemKinds() const {
    std::vector<std::string> out;
    for (auto& c : Area()->CategoryItemParent->children()) {
        if (!c->activeSelf() || c->IsDestroying()) continue;
        auto* item = c->GetComponent<UIStageAwardCategoryItem>();
        if (dynamic_cast<UIStageAwardCategoryItem_LAFragGet*>(item)) out.push_back("LAFrag");
        if (dynamic_cast<UIStageAwardCategoryItem_MoneyPick*>(item)) out.push_back("Money");
        if (dynamic_cast<UIStageAwardCategoryItem_LAPick*>(item)) out.push_back("LA");
        if (dynamic_cast<UIStageAwardCategoryItem_LAPickN*>(item)) out.push_back("LAPickN");
        if (dynamic_cast<UIStageAwardCategoryItem_CardPick*>(item)) out.push_back("CardPick");
        if (dynamic_cast<UIStageAwardCategoryItem_ItemPick*>(item)) out.push_back("Item");
        if (dynamic_cast<UIStageAwardCategoryItem_SoulOrbsPick*>(item)) out.push_back("SoulOrbs");
    }
    return out;
}

// The game canvas, then the application (again, after a restart).
void AwardTest::StartAppWithCanvas() {
    RegisterGridComponents();
    RegisterFightComponents();
    RegisterScreenComponents();
    ASSERT_NE(eng::Templates::Instantiate("Prefabs/UI/UIGameCanvas"), nullptr);
    eng::Engine::Step();
    StartApp();
}

void AwardTest::UseLadder(const std::string& item, int v) {
    auto ladder = std::make_shared<DifficultyV2DefinesSO>();
    DifficultyV2LevelDefine lv1;
    lv1.RelDiffV2ItemList.push_back({"", item, v});
    ladder->DifficultyLevels.push_back(lv1);
    GameAPPGlobal::Conf_DifficultyV2 = ladder;
    Sess()->DifficultyV2Lv = 1;
}

void AwardTest::Click(eng::GameObject* go) { UiClickOrTap(go, false); }

void AwardTest::Tap(eng::GameObject* go) {
    UiClickOrTap(go, true);
    eng::Engine::Step();
}
