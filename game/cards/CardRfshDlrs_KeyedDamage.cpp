// The refreshers that raise a card's damage by a keyed addition on its first effect's attack
// preview, leaving the configured base alone.
#include <algorithm>

#include "game/cards/FightDeck.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/CardFightQueries.h"
#include "game/cards/CardRefreshDealerUtil.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/Creature.h"
#include "game/floor_things/OFTStar.h"
#include "game/map/FightContext.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"

namespace rfsh {
namespace {

using AttKept = Kept<RuntimeAttEffAdditions>;

// Parameters "everyN;attAdd" (exactly two) and a kept addition of (x / everyN) × attAdd.
class EveryNKept : public Member {
public:
    void ParseStrParam(const std::string& text) override {
        std::vector<int> v;
        if (ReadParts(text, name(), 2, 2, v)) everyN = v[0], attAdd = v[1];
    }

protected:
    // Serves as the addition's key and as the member name in warnings, so it has to differ between
    // members that can sit on one card.
    virtual const char* name() const = 0;
    void Write(CardV3Define* card, int x) {
        // The division truncates before the multiplication, so only full groups count: x = 7 with
        // "2;3" gives 3 × 3 = 9. An everyN of 0 gives 0. The record stays registered with 0 rather
        // than being removed.
        if (AttEffPreview* att = FirstAtt(card)) SetKept(rtAttAdd, *att, name(), Div(x, everyN) * attAdd);
    }
    int everyN = 1, attAdd = 1;
    AttKept rtAttAdd;
};

// Adds damage for the other cards in a selection led by an attack card, weighing each by its
// CardAsAmt.
class CardRfshDlr_AddDmgBasedOnMultiCard : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_AddDmgBasedOnMultiCard";
    void ParseStrParam(const std::string& t) override { ReadClamped(t, Name, add, 1, 1); }
    void DealRefreshCard(CardV3Define* card, Creature*) override {
        AttEffPreview* att = FirstAtt(card);
        if (!att) return;
        int n = 0;
        // The first card decides for the whole selection: if it is missing or no attack card,
        // nothing is summed and n ends at 0 or below.
        if (auto sel = FightDeck::CurrentSelection(); sel && !sel->empty()) {
            if ((*sel)[0] && (*sel)[0]->Base.MainType == ECardMainType::Attack)
                for (const auto& c : *sel)
                    if (c) n += c->Base.CardAsAmt;
            // The card does not count itself. Three selected cards of amount 1, this one among
            // them, leave n = 2, and with add = 2 the bonus is 4.
            if (IsCardIn(card, *sel)) n -= 1;
        }
        // At 0 or below the record is removed instead of being set to 0. Both branches report
        // whether the preview changed, which spares a rebuild on refreshes that alter nothing.
        const bool changed = n > 0 ? AddNew(*att, Name, n * add) : att->RemoveRuntimeAddition(Name);
        if (changed) CardFightQueries::Get().RebuildTotalEffect();
    }

private:
    int add = 1;
};

// Adds damage for each other selected card with the same LocNameKey; the card leaves itself out by
// comparing addresses, so a second copy still counts.
class CardRfshDlr_AddDmgBasedOnSameCard : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_AddDmgBasedOnSameCard";
    void ParseStrParam(const std::string& t) override { ReadClamped(t, Name, add, 1, 1); }
    void DealRefreshCard(CardV3Define* card, Creature*) override {
        AttEffPreview* att = FirstAtt(card);
        if (!att) return;
        int same = 0;
        if (auto sel = FightDeck::CurrentSelection())
            for (const auto& c : *sel)
                if (c && c.get() != card && c->Base.LocNameKey == card->Base.LocNameKey) ++same;
        // The record is made once and then changed in place. The count starts at 0 on each call,
        // so without a selection the record falls back to 0 and no old bonus lingers.
        if (!raea) {
            raea = std::make_shared<RuntimeAttEffAdditions>();
            raea->SourceKey = Name;
        }
        raea->DmgConstValAddition = same * add;
        // The record is handed over again on each call, after its value is set, and the total is
        // rebuilt last so that it reads the new number.
        att->AddOrRefreshRuntimeAddtion(raea);
        CardFightQueries::Get().RebuildTotalEffect();
    }

private:
    int add = 1;
    std::shared_ptr<RuntimeAttEffAdditions> raea;
};

class CardRfshDlr_Arrogant : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_Arrogant";
    void ParseStrParam(const std::string& t) override { ReadClamped(t, Name, addAttPerEnemy, 1, 2); }
    void DealRefreshCard(CardV3Define* card, Creature*) override {
        FightContext* stage = Stage();
        AttEffPreview* att = FirstAtt(card);
        if (!stage || !att) return;
        // Each call puts a fresh record under the key: three enemies at the default 2 add 6, and
        // without enemies the record holds 0. A parameter below 1 becomes 2.
        AddNew(*att, Name, static_cast<int>(stage->GetAllEnemies(true).size()) * addAttPerEnemy);
    }

private:
    int addAttPerEnemy = 2;
};

// Damage from the owner's action points, in groups of everyN.
class CardRfshDlr_AttBaseOnAP : public EveryNKept {
public:
    static constexpr const char* Name = "CardRfshDlr_AttBaseOnAP";
    // Selected with others, the card counts the points they leave it.
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        if (!owner) return;
        auto sel = FightDeck::CurrentSelection();
        Write(card, sel && IsCardIn(card, *sel) ? CardV3Define::BurnXLeftAP(*sel, owner->ActionPointCurr)
                                                : owner->ActionPointCurr);
    }
    // The points matter only while the card is in the hand, so leaving it takes the bonus off
    // again; the next refresh makes a new record.
    void RefreshOnDiscardMe(CardV3Define* card, Creature*) override { DropKept(rtAttAdd, FirstAtt(card)); }

protected:
    const char* name() const override { return Name; }
};

// Counts the cards in the deck's DestroyedList. Without a current deck nothing is written and the
// last bonus stays.
class CardRfshDlr_AttBaseOnExhaust : public EveryNKept {
public:
    static constexpr const char* Name = "CardRfshDlr_AttBaseOnExhaust";
    void DealRefreshCard(CardV3Define* card, Creature*) override {
        if (FightDeck* deck = FightDeck::Current()) Write(card, static_cast<int>(deck->DestroyedList.size()));
    }

protected:
    const char* name() const override { return Name; }
};

// Damage from the owner's anger value. Fury answers 0 when the state is absent, so the bonus
// disappears with it.
class CardRfshDlr_AttBaseOnFury : public EveryNKept {
public:
    static constexpr const char* Name = "CardRfshDlr_AttBaseOnFury";
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        if (owner) Write(card, Fury(owner));
    }

protected:
    const char* name() const override { return Name; }
};

// A flat bonus while a lightning spirit is on the owner's cell. The default is 0, so a card
// without a parameter gains nothing.
class CardRfshDlr_AttBaseOnStandLS : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_AttBaseOnStandLS";
    void ParseStrParam(const std::string& t) override { ReadOne(t, Name, addAtt); }
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        AttEffPreview* att = FirstAtt(card);
        if (!Stage() || !owner || owner->HasDead() || !att) return;
        // Off the spirit the kept record is set to 0 rather than removed, which ends the bonus in
        // the same call that finds the owner elsewhere.
        SetKept(rtAttAdd, *att, Name, LightningSpiritOn(owner->Crdnt) ? addAtt : 0);
    }

private:
    int addAtt = 0;
    AttKept rtAttAdd;
};

// Damage grows with the owner's walk step points, counting what the selected cards will give.
class CardRfshDlr_AttBaseOnWalkStep : public EveryNKept {
public:
    static constexpr const char* Name = "CardRfshDlr_AttBaseOnWalkStep";
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        if (!InFight() || !owner) return;
        int steps = owner->walkStepPointRuntime;
        bool selected = false;
        // Other cards' gifts count only when this card is part of the selection; otherwise the
        // owner's present points are used alone.
        if (auto sel = FightDeck::CurrentSelection(); sel && IsCardIn(card, *sel)) {
            selected = true;
            for (const auto& c : *sel) {
                if (!c) continue;
                for (const auto& g : c->TriggerAndRunList) {
                    if (!g) continue;
                    for (const auto& e : g->EffectsToActor) {
                        if (!e || !e->PropChangePreview) continue;
                        const auto& p = *e->PropChangePreview;
                        // Only constant regeneration of walk step points is added, from every
                        // effect of every entry, this card's own included. With 3 points and a
                        // selected card that gives 2, steps is 5.
                        if (p.ChangeType == EActorPropChangeType::Regeneration && p.Prop == EActorProp::WalkStepPoint)
                            steps += p.ConstVal;
                    }
                }
            }
        }
        Write(card, steps);
        // The rebuild comes after the write so that it picks up the new addition, and is needed
        // only when the card is in the selection.
        if (selected) CardFightQueries::Get().RebuildTotalEffect();
    }
    void RefreshOnDiscardMe(CardV3Define* card, Creature*) override { DropKept(rtAttAdd, FirstAtt(card)); }

protected:
    const char* name() const override { return Name; }
};

class CardRfshDlr_AttBaseStarAmt : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_AttBaseStarAmt";
    void ParseStrParam(const std::string& t) override { ReadOne(t, Name, attAdd); }
    void DealRefreshCard(CardV3Define* card, Creature*) override {
        FightContext* stage = Stage();
        AttEffPreview* att = FirstAtt(card);
        if (!stage || !att) return;
        // The size is cast before multiplying, so a negative parameter gives a negative addition
        // instead of wrapping around as an unsigned number.
        SetKept(rtAttAdd, *att, Name, static_cast<int>(stage->GetAllOFTByType<OFTStar>().size()) * attAdd);
    }

private:
    int attAdd = 1;
    AttKept rtAttAdd;
};

class CardRfshDlr_AttBaseStarEatCnt : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_AttBaseStarEatCnt";
    void ParseStrParam(const std::string& t) override { ReadOne(t, Name, attAdd); }
    void DealRefreshCard(CardV3Define* card, Creature*) override {
        Player* player = StagePlayer();
        AttEffPreview* att = FirstAtt(card);
        if (!player || !att) return;
        auto star = CardFightQueries::Get().StarshieldOf(player);
        // A player without the starshield controller leaves the record as it was; it is neither
        // created nor set to 0.
        if (star) SetKept(rtAttAdd, *att, Name, star->starEatCnt * attAdd);
    }

private:
    int attAdd = 1;
    AttKept rtAttAdd;
};

// Adds the owner's defense on top of the configured damage: a base of 4 with 7 defense attacks for
// 11 before other additions.
class CardRfshDlr_AttEqsDef : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_AttEqsDef";
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        AttEffPreview* att = FirstAtt(card);
        if (owner && att) SetKept(rtAttAdd, *att, Name, owner->GetDefenseVal());
    }

private:
    AttKept rtAttAdd;
};

// A flat bonus from a defense threshold, with the parameters "leastDef;attAdd".
class CardRfshDlr_AttIfDefEnough : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_AttIfDefEnough";
    void ParseStrParam(const std::string& t) override {
        std::vector<int> v;
        if (ReadParts(t, Name, 2, 2, v)) leastDef = v[0], attAdd = v[1];
    }
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        AttEffPreview* att = FirstAtt(card);
        // The threshold itself is enough: with "10;5", 10 defense adds 5 and 9 adds 0.
        if (owner && att) SetKept(rtAttAdd, *att, Name, owner->GetDefenseVal() >= leastDef ? attAdd : 0);
    }

private:
    int leastDef = 1, attAdd = 1;
    AttKept rtAttAdd;
};

// With the artifact and exactly one enemy close by, the base damage counts twice.
class CardRfshDlr_GutsBurst : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_GutsBurst";
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        FightContext* stage = Stage();
        GameSessionData* sess = GameCtrlQueries::Get().Session();
        AttEffPreview* att = FirstAtt(card);
        if (!stage || !sess || !owner || !att) return;
        // Stays 0 unless the conditions are met, and is written either way, so the bonus ends once
        // a second enemy comes near or the only one leaves.
        int v = 0;
        if (sess->LAInventory && sess->LAInventory->HasThisLA("la_c1A_moreGutsEffIfOnlyOne")) {
            int near = 0;
            // Hiding enemies are not counted, so one visible enemy beside a hidden one still
            // qualifies.
            for (Enemy* e : stage->GetAllEnemies(true))
                if (!e->IsHidingSomewhere && GridMapUtils::GetBlockCntDistance(e->Crdnt, owner->Crdnt) <= 2) ++near;
            // Reads the constant, which the keyed record does not change, so repeated refreshes do
            // not pile up: a base of 8 gets 8 extra each time, 16 in all.
            if (near == 1) v = att->DamageConstVal;
        }
        SetKept(rtAttAdd, *att, Name, v);
    }

private:
    AttKept rtAttAdd;
};

// The fixed-key members: a fresh record while the value is positive, and their own record
// removed when it stops being.
class FixedKeyMember : public Member {
protected:
    // A value of 0 or below drops the record, so these members can only raise damage through here,
    // never lower it.
    void Put(AttEffPreview& att, const char* key, int v) {
        if (v > 0) {
            rtAttAdd = NewAddition(key, v);
            att.AddOrRefreshRuntimeAddtion(rtAttAdd);
        } else {
            Drop(&att);
        }
    }
    void Drop(AttEffPreview* att) {
        // Without a record of its own the member removes nothing. When it has one, it is forgotten
        // even if the preview is gone, so the next Put starts anew.
        if (!rtAttAdd) return;
        if (att) att->RemoveRuntimeAddition(rtAttAdd->SourceKey);
        rtAttAdd.reset();
    }
    std::shared_ptr<RuntimeAttEffAdditions> rtAttAdd;
};

// A bonus in two stages by HP fill. The first parameter is for half HP, the second for a quarter;
// further parts are read but not used.
class CardRfshDlr_HPPercentAddDmg : public FixedKeyMember {
public:
    static constexpr const char* Name = "CardRfshDlr_HPPercentAddDmg";
    void ParseStrParam(const std::string& t) override {
        std::vector<int> v;
        if (ReadParts(t, Name, 2, SIZE_MAX, v)) extraAttAt50 = v[0], extraAttAt25 = v[1];
    }
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        AttEffPreview* att = FirstAtt(card);
        if (!owner || !att) return;
        const float fill = owner->GetHPFillRate();
        // The lower limit is tested first, since a fill of 0.2 also passes the 0.5 test and would
        // otherwise get the smaller stage's bonus. Both limits are inclusive; above 0.5 the record
        // is dropped.
        Put(*att, "HPPercentAddDmg", fill <= 0.25f ? extraAttAt25 : fill <= 0.5f ? extraAttAt50 : 0);
    }

private:
    int extraAttAt50 = 1, extraAttAt25 = 1;
};

class CardRfshDlr_HPPercentCalDmg : public FixedKeyMember {
public:
    static constexpr const char* Name = "CardRfshDlr_HPPercentCalDmg";
    void ParseStrParam(const std::string& t) override { ReadOne(t, Name, attPerLoseN); }
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        AttEffPreview* att = FirstAtt(card);
        // One damage for each full attPerLoseN percent of HP missing: 37 percent missing with 5
        // gives 7. A parameter of 0 gives 0 through Div, which drops the record.
        if (owner && att) Put(*att, "HPPercentCalDmg", Div(MissingPercent(owner), attPerLoseN));
    }

private:
    int attPerLoseN = 5;
};

class CardRfshDlr_HPPercentCalDmgVer2 : public FixedKeyMember {
public:
    static constexpr const char* Name = "CardRfshDlr_HPPercentCalDmgVer2";
    void ParseStrParam(const std::string& t) override { ReadOne(t, Name, attPer10Lose); }
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        AttEffPreview* att = FirstAtt(card);
        // Here the parameter is the damage per full 10 percent missing: 37 percent with the
        // default 2 gives 2 × 3 = 6. The key is the one CardRfshDlr_HPPercentCalDmg also uses.
        if (InFight() && owner && att) Put(*att, "HPPercentCalDmg", attPer10Lose * (MissingPercent(owner) / 10));
    }

private:
    int attPer10Lose = 2;
};

// Adds damage from the owner's StatHPLoseCnt counter times the parameter; with the counter at 0 no
// record is kept.
class CardRfshDlr_LoseHPAddDmg : public FixedKeyMember {
public:
    static constexpr const char* Name = "CardRfshDlr_LoseHPAddDmg";
    void ParseStrParam(const std::string& t) override { ReadOne(t, Name, addPerLose); }
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        AttEffPreview* att = FirstAtt(card);
        if (InFight() && owner && att) Put(*att, "LoseHPAddDmg", owner->StatHPLoseCnt * addPerLose);
    }

private:
    int addPerLose = 1;
};

// A bonus while the player played a selection led by an attack card in the previous round.
class LastRoundMember : public Member {
public:
    // A negative parameter becomes 0. The default of 1 applies only when no number was read.
    void ParseStrParam(const std::string& t) override { ReadClamped(t, name(), addAtt, 0, 0); }
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        Player* player = Stage() ? AsStagePlayer(owner) : nullptr;
        AttEffPreview* att = FirstAtt(card);
        if (!player || !att) return;
        // Only the round directly before counts, so the bonus lapses after one round without such
        // a play. In round 1 this asks about round 0.
        if (playedIn(player, RoundNum() - 1))
            AddNew(*att, name(), addAtt);
        else
            att->RemoveRuntimeAddition(name());
    }

protected:
    virtual const char* name() const = 0;
    virtual bool playedIn(Creature* player, int round) const = 0;
    int addAtt = 1;
};

class CardRfshDlr_MoreDmgIfAttLastRound : public LastRoundMember {
public:
    static constexpr const char* Name = "CardRfshDlr_MoreDmgIfAttLastRound";

protected:
    const char* name() const override { return Name; }
    bool playedIn(Creature* player, int round) const override {
        return CardFightQueries::Get().PlayedAttCardsInRound(player, round);
    }
};

// Differs from CardRfshDlr_MoreDmgIfAttLastRound only in its key and in asking for a play of
// several attack cards.
class CardRfshDlr_MoreDmgIfMCPLastRound : public LastRoundMember {
public:
    static constexpr const char* Name = "CardRfshDlr_MoreDmgIfMCPLastRound";

protected:
    const char* name() const override { return Name; }
    bool playedIn(Creature* player, int round) const override {
        return CardFightQueries::Get().PlayedMultiAttCardsInRound(player, round);
    }
};

class CardRfshDlr_MoreDmgIfPlayedLastDrawn : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_MoreDmgIfPlayedLastDrawn";
    void ParseStrParam(const std::string& t) override { ReadClamped(t, Name, addAtt, 0, 0); }
    void DealRefreshCard(CardV3Define* card, Creature*) override {
        AttEffPreview* att = FirstAtt(card);
        if (!Stage() || !att) return;
        // Only the lowest bit of the flag decides; other bits are ignored. A card without runtime
        // data counts as not played and loses the bonus.
        if (card->RuntimeThings && (card->RuntimeThings->PlayedAfterDrawnLastTimeFlag & 1))
            AddNew(*att, Name, addAtt);
        else
            att->RemoveRuntimeAddition(Name);
    }

private:
    int addAtt = 1;
};

class CardRfshDlr_PowerOfBeast : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_PowerOfBeast";
    void ParseStrParam(const std::string& t) override { ReadOne(t, Name, value); }
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        AttEffPreview* att = FirstAtt(card);
        // The count is taken around the owner's cell, not the target's. Three beasts nearby at the
        // default 4 add 12, and with none the kept record is set to 0.
        if (Stage() && owner && att) SetKept(rtAttAdd, *att, Name, value * CountBeastsAround(owner->Crdnt));
    }

private:
    int value = 4;
    AttKept rtAttAdd;
};

// A flat bonus in round 1 only, kept as a keyed record so that the base damage is not touched.
class CardRfshDlr_StrikeFirstX : public FixedKeyMember {
public:
    static constexpr const char* Name = "CardRfshDlr_StrikeFirstX";
    void ParseStrParam(const std::string& t) override { ReadOne(t, Name, extraAtt); }
    void DealRefreshCard(CardV3Define* card, Creature*) override {
        AttEffPreview* att = FirstAtt(card);
        if (!Stage() || !att) return;
        if (RoundNum() == 1) {
            // Does not go through Put, so a parameter of 0 or below is also registered as it
            // stands.
            rtAttAdd = NewAddition("StrikeFirstX", extraAtt);
            att->AddOrRefreshRuntimeAddtion(rtAttAdd);
        } else {
            Drop(att);
        }
    }
    // Takes the bonus off when the card leaves the hand during round 1, when no later refresh
    // would do it.
    void RefreshOnDiscardMe(CardV3Define* card, Creature*) override { Drop(FirstAtt(card)); }

private:
    int extraAtt = 1;
};

}  // namespace

// Each class goes in under its own Name, the text a card uses to ask for it. EveryNKept,
// FixedKeyMember and LastRoundMember only share code and are left out.
void RegisterKeyedDamageRefreshers() {
    Enter<CardRfshDlr_AddDmgBasedOnMultiCard>();
    Enter<CardRfshDlr_AddDmgBasedOnSameCard>();
    Enter<CardRfshDlr_Arrogant>();
    Enter<CardRfshDlr_AttBaseOnAP>();
    Enter<CardRfshDlr_AttBaseOnExhaust>();
    Enter<CardRfshDlr_AttBaseOnFury>();
    Enter<CardRfshDlr_AttBaseOnStandLS>();
    Enter<CardRfshDlr_AttBaseOnWalkStep>();
    Enter<CardRfshDlr_AttBaseStarAmt>();
    Enter<CardRfshDlr_AttBaseStarEatCnt>();
    Enter<CardRfshDlr_AttEqsDef>();
    Enter<CardRfshDlr_AttIfDefEnough>();
    Enter<CardRfshDlr_GutsBurst>();
    Enter<CardRfshDlr_HPPercentAddDmg>();
    Enter<CardRfshDlr_HPPercentCalDmg>();
    Enter<CardRfshDlr_HPPercentCalDmgVer2>();
    Enter<CardRfshDlr_LoseHPAddDmg>();
    Enter<CardRfshDlr_MoreDmgIfAttLastRound>();
    Enter<CardRfshDlr_MoreDmgIfMCPLastRound>();
    Enter<CardRfshDlr_MoreDmgIfPlayedLastDrawn>();
    Enter<CardRfshDlr_PowerOfBeast>();
    Enter<CardRfshDlr_StrikeFirstX>();
}

}  // namespace rfsh
