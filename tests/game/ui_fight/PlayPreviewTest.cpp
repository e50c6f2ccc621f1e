// What the player's damage preview on a target says is what the play then does to it: the
// shipped hero's cards selected together and placed at once on the enemy's cell (no frame
// between the last tap and the preview), on an enemy with defence or in cover, by an angered
// player; the previewed HP and defence changes are the enemy's losses, and on a plain enemy the
// hand's total line says the same damage. A burn-all card selected last counts the points the
// others leave it from the first preview on.
#include <algorithm>
#include <string>
#include <vector>

#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3Define.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/Map64Ctrl.h"
#include "game/run/GameSessionData.h"
#include "game/ui_fight/ShippedCardsInFight.h"
#include "support/CellPoint.h"
#include "support/PreviewTap.h"

namespace {

struct PlayCase {
    const char* name;
    std::vector<const char*> cards;  // selected in this order
    int ap;
    int defence;              // the enemy's
    const char* enemyState;   // held by the enemy, or none
    const char* playerState;  // held by the player, or none
    int stateVal;
};

class PlayPreviewTest : public ShippedCardsInFightTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(PlayPreviewTest, ThePreviewOnTheTargetIsWhatThePlayDoesToIt) {
    const PlayCase& k = GetParam();
    for (const char* key : k.cards) {
        auto card = loader->GetCardDefineByKey(key, true);
        ASSERT_TRUE(card) << key;
        card->RuntimeThings->MarkAsMustDrawFirst = true;
        sess->CardBackpack->AddNewCard(card);
    }
    ASSERT_NO_FATAL_FAILURE(StartAs("Warrior", "Warrior_Hero"));
    auto enemies = stage->GetAllEnemies(true);
    ASSERT_FALSE(enemies.empty());
    Enemy* enemy = enemies.front();
    Map64Ctrl* map = stage->MapCtrl.Get();
    ASSERT_NO_FATAL_FAILURE(PutBesidePlayer(enemy));
    enemy->HPMax = enemy->HPCurr = 200;
    enemy->DefenseVal = k.defence;
    if (k.enemyState) enemy->ActBuffDebuffHSMgr->AddState(nullptr, k.enemyState, k.stateVal, 2);
    if (k.playerState) player->ActBuffDebuffHSMgr->AddState(player, k.playerState, k.stateVal, 2);
    player->ActionPointCurr = k.ap;
    player->TriggerSomePropChangeEvent();
    eng::Engine::Step();

    std::vector<UIPlayerCardV3*> picked;
    for (const char* key : k.cards) {
        UIPlayerCardV3* w = nullptr;
        for (UIPlayerCardV3* h : hand->GetAllHandCardSeq())
            if (h->CardDefine && h->CardDefine->Base.LocNameKey == key &&
                std::find(picked.begin(), picked.end(), h) == picked.end())
                w = h;
        ASSERT_TRUE(w) << key;
        ASSERT_TRUE(StepUntil([&] { return w->IsUsable(); })) << key;
        w->RunTapEvent();
        picked.push_back(w);
    }
    ASSERT_EQ(hand->GetAllSelectedCards().size(), k.cards.size());
    ASSERT_TRUE(player->CoreActionPlacableHLZoneCtrl);

    PreviewTap tap;
    int hpPreview = 1, defPreview = 1;
    tap.onPropPreview = [&](Creature* c, int hp, int def, bool) {
        if (c == enemy) hpPreview = hp, defPreview = def;
    };
    const eng::Vec2 point = WorldPointOfCell(*map, enemy->Crdnt);
    map->SetHoverPos(point);
    map->NTFClickPos(point);
    ASSERT_NE(hpPreview, 1) << "no preview on the enemy";
    const int totalLine = player->GetTotalToShowEffectForActor().ClearDamageVal;
    const int hpBefore = enemy->HPCurr, defBefore = enemy->DefenseVal;
    map->NTFClickPos(point);
    ASSERT_TRUE(StepUntil([&] { return !player->CoreActionPlacableHLZoneCtrl; }, 60));
    ASSERT_TRUE(StepUntil([&] { return stage->IsNothingRunningByAction(true); }, 900));
    EXPECT_EQ(enemy->HPCurr - hpBefore, hpPreview);
    EXPECT_EQ(enemy->DefenseVal - defBefore, defPreview);
    if (!k.defence && !k.enemyState && !k.playerState) {
        EXPECT_EQ(hpBefore - enemy->HPCurr, totalLine) << "the hand's total line";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plays, PlayPreviewTest,
    ::testing::Values(
        PlayCase{"Strike", {"pc_c1_attMid"}, 3, 0, nullptr, nullptr, 0},
        PlayCase{"StrikeThrustFirstStrike", {"pc_c1_attMid", "pc_c1_stabbingAction", "pc_c1_strikesFirstX"}, 3, 0,
                 nullptr, nullptr, 0},
        PlayCase{"StrikeThrust", {"pc_c1_attMid", "pc_c1_stabbingAction"}, 3, 0, nullptr, nullptr, 0},
        PlayCase{"StrikeFirstStrike", {"pc_c1_attMid", "pc_c1_strikesFirstX"}, 3, 0, nullptr, nullptr, 0},
        PlayCase{"StrikeInABush", {"pc_c1_attMid"}, 3, 0, "hs_envBuff_reduceDmg", nullptr, -1},
        PlayCase{"StrikeThrustInABush", {"pc_c1_attMid", "pc_c1_stabbingAction"}, 3, 0, "hs_envBuff_reduceDmg",
                 nullptr, -1},
        PlayCase{"StrikeOnDefence", {"pc_c1_attMid"}, 3, 4, nullptr, nullptr, 0},
        PlayCase{"AngryStrike", {"pc_c1_attMid"}, 3, 0, nullptr, "hs_actBuff_anger", 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
