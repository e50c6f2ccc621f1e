/*
 * Builds and runs the developer panel, a grid of command buttons above a column of settings rows,
 * made in code on the game canvas. BuildDevModel makes it hidden, and only in developer mode, and
 * puts the hotkey that switches it on the canvas. The first time the panel is enabled its controls
 * are filled from the developer configuration; from then on each edit goes the other way, through
 * a control's listener into that configuration. The commands act at once on the running fight, the
 * run or the profile, and check that it is there before they touch it.
 */
#include "game/ui_menus/UIDevModel.h"

#include <algorithm>
#include <locale>
#include <sstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/Audio.h"
#include "engine/services/Preferences.h"
#include "engine/services/SaveFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameDevCtrl.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/ObjectMaker.h"
#include "game/fight/StageCtrl.h"
#include "game/map/StageKinds.h"
#include "game/persistence/GameProfileData.h"
#include "game/map/OFTCanBeHit.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/PathMapCtrl.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/run/PathMapV3Node.h"
#include "game/ui_fight/panel/ActorHUDCtrl.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_menus/UIDevTools.h"
#include "game/ui_menus/UIPanelCover.h"

namespace {

DevConfSO* Conf() { return GameDevCtrl::CurrDevConf(); }

GamePlayCtrl* Ctrl() { return GamePlayCtrl::Existing(); }

// The running fight: the game-wide controller's current stage.
StageCtrl* Stage() { return StageCtrl::Current(); }

// Null outside a fight, and also when the stage's player object is not a Player. AddHP and
// SetPlayerHP1 take that as the sign to change the run's data instead.
Player* StagePlayer() {
    StageCtrl* s = Stage();
    return s ? dynamic_cast<Player*>(s->PlayerRuntime.Get()) : nullptr;
}

GameSessionData* Run() {
    auto* g = Ctrl();
    return g ? g->GetSessionData() : nullptr;
}

GameProfileData* Profile() {
    auto* g = Ctrl();
    return g ? g->GetProfileData() : nullptr;
}

// Cuts blanks at both ends and keeps those inside: for "  a b " the first kept position is 2, the
// last 4, so 3 characters remain. Text of blanks only returns early, since there is no position to
// cut from.
std::string Trim(const std::string& s) {
    const char* ws = " \t\r\n";
    size_t a = s.find_first_not_of(ws);
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(ws) - a + 1);
}

// A missing field reads as empty text, which the handlers below treat like a field left blank.
std::string Trimmed(const eng::Ref<eng::InputField>& f) { return f ? Trim(f->text()) : std::string(); }

// The order of the weather dropdown. A position in this list is not the enum's number, so the fill
// and SetDebugWeather both translate between the two.
const std::vector<StageKinds::EWeather>& Weathers() {
    using W = StageKinds::EWeather;
    static const std::vector<W> all = {W::None,
                                       W::Forest_Rain,
                                       W::Forest_Miasma,
                                       W::Forest_Lightning,
                                       W::Desert_TornadoA,
                                       W::Desert_TornadoB,
                                       W::Desert_HotFire,
                                       W::Desert_Wasp,
                                       W::Highland_PlateauWind,
                                       W::Highland_Hailstone,
                                       W::Highland_Blizzard,
                                       W::Extreme_Forest_Thunderstorm,
                                       W::Extreme_Forest_MiasmaEX,
                                       W::Extreme_Desert_FireTornado,
                                       W::Extreme_Highland_WindHailstone,
                                       W::Forbid};
    return all;
}

// The first entry is the off choice: SetDebugPMN stores an empty name for it. The other texts are
// stored as they stand and looked up again by the fill, so a changed spelling here no longer
// matches a stored setting.
const std::vector<std::string> kPathMapNodes = {"None Debug",       "PMN_Blacksmith",       "PMN_Boss",
                                                "PMN_CardStore",    "PMN_Elite",            "PMN_Event",
                                                "PMN_Fight",        "PMN_LgdArtifactChest", "PMN_LgdArtifactStore",
                                                "PMN_MoneyChest",   "PMN_Rest",             "PMN_Legacy"};

// The object names of the enemy templates that carry an enemy AI, in load order.
std::vector<std::string> EnemyTemplates() {
    std::vector<std::string> out;
    for (const std::string& name : eng::Resources::ListFolder("Prefabs/Enemies")) {
        auto j = eng::Resources::LoadJson("Prefabs/Enemies/" + name);
        // A file that does not load or has no component list is passed over, so one such template
        // does not empty the whole dropdown.
        if (!j || !j->is_object() || !j->contains("components") || !(*j)["components"].is_array()) continue;
        bool ai = false;
        // This is a test of the beginning of the type name: "EnemyAISlime" counts, "MyEnemyAI"
        // does not. One matching component is enough.
        for (const auto& c : (*j)["components"])
            if (c.is_object() && c.value("type", std::string()).rfind("EnemyAI", 0) == 0) ai = true;
        // The name written in the template goes before the file name, which is used only when the
        // template has none.
        if (ai) out.push_back(j->value("name", name));
    }
    return out;
}

// Gives empty text for a missing dropdown or an index outside the options, such as -1, so a
// handler never reads past the list.
std::string Chosen(const eng::Ref<eng::Dropdown>& dd, int index) {
    return dd && index >= 0 && index < static_cast<int>(dd->options.size()) ? dd->options[index].text : std::string();
}

}  // namespace

// ---- lifecycle ----

void UIDevModel::OnEnable() {
    // Only the first enable fills the controls; when the panel is opened again they keep what they
    // showed.
    if (!filled_) {
        filled_ = true;
        FillFromConf();
    }
    if (AppPath) AppPath->text = "存档位置：" + eng::SaveFile::SaveDir().string();
}

void UIDevModel::Update() {
    if (!TxtTimeScaleVal) return;
    // Polled each frame, so the text follows changes of the time scale made elsewhere too. The
    // classic locale keeps the decimal point a dot on every system: 1.5 reads "1.5", 2 reads "2".
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << eng::Time::timeScale();
    TxtTimeScaleVal->text = out.str();
}

void UIDevModel::FillFromConf() {
    DevConfSO* conf = Conf();
    if (!conf) return;
    // The setters used below do not call the listeners. The flag is a second guard for the input
    // and upgrade handlers, which would otherwise copy controls that are not filled yet over the
    // configuration.
    isRunInit = true;
    if (DebugEnemyDropdown) {
        DebugEnemyDropdown->ClearOptions();
        std::vector<std::string> names = {"None"};
        for (auto& n : EnemyTemplates()) names.push_back(n);
        DebugEnemyDropdown->AddOptions(names);
        // The search starts at 1, past the "None" entry. With "None", "A", "B" a stored "B" picks
        // 2, while an empty or unknown name leaves 0.
        int pick = 0;
        for (int i = 1; i < static_cast<int>(names.size()); ++i)
            if (names[i] == conf->DebugEnemyPrefabName) pick = i;
        DebugEnemyDropdown->SetValueWithoutNotify(pick);
    }
    if (TglIsDebugEnemyNoMove) TglIsDebugEnemyNoMove->SetIsOnWithoutNotify(conf->AllEnemyNotMovable);
    const eng::Ref<eng::InputField> cardInputs[] = {DebugCardInputTxt1, DebugCardInputTxt2, DebugCardInputTxt3};
    const eng::Ref<eng::Toggle> upgrades[] = {TglCardUpgrade1, TglCardUpgrade2, TglCardUpgrade3};
    // The loop stops at the shorter of the three rows and the stored list. Rows without an entry
    // stay as built, and entries after the third are not shown.
    for (size_t i = 0; i < 3 && i < conf->DebugCards.size(); ++i) {
        if (cardInputs[i]) cardInputs[i]->SetTextWithoutNotify(conf->DebugCards[i].Key);
        if (upgrades[i]) upgrades[i]->SetIsOnWithoutNotify(conf->DebugCards[i].IsUpgrade);
    }
    if (DebugItemInputTxt1 && !conf->DebugItems.empty()) DebugItemInputTxt1->SetTextWithoutNotify(conf->DebugItems[0]);
    if (DebugLAInputTxt1 && !conf->DebugLegendArtifacts.empty())
        DebugLAInputTxt1->SetTextWithoutNotify(conf->DebugLegendArtifacts[0]);
    if (DebugLAInputTxt2 && conf->DebugLegendArtifacts.size() >= 2)
        DebugLAInputTxt2->SetTextWithoutNotify(conf->DebugLegendArtifacts[1]);
    if (TglIsDebugWeather) TglIsDebugWeather->SetIsOnWithoutNotify(conf->IsDebugWeather);
    if (DebugWeatherDropDown) {
        DebugWeatherDropDown->ClearOptions();
        std::vector<std::string> names;
        // The configuration holds the enum's number, the dropdown wants a position in the list; a
        // number that is not in the list leaves the pick at the first entry.
        int pick = 0;
        for (size_t i = 0; i < Weathers().size(); ++i) {
            names.push_back(StageKinds::WeatherName(Weathers()[i]));
            if (static_cast<int>(Weathers()[i]) == conf->DebugWeather) pick = static_cast<int>(i);
        }
        DebugWeatherDropDown->AddOptions(names);
        DebugWeatherDropDown->SetValueWithoutNotify(pick);
    }
    if (TglSkipFight) TglSkipFight->SetIsOnWithoutNotify(conf->SkipFight);
    if (DebugManualStageInputTxt) DebugManualStageInputTxt->SetTextWithoutNotify(conf->DebugManualStageConfName);
    if (DebugInteractiveInputTxt) DebugInteractiveInputTxt->SetTextWithoutNotify(conf->DebugInteractivePrefabName);
    if (DebugPMNDropdown) {
        DebugPMNDropdown->ClearOptions();
        DebugPMNDropdown->AddOptions(kPathMapNodes);
        auto it = std::find(kPathMapNodes.begin(), kPathMapNodes.end(), conf->DevPathMapV3Node);
        // An empty or unknown stored name is not found, and the dropdown is then left as the
        // refill above made it.
        if (it != kPathMapNodes.end()) DebugPMNDropdown->SetValueWithoutNotify(static_cast<int>(it - kPathMapNodes.begin()));
    }
    // The options read "0" to "3", so the chapter number is its own index. Any other stored number
    // leaves the dropdown alone.
    if (DDChapterNo && conf->DevChapterNo >= 1 && conf->DevChapterNo <= 3) DDChapterNo->SetValueWithoutNotify(conf->DevChapterNo);
    isRunInit = false;
}

// ---- commands ----

void UIDevModel::CleanPlayerPref() { eng::Preferences::DeleteAll(); }

void UIDevModel::MuteBGM(bool on) { eng::AudioMixer::SetFloat("MusicVolume", on ? -80.0f : 0.0f); }

void UIDevModel::MuteSoundFX(bool on) { eng::AudioMixer::SetFloat("SoundFXVolume", on ? -80.0f : 0.0f); }

void UIDevModel::AddPlaySpeed() { eng::Time::SetTimeScale(eng::Time::timeScale() + 1); }

// Only a scale above 1 is lowered, so the game cannot be brought to a stop here: 3 goes to 2, then
// to 1, and stays there; 1.5 goes to 0.5.
void UIDevModel::ReducePlaySpeed() {
    if (eng::Time::timeScale() > 1) eng::Time::SetTimeScale(eng::Time::timeScale() - 1);
}

void UIDevModel::AddSoulOrbs() {
    if (auto* p = Profile()) p->AddSoulOrbs(100);
}

void UIDevModel::AddMoney() {
    if (auto* r = Run()) r->AddMoney(100, "Debug");
}

void UIDevModel::AddHP() {
    // In a fight the player on the stage is healed; the run's stored HP is changed directly only
    // when there is no such player.
    if (Player* p = StagePlayer())
        p->RegenerateHP(100);
    else if (auto* r = Run())
        r->RegenHP(100, false, true);
}

void UIDevModel::AddAPThisRound() {
    if (Player* p = StagePlayer()) p->RegenerateActionPoint(3);
}

void UIDevModel::AddMOVPThisRound() {
    if (Player* p = StagePlayer()) p->AddWalkStepPoint(3);
}

void UIDevModel::AddLAFrag() {
    if (auto* r = Run()) r->AddLAFrags(10);
}

void UIDevModel::AddCardLock() {
    if (auto* r = Run()) r->AddUsableCardLock();
}

void UIDevModel::AllInStageEnemyLowHP() {
    StageCtrl* s = Stage();
    if (!s) return;
    // The values are written straight into the enemies and no damage is dealt. The defence goes to
    // 0 as well, so the one remaining point of HP has nothing in front of it.
    for (Enemy* e : s->GetAllEnemies(true)) {
        e->HPCurr = 1;
        e->DefenseVal = 0;
    }
}

void UIDevModel::AllInStageEnemyFullHP() {
    StageCtrl* s = Stage();
    if (!s) return;
    for (Enemy* e : s->GetAllEnemies(true)) e->HPCurr = e->HPMax;
}

// Works only in a fight; unlike SetPlayerHP1 it has no fallback to the run's data.
void UIDevModel::SetPlayerHPFull() {
    if (Player* p = StagePlayer()) p->HPCurr = p->HPMax;
}

void UIDevModel::SetPlayerHP1() {
    if (Player* p = StagePlayer())
        p->HPCurr = 1;
    else if (auto* r = Run())
        r->PlayerCurrHP = 1;
}

void UIDevModel::ShowFullPathMap() {
    auto* g = Ctrl();
    // The mode controller is asked only while there is session data, so without a run nothing is
    // revealed.
    NormalModeCtrl* run = g && Run() ? g->ModeNormalCtrl.Get() : nullptr;
    PathMapV3Ctrl* map = run ? run->PathMapV3.Get() : nullptr;
    if (!map) return;
    for (PathMapV3Node* n : map->GetAllValidNodesList()) n->SetVisible(true);
}

namespace {
// Acts once on the things on the floor at this moment; a HUD made later keeps its own state.
// Things that cannot be hit or have no HUD are passed over.
void ShowHUDs(bool on) {
    StageCtrl* s = Stage();
    if (!s || !s->MapCtrl) return;
    for (OnFloorThing* t : s->GetAllOFT())
        if (auto* hit = dynamic_cast<OFTCanBeHit*>(t); hit && hit->ActorHUD) hit->ActorHUD->gameObject()->SetActive(on);
}
}  // namespace

void UIDevModel::HideAllHUDInStage() { ShowHUDs(false); }

void UIDevModel::ShowAllHUDInStage() { ShowHUDs(true); }

// Only while the run's earlier step-node map is shown; the boss node is made by its class name.
void UIDevModel::EnterBossRoom() {
    auto* g = Ctrl();
    NormalModeCtrl* run = g ? g->ModeNormalCtrl.Get() : nullptr;
    PathMapCtrl* map = run ? run->PathMap.Get() : nullptr;
    // Having the map is not enough, it must also be active and enabled; otherwise the command
    // leaves a log line and changes nothing.
    if (!map || !map->isActiveAndEnabled()) {
        eng::Log::Info("EnterBossRoom: the earlier path map is not shown; nothing done");
        return;
    }
    auto boss = ObjectMaker::MakeObjectByName<StepNode>("SNBoss");
    if (!boss) return;
    // The node is newly made and does not come from the map, so its data has to be generated
    // before it is entered.
    boss->GenNodeData();
    boss->EnterNodeDo();
    eng::Log::Info("EnterBossRoom: entered a boss node");
}

void UIDevModel::DelCurrProfile() {
    auto* g = Ctrl();
    GameProfileData* p = g ? g->GetProfileData() : nullptr;
    if (!p) return;
    // The slot number is read from p before the reload below, after which p may no longer point to
    // a living profile and must not be used.
    GameProfileData::DeleteProfile(p->ProfileSlotIdx);
    // The profile in memory goes too, so nothing writes the deleted data back.
    g->ReloadProfileData();
}

void UIDevModel::CleanTalent() {
    if (auto* p = Profile()) p->CleanAllTalent();
}

void UIDevModel::CleanAchievement() {
    // A file that does not exist is skipped, and the reload below runs either way.
    for (const char* f : {"AchGLB.sav", "GLBGameStat.stat"})
        if (eng::SaveFile::FileExists(f)) eng::SaveFile::DeleteFile(f);
    // The stores in memory load again, so nothing writes the deleted data back.
    if (auto* g = Ctrl()) g->ReloadGlobalStores();
}

void UIDevModel::CleanStoryDialogs() {
    GameProfileData* p = Profile();
    if (!p) return;
    p->CleanAllStoryPlayed();
    using K = GameProfileData::ESaveKeys;
    // The dialogue positions are saved apart from the marks of played stories, so each of them is
    // set back to 0 as well.
    for (K k : {K::OnDeadStoryIdx, K::ChatIdxCardShop, K::ChatIdxHoodMan, K::ChatIdxLAItemShop, K::ChatIdxWitchShop})
        p->Save(GameProfileData::Name(k), 0);
}

void UIDevModel::FastStartMage() {
    auto* canvas = UIGameCanvas::Existing();
    auto* g = Ctrl();
    // Starts a run only from the title: unless the cover panel is on screen the button does
    // nothing, so it cannot replace a run in progress behind a closed cover.
    if (!g || !canvas || !canvas->PanelCover || !canvas->PanelCover->gameObject()->activeInHierarchy()) return;
    // The title gives way to the run, as the character choice's start does.
    canvas->PanelCover->ClosePanel();
    g->StartNewGamePlay(GamePlayCtrl::EGameMode::Normal, "Wizard_Normal");
    CloseMe();
}

void UIDevModel::SkipTutorial() {
    if (auto* p = Profile()) p->SetFinishedTutorialStage();
}

void UIDevModel::OpenDevStatMoney() {
    if (DevStatMoneyLayer) DevStatMoneyLayer->SetActive(true);
}

void UIDevModel::OpenDevStatHPLose() {
    if (DevStatHPLoseLayer) DevStatHPLoseLayer->SetActive(true);
}

// The panel is only hidden. Its controls live on, and the next opening shows them as they were
// left.
void UIDevModel::CloseMe() { gameObject()->SetActive(false); }

// ---- settings ----

void UIDevModel::SetDebugEnemy(int index) {
    eng::Log::Info("SetDebugEnemy:" + std::to_string(index));
    // Index 0 is the "None" entry and is stored as an empty name, not as the word; the fill turns
    // an empty name back into index 0.
    if (DevConfSO* c = Conf()) c->DebugEnemyPrefabName = index == 0 ? std::string() : Chosen(DebugEnemyDropdown, index);
}

// The new state comes with the event and no other control is read, so this handler needs no
// isRunInit check.
void UIDevModel::OnEnemyNoMoveChanged(bool on) {
    if (DevConfSO* c = Conf()) c->AllEnemyNotMovable = on;
}

void UIDevModel::OnDebugCardInput() {
    eng::Log::Info("OnDebugCardInput");
    if (isRunInit) return;
    DevConfSO* c = Conf();
    if (!c) return;
    // All three fields are read whichever one was edited, because the event does not say which it
    // was.
    const std::string keys[] = {Trimmed(DebugCardInputTxt1), Trimmed(DebugCardInputTxt2), Trimmed(DebugCardInputTxt3)};
    // The list grows to three entries as soon as one field has text, so that each field keeps its
    // own index: a key typed only in the second field of an empty list ends up between two entries
    // with empty keys. With all fields blank an empty list stays empty.
    if (std::any_of(std::begin(keys), std::end(keys), [](const std::string& k) { return !k.empty(); }))
        while (c->DebugCards.size() < 3) c->DebugCards.push_back({});
    // A blank field clears the key of its entry but does not remove the entry or touch its upgrade
    // mark.
    for (size_t i = 0; i < 3 && i < c->DebugCards.size(); ++i) c->DebugCards[i].Key = keys[i];
}

// The listener does not pass on which toggle changed, so all three are read. An entry is never
// added here; that is left to OnDebugCardInput.
void UIDevModel::OnCardUpgradeChanged() {
    DevConfSO* c = Conf();
    if (!c || isRunInit) return;
    const eng::Ref<eng::Toggle> tgls[] = {TglCardUpgrade1, TglCardUpgrade2, TglCardUpgrade3};
    for (size_t i = 0; i < 3 && i < c->DebugCards.size(); ++i)
        if (tgls[i]) c->DebugCards[i].IsUpgrade = tgls[i]->isOn();
}

void UIDevModel::OnDebugItemInput() {
    DevConfSO* c = Conf();
    if (!c || isRunInit) return;
    std::string t = Trimmed(DebugItemInputTxt1);
    // The whole list is replaced: one entry for a typed key, none for a blank field.
    c->DebugItems = t.empty() ? std::vector<std::string>{} : std::vector<std::string>{t};
}

void UIDevModel::OnDebugLAInput() {
    DevConfSO* c = Conf();
    if (!c || isRunInit) return;
    std::string a = Trimmed(DebugLAInputTxt1), b = Trimmed(DebugLAInputTxt2);
    // Both fields are stored or neither. With only the second filled the list is an empty text
    // followed by b, so that the fill finds b at index 1 and shows it in the second field again.
    c->DebugLegendArtifacts = a.empty() && b.empty() ? std::vector<std::string>{} : std::vector<std::string>{a, b};
}

void UIDevModel::ToggleIsDebugWeather(bool on) {
    if (DevConfSO* c = Conf()) c->IsDebugWeather = on;
}

void UIDevModel::SetDebugWeather(int index) {
    eng::Log::Info("SetDebugWeather:" + std::to_string(index));
    DevConfSO* c = Conf();
    if (!c) return;
    // The chosen text is matched to a weather by name and the enum's number is stored. The setting
    // therefore does not depend on the order of the dropdown.
    const std::string name = Chosen(DebugWeatherDropDown, index);
    for (auto w : Weathers())
        if (name == StageKinds::WeatherName(w)) c->DebugWeather = static_cast<int>(w);
}

void UIDevModel::SkipFight(bool on) {
    if (DevConfSO* c = Conf()) c->SkipFight = on;
}

void UIDevModel::OnDebugManualStageInput() {
    if (DevConfSO* c = Conf(); c && !isRunInit) c->DebugManualStageConfName = Trimmed(DebugManualStageInputTxt);
}

void UIDevModel::OnDebugInteractiveInput() {
    if (DevConfSO* c = Conf(); c && !isRunInit) c->DebugInteractivePrefabName = Trimmed(DebugInteractiveInputTxt);
}

void UIDevModel::SetDebugPMN(int index) {
    eng::Log::Info("SetDebugPMN:" + std::to_string(index));
    if (DevConfSO* c = Conf()) c->DevPathMapV3Node = index == 0 ? std::string() : Chosen(DebugPMNDropdown, index);
}

void UIDevModel::SetDebugChapterNo(int index) {
    eng::Log::Info("SetDebugChapterNo:" + (DDChapterNo ? DDChapterNo->gameObject()->name() : std::string()));
    // The options are the numbers themselves, so the index can be stored as the chapter without a
    // lookup.
    if (DevConfSO* c = Conf()) c->DevChapterNo = index;
}

// Read straight from the toggle whenever it is asked; the choice is not kept in the configuration,
// and without the toggle the answer is no.
bool UIDevModel::MustBonusEnemy() const { return TglMustBonusEnemy && TglMustBonusEnemy->isOn(); }

// ---- building ----

namespace {
using namespace MenuWidgets;

// A developer tool, never shown to players: its layout stays here rather than in a looks asset.
constexpr float kFont = 18;
// The step from one row to the next: controls are 31 high, which leaves 5 between them.
constexpr float kRow = 36;
// The command columns stand 235 apart, so buttons 226 wide leave a gap of 9. A wider button needs
// a wider step in BuildDevModel.
const eng::Vec2 kCmdSize{226, 31};
const eng::Vec2 kLabelSize{250, 31};
const eng::Vec2 kCtrlSize{340, 31};
constexpr float kLabelX = -220, kCtrlX = 100;

eng::Toggle* MakeToggle(const std::string& name, eng::GameObject* parent, eng::Vec2 pos) {
    const UIMenuLooks& l = UIMenuLooks::Get();
    auto* box = Box(name, parent, {31, 31}, pos, l.ButtonColor, true);
    auto* mark = Box("Checkmark", box->gameObject(), {20, 20}, {}, l.SelectColor, false);
    auto* t = box->gameObject()->AddComponent<eng::Toggle>();
    t->graphic = mark;
    // Set after the mark has become the toggle's graphic, so that the mark belongs to the state it
    // starts in.
    t->SetIsOnWithoutNotify(false);
    return t;
}

eng::Dropdown* MakeDropdown(const std::string& name, eng::GameObject* parent, eng::Vec2 pos) {
    const UIMenuLooks& l = UIMenuLooks::Get();
    auto* box = Box(name, parent, kCtrlSize, pos, l.ButtonColor, true);
    auto* caption = Label("Label", box->gameObject(), kCtrlSize, {}, kFont);
    // The caption covers the whole box, so it lets the pointer through to the object that carries
    // the dropdown.
    caption->raycastTarget = false;
    auto* dd = box->gameObject()->AddComponent<eng::Dropdown>();
    dd->captionText = caption;
    return dd;
}

eng::InputField* MakeInput(const std::string& name, eng::GameObject* parent, eng::Vec2 pos) {
    auto* box = Box(name, parent, kCtrlSize, pos, {0.9f, 0.9f, 0.9f, 1}, true);
    auto* shown = Label("Text", box->gameObject(), kCtrlSize, {}, kFont);
    // This box is nearly white, so the typed text needs a dark colour of its own.
    shown->color = {0.05f, 0.05f, 0.05f, 1};
    shown->raycastTarget = false;
    auto* f = box->gameObject()->AddComponent<eng::InputField>();
    f->textComponent = shown;
    return f;
}

}  // namespace

UIDevModel* BuildDevModel(eng::GameObject* canvasGo) {
    // Outside developer mode neither the panel nor its hotkey is made, and callers get null.
    if (!canvasGo || !GameDevCtrl::DeveloperMode()) return nullptr;
    // A second call returns the panel already on the canvas, which also keeps a second hotkey from
    // being added; two of them would switch the panel twice per press.
    if (auto* existing = canvasGo->FindComponent<UIDevModel>("UIDevModel")) return existing;
    const UIMenuLooks& l = UIMenuLooks::Get();
    eng::GameObject* root = Stretched("UIDevModel", canvasGo);
    // Switched off before the component is added, so that OnEnable waits for the first opening.
    // Were it active, the one-time fill would run now, while the control fields are still empty,
    // and would not be repeated.
    root->SetActive(false);
    Box("ImgDim", root, {}, {}, {0.02f, 0.02f, 0.04f, 0.95f}, true)->rectTransform()->Stretch();
    auto* panel = root->AddComponent<UIDevModel>();
    // The listeners hold this reference and test it before each call, so a listener that is left
    // after the panel has gone does nothing.
    eng::Ref<UIDevModel> self = panel;
    auto call = [self](void (UIDevModel::*m)()) {
        return [self, m] {
            if (self) (self.Get()->*m)();
        };
    };

    panel->AppPath = Label("AppPath", root, {700, 30}, {0, 610}, kFont);
    Label("TxtTimeScale", root, {200, 30}, {-250, 575}, kFont)->text = "TimeScale";
    panel->TxtTimeScaleVal = Label("TxtTimeScaleVal", root, {80, 30}, {-120, 575}, kFont);

    struct Cmd {
        const char* name;
        void (UIDevModel::*m)();
    };
    // The order here is the order on the panel, three to a row from the left. A new command needs
    // only its entry; the settings rows below move down by themselves.
    const Cmd cmds[] = {{"ReducePlaySpeed", &UIDevModel::ReducePlaySpeed},
                        {"AddPlaySpeed", &UIDevModel::AddPlaySpeed},
                        {"AddSoulOrbs", &UIDevModel::AddSoulOrbs},
                        {"AddMoney", &UIDevModel::AddMoney},
                        {"AddHP", &UIDevModel::AddHP},
                        {"AddAPThisRound", &UIDevModel::AddAPThisRound},
                        {"AddMOVPThisRound", &UIDevModel::AddMOVPThisRound},
                        {"AddLAFrag", &UIDevModel::AddLAFrag},
                        {"AddCardLock", &UIDevModel::AddCardLock},
                        {"AllInStageEnemyLowHP", &UIDevModel::AllInStageEnemyLowHP},
                        {"AllInStageEnemyFullHP", &UIDevModel::AllInStageEnemyFullHP},
                        {"SetPlayerHPFull", &UIDevModel::SetPlayerHPFull},
                        {"SetPlayerHP1", &UIDevModel::SetPlayerHP1},
                        {"ShowFullPathMap", &UIDevModel::ShowFullPathMap},
                        {"HideAllHUDInStage", &UIDevModel::HideAllHUDInStage},
                        {"ShowAllHUDInStage", &UIDevModel::ShowAllHUDInStage},
                        {"EnterBossRoom", &UIDevModel::EnterBossRoom},
                        {"FastStartMage", &UIDevModel::FastStartMage},
                        {"SkipTutorial", &UIDevModel::SkipTutorial},
                        {"CleanTalent", &UIDevModel::CleanTalent},
                        {"CleanStoryDialogs", &UIDevModel::CleanStoryDialogs},
                        {"CleanAchievement", &UIDevModel::CleanAchievement},
                        {"DelCurrProfile", &UIDevModel::DelCurrProfile},
                        {"CleanPlayerPref", &UIDevModel::CleanPlayerPref},
                        {"OpenDevStatMoney", &UIDevModel::OpenDevStatMoney},
                        {"OpenDevStatHPLose", &UIDevModel::OpenDevStatHPLose},
                        {"CloseMe", &UIDevModel::CloseMe}};
    int i = 0;
    for (const Cmd& c : cmds) {
        // Column is i % 3 and row is i / 3. The fifth button, i = 4, is in column 1 and row 1, at
        // x = 0 and y = 535 - 36 = 499.
        eng::Vec2 pos{-235.0f + 235.0f * static_cast<float>(i % 3), 535.0f - kRow * static_cast<float>(i / 3)};
        eng::Text* t = Button(std::string("Btn") + c.name, root, kCmdSize, pos,
                              c.m == &UIDevModel::CloseMe ? l.MainButtonColor : l.ButtonColor, call(c.m));
        t->text = c.name;
        t->fontSize = kFont;
        ++i;
    }

    // The number of button rows is rounded up: 27 commands take (27 + 2) / 3 = 9 rows, so the
    // settings begin at 535 - 324 - 10 = 201. A 28th command would open a tenth row and lower them
    // by 36.
    float y = 535.0f - kRow * static_cast<float>((i + 2) / 3) - 10;
    auto row = [&](const char* label) {
        Label(std::string("Lbl") + label, root, kLabelSize, {kLabelX, y}, kFont)->text = label;
        // The position for the control is taken before y moves down, so it lies level with its
        // label. The order of the calls below is therefore the order of the rows.
        eng::Vec2 at{kCtrlX, y};
        y -= kRow;
        return at;
    };
    auto toggleRow = [&](const char* label, void (UIDevModel::*m)(bool)) {
        eng::Toggle* t = MakeToggle(label, root, row(label));
        // A null handler makes a toggle that nobody listens to, for a state that is read on
        // demand, as MustBonusEnemy does.
        if (m)
            t->onValueChanged.AddListener([self, m](bool on) {
                if (self) (self.Get()->*m)(on);
            });
        return t;
    };
    auto dropdownRow = [&](const char* label, void (UIDevModel::*m)(int)) {
        eng::Dropdown* d = MakeDropdown(label, root, row(label));
        d->onValueChanged.AddListener([self, m](int v) {
            if (self) (self.Get()->*m)(v);
        });
        return d;
    };
    auto inputRow = [&](const char* label, void (UIDevModel::*m)()) {
        eng::InputField* f = MakeInput(label, root, row(label));
        // Runs when an edit ends, not at each letter. The text passed in is not used, because the
        // handlers read and trim the fields themselves.
        f->onEndEdit.AddListener([self, m](std::string) {
            if (self) (self.Get()->*m)();
        });
        return f;
    };
    auto upgradeToggle = [&](const char* name) {
        // Sits 30 to the right of the control's right edge, at x = 100 + 170 + 30 = 300. The input
        // row made just before has already moved y down, so kRow is added back; the call must
        // directly follow its inputRow, or the toggle lands beside another row.
        eng::Toggle* t = MakeToggle(name, root, {kCtrlX + kCtrlSize.x / 2 + 30, y + kRow});
        t->onValueChanged.AddListener([self](bool) {
            if (self) self->OnCardUpgradeChanged();
        });
        return t;
    };

    panel->DebugEnemyDropdown = dropdownRow("DebugEnemyDropdown", &UIDevModel::SetDebugEnemy);
    panel->TglIsDebugEnemyNoMove = toggleRow("TglIsDebugEnemyNoMove", &UIDevModel::OnEnemyNoMoveChanged);
    panel->DebugCardInputTxt1 = inputRow("DebugCardInputTxt1", &UIDevModel::OnDebugCardInput);
    panel->TglCardUpgrade1 = upgradeToggle("TglCardUpgrade1");
    panel->DebugCardInputTxt2 = inputRow("DebugCardInputTxt2", &UIDevModel::OnDebugCardInput);
    panel->TglCardUpgrade2 = upgradeToggle("TglCardUpgrade2");
    panel->DebugCardInputTxt3 = inputRow("DebugCardInputTxt3", &UIDevModel::OnDebugCardInput);
    panel->TglCardUpgrade3 = upgradeToggle("TglCardUpgrade3");
    panel->DebugItemInputTxt1 = inputRow("DebugItemInputTxt1", &UIDevModel::OnDebugItemInput);
    panel->DebugLAInputTxt1 = inputRow("DebugLAInputTxt1", &UIDevModel::OnDebugLAInput);
    panel->DebugLAInputTxt2 = inputRow("DebugLAInputTxt2", &UIDevModel::OnDebugLAInput);
    panel->TglIsDebugWeather = toggleRow("TglIsDebugWeather", &UIDevModel::ToggleIsDebugWeather);
    panel->DebugWeatherDropDown = dropdownRow("DebugWeatherDropDown", &UIDevModel::SetDebugWeather);
    panel->TglSkipFight = toggleRow("TglSkipFight", &UIDevModel::SkipFight);
    panel->DebugManualStageInputTxt = inputRow("DebugManualStageInputTxt", &UIDevModel::OnDebugManualStageInput);
    panel->DebugInteractiveInputTxt = inputRow("DebugInteractiveInputTxt", &UIDevModel::OnDebugInteractiveInput);
    panel->DebugPMNDropdown = dropdownRow("DebugPMNDropdown", &UIDevModel::SetDebugPMN);
    panel->DDChapterNo = dropdownRow("DDChapterNo", &UIDevModel::SetDebugChapterNo);
    // The options are given here because FillFromConf sets only the value of this dropdown and
    // does not refill it, unlike the others. Their order must keep each number equal to its index.
    panel->DDChapterNo->AddOptions({"0", "1", "2", "3"});
    panel->TglMustBonusEnemy = toggleRow("TglMustBonusEnemy", nullptr);
    panel->TglMuteBGM = toggleRow("MuteBGM", &UIDevModel::MuteBGM);
    panel->TglMuteSoundFX = toggleRow("MuteSoundFX", &UIDevModel::MuteSoundFX);

    BuildDevTools(canvasGo, root, *panel);
    // F12 shows or hides the panel; the key lives on the canvas, which stays active.
    canvasGo->AddComponent<UIDevHotkey>();
    return panel;
}

void UIDevHotkey::Update() {
    if (!eng::Input::GetKeyDown(eng::KeyCode::F12)) return;
    // Looks for the canvas component on its own object, so the hotkey works only when added to the
    // object that carries UIGameCanvas.
    if (auto* canvas = GetComponent<UIGameCanvas>()) canvas->SwitchDevModel();
}
