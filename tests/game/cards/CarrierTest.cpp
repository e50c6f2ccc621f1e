// Effect carriers and tile animation effects on the test fight's grid, laid out one unit per
// cell, with floors the carriers' cell check can pick.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/cards/ActAnimEffectOnTile.h"
#include "game/cards/ActionEffectContainers.h"
#include "game/cards/CardPlayScreen.h"
#include "game/cards/CardTileEffects.h"
#include "game/cards/CardPlayTables.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/MagePlayerCtrl.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/PoolFactory.h"
#include "game/core/Simple2DAnimator.h"
#include "game/creatures/ActorActMgr.h"
#include "game/floor_things/OFTContainers.h"
#include "game/map/FTCameraEffectsCtrl.h"
#include "game/map/HighlightTiles.h"
#include "support/GameCtrlTap.h"
#include "game/run/GameSessionData.h"
#include "game/support/FightFixture.h"
#include "support/LogCapture.h"

namespace {

using Preview = CardV3Actuator::ActReleasePosPreview;
// Plain prefixes: Carrier appends a template name to them directly, so the closing slash has to
// stay.
const std::string kCarriers = "Prefabs/ActionEffectContainers/";
const std::string kTiles = "Prefabs/ActionAnimEffectOnTile/";

// Builds the smallest card that can hurt someone: one trigger group holding one actor effect with
// a constant damage. Later tests reach into TriggerAndRunList[0] and EffectsToActor[0] to change
// the attribute, so that shape has to stay. missRate is counted in thousandths, so 1000 is a
// certain miss and the default 0 adds no chance of one.
std::shared_ptr<CardV3Define> HitCard(int damage, int missRate = 0) {
    auto card = std::make_shared<CardV3Define>();
    card->Base.MissRate = missRate;
    auto g = std::make_shared<CardV3Def_TriggerAndRun>();
    auto e = std::make_shared<EffectsUtilToActor>();
    // The preview is optional and has to be given a value before the next line writes through it.
    e->AttPreview = AttEffPreview{};
    e->AttPreview->DamageConstVal = damage;
    g->EffectsToActor.push_back(e);
    card->TriggerAndRunList.push_back(g);
    return card;
}

// A cell together with the name of its highlight slice. The name matters to the carrier: a slice
// called "EmptyPath" is part of the zone but gets no tile animation, while "AttRelease" gets one.
HighlightTileInfo Slice(Crdnt c, const std::string& name) {
    HighlightTileInfo i;
    i.Crdnt = c;
    i.SliceName = name;
    return i;
}

class CarrierTest : public FightFixture {
protected:
    // The play's word pops, miss numbers, tile effects and container hits, recorded.
    struct Recorder final : CardPlayScreen, CardTileEffects {
        // Set in SetUp before the recorder is installed, because the overrides write through it
        // without a check.
        CarrierTest* t = nullptr;
        void ShowTalkWord(OnFloorThing* at, const std::string& w, float) override {
            t->words.push_back(at->gameObject()->name() + ":" + w);
        }
        void PlayMissTip(OnFloorThing*) override { ++t->missTips; }
        // Notes the class name, an "@" and the two coordinates with nothing between them, so
        // LET_OK on {6, 0} reads "LET_OK@60". This stays unambiguous only while both coordinates
        // have one digit. The effect itself is not run; true is returned regardless.
        bool RunTileEffect(const CommClassWith3TypesParamConf& c, OnFloorThing*, Crdnt at) override {
            t->tileEffects.push_back(c.ClassName + "@" + std::to_string(at.x) + std::to_string(at.y));
            return true;
        }
        // Reads the number of cards in the box at the moment of the hit, so a card added just
        // before the hit is counted and one added after it is not. The cast is unchecked, so box
        // has to be an OFTContainer. No damage is passed on to it.
        void HitContainer(OnFloorThing* box, int reduce, EAttackAttribute attr, OnFloorThing*, Crdnt) override {
            t->containerHits.push_back({static_cast<OFTContainer*>(box)->RelCards.size(), reduce});
            t->containerAttrs.push_back(attr);
        }
    } screen;
    // Places a thing on the grid and gives it 30 health, the same as SetUp gives the fixture's own
    // creatures, so the carriers meet it as a living target.
    template <class T>
    T* Alive(const std::string& name, Crdnt at) {
        T* t = Thing<T>(name, at);
        t->HPMax = t->HPCurr = 30;
        return t;
    }
    // The order matters: the base SetUp comes first because the player, the enemies and the map
    // are used right after it, and the cells are spaced before any creature is placed on them.
    void SetUp() override {
        FightFixture::SetUp();
        RegisterCardPlayComponents();
        LayCellsOneUnitApart();
        for (Creature* c :
             {static_cast<Creature*>(player), static_cast<Creature*>(enemyA), static_cast<Creature*>(enemyB)}) {
            c->HPMax = c->HPCurr = 30;
            // Asks for the cell's place only after the cells have been laid out again, so each
            // creature stands where its Crdnt says in the new spacing.
            c->gameObject()->transform().SetPosition(map->GetPosOnTile(c->Crdnt, false));
        }
        screen.t = this;
        CardPlayScreen::Use(&screen);
        CardTileEffects::Use(&screen);
    }
    // Both hooks point at screen, a member of this fixture. They are cleared before the base tears
    // the fight down, or they would be left pointing at a dead object when the next test starts.
    void TearDown() override {
        CardPlayScreen::Use(nullptr);
        CardTileEffects::Use(nullptr);
        FightFixture::TearDown();
    }

    // Spawns a carrier from its template and hands it the play, but does not start it. The caller
    // runs Execute, and can set fields such as ReleaseOnce or RunAtRoundStep before that. T has to
    // be a component the named template carries. The tile argument picks the animation played on
    // each hit cell; "Empty" is used where a test wants the hit within a frame or two.
    template <class T = ActionEffectContainer>
    T* Carrier(const std::string& name, Preview p, const std::string& tile = "Slash") {
        auto* c = PoolFactory::Instance()->Spawn<T>(kCarriers + name, stage->ActAnimEffectOnTileRuntimeParent.Get());
        // ASSERT_NE returns void and cannot be used in a function that returns a value, so the
        // failure is noted here and null is returned.
        EXPECT_NE(c, nullptr) << name;
        if (!c) return nullptr;
        ActionEffectContainer::ParamsDefine param;
        param.ReleasePosPreview = std::move(p);
        param.ActAnimEffectOnTilePath = kTiles + tile;
        // Teammate hits are allowed at 100 percent so that no result hangs on the roll.
        param.CanHitTeammate = true;
        param.HitTeammatePercent = 100;
        c->SetParam(param);
        return c;
    }
    // Describes one play. from is where the carrier starts and at is both the placing and the
    // release cell. The slices are the cells that get hit and need not include at or lie next to
    // it. user may be null, as it is for the weather's lightning and the travel time tests.
    Preview Play(Creature* user, Crdnt from, Crdnt at, std::vector<HighlightTileInfo> slices,
                 CardV3Actuator::CardList cards) {
        Preview p;
        p.Executor = user;
        p.ExecutorPosCrdnt = from;
        p.PlaceAtCrdnt = p.ReleaseAtCrdnt = at;
        p.ReleasePosHLSlices = std::move(slices);
        p.ToRunCards = std::move(cards);
        return p;
    }
    // Lists the live tile animations in child order, so back() is the one added last. An object
    // marked for destruction can still be among the children, so it is left out here.
    std::vector<ActAnimEffectOnTile*> TileAnims() {
        std::vector<ActAnimEffectOnTile*> out;
        for (auto& ch : stage->ActAnimEffectOnTileRuntimeParent->children())
            if (auto* a = ch->GetComponent<ActAnimEffectOnTile>(); a && !ch->IsDestroying()) out.push_back(a);
        return out;
    }
    // Counts carriers under both parents, because the round step test moves its carriers under the
    // highlight parent. Each child adds 0 or 1, and derived carriers are counted as well.
    int Carriers() {
        int n = 0;
        for (eng::GameObject* parent :
             {stage->ActAnimEffectOnTileRuntimeParent.Get(), stage->HLSlicesRuntimeParent.Get()})
            for (auto& ch : parent->children()) n += ch->GetComponent<ActionEffectContainer>() && !ch->IsDestroying();
        return n;
    }

    // The recorder fills these fields. GoogleTest builds a new fixture object for each test, so
    // they start empty; a test that compares twice clears them itself in between.
    std::vector<std::string> words, tileEffects;
    // For each hit on a container: how many cards it held at that moment, then the reduce value
    // passed with the hit.
    std::vector<std::pair<size_t, int>> containerHits;
    std::vector<EAttackAttribute> containerAttrs;
    int missTips = 0;
};

TEST_F(CarrierTest, MissRateIsTheLastPositiveOneAndAMissMarksEveryTile) {
    // The zero after 300 does not reset it, since only positive rates count.
    EXPECT_EQ(ActionEffectContainer::GetMissRate({HitCard(1, 0), HitCard(1, 300), HitCard(1, 0)}), 300);
    // 200 followed by 100 gives 100, so the rates are neither added up nor compared for the
    // largest.
    EXPECT_EQ(ActionEffectContainer::GetMissRate({HitCard(1, 200), HitCard(1, 100)}), 100);
    EXPECT_EQ(ActionEffectContainer::GetMissRate({HitCard(1)}), 0);

    // A rate of 1000 always misses; "EmptyPath" cells get no tile animation.
    auto* c = Carrier("EmptyActContainer",
                      Play(player, {3, 3}, {3, 5},
                           {Slice({3, 4}, "EmptyPath"), Slice({3, 5}, "AttRelease"), Slice({1, 6}, "AttRelease")},
                           {HitCard(4, 1000)}));
    c->Execute();
    auto anims = TileAnims();
    // Three slices were passed and one is "EmptyPath", which leaves two animations.
    ASSERT_EQ(anims.size(), 2u);
    for (auto* a : anims) EXPECT_TRUE(a->IsMissAtt);
    Frames(1);
    EXPECT_EQ(Carriers(), 0);  // released and destroyed inside Execute

    // The miss reaches the enemy as a miss number and nothing is recorded on it.
    ASSERT_TRUE(FramesUntil([&] { return TileAnims().empty(); }, 400));
    // Two tiles carry the miss, but only {1, 6} holds a creature, enemyB, so a single miss number
    // appears.
    EXPECT_EQ(missTips, 1);
    EXPECT_EQ(enemyB->HPCurr, enemyB->HPMax);
}

// The shot is aimed from {6, 0} at {6, 5} and Mate stands between them at {6, 2}. The animation
// therefore appears on {6, 2} and the aimed cell gets none. The shooter's own cell does not stop
// the flight, although EnemyA stands on it.
TEST_F(CarrierTest, AnEnemysCarrierHitsTheFirstLivingTeammateItCrosses) {
    auto* mate = Alive<Enemy>("Mate", {6, 2});
    auto* c = Carrier("Projectile", Play(enemyA, {6, 0}, {6, 5}, {Slice({6, 5}, "AttRelease")}, {HitCard(2)}));
    c->Execute();
    ASSERT_TRUE(FramesUntil([&] { return Carriers() == 0; }, 120));
    auto anims = TileAnims();
    ASSERT_EQ(anims.size(), 1u);
    EXPECT_EQ(anims[0]->Crdnt(), (Crdnt{6, 2}));
    Frames(200);
    // The creature that was hit speaks first and the shooter answers. The long wait before this
    // line gives both words time to appear.
    EXPECT_EQ(words, (std::vector<std::string>{"Mate:?", "EnemyA:..."}));
    (void)mate;

    // The player's carrier never hits teammates, whatever the roll.
    words.clear();
    auto* p = Carrier("Projectile", Play(player, {3, 3}, {6, 3}, {Slice({6, 3}, "AttRelease")}, {HitCard(2)}));
    // Stands between {3, 3} and {6, 3}. The helper allows teammate hits at 100 percent, yet the
    // animation still has to land on the aimed cell.
    Alive<Enemy>("OnTheWay", {5, 3});
    p->Execute();
    ASSERT_TRUE(FramesUntil([&] { return Carriers() == 0; }, 120));
    ASSERT_FALSE(TileAnims().empty());
    // Takes the last child, so an animation that might remain from the first shot would not be
    // mistaken for this one.
    EXPECT_EQ(TileAnims().back()->Crdnt(), (Crdnt{6, 3}));
}

TEST_F(CarrierTest, TheWeatherLightningFlashesTheScreenAsItStrikes) {
    eng::GameObject* cameras = eng::Templates::Instantiate("Prefabs/GameCameras");
    ASSERT_NE(cameras, nullptr);
    eng::Engine::Step();
    auto* effects = eng::Camera::main()->gameObject()->GetComponent<FTCameraEffectsCtrl>();
    ASSERT_NE(effects, nullptr);
    // Opened after the cameras are set up, so that only warnings from the strike itself fail the
    // check at the end.
    LogCapture log(eng::LogLevel::Warning);
    auto* bolt = Carrier("WeatherLightning", Play(nullptr, {4, 4}, {4, 4}, {Slice({4, 4}, "AttRelease")}, {HitCard(3)}));
    ASSERT_NE(bolt, nullptr);
    bolt->Execute();
    // Checked before any frame has run: the flash is requested inside Execute and not at some
    // later step.
    ASSERT_TRUE(effects->currEff.has_value());
    EXPECT_EQ(effects->currEff->Param.EffectTypeKey, "LightningFlash");
    Frames(4);  // past the fade-in
    EXPECT_TRUE(effects->PhotoFilter.enabled);
    EXPECT_EQ(effects->PhotoFilter.Preset, "Lightning");
    EXPECT_GT(effects->PhotoFilter.FadeAmount, 0.5f);
    ASSERT_TRUE(FramesUntil([&] { return !effects->currEff; }, 60));  // a short flash
    EXPECT_FALSE(effects->PhotoFilter.enabled);
    EXPECT_TRUE(log.lines.empty()) << log.Joined();
}

// Frames run at 60 per second. Three cells take 0.3 s: after 17 frames (0.283 s) nothing is
// released, and after 20 (0.333 s) the carrier is gone. The high shot crosses four cells in at
// most 48 frames, or 0.8 s, with its highest point halfway.
TEST_F(CarrierTest, TravelTimesOfProjectileAndHighShot) {
    auto* pr = Carrier("Projectile", Play(nullptr, {0, 0}, {3, 0}, {Slice({3, 0}, "AttRelease")}, {HitCard(1)}));
    pr->Execute();
    Frames(17);  // 0.283 s
    EXPECT_EQ(pr->ReleaseCount(), 0);
    Frames(3);  // past 0.3 s
    // By now the carrier has been destroyed, so the test counts what is left and no longer reads
    // through pr.
    EXPECT_EQ(Carriers(), 0);
    EXPECT_EQ(TileAnims().size(), 1u);

    auto* hs = Carrier<ActionEffectContainerHighShot>(
        "HighShot", Play(nullptr, {0, 0}, {4, 0}, {Slice({4, 0}, "AttRelease")}, {HitCard(1)}));
    hs->Execute();
    // Only this part rises, and its local height is measured. It is read at the apex, while the
    // carrier still exists, and not after the landing.
    eng::GameObject* high = hs->TransToGoHigh.Get();
    ASSERT_NE(high, nullptr);
    Frames(24);  // 0.4 s: the apex
    EXPECT_NEAR(high->transform().localPosition().y, 1.6f, 0.01f);
    Frames(24);
    EXPECT_EQ(Carriers(), 0);
}

// With ReleaseOnce set, Execute releases at once and the carrier stays on to wait; ReleaseMe then
// releases a second time and ends it. Each release deals the card's 2 plus the extra 3, so enemyB
// goes from 30 to 25 and then to 20.
TEST_F(CarrierTest, ReleaseOnceWaitingCarrierReleasesTwiceWithItsExtraDamage) {
    auto extra = std::make_shared<EffectsUtilToActor>();
    extra->AttPreview = AttEffPreview{};
    extra->AttPreview->DamageConstVal = 3;
    Preview p = Play(player, {3, 3}, {1, 6}, {Slice({1, 6}, "AttRelease")}, {HitCard(2)});
    p.ExtraToTargetEffects = {extra};
    auto* c = Carrier<ActionEffectContainerWithHLAndRoundWt>("WaitRoundEnv", p, "Empty");
    // Has to be set before Execute, which is where the first release happens.
    c->ReleaseOnce = true;
    c->Execute();
    EXPECT_EQ(c->ReleaseCount(), 1);
    ASSERT_TRUE(c->noticeZone);
    Frames(2);
    EXPECT_EQ(enemyB->HPCurr, enemyB->HPMax - 5);
    EXPECT_TRUE(extra->AttPreview.has_value());  // the play's own record keeps its preview
    // After its first release the carrier's own copy of the play is marked as a strike back.
    EXPECT_EQ(c->param.ReleasePosPreview.EffectFrom, EEffectFrom::StrikeBack);

    c->ReleaseMe();
    Frames(2);
    EXPECT_EQ(enemyB->HPCurr, enemyB->HPMax - 10);
    EXPECT_EQ(Carriers(), 0);
}

// Two carriers wait for different steps. env keeps the step of its template, and the first call
// shows that this is ENV; later is set to BeforePlayerStep. Each call must hurt one enemy by 2,
// from 30 to 28, and leave the other carrier waiting.
TEST_F(CarrierTest, TheRoundStepReleasesOnlyTheCarriersWaitingForIt) {
    using Step = ActionEffectContainerWithHLAndRoundWt::ERunAtRoundStep;
    auto* env = Carrier<ActionEffectContainerWithHLAndRoundWt>(
        "WaitRoundEnv", Play(player, {3, 3}, {1, 6}, {Slice({1, 6}, "AttRelease")}, {HitCard(2)}), "Empty");
    auto* later = Carrier<ActionEffectContainerWithHLAndRoundWt>(
        "WaitRoundEnv", Play(player, {3, 3}, {6, 0}, {Slice({6, 0}, "AttRelease")}, {HitCard(2)}), "Empty");
    later->RunAtRoundStep = Step::BeforePlayerStep;
    for (auto* c : {env, later}) {
        // Carriers counts this parent too, so the counts of 1 and 0 below still see the moved
        // carriers.
        c->gameObject()->SetParent(stage->HLSlicesRuntimeParent.Get(), true);
        c->Execute();
    }
    ActionEffectContainerWithHLAndRoundWt::ReleaseAllWaitingAt(Step::ENV);
    Frames(2);
    EXPECT_EQ(enemyB->HPCurr, 28);
    EXPECT_EQ(enemyA->HPCurr, 30);
    EXPECT_EQ(Carriers(), 1);
    ActionEffectContainerWithHLAndRoundWt::ReleaseAllWaitingAt(Step::BeforePlayerStep);
    Frames(2);
    EXPECT_EQ(enemyA->HPCurr, 28);
    EXPECT_EQ(Carriers(), 0);
}

// The target moves from {2, 3} to {3, 4}, a shift of one in both directions. The whole zone shifts
// with it: {2, 3} and {2, 4} become {3, 4} and {3, 5}.
TEST_F(CarrierTest, FollowingCarrierMovesItsZoneWithItsTarget) {
    auto* target = Alive<Enemy>("Target", {2, 3});
    auto* c = Carrier<ActionEffectContainerWithHLAndRoundWtFollow>(
        "WaitRoundFollow",
        Play(player, {3, 3}, {2, 3}, {Slice({2, 3}, "AttRelease"), Slice({2, 4}, "AttRelease")}, {HitCard(1)}),
        "Empty");
    c->Execute();
    // The map entry and the thing's own Crdnt are separate records, so the test changes both. The
    // thing is taken off while Crdnt still names the old cell and put back under the new one.
    map->RemoveOnFloorThing(target);
    target->Crdnt = {3, 4};
    map->AddOnFloorThing({3, 4}, target);
    Frames(1);
    EXPECT_EQ(c->releaseAt, (Crdnt{3, 4}));
    std::vector<Crdnt> cells;
    for (const auto& s : c->param.ReleasePosPreview.ReleasePosHLSlices) cells.push_back(s.Crdnt);
    EXPECT_EQ(cells, (std::vector<Crdnt>{{3, 4}, {3, 5}}));
    ASSERT_TRUE(c->noticeZone);
    EXPECT_NE(c->noticeZone->gameObject()->name().find("AEContainerFollow_"), std::string::npos);
    // Read just before the release, so that the loss of 1 can only come from the release on the
    // new cell.
    const int hp = target->HPCurr;
    c->ReleaseMe();
    Frames(2);
    EXPECT_EQ(target->HPCurr, hp - 1);
}

// A wizard's following carrier sounds as the run's wizard when it releases; other characters and a
// carrier with its own sound keep theirs.
TEST_F(CarrierTest, AFollowingCarrierOfAWizardSoundsAsTheRunsWizard) {
    struct Case {
        const char* charactor;
        // The carrier's own sound, set before Execute. When it is empty, the wizard's sound may
        // take its place on release.
        const char* own;
        std::string sound;
    };
    // Wizard_Normal has no sound to give, so the field stays empty. The last row shows that a
    // carrier's own sound wins even for a wizard who has one.
    const Case cases[] = {{"Wizard_Fire", "", "AttMoveSounds/MagicFire"},
                          {"Wizard_Lightning", "", "AttMoveSounds/MagicLightningLand"},
                          {"Wizard_Normal", "", ""},
                          {"Wizard_Fire", "Own/Sound", "Own/Sound"}};
    GameSessionData sess;
    MagePlayerCtrl mage;
    // The hook returns a pointer to a local, and so does MageCtrl below. Both are reset at the end
    // of the test, before sess and mage go out of scope.
    TestGameCtrl().GetSessionData = [&sess] { return &sess; };
    player->MageCtrl = &mage;
    for (const Case& k : cases) {
        sess.CharactorNameKey = k.charactor;
        auto* c = Carrier<ActionEffectContainerWithHLAndRoundWtFollow>(
            "WaitRoundFollow", Play(player, {3, 3}, {2, 3}, {Slice({2, 3}, "AttRelease")}, {HitCard(1)}), "Empty");
        c->SoundOnRelease = k.own;
        c->Execute();
        c->ReleaseMe();
        // Read before the next frames run, as the carrier may be destroyed in them.
        EXPECT_EQ(c->SoundOnRelease, k.sound) << k.charactor;
        Frames(2);
    }
    player->MageCtrl = nullptr;
    TestGameCtrl().GetSessionData = nullptr;
}

// The first round has enemyA on {6, 0} to find, the second an empty {2, 2}. Detection is due at
// 0.5 s, or frame 30, so 29 frames are too early and 31 are enough. The tile effect is run only at
// the end, at 9 s.
TEST_F(CarrierTest, DelayDetectDetectsAtHalfASecondAndEndsAtNineWithItsTileEffect) {
    for (bool onEnemy : {true, false}) {
        tileEffects.clear();
        auto* a = PoolFactory::Instance()->Spawn<ActAnimEffectOnTile>(kTiles + "Slash",
                                                                      stage->ActAnimEffectOnTileRuntimeParent.Get());
        ASSERT_NE(a, nullptr);
        a->StartEffectDo = ActAnimEffectOnTile::EStartEffectDo::DelayDetect;
        a->DelayDetectDuration = 0.5f;
        a->MaxDuration = 9;
        a->LETOnDetectOKRun.ClassName = "LET_OK";
        a->LETOnDetectFailRun.ClassName = "LET_Fail";
        a->SetParams(player, onEnemy ? Crdnt{6, 0} : Crdnt{2, 2}, {}, {});
        a->StartEffect();
        Frames(29);
        EXPECT_FALSE(a->HasDetected());
        Frames(2);
        EXPECT_TRUE(a->HasDetected());
        // This reference turns false once the object is destroyed, which the raw pointer cannot
        // show.
        eng::Ref<ActAnimEffectOnTile> ref(a);
        // Brings the total to 511 frames, about 8.5 s, where the animation must still live. The 32
        // frames below make it 543, just past 9 s.
        Frames(60 * 8);
        EXPECT_TRUE(ref);
        EXPECT_TRUE(tileEffects.empty());
        Frames(32);
        EXPECT_FALSE(ref);
        EXPECT_EQ(tileEffects, (std::vector<std::string>{onEnemy ? "LET_OK@60" : "LET_Fail@22"}));
    }
}

TEST_F(CarrierTest, AnAnimationThatNeverDetectsWarnsNamingItsObject) {
    auto* a = PoolFactory::Instance()->Spawn<ActAnimEffectOnTile>(kTiles + "Slash",
                                                                  stage->ActAnimEffectOnTileRuntimeParent.Get());
    ASSERT_NE(a, nullptr);
    a->SAnim = nullptr;  // no frame event reaches the detection
    // One second is 60 frames, so the 62 frames below are enough to reach the limit.
    a->MaxDuration = 1;
    a->SetParams(player, {6, 0}, {}, {});
    LogCapture logs;
    a->StartEffect();
    Frames(62);
    EXPECT_TRUE(logs.Has("Slash"));
    EXPECT_TRUE(logs.Has("ended by MaxDuration before its animation detected"));
    EXPECT_TRUE(TileAnims().empty());
}

// The box starts empty, so a count of 1 at the time of the hit means the knife was already inside.
// No frame is run after Execute, because with the "Empty" tile the hit happens within it.
TEST_F(CarrierTest, KnifeCardJoinsTheContainerBeforeItsHit) {
    auto* box = Thing<OFTContainer>("Box", {4, 4});
    box->CanStepIn = false;
    auto knife = HitCard(1);
    knife->Base.LocNameKey = "pc_c1_throwingKnife";
    auto* c =
        Carrier("EmptyActContainer", Play(player, {3, 3}, {4, 4}, {Slice({4, 4}, "AttRelease")}, {knife}), "Empty");
    c->Execute();
    ASSERT_EQ(containerHits.size(), 1u);
    EXPECT_EQ(containerHits[0], (std::pair<size_t, int>{1, 99}));
    EXPECT_EQ(containerAttrs[0], EAttackAttribute::Physical);
}

// The first card is physical and the second is fire, and the box is hit once with Fire. A physical
// card at the front does not settle the attribute.
TEST_F(CarrierTest, AContainerHitPassesTheFirstAttributeThatIsNotPhysical) {
    auto* box = Thing<OFTContainer>("Box", {4, 4});
    box->CanStepIn = false;
    auto fire = HitCard(1);
    // HitCard makes exactly one group and one effect with its preview filled in, which is what
    // makes these indices and the access valid.
    fire->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->AttAttribute = EAttackAttribute::Fire;
    auto* c = Carrier("EmptyActContainer", Play(player, {3, 3}, {4, 4}, {Slice({4, 4}, "AttRelease")}, {HitCard(1), fire}),
                      "Empty");
    c->Execute();
    ASSERT_EQ(containerAttrs.size(), 1u);
    EXPECT_EQ(containerAttrs[0], EAttackAttribute::Fire);
}

TEST_F(CarrierTest, KillWeakFiresBelowTheThreshold) {
    EXPECT_EQ(AAEOT_KillWeak::ReadKillWeakThreshold(), 10);
    {
        // Without the card asset nobody is weak, with one error line.
        eng::Resources::SetRoot(CG_TEST_DATA);
        LogCapture errors(eng::LogLevel::Error);
        EXPECT_EQ(AAEOT_KillWeak::ReadKillWeakThreshold(), 0);
        EXPECT_EQ(errors.Texts(eng::LogLevel::Error).size(), 1u);
        eng::Resources::SetRoot(CG_TEST_ASSETS);
    }
    // Played as a card's tile animation: the release's hit lands only on a creature below the
    // threshold, through the "Death" animation's own detection.
    for (int hp : {10, 9}) {
        sounds.clear();
        enemyB->HPCurr = hp;
        auto* c = Carrier("EmptyActContainer",
                          Play(player, {3, 3}, enemyB->Crdnt, {Slice(enemyB->Crdnt, "AttRelease")}, {HitCard(4)}),
                          "KillWeak");
        c->Execute();
        auto anims = TileAnims();
        ASSERT_EQ(anims.size(), 1u);
        // The carrier itself is a plain one. The rule comes from the tile template, which brings
        // this derived class.
        ASSERT_NE(dynamic_cast<AAEOT_KillWeak*>(anims[0]), nullptr);
        ASSERT_TRUE(FramesUntil([&] { return TileAnims().empty(); }, 240));
        Frames(30);
        EXPECT_EQ(enemyB->HPCurr, hp == 10 ? 10 : 9 - 4) << hp;
        EXPECT_EQ(Count(sounds, "AttMoveSounds/DeathSlash"), hp == 10 ? 0 : 1) << hp;
    }
}

// A tile animation started by PlayAnimation needs a frame event in "Play" to reach its detection,
// or it ends by MaxDuration without a hit. This guards the templates themselves: removing that
// event from one of them fails here.
TEST_F(CarrierTest, EveryPlayAnimationTemplateCallsTheDetection) {
    for (const char* name : {"Slash", "EmptyAnimEffect", "KillWeak", "Empty"}) {
        auto* a = PoolFactory::Instance()->Spawn<ActAnimEffectOnTile>(kTiles + name,
                                                                      stage->ActAnimEffectOnTileRuntimeParent.Get());
        ASSERT_NE(a, nullptr) << name;
        // Templates that start in another way do not depend on a frame event, so they are skipped.
        if (a->StartEffectDo != ActAnimEffectOnTile::EStartEffectDo::PlayAnimation) continue;
        ASSERT_TRUE(a->SAnim) << name;
        bool detects = false;
        for (const auto& anim : a->SAnim->AnimDefList)
            if (anim.Name == "Play")
                for (const auto& e : anim.OnFrameEventList)
                    detects |= e.Call == "DetectAndRunEffect" || e.Call == "DetectDeathAndRunEff";
        EXPECT_TRUE(detects) << name;
    }
}

}  // namespace
