// The refreshers of what a card does besides its damage and its property change: draw amounts,
// cost, play form, the state it gives, effect parameter texts and the number its text shows.
#include <algorithm>

#include "engine/core/Time.h"
#include "game/cards/FightDeck.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardFightQueries.h"
#include "game/cards/CardRefreshDealerUtil.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/MagePlayerCtrl.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/creatures/Creature.h"
#include "game/floor_things/OFTChargingPile.h"
#include "game/floor_things/OFTStar.h"
#include "game/holding_states/HoldingState.h"
#include "game/map/FightContext.h"
#include "game/map/Map64Ctrl.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"

namespace rfsh {
namespace {

class CardRfshDlr_ComboAsDrawAmt : public Member {
public:
    // The combo count is turned into a draw amount by ComboPlus at each refresh and assigned
    // outright, so refreshing twice in a row does not add up. A card whose FirstDraw gives null is
    // left as it is.
    static constexpr const char* Name = "CardRfshDlr_ComboAsDrawAmt";
    void ParseStrParam(const std::string& t) override { ReadOne(t, Name, maxExtra); }
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        if (DrawCardActPreview* draw = FirstDraw(card)) draw->DrawAmt = ComboPlus(owner, maxExtra);
    }

private:
    int maxExtra = 0;
};

class CardRfshDlr_DrawByPerNFury : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_DrawByPerNFury";
    void ParseStrParam(const std::string& t) override { ReadOne(t, Name, val); }
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        DrawCardActPreview* draw = FirstDraw(card);
        // Dividing before multiplying makes the amount grow by val for each 10 fury: with the
        // default val of 2, 40 fury draws 8. Without an owner the card keeps the draw amount it
        // had.
        if (owner && draw) draw->DrawAmt = (Fury(owner) / 10) * val;
    }

private:
    int val = 2;
};

// Each move of the owner to another cell takes 1 off the card's costs until a discard gives
// them back; a played card keeps what was taken off.
class CardRfshDlr_CrdntChngRdcAP : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_CrdntChngRdcAP";
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        if (!owner) return;
        // A negative x means no cell is remembered yet. The first refresh after creation or after
        // a discard only notes where the owner stands, so merely holding the card takes nothing
        // off.
        if (crdntBefore.x < 0) {
            crdntBefore = owner->Crdnt;
            return;
        }
        if (owner->Crdnt == crdntBefore) return;
        // The new cell is stored before the costs change, so one move is counted once however many
        // refreshes follow it. The distance does not matter: a move of one cell and a move of four
        // both take off 1.
        crdntBefore = owner->Crdnt;
        // Each counter grows only when its cost really fell, which keeps the later refund exact.
        // With an AP cost of 1 and three moves, the cost stops at 0 and reduceAP is 1, so the
        // discard restores 1 and not 3.
        if (card->Base.ThreatVal > 0) {
            --card->Base.ThreatVal;
            ++reduceThreat;
        }
        if (card->Base.APCostVal > 0) {
            --card->Base.APCostVal;
            ++reduceAP;
        }
        // This runs for each counted move, also when both costs were already at 0.
        if (Player* player = StagePlayer()) player->TakeWalkSnapshot();
    }
    void RefreshOnDiscardMe(CardV3Define* card, Creature*) override {
        // Forgetting the cell keeps the walk made while the card is out of the hand from counting
        // as a move at its next refresh.
        crdntBefore = {-1, -1};
        card->Base.APCostVal += reduceAP;
        card->Base.ThreatVal += reduceThreat;
        // The counters must be cleared once they are paid back, or a second discard would raise
        // the costs above their starting values.
        reduceAP = reduceThreat = 0;
    }

private:
    int reduceAP = 0, reduceThreat = 0;
    Crdnt crdntBefore{-1, -1};
};

class CardRfshDlr_CrsOrTargetedFullCover : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_CrsOrTargetedFullCover";
    void DealRefreshCard(CardV3Define* card, Creature*) override {
        Player* player = StagePlayer();
        if (!player || !player->MageCtrl) return;
        using Mode = MagePlayerCtrl::EMageOffensiveMode;
        const Mode mode = player->MageCtrl->mageOffensiveMode;
        // Two modes decide the flag; in any other mode it keeps the value from the last refresh
        // that found one of these two.
        if (mode == Mode::Projectile) card->OvActContainerAndZones.IsOverridePlaceZone = true;
        if (mode == Mode::GridTarget) card->OvActContainerAndZones.IsOverridePlaceZone = false;
    }
};

class CardRfshDlr_StarCanon : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_StarCanon";
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        Map64Ctrl* map = FightContext::CurrentMap();
        if (!Stage() || !owner) return;
        OFTStar* star = map ? map->GetOnFloorThingTypeHere<OFTStar>(owner->Crdnt) : nullptr;
        // The container is named anew at each refresh, so stepping off an ultra star brings the
        // normal one back. No map, no star on the owner's cell and a star that is not ultra all
        // end in the normal container.
        card->OvActContainerAndZones.ContainerPrafabName =
            star && star->isUltraStar ? "StarCannonUltra" : "StarCannonNormal";
    }
};

class CardRfshDlr_AdjacentEnemyApplyBuff : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_AdjacentEnemyApplyBuff";
    void ParseStrParam(const std::string& t) override { buffKey = t; }
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        FightContext* stage = Stage();
        if (!stage || !owner) return;
        bool adjacent = false;
        // One visible enemy within distance 1 is enough, and the owner's own cell (distance 0)
        // counts as adjacent too. Hidden enemies are passed over.
        for (Enemy* e : stage->GetAllEnemies(true))
            if (!e->IsHidingSomewhere && GridMapUtils::GetBlockCntDistance(e->Crdnt, owner->Crdnt) <= 1)
                adjacent = true;
        for (const auto& g : card->TriggerAndRunList) {
            if (!g) continue;
            // The positive countdown picks out the states to write. The key cannot serve for that,
            // because this loop rewrites it in both cases so that a key given earlier does not
            // outlast the enemy's nearness.
            for (const auto& e : g->EffectsToActor)
                if (e && e->BuffDebuffToHold && e->BuffDebuffToHold->OvCountdownInt > 0)
                    e->BuffDebuffToHold->KeyName = adjacent ? buffKey : "";
        }
    }

private:
    std::string buffKey;
};

class CardRfshDlr_PoisonIfAmtInHand : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_PoisonIfAmtInHand";
    void ParseStrParam(const std::string& t) override { ReadOne(t, Name, amtInHand); }
    void DealRefreshCard(CardV3Define* card, Creature*) override {
        EffectsUtilToActor* e = FirstEffect(card);
        if (!StagePlayer() || !e || !e->BuffDebuffToHold) return;
        const auto hand = FightDeck::CurrentHand();
        // Copies are matched by LocNameKey, so the card counts itself while it is in the hand.
        // With the default of 2 it therefore needs one more copy beside it.
        const auto same = std::count_if(
            hand.begin(), hand.end(), [&](const auto& c) { return c && c->Base.LocNameKey == card->Base.LocNameKey; });
        e->BuffDebuffToHold->KeyName = same >= amtInHand ? "hs_actDebuff_poisoning" : "";
    }

private:
    int amtInHand = 2;
};

class CardRfshDlr_AddHPStealOnBeHit : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_AddHPStealOnBeHit";
    void ParseStrParam(const std::string& t) override {
        std::vector<int> v;
        if (!ReadParts(t, Name, 2, SIZE_MAX, v)) return;
        init = v[0];
        // The step per hit is raised to at least 1, so a parameter of 0 or less still lets hits
        // count. Parts after the second are accepted and not used.
        addPerBeHit = std::max(v[1], 1);
    }
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        EffectsUtilToActor* e = FirstEffect(card);
        if (!owner || !e || !e->ExtNTFToExecutor || !card->RuntimeThings) return;
        // IntFlag1 holds the owner's hit total at the card's last discard, so the difference is
        // the hits taken since then. The baseline sits in the card's runtime data and not in this
        // object. CardRfshDlr_ExtraDefByPlayTimes reads the same field as a play count, so its
        // meaning depends on the card's refresher.
        const int hits = owner->GetHPLoseSourceCnt("HPLoseByHit") - card->RuntimeThings->IntFlag1;
        // With init 10, a step of 5 and 3 hits the text becomes 25; from 18 hits on it stays at
        // 100.
        e->ExtNTFToExecutor->StrParams = std::to_string(std::min(100, init + addPerBeHit * hits));
    }
    void RefreshOnDiscardMe(CardV3Define* card, Creature* owner) override {
        if (owner && card->RuntimeThings) card->RuntimeThings->IntFlag1 = owner->GetHPLoseSourceCnt("HPLoseByHit");
    }

private:
    int init = 0, addPerBeHit = 0;
};

class CardRfshDlr_LEAIntValOnStandLS : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_LEAIntValOnStandLS";
    void ParseStrParam(const std::string& t) override { ReadOne(t, Name, val); }
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        FightContext* stage = Stage();
        EffectsUtilToActor* e = FirstEffect(card);
        if (!stage || !owner || !e || !e->LogicEffOnActor) return;
        bool inRange = false;
        // Each pile brings its own range, and standing within reach of one is enough; more piles
        // do not raise the value.
        for (OFTChargingPile* pile : stage->GetAllOFTByType<OFTChargingPile>())
            if (GridMapUtils::GetBlockCntDistance(owner->Crdnt, pile->Crdnt) <= pile->GetChargeRng()) inRange = true;
        // Out of range a 0 is written rather than nothing, which takes back the value of an
        // earlier refresh.
        e->LogicEffOnActor->StrParams = std::to_string(inRange ? val : 0);
    }

private:
    int val = 1;
};

// The display members write the number the card text shows into its refresher parameter text.
void Show(CardV3Define* card, const std::string& number) {
    // This is the field that also carries a refresher's configured parameters, so displaying a
    // number overwrites them. The members that call Show therefore take their factor from another
    // part of the card: its ability, logic effect or extra dealer.
    card->OvCardPlayMethod.CardRefresherDealerStrParam = number;
}

class CardRfshDlr_DispParamAttModelCntDmg : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_DispParamAttModelCntDmg";
    void DealRefreshCard(CardV3Define* card, Creature*) override {
        EffectsUtilToActor* e = FirstEffect(card);
        if (!e || !e->AbilityToHold) return;
        std::optional<CardFightQueries::CardList> cards;
        // The fight deck is counted while a fight runs at a time scale above 0.1. Outside a fight,
        // or with time nearly stopped, the session's backpack is counted instead.
        if (InFight() && eng::Time::timeScale() > 0.1f) {
            if (FightDeck* deck = FightDeck::Current()) cards = deck->GetAllMyCards(false);
            // No current deck and an empty deck look the same to the player: both show 0. The
            // question mark below is kept for a missing session or backpack.
            if (!cards || cards->empty()) return Show(card, "0");
        } else {
            GameSessionData* sess = GameCtrlQueries::Get().Session();
            if (!sess || !sess->CardBackpack) return Show(card, "?");
            cards = sess->CardBackpack->allCards;
        }
        const auto c =
            std::count_if(cards->begin(), cards->end(), [](const auto& x) { return x && x->IsAttMdlCard(); });
        Show(card, std::to_string(c > 0 ? RoundPercent(e->AbilityToHold->OvEffectVal, static_cast<int>(c)) : 0));
    }
};

class CardRfshDlr_DispParamGutsForArmor : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_DispParamGutsForArmor";
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        EffectsUtilToActor* e = FirstEffect(card);
        if (!owner || !owner->ActBuffDebuffHSMgr || !e || !e->LogicEffOnActor) return;
        HoldingState* guts = ActState(owner, "hs_actBuff_guts");
        const int per = CardTextInt(e->LogicEffOnActor->StrParams, Name, warned);
        // The number is the state's remaining countdown times the logic effect's parameter: a
        // countdown of 4 at 3 each shows 12. Without the state it shows 0.
        Show(card, std::to_string(guts ? per * guts->RuntimeCountdownInt : 0));
    }

private:
    bool warned = false;
};

class CardRfshDlr_DispParamShieldDance : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_DispParamShieldDance";
    void DealRefreshCard(CardV3Define* card, Creature*) override {
        auto sel = FightDeck::CurrentSelection();
        auto extra = card->GetExtraDealer();
        if (!sel || !extra) return;
        int amt = 0;
        // Cards are summed by CardAsAmt and not by number, so one card can weigh as several.
        // Selected cards worth 1 and 2 with a parameter of 3 show 9.
        for (const auto& c : *sel)
            if (c) amt += c->Base.CardAsAmt;
        Show(card, std::to_string(amt * CardTextInt(extra->StrParams, Name, warned)));
    }

private:
    bool warned = false;
};

class CardRfshDlr_DispParamStrikebackByPlan : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_DispParamStrikebackByPlan";
    void DealRefreshCard(CardV3Define* card, Creature* owner) override {
        FightContext* stage = Stage();
        auto logic = card->GetLogicEffectOnActor();
        if (!stage || !owner || !logic) return;
        int n = 0;
        for (Enemy* e : stage->GetAllEnemies(true)) {
            const int d = GridMapUtils::GetBlockCntDistance(e->Crdnt, owner->Crdnt);
            // Enemies count at distances 1 to 3 if their plan is offensive; one at distance 0 does
            // not. Two such enemies at a parameter of 4 show 8.
            if (d > 0 && d <= 3 && CardFightQueries::Get().IsOffensivePlan(e)) ++n;
        }
        Show(card, std::to_string(n * CardTextInt(logic->StrParams, Name, warned)));
    }

private:
    bool warned = false;
};

// Overrides nothing, so a card that names it gets just the behaviour of Member.
class CardRfshDlr_Empty : public Member {
public:
    static constexpr const char* Name = "CardRfshDlr_Empty";
};

}  // namespace

// The classes above live in an unnamed namespace, so no other source file can enter them. A new
// refresher of this kind needs its line here.
void RegisterOtherRefreshers() {
    Enter<CardRfshDlr_ComboAsDrawAmt>();
    Enter<CardRfshDlr_DrawByPerNFury>();
    Enter<CardRfshDlr_CrdntChngRdcAP>();
    Enter<CardRfshDlr_CrsOrTargetedFullCover>();
    Enter<CardRfshDlr_StarCanon>();
    Enter<CardRfshDlr_AdjacentEnemyApplyBuff>();
    Enter<CardRfshDlr_PoisonIfAmtInHand>();
    Enter<CardRfshDlr_AddHPStealOnBeHit>();
    Enter<CardRfshDlr_LEAIntValOnStandLS>();
    Enter<CardRfshDlr_DispParamAttModelCntDmg>();
    Enter<CardRfshDlr_DispParamGutsForArmor>();
    Enter<CardRfshDlr_DispParamShieldDance>();
    Enter<CardRfshDlr_DispParamStrikebackByPlan>();
    Enter<CardRfshDlr_Empty>();
}

}  // namespace rfsh
