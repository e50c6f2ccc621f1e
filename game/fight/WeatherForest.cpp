/*
 * Turns the forest's rain and lightning into warn-then-act rounds: a warning zone marks cells, the
 * next round acts on those cells, and new ones are then chosen. ForestFlood keeps a shrinking list
 * of floodable cells and draws its warnings from it, while ForestStrike keeps a single target cell
 * and the sky mask that flashes. The weather classes at the end forward the enable, per-round and
 * board-rotation calls to these parts. Collecting must come before warning, and the warned cells
 * must follow the board when it turns, or the round would act on cells the player was not shown.
 */
#include "game/fight/WeatherForest.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Tween.h"
#include "engine/render/Camera.h"
#include "engine/services/Localization.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/PoolFactory.h"
#include "game/core/PoolItems.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActorAct.h"
#include "game/creatures/Creature.h"
#include "game/creatures/EffectRecords.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/TrapFires.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/FloorTile.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"

namespace {

using CrdntMap = std::vector<std::pair<Crdnt, Crdnt>>;

// The first matching pair decides and the result is not looked up again: with pairs A to B and B
// to C, A becomes B, not C. A cell without a pair comes back unchanged.
Crdnt Turned(const CrdntMap& crdntMap, Crdnt c) {
    for (const auto& [from, to] : crdntMap)
        if (from == c) return to;
    return c;
}

// The warned cells: those under the zone's slices (the grid turns them with the board), else
// the weather's own list where no slice could be shown.
std::vector<Crdnt> CellsOf(HSV3ZoneCtrl* zone, const std::vector<Crdnt>& own) {
    std::vector<Crdnt> cells;
    if (zone)
        for (const auto& s : zone->HLSlices)
            if (s && s->Info) cells.push_back(s->Info->Crdnt);
    // The fallback is all or nothing: a single usable slice is enough for the own list to be
    // ignored.
    return cells.empty() ? own : cells;
}

HighlightTileInfo WarningInfo(const std::string& slice, Crdnt c, const char* group, const char* tip) {
    HighlightTileInfo info;
    info.SliceName = slice;
    info.Crdnt = c;
    info.GroupName = group;
    info.WeatherAbtTip = tip;
    return info;
}

// Captures a bare pointer, as SetColorOf does, so a tween built on the pair may run only while the
// renderer lives.
std::function<eng::Color()> ColorOf(eng::SpriteRenderer* sr) {
    return [sr] { return sr->color; };
}
std::function<void(eng::Color)> SetColorOf(eng::SpriteRenderer* sr) {
    return [sr](eng::Color c) { sr->color = c; };
}

constexpr eng::Color kFlickerColor{1, 1, 1, 0.3f};
constexpr eng::Color kFlashColor{1, 1, 1, 0.7f};

}  // namespace

// ---- the rain's flooding ----

void ForestFlood::CollectFloodableTiles() {
    // Cleared before the map check, so without a map the lists end up empty rather than stale. The
    // zone is merely forgotten here, not taken off the board, which fits the start of a weather,
    // when none is shown yet.
    possibleTileList.clear();
    noticeZone = nullptr;
    warnedCells.clear();
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!map) return;
    // The grid's floor order: x by x, each x by rising y.
    for (int x = 0; x < Map64Ctrl::MAX_X_TILE_AMT; ++x)
        for (int y = 0; y < Map64Ctrl::MAX_Y_TILE_AMT; ++y) {
            const Crdnt c{x, y};
            FloorTile* floor = map->GetFloorGOByCrdnt(c);
            if (!floor) continue;
            const std::string& key = floor->NameKey;
            if (key != "flr_grassland" && key != "flr_greenland" && key != "flr_loessland") continue;
            if (map->IsAnyOFTBindFloorHere(c)) continue;
            TileChangeConf conf;
            conf.Crdnt = c;
            possibleTileList.push_back(conf);
        }
}

// The picks stay in possibleTileList, because RunRound looks up each cell's swamp weight there.
// With no candidates left noticeZone stays null, and that is what ends the flooding.
void ForestFlood::HighlightFloorChangeWarning() {
    noticeZone = nullptr;
    warnedCells.clear();
    if (possibleTileList.empty()) return;
    std::vector<HighlightTileInfo> infos;
    for (const TileChangeConf& pick : RandomUtil::PickNFromList(pickAmt, possibleTileList)) {
        infos.push_back(WarningInfo(SliceName, pick.Crdnt, "Rain", "HLTip_Wthr_WaterOrMud"));
        warnedCells.push_back(pick.Crdnt);
    }
    noticeZone = WeatherCtrl::CreateWarningZone("RainFloorWarning", infos);
}

// The pointer goes straight into possibleTileList, so erasing from the list or adding to it makes
// the pointer invalid.
ForestFlood::TileChangeConf* ForestFlood::GetChangeConfByCrdnt(::Crdnt crdnt) {
    for (TileChangeConf& conf : possibleTileList)
        if (conf.Crdnt == crdnt) return &conf;
    return nullptr;
}

void ForestFlood::RemoveChangeConfByCrdnt(::Crdnt crdnt) {
    // Runs from the back so that an erase does not shift entries still to be visited. All entries
    // for the cell go, not just the first.
    for (int i = static_cast<int>(possibleTileList.size()) - 1; i >= 0; --i)
        if (possibleTileList[static_cast<size_t>(i)].Crdnt == crdnt) possibleTileList.erase(possibleTileList.begin() + i);
}

void ForestFlood::DestroyAllFireTraps() {
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
    if (!map) return;
    const bool withText = stage->RoundCtrl && stage->RoundCtrl->RoundNum > 1;
    // The fires are gathered before the first is destroyed, so the map's own lists are not being
    // walked while they change. The null check below passes over one that has gone in the
    // meantime.
    std::vector<eng::Ref<OnFloorThing>> fires;
    for (TrapFire* f : map->GetAllOnMapByType<TrapFire>()) fires.emplace_back(f);
    for (TrapSmallFire* f : map->GetAllOnMapByType<TrapSmallFire>()) fires.emplace_back(f);
    for (auto& fire : fires) {
        if (!fire) continue;
        if (withText)
            MapFeedbackHooks::DelayedTextTip(eng::Localization::Translate("hs_onFireDestroy"),
                                             fire->transform().position());
        fire->DestroyMe();
    }
}

void ForestFlood::CleanAllOnFireThings() {
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!map) return;
    const std::string text = eng::Localization::Translate("hs_onFireDestroy") + "(" +
                             eng::Localization::Translate("weather_forest_rain") + ")";
    for (Creature* c : map->GetAllOnMapByType<Creature>()) {
        HoldingStateMgr* mgr = c->ActBuffDebuffHSMgr.get();
        // Creatures that are not burning are passed over before the text, so the tip appears just
        // where a state is really removed.
        if (!mgr || !mgr->IsHoldingThisState("hs_actDebuff_onFire")) continue;
        MapFeedbackHooks::DelayedTextTip(text, c->transform().position());
        mgr->RemoveAllHSByKey("hs_actDebuff_onFire");
    }
}

bool ForestFlood::RunRound() {
    // Without a warning the fires are not put out either: once the floodable tiles are used up,
    // this returns at the top in each later round.
    if (!noticeZone) return false;
    DestroyAllFireTraps();
    CleanAllOnFireThings();
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
    if (map)
        for (Crdnt c : CellsOf(noticeZone.Get(), warnedCells)) {
            // The zone's cells and this list are turned separately when the board rotates, and
            // they must agree here: a cell without an entry is skipped and stays dry.
            const TileChangeConf* conf = GetChangeConfByCrdnt(c);
            if (!conf) continue;
            // Copied out because RemoveChangeConfByCrdnt below erases the entry that conf points
            // to.
            const int swampWeight = conf->ToSwamptWeight;
            FloorTile* floor = map->GetFloorGOByCrdnt(c);
            // The tile may have become wet by other means since the warning. Its entry is dropped
            // so that it is not picked again, and no splash is played.
            if (floor && (floor->NameKey == "flr_water" || floor->NameKey == "flr_swamptland")) {
                RemoveChangeConfByCrdnt(c);
                continue;
            }
            // With the default weight of 60, draws 0 to 59 give swamp and 60 to 99 give water.
            // ToWaterWeight takes no part.
            const int draw = RandomUtil::RandomIdx(100, false);
            map->ChangeFloorRuntime(c, draw < swampWeight ? "SwamptLand" : "Water");
            // A flooded cell leaves the list for good, since the list is filled just once, when
            // the weather is enabled.
            RemoveChangeConfByCrdnt(c);
            if (eng::GameObject* fx = PoolFactory::Instance()->Spawn("Prefabs/Weather/WaterPoolSplashPS", stage->gameObject())) {
                fx->transform().SetPosition(map->GetPosOnTile(c, false));
                if (auto* ps = fx->GetComponent<eng::ParticleSystem>()) ps->Play();
                if (auto* back = fx->GetComponent<AutoDelayRecyler>()) back->StartDelayRecycle();
            }
        }
    // The old zone has to go first: HighlightFloorChangeWarning sets noticeZone to null at its
    // start, and the reference needed for the removal would be lost.
    WeatherCtrl::RemoveWarningZone(noticeZone);
    HighlightFloorChangeWarning();
    WeatherCtrl::HoldEnvStep(1.5f);
    MapFeedbackHooks::NewSound("Weather/FloorToWater");
    return true;
}

void ForestFlood::OnStageMapRotate(const std::vector<std::pair<::Crdnt, ::Crdnt>>& crdntMap) {
    // The candidates turn along with the zone's slices; otherwise RunRound would search for turned
    // cells among unturned entries.
    for (TileChangeConf& conf : possibleTileList) conf.Crdnt = Turned(crdntMap, conf.Crdnt);
    for (Crdnt& c : warnedCells) c = Turned(crdntMap, c);
}

// ---- the lightning ----

void ForestStrike::MakeSky(const std::string& templatePath, const std::string& maskChild) {
    goLightningDay = WeatherCtrl::SpawnWeatherObject(templatePath);
    if (!goLightningDay) return;
    eng::GameObject* mask = goLightningDay->Find(maskChild);
    srAirMask = mask ? mask->GetComponent<eng::SpriteRenderer>() : nullptr;
    if (!srAirMask) {
        eng::Log::Error("weather: " + templatePath + " has no sprite child " + maskChild +
                        "; the strikes come without flashes");
        return;
    }
    // The resting colour that PlayStormWarning and PlayFlash fade back to. It has to be read
    // before either of them changes the mask.
    orgAirMaskColor = srAirMask->color;
}

void ForestStrike::DetectAttackAndWarningPos() {
    std::vector<Crdnt> candidates;
    // Targets keep to 1 to 6 so that the block around them stays within 0 to 7: target {1, 6}
    // warns x 0 to 2 and y 5 to 7. The previous target is left out, so the first draw has 36
    // candidates and later ones 35.
    for (int x = 1; x <= 6; ++x)
        for (int y = 1; y <= 6; ++y)
            if (attackPos.x < 0 || !(Crdnt{x, y} == attackPos)) candidates.push_back({x, y});
    attackPos = RandomUtil::RandomOneFromList(candidates);
    std::vector<HighlightTileInfo> infos;
    for (int x = attackPos.x - 1; x <= attackPos.x + 1; ++x)
        for (int y = attackPos.y - 1; y <= attackPos.y + 1; ++y) {
            infos.push_back(WarningInfo(SliceName, {x, y}, "Lightning", "HLTip_Wthr_Lightning"));
            // Marks the centre slice, so OnStageMapRotate can recognise the target after the grid
            // has moved the slices.
            if (Crdnt{x, y} == attackPos) infos.back().ParamStr = kAttPos;
        }
    noticeZone = WeatherCtrl::CreateWarningZone("LightningWarning", infos);
}

void ForestStrike::DestroyHLAndDetectNew() {
    // RunRound normally removes the zone itself, but not when it returns early for want of the
    // card. Removing it here keeps the old block from staying beside the new one.
    WeatherCtrl::RemoveWarningZone(noticeZone);
    DetectAttackAndWarningPos();
}

void ForestStrike::PlayStormWarning() {
    eng::SpriteRenderer* sr = srAirMask.Get();
    if (!sr) return;
    const eng::Color org = orgAirMaskColor;
    // Two flickers after a second's pause, ending on the resting colour. The steps add up to 1.7 s
    // (1 + 0.05 + 0.05 + 0.1 + 0.1 + 0.1 + 0.3), and the thunder sounds at that point.
    eng::Sequence* seq = eng::Tweens::NewSequence();
    seq->AppendInterval(1);
    seq->Append(eng::Tweens::DOColor(sr, ColorOf(sr), SetColorOf(sr), kFlickerColor, 0.05f));
    seq->Append(eng::Tweens::DOColor(sr, ColorOf(sr), SetColorOf(sr), org, 0.05f));
    seq->AppendInterval(0.1f);
    seq->Append(eng::Tweens::DOColor(sr, ColorOf(sr), SetColorOf(sr), kFlickerColor, 0.1f));
    seq->AppendInterval(0.1f);
    seq->Append(eng::Tweens::DOColor(sr, ColorOf(sr), SetColorOf(sr), org, 0.3f));
    seq->SetTarget(sr);
    AddSequenceToStage(seq);
    seq->OnComplete([] { MapFeedbackHooks::SharedSound("Weather/LightningStorm"); });
    // Killed once complete, or with its mask when the stage ends: the stage forgets it either way.
    eng::Tween* self = seq;
    seq->OnKill([self] { DropSequenceFromStage(self); });
}

void ForestStrike::PlayFlash() {
    eng::SpriteRenderer* sr = srAirMask.Get();
    if (!sr) return;
    // The mask jumps to the flash colour at once, holds it for 0.2 s and is back at its resting
    // colour 0.7 s after the strike.
    sr->color = kFlashColor;
    eng::Tweens::DOColor(sr, ColorOf(sr), SetColorOf(sr), orgAirMaskColor, 0.5f)->SetDelay(0.2f);
}

void ForestStrike::RunRumble() { MapFeedbackHooks::Rumble("Weather_Thunder"); }

void ForestStrike::PlayFlashSoundAndShake() {
    if (eng::Camera* cam = eng::Camera::main()) {
        // Held by reference because the callback comes 0.25 s later, when the camera may be gone.
        // The shake ends at {0, 0}, whatever the position was before, so that has to be the
        // camera's resting place.
        eng::Ref<eng::GameObject> camGO(cam->gameObject());
        eng::Tweens::DOShakePosition(cam->gameObject(), 0.25f, {0.4f, 0.4f}, 30, 90, true)->OnComplete([camGO] {
            if (eng::GameObject* g = camGO.Get()) g->transform().SetPosition({0, 0});
        });
    }
    MapFeedbackHooks::SharedSound("Weather/LightningStrike");
}

void ForestStrike::RunRound() {
    auto& loader = GameAPPGlobal::CardV3Loader;
    if (!loader || !loader->GetEnemyCardDefineByKey(kCard)) return;
    eng::Log::Info("闪电落下");
    WeatherCtrl::RunWeatherCard(kCard, attackPos, EEffectFrom::Env);
    PlayFlash();
    // The zone goes but attackPos stays: the next DetectAttackAndWarningPos needs it to avoid
    // striking the same cell twice running.
    WeatherCtrl::RemoveWarningZone(noticeZone);
    WeatherCtrl::HoldEnvStep(0.3f, [] { RunRumble(); });
}

void ForestStrike::OnStageMapRotate(const std::vector<std::pair<::Crdnt, ::Crdnt>>& crdntMap) {
    if (!noticeZone) return;
    if (noticeZone->HLSlices.empty()) {
        // No slice could be shown: the target turns with the board by itself.
        attackPos = Turned(crdntMap, attackPos);
        return;
    }
    // The grid has already turned the slice's cell, so it is taken as it is; passing it through
    // Turned as well would turn the target twice.
    for (const auto& s : noticeZone->HLSlices)
        if (s && s->Info && s->Info->ParamStr == kAttPos) attackPos = s->Info->Crdnt;
}

// ---- the three weathers ----

void WeatherCtrl_ForestRain::DealOnEnable() {
    WeatherCtrl::DealOnEnable();
    ForestFlood::DestroyAllFireTraps();
    goRainPS = WeatherCtrl::SpawnWeatherObject(RainTemplate);
    // Has to precede the warning, which picks from the list built here.
    Flood.CollectFloodableTiles();
    Flood.HighlightFloorChangeWarning();
    ForestFlood::CleanAllOnFireThings();
}

void WeatherCtrl_ForestRain::DealOnPerRound() {
    WeatherCtrl::DealOnPerRound();
    Flood.RunRound();
}

void WeatherCtrl_ForestRain::DealOnStageMapRotate(bool, const std::vector<std::pair<Crdnt, Crdnt>>& crdntMap) {
    Flood.OnStageMapRotate(crdntMap);
}

void WeatherCtrl_ForestLightning::DealOnEnable() {
    WeatherCtrl::DealOnEnable();
    // Has to precede PlayStormWarning, which does nothing without the mask and needs its saved
    // colour.
    Strike.MakeSky(SkyTemplate, "AirMask");
    Strike.DetectAttackAndWarningPos();
    Strike.PlayStormWarning();
}

void WeatherCtrl_ForestLightning::DealOnPerRound() {
    WeatherCtrl::DealOnPerRound();
    // The next target is not chosen here but in DealAfterPerRoundEff, so attackPos still names the
    // struck cell while the round's effects play out.
    Strike.RunRound();
}

void WeatherCtrl_ForestLightning::DealOnStageMapRotate(bool, const std::vector<std::pair<Crdnt, Crdnt>>& crdntMap) {
    Strike.OnStageMapRotate(crdntMap);
}

void WeatherCtrl_ExForestThunderstorm::DealOnEnable() {
    WeatherCtrl::DealOnEnable();
    Strike.MakeSky(SkyTemplate, "DarkDay");
    Strike.DetectAttackAndWarningPos();
    Strike.PlayStormWarning();
    ForestFlood::DestroyAllFireTraps();
    Flood.CollectFloodableTiles();
    Flood.HighlightFloorChangeWarning();
    ForestFlood::CleanAllOnFireThings();
}

void WeatherCtrl_ExForestThunderstorm::DealOnPerRound() {
    WeatherCtrl::DealOnPerRound();
    // Flood first; once the floods run out the strikes go on alone.
    Flood.RunRound();
    Strike.RunRound();
}

void WeatherCtrl_ExForestThunderstorm::DealOnStageMapRotate(bool,
                                                            const std::vector<std::pair<Crdnt, Crdnt>>& crdntMap) {
    // The two parts keep separate zones and cells, so neither depends on the other having turned
    // first.
    Strike.OnStageMapRotate(crdntMap);
    Flood.OnStageMapRotate(crdntMap);
}
