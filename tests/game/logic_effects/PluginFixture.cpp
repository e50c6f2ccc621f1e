/*
 * Puts the card plug-in tests' global state in place and takes it away again. SetUp publishes the
 * hand and a new card index once the base fight exists, and TearDown withdraws both before the
 * base fight ends.
 */
#include "PluginFixture.h"

#include "game/cards/CardTables.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/ObjectMaker.h"
#include "game/logic_effects/ICardV3PlayExtraDealer.h"
#include "game/logic_effects/LogicEffectTables.h"

void PluginFixture::SetUp() {
    FightFixture::SetUp();
    RegisterCardTables();
    RegisterLogicEffectTables();
    hand.Wire();
    loader = std::make_shared<CardV3ConfLoader>();
    GameAPPGlobal::CardV3Loader = loader;
}

void PluginFixture::TearDown() {
    GameAPPGlobal::CardV3Loader = nullptr;
    EffectsHand::Reset();
    FightDeck::ClearCurrent(&hand.deck);
    FightFixture::TearDown();
}

void PluginFixture::Run(const std::string& cls, const std::string& params, const CardPtr& card, Creature* owner) {
    auto d = ObjectMaker::MakeObjectByName<ICardV3PlayExtraDealer>(cls);
    // ASSERT_TRUE returns from Run alone, so after an unknown class name the calling test still
    // goes on.
    ASSERT_TRUE(d) << cls;
    d->ParseStrParams(params);
    d->DealCardPlay(card, owner);
}
