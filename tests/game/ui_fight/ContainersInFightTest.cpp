// Shipped jars in a started fight: a Vagrant's throwing knife breaks one, the knife lies on its
// cell as a pick-up and taking it puts the knife back into the hand once; a jar holding money pays
// it to the run with a money pop over its cell.
#include <algorithm>

#include "game/cards/CardTileEffects.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/OFTPickable.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/map/Map64Ctrl.h"
#include "game/run/GameSessionData.h"
#include "game/ui_fight/InFightFixture.h"
#include "game/ui_fight/panel/FloatingTips.h"

namespace {
// The same string is the pool's spawn path and the jar's PrefabFrom, so the two cannot drift
// apart.
constexpr const char* kJar = "Prefabs/OnMapThings/Comm/Props/OFT_Jar";

class ContainersInFightTest : public InFightTest {
protected:
    void SetUp() override {
        InFightTest::SetUp();
        UseShippedEffects();
    }
    // Counts by name key, not by card object, and passes over null entries in a pile. The first
    // test sums it over the three piles outside the hand to show that no copy of the knife is
    // hidden there.
    static int Knives(const FightDeck::CardList& list) {
        return static_cast<int>(std::count_if(
            list.begin(), list.end(), [](const auto& c) { return c && c->Base.LocNameKey == "pc_c1_throwingKnife"; }));
    }
};
}  // namespace

TEST_F(ContainersInFightTest, AThrownKnifeBreaksAJarAndIsPickedUpOnce) {
    ASSERT_NO_FATAL_FAILURE(ShippedDeck({"Warrior_Vagrant/Attack/pc_c1_throwingKnife"}));
    sess->CharactorCategoryKey = "Warrior";
    sess->CharactorNameKey = "Warrior_Vagrant";
    profile->SaveStoryPlayed("TipMage");
    ASSERT_NO_FATAL_FAILURE(GenerateFight(1));
    ASSERT_NO_FATAL_FAILURE(OpenBoardView());
    ASSERT_NO_FATAL_FAILURE(StartFight());
    ASSERT_NO_FATAL_FAILURE(ReachPlay());
    Map64Ctrl* map = stage->MapCtrl.Get();
    OFTContainer* jar = nullptr;
    // The callback both judges a cell and prepares it: an accepted cell already holds the jar when
    // true is returned. A result of {-1, -1} means that no cell was accepted.
    const Crdnt at = PlayCard("pc_c1_throwingKnife", [&](Crdnt c) {
        auto* list = map->GetOnFloorThingsByCrdnt(c);
        // The list of things may be null as well as empty, and both count as a free cell.
        if (!map->CanStepInto(c) || (list && !list->empty())) return false;
        jar = PoolFactory::Instance()->Spawn<OFTContainer>(kJar, stage->OnFloorThingRuntimeParent.Get());
        if (!jar) return false;
        jar->PrefabFrom = kJar;
        map->AddOnFloorThing(c, jar);
        map->RefreshOnFloorThingsPos(c);
        jar->RefreshOnPlayStart();
        return true;
    });
    ASSERT_NE(at, (Crdnt{-1, -1}));
    ASSERT_TRUE(jar);
    // The raw pointer cannot tell that the jar is gone, while the Ref turns false once the object
    // is destroyed, so the wait polls the Ref.
    eng::Ref<OFTContainer> jarRef(jar);
    ASSERT_TRUE(StepUntil([&] { return !jarRef; }, 240)) << "the jar breaks and goes";
    auto* knife = map->GetOnFloorThingTypeHere<OFTPickable>(at);
    ASSERT_NE(knife, nullptr);
    ASSERT_TRUE(knife->PickUpInfo.RelOrgCard);
    FightDeck* deck = FightDeck::Current();
    ASSERT_TRUE(deck);
    // While the knife lies on the floor its card is in none of these piles. The hand is left out
    // here because its count is the baseline taken next.
    EXPECT_EQ(Knives(deck->DestroyedList) + Knives(deck->DiscardList) + Knives(deck->ToDrawList), 0);
    const int inHand = Knives(deck->Hand);
    // Both calls come before another engine step, so the second one meets the knife before the
    // frame moves on.
    knife->OnBeTrampled(player);  // the player steps onto it
    knife->OnBeTrampled(player);  // a second step takes nothing more
    // Waits for the fight to be idle as well as for the card, so that a second knife still on its
    // way would be counted by the next check.
    EXPECT_TRUE(StepUntil([&] { return Knives(deck->Hand) > inHand && stage->IsNothingRunningByAction(true); }, 600));
    EXPECT_EQ(Knives(deck->Hand), inHand + 1);
    EXPECT_EQ(map->GetOnFloorThingTypeHere<OFTPickable>(at), nullptr);
    EXPECT_EQ(Knives(deck->DestroyedList) + Knives(deck->DiscardList) + Knives(deck->ToDrawList), 0);
}

TEST_F(ContainersInFightTest, ABrokenJarPaysItsMoneyWithAMoneyPop) {
    ASSERT_NO_FATAL_FAILURE(PlayInBoardView(1));
    Map64Ctrl* map = stage->MapCtrl.Get();
    Crdnt at{-1, -1};
    // Takes the first cell that can be entered and holds nothing; if there is none, the {-1, -1}
    // start value fails the assert below.
    for (Crdnt c : GridMapUtils::GetFullMapCrdnts()) {
        auto* list = map->GetOnFloorThingsByCrdnt(c);
        if (map->CanStepInto(c) && (!list || list->empty())) {
            at = c;
            break;
        }
    }
    ASSERT_NE(at, (Crdnt{-1, -1}));
    auto* jar = PoolFactory::Instance()->Spawn<OFTContainer>(kJar, stage->OnFloorThingRuntimeParent.Get());
    ASSERT_NE(jar, nullptr);
    jar->SetMeAsSpawnedHere(at);
    jar->ContainThing = ProduceResult{.SoulOrbs = 0, .Money = 7};
    // The run may already hold money, so the jar's 7 is checked as a difference from this value.
    const int before = sess->Money;
    jar->HitByAtt(1, EAttackAttribute::Physical, player, player->Crdnt, "");
    eng::Ref<OFTContainer> ref(jar);
    ASSERT_TRUE(StepUntil([&] { return !ref; }, 240));
    EXPECT_EQ(sess->Money, before + 7);
    ASSERT_TRUE(panel->MoneyDropTipCtrl);
    // Exactly one pop is required before front() is read, which needs a list that is not empty.
    ASSERT_EQ(panel->MoneyDropTipCtrl->TipsRoot()->children().size(), 1u);
    EXPECT_EQ(panel->MoneyDropTipCtrl->TipsRoot()->children().front()->GetComponentInChildren<eng::TextMesh>()->text,
              "7");
}
