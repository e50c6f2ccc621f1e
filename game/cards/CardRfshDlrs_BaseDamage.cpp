// The refreshers that write a card's damage constant itself on every call; keyed additions on
// the same preview still add on top.
#include <algorithm>

#include "game/cards/CardFightQueries.h"
#include "game/cards/CardRefreshDealerUtil.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/Player.h"
#include "game/creatures/Creature.h"
#include "game/floor_things/TrapFires.h"
#include "game/holding_states/HoldingState.h"
#include "game/map/FightContext.h"

namespace rfsh {
namespace {

// Damage that grows in steps with how often the card was drawn to the hand. The parameters are
// "everyN;perAdd;maxTimes", exactly three; with another count the defaults stay.
class CardRfshDlr_AttBaseOnDrawTimes : public Member, public ICardV3DlrSetCurrDrawPlayed {
public:
    static constexpr const char* Name = "CardRfshDlr_AttBaseOnDrawTimes";
    void ParseStrParam(const std::string& t) override {
        std::vector<int> v;
        if (ReadParts(t, Name, 3, 3, v)) everyN = v[0], perAdd = v[1], maxTimes = v[2];
    }
    void DealRefreshCard(CardV3Define* card, Creature*) override {
        AttEffPreview* att = FirstAtt(card);
        if (!att || !card->RuntimeThings) return;
        // The cap limits the number of steps, not the damage: with "2;3;4", 5 draws give 3 ×
        // min(4, 2) = 6, and 8 or more draws stay at 12. An everyN of 0 goes through Div and gives
        // 0.
        att->DamageConstVal = perAdd * std::min(maxTimes, Div(card->RuntimeThings->DrawToHandTimes, everyN));
    }
    // The interface asks for this call, but the damage here depends on the draw count alone, so
    // nothing is done.
    void SetCurrDrawTimesPlayed(CardV3Define*) override {}

private:
    int everyN = 1, perAdd = 1, maxTimes = 3;
};

// The first selected attack model card decides the damage; the total-effect preview follows.
class SelectedModelMember : public Member {
public:
    // Without a selection object the card keeps its last value. With one that holds no attack
    // model card, valueFor gets null and has to answer for it; both members below answer 0, so the
    // damage drops to 0.
    void DealRefreshCard(CardV3Define* card, Creature*) override {
        AttEffPreview* att = FirstAtt(card);
        auto sel = FightDeck::CurrentSelection();
        if (!att || !sel) return;
        CardV3Define* model = nullptr;
        for (const auto& c : *sel)
            if (c && c->IsAttMdlCard()) {
                model = c.get();
                break;
            }
        // The old value is remembered so that the total effect is rebuilt only when the damage
        // really moved and a target preview is on show to display it.
        const int before = att->DamageConstVal;
        att->DamageConstVal = valueFor(model);
        if (att->DamageConstVal != before && CardFightQueries::Get().IsTargetPreviewShown())
            CardFightQueries::Get().RebuildTotalEffect();
    }

protected:
    virtual int valueFor(CardV3Define* model) const = 0;
};

// Deals a percentage of the model card's own runtime damage. At 150 percent a model of 5 gives
// 7.5, rounded to 8, while a model of 7 gives 10.5, rounded to 10, because halves go to the even
// number.
class CardRfshDlr_AttModelAddDmg : public SelectedModelMember {
public:
    static constexpr const char* Name = "CardRfshDlr_AttModelAddDmg";
    void ParseStrParam(const std::string& t) override { ReadClamped(t, Name, percent, 1, 1); }

protected:
    int valueFor(CardV3Define* model) const override {
        return model ? RoundPercent(model->GetRuntimeConstAttDamageToTargetActor(), percent) : 0;
    }

private:
    int percent = 150;
};

// Deals a fixed damage as soon as a model card is selected, however strong that card is.
class CardRfshDlr_AttModelAddDmgConst : public SelectedModelMember {
public:
    static constexpr const char* Name = "CardRfshDlr_AttModelAddDmgConst";
    void ParseStrParam(const std::string& t) override { ReadClamped(t, Name, val, 1, 1); }

protected:
    int valueFor(CardV3Define* model) const override { return model ? val : 0; }

private:
    int val = 1;
};

// Without the state the last written value stays on the card.
class CardRfshDlr_BlueFireAsDmg : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_BlueFireAsDmg";
    void ParseStrParam(const std::string& t) override { ReadOne(t, Name, addAtt); }
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        AttEffPreview* att = FirstAtt(card);
        HoldingState* hs = ActState(owner, "hs_actBuff_blueFireCharge");
        // A state whose effect value is 0 still writes 0 here, unlike the strike-back member
        // below, which skips a 0.
        if (att && hs) att->DamageConstVal = hs->GetEffectValue() * addAtt;
    }

private:
    int addAtt = 1;
};

// Damage is the number of small fires on the stage times the parameter, which is at least 1.
class CardRfshDlr_DamageBySmallFlame : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_DamageBySmallFlame";
    void ParseStrParam(const std::string& t) override { ReadClamped(t, Name, times, 1, 1); }
    void DealRefreshCard(CardV3Define* card, Creature*) override {
        FightContext* stage = Stage();
        AttEffPreview* att = FirstAtt(card);
        if (!stage || !att) return;
        const int v = static_cast<int>(stage->GetAllOFTByType<TrapSmallFire>().size()) * times;
        att->DamageConstVal = v;
        // The tile effect gets the same number as the attack, so both must be written together or
        // the card would show one value and use another on the tile.
        card->TriggerEffectOnMapTile.Param.IntParam = v;
    }

private:
    int times = 1;
};

// Without a live strike-back value the last written value stays on the card.
class CardRfshDlr_DamageByStrikeback : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_DamageByStrikeback";
    void ParseStrParam(const std::string& t) override { ReadClamped(t, Name, percent, 1, 1); }
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        AttEffPreview* att = FirstAtt(card);
        HoldingState* hs = ActState(owner, "hs_actBuff_strikeBack");
        // A value of 0 counts as no strike-back and leaves the damage alone. Otherwise 9 at 50
        // percent gives 4.5, rounded to 4.
        if (att && hs && hs->GetEffectValue() != 0) att->DamageConstVal = RoundPercent(hs->GetEffectValue(), percent);
    }

private:
    int percent = 100;
};

// Damage as a percentage of the owner's maximum HP, not the current HP: with the default 13, an
// HPMax of 80 gives 10.4, rounded to 10.
class CardRfshDlr_HPMaxCalDmg : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_HPMaxCalDmg";
    void ParseStrParam(const std::string& t) override { ReadOne(t, Name, percent); }
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        AttEffPreview* att = FirstAtt(card);
        if (InFight() && owner && att) att->DamageConstVal = RoundPercent(owner->HPMax, percent);
    }

private:
    int percent = 13;
};

// Writes a value from the owner into the first effect of every on-hit entry.
class OnHitEntriesMember : public Member {
public:
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        if (!owner) return;
        // The value is taken once, after the null check, so valueOf may use its owner freely and
        // every entry gets the same number.
        const int v = valueOf(owner);
        for (const auto& g : card->TriggerAndRunList) {
            // Only the first effect of an entry is looked at; an on-hit entry whose first effect
            // has no attack preview is passed over, even if a later effect has one.
            if (!g || !g->IsOnHitTargetGroup() || g->EffectsToActor.empty() || !g->EffectsToActor[0]) continue;
            if (auto& att = g->EffectsToActor[0]->AttPreview) att->DamageConstVal = v;
        }
    }

protected:
    virtual int valueOf(Creature* owner) const = 0;
};

// Damage is the owner's current walk step points times the parameter. The parameter has no floor,
// so 0 or a negative number is taken as it is.
class CardRfshDlr_LowerFootAtt : public OnHitEntriesMember {
public:
    static constexpr const char* Name = "CardRfshDlr_LowerFootAtt";
    void ParseStrParam(const std::string& t) override { ReadOne(t, Name, times); }

protected:
    int valueOf(Creature* owner) const override { return times * owner->walkStepPointRuntime; }

private:
    int times = 1;
};

class CardRfshDlr_ReleaseDef : public OnHitEntriesMember {
public:
    static constexpr const char* Name = "CardRfshDlr_ReleaseDef";

protected:
    int valueOf(Creature* owner) const override { return owner->GetDefenseVal(); }
};

// Works exactly like its base. It declares its own Name because Enter registers a class under
// T::Name, and the inherited one would enter it under the base's name a second time.
class CardRfshDlr_ShieldBash : public CardRfshDlr_ReleaseDef {
public:
    static constexpr const char* Name = "CardRfshDlr_ShieldBash";
};

// Captures the damage at the first call and writes relative to it for the refresher's life.
class CapturedStartMember : public Member, public ICardV3DlrWithdrawOnReset {
public:
    // Takes back only this member's share, so changes others made to the constant since then
    // survive: captured 6, written 12, raised to 15 by something else, leaves 15 - (12 - 6) = 9.
    // Clearing lastWritten makes a second withdrawal do nothing until the next write. The captured
    // start value is kept.
    void WithdrawContribution(CardV3Define* card) override {
        AttEffPreview* att = FirstAtt(card);
        if (att && orgAtt >= 0 && lastWritten) att->DamageConstVal -= *lastWritten - orgAtt;
        lastWritten.reset();
    }

protected:
    // Every write has to go through here, since WithdrawContribution relies on lastWritten to know
    // what to take back.
    void Write(AttEffPreview& att, int fromOrg) {
        att.DamageConstVal = fromOrg;
        lastWritten = fromOrg;
    }
    // Captures on the first call; the captured value afterwards.
    int Org(const AttEffPreview& att) {
        if (orgAtt < 0) orgAtt = att.DamageConstVal;
        return orgAtt;
    }
    // -1 means not captured yet, so a start damage of 0 is a valid capture.
    int orgAtt = -1;
    std::optional<int> lastWritten;
};

// Multiplies the start damage while the stage's player, not the card's owner, carries the state.
// Without it the start damage is written back, so the bonus ends by itself. A parameter below 1
// becomes 2.
class CardRfshDlr_SCLAtt : public CapturedStartMember {
public:
    static constexpr const char* Name = "CardRfshDlr_SCLAtt";
    void ParseStrParam(const std::string& t) override { ReadClamped(t, Name, times, 1, 2); }
    void DealRefreshCard(CardV3Define* card, Creature*) override {
        Player* player = StagePlayer();
        AttEffPreview* att = FirstAtt(card);
        if (!player || !att) return;
        const int org = Org(*att);
        Write(*att, ActState(player, "hs_actDebuff_sclMark") ? org * times : org);
    }

private:
    int times = 2;
};

class CardRfshDlr_StrikeDropOff : public CapturedStartMember {
public:
    static constexpr const char* Name = "CardRfshDlr_StrikeDropOff";
    void ParseStrParam(const std::string& t) override { ReadClamped(t, Name, addAtt, 1, 3); }
    void DealRefreshCard(CardV3Define* card, Creature*) override {
        FightContext* stage = Stage();
        AttEffPreview* att = FirstAtt(card);
        if (!stage || !att) return;
        const int org = Org(*att);
        // The bonus holds only while exactly one enemy is listed; with none or with two the start
        // damage returns. A start of 6 with the default 3 gives 9.
        Write(*att, stage->GetAllEnemies(true).size() == 1 ? org + addAtt : org);
    }

private:
    int addAtt = 3;
};

// Doubles the start damage in round 1 and writes it back unchanged in the other rounds.
class CardRfshDlr_StrikeFirst : public CapturedStartMember {
public:
    static constexpr const char* Name = "CardRfshDlr_StrikeFirst";
    void DealRefreshCard(CardV3Define* card, Creature*) override {
        AttEffPreview* att = FirstAtt(card);
        if (!Stage() || !att) return;
        const int org = Org(*att);
        Write(*att, RoundNum() == 1 ? org * 2 : org);
    }
};

}  // namespace

// The classes are local to this source, so this list is how they become reachable by name. The
// shared bases are abstract or hold only common steps and are not entered; a new member needs its
// line here.
void RegisterBaseDamageRefreshers() {
    Enter<CardRfshDlr_AttBaseOnDrawTimes>();
    Enter<CardRfshDlr_AttModelAddDmg>();
    Enter<CardRfshDlr_AttModelAddDmgConst>();
    Enter<CardRfshDlr_BlueFireAsDmg>();
    Enter<CardRfshDlr_DamageBySmallFlame>();
    Enter<CardRfshDlr_DamageByStrikeback>();
    Enter<CardRfshDlr_HPMaxCalDmg>();
    Enter<CardRfshDlr_LowerFootAtt>();
    Enter<CardRfshDlr_ReleaseDef>();
    Enter<CardRfshDlr_SCLAtt>();
    Enter<CardRfshDlr_ShieldBash>();
    Enter<CardRfshDlr_StrikeDropOff>();
    Enter<CardRfshDlr_StrikeFirst>();
}

}  // namespace rfsh
