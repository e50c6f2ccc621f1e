// The fight screen on a portrait and a landscape screen: what a player must read (the bars,
// the buttons, the hand, the preview of a selected card) lies inside the screen and no two of
// them cover each other, read from the UI tree's rectangles on the screen. The moments are
// saved to build/<preset>/screens to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "engine/services/Localization.h"
#include "game/ui_fight/hand/UICardPlayTip.h"
#include "game/ui_fight/hand/UITotalEffectPreviewCtrl.h"
#include "game/cards/CardV3Define.h"
#include "game/fight/StageCtrl.h"
#include "game/ui_fight/panel/FloatingTips.h"
#include "game/map/Map64Ctrl.h"
#include "game/ui_fight/panel/FightDisplays.h"
#include "game/ui_fight/panel/TileDetailInfoCtrl.h"
#include "game/ui_fight/panel/UIEnemyDetail.h"
#include "game/ui_fight/table/FightTable.h"
#include "game/ui_run/UILegendArtifactList.h"
#include "support/DrawOrder.h"
#include "support/FightDriver.h"
#include "support/TempDirCase.h"

namespace {

// The screen a fight is played on; a window started at another size first (fromW > 0) is
// resized to it once the fight is on, as the window's resize event does.
struct ScreenSize {
    int w, h;
    int fromW = 0, fromH = 0;
};

UIPanelGamePlay* FightPanel() {
    auto* canvas = UIGameCanvas::Existing();
    return canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
}

struct Widget {
    std::string name;
    eng::Rect r;
};

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    // A shared edge is not an overlap.
    return a.x < b.x + b.w - 0.5f && b.x < a.x + a.w - 0.5f && a.y < b.y + b.h - 0.5f && b.y < a.y + a.h - 0.5f;
}

// The readable widgets of the fight screen that show now, by name.
std::vector<Widget> Readable(UIPanelGamePlay& panel) {
    std::vector<Widget> out;
    eng::Canvas::ForceUpdateCanvases();
    auto add = [&](const std::string& name, eng::GameObject* go) {
        if (go && go->activeInHierarchy()) out.push_back({name, eng::RectTransform::Of(go)->screenRect()});
    };
    auto comp = [](auto& ref) -> eng::GameObject* { return ref ? ref->gameObject() : nullptr; };
    add("top bar", comp(panel.PlayerTopPropCtrl));
    add("AP bar", comp(panel.PlayerAPBar));
    add("walk steps", panel.WalkStepPoint ? panel.WalkStepPoint->gameObject()->parent() : nullptr);
    add("End turn", comp(panel.BtnEndPlayerRound));
    add("End turn (long press)", comp(panel.BtnEndPlayerRoundLongpress));
    add("Undo walk", comp(panel.BtnResetMove));
    add("rotate left", comp(panel.BtnRotateCounterclockwise));
    add("rotate right", comp(panel.BtnRotateClockwise));
    add("hover mode", comp(panel.BtnHoverMode));
    add("fight reset", comp(panel.BtnReset));
    add("speed", comp(panel.GameSpeedBtn));
    add("items", comp(panel.ItemUsageCtrl));
    if (panel.PlayerTopPropCtrl) add("artifacts", comp(panel.PlayerTopPropCtrl->LAList));
    add("start cell prompt", panel.StartCellPrompt.Get());
    if (panel.EnemyDetailPad) add("enemy detail hint", comp(panel.EnemyDetailPad->TxtTipDetail));
    if (panel.TapAgainTip) add("tap again", panel.TapAgainTip->Line.Get());
    if (UICardPlayCtrlV3* hand = panel.CardPlayCtrl.Get()) {
        add("Unselect", hand->BtnUnselectCards.Get());
        // The message is always there; it counts while it can be seen.
        if (hand->CardPlayTip && hand->CardPlayTip->IsShowing()) add("card play tip", comp(hand->CardPlayTip));
        if (UITotalEffectPreviewCtrl* total = hand->TotalEffectPreviewCtrl.Get()) {
            add("preview on the target", total->TargetActorPreviewGO.Get());
            add("preview on the player", total->SelfActorPreviewGO.Get());
        }
        int i = 0;
        for (UIPlayerCardV3* card : hand->GetAllHandCard()) add("card " + std::to_string(++i), card->gameObject());
    }
    return out;
}

// The table's piles on the screen: each icon and its label. They are drawn in the world, under
// the interface, so a pad over one hides it and takes its taps.
std::vector<Widget> TablePiles() {
    std::vector<Widget> out;
    StageCtrl* stage = StageCtrl::Current();
    eng::Camera* cam = eng::Camera::main();
    if (!stage || !cam) return out;
    auto onScreen = [cam](eng::Rect w) {
        const eng::Vec3 a = cam->WorldToScreenPoint({w.x, w.y, 0}), b = cam->WorldToScreenPoint({w.x + w.w, w.y + w.h, 0});
        return eng::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    };
    for (CardStackOnDesktop* s : {stage->ToDrawCardStack.Get(), stage->DiscardCardStack.Get(),
                                  stage->DestroyedCardStack.Get(), stage->AbilityCardStack.Get()}) {
        if (!s || !s->gameObject()->activeInHierarchy()) continue;
        const std::string name = CardStackOnDesktop::NameKey(s->StackType);
        if (s->SR) out.push_back({name + " icon", onScreen(s->SR->bounds())});
        if (s->TxtTitleAmt) out.push_back({name + " label", onScreen(s->TxtTitleAmt->bounds())});
    }
    return out;
}

// The widgets of `ws` that lie over a pile of the table.
std::string OverPiles(const std::vector<Widget>& ws) {
    std::string out;
    for (const Widget& pile : TablePiles())
        for (const Widget& w : ws)
            if (Overlap(w.r, pile.r)) out += "\n  " + w.name + " over " + pile.name;
    return out;
}

// The hovered cell's pads that show now.
std::vector<Widget> TilePads(UIPanelGamePlay& panel) {
    std::vector<Widget> out;
    TileDetailInfoCtrl* t = panel.TileDetailCtrl.Get();
    if (!t) return out;
    eng::Canvas::ForceUpdateCanvases();
    const std::pair<const char*, eng::GameObject*> pads[] = {
        {"creature pad", t->GOEnemyDetail.Get()},       {"thing pad", t->GOOnFloorThingDetail.Get()},
        {"high thing pad", t->GOOnFloorThingDetailHigh.Get()}, {"floor pad", t->GOFloorDetail.Get()},
        {"high floor pad", t->GOFloorDetailHigh.Get()}};
    for (auto [name, go] : pads) {
        if (!go || !go->activeInHierarchy()) continue;
        // The floor pads' background grows down with a description: it is what covers.
        eng::RectTransform* rt = eng::RectTransform::Of(go);
        if (go == t->GOFloorDetail.Get() && t->FloorInfoBG) rt = t->FloorInfoBG.Get();
        if (go == t->GOFloorDetailHigh.Get() && t->FloorInfoBGHigh) rt = t->FloorInfoBGHigh.Get();
        out.push_back({name, rt->screenRect()});
    }
    return out;
}

// The pairs of `a` and `b` that cover each other.
std::string Covering(const std::vector<Widget>& a, const std::vector<Widget>& b) {
    std::string out;
    for (const Widget& x : a)
        for (const Widget& y : b)
            if (Overlap(x.r, y.r)) out += "\n  " + x.name + " over " + y.name;
    return out;
}

// What lies off the screen, and which pairs cover each other.
std::string Faults(const std::vector<Widget>& ws) {
    std::string out;
    const float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
    for (const Widget& a : ws)
        if (a.r.x < -0.5f || a.r.y < -0.5f || a.r.x + a.r.w > w + 0.5f || a.r.y + a.r.h > h + 0.5f)
            out += "\n  off the screen: " + a.name;
    for (size_t i = 0; i < ws.size(); ++i)
        for (size_t j = i + 1; j < ws.size(); ++j) {
            // Cards of a fanned hand may lie over their neighbours' edges.
            if (ws[i].name.rfind("card ", 0) == 0 && ws[j].name.rfind("card ", 0) == 0) continue;
            if (Overlap(ws[i].r, ws[j].r)) out += "\n  " + ws[i].name + " over " + ws[j].name;
        }
    return out;
}

// The height in pixels a text is drawn at: its size, scaled with the canvas and the rect
// transforms above it.
float DrawnPx(const eng::Text* t) {
    if (!t) return 0;
    const eng::Canvas* c = t->canvas();
    return t->fontSize * (c ? c->scaleFactor() : 1) * std::fabs(eng::RectTransform::Of(t->gameObject())->toCanvas().scale.y);
}

// Card names and rules texts read at least this tall (in pixels): the size they have on the
// portrait screen the layout was made for, give or take.
constexpr float kReadablePx = 11.5f;

using FightScreenFitTest = TempDirCase<ScreenSize>;

TEST_P(FightScreenFitTest, WhatAPlayerReadsLiesOnTheScreenAndNothingCoversIt) {
    const ScreenSize size = GetParam();
    fight_driver::Options o;
    o.seed = 20261227;
    o.assets = CG_TEST_ASSETS;
    o.saveDir = dir / "save";
    const bool resized = size.fromW > 0;
    o.onReset = [size, resized] {
        ASSERT_TRUE(eng::Display::Open({true, resized ? size.fromW : size.w, resized ? size.fromH : size.h, "cardgrid"}));
    };
    fight_driver::Driver driver(o);
    std::string why;
    ASSERT_TRUE(driver.Start(why)) << why;
    const std::string tag = (resized ? std::to_string(size.fromW) + "x" + std::to_string(size.fromH) + "_to_" : "") +
                            std::to_string(size.w) + "x" + std::to_string(size.h);
    std::filesystem::create_directories(CG_SCREENS_DIR);
    auto shot = [&](const std::string& name) {
        eng::Display::RenderNow();
        const std::string path = std::string(CG_SCREENS_DIR) + "/" + name + "_" + tag + ".png";
        EXPECT_TRUE(eng::Display::SaveScreenshot(path));
        std::printf("%s\n", path.c_str());
    };
    SCOPED_TRACE(tag);
    UIPanelGamePlay* panel = FightPanel();
    ASSERT_TRUE(panel && panel->CardPlayCtrl);
    {
        // The start cells are offered and the prompt asks for one (on the size the window
        // started at, then on the one it is resized to).
        SCOPED_TRACE("the start cells");
        for (int i = 0; i < 600 && !(panel->StartCellPrompt && panel->StartCellPrompt->activeInHierarchy()); ++i)
            driver.Step();
        ASSERT_TRUE(panel->StartCellPrompt && panel->StartCellPrompt->activeInHierarchy());
        driver.Step(10);
        if (resized) {
            ASSERT_TRUE(eng::Display::Resize(size.w, size.h));
            driver.Step(2);
        }
        // The hand is still being dealt in from below.
        auto ws = Readable(*panel);
        std::erase_if(ws, [](const Widget& w) { return w.name.rfind("card ", 0) == 0; });
        EXPECT_EQ(Faults(ws), "");
        shot("fight_fit_start");
        // The pointer over a start cell: the cell's pads leave the prompt in view.
        Player* hero = driver.ThePlayer();
        ASSERT_TRUE(hero && hero->startPosPlaceHLSCtrl && !hero->startPosPlaceHLSCtrl->HLSlices.empty());
        const eng::Vec2 pointer = eng::Input::mousePosition();
        driver.PointAt(driver.ScreenOfCell(hero->startPosPlaceHLSCtrl->HLSlices.front()->Info->Crdnt));
        driver.Step(2);
        EXPECT_FALSE(TilePads(*panel).empty()) << "the hovered start cell's pads show";
        EXPECT_EQ(Covering({{"start cell prompt", eng::RectTransform::Of(panel->StartCellPrompt.Get())->screenRect()}},
                           TilePads(*panel)),
                  "");
        driver.PointAt(pointer);
    }
    driver.Play(true);
    {
        SCOPED_TRACE("the player's turn");
        const auto ws = Readable(*panel);
        EXPECT_GE(ws.size(), 8u);
        EXPECT_EQ(Faults(ws), "");
        std::vector<Widget> hint;
        std::copy_if(ws.begin(), ws.end(), std::back_inserter(hint),
                     [](const Widget& w) { return w.name == "enemy detail hint"; });
        ASSERT_EQ(hint.size(), 1u) << "the enemy detail's hint shows in the player's turn";
        EXPECT_EQ(TablePiles().size(), 8u);
        EXPECT_EQ(OverPiles(hint), "");
        for (UIPlayerCardV3* card : panel->CardPlayCtrl->GetAllHandCard()) {
            ASSERT_TRUE(card->BaseDisp && card->BaseDisp->TxtCardName);
            EXPECT_GE(DrawnPx(card->BaseDisp->TxtCardName.Get()), kReadablePx) << "a card's name in the hand";
        }
        EXPECT_GE(DrawnPx(panel->EnemyDetailPad->TxtTipDetail.Get()), kReadablePx) << "the enemy detail's hint";
        // The hovered cell's pads: what lies there, told as large as the hand's card names.
        TileDetailInfoCtrl* tile = panel->TileDetailCtrl.Get();
        ASSERT_TRUE(tile);
        int pads = 0;
        for (eng::Text* t : tile->gameObject()->GetComponentsInChildren<eng::Text>(false)) {
            EXPECT_GE(DrawnPx(t), kReadablePx * 0.9f) << "the tile detail's " << t->gameObject()->name();
            ++pads;
        }
        EXPECT_GT(pads, 0) << "the hovered cell's pad shows";
        // The pads leave the table's piles and the bars and buttons clear (the enemy detail's
        // hint says what a tap on the creature pad does, under it).
        const std::vector<Widget> shownPads = TilePads(*panel);
        EXPECT_FALSE(shownPads.empty());
        EXPECT_EQ(OverPiles(shownPads), "");
        auto others = ws;
        std::erase_if(others, [](const Widget& w) { return w.name == "enemy detail hint"; });
        EXPECT_EQ(Covering(shownPads, others), "");
        // Every text the screen shows (the top bar's and the buttons' smallest ones too) reads as
        // large as the hand's card names.
        for (eng::Text* t : panel->gameObject()->GetComponentsInChildren<eng::Text>(false))
            EXPECT_TRUE(t->text.empty() || DrawnPx(t) >= kReadablePx)
                << t->gameObject()->name() << " \"" << t->text << "\" is drawn " << DrawnPx(t) << " px tall";
        shot("fight_fit_turn");
    }
    // The pointer over the card nearest End turn: its enlarged face shows, and nothing of the
    // fight screen is drawn over it.
    {
        SCOPED_TRACE("a card shown enlarged");
        const auto hand = panel->CardPlayCtrl->GetAllHandCard();
        ASSERT_FALSE(hand.empty());
        UIPlayerCardV3* nearest = hand.back();
        auto othersAt = [&] {
            eng::Canvas::ForceUpdateCanvases();
            std::vector<float> xs;
            for (UIPlayerCardV3* c : hand)
                if (c != nearest) xs.push_back(eng::RectTransform::Of(c->gameObject())->screenRect().x);
            return xs;
        };
        const std::vector<float> before = othersAt();
        driver.PointAt(fight_driver::Driver::CentreOf(nearest->gameObject()));
        driver.Step(30);
        ASSERT_TRUE(nearest->IsFullDisp()) << "the hovered card shows enlarged";
        ASSERT_TRUE(nearest->FullDisp && nearest->FullDisp->TxtCardDesc && nearest->FullDisp->TxtCardName);
        driver.Step(30);  // grown to its full size
        {
            // The enlarged face rises over the hand; the other cards keep their places, so a full
            // hand is not pushed off the screen.
            const std::vector<float> after = othersAt();
            ASSERT_EQ(after.size(), before.size());
            for (size_t i = 0; i < after.size(); ++i) EXPECT_NEAR(after[i], before[i], 1.0f) << "hand card " << i + 1;
        }
        EXPECT_GE(DrawnPx(nearest->FullDisp->TxtCardDesc.Get()), kReadablePx) << "the enlarged card's rules";
        EXPECT_GE(DrawnPx(nearest->FullDisp->TxtCardName.Get()), kReadablePx) << "the enlarged card's name";
        {
            // Inside the screen.
            std::vector<Widget> face{{"enlarged card", eng::RectTransform::Of(nearest->FullDisp->gameObject())->screenRect()}};
            EXPECT_EQ(Faults(face), "");
        }
        const auto over = DrawnOver(nearest->FullDisp->gameObject(), panel->gameObject());
        EXPECT_TRUE(over.empty()) << over.size() << " drawn over it, the first " << (over.empty() ? "" : over.front());
        shot("fight_fit_enlarged");
        driver.PointAt({-50, -50});
        driver.Step(30);
    }
    // A walk: the undo button shows.
    Player* p = driver.ThePlayer();
    ASSERT_TRUE(p && p->WalkableHLZoneCtrl);
    std::optional<Crdnt> to;
    for (const HighlightTileInfo& info : p->WalkableHLZoneCtrl->GetAllInfoInSlices())
        if (!to && info.SliceName == "Walkable" && info.Crdnt != p->Crdnt) to = info.Crdnt;
    ASSERT_TRUE(to) << "a cell to walk to";
    const Crdnt from = p->Crdnt;
    for (int tap = 0; tap < 2 && p->Crdnt == from; ++tap) {
        driver.TapScreen(driver.ScreenOfCell(*to));
        driver.Step(90);
    }
    ASSERT_EQ(p->Crdnt, *to) << "two taps on a walkable cell walk there";
    ASSERT_TRUE(panel->BtnResetMove->gameObject()->activeInHierarchy()) << "the walk can be undone";
    // A card selected: the unselect button and the preview show beside the undo button.
    UICardPlayCtrlV3* hand = panel->CardPlayCtrl.Get();
    const auto cards = hand->GetAllHandCard();
    ASSERT_FALSE(cards.empty());
    driver.TapScreen(fight_driver::Driver::CentreOf(cards.front()->gameObject()));
    ASSERT_FALSE(hand->GetAllSelectedCards().empty()) << "a tap on the card selects it";
    {
        SCOPED_TRACE("a card selected");
        EXPECT_EQ(Faults(Readable(*panel)), "");
        // The selection's preview ("Damage 7") reads as large as everything else.
        ASSERT_TRUE(hand->TotalEffectPreviewCtrl);
        EXPECT_TRUE(hand->TotalEffectPreviewCtrl->IsTargetShown()) << "the selection's preview shows";
        for (eng::Text* t : panel->gameObject()->GetComponentsInChildren<eng::Text>(false))
            EXPECT_TRUE(t->text.empty() || DrawnPx(t) >= kReadablePx)
                << t->gameObject()->name() << " \"" << t->text << "\" is drawn " << DrawnPx(t) << " px tall";
        shot("fight_fit_selected");
    }
    {
        // A first tap on a cell the card is released on: the line saying that the same tap
        // again plays lies on the screen, clear of the hovered cell's pads and of the rest.
        SCOPED_TRACE("the tap again line");
        driver.TapScreen(fight_driver::Driver::CentreOf(hand->BtnUnselectCards.Get()));
        driver.Step(5);
        UIPlayerCardV3* attack = nullptr;
        for (UIPlayerCardV3* c : hand->GetAllHandCard())
            if (!attack && c->IsUsable() && c->CardDefine && c->CardDefine->Base.MainType == ECardMainType::Attack) attack = c;
        ASSERT_TRUE(attack) << "an attack card in the hand";
        driver.TapScreen(fight_driver::Driver::CentreOf(attack->gameObject()));
        driver.Step(5);
        ASSERT_EQ(hand->GetAllSelectedCards().size(), 1u);
        ASSERT_TRUE(p->CoreActionPlacableHLZoneCtrl) << "the selected card's zone";
        bool shown = false;
        for (const HighlightTileInfo& info : p->CoreActionPlacableHLZoneCtrl->GetAllInfoInSlices()) {
            driver.PointAt(driver.ScreenOfCell(info.Crdnt));
            driver.Step(2);
            driver.TapScreen(driver.ScreenOfCell(info.Crdnt));
            driver.Step(2);
            if ((shown = panel->TapAgainTip->Line->activeInHierarchy())) break;
        }
        ASSERT_TRUE(shown) << "a first tap on a release cell asks for a second";
        ASSERT_FALSE(hand->GetAllSelectedCards().empty()) << "the first tap only aims";
        const auto ws = Readable(*panel);
        EXPECT_EQ(Faults(ws), "");
        const auto line = std::find_if(ws.begin(), ws.end(), [](const Widget& w) { return w.name == "tap again"; });
        ASSERT_NE(line, ws.end());
        EXPECT_FALSE(TilePads(*panel).empty()) << "the tapped cell's pads show";
        EXPECT_EQ(Covering({*line}, TilePads(*panel)), "");
        EXPECT_EQ(OverPiles({*line}), "");
        shot("fight_fit_tap_again");
    }
    {
        // A tip over a cell at the board's side (the longest, telling a tap out of a card's
        // reach) stays wholly on the screen, however far out the cell lies.
        SCOPED_TRACE("a tip over an edge cell");
        ASSERT_TRUE(panel->TxtTipCtrl);
        eng::Camera* cam = eng::Camera::main();
        Map64Ctrl* map = StageCtrl::Current() ? StageCtrl::Current()->MapCtrl.Get() : nullptr;
        ASSERT_TRUE(cam && map);
        const eng::Rect view = cam->pixelRect();
        for (Crdnt c : {Crdnt{0, 0}, Crdnt{7, 0}, Crdnt{0, 7}, Crdnt{7, 7}}) {
            UITxtTipCtrl::TxtTipParamDefine param(map->GetCenterPosByCrdnt(c),
                                                  eng::Localization::Translate("tip_tapOutOfCardReach"),
                                                  eng::Color::White());
            panel->TxtTipCtrl->PlayTxtOnThingPos(param);
            eng::GameObject* copy = panel->TxtTipCtrl->TipsRoot()->children().back().get();
            auto* txt = copy->GetComponentInChildren<eng::TextMesh>();
            ASSERT_TRUE(txt);
            const eng::Rect w = txt->bounds();
            const eng::Vec3 a = cam->WorldToScreenPoint({w.x, w.y, 0});
            const eng::Vec3 b = cam->WorldToScreenPoint({w.x + w.w, w.y + w.h, 0});
            EXPECT_GE(std::min(a.x, b.x), view.x) << "cell (" << c.x << ", " << c.y << ")";
            EXPECT_LE(std::max(a.x, b.x), view.x + view.w) << "cell (" << c.x << ", " << c.y << ")";
        }
    }
    eng::Display::Close();
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, FightScreenFitTest,
                         ::testing::Values(ScreenSize{720, 1280}, ScreenSize{1280, 720}, ScreenSize{1280, 720, 720, 1280},
                                           ScreenSize{720, 1280, 1280, 720}),
                         [](const auto& info) {
                             const ScreenSize& s = info.param;
                             return (s.fromW ? std::to_string(s.fromW) + "x" + std::to_string(s.fromH) + "_to_" : "") +
                                    std::to_string(s.w) + "x" + std::to_string(s.h);
                         });

}  // namespace
