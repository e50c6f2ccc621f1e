// The fight's item bar in a started fight: the row follows the run's backpack, a defence item
// runs at once from the use tip, an attack item waits for a tile on the map, refusals keep the
// item and count nowhere, the shipped finishing dagger slays only a foe below its threshold, and
// the third use of a fight unlocks "ACH_USE_3ITEMS". The bar with its use tip open is saved to
// build/<preset>/screens/item_bar.png.
#include <filesystem>

#include "engine/core/Resources.h"
#include "engine/render/Display.h"
#include "engine/services/Localization.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/PlayerHooks.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/ObjectMaker.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/LogicEffect.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/OFTCanBeHit.h"
#include "game/persistence/AchievementMgr.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/TutorialCtrl.h"
#include "support/GameCtrlTap.h"
#include "game/ui_fight/InFightFixture.h"
#include "game/ui_fight/cards/UIItemV3.h"
#include "game/ui_fight/cards/UIItemV3UsageCtrl.h"
#include "game/ui_fight/hand/UICardPlayTip.h"
#include "game/ui_kit/UIItemTip.h"
#include "support/LogCapture.h"
#include "support/TutorialTap.h"
#include "support/UiClicks.h"

namespace {

// Objects of the test effect are made by ObjectMaker from a name, so a test holds no instance to
// ask; the runs are counted here instead. SetUp zeroes the count because the variable outlives a
// single test.
int g_effectRuns = 0;
class LE_ItemBarTestCount : public LogicEffect {
public:
    void RunEffect() override { ++g_effectRuns; }
};

// Keeps each unlock call in order, repeats included, so a test can tell one unlock from two of the
// same key.
class RecordingAch : public AchievementMgr {
public:
    std::vector<std::string> Unlocked;
    void UnlockAchievement(const std::string& key) override { Unlocked.push_back(key); }
};

// Builds a card with one effect, without reading any asset. Attack gives 7 damage; any other type
// gives 4 defence to whoever the effect reaches. The tests compare against these two numbers, so
// changing either means changing the expectations too. With moves set, the card counts as one that
// moves its user.
std::shared_ptr<CardV3Define> ItemCard(ECardMainType type, bool moves = false) {
    auto c = std::make_shared<CardV3Define>();
    c->Base.LocNameKey = "item_card";
    c->Base.MainType = type;
    c->OvCardUsable.IsWithAnyMapMoveForSelf = moves;
    auto& ov = c->OvActContainerAndZones;
    ov.IsOverridePlaceZone = true;
    // The zone spans the whole map because the enemies stand wherever the generated fight put
    // them, and UseAt needs a placeable slice on the chosen cell.
    ov.PlaceZoneParams.ZoneStyle = PlaceZoneParamsDefine::EZoneStyle::FullMap;
    ov.IsOverrideActEffectContainer = true;
    ov.ActionEffectContainerType = EActionEffectContainerType::TargetPos;
    auto eff = std::make_shared<EffectsUtilToActor>();
    if (type == ECardMainType::Attack) {
        // The preview has to hold a value before a field can be set through the arrow, hence the
        // empty one assigned first. The other branch does the same.
        eff->AttPreview = AttEffPreview{};
        eff->AttPreview->DamageConstVal = 7;
    } else {
        eff->PropChangePreview = ActorPropChangePreview{};
        eff->PropChangePreview->ChangeType = EActorPropChangeType::Regeneration;
        eff->PropChangePreview->Prop = EActorProp::DefenseVal;
        eff->PropChangePreview->ConstVal = 4;
    }
    auto g = std::make_shared<CardV3Def_TriggerAndRun>();
    g->EffectsToActor.push_back(eff);
    c->TriggerAndRunList.push_back(g);
    return c;
}

// A test first fills slots with Give, then calls Play, which opens the view and finds the bar.
// Icon, Tip and UseAt work only after Play. The fight already exists by the time the test body
// runs, but it has not started.
class ItemBarTest : public InFightTest {
protected:
    void SetUp() override {
        // The base fixture goes first, since the lines below already use the session it provides.
        InFightTest::SetUp();
        ObjectMaker::Register<LogicEffect, LE_ItemBarTestCount>("LE_ItemBarTestCount");
        g_effectRuns = 0;
        // The hook hands out the address of a fixture member, so it is valid only while this
        // fixture lives; TearDown takes it back.
        TestGameCtrl().GetAchGLB = [this] { return &ach; };
        sess->ItemBackpack = std::make_shared<ItemV3Backpack>();
        // Four slots are enough for the tests, which write ItemSlots by index from 0 to 3 and so
        // need those entries to exist before they start.
        sess->ItemBackpack->MAX_SLOT = 4;
        sess->ItemBackpack->ResetBackpack();
        FreeDeck(12);
        // A fatal assertion inside a helper only returns from that helper. The macro carries the
        // failure up, so SetUp stops here too.
        ASSERT_NO_FATAL_FAILURE(GenerateFight(1));
    }
    void TearDown() override {
        TestGameCtrl().GetAchGLB = nullptr;
        InFightTest::TearDown();
    }

    // An item in slot i with that card (or none) and run effect.
    std::shared_ptr<ItemsV3Define> Give(int i, const std::string& key, std::shared_ptr<CardV3Define> card,
                                        bool withEffect = false) {
        // Writes straight into the slot and replaces what was there, without the backpack's own
        // adding methods. An icon already on screen is not told; a test that does this after Play
        // calls RefreshSlots itself.
        auto item = std::make_shared<ItemsV3Define>();
        item->Key = key;
        if (withEffect) item->LogicEff = CommClassWithStrParamsConf{"LE_ItemBarTestCount", ""};
        sess->ItemBackpack->ItemSlots[i] = item;
        // The card is attached by hand, so the test's invented keys need no card of their own. The
        // slot already shares this item, so setting the card after storing it is fine. A null card
        // leaves an item with only its run effect.
        item->RT_RelCardDefine = std::move(card);
        return item;
    }
    // The three stages run in this order, and the bar is taken last because it belongs to the
    // opened panel. Items that should be on the bar from the start must be given before this call.
    void Play() {
        ASSERT_NO_FATAL_FAILURE(OpenFightView());
        ASSERT_NO_FATAL_FAILURE(StartFight());
        ASSERT_NO_FATAL_FAILURE(ReachPlay());
        bar = panel->ItemUsageCtrl.Get();
        ASSERT_TRUE(bar);
    }
    // Gives null for an index past the row, a missing slot or a slot without an item, so a test
    // can check emptiness directly. Ask again after a use or refresh rather than keeping the
    // pointer, as the icon may be gone.
    UIItemV3* Icon(int i) const {
        return i < static_cast<int>(bar->Slots.size()) && bar->Slots[i] ? bar->Slots[i]->ItemInSlot.Get() : nullptr;
    }
    // Steps the engine until no action is running and returns false if that never comes within the
    // limit of 600. Effects of a use are compared only after this, as they play out over several
    // frames.
    bool Idle() {
        return StepUntil([&] { return stage->IsNothingRunningByAction(true); }, 600);
    }
    std::string Mode() const { return player->ActionModeFSM->GetCurrentStateName(); }
    // The selected item aimed at a cell and released there, as the map's hover and tap do.
    void UseAt(Crdnt cell) {
        // Works in two stages. Hovering the placeable slice sets up the release zone, and only
        // then can the release slice on the same cell be looked up and clicked. An item must
        // already be selected, or the first assertion fails.
        ASSERT_TRUE(player->ItemUsePlacableHLZoneCtrl);
        auto* placeable = player->ItemUsePlacableHLZoneCtrl->GetHLSliceByCrdnt(cell);
        ASSERT_TRUE(placeable);
        player->OnHoverItemUsePlacableDo(placeable);
        ASSERT_TRUE(player->ItemUseExecutableHLZoneCtrl);
        auto* release = player->ItemUseExecutableHLZoneCtrl->GetHLSliceByCrdnt(cell);
        ASSERT_TRUE(release);
        player->OnClickItemExecutableDo(release);
        ASSERT_TRUE(Idle());
    }
    // A hand with no tip gives an empty text, so a missing message shows up as a failed comparison
    // and not as a null access.
    std::string Tip() const { return hand->CardPlayTip ? hand->CardPlayTip->ShownText() : std::string(); }

    RecordingAch ach;
    // Null until Play has run.
    UIItemV3UsageCtrl* bar = nullptr;
};

TEST_F(ItemBarTest, ADefenceItemIsUsedAtOnceFromItsUseTip) {
    // Slot 1 is used and slot 0 left empty, which shows that an icon keeps the position of its
    // backpack slot instead of moving up to the front.
    Give(1, "item_def", ItemCard(ECardMainType::DefRegenImprove));
    ASSERT_NO_FATAL_FAILURE(Play());
    ASSERT_EQ(bar->Slots.size(), 4u);
    EXPECT_FALSE(Icon(0));
    ASSERT_TRUE(Icon(1));
    EXPECT_FALSE(Icon(1)->IsShowTextTip);
    // The gain is measured from this value, so the test does not depend on the defence the fight
    // starts with.
    const int defBefore = player->DefenseVal;

    // A tap (touch) opens the use tip with its use button.
    UiClickOrTap(Icon(1)->gameObject(), true);
    eng::Engine::Step();
    UIItemUseTipPanel* tip = bar->UseTipPanel.Get();
    ASSERT_TRUE(tip->gameObject()->activeSelf());
    EXPECT_TRUE(tip->GOUseBtn->activeSelf());
    UiClickOrTap(tip->GOUseBtn.Get(), false);
    eng::Engine::Step();
    EXPECT_FALSE(tip->gameObject()->activeSelf());
    // The slot is already empty one step after the button is tapped, before the effect has
    // finished; the defence is checked only after Idle.
    EXPECT_FALSE(sess->ItemBackpack->ItemSlots[1]);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(player->DefenseVal, defBefore + 4);
    EXPECT_FALSE(Icon(1));
    // A use is counted twice over, once in the fight's statistics and once in the run's session,
    // and both must move by one.
    EXPECT_EQ(stage->Stat.ItemUseCnt, 1);
    EXPECT_EQ(sess->ItemUseCnt, 1);
    EXPECT_FALSE(bar->IsAnyItemUsing());
    EXPECT_EQ(Mode(), "PlrActMdST_Move");
}

// In the tutorial an item is used only at the apple's step and once the script has finished.
TEST_F(ItemBarTest, InTheTutorialItemsWaitForTheAppleStepAndWorkAgainAtTheEnd) {
    Give(1, "item_def", ItemCard(ECardMainType::DefRegenImprove));
    ASSERT_NO_FATAL_FAILURE(Play());
    int step = 0, advanced = 0;
    auto* tut = run->gameObject()->AddComponent<TutorialCtrl>();
    run->TutCtrl = tut;
    TutorialTap tutorial(&step, &advanced, false);
    // The service now points at a local object, so it has to be withdrawn before this function
    // ends.
    PlayerRunServices::Use(&tutorial);
    UIItemUseTipPanel* tip = bar->UseTipPanel.Get();
    const int defBefore = player->DefenseVal;
    for (int s : {2, 20, 41, 43, 44}) {
        step = s;
        EXPECT_FALSE(Icon(1)->IsUsable()) << s;
        UiClickOrTap(Icon(1)->gameObject(), true);
        eng::Engine::Step();
        // The tip may or may not open with a button at a refusing step. If it does, the button is
        // pressed as well, since the item must survive both ways.
        if (tip->gameObject()->activeSelf() && tip->GOUseBtn->activeSelf()) UiClickOrTap(tip->GOUseBtn.Get(), false);
        ASSERT_TRUE(Idle());
        EXPECT_TRUE(sess->ItemBackpack->ItemSlots[1]) << "refused at step " << s;
        EXPECT_EQ(player->DefenseVal, defBefore);
        // Closed by hand so that the tap of the next round starts from a closed tip.
        tip->gameObject()->SetActive(false);
    }
    step = UIItemV3::kTutFinish;
    EXPECT_TRUE(Icon(1)->IsUsable());
    UiClickOrTap(Icon(1)->gameObject(), true);
    eng::Engine::Step();
    ASSERT_TRUE(tip->gameObject()->activeSelf() && tip->GOUseBtn->activeSelf());
    UiClickOrTap(tip->GOUseBtn.Get(), false);
    ASSERT_TRUE(Idle());
    EXPECT_FALSE(sess->ItemBackpack->ItemSlots[1]) << "used at the end of the script";
    EXPECT_EQ(player->DefenseVal, defBefore + 4);
    EXPECT_EQ(advanced, 0) << "no step asked for after the last";
    // Undone from the outside in: the service is withdrawn, then the run lets go of the
    // controller, and only then is the component destroyed.
    PlayerRunServices::Use(nullptr);
    run->TutCtrl = nullptr;
    eng::Destroy(tut);
}

TEST_F(ItemBarTest, AnAttackItemWaitsForATileAndHitsWhatIsThere) {
    Give(0, "item_att", ItemCard(ECardMainType::Attack));
    ASSERT_NO_FATAL_FAILURE(Play());
    // Skips the use tip and goes straight to using the item, as pressing its button would.
    bar->ClickedItem(Icon(0));
    EXPECT_TRUE(bar->IsAnyItemUsing());
    EXPECT_EQ(Mode(), "PlrActMdST_UseItem");
    ASSERT_TRUE(player->ItemUsePlacableHLZoneCtrl);
    EXPECT_TRUE(sess->ItemBackpack->ItemSlots[0]);  // nothing used yet

    // A kill can destroy the enemy object. The Ref then tests false, where a raw pointer would
    // dangle.
    eng::Ref<Enemy> enemy(stage->GetAllEnemies(true).front());
    // Health and defence are added up because the 7 damage may be split between them. With 10
    // health and 3 defence the sum goes from 13 to 6, however it is shared out.
    const int before = enemy->HPCurr + enemy->DefenseVal;
    ASSERT_NO_FATAL_FAILURE(UseAt(enemy->Crdnt));
    // The enemy's values come from the generated fight, so both outcomes are allowed for: above 7
    // it survives with the sum reduced, at 7 or less it must be dead or gone.
    if (before > 7) {
        ASSERT_TRUE(enemy);
        EXPECT_EQ(enemy->HPCurr + enemy->DefenseVal, before - 7);
    } else {
        EXPECT_TRUE(!enemy || enemy->HasDead());
    }
    EXPECT_FALSE(sess->ItemBackpack->ItemSlots[0]);
    EXPECT_FALSE(bar->IsAnyItemUsing());
    EXPECT_EQ(stage->Stat.ItemUseCnt, 1);
    EXPECT_EQ(Mode(), "PlrActMdST_Move");
}

// The shipped finishing dagger, put in the backpack as shops and drops do, aimed at the grunt:
// its kill-weak slash reads the threshold from the item's own related card, so a foe at it keeps
// its HP and one below it is slain whatever its defence.
TEST_F(ItemBarTest, TheShippedFinishingDaggerSlaysAFoeBelowItsThresholdAndSparesOneAtIt) {
    UseShippedEffects();
    GameAPPGlobal::EnsureConfLoader<ItemsV3Define>();
    auto def = eng::Resources::Load<ItemsV3Define>("Conf_Items/item_att_killWeak");
    ASSERT_TRUE(def);
    // Two daggers are needed because the first is used up even though it spares its target.
    for (int i = 0; i < 2; ++i) {
        // The key is written on a copy, so the loaded definition stays untouched and the two slots
        // hold separate items.
        auto item = std::make_shared<ItemsV3Define>(*def);
        item->Key = "item_att_killWeak";
        ASSERT_TRUE(sess->ItemBackpack->AddItemToFreeSlot(item, false));
        ASSERT_TRUE(item->RT_RelCardDefine) << "the related card is found by the item's key";
    }
    ASSERT_NO_FATAL_FAILURE(Play());
    // A wizard in the projectile mode releases an attack at its projectile's end: the dagger's own
    // release cell holds whatever the player's attack rule is.
    auto projectileEnd = std::make_shared<ReleaseZoneParamsDefine>();
    projectileEnd->ReleaseZoneMethod = ReleaseZoneParamsDefine::EReleaseZoneMethod::RelToPlacePos;
    projectileEnd->PlacePosRelStyle = ReleaseZoneParamsDefine::EPlacePosRelStyle::ProjectileEndOKPos;
    player->CoreActReleaseZoneParams = projectileEnd;
    eng::Ref<Enemy> enemy(stage->GetAllEnemies(true).front());
    const struct {
        int slot, hp;
        bool slain;
    } rows[] = {{0, 10, false}, {1, 9, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.hp);
        ASSERT_TRUE(enemy);
        enemy->HPCurr = row.hp;
        // Set again for each row. Six defence on top of 9 health shows that the slash looks at
        // health alone, and in the sparing row it must remain 6.
        enemy->DefenseVal = 6;
        bar->ClickedItem(Icon(row.slot));
        ASSERT_EQ(Mode(), "PlrActMdST_UseItem");
        ASSERT_TRUE(player->ItemUsePlacableHLZoneCtrl);
        EXPECT_FALSE(player->ItemUsePlacableHLZoneCtrl->GetHLSliceByCrdnt(player->Crdnt)) << "never at oneself";
        ASSERT_NO_FATAL_FAILURE(UseAt(enemy->Crdnt));
        EXPECT_FALSE(sess->ItemBackpack->ItemSlots[row.slot]) << "used up either way";
        if (row.slain) {
            EXPECT_TRUE(!enemy || enemy->HasDead());
        } else {
            ASSERT_TRUE(enemy);
            EXPECT_FALSE(enemy->HasDead());
            EXPECT_EQ(enemy->HPCurr, 10);
            EXPECT_EQ(enemy->DefenseVal, 6);
        }
    }
    // The dagger that spared its foe counts as a use just like the one that killed.
    EXPECT_EQ(stage->Stat.ItemUseCnt, 2);
}

TEST_F(ItemBarTest, AClickOnAnEmptyReleaseCellIsIgnoredAndASecondTapUnselects) {
    Give(0, "item_att", ItemCard(ECardMainType::Attack));
    ASSERT_NO_FATAL_FAILURE(Play());
    bar->ClickedItem(Icon(0));
    // A placeable cell with nothing hittable on it.
    Map64Ctrl* map = stage->MapCtrl.Get();
    HighlightSliceV3* empty = nullptr;
    // Takes the first placeable cell that holds nothing hittable. The assertion after the loop
    // stops the test if there is none, before the null slice could be used.
    for (const auto& info : player->ItemUsePlacableHLZoneCtrl->GetAllInfoInSlices())
        if (map->GetAllOnFloorThingTypeHere<OFTCanBeHit>(info.Crdnt).empty()) {
            empty = player->ItemUsePlacableHLZoneCtrl->GetHLSliceByCrdnt(info.Crdnt);
            break;
        }
    ASSERT_TRUE(empty);
    player->OnHoverItemUsePlacableDo(empty);
    ASSERT_TRUE(player->ItemUseExecutableHLZoneCtrl);
    player->OnClickItemExecutableDo(player->ItemUseExecutableHLZoneCtrl->GetHLSliceByCrdnt(empty->Info->Crdnt));
    // The item is kept and the placing zone is still up, so the player can go on and aim at
    // another cell.
    EXPECT_TRUE(sess->ItemBackpack->ItemSlots[0]);
    EXPECT_TRUE(player->ItemUsePlacableHLZoneCtrl);
    // Tapping any item while one is selected only unselects it.
    bar->TapItem(Icon(0));
    // This tap must not open the tip as well. Only the next one, made with nothing selected, does.
    EXPECT_FALSE(bar->IsAnyItemUsing());
    EXPECT_FALSE(bar->UseTipPanel->gameObject()->activeSelf());
    EXPECT_EQ(Mode(), "PlrActMdST_Move");
    bar->TapItem(Icon(0));
    EXPECT_TRUE(bar->UseTipPanel->gameObject()->activeSelf());
}

// An item waiting for its tile gives way to a card tapped in the hand: one of them is chosen at
// a time, so the player's mode follows the card and no error is logged.
TEST_F(ItemBarTest, ACardTappedWhileAnItemWaitsUnselectsTheItem) {
    Give(0, "item_att", ItemCard(ECardMainType::Attack));
    ASSERT_NO_FATAL_FAILURE(Play());
    bar->ClickedItem(Icon(0));
    ASSERT_TRUE(bar->IsAnyItemUsing());
    UIPlayerCardV3* card = hand->GetAllHandCardSeq().front();
    // A card may not be playable in the first frame, and a tap on it then would prove nothing
    // about the item.
    ASSERT_TRUE(StepUntil([&] { return card->IsUsable(); }));
    // Created just before the tap, so errors logged while the fight was being set up are not
    // counted.
    LogCapture log(eng::LogLevel::Error);
    card->RunTapEvent();
    EXPECT_EQ(hand->GetAllSelectedCards(), (std::vector<UIPlayerCardV3*>{card}));
    EXPECT_FALSE(bar->IsAnyItemUsing());
    EXPECT_EQ(Mode(), "PlrActMdST_CoreAction");
    EXPECT_TRUE(sess->ItemBackpack->ItemSlots[0]);
    EXPECT_TRUE(log.Texts(eng::LogLevel::Error).empty());
}

TEST_F(ItemBarTest, RefusedUsesKeepTheItemHaveNotActedAndCountNowhere) {
    // Set before the fight deals its cards. The free deck of 12 is larger than the 10 places, so
    // the hand is full when play begins.
    sess->StageHandCardSlotAmt = 10;
    // This item has no card, only a run effect, so its refusal cannot come from a card's rules.
    Give(0, "item_selectFromDrawStack", nullptr, true);
    Give(1, "item_jump", ItemCard(ECardMainType::DefRegenImprove, true), true);
    ASSERT_NO_FATAL_FAILURE(Play());
    ASSERT_EQ(hand->GetAllHandCard().size(), 10u);

    bar->ClickedItem(Icon(0));
    EXPECT_EQ(Tip(), eng::Localization::Translate("ui_handCardsIsFullNow"));
    EXPECT_TRUE(Icon(0));
    EXPECT_TRUE(sess->ItemBackpack->ItemSlots[0]);

    // Rooted, an item whose card moves its user is refused before its run effect.
    player->ActBuffDebuffHSMgr->AddState(nullptr, "hs_actDebuff_noMove", -1, 2);
    // Makes sure the state really took hold; otherwise a use that went through would look like a
    // fault of the refusal.
    ASSERT_TRUE(player->IsHoldingActBuffDebuff("hs_actDebuff_noMove"));
    bar->ClickedItem(Icon(1));
    EXPECT_NE(Tip().find(eng::Localization::Translate("hs_actDebuff_noMove")), std::string::npos);
    EXPECT_TRUE(sess->ItemBackpack->ItemSlots[1]);
    // Both items carry the counted effect, so zero shows that neither refusal let it run first.
    EXPECT_EQ(g_effectRuns, 0);
    EXPECT_EQ(stage->Stat.ItemUseCnt, 0);
    EXPECT_EQ(sess->ItemUseCnt, 0);
    EXPECT_FALSE(bar->IsAnyItemUsing());
    EXPECT_TRUE(ach.Unlocked.empty());
}

TEST_F(ItemBarTest, AnItemMadeOnlyForUseOutsideFightsOffersNoUseInOne) {
    // The shipped items whose texts say "outside fights", each in the slot the backpack fills.
    const std::vector<std::string> outside{"item_hpPercent", "item_maxHPUp", "item_fragShard", "item_restMap"};
    GameAPPGlobal::EnsureConfLoader<ItemsV3Define>();
    for (size_t i = 0; i < outside.size(); ++i) {
        auto def = eng::Resources::Load<ItemsV3Define>("Conf_Items/" + outside[i]);
        ASSERT_TRUE(def) << outside[i];
        auto item = std::make_shared<ItemsV3Define>(*def);
        item->Key = outside[i];
        ASSERT_TRUE(item->CanUseInNoneFight()) << outside[i];
        ASSERT_TRUE(sess->ItemBackpack->SetItemToSlot(item, static_cast<int>(i), true));
    }
    ASSERT_NO_FATAL_FAILURE(Play());
    UIItemUseTipPanel* tip = bar->UseTipPanel.Get();
    ASSERT_TRUE(tip);
    for (size_t i = 0; i < outside.size(); ++i) {
        SCOPED_TRACE(outside[i]);
        ASSERT_TRUE(Icon(static_cast<int>(i)));
        // Two barriers are checked: the tip offers no use, and calling ClickedItem directly, past
        // the tip, does not select the item either.
        EXPECT_FALSE(tip->CanOfferUse(*Icon(static_cast<int>(i))->ItemDefine));
        bar->ClickedItem(Icon(static_cast<int>(i)));
        EXPECT_FALSE(bar->IsAnyItemUsing()) << "no aim for an item with nothing to do here";
        EXPECT_EQ(Mode(), "PlrActMdST_Move");
        EXPECT_TRUE(sess->ItemBackpack->ItemSlots[i]);
    }
}

TEST_F(ItemBarTest, AnEffectOrFilterClassThatCannotBeMadeIsSkippedWithOneLineAndTheCardStillRuns) {
    // Both class names are unknown to ObjectMaker, one for the card's filter and one for the
    // item's effect. Neither may keep the card's 4 defence from being given.
    auto card = ItemCard(ECardMainType::DefRegenImprove);
    card->OvCardUsable.IsOverrideCardUsableRules = true;
    card->OvCardUsable.CardUsableFilter = "CUF_NoSuchFilter";
    auto item = Give(0, "item_def", card);
    item->LogicEff = CommClassWithStrParamsConf{"LE_NoSuchEffect", ""};
    ASSERT_NO_FATAL_FAILURE(Play());
    const int defBefore = player->DefenseVal;
    LogCapture log(eng::LogLevel::Warning);
    bar->UseItemDirectly(Icon(0));
    ASSERT_TRUE(Idle());
    // Counted after Idle, so a class that was tried again on later frames would show up as more
    // than one line.
    EXPECT_EQ(log.Count("CUF_NoSuchFilter"), 1) << log.Joined();
    EXPECT_EQ(log.Count("LE_NoSuchEffect"), 1) << log.Joined();
    EXPECT_EQ(player->DefenseVal, defBefore + 4);
    EXPECT_FALSE(sess->ItemBackpack->ItemSlots[0]);
    EXPECT_EQ(stage->Stat.ItemUseCnt, 1);
}

TEST_F(ItemBarTest, TheThirdUseUnlocksTheAchievementOnceAndAnEffectWithACardCountsOnce) {
    // Fills all four slots with items that have both a run effect and a card. If the two parts
    // were counted apart, four uses would give 8 instead of 4.
    for (int i = 0; i < 4; ++i) Give(i, "item_def" + std::to_string(i), ItemCard(ECardMainType::DefRegenImprove), true);
    ASSERT_NO_FATAL_FAILURE(Play());
    for (int i = 0; i < 4; ++i) {
        bar->ClickedItem(Icon(i));
        ASSERT_TRUE(Idle());
        EXPECT_EQ(stage->Stat.ItemUseCnt, i + 1);
        // Expected unlocks after the four uses are 0, 0, 1 and 1: the third use brings the unlock,
        // and the fourth must not repeat it.
        EXPECT_EQ(std::count(ach.Unlocked.begin(), ach.Unlocked.end(), "ACH_USE_3ITEMS"), i >= 2 ? 1 : 0)
            << "after use " << i + 1;
    }
    EXPECT_EQ(g_effectRuns, 4);
    EXPECT_EQ(sess->ItemUseCnt, 4);
}

TEST_F(ItemBarTest, TheBarFollowsTheBackpackAndAHeldItemOffersNoUse) {
    Give(0, "item_def", ItemCard(ECardMainType::DefRegenImprove));
    ASSERT_NO_FATAL_FAILURE(Play());
    UIItemV3* first = Icon(0);
    Give(2, "item_new", ItemCard(ECardMainType::DefRegenImprove));
    // The slots are changed behind the bar's back, one item added and one removed, so the row is
    // refreshed by hand.
    sess->ItemBackpack->ItemSlots[0] = nullptr;
    bar->RefreshSlots();
    eng::Engine::Step();
    EXPECT_FALSE(Icon(0));
    ASSERT_TRUE(Icon(2));
    EXPECT_EQ(Icon(2)->ItemDefine->Key, "item_new");
    (void)first;

    // Never put in the backpack: whether a use is offered is decided from the definition alone, so
    // no icon is needed.
    auto held = std::make_shared<ItemsV3Define>();
    held->Key = "item_hld_resurrect";
    held->UsageMethod = ItemsV3Define::EUsageMethod::JustHolding;
    EXPECT_FALSE(UIItemUseTipPanel::CanOfferUse(*held));
    EXPECT_TRUE(UIItemUseTipPanel::CanOfferUse(*Icon(2)->ItemDefine));
}

TEST_F(ItemBarTest, TheBarWithItsUseTipIsSaved) {
    Give(0, "item_hpRegen", ItemCard(ECardMainType::DefRegenImprove));
    Give(1, "item_att", ItemCard(ECardMainType::Attack));
    ASSERT_NO_FATAL_FAILURE(Play());
    bar->TapItem(Icon(0));
    // Gives the tip some frames to open and lay itself out before the picture is taken.
    for (int i = 0; i < 10; ++i) eng::Engine::Step();
    std::filesystem::create_directories(CG_SCREENS_DIR);
    const std::string path = std::string(CG_SCREENS_DIR) + "/item_bar.png";
    eng::Display::RenderNow();
    EXPECT_TRUE(eng::Display::SaveScreenshot(path));
    std::printf("The item bar and its use tip: %s\n", path.c_str());
}

// Every shipped item's use tip, in every language: the name and the description draw apart and
// inside their block (a long description once ran up over the name).
TEST_F(ItemBarTest, EveryShippedItemsUseTipKeepsItsNameAndDescriptionApartInEveryLanguage) {
    struct Span {
        float lo, hi;
    };
    // A middle-aligned text draws as tall as it prefers, centred on its box.
    auto drawn = [](const eng::Text& t) {
        // Text taller than its box spills out equally above and below. A box from 100 to 140 with
        // text 60 high gives a middle of 120 and a span from 90 to 150, which the box alone would
        // not reveal.
        const eng::Rect r = t.rectTransform()->canvasRect();
        const float mid = r.y + r.h / 2, half = t.preferredSize().y / 2;
        return Span{mid - half, mid + half};
    };
    // Half a unit of tolerance, so rounding in the layout does not fail texts that merely touch.
    constexpr float kSlack = 0.5f;
    GameAPPGlobal::EnsureConfLoader<ItemsV3Define>();
    std::vector<std::shared_ptr<ItemsV3Define>> items;
    // Reads the folder rather than a fixed list, so an item added later is checked without
    // touching this test.
    for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(CG_TEST_ASSETS) / "Conf_Items")) {
        if (f.path().extension() != ".json") continue;
        auto item = eng::Resources::Load<ItemsV3Define>("Conf_Items/" + f.path().stem().string());
        ASSERT_TRUE(item) << f.path();
        item = std::make_shared<ItemsV3Define>(*item);
        item->Key = f.path().stem().string();
        items.push_back(item);
    }
    // Without this, an empty or wrong folder would let the loops below pass with nothing checked.
    ASSERT_GT(items.size(), 15u);
    Give(0, "item_def", ItemCard(ECardMainType::DefRegenImprove));
    ASSERT_NO_FATAL_FAILURE(Play());
    UIItemV3* icon = Icon(0);
    ASSERT_TRUE(icon);
    // The single icon on the bar is lent to the shipped items in turn, so its own definition is
    // kept to be put back at the end.
    const auto own = icon->ItemDefine;
    UIItemUseTipPanel* tip = bar->UseTipPanel.Get();
    for (const char* lang : {"English", "ChineseS", "ChineseT", "Japanese"}) {
        SCOPED_TRACE(lang);
        ASSERT_TRUE(eng::Localization::SetCurrentLanguage(lang));
        for (const auto& item : items) {
            if (!item) continue;
            icon->ItemDefine = item;
            tip->ShowUseTip(icon);
            eng::Engine::Step();
            const auto blocks = tip->ItemTipParent->GetComponentsInChildren<UIKeyDescTip>(false);
            ASSERT_FALSE(blocks.empty()) << item->Key;
            const UIKeyDescTip& block = *blocks.front();
            const Span n = drawn(*block.TxtName), d = drawn(*block.TxtDesc);
            // Either order is accepted, name below description or the reverse, as long as the
            // spans do not overlap. Spans 10 to 30 and 30.4 to 80 pass; 10 to 30 and 25 to 80
            // fail.
            EXPECT_TRUE(n.hi <= d.lo + kSlack || d.hi <= n.lo + kSlack)
                << item->Key << ": the name is drawn over " << block.TxtDesc->text;
            const eng::Rect b = eng::RectTransform::Of(block.gameObject())->canvasRect();
            EXPECT_TRUE(n.lo >= b.y - kSlack && n.hi <= b.y + b.h + kSlack && d.lo >= b.y - kSlack &&
                        d.hi <= b.y + b.h + kSlack)
                << item->Key << ": drawn out of its block";
            // Closed and stepped once, so the next item's tip is built afresh and not measured
            // together with this one's blocks.
            tip->CloseMe();
            eng::Engine::Step();
        }
    }
    // The icon gets its own item back before the fixture is torn down, and the language is reset
    // because it is a global setting that later tests would inherit.
    icon->ItemDefine = own;
    eng::Localization::SetCurrentLanguage("English");
}

}  // namespace
