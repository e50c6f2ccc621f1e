#pragma once
// A generated chapter-one fight started the way the running game starts one: the fight canvas
// from its template (its start-up joins the hand, the player and the fight's hooks), the stage
// from "Prefabs/FTStageCtrl" given generated stage data, and the run's deck drawn at the player's
// turn. A test sets the deck and the enemy count, then starts the fight and, usually, takes the
// first start cell offered and waits for the hand's play state with the stage idle.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/fight/StageCtrl.h"
#include "game/map/StageGenerator.h"
#include "game/stage/StageFixture.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/hand/CardCtrlV3States.h"
#include "support/BoardShot.h"

class CardV3Define;

// The members' own classes come whole (every test reaches through them); what only the set-up
// needs is included by InFightFixture.cpp.
class InFightTest : public StageTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The logic and tile effects shipped cards run, registered, and the card definitions' loader.
    static void UseShippedEffects();

    // A card of no cost named name + i.
    static std::shared_ptr<CardV3Define> FreeCard(const std::string& name, int i);
    // The run's deck: n free cards "card0", "card1", ...
    void FreeDeck(int n);

    // A chapter-one stage of that many grunts (or enemies of that template), generated from seed 2024.
    void GenerateFight(int grunts, const std::string& enemy = "Grunt");
    // The shipped configuration's boss fight of that chapter and name as the fixture's fight,
    // generated from seed 2024 as the developer names a boss fight; a failure when it is missing.
    void GenerateShippedBossFight(int chapter, const std::string& name);

    // The canvas as the boot makes it, then the stage started on the generated data (a view must
    // be open: OpenBoardView or the test's own).
    void StartFight();

    // A portrait screen with the board in its middle third.
    void OpenFightView(int width = 360, int height = 640);

    // The player takes the first start cell offered (a tap counts once the stage is idle).
    void TakeFirstStartCell();

    // The start cell taken, the hand in its play state and the stage idle.
    void ReachPlay();

    // A fight of that many grunts as that character on the board view, up to the hand's play
    // state (the class's first-fight dialogue and tip, which would cover the board, skipped).
    void StartAs(const std::string& category, const std::string& charactor, int grunts = 1);

    // A fight of that many grunts seen on the board view, up to the hand's play state. Extra is
    // called after the view opens and before the fight starts.
    template <class F = void (*)()>
    void PlayInBoardView(
        int grunts, F extra = [] {}) {
        ASSERT_NO_FATAL_FAILURE(GenerateFight(grunts));
        ASSERT_NO_FATAL_FAILURE(OpenBoardView());
        extra();
        ASSERT_NO_FATAL_FAILURE(StartFight());
        ASSERT_NO_FATAL_FAILURE(ReachPlay());
    }

    // The enemy moved onto a free cross neighbour of the player (where a strike reaches it).
    void PutBesidePlayer(Enemy* enemy);

    // The run's deck: the shipped cards at these paths under "Conf_CardV3/", keyed by file name.
    void ShippedDeck(const std::vector<std::string>& paths);
    // Taps the hand card of that key, then taps twice the first placeable cell `pick` accepts;
    // answers the cell, after the stage went idle again ({-1, -1} and a failure when it cannot).
    Crdnt PlayCard(const std::string& key, const std::function<bool(Crdnt)>& pick);

    template <class F>
    static bool StepUntil(F done, int frames = 240) {
        for (int i = 0; i < frames && !done(); ++i) eng::Engine::Step();
        return done();
    }

    std::optional<StageGenerator::StageGenerateData> data;
    eng::Ref<StageCtrl> stage;
    UIPanelGamePlay* panel = nullptr;
    UICardPlayCtrlV3* hand = nullptr;
    Player* player = nullptr;
};
