// The hero's card that spends all action points ("pc_c1_strikesFirstX"), as shipped, played by
// hand in a fixture fight: a tap on the card, taps on the enemy beside the player. Its one strike
// grows with the points it spends, and the number its text shows is the damage it deals.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/core/GameAPPGlobal.h"
#include "game/map/Map64Ctrl.h"
#include "game/ui_fight/InFightFixture.h"
#include "game/ui_fight/cards/UIPlayerCardV3Faces.h"
#include "support/CellPoint.h"
#include "support/UiClicks.h"

namespace {

class FirstStrikeInFightTest : public InFightTest {
protected:
    void SetUp() override {
        InFightTest::SetUp();
        // The shipped characters name the folders the card index reads.
        GameAPPGlobal::Conf_PlayerCharactorDefines =
            GameAPPGlobal::LoadConfAsset<PlayerCharactorDefConf_SO>("Conf_Charactor/PlayerCharactorDefines");
        ASSERT_TRUE(GameAPPGlobal::Conf_PlayerCharactorDefines);
        loader.Init();
        for (int i = 0; i < 8; ++i)
            sess->CardBackpack->AddNewCard(loader.GetCardDefineByKey("pc_c1_strikesFirstX", true));
        // The main scene has an event system, which the hand's taps go through.
        ASSERT_NO_FATAL_FAILURE(PlayInBoardView(1, [] { eng::GameObject::Create("EventSystem"); }));
        auto enemies = stage->GetAllEnemies(true);
        ASSERT_FALSE(enemies.empty());
        enemy = enemies.front();
        enemy->HPMax = enemy->HPCurr = 200;
        enemy->DefenseVal = 0;
        // The card strikes a cross neighbour of the player.
        ASSERT_NO_FATAL_FAILURE(PutBesidePlayer(enemy));
        eng::Engine::Step();
    }
    void TearDown() override {
        eng::Input::InjectMouseButton(0, false, {-50, -50});
        eng::Engine::Step();
        eng::Display::Close();
        GameAPPGlobal::Conf_PlayerCharactorDefines.reset();
        InFightTest::TearDown();
    }

    CardV3ConfLoader loader;
    Enemy* enemy = nullptr;
};

TEST_F(FirstStrikeInFightTest, OneStrikeSpendsEveryPointAndHitsForWhatItsTextShows) {
    struct Case {
        int points, damage;  // 2, and 4 more for each point spent
    };
    for (const Case k : {Case{3, 14}, Case{2, 10}, Case{1, 6}}) {
        SCOPED_TRACE(std::to_string(k.points) + " points");
        player->ActionPointCurr = k.points;
        player->TriggerSomePropChangeEvent();
        auto cards = hand->GetAllHandCardSeq();
        ASSERT_FALSE(cards.empty());
        UIPlayerCardV3* card = cards.front();
        ASSERT_TRUE(StepUntil([&] { return card->IsUsable(); }));
        // What the player reads on the card before playing it.
        const std::string text = UIPlayerCardV3_FullDisp::GetCardDesc(*card->CardDefine);
        EXPECT_NE(text.find(std::to_string(k.damage)), std::string::npos) << text;
        EXPECT_EQ(card->CardDefine->GetRuntimeConstAttDamageToTargetActor(), k.damage);

        const int hpBefore = enemy->HPCurr;
        UiClickOrTap(card->gameObject(), false);
        ASSERT_EQ(hand->GetAllSelectedCards(), (std::vector<UIPlayerCardV3*>{card}));
        const eng::Vec2 at = ScreenOfCell(stage->MapCtrl.Get(), enemy->Crdnt);
        // The first tap on the cell previews the strike there, the second plays it.
        for (int tap = 0; tap < 3 && player->CoreActionPlacableHLZoneCtrl; ++tap) MouseClickAt(at);
        ASSERT_FALSE(player->CoreActionPlacableHLZoneCtrl) << "the card was played";
        ASSERT_TRUE(StepUntil([&] { return enemy->HPCurr < hpBefore; }, 600));
        ASSERT_TRUE(StepUntil([&] { return stage->IsNothingRunningByAction(true); }, 600));
        EXPECT_EQ(hpBefore - enemy->HPCurr, k.damage) << "one strike of the shown damage";
        EXPECT_EQ(player->ActionPointCurr, 0) << "every point spent";
    }

    // Upgraded: 4, and 5 more for each point.
    UIPlayerCardV3* card = hand->GetAllHandCardSeq().front();
    card->CardDefine->RunUpgrade();
    player->ActionPointCurr = 3;
    player->TriggerSomePropChangeEvent();
    eng::Engine::Step();
    EXPECT_EQ(card->CardDefine->GetRuntimeConstAttDamageToTargetActor(), 19);
    const std::string text = UIPlayerCardV3_FullDisp::GetCardDesc(*card->CardDefine);
    EXPECT_NE(text.find("19"), std::string::npos) << text;
}

}  // namespace
