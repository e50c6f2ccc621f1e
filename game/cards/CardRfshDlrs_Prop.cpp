// The refreshers of what a card gives through its first effect's property change: defence,
// healing or action points, whichever property the card names.
#include <algorithm>

#include "game/cards/CardFightQueries.h"
#include "game/cards/CardRefreshDealerUtil.h"
#include "game/cards/FightDeck.h"
#include "game/core/GridMapUtils.h"
#include "game/creatures/Creature.h"
#include "game/map/FightContext.h"

namespace rfsh {
namespace {

// Parameters "everyN;add" (exactly two).
class EveryNMember : public Member {
public:
    void ParseStrParam(const std::string& text) override {
        std::vector<int> v;
        // Both values are set together or not at all: a text that ReadParts refuses leaves the
        // current pair, which starts as 1 and 1.
        if (ReadParts(text, name(), 2, 2, v)) everyN = v[0], add = v[1];
    }

protected:
    // Lets the shared parser pass on the concrete refresher's name, since this base class cannot
    // see the static Name of a class derived from it.
    virtual const char* name() const = 0;
    int everyN = 1, add = 1;
};

class CardRfshDlr_ComboAsAP : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_ComboAsAP";
    void ParseStrParam(const std::string& t) override { ReadOne(t, Name, maxExtra); }
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        ActorPropChangePreview* prop = FirstProp(card);
        if (!prop) return;
        // Uses the same ComboPlus rule as CardRfshDlr_ComboAsDrawAmt, but the result goes into the
        // property change instead of a draw.
        prop->ConstVal = ComboPlus(owner, maxExtra);
    }

private:
    int maxExtra = 0;
};

class CardRfshDlr_DefBaseOnAP : public EveryNMember {
public:
    static constexpr const char* Name = "CardRfshDlr_DefBaseOnAP";
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        ActorPropChangePreview* prop = FirstProp(card);
        // Counts the steps of everyN action points first and then multiplies: 4 points with
        // parameters 2 and 3 give 2 steps, so 6.
        if (owner && prop) prop->ConstVal = Div(owner->ActionPointCurr, everyN) * add;
    }

protected:
    const char* name() const override { return Name; }
};

// Counts the draws since the card was last played.
class CardRfshDlr_DefBaseOnDrawTimes : public EveryNMember, public ICardV3DlrSetCurrDrawPlayed {
public:
    static constexpr const char* Name = "CardRfshDlr_DefBaseOnDrawTimes";
    void DealRefreshCard(CardV3Define* card, Creature*) override {
        ActorPropChangePreview* prop = FirstProp(card);
        // With 6 draws in total, 2 of them made by the last play, and parameters 2 and 3, the 4
        // newer draws make 2 steps and give 6.
        if (prop && card->RuntimeThings)
            prop->ConstVal = Div(card->RuntimeThings->DrawToHandTimes - lastPlayAtDraw, everyN) * add;
    }
    void SetCurrDrawTimesPlayed(CardV3Define* card) override {
        // Storing the present draw total starts the count again from 0 without touching the card's
        // own total, which other code may read.
        if (card && card->RuntimeThings) lastPlayAtDraw = card->RuntimeThings->DrawToHandTimes;
    }

protected:
    const char* name() const override { return Name; }

private:
    // This mark belongs to the refresher and not to the card, so a newly made refresher starts at
    // 0 and counts each draw the card has on record.
    int lastPlayAtDraw = 0;
};

class CardRfshDlr_DefBaseOnFury : public EveryNMember {
public:
    static constexpr const char* Name = "CardRfshDlr_DefBaseOnFury";
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        ActorPropChangePreview* prop = FirstProp(card);
        // The amount goes through the kept addition instead of being assigned to ConstVal
        // directly, as many of the other members do.
        if (owner && prop) SetKept(rtPropAdd, *prop, Name, Div(Fury(owner), everyN) * add);
    }

protected:
    const char* name() const override { return Name; }

private:
    // Must live as long as the refresher, because each refresh hands the same object to SetKept
    // again.
    Kept<RuntimePropChngAdditions> rtPropAdd;
};

class CardRfshDlr_DefBaseOnFuryVal : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_DefBaseOnFuryVal";
    void ParseStrParam(const std::string& t) override { ReadOne(t, Name, percent); }
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        ActorPropChangePreview* prop = FirstProp(card);
        // Outside a fight the value is not touched, so the card goes on showing what it last held.
        if (InFight() && owner && prop) prop->ConstVal = RoundPercent(Fury(owner), percent);
    }

private:
    int percent = 100;
};

class CardRfshDlr_DefBaseOnLSNear : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_DefBaseOnLSNear";
    void ParseStrParam(const std::string& t) override { ReadOne(t, Name, addPerOne); }
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        ActorPropChangePreview* prop = FirstProp(card);
        if (!Stage() || !owner || !prop) return;
        int n = 0;
        // Cells are counted, not spirits: a cell within radius 3 adds addPerOne once. Three such
        // cells at 2 each give 6, and none gives 0.
        for (Crdnt c : GridMapUtils::GetAllGridsRadius(owner->Crdnt, 3, false))
            if (LightningSpiritOn(c)) ++n;
        prop->ConstVal = addPerOne * n;
    }

private:
    int addPerOne = 1;
};

class CardRfshDlr_DefBaseOnWalkStep : public EveryNMember {
public:
    static constexpr const char* Name = "CardRfshDlr_DefBaseOnWalkStep";
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        ActorPropChangePreview* prop = FirstProp(card);
        // Follows the owner's walkStepPointRuntime during a fight, in steps of everyN worth add
        // each; elsewhere the last value stays.
        if (InFight() && owner && prop) prop->ConstVal = Div(owner->walkStepPointRuntime, everyN) * add;
    }

protected:
    const char* name() const override { return Name; }
};

class CardRfshDlr_DefBySaveInt1 : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_DefBySaveInt1";
    void DealRefreshCard(CardV3Define* card, Creature*) override {
        ActorPropChangePreview* prop = FirstProp(card);
        // The added 1 gives a card whose SaveInt1 is still 0 a value of 1.
        if (prop && card->RuntimeThings) prop->ConstVal = card->RuntimeThings->SaveInt1 + 1;
    }
};

class CardRfshDlr_DefIfStandOnLS : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_DefIfStandOnLS";
    void ParseStrParam(const std::string& t) override { ReadOne(t, Name, add); }
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        ActorPropChangePreview* prop = FirstProp(card);
        // Off the spirit's cell the call is still made, with 0, so the kept addition is brought up
        // to date when the owner steps away.
        if (Stage() && owner && prop) SetKept(rtPropAdd, *prop, Name, LightningSpiritOn(owner->Crdnt) ? add : 0);
    }

private:
    int add = 1;
    Kept<RuntimePropChngAdditions> rtPropAdd;
};

class CardRfshDlr_DefOfBeast : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_DefOfBeast";
    void ParseStrParam(const std::string& t) override { ReadOne(t, Name, value); }
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        ActorPropChangePreview* prop = FirstProp(card);
        // The value is assigned even when no beast is around, and is then 0.
        if (Stage() && owner && prop) prop->ConstVal = value * CountBeastsAround(owner->Crdnt);
    }

private:
    int value = 4;
};

// Counts its own draws (a new refresher each fight), up to three.
class CardRfshDlr_DrawMoreHealMore : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_DrawMoreHealMore";
    void ParseStrParam(const std::string& t) override { ReadClamped(t, Name, addPerDraw, 1, 2); }
    void DealRefreshCard(CardV3Define* card, Creature*) override {
        // Three counted draws at 2 each give 6. Before the first counted draw the value is 0,
        // whatever the card's configuration held.
        if (ActorPropChangePreview* prop = FirstProp(card)) prop->ConstVal = drawedCount * addPerDraw;
    }
    void RefreshOnDrawMe(CardV3Define*, Creature*) override {
        // Draws beyond maxTimes change nothing, so the value levels off instead of growing through
        // a long fight.
        if (drawedCount < maxTimes) ++drawedCount;
    }

private:
    int addPerDraw = 2;
    int drawedCount = 0;
    int maxTimes = 3;
};

class CardRfshDlr_ExtraDefByPlayTimes : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_ExtraDefByPlayTimes";
    void ParseStrParam(const std::string& t) override { ReadOne(t, Name, delta); }
    void DealRefreshCard(CardV3Define* card, Creature*) override {
        ActorPropChangePreview* prop = FirstProp(card);
        if (!prop || !card->RuntimeThings) return;
        const auto& rt = *card->RuntimeThings;
        // On a stage the plays are the sum of two runtime counters, and elsewhere PlayedTimes
        // alone. The same card can therefore show different values inside and outside a fight.
        const int plays = Stage() ? rt.IntFlag1 + rt.PlayedTimesSess : rt.PlayedTimes;
        // A card that was not played yet gives 1, and 3 plays at the default delta of 2 give 7.
        prop->ConstVal = plays * delta + 1;
    }

private:
    int delta = 2;
};

class CardRfshDlr_HPPercentCalDef : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_HPPercentCalDef";
    void ParseStrParam(const std::string& t) override { ReadOne(t, Name, addPerLoseN); }
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        ActorPropChangePreview* prop = FirstProp(card);
        // Gives one point per addPerLoseN percent of missing health: at 30 percent missing and the
        // default of 5 that is 6. No fight is required.
        if (owner && prop) prop->ConstVal = Div(MissingPercent(owner), addPerLoseN);
    }

private:
    int addPerLoseN = 5;
};

class CardRfshDlr_HPPercentCalDefVer3 : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_HPPercentCalDefVer3";
    void ParseStrParam(const std::string& t) override {
        std::vector<int> v;
        if (ReadParts(t, Name, 2, SIZE_MAX, v)) baseVal = v[0], addPer10Lose = v[1];
    }
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        ActorPropChangePreview* prop = FirstProp(card);
        // The base is granted at full health too. With both defaults of 5 and 30 percent missing,
        // the result is 5 + 3 * 5 = 20.
        if (InFight() && owner && prop) prop->ConstVal = baseVal + (MissingPercent(owner) / 10) * addPer10Lose;
    }

private:
    int baseVal = 5, addPer10Lose = 5;
};

class CardRfshDlr_HPRegenOnStandLS : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_HPRegenOnStandLS";
    void ParseStrParam(const std::string& t) override { ReadOne(t, Name, regen); }
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        ActorPropChangePreview* prop = FirstProp(card);
        // A dead owner leaves the value as it was, while a living one off the spirit's cell sets
        // it to 0.
        if (Stage() && owner && !owner->HasDead() && prop) prop->ConstVal = LightningSpiritOn(owner->Crdnt) ? regen : 0;
    }

private:
    int regen = 0;
};

// Two parameters of which negative values become 0 (a text of fewer parts is ignored).
void ReadTwoNotNegative(const std::string& t, const char* member, int& a, int& b) {
    std::vector<int> v;
    if (!ReadParts(t, member, 2, SIZE_MAX, v)) return;
    // Both outputs are written after the text has been read, so a refused text leaves the caller's
    // defaults in place.
    a = std::max(v[0], 0);
    b = std::max(v[1], 0);
}

class CardRfshDlr_MoreDefBasedOnMultiCard : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_MoreDefBasedOnMultiCard";
    void ParseStrParam(const std::string& t) override { ReadTwoNotNegative(t, Name, baseDef, perMoreDef); }
    void DealRefreshCard(CardV3Define* card, Creature*) override {
        ActorPropChangePreview* prop = FirstProp(card);
        if (!prop) return;
        int n = 0;
        if (auto sel = FightDeck::CurrentSelection()) {
            // The first selected card decides for the whole selection: if its main type is
            // DefRegenImprove, each selected card adds its CardAsAmt, whatever its own type.
            if (!sel->empty() && (*sel)[0] && (*sel)[0]->Base.MainType == ECardMainType::DefRegenImprove)
                for (const auto& c : *sel)
                    if (c) n += c->Base.CardAsAmt;
            // The bonus is for the cards played along with this one, so its own share is taken
            // off. With base 4, a step of 2 and this card plus two others, each worth 1, n is 2
            // and the value is 8.
            if (IsCardIn(card, *sel)) n -= 1;
        }
        const int before = prop->ConstVal;
        prop->ConstVal = baseDef + n * perMoreDef;
        // The total is rebuilt when the value really changed, so refreshes that find the same
        // selection cost no rebuild.
        if (prop->ConstVal != before) CardFightQueries::Get().RebuildTotalEffect();
    }

private:
    int baseDef = 1, perMoreDef = 1;
};

class CardRfshDlr_MoreDefIfMdlHandCards : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_MoreDefIfMdlHandCards";
    void ParseStrParam(const std::string& t) override { ReadTwoNotNegative(t, Name, baseDef, actDef); }
    void DealRefreshCard(CardV3Define* card, Creature*) override {
        ActorPropChangePreview* prop = FirstProp(card);
        if (!Stage() || !prop) return;
        const auto hand = FightDeck::CurrentHand();
        const bool model = std::any_of(hand.begin(), hand.end(), [](const auto& c) { return c && c->IsAttMdlCard(); });
        // One attack model card in the hand is enough, and further ones add nothing. Both outcomes
        // are assigned, so the value falls back once the last such card leaves.
        prop->ConstVal = model ? actDef : baseDef;
    }

private:
    int baseDef = 1, actDef = 1;
};

}  // namespace

// As with the other refreshers, the classes are hidden in this source file and become known
// through these calls; a class without a line here is not entered.
void RegisterPropRefreshers() {
    Enter<CardRfshDlr_ComboAsAP>();
    Enter<CardRfshDlr_DefBaseOnAP>();
    Enter<CardRfshDlr_DefBaseOnDrawTimes>();
    Enter<CardRfshDlr_DefBaseOnFury>();
    Enter<CardRfshDlr_DefBaseOnFuryVal>();
    Enter<CardRfshDlr_DefBaseOnLSNear>();
    Enter<CardRfshDlr_DefBaseOnWalkStep>();
    Enter<CardRfshDlr_DefBySaveInt1>();
    Enter<CardRfshDlr_DefIfStandOnLS>();
    Enter<CardRfshDlr_DefOfBeast>();
    Enter<CardRfshDlr_DrawMoreHealMore>();
    Enter<CardRfshDlr_ExtraDefByPlayTimes>();
    Enter<CardRfshDlr_HPPercentCalDef>();
    Enter<CardRfshDlr_HPPercentCalDefVer3>();
    Enter<CardRfshDlr_HPRegenOnStandLS>();
    Enter<CardRfshDlr_MoreDefBasedOnMultiCard>();
    Enter<CardRfshDlr_MoreDefIfMdlHandCards>();
}

}  // namespace rfsh
