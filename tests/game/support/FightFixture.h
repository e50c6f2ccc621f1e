#pragma once
// A small fight to test creatures and acts on: the real 8 by 8 grid with plain floors of step
// cost 1, two floors of cost 3 at (5, 6) and (6, 6), a rock at (0, 7), the player at (3, 3) and
// two enemies at (6, 0) and (1, 6), and the stage's action phase monitor. Frames step on the engine clock (1/60 s) and the shared
// random source is seeded. Tips and sounds are recorded.
//
//     y 7  R . . . . . . .      R rock, P player, E enemy, 3 floor of step cost 3
//       6  . E . . . 3 3 .
//       3  . . . P . . . .
//       0  . . . . . . E .
//          0 1 2 3 4 5 6 7  x
#include <optional>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/Crdnt.h"
#include "game/creatures/ActionPhaseActMonitor.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/OFTCanBeHit.h"
#include "support/PlayTap.h"
#include "support/TipTap.h"
#include "support/SoundTap.h"

// The members' own classes come whole (every test reaches through them); what only the set-up
// needs is included by FightFixture.cpp.
namespace eng {
class Camera;
}  // namespace eng
class FTRoundCtrl;

class FightFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A thing of kind T on the grid, started for play, with a sprite under a node.
    template <class T>
    T* Thing(const std::string& name, Crdnt at) {
        eng::SpriteRenderer* sprite = nullptr;
        eng::GameObject* go = ThingObject(name, sprite);
        T* t = go->template AddComponent<T>();
        t->SR = sprite;
        t->SetMeAsSpawnedHere(at);
        return t;
    }

    // The states', cards' and effects' tables by class name, for tests that give states or run
    // effects and dealers by name.
    static void RegisterRuleTables();

    // The creature effect of that class made by name, set on `on` with `param` and run.
    static void RunActorEffect(const std::string& cls, Creature* on, const std::string& param);

    // The stage's round loop, with the player at 50 HP standing on its cell already, as after its
    // first turn.
    FTRoundCtrl* AddRoundLoop();

    // Neighbouring cells one unit apart, each floor with a collider the carriers' cell check picks.
    void LayCellsOneUnitApart();

    // A headless 240 by 240 display and the main camera over the grid's middle; close it with
    // eng::Display::Close.
    eng::Camera* OpenHeadlessDisplay();

    void Frames(int n) { eng::Engine::StepFrames(n); }
    // Steps until pred holds, at most maxFrames; answers whether it held.
    template <class Pred>
    bool FramesUntil(Pred pred, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            eng::Engine::Step();
        }
        return pred();
    }
    int Count(const std::vector<std::string>& list, const std::string& what) const {
        return static_cast<int>(std::count(list.begin(), list.end(), what));
    }

    eng::Ref<StageCtrl> stage;
    // Plays taken from the actuator by a test that records them instead.
    PlayTap plays;
    Map64Ctrl* map = nullptr;
    ActionPhaseActMonitor* monitor = nullptr;
    OFTCanBeHit* rock = nullptr;
    Player* player = nullptr;
    Enemy* enemyA = nullptr;
    Enemy* enemyB = nullptr;
    std::vector<std::string> sounds, tips, artifacts;
    std::optional<SoundTap> soundTap;
    TipTap tipTap;
    std::string charactorCategoryKey = "Warrior";

private:
    // The object of a thing named name under the stage's things, with a sprite under a node.
    eng::GameObject* ThingObject(const std::string& name, eng::SpriteRenderer*& sprite);
};
