// The card definition: costs, the wizard's projectile bonus, prices, clones, the refresher
// cache, upgrades and reading a card from configuration.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/cards/CardTables.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/MagePlayerCtrl.h"
#include "game/combatants/Player.h"
#include "game/core/ObjectMaker.h"
#include "support/GameCtrlTap.h"
#include "game/run/GameSessionData.h"
#include "support/LogCapture.h"

namespace {

using EAPCostType = CardV3Def_Base::EAPCostType;

// A card whose one on-hit group holds an attack of each given damage.
std::shared_ptr<CardV3Define> AttackCard(std::vector<int> damages) {
    auto card = std::make_shared<CardV3Define>();
    card->Base.LocNameKey = "pc_test";
    auto group = std::make_shared<CardV3Def_TriggerAndRun>();
    for (int d : damages) {
        auto e = std::make_shared<EffectsUtilToActor>();
        e->AttPreview = AttEffPreview{};
        e->AttPreview->DamageConstVal = d;
        group->EffectsToActor.push_back(e);
    }
    card->TriggerAndRunList.push_back(group);
    return card;
}
// The reference points into the card's own effect, so writing through it changes that card. The
// effect must already hold an attack preview, which every effect built by AttackCard does.
AttEffPreview& Att(CardV3Define& c, size_t i = 0) { return *c.TriggerAndRunList[0]->EffectsToActor[i]->AttPreview; }

// Counts what its card asks of it; its parameter text is remembered.
class CardRfshDlr_Counting : public ICardV3RefreshDealer {
public:
    // Both counters are static because the card makes its refresher itself from a class name, so a
    // test has no instance of its own to count on.
    static inline int made = 0;
    static inline std::vector<std::string> parsed;
    CardRfshDlr_Counting() { ++made; }
    void ParseStrParam(const std::string& s) override { parsed.push_back(s); }
    // The three entry points add 1, 10 and 100, so one number tells which of them ran and how
    // often.
    void DealRefreshCard(CardV3Define* card, Creature*) override { ++card->RuntimeThings->IntFlag1; }
    void RefreshOnDrawMe(CardV3Define* card, Creature*) override { card->RuntimeThings->IntFlag1 += 10; }
    void RefreshOnDiscardMe(CardV3Define* card, Creature*) override { card->RuntimeThings->IntFlag1 += 100; }
};

// Each test gets a wizard session, a player tied to a mage controller, and a log capture that is
// already listening while SetUp runs.
class CardDefinitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        RegisterCardTables();
        // Cards name their refresher by string, so the class must be registered under exactly the
        // name that the tests write into CardRefresherDealer.
        ObjectMaker::Register<ICardV3RefreshDealer, CardRfshDlr_Counting>("CardRfshDlr_Counting");
        // Static values outlive a single test. Without this reset the exact counts below would
        // depend on which tests ran before.
        CardRfshDlr_Counting::made = 0;
        CardRfshDlr_Counting::parsed.clear();
        sess.CharactorCategoryKey = "Wizard";
        // The callback hands out a pointer to a fixture member, so a test can change sess later
        // and the cards see the change at once. TearDown has to clear it before the fixture goes.
        TestGameCtrl().GetSessionData = [this] { return &sess; };
        player = eng::GameObject::Create("Player")->AddComponent<Player>();
        // The mage's mode is left at its default. The bonus tests rely on that default being
        // projectile mode, since they expect a bonus before setting any mode.
        player->MageCtrl = &mage;
    }
    void TearDown() override { TestGameCtrl().ClearAll(); }

    GameSessionData sess;
    MagePlayerCtrl mage;
    Player* player = nullptr;
    LogCapture log{eng::LogLevel::Warning};
};

}  // namespace

// An X cost takes the action points left plus the additions, so 3 left with -1 gives 2. The least
// cost starts from the constant instead: 1 - 1 = 0. A constant cost of 1 with -1 and -2 would be
// -2 and is held at 0, and a type outside the enum costs 0 both ways.
TEST_F(CardDefinitionTest, CostsFollowTheCostTypeAndNeverGoBelowZero) {
    struct Case {
        EAPCostType type;
        int constVal;
        int leftAP;
        std::vector<int> additions;
        int cost;
        int least;
    } cases[] = {
        {EAPCostType::BurnX, 1, 3, {-1}, 2, 0},        {EAPCostType::BurnX, 1, 0, {}, 0, 1},
        {EAPCostType::Constant, 1, 5, {-1, -2}, 0, 0}, {EAPCostType::Constant, 2, 0, {1}, 3, 3},
        {static_cast<EAPCostType>(7), 2, 4, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " left " + std::to_string(c.leftAP));
        CardV3Define card;
        card.Base.APCostType = c.type;
        card.Base.APCostVal = c.constVal;
        int n = 0;
        // Each addition gets its own key, because a repeated key would replace the earlier record
        // instead of adding to it.
        for (int a : c.additions) card.RuntimeThings->AddOrRefreshAPAddition("k" + std::to_string(n++), a);
        EXPECT_EQ(card.GetAPCostRuntime(c.leftAP), c.cost);
        EXPECT_EQ(card.GetLeastAPCostRuntime(), c.least);
    }
}

TEST_F(CardDefinitionTest, CostAdditionsAreKeyed) {
    CardV3Define::RuntimeThingsDefines rt;
    rt.AddOrRefreshAPAddition("K", -1);
    rt.AddOrRefreshAPAddition("K", 0);  // an addition of 0 keeps the record
    rt.AddOrRefreshAPAddition("", 3);
    // Still -1: the 0 did not overwrite the record under K, and the 3 given under an empty key was
    // not taken in.
    EXPECT_EQ(rt.GetTotalAPChangeAddition(), -1);
    // A nonzero value under a known key replaces the old one, so the total becomes -2 and not -3,
    // with one record in the list.
    rt.AddOrRefreshAPAddition("K", -2);
    ASSERT_EQ(rt.APChangeAdditions.size(), 1u);
    EXPECT_EQ(rt.GetTotalAPChangeAddition(), -2);
    // Pushing straight into the list gets round the key check and leaves K in it twice. Removal
    // must take out both: with only the first gone the total would be 5 + 1 = 6 instead of 1.
    rt.APChangeAdditions.push_back({"K", 5});
    rt.APChangeAdditions.push_back({"L", 1});
    rt.RemoveAPAdditionByKey("K");
    EXPECT_EQ(rt.GetTotalAPChangeAddition(), 1);
}

// The bonus is the damage divided by five, rounded to the nearest whole: 12 gives 2.4 and so 2, 13
// gives 2.6 and so 3, 2 gives 0.4 and so 0. A whole number over five never ends in a half, so no
// tie can arise.
TEST_F(CardDefinitionTest, ProjectileBonusIsAFifthRoundedAndNeverCompounds) {
    struct Case {
        int damage;
        int bonus;
    } cases[] = {{12, 2}, {13, 3}, {4, 1}, {2, 0}, {10, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        auto card = AttackCard({c.damage});
        // The refresh is repeated as it would be frame after frame. If it worked from the already
        // raised damage, 12 would climb to 14, 17 and 20 instead of staying at 14.
        for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(card->DealMageCardRefresh(player));
        EXPECT_EQ(card->GetMagePrjctlAdditionPercent(), c.bonus);
        EXPECT_EQ(card->GetRuntimeConstAttDamageToTargetActor(), c.damage + c.bonus);
    }
    // Two attacks: the sum counts, the first one carries the bonus.
    auto two = AttackCard({6, 9});
    // The bonus comes from 6 + 9 = 15, which gives 3, and all of it goes to the first attack: 6 +
    // 3 = 9. The second keeps its plain 9. Worked out one by one, the attacks would show 7 and 11.
    two->DealMageCardRefresh(player);
    EXPECT_EQ(Att(*two, 0).GetRuntimeDamageConstVal(), 9);
    EXPECT_EQ(Att(*two, 1).GetRuntimeDamageConstVal(), 9);

    // Grid mode removes it; back in projectile mode it returns once.
    auto card = AttackCard({10});
    card->DealMageCardRefresh(player);
    mage.mageOffensiveMode = MagePlayerCtrl::EMageOffensiveMode::GridTarget;
    // The refresh still returns true here although it only takes the bonus away, so the result
    // does not mean that a bonus is in place.
    EXPECT_TRUE(card->DealMageCardRefresh(player));
    EXPECT_EQ(card->GetRuntimeConstAttDamageToTargetActor(), 10);
    mage.mageOffensiveMode = MagePlayerCtrl::EMageOffensiveMode::Projectile;
    card->DealMageCardRefresh(player);
    // 10 + 2 = 12. A bonus left behind by the earlier switch would show as 14.
    EXPECT_EQ(card->GetRuntimeConstAttDamageToTargetActor(), 12);
}

TEST_F(CardDefinitionTest, ProjectileBonusSkipsLimitedAndForeignCards) {
    auto projectileOnly = AttackCard({10});
    // Only the limit flag is set, and the valid mode stays at its default. For such a card the
    // refresh declines and returns false.
    projectileOnly->Base.IsMageOffensiveModeLimited = true;
    EXPECT_FALSE(projectileOnly->DealMageCardRefresh(player));
    EXPECT_EQ(projectileOnly->GetMagePrjctlAdditionPercent(), 0);

    auto gridOnly = AttackCard({10});
    // The bonus is given first on purpose, so that the later refresh has to remove it and not
    // merely refrain from adding one.
    gridOnly->DealMageCardRefresh(player);
    gridOnly->Base.IsMageOffensiveModeLimited = true;
    gridOnly->Base.VallidMageOffensiveMode = MagePlayerCtrl::EMageOffensiveMode::GridTarget;
    EXPECT_TRUE(gridOnly->DealMageCardRefresh(player));
    EXPECT_EQ(gridOnly->GetMagePrjctlAdditionPercent(), 0);

    auto ignoring = AttackCard({10});
    // A card that ignores the mode is still handled, hence true, but it ends with a bonus of 0.
    ignoring->Base.IsMageDmgIgnoreMode = true;
    EXPECT_TRUE(ignoring->DealMageCardRefresh(player));
    EXPECT_EQ(ignoring->GetMagePrjctlAdditionPercent(), 0);

    auto tactic = AttackCard({10});
    tactic->Base.MainType = ECardMainType::Tactics;
    EXPECT_FALSE(tactic->DealMageCardRefresh(player));
    auto* enemy = eng::GameObject::Create("Enemy")->AddComponent<Enemy>();
    EXPECT_FALSE(AttackCard({10})->DealMageCardRefresh(enemy));
    // This changes the session for the rest of the test, so checks that need a wizard have to
    // stand above it.
    sess.CharactorCategoryKey = "Warrior";
    EXPECT_FALSE(AttackCard({10})->DealMageCardRefresh(player));
    EXPECT_FALSE(AttackCard({10})->DealMageCardRefresh(nullptr));
}

// Qualities 0, 1 and 2 have their own prices. The value 9 lies outside them and falls back to 60,
// the price of quality 0.
TEST_F(CardDefinitionTest, PriceFollowsTheQuality) {
    CardV3Define card;
    for (auto [quality, price] : {std::pair{0, 60}, {1, 95}, {2, 166}, {9, 60}}) {
        card.Base.Quality = static_cast<ECardQuality>(quality);
        EXPECT_EQ(card.CalculatePriceInShop(), price) << quality;
    }
}

TEST_F(CardDefinitionTest, AChangedCloneLeavesTheAssetAndOtherClonesAlone) {
    auto asset = AttackCard({5});
    asset->Base.KeyTips.push_back({"tip", "desc", ""});
    asset->RuntimeThings->Owner = player;
    auto deckCard = std::make_shared<CardV3Define>();
    asset->RuntimeThings->CopyFrom = deckCard;
    asset->OvCardPlayMethod.IsOverrideCardPlayMethod = true;
    asset->OvCardPlayMethod.CardRefresherDealer = "CardRfshDlr_Counting";
    // The asset is refreshed before it is cloned so that it holds a live refresher. Only then does
    // the missing refresher on the clone show that the clone did not take it over.
    ASSERT_TRUE(asset->DealOvCardRefresh(player));

    auto a = ObjectMaker::DeepClone(asset);
    // The second clone is made before the first is changed, so anything the two clones share would
    // show up in b.
    auto b = ObjectMaker::DeepClone(asset);
    // The changes reach every depth of the clone: an attack value, a list inside that attack, the
    // effect list of a group, a list in Base, and the runtime record.
    Att(*a).DamageConstVal = 50;
    Att(*a).AddOrRefreshRuntimeAddtion(std::make_shared<RuntimeAttEffAdditions>(RuntimeAttEffAdditions{"x", 3, 0}));
    a->TriggerAndRunList[0]->EffectsToActor.push_back(std::make_shared<EffectsUtilToActor>());
    a->Base.KeyTips[0].Key = "changed";
    a->RuntimeThings->UpgradeLv = 1;
    a->RuntimeThings->AddOrRefreshAPAddition("K", -1);

    for (const auto* other : {asset.get(), b.get()}) {
        EXPECT_EQ(other->GetRuntimeConstAttDamageToTargetActor(), 5);
        EXPECT_EQ(other->TriggerAndRunList[0]->EffectsToActor.size(), 1u);
        EXPECT_EQ(other->Base.KeyTips[0].Key, "tip");
        EXPECT_EQ(other->RuntimeThings->UpgradeLv, 0);
        // The default cost of 1. The -1 keyed on the changed clone would make this 0 if the
        // runtime records were shared.
        EXPECT_EQ(other->GetAPCostRuntime(0), 1);
    }
    // The owner and the deck card stay references; the refresher is not copied.
    EXPECT_EQ(a->RuntimeThings->Owner.Get(), player);
    EXPECT_EQ(a->RuntimeThings->CopyFrom, deckCard);
    EXPECT_NE(a->RuntimeThings, asset->RuntimeThings);
    EXPECT_NE(asset->RuntimeRefreshDealer(), nullptr);
    EXPECT_EQ(a->RuntimeRefreshDealer(), nullptr);
    // The getter returns copies of the groups, so a caller that alters the list it receives leaves
    // the card as it was.
    EXPECT_NE(a->GetDeepCopiedTRList()[0], a->TriggerAndRunList[0]);
}

TEST_F(CardDefinitionTest, TheRefresherIsMadeOnceAndReparsedAfterAnUpgrade) {
    CardV3Define card;
    card.Base.LocNameKey = "pc_refreshed";
    EXPECT_FALSE(card.DealOvCardRefresh(player));  // names none
    card.OvCardPlayMethod.IsOverrideCardPlayMethod = true;
    // No class is registered under this name, so the refresh fails. The failure is not remembered:
    // once a known name is set, the same card makes its refresher.
    card.OvCardPlayMethod.CardRefresherDealer = "CardRfshDlr_Nowhere";
    EXPECT_FALSE(card.DealOvCardRefresh(player));
    card.OvCardPlayMethod.CardRefresherDealer = "CardRfshDlr_Counting";
    card.OvCardPlayMethod.CardRefresherDealerStrParam = "2";
    card.DealOvCardRefreshOnDrawMe(player);  // nothing before the first refresh
    EXPECT_TRUE(card.DealOvCardRefresh(player));
    EXPECT_TRUE(card.DealOvCardRefresh(player));
    card.DealOvCardRefreshOnDrawMe(player);
    card.DealOvCardRefreshOnDiscardMe(player);
    // Two refreshes, one draw and one discard give 2 + 10 + 100. Had the draw call before the
    // first refresh been carried out, this would be 122.
    EXPECT_EQ(card.RuntimeThings->IntFlag1, 112);
    EXPECT_EQ(CardRfshDlr_Counting::made, 1);

    // This upgrade dealer writes its number, 7, into the refresher's text parameter. The existing
    // refresher then parses the new text, so it is not made anew.
    card.UpgradeAndUnlock.UpgradeDealer = {"CUD_Comm", {"RefresherValInt", 7, 0}};
    card.RunUpgrade();
    EXPECT_EQ(card.RuntimeThings->UpgradeLv, 1);
    // The text is read once when the refresher is made and once after the upgrade, but not on each
    // refresh.
    EXPECT_EQ(CardRfshDlr_Counting::parsed, (std::vector<std::string>{"2", "7"}));
    // A reset drops the held refresher, so the refresh that follows has to make a second one.
    card.ResetAndDealOvCardRefresh(player);
    EXPECT_EQ(CardRfshDlr_Counting::made, 2);
}

TEST_F(CardDefinitionTest, AnUpgradeWithoutADealerLogsAndKeepsTheLevel) {
    CardV3Define card;
    card.Base.LocNameKey = "pc_plain";
    // No dealer is named yet. This case and the unknown class name below each log their own
    // message with the card's key, and neither raises the level.
    card.RunUpgrade();
    card.UpgradeAndUnlock.UpgradeDealer.ClassName = "CUD_Nowhere";
    card.RunUpgrade();
    EXPECT_EQ(card.RuntimeThings->UpgradeLv, 0);
    EXPECT_EQ(log.Count("卡牌未配置升级处理对象:pc_plain"), 1);
    EXPECT_EQ(log.Count("卡牌升级类未定义:pc_plain"), 1);
}

TEST_F(CardDefinitionTest, ValueGettersReadTheRightGroups) {
    const char* text = R"({
      "Base": {"MainType": 1, "APCostVal": 2, "RelCardsInfo": [{"Key": "pc_rel"}]},
      "TriggerAndRunList": [
        {"EffectsToActor": [
           {"AttPreview": {"DamageConstVal": 4, "AttAttribute": 2, "RndConstDmgBeforeUse": {"x": 3, "y": 3}},
            "BuffDebuffToHold": {"KeyName": "hs_actDebuff_burn", "OvCountdownInt": 0}},
           {"PropChangePreview": {"ChangeType": 0, "Prop": 2, "ConstVal": 2}}]},
        {"TriggerCategory": 2, "TriggersOfCardPlay": 1, "TriggerForWho": 1,
         "EffectsToActor": [{"PropChangePreview": {"ChangeType": 1, "Prop": 3, "ConstVal": 6}},
                            {"BuffDebuffToHold": {"KeyName": "hs_actDebuff_burn", "OvCountdownInt": 3}}]},
        {"TriggerCategory": 2, "TriggersOfCardPlay": 1, "TriggerForWho": 2,
         "EffectsToCardPlaying": [{"DrawCardAct": {"DrawAmt": 0}}, {"DrawCardAct": {"DrawAmt": 2}}]},
        {"TriggerForWho": 1, "EffectsToActor": [{"AttPreview": {"DamageConstVal": 3}}]}
      ],
      "UpgradeAndUnlock": {"MaxUpgradeLv": "two"}
    })";
    CardV3Define card;
    // Reading fills an existing card in place, so records and fields that the text lacks keep the
    // values the card was built with.
    from_json(nlohmann::json::parse(text), card);
    // The text gives a word where a number belongs. That costs one warning naming the record and
    // the field, and the rest of the card is still read.
    EXPECT_EQ(log.Count("CardV3Def_UpgradeAndUnlock.MaxUpgradeLv"), 1) << log.Joined();
    EXPECT_EQ(card.UpgradeAndUnlock.MaxUpgradeLv, 1);  // the default kept
    EXPECT_EQ(card.Base.APCostVal, 2);
    EXPECT_EQ(card.CardUIOptions.ActAreaAnimName, "ActAreaCrossD1");  // a missing record's default
    EXPECT_EQ(card.GetRuntimeConstAttDamageToTargetActor(), 4);
    EXPECT_EQ(card.GetRuntimeConstAttDamageToExecutorActor(), 3);
    EXPECT_EQ(card.GetAttAttackAttribute(), EAttackAttribute::Fire);
    EXPECT_EQ(card.GetStepPointCostConstVal(), 2);
    EXPECT_EQ(card.GetBaseDispDefenseValToSelf(), 6);
    EXPECT_EQ(card.GetBaseDispDefenseValToTargetActor(), 0);
    EXPECT_EQ(card.GetSumCountdownOfHS("hs_actDebuff_burn"), 4);  // 0 counts as 1
    EXPECT_EQ(card.GetCardAmtToDraw(), 2);
    EXPECT_EQ(card.GetAllTrigerRunOnHitTargetActor().size(), 1u);
    // This runtime addition is there to show that it stays out of the base cost: the change below
    // gives 2 + 1 = 3, where starting from the reduced cost would give 2.
    card.RuntimeThings->AddOrRefreshAPAddition("K", -1);
    card.RunChangeRecordEffects({"r", 1, 2});
    EXPECT_EQ(card.Base.APCostVal, 3);
    // The same call raises the attack's base damage by its third value: 4 + 2 = 6.
    EXPECT_EQ(card.GetOrgConstAttDamageToTargetActor(), 6);
    // Both ends of the roll range are 3, which makes the result certain. The roll replaces the
    // damage, so the raised 6 is gone afterwards.
    card.DealBeforeUseCard();
    EXPECT_EQ(card.GetOrgConstAttDamageToTargetActor(), 3);  // rolled from (3, 3)
}
