// What a player sees while playing a chapter-one fight by hand, through the driver's injected
// input: the resource displays follow every point spent, the end-turn button reads in both its
// states, the displays of creatures on neighbouring cells stay apart. The moments are saved to
// build/<preset>/screens to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "engine/services/Localization.h"
#include "engine/ui/Widgets.h"
#include "game/combatants/EnemyDisplays.h"
#include "game/core/GridMapUtils.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateDefine.h"
#include "game/persistence/GameAppData.h"
#include "game/ui_fight/panel/ActorHUDCtrl.h"
#include "game/ui_fight/panel/FightDisplays.h"
#include "game/ui_kit/Bars.h"
#include "support/DrawOrder.h"
#include "support/FightDriver.h"
#include "support/ScreenShot.h"
#include "support/TempDirCase.h"
#include "support/TestCards.h"

namespace {

UIPanelGamePlay* FightPanel() {
    auto* canvas = UIGameCanvas::Existing();
    return canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
}

fight_driver::Options HeroFight(const std::filesystem::path& dir, const std::string& character = "Warrior_Hero",
                                unsigned long long seed = 20261227) {
    fight_driver::Options o;
    o.character = character;
    o.seed = seed;
    o.assets = CG_TEST_ASSETS;
    o.saveDir = dir / "save";
    return o;
}


// ---- the action points (the wizard's mana) and the walk steps ----

using ResourceDisplaysTest = TempDirCase<std::string>;

// Every frame of a whole fight, the action-point display and the walk counter show what the
// player has: a walk or a play changes them in the frame it spends.
TEST_P(ResourceDisplaysTest, TheActionPointsAndTheWalkCounterShowWhatIsLeftInTheFrameItIsSpent) {
    const std::string character = GetParam();
    fight_driver::Options o = HeroFight(dir, character);
    int framesLooked = 0, apChanges = 0, walkChanges = 0, apStale = 0, walkStale = 0;
    int lastAP = -1, lastWalk = -1;
    std::string firstStale;
    bool spentShot = false;
    eng::Ref<StageCtrl> stage;
    o.onFrame = [&] {
        UIPanelGamePlay* panel = FightPanel();
        Player* p = stage ? dynamic_cast<Player*>(stage->PlayerRuntime.Get()) : nullptr;
        if (!panel || !p || !panel->gameObject()->activeInHierarchy() || stage->HasStageEnd() || !p->HasSetStartPos())
            return;
        UIAPDispCtrl* ap = panel->PlayerAPBar.Get();
        ASSERT_TRUE(ap && ap->DotsBar && panel->WalkStepPoint);
        ++framesLooked;
        if (lastAP >= 0 && p->ActionPointCurr != lastAP) ++apChanges;
        if (lastWalk >= 0 && p->walkStepPointRuntime != lastWalk) ++walkChanges;
        const bool spentNow = lastAP > p->ActionPointCurr || lastWalk > p->walkStepPointRuntime;
        lastAP = p->ActionPointCurr;
        lastWalk = p->walkStepPointRuntime;
        const int dots = static_cast<int>(ap->DotsBar->CurrentDots().size());
        const bool apShown = ap->currAmt == p->ActionPointCurr && (p->ActionPointCurr >= ap->ChangeToTxtWhenN ||
                                                                   dots == p->ActionPointCurr);
        const bool walkShown = panel->WalkStepPoint->text == std::to_string(p->walkStepPointRuntime);
        if (!apShown) ++apStale;
        if (!walkShown) ++walkStale;
        if ((!apShown || !walkShown) && firstStale.empty())
            firstStale = "AP " + std::to_string(p->ActionPointCurr) + " shown as " + std::to_string(ap->currAmt) +
                         " with " + std::to_string(dots) + " dots; walk " + std::to_string(p->walkStepPointRuntime) +
                         " shown as " + panel->WalkStepPoint->text;
        // The first point spent, as the player sees it at once.
        if (spentNow && !spentShot && character == "Warrior_Hero") spentShot = Shot("points_spent.png");
    };
    fight_driver::Driver driver(o);
    std::string why;
    ASSERT_TRUE(driver.Start(why)) << why;
    stage = driver.Stage();
    const fight_driver::Report r = driver.Play();
    SCOPED_TRACE(character + ": " + r.Describe());
    EXPECT_TRUE(r.faults.empty());
    EXPECT_GT(framesLooked, 100);
    EXPECT_GT(apChanges, 0) << "the fight spent or gained points";
    EXPECT_EQ(apStale, 0) << firstStale;
    EXPECT_EQ(walkStale, 0) << firstStale;
    if (character == "Warrior_Hero") {
        EXPECT_GT(walkChanges, 0) << "the hero walked";
        EXPECT_TRUE(spentShot);
    }
}

INSTANTIATE_TEST_SUITE_P(AWarriorAndAWizard, ResourceDisplaysTest,
                         ::testing::Values(std::string("Warrior_Hero"), std::string("Wizard_Normal")),
                         [](const auto& info) { return info.param; });

// ---- the end-turn button ----

// The names of what is drawn over the button, inside its rectangle.
std::vector<std::string> DrawnOver(eng::GameObject* button) {
    eng::GameObject* root = button;
    while (root->parent()) root = root->parent();
    return ::DrawnOver(button, root);
}

// The contrast of two opaque colours, as the readability guidelines measure it: 1 to 21.
float Contrast(eng::Color a, eng::Color b) {
    auto lum = [](eng::Color c) {
        auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
    };
    const float la = lum(a), lb = lum(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

eng::Color Tinted(const eng::Graphic& g) {
    const eng::Color t = g.stateTint();
    return {g.color.r * t.r, g.color.g * t.g, g.color.b * t.b, g.color.a * t.a};
}

using EndTurnButtonTest = TempDirCase<std::string>;

// The end-round button in either configured form: its label and its key F read over its own
// background, with nothing drawn over it, while the round can be ended and while it cannot; F
// ends the round.
TEST_P(EndTurnButtonTest, ItsLabelAndItsKeyReadInBothStatesAndFEndsTheRound) {
    const std::string type = GetParam();
    fight_driver::Driver driver(HeroFight(dir));
    std::string why;
    ASSERT_TRUE(driver.Start(why)) << why;
    driver.Play(true);
    UIPanelGamePlay* panel = FightPanel();
    Player* p = driver.ThePlayer();
    ASSERT_TRUE(panel && p);
    GameAppData::Instance()->SaveSysConfig(GameAppData::ESysConfig::SysConf_EndTurnBtnType, type);
    panel->RefreshEndTurnBtnType();
    driver.Step(2);
    eng::GameObject* btn = type == "longpress" ? panel->BtnEndPlayerRoundLongpress->gameObject()
                                               : panel->BtnEndPlayerRound->gameObject();
    ASSERT_TRUE(btn->activeInHierarchy());
    auto usable = [&] {
        return type == "longpress" ? panel->BtnEndPlayerRoundLongpress->Usable : panel->BtnEndPlayerRound->interactable;
    };
    auto* bg = btn->GetComponent<eng::Image>();
    auto* label = btn->FindComponent<eng::Text>("Txt");
    auto* key = btn->FindComponent<eng::Text>("TxtKey");
    ASSERT_TRUE(bg && label) << type;
    EXPECT_TRUE(key) << type << ": the button shows its key";
    std::vector<eng::Text*> texts{label};
    if (key) texts.push_back(key);
    auto reads = [&](const char* state) {
        SCOPED_TRACE(type + ", " + state);
        EXPECT_EQ(label->text, eng::Localization::Translate("ui_btn_endRound"));
        if (key) {
            EXPECT_EQ(key->text, "F");
        }
        for (eng::Text* t : texts) {
            EXPECT_TRUE(Drawn(*t)) << t->gameObject()->name();
            EXPECT_GE(DrawnAlpha(*t), 0.99f) << t->gameObject()->name();
            // Large text over an opaque background.
            EXPECT_GE(DrawnAlpha(*bg), 0.99f);
            EXPECT_GE(Contrast(t->color, Tinted(*bg)), 3.0f) << t->gameObject()->name();
        }
        const auto over = DrawnOver(btn);
        EXPECT_TRUE(over.empty()) << over.size() << " drawn over it, the first " << (over.empty() ? "" : over.front());
    };
    EXPECT_TRUE(usable());
    reads("the player's step");
    const eng::Color usableLook = Tinted(*bg);
    if (type == "longpress") Shot("end_turn_longpress.png");

    driver.Key(eng::KeyCode::F);
    EXPECT_TRUE(p->HasEndMyTurn()) << "F ends the round without a long press";
    eng::Ref<StageCtrl> stage(driver.Stage());
    for (int i = 0; i < 120 && stage && stage->RoundCtrl->CurrentStepName() == "FTRoundStepPlayerStep"; ++i)
        driver.Step();
    ASSERT_TRUE(stage);
    ASSERT_NE(stage->RoundCtrl->CurrentStepName(), "FTRoundStepPlayerStep");
    driver.Step(2);
    EXPECT_FALSE(usable());
    reads("the enemies' step");
    const eng::Color waitingLook = Tinted(*bg);
    EXPECT_NE(waitingLook, usableLook) << "the button shows that the round cannot be ended now";
    if (type == "click") Shot("end_turn_enemy_step.png");

    // Every shipped language's label fits the button.
    const std::string before = eng::Localization::CurrentLanguage();
    for (const std::string& language : eng::Localization::Languages()) {
        ASSERT_TRUE(eng::Localization::SetCurrentLanguage(language));
        driver.Step();
        EXPECT_LE(label->preferredSize().x, eng::RectTransform::Of(label->gameObject())->sizeDelta.x)
            << language << ": " << label->text;
    }
    eng::Localization::SetCurrentLanguage(before);
}

INSTANTIATE_TEST_SUITE_P(BothForms, EndTurnButtonTest, ::testing::Values(std::string("click"), std::string("longpress")),
                         [](const auto& info) { return info.param; });

}  // namespace

// ---- the displays of creatures on neighbouring cells ----

namespace {

// What a display draws for a creature standing by: its HP bar and number, its plan, its state
// icon and its defence (the hover's previews come and go with the pointer).
std::vector<std::pair<std::string, eng::Rect>> DrawnParts(ActorHUDCtrl& hud) {
    std::vector<std::pair<std::string, eng::Rect>> out;
    auto preview = [&hud](eng::GameObject* go) {
        return IsUnder(go, hud.HPPreviewGO.Get()) || IsUnder(go, hud.DefensePreviewGO.Get()) ||
               IsUnder(go, hud.GODeathTip.Get());
    };
    for (auto* r : hud.gameObject()->GetComponentsInChildren<eng::Renderer>(false)) {
        if (!r->gameObject()->activeInHierarchy() || preview(r->gameObject())) continue;
        if (auto* t = dynamic_cast<eng::TextMesh*>(r); t && t->text.empty()) continue;
        if (auto* sr = dynamic_cast<eng::SpriteRenderer*>(r); sr && !sr->sprite) continue;
        out.push_back({r->gameObject()->name(), r->bounds()});
    }
    return out;
}

std::string Overlaps(ActorHUDCtrl& a, ActorHUDCtrl& b) {
    std::string out;
    for (const auto& [na, ra] : DrawnParts(a))
        for (const auto& [nb, rb] : DrawnParts(b))
            if (ra.x < rb.x + rb.w && rb.x < ra.x + ra.w && ra.y < rb.y + rb.h && rb.y < ra.y + ra.h)
                out += " " + na + "/" + nb;
    return out;
}

// The head rows (HP bar and number, plan, my-turn tip) of two displays: apart by at least
// kRowsApart world units (about 7 pixels on the phone's screen), so that they never read as one
// column, and each still over its own creature (its centre within the body's half width).
constexpr float kRowsApart = 0.1f;
constexpr float kOverItsCreature = 0.4f;

eng::Rect HeadRowDrawn(ActorHUDCtrl& hud) {
    eng::Rect out{};
    bool any = false;
    for (auto* r : hud.HeadRow->GetComponentsInChildren<eng::Renderer>(false)) {
        if (!r->gameObject()->activeInHierarchy()) continue;
        if (auto* t = dynamic_cast<eng::TextMesh*>(r); t && t->text.empty()) continue;
        if (auto* sr = dynamic_cast<eng::SpriteRenderer*>(r); sr && !sr->sprite) continue;
        const eng::Rect b = r->bounds();
        if (!any) out = b;
        const float x1 = std::max(out.x + out.w, b.x + b.w), y1 = std::max(out.y + out.h, b.y + b.h);
        out.x = std::min(out.x, b.x);
        out.y = std::min(out.y, b.y);
        out.w = x1 - out.x;
        out.h = y1 - out.y;
        any = true;
    }
    return out;
}

std::string RowsPileUp(ActorHUDCtrl& a, ActorHUDCtrl& b) {
    const eng::Rect ra = HeadRowDrawn(a), rb = HeadRowDrawn(b);
    const float gx = std::max(rb.x - (ra.x + ra.w), ra.x - (rb.x + rb.w));
    const float gy = std::max(rb.y - (ra.y + ra.h), ra.y - (rb.y + rb.h));
    std::string out;
    // Moved apart to the clearance itself, give or take rounding.
    constexpr float kRounding = 1e-3f;
    if (gx < kRowsApart - kRounding && gy < kRowsApart - kRounding)
        out += " the rows are " + std::to_string(std::max(gx, gy)) + " apart";
    for (ActorHUDCtrl* h : {&a, &b}) {
        const eng::Rect r = h == &a ? ra : rb;
        const float off = r.x + r.w / 2 - h->Owner->transform().position().x;
        if (std::fabs(off) > kOverItsCreature) out += " a row stands " + std::to_string(off) + " off its creature";
    }
    return out;
}

std::shared_ptr<HoldingState> ShownState() {
    auto hs = std::make_shared<HoldingState>();
    hs->Define = std::make_shared<HoldingStateDefine>();
    hs->Define->InfoBase.NameKey = "hs_actBuff_anger";
    hs->Define->InfoBase.IconDir = "HSIcons/ActBuffDebuff/";
    hs->Define->InfoBase.ShouldShowIcon = true;
    hs->Define->InfoEffectValue.AlwaysShowOnHead = true;
    hs->RuntimeEffectValue = 3;
    return hs;
}

using CreatureDisplaysTest = TempDirCase<int>;

// The fight started and at the player's step: its two enemies, none when it did not come to it.
std::vector<Enemy*> TwoEnemiesInPlay(fight_driver::Driver& driver) {
    std::string why;
    if (!driver.Start(why)) {
        ADD_FAILURE() << why;
        return {};
    }
    driver.Play(true);
    StageCtrl* stage = driver.Stage();
    if (!stage || !stage->MapCtrl) return {};
    return stage->GetAllEnemies(true);
}

// The hero's first fight (seed 20261232) stands two skeletons on diagonal neighbours, straight in line on the
// screen. Their displays, on every quarter turn of the board, and those of two creatures on any
// two neighbouring cells, keep apart: HP bars and numbers, plans, state icons and defence, and
// the head rows far enough apart to tell whose is whose.
TEST_F(CreatureDisplaysTest, TheDisplaysOfCreaturesOnNeighbouringCellsDoNotPileUp) {
    fight_driver::Driver driver(HeroFight(dir, "Warrior_Hero", 20261232));
    const auto enemies = TwoEnemiesInPlay(driver);
    ASSERT_EQ(enemies.size(), 2u);
    StageCtrl* stage = driver.Stage();
    Enemy* a = enemies[0];
    Enemy* b = enemies[1];
    ASSERT_EQ(std::abs(a->Crdnt.x - b->Crdnt.x) + std::abs(a->Crdnt.y - b->Crdnt.y), 2) << "diagonal neighbours";
    ASSERT_TRUE(a->ActorHUD && b->ActorHUD);
    ASSERT_TRUE(a->ActorHUD->IsPropShown() && b->ActorHUD->IsPropShown()) << "the player's step shows the HP";

    // As the fight stands: the planned strikes and the HP, on each quarter turn of the board
    // (the rotate button tapped), which sets the two straight in line on screen, or side by side.
    UIPanelGamePlay* panel = FightPanel();
    ASSERT_TRUE(panel && panel->BtnRotateClockwise);
    for (int turn = 0; turn < 4; ++turn) {
        SCOPED_TRACE("quarter turns: " + std::to_string(turn));
        driver.Step(2);
        EXPECT_EQ(Overlaps(*a->ActorHUD, *b->ActorHUD), "");
        EXPECT_EQ(RowsPileUp(*a->ActorHUD, *b->ActorHUD), "");
        EXPECT_TRUE(Shot("neighbour_displays_turn" + std::to_string(turn) + ".png"));
        const Crdnt before = a->Crdnt;
        driver.TapScreen(fight_driver::Driver::CentreOf(panel->BtnRotateClockwise->gameObject()));
        driver.Step(2);
        ASSERT_NE(a->Crdnt, before) << "a tap on the rotate button turns the board";
    }

    // With the most a display shows: a two-digit plan, a state with its value, defence.
    for (Enemy* e : {a, b}) {
        EnemyDisplays::Get().SetEnemyPlan(e, AttackCard(12), true);  // a two-digit plan
        e->ActorHUD->HoldingStateHUD->ReceiveHSChangeNTF(ShownState(), HoldingStateMgr::EStateOp::NewState);
        e->DefenseVal = 5;
        e->TriggerSomePropChangeEvent();
    }
    driver.Step(30);  // the new state's icon pops in from a larger scale
    EXPECT_EQ(a->ActorHUD->EnemyPlan->TxtVal->text, "12");
    EXPECT_TRUE(a->ActorHUD->DefenseValGO->activeInHierarchy());
    EXPECT_TRUE(a->ActorHUD->HoldingStateHUD->gameObject()->activeInHierarchy());
    EXPECT_EQ(Overlaps(*a->ActorHUD, *b->ActorHUD), "") << "as they stand";
    EXPECT_EQ(RowsPileUp(*a->ActorHUD, *b->ActorHUD), "") << "as they stand";

    // B in turn on each neighbouring cell of A (only its body moves, which its display follows).
    Map64Ctrl* map = stage->MapCtrl.Get();
    const eng::Vec3 home = b->transform().position();
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const Crdnt at{a->Crdnt.x + dx, a->Crdnt.y + dy};
            if ((dx == 0 && dy == 0) || !GridMapUtils::IsInMap(at)) continue;
            b->transform().SetPosition(map->GetPosOnTile(at, false));
            driver.Step();
            EXPECT_EQ(Overlaps(*a->ActorHUD, *b->ActorHUD), "") << "B at (" << dx << "," << dy << ") from A";
            EXPECT_EQ(RowsPileUp(*a->ActorHUD, *b->ActorHUD), "") << "B at (" << dx << "," << dy << ") from A";
        }
    b->transform().SetPosition(home);
    driver.Step();
    EXPECT_TRUE(Shot("neighbour_displays_full.png"));
}

// Three creatures on cells next to each other (the two skeletons and the hero of that fight,
// their bodies set on the cluster's cells): every two head rows keep apart and over their own
// creatures, however the cluster lies: a line straight back from the screen or across it, a
// corner, a bent row, a row along the board.
TEST_F(CreatureDisplaysTest, TheDisplaysOfACreatureClusterDoNotPileUp) {
    fight_driver::Driver driver(HeroFight(dir, "Warrior_Hero", 20261232));
    const auto enemies = TwoEnemiesInPlay(driver);
    ASSERT_EQ(enemies.size(), 2u);
    StageCtrl* stage = driver.Stage();
    Player* hero = driver.ThePlayer();
    ASSERT_TRUE(hero && hero->ActorHUD);
    std::vector<OFTCanBeHit*> bodies{enemies[0], enemies[1], hero};
    for (OFTCanBeHit* c : bodies) {
        ASSERT_TRUE(c->ActorHUD);
        ASSERT_TRUE(c->ActorHUD->IsPropShown()) << "the player's step shows the HP";
    }
    for (Enemy* e : enemies) EnemyDisplays::Get().SetEnemyPlan(e, AttackCard(12), true);  // two-digit plans
    driver.Step(2);
    Map64Ctrl* map = stage->MapCtrl.Get();
    std::vector<eng::Vec3> homes;
    for (OFTCanBeHit* c : bodies) homes.push_back(c->transform().position());
    const Crdnt at{3, 3};
    const struct {
        const char* name;
        std::vector<Crdnt> cells;
    } clusters[] = {
        {"a line straight back", {{0, 0}, {1, 1}, {2, 2}}},
        {"a line across", {{0, 2}, {1, 1}, {2, 0}}},
        {"a corner", {{0, 0}, {1, 0}, {1, 1}}},
        {"another corner", {{0, 0}, {0, 1}, {1, 1}}},
        {"a bent row", {{0, 0}, {1, 0}, {0, 1}}},
        {"a row along the board", {{0, 0}, {1, 0}, {2, 0}}},
    };
    for (const auto& cl : clusters) {
        SCOPED_TRACE(cl.name);
        for (size_t i = 0; i < bodies.size(); ++i)
            bodies[i]->transform().SetPosition(map->GetPosOnTile({at.x + cl.cells[i].x, at.y + cl.cells[i].y}, false));
        driver.Step(2);
        for (size_t i = 0; i < bodies.size(); ++i)
            for (size_t j = i + 1; j < bodies.size(); ++j)
                EXPECT_EQ(RowsPileUp(*bodies[i]->ActorHUD, *bodies[j]->ActorHUD), "")
                    << "creatures " << i << " and " << j;
    }
    // The three in the line straight back, drawn.
    for (size_t i = 0; i < bodies.size(); ++i)
        bodies[i]->transform().SetPosition(map->GetPosOnTile({at.x + int(i), at.y + int(i)}, false));
    driver.Step(2);
    EXPECT_TRUE(Shot("cluster_displays.png"));
    for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->transform().SetPosition(homes[i]);
    driver.Step();
}

}  // namespace

// ---- what the board lights up: the start cells, the walk range, a card's zone and release ----

namespace {

// How far a highlighted cell's drawn colour must move off the bare floor's to be seen at a
// glance (the distance of two colours in RGB, 0 to about 1.7).
constexpr float kSeenAtAGlance = 0.3f;

float Distance(eng::Color a, eng::Color b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

eng::Vec2 ScreenOfWorld(eng::Vec2 w) {
    const eng::Vec3 s = eng::Camera::main()->WorldToScreenPoint(w);
    return {s.x, s.y};
}

// The zone's slices, each drawn at its cell's stand position, and the cells they light.
std::vector<Crdnt> DrawnCells(HSV3ZoneCtrl& zone, const Map64Ctrl& map) {
    std::vector<Crdnt> cells;
    for (const auto& s : zone.HLSlices) {
        if (!s || !s->Info) continue;
        EXPECT_TRUE(s->gameObject()->activeInHierarchy()) << s->gameObject()->name();
        const eng::Vec2 at = map.GetPosOnTile(s->Info->Crdnt, false);
        const eng::Vec3 pos = s->transform().position();
        EXPECT_NEAR(pos.x, at.x, 1e-3f) << s->Info->SliceName;
        EXPECT_NEAR(pos.y, at.y, 1e-3f) << s->Info->SliceName;
        cells.push_back(s->Info->Crdnt);
    }
    return cells;
}

// The share of the zone's cells that read over the floor on the 720x1280 screen: at some of five
// points of the cell's face (its middle and near its four corners, so that a creature standing
// on the cell leaves some of them in view) the colour moves by at least kSeenAtAGlance when the
// zone, and the zones it lies over, are taken away. What stands in front of a cell counts
// against it, so no zone reaches 1 on a wooded board.
float ShareSeen(HSV3ZoneCtrl& zone, const Map64Ctrl& map, std::vector<HSV3ZoneCtrl*> under = {}) {
    const eng::Vec2 offsets[] = {{0, 0}, {-0.36f, 0}, {0.36f, 0}, {0, -0.17f}, {0, 0.17f}};
    std::vector<std::vector<eng::Vec2>> points;
    for (Crdnt c : DrawnCells(zone, map)) {
        const eng::Vec2 face = map.GetPosOnTile(c, false);
        points.emplace_back();
        for (eng::Vec2 o : offsets) points.back().push_back(ScreenOfWorld(face + o));
    }
    if (points.empty() || !eng::Display::Open({true, 720, 1280, "cardgrid"})) return 0;
    auto read = [&points] {
        eng::Display::RenderNow();
        std::vector<std::vector<eng::Color>> out;
        for (const auto& cell : points) {
            out.emplace_back();
            for (eng::Vec2 p : cell) out.back().push_back(eng::Display::ReadPixel(int(p.x), int(p.y)));
        }
        return out;
    };
    const auto lit = read();
    under.push_back(&zone);
    for (HSV3ZoneCtrl* z : under) z->gameObject()->SetActive(false);
    const auto bare = read();
    for (HSV3ZoneCtrl* z : under) z->gameObject()->SetActive(true);
    eng::Display::Close();
    int seen = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        bool any = false;
        for (size_t k = 0; k < points[i].size(); ++k) any = any || Distance(lit[i][k], bare[i][k]) >= kSeenAtAGlance;
        seen += any;
    }
    return float(seen) / float(points.size());
}

// The fight opened and its start cells lit, the stage at rest; none when it did not come to it.
Player* OpenAtStartCells(fight_driver::Driver& driver) {
    std::string why;
    if (!driver.Start(why)) {
        ADD_FAILURE() << why;
        return nullptr;
    }
    Player* p = nullptr;
    for (int i = 0; i < 600 && !(p && p->startPosPlaceHLSCtrl && driver.Idle()); ++i) {
        driver.Step();
        p = driver.ThePlayer();
    }
    if (p && p->startPosPlaceHLSCtrl) driver.Step(10);
    return p && p->startPosPlaceHLSCtrl ? p : nullptr;
}

bool Shown(const eng::Ref<eng::GameObject>& go) { return go && go->activeInHierarchy(); }
bool TipShown(UIPanelGamePlay& panel) { return panel.TapAgainTip && Shown(panel.TapAgainTip->Line); }

std::string TextOf(eng::GameObject* line) {
    auto* t = line->FindComponent<eng::Text>("Txt");
    return t ? t->text : std::string();
}

// Every shipped language has the key's line, and it fits its box.
void ReadsInEveryLanguage(eng::GameObject* line, const std::string& key, fight_driver::Driver& driver) {
    auto* t = line->FindComponent<eng::Text>("Txt");
    ASSERT_TRUE(t);
    const std::string before = eng::Localization::CurrentLanguage();
    for (const std::string& language : eng::Localization::Languages()) {
        ASSERT_TRUE(eng::Localization::SetCurrentLanguage(language));
        driver.Step();
        EXPECT_NE(t->text, key) << language;
        EXPECT_FALSE(t->text.empty()) << language;
        EXPECT_LE(t->preferredSize().x, eng::RectTransform::Of(t->gameObject())->sizeDelta.x) << language << ": "
                                                                                             << t->text;
    }
    eng::Localization::SetCurrentLanguage(before);
    driver.Step();
}

using HighlightZonesTest = TempDirCase<int>;

// At the fight's start the hero waits beside the board, wholly on the screen; a prompt asks for
// the start cell, and the start cells (every border cell he can enter) light up so that they
// read over the floor. A tap on one lands him there and takes prompt and cells away.
TEST_F(HighlightZonesTest, TheStartCellsLightUpAPromptAsksForOneAndATapLandsTheHero) {
    fight_driver::Driver driver(HeroFight(dir));
    Player* p = OpenAtStartCells(driver);
    ASSERT_TRUE(p);
    Map64Ctrl* map = driver.Stage()->MapCtrl.Get();
    UIPanelGamePlay* panel = FightPanel();
    ASSERT_TRUE(map && panel);

    // The hero: every drawn pixel on the screen and none over a cell of the board.
    eng::SpriteRenderer* sr = p->SR.Get();
    ASSERT_TRUE(sr && sr->sprite);
    const eng::Rect b = sr->bounds();
    int drawn = 0, onBoard = 0, offScreen = 0;
    for (float x = b.x; x <= b.x + b.w; x += b.w / 20)
        for (float y = b.y; y <= b.y + b.h; y += b.h / 20) {
            if (!sr->ShowsPixelAt({x, y})) continue;
            ++drawn;
            onBoard += map->GetFloorGOByCrdnt(map->GetFloorCrdntByPos({x, y})) != nullptr;
            const eng::Vec2 s = ScreenOfWorld({x, y});
            offScreen += s.x < 0 || s.x > 720 || s.y < 0 || s.y > 1280;
        }
    EXPECT_GT(drawn, 20);
    EXPECT_EQ(offScreen, 0) << "of " << drawn << " drawn points of the hero";
    EXPECT_EQ(onBoard, 0) << "of " << drawn << " drawn points of the hero";

    // The prompt.
    ASSERT_TRUE(Shown(panel->StartCellPrompt));
    EXPECT_EQ(TextOf(panel->StartCellPrompt.Get()), eng::Localization::Translate("ui_tips_chooseStartCell"));
    ReadsInEveryLanguage(panel->StartCellPrompt.Get(), "ui_tips_chooseStartCell", driver);
    // No End turn button before there is a turn to end.
    auto endTurnShown = [&] {
        return (panel->BtnEndPlayerRound && panel->BtnEndPlayerRound->gameObject()->activeInHierarchy()) ||
               (panel->BtnEndPlayerRoundLongpress && panel->BtnEndPlayerRoundLongpress->gameObject()->activeInHierarchy());
    };
    EXPECT_FALSE(endTurnShown());

    // The start cells, where they are drawn, and how they read.
    std::set<std::pair<int, int>> want, lit;
    for (Crdnt c : GridMapUtils::GetMapBorderCrdnts())
        if (map->CanStepInto(c)) want.insert({c.x, c.y});
    for (Crdnt c : DrawnCells(*p->startPosPlaceHLSCtrl, *map)) lit.insert({c.x, c.y});
    EXPECT_EQ(lit, want);
    EXPECT_GE(ShareSeen(*p->startPosPlaceHLSCtrl, *map), 0.75f);
    EXPECT_TRUE(Shot("start_cells.png"));

    // A tap on one of them: the hero lands there, and prompt and cells go.
    const Crdnt to = p->startPosPlaceHLSCtrl->HLSlices[p->startPosPlaceHLSCtrl->HLSlices.size() / 2]->Info->Crdnt;
    driver.TapScreen(driver.ScreenOfCell(to));
    driver.WaitIdle();
    driver.Step(10);
    EXPECT_TRUE(p->HasSetStartPos());
    EXPECT_EQ(p->Crdnt, to);
    EXPECT_FALSE(p->startPosPlaceHLSCtrl);
    EXPECT_FALSE(Shown(panel->StartCellPrompt));
    for (int i = 0; i < 600 && !endTurnShown(); ++i) driver.Step();
    EXPECT_TRUE(endTurnShown());
}

// In the player's turn the walk range, a selected card's placeable zone and the release preview
// under the pointer read over the floor. The first tap on a release cell keeps the card and
// says that a second tap plays it; the second plays it and the tip goes; so does an unselect.
TEST_F(HighlightZonesTest, ZonesReadOverTheFloorAndTheTipTellsThatTheSecondTapPlays) {
    fight_driver::Driver driver(HeroFight(dir, "Warrior_Hero", 20261235));
    // The start cell a tap away from an enemy, so that a strike has a target.
    Player* p = OpenAtStartCells(driver);
    ASSERT_TRUE(p);
    auto enemyDistance = [&driver](Crdnt c) {
        int best = 100;
        for (Enemy* e : driver.Stage()->GetAllEnemies(true))
            best = std::min(best, std::abs(e->Crdnt.x - c.x) + std::abs(e->Crdnt.y - c.y));
        return best;
    };
    Crdnt start = p->startPosPlaceHLSCtrl->HLSlices.front()->Info->Crdnt;
    for (const HighlightTileInfo& info : p->startPosPlaceHLSCtrl->GetAllInfoInSlices())
        if (enemyDistance(info.Crdnt) < enemyDistance(start)) start = info.Crdnt;
    ASSERT_EQ(enemyDistance(start), 1);
    driver.TapScreen(driver.ScreenOfCell(start));
    driver.Play(true);
    UIPanelGamePlay* panel = FightPanel();
    UICardPlayCtrlV3* hand = driver.Hand();
    ASSERT_TRUE(p && panel && hand);
    Map64Ctrl* map = driver.Stage()->MapCtrl.Get();
    // The board turned half round by its button, to bring the hero from the far corner to the front.
    for (int turn = 0; turn < 2; ++turn) {
        driver.TapScreen(driver.CentreOf(panel->BtnRotateClockwise->gameObject()));
        driver.WaitIdle();
        driver.Step(30);
    }
    EXPECT_FALSE(TipShown(*panel));

    ASSERT_TRUE(p->WalkableHLZoneCtrl);
    EXPECT_GE(ShareSeen(*p->WalkableHLZoneCtrl, *map), 0.75f) << "the walk range";

    // An attack card selected by a tap, and a cell of its zone whose release preview holds it.
    auto attackCard = [&]() -> UIPlayerCardV3* {
        for (UIPlayerCardV3* c : hand->GetAllHandCardSeq())
            if (c && c->IsUsable() && c->CardDefine && c->CardDefine->Base.MainType == ECardMainType::Attack)
                return c;
        return nullptr;
    };
    auto selectAndAim = [&](UIPlayerCardV3* card, Crdnt& at) {
        driver.TapScreen(driver.CentreOf(card->gameObject()));
        ASSERT_EQ(hand->GetAllSelectedCards().size(), 1u);
        ASSERT_TRUE(p->CoreActionPlacableHLZoneCtrl);
        for (const HighlightTileInfo& info : p->CoreActionPlacableHLZoneCtrl->GetAllInfoInSlices()) {
            if (info.Crdnt == map->GetLastClickCrdnt() || !map->GetOnFloorThingTypeHere<Enemy>(info.Crdnt)) continue;
            driver.PointAt(driver.ScreenOfCell(info.Crdnt));
            HSV3ZoneCtrl* release = p->CoreActionExecutableHLZoneCtrl.Get();
            HighlightSliceV3* s = release ? release->GetHLSliceByCrdnt(info.Crdnt) : nullptr;
            if (s && s->Info->SliceName == "AttRelease") {
                at = info.Crdnt;
                return;
            }
        }
        FAIL() << "no enemy in the zone holds its release";
    };
    UIPlayerCardV3* card = attackCard();
    ASSERT_TRUE(card);
    Crdnt at{-1, -1};
    selectAndAim(card, at);
    ASSERT_TRUE(GridMapUtils::IsInMap(at));
    EXPECT_GE(ShareSeen(*p->CoreActionPlacableHLZoneCtrl, *map, {p->CoreActionExecutableHLZoneCtrl.Get()}), 0.75f)
        << "the card's zone";
    EXPECT_FALSE(TipShown(*panel)) << "before the first tap";

    const size_t handBefore = hand->GetAllHandCard().size();
    driver.TapScreen(driver.ScreenOfCell(at));
    driver.Step();
    EXPECT_EQ(hand->GetAllSelectedCards().size(), 1u) << "the first tap only aims";
    ASSERT_TRUE(p->CoreActionExecutableHLZoneCtrl);
    EXPECT_TRUE(TipShown(*panel)) << "after the first tap";
    EXPECT_EQ(TextOf(panel->TapAgainTip->Line.Get()), eng::Localization::Translate("ui_tips_tapAgainToPlay"));
    EXPECT_GE(ShareSeen(*p->CoreActionExecutableHLZoneCtrl, *map, {p->CoreActionPlacableHLZoneCtrl.Get()}), 1.0f)
        << "the release preview";
    EXPECT_TRUE(Shot("card_zone_release_preview.png"));
    ReadsInEveryLanguage(panel->TapAgainTip->Line.Get(), "ui_tips_tapAgainToPlay", driver);

    driver.TapScreen(driver.ScreenOfCell(at));
    // The cards fly to the board before they run.
    for (int i = 0; i < 120 && p->CoreActionPlacableHLZoneCtrl; ++i) driver.Step();
    driver.WaitIdle();
    driver.Step(5);
    EXPECT_LT(hand->GetAllHandCard().size(), handBefore) << "the second tap played the card";
    EXPECT_FALSE(p->CoreActionPlacableHLZoneCtrl);
    EXPECT_FALSE(TipShown(*panel)) << "after the play";

    // Aimed once again, then unselected by the hand's button: the tip goes with the selection.
    card = attackCard();
    ASSERT_TRUE(card);
    selectAndAim(card, at);
    driver.TapScreen(driver.ScreenOfCell(at));
    driver.Step();
    ASSERT_TRUE(TipShown(*panel));
    ASSERT_TRUE(Shown(hand->BtnUnselectCards));
    driver.TapScreen(driver.CentreOf(hand->BtnUnselectCards.Get()));
    driver.Step();
    EXPECT_TRUE(hand->GetAllSelectedCards().empty());
    EXPECT_FALSE(TipShown(*panel)) << "after the unselect";
}

}  // namespace
