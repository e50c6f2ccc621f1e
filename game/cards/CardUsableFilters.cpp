/*
 * Decides whether a card may be played right now, with one small class for each condition, and
 * supplies the translated tip that goes with a refusal. A call enters through
 * TipFilter::CanUseThisCard, which writes the tip and hands over to the class's own Test. The
 * tests keep no state of their own: they read the current fight, deck, selection or session afresh
 * on each call, mostly through the small helper functions near the top. When something a test has
 * to read is absent, such as the fight, the player or the map, the answer is no. The classes are
 * local to this file, so other code reaches them only through the names entered by
 * RegisterCardUsableFilters.
 */
#include "game/cards/FightDeck.h"
#include "game/cards/CardUsableFilters.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/cards/CardFightQueries.h"
#include "game/cards/CardRefreshDealerUtil.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/Creature.h"
#include "game/floor_things/OFTStar.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/FightContext.h"
#include "game/map/Map64Ctrl.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"

namespace {

using Ctx = CardUsableFilter::ContextParams;
using CardList = CardFightQueries::CardList;

// Fills the tip first, whatever the answer, then runs the member's test.
class TipFilter : public CardUsableFilter {
public:
    bool CanUseThisCard(CardV3Define* card, Ctx& context) override {
        // The text is set on success as well, so only the return value tells whether the card is
        // refused.
        context.RefErrInfo = eng::Localization::Translate(tip());
        return Test(card, context);
    }

protected:
    // A localization key, not display text; CanUseThisCard translates it on each call.
    virtual const char* tip() const = 0;
    // Used as the prefix of the warning in Bad, so that a log line shows which filter rejected the
    // card's data.
    virtual const char* name() const = 0;
    // The card pointer arrives here unchecked. FirstLogicInt copes with null; a new test that
    // reads the card directly has to check it first.
    virtual bool Test(CardV3Define* card, Ctx& context) = 0;

    // The number in the first effect's logic-effect parameter text; none, with a warning, when
    // the card lacks it or it does not read.
    std::optional<int> FirstLogicInt(CardV3Define* card, std::string* keyOut) const {
        // Only the first effect of the first group is read, so the order of effects in the card's
        // data matters: putting another effect in front changes which text is parsed. Each step is
        // checked before it is followed, and a gap anywhere leaves the text empty.
        const EffectsUtilToActor* e = nullptr;
        if (card && !card->TriggerAndRunList.empty() && card->TriggerAndRunList[0] &&
            !card->TriggerAndRunList[0]->EffectsToActor.empty())
            e = card->TriggerAndRunList[0]->EffectsToActor[0].get();
        std::string text = e && e->LogicEffOnActor ? e->LogicEffOnActor->StrParams : std::string();
        std::string number = text;
        // With keyOut the text must be a key and a number split by exactly one semicolon:
        // "someKey;3" gives the key "someKey" and the number 3, while "3" and "a;b;3" are both
        // rejected. Without keyOut the whole text has to be the number. The key is stored before
        // the number is parsed, so it can be filled even when the result is empty; callers should
        // test the result first.
        if (keyOut) {
            const auto at = text.find(';');
            if (at == std::string::npos || text.find(';', at + 1) != std::string::npos) return Bad(card, text);
            *keyOut = text.substr(0, at);
            number = text.substr(at + 1);
        }
        auto v = rfsh::ParseDecimal(number);
        return v ? v : Bad(card, text);
    }

private:
    // Returns the empty optional itself, so that a failing path can log and leave in a single
    // return statement.
    std::optional<int> Bad(CardV3Define* card, const std::string& text) const {
        eng::Log::Warning(std::string(name()) + ": card " + (card ? card->Base.LocNameKey : std::string("?")) +
                          " has no usable number in \"" + text + "\"");
        return std::nullopt;
    }
};

// Null when there is no current fight, and also when the fight's player thing is absent or is not
// a Player, since dynamic_cast then yields null.
Player* StagePlayer() {
    FightContext* s = FightContext::Current();
    return s ? dynamic_cast<Player*>(s->PlayerThing()) : nullptr;
}
// A missing creature or a missing state manager counts as not holding the state. Callers that
// negate the answer need to keep that in mind.
bool Holds(Creature* c, const char* key) {
    return c && c->ActBuffDebuffHSMgr && c->ActBuffDebuffHSMgr->IsHoldingThisState(key);
}
// The predicate is a plain function pointer, so the lambdas passed in cannot capture anything.
// Empty slots in the pile are skipped, and an absent deck gives false.
bool AnyInDrawPile(bool (*pred)(const CardV3Define&)) {
    FightDeck* deck = FightDeck::Current();
    return deck && std::any_of(deck->ToDrawList.begin(), deck->ToDrawList.end(),
                               [&](const auto& c) { return c && pred(*c); });
}
bool AnyEnemyHolds(const char* key) {
    FightContext* s = FightContext::Current();
    if (!s) return false;
    // One holder is enough; which enemy the card would be aimed at plays no part.
    for (Enemy* e : s->GetAllEnemies(true))
        if (Holds(e, key)) return true;
    return false;
}
// The hand list is there, not empty, and every card passes.
bool AllHand(const Ctx& ctx, bool (*pred)(const CardV3Define&)) {
    // std::all_of is true for an empty range, so without this check an empty hand would pass every
    // hand filter.
    if (!ctx.AllCardsInHand || ctx.AllCardsInHand->empty()) return false;
    // A null entry fails the whole hand here, unlike in AnyInDrawPile, where it is skipped. The
    // card being tested is not left out: if it is in the list, it must pass too.
    return std::all_of(ctx.AllCardsInHand->begin(), ctx.AllCardsInHand->end(),
                       [&](const auto& c) { return c && pred(*c); });
}

// The star combo the cards selected so far will cost.
int SelectedStarComboCost() {
    int sum = 0;
    auto sel = FightDeck::CurrentSelection();
    if (!sel) return 0;
    for (const auto& c : *sel) {
        if (!c) continue;
        // Every group and every effect is searched, unlike in FirstLogicInt, so one card can add
        // several costs: effects of 2 and 1 on the same card add 3.
        for (const auto& g : c->TriggerAndRunList) {
            if (!g) continue;
            for (const auto& e : g->EffectsToActor) {
                if (!e || !e->LogicEffOnActor || e->LogicEffOnActor->ClassName != "LEA_CostStarCombo") continue;
                const std::string& t = e->LogicEffOnActor->StrParams;
                // A cost that does not read is logged and adds nothing, while the remaining costs
                // still count.
                if (auto v = rfsh::ParseDecimal(t))
                    sum += *v;
                else
                    eng::Log::Warning("LEA_CostStarCombo: star combo cost \"" + t + "\" is not an integer");
            }
        }
    }
    return sum;
}
// Having no player and having no starshield data both come back as an empty optional, so callers
// need a single check.
std::optional<CardFightQueries::Starshield> PlayerStarshield() {
    Player* p = StagePlayer();
    return p ? CardFightQueries::Get().StarshieldOf(p) : std::nullopt;
}

// Looks through the cells given for radius 1 around the card's owner and stops at the first one
// with an Enemy on it.
class CUF_AdjacentEnemy : public TipFilter {
public:
    static constexpr const char* Name = "CUF_AdjacentEnemy";

protected:
    const char* tip() const override { return "tip_onlyAdjacentEnemy"; }
    const char* name() const override { return Name; }
    bool Test(CardV3Define*, Ctx& ctx) override {
        Map64Ctrl* map = FightContext::CurrentMap();
        if (!ctx.CardOwner || !map) return false;
        for (Crdnt c : GridMapUtils::GetAllGridsRadius(ctx.CardOwner->Crdnt, 1, true))
            if (map->GetOnFloorThingTypeHere<Enemy>(c)) return true;
        return false;
    }
};

class CUF_AnyaAssCardInDrawPile : public TipFilter {
public:
    static constexpr const char* Name = "CUF_AnyaAssCardInDrawPile";

protected:
    const char* tip() const override { return "tip_noAssCardInDrawPile"; }
    const char* name() const override { return Name; }
    bool Test(CardV3Define*, Ctx&) override {
        // Matches one exact name key, so a card whose key differs in any way is not counted, and
        // changing the key in the card data has to be matched here.
        return AnyInDrawPile([](const CardV3Define& c) { return c.Base.LocNameKey == "pc_c3_att_assassinate"; });
    }
};

class CUF_AnyOffenseCardInDrawPile : public TipFilter {
public:
    static constexpr const char* Name = "CUF_AnyOffenseCardInDrawPile";

protected:
    const char* tip() const override { return "no_attCardsInDrawPile"; }
    const char* name() const override { return Name; }
    bool Test(CardV3Define*, Ctx&) override {
        return AnyInDrawPile([](const CardV3Define& c) { return c.Base.MainType == ECardMainType::Attack; });
    }
};

// A star anywhere in the fight is enough. CUF_InStarLight is the stricter test, which wants one on
// the owner's own cell.
class CUF_AnyStarLight : public TipFilter {
public:
    static constexpr const char* Name = "CUF_AnyStarLight";

protected:
    const char* tip() const override { return "tip_mustAnyStar"; }
    const char* name() const override { return Name; }
    bool Test(CardV3Define*, Ctx&) override {
        FightContext* s = FightContext::Current();
        return s && !s->GetAllOFTByType<OFTStar>().empty();
    }
};

class CUF_EnemyHasIndMark : public TipFilter {
public:
    static constexpr const char* Name = "CUF_EnemyHasIndMark";

protected:
    const char* tip() const override { return "tip_onlyWithIndMark"; }
    const char* name() const override { return Name; }
    bool Test(CardV3Define*, Ctx&) override { return AnyEnemyHolds("hs_actDebuff_inductiveMarking"); }
};

// Repeats the mark test of CUF_EnemyHasIndMark; only the tip differs.
class CUF_EnemyOrContainerInRange : public TipFilter {
public:
    static constexpr const char* Name = "CUF_EnemyOrContainerInRange";

protected:
    const char* tip() const override { return "tip_noTargetInRange"; }
    const char* name() const override { return Name; }
    bool Test(CardV3Define*, Ctx&) override { return AnyEnemyHolds("hs_actDebuff_inductiveMarking"); }
};

// Takes both the state key and the required amount from the card's first effect. With "someKey;3",
// an effect value of 3 passes and 2 does not. If the player lacks the state the card is refused,
// even when the amount is 0.
class CUF_EnoughHSEffvalToCost : public TipFilter {
public:
    static constexpr const char* Name = "CUF_EnoughHSEffvalToCost";

protected:
    const char* tip() const override { return "ui_tip_canNotPlayThisCard"; }
    const char* name() const override { return Name; }
    bool Test(CardV3Define* card, Ctx&) override {
        std::string key;
        auto need = FirstLogicInt(card, &key);
        Player* p = StagePlayer();
        if (!need || !p || !p->ActBuffDebuffHSMgr) return false;
        auto hs = p->ActBuffDebuffHSMgr->GetHSByKey(key);
        return hs && hs->GetEffectValue() >= *need;
    }
};

// The first effect's text is the price alone, with no key. Having exactly the price is enough:
// with "50", 50 money passes and 49 does not.
class CUF_EnoughMoney : public TipFilter {
public:
    static constexpr const char* Name = "CUF_EnoughMoney";

protected:
    const char* tip() const override { return "alert_notEnoughMoney"; }
    const char* name() const override { return Name; }
    bool Test(CardV3Define* card, Ctx&) override {
        auto need = FirstLogicInt(card, nullptr);
        GameSessionData* sess = GameCtrlQueries::Get().Session();
        return need && sess && sess->Money >= *need;
    }
};

// Asks the fight's player, whoever owns the card; CUF_WithDefVal asks the card's owner instead.
class CUF_HaveDef : public TipFilter {
public:
    static constexpr const char* Name = "CUF_HaveDef";

protected:
    const char* tip() const override { return "tip_mustDef"; }
    const char* name() const override { return Name; }
    bool Test(CardV3Define*, Ctx&) override {
        Player* p = StagePlayer();
        return p && p->GetDefenseVal() > 0;
    }
};

class CUF_InStarLight : public TipFilter {
public:
    static constexpr const char* Name = "CUF_InStarLight";

protected:
    const char* tip() const override { return "tip_mustInStarToUse"; }
    const char* name() const override { return Name; }
    bool Test(CardV3Define*, Ctx& ctx) override {
        Map64Ctrl* map = FightContext::CurrentMap();
        return ctx.CardOwner && map && map->GetOnFloorThingTypeHere<OFTStar>(ctx.CardOwner->Crdnt);
    }
};

// At least `left` + 1 combo stays after the selected cards have paid theirs.
class ComboLeftFilter : public TipFilter {
protected:
    const char* tip() const override { return "tip_mustLeastCombo"; }
    bool Test(CardV3Define*, Ctx&) override {
        auto star = PlayerStarshield();
        // The comparison is strict. With a combo of 3 and selected costs of 2, 1 remains: that
        // passes when left() is 0 and fails when it is 1. The card being tested is not added
        // separately, so its own cost counts only if it is in the current selection.
        return star && star->currCombo - SelectedStarComboCost() > left();
    }
    virtual int left() const = 0;
};

class CUF_LeastStarCombo : public ComboLeftFilter {
public:
    static constexpr const char* Name = "CUF_LeastStarCombo";

protected:
    const char* name() const override { return Name; }
    int left() const override { return 0; }
};

class CUF_Least2StarCombo : public ComboLeftFilter {
public:
    static constexpr const char* Name = "CUF_Least2StarCombo";

protected:
    const char* name() const override { return Name; }
    int left() const override { return 1; }
};

// Looks at the combo as it stands, without taking off what the selected cards will cost.
class CUF_MaxStarCombo : public TipFilter {
public:
    static constexpr const char* Name = "CUF_MaxStarCombo";

protected:
    const char* tip() const override { return "tip_mustMaxCombo"; }
    const char* name() const override { return Name; }
    bool Test(CardV3Define*, Ctx&) override {
        auto star = PlayerStarshield();
        return star && star->IsMaxCombo();
    }
};

// The player's states do not hold the key.
class NotHoldingFilter : public TipFilter {
protected:
    bool Test(CardV3Define*, Ctx&) override {
        Player* p = StagePlayer();
        // No player means refusal, but a player without a state manager passes, because Holds
        // answers false for it.
        return p && !Holds(p, stateKey());
    }
    virtual const char* stateKey() const = 0;
};

class CUF_NotHaveBuffDmgTransfer : public NotHoldingFilter {
public:
    static constexpr const char* Name = "CUF_NotHaveBuffDmgTransfer";

protected:
    const char* tip() const override { return "tip_alreadyDmgTransfer"; }
    const char* name() const override { return Name; }
    const char* stateKey() const override { return "hs_actBuff_damageTransfer"; }
};

class CUF_NotHaveBuffHuntZone : public NotHoldingFilter {
public:
    static constexpr const char* Name = "CUF_NotHaveBuffHuntZone";

protected:
    const char* tip() const override { return "tip_alreadyHaveBuff"; }
    const char* name() const override { return Name; }
    const char* stateKey() const override { return "hs_actBuff_huntZone"; }
};

class CUF_NotHaveSneakBuff : public NotHoldingFilter {
public:
    static constexpr const char* Name = "CUF_NotHaveSneakBuff";

protected:
    const char* tip() const override { return "tip_alreadySneak"; }
    const char* name() const override { return Name; }
    const char* stateKey() const override { return "hs_actBuff_sneak"; }
};

class CUF_OnlyAllAttCard : public TipFilter {
public:
    static constexpr const char* Name = "CUF_OnlyAllAttCard";

protected:
    const char* tip() const override { return "ui_tips_cardUse_mustAllAttHandCards"; }
    const char* name() const override { return Name; }
    bool Test(CardV3Define*, Ctx& ctx) override {
        return AllHand(ctx, [](const CardV3Define& c) { return c.Base.MainType == ECardMainType::Attack; });
    }
};

// Not the opposite of CUF_OnlyAllAttCard: a hand mixing attack and other cards fails both, and so
// does an empty hand.
class CUF_OnlyNoAttCard : public TipFilter {
public:
    static constexpr const char* Name = "CUF_OnlyNoAttCard";

protected:
    const char* tip() const override { return "ui_tips_cardUse_mustNoAttHandCards"; }
    const char* name() const override { return Name; }
    bool Test(CardV3Define*, Ctx& ctx) override {
        return AllHand(ctx, [](const CardV3Define& c) { return c.Base.MainType != ECardMainType::Attack; });
    }
};

class CUF_OnlyNoDefCard : public TipFilter {
public:
    static constexpr const char* Name = "CUF_OnlyNoDefCard";

protected:
    const char* tip() const override { return "ui_tips_cardUse_mustNoDefAuxHandCards"; }
    const char* name() const override { return Name; }
    bool Test(CardV3Define*, Ctx& ctx) override {
        return AllHand(ctx, [](const CardV3Define& c) { return c.Base.MainType != ECardMainType::DefRegenImprove; });
    }
};

class CUF_ThreatOverheat : public TipFilter {
public:
    static constexpr const char* Name = "CUF_ThreatOverheat";

protected:
    const char* tip() const override { return "tip_mustOverheat"; }
    const char* name() const override { return Name; }
    bool Test(CardV3Define*, Ctx&) override {
        Player* p = StagePlayer();
        auto t = p ? CardFightQueries::Get().TricksterOf(p) : std::nullopt;
        // Reaching the start value exactly already counts.
        return t && t->ThreatVal >= t->EffStartVal;
    }
};

class CUF_WithDefVal : public TipFilter {
public:
    static constexpr const char* Name = "CUF_WithDefVal";

protected:
    const char* tip() const override { return "tip_mustHaveDefVal"; }
    const char* name() const override { return Name; }
    bool Test(CardV3Define*, Ctx& ctx) override { return ctx.CardOwner && ctx.CardOwner->GetDefenseVal() > 0; }
};

// T must derive from CardUsableFilter and have a public Name, which becomes its lookup key, so no
// two filters should share one.
template <class T>
void Enter() {
    ObjectMaker::Register<CardUsableFilter, T>(T::Name);
}

}  // namespace

// Has to run before any filter is requested by name. A new filter class also needs its line here:
// without it the class still compiles, but nothing outside this file can create it.
void RegisterCardUsableFilters() {
    Enter<CUF_AdjacentEnemy>();
    Enter<CUF_AnyaAssCardInDrawPile>();
    Enter<CUF_AnyOffenseCardInDrawPile>();
    Enter<CUF_AnyStarLight>();
    Enter<CUF_EnemyHasIndMark>();
    Enter<CUF_EnemyOrContainerInRange>();
    Enter<CUF_EnoughHSEffvalToCost>();
    Enter<CUF_EnoughMoney>();
    Enter<CUF_HaveDef>();
    Enter<CUF_InStarLight>();
    Enter<CUF_LeastStarCombo>();
    Enter<CUF_Least2StarCombo>();
    Enter<CUF_MaxStarCombo>();
    Enter<CUF_NotHaveBuffDmgTransfer>();
    Enter<CUF_NotHaveBuffHuntZone>();
    Enter<CUF_NotHaveSneakBuff>();
    Enter<CUF_OnlyAllAttCard>();
    Enter<CUF_OnlyNoAttCard>();
    Enter<CUF_OnlyNoDefCard>();
    Enter<CUF_ThreatOverheat>();
    Enter<CUF_WithDefVal>();
}
