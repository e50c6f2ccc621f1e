/*
 * Fires neutral cards with no user behind them. The fountain and the sprays choose target cells,
 * load a card by key through NeutralCard and hand it to FireFromCell, which works out the tiles,
 * then the preview, then executes. The fountain runs in two stages, the spit at once and the throw
 * from a delayed act, so the throw looks up map, player and executor afresh. The explosion builds
 * its preview itself, because it edits the struck tiles before executing. A missing card ends an
 * effect without a shot.
 */
#include "game/logic_effects/LET_Sprays.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RandomUtil.h"
#include "game/core/RoundUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/Creature.h"
#include "game/map/FightContext.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/TrapFires.h"
#include "game/logic_effects/EffectParams.h"
#include "game/logic_effects/LETCells.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"

namespace let_fire {

// A loader that is not set counts as a missing card and gives the same warning, so callers need
// only test the returned pointer.
std::shared_ptr<CardV3Define> NeutralCard(const std::string& key) {
    auto& loader = GameAPPGlobal::CardV3Loader;
    auto card = loader ? loader->GetEnemyCardDefineByKey(key) : nullptr;
    if (!card) eng::Log::Warning("neutral card missing: " + key + "; the shot is skipped");
    return card;
}

// Looks at the front trigger entry alone: if that is null or has no effects the answer is null,
// even when later entries have some. The raw pointer belongs to the card, which must outlive its
// use.
EffectsUtilToActor* FirstEffect(CardV3Define& card) {
    if (card.TriggerAndRunList.empty() || !card.TriggerAndRunList.front()) return nullptr;
    auto& effs = card.TriggerAndRunList.front()->EffectsToActor;
    return effs.empty() ? nullptr : effs.front().get();
}

// The order matters: the preview is built from the tiles, and executing consumes the preview.
// False means no card, or a zone-bound target outside the zone; the sprays ignore it, so fewer
// shots may fly than cells were picked.
bool FireFromCell(const std::shared_ptr<CardV3Define>& card, ::Crdnt from, ::Crdnt to, bool zoneBound) {
    if (!card) return false;
    CardV3Actuator::CardList cards{card};
    auto tiles = CardV3Actuator::GetPlaceableHLTilesUtil(nullptr, from, &cards, nullptr, nullptr);
    ActReleasePosPreview preview =
        CardV3Actuator::GetActReleasePreview(nullptr, from, to, &cards, nullptr, tiles, nullptr, nullptr);
    if (zoneBound && !preview.IsInPlaceableZone) return false;
    CardV3Actuator::ExecuteCards(std::move(preview));
    return true;
}

}  // namespace let_fire

namespace {
using let_cell::FightPlayer;

// Calls the map for each cell without a null test, so the caller must have checked it.
std::vector<::Crdnt> Enterable(Map64Ctrl* map, std::vector<::Crdnt> cells) {
    cells.erase(std::remove_if(cells.begin(), cells.end(), [map](::Crdnt c) { return !map->CanStepInto(c); }),
                cells.end());
    return cells;
}

// The card with its first effect counted as a damage effect even without damage.
std::shared_ptr<CardV3Define> AlwaysValidCard(const std::string& key) {
    auto card = let_fire::NeutralCard(key);
    // A card whose first effect or attack preview is absent is still returned, just without the
    // flag.
    if (card)
        if (EffectsUtilToActor* e = let_fire::FirstEffect(*card); e && e->AttPreview) e->AttPreview->IsAlwaysValid = true;
    return card;
}
}  // namespace

// ---- the acid fountain ----

void LET_AcidFountain::ParseParams(const Param3Types& p) {
    param = p;
    if (p.StrParam.empty()) return;
    const size_t dash = p.StrParam.find('-');
    std::optional<int> a, b;
    if (dash != std::string::npos) {
        a = EffectParams::ReadInt(p.StrParam.substr(0, dash));
        b = EffectParams::ReadInt(p.StrParam.substr(dash + 1));
    }
    // Both halves must read as numbers: "20-50" splits at the first dash into 20 and 50. If either
    // fails, the text is reported and the range already held stays, so the fountain can still run.
    if (!a || !b) {
        EffectParams::MalformedParam(typeid(LET_AcidFountain), p.StrParam);
        return;
    }
    percentRng = {*a, *b};
}

void LET_AcidFountain::RunEffect() {
    FightContext* stage = FightContext::Current();
    OnFloorThing* exe = OftExecutor.Get();
    if (!stage || !FightPlayer() || !exe || !exe->ActMgr) return;
    // The throw comes 1.3 s later, when this effect object may be gone; the callback therefore
    // owns a copy holding the cell, the range and the executor reference.
    auto later = std::make_shared<LET_AcidFountain>(*this);
    exe->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(1.3f), exe, [later] { later->RunAcidFountain(); });
    let_cell::SpawnEffect("Prefabs/FXEffectInStage/Wei", stage->FXParent(), exe->transform().position());
    MapFeedbackHooks::SharedSound("AttMoveSounds/Wei");
}

void LET_AcidFountain::RunAcidFountain() {
    Map64Ctrl* map = FightContext::CurrentMap();
    Creature* player = FightPlayer();
    OnFloorThing* exe = OftExecutor.Get();
    if (!map || !player || !exe) return;
    std::vector<::Crdnt> cells = GridMapUtils::GetAllGridsRadius(exe->Crdnt, 5, true);
    // The player's cell leaves the list before the share is taken and is added back after the
    // draw. So a player in range is always a target, neither counted in the percentage nor dropped
    // by the enterable test.
    auto at = std::find(cells.begin(), cells.end(), player->Crdnt);
    const bool playerNear = at != cells.end();
    if (playerNear) cells.erase(at);
    cells = Enterable(map, std::move(cells));
    const int p = RandomUtil::RangeInclude(percentRng);
    // Of 50 enterable cells, a drawn 35 percent is 17.5 and gives 18 throws, while 33 percent is
    // 16.5 and gives 16: halves go to the even number.
    const int n = RoundUtil::HalfToEven(static_cast<double>(p) * static_cast<double>(cells.size()) / 100.0);
    std::vector<::Crdnt> picks = RandomUtil::PickNFromList(n, cells);
    if (playerNear) picks.push_back(player->Crdnt);
    auto card = let_fire::NeutralCard("nc_acidHighProjectile");
    if (!card) return;
    MapFeedbackHooks::SharedSound("AttMoveSounds/SpitOutAcid");
    for (::Crdnt c : picks) let_fire::FireFromCell(card, crdnt, c, true);
}

// ---- the sprays ----

void LET_AcidSputtering::RunEffect() {
    auto card = let_fire::NeutralCard("nc_acidSmall");
    if (!card) return;
    std::vector<::Crdnt> cells = GridMapUtils::GetNB8Grid(crdnt, false);
    // Two drops when all eight neighbours exist, one when the list is shorter, as at the map's
    // edge.
    for (::Crdnt c : RandomUtil::PickNFromList(cells.size() == 8 ? 2 : 1, cells))
        let_fire::FireFromCell(card, crdnt, c, true);
}

void LET_BlueFireSputtering::RunEffect() {
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!map) return;
    auto card = AlwaysValidCard("nc_bluefireDrop");
    if (!card) return;
    std::vector<::Crdnt> cells = Enterable(map, GridMapUtils::GetAllGridsRadius(crdnt, 2, false));
    // Cells already burning blue are dropped, so no drop is spent on them; if that empties the
    // list, nothing is fired.
    cells.erase(std::remove_if(cells.begin(), cells.end(),
                               [map](::Crdnt c) { return map->GetOnFloorThingTypeHere<TrapBlueFire>(c) != nullptr; }),
                cells.end());
    if (cells.empty()) return;
    for (::Crdnt c : RandomUtil::PickNFromList(param.IntParam, cells)) {
        // Each drop fires its own deep clone, so nothing done to one shot's card carries over to
        // the next.
        let_fire::FireFromCell(ObjectMaker::DeepClone(card), crdnt, c, true);
        eng::Log::Info("LET_BlueFireSputtering 掉落到" + let_cell::Text(c));
    }
}

void LET_FireSputtering::RunEffect() {
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!map) return;
    auto card = AlwaysValidCard("nc_fireDrop");
    if (!card) return;
    std::vector<::Crdnt> cells;
    // Wider than the enterable test: a neighbour that cannot be stepped into still counts when a
    // creature or a container is on it.
    for (::Crdnt c : GridMapUtils::GetNB8Grid(crdnt, false))
        if (map->CanStepInto(c) || map->GetOnFloorThingTypeHere<Creature>(c) ||
            map->GetOnFloorThingTypeHere<OFTContainer>(c))
            cells.push_back(c);
    if (cells.empty()) return;
    for (::Crdnt c : RandomUtil::PickNFromList(param.IntParam, cells)) let_fire::FireFromCell(card, crdnt, c, true);
}

// ---- the fire explosion ----

OFTTrap* LET_FireMakeExplosion::GetValidTrap(::Crdnt c) {
    // The placement test and RunEffect both ask here, so they accept the same cells. The first
    // kind found wins, and one run puts out a single fire.
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!map) return nullptr;
    if (auto* small = map->GetOnFloorThingTypeHere<TrapSmallFire>(c)) return small;
    if (auto* fire = map->GetOnFloorThingTypeHere<TrapFire>(c)) return fire;
    if (auto* blue = map->GetOnFloorThingTypeHere<TrapBlueFire>(c)) return blue;
    return map->GetOnFloorThingTypeHere<TrapFireAbout>(c);
}

void LET_FireMakeExplosion::RunEffect() {
    OFTTrap* fire = GetValidTrap(crdnt);
    if (!fire) return;
    // The fire goes before the card is loaded, so with the card missing it is still put out,
    // without a blast.
    fire->DestroyMe();
    auto card = let_fire::NeutralCard(param.StrParam == "9Grids" ? "nc_nb8_explosion" : "nc_crs4_explosion");
    if (!card) return;
    // The blast damage is overwritten with IntParam as given, even when that is 0.
    if (EffectsUtilToActor* e = let_fire::FirstEffect(*card); e && e->AttPreview)
        e->AttPreview->DamageConstVal = param.IntParam;
    MapFeedbackHooks::NewSound("AttMoveSounds/Explosion");
    // The same steps as FireFromCell, written out because the player's tile must come out between
    // building the preview and executing it. Source and target are both the fire's cell.
    CardV3Actuator::CardList cards{card};
    auto tiles = CardV3Actuator::GetPlaceableHLTilesUtil(nullptr, crdnt, &cards, nullptr, nullptr);
    ActReleasePosPreview preview =
        CardV3Actuator::GetActReleasePreview(nullptr, crdnt, crdnt, &cards, nullptr, tiles, nullptr, nullptr);
    // Must come before ExecuteCards, which takes the preview over. With no player, or one outside
    // the blast, the tiles stay as built.
    if (Creature* player = FightPlayer()) {
        auto& slices = preview.ReleasePosHLSlices;
        auto it = std::find_if(slices.begin(), slices.end(),
                               [player](const HighlightTileInfo& s) { return s.Crdnt == player->Crdnt; });
        if (it != slices.end()) slices.erase(it);
    }
    CardV3Actuator::ExecuteCards(std::move(preview));
}

// The strings are the names the factory finds these effects by; renaming a class must leave its
// string alone, or lookups by the old name fail.
void RegisterSprayEffects() {
    ObjectMaker::Register<LogicEffectOnMapTile, LET_AcidFountain>("LET_AcidFountain");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_AcidSputtering>("LET_AcidSputtering");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_BlueFireSputtering>("LET_BlueFireSputtering");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_FireSputtering>("LET_FireSputtering");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_FireMakeExplosion>("LET_FireMakeExplosion");
}
