#pragma once
// Plays a whole run of the running game as a player would, through injected input only: the
// game booted from its boot scene to the title, New Game (or Continue), a class and a
// character, then on the path map a tap on a node the map offers after the current one, each
// fight played by the fight driver, the award panel left by its buttons, dialogues and slides
// tapped through, each chapter's boss into the next chapter, on to the ending or to a death,
// and the title again.
//
// It records what the run's end wrote (the play history, the soul orbs, the character's wins
// and losses, the interrupted-run file) and every fault: a fight's fault, a map that takes no
// tap, a screen nothing leads on from, a run that outlasts its bound of frames.
// No test framework here: the gtest case, the kill soak and the benchmark all read the report.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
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
#include "engine/services/Localization.h"
#include "engine/services/SaveFile.h"
#include "engine/ui/Widgets.h"
#include "game/boot/AppInitCtrl.h"
#include "game/boot/GameScenes.h"
#include "game/cards/CardBackpackV3.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/PlayerCharactorDefine.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameCameraCtrl.h"
#include "game/core/GamePlayCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/persistence/GameAppData.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/persistence/GamePlayHistory.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/persistence/UpgradeListDefConfSO.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/PMN_FightKinds.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/run/PathMapV3Node.h"
#include "game/run/PathMapV3NodeData.h"
#include "game/ui_kit/UIConfirm.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_menus/UIChooseMainClass.h"
#include "game/ui_menus/UIChooseSubClass.h"
#include "game/ui_menus/UIDifficultyV2Ctrl.h"
#include "game/ui_menus/UIPanelChooseCharactor.h"
#include "game/ui_menus/UIPanelCover.h"
#include "game/ui_run/UIDialogCtrl.h"
#include "game/ui_run/UIEventDialogOption.h"
#include "game/ui_run/UILAChestPanel.h"
#include "game/ui_run/UILegacyPicker.h"
#include "game/ui_menus/UIMenuSmallScreens.h"
#include "game/ui_run/UIPanelEasyModeFinish.h"
#include "game/ui_run/UIPanelEventDialog.h"
#include "game/ui_run/UIPanelSoulOrbsShop.h"
#include "game/ui_run/UISoulOrbCS.h"
#include "game/ui_run/UIPanelGameOver.h"
#include "game/ui_run/UIPanelStory.h"
#include "game/ui_run/UILAItemShopPanel.h"
#include "game/ui_run/UIShopPanelV3.h"
#include "game/ui_run/UIPanelBlacksmith.h"
#include "game/ui_run/UIPanelRest.h"
#include "game/ui_run/UICardV3Pickers.h"
#include "game/ui_run/UICardV3UpgradeScreens.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_fight/cards/UICardV3Confirm.h"
#include "support/FightDriver.h"
#include "support/UiClicks.h"

namespace run_driver {

struct Options {
    std::string character = "Warrior_Hero";
    uint64_t seed = 1;
    std::filesystem::path assets;
    std::filesystem::path saveDir;
    float frameSeconds = 1.0f / 30;
    // Frames the whole run may take, from the title to the title again.
    long long frameBound = 2'000'000;
    // The short form stops after this many fights (the run is left as it stands).
    int fightLimit = 1'000'000;
    // Or once a chapter after this one has its map ready to take a move.
    int chapterLimit = 3;
    // Nodes without a fight first, when the map offers a choice: the shortest run to the bosses.
    bool fewestFights = false;
    // Continue the interrupted run instead of starting one (a restart after a kill).
    bool continueRun = false;
    // A lost fight with a reset left is asked about: retried, or given up.
    bool takeResets = false;
    // The character page's easy-mode toggle switched on: the run ends after chapter two's boss.
    bool easyMode = false;
    // A death stops at its result panel, left open to be read.
    bool stopAtRunOverPanel = false;
    // Called right after each engine reset (the kill soak sets its frame hook there).
    std::function<void()> onReset;
    // The save folder keyed as the game keys it, so the game can open what a soak leaves.
    bool gameKeyDerivation = false;
    // A player's choices on the map and in the fights: the nodes a player wants (a rest when
    // worn and before the boss, chests, stores and the blacksmith when the money buys there,
    // elites only when strong), buys of what the run can use, the blacksmith's upgrade, and the
    // fight driver's player choices. Off, the plain route and a coin toss's buy (the pinned
    // seeds of the other cases hold what they reach that way).
    bool playerChoices = false;
    // A returning player's profile (ReturningPlayer below) written before New Game.
    bool returningPlayer = false;
    // Or a veteran's (VeteranPlayer below): every talent of the tree at its top level.
    bool veteranPlayer = false;
    // The fight driver's veteran reading of the board (fight_driver::Options::veteranTactics).
    bool veteranTactics = false;
    // The difficulty ladder's level the run starts at; above 0 the profile holds the
    // character's one win that opens the ladder at level 1.
    int difficulty = 0;
    // A stronger deck: every card of the run's deck that can take its upgrade has it, from the
    // start and as each card joins (outside fights), as if the blacksmith saw every card.
    bool upgradedDeck = false;
};

// What a returning player's profile holds: the talents bought with soul orbs (each to its top
// level, each after the one it follows in the tree: a fuller rest, more HP, the boss's heal,
// removal and the roast at a rest, more money and a cheaper card store, the card lock, more
// item slots, a second look at the awards, resets), which open the berserker and the trickster,
// and chapter one passed with the hero and the fire wizard, which opens the characters that
// follow them.
inline void ReturningPlayer(GameProfileData& profile) {
    static const char* const talents[] = {
        "talV3_restMoreHP",       "talV3_initMaxHPPercentWarrior", "talV3_initMaxHPPercentWizard",
        "talV3_initMaxHPPercentTrickster", "talV3_hpRegenOnBoss", "talV3_restDelCard", "talV3_restOrMeat",
        "talV3_initMoney",        "talV3_cardShopDiscount",  "talV3_cardLock", "talV3_moreItemSlot",
        "talV3_fightWinCardRfrsh", "talV3_resetFight"};
    if (GameAPPGlobal::Conf_Talent)
        for (const char* key : talents)
            if (const UpgradeItem* def = GameAPPGlobal::Conf_Talent->GetDefineByKey(key))
                profile.SaveTalent(key, def->GetMaxLevelCanUpgrade());
    if (profile.ProfileStat) {
        profile.ProfileStat->AddCharactorChapterPassCnt("Warrior_Hero", 1);
        profile.ProfileStat->AddCharactorChapterPassCnt("Wizard_Fire", 1);
    }
}

// What a veteran's profile holds, one who has played many runs: a returning player's, with every
// other talent of the tree at its top level as well (the stores' refreshes and discounts, money for
// what is given up, the rest's adventure, the boss's preview and the rest).
inline void VeteranPlayer(GameProfileData& profile) {
    ReturningPlayer(profile);
    if (GameAPPGlobal::Conf_Talent)
        for (const UpgradeItem& def : GameAPPGlobal::Conf_Talent->UpgradeItems)
            profile.SaveTalent(def.NameKey, def.GetMaxLevelCanUpgrade());
}

struct Report {
    enum class End { None, Ending, Death, Stopped };
    End end = End::None;
    std::vector<std::string> faults;
    int fights = 0, fightsWon = 0, nodes = 0, chapter = 0, storeBuys = 0;
    long long frames = 0;
    // The name keys of the enemies the run's fights brought, by chapter.
    std::map<int, std::set<std::string>> enemiesMet;
    // Measured against the title before the run.
    int historyAdded = 0, orbsAdded = 0, orbsExpected = 0, winsAdded = 0, lossesAdded = 0;
    bool interruptFileLeft = false, titleShowsNewGame = false;
    // The restart after a kill: what the title offered, and whether the fight was restored.
    bool continueOffered = false, fightRestored = false;
    // The easy mode's end screen closed the run.
    bool easyModeFinished = false;
    // The boss chapter three's boss fight brought ("DarkDragonKnight" or "DarkMage"), empty
    // before it; and the card upgrades bought at the blacksmith.
    std::string chapter3Boss;
    int upgrades = 0;
    int restoredRound = 0;
    int difficulty = 0;  // the run's ladder level (-1 in easy mode)
    std::string Describe() const {
        std::string s = end == End::Ending    ? "ending"
                        : end == End::Death   ? "death"
                        : end == End::Stopped ? "stopped"
                                              : "no end";
        s += " in chapter " + std::to_string(chapter) + " after " + std::to_string(nodes) + " nodes, " +
             std::to_string(fights) + " fights (" + std::to_string(fightsWon) + " won), " + std::to_string(storeBuys) +
             " store purchases, " + std::to_string(upgrades) + " upgrades, " + std::to_string(frames) + " frames";
        if (difficulty > 0) s += ", difficulty " + std::to_string(difficulty);
        if (!chapter3Boss.empty()) s += ", chapter three's boss " + chapter3Boss;
        for (const auto& f : faults) s += "\n  fault: " + f;
        return s;
    }
};

class Driver {
public:
    explicit Driver(Options o) : opt(std::move(o)), pick(opt.seed), fights(FightOptions()) {}
    ~Driver() {
        if (logId) eng::Log::RemoveListener(logId);
        eng::Input::InjectMouseButton(0, false, {-50, -50});
    }
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // The application started from its boot scene until the title shows.
    bool Boot(std::string& why) {
        fight_driver::ResetApplication(opt.assets, opt.saveDir, opt.onReset, opt.gameKeyDerivation);
        logId = eng::Log::AddListener([this](eng::LogLevel level, const std::string& text, const std::string&) {
            if (level >= eng::LogLevel::Error) errors.push_back(text);
            // Errors where they come, and the map's own lines on entering and finishing nodes, to
            // see why a run wanders.
            static const bool trace = std::getenv("CG_FIGHT_TRACE") != nullptr;
            if (trace && level >= eng::LogLevel::Error) std::fprintf(stderr, "[error] %s\n", text.c_str());
            if (trace && (text.find("节点") != std::string::npos || text.find("大地图") != std::string::npos ||
                          text.find("Can Move") != std::string::npos || text.find("Circle") != std::string::npos))
                std::fprintf(stderr, "[map] %s\n", text.c_str());
        });
        eng::Random::InitState(opt.seed);
        GameAPPGlobal::Clear();
        RegisterGameScenes();
        eng::SceneManager::LoadScene("BootScene");
        for (int i = 0; i < 3000 && !TitleShown(); ++i) {
            // The first launches wait at a tip (and maybe the language choice): tapped on.
            // A click steps frames, which may end the start screen: each button is looked up
            // afresh, never kept across a click.
            auto button = [](const char* path) -> eng::GameObject* {
                auto* init = eng::SceneManager::FindObjectOfType<AppInitCtrl>();
                eng::GameObject* b = init ? init->gameObject()->Find(path) : nullptr;
                return b && b->activeInHierarchy() ? b : nullptr;
            };
            if (eng::GameObject* tip = button("GameTip/BtnContinue")) UiClickOrTap(tip, false);
            if (eng::GameObject* lang = button("ChooseLanguage/Btn_English")) UiClickOrTap(lang, false);
            Step();
        }
        if (!TitleShown()) return why = "the title never opened", false;
        ctrl = GamePlayCtrl::Existing();
        if (!ctrl || !ctrl->GetProfileData()) return why = "no game controller or profile at the title", false;
        // The chapter slides and the tutorial have their own tests; the run gets no new
        // chapters (the profile already saw them) and, from StartRun, no tutorial fight.
        profile = ctrl->GetProfileData();
        if (opt.veteranPlayer)
            VeteranPlayer(*profile);
        else if (opt.returningPlayer)
            ReturningPlayer(*profile);
        if (opt.difficulty > 0 && profile->ProfileStat &&
            profile->ProfileStat->GetCharactorWinOrLoseAmt(opt.character, true) == 0) {
            profile->ProfileStat->AddCharactorWinOrLose(opt.character, true);
            profile->ProfileStat->AddClassWinOrLose(opt.character.substr(0, opt.character.find('_')), true);
        }
        report.continueOffered = Shown(CoverButton("BtnContinue"));
        return true;
    }

    // New Game, the character's class and the character, and its next button; or Continue.
    bool StartRun(std::string& why) {
        NoteBeforeRun();
        if (opt.continueRun) {
            if (!report.continueOffered) return why = "the title offers no Continue", false;
            UiClickOrTap(CoverButton("BtnContinue"), false);
            for (int i = 0; i < 600 && !ctrl->IsGamePlaying; ++i) Step();
            if (!ctrl->IsGamePlaying) return why = "Continue started no run", false;
            runSeen = true;
            if (StageCtrl* stage = ctrl->FTStage.Get()) {
                report.fightRestored = true;
                report.restoredRound = stage->RoundCtrl ? stage->RoundCtrl->RoundNum : 0;
            }
            return true;
        }
        if (!Shown(CoverButton("BtnNewGame"))) return why = "the title offers no New Game", false;
        // A fresh profile's New Game would open the tutorial fight: marked as past it.
        profile->SetFinishedTutorialStage();
        UiClickOrTap(CoverButton("BtnNewGame"), false);
        Step(2);
        if (Shown(Canvas()->Confirm.Get())) {
            // A profile new to the tutorial is asked whether to play it: skipped.
            UiClickOrTap(Canvas()->Confirm->TxtCancel->gameObject()->parent(), false);
            Step(2);
        }
        // A profile with soul orbs or a death passes the soul-orb shop: its first-visit dialogue
        // tapped through, then Next.
        if (UIPanelSoulOrbsShop* shop = Canvas()->SoulOrbsShop.Get(); Shown(shop)) {
            for (int i = 0; i < 100 && fight_driver::TapThroughDialogue(opt.frameSeconds); ++i) Step();
            if (eng::GameObject* next = shop->gameObject()->Find("BtnNext")) UiClickOrTap(next, false);
            Step(2);
        }
        UIPanelChooseCharactor* choose = Canvas()->PanelChooseCharactor.Get();
        if (!Shown(choose) || !Shown(choose->ChooseMainClass.Get()))
            return why = "New Game opened no class choice", false;
        const std::string cls = opt.character.substr(0, opt.character.find('_'));
        eng::GameObject* option = choose->ChooseMainClass->gameObject()->Find("SlotParent/Class_" + cls);
        if (!option) return why = "no class option " + cls, false;
        UiClickOrTap(option, false);
        UIChooseSubClass* page = choose->ChooseSubClass.Get();
        if (!Shown(page)) return why = "the class opened no character page", false;
        for (auto& o : page->CharacerOptionList)
            if (o && o->CharacterDefine && o->CharacterDefine->CharactorNameKey == opt.character) {
                UiClickOrTap(o->gameObject(), false);
                break;
            }
        if (!page->GetSelectedCharacterDefine() ||
            page->GetSelectedCharacterDefine()->CharactorNameKey != opt.character)
            return why = "the character " + opt.character + " could not be chosen", false;
        if (opt.easyMode) {
            if (!Shown(page->TGEasyMode.Get())) return why = "the character page shows no easy mode", false;
            UiClickOrTap(page->TGEasyMode->gameObject(), false);
            if (!page->IsEasyMode()) return why = "the easy-mode toggle did not switch on", false;
        }
        UiClickOrTap(page->GOBtnNext.Get(), false);
        Step(2);
        // Easy mode is asked about once more.
        if (UIConfirm* ask = Canvas()->Confirm.Get(); opt.easyMode && Shown(ask) && ask->TxtConfirm)
            UiClickOrTap(ask->TxtConfirm->gameObject()->parent(), false);
        // A character with a win is offered the difficulty ladder: its arrows to the level, then Start.
        if (UIDifficultyV2Ctrl* ladder = Canvas()->DifficultyV2Ctrl.Get(); Shown(ladder)) {
            UIDifficultyV2LevelCtrl* level = ladder->DifficultyV2LevelCtrl.Get();
            for (int i = 0; i < 20 && level && level->CurrLevel() != opt.difficulty; ++i) {
                eng::GameObject* arrow = (level->CurrLevel() > opt.difficulty ? level->BtnRdcLv : level->BtnAddLv).Get();
                if (!Shown(arrow)) break;
                UiClickOrTap(arrow, false);
                Step();
            }
            if (!level || level->CurrLevel() != opt.difficulty)
                return why = "the ladder offers no level " + std::to_string(opt.difficulty), false;
            UiClickOrTap(ladder->gameObject()->Find("BtnStart"), false);
            Step(2);
        } else if (opt.difficulty > 0) {
            return why = "no difficulty ladder opened", false;
        }
        for (int i = 0; i < 60 && !ctrl->IsGamePlaying; ++i) Step();
        if (!ctrl->IsGamePlaying)
            return why = opt.character + " started no run (locked: " +
                         UIChooseSubClass::GetCharactorLockReason(opt.character).value_or("no") + ")",
                   false;
        runSeen = true;
        UpgradeTheDeck();
        return true;
    }

    void UpgradeTheDeck() {
        if (!opt.upgradedDeck) return;
        if (GameSessionData* sess = ctrl->GetSessionData(); sess && sess->CardBackpack)
            for (const auto& card : sess->CardBackpack->allCards)
                if (card && CardBackpackV3::CanUpgrade(card.get())) card->RunUpgrade();
    }

    // Plays on until the run has ended and the title shows again, or the bound or the short
    // form's fight limit is reached, or a fault stops it.
    Report Play() {
        long long quietSince = Frames();
        bool fightLost = false;
        while (Frames() < opt.frameBound) {
            if (GameSessionData* sess = ctrl->GetSessionData()) {
                if (!sess->Chapter3BossName.empty()) report.chapter3Boss = sess->Chapter3BossName;
                if (ctrl->IsGamePlaying) report.difficulty = sess->DifficultyV2Lv;
            }
            if (NormalModeCtrl* run = ctrl->ModeNormalCtrl.Get()) {
                report.chapter = run->ChapterNo;
                if (run->ChapterNo > opt.chapterLimit && ctrl->IsReadyToPlay && run->PathMapV3 &&
                    run->PathMapV3->CanMove() && !ctrl->FTStage) {
                    report.end = Report::End::Stopped;
                    return report;
                }
            }
            // A fight (a node's, or the one a restored run was left in).
            if (StageCtrl* stage = ctrl->FTStage.Get(); stage && !stage->HasStageEnd()) {
                if (!fightNoted) fights.NoteBeforeFight(*ctrl);
                fightNoted = false;
                ++report.fights;
                const int kind = static_cast<int>(stage->StageType);
                const fight_driver::Report fr = fights.PlayOpenedFight(*stage);
                for (const auto& f : fr.faults)
                    Fault("fight " + std::to_string(report.fights) + " in chapter " + std::to_string(report.chapter) +
                          ": " + f + " (" + fr.Describe().substr(0, fr.Describe().find('\n')) + "; " + Where() + ")");
                if (fr.end == fight_driver::Report::End::Won) ++report.fightsWon;
                if (std::getenv("CG_FIGHT_TRACE"))
                    if (GameSessionData* sess = ctrl->GetSessionData())
                        std::fprintf(stderr, "[run] fight %d (stage kind %d) in chapter %d: %s, HP %d/%d\n",
                                     report.fights, kind, report.chapter,
                                     fr.Describe().substr(0, fr.Describe().find('\n')).c_str(), sess->PlayerCurrHP,
                                     sess->PlayerMaxHP);
                if (fr.end == fight_driver::Report::End::Lost) fightLost = true;
                quietSince = Frames();
                if (!report.faults.empty()) break;
                if (report.fights >= opt.fightLimit && ctrl->IsGamePlaying) {
                    report.end = Report::End::Stopped;
                    return report;
                }
                continue;
            }
            if (RunOver()) {
                report.end = fightLost || endedInDeath ? Report::End::Death : Report::End::Ending;
                break;
            }
            if (opt.stopAtRunOverPanel && Shown(Canvas() ? Canvas()->PanelGameOver.Get() : nullptr)) {
                report.end = Report::End::Death;
                break;
            }
            if (!ctrl->FTStage) UpgradeTheDeck();
            if (PassScreens() || PassRunEnd() || TapANode()) {
                quietSince = Frames();
                continue;
            }
            if (Frames() - quietSince > kQuietBound) {
                Fault("nothing led on for " + std::to_string(kQuietBound) + " frames (" + Where() + ")");
                break;
            }
            Step();
        }
        Frames();
        if (report.end == Report::End::None && report.faults.empty())
            Fault("the run outlasted " + std::to_string(opt.frameBound) + " frames (" + Where() + ")");
        Measure();
        return report;
    }

    const std::vector<std::string>& errorLines() const { return errors; }
    GamePlayCtrl* Ctrl() const { return ctrl; }
    bool ContinueOffered() const { return report.continueOffered; }

private:
    static constexpr long long kQuietBound = 3000;

    fight_driver::Options FightOptions() {
        fight_driver::Options fo;
        fo.character = opt.character;
        fo.seed = opt.seed;
        fo.frameSeconds = opt.frameSeconds;
        // A boss has several times an enemy's HP: its fight may last many rounds.
        fo.fightBound = 3600;
        fo.playerChoices = opt.playerChoices;
        fo.veteranTactics = opt.veteranTactics;
        fo.passScreens = [this] { return PassScreens(); };
        fo.onFrame = [this] {
            if (StageCtrl* stage = StageCtrl::Current())
                for (Enemy* e : stage->GetAllEnemies(false)) report.enemiesMet[report.chapter].insert(e->NameKey);
        };
        return fo;
    }
    void Step(int n = 1) const {
        for (int i = 0; i < n; ++i) eng::Engine::Step(opt.frameSeconds);
    }
    // Frames since the boot (the engine's reset restarts the count).
    long long& Frames() { return report.frames = eng::Time::frameCount(); }
    static UIGameCanvas* Canvas() { return UIGameCanvas::Existing(); }
    static bool Shown(const eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool Shown(const eng::GameObject* go) { return go && go->activeInHierarchy(); }
    static UIPanelCover* Cover() { return Canvas() ? Canvas()->PanelCover.Get() : nullptr; }
    static eng::GameObject* CoverButton(const std::string& name) {
        return Cover() ? Cover()->gameObject()->Find("MainMenuArea/" + name) : nullptr;
    }
    static bool TitleShown() { return Shown(Cover()); }
    void Fault(const std::string& what) { report.faults.push_back(what); }

    void NoteBeforeRun() {
        auto all = GamePlayHistory::Instance()->GetLatest10History();
        historyBefore = all ? static_cast<int>(all->size()) : 0;
        orbsBefore = profile->SoulOrbsAmt;
        winsBefore = WinsOrLosses(true);
        lossesBefore = WinsOrLosses(false);
    }
    int WinsOrLosses(bool win) const {
        return profile && profile->ProfileStat ? profile->ProfileStat->GetCharactorWinOrLoseAmt(opt.character, win) : 0;
    }
    void Measure() {
        auto all = GamePlayHistory::Instance()->GetLatest10History();
        report.historyAdded = (all ? static_cast<int>(all->size()) : 0) - historyBefore;
        report.orbsAdded = profile->SoulOrbsAmt - orbsBefore;
        report.winsAdded = WinsOrLosses(true) - winsBefore;
        report.lossesAdded = WinsOrLosses(false) - lossesBefore;
        report.interruptFileLeft = GameInterruptSaveLoad::HaveAnInterruptSave();
        report.titleShowsNewGame = TitleShown() && Shown(CoverButton("BtnNewGame"));
    }
    std::string Where() const {
        std::string open;
        if (UIGameCanvas* c = Canvas())
            for (auto& child : c->gameObject()->children())
                if (child->activeSelf() && child->name() != "UIPanelMain") open += " " + child->name();
        NormalModeCtrl* run = ctrl->ModeNormalCtrl.Get();
        PathMapV3Ctrl* map = run ? run->PathMapV3.Get() : nullptr;
        if (UIGameCanvas* c = Canvas(); c && Shown(c->Confirm.Get()) && c->Confirm->TxtContent)
            open += " (asking \"" + c->Confirm->TxtContent->text + "\")";
        return "open:" + open + "; playing " + std::to_string(ctrl->IsGamePlaying) + ", map " +
               (map ? std::string(map->gameObject()->activeInHierarchy() ? "shown" : "hidden") +
                          (map->CanMove() ? ", takes moves" : ", locked")
                    : std::string("none"));
    }

    // The run is over once it no longer plays and the title is back.
    bool RunOver() const {
        return runSeen && !ctrl->IsGamePlaying && TitleShown() && !Shown(Canvas()->PanelStory.Get());
    }

    // ---- screens between the nodes ----
    // A dialogue line is tapped on, a slide clicked past.
    bool PassScreens() {
        if (ctrl->IsGamePlaying) runSeen = true;
        UIGameCanvas* canvas = Canvas();
        if (!canvas) return false;
        // The stall opens over the chapter's first dialogue: it is served first.
        if (PassSoulOrbStall(*canvas)) return true;
        if (fight_driver::TapThroughDialogue(opt.frameSeconds) || fight_driver::CloseExtraTip(opt.frameSeconds)) return true;
        // An encounter: its last option always leaves.
        if (UIPanelEventDialog* enc = canvas->PanelEventDialog.Get(); Shown(enc) && !enc->AllOptions.empty()) {
            if (UIEventDialogOption* last = enc->AllOptions.back().Get(); last && Shown(last)) {
                UiClickOrTap(last->gameObject(), false);
                Step(3);
                return true;
            }
        }
        if (fight_driver::LeaveForge(opt.frameSeconds)) return true;
        if (fight_driver::AnswerCardRemoval(opt.frameSeconds, opt.character)) return true;
        if (AnswerCardsOffered(*canvas)) return true;
        // A card list an encounter or a map effect opens: its first card.
        if (!fight_driver::AnswerListPicker(opt.frameSeconds).empty()) return true;
        // An artifact chest: its artifact taken, or, with none on offer, skipped.
        if (UILAChestPanel* chest = canvas->LAChestPanel.Get(); Shown(chest)) {
            if (UIConfirm* ask = canvas->Confirm.Get(); Shown(ask) && ask->TxtConfirm)
                UiClickOrTap(ask->TxtConfirm->gameObject()->parent(), false);
            else
                UiClickOrTap(chest->gameObject()->Find(chest->Options().empty() ? "BtnSkip" : "BtnConfirm"), false);
            Step(2);
            return true;
        }
        // A legacy: with the player's choices its artifact, item, money and fragments taken
        // (a few taps at most), then left, what is left forfeited.
        if (UILegacyPicker* legacy = canvas->LegacyPicker.Get(); Shown(legacy)) {
            if (legacy != legacyOpen) legacyOpen = legacy, legacyTaps = 0;
            UIPickerBtn* take = nullptr;
            if (opt.playerChoices && legacyTaps < 8)
                for (UIPickerBtn* b : legacy->Pickers())
                    if (!take && Shown(b) && !dynamic_cast<UIPickerOneOfNCard*>(b)) take = b;
            if (UIConfirm* ask = canvas->Confirm.Get(); Shown(ask) && ask->TxtConfirm)
                UiClickOrTap(ask->TxtConfirm->gameObject()->parent(), false);
            else if (take)
                ++legacyTaps, UiClickOrTap(take->gameObject(), false);
            else
                UiClickOrTap(legacy->gameObject()->Find("BtnLeave"), false);
            Step(2);
            return true;
        }
        if (!Shown(canvas->LegacyPicker.Get())) legacyOpen = nullptr;
        if (UIConfirm* ask = canvas->Confirm.Get();
            Shown(ask) && ask->TxtContent &&
            ask->TxtContent->text == eng::Localization::Translate("tipResetBattleOnDefeated")) {
            eng::Text* answer = opt.takeResets ? ask->TxtConfirm.Get() : ask->TxtCancel.Get();
            if (answer) {
                UiClickOrTap(answer->gameObject()->parent(), false);
                return true;
            }
        }
        if (PassAlertWithConfirm() || PassStore(*canvas) || PassRestOrBlacksmith(*canvas)) return true;
        // The credits after an ending: closed with their button.
        if (UICreditInfo* roll = canvas->CreditInfo.Get(); Shown(roll)) {
            if (eng::GameObject* close = roll->gameObject()->Find("BtnClose"); Shown(close)) {
                UiClickOrTap(close, false);
                return true;
            }
        }
        if (Shown(canvas->PanelStory.Get())) {
            const eng::Vec2 at{360, 640};
            eng::Input::InjectMouseMove(at);
            eng::Input::InjectMouseButton(0, true, at);
            Step();
            eng::Input::InjectMouseButton(0, false, at);
            Step(6);
            return true;
        }
        return false;
    }
    // The cards a gift or an artifact offers (an artifact bought at a store trades two cards for
    // one): taken with its confirm, or, when it only shows them, closed.
    bool AnswerCardsOffered(UIGameCanvas& canvas) {
        UIMultiCardV3Confirm* offer = canvas.MultiCardV3Confirm.Get();
        if (!Shown(offer)) return false;
        if (UICardV3View* view = canvas.CardV3View.Get(); Shown(view)) view->gameObject()->SetActive(false);
        eng::GameObject* take = offer->GOWithConfirm ? offer->GOWithConfirm->Find("BtnConfirm") : nullptr;
        eng::GameObject* close = offer->GONoConfirm ? offer->GONoConfirm->Find("BtnClose") : nullptr;
        if (Shown(take))
            UiClickOrTap(take, false);
        else if (Shown(close))
            UiClickOrTap(close, false);
        else
            offer->CloseMe();
        Step(2);
        return true;
    }
    // A store: the leave questions are answered yes; at each opening the player buys what the
    // money covers and the run can use (an artifact, an item into a free slot, the card worth
    // most), a few things at most; then the store is left.
    bool PassStore(UIGameCanvas& canvas) {
        if (UIConfirm* ask = canvas.Confirm.Get(); Shown(ask) && ask->TxtContent &&
                                                   (ask->TxtContent->text == eng::Localization::Translate("tip_leaveShopSetVisited") ||
                                                    ask->TxtContent->text == eng::Localization::Translate("tip_leaveShopPremium"))) {
            if (ask->TxtConfirm) UiClickOrTap(ask->TxtConfirm->gameObject()->parent(), false);
            Step(2);
            return true;
        }
        UIPanel* store = Shown(canvas.ShopPanel.Get()) ? static_cast<UIPanel*>(canvas.ShopPanel.Get())
                         : Shown(canvas.LAItemShopPanel.Get()) ? static_cast<UIPanel*>(canvas.LAItemShopPanel.Get())
                                                                : nullptr;
        if (!store) {
            storeShopped = nullptr;
            return false;
        }
        if (Shown(canvas.Confirm.Get()) || Shown(canvas.ItemRmvSelection.Get())) return false;
        if (storeShopped != store) {
            storeShopped = store, buysHere = 0, removedHere = false;
            // Without the player's choices, a coin toss buys once an opening.
            if (!opt.playerChoices && std::uniform_int_distribution<int>(0, 1)(pick) == 0) buysHere = kBuysPerVisit;
        }
        if (buysHere < (opt.playerChoices ? kBuysPerVisit : 1))
            if (eng::GameObject* buy = AffordableBuyButton(canvas)) {
                ++buysHere;
                GameSessionData* sess = ctrl->GetSessionData();
                const int moneyBefore = sess ? sess->Money : 0;
                UiClickOrTap(buy, false);
                Step(2);
                if (sess && sess->Money < moneyBefore) ++report.storeBuys;
                return true;
            }
        if (RemoveAWeakCard(canvas)) return true;
        eng::GameObject* leave = store->gameObject()->Find("BtnLeave");
        if (!Shown(leave)) return false;
        UiClickOrTap(leave, false);
        Step(2);
        return true;
    }
    // A store's removal, with the player's choices: once an opening, when the money covers it
    // and the deck holds a card worth little (a burden, a weak skill).
    bool RemoveAWeakCard(UIGameCanvas& canvas) {
        UIShopPanelV3* shop = canvas.ShopPanel.Get();
        GameSessionData* sess = ctrl->GetSessionData();
        if (!opt.playerChoices || !Shown(shop) || removedHere || !sess || !sess->CardBackpack) return false;
        removedHere = true;
        const size_t floor = sess->CharactorCategoryKey == "Wizard" ? 6 : 5;
        if (sess->Money < shop->GetRemovePrice() || sess->CardBackpack->AllCards().size() <= floor + 2) return false;
        bool weak = false;
        for (const auto& c : UICardV3Remove::Candidates(UICardV3Remove::ESearchRules::AllCards))
            weak = weak || (c && fight_driver::CardWorth(*c, opt.character) < kWeakCard);
        eng::GameObject* button = shop->gameObject()->Find("BtnRemoveCard");
        if (!weak || !Shown(button)) return false;
        UiClickOrTap(button, false);
        Step(2);
        return true;
    }
    // The soul-orb stall at chapter one's start: once it stands, with the player's choices the
    // first ware the profile's orbs cover is bought; then it is closed.
    bool PassSoulOrbStall(UIGameCanvas& canvas) {
        UISoulOrbCSCtrl* stall = canvas.SoulOrbCSCtrl.Get();
        if (!Shown(stall) || Shown(stall->GONoActArea.Get())) return false;
        const GameProfileData* profile = ctrl->GetProfileData();
        if (opt.playerChoices && !stallBought && profile)
            for (UISoulOrbCSItem* ware : stall->Items())
                if (!ware->SoldOut() && ware->Price <= profile->SoulOrbsAmt && Shown(ware->GOBtnPurchase.Get())) {
                    stallBought = true;
                    UiClickOrTap(ware->GOBtnPurchase.Get(), false);
                    Step(2);
                    return true;
                }
        eng::GameObject* close = stall->GOPanelArea ? stall->GOPanelArea->Find("BtnClose") : nullptr;
        if (!Shown(close)) return false;
        UiClickOrTap(close, false);
        Step(2);
        return true;
    }
    // An alert that waits for its OK (the blacksmith's companion tip) blocks every screen under it.
    // The alerts are made under the canvas's two alert managers: only their children are looked
    // at, not the whole scene, each frame.
    bool PassAlertWithConfirm() {
        UIGameCanvas* canvas = Canvas();
        if (!canvas) return false;
        std::vector<UIAlertWithConfirm*> tips;
        for (UIAlertMgr* mgr : {canvas->AlertMgr.Get(), canvas->EventAlertMgr.Get()})
            if (Shown(mgr))
                for (const auto& child : mgr->gameObject()->children())
                    if (auto* tip = child->GetComponent<UIAlertWithConfirm>()) tips.push_back(tip);
        for (UIAlertWithConfirm* tip : tips)
            if (Shown(tip))
                for (eng::Button* ok : tip->gameObject()->GetComponentsInChildren<eng::Button>())
                    if (Shown(ok)) {
                        UiClickOrTap(ok->gameObject(), false);
                        Step(2);
                        return true;
                    }
        return false;
    }
    // A rest: taken when worn at all or on a return, left at full HP; the blacksmith is left
    // without an upgrade; their leave questions are answered yes.
    bool PassRestOrBlacksmith(UIGameCanvas& canvas) {
        UIPanelRest* rest = Shown(canvas.PanelRest.Get()) ? canvas.PanelRest.Get() : nullptr;
        UIPanelBlacksmith* smith = Shown(canvas.PanelBlacksmith.Get()) ? canvas.PanelBlacksmith.Get() : nullptr;
        if (!rest && !smith) return false;
        if (UIConfirm* ask = canvas.Confirm.Get(); Shown(ask)) {
            if (ask->TxtConfirm) UiClickOrTap(ask->TxtConfirm->gameObject()->parent(), false);
            Step(2);
            return true;
        }
        if (PassUpgradeList(canvas)) return true;
        eng::GameObject* button = nullptr;
        if (rest) {
            GameSessionData* sess = ctrl->GetSessionData();
            PMN_Rest* node = rest->Node();
            const bool worn = sess && sess->PlayerCurrHP < sess->PlayerMaxHP;
            // With the player's choices a rest that would heal less than half its share is kept
            // for later (an unused rest heals a little less for each node passed), unless the
            // boss is next.
            const bool worth = !opt.playerChoices || !sess ||
                               (sess->PlayerMaxHP - sess->PlayerCurrHP) * 200 >= sess->PlayerMaxHP * rest->GetRegenPercent() ||
                               BossEnterable();
            const bool restore = (worn && worth) || (node && node->visitCnt > 1);
            button = rest->gameObject()->Find(restore ? "Actions/BtnRestore" : "BtnLeave");
            // A rest not worth taking now gives the roast instead where the talent offers it: a
            // healing item kept for a boss's fight.
            if (!restore && opt.playerChoices && sess && sess->ItemBackpack && sess->ItemBackpack->GetFreeSlotIdx() >= 0 &&
                Shown(rest->GOBtnMeat.Get()))
                button = rest->GOBtnMeat.Get();
        } else {
            // One upgrade a visit, when the money covers it.
            if (smith != smithVisited) smithVisited = smith, smithTries = 0;
            const bool upgrade = opt.playerChoices && smith->HasUpgradeCnt == 0 && smith->CanBuy() && smithTries++ < 2;
            if (!upgrade) upgradeLooks = 0;
            button = smith->gameObject()->Find(upgrade ? "BtnUpgrade" : "BtnLeave");
        }
        if (!Shown(button)) return false;
        UiClickOrTap(button, false);
        Step(2);
        return true;
    }
    eng::GameObject* AffordableBuyButton(UIGameCanvas& canvas) const {
        GameSessionData* sess = ctrl->GetSessionData();
        const int money = sess ? sess->Money : 0;
        if (UIShopPanelV3* cards = canvas.ShopPanel.Get(); Shown(cards) && cards->ShopCardArea && !opt.playerChoices) {
            for (auto& slot : cards->ShopCardArea->CardSlots)
                if (slot && slot->Card && slot->GetCardPrice() <= money && Shown(slot->BtnBuy.Get()))
                    return slot->BtnBuy.Get();
        } else if (Shown(cards) && cards->ShopCardArea) {
            // The card worth most, and only one worth a place in the deck (an attack or better).
            eng::GameObject* best = nullptr;
            double bestWorth = 3;
            for (auto& slot : cards->ShopCardArea->CardSlots)
                if (slot && slot->Card && slot->GetCardPrice() <= money && Shown(slot->BtnBuy.Get()))
                    if (const double w = fight_driver::CardWorth(*slot->Card, opt.character); w > bestWorth)
                        best = slot->BtnBuy.Get(), bestWorth = w;
            return best;
        }
        if (UILAItemShopPanel* shop = canvas.LAItemShopPanel.Get(); Shown(shop)) {
            if (eng::GameObject* heal = AffordableHealingItem(*shop, money)) return heal;
            // Artifacts first: they hold for the rest of the run.
            for (auto* row : opt.playerChoices ? std::vector{&shop->LASlots, &shop->ItemSlots}
                                               : std::vector{&shop->ItemSlots, &shop->LASlots})
                for (auto& slot : *row)
                    if (slot && (slot->LADefine || slot->ItemDefine) && slot->GetPrice() <= money &&
                        Shown(slot->BtnBuy.Get()) && (slot->LADefine || sess->ItemBackpack->GetFreeSlotIdx() >= 0))
                        return slot->BtnBuy.Get();
        }
        return nullptr;
    }
    // With the player's choices a healing item into a free slot comes before the artifacts
    // when worn or in the last chapter, where the bosses' long fights leave no rest between.
    eng::GameObject* AffordableHealingItem(UILAItemShopPanel& shop, int money) const {
        GameSessionData* sess = ctrl->GetSessionData();
        if (!opt.playerChoices || !sess || !sess->ItemBackpack || sess->ItemBackpack->GetFreeSlotIdx() < 0) return nullptr;
        const bool worn = sess->PlayerCurrHP * 2 < sess->PlayerMaxHP;
        NormalModeCtrl* run = ctrl->ModeNormalCtrl.Get();
        if (!worn && (!run || run->ChapterNo < 3)) return nullptr;
        for (auto& slot : shop.ItemSlots)
            if (slot && slot->ItemDefine && slot->GetPrice() <= money && Shown(slot->BtnBuy.Get()) &&
                fight_driver::HealsTheRun(*slot->ItemDefine))
                return slot->BtnBuy.Get();
        return nullptr;
    }
    // The deck's upgrade list: the card worth most tapped (of those on screen), then its
    // preview's confirm. True when the list or its preview was open.
    bool PassUpgradeList(UIGameCanvas& canvas) {
        if (UICardV3UpgradePreview* preview = canvas.CardV3UpgradePreview.Get(); Shown(preview)) {
            eng::GameObject* ok = preview->WithConfrimArea ? preview->WithConfrimArea->Find("BtnConfirm") : nullptr;
            if (Shown(ok)) {
                UiClickOrTap(ok, false);
                ++report.upgrades;
            } else {
                preview->CloseMe();
            }
            Step(2);
            return true;
        }
        UICardV3Upgrade* list = canvas.CardV3Upgrade.Get();
        if (!Shown(list)) return false;
        UIPlayerCardV3* best = nullptr;
        double bestWorth = -1e9;
        if (list->SlotsParent && ++upgradeLooks < 5)
            for (auto& c : list->SlotsParent->children())
                if (auto* slot = c->GetComponent<UIPlayerCardV3Slot>(); slot && slot->PlayerCardV3 &&
                                                                          slot->PlayerCardV3->CardDefine &&
                                                                          Shown(slot->PlayerCardV3.Get())) {
                    const eng::Vec2 at = UiCentreOf(slot->PlayerCardV3->gameObject());
                    if (at.x < 0 || at.y < 0 || at.x > 720 || at.y > 1280) continue;
                    const double w = fight_driver::CardWorth(*slot->PlayerCardV3->CardDefine, opt.character);
                    if (w > bestWorth) best = slot->PlayerCardV3.Get(), bestWorth = w;
                }
        if (best) {
            UiClickOrTap(best->gameObject(), false);
        } else {
            list->CloseMe();
            upgradeLooks = 0;
        }
        Step(2);
        return true;
    }

    // The death's result panel, or the easy mode's end, is left for the title.
    bool PassRunEnd() {
        UIGameCanvas* canvas = Canvas();
        if (UIPanel* easy = canvas ? canvas->PanelEasyModeFinish.Get() : nullptr; Shown(easy)) {
            eng::GameObject* back = easy->gameObject()->Find("BtnBackToCover");
            if (!Shown(back)) return false;
            report.easyModeFinished = true;
            UiClickOrTap(back, false);
            return true;
        }
        UIPanel* over = canvas ? canvas->PanelGameOver.Get() : nullptr;
        if (!Shown(over)) return false;
        endedInDeath = true;
        eng::GameObject* back = over->gameObject()->Find("BtnReturnToMain");
        if (!Shown(back)) return false;
        UiClickOrTap(back, false);
        return true;
    }

    // ---- the path map ----
    bool TapANode() {
        NormalModeCtrl* run = ctrl->ModeNormalCtrl.Get();
        PathMapV3Ctrl* map = run ? run->PathMapV3.Get() : nullptr;
        if (!ctrl->IsReadyToPlay || !map || !map->gameObject()->activeInHierarchy() || !map->CanMove() ||
            map->IsVisitOpen() || ctrl->FTStage)
            return false;
        // Only the map itself may be open over the HUD.
        UIGameCanvas* canvas = Canvas();
        if (Shown(canvas->PanelLevelComplete.Get()) || Shown(canvas->Confirm.Get())) return false;
        // Every node the map lets the player enter now.
        // A locked boss (its icon shows the lock) is left for later.
        auto enterable = [](PathMapV3Node* n) {
            if (!n || !n->Data || !n->CanVisit || n->HasVisited || !Shown(n->gameObject())) return false;
            auto* boss = dynamic_cast<PMN_Boss*>(n->Data.get());
            return !boss || boss->GetFtCnt() >= boss->GetNeedFtCnt();
        };
        std::vector<PathMapV3Node*> offered;
        for (PathMapV3Node* n : map->GetAllValidNodesList())
            if (enterable(n)) offered.push_back(n);
        if (offered.empty()) return false;
        // A store left open is entered again only when nothing else is offered.
        std::vector<PathMapV3Node*> fresh;
        for (PathMapV3Node* n : offered)
            if (n->Data->visitCnt == 0) fresh.push_back(n);
        if (!fresh.empty()) offered = fresh;
        auto kind = [](PathMapV3Node* n) { return n->Data->ClassName(); };
        auto isFight = [&kind](PathMapV3Node* n) {
            return kind(n) == "PMN_Fight" || kind(n) == "PMN_Elite" || kind(n) == "PMN_Boss";
        };
        GameSessionData* sess = ctrl->GetSessionData();
        const int hp = sess ? sess->PlayerCurrHP : 0, hpMax = sess ? std::max(1, sess->PlayerMaxHP) : 1;
        const int money = sess ? sess->Money : 0;
        // An elite only when strong: near full HP in chapter one (past it an elite takes most of
        // the HP), else it is passed by when anything else is offered.
        const int chapterNo = run ? run->ChapterNo : 1;
        const bool strong = !opt.playerChoices || (chapterNo == 1 && hp * 100 >= hpMax * 95);
        auto keepIfAny = [&offered](auto&& keep) {
            std::vector<PathMapV3Node*> kept;
            for (PathMapV3Node* n : offered)
                if (keep(n)) kept.push_back(n);
            if (!kept.empty()) offered = kept;
        };
        if (!strong) keepIfAny([&kind](PathMapV3Node* n) { return kind(n) != "PMN_Elite"; });
        if (opt.fewestFights) keepIfAny([&isFight](PathMapV3Node* n) { return !isFight(n); });
        // Toward the boss: the nodes fewest links from it, one of them drawn.
        const std::map<PathMapV3Node*, int> toBoss = LinksToBoss(*map);
        auto dist = [&toBoss](PathMapV3Node* n) {
            auto it = toBoss.find(n);
            return it == toBoss.end() ? 1000 : it->second;
        };
        // What a player wants most now: a rest when worn out (an unentered rest keeps its whole
        // heal, so a player saves it for the boss), a chest, the blacksmith or a store
        // when the money buys something there.
        auto want = [&](PathMapV3Node* n) {
            const std::string k = kind(n);
            if (!opt.playerChoices) return 0;
            if (k == "PMN_Rest") return hp * 100 < hpMax * kRestBelowOnTheWay ? 5 : -1;
            if (n->Data->visitCnt > 0) return 0;
            if (k == "PMN_LgdArtifactChest" || k == "PMN_MoneyChest" || k == "PMN_Legacy") return 4;
            if (k == "PMN_Blacksmith") return money >= 75 ? 3 : 0;
            if (k == "PMN_CardStore" || k == "PMN_LgdArtifactStore") return money >= 60 ? 3 : 0;
            if (k == "PMN_Event") return 1;
            return 0;
        };
        int nearest = 1000;
        for (PathMapV3Node* n : offered) nearest = std::min(nearest, dist(n));
        std::vector<PathMapV3Node*> near;
        for (PathMapV3Node* n : offered)
            if (dist(n) == nearest) near.push_back(n);
        int most = -1;
        for (PathMapV3Node* n : near) most = std::max(most, want(n));
        std::vector<PathMapV3Node*> wanted;
        for (PathMapV3Node* n : near)
            if (want(n) == most) wanted.push_back(n);
        PathMapV3Node* node = wanted[std::uniform_int_distribution<size_t>(0, wanted.size() - 1)(pick)];
        // The boss as soon as it may be entered; worn down, a rest first (the one that heals
        // most), and before the boss the rests until near full HP: each heals a tenth at least,
        // so the returns end. With the player's choices, before the boss the money is spent
        // and the chests opened where the map offers them.
        PathMapV3Node *boss = nullptr, *rest = nullptr, *errand = nullptr;
        auto heal = [](PathMapV3Node* n) {
            auto* r = dynamic_cast<PMN_Rest*>(n->Data.get());
            return r ? r->GetHPRegenPercent() : 0;
        };
        for (PathMapV3Node* n : map->GetAllValidNodesList()) {
            if (!enterable(n)) continue;
            if (kind(n) == "PMN_Boss") boss = n;
            if (kind(n) == "PMN_Rest" &&
                (!rest || (opt.playerChoices ? heal(n) > heal(rest) : n->Data->visitCnt < rest->Data->visitCnt)))
                rest = n;
            if (kind(n) != "PMN_Rest" && !isFight(n) && want(n) >= 3 && (!errand || want(n) > want(errand))) errand = n;
        }
        const int restBelow = boss ? (opt.playerChoices ? 90 : 0) : opt.playerChoices ? kRestBelowOnTheWay : 70;
        // Worn with no rest to enter, a player walks toward one it can see, by nodes without a fight.
        PathMapV3Node* towardRest = nullptr;
        if (opt.playerChoices && !rest && hp * 100 < hpMax * restBelow) {
            const std::map<PathMapV3Node*, int> toRest = LinksToRest(*map);
            int best = 1000;
            for (PathMapV3Node* n : map->GetAllValidNodesList())
                if (enterable(n) && !isFight(n) && n->Data->visitCnt == 0)
                    if (auto it = toRest.find(n); it != toRest.end() && it->second < best) towardRest = n, best = it->second;
        }
        if (rest && hp * 100 < hpMax * restBelow)
            node = rest;
        else if (towardRest)
            node = towardRest;
        else if (boss && errand && opt.playerChoices)
            node = errand;
        else if (boss)
            node = boss;
        if (std::getenv("CG_FIGHT_TRACE")) {
            PathMapV3Node* b = map->GetNode(map->bossCrdnt);
            std::fprintf(stderr, "[run] taps %s (%d,%d) (%zu offered, %d links from the boss); boss %s%s%s\n",
                         kind(node).c_str(), node->Data->Crdnt.x, node->Data->Crdnt.y, offered.size(), dist(node),
                         b && b->IsVisible ? "shown" : "hidden", b && b->CanVisit ? ", enterable" : "",
                         b && b->HasVisited ? ", visited" : "");
        }
        eng::Camera* cam = GameCameraCtrl::Existing() ? GameCameraCtrl::Existing()->PathMapCamera.Get() : nullptr;
        if (!cam) return Fault("the path map has no camera"), false;
        const eng::Vec3 s = cam->WorldToScreenPoint(node->transform().position());
        const eng::Vec2 screen{s.x, s.y};
        const int visitsBefore = node->Data->visitCnt;
        fights.NoteBeforeFight(*ctrl);
        fightNoted = true;
        eng::Input::InjectMouseMove(screen);
        Step();
        eng::Input::InjectMouseButton(0, true, screen);
        Step(2);
        eng::Input::InjectMouseButton(0, false, screen);
        Step(2);
        eng::Input::InjectMouseMove({-50, -50});
        if (node->Data && node->Data->visitCnt == visitsBefore) {
            if (++missedTaps > 20)
                Fault("taps on the offered node " + node->Data->ClassName() + " did not enter it (" + Where() + ")");
            return missedTaps <= 20;
        }
        missedTaps = 0;
        ++report.nodes;
        return true;
    }

    bool BossEnterable() const {
        NormalModeCtrl* run = ctrl->ModeNormalCtrl.Get();
        PathMapV3Ctrl* map = run ? run->PathMapV3.Get() : nullptr;
        PathMapV3Node* n = map ? map->GetNode(map->bossCrdnt) : nullptr;
        auto* boss = n ? dynamic_cast<PMN_Boss*>(n->Data.get()) : nullptr;
        return boss && n->CanVisit && !n->HasVisited && boss->GetFtCnt() >= boss->GetNeedFtCnt();
    }

    // Each node's number of links from the nearest rest the map shows and the player has not
    // used, through nodes without a fight.
    static std::map<PathMapV3Node*, int> LinksToRest(PathMapV3Ctrl& map) {
        std::map<PathMapV3Node*, int> out;
        std::vector<PathMapV3Node*> ring;
        for (PathMapV3Node* n : map.GetAllValidNodesList())
            if (n && n->Data && n->IsVisible && !n->HasVisited && n->Data->ClassName() == "PMN_Rest")
                out[n] = 0, ring.push_back(n);
        for (size_t i = 0; i < ring.size(); ++i)
            for (auto& l : ring[i]->LinkedNodes)
                if (PathMapV3Node* n = l.Get(); n && n->Data && !out.count(n)) {
                    const std::string k = n->Data->ClassName();
                    if (k == "PMN_Fight" || k == "PMN_Elite" || k == "PMN_Boss") continue;
                    out[n] = out[ring[i]] + 1;
                    ring.push_back(n);
                }
        return out;
    }

    // Each node's number of links from the boss's node (the map's links, visited or not).
    static std::map<PathMapV3Node*, int> LinksToBoss(PathMapV3Ctrl& map) {
        std::map<PathMapV3Node*, int> out;
        PathMapV3Node* boss = map.GetNode(map.bossCrdnt);
        if (!boss) return out;
        std::vector<PathMapV3Node*> ring{boss};
        out[boss] = 0;
        for (size_t i = 0; i < ring.size(); ++i)
            for (auto& l : ring[i]->LinkedNodes)
                if (PathMapV3Node* n = l.Get(); n && !out.count(n)) {
                    out[n] = out[ring[i]] + 1;
                    ring.push_back(n);
                }
        return out;
    }

    Options opt;
    Report report;
    std::mt19937_64 pick;
    const UIPanel* storeShopped = nullptr;  // the store screen shopped in at its current opening
    int buysHere = 0;                        // the buys tried at its current opening
    const UIPanel* legacyOpen = nullptr;     // the legacy screen at its current opening
    int legacyTaps = 0;
    bool removedHere = false;                // its removal looked at, at its current opening
    bool stallBought = false;                // a ware of the soul-orb stall bought this run
    static constexpr double kWeakCard = 3;
    // On the way to the boss a rest is used only this worn (in percent of the HP), so the rests
    // are left for the boss: a fight at a third of the HP is won more often than the boss is
    // without a rest before it.
    static constexpr int kRestBelowOnTheWay = 35;   // a card worth less than this goes where removal is offered
    static constexpr int kBuysPerVisit = 3;
    const UIPanel* smithVisited = nullptr;
    int smithTries = 0, upgradeLooks = 0;
    GamePlayCtrl* ctrl = nullptr;
    GameProfileData* profile = nullptr;
    fight_driver::Driver fights;
    int logId = 0;
    std::vector<std::string> errors;
    int historyBefore = 0, orbsBefore = 0, winsBefore = 0, lossesBefore = 0, missedTaps = 0;
    bool runSeen = false, endedInDeath = false, fightNoted = false;
};

}  // namespace run_driver
