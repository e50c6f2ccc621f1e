// The speech bubbles of a started fight: arrival bubbles at the nearest edge point (one per
// point while it lives, always one over a hiding place) with the arrival rumble, and the talk
// bubble that follows its speaker, takes a new line's full time and goes when the speaker dies.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/services/Localization.h"
#include "game/cards/CardPlayScreen.h"
#include "game/core/RumbleMgr.h"
#include "game/fight/FTRoundStepEnemyBorn.h"
#include "game/map/OnBodyDispEffMgr.h"
#include "game/ui_fight/InFightFixture.h"
#include "game/ui_fight/panel/ActorHUDCtrl.h"
#include "game/ui_fight/panel/WordPops.h"

namespace {

using PopType = SpawnWordPopPos::EPopPosType;

class WordPopsTest : public InFightTest {
protected:
    void SetUp() override {
        InFightTest::SetUp();
        FreeDeck(6);
        ASSERT_NO_FATAL_FAILURE(PlayInBoardView(2));
        spawn = panel->ActorSpawnWordPopCtrl.Get();
        talk = panel->ActorWordPopCtrl.Get();
        ASSERT_TRUE(spawn && talk && talk->EnsurePop());
        enemies = stage->GetAllEnemies(true);
        ASSERT_FALSE(enemies.empty());
    }
    void TearDown() override {
        eng::Display::Close();
        InFightTest::TearDown();
    }
    // Steps game time forward by about that many seconds.
    static void Seconds(float s) {
        const float end = eng::Time::time() + s;
        while (eng::Time::time() < end) eng::Engine::Step();
    }
    UIActorSpawnWordPopCtrl* spawn = nullptr;
    UIActorWordPopCtrl* talk = nullptr;
    std::vector<Enemy*> enemies;
};

TEST_F(WordPopsTest, TheNearestEdgePointWinsTiesGoToTheLowerIndex) {
    struct Case {
        Crdnt at;
        int idx;
    };
    for (Case c : {Case{{5, 0}, 1}, Case{{6, 1}, 2}, Case{{0, 0}, 0}, Case{{7, 5}, 3}, Case{{1, 6}, 6},
                   Case{{0, 3}, 7}})
        EXPECT_EQ(UIActorSpawnWordPopCtrl::CalculateMapEdgePos8Idx(c.at), c.idx) << c.at.x << "," << c.at.y;
}

TEST_F(WordPopsTest, OneBubblePerLivingEdgePointButEveryHidingPlaceAddsOneAndEachRumbles) {
    auto* rumble = RumbleMgr::Instance();
    ASSERT_TRUE(rumble);
    rumble->toRunNameKey.clear();
    rumble->ntfThisUpdate.clear();
    // The round loop's hook, as the fight screen set it.
    RoundServices::Get().ShowSpawnWord({5, 0}, "Here!", 0.5f, PopType::MapEdge8Pos);
    RoundServices::Get().ShowSpawnWord({4, 1}, "Again", 0, PopType::MapEdge8Pos);  // also point 1
    ASSERT_EQ(spawn->LivingPops().size(), 1u);
    EXPECT_EQ(rumble->ntfThisUpdate, "Stage_NewEnemy");
    UIActorSpawnWordPop* first = spawn->LivingPops()[0];
    EXPECT_EQ(first->MapEdge8PosIdx, 1);
    EXPECT_EQ(first->TxtWord->text, "Here!");
    EXPECT_FALSE(first->PointerGO->activeSelf());
    RoundServices::Get().ShowSpawnWord({3, 3}, "Out", 0, PopType::HideOutOft);
    RoundServices::Get().ShowSpawnWord({3, 3}, "Out", 0, PopType::HideOutOft);
    EXPECT_EQ(spawn->LivingPops().size(), 3u);
    EXPECT_TRUE(spawn->LivingPops()[1]->PointerGO->activeSelf());
    EXPECT_EQ(spawn->LivingPops()[1]->MapEdge8PosIdx, -1);
    // An empty word at the edge takes a default arrival word; an empty one elsewhere shows none.
    RoundServices::Get().ShowSpawnWord({7, 6}, "", 0, PopType::MapEdge8Pos);
    RoundServices::Get().ShowSpawnWord({2, 2}, "", 0, PopType::FloorBreak);
    ASSERT_EQ(spawn->LivingPops().size(), 4u);
    const std::string w = spawn->LivingPops()[3]->TxtWord->text;
    EXPECT_TRUE(w == eng::Localization::Translate("actor_born_tipA_1") ||
                w == eng::Localization::Translate("actor_born_tipA_2") ||
                w == eng::Localization::Translate("actor_born_tipA_3"))
        << w;
    EXPECT_NE(w.rfind("actor_born", 0), 0u) << "translated";
    // Shown after its delay, gone after its stay: then the point takes a new bubble.
    eng::GameObject* body = first->TxtWord->gameObject()->parent();
    EXPECT_FALSE(body->activeSelf());
    Seconds(0.6f);
    EXPECT_TRUE(body->activeSelf());
    Seconds(3.1f);
    EXPECT_TRUE(spawn->LivingPops().empty());
    RoundServices::Get().ShowSpawnWord({5, 0}, "Back", 0, PopType::MapEdge8Pos);
    EXPECT_EQ(spawn->LivingPops().size(), 1u);
}

TEST_F(WordPopsTest, ASecondLineTakesItsFullTimeAndADyingSpeakersBubbleGoesTheNextFrame) {
    Enemy* a = enemies[0];
    eng::GameObject* bubble = talk->Pop->gameObject();
    EXPECT_FALSE(bubble->activeSelf());
    CardPlayScreen::Get().ShowTalkWord(a, "", 2.2f);
    EXPECT_FALSE(bubble->activeSelf()) << "an empty line shows nothing";
    CardPlayScreen::Get().ShowTalkWord(a, "First", 2.2f);
    EXPECT_TRUE(bubble->activeSelf());
    const eng::Vec2 anchor = a->transform().position() + ActorHUDLooks::Get().HeadAnchor;  // no anchor of its own
    EXPECT_NEAR(bubble->transform().position().x, anchor.x + talk->Pop->PosOffset.x, 1e-4);
    EXPECT_NEAR(bubble->transform().position().y, anchor.y + talk->Pop->PosOffset.y, 1e-4);
    Seconds(1);
    CardPlayScreen::Get().ShowTalkWord(a, "Second", 2.2f);
    Seconds(1.5f);  // past the first line's end
    EXPECT_TRUE(bubble->activeSelf());
    EXPECT_EQ(talk->Pop->TxtWord->text, "Second");
    Seconds(0.8f);
    EXPECT_FALSE(bubble->activeSelf());
    // A dying speaker.
    CardPlayScreen::Get().ShowTalkWord(a, "Ouch", 3);
    a->HPCurr = 0;
    eng::Engine::Step();
    EXPECT_FALSE(bubble->activeSelf());
}

TEST_F(WordPopsTest, ATalkLineAnArrivalBubbleAndABodyMarkOverAFixtureFightAreSavedAsAPicture) {
    Enemy* a = enemies[0];
    // The round loop's talk line goes to the same bubble.
    CardPlayScreen::Get().ShowTalkWord(a, "Grr", 3);
    EXPECT_EQ(talk->Pop->currFollow.Get(), a);
    RoundServices::Get().ShowSpawnWord({5, 0}, "Incoming!", 0, PopType::MapEdge8Pos);
    // A mark over the speaker's head from its body-effect queue.
    ASSERT_TRUE(a->BodyDispEffMgr);
    a->BodyDispEffMgr->CreateDispEffect("Deterrent", EBodyPos::Head);
    eng::Engine::Step();
    eng::Engine::Step();
    bool marked = false;
    for (OnBodyDispEffect* fx : a->gameObject()->GetComponentsInChildren<OnBodyDispEffect>())
        marked = marked || fx->gameObject()->name() == "Deterrent";
    EXPECT_TRUE(marked);
    std::filesystem::create_directories(CG_SCREENS_DIR);
    const std::string path = std::string(CG_SCREENS_DIR) + "/word_pops.png";
    eng::Display::RenderNow();
    ASSERT_TRUE(eng::Display::SaveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}
TEST_F(WordPopsTest, AnArrivalBubbleAtTheBoardsSideLiesWhollyOnTheScreen) {
    // One bubble at each edge point, with a long arrival line; once popped in, each lies inside
    // the view, however far out its point is.
    eng::Camera* cam = eng::Camera::main();
    ASSERT_TRUE(cam);
    const eng::Rect view = cam->pixelRect();
    for (Crdnt at : UIActorSpawnWordPopCtrl::GetAllMapEdge8PosCrdnt())
        RoundServices::Get().ShowSpawnWord(at, "An enemy approaches from the far side!", 0, PopType::MapEdge8Pos);
    Seconds(1);
    ASSERT_EQ(spawn->LivingPops().size(), 8u);
    for (UIActorSpawnWordPop* pop : spawn->LivingPops()) {
        SCOPED_TRACE("edge point " + std::to_string(pop->MapEdge8PosIdx));
        for (const eng::Renderer* r : pop->gameObject()->GetComponentsInChildren<eng::Renderer>()) {
            const eng::Rect b = r->bounds();
            if (b.w <= 0) continue;
            const eng::Vec3 lo = cam->WorldToScreenPoint({b.x, b.y, 0});
            const eng::Vec3 hi = cam->WorldToScreenPoint({b.x + b.w, b.y + b.h, 0});
            EXPECT_GE(std::min(lo.x, hi.x), view.x - 0.5f);
            EXPECT_LE(std::max(lo.x, hi.x), view.x + view.w + 0.5f);
        }
    }
}
}  // namespace
