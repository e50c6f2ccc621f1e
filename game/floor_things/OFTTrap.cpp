/*
 * Gives traps their shared behaviour and offers helpers to other floor things. A thing entering
 * the cell passes the filters of OnBeTrampled, then meets RunTrapEffect and, where enabled, the
 * trap hit mark; leaving has fewer filters. Effects reach creatures in two ways: SendRecord hands
 * the target a record, while the card helpers run an enemy card from a cell with no creature as
 * its caster. The helpers for step cost and action zones keep their handle in a reference held by
 * the caller, which tells whether there is something to undo.
 */
#include "game/floor_things/OFTTrap.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/services/Localization.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/EnemyIntent.h"
#include "game/combatants/Player.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/core/SimpleGlobal2DAnimator.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/Creature.h"
#include "game/creatures/RunQueries.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTChargingPile.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/OFTExplodingProps.h"
#include "game/floor_things/TricksterEditConf.h"
#include "game/map/FloorTile.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"

namespace {
// Fake enemies and void stones are props every trap leaves alone.
bool IsIgnoredProp(OnFloorThing* oft) {
    return dynamic_cast<OFTC_FakeEnemy*>(oft) != nullptr || dynamic_cast<OFTC_VoidStone*>(oft) != nullptr;
}
}  // namespace

void OFTTrap::Awake() {
    OnFloorThing::Awake();
    // A path of "." means the trap's own object, and other paths are looked up below it. An empty
    // path leaves SAnimFree as it was.
    if (!SAnimFreePath.empty())
        if (auto* go = SAnimFreePath == "." ? gameObject() : gameObject()->Find(SAnimFreePath))
            SAnimFree = go->GetComponent<SimpleGlobal2DAnimator>();
}

void OFTTrap::OnBeTrampled(OnFloorThing* oft) {
    if (!oft) return;
    eng::Log::Info(oft->name() + " enters trap " + name() + " at " + CellText(Crdnt));
    if (!EffectToFloating && oft->IsFloating) {
        if (ShouldTipFloating && dynamic_cast<Creature*>(oft)) ShowTip("hs_actBuff_fly");
        return;
    }
    // The flag skips one entry and is used up here. A floating thing has already returned above,
    // so it keeps its flag for a later trap.
    if (oft->IsSkipWalkStepIntoEffThisTime) {
        oft->IsSkipWalkStepIntoEffThisTime = false;
        return;
    }
    if (IsIgnoredProp(oft)) return;
    // An enemy in hiding neither sets off the trap nor receives the mark.
    if (auto* e = dynamic_cast<Enemy*>(oft); e && e->IsHidingSomewhere) return;
    RunTrapEffect(oft);
    if (CanMakeTricksterTrapHitMark) TryToApplyTrapHitMark(oft);
}

// Hidden enemies and entries skipped by the one-time flag are not filtered here. An override of
// RunLeaveTrapEffect must therefore cope with a thing that RunTrapEffect never saw.
void OFTTrap::OnBeTrampledLeave(OnFloorThing* oft) {
    if (!oft) return;
    if (!EffectToFloating && oft->IsFloating) return;
    if (IsIgnoredProp(oft)) return;
    RunLeaveTrapEffect(oft);
}

void OFTTrap::RefreshOnMyTurnStart() { eng::Log::Info(name() + " RefreshOnMyTurnStart at " + CellText(Crdnt)); }

// At this level the effect is only the animation, and only for creatures; a trap without a
// "RunTrap" animation just logs.
void OFTTrap::RunTrapEffect(OnFloorThing* oft) {
    if (!dynamic_cast<Creature*>(oft)) return;
    eng::Log::Info(name() + " runs its trap effect on " + oft->name());
    if (SAnimFree && SAnimFree->HasThisAnim("RunTrap")) SAnimFree->PlayAnimByName("RunTrap", false);
}

void OFTTrap::RunLeaveTrapEffect(OnFloorThing*) {
    if (SAnimFree && SAnimFree->HasThisAnim("EndTrap")) SAnimFree->PlayAnimByName("EndTrap", false);
}

// Marks creatures other than the player, and only in a run whose character category is
// "Trickster". The state is sent with countdown 2 and value 1, with the poison added when its
// artifact is held.
void OFTTrap::TryToApplyTrapHitMark(OnFloorThing* oft) {
    auto* c = dynamic_cast<Creature*>(oft);
    if (!c || dynamic_cast<Player*>(oft) || RunQueries::CharactorCategoryKey() != "Trickster") return;
    SendRecord(this, c, EEffectFrom::Trap, AttEffPreview{}, State("hs_actDebuff_trapHitMark", 2, 1), TrapPoisonIfOwned());
    eng::Log::Info("trap hit mark from the trap at " + CellText(Crdnt));
}

// The amount travels as text: a parameter of 3 becomes "3", and a missing one "0".
std::optional<CommClassWithStrParamsConf> OFTTrap::TrapPoisonIfOwned() {
    if (!RunQueries::HasThisLA("la_c3_trapAddPoison")) return std::nullopt;
    CommClassWithStrParamsConf conf;
    conf.ClassName = "LEA_PoisonIfIsEnemy";
    conf.StrParams = std::to_string(RunQueries::LAHoldingIntParam("la_c3_trapAddPoison").value_or(0));
    return conf;
}

TricksterEditConf* OFTTrap::EditConf() const {
    return gameObject() ? gameObject()->GetComponent<TricksterEditConf>() : nullptr;
}

// A trap without the edit component counts as not upgraded.
int OFTTrap::TricksterUpgrade() const {
    TricksterEditConf* tec = EditConf();
    return tec ? tec->UpgradeSum() : 0;
}

namespace {
// Builds one record with one effect and hands it to the target instead of changing the target
// here. The tags come from the executor's sprite path and NameKey, each only when asked for and
// available.
void SendTaggedRecord(OnFloorThing* executor, Creature* target, EEffectFrom from, std::optional<AttEffPreview> att,
                      std::optional<HoldingStatePreview> state, std::optional<CommClassWithStrParamsConf> logicFirst,
                      bool spriteTag, bool keyTag) {
    if (!target) return;
    auto rec = Creature::ToReceiveActEffect::CreateEmptyRec(executor);
    if (executor && spriteTag && executor->SR && executor->SR->sprite) rec->SpriteTag = executor->SR->sprite->path();
    if (executor && keyTag) rec->KeyTag = executor->NameKey;
    auto eff = std::make_shared<EffectsUtilToActor>();
    eff->AttPreview = std::move(att);
    eff->BuffDebuffToHold = std::move(state);
    eff->LogicEffOnActorFirst = std::move(logicFirst);
    // The effect joins the record's first trigger, so it needs the empty record to bring one
    // along.
    if (!rec->TriggerAndEffects.empty() && rec->TriggerAndEffects.front()) {
        rec->TriggerAndEffects.front()->EffectFrom = from;
        rec->TriggerAndEffects.front()->EffList.push_back(std::move(eff));
    }
    target->RecordActEffToRcvThisFrame(rec);
}
}  // namespace

void OFTTrap::SendRecord(OnFloorThing* executor, Creature* target, EEffectFrom from, std::optional<AttEffPreview> att,
                         std::optional<HoldingStatePreview> state, std::optional<CommClassWithStrParamsConf> logicFirst,
                         bool tagWithSource) {
    SendTaggedRecord(executor, target, from, std::move(att), std::move(state), std::move(logicFirst), tagWithSource,
                     tagWithSource);
}

// Unlike SendRecord with its tag on, this leaves the sprite tag empty and carries no attack.
void OFTTrap::SendKeyTagRecord(OnFloorThing* executor, Creature* target, EEffectFrom from,
                               std::optional<HoldingStatePreview> state) {
    SendTaggedRecord(executor, target, from, std::nullopt, std::move(state), std::nullopt, false, true);
}

AttEffPreview OFTTrap::Damage(int dmg, EAttackAttribute attr) {
    AttEffPreview att;
    att.DamageConstVal = dmg;
    att.AttAttribute = attr;
    return att;
}

std::string OFTTrap::CellText(::Crdnt c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

HoldingStatePreview OFTTrap::State(const std::string& key, int countdown, int value) {
    HoldingStatePreview hs;
    hs.KeyName = key;
    hs.OvCountdownInt = countdown;
    hs.OvEffectVal = value;
    return hs;
}

// Caster cell and target are both the trap's own cell. With needPlaceable an empty tile list stops
// the card and returns false; otherwise the card runs even without tiles.
bool OFTTrap::RunCardFromCell(const std::string& cardKey, bool needPlaceable) {
    auto loader = GameAPPGlobal::CardV3Loader;
    auto card = loader ? loader->GetEnemyCardDefineByKey(cardKey) : nullptr;
    if (!card) return false;
    CardV3Actuator::CardList cards{card};
    auto tiles = CardV3Actuator::GetPlaceableHLTilesUtil(nullptr, Crdnt, &cards, nullptr, nullptr);
    if (needPlaceable && tiles.empty()) return false;
    CardV3Actuator::ExecuteCards(
        CardV3Actuator::GetActReleasePreview(nullptr, Crdnt, Crdnt, &cards, nullptr, tiles, nullptr, nullptr));
    return true;
}

void OFTTrap::WalkSnapshotIfPlayer(OnFloorThing* oft) {
    if (auto* p = dynamic_cast<Player*>(oft)) p->TakeWalkSnapshot();
}

void OFTTrap::ShowTip(const std::string& key) const {
    MapFeedbackHooks::TextTip(eng::Localization::Translate(key), gameObject()->transform().position());
}

// From 2 the counter goes to 1 and the result is false; from 1 it goes to 0, the thing is
// destroyed and the result is true. A counter below 1 does not run, so such a thing never expires
// here. The counter may be a member of the thing, so it is lowered before DestroyMe.
bool OFTTrap::CountDownLifeTime(OnFloorThing* thing, int& runtimeLifeTime) {
    if (runtimeLifeTime < 1) return false;
    const bool last = runtimeLifeTime == 1;
    --runtimeLifeTime;
    if (last && thing) thing->DestroyMe();
    return last;
}

// Zones show in the player step alone, and only if the enemy intents allow one on this cell.
bool OFTTrap::MayShowActionZone() const {
    StageCtrl* stage = StageCtrl::Current();
    FTRoundCtrl* rounds = stage ? stage->RoundCtrl.Get() : nullptr;
    return rounds && rounds->CurrentStepName() == "FTRoundStepPlayerStep" && EnemyIntent::MayShowActionZoneOn(Crdnt);
}

// Remembers the very tile it raised, so that LowerFloorStepCost can undo it there. Each raise
// needs its own lower, because the reference holds one tile and one step of cost.
void OFTTrap::RaiseFloorStepCost(eng::Ref<FloorTile>& raised) {
    if (Map64Ctrl* map = OnGrid.Get())
        if (FloorTile* floor = map->GetFloorGOByCrdnt(Crdnt)) {
            floor->StepCost += 1;
            raised = floor;
        }
}

// The cost goes down only if the cell still has the same tile, since a replaced tile never got the
// extra step. The trap must still be on the grid at this point. Clearing the reference makes a
// second call harmless.
void OFTTrap::LowerFloorStepCost(eng::Ref<FloorTile>& raised) {
    if (FloorTile* floor = raised.Get()) {
        Map64Ctrl* map = OnGrid.Get();
        if (map && map->GetFloorGOByCrdnt(Crdnt) == floor) floor->StepCost -= 1;
    }
    raised = nullptr;
}

// Wider than IsIgnoredProp by the charging pile; OnBeTrampled does not ask this one, so a trap
// that needs it has to call it.
bool OFTTrap::IsTrapProofProp(OnFloorThing* oft) {
    return dynamic_cast<OFTC_FakeEnemy*>(oft) || dynamic_cast<OFTChargingPile*>(oft) ||
           dynamic_cast<OFTC_VoidStone*>(oft);
}

// An existing zone is kept, so repeated hovering does not stack highlights.
void OFTTrap::ShowCommonActionZoneOnHover(eng::Ref<HSV3ZoneCtrl>& zone, const std::vector<::Crdnt>& cells) {
    if (!MayShowActionZone() || zone) return;
    std::vector<HighlightTileInfo> infos;
    infos.reserve(cells.size());
    for (::Crdnt c : cells) infos.emplace_back("EnemyPreview_Att", c);
    zone =
        HSV3ZoneCtrl::CreateNew("TrapPop " + name() + " HLActionZone", this, &infos, nullptr, nullptr, nullptr, true);
}

// Clearing the reference lets the next hover create a new zone, even if there was no map to
// unregister the old one from.
void OFTTrap::DestroyActionZone(eng::Ref<HSV3ZoneCtrl>& zone) {
    if (!zone) return;
    if (Map64Ctrl* map = StageCtrl::CurrentMap()) map->UnregisterHLSliceV3Ctrl(zone.Get(), true);
    zone = nullptr;
}

void OFTTrap::SpawnFXAt(const std::string& path, eng::Vec2 at) {
    StageCtrl* stage = StageCtrl::Current();
    if (PoolFactory* pools = PoolFactory::Instance())
        pools->SpawnAt(path, stage ? stage->FXRuntimeParent.Get() : nullptr, at);
}

void OFTTrap::PlayerWaits(float seconds, OnFloorThing* giver) {
    StageCtrl* stage = StageCtrl::Current();
    auto* p = stage ? dynamic_cast<Player*>(stage->PlayerRuntime.Get()) : nullptr;
    if (p && p->ActMgr) p->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(seconds), giver, nullptr);
}

std::shared_ptr<CardV3Define> OFTTrap::EnemyCardCopy(const std::string& key) {
    auto loader = GameAPPGlobal::CardV3Loader;
    return loader && !key.empty() ? loader->GetEnemyCardDefineByKey(key) : nullptr;
}

// The pointer leads into the card and is good only as long as the card lives.
EffectsUtilToActor* OFTTrap::FirstEffect(CardV3Define& card) {
    if (card.TriggerAndRunList.empty() || !card.TriggerAndRunList.front()) return nullptr;
    auto& effs = card.TriggerAndRunList.front()->EffectsToActor;
    return effs.empty() || !effs.front() ? nullptr : effs.front().get();
}

// An empty tile list does not stop the card here. The effect source has to be set on the preview
// before it is executed.
void OFTTrap::RunCardFromTo(std::shared_ptr<CardV3Define> card, ::Crdnt from, ::Crdnt target,
                            std::optional<EEffectFrom> effectFrom) {
    CardV3Actuator::CardList cards{std::move(card)};
    auto tiles = CardV3Actuator::GetPlaceableHLTilesUtil(nullptr, from, &cards, nullptr, nullptr);
    auto preview =
        CardV3Actuator::GetActReleasePreview(nullptr, from, target, &cards, nullptr, tiles, nullptr, nullptr);
    if (effectFrom) preview.SetEffectFrom(*effectFrom);
    CardV3Actuator::ExecuteCards(std::move(preview));
}

// Writes the damage into the card's first effect and gives that effect an attack if it has none. A
// card without effects still runs, but the damage is then unused; false means only that the card
// is unknown.
bool OFTTrap::StrikeWithCard(const std::string& cardKey, int damage, const std::string& tileAnim, ::Crdnt from,
                             ::Crdnt target) {
    auto card = EnemyCardCopy(cardKey);
    if (!card) return false;
    if (EffectsUtilToActor* first = FirstEffect(*card)) {
        if (!first->AttPreview) first->AttPreview.emplace();
        first->AttPreview->DamageConstVal = damage;
    }
    card->OvActContainerAndZones.IsOverrideActAnimEffectOnTile = true;
    card->OvActContainerAndZones.ActAnimEffectOnTilePrafabName = tileAnim;
    RunCardFromTo(card, from, target);
    return true;
}

void OFTTrap::CollapseOntoNeighbours(OnFloorThing* pillar, int damage) {
    static constexpr const char* kStrikeCard = "ec_att_crossdist1";
    Map64Ctrl* map = StageCtrl::CurrentMap();
    StageCtrl* stage = StageCtrl::Current();
    auto* p = stage ? dynamic_cast<Player*>(stage->PlayerRuntime.Get()) : nullptr;
    if (!pillar || !map) return;
    std::vector<::Crdnt> targets;
    // The player's cell is a target even when CanStepInto refuses it; other neighbours must be
    // open to stepping.
    for (::Crdnt c : GridMapUtils::GetNB4Grid(pillar->Crdnt, false))
        if ((p && p->Crdnt == c) || map->CanStepInto(c)) targets.push_back(c);
    if (targets.empty()) return;
    // The wait and the sound come only after a target is found, so a pillar with no open neighbour
    // falls without holding up the player.
    PlayerWaits(1.5f, pillar);
    MapFeedbackHooks::SharedSound("EnvInteractives/UnstablePillar/Collapse");
    // Each target cell gets its own strike. They all use the same card key, so after one failure
    // the rest would fail too and the loop ends with a single warning.
    for (::Crdnt t : targets)
        if (!StrikeWithCard(kStrikeCard, damage, "Dust", pillar->Crdnt, t)) {
            eng::Log::Warning(pillar->name() + ": no enemy card \"" + std::string(kStrikeCard) + "\" to collapse with");
            break;
        }
}
