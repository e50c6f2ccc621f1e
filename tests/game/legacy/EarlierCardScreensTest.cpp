// The behaviour-series card widget, the older hand and the icon rows on a headless canvas.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRegistry.h"
#include "engine/ui/Widgets.h"
#include "game/behaviour_series/BSCardStores.h"
#include "game/behaviour_series/BehaviourSeriesConfAssets.h"
#include "game/core/GameAPPGlobal.h"
#include "game/legacy/ActionCardMdl.h"
#include "game/legacy/UIActionCardHand.h"
#include "game/legacy/UIHelper.h"
#include "game/legacy/UIPlayerBSCardObj.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_kit/LayoutWidgets.h"
#include "game/ui_kit/UIGameCanvas.h"

namespace {
// Exercises the card widget, the older hand and the equipment icon row on a 720 by 1280 headless
// display, by calling pointer handlers directly or injecting keys and then stepping frames until
// the animations have settled. SetUp rebuilds the engine, the component registrations, the card
// tables, the camera and the canvas for each test, and Card places widgets under that shared root.
// Small subclasses replace what a running game would supply: an open selection gate, the equipment
// to show and a model that counts its selections. The final test renders a mixed screen to an
// image file.
class EarlierCardScreensTest : public ::testing::Test {
protected:
    // The order matters: the reset clears what an earlier test left, and the registrations and
    // card tables are in place before any test builds a widget or asks for a card by its key.
    void SetUp() override {
        eng::Engine::Reset();
        eng::Display::Close();
        eng::Resources::SetRoot(CG_TEST_ASSETS);
        eng::Localization::Reload();
        eng::Localization::SetCurrentLanguage("English");
        eng::RegisterEngineComponents();
        UIGameCanvas::RegisterComponents();
        RegisterLegacyComponents();
        for (const ConfAssetEntry& e : BehaviourSeriesConfAssets()) e.Load(e.Path);
        ASSERT_TRUE(eng::Display::Open({true, 720, 1280, "cardgrid"}));
        auto* cam = eng::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<eng::Camera>()->orthographicSize = 5;
        root = eng::GameObject::Create("UIGameCanvas");
        // Constant pixel size keeps canvas units equal to display pixels, so {360, 640} is the
        // middle of the 720 by 1280 screen and the positions in the tests can be read directly.
        root->AddComponent<eng::Canvas>()->scaleMode = eng::Canvas::ScaleMode::ConstantPixelSize;
        eng::RectTransform::Of(root)->Stretch();
        eng::Engine::Step();
    }
    // The card tables are globals that outlive the fixture, so they are released by hand;
    // resetting the engine doesn't cover them.
    void TearDown() override {
        GameAPPGlobal::Conf_AttBS.reset();
        GameAPPGlobal::Conf_MoveBS.reset();
        GameAPPGlobal::Conf_SupBS.reset();
        GameAPPGlobal::Conf_AHSInfo.reset();
        eng::Engine::Reset();
        eng::Display::Close();
    }

    // Uses EXPECT because a fatal ASSERT can't be used in a function that returns a value. A
    // failed load therefore returns null, and the caller has to check before using the widget.
    UIPlayerBSCardObj* Card(std::shared_ptr<PlayerBSCard> c, eng::Vec2 at) {
        UIPlayerBSCardObj* obj = UIHelper::LoadBSCardObj(std::move(c), root);
        EXPECT_TRUE(obj);
        if (obj) SetUIPos(obj->gameObject(), at);
        return obj;
    }
    // A row that doesn't exist and a row that is switched off both count as not shown. In either
    // case val keeps its earlier text, so read it only after a true result.
    static bool RowShown(UIPlayerBSCardObj* obj, const std::string& row, std::string* val = nullptr) {
        eng::GameObject* go = obj->BasicDisp->gameObject()->Find("Props/" + row);
        if (!go || !go->activeSelf()) return false;
        if (val) *val = go->GetComponent<UIPlayerBSCardPropItem>()->TxtPropVal->text;
        return true;
    }
    // 0 is the left button, 1 the right and 2 the middle. Tests keep the result in a named
    // variable because the handlers take the event by non-const reference.
    static eng::PointerEventData Button(int b) {
        eng::PointerEventData e;
        e.button = b;
        return e;
    }

    eng::GameObject* root = nullptr;
};

// A hand whose selection gate is open, as the player's step would open it.
class OpenHand : public UIActionCardPlayCtrl {
protected:
    // Without this override the hand would refuse each selection, as the plain controller does at
    // the end of the hand test.
    bool SelectionGateOpen() const override { return true; }
};

// The equipment row over a space of the test's own (the game controller's is never filled).
class EQPIconsOf : public UIPlayerEQPIcons {
public:
    // Not owned. It has to be set while the row is still inactive, since the row reads it to build
    // its icons.
    WeightBearingSpace* wbs = nullptr;

protected:
    WeightBearingSpace* Space() const override { return wbs; }
};

// Tells a real selection from a repeated key press by counting the runs. Its class name also shows
// up in the widget's object name, which the hand test checks.
class CountingMdl : public AC_ItemCardMdl {
public:
    int selects = 0;
    const char* ClassName() const override { return "CountingMdl"; }
    void OnSelectRun() override { ++selects; }
};

// Builds an attack of 2 with a cross-shaped range. Mind the order: this function takes length then
// offset, while PlaceRangeDefine takes the offset first.
std::shared_ptr<BSActorAct> Standard(int len, int offset) {
    BSAttParamsDefineStandard p(ParamAttExeDefine(2, false));
    p.SetOtherParams(true, true, std::make_shared<PlaceRangeDefine>(PlaceRangeDefine{EBSPlaceRange::Cross, offset, len}),
                     std::make_shared<ExeRangeDefine>(), ETargetPosAttDispStyle::Empty);
    return std::make_shared<BSAttStandardBase>(p, 2, nullptr, nullptr);
}
}  // namespace

// Goes from what the basic face shows, with one card for each kind of property row, to how the
// detail face opens and closes in click mode, hover mode and the fixed detail mode. The sword and
// corner widgets are reused, so later steps depend on the state and the counters left by earlier
// ones.
TEST_F(EarlierCardScreensTest, TheCardWidgetShowsItsCardAndSwitchesFaces) {
    UIPlayerBSCardObj* sword = Card(BSFactoryHelper::GenCardAuto("bs_att_sword_pC1eS_att1"), {360, 640});
    ASSERT_TRUE(sword);
    EXPECT_FLOAT_EQ(sword->detailSmallScale, 0.5f);  // backgrounds 150 and 300 wide
    EXPECT_FALSE(sword->IsDetailDisp());
    EXPECT_EQ(sword->BasicDisp->TxtCardName->text, eng::Localization::Translate("bs_att_sword_pC1eS_att1"));
    EXPECT_EQ(sword->BasicDisp->TxtCategoryName->text, eng::Localization::Translate("ui_cardcategory_weapon"));
    EXPECT_TRUE(sword->BasicDisp->ImgIcon->gameObject()->activeSelf());
    std::string val;
    EXPECT_TRUE(RowShown(sword, "AttProp", &val));
    EXPECT_EQ(val, "3");

    // A shield of 3 and an HP regeneration of 10 %.
    auto sup = std::make_shared<BSSupAct>(
        BSSupAct::ParamsDefine(ESupReceiver::Self, 0,
                               std::make_shared<const std::vector<SupRegenPropParamsDefine>>(
                                   std::vector<SupRegenPropParamsDefine>{{SupRegenPropParamsDefine::ERegenValProp::HP, 10, true}}),
                               std::make_shared<const std::vector<BuffDebuffExeParamDefine>>(
                                   std::vector<BuffDebuffExeParamDefine>{{"BuffShieldEQDefense", 1, 3}})),
        2, nullptr, std::make_shared<BehaviorSeries::InfoParamsDefine>("nothing_here", "", ""));
    UIPlayerBSCardObj* shield = Card(std::make_shared<PC_EQPArmorCard>(sup), {200, 300});
    // The row shows the last number of the buff entry {1, 3}. In the regeneration entry the true
    // flag turns the 10 into "10%" instead of a plain amount.
    EXPECT_TRUE(RowShown(shield, "ShieldProp", &val));
    EXPECT_EQ(val, "3");
    EXPECT_TRUE(RowShown(shield, "RegenHPProp", &val));
    EXPECT_EQ(val, "10%");
    EXPECT_FALSE(RowShown(shield, "AttProp"));
    EXPECT_FALSE(shield->BasicDisp->ImgIcon->gameObject()->activeSelf());  // no sprite for that icon
    // Two pips of five for a cost of 2.
    int pips = 0;
    for (const auto& c : shield->BasicDisp->APParent->children()) pips += c->activeSelf();
    EXPECT_EQ(pips, 2);

    // Ranges: a standard attack of length 3 and offset 1 shows 3, a projectile of 3 and 1 shows 2.
    UIPlayerBSCardObj* std3 = Card(std::make_shared<PC_ItemAttCard>(Standard(3, 1), E_BSCardType::Att), {500, 300});
    EXPECT_TRUE(RowShown(std3, "RngProp", &val));
    EXPECT_EQ(val, "3");
    BSAttParamsDefinePrjtlSingle pp(ParamAttExeDefine(0, false));
    pp.SetOtherParams(1, 3, EProjectileDispStyle::BlowAir);
    auto prj = std::make_shared<BSAttProjectileSingle>(pp, 1, nullptr, nullptr);
    UIPlayerBSCardObj* prj2 = Card(std::make_shared<PC_ItemAttCard>(prj, E_BSCardType::Att), {500, 600});
    // Here both numbers count: 3 less 1 gives 2, while the standard attack above kept its full
    // length of 3 despite an offset of 1.
    EXPECT_TRUE(RowShown(prj2, "RngProp", &val));
    EXPECT_EQ(val, "2");
    EXPECT_FALSE(RowShown(prj2, "AttProp"));  // an attack of 0

    // A right click opens the detail face at a corner: it ends w/1.8 and h/1.8 from the edges.
    int rightClicks = 0, detailStarts = 0;
    // At {30, 30} the large face would reach past the screen's edges if it opened where the card
    // is, so it has to be moved inwards.
    UIPlayerBSCardObj* corner = Card(BSFactoryHelper::GenCardAuto("bs_sup_item_regen_hp_3"), {30, 30});
    corner->OnRightClick = [&](UIPlayerBSCardObj*, eng::PointerEventData&) { ++rightClicks; };
    corner->OnShowDetailStart = [&](UIPlayerBSCardObj*) { ++detailStarts; };
    auto right = Button(1);
    corner->OnPointerClick(right);
    EXPECT_EQ(rightClicks, 1);
    EXPECT_EQ(detailStarts, 1);
    EXPECT_TRUE(corner->IsDetailDisp());
    // The face counts as detail at once, but it travels to its place over several frames; the
    // position is read only when the movement has had time to end.
    eng::Engine::StepFrames(60);
    const eng::Vec2 at = UIPosOf(corner->DetailDisp->gameObject());
    // The detail face is 300 by 420, so it should rest near (166.7, 233.3), half a pixel of error
    // allowed.
    EXPECT_NEAR(at.x, 300 / 1.8f, 0.5f);
    EXPECT_NEAR(at.y, 420 / 1.8f, 0.5f);
    auto none = Button(0);
    corner->OnPointerExit(none);
    eng::Engine::StepFrames(60);
    EXPECT_FALSE(corner->IsDetailDisp());

    // Hover mode ignores a right click, not even raising OnRightClick; a middle button raises nothing.
    corner->FullCardMethod = UIPlayerBSCardObj::EFullCardMethod::Hover;
    corner->OnPointerClick(right);
    EXPECT_EQ(rightClicks, 1);
    EXPECT_FALSE(corner->IsDetailDisp());
    int downs = 0;
    // Both callbacks get the same lambda, which holds downs by reference, so a press reported
    // through either one would raise the single counter.
    corner->OnLeftPointerDown = corner->OnRightPointerDown = [&](UIPlayerBSCardObj*, eng::PointerEventData&) { ++downs; };
    auto middle = Button(2);
    corner->OnPointerDown(middle);
    corner->OnPointerClick(middle);
    EXPECT_EQ(downs, 0);
    corner->OnPointerEnter(none);
    EXPECT_TRUE(corner->IsDetailDisp());

    // Fixed in detail: each enter and exit is heard, and the face never changes.
    int hovers = 0, leaves = 0;
    sword->OnHovering = [&](UIPlayerBSCardObj*, eng::PointerEventData&) { ++hovers; };
    sword->OnLeaveHover = [&](UIPlayerBSCardObj*, eng::PointerEventData&) { ++leaves; };
    sword->SetJustShowAsDetail();
    // Two rounds, because a single one couldn't show that a second enter is still reported. The
    // right click in each round must not switch the face back.
    for (int i = 0; i < 2; ++i) {
        sword->OnPointerEnter(none);
        sword->OnPointerExit(none);
        sword->OnPointerClick(right);
    }
    // Gives a wrongly started switch of faces time to show itself before the faces are checked.
    eng::Engine::StepFrames(40);
    EXPECT_EQ(hovers, 2);
    EXPECT_EQ(leaves, 2);
    EXPECT_TRUE(sword->IsDetailDisp());
    EXPECT_FALSE(sword->BasicDisp->gameObject()->activeSelf());
    // Drops the callbacks, so the enter that follows must leave the count at 2.
    sword->CleanAllOutDeal();
    sword->OnPointerEnter(none);
    EXPECT_EQ(hovers, 2);
}

// Follows one hand through keys, hovering, clicks and removal, then checks a hand whose gate stays
// shut, and last the equipment row. The cards rest at a height of 0, rise to 20 when hovered and
// to 50 when selected.
TEST_F(EarlierCardScreensTest, TheOlderHandNamesSelectsAndTheIconRowsShowTheSlots) {
    auto* handGo = eng::GameObject::Create("Hand", root);
    auto* hand = handGo->AddComponent<OpenHand>();
    auto first = std::make_shared<CountingMdl>();
    // The null in the middle gets no widget but still uses up its index, which is why two widgets
    // appear and the second one's name ends in _2.
    std::vector<std::shared_ptr<ActionCardMdl>> cards{first, nullptr, std::make_shared<AC_EQShoeBasic>()};
    hand->SetCards(&cards);
    ASSERT_EQ(hand->AllHandCards.size(), 2u);
    EXPECT_EQ(hand->AllHandCards[0]->gameObject()->name(), "CountingMdl_0");
    EXPECT_EQ(hand->AllHandCards[1]->gameObject()->name(), "AC_EQShoeBasic_2");
    EXPECT_EQ(hand->GetCurrentSelectIdx(), -1);
    // Key 1 twice selects once; a second click unselects.
    for (int i = 0; i < 2; ++i) {
        // The key is held for one frame and released for the next, so the second round is a new
        // press and not the first one still held.
        eng::Input::InjectKey(eng::KeyCode::Alpha1, true);
        eng::Engine::Step();
        eng::Input::InjectKey(eng::KeyCode::Alpha1, false);
        eng::Engine::Step();
    }
    EXPECT_EQ(first->selects, 1);
    EXPECT_EQ(hand->GetCurrentSelectIdx(), 0);
    // Hovering the selected card leaves it at 50; leaving another re-raises it there.
    auto bodyY = [&](int i) { return eng::RectTransform::Of(hand->AllHandCards[i]->BaseCardGO.Get())->anchoredPosition.y; };
    eng::Engine::StepFrames(30);
    EXPECT_NEAR(bodyY(0), 50, 0.01);
    hand->OnHoverShowThings(hand->AllHandCards[0].Get());
    hand->OnHoverShowThings(hand->AllHandCards[1].Get());
    eng::Engine::StepFrames(30);
    EXPECT_NEAR(bodyY(0), 50, 0.01);
    EXPECT_NEAR(bodyY(1), 20, 0.01);
    hand->OnLeaveHover(hand->AllHandCards[1].Get());
    eng::Engine::StepFrames(30);
    EXPECT_NEAR(bodyY(0), 50, 0.01);
    EXPECT_NEAR(bodyY(1), 0, 0.01);
    // Choosing the selected card this way clears the selection, unlike pressing its key again,
    // which left it selected.
    hand->SelectCard(hand->AllHandCards[0].Get());
    EXPECT_EQ(hand->GetCurrentSelectIdx(), -1);
    // A model shown twice: the later widget goes.
    std::vector<std::shared_ptr<ActionCardMdl>> twice{first, first};
    hand->SetCards(&twice);
    // Both widgets share one model, so only the widget's own pointer, taken before the removal,
    // can tell which of the two remained.
    UIActionCard* earlier = hand->AllHandCards[0].Get();
    hand->RemoveCardByMdl(first.get());
    ASSERT_EQ(hand->AllHandCards.size(), 1u);
    EXPECT_EQ(hand->AllHandCards[0].Get(), earlier);
    // The live gate never opens: every creature's action counts as done.
    auto* closed = eng::GameObject::Create("Closed", root)->AddComponent<UIActionCardPlayCtrl>();
    closed->SetCards(&cards);
    closed->SelectByIdx(0);
    EXPECT_EQ(closed->GetCurrentSelectIdx(), -1);
    // Null is a valid argument and empties the hand; that is why SetCards takes a pointer to the
    // list.
    closed->SetCards(nullptr);
    EXPECT_TRUE(closed->AllHandCards.empty());

    // The equipment row with a weapon and an armour: two icons, weapon first.
    WeightBearingSpace wbs;
    wbs.InitOnNewSession();
    // The new session's equipment includes a weapon and an armour. Clearing the shoe leaves an
    // empty slot, which must add no icon and no gap.
    wbs.EQP->EquipedShoe = nullptr;
    auto* rowGo = eng::GameObject::Create("EQPIcons", root);
    // Kept inactive while the space, the template and the icon parent are filled in, so the row
    // can't start building from unset fields; it is activated once all three are set.
    rowGo->SetActive(false);
    auto* row = rowGo->AddComponent<EQPIconsOf>();
    row->wbs = &wbs;
    auto* tmpl = eng::Templates::Instantiate("Prefabs/UI/UIBSCardIcon", rowGo);
    ASSERT_TRUE(tmpl);
    row->ImgCntrTemplate = tmpl->GetComponent<ImgContainer>();
    row->IconParent = eng::GameObject::Create("Icons", rowGo);
    rowGo->SetActive(true);
    eng::Engine::Step();
    ASSERT_EQ(row->IconParent->childCount(), 2);
    auto iconOf = [&](int i) { return row->IconParent->GetChild(i)->GetComponentInChildren<eng::Image>(true)->sprite; };
    EXPECT_EQ(iconOf(0), eng::Sprite::Load("Sprites/UI/Card/Icons/Sword"));
    EXPECT_EQ(iconOf(1), eng::Sprite::Load("Sprites/UI/Card/Icons/Shield"));
    // The template sits beside the icon parent, not under it, so it isn't among the two icons
    // counted above, and the row must hide it to keep it from showing as a third.
    EXPECT_FALSE(tmpl->activeSelf());
}

// Checks only that a picture could be drawn and saved; its look is left to whoever opens the file.
TEST_F(EarlierCardScreensTest, AShotOfAFewCardsAndAHand) {
    const char* keys[] = {"bs_att_sword_pC1eS_att1", "bs_mov_plyr_standard", "bs_sup_eq_shield10",
                          "bs_sup_item_regen_hp_3", "bs_att_item_flyingKnife", "bs_att_claw_pC1eS_att2"};
    // Fills two rows of three from the top left: x is 130, 360 or 590 and y is 1080 or 820, so
    // card 4 lands at (360, 820).
    for (int i = 0; i < 6; ++i) Card(BSFactoryHelper::GenCardAuto(keys[i]), {130.0f + 230 * (i % 3), 1080.0f - 260 * (i / 3)});
    UIPlayerBSCardObj* detail = Card(BSFactoryHelper::GenCardAuto("bs_sup_item_regen_ap_2_c1"), {360, 400});
    detail->SetJustShowAsDetail();
    auto* handGo = eng::GameObject::Create("Hand", root);
    auto* rt = eng::RectTransform::Of(handGo);
    rt->sizeDelta = {720, 180};
    SetUIPos(handGo, {0, 100});
    auto* hand = handGo->AddComponent<UIActionCardPlayCtrl>();
    std::vector<std::shared_ptr<ActionCardMdl>> cards{std::make_shared<AC_EQAttOne>("bs_att_sword_pC1eS_att1"),
                                                      std::make_shared<AC_EQShoeBasic>(),
                                                      std::make_shared<AC_SupItemCardMdl>("bs_sup_item_regen_hp_3")};
    hand->SetCards(&cards);
    // Spreads the three cards at x 220, 360 and 500, centred on the 720 wide screen.
    for (size_t i = 0; i < hand->AllHandCards.size(); ++i)
        SetUIPos(hand->AllHandCards[i]->gameObject(), {220.0f + 140 * i, 100});
    // Raises the widget directly, bypassing the selection gate, so the plain controller is enough
    // here.
    hand->AllHandCards[0]->ShowSelected();
    eng::Engine::StepFrames(30);
    std::filesystem::create_directories(CG_SCREENS_DIR);
    const std::string path = std::string(CG_SCREENS_DIR) + "/earlier_cards.png";
    // Draws the settled state now, so the saved picture holds the cards after their 30 frames of
    // movement.
    eng::Display::RenderNow();
    ASSERT_TRUE(eng::Display::SaveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}
