// The card actuator's running of a play: ExecuteCards in its twelve steps, the two effect lists
// and the follow-up of a hit.
#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/cards/ActionEffectContainers.h"
#include "game/cards/AfterDrawCardDealers.h"
#include "game/cards/CardPlayScreen.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/ObjectMaker.h"
#include "game/core/PoolFactory.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/creatures/ActorActsHitBornAttack.h"
#include "game/creatures/Creature.h"
#include "game/logic_effects/ICardV3PlayExtraDealer.h"
#include "game/logic_effects/LogicEffectOnMapTile.h"
#include "game/logic_effects/MakeByName.h"
#include "game/map/FightContext.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/map/OnBodyDispEffMgr.h"

namespace {

using Category = CardV3Def_TriggerAndRun::ETriggerCategory;
using GroupList = std::vector<std::shared_ptr<TriggerAndEffectsOnActor>>;

// Makes a new group on each call and fills in only its EffList. The assignment goes through the
// Base type, so the base list's own assignment runs and not one that SharedRecordList may define.
std::shared_ptr<TriggerAndEffectsOnActor> SelfGroup(const SharedRecordList<EffectsUtilToActor>& effs) {
    auto t = std::make_shared<TriggerAndEffectsOnActor>();
    static_cast<SharedRecordList<EffectsUtilToActor>::Base&>(t->EffList) = effs;
    return t;
}

// The scan in ExecuteCards that sets hasUserEffects repeats these two conditions by hand. Change
// both together: a group accepted only here would never be delivered when it is the play's sole
// user group.
bool GivesUserEffects(const CardV3Def_TriggerAndRun& g) {
    return g.TriggerCategory == Category::ExecutorActor ||
           (g.TriggerCategory == Category::PlayerCardPlaying && g.TriggerForWho == ETriggerForWho::ExecutorActor);
}

// The dealers run only after the whole scan, the carrier and the draws, so each conf is kept with
// the card it came from; DealCardPlay needs both.
struct ExtraDealerEntry {
    CommClassWithStrParamsConf Conf;
    std::shared_ptr<CardV3Define> Card;
};

// Step 6: the random draws from the draw pile, their after-draw dealers and the insertion.
void RunCardPileEffects(const std::vector<std::shared_ptr<EffectsUtilToCardPlaying>>& effects) {
    using From = DrawCardActPreview::EDrawFrom;
    for (const auto& e : effects) {
        // A DrawAmt of zero or less counts as no draw at all.
        if (!e || !e->DrawCardAct || e->DrawCardAct->DrawAmt <= 0) continue;
        const DrawCardActPreview& d = *e->DrawCardAct;
        // Only random picks from the draw stack are handled here; any other source or pick method
        // is passed over without a log line.
        if (d.DrawFrom != From::FromToDrawStack || d.PickMethod != ECardPickMethod::Random) continue;
        FightDeck* deck = FightDeck::Current();
        if (!deck) continue;
        // No value and an empty list are treated alike: the next line then skips the dealer, the
        // insertion and the view notices for this effect.
        CardV3Actuator::CardList drawn =
            deck->DrawSPTypeCardFromToDrawList(d.DrawAmt, d.TypePickMethod).value_or(CardV3Actuator::CardList{});
        if (drawn.empty()) continue;
        // The dealer has to run before the insertion, because InsertCardsToHand takes the list by
        // move and drawn can't be relied on afterwards. An unknown dealer name costs only the
        // dealing; the cards still reach the hand.
        if (d.DealerAfterDraw.IsValidConf()) {
            if (auto dealer = ObjectMaker::MakeObjectByName<AfterDrawCardDealer>(d.DealerAfterDraw.ClassName))
                dealer->Deal(drawn, d.DealerAfterDraw.Param);
            else
                eng::Log::Warning("ExecuteCards: no after-draw dealer " + d.DealerAfterDraw.ClassName);
        }
        deck->InsertCardsToHand(std::move(drawn), [] {
            FightDeck::NotifyView(&FightDeck::View::OnDrawCardAnimEnd);
        });
        // These two notices go out as soon as InsertCardsToHand returns, while OnDrawCardAnimEnd
        // waits for the callback handed to it.
        FightDeck::NotifyView(&FightDeck::View::SetHoldAfterDraw);
        FightDeck::NotifyView(&FightDeck::View::BindAllCardsEvents);
    }
}

// Step 4: the carrier, its parameters and whatever carries it to its release.
void SpawnAndStartCarrier(const ActReleasePosPreview& preview) {
    // The carrier gets its parameters first and then takes one of three ways: a named act series
    // drives it, it executes at once, or the user's default attack act drives it.
    const auto& cards = preview.ToRunCards;
    Creature* user = preview.Executor.Get();
    const bool isAttack = CardV3Actuator::GetMainActType(&cards) == ECardMainType::Attack;
    // These names serve a play without a user. With a user, its attack or support pair replaces
    // both, chosen by the main type of the whole card list.
    std::string containerName = "EmptyActContainer", animName = "Slash";
    if (user) {
        containerName = isAttack ? user->CoreActAttContainerName : user->CoreActSupContainerName;
        animName = isAttack ? user->CoreActAttAnimEffectOnTileName : user->CoreActSupAnimEffectOnTileName;
    }
    std::string containerPath = "Prefabs/ActionEffectContainers/" + containerName;
    std::string animPath = "Prefabs/ActionAnimEffectOnTile/" + animName;
    std::shared_ptr<CardV3Define> carrierCard;
    bool hasLET = false;
    CommClassWith3TypesParamConf okLET, failLET;
    // Overrides from several cards merge by different rules. The last card wins for the container
    // and for a non-empty animation name, but the first card wins for the tile logic effects. If
    // card A brings container X and effects a, and card B container Y and effects b, the carrier
    // is Y with effects a.
    for (const auto& card : cards) {
        if (!card) continue;
        const auto& ov = card->OvActContainerAndZones;
        if (ov.IsOverrideActEffectContainer) {
            containerPath = "Prefabs/ActionEffectContainers/" + ov.ContainerPrafabName;
            // Remembered because the teammate rules below must come from the same card as the
            // container.
            carrierCard = card;
        }
        if (ov.IsOverrideActAnimEffectOnTile) {
            if (!ov.ActAnimEffectOnTilePrafabName.empty())
                animPath = "Prefabs/ActionAnimEffectOnTile/" + ov.ActAnimEffectOnTilePrafabName;
            // Read only inside the animation override, so a card that sets this flag without
            // IsOverrideActAnimEffectOnTile adds no tile logic effect. The pair is taken together,
            // so okLET and failLET come from one card.
            if (ov.IsOvAnimEffLogicEffectTile && !hasLET) {
                hasLET = true;
                okLET = ov.OvAnimEffOKLET;
                failLET = ov.OvAnimEffFailLET;
            }
        }
    }
    eng::Log::Info("【ExecuteCards】containerPath = " + containerPath + ", animEffectOnTilePath = " + animPath);

    FightContext* stage = FightContext::Current();
    eng::GameObject* parent = stage ? stage->ActAnimEffectOnTileParent() : nullptr;
    ActionEffectContainer* carrier = PoolFactory::Instance()
                                         ? PoolFactory::Instance()->Spawn<ActionEffectContainer>(containerPath, parent)
                                         : nullptr;
    // Leaves only this step; ExecuteCards goes on with the user's effects, the draws and the rest.
    if (!carrier) return;  // the pool has said which template it could not give
    // This kind of carrier moves under the highlight slices' parent when the stage has one;
    // otherwise it stays where it was spawned.
    if (dynamic_cast<ActionEffectContainerWithHLAndRoundWt*>(carrier) && stage && stage->HLSlicesParent())
        carrier->gameObject()->SetParent(stage->HLSlicesParent());
    carrier->gameObject()->SetName(user ? user->gameObject()->name() + "_ActContainer" : "Some_ActContainer");

    ActionEffectContainer::ParamsDefine param;
    param.ReleasePosPreview = preview;
    param.ActAnimEffectOnTilePath = animPath;
    param.IsOvAnimEffLET = hasLET;
    param.OvAnimEffOKLET = okLET;
    param.OvAnimEffFailLET = failLET;
    param.ContainerRunType = CardV3Actuator::GetContainerLaunchMethod(user, &cards);
    // Without a container override the carrier can't hit teammates and the percentage is 0.
    param.CanHitTeammate = carrierCard && carrierCard->OvActContainerAndZones.CanContainerHitTeammate;
    param.HitTeammatePercent = carrierCard ? carrierCard->OvActContainerAndZones.HitTeammatePercent : 0;
    carrier->SetParam(param);

    // The context has its own copy of the preview, apart from the one in param, and is what the
    // series or the act uses to reach the waiting carrier.
    auto context = std::make_shared<ActorActAndSeriesContextUtil>();
    context->ActReleasePreview = std::make_shared<ActReleasePosPreview>(preview);
    context->HoldingActionEffectContainer = carrier;

    // Checked before ShouldPlayDefaultAct, so a named series runs even when a card has
    // DoNotPlayDefaultAct set.
    if (auto series = CardV3Actuator::GetActSeriesWithActContainerToTarget(cards)) {
        carrier->gameObject()->SetActive(false);
        if (user && user->ActSeriesMgr) {
            user->ActSeriesMgr->RegisterAndRun(series->ClassName, series->StrParams, user, nullptr, context);
        } else {
            // Nothing would ever release it: an inactive carrier left on the stage only hides.
            context->DestroyHeld("ExecuteCards without a user for " + series->ClassName);
        }
        return;
    }
    // Any one of these is enough to run the carrier without an act: a card that opts out, no user,
    // a play that is not an attack, or a user without an ActMgr.
    if (!CardV3Actuator::ShouldPlayDefaultAct(cards) || !user || !isAttack || !user->ActMgr) {
        // The context was handed to nobody on this path and ends with the function, so it lets go
        // of the carrier before the carrier runs on its own.
        context->HoldingActionEffectContainer = nullptr;
        carrier->Execute();
        return;
    }
    carrier->gameObject()->SetActive(false);
    Map64Ctrl* map = FightContext::CurrentMap();
    // The act aims at the chosen cell, PlaceAtCrdnt, not at ReleaseAtCrdnt; without a map the
    // target is the zero vector.
    const eng::Vec2 target = map ? map->GetPosOnTile(preview.PlaceAtCrdnt, false) : eng::Vec2{};
    auto act = std::make_shared<AAAttackWithActContainer>(target);
    act->ContextUtil = context;
    // True as soon as one group for the user passes the filter, even if that group's effect list
    // is empty.
    act->SkipPosMove = !CardV3Actuator::GetAllToSelfTrgrAndEffOnActorFromRlsPreview(preview).empty();
    user->ActMgr->RegisterAndRun(act, user, nullptr);
}

}  // namespace

GroupList CardV3Actuator::GetAllToSelfTrgrAndEffOnActorFromRlsPreview(const ActReleasePosPreview& preview) {
    GroupList out;
    const bool holding = preview.EffectFrom == EEffectFrom::HoldingCard;
    for (const auto& card : preview.ToRunCards) {
        if (!card) continue;
        for (const auto& g : card->TriggerAndRunList) {
            if (!g || !GivesUserEffects(*g)) continue;
            // A group stays when both sides agree. For a held card holding is true, so a RunCards
            // group gives true != false and is skipped, while a HoldOnEndTurn group gives true !=
            // true and is kept. For any other source the result is reversed.
            if (holding != (g->TriggersOfCardPlay == ETriggersOfCardPlay::HoldOnEndTurn)) continue;
            out.push_back(SelfGroup(g->EffectsToActor));
        }
    }
    return out;
}

std::optional<CommClassWithStrParamsConf> CardV3Actuator::GetActSeriesWithActContainerToTarget(const CardList& cards) {
    // Each match overwrites the one before. A later card that overrides the method with an empty
    // class name is passed over and doesn't clear an earlier find. Without a match the result has
    // no value.
    std::optional<CommClassWithStrParamsConf> out;
    for (const auto& card : cards)
        if (card && card->OvCardPlayMethod.IsOverrideCardPlayMethod &&
            !card->OvCardPlayMethod.ASWithActContainerToTarget.ClassName.empty())
            out = card->OvCardPlayMethod.ASWithActContainerToTarget;
    return out;
}

bool CardV3Actuator::ShouldPlayDefaultAct(const CardList& cards) {
    // One card with the flag decides for the whole play; an empty list gives true.
    for (const auto& card : cards)
        if (card && card->Audiovisual.DoNotPlayDefaultAct) return false;
    return true;
}

namespace {
// A plain pointer that is not owned: whoever sets a runner must keep it alive until
// SetPlayRunner(nullptr) is called.
CardV3Actuator::IPlayRunner* playRunner = nullptr;
}  // namespace

void CardV3Actuator::SetPlayRunner(IPlayRunner* runner) { playRunner = runner; }

void CardV3Actuator::ExecuteCards(ActReleasePosPreview releasePreview) {
    // Comes before every step, so with a runner set not even LastPlayedCards is written. The
    // runner may change the preview, which is this call's own copy.
    if (playRunner) {
        playRunner->RunPlay(releasePreview);
        return;
    }
    const ActReleasePosPreview& preview = releasePreview;
    Creature* user = preview.Executor.Get();
    // 1. The last play.
    if (user && !preview.DoNotRecAsLastPlay) user->LastPlayedCards = preview.ToRunCards;
    // 2.
    const CardList& cards = preview.ToRunCards;
    // Stands after step 1 on purpose: a recorded play without cards leaves its user with an empty
    // LastPlayedCards.
    if (cards.empty()) return;
    // 3. What the play needs.
    bool needsCarrier = false, hasUserEffects = false;
    std::vector<std::shared_ptr<EffectsUtilToCardPlaying>> pileEffects;
    std::vector<ExtraDealerEntry> extraDealers;
    for (const auto& card : cards) {
        if (!card) continue;
        for (const auto& g : card->TriggerAndRunList) {
            if (!g) continue;
            switch (g->TriggerCategory) {
            case Category::TargetActor: needsCarrier = true; break;
            case Category::ExecutorActor: hasUserEffects = true; break;
            case Category::PlayerCardPlaying:
                // Draws and extra dealers count only for RunCards. The TriggerForWho test below
                // stands outside this condition, so a HoldOnEndTurn group also sets
                // hasUserEffects.
                if (g->TriggersOfCardPlay == ETriggersOfCardPlay::RunCards) {
                    pileEffects.insert(pileEffects.end(), g->EffectsToCardPlaying.begin(),
                                       g->EffectsToCardPlaying.end());
                    if (g->ExtraDealerConf.IsValidConf()) extraDealers.push_back({g->ExtraDealerConf, card});
                }
                if (g->TriggerForWho == ETriggerForWho::ExecutorActor) hasUserEffects = true;
                break;
            }
        }
    }
    // 4.
    if (needsCarrier) SpawnAndStartCarrier(preview);
    // 5. The user settles its own effects in its next frame.
    if (hasUserEffects && user) {
        auto rec = std::make_shared<CreatureToReceiveActEffect>();
        // The filter by EffectFrom happens in this call and not in the scan, so the list can be
        // empty, for instance when an ordinary play's only user group is a HoldOnEndTurn one.
        rec->TriggerAndEffects = GetAllToSelfTrgrAndEffOnActorFromRlsPreview(preview);
        rec->Executor = user;
        // Takes the user's cell as it is now, after step 4, whereas step 8 uses the
        // ExecutorPosCrdnt stored in the preview.
        rec->ExeFromCrdnt = user->Crdnt;
        user->RecordActEffToRcvThisFrame(rec);
    }
    // 6.
    RunCardPileEffects(pileEffects);
    // 7.
    for (const auto& entry : extraDealers) {
        auto dealer = MakeByName::Make<ICardV3PlayExtraDealer>(entry.Conf.ClassName, "ExecuteCards", "ExtraDealerConf");
        if (!dealer) continue;
        // Parameters must be parsed before DealCardPlay. The user passed there may be null, since
        // this step also runs for sources without one.
        dealer->ParseStrParams(entry.Conf.StrParams);
        dealer->DealCardPlay(entry.Card, user);
    }
    // 8.
    for (const auto& card : cards) {
        if (!card || !card->TriggerEffectOnMapTile.IsValidConf()) continue;
        auto let = MakeByName::Make<LogicEffectOnMapTile>(card->TriggerEffectOnMapTile.ClassName, "ExecuteCards",
                                                          "TriggerEffectOnMapTile");
        if (!let) continue;
        // The executor and both cells are set before ParseParams and RunEffect, so either may read
        // them. The effect runs right here and does not wait for the carrier's release.
        let->OftExecutor = user;
        let->crdnt = preview.PlaceAtCrdnt;
        let->executorCrdnt = preview.ExecutorPosCrdnt;
        let->ParseParams(card->TriggerEffectOnMapTile.Param);
        let->RunEffect();
    }
    // 9. The play's own clones grow dearer for the rest of the fight.
    for (const auto& card : cards) {
        if (!card || !card->Base.AddAPCostAfterUseInStage) continue;
        // The cards are shared pointers, so the raise shows wherever the same object is held,
        // including the carrier's copy of the preview. A card costing 1 costs 2 after its first
        // play and 3 after its second; steps 4 to 8 still ran with the old cost, unless something
        // in them changed it.
        card->Base.APCostVal += 1;
        if (card->Base.IsUseThreat) card->Base.ThreatVal += 1;
    }
    // 10 to 12.
    PlayCardExecuteSound(user, cards);
    PlayOnBodyFXEffects(user, cards);
    PlayRumble(cards);
}

void CardV3Actuator::PlayCardExecuteSound(Creature* c, const CardList& cards) {
    std::string sound;
    // The conditional yields a temporary shared pointer, and the const reference keeps it alive to
    // the end of the function.
    const auto& first = cards.empty() ? nullptr : cards.front();
    // The user's attack sound is only a fallback, judged by the first card alone. The last card
    // with a SoundOnExe replaces it, so one play makes at most one sound.
    if (c && first && first->Base.MainType == ECardMainType::Attack &&
        first->Base.LocNameKey.find("item_") == std::string::npos)
        sound = c->CoreActAttSound;
    for (const auto& card : cards)
        if (card && !card->Audiovisual.SoundOnExe.empty()) sound = card->Audiovisual.SoundOnExe;
    if (!sound.empty()) MapFeedbackHooks::NewSound(sound);
}

void CardV3Actuator::PlayOnBodyFXEffects(Creature* c, const CardList& cards) {
    if (!c) return;
    // Unlike the sound, these add up: each card with an ExecutorFX creates its own effect.
    for (const auto& card : cards)
        if (card && !card->Audiovisual.ExecutorFX.empty())
            if (c->BodyDispEffMgr) c->BodyDispEffMgr->CreateDispEffect(card->Audiovisual.ExecutorFX, card->Audiovisual.ExecutorFXPos);
}

void CardV3Actuator::PlayRumble(const CardList& cards) {
    // Needs no user, so plays by traps or weather rumble too; each card with a key sends its own
    // request.
    for (const auto& card : cards)
        if (card && !card->Audiovisual.RumbleNameKey.empty()) MapFeedbackHooks::Rumble(card->Audiovisual.RumbleNameKey);
}

void CardV3Actuator::RunSpecificTriggerContent(EffectsUtilToActor::ESpecificTriggerContent content,
                                               Creature* fromExecutor, Creature* runOnWho,
                                               SpecificTriggerContext context) {
    if (content != EffectsUtilToActor::ESpecificTriggerContent::SputteringP30 || context.DamageOnHit < 1) return;
    if (!fromExecutor || !runOnWho) return;
    const auto& loader = GameAPPGlobal::CardV3Loader;
    if (!loader) {
        eng::Log::Warning("RunSpecificTriggerContent: no card loader, no sputter");
        return;
    }
    std::shared_ptr<CardV3Define> card;
    try {
        // A clone: carriers still waiting read their cards at release, so the loader's object
        // must not carry this hit's damage.
        card = loader->GetCardDefineByKey("pc_c1_tr_sputtering", true);
    } catch (const CardKeyNotFoundError& e) {
        // A missing key ends only the follow-up; the exception does not travel up into the hit
        // that asked for it.
        eng::Log::Warning(std::string("RunSpecificTriggerContent: ") + e.what());
        return;
    }
    // ceil(0.3 x damage) in whole numbers: a float 0.3 would put 20 a hair above 6.
    const int dmg = std::max(1, static_cast<int>((3 * static_cast<int64_t>(context.DamageOnHit) + 9) / 10));
    // Only the first effect of the first group takes the damage; other effects on the card keep
    // their own values.
    bool set = false;
    if (!card->TriggerAndRunList.empty() && card->TriggerAndRunList.front() &&
        !card->TriggerAndRunList.front()->EffectsToActor.empty()) {
        auto& eff = card->TriggerAndRunList.front()->EffectsToActor.front();
        if (eff && eff->AttPreview) {
            // A hit of 20 gives (60 + 9) / 10 = 6, one of 21 gives 72 / 10 = 7 and one of 1 gives
            // 12 / 10 = 1. The product is taken in 64 bits because three times a damage above
            // 715827882 would overflow a 32-bit int.
            eff->AttPreview->DamageConstVal = dmg;
            set = true;
        }
    }
    // Stops here because the card would otherwise deal whatever damage its definition holds
    // instead of this hit's share.
    if (!set) {
        eng::Log::Warning("RunSpecificTriggerContent: pc_c1_tr_sputtering has no attack to set");
        return;
    }
    CardList toRun{card};
    // The zone is measured from the cell of the creature that was hit, while the preview below
    // starts from the executor's cell and is placed on the hit creature's. No placeable cell means
    // no sputter.
    const HLList tiles = GetPlaceableHLTilesUtil(fromExecutor, runOnWho->Crdnt, &toRun, nullptr, nullptr);
    if (tiles.empty()) return;
    ExecuteCards(GetActReleasePreview(fromExecutor, fromExecutor->Crdnt, runOnWho->Crdnt, &toRun, nullptr, tiles,
                                      nullptr, nullptr));
}
