#pragma once
// The artifact members that change a computation rather than run an effect: extra effects for
// the player's card play (LAECP_, at CardPlay) and the damage filter (LAEDF_, at DamagePreview);
// with them the turn-end trigger-point members (LAEPRE_) that read what the player did this turn.
#include "game/artifacts_items/LAEffectDealer.h"

// ---- card play ----

class LAECP_FirstMdlExtraDmgPrcnt : public LAEffectOnCardPlay {
public:
    int addPercent = 10;
    void ParseParams(const Param3Types& p) override;
    LAEffectResultOnCardPlay GetEffects(const CardList& selectedCards) override;
};

class LAECP_LowHPAddDmgPercent : public LAEffectOnCardPlay {
public:
    int percentAdd = 30;
    void ParseParams(const Param3Types& p) override;
    LAEffectResultOnCardPlay GetEffects(const CardList& selectedCards) override;
};

class LAECP_MultiAttCardAddHSCD : public LAEffectOnCardPlay {
public:
    LAEffectResultOnCardPlay GetEffects(const CardList& selectedCards) override;
};

class LAECP_MultiAttCardDmg : public LAEffectOnCardPlay {
public:
    int addAtAmt3 = 2;
    float timesAt4 = 2.0f;
    void ParseParams(const Param3Types& p) override;
    LAEffectResultOnCardPlay GetEffects(const CardList& selectedCards) override;
};

class LAECP_MultiAttCardGuts : public LAEffectOnCardPlay {
public:
    int addAtAmt3 = 4;
    void ParseParams(const Param3Types& p) override;
    LAEffectResultOnCardPlay GetEffects(const CardList& selectedCards) override;
};

class LAECP_MultiDefCardAddDef : public LAEffectOnCardPlay {
public:
    int addAtAmt3 = 2;
    float timesAt4 = 2.0f;
    void ParseParams(const Param3Types& p) override;
    LAEffectResultOnCardPlay GetEffects(const CardList& selectedCards) override;
};

// ---- the damage filter ----

// A small hit on the player from someone else costs it 1 HP only.
class LAEDF_LowDmgToLower : public LAEffectOnDamageFilter {
public:
    int maxDmg = 5;
    void ParseParams(const Param3Types& p) override { maxDmg = p.IntParam; }
    void FilterEffectPreview(CreatureDamageEffectPreview& preview, Creature* c,
                             const CreatureToReceiveActEffect* recEff) override;
};

// ---- the turn's end ----

class LAEPRE_AddHSBHasHSA : public LAEffectDealer {
public:
    void RunEffects() override;
};

class LAEPRE_CheckAndGetDef : public LAEffectDealer {
public:
    int def = 5;
    void ParseParams(const Param3Types& p) override;
    void RunEffects() override;
};

// Hands the turn's steps to its artifact's stay dealer (LASD_CountStepAddAP).
class LAEPRE_CountStepSave : public LAEffectDealer {
public:
    void RunEffects() override;
};

class LAEPRE_NoMoveAddMP : public LAEffectDealer {
public:
    void RunEffects() override;
};

class LAEPRE_NoMoveDrawCard : public LAEffectDealer {
public:
    void RunEffects() override;
};

class CreatureArtifactFilters;
// The run's artifacts' damage filters, in the order gained, for every creature's damage preview.
CreatureArtifactFilters& RunArtifactDamageFilters();
