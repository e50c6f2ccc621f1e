/*
 * Runs the highland wind and hail. The wind gathers what stands unsheltered in its path, shakes it
 * and pushes it a moment later. The hails scan for free cells, show a warning zone and, on the
 * next round, pick a card for each slice by its name; the zone is thus the sole record of where
 * hail will fall, and without one nothing strikes. Callbacks that run later are wrapped with the
 * weather's life token, since the weather may end before they are due. When the board turns, the
 * wind changes direction and the hail warning is rebuilt from its own slices.
 */
#include "game/fight/WeatherHighland.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/services/Localization.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/EffectRecords.h"
#include "game/creatures/RunQueries.h"
#include "game/fight/StageCtrl.h"
#include "game/fight/WeatherThingsInStage.h"
#include "game/floor_things/OFTInteractiveThing.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/map/OFTCanBeHit.h"
#include "game/map/OFTGroupObstacle.h"

namespace {

// One string with three uses: the key of the ability that is checked, of the text shown and of the
// effect animation.
constexpr const char* kNoKnockBackLA = "la_noKnockBackOrDrag";
// The arm names by EAxisDirection.
constexpr std::array<const char*, 4> kArmNames = {"BigHailXPs", "BigHailYNg", "BigHailXNg", "BigHailYPs"};

// Null without a stage, and also when the stage's runtime player is not a Player; callers have to
// check.
Player* FightPlayer() {
    StageCtrl* stage = StageCtrl::Current();
    return stage ? dynamic_cast<Player*>(stage->PlayerRuntime.Get()) : nullptr;
}

// The direction's enumerator name without its underscore.
const char* EffectEnding(EAxisDirection d) {
    switch (d) {
        case EAxisDirection::X_Positive: return "XPositive";
        case EAxisDirection::Y_Negative: return "YNegative";
        case EAxisDirection::X_Negative: return "XNegative";
        case EAxisDirection::Y_Positive: return "YPositive";
    }
    return "XPositive";
}

// A visual weather object under the stage, or none (one error per weather) when missing.
eng::GameObject* MakeWeatherObject(const std::string& path, bool& missingLogged) {
    // The caller owns missingLogged. HighlandWindBlow keeps it between calls, so turning the board
    // again and again does not repeat the error.
    StageCtrl* stage = StageCtrl::Current();
    if (!stage) return nullptr;
    if (!eng::Templates::Exists(path)) {
        if (!missingLogged) eng::Log::Error("weather: no effect " + path + "; the weather acts without it");
        missingLogged = true;
        return nullptr;
    }
    eng::GameObject* go = eng::Templates::Instantiate(path, stage->gameObject());
    if (go) go->SetActive(true);
    return go;
}

void StopStageWind() {
    StageCtrl* stage = StageCtrl::Current();
    if (stage && stage->WThingsInStage) stage->WThingsInStage->StopWindFX();
}

// The cell at position j of line i, the lines listed from the upwind edge.
Crdnt LineCell(EAxisDirection d, int i, int j) {
    switch (d) {
        case EAxisDirection::X_Positive: return {i, j};
        case EAxisDirection::Y_Negative: return {j, 7 - i};
        case EAxisDirection::X_Negative: return {7 - i, j};
        case EAxisDirection::Y_Positive: return {j, i};
    }
    return {i, j};
}

std::string HailCardOf(const std::string& slice) {
    // The arms of a big stone match neither name and get the empty string, so they mark cells
    // without running a card of their own.
    if (slice == "BigHailCenter") return "nc_weather_bigHail";
    if (slice == HighlandHailBase::kSmallSlice) return "nc_weather_smallHail";
    return "";
}

std::string BigHailCardOf(const std::string& slice) {
    // The two numbered names are the ones WeatherCtrl_HighlandHailBig gives its centres; its arms
    // get the empty string here too.
    return slice == "BigHailCenter1" || slice == "BigHailCenter2" ? "nc_weather_smallHail" : "";
}

}  // namespace

// ---- the wind ----

void HighlandWindBlow::DrawDirection() {
    // The draw gives 0 to 3, which must match the four values of EAxisDirection.
    blowDirection = static_cast<EAxisDirection>(RandomUtil::RandomIdx(4, false));
    MakeEffect();
}

void HighlandWindBlow::MakeEffect() {
    // Overwrites goPS without destroying what it held, so a caller with an effect already showing
    // has to destroy that first, as Turn does.
    goPS = MakeWeatherObject(EffectPrefix + EffectEnding(blowDirection), effectMissingLogged);
}

void HighlandWindBlow::Turn(bool isClockwise) {
    blowDirection = GridMapUtils::GetRotatedDirection(blowDirection, isClockwise);
    if (goPS) eng::Destroy(goPS.Get());
    goPS = nullptr;
    MakeEffect();
}

void HighlandWindBlow::ShowNoKnockBack(OnFloorThing* player) {
    MapFeedbackHooks::DelayedTextTip(eng::Localization::Translate(kNoKnockBackLA), player->transform().position(),
                                     eng::Color::White());
    RunQueries::PlayLAEffectAnim(kNoKnockBackLA);
}

void HighlandWindBlow::Blow(const WeatherLifeToken& life) {
    toMoveOFTList.clear();
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
    if (map) {
        // Whether something upwind at position j cannot be blown through.
        std::array<bool, 8> sheltered{};
        // The outer loop goes downwind, so whatever shelters a position is met before the things
        // behind it. With X_Positive, a blocker at {2, 3} keeps {3, 3} to {7, 3} in place.
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j) {
                Map64Ctrl::OFTList* list = map->GetOnFloorThingsByCrdnt(LineCell(blowDirection, i, j));
                if (!list) continue;
                // A copy, so that both loops below see the same things even if starting an act
                // changes the cell's list.
                const Map64Ctrl::OFTList things = *list;
                for (OnFloorThing* t : things) {
                    // Things left out here or on the next line are not moved, yet they can still
                    // shelter others, because the second loop looks at the whole cell.
                    if (!t || !dynamic_cast<OFTCanBeHit*>(t) || t->IsBindOnFloor) continue;
                    if (auto* it = dynamic_cast<OFTInteractiveThing*>(t); it && !it->IsMovableReal()) continue;
                    // Tested before the shelter, so the text also appears when the player stands
                    // behind cover. The player is then not gathered for the push.
                    if (dynamic_cast<Player*>(t) && RunQueries::HasThisLA(kNoKnockBackLA)) {
                        ShowNoKnockBack(t);
                        continue;
                    }
                    if (sheltered[j]) continue;
                    toMoveOFTList.emplace_back(t);
                    if (t->ActMgr) t->ActMgr->RegisterAndRun(std::make_shared<AAJustShake>(1.0f), nullptr, nullptr);
                }
                // A separate pass after the cell has been gathered: things sharing a cell do not
                // shelter one another, and a blocker that can itself be moved is still pushed.
                for (OnFloorThing* t : things)
                    if (t && !t->CanBeBlownThrough()) sheltered[j] = true;
            }
    }
    // The 1.1 s lets the shake of 1.0 s finish before the push. The lambda uses this, hence the
    // guard in case the weather ends in between.
    if (stage && !toMoveOFTList.empty()) stage->RegisterDelayRun(life.Guard([this] { MoveOFTs(); }), 1.1f);
    MapFeedbackHooks::NewSound("Weather/HighlandWind");
    // The vibrations hang on the player's act manager and are left out without one; the push above
    // does not depend on it.
    if (Player* player = FightPlayer(); player && player->ActMgr) {
        RunRumble1();
        // Both waits only time vibrations; like every wait of the fight they run on the game clock.
        player->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(0.3f), nullptr, life.Guard([] { RunRumble2(); }));
        player->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(0.91f), nullptr, life.Guard([] { RunRumble1(); }));
    }
}

void HighlandWindBlow::RunRumble1() { MapFeedbackHooks::Rumble("Weather_HighlandWind_Lv1"); }
void HighlandWindBlow::RunRumble2() { MapFeedbackHooks::Rumble("Weather_HighlandWind_Lv2"); }

void HighlandWindBlow::MoveOFTs() {
    // Read when the push runs, not when the things were gathered: if the board turns during the
    // delay, they are pushed in the turned direction.
    const std::string dir = std::to_string(static_cast<int>(blowDirection));
    for (const eng::Ref<OnFloorThing>& ref : toMoveOFTList) {
        OnFloorThing* t = ref.Get();
        // More than a second has passed since the gathering, so each thing is checked again for
        // having gone or died.
        if (!t || !t->ActSeriesMgr) continue;
        if (auto* hit = dynamic_cast<OFTCanBeHit*>(t); hit && hit->HasDead()) continue;
        char secs[16];
        // Each thing gets its own time between 0.2 and 0.6, written with two decimals. With 0.35
        // and direction 0, the act's parameters read "BlowByTrap;1;0.35;0".
        std::snprintf(secs, sizeof secs, "%.2f", static_cast<double>(eng::Random::Range(0.2f, 0.6f)));
        t->ActSeriesMgr->RegisterAndRun("AAS_MvAP_BeBlowAway", std::string("BlowByTrap;1;") + secs + ";" + dir, nullptr,
                                        nullptr, nullptr);
    }
}

void WeatherCtrl_HighlandWind::DealOnEnable() {
    WeatherCtrl::DealOnEnable();
    Wind.DrawDirection();
    StopStageWind();
}

void WeatherCtrl_HighlandWind::DealOnPerRound() {
    WeatherCtrl::DealOnPerRound();
    Wind.Blow(life);
}

void WeatherCtrl_HighlandWind::DealOnStageMapRotate(bool isClockwise, const std::vector<std::pair<Crdnt, Crdnt>>&) {
    // The cell pairs are not needed, because the wind stores things and a direction but no cells.
    Wind.Turn(isClockwise);
}

// ---- what the hails share ----

std::vector<Crdnt> HighlandHailBase::FreeCells(bool innerOnly) {
    std::vector<Crdnt> out;
    Map64Ctrl* map = StageCtrl::CurrentMap();
    // Inner cells run from 1 to 6, which leaves room for the arms of a plus; the whole board runs
    // from 0 to 7. Without a map nothing counts as blocked, giving 36 or 64 cells.
    const int lo = innerOnly ? 1 : 0, hi = innerOnly ? 6 : 7;
    for (int x = lo; x <= hi; ++x)
        for (int y = lo; y <= hi; ++y)
            if (!map || !map->GetOnFloorThingTypeHere<OFTGroupObstacle>({x, y})) out.push_back({x, y});
    return out;
}

void HighlandHailBase::AddPlus(std::vector<HighlightTileInfo>& infos, Crdnt centre, const std::string& centreName,
                               const std::string& centreTip, const std::string& armTip) {
    // The centre must lie within 1 to 6, or an arm would leave the board. The arms are not checked
    // for obstacles; just the centre comes from the free cells.
    const Crdnt cells[] = {{centre.x - 1, centre.y}, {centre.x, centre.y - 1}, centre, {centre.x, centre.y + 1},
                           {centre.x + 1, centre.y}};
    for (Crdnt c : cells) {
        HighlightTileInfo info;
        info.Crdnt = c;
        info.GroupName = kGroup;
        if (c == centre) {
            info.SliceName = centreName;
            info.WeatherAbtTip = centreTip;
        } else {
            // The arm is named after the side of the centre it lies on: with centre {3, 4}, cell
            // {2, 4} is X_Negative and gets "BigHailXNg".
            const EAxisDirection d = c.x > centre.x   ? EAxisDirection::X_Positive
                                     : c.x < centre.x ? EAxisDirection::X_Negative
                                     : c.y > centre.y ? EAxisDirection::Y_Positive
                                                      : EAxisDirection::Y_Negative;
            info.SliceName = kArmNames[static_cast<int>(d)];
            info.WeatherAbtTip = armTip;
        }
        infos.push_back(std::move(info));
    }
}

void HighlandHailBase::AddSmallStones(std::vector<HighlightTileInfo>& infos, const std::vector<Crdnt>& cells,
                                      Crdnt amtRng) {
    // amtRng is a Crdnt used as a range for the count, not as a cell. The count is capped at the
    // cells available: a draw of 4 with 2 cells left gives 2 stones.
    const int n = std::min(RandomUtil::RangeInclude(amtRng), static_cast<int>(cells.size()));
    // Covers an empty cell list as well as a draw of zero.
    if (n < 1) return;
    for (int idx : RandomUtil::PickNInM(n, static_cast<int>(cells.size()))) {
        HighlightTileInfo info(kSmallSlice, cells[idx]);
        info.GroupName = kGroup;
        info.WeatherAbtTip = kSmallTip;
        infos.push_back(std::move(info));
    }
}

void HighlandHailBase::RemoveAround(std::vector<Crdnt>& cells, Crdnt centre) {
    // Takes out the centre too. What remains is at least 3 away, so two pluses, whose arms reach
    // one step, cannot share a cell: centres {2, 3} and {5, 3} have their nearest arms at {3, 3}
    // and {4, 3}.
    cells.erase(std::remove_if(cells.begin(), cells.end(),
                               [centre](Crdnt c) { return GridMapUtils::GetBlockCntDistance(c, centre) <= 2; }),
                cells.end());
}

void HighlandHailBase::TurnArmNames(std::vector<HighlightTileInfo>& infos, bool isClockwise) {
    for (HighlightTileInfo& info : infos)
        for (int d = 0; d < 4; ++d)
            if (info.SliceName == kArmNames[d]) {
                info.SliceName =
                    kArmNames[static_cast<int>(GridMapUtils::GetRotatedDirection(static_cast<EAxisDirection>(d), isClockwise))];
                // Needed for correctness, not just speed: the new name is also in kArmNames, and a
                // later pass of the loop could match it and turn it a second time.
                break;
            }
}

void HighlandHailBase::ShowWarning(const std::vector<HighlightTileInfo>& infos) {
    // Replaces the reference without removing a zone already shown, so callers remove that first.
    // An empty list leaves it null, which StrikeAndRemove takes as nothing to strike.
    noticeZone = infos.empty() ? nullptr : CreateWarningZone(kZoneName, infos);
}

bool HighlandHailBase::StrikeAndRemove(std::string (*cardOf)(const std::string& sliceName)) {
    // False tells the caller that nothing fell, and the callers then skip preparing the next
    // warning.
    if (!noticeZone) return false;
    eng::Log::Info("落冰雹了！");
    for (const HighlightTileInfo& info : noticeZone->GetAllInfoInSlices()) {
        const std::string card = cardOf(info.SliceName);
        // Runs while the zone is still up, because the cells and names come from its slices; the
        // removal has to wait until the loop is done.
        if (!card.empty()) RunWeatherCard(card, info.Crdnt, EEffectFrom::Card);
    }
    RemoveWarningZone(noticeZone);
    return true;
}

void HighlandHailBase::ReshowTurned(bool isClockwise, bool renameArms) {
    // A zone without slices is left alone: there would be no infos to rebuild it from, and
    // ShowWarning would set it to null.
    if (!noticeZone || noticeZone->HLSlices.empty()) return;
    // Taken before the removal, as the slices are the one place these infos are kept. Their cells
    // are used as they stand; just the arm names still need turning.
    std::vector<HighlightTileInfo> infos = noticeZone->GetAllInfoInSlices();
    if (renameArms) TurnArmNames(infos, isClockwise);
    RemoveWarningZone(noticeZone);
    ShowWarning(infos);
}

void HighlandHailBase::WaitOnPlayer(float seconds, std::function<void()> then) {
    Player* player = FightPlayer();
    // Without a player or act manager the callback is dropped, not run at once.
    if (player && player->ActMgr) player->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(seconds), nullptr, then);
}

// ---- hail ----

void WeatherCtrl_HighlandHail::DealOnEnable() {
    WeatherCtrl::DealOnEnable();
    // A local flag is enough here, since the effect is made once per enable and is not rebuilt
    // when the board turns.
    bool missingLogged = false;
    goHotPS = MakeWeatherObject(SnowEffect, missingLogged);
    StopStageWind();
    noticeZone = nullptr;
    ScanPossibleCrdnt();
    HighlightFloorWarning();
}

void WeatherCtrl_HighlandHail::ScanPossibleCrdnt() {
    // Big centres need the inner cells for their arms, while small stones may fall on the outer
    // ring as well.
    possibleBigCrdntList = FreeCells(true);
    possibleSmallCrdntList = FreeCells(false);
}

void WeatherCtrl_HighlandHail::HighlightFloorWarning() {
    // A zone still shown would never be struck nor removed.
    RemoveWarningZone(noticeZone);
    if (possibleBigCrdntList.empty() || possibleSmallCrdntList.empty()) return;
    const Crdnt centre = RandomUtil::RandomOneFromList(possibleBigCrdntList);
    std::vector<HighlightTileInfo> infos;
    AddPlus(infos, centre, "BigHailCenter", "HLTip_Wthr_HailBigCenter", "HLTip_Wthr_HailBigSide");
    // The plus and its surroundings leave both lists before the small stones are drawn, so none of
    // them lands on or right beside the big one. The lists stay reduced until the next
    // ScanPossibleCrdnt.
    for (const HighlightTileInfo& info : infos) {
        std::erase(possibleBigCrdntList, info.Crdnt);
        std::erase(possibleSmallCrdntList, info.Crdnt);
    }
    RemoveAround(possibleBigCrdntList, centre);
    RemoveAround(possibleSmallCrdntList, centre);
    // With no small cell left the big stone comes alone.
    AddSmallStones(infos, possibleSmallCrdntList, smallOneAmtRng);
    ShowWarning(infos);
}

void WeatherCtrl_HighlandHail::DealOnPerRound() {
    WeatherCtrl::DealOnPerRound();
    if (!StrikeAndRemove(&HailCardOf)) return;
    // The new scan waits 2 s, so it sees the board as the strike has left it.
    WaitOnPlayer(2.0f, life.Guard([this] { RescanAndWarning(); }));
}

void WeatherCtrl_HighlandHail::DealOnStageMapRotate(bool isClockwise, const std::vector<std::pair<Crdnt, Crdnt>>&) {
    // The lists hold cells of the unturned board. They are scanned afresh rather than turned,
    // which is why the cell pairs go unused.
    ScanPossibleCrdnt();
    ReshowTurned(isClockwise, true);
}

// ---- two big stones ----

void WeatherCtrl_HighlandHailBig::DealOnEnable() {
    WeatherCtrl::DealOnEnable();
    noticeZone = nullptr;
    ScanPossibleCrdnt();
    HighlightFloorWarning();
}

void WeatherCtrl_HighlandHailBig::ScanPossibleCrdnt() { possibleCrdntList = FreeCells(true); }

void WeatherCtrl_HighlandHailBig::HighlightFloorWarning() {
    RemoveWarningZone(noticeZone);
    std::vector<HighlightTileInfo> infos;
    // The second centre comes only when a candidate is left after the first.
    for (const char* name : {"BigHailCenter1", "BigHailCenter2"}) {
        if (possibleCrdntList.empty()) break;
        const Crdnt centre = RandomUtil::RandomOneFromList(possibleCrdntList);
        AddPlus(infos, centre, name, "", "");
        // Leaves the second centre at least 3 away from the first, so the two pluses do not
        // overlap.
        RemoveAround(possibleCrdntList, centre);
    }
    ShowWarning(infos);
}

void WeatherCtrl_HighlandHailBig::DealOnPerRound() {
    WeatherCtrl::DealOnPerRound();
    if (!StrikeAndRemove(&BigHailCardOf)) return;
    // Unlike WeatherCtrl_HighlandHail, the next warning follows the strike at once, and the held
    // step gives 1.5 s before the fight goes on.
    ScanPossibleCrdnt();
    HighlightFloorWarning();
    HoldEnvStep(1.5f);
    MapFeedbackHooks::NewSound("Weather/HotFire");
}

void WeatherCtrl_HighlandHailBig::DealOnStageMapRotate(bool isClockwise, const std::vector<std::pair<Crdnt, Crdnt>>&) {
    ScanPossibleCrdnt();
    ReshowTurned(isClockwise, true);
}

// ---- wind and hail ----

void WeatherCtrl_ExHighlandWindAndHail::DealOnEnable() {
    WeatherCtrl::DealOnEnable();
    Wind.DrawDirection();
    StopStageWind();
    noticeZone = nullptr;
    ScanPossibleCrdnt();
    HighlightFloorWarning();
}

// Small stones have no arms, so the outer ring is allowed.
void WeatherCtrl_ExHighlandWindAndHail::ScanPossibleCrdnt() { possibleSmallCrdntList = FreeCells(false); }

void WeatherCtrl_ExHighlandWindAndHail::HighlightFloorWarning() {
    RemoveWarningZone(noticeZone);
    if (possibleSmallCrdntList.empty()) return;
    std::vector<HighlightTileInfo> infos;
    AddSmallStones(infos, possibleSmallCrdntList, smallOneAmtRng);
    ShowWarning(infos);
}

void WeatherCtrl_ExHighlandWindAndHail::DealOnPerRound() {
    WeatherCtrl::DealOnPerRound();
    // The condition covers just the wait for the next warning; the wind blows whether or not hail
    // fell. The hail cards are started before the wind gathers what it will move.
    if (StrikeAndRemove(&HailCardOf)) WaitOnPlayer(2.0f, life.Guard([this] { RescanAndWarning(); }));
    RunWindBlow();
}

void WeatherCtrl_ExHighlandWindAndHail::DealOnStageMapRotate(bool isClockwise,
                                                             const std::vector<std::pair<Crdnt, Crdnt>>&) {
    Wind.Turn(isClockwise);
    ScanPossibleCrdnt();
    // No renaming here: the zone holds small stones alone, and their slice name has no direction.
    ReshowTurned(isClockwise, false);
}
