// The soul-orb shop reached from the title: the tree's locks and links, the node marks and the
// detail box at a level that can't be paid, the last level, the one-level talent's locked text,
// the progress colour, purchases that survive a restart, the first-visit dialogue and the way
// on to the character choice; and the shop on the headless screen.
#include <algorithm>

#include "MenuFixture.h"
#include "engine/ui/Canvas.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/persistence/UpgradeListDefConfSO.h"
#include "game/core/LocTextUtil.h"
#include "game/ui_kit/Buttons.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_run/UIDialogCtrl.h"
#include "game/ui_run/UITalentUpgradeCtrl.h"
#include "game/ui_run/UIPanelSoulOrbsShop.h"
#include "game/ui_run/UITalentUpgradeDetail.h"

namespace {

// Opens the soul-orb shop over the title and checks the talent tree, its detail box and the
// profile that pays for them. Tests set orbs and talent levels on the profile first and then call
// OpenShop. Node clicks go straight to the pointer handler and purchases mostly through the detail
// box, which acts on the node clicked last. The node shares its record with the shipped talent
// list, so a test can change prices through Record before it opens the shop.
class SoulOrbShopTest : public MenuTest {
protected:
    static UIPanelSoulOrbsShop* Shop() { return Canvas()->SoulOrbsShop.Get(); }
    static UITalentUpgradeDetail* Detail() { return Shop()->TalentUpgradeDetail.Get(); }
    static TalentTreeNode* NodeOf(const std::string& key) { return Shop()->FindNode(key); }
    // These overloads look at the object's own switch and not at its parents, so a mark can be
    // checked on its own; an unset reference counts as off.
    static bool On(const eng::Ref<eng::GameObject>& go) { return go && go->activeSelf(); }
    static bool On(const eng::Ref<eng::Image>& img) { return img && img->gameObject()->activeSelf(); }
    static bool On(const eng::Ref<eng::Text>& t) { return t && t->gameObject()->activeSelf(); }
    static std::string Tr(const std::string& key) { return eng::Localization::Translate(key); }
    // The shop opened over the title, its first-visit dialogue read through.
    void OpenShop(bool readDialogue = true) {
        // Opened by name, so the shop can be reached from any panel and without the conditions the
        // title's New Game button has.
        Canvas()->OpenPanelByGOName("UIPanelSoulOrbsShop");
        eng::Engine::StepFrames(2);
        ASSERT_TRUE(Shown(Shop()));
        UIDialogCtrl* d = Canvas()->DialogCtrl.Get();
        // The limit of 100 ends the loop if the dialogue never finishes; the test's own checks
        // then fail instead of hanging.
        for (int i = 0; readDialogue && d && d->IsPlaying() && i < 100; ++i) {
            d->DoInputAction();
            eng::Engine::StepFrames(2);
        }
    }
    static std::vector<std::string> OpenNodes() {
        std::vector<std::string> open;
        for (const auto& [key, node] : Shop()->FullNodeDict())
            if (!node->IsLocked()) open.push_back(key);
        // Sorted so the result does not depend on the dictionary's order; the expected lists are
        // written in alphabetical order for the same reason.
        std::sort(open.begin(), open.end());
        return open;
    }
    static void Click(TalentTreeNode* node) {
        // The handler is called directly, so the node need not be on the screen or free of other
        // panels.
        eng::PointerEventData e;
        node->OnPointerClick(e);
    }
    static eng::Text* Label(eng::GameObject* parent, const char* name) {
        return eng::GameObject::Create(name, parent)->AddComponent<eng::Text>();
    }
    // The shipped record of that talent, which the tree's node shares.
    static UpgradeItem* Record(const std::string& key) { return GameAPPGlobal::Conf_Talent->GetDefineByKey(key); }
};

TEST_F(SoulOrbShopTest, AFreshProfileOpensTheRootsAndALearnedTalentOpensItsLinks) {
    LaunchToTitle();
    Profile()->AddSoulOrbs(200);
    OpenShop();
    const std::vector<std::string> roots{"talV3_cardLock", "talV3_initMoney", "talV3_restMoreHP"};
    EXPECT_EQ(OpenNodes(), roots);
    EXPECT_EQ(Shop()->FullNodeDict().size(), GameAPPGlobal::Conf_Talent->UpgradeItems.size())
        << "a node per shipped talent";

    // A locked node can't be bought, from the node or from its detail box.
    TalentTreeNode* warrior = NodeOf("talV3_initMaxHPPercentWarrior");
    // The 200 orbs are there so that a refusal comes from the lock and not from an empty purse.
    warrior->BuyMe();
    Click(warrior);
    EXPECT_TRUE(On(Detail()->GOLocked));
    EXPECT_FALSE(On(Detail()->GOBtnBuy));
    // The buy button is hidden, so this checks that the purchase itself refuses and does not rely
    // on the button.
    Detail()->BuyCurr();
    EXPECT_EQ(Profile()->GetTalentLevel("talV3_initMaxHPPercentWarrior"), 0);
    EXPECT_TRUE(On(warrior->ImgIconLocked));
    EXPECT_FALSE(On(warrior->ImgIcon));

    // The warrior's node comes before its opener in the tree, and still draws open once the
    // opener is learned.
    TalentTreeNode* rest = NodeOf("talV3_restMoreHP");
    Click(rest);
    // Read before the purchase: afterwards the node would give the price of the next level.
    const int price = rest->GetBuyPrice();
    Detail()->BuyCurr();
    EXPECT_EQ(Profile()->GetTalentLevel("talV3_restMoreHP"), 1);
    EXPECT_EQ(Profile()->SoulOrbsAmt, 200 - price);
    // Nothing refreshes the shop by hand here; the text has to follow the profile by itself.
    EXPECT_EQ(Shop()->TxtSoulOrbsAmt->text, std::to_string(200 - price)) << "the orbs' change redraws the shop";
    const std::vector<std::string> open{"talV3_cardLock",
                                        "talV3_initMaxHPPercentTrickster",
                                        "talV3_initMaxHPPercentWarrior",
                                        "talV3_initMaxHPPercentWizard",
                                        "talV3_initMoney",
                                        "talV3_restMoreHP"};
    EXPECT_EQ(OpenNodes(), open);
    EXPECT_TRUE(On(warrior->ImgIcon));
    EXPECT_FALSE(On(warrior->ImgIconLocked));

    // Bought levels are the profile's: the application starts again and the tree is as it was.
    LaunchToTitle();
    OpenShop();
    EXPECT_EQ(Profile()->GetTalentLevel("talV3_restMoreHP"), 1);
    EXPECT_EQ(Profile()->SoulOrbsAmt, 200 - price);
    EXPECT_EQ(OpenNodes(), open);
    // The level in the tree's record is separate from the profile's, and has to be filled from it
    // again after the restart.
    EXPECT_EQ(NodeOf("talV3_restMoreHP")->DataInfo()->CurrLevel, 1);
}

TEST_F(SoulOrbShopTest, MarksAndDetailFollowTheLevelAndWhatTheOrbsPay) {
    LaunchToTitle();
    UpgradeItem* money = Record("talV3_initMoney");
    ASSERT_NE(money, nullptr);
    // Each pair is a level's value and its price. At level 1 the current value is 5, and the next
    // level gives 10 for 20 orbs. This is set before the shop opens, so the tree is drawn with it.
    money->ParamForLevels = {{5, 10}, {10, 20}, {15, 30}};
    // Sets the level without paying, so the 15 orbs added next are the whole balance.
    Profile()->SaveTalent("talV3_initMoney", 1);
    Profile()->AddSoulOrbs(15);
    OpenShop();
    TalentTreeNode* node = NodeOf("talV3_initMoney");
    EXPECT_FALSE(On(node->GOLevelBG)) << "the level mark gives way to the can't-buy mark";
    EXPECT_TRUE(On(node->GOCanNotBuy));
    EXPECT_FALSE(On(node->GOFinish));
    Click(node);
    EXPECT_TRUE(On(node->GOHover));
    EXPECT_EQ(Detail()->TxtPrice->text, "20");
    // The refused price is the red #E03C28 as fractions: 224/255, 60/255 and 40/255.
    EXPECT_EQ(Detail()->TxtPrice->color, (eng::Color{0.8784f, 0.2352f, 0.1568f, 1}));
    EXPECT_EQ(Detail()->TxtCurrLvVal->text, Tr("ui_currentLvVal") + " 5");
    EXPECT_EQ(Detail()->TxtNextLvVal->text, Tr("ui_nextLvVal") + " 10");
    // The box shows one active mark per level, and a mark counts as reached when its image is not
    // fully transparent. Three levels with one learned give marks 3 and reached 1.
    int reached = 0, marks = 0;
    for (int i = 0; i < Detail()->LvDispParent->childCount(); ++i)
        if (eng::GameObject* m = Detail()->LvDispParent->GetChild(i); m->activeSelf()) {
            ++marks;
            reached += m->GetComponent<eng::Image>()->color.a > 0 ? 1 : 0;
        }
    EXPECT_EQ(marks, 3);
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(IsShownAsRefused(Detail()->GOBtnBuy.Get())) << "Learn looks refused";
    Detail()->GOBtnBuy->GetComponent<eng::Button>()->onClick.Invoke();  // the detail follows the pointer
    // The message is found by its text among the live alerts, so other alerts don't matter.
    bool told = false;
    for (UIAlert* a : eng::SceneManager::FindObjectsOfType<UIAlert>())
        told = told || (a->TxtContent && a->TxtContent->text == Tr("alert_notEnoughSoulOrbs"));
    EXPECT_TRUE(told) << "and its tap says why";
    EXPECT_EQ(Profile()->GetTalentLevel("talV3_initMoney"), 1) << "15 orbs don't pay 20";
    EXPECT_EQ(Profile()->SoulOrbsAmt, 15);

    // Enough orbs: the level mark reads 1/3; two purchases reach the last level.
    Profile()->AddSoulOrbs(40);
    Click(node);
    EXPECT_TRUE(On(node->GOLevelBG));
    EXPECT_EQ(node->TxtLevel->text, "1/3");
    EXPECT_EQ(Detail()->TxtPrice->color, UITalentUpgradeDetail::kPriceOK);
    EXPECT_FALSE(IsShownAsRefused(Detail()->GOBtnBuy.Get()));
    Detail()->BuyCurr();
    Detail()->BuyCurr();
    EXPECT_EQ(Profile()->GetTalentLevel("talV3_initMoney"), 3);
    EXPECT_EQ(Profile()->SoulOrbsAmt, 5);
    EXPECT_TRUE(On(node->GOFinish));
    EXPECT_FALSE(On(node->GOLevelBG));
    EXPECT_FALSE(On(node->GOCanNotBuy));
    EXPECT_FALSE(On(Detail()->GOPrice));
    EXPECT_FALSE(On(Detail()->GOBtnBuy));
    EXPECT_TRUE(On(Detail()->TxtFinish));
    EXPECT_EQ(Detail()->TxtFinish->text, Tr("ui_upgradeLvMax"));
    // With no level left to buy there is no price, and the purchase below must leave the 5 orbs as
    // they are.
    EXPECT_EQ(node->GetBuyPrice(), TalentTreeNode::kNoPrice);
    Detail()->BuyCurr();
    EXPECT_EQ(Profile()->SoulOrbsAmt, 5) << "a finished talent sells nothing";

    // A one-level talent without a value style, not learned: the locked text in its red.
    TalentTreeNode* stall = NodeOf("talV3_convenienceStore");
    Click(stall);
    // With a single level there is no progress to draw, so the marks are off and the texts speak
    // of locked and unlocked instead of values.
    EXPECT_FALSE(On(Detail()->GOLvProgress));
    EXPECT_EQ(Detail()->TxtCurrLvVal->text, Tr("ui_currentLvVal") + " <color=#D33A28FF>" + Tr("ui_locked") + "</color>");
    EXPECT_EQ(Detail()->TxtNextLvVal->text, Tr("ui_upgradePrice"));
    EXPECT_EQ(Detail()->TxtFinish->text, Tr("ui_unlocked"));
    EXPECT_FALSE(stall->IsLocked()) << "the learned talent opened it";
    EXPECT_FALSE(On(Detail()->GOLocked));

    // The progress turns green once every talent is at its last level.
    const std::string progress = Shop()->TxtUpgradeProgress->text;
    EXPECT_NE(progress.find("<color=#E03C28FF>"), std::string::npos) << progress;
    // SaveTalent writes the levels without a purchase, so the shop is redrawn by hand afterwards
    // with RefreshAll.
    for (const UpgradeItem& item : GameAPPGlobal::Conf_Talent->UpgradeItems)
        Profile()->SaveTalent(item.NameKey, item.GetMaxLevelCanUpgrade());
    Shop()->RefreshAll();
    EXPECT_NE(Shop()->TxtUpgradeProgress->text.find("<color=#B4D083FF>"), std::string::npos);
}

TEST_F(SoulOrbShopTest, ANodeWithoutARecordShowsNothingAndIsNeverSold) {
    LaunchToTitle();
    // More than the 9999 asked below, so the refusal has to come from the missing record and not
    // from the price.
    Profile()->AddSoulOrbs(20000);
    eng::GameObject* go = eng::GameObject::Create("TreeNode_stray", Shop()->NodesParent.Get());
    auto* stray = go->AddComponent<TalentTreeNode>();
    // The key is set before the shop opens, so that the shop meets a node whose talent is not in
    // the list.
    stray->TalentKey = "talV3_notShipped";
    OpenShop();
    // Going back to the title makes the next call a real second opening, which is what the count
    // of warnings needs.
    Canvas()->OpenPanelByGOName("UIPanelCover");
    OpenShop();
    EXPECT_EQ(stray->DataInfo(), nullptr);
    EXPECT_EQ(stray->GetBuyPrice(), 9999);
    stray->BuyMe();
    EXPECT_EQ(Profile()->SoulOrbsAmt, 20000);
    int warned = 0;
    for (const std::string& l : lines) warned += l.find("talV3_notShipped") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warned, 1) << "one warning however often the shop opens";
}

TEST_F(SoulOrbShopTest, TheTitleOpensTheShopWhoseFirstVisitTellsItselfOnceAndWhoseNextChoosesACharacter) {
    LaunchToTitle();
    Profile()->SetFinishedTutorialStage();
    // This is what sends New Game to the shop; with the tutorial finished but no death or orbs,
    // the same button leads to the character choice.
    Profile()->ProfileStat->AddDeadStat(true, 0, 0);  // a run died
    Tap(CoverButton("BtnNewGame"));
    eng::Engine::StepFrames(2);
    EXPECT_EQ(OpenPanelName(), "UIPanelSoulOrbsShop") << "after a death, even without orbs";
    UIDialogCtrl* d = Canvas()->DialogCtrl.Get();
    ASSERT_TRUE(d->IsPlaying());
    // Later siblings are drawn over earlier ones, so the dialogue needs the higher index.
    EXPECT_GT(d->gameObject()->GetSiblingIndex(), Shop()->gameObject()->GetSiblingIndex()) << "the line over the tree";
    Tap(Shop()->gameObject()->Find("BtnBack"));
    eng::Engine::StepFrames(2);
    EXPECT_TRUE(Shown(Shop())) << "a tap while the line plays reads the line";
    // Called again to read the rest of the dialogue through; until it ends, taps on the shop's
    // buttons don't reach them.
    OpenShop();
    EXPECT_FALSE(d->IsPlaying());
    EXPECT_TRUE(Profile()->IsThisStoryPlayed("SoulOrbShopFirst"));
    Tap(Shop()->gameObject()->Find("BtnNext"));
    eng::Engine::StepFrames(2);
    EXPECT_EQ(OpenPanelName(), "UIPanelChooseCharactor");
    Canvas()->OpenPanelByGOName("UIPanelCover");
    // The dialogue is left unread here, because reading it would hide whether it had started
    // again.
    OpenShop(false);
    EXPECT_FALSE(d->IsPlaying()) << "once per profile";
    Tap(Shop()->gameObject()->Find("BtnBack"));
    eng::Engine::StepFrames(2);
    EXPECT_EQ(OpenPanelName(), "UIPanelCover");
}

using SoulOrbShopShotTest = MenuShotTest<SoulOrbShopTest>;

TEST_F(SoulOrbShopShotTest, TheShopOnTheHeadlessScreen) {
    LaunchToTitle();
    // Marked as played beforehand, or the first-visit dialogue would cover the tree in the
    // picture.
    Profile()->SaveStoryPlayed("SoulOrbShopFirst");
    Profile()->AddSoulOrbs(90);
    Profile()->SaveTalent("talV3_initMoney", 1);
    Profile()->SaveTalent("talV3_restMoreHP", 2);
    OpenShop();
    // Clicked so that the detail box is in the picture as well.
    Click(NodeOf("talV3_initMoney"));
    Save("soul_orb_shop.png");
}

}  // namespace

namespace {
// The list view alone: a row's purchase pays and keeps the level it paid for.
TEST_F(SoulOrbShopTest, AListRowsPurchaseSavesTheLevelItPaidFor) {
    LaunchToTitle();
    Profile()->AddSoulOrbs(25);
    eng::GameObject* go = eng::GameObject::Create("Row", Canvas()->gameObject());
    auto* row = go->AddComponent<UITalentItem>();
    // The row is built by hand, so it gets its label here, before RefreshDisp writes to it.
    row->TxtDesc = Label(go, "TxtDesc");
    // A copy, so the prices set below don't change the shipped record.
    UpgradeItem item = *Record("talV3_restMoreHP");
    item.ParamForLevels = {{5, 10}, {10, 20}};
    row->Data = item;
    row->RefreshDisp();
    // Level 1 costs 10, so 25 orbs become 15. The second call asks 20 and must change neither the
    // orbs nor the level.
    row->DoUpgrade();
    EXPECT_EQ(row->Data->CurrLevel, 1);
    EXPECT_EQ(Profile()->GetTalentLevel("talV3_restMoreHP"), 1);
    EXPECT_EQ(Profile()->SoulOrbsAmt, 15);
    row->DoUpgrade();
    EXPECT_EQ(Profile()->SoulOrbsAmt, 15) << "15 orbs don't pay 20";
    EXPECT_EQ(Profile()->GetTalentLevel("talV3_restMoreHP"), 1);

    auto* skill = go->AddComponent<UISkillPickItem>();
    skill->TxtTitle = Label(go, "TxtTitle");
    skill->TxtDesc = row->TxtDesc;
    // The row's data is now at level 1, so the description shows the value of level 2, which is 10
    // in the pair {10, 20}.
    skill->SetSkillAndRefresh(*row->Data);
    EXPECT_EQ(skill->TxtTitle->text, Tr("talV3_restMoreHP"));
    EXPECT_EQ(skill->TxtDesc->text, LocTextUtil::FillV(Tr("talV3_restMoreHP_desc"), 10)) << "the next level's value";
}
}  // namespace
