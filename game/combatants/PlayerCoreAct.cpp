// The player's card play: the placeable zone of the hand's selection, the release preview of a
// hovered cell, the click checks (a refusal moves nothing: no points, threat or cards), the
// picks some Tactics cards ask for, the flight, and the execution with its payment.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/cards/MultiCardPlayDealers.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/MagePlayerCtrl.h"
#include "game/combatants/Player.h"
#include "game/combatants/PlayPreviews.h"
#include "game/combatants/HandStates.h"
#include "game/combatants/PlayerHooks.h"
#include "game/combatants/TricksterPlayerCtrl.h"
#include "game/core/EventManager.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/ActionPhaseActMonitor.h"
#include "game/creatures/RunQueries.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/TrapFires.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/OFTDriftingHazards.h"
#include "game/floor_things/TrapPoisonBubble.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/CardPluginRuns.h"
#include "game/logic_effects/CardPlugins.h"
#include "game/logic_effects/EffectsHand.h"
#include "game/logic_effects/LogicEffectOnMapTile.h"
#include "game/logic_effects/MakeByName.h"
#include "game/map/FloorKinds.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/map/OFTCanBeHit.h"
#include "game/persistence/AchievementMgr.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorGLB.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"

namespace {

// The tutorial's steps that wait for a card play.
constexpr int kTutTipUseDefCards = 23;
constexpr int kTutTipUseAttCards = 26;
constexpr int kTutTipUse3AttCards = 36;

Map64Ctrl* Grid() { return StageCtrl::CurrentMap(); }

// The member is cleared before the zone is taken down, so code that runs during the teardown finds
// no zone here. An absent zone is simply skipped, which lets callers use this without a check.
// Without a map to unregister from, the zone's object is destroyed directly.
void Unregister(eng::Ref<HSV3ZoneCtrl>& zone) {
    HSV3ZoneCtrl* z = zone.Get();
    zone = nullptr;
    if (!z) return;
    if (Map64Ctrl* map = Grid())
        map->UnregisterHLSliceV3Ctrl(z, true);
    else
        eng::Destroy(z->gameObject());
}

void HandTip(const std::string& key, float seconds) {
    HandStates::Get().ShowHandTip(key, seconds);
}

void UnlockAch(const std::string& key) {
    if (AchievementMgr* ach = GameCtrlQueries::Get().AchGLB()) ach->UnlockAchievement(key);
}

// One more of a global counter, then the check of the achievement that watches it.
void CountGlobalAndCheck(GameStatCollectorGLB::EGlbStatConstKeys stat, const std::string& ach) {
    if (GameStatCollectorGLB* glb = GameCtrlQueries::Get().StatGLB()) glb->AddStat(stat, 1);
    if (AchievementMgr* mgr = GameCtrlQueries::Get().AchGLB()) mgr->CheckStatAndUnlockAch(ach);
}

// Falls back to 1 without a stage or round controller, so plays made then are booked under round
// 1.
int RoundNumber() {
    StageCtrl* stage = StageCtrl::Current();
    return stage && stage->RoundCtrl ? stage->RoundCtrl->RoundNum : 1;
}

// 0 covers a missing manager as well as a state that is not held; callers add a bonus only above
// 0.
int HSValue(const std::unique_ptr<HoldingStateMgr>& mgr, const std::string& key) {
    if (!mgr) return 0;
    auto hs = mgr->GetHSByKey(key);
    return hs ? hs->GetEffectValue() : 0;
}

// An effect that carries nothing but attack numbers: a flat addition and a percent addition. Anger
// of 40 goes in as (40, 0), a combo worth 30 percent as (0, 30).
std::shared_ptr<EffectsUtilToActor> AttPreviewEff(int constVal, int percent) {
    auto e = std::make_shared<EffectsUtilToActor>();
    e->AttPreview.emplace();
    e->AttPreview->DamageConstVal = constVal;
    e->AttPreview->DamagePercentAddition = percent;
    return e;
}

template <class T>
bool Has(Map64Ctrl* map, ::Crdnt c) {
    return map && !map->GetAllOnFloorThingTypeHere<T>(c).empty();
}

template <class T>
int CountAt(Map64Ctrl* map, ::Crdnt c) {
    return map ? static_cast<int>(map->GetAllOnFloorThingTypeHere<T>(c).size()) : 0;
}

std::vector<Creature*> CreaturesAt(::Crdnt c) {
    Map64Ctrl* map = Grid();
    return map ? map->GetAllOnFloorThingTypeHere<Creature>(c) : std::vector<Creature*>{};
}

// Builds a card's map-tile effect only to question it: the click checks call IsThisPosValid on it
// and let it go. The executor and its cell are set before the parameters are parsed. Null when the
// class name yields no object, so callers test the result.
std::unique_ptr<LogicEffectOnMapTile> MakeTileEffect(const CardV3Define& card, Player* player) {
    auto let = MakeByName::Make<LogicEffectOnMapTile>(card.TriggerEffectOnMapTile.ClassName, "OnClickCoreActPlacableDo",
                                                      "TriggerEffectOnMapTile");
    if (!let) return nullptr;
    let->OftExecutor = player;
    let->SetExecutorPos(player->Crdnt);
    let->ParseParams(card.TriggerEffectOnMapTile.Param);
    return let;
}

}  // namespace

// ---- placeable zone and release preview ----

void Player::GetReadyToDoCoreAct() {
    // The old zone goes first, whatever is selected, so an empty selection or one without a
    // placeable cell leaves no placeable zone. The three callbacks given to the new zone drive the
    // rest of the play: hovering builds the release preview, leaving takes it off the screen, and
    // a click checks the play and starts it.
    const CardList cards = GetAllSelectedCardOrItemCard();
    Unregister(CoreActionPlacableHLZoneCtrl);
    if (cards.empty()) return;
    auto tiles = CardV3Actuator::GetPlaceableHLTilesUtil(this, Crdnt, &cards, nullptr, nullptr);
    if (tiles.empty()) return;
    // Each callback tests this reference before using it, so an event that reaches a slice after
    // the player is gone does nothing.
    eng::Ref<Player> self(this);
    {
        // The hover refresh below runs the occlusion pass.
        const Map64Ctrl::OcclusionHold hold(Grid());
        CoreActionPlacableHLZoneCtrl = HSV3ZoneCtrl::CreateNew(
            "PlayerCoreAct_Placable", this, &tiles,
            [self](HighlightSliceV3* s) {
                if (self) self->OnHoverCoreActPlacableDo(s);
            },
            [self](HighlightSliceV3* s) {
                if (self) self->OnLeaveHoverCoreActPlacableDo(s);
            },
            [self](HighlightSliceV3* s) {
                if (self) self->OnClickCoreActPlacableDo(s);
            },
            true);
    }
    // Has to stay outside the block above: the occlusion pass is held back until the hold's scope
    // ends, and this refresh is what runs it.
    if (Map64Ctrl* map = Grid()) map->RefreshMouseHover(true);
}

void Player::OnHoverCoreActPlacableDo(HighlightSliceV3* slice) {
    // Every hover starts from nothing: the old release zone and creature previews go first, so a
    // slice without info leaves nothing shown. The preview made here is more than a picture. The
    // click checks read it and CallbackAndUseCards executes it, so an extra effect that is not
    // gathered here has no part in the play.
    Unregister(CoreActionExecutableHLZoneCtrl);
    CancelAllCorePropPreview();
    if (!slice || !slice->Info) return;
    const ::Crdnt at = slice->Info->Crdnt;
    const CardList cards = GetAllSelectedCardOrItemCard();
    CardV3Actuator::EffList extra;
    auto append = [&extra](const CardV3Actuator::EffList& l) { extra.insert(extra.end(), l.begin(), l.end()); };
    // The extras are gathered in a fixed order: artifacts, logic states, attack bonuses, then the
    // cards' own dealers. The dealers come last because they are handed the list collected so far.
    for (const auto& effs : GetLAEffectsOnCardPlay()) append(effs);
    for (const auto& e : GetExtraEffFromLogicHS()) extra.push_back(e);
    // The first card's type stands for the whole selection, as it does in the click checks. Anger,
    // vip and combo strengthen attacks only, and an item's card is kept out explicitly because it
    // arrives through the same list as hand cards.
    if (!cards.empty() && cards.front() && !cards.front()->IsItemCard() &&
        cards.front()->Base.MainType == ECardMainType::Attack) {
        if (int anger = HSValue(ActBuffDebuffHSMgr, "hs_actBuff_anger"); anger > 0)
            extra.push_back(AttPreviewEff(anger, 0));
        if (int vip = HSValue(ActBuffDebuffHSMgr, "hs_actBuff_vip"); vip > 0) extra.push_back(AttPreviewEff(0, vip));
        // Each point of combo is worth 10 percent, or 20 with the artifact: a combo of 3 adds 30
        // or 60 percent.
        if (int combo = HSValue(ActBuffDebuffHSMgr, "hs_actBuff_trickCombo"); combo > 0) {
            auto* inv = LegendArtifactInventory::OfRun();
            const int per = inv && inv->HasThisLA("la_c3_boss_doubleTrickComboEff") ? 20 : 10;
            extra.push_back(AttPreviewEff(0, combo * per));
        }
        if (TricksterCtrl) append(TricksterCtrl->GetLuopanEffsToTarget(Crdnt, at, cards));
    }
    // Each dealer sees the extras of the dealers before it, so the order of the cards in the
    // selection can change what a later one gives.
    for (const auto& card : cards) {
        if (!card || !card->MultiCardPlayDealerBeforeRun.IsValidConf()) continue;
        auto dealer = MakeByName::Make<MultiCardPlayDealer>(card->MultiCardPlayDealerBeforeRun.ClassName,
                                                            "OnHoverCoreActPlacableDo", "MultiCardPlayDealerBeforeRun");
        if (!dealer) continue;
        dealer->ParseParams(card->MultiCardPlayDealerBeforeRun.Param);
        append(dealer->GetExtraEffToActor(cards, card, &extra));
    }
    // The release preview needs the placeable cells. Without the zone the work ends here and
    // lastReleasePosPreview keeps its earlier value.
    if (!CoreActionPlacableHLZoneCtrl) return;
    const auto placeable = CoreActionPlacableHLZoneCtrl->GetAllInfoInSlices();
    auto preview = CardV3Actuator::GetActReleasePreview(this, Crdnt, at, &cards, &extra, placeable, nullptr, nullptr);
    lastReleasePosPreview = std::make_shared<ActReleasePosPreview>(preview);
    // Made without callbacks: these cells are only for show, and hovering and clicking stay with
    // the placeable zone.
    if (!preview.ReleasePosHLSlices.empty())
        CoreActionExecutableHLZoneCtrl = HSV3ZoneCtrl::CreateNew(
            "PlayerCoreAct_ReleasePreview", this, &preview.ReleasePosHLSlices, nullptr, nullptr, nullptr, true);
    std::vector<::Crdnt> cells;
    for (const auto& t : preview.ReleasePosHLSlices) cells.push_back(t.Crdnt);
    DetectCreatureToShowCorePropChangeTips(cells);
    // A creature among the extras may already be listed because it stands on a release cell; the
    // search keeps it from being listed twice.
    for (Creature* c : DetectExtraCreatureToShowCorePropChangeTips())
        if (std::none_of(toShowCorePropPreviewActors.begin(), toShowCorePropPreviewActors.end(),
                         [c](const eng::Ref<Creature>& r) { return r.Get() == c; }))
            toShowCorePropPreviewActors.emplace_back(c);
    ShowAllCorePropPreview();
}

// Tries the placeable cells in the zone's order and stops at the first whose release preview
// covers the target. The previews are local and built without extra effects, so neither
// lastReleasePosPreview nor anything on screen changes. Each cell tried costs a full preview,
// which makes this too heavy to call every frame.
std::optional<::Crdnt> Player::PlaceableCellReaching(::Crdnt target) {
    if (!CoreActionPlacableHLZoneCtrl) return std::nullopt;
    const CardList cards = GetAllSelectedCardOrItemCard();
    if (cards.empty()) return std::nullopt;
    const auto placeable = CoreActionPlacableHLZoneCtrl->GetAllInfoInSlices();
    for (const HighlightTileInfo& at : placeable) {
        const auto preview =
            CardV3Actuator::GetActReleasePreview(this, Crdnt, at.Crdnt, &cards, nullptr, placeable, nullptr, nullptr);
        for (const HighlightTileInfo& hit : preview.ReleasePosHLSlices)
            if (hit.Crdnt == target) return at.Crdnt;
    }
    return std::nullopt;
}

void Player::OnLeaveHoverCoreActPlacableDo(HighlightSliceV3*) {
    // Only what is on screen goes. lastReleasePosPreview stays, which is why the click compares
    // its cell before relying on it.
    Unregister(CoreActionExecutableHLZoneCtrl);
    CancelAllCorePropPreview();
}

// ---- the click ----

void Player::OnClickCoreActPlacableDo(HighlightSliceV3* slice) {
    // The checks go from general to specific: something still running, fight effects, the ability
    // to act, points, the player's own HP, then targets. Each refusal returns while the placeable
    // zone is still up, so another cell can be clicked at once. New checks belong above the point
    // where that zone is unregistered.
    if (!slice || !slice->Info) return;
    const ::Crdnt at = slice->Info->Crdnt;
    LastCoreActPlacableAt = at;
    eng::Log::Info("clicked on CoreActPlacable at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")");
    StageCtrl* stage = StageCtrl::Current();
    // Keeps a second click from starting another play while the first is still under way; it is
    // dropped without a tip.
    if (!stage || !stage->IsNothingRunningByAction(true)) return;
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    if (sess && sess->GetNextFightEffectIfHad("nfe_n_round1NoCardPlay") && RoundNumber() == 1) {
        HandTip("nfe_n_round1NoCardPlay", 1);
        return;
    }
    if (!CanDoCoreAct) {
        HandTip("ui_tips_canNotDoCoreAct", 1);
        return;
    }
    const CardList selected = GetAllSelectedCardOrItemCard();
    if (selected.empty() || !selected.front()) return;
    // Points short of the selection's cost would be left untaken, so the play would run free.
    if (!TricksterCtrl && GetTotalAPCostOfCards(selected) > ActionPointCurr) {
        HandTip("ui_tips_canNotDoCoreAct", 1);
        return;
    }
    const ECardMainType mainType = selected.front()->Base.MainType;
    // A click may come without a hover on this very cell, so a preview made for another cell, or
    // none at all, is replaced now. The checks below and the later execution then speak of the
    // same cell.
    if (!lastReleasePosPreview || lastReleasePosPreview->PlaceAtCrdnt != at) OnHoverCoreActPlacableDo(slice);
    if (!lastReleasePosPreview) return;
    // This refers into the object that lastReleasePosPreview owns. A new hover would replace that
    // object, so nothing between here and the last use of rp may call OnHoverCoreActPlacableDo.
    const ActReleasePosPreview& rp = *lastReleasePosPreview;

    // What the selection does to the player, as the player's own effect: the executor counts
    // for the damage filters the way it does when the effects run.
    auto selfRec = GetToSelfActorEffPreviewBySelectedCards();
    // Groups without effects do not count: the death check below runs only when the selection
    // really does something to the player.
    bool anySelf = false;
    for (const auto& g : selfRec->TriggerAndEffects) anySelf = anySelf || (g && !g->EffList.empty());
    if (anySelf) {
        selfRec->Executor = this;
        selfRec->ExeFromCrdnt = Crdnt;
        // Refuses a play whose effect on the player would kill them. The answer comes from the
        // same kind of preview as any received effect, not from comparing a card's number with the
        // HP.
        if (CalculateToRcvActEffectPreview(*selfRec).WillDie) {
            HandTip("ui_tip_hpNotEnoughToCost", 1);
            return;
        }
    }

    Map64Ctrl* map = Grid();
    const CardList hand = FightDeck::CurrentHand();
    // This card works by lying in the hand; it need not be part of the selection.
    const bool shame =
        std::any_of(hand.begin(), hand.end(), [](const CardPtr& c) { return c && c->Base.LocNameKey == "spc_shame"; });
    // One such card among the selected is enough to make the whole attack a jump. The clicked cell
    // must then be the player's own or one that can be stepped into, and no target is asked for.
    const bool jumpSlashLike =
        mainType == ECardMainType::Attack &&
        std::any_of(selected.begin(), selected.end(), [](const CardPtr& c) { return c && c->Base.RlsAsJumpSlashLike; });
    bool ignoreRelease =
        std::any_of(selected.begin(), selected.end(), [](const CardPtr& c) { return c && c->Base.IgnoreRlsDetect; });
    // With shame in the hand, these two cards lose the exemption from the target check that
    // IgnoreRlsDetect gives. The flag covers the whole selection, so it falls even when another
    // selected card had set it.
    for (const auto& c : selected)
        if (c && (c->Base.LocNameKey == "pc_c1_chargeRun" || c->Base.LocNameKey == "pc_c1_jumpSlash") && shame) {
            eng::Log::Info("被禁止用来逃跑了");
            ignoreRelease = false;
        }
    bool checkTargets = true;
    if (jumpSlashLike) {
        if (at != Crdnt && map && !map->CanStepInto(at)) return;
        checkTargets = false;
    } else if (ignoreRelease) {
        checkTargets = false;
    }

    // Slices named EmptyPath belong to the preview's picture but are not cells on which a target
    // is looked for.
    std::vector<::Crdnt> releaseCells;
    for (const auto& t : rp.ReleasePosHLSlices)
        if (t.SliceName != "EmptyPath") releaseCells.push_back(t.Crdnt);
    if (checkTargets) {
        switch (mainType) {
        case ECardMainType::DefRegenImprove:
        case ECardMainType::Ability: {
            // One creature on any release cell is enough, whichever side it is on; the player
            // counts too.
            const bool any = std::any_of(releaseCells.begin(), releaseCells.end(),
                                         [](::Crdnt c) { return !CreaturesAt(c).empty(); });
            if (!any) return;
            break;
        }
        case ECardMainType::Tactics: {
            if (releaseCells.empty() || rp.ToRunCards.empty()) return;
            // Every card to run has to pass its own tests, and one failure refuses the whole play.
            // The flag is only ever lowered, so the order of the tests does not change the
            // outcome.
            bool ok = true;
            for (const auto& card : rp.ToRunCards) {
                if (!card) continue;
                // The tile effect judges the clicked cell, not the release cells around it.
                if (card->TriggerEffectOnMapTile.IsValidConf())
                    if (auto let = MakeTileEffect(*card, this); let && !let->IsThisPosValid(at)) ok = false;
                // Such a card needs a creature on the clicked cell itself; one elsewhere among the
                // release cells does not help. A cell that can still be stepped into is refused as
                // well.
                if (card->OvCardUsable.IsTacticMustUseToCreature &&
                    (CreaturesAt(at).empty() || (map && map->CanStepInto(at))))
                    ok = false;
                // Only an effect that runs an action series on an actor needs somebody to act on.
                // A card that merely draws or changes tiles may be played at empty cells.
                bool needsTarget = false;
                for (const auto& g : card->TriggerAndRunList)
                    if (g)
                        for (const auto& e : g->EffectsToActor)
                            if (e && e->ActSeriesToRun && e->ActSeriesToRun->IsValidConf()) needsTarget = true;
                if (needsTarget) {
                    // Targets are summed over all release cells and one is enough. An enemy in
                    // hiding is not counted: with a hidden enemy on one cell and a container on
                    // another, the sum is 1 for a card that can affect containers, and 0, a
                    // refusal, for one that cannot.
                    int targets = 0;
                    for (::Crdnt c : releaseCells) {
                        for (Creature* cr : CreaturesAt(c)) {
                            auto* enemy = dynamic_cast<Enemy*>(cr);
                            if (!enemy || !enemy->IsHidingSomewhere) ++targets;
                        }
                        if (card->OvCardUsable.CanTacticEffectToContainer && Has<OFTContainer>(map, c)) ++targets;
                        // This card can also act on poison bubbles, and on small fires with the
                        // artifact, so a single bubble on an otherwise empty cell makes the play
                        // valid.
                        if (card->Base.LocNameKey == "pc_c2_skl_blowAway") {
                            targets += CountAt<TrapPoisonBubble>(map, c);
                            auto* inv = LegendArtifactInventory::OfRun();
                            if (inv && inv->HasThisLA("la_c2A_blowSmallFire"))
                                targets += CountAt<TrapSmallFire>(map, c);
                        }
                    }
                    if (targets == 0) ok = false;
                }
            }
            // Answers yes without a deck or a hand view, so the draw check holds a play back only
            // where there is a hand on screen.
            auto canDraw = [](const DrawCardActPreview& d) {
                FightDeck* deck = FightDeck::Current();
                return !deck || !deck->view || deck->CheckIfEnoughSPTypeToRandomDraw(d.DrawAmt, d.TypePickMethod);
            };
            if (!CardPluginRuns::CheckBeforeUse(rp.ToRunCards, canDraw)) ok = false;
            if (!ok) return;
            break;
        }
        case ECardMainType::Attack: {
            // Immortal things are collected during the search only to explain a refusal. A cell
            // with an immortal and a mortal thing is a valid target; a cell with the immortal
            // alone is not, and the tip then appears over it.
            std::vector<OFTCanBeHit*> immortals;
            GameSessionData* run = GameCtrlQueries::Get().Session();
            const std::string who = run ? run->CharactorNameKey : std::string();
            const bool gridMode =
                MageCtrl && MageCtrl->mageOffensiveMode == MagePlayerCtrl::EMageOffensiveMode::GridTarget;
            // Starts as refused and is lifted by the first valid cell, so an attack over several
            // cells needs just one of them to hold something it can hit.
            bool blocked = true;
            for (::Crdnt c : releaseCells) {
                bool valid = false;
                if (map)
                    for (OFTCanBeHit* h : map->GetAllOnFloorThingTypeHere<OFTCanBeHit>(c)) {
                        if (h->IsImmortal)
                            immortals.push_back(h);
                        else
                            valid = true;
                    }
                // A fake enemy or a poison bubble makes the cell valid even when nothing mortal
                // was found on it.
                valid = valid || Has<OFTC_FakeEnemy>(map, c) || Has<TrapPoisonBubble>(map, c);
                // May be null without a map or floor; the casts below then give null too and
                // simply do not match.
                FloorTile* floor = map ? map->GetFloorGOByCrdnt(c) : nullptr;
                // A wizard may also aim at what its element acts on: its floor in grid-target
                // mode, and some hazards in any mode.
                if (who == "Wizard_Fire" && ((gridMode && dynamic_cast<BlackSandFloorTile*>(floor)) ||
                                             Has<OFTMiasma>(map, c) || Has<OFTColdAir>(map, c) || Has<OFTWasp>(map, c)))
                    valid = true;
                if (who == "Wizard_Lightning" &&
                    ((gridMode && dynamic_cast<WaterFloorTile*>(floor)) || Has<OFTWasp>(map, c)))
                    valid = true;
                if (valid) {
                    blocked = false;
                    break;
                }
            }
            // A tile effect with this mark in its class name overrules the search above in both
            // directions: it can allow an empty cell or refuse one that holds a target. When
            // several cards carry the mark, the last one decides.
            for (const auto& card : rp.ToRunCards) {
                if (!card || card->TriggerEffectOnMapTile.ClassName.find("_OVDETECT_") == std::string::npos) continue;
                auto let = MakeTileEffect(*card, this);
                if (!let) continue;
                eng::Log::Info("Overide Detect LET:" + card->TriggerEffectOnMapTile.ClassName);
                blocked = !let->IsThisPosValid(at);
            }
            // Without an immortal thing in reach the refusal is silent.
            if (blocked) {
                for (OFTCanBeHit* h : immortals)
                    MapFeedbackHooks::TextTip(eng::Localization::Translate("ui_tip_immortal"),
                                              h->transform().position());
                return;
            }
            break;
        }
        default: break;
        }
    }

    // From here on the play is accepted. The zone goes first so that no second cell can be clicked
    // while cards are picked or in flight, and the cell is stored by itself for the flight to aim
    // at.
    Unregister(CoreActionPlacableHLZoneCtrl);
    lastClickedSlice = slice;
    lastClickedCrdnt = at;
    // True means something has to be picked or settled first. The pick overlay's callback then
    // starts the play through CopyCardsToHand or DestroyCardsFromHand, so calling RunCoreAct here
    // as well would play the selection twice.
    if (!DealThingsBeforeUseCards()) RunCoreAct();
    PlayPreviews::Get().HideTotalEffectPreview();
}

// ---- picks before use ----

bool Player::DealThingsBeforeUseCards() {
    // Only a single Tactics card can ask for a pick. Any other selection answers false, and the
    // click goes straight on to RunCoreAct.
    const CardList selected = GetAllSelectedCardOrItemCard();
    if (selected.size() != 1 || !selected.front() || selected.front()->Base.MainType != ECardMainType::Tactics)
        return false;
    const CardPtr card = selected.front();
    const auto* effects = card->GetEffectsOnCardPlayingAct(ETriggersOfCardPlay::BeforeRunCards);
    if (!effects || effects->empty()) return false;
    bool result = false;
    eng::Ref<Player> self(this);
    const CardList hand = FightDeck::CurrentHand();
    for (const auto& e : *effects) {
        if (!e) continue;
        if (e->CopyCardAct && e->CopyCardAct->Amt > 0) {
            const auto& copy = *e->CopyCardAct;
            // The played card and others with its key are left out, so a copying card cannot
            // multiply itself. If the hand holds this card, a second one of the same key, an
            // attack and a defence card, and only Attack may be picked, the attack alone is
            // offered.
            CardList candidates;
            if (copy.CopyFrom == CopyCardActPreview::ECopyFrom::FromHandCards)
                for (const auto& c : hand)
                    if (c && c != card && c->Base.LocNameKey != card->Base.LocNameKey &&
                        std::find(copy.MainTypesCanPick.begin(), copy.MainTypesCanPick.end(), c->Base.MainType) !=
                            copy.MainTypesCanPick.end())
                        candidates.push_back(c);
            EffectsHand::Get().OpenPickOverlay(copy.Amt, candidates, [self](CardList picked) {
                if (self) self->CopyCardsToHand(picked);
            });
            // Set even when there was no candidate: the overlay is open, and the play waits for
            // its callback.
            result = true;
        } else if (e->DistroyCardAct && e->DistroyCardAct->Amt > 0 &&
                   e->DistroyCardAct->PickMethod == ECardPickMethod::Manual) {
            EffectsHand::Get().OpenPickOverlay(e->DistroyCardAct->Amt, hand, [self](CardList picked) {
                if (self) self->DestroyCardsFromHand(picked);
            });
            result = true;
        }
    }
    // The plugins are asked even when an overlay is already open; either one is enough to hold the
    // play back.
    if (CardPluginRuns::DealThingsBeforeUseCards(selected, this)) result = true;
    return result;
}

void Player::CopyCardsToHand(const CardList& cards) {
    // The copies must be deep. With a shared pointer the hand would hold one card object twice,
    // and a change to one, such as its cost, would show on the other. An empty pick adds no card
    // and the play still goes on.
    CardList copies;
    for (const auto& c : cards)
        if (c) copies.push_back(ObjectMaker::DeepClone(c));
    if (FightDeck* deck = FightDeck::Current()) deck->InsertCardsToHand(copies, nullptr);
    // The view is told only after the cards are in the hand, so that binding the events covers the
    // new copies, and before the flight starts.
    FightDeck::NotifyView(&FightDeck::View::SetHoldAfterDraw);
    FightDeck::NotifyView(&FightDeck::View::BindAllCardsEvents);
    RunCoreAct();
}

// The picked cards stay in the hand: the play only starts.
void Player::DestroyCardsFromHand(const CardList&) { RunCoreAct(); }

// ---- flight, execution, payment ----

void Player::RunCoreAct() {
    eng::Log::Info("Player RunCoreAct");
    // Starts the flight and books the play. The cards enter the turn's and the fight's lists
    // before any of them takes effect, so an effect that looks at these lists finds the cards of
    // its own play in them.
    const CardList selected = GetAllSelectedCardOrItemCard();
    for (const auto& card : selected) {
        if (!card) continue;
        PlayedCardsThisTurn.push_back(card);
        if (card->IsAttMdlCard()) PlayedMdlCardsThisFight.push_back(card);
        CardPluginRuns::RunBeforeCardFly(card, this);
    }
    eng::Ref<Player> self(this);
    // Carries the play on to CallbackAndUseCards, where the effects run and the cost is paid.
    auto onEnd = [self] {
        if (self) self->CallbackAndUseCards();
    };
    // Without a hand on screen the cards land at once, after the flight's bookkeeping below.
    FightDeck* deck = FightDeck::Current();
    // With a view the flight starts now and lands later, while the bookkeeping below goes on.
    // Without one PlaySelection waits until the end of this method: it would land at once, and the
    // effects would run before the counters, artifacts and events below had heard of the play.
    const bool landsNow = !deck || !deck->view;
    if (!landsNow) deck->PlaySelection(lastClickedCrdnt, onEnd);
    ++cardsFlyCountThisTurn;
    // Taken as the cards leave and again in OnCoreActEndDo, because the effects may move the
    // player in between. A walk reset should not lead back to before the play.
    TakeWalkSnapshot();
    CancelAllCorePropPreview();
    if (StageCtrl* stage = StageCtrl::Current()) stage->Stat.CardPlayed += static_cast<int>(selected.size());
    if (!selected.empty() && selected.front()) {
        const int round = RoundNumber();
        const CardV3Define& first = *selected.front();
        const ECardMainType m = first.Base.MainType;
        // The rounds are kept in sets, so repeated plays in a round leave one entry. Attacks of 3
        // cards and of 1 card in round 2 put a single 2 into each of the attack sets, the one for
        // multiple cards included.
        if (m == ECardMainType::Attack) {
            RoundThatAttCardsPlay.insert(round);
            RoundThatAttRun.insert(round);
            if (selected.size() >= 3) RoundThatMultiAttCardsPlay.insert(round);
            // Read while the cards are still on their way, so this is the anger the attack goes in
            // with, not what remains after it.
            if (HSValue(ActBuffDebuffHSMgr, "hs_actBuff_anger") >= 60) UnlockAch("ACH_FURYENOUGH");
        } else if (m == ECardMainType::DefRegenImprove && selected.size() >= 3) {
            RoundThatMultiDefCardsPlay.insert(round);
        }
        using K = GameStatCollectorGLB::EGlbStatConstKeys;
        // The next checks look at the first card's key alone, so a play adds at most 1 to a
        // counter, however many cards it holds. Only the assassinate check counts through the
        // whole selection.
        const std::string& key = first.Base.LocNameKey;
        if (key == "pc_c3_skl_skipEnemyTurn") UnlockAch("ACH_TRCKSTR_PASS_EROUND");
        if (key == "pc_c3_skl_smokeGrenade" || key == "pc_c3_skl_sequinGrenade" || key == "pc_c3_skl_poisonGrenade")
            CountGlobalAndCheck(K::CNT_TRCKSTR_GRENADE, "ACH_TRCKSTR_GRENADE");
        if (key == "pc_c3_skl_sneak") CountGlobalAndCheck(K::CNT_TRCKSTR_SNEAKE, "ACH_TRCKSTR_SNEAK");
        const auto assassins = std::count_if(selected.begin(), selected.end(), [](const CardPtr& c) {
            return c && c->Base.LocNameKey == "pc_c3_att_assassinate";
        });
        if (assassins >= 4) UnlockAch("ACH_TRCKSTR_ASSA4");
    }
    // Artifacts hear of a play twice: here, when the cards leave, and with AfterCardRunEff in
    // CallbackAndUseCards, after the cards have been executed.
    if (auto* inv = LegendArtifactInventory::OfRun())
        inv->NTFAndRunEffect(LegendArtifactInventory::ETrigger::AfterCardPlay);
    HandStates::Get().HideAllCardSlotLocksIfNotUsing();
    EventManager::TriggerEvent("AfterPlayerFlyCard");
    if (GameProfileData* profile = GameCtrlQueries::Get().Profile(); profile && profile->ProfileStat)
        for (const auto& card : selected)
            if (card) profile->ProfileStat->AddUsedCount(GameStatCollectorORV::ECategory::Card, card->Base.LocNameKey);
    if (selected.size() >= 5) UnlockAch("ACH_CARD_PLAY_AMT5");
    // The delayed landing for a fight without a hand on screen. With no deck at all there is
    // nobody to call back, so the next stage is called directly.
    if (landsNow) {
        if (deck)
            deck->PlaySelection(lastClickedCrdnt, onEnd);
        else
            onEnd();
    }
}

// Runs the accepted preview, pays for it, then tells the states, listeners and artifacts. The
// preview is copied before the first event goes out, because code run from here could replace
// lastReleasePosPreview. LastPlayedCards keeps the cards that ran for OnCoreActEndDo, which comes
// later.
void Player::CallbackAndUseCards() {
    DeltDamageThisCoreAct = 0;
    const ActReleasePosPreview preview = lastReleasePosPreview ? *lastReleasePosPreview : ActReleasePosPreview{};
    LastPlayedCards = preview.ToRunCards;
    EventManager::TriggerEvent("BeforePlayerExeCards");
    // Two card lists are in use. The selection, still held by the deck when the cards land,
    // decides the cost, the triggers and the round's record, while the preview's ToRunCards
    // decides what is executed.
    const CardList selected = FightDeck::CurrentSelection().value_or(CardList{});
    // What the cards cost when they were chosen: the execution raises some costs.
    const int apCost = GetTotalAPCostOfCards(selected);
    const int threat = GetTotalThreatOfCards(selected);
    StageCtrl* stage = StageCtrl::Current();
    eng::Ref<Player> self(this);
    // Opened before the cards run, so that what they set off falls inside this phase. Its end
    // calls OnCoreActEndDo, which closes the play.
    if (stage && stage->ActionPhaseMonitor)
        stage->ActionPhaseMonitor->StartNewActionPhaseAct(this, "Player_RunCoreAct", [self] {
            if (self) self->OnCoreActEndDo();
        });
    // A working copy for the executor to change; the untouched preview is still needed for the tag
    // check below.
    ActReleasePosPreview toRun = preview;
    CardV3Actuator::ExecuteCards(toRun);
    CostActionPoint(apCost);
    if (TricksterCtrl) {
        TricksterCtrl->AddThreat(threat);
        // The states are told once per play, however many of the extra effects carry the tag.
        const bool luopan = std::any_of(
            preview.ExtraToTargetEffects.begin(), preview.ExtraToTargetEffects.end(),
            [](const auto& e) { return e && e->AttPreview && e->AttPreview->HasThisTag(EAttackTag::Luopan); });
        if (luopan) TriggerForHSMgrs("OnLuopanEffected");
    }
    UnregistAndDestroyAllHLZone();
    // Taken after the execution but before the steps and triggers below, which may change the
    // anger again.
    angerBeforeUseCards = HSValue(ActBuffDebuffHSMgr, "hs_actBuff_anger");
    DealThingsAfterUseCards();
    // The general trigger goes first and the ones for a card type follow, so a state that listens
    // to AfterUseCards acts before one that listens to AfterAttack.
    TriggerForHSMgrs("AfterUseCards");
    EventManager::TriggerEvent("AfterPlayerUseCard");
    if (!selected.empty() && selected.front()) {
        if (selected.front()->Base.MainType == ECardMainType::Tactics) TriggerForHSMgrs("AfterUseSklCard");
        if (selected.front()->Base.MainType == ECardMainType::Attack) TriggerForHSMgrs("AfterAttack");
    }
    if (auto* inv = LegendArtifactInventory::OfRun())
        inv->NTFAndRunEffect(LegendArtifactInventory::ETrigger::AfterCardRunEff);
    // The tutorial's card-play steps wait for this play, then move on.
    if (const int step = PlayerRunServices::Get().TutorialCurrentStep();
        step == kTutTipUseDefCards || step == kTutTipUseAttCards || step == kTutTipUse3AttCards) {
        PlayerRunServices::Get().TutorialMonitorHoldStill();
        if (stage)
            stage->RegisterDelayRun(
                [] {
                    PlayerRunServices::Get().TutorialGoNextStep();
                },
                1.5f);
    }
    // Plays are appended, so a round's list holds its cards in the order of play: a play of 2
    // cards and then one of 3 leave 5 under that round.
    if (!selected.empty()) {
        auto& list = playedCardsOfRoundsDict[RoundNumber()];
        list.insert(list.end(), selected.begin(), selected.end());
    }
    if (Map64Ctrl* map = Grid()) map->SetHoverPos({-999, -999});
}

void Player::DealThingsAfterUseCards() {
    // Settles the ability that turns defence plays into strike-back. At least two cards showing a
    // defence value must have run, and each of them is worth the ability's value: 3 with two such
    // cards gives 6, with one card nothing.
    if (!AbilityHSMgr) return;
    auto ability = AbilityHSMgr->GetHSByKey("hs_ab_defAddStrikeBack");
    if (!ability || !lastReleasePosPreview) return;
    int count = 0;
    for (const auto& c : lastReleasePosPreview->ToRunCards)
        if (c && c->GetBaseDispDefenseValToTargetActor() > 0) ++count;
    if (count < 2) return;
    // The state is not put on the player directly. It goes into the frame's record of received
    // effects and is settled with them.
    auto rec = ToReceiveActEffect::CreateEmptyRec(this);
    auto group = std::make_shared<TriggerAndEffectsOnActor>();
    group->EffectFrom = EEffectFrom::BuffDebuff;
    auto eff = std::make_shared<EffectsUtilToActor>();
    eff->BuffDebuffToHold.emplace();
    eff->BuffDebuffToHold->KeyName = "hs_actBuff_strikeBack";
    eff->BuffDebuffToHold->OvEffectVal = ability->GetEffectValue() * count;
    group->EffList.push_back(eff);
    rec->TriggerAndEffects = {group};
    RecordActEffToRcvThisFrame(rec);
}

void Player::OnCoreActEndDo() {
    // The end of the action phase opened in CallbackAndUseCards. The zones are torn down before
    // the mode is refreshed, because the refresh may build new ones, which a later teardown would
    // take away again.
    eng::Log::Info("Player OnCoreActEndDo");
    UnregistAndDestroyAllHLZone();
    RefreshPlayerToDoActMode();
    TakeWalkSnapshot();
    TriggerForHSMgrs("AfterCardUse");
    // Reset after the trigger above, so a state reacting to AfterCardUse can still read the steps
    // walked before this play. Both values must go: AddStepCnt raises the cache, and steps left in
    // it would be carried into the count for the next play.
    stepCntFromLastCardPlay = 0;
    stepCntFromLastCardPlayCache = 0;
    CardPluginRuns::RunOnCoreActEndDo(LastPlayedCards, this);
    // The rest concerns the Trickster alone and needs a first card to judge the play by.
    if (!TricksterCtrl || LastPlayedCards.empty() || !LastPlayedCards.front()) return;
    TricksterCtrl->DealAfterCoreAct(LastPlayedCards, lastReleasePosPreview ? lastReleasePosPreview->ExtraToTargetEffects
                                                                           : TricksterPlayerCtrl::EffList{});
    // A play led by a Tactics card earns one point of combo with a countdown of 2.
    // OnHoverCoreActPlacableDo reads it for the next attack, where a point is worth 10 percent
    // more damage, or 20 with the artifact.
    if (LastPlayedCards.front()->Base.MainType == ECardMainType::Tactics) {
        auto rec = ToReceiveActEffect::CreateEmptyRec(this);
        auto group = std::make_shared<TriggerAndEffectsOnActor>();
        auto eff = std::make_shared<EffectsUtilToActor>();
        eff->BuffDebuffToHold.emplace();
        eff->BuffDebuffToHold->KeyName = "hs_actBuff_trickCombo";
        eff->BuffDebuffToHold->OvCountdownInt = 2;
        eff->BuffDebuffToHold->OvEffectVal = 1;
        group->EffList.push_back(eff);
        rec->TriggerAndEffects = {group};
        RecordActEffToRcvThisFrame(rec);
    }
}

// ---- cost sums ----

int Player::GetTotalAPCostOfCards(const CardList& cards) const {
    // A burn-all card joined to others burns what they leave, so the play costs no more than the
    // points there are.
    const int burnLeft = CardV3Define::BurnXLeftAP(cards, ActionPointCurr);
    // With 3 points, a burn-all card and a card costing 1, the burn-all card is priced from the 2
    // points left, and the sum is 3. Cards paid with threat are left out here and summed in
    // GetTotalThreatOfCards, so a card is paid in one way only.
    int sum = 0;
    for (const auto& c : cards)
        if (c && !c->Base.IsUseThreat)
            sum += c->GetAPCostRuntime(c->Base.APCostType == CardV3Def_Base::EAPCostType::BurnX ? burnLeft
                                                                                              : ActionPointCurr);
    return sum;
}

int Player::GetTotalThreatOfCards(const CardList& cards) const {
    if (cards.empty()) return 0;
    // The state frees the whole selection, judged by its first card. CallbackAndUseCards takes
    // this sum before the cards run, so a card that grants the state does not make its own play
    // free.
    if (LogicHSMgr && LogicHSMgr->IsHoldingThisState("hs_lgc_sklNoThreat") && cards.front() &&
        cards.front()->Base.MainType == ECardMainType::Tactics)
        return 0;
    int sum = 0;
    for (const auto& c : cards)
        if (c && c->Base.IsUseThreat) sum += c->Base.ThreatVal;
    return sum;
}
