// The kill soak of whole runs: a run played by the run driver in a child process is killed hard
// (SIGKILL) at a moment the seed picks, in any chapter (a run started in chapter two or three by
// the developer's chapter) and at each end; a second child starts the game again on the same
// save folder and checks what a player would find. The interrupted-run file is the last one
// stored before the kill, never an older or a damaged one; the profile, statistics and history
// files load without an error line; the title offers Continue exactly when the file holds a run
// to continue, and Continue plays on (a fight restored from its start, the reload counted); an
// end cut short by the kill is finished at the start, counted once (one record, one win, loss,
// death or ending as the end was), and leaves nothing to continue. Each failing case is printed
// with the command that replays it; the program exits non-zero when any failed.
//
//   run_kill_soak [--first S] [--runs N] [--seconds T]   seeds S, S+1, ... until N runs or T s
//                                                        (no case starts that T can't hold)
//   run_kill_soak --seed S [case options]                  one seed
//   run_kill_soak --whole 1 [--first S | --seed S]       whole runs from New Game, no kill:
//                                                        every character, each end, by the seed
// Case options override the seed's plan: --character NAME, --chapter C (the chapter the run
// starts in), --end played|easy|bad|x (easy, bad and x: a prepared strong run toward that
// end), --kill-in frame|fight|map|store|boss|end-step|forge|event, --kill-nth N (which fight, map or
// store, event or chest), --kill-at F (frames from the boot, or into that moment; for end-step the step, 3 for a
// while after the last one; for the forge, frames after the forged artifact is taken: on the
// first map the run is given the fragments one synthesis needs). --kill-at-end-step K is --kill-in end-step --kill-at K. The last lines
// count the cases of each kind, their seconds, and where the kills landed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/combatants/Player.h"
#include "game/core/DevConfSO.h"
#include "game/core/EventManager.h"
#include "game/core/GameDevCtrl.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/persistence/UpgradeListDefConfSO.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/UILAChestPanel.h"
#include "game/ui_run/UILAFragProgress.h"
#include "game/ui_run/UILAPickListCtrl.h"
#include "game/ui_run/UIPanelEventDialog.h"
#include "support/RunDriver.h"
#include "support/SoakSupport.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Every character a player may choose (the locked ones unlocked first, as a player would).
const std::vector<std::string>& Characters() {
    static const std::vector<std::string> all = {"Warrior_Hero",   "Wizard_Fire",      "Warrior_Defense",
                                                 "Wizard_Lightning", "Warrior_Berserker", "Wizard_Normal",
                                                 "Warrior_Vagrant", "Trickster_FS"};
    return all;
}

// Where the kill lands.
enum class KillIn { Frame, Fight, Map, Store, Boss, EndStep, Forge, Event };
const std::vector<std::string> kKillInNames = {"frame", "fight", "map", "store", "boss", "end-step", "forge", "event"};
// The end a run is prepared for: as played (a death, mostly), or a strong run toward the easy
// mode's end, the bad ending (the dark dragon knight) or the X ending (the dark mage).
enum class EndKind { Played, Easy, Bad, X };
const std::vector<std::string> kEndNames = {"played", "easy", "bad", "x"};
// The end step after which a kill lands a while later, the slides and the credits playing on.
constexpr long long kAfterTheEnd = 3;
constexpr long long kFramesAfterTheEnd = 30;

struct Case {
    long long seed = 1;
    std::string character = "Warrior_Hero";
    int chapter = 1;
    EndKind end = EndKind::Played;
    KillIn in = KillIn::Frame;
    long long at = 0;
    int nth = 1;
    // Strong: 2000 HP and every fight short (ShortenFight), so the run reaches its boss and
    // wins it (a killed run finds its boss open at once); the point is what the saves hold.
    bool Strong() const { return end != EndKind::Played || in == KillIn::Boss; }
    // A death as played: the player brought to 1 HP in each fight, so the first one ends the run.
    // Every other run plays its fights short (ShortenFight): the soak's time goes to the saves.
    bool Doomed() const { return end == EndKind::Played && in == KillIn::EndStep; }
    // What the checks and the tally call it.
    std::string Kind() const {
        std::string k = "chapter " + std::to_string(chapter) + " " + kKillInNames[static_cast<size_t>(in)];
        if (end != EndKind::Played) k += " (" + kEndNames[static_cast<size_t>(end)] + ")";
        return k;
    }
};

template <class E>
bool Named(const std::vector<std::string>& names, const std::string& word, E& out) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == word) return out = static_cast<E>(i), true;
    return false;
}

// The seed's case. Each dozen seeds holds every kind once: the fights, maps, stores and bosses
// of chapters two and three, a step of each end, the forge, and chapter one; the first few, what
// a soak bounded under the sanitizers gets through, take chapters two and three and the three ends.
Case Plan(long long seed) {
    std::mt19937_64 rng(static_cast<uint64_t>(seed) * 7919u);
    auto r = [&rng](long long n) { return static_cast<long long>(rng() % static_cast<uint64_t>(n)); };
    Case c;
    c.seed = seed;
    c.character = Characters()[static_cast<size_t>(r(static_cast<long long>(Characters().size())))];
    switch ((seed - 1) % 12) {
        case 0: c.chapter = 2, c.in = KillIn::Fight, c.nth = 1 + r(2), c.at = 5 + r(150); break;
        case 1: c.chapter = 3, c.end = EndKind::Bad, c.in = KillIn::EndStep, c.at = r(4); break;
        case 2: {
            // The easy mode's end writes no profile count: its steps are the first, the record and after.
            static const long long steps[] = {0, 2, kAfterTheEnd};
            c.chapter = 2, c.end = EndKind::Easy, c.in = KillIn::EndStep, c.at = steps[r(3)];
            break;
        }
        case 3: c.chapter = 3, c.end = EndKind::X, c.in = KillIn::EndStep, c.at = r(4); break;
        case 4: c.chapter = 3, c.in = KillIn::Fight, c.nth = 1 + r(2), c.at = 5 + r(150); break;
        case 5: c.chapter = 1 + static_cast<int>(r(3)), c.in = KillIn::EndStep, c.at = r(4); break;
        case 6: c.chapter = 2, c.in = KillIn::Boss, c.at = 5 + r(150); break;
        case 7:
            c.chapter = 3, c.in = KillIn::Boss, c.end = r(2) ? EndKind::X : EndKind::Bad, c.at = 10 + r(500);
            break;
        case 8: c.chapter = 2, c.in = KillIn::Store, c.at = r(6); break;
        case 9: c.chapter = 3, c.in = KillIn::Map, c.nth = 1 + r(3), c.at = r(5); break;
        case 10: c.chapter = 1, c.in = KillIn::Frame, c.at = 200 + r(2500); break;
        default:
            switch (r(3)) {
                case 0: c.chapter = 3, c.in = KillIn::Store, c.at = r(6); break;
                case 1: c.chapter = 2, c.in = KillIn::Map, c.nth = 1 + r(3), c.at = r(5); break;
                default: c.chapter = 1 + static_cast<int>(r(3)), c.in = KillIn::Forge, c.at = r(6); break;
            }
            break;
    }
    return c;
}

// A whole run's case: every character by the seed, toward each end in turn (a quarter as
// played, the others strong toward the easy mode's end, the bad ending and the X ending).
Case PlanWhole(long long seed) {
    Case c;
    c.seed = seed;
    c.character = Characters()[static_cast<size_t>(seed) % Characters().size()];
    c.end = static_cast<EndKind>((seed / static_cast<long long>(Characters().size())) % 4);
    return c;
}

std::string Replay(const char* program, const Case& c, bool whole) {
    std::string s = std::string(program) + (whole ? " --whole 1" : "") + " --seed " + std::to_string(c.seed) +
                    " --character " + c.character + " --chapter " + std::to_string(c.chapter) + " --end " +
                    kEndNames[static_cast<size_t>(c.end)];
    if (!whole)
        s += " --kill-in " + kKillInNames[static_cast<size_t>(c.in)] + " --kill-nth " + std::to_string(c.nth) +
             " --kill-at " + std::to_string(c.at);
    return s;
}

run_driver::Options RunOptions(const Case& c, const fs::path& saveDir) {
    run_driver::Options o;
    o.seed = static_cast<uint64_t>(c.seed);
    o.character = c.character;
    o.assets = CG_TEST_ASSETS;
    o.saveDir = saveDir;
    o.fewestFights = true;
    o.gameKeyDerivation = true;
    o.easyMode = c.end == EndKind::Easy;
    // Tenth-of-a-second frames, as the whole-run cases take: the waits of the screens pass in
    // a third of the frames.
    o.frameSeconds = 0.1f;
    return o;
}

// The profile as a player's who unlocked the character: chapter one passed with the one
// before it, the talent it needs, or the talents bought that open the trickster.
void Unlock(GameProfileData& profile, const std::string& character) {
    if (character == "Warrior_Defense" && profile.ProfileStat)
        profile.ProfileStat->AddCharactorChapterPassCnt("Warrior_Hero", 1);
    if (character == "Wizard_Lightning" && profile.ProfileStat)
        profile.ProfileStat->AddCharactorChapterPassCnt("Wizard_Fire", 1);
    if (character == "Warrior_Berserker") profile.SaveTalent("talV3_restOrMeat", 1);
    if (character == "Trickster_FS" && GameAPPGlobal::Conf_Talent) {
        int bought = 0;
        for (const auto& item : GameAPPGlobal::Conf_Talent->UpgradeItems)
            if (bought++ < 20) profile.SaveTalent(item.NameKey, 1);
    }
}

// A fight made short: every enemy cut to 2 HP (a boss's phases still run), and the wizards'
// mana, which the automatic player gathers slowly, kept at a card's cost.
void ShortenFight() {
    StageCtrl* stage = StageCtrl::Current();
    if (!stage) return;
    for (Enemy* e : stage->GetAllEnemies(true))
        if (e && !e->IsImmortal && e->HPCurr > 2) e->HPCurr = 2;
    if (auto* player = dynamic_cast<Player*>(stage->PlayerRuntime.Get()); player && player->ActionPointCurr < 3)
        player->ActionPointCurr = 3;
}

// The player of a fight brought to 1 HP.
void Doom() {
    StageCtrl* stage = StageCtrl::Current();
    if (auto* player = stage ? dynamic_cast<Player*>(stage->PlayerRuntime.Get()) : nullptr; player && player->HPCurr > 1)
        player->HPCurr = 1;
}

// The case's run made strong, each frame it plays (see Case::Strong); the X ending's run
// meets the dark mage, the others the dark dragon knight. With `bossOpen` the chapter's
// boss is open from the start, as after the fights it asks for.
void MakeStrong(const Case& c, bool bossOpen) {
    GamePlayCtrl* gpc = GamePlayCtrl::Existing();
    GameSessionData* sess = gpc && gpc->IsGamePlaying ? gpc->GetSessionData() : nullptr;
    if (!sess) return;
    if (sess->PlayerMaxHP < 2000) sess->PlayerMaxHP = sess->PlayerCurrHP = 2000;
    sess->Chapter3BossPreview = c.end == EndKind::X ? "Boss_DarkMage" : "Boss_DarkDragonKnight";
    NormalModeCtrl* run = gpc->ModeNormalCtrl.Get();
    if (PathMapV3Ctrl* map = run ? run->PathMapV3.Get() : nullptr; bossOpen && map)
        while (map->GetStat("PMN_Fight") + map->GetStat("PMN_Elite") < PMN_Boss::kNeedFtCnt) map->AddStat("PMN_Fight");
    ShortenFight();
}

// The driver booted, the developer's chapter set and the character unlocked.
bool Boot(run_driver::Driver& driver, const Case& c, bool newRun, std::string& why) {
    if (!driver.Boot(why)) return false;
    if (!newRun) return true;
    if (DevConfSO* dev = GameDevCtrl::CurrDevConf(); dev && c.chapter > 1) dev->DevChapterNo = c.chapter;
    if (GameProfileData* profile = driver.Ctrl()->GetProfileData()) Unlock(*profile, c.character);
    return true;
}

// The interrupted-run files of the folder, name and bytes, as one fingerprint ("" when none).
// Looked at every frame: a file is read again only when its size or time changed.
std::string FilesPrint(const fs::path& dir) {
    struct Seen {
        uintmax_t size = 0;
        fs::file_time_type time;
        uint64_t hash = 0;
    };
    static std::map<fs::path, Seen> seen;
    std::string print;
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("InterruptGamePlay_", 0) != 0 || it->path().extension() != ".sav") continue;
        std::error_code statEc;
        const uintmax_t size = fs::file_size(it->path(), statEc);
        const fs::file_time_type time = fs::last_write_time(it->path(), statEc);
        auto known = seen.find(it->path());
        if (statEc || known == seen.end() || known->second.size != size || known->second.time != time) {
            std::ifstream in(it->path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            uint64_t h = 1469598103934665603ull;
            for (unsigned char ch : bytes.str()) h = (h ^ ch) * 1099511628211ull;
            known = seen.insert_or_assign(it->path(), Seen{size, time, h}).first;
        }
        print += name + ":" + std::to_string(known->second.hash) + ";";
    }
    return print;
}

bool Shown(const eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

// An encounter dialog or an artifact chest open over the path map.
bool EventOrChestOpen() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    return canvas && (Shown(canvas->PanelEventDialog.Get()) || Shown(canvas->LAChestPanel.Get()));
}

// What the run is doing now, as the tally names where a kill landed.
std::string Place() {
    GamePlayCtrl* gpc = GamePlayCtrl::Existing();
    NormalModeCtrl* run = gpc ? gpc->ModeNormalCtrl.Get() : nullptr;
    const std::string chapter = "chapter " + std::to_string(run ? run->ChapterNo : 0) + " ";
    if (StageCtrl* stage = StageCtrl::Current())
        return chapter + (stage->StageType == StageKinds::EStageType::Boss ? "boss fight" : "fight");
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    if (canvas && (Shown(canvas->ShopPanel.Get()) || Shown(canvas->LAItemShopPanel.Get()))) return chapter + "store";
    if (canvas && Shown(canvas->LAFragPrgress.Get())) return chapter + "forge";
    if (EventOrChestOpen()) return chapter + "event";
    if (run && run->PathMapV3 && run->PathMapV3->gameObject()->activeInHierarchy()) return chapter + "map";
    return chapter + "other screen";
}

// The moments of the run a kill may wait for, seen frame by frame: the n-th fight, boss
// fight, store opening or map ready for a move begins.
class Moments {
public:
    explicit Moments(const Case& c) : c_(c) {}
    // The frame the case's moment began, or -1 while it has not.
    long long Began() {
        bool now = false;
        GamePlayCtrl* gpc = GamePlayCtrl::Existing();
        NormalModeCtrl* run = gpc ? gpc->ModeNormalCtrl.Get() : nullptr;
        StageCtrl* stage = StageCtrl::Current();
        switch (c_.in) {
            case KillIn::Fight:
            case KillIn::Boss:
                if (stage != stage_) {
                    stage_ = stage;
                    const bool boss = stage && stage->StageType == StageKinds::EStageType::Boss;
                    now = stage && stage->StageType != StageKinds::EStageType::Tutorial &&
                          boss == (c_.in == KillIn::Boss);
                }
                break;
            case KillIn::Store: {
                UIGameCanvas* canvas = UIGameCanvas::Existing();
                const bool open = canvas && (Shown(canvas->ShopPanel.Get()) || Shown(canvas->LAItemShopPanel.Get()));
                now = open && !was_;
                was_ = open;
                break;
            }
            case KillIn::Event: {
                const bool open = !stage && EventOrChestOpen();
                now = open && !was_;
                was_ = open;
                break;
            }
            case KillIn::Map: {
                const bool ready = gpc && gpc->IsReadyToPlay && run && run->PathMapV3 && !stage &&
                                   run->PathMapV3->gameObject()->activeInHierarchy() && run->PathMapV3->CanMove();
                now = ready && !was_;
                was_ = ready;
                break;
            }
            case KillIn::Forge: now = Forged(gpc, run, stage); break;
            default: break;
        }
        if (now && ++seen_ == c_.nth) began_ = eng::Time::frameCount();
        return began_;
    }
    // The frame the end's last step was stored.
    void EndStored() { began_ = eng::Time::frameCount(); }
    // The artifact the forge made, once taken.
    const std::string& ForgedKey() const { return forged_; }

private:
    // On the first map ready for a move, the fragments of one synthesis given (the gain opens the
    // forge over the map, as an event's does), a synthesis at once and the first artifact it
    // offers taken, before the driver leaves the forge. True in the frame of the take.
    bool Forged(GamePlayCtrl* gpc, NormalModeCtrl* run, StageCtrl* stage) {
        UIGameCanvas* canvas = UIGameCanvas::Existing();
        UILAFragProgress* forge = canvas ? canvas->LAFragPrgress.Get() : nullptr;
        UILAPickListCtrl* pick = canvas ? canvas->LAPickListCtrl.Get() : nullptr;
        GameSessionData* sess = gpc ? gpc->GetSessionData() : nullptr;
        if (!forge || !pick || !sess || tried_) return false;
        if (!gpc->IsReadyToPlay || !run || !run->PathMapV3 || stage ||
            !run->PathMapV3->gameObject()->activeInHierarchy() || !run->PathMapV3->CanMove())
            return false;
        tried_ = true;
        sess->AddLAFrags(std::max(1, UILAFragProgress::SyntheticNeed() - sess->LAFragAmount));
        if (!Shown(forge)) return false;
        forge->SyntheticLAFrag();
        if (!Shown(pick) || pick->LAToPickItems.empty() || !pick->LAToPickItems[0]) return false;
        if (auto la = pick->LAToPickItems[0]->LaDefine()) forged_ = la->Key;
        pick->Select(pick->LAToPickItems[0].Get());
        pick->Confirm();
        return !forged_.empty();
    }

    const Case& c_;
    const StageCtrl* stage_ = nullptr;
    bool was_ = false;
    int seen_ = 0;
    long long began_ = -1;
    bool tried_ = false;
    std::string forged_;
};

// ---- the first child: plays and is killed ----
// Writes each new state of the interrupted-run files to `log`, one line per change ("-" for
// none), so the parent knows the last one stored before the kill, and "#" and where the kill
// landed just before it.
int PlayAndDie(const Case& c, const fs::path& saveDir, const fs::path& log) {
    std::string last = "\x01";
    std::ofstream out(log);
    auto note = [&] {
        std::string now = FilesPrint(saveDir);
        if (now == last) return;
        last = now;
        out << (now.empty() ? std::string("-") : now) << std::endl;
    };
    auto die = [&](const std::string& where) {
        note();
        out << "#" << where << std::endl;
        kill(getpid(), SIGKILL);
    };
    Moments moments(c);
    std::string endName;  // the end being written, once its first step is stored
    run_driver::Options o = RunOptions(c, saveDir);
    o.onReset = [&] {
        eng::Engine::AddFrameHook(eng::FramePhase::EndOfFrame, [&] {
            note();
            if (c.Doomed())
                Doom();
            else if (c.Strong())
                MakeStrong(c, true);
            else
                ShortenFight();
            if (c.in == KillIn::Frame) {
                if (eng::Time::frameCount() >= c.at) die(Place());
            } else if (c.in != KillIn::EndStep || c.at == kAfterTheEnd) {
                const bool forgedBefore = !moments.ForgedKey().empty();
                const long long began = moments.Began();
                if (!forgedBefore && !moments.ForgedKey().empty()) {
                    note();  // the forge's offer, stored before the take
                    out << "@" << moments.ForgedKey() << std::endl;
                }
                const long long wait = c.in == KillIn::EndStep ? kFramesAfterTheEnd : c.at;
                if (began >= 0 && eng::Time::frameCount() - began >= wait)
                    die(c.in == KillIn::EndStep ? endName + " a while after its last step" : Place());
            }
        });
        if (c.in == KillIn::EndStep)
            EventManager::StartListening(GameInterruptSaveLoad::kRunEndStepStoredEvent,
                                         EventCallback(&note, "kill at the end step", [&] {
                                             note();
                                             auto s = GameInterruptSaveLoad::StoredRunEndStep();
                                             if (!s) return;
                                             const int step = static_cast<int>(*s);
                                             const bool passed = GameInterruptSaveLoad::Load<bool>("RunEnd_IsPassed", false);
                                             endName = !passed                ? "death"
                                                       : c.end == EndKind::Easy ? "easy end"
                                                       : c.end == EndKind::X    ? "X ending"
                                                                                : "bad ending";
                                             if (step == c.at) die(endName + " step " + std::to_string(step));
                                             if (c.at == kAfterTheEnd &&
                                                 step == static_cast<int>(GameInterruptSaveLoad::ERunEndStep::Recorded))
                                                 moments.EndStored();
                                         }));
    };
    run_driver::Driver driver(o);
    std::string why;
    if (!Boot(driver, c, true, why) || !driver.StartRun(why)) {
        std::printf("  first start: %s\n", why.c_str());
        return soak::kFault;
    }
    const run_driver::Report r = driver.Play();
    note();
    std::printf("  the run was not killed: %s\n", r.Describe().c_str());
    return r.faults.empty() ? 0 : soak::kFault;
}

// ---- the second child: starts again and checks ----
// `forged`: the artifact the forge made before the kill, when a save reached the file after it.
int RestartAndCheck(const Case& c, const fs::path& saveDir, const std::string& lastStored, bool wasKilled,
                    const std::string& forged) {
    std::vector<std::string> faults;
    const std::string onDisk = FilesPrint(saveDir);
    if (wasKilled && onDisk != (lastStored == "-" ? std::string() : lastStored))
        faults.push_back("the interrupted-run file is not the last one stored before the kill (stored \"" + lastStored +
                         "\", found \"" + onDisk + "\")");
    run_driver::Options o = RunOptions(c, saveDir);
    o.continueRun = true;
    // One fight after the restart shows the run goes on; the rest of it is the run test's. The
    // saves are checked before it, so it is made short.
    o.fightLimit = 1;
    o.onReset = [&c] {
        eng::Engine::AddFrameHook(eng::FramePhase::EndOfFrame, [&c] { c.Strong() ? MakeStrong(c, true) : ShortenFight(); });
    };
    run_driver::Driver driver(o);
    std::string why;
    if (!Boot(driver, c, false, why)) faults.push_back("the restart: " + why);
    GamePlayCtrl* gpc = driver.Ctrl();
    GameProfileData* profile = gpc ? gpc->GetProfileData() : nullptr;
    for (const std::string& e : driver.errorLines()) faults.push_back("an error line at the restart: " + e);
    if (faults.empty() && profile) {
        auto history = GamePlayHistory::Instance()->GetLatest10History();
        const int records = history ? static_cast<int>(history->size()) : 0;
        const int ends = profile->ProfileStat ? profile->ProfileStat->GetCharactorWinOrLoseAmt(c.character, true) +
                                                    profile->ProfileStat->GetCharactorWinOrLoseAmt(c.character, false)
                                              : 0;
        const int deaths = profile->GetDeathCount(), endings = profile->GetGameEndingCount();
        const bool offered = driver.ContinueOffered();
        if (offered != GameInterruptSaveLoad::HaveAnInterruptSave())
            faults.push_back(std::string("the title offers ") + (offered ? "Continue without" : "New Game over") +
                             " an interrupted run");
        std::printf("  restart: %s, %d records, %d ends, %d deaths, %d endings\n", offered ? "Continue" : "New Game",
                    records, ends, deaths, endings);
        // One record, and with it one of each count the end writes: a death and a loss, or an
        // ending and a win; the easy mode's end counts neither.
        const bool won = records == 1 && history->front().IsWin;
        const bool easyWin = won && history->front().DifficultyV2Level < 0;
        const int wantEnds = records == 1 && !easyWin ? 1 : 0;
        const int wantDeaths = records == 1 && !won ? 1 : 0, wantEndings = won && !easyWin ? 1 : 0;
        if (records > 1 || ends != wantEnds || deaths != wantDeaths || endings != wantEndings)
            faults.push_back("the run's end was counted " + std::to_string(records) + " times in the history, " +
                             std::to_string(ends) + " times in the statistics, " + std::to_string(deaths) +
                             " deaths and " + std::to_string(endings) + " endings in the profile");
        if (offered && records != 0) faults.push_back("a run whose end was counted is offered to continue");
        if (!offered && !onDisk.empty() && records == 0)
            faults.push_back("a stored run is neither offered to continue nor counted as ended");
        if (offered) {
            using Stat = GameAppData::EStatSaveKey;
            const int reloadsBefore = GameAppData::Instance()->GetStatCnt(Stat::InterruptContinueTimes);
            const bool inFight = GameInterruptSaveLoad::IsLastInterrupInFight();
            if (!driver.StartRun(why)) {
                faults.push_back("Continue: " + why);
            } else {
                GameSessionData* sess = gpc->GetSessionData();
                if (!forged.empty() && !(sess && sess->LAInventory && sess->LAInventory->HasThisLA(forged)))
                    faults.push_back("the artifact forged before the kill (" + forged + ") is not in the continued run");
                const run_driver::Report r = driver.Play();
                std::printf("  continued: %s%s\n", r.Describe().c_str(), r.fightRestored ? " (fight restored)" : "");
                if (!r.faults.empty())
                    for (const std::string& e : driver.errorLines()) std::printf("  error line: %s\n", e.c_str());
                for (const auto& f : r.faults) faults.push_back("after Continue: " + f);
                if (GameAppData::Instance()->GetStatCnt(Stat::InterruptContinueTimes) != reloadsBefore + 1)
                    faults.push_back("the reload was not counted once");
                if (inFight && !r.fightRestored) faults.push_back("a run left in a fight came back without it");
                if (r.fightRestored && r.restoredRound > 1)
                    faults.push_back("the fight came back at round " + std::to_string(r.restoredRound) +
                                     ", not from its start");
                if (r.end == run_driver::Report::End::None) faults.push_back("the continued run did not go on");
            }
        }
    }
    for (const std::string& f : faults) std::printf("  fault: %s\n", f.c_str());
    return faults.empty() ? 0 : soak::kFault;
}

// ---- a whole run, no kill ----
// The run's end is written once: one record, the orbs the run earned, one win or loss (none
// for the easy mode's end), no file left to continue, New Game on the title.
int PlayWhole(const Case& c, const fs::path& saveDir) {
    run_driver::Options o = RunOptions(c, saveDir);
    o.takeResets = c.seed % 2 == 1;
    if (c.Strong())
        o.onReset = [&c] { eng::Engine::AddFrameHook(eng::FramePhase::EndOfFrame, [&c] { MakeStrong(c, false); }); };
    run_driver::Driver driver(o);
    std::string why;
    if (!Boot(driver, c, true, why) || !driver.StartRun(why)) {
        std::printf("  start: %s\n", why.c_str());
        return soak::kFault;
    }
    const run_driver::Report r = driver.Play();
    std::printf("  %s: %s\n", c.character.c_str(), r.Describe().c_str());
    std::vector<std::string> faults;
    const bool won = r.end == run_driver::Report::End::Ending;
    const bool counted = !(won && c.end == EndKind::Easy);
    if (!won && r.end != run_driver::Report::End::Death) faults.push_back("the run reached no end");
    if (c.end != EndKind::Played && !won) faults.push_back("the strong run did not reach its end");
    if (won && c.end == EndKind::Easy && !r.easyModeFinished) faults.push_back("the easy run ended past its end");
    if (won && (c.end == EndKind::Bad || c.end == EndKind::X) &&
        r.chapter3Boss != (c.end == EndKind::X ? "DarkMage" : "DarkDragonKnight"))
        faults.push_back("the run ended at the boss \"" + r.chapter3Boss + "\"");
    if (r.historyAdded != 1) faults.push_back(std::to_string(r.historyAdded) + " history records");
    if (r.orbsAdded != driver.Ctrl()->CalculateSoulOrbsToGet())
        faults.push_back("orbs up by " + std::to_string(r.orbsAdded) + ", not " +
                         std::to_string(driver.Ctrl()->CalculateSoulOrbsToGet()));
    if (r.winsAdded != (won && counted ? 1 : 0) || r.lossesAdded != (won || !counted ? 0 : 1))
        faults.push_back(std::to_string(r.winsAdded) + " wins and " + std::to_string(r.lossesAdded) + " losses");
    if (r.interruptFileLeft) faults.push_back("the interrupted-run file is left");
    if (!r.titleShowsNewGame) faults.push_back("the title offers no New Game");
    // Content not built yet logs its error lines (an enemy whose prefab is missing): shown only.
    for (const std::string& e : driver.errorLines()) std::printf("  error line: %s\n", e.c_str());
    for (const std::string& f : faults) std::printf("  fault: %s\n", f.c_str());
    return faults.empty() && r.faults.empty() ? 0 : soak::kFault;
}

// A child's game is closed as the application closes it before the child exits, so what the
// leak checker sees at the exit is what the game left behind.
int Closed(int rc) {
    GameAPPGlobal::Clear();
    eng::Engine::Reset();
    return rc;
}

// A run killed or not is stopped after this much real time as a stall.
constexpr unsigned kChildSeconds = 1800;

struct Outcome {
    std::string failure;  // "" when the case passed
    std::string landed;   // where the kill landed, "" when the run was not killed
    double playSeconds = 0;  // of the first child, the rest the restart's
};

Outcome OneCase(const Case& c, bool whole) {
    const fs::path tmpl = MakeTempDir("cg-kill-soak");
    if (tmpl.empty()) return {"no temporary folder", ""};
    const fs::path saveDir = fs::path(tmpl) / "save";
    Outcome out;
    std::string& what = out.failure;
    if (whole) {
        what = soak::Failure(soak::InChild(kChildSeconds, [&] { return Closed(PlayWhole(c, saveDir)); }), kChildSeconds);
    } else {
        const fs::path log = fs::path(tmpl) / "stored.log";
        const auto t0 = std::chrono::steady_clock::now();
        const int first = soak::InChild(kChildSeconds, [&] { return Closed(PlayAndDie(c, saveDir, log)); });
        out.playSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::string last = "-", forged;
        bool storedAfterForge = false;
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] == '#') {
                out.landed = line.substr(1);
            } else if (!line.empty() && line[0] == '@') {
                forged = line.substr(1);
            } else {
                last = line;
                storedAfterForge = !forged.empty();
            }
        const bool killed = first >= 0 && WIFSIGNALED(first) && WTERMSIG(first) == SIGKILL;
        if (!killed) what = soak::Failure(first, kChildSeconds);
        if (!what.empty()) {
            what = "before the kill: " + what;
        } else {
            what = soak::Failure(
                soak::InChild(kChildSeconds,
                              [&] {
                                  return Closed(RestartAndCheck(c, saveDir, last, killed,
                                                                storedAfterForge ? forged : std::string()));
                              }),
                kChildSeconds);
            if (!what.empty()) what = "after the restart: " + what;
        }
    }
    // A failing case's save folder stays: the game opens it as it stands (same key derivation).
    std::error_code ec;
    if (what.empty())
        fs::remove_all(tmpl, ec);
    else
        what += "; save folder kept: " + saveDir.string();
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    long long first = 1, runs = 20, seconds = 0, seed = -1, whole = 0;
    long long chapter = -1, killAt = -1, killNth = -1, killAtEndStep = -1;
    std::string character, end, killIn;
    const bool read = soak::ReadArgs(argc, argv,
                                     {{"--first", &first},
                                      {"--runs", &runs},
                                      {"--seconds", &seconds},
                                      {"--seed", &seed},
                                      {"--chapter", &chapter},
                                      {"--kill-at", &killAt},
                                      {"--kill-nth", &killNth},
                                      {"--kill-at-end-step", &killAtEndStep},
                                      {"--whole", &whole}},
                                     {{"--character", &character}, {"--end", &end}, {"--kill-in", &killIn}});
    // The options of one seed's case, over its plan.
    auto caseOf = [&](long long s, bool& ok) {
        Case c = whole ? PlanWhole(s) : Plan(s);
        if (!character.empty()) c.character = character;
        if (chapter >= 1) c.chapter = static_cast<int>(chapter);
        if (killNth >= 1) c.nth = static_cast<int>(killNth);
        if (!end.empty()) ok = ok && Named(kEndNames, end, c.end);
        if (!killIn.empty()) ok = ok && Named(kKillInNames, killIn, c.in);
        if (killAt >= 0) c.at = killAt;
        if (killIn.empty() && killAt >= 0) c.in = KillIn::Frame;
        if (killAtEndStep >= 0) c.in = KillIn::EndStep, c.at = killAtEndStep;
        return c;
    };
    bool ok = read;
    if (ok && seed >= 0) caseOf(seed, ok);
    if (ok && !character.empty()) {
        bool known = false;
        for (const auto& name : Characters()) known = known || name == character;
        ok = known;
    }
    if (!ok) {
        std::fprintf(stderr,
                     "usage: %s [--first S] [--runs N] [--seconds T] [--whole 1] | --seed S [--character NAME] "
                     "[--chapter C] [--end played|easy|bad|x] [--kill-in frame|fight|map|store|boss|end-step|forge|event] "
                     "[--kill-nth N] [--kill-at F] [--kill-at-end-step K]\n",
                     argv[0]);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> failed;
    std::map<std::string, std::pair<int, double>> planned;  // cases and their seconds, by kind
    std::map<std::string, int> landed;
    long long played = 0;
    double longest = 0;
    for (long long s = seed >= 0 ? seed : first; seed >= 0 ? played < 1 : played < runs; ++s) {
        // A case is started only while the budget still holds the longest one so far.
        if (seconds > 0 && std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() + longest >
                               static_cast<double>(seconds))
            break;
        const Case c = caseOf(s, ok);
        const std::string replay = Replay(argv[0], c, whole != 0);
        std::printf("%s\n", replay.c_str());
        const auto caseStart = std::chrono::steady_clock::now();
        const Outcome out = OneCase(c, whole != 0);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - caseStart).count();
        ++played;
        longest = std::max(longest, took);
        auto& kind = planned[whole ? c.character + " " + kEndNames[static_cast<size_t>(c.end)] : c.Kind()];
        ++kind.first, kind.second += took;
        if (!whole) ++landed[out.landed.empty() ? "not killed (the run ended before the moment)" : out.landed];
        if (whole)
            std::printf("  (%.0f s)\n", took);
        else
            std::printf("  %s%s (%.0f s, %.0f s of them before the kill)\n",
                        out.landed.empty() ? "not killed" : "killed: ", out.landed.c_str(), took, out.playSeconds);
        if (!out.failure.empty()) failed.push_back(out.failure + "; replay: " + replay);
    }
    std::printf("%lld runs, %zu failed\n", played, failed.size());
    std::printf("cases planned:\n");
    for (const auto& [kind, n] : planned) std::printf("  %4d %s (%.0f s)\n", n.first, kind.c_str(), n.second);
    if (!whole) {
        std::printf("kills landed:\n");
        for (const auto& [where, n] : landed) std::printf("  %4d %s\n", n, where.c_str());
    }
    for (const std::string& f : failed) std::printf("FAILED %s\n", f.c_str());
    return failed.empty() ? 0 : 1;
}
