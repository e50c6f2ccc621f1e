// A tap on a creature's drawn body while cards are chosen means the creature, not the lit cell
// its body covers: with the hero's strike chosen, an enemy standing in front of a lit cell, out
// of the strike's reach, is tapped where its body covers that cell; nothing plays, the cell
// behind is not struck, and a tip says the tap was out of the card's reach.
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/services/Localization.h"
#include "game/cards/CardBackpackV3.h"
#include "game/map/Map64Ctrl.h"
#include "game/run/GameSessionData.h"
#include "game/ui_fight/ShippedCardsInFight.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/panel/FloatingTips.h"
#include "support/CellPoint.h"
#include "support/UiClicks.h"

namespace {

class BodyTapInFightTest : public ShippedCardsInFightTest {};

TEST_F(BodyTapInFightTest, ATapOnABodyOutOfReachPlaysNothingAndSaysWhy) {
    for (int i = 0; i < 6; ++i) sess->CardBackpack->AddNewCard(loader->GetCardDefineByKey("pc_c1_attMid", true));
    ASSERT_NO_FATAL_FAILURE(StartAs("Warrior", "Warrior_Hero"));
    Map64Ctrl* map = stage->MapCtrl.Get();
    auto enemies = stage->GetAllEnemies(true);
    ASSERT_FALSE(enemies.empty());
    Enemy* enemy = enemies.front();
    auto free = [&](Crdnt c) {
        if (!map->GetFloorGOByCrdnt(c) || !map->CanStepInto(c)) return false;
        Map64Ctrl::OFTList* l = map->GetOnFloorThingsByCrdnt(c);
        return !l || l->empty() || (l->size() == 1 && (l->front() == player || l->front() == enemy));
    };
    // The player's cross neighbour `lit` and, in front of it on the screen, the enemy's cell,
    // which the strike does not reach.
    std::optional<Crdnt> at, lit, front;
    for (int x = 2; x < 8 && !at; ++x)
        for (int y = 1; y < 8 && !at; ++y) {
            const Crdnt p{x, y}, l{x - 1, y}, e{x - 2, y - 1};
            if (free(p) && free(l) && free(e)) at = p, lit = l, front = e;
        }
    ASSERT_TRUE(at) << "no free corner on the board";
    map->TransPlayer(*at);
    map->TransOnFloorThing(enemy, *front);
    // The fixture's enemy is drawn as a body a cell tall standing on its feet.
    if (!enemy->SR) {
        eng::GameObject* body = eng::GameObject::Create("Body", enemy->gameObject());
        body->transform().SetLocalPosition({0, 0.6f});
        auto* sr = body->AddComponent<eng::SpriteRenderer>();
        sr->sprite = eng::Sprite::Solid(16, 16, eng::Color::White());
        sr->sprite->SetPixelsPerUnit(16);
        enemy->SR = sr;
    }
    eng::Engine::Step();
    UIPlayerCardV3* strike = Widget("pc_c1_attMid");
    ASSERT_TRUE(strike);
    ASSERT_TRUE(StepUntil([&] { return strike->IsUsable(); }));
    strike->RunTapEvent();
    ASSERT_TRUE(player->CoreActionPlacableHLZoneCtrl);
    ASSERT_TRUE(player->CoreActionPlacableHLZoneCtrl->GetHLSliceByCrdnt(*lit)) << "the strike lights the cell";
    ASSERT_FALSE(player->CoreActionPlacableHLZoneCtrl->GetHLSliceByCrdnt(*front)) << "but not the enemy's";

    // A point of the lit cell's face that the enemy's body covers.
    eng::Camera* cam = eng::Camera::main();
    std::optional<eng::Vec2> screen;
    const eng::Vec2 centre = ScreenOfCell(map, *lit);
    for (float dy = -12; dy <= 12 && !screen; dy += 3)
        for (float dx = -24; dx <= 24 && !screen; dx += 3) {
            const eng::Vec3 w = cam->ScreenToWorldPoint({centre.x + dx, centre.y + dy, 0});
            if (map->GetFloorCrdntByPos({w.x, w.y}) == *lit && enemy->SR->ShowsPixelAt({w.x, w.y}) &&
                w.y >= enemy->transform().position().y)
                screen = eng::Vec2{centre.x + dx, centre.y + dy};
        }
    ASSERT_TRUE(screen) << "the enemy's body covers no point of the lit cell";
    const eng::Vec3 w = cam->ScreenToWorldPoint({screen->x, screen->y, 0});
    EXPECT_EQ(map->GetPointedCrdnt({w.x, w.y}), *front) << "the body means its creature";

    const int hp = enemy->HPCurr;
    MouseClickAt(*screen);
    MouseClickAt(*screen);
    for (int i = 0; i < 30; ++i) eng::Engine::Step();
    EXPECT_TRUE(player->CoreActionPlacableHLZoneCtrl) << "the strike is still chosen: nothing played";
    EXPECT_EQ(enemy->HPCurr, hp);
    bool told = false;
    for (auto& c : panel->TxtTipCtrl->TipsRoot()->children())
        if (auto* t = c->GetComponentInChildren<eng::TextMesh>())
            told = told || t->text == eng::Localization::Translate("tip_tapOutOfCardReach");
    EXPECT_TRUE(told) << "a tip says the tap was out of the card's reach";
    EXPECT_NE(eng::Localization::Translate("tip_tapOutOfCardReach"), "tip_tapOutOfCardReach");
}

}  // namespace
