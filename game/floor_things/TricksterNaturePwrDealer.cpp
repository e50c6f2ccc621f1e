/*
 * Run stores the chosen conf in currTnpc and picks a handler by its OperationKey. Directional keys
 * only open a picker, and their handler runs later from the picker's answer, while the other keys
 * finish within the same call. Damage reaches its targets in two ways: as an enemy card that is
 * armed and then run as a trap's play, or as an effect record given straight to the creature
 * standing in the plant. Both read PowerDamage, so currTnpc has to be set before a handler runs.
 * The handlers destroy the landscape object last, because they still read its cell.
 */
#include "game/floor_things/TricksterNaturePwrDealer.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/ClassFightTable.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/combatants/TricksterPlayerCtrl.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/creatures/CreatureRecords.h"
#include "game/creatures/RunQueries.h"
#include "game/floor_things/OFTCoverPlants.h"
#include "game/floor_things/OFTTrap.h"
#include "game/floor_things/TricksterEditCmds.h"
#include "game/logic_effects/EffectsHand.h"
#include "game/logic_effects/LEAShared.h"
#include "game/map/FightContext.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/map/OFTGroupObstacle.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"

// Shared by all handlers and written in two places: at the start of Run and again when the
// direction picker answers. A handler called by another route works with whatever conf was stored
// last.
eng::Ref<TricksterNaturePwrConf> TricksterNaturePwrDealer::currTnpc;

namespace {
using Dealer = TricksterNaturePwrDealer;
using DirHandler = void (*)(OnFloorThing*, EAxisDirection);

// A missing player and a dead one both come back as null, so the handlers need a single test.
Player* LivePlayer() {
    Player* p = lea::StagePlayer();
    return p && !p->HasDead() ? p : nullptr;
}

// A missing loader ends like an unknown key, with the warning and a null result, so callers test
// only the pointer.
std::shared_ptr<CardV3Define> EnemyCard(const std::string& key) {
    auto loader = GameAPPGlobal::CardV3Loader;
    auto card = loader ? loader->GetEnemyCardDefineByKey(key) : nullptr;
    if (!card) eng::Log::Warning("nature power: the enemy card index has no " + key);
    return card;
}

// The pointer is borrowed from the card and is valid only while the card keeps that effect. Its
// slot may itself be empty, so callers test the result even when the lists are filled.
EffectsUtilToActor* FirstEffect(CardV3Define& card) {
    if (card.TriggerAndRunList.empty() || !card.TriggerAndRunList[0] ||
        card.TriggerAndRunList[0]->EffectsToActor.empty())
        return nullptr;
    return card.TriggerAndRunList[0]->EffectsToActor[0].get();
}

// The power's damage on the card's first effect, with the trap poison of "la_c3_trapAddPoison".
void ArmCard(CardV3Define& card) {
    EffectsUtilToActor* eff = FirstEffect(card);
    if (!eff) return;
    // A card whose first effect has no attack preview gets an empty one here, so that the damage
    // has somewhere to go.
    if (!eff->AttPreview) eff->AttPreview.emplace();
    eff->AttPreview->DamageConstVal = Dealer::PowerDamage();
    // The poison takes the place of the effect's own first logic effect. Without poison that one
    // stays as configured.
    if (auto poison = OFTTrap::TrapPoisonIfOwned()) eff->LogicEffOnActorFirst = poison;
}

// The card as a trap's play from `from` placed at `at`; it runs only when `at` is placeable.
void RunAsTrap(std::shared_ptr<CardV3Define> card, Creature* exe, ::Crdnt from, ::Crdnt at,
               const CardV3Actuator::EffList* extra, bool notLastPlay) {
    CardV3Actuator::CardList cards{std::move(card)};
    // The placeable tiles are worked out from the starting cell and passed to the preview, which
    // then judges the target cell against them.
    auto tiles = CardV3Actuator::GetPlaceableHLTilesUtil(exe, from, &cards, nullptr, nullptr);
    auto preview = CardV3Actuator::GetActReleasePreview(exe, from, at, &cards, extra, tiles, nullptr, nullptr);
    if (!preview.IsInPlaceableZone) return;
    preview.SetEffectFrom(EEffectFrom::Trap);
    // The cactus and the huge rock ask for this; the directional powers leave the flag as the
    // preview set it.
    if (notLastPlay) preview.DoNotRecAsLastPlay = true;
    CardV3Actuator::ExecuteCards(std::move(preview));
}

void SpawnFXAt(const std::string& path, OnFloorThing* at) {
    FightContext* fight = FightContext::Current();
    const eng::Vec3 pos = at->gameObject()->transform().position();
    if (PoolFactory* pools = PoolFactory::Instance())
        pools->SpawnAt(path, fight ? fight->FXParent() : nullptr, {pos.x, pos.y});
}

// The record a shrub or thorns gives whoever stands in it: the power's damage (with a shrub the
// no-move state for 1 round), and for an enemy the trap hit mark for 2 rounds.
void HitWhoHides(OnFloorThing* plant, bool root) {
    Map64Ctrl* map = FightContext::CurrentMap();
    // An empty cell ends the call here, and the callers then still destroy the plant.
    Creature* c = map ? map->GetOnFloorThingTypeHere<Creature>(plant->Crdnt) : nullptr;
    if (!c) return;
    auto rec = Creature::ToReceiveActEffect::CreateEmptyRec(plant);
    // The effects go into the first group of the new record. If there is no such group the record
    // is sent as it is, and the stop below still happens.
    if (!rec->TriggerAndEffects.empty() && rec->TriggerAndEffects.front()) {
        auto& group = *rec->TriggerAndEffects.front();
        group.EffectFrom = EEffectFrom::Trap;
        auto hit = std::make_shared<EffectsUtilToActor>();
        hit->AttPreview.emplace();
        hit->AttPreview->DamageConstVal = Dealer::PowerDamage();
        if (root) {
            hit->BuffDebuffToHold.emplace();
            hit->BuffDebuffToHold->KeyName = "hs_actDebuff_noMove";
            hit->BuffDebuffToHold->OvCountdownInt = 1;
        }
        if (auto poison = OFTTrap::TrapPoisonIfOwned()) hit->LogicEffOnActorFirst = poison;
        group.EffList.push_back(hit);
        if (dynamic_cast<Enemy*>(c)) {
            auto mark = std::make_shared<EffectsUtilToActor>();
            mark->BuffDebuffToHold.emplace();
            mark->BuffDebuffToHold->KeyName = "hs_actDebuff_trapHitMark";
            mark->BuffDebuffToHold->OvCountdownInt = 2;
            mark->BuffDebuffToHold->OvEffectVal = 1;
            group.EffList.push_back(mark);
        }
    }
    c->RecordActEffToRcvThisFrame(rec);
    // The record is handed over first, then the creature's movement is ended. A player's walk
    // snapshot is taken after that, so it is not made in the middle of a move.
    c->StopAllMoveAboutSeries();
    if (auto* p = dynamic_cast<Player*>(c)) p->TakeWalkSnapshot();
}

enum class EKind { Stone, Tree, Wood };

void DealTheDir(OnFloorThing* oft, EAxisDirection dir, EKind kind) {
    Player* p = LivePlayer();
    if (!p || !oft || oft->IsDestroying()) return;
    // With no cell in that direction nothing is hit, but the object is still destroyed at the end.
    const auto next = GridMapUtils::GetCrdntsAlongALineOfCross(dir, oft->Crdnt, 1, true);
    if (!next.empty()) {
        const char* key = kind == EKind::Stone ? "nc_stoneFly" : kind == EKind::Tree ? "nc_woodDrop" : "nc_woodFly";
        if (auto card = EnemyCard(key)) {
            ArmCard(*card);
            EffectsUtilToActor* eff = FirstEffect(*card);
            // The last field is the direction's enum number, so a direction with value 1 gives
            // "BlowByTrap;2;0.2;1". A tree's card keeps its own parameters.
            if (eff && kind != EKind::Tree && eff->ActSeriesToRun)
                eff->ActSeriesToRun->StrParams = "BlowByTrap;2;0.2;" + std::to_string(static_cast<int>(dir));
            // The tree's card is executed by the player, while stone and wood run with no
            // executor.
            Creature* exe = kind == EKind::Tree ? p : nullptr;
            auto extra = Dealer::GetExtraEffByLuopan(dir);
            // The pointer refers to the local optional, which outlives the call. Null means the
            // artifact is not owned; an owned artifact that adds nothing passes an empty list.
            RunAsTrap(card, exe, oft->Crdnt, next.front(), extra ? &*extra : nullptr, false);
            if (extra && !extra->empty()) {
                p->TriggerForHSMgrs("OnLuopanEffected");
                if (RunQueries::HasThisLA("la_c3_boss_luopanCombo")) {
                    // The combo count is raised before the damage per combo is read, so this use
                    // is already counted in the value added.
                    ClassFightTable::Get().LuopanComboCount(true);
                    if (p->TricksterCtrl) p->TricksterCtrl->AddEffectValOut(ClassFightTable::Get().LuopanComboDmgPerCombo());
                }
            }
        }
    }
    // Only empty fields are filled, so an object's own effect or sound wins. This has to come
    // before DestroyMe to apply to this destruction. Wood has no branch and keeps what it was
    // configured with.
    if (kind == EKind::Stone) {
        if (oft->FXOnDestroyMe.empty()) oft->FXOnDestroyMe = "Prefabs/FXEffectInStage/StoneDust";
        if (oft->SoundOnDestroyMe.empty()) oft->SoundOnDestroyMe = "EnvInteractives/Stone/Destroy";
    } else if (kind == EKind::Tree) {
        if (oft->SoundOnDestroyMe.empty()) oft->SoundOnDestroyMe = "EnvInteractives/Tree/Destroy";
        // A snowy tree leaves thick snow.
        if (dynamic_cast<OFTSnowyTree*>(oft)) oft->DealerOnDestroyMe = "OFTD_MakeThickSnow";
    }
    oft->DestroyMe();
}

// The picker's answer runs the handler with the conf it was opened for, then releases the player.
void AskDirection(OnFloorThing* oft, DirHandler handler) {
    Player* p = lea::StagePlayer();
    // The hold starts before the picker opens and has two ways to end: the answer below, or the
    // failure branch when no picker could be opened. A new exit from this function must end it as
    // well.
    StartPlayerHold(p, oft);
    // The answer may come after another Run has changed currTnpc, so the conf is kept here and put
    // back before the handler reads its damage. The object is held the same way, and DealTheDir
    // turns away a null one.
    eng::Ref<TricksterNaturePwrConf> conf = Dealer::currTnpc;
    eng::Ref<OnFloorThing> thing = oft;
    const bool opened = EffectsHand::Get().ChooseDirection(oft, [conf, thing, handler](std::optional<EAxisDirection> dir) {
        // The player is released before the answer is looked at, so cancelling the choice ends the
        // hold too.
        EndPlayerHold(lea::StagePlayer());
        if (!dir) return;
        Dealer::currTnpc = conf;
        handler(thing.Get(), *dir);
    });
    if (!opened) {
        eng::Log::Warning("nature power: no direction picker; the power is not used");
        EndPlayerHold(p);
    }
}
}  // namespace

// For example, a Val of 6 with a RuntimeAdditionVal of 2 deals 8.
int TricksterNaturePwrDealer::PowerDamage() { return currTnpc ? currTnpc->Val + currTnpc->RuntimeAdditionVal : 0; }

void TricksterNaturePwrDealer::Run(TricksterNaturePwrConf* conf) {
    // A null conf is stored too, which drops the previous power before the early return.
    currTnpc = conf;
    OnFloorThing* oft = conf ? conf->GetComponent<OnFloorThing>() : nullptr;
    if (!oft) return;
    // The object and its conf sit on the same game object, and the key is compared as exact text.
    // An unknown key logs a warning and leaves the object standing.
    const std::string& key = conf->OperationKey;
    if (key == "envMagic_stone")
        AskDirection(oft, &DealTheDirForStone);
    else if (key == "envMagic_tree")
        AskDirection(oft, &DealTheDirForTree);
    else if (key == "envMagic_wood")
        AskDirection(oft, &DealTheDirForWood);
    else if (key == "envMagic_shrub")
        DealForShrub(oft);
    else if (key == "envMagic_thorns")
        DealForThorn(oft);
    else if (key == "envMagic_cactus")
        DealForCactus(oft);
    else if (key == "envMagic_stoneHuge")
        DealForStoneHuge(oft);
    else if (key == "envMagic_destroy")
        oft->DestroyMe();
    else
        eng::Log::Warning("nature power: unknown OperationKey \"" + key + "\" on " + oft->name());
}

// The three wrappers fix the kind, which gives them the plain signature that AskDirection takes as
// a function pointer.
void TricksterNaturePwrDealer::DealTheDirForStone(OnFloorThing* oft, EAxisDirection dir) {
    DealTheDir(oft, dir, EKind::Stone);
}
void TricksterNaturePwrDealer::DealTheDirForTree(OnFloorThing* oft, EAxisDirection dir) {
    DealTheDir(oft, dir, EKind::Tree);
}
void TricksterNaturePwrDealer::DealTheDirForWood(OnFloorThing* oft, EAxisDirection dir) {
    DealTheDir(oft, dir, EKind::Wood);
}

void TricksterNaturePwrDealer::DealForShrub(OnFloorThing* oft) {
    if (!oft || oft->IsDestroying()) return;
    SpawnFXAt("Prefabs/FXEffectInStage/PS_TreeLeafOutCage", oft);
    MapFeedbackHooks::SharedSound("EnvInteractives/GetOutOfShrub");
    // The hit comes before DestroyMe because the record is built from the plant and looks for its
    // target on the plant's cell.
    HitWhoHides(oft, true);
    oft->DestroyMe();
}

void TricksterNaturePwrDealer::DealForThorn(OnFloorThing* oft) {
    if (!oft || oft->IsDestroying()) return;
    MapFeedbackHooks::SharedSound("EnvInteractives/GetOutOfShrub");
    HitWhoHides(oft, false);
    // The thorns' own damage must not hit on the way out.
    if (auto* th = dynamic_cast<OFTThorns*>(oft)) th->Damage = 0;
    oft->DestroyMe();
}

void TricksterNaturePwrDealer::DealForCactus(OnFloorThing* oft) {
    Player* p = LivePlayer();
    if (!p || !oft || oft->IsDestroying()) return;
    SpawnFXAt("Prefabs/FXEffectInStage/PS_CactusExplosion", oft);
    MapFeedbackHooks::SharedSound("EnvInteractives/Cactus/Boom");
    if (auto card = EnemyCard("nc_nb8_spike")) {
        ArmCard(*card);
        // The card starts from and lands on the cactus's own cell, so the area it reaches comes
        // from the card itself.
        RunAsTrap(card, p, oft->Crdnt, oft->Crdnt, nullptr, true);
    }
    oft->DestroyMe();
}

void TricksterNaturePwrDealer::DealForStoneHuge(OnFloorThing* oft) {
    Player* p = LivePlayer();
    auto* part = dynamic_cast<OFTGroupObstacle*>(oft);
    if (!p || !part) return;
    // Any part of the block may be the chosen one, so the work always starts from the master,
    // whose Slaves list gives the rest. A part without a master does nothing.
    OFTGroupObstacle* master = part->GroupRole == OFTGroupObstacle::EGroupRole::Master ? part : part->MyMaster.Get();
    if (!master) return;
    std::vector<OFTGroupObstacle*> parts{master};
    for (OFTGroupObstacle* s : master->Slaves)
        if (s) parts.push_back(s);
    MapFeedbackHooks::SharedSound("EnvInteractives/Stone/Destroy");
    // Neighbouring parts share surrounding cells, and the search keeps each cell once so that no
    // cell is hit twice. For a 2 by 2 block away from the map's edge, the neighbours of the four
    // parts merge into 16 cells, the block's own four among them.
    std::vector<::Crdnt> targets;
    for (OFTGroupObstacle* g : parts)
        for (::Crdnt c : GridMapUtils::GetNB8Grid(g->Crdnt, false))
            if (GridMapUtils::IsInMap(c) && std::find(targets.begin(), targets.end(), c) == targets.end())
                targets.push_back(c);
    const bool snow = GameCtrlQueries::Get().ChapterNo() == 3;
    for (::Crdnt c : targets) {
        // The card is asked for again for each cell, since arming and the override below write to
        // it. The key is the same each time, so one miss ends the loop, and the rock is destroyed
        // all the same.
        auto card = EnemyCard("nc_single_forceIgnoreSelf");
        if (!card) break;
        ArmCard(*card);
        card->OvActContainerAndZones.IsOverrideActAnimEffectOnTile = true;
        card->OvActContainerAndZones.ActAnimEffectOnTilePrafabName = snow ? "DustSnowIgnoreSelf" : "DustIgnoreSelf";
        RunAsTrap(card, p, c, c, nullptr, true);
    }
    // The parts go only after every cell's card has been run. Each is tested right before its
    // turn, so a part already being destroyed is not destroyed again.
    for (OFTGroupObstacle* g : parts)
        if (g && !g->IsDestroying()) g->DestroyMe();
}

void TricksterNaturePwrDealer::DealDestroy(OnFloorThing* oft) {
    if (oft) oft->DestroyMe();
}

std::optional<TricksterNaturePwrDealer::EffList> TricksterNaturePwrDealer::GetExtraEffByLuopan(EAxisDirection dir) {
    // No value means the artifact is not owned. Every later way out returns a list, possibly
    // empty, which DealTheDir treats as no compass effect.
    if (!RunQueries::HasThisLA("la_c3_luopanEffToNaturePwr")) return std::nullopt;
    EffList out;
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    Player* p = lea::StagePlayer();
    if (!sess || sess->CharactorNameKey != "Trickster_FS" || !p || !p->TricksterCtrl) return out;
    TricksterPlayerCtrl& ctrl = *p->TricksterCtrl;
    if (ctrl.LuopanState != TricksterPlayerCtrl::ELuopanState::Ready) return out;
    for (const auto& d : ctrl.CurrFengshuiDealerList()) {
        if (!d || !d->IsDirectionValid(dir)) continue;
        for (const auto& g : d->GetTEAToTargetBeforeAtt(nullptr, nullptr, p))
            if (g) out.insert(out.end(), g->EffList.begin(), g->EffList.end());
    }
    // The poison only joins effects already found. Added to an empty list, it would make
    // DealTheDir report a compass effect where no dealer pointed that way.
    if (!out.empty()) ctrl.AppendLuopanPoison(out);
    return out;
}
