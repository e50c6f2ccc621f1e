#pragma once
// Plays one chapter-one fight of the running game as a player would, through injected input
// only: the main scene as the game loads it, a new run of a character with no resets left, a
// normal stage generated from a seed and opened by the run controller, then taps on the first
// start cell, on usable hand cards and on cells of their zones, walks toward the nearest enemy
// when no card fits, and F to end the turn, until the fight ends and its stage is gone.
//
// It records what the end of the fight reached (award and death screens, the fight-won
// dealers, history records, death counts, the legacy) and every fault: a stall (a round that
// does not move on within a bound of game time, the round loop's watchdog), a turn that could
// not be ended, a fight that outlasts its game-time bound, objects left in the scene after it.
// No test framework here: the gtest case and the soak program both read the report.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/services/Application.h"
#include "engine/services/SaveFile.h"
#include "engine/ui/Canvas.h"
#include "game/artifacts_items/LAEffectDealer.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/boot/GameScenes.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameCameraCtrl.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/GamePlayObjPool.h"
#include "game/core/GameSoundFXLib.h"
#include "game/core/ObjectMaker.h"
#include "game/core/PoolFactory.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/FightEndStandIns.h"
#include "game/fight/StageCtrl.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/map/StageGenerator.h"
#include "game/persistence/GamePlayHistory.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameSessionData.h"
#include "game/persistence/GameStatCollectorGLB.h"
#include "game/run/NormalModeCtrl.h"
#include "game/ui_fight/UIGameCanvas.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/hand/UICardPlayCtrlV3.h"
#include "game/ui_fight/kit/UIConfirm.h"
#include "game/ui_menus/UIPanelCover.h"
#include "game/ui_run/UIPanelLevelComplete.h"
#include "support/UiClicks.h"

namespace fight_driver {

// The application as it starts for a driver: the engine reset (then `onReset`), the assets and
// the save folder, the tests' quick key derivation, and the log kept off stderr.
inline void ResetApplication(const std::filesystem::path& assets, const std::filesystem::path& saveDir,
                             const std::function<void()>& onReset) {
    eng::Engine::Reset();
    if (onReset) onReset();
    eng::Resources::SetRoot(assets.string());
    eng::Application::SetSaveDir(saveDir);
    eng::SaveFile::SetKdfIterations(1000);
    eng::Log::SetStderrEnabled(false);
}

// Counts the fight-won dealer through the artifact trigger it raises first.
inline int stageWinTriggers = 0;
class StageWinCounter : public LAEffectDealer {
public:
    void RunEffects() override { ++stageWinTriggers; }
};

inline const std::vector<std::string>& Characters() {
    static const std::vector<std::string> all = {"Warrior_Hero",     "Warrior_Berserker", "Warrior_Defense",
                                                 "Warrior_Vagrant",  "Wizard_Normal",     "Wizard_Fire",
                                                 "Wizard_Lightning", "Trickster_FS"};
    return all;
}

struct Options {
    std::string character = "Warrior_Hero";
    uint64_t seed = 1;
    int difficulty = 1;
    std::filesystem::path assets;
    std::filesystem::path saveDir;
    // The frame's length: a 30 Hz frame, as a slower machine runs the game, takes half the
    // frames of the 60 Hz step for the same fight.
    float frameSeconds = 1.0f / 30;
    // Game seconds a whole fight may take, and one round.
    float fightBound = 900;
    float roundBound = 60;
    // Called right after the engine's reset (a display to open), and once at the first player
    // turn whose hand is ready (a screenshot to take).
    std::function<void()> onReset;
    std::function<void()> onFirstPlayerTurn;
    // A run's driver passes the screens a fight may bring up besides its own (a dialogue, the
    // slides of an ending): true when it did something this frame.
    std::function<bool()> passScreens;
};

struct Report {
    enum class End { None, Won, Lost };
    End end = End::None;
    std::vector<std::string> faults;
    int rounds = 0;
    int cardsPlayed = 0;
    int walks = 0;
    float gameSeconds = 0;
    // What the end of the fight reached.
    int awardScreens = 0, deathScreens = 0, stageWinTriggers = 0, historyAdded = 0, deathsAdded = 0,
        defeatCountAdded = 0, fightFinishAdded = 0;
    bool legacyOfThisRun = false;
    bool stageGone = false;
    std::string Describe() const {
        std::string s = end == End::Won ? "won" : end == End::Lost ? "lost" : "no end";
        s += " after " + std::to_string(rounds) + " rounds, " + std::to_string(cardsPlayed) + " cards, " +
             std::to_string(walks) + " walks, " + std::to_string(static_cast<int>(gameSeconds)) + " s";
        for (const auto& f : faults) s += "\n  fault: " + f;
        return s;
    }
};

class Driver {
public:
    explicit Driver(Options o) : opt(std::move(o)) {}
    ~Driver() {
        StageCtrl::EndScreenHooks::Reset();
        if (logId) eng::Log::RemoveListener(logId);
        eng::Input::InjectMouseButton(0, false, {-50, -50});
    }
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // The main scene, the title closed, a run started and its first fight opened.
    bool Start(std::string& why) {
        ResetApplication(opt.assets, opt.saveDir, opt.onReset);
        Listen();
        eng::Random::InitState(opt.seed);
        GameAPPGlobal::Clear();
        RegisterGameScenes();
        ObjectMaker::Register<LAEffectDealer, StageWinCounter>("DriverStageWinCounter");
        eng::SceneManager::LoadScene("MainScene");
        for (int i = 0; i < 600 && !(ctrl = GamePlayCtrl::Existing()); ++i) Step();
        if (!ctrl) return why = "the main scene has no game controller", false;
        Step(10);
        if (auto* canvas = UIGameCanvas::Existing(); canvas && canvas->PanelCover) canvas->PanelCover->ClosePanel();
        if (GameProfileData* profile = ctrl->GetProfileData()) profile->SetFinishedTutorialStage();
        ctrl->StartNewGamePlay(GamePlayCtrl::EGameMode::Normal, opt.character);
        Step(4);
        run = ctrl->ModeNormalCtrl.Get();
        GameSessionData* sess = ctrl->GetSessionData();
        if (!run || !sess) return why = "no run for " + opt.character, false;
        sess->UsableResetAmt = 0;
        CountArtifactTrigger();

        NoteBeforeFight(*ctrl);

        StageGenParamDefine params;
        params.ChapterNo = 1;
        const int defined = run->ConfMGR ? static_cast<int>(run->ConfMGR->GetAllStageNormalFightConf(1).size()) : 1;
        params.Difficulty = std::max(1, std::min(opt.difficulty, defined));
        eng::Random::InitState(opt.seed);
        ConfStageFight* conf = StageGenerator::GetConfStageFight(params);
        auto data = StageGenerator::GenRandomStageData(params, conf);
        if (!data) return why = "no stage generated for seed " + std::to_string(opt.seed), false;
        run->StartFightStage(*data, StageKinds::EStartSituation::Normal, {});
        stage = ctrl->FTStage.Get();
        if (!stage) return why = "the run opened no fight", false;
        return true;
    }

    // Plays until the fight is over and its stage gone, or a fault ends it; or, when asked,
    // only until the first player turn is ready for input (the report then says nothing yet).
    Report Play(bool untilFirstTurn = false) {
        stopAtFirstTurn = untilFirstTurn;
        bossFight = stage && stage->StageType == StageKinds::EStageType::Boss;
        const float t0 = eng::Time::time();
        int lastRound = -1;
        float roundSince = t0;
        bool endSeen = false;
        float endAt = 0;
        while (true) {
            const float now = eng::Time::time();
            report.gameSeconds = now - t0;
            if (report.gameSeconds > opt.fightBound) {
                Fault("the fight outlasted " + std::to_string(static_cast<int>(opt.fightBound)) + " s of game time");
                break;
            }
            if (!stage) break;
            if (stage->HasStageEnd()) {
                if (!endSeen) endSeen = true, endAt = now;
                if (now - endAt > 30) {
                    Fault("the stage stayed for 30 s after its end");
                    break;
                }
                if (!LeaveAwardPanel() && !PassScreens()) Step();
                continue;
            }
            FTRoundCtrl* loop = stage->RoundCtrl.Get();
            const int round = loop ? loop->RoundNum : 0;
            if (round != lastRound) lastRound = round, roundSince = now;
            report.rounds = round;
            if (now - roundSince > opt.roundBound) {
                Fault("round " + std::to_string(round) + " did not move on within " +
                      std::to_string(static_cast<int>(opt.roundBound)) + " s (step " +
                      (loop ? loop->CurrentStepName() : std::string("none")) +
                      ", running: " + stage->DescribeWhatRuns() + ")");
                break;
            }
            if (untilFirstTurn && firstTurnSeen) return report;
            if (!PlayerActs() && !PassScreens()) Step();
            if (!faults().empty() && stalled) break;
        }
        Finish();
        return report;
    }

    // For a fight the running game opens itself (a run's node): what its end will be measured
    // against, taken on the map before the node is entered.
    void NoteBeforeFight(GamePlayCtrl& c) {
        ctrl = &c;
        Listen();
        profile = ctrl->GetProfileData();
        historyBefore = HistoryCount();
        deathsBefore = profile ? profile->GetDeathCount() : 0;
        defeatBefore = DefeatCount();
        GameSessionData* sess = ctrl->GetSessionData();
        finishBefore = sess ? sess->InSessStat.FightCount : 0;
        objectsBefore = SceneObjects();
        StageCtrl::EndScreenHooks::OpenAwardScreen = [this](StageCtrl& s) {
            ++report.awardScreens;
            FightEndStandIns::OpenAwardScreen(s);
        };
        StageCtrl::EndScreenHooks::OpenDeathScreen = [this] {
            ++report.deathScreens;
            FightEndStandIns::CheckOnDeathStoryAndOpenRun();
        };
    }
    // Plays the fight the game opened, as Play does, from a fresh report.
    Report PlayOpenedFight(StageCtrl& s) {
        stage = &s;
        report = {};
        turnRound = -1, walksThisTurn = 0, endTries = 0, idleFrames = 0;
        firstTurnSeen = stalled = false;
        tried.clear();
        return Play();
    }

    const std::vector<std::string>& faults() const { return report.faults; }
    const std::vector<std::string>& errorLines() const { return errors; }
    StageCtrl* Stage() const { return stage.Get(); }

private:
    void Listen() {
        if (logId) return;
        logId = eng::Log::AddListener([this](eng::LogLevel level, const std::string& text, const std::string&) {
            if (level >= eng::LogLevel::Warning && text.find("for an idle stage and goes on") != std::string::npos)
                Fault("the round loop's watchdog fired: " + text);
            if (level >= eng::LogLevel::Error) errors.push_back(text);
            if (text.find("lastClickCrdnt") != std::string::npos || text.find("点击") != std::string::npos) Trace(text);
        });
    }
    bool PassScreens() const { return opt.passScreens && opt.passScreens(); }

    // ---- input ----
    void Step(int n = 1) const {
        for (int i = 0; i < n; ++i) eng::Engine::Step(opt.frameSeconds);
    }
    void Key(eng::KeyCode k) {
        eng::Input::InjectKey(k, true);
        Step();
        eng::Input::InjectKey(k, false);
        Step();
    }
    void TapScreen(eng::Vec2 p) const {
        eng::Input::InjectMouseMove(p);
        Step();
        eng::Input::InjectMouseButton(0, true, p);
        Step();
        eng::Input::InjectMouseButton(0, false, p);
        Step();
    }
    void PointAt(eng::Vec2 p) const {
        eng::Input::InjectMouseMove(p);
        Step();
    }
    static eng::Vec2 CentreOf(eng::GameObject* go) {
        eng::Canvas::ForceUpdateCanvases();
        eng::Rect r = eng::RectTransform::Of(go)->screenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // A screen point the grid reads as that cell: the cell's centre, or the nearest point
    // straight below or above it that the grid's pick reads as the cell.
    eng::Vec2 ScreenOfCell(Crdnt c) const {
        Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
        eng::Camera* cam = eng::Camera::main();
        if (!map || !cam) return {-50, -50};
        const eng::Vec2 centre = map->GetCenterPosByCrdnt(c);
        eng::Vec2 at = centre;
        for (float d = 0.05f; d <= 1.0f && map->GetFloorCrdntByPos(at) != c; d += 0.05f) {
            at = centre + eng::Vec2{0, -d};
            if (map->GetFloorCrdntByPos(at) != c) at = centre + eng::Vec2{0, d};
        }
        const eng::Vec3 s = cam->WorldToScreenPoint(at);
        return {s.x, s.y};
    }

    // ---- the player ----
    Player* ThePlayer() const { return stage ? dynamic_cast<Player*>(stage->PlayerRuntime.Get()) : nullptr; }
    UICardPlayCtrlV3* Hand() const {
        auto* canvas = UIGameCanvas::Existing();
        auto* panel = canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
        return panel ? panel->CardPlayCtrl.Get() : nullptr;
    }
    bool Idle() const { return stage && stage->IsNothingRunningByAction(true); }
    bool WaitIdle(int frames = 1200) {
        for (int i = 0; i < frames && stage && !stage->HasStageEnd(); ++i) {
            if (Idle()) return true;
            Step();
        }
        return stage && Idle();
    }
    static int Distance(Crdnt a, Crdnt b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }
    int NearestEnemyDistance(Crdnt from) const {
        int best = 1000;
        for (Enemy* e : stage->GetAllEnemies(true)) best = std::min(best, Distance(from, e->Crdnt));
        return best;
    }

    // One action of the player's when it is theirs to take; false when there is none this frame.
    bool PlayerActs() {
        Player* p = ThePlayer();
        FTRoundCtrl* loop = stage->RoundCtrl.Get();
        if (!p || !loop) return false;
        if (!p->HasSetStartPos()) {
            if (!p->startPosPlaceHLSCtrl || !Idle()) return false;
            auto starts = p->startPosPlaceHLSCtrl->GetAllInfoInSlices();
            if (starts.empty()) return false;
            Trace("start cells " + std::to_string(starts.size()) + ", first " + Text(starts.front().Crdnt) +
                  ", camera " +
                  (eng::Camera::main() ? eng::Camera::main()->gameObject()->name() : std::string("none")));
            PointAt(ScreenOfCell(starts.front().Crdnt));
            TapScreen(ScreenOfCell(starts.front().Crdnt));
            return true;
        }
        if (loop->CurrentStepName() != "FTRoundStepPlayerStep" || p->HasEndMyTurn()) {
            turnRound = -1;
            return false;
        }
        UICardPlayCtrlV3* hand = Hand();
        if (!hand || !hand->FSM || hand->FSM->GetCurrentStateName() != "CardCtrlV3ST_Play" || !Idle()) {
            idleFrames = 0;
            return false;
        }
        // The hand marks its cards usable in its own frames once the stage is idle; a few idle
        // frames first, as a player waits for the cards to settle.
        if (++idleFrames < kSettleFrames) return false;
        if (turnRound != loop->RoundNum) {
            turnRound = loop->RoundNum;
            tried.clear();
            walksThisTurn = 0;
            endTries = 0;
            if (!firstTurnSeen) {
                firstTurnSeen = true;
                if (opt.onFirstPlayerTurn) opt.onFirstPlayerTurn();
                if (stopAtFirstTurn) return true;
            }
        }
        const bool acted = TryACard(*p, *hand) || (walksThisTurn < 2 && TryAWalk(*p));
        if (!acted) EndTurn(*p, *hand);
        idleFrames = 0;
        return true;
    }

    bool TryACard(Player& p, UICardPlayCtrlV3& hand) {
        for (UIPlayerCardV3* card : hand.GetAllHandCardSeq()) {
            if (card && !card->IsUsable() && !tried.count(card))
                Trace("not usable: " + (card->CardDefine ? card->CardDefine->Base.LocNameKey : std::string("?")) +
                      " active " + std::to_string(card->gameObject()->activeInHierarchy()));
            if (!card || !card->IsUsable() || tried.count(card)) continue;
            tried.insert(card);
            const size_t handBefore = hand.GetAllHandCard().size();
            TapScreen(CentreOf(card->gameObject()));
            Trace("tapped " + (card->CardDefine ? card->CardDefine->Base.LocNameKey : std::string("?")) +
                  ", selected " + std::to_string(hand.GetAllSelectedCards().size()) + ", mode " +
                  p.ActionModeFSM->GetCurrentStateName() + ", zone " +
                  std::to_string(p.CoreActionPlacableHLZoneCtrl ? p.CoreActionPlacableHLZoneCtrl->HLSlices.size() : 0));
            if (hand.GetAllSelectedCards().empty()) continue;
            if (PlaceSelected(p)) {
                ++report.cardsPlayed;
                WaitIdle();
                // The hand changed: every card is worth a new look.
                if (Hand() && Hand()->GetAllHandCard().size() != handBefore) tried.clear();
                tried.insert(card);
                return true;
            }
            if (Hand() && !Hand()->GetAllSelectedCards().empty()) Key(eng::KeyCode::C);
        }
        return false;
    }

    // Taps cells of the placeable zone, enemy cells first, until the selection is played.
    bool PlaceSelected(Player& p) {
        HSV3ZoneCtrl* zone = p.CoreActionPlacableHLZoneCtrl.Get();
        if (!zone) return false;
        std::vector<Crdnt> cells;
        for (const HighlightTileInfo& info : zone->GetAllInfoInSlices()) cells.push_back(info.Crdnt);
        std::stable_sort(cells.begin(), cells.end(),
                         [this](Crdnt a, Crdnt b) { return NearestEnemyDistance(a) < NearestEnemyDistance(b); });
        int looks = 0;
        for (Crdnt c : cells) {
            if (++looks > 12) break;
            if (!p.CoreActionPlacableHLZoneCtrl) break;
            const eng::Vec2 at = ScreenOfCell(c);
            PointAt({5, 5});
            PointAt(at);
            const bool reaches = PreviewReachesACreature(p);
            Trace("pointing at " + Text(c) + ", hover " + Text(stage->MapCtrl->MouseHoverCrdnt()) +
                  (reaches ? " reaches a creature" : " reaches none") + ", player at " + Text(p.Crdnt) +
                  ", release cells " +
                  std::to_string(p.CoreActionExecutableHLZoneCtrl
                                     ? p.CoreActionExecutableHLZoneCtrl->GetAllInfoInSlices().size()
                                     : 0));
            // As a player reads the release preview: only a play that touches someone is tried.
            if (!reaches) continue;
            for (int tap = 0; tap < 3 && p.CoreActionPlacableHLZoneCtrl; ++tap) TapScreen(at);
            if (!p.CoreActionPlacableHLZoneCtrl) return true;
        }
        return !p.CoreActionPlacableHLZoneCtrl && Hand() && Hand()->GetAllSelectedCards().empty();
    }

    bool PreviewReachesACreature(Player& p) const {
        HSV3ZoneCtrl* release = p.CoreActionExecutableHLZoneCtrl.Get();
        if (!release) return false;
        std::set<std::pair<int, int>> occupied;
        for (Creature* c : stage->GetAllCreatures(true, true)) occupied.insert({c->Crdnt.x, c->Crdnt.y});
        for (const HighlightTileInfo& info : release->GetAllInfoInSlices())
            if (occupied.count({info.Crdnt.x, info.Crdnt.y})) return true;
        return false;
    }

    // One walk to the reachable cell nearest an enemy, when it brings the player nearer.
    bool TryAWalk(Player& p) {
        HSV3ZoneCtrl* zone = p.WalkableHLZoneCtrl.Get();
        if (!zone || p.walkStepPointRuntime <= 0) return false;
        const int here = NearestEnemyDistance(p.Crdnt);
        Crdnt best = p.Crdnt;
        int bestDist = here;
        for (const HighlightTileInfo& info : zone->GetAllInfoInSlices()) {
            if (info.SliceName != "Walkable") continue;
            const int d = NearestEnemyDistance(info.Crdnt);
            if (d >= 1 && d < bestDist) best = info.Crdnt, bestDist = d;
        }
        if (best == p.Crdnt) return false;
        ++walksThisTurn;
        const eng::Vec2 at = ScreenOfCell(best);
        PointAt(at);
        // A second tap confirms a path past a trap.
        for (int tap = 0; tap < 2 && p.Crdnt != best && Idle(); ++tap) {
            TapScreen(at);
            WaitIdle();
        }
        if (p.Crdnt == best) ++report.walks;
        tried.clear();
        return true;
    }

    void EndTurn(Player& p, UICardPlayCtrlV3& hand) {
        Trace("F in round " + std::to_string(turnRound) + ", AP " + std::to_string(p.ActionPointCurr) + ", hand " +
              std::to_string(hand.GetAllHandCard().size()));
        if (!hand.GetAllSelectedCards().empty()) Key(eng::KeyCode::C);
        Key(eng::KeyCode::F);
        for (int i = 0; i < 30 && !p.HasEndMyTurn(); ++i) Step();
        if (p.HasEndMyTurn()) return;
        if (++endTries >= 20) {
            Fault("round " + std::to_string(turnRound) +
                  ": F did not end the player's turn (running: " + stage->DescribeWhatRuns() + ")");
            stalled = true;
        }
    }

    // ---- the record ----
    // CG_FIGHT_TRACE=1 prints what the driver does, to see why a seed fails.
    static void Trace(const std::string& line) {
        static const bool on = std::getenv("CG_FIGHT_TRACE") != nullptr;
        if (on) std::fprintf(stderr, "[driver %.2f] %s\n", eng::Time::time(), line.c_str());
    }
    static std::string Text(Crdnt c) { return "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")"; }
    void Fault(const std::string& what) {
        if (std::find(report.faults.begin(), report.faults.end(), what) == report.faults.end())
            report.faults.push_back(what);
    }
    int HistoryCount() const {
        auto all = GamePlayHistory::Instance()->GetLatest10History();
        return all ? static_cast<int>(all->size()) : 0;
    }
    int DefeatCount() const {
        return ctrl && ctrl->StatGLB
                   ? ctrl->StatGLB->GetStat(GameStatCollectorGLB::EGlbStatDynKeys::CNT_CHRCTR_xxx_DEFEAT, opt.character)
                   : 0;
    }
    // An artifact of the run whose fight-won trigger the counter dealer answers.
    void CountArtifactTrigger() {
        stageWinTriggers = 0;
        LegendArtifactInventory* inventory = LegendArtifactInventory::OfRun();
        if (!inventory) return;
        auto la = std::make_shared<LegendArtifactDefine>();
        la->Key = "la_driverStageWinCounter";
        LegendArtifactDefine::DealerDefineStruct d;
        d.TriggerAt = LegendArtifactDefine::EDealerTriggerAt::StageWin;
        d.Dealer.ClassName = "DriverStageWinCounter";
        la->DealerList.push_back(d);
        inventory->LAList.push_back(la);
    }
    // Active objects of the loaded scenes, by name, outside the pools (their idle objects wait
    // there), the sound library (its voices are made as sounds first play), the canvas (the
    // fight screen is built once, on its first opening, and stays for the next fight) and the
    // camera rig (the path map's camera comes back on with the map).
    std::map<std::string, int> SceneObjects() const {
        std::map<std::string, int> out;
        eng::GameObject* pools = PoolFactory::Existing() ? PoolFactory::Existing()->gameObject() : nullptr;
        eng::GameObject* ui = UIGameCanvas::Existing() ? UIGameCanvas::Existing()->gameObject() : nullptr;
        eng::GameObject* sounds = GameSoundFXLib::Existing() ? GameSoundFXLib::Existing()->gameObject() : nullptr;
        eng::GameObject* cams = GameCameraCtrl::Existing() ? GameCameraCtrl::Existing()->gameObject() : nullptr;
        eng::SceneManager::VisitObjects(false, [&](const eng::GameObject& go) {
            // A service made on its first use stays for the whole application, with what it holds.
            for (const eng::GameObject* at = &go; at; at = at->parent())
                if (at == pools || at == ui || at == sounds || at == cams || at->GetComponent<GamePlayObjPool>() ||
                    at->name().rfind("(singleton)", 0) == 0)
                    return true;
            ++out[go.name()];
            return true;
        });
        return out;
    }

    // A won fight waits at its award panel: the player leaves it by its continue button, or by
    // skipping the awards left and confirming. False when the panel is not open.
    bool LeaveAwardPanel() {
        auto* canvas = UIGameCanvas::Existing();
        UIPanelLevelComplete* won = canvas ? canvas->PanelLevelComplete.Get() : nullptr;
        if (!won || !won->gameObject()->activeInHierarchy()) return false;
        if (UIConfirm* c = canvas->Confirm.Get(); c && c->gameObject()->activeInHierarchy() && c->TxtConfirm) {
            UiClickOrTap(c->TxtConfirm->gameObject()->parent(), false);
            return true;
        }
        for (eng::GameObject* btn : {won->GOEndStage.Get(), won->GOGiveUp.Get()})
            if (btn && btn->activeInHierarchy()) {
                UiClickOrTap(btn, false);
                return true;
            }
        return false;
    }

    void Finish() {
        // A retried fight is a new stage of its own.
        for (int i = 0; i < 600 && stage && ctrl->FTStage.Get() == stage.Get(); ++i)
            if (!LeaveAwardPanel() && !PassScreens()) Step();
        report.stageGone = !stage || ctrl->FTStage.Get() != stage.Get();
        if (!report.stageGone) Fault("the fight's stage was not removed after its end");
        if (report.deathScreens > 0)
            report.end = Report::End::Lost;
        else if (report.awardScreens > 0)
            report.end = Report::End::Won;
        report.stageWinTriggers = stageWinTriggers;
        report.historyAdded = HistoryCount() - historyBefore;
        report.deathsAdded = (profile ? profile->GetDeathCount() : 0) - deathsBefore;
        report.defeatCountAdded = DefeatCount() - defeatBefore;
        if (GameSessionData* sess = ctrl->GetSessionData())
            report.fightFinishAdded = sess->InSessStat.FightCount - finishBefore;
        if (profile) {
            const auto legacy = profile->GetLastPlayLegacy();
            report.legacyOfThisRun = legacy.CharactorKey == opt.character && legacy.DeadAtChapNo == 1;
        }
        // After a win the run is back on its map: nothing of the fight may stay. A boss's win
        // leads to the next chapter's new map instead.
        if (report.end == Report::End::Won && !bossFight) {
            Step(5);
            const auto after = SceneObjects();
            std::string left;
            for (const auto& [name, n] : after) {
                auto it = objectsBefore.find(name);
                const int was = it == objectsBefore.end() ? 0 : it->second;
                if (n > was) left += " " + name + " x" + std::to_string(n - was);
            }
            if (!left.empty()) Fault("objects left in the scene after the fight:" + left);
        }
    }

    Options opt;
    Report report;
    GamePlayCtrl* ctrl = nullptr;
    NormalModeCtrl* run = nullptr;
    GameProfileData* profile = nullptr;
    eng::Ref<StageCtrl> stage;
    int logId = 0;
    std::vector<std::string> errors;
    int historyBefore = 0, deathsBefore = 0, defeatBefore = 0, finishBefore = 0;
    std::map<std::string, int> objectsBefore;
    static constexpr int kSettleFrames = 10;
    int turnRound = -1, walksThisTurn = 0, endTries = 0, idleFrames = 0;
    bool firstTurnSeen = false, stalled = false, stopAtFirstTurn = false, bossFight = false;
    std::set<UIPlayerCardV3*> tried;
};

}  // namespace fight_driver
