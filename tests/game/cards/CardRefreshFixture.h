#pragma once
// The small fight of FightFixture with a hand of cards that keeps the refresh contract the way
// the fight screen's hand does: cards entering the hand are refreshed (refresher, wizard bonus,
// draw notice) before their draw count grows; each frame refreshes every hand card in slot
// order; a discard tells the refresher; a play counts and marks the card. The hand's selection,
// piles and the player's class controllers answer through CardFightQueries.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/cards/CardFightQueries.h"
#include "game/cards/CardTables.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/creatures/CreatureLifeSupport.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/support/FightFixture.h"
#include "support/LogCapture.h"

class CardRefreshFixture : public FightFixture {
public:
    // Case tables set things up through lambdas.
    using FightFixture::enemyA;
    using FightFixture::enemyB;
    using FightFixture::map;
    using FightFixture::player;
    using FightFixture::stage;
    using FightFixture::Thing;

protected:
    using CardPtr = std::shared_ptr<CardV3Define>;

    void SetUp() override {
        FightFixture::SetUp();
        RegisterCardTables();
        deck = FightDeck{};
        FightDeck::SetCurrent(&deck);
        starshield.reset();
        totalEffectRebuilds = 0;
        auto* roundGO = eng::GameObject::Create("Round", stage->gameObject());
        roundGO->SetActive(false);  // only its round number is read
        round = roundGO->AddComponent<FTRoundCtrl>();
        stage->RoundCtrl = round;
        fight = Fight{};
        fight.t = this;
        CardFightQueries::Use(&fight);
        player->HPMax = player->HPCurr = 100;
    }
    void TearDown() override {
        CardFightQueries::Reset();
        FightDeck::ClearCurrent(&deck);
        FightFixture::TearDown();
    }

    // A card with the refresher; its first effect attacks for `damage` and, when `prop` is
    // given, changes that property by a constant 0.
    static CardPtr Card(const std::string& refresher, const std::string& param = "", int damage = 0) {
        auto card = std::make_shared<CardV3Define>();
        card->Base.LocNameKey = "pc_test";
        card->OvCardPlayMethod.IsOverrideCardPlayMethod = true;
        card->OvCardPlayMethod.CardRefresherDealer = refresher;
        card->OvCardPlayMethod.CardRefresherDealerStrParam = param;
        auto g = std::make_shared<CardV3Def_TriggerAndRun>();
        auto e = std::make_shared<EffectsUtilToActor>();
        e->AttPreview = AttEffPreview{};
        e->AttPreview->DamageConstVal = damage;
        g->EffectsToActor.push_back(e);
        card->TriggerAndRunList.push_back(g);
        return card;
    }
    static CardPtr PropCard(const std::string& refresher, const std::string& param = "",
                            EActorProp prop = EActorProp::DefenseVal) {
        auto card = Card(refresher, param);
        First(*card).PropChangePreview = ActorPropChangePreview{};
        First(*card).PropChangePreview->ChangeType = EActorPropChangeType::Regeneration;
        First(*card).PropChangePreview->Prop = prop;
        return card;
    }
    static EffectsUtilToActor& First(CardV3Define& c) { return *c.TriggerAndRunList[0]->EffectsToActor[0]; }
    static AttEffPreview& Att(CardV3Define& c) { return *First(c).AttPreview; }
    static int Dmg(CardV3Define& c) { return Att(c).DamageConstVal; }
    static int RuntimeDmg(CardV3Define& c) { return Att(c).GetRuntimeDamageConstVal(); }
    static int Addition(CardV3Define& c, const std::string& key) {
        auto a = Att(c).GetRuntimeAddition(key);
        return a ? a->DmgConstValAddition : -1000;  // -1000: no record under the key
    }
    static int PropVal(CardV3Define& c) { return First(c).PropChangePreview->ConstVal; }

    // The hand's side of the contract.
    void Insert(const CardPtr& card) {
        hand.push_back(card);
        card->DealOvCardRefresh(player);
        card->DealMageCardRefresh(player);
        card->DealOvCardRefreshOnDrawMe(player);
        auto& rt = *card->RuntimeThings;
        ++rt.DrawToHandTimes;
        rt.PlayedAfterDrawnLastTimeFlag = rt.PlayedAfterDrawnLastTimeFlag > 1 ? 1 : 0;
    }
    void Frame() {
        for (const auto& c : hand) {
            c->DealOvCardRefresh(player);
            c->DealMageCardRefresh(player);
        }
    }
    void Discard(const CardPtr& card) {
        card->DealOvCardRefreshOnDiscardMe(player);
        std::erase(hand, card);
    }
    void Play(const CardPtr& card) {
        auto& rt = *card->RuntimeThings;
        ++rt.PlayedTimes;
        rt.PlayedAfterDrawnLastTimeFlag = rt.PlayedAfterDrawnLastTimeFlag != 0 ? 3 : 2;
        if (auto* d = dynamic_cast<ICardV3DlrSetCurrDrawPlayed*>(card->RuntimeRefreshDealer()))
            d->SetCurrDrawTimesPlayed(card.get());
        std::erase(hand, card);
    }
    // A card through one refresh with the player as owner.
    static void Refresh(const CardPtr& card, Creature* owner) { card->DealOvCardRefresh(owner); }

public:
    FTRoundCtrl* round = nullptr;
    // The fight's deck the refreshers and filters read.
    FightDeck deck;
    std::vector<CardPtr>& hand = deck.Hand;
    std::vector<CardPtr>& selected = deck.Selection;
    std::vector<CardPtr>& drawPile = deck.ToDrawList;
    std::vector<CardPtr>& destroyed = deck.DestroyedList;
    std::optional<CardFightQueries::Starshield> starshield;
    // The fight as the cards ask for it: the fixture's starshield and rebuild count, and a
    // trickster and offensive plans where a test sets them.
    struct Fight : CardFightQueries {
        CardRefreshFixture* t = nullptr;
        std::optional<Trickster> trickster;
        std::function<bool(Enemy*)> offensive;
        void RebuildTotalEffect() override { ++t->totalEffectRebuilds; }
        std::optional<Starshield> StarshieldOf(Creature*) override { return t->starshield; }
        std::optional<Trickster> TricksterOf(Creature*) override { return trickster; }
        bool IsOffensivePlan(Enemy* e) override { return offensive && offensive(e); }
    } fight;
    int totalEffectRebuilds = 0;
    LogCapture log{eng::LogLevel::Warning};
};
