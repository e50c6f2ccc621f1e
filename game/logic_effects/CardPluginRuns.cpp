/*
 * Runs the plugin classes that card data names, at set points from the check before use to the end
 * of the stage. Each step makes an instance from the configured class name, hands it its
 * parameters and then starts it; an empty conf or a name that yields no instance is skipped. The
 * functions keep no state between calls, apart from the pile watcher's snapshot of the cards it
 * saw last.
 */
#include "game/logic_effects/CardPluginRuns.h"

#include <algorithm>

#include "game/cards/CardV3Define.h"
#include "game/creatures/Creature.h"
#include "game/logic_effects/CardPlugins.h"
#include "game/logic_effects/EffectsHand.h"
#include "game/logic_effects/ICardV3PlayExtraDealer.h"
#include "game/logic_effects/MakeByName.h"

namespace CardPluginRuns {

namespace {

void RunExtraDealer(const CommClassWithStrParamsConf& conf, const std::shared_ptr<CardV3Define>& card, Creature* owner,
                    const char* hook, const char* field) {
    if (!conf.IsValidConf()) return;
    auto dealer = MakeByName::Make<ICardV3PlayExtraDealer>(conf.ClassName, hook, field);
    if (!dealer) return;
    dealer->ParseStrParams(conf.StrParams);
    dealer->DealCardPlay(card, owner);
}

void Tip(const char* key, float seconds) {
    EffectsHand::Get().ShowTip(key, seconds);
}

}  // namespace

void RunBeforeCardFly(const std::shared_ptr<CardV3Define>& card, Creature* player) {
    if (card)
        RunExtraDealer(card->TriggerEffectBeforeCardFly, card, player, "RunCoreAct", "TriggerEffectBeforeCardFly");
}

void RunOnCoreActEndDo(const CardList& lastPlayedCards, Creature* player) {
    for (const auto& card : lastPlayedCards)
        if (card)
            RunExtraDealer(card->TriggerEffectOnPlayerCoreActEndDo, card, player, "OnCoreActEndDo",
                           "TriggerEffectOnPlayerCoreActEndDo");
}

bool CheckBeforeUse(const CardList& toRunCards, const std::function<bool(const DrawCardActPreview&)>& canDraw) {
    // A failure clears ok but the loops go on, so each failing check can show its tip. A draw
    // preview counts only when it draws at random from the draw stack, and an empty canDraw lets
    // it pass.
    bool ok = true;
    for (const auto& card : toRunCards) {
        if (!card) continue;
        for (const auto& g : card->TriggerAndRunList) {
            if (!g) continue;
            for (const auto& e : g->EffectsToCardPlaying) {
                if (!e || !e->DrawCardAct) continue;
                const auto& d = *e->DrawCardAct;
                if (d.DrawFrom != DrawCardActPreview::EDrawFrom::FromToDrawStack ||
                    d.PickMethod != ECardPickMethod::Random)
                    continue;
                if (canDraw && !canDraw(d)) {
                    Tip("ui_tips_lackToDrawCardOfTypeInDeck", 1.5f);
                    ok = false;
                }
            }
            if (!g->ExtraDealerConf.IsValidConf()) continue;
            auto dealer = MakeByName::Make<ICardV3PlayExtraDealer>(g->ExtraDealerConf.ClassName, "CheckBeforeUse",
                                                                   "ExtraDealerConf");
            if (!dealer) continue;
            dealer->ParseStrParams(g->ExtraDealerConf.StrParams);
            // ICheckAndTipBeforeUse is an extra interface; a dealer without it has no say and
            // passes.
            if (auto* check = dynamic_cast<ICheckAndTipBeforeUse*>(dealer.get());
                check && !check->CheckAndTipIsOKBeforeUse())
                ok = false;
        }
    }
    return ok;
}

bool DealThingsBeforeUseCards(const CardList& selectedCards, Creature* player) {
    // Applies to exactly one selected card, of main type Tactics; anything else returns false at
    // once.
    if (selectedCards.size() != 1 || !selectedCards.front() ||
        selectedCards.front()->Base.MainType != ECardMainType::Tactics)
        return false;
    const auto& card = selectedCards.front();
    const auto* effects = card->GetEffectsOnCardPlayingAct(ETriggersOfCardPlay::BeforeRunCards);
    if (!effects || effects->empty()) return false;
    bool result = false;
    for (const auto& e : *effects) {
        if (!e || !e->ExtPickCardAct || e->ExtPickCardAct->ClassName.empty() || e->ExtPickCardAct->Amt <= 0) continue;
        const auto& pick = *e->ExtPickCardAct;
        std::shared_ptr<CardV3PickBeforeUseDealer> dealer =
            MakeByName::Make<CardV3PickBeforeUseDealer>(pick.ClassName, "DealThingsBeforeUseCards", "ExtPickCardAct");
        if (!dealer) continue;
        dealer->selfCard = card;
        dealer->SetPickAmt(pick.Amt);
        dealer->ParseParams(pick.ParamToParse);
        if (!dealer->StartPick()) {
            Tip("ui_tips_noCardToPick", 1.5f);
            // Nothing will resume the play: back to tile choice, as the overlay's Cancel.
            if (player) player->GetReadyToDoCoreAct();
        }
        // Also reached when StartPick failed: true says that a pick dealer was made, not that a
        // pick is open.
        result = true;
    }
    return result;
}

void DestroyedPileWatcher::Tick(const CardList& destroyedPile, Creature* player) {
    // Equal size is read as no change, so the search runs only when the pile grew or shrank. A
    // pile going from A, B to A, B, C runs the dealer for C alone.
    if (destroyedPile.size() == snapshot.size()) return;
    for (const auto& card : destroyedPile) {
        if (!card || std::find(snapshot.begin(), snapshot.end(), card) != snapshot.end()) continue;
        if (player)
            RunExtraDealer(card->TriggerEffectOnExhausted, card, player, "DestroyedPile", "TriggerEffectOnExhausted");
    }
    // Taken even without a player, so cards that arrived then do not fire later.
    snapshot = destroyedPile;
}

void DealJustOnWinOrEscape(const CardList& gatheredFightCards) {
    for (const auto& card : gatheredFightCards) {
        if (!card || !card->RuntimeThings) continue;
        // CopyFrom leads from the fight copy to the deck card. Two copies played 2 and 3 times
        // bring a deck count of 10 to 15, whereas SaveInt1 ends with the value of the copy handled
        // last.
        const auto& deck = card->RuntimeThings->CopyFrom;
        if (!deck || !deck->RuntimeThings) continue;
        deck->RuntimeThings->PlayedTimes += card->RuntimeThings->PlayedTimes;
        deck->RuntimeThings->SaveInt1 = card->RuntimeThings->SaveInt1;
    }
    // A second pass, so that each dealer sees deck cards with the counts of the whole fight
    // already added.
    for (const auto& card : gatheredFightCards) {
        if (!card || !card->RuntimeThings) continue;
        const auto& deck = card->RuntimeThings->CopyFrom;
        if (!deck || !deck->InSessUseDealer.DealerAfterStageEnd.IsValidConf()) continue;
        const auto& conf = deck->InSessUseDealer.DealerAfterStageEnd;
        auto dealer =
            MakeByName::Make<CardInSessUseDealer>(conf.ClassName, "DealJustOnWinOrEscape", "DealerAfterStageEnd");
        if (!dealer) continue;
        dealer->ParseParams(conf.Param);
        dealer->SetCard(deck);
        dealer->RunEffect();
    }
}

}  // namespace CardPluginRuns
