#pragma once
// Bases of the legend artifact dealers that run at one trigger point. A fresh dealer is made by
// class name for every trigger and handed its own copy of the artifact's parameter record, so
// nothing a dealer does to its parameters reaches the artifact or the configuration.
//  - LAEffectDealer: the effect of one trigger point, run by the inventory.
//  - LAEffectOnCardPlay: extra effects for the player's card play (the CardPlay point); a fresh
//    dealer is asked for every hovered cell and every preview, and keeps nothing between them.
//  - LAEffectOnDamageFilter: changes the damage a creature is about to take (DamagePreview).
//  - LAEffectAfterCardPlay: a further base with no members; nothing asks for it.
#include <memory>
#include <string>
#include <vector>

#include "game/core/IParam3TypesParser.h"
#include "game/core/Param3Types.h"

class LegendArtifactDefine;
class CardV3Define;
class Creature;
struct CreatureDamageEffectPreview;
struct CreatureToReceiveActEffect;
struct EffectsUtilToActor;

// What an artifact adds to every target of a card play; each dealer adds at most one entry.
struct LAEffectResultOnCardPlay {
    std::vector<std::shared_ptr<EffectsUtilToActor>> EffOnActorList;
};

class LAEffectDealer : public IParam3TypesParser {
public:
    // The artifact this dealer runs for; unset for get, removal and reload dealers.
    std::shared_ptr<LegendArtifactDefine> Owner;
    Param3Types orgParams;

    void ParseParams(const Param3Types& param) override { orgParams = param; }
    virtual void RunEffects() {}

    // Flashes the owner's icon in the fight's artifact list; nothing without an owner.
    void PlayEffAnim() const;

protected:
    // What a member's parsing found wrong in its parameters (empty: nothing). The owner is set
    // only after parsing, so RunEffects reports it.
    std::string badParam;
    // With badParam set: one error line naming the artifact and the class, and true (the dealer
    // then does nothing).
    bool ParamsBad(const char* cls) const;
};

class LAEffectOnCardPlay : public IParam3TypesParser {
public:
    using CardList = std::vector<std::shared_ptr<CardV3Define>>;
    Param3Types orgParam;

    void ParseParams(const Param3Types& param) override { orgParam = param; }
    // The selected cards (or the item's card); the base adds nothing.
    virtual LAEffectResultOnCardPlay GetEffects(const CardList& /*selectedCards*/) { return {}; }
};

class LAEffectOnDamageFilter : public IParam3TypesParser {
public:
    void ParseParams(const Param3Types&) override {}
    // May change the preview of the damage c is about to take from recEff, in place; the base
    // leaves it.
    virtual void FilterEffectPreview(CreatureDamageEffectPreview& /*preview*/, Creature* /*c*/,
                                     const CreatureToReceiveActEffect* /*recEff*/) {}
};

class LAEffectAfterCardPlay : public IParam3TypesParser {
public:
    void ParseParams(const Param3Types&) override {}
};
