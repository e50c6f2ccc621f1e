/*
 * Sets up the small fight with the creature, state, card and effect tables filled and the card
 * loader started, and has each play of the card actuator written to shots instead of run. Let
 * makes one cell effect and Run runs it on the spot; Seconds and UntilNothingMoves then step
 * frames until what it started is over. SetUp fills static hooks and services, and TearDown clears
 * them before the base fixture's own teardown.
 */
#include "game/support/TileEffectsFixture.h"

#include "engine/core/Time.h"
#include "game/cards/CardPlayScreen.h"
#include "game/cards/CardTables.h"
#include "game/cards/CardTileEffects.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/CreatureTables.h"
#include "game/holding_states/HSFight.h"
#include "game/holding_states/HoldingStateTables.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/support/CellEffectMaker.h"

void TileEffectsFixture::SetUp() {
    FightFixture::SetUp();
    RegisterCreatureComponents();
    RegisterHoldingStateTables();
    RegisterCardTables();
    RegisterLogicEffectTables();
    CardTileEffects::Use(&LogicEffectTileEffects());
    GameAPPGlobal::CardV3Loader = std::make_shared<CardV3ConfLoader>();
    GameAPPGlobal::CardV3Loader->Init();
    // The casts give the braced list one element type; Player* and Enemy* side by side would not
    // compile.
    for (Creature* c : {static_cast<Creature*>(player), static_cast<Creature*>(enemyA),
                        static_cast<Creature*>(enemyB)})
        c->HPMax = c->HPCurr = 40;
    plays.Take([this](ActReleasePosPreview& p) {
        // The values follow Shot's field order. A play without cards is still recorded, with an
        // empty key and 0 damage.
        Shot s{p.ToRunCards.empty() ? "" : p.ToRunCards[0]->Base.LocNameKey, p.PlaceAtCrdnt, p.IsInPlaceableZone, {}, 0,
               ""};
        for (const auto& slice : p.ReleasePosHLSlices) s.released.push_back(slice.Crdnt);
        if (!p.ToRunCards.empty()) {
            const auto& card = *p.ToRunCards[0];
            s.damage = card.GetOrgConstAttDamageToTargetActor();
            if (!card.TriggerAndRunList.empty() && !card.TriggerAndRunList[0]->EffectsToActor.empty())
                if (const auto& series = card.TriggerAndRunList[0]->EffectsToActor[0]->ActSeriesToRun)
                    s.series = series->ClassName + "|" + series->StrParams;
        }
        shots.push_back(s);
    });
}

void TileEffectsFixture::TearDown() {
    GameAPPGlobal::CardV3Loader = nullptr;
    CardPlayScreen::Use(nullptr);
    CardTileEffects::Use(nullptr);
    ResetHSServices();
    FightFixture::TearDown();
}

std::unique_ptr<LogicEffectOnMapTile> TileEffectsFixture::Let(const std::string& cls, Param3Types p, Crdnt at,
                                                              OnFloorThing* executor) {
    return MakeCellEffect(cls, p, at, executor ? executor : player);
}

void TileEffectsFixture::Run(const std::string& cls, Param3Types p, Crdnt at, OnFloorThing* executor) {
    if (auto let = Let(cls, p, at, executor)) let->RunEffect();
}

void TileEffectsFixture::Seconds(float s) {
    const float until = eng::Time::time() + s;
    // The frame limit keeps a clock that stands still from looping forever: 0.5 s allows 0.5 * 60
    // + 10 = 40 frames.
    FramesUntil([&] { return eng::Time::time() >= until; }, static_cast<int>(s * 60) + 10);
}

bool TileEffectsFixture::UntilNothingMoves(int frames) {
    return FramesUntil(
        [&] {
            // One busy thing keeps the frames stepping; an empty grid counts as still.
            for (OnFloorThing* t : map->GetAllOnMapByType<OnFloorThing>())
                if (t->IsAnyActOrSeriesRunning()) return false;
            return true;
        },
        frames);
}

OnFloorThing* TileEffectsFixture::Block(Crdnt c) {
    auto* t = Thing<OnFloorThing>("Block", c);
    t->CanStepIn = false;
    return t;
}
