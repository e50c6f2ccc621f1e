/*
 * Carries one fight from its start to the handover of its results to the session. StartStage binds
 * the template's parts, spawns the player, builds the map and enters a chain of tips that ends in
 * ReadyToFight, where the round control takes over. Update then checks for the end, reports deaths
 * and runs delayed calls. The queries and the idle test filter one cached list of the things on
 * the board, in scene order. OnDestroy releases what reaches outside the stage and writes the
 * player's HP back.
 */
#include "game/cards/FightDeck.h"
#include "game/fight/StageCtrl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <type_traits>
#include <vector>

#include "engine/core/LiveLists.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TreeVersion.h"
#include "engine/core/Tween.h"
#include "engine/render/Renderer.h"
#include "engine/services/Localization.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/combatants/TricksterPlayerCtrl.h"
#include "game/core/BGMMgr.h"
#include "game/core/EventManager.h"
#include "game/core/GameCameraCtrl.h"
#include "game/core/PoolFactory.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActionPhaseActMonitor.h"
#include "game/creatures/ActorShiftPropCtrl.h"
#include "game/creatures/Creature.h"
#include "game/creatures/NPCInStage.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/FTRoundStepEnemyBorn.h"
#include "game/fight/FightComponents.h"
#include "game/fight/FightSP_Ctrl.h"
#include "game/fight/RoundServices.h"
#include "game/fight/WeatherCtrl.h"
#include "game/fight/WeatherThingsInStage.h"
#include "game/logic_effects/CardPluginsAfterHit.h"
#include "game/map/FTStageEnemyPicker.h"
#include "game/map/Map64Ctrl.h"
#include "game/holding_states/PlayerDirTip.h"
#include "game/map/MapRotateListeners.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/map/OnFloorThing.h"
#include "game/map/StageGenHooks.h"
#include "game/map/StageGenerator.h"
#include "game/map/TemplateProtoCache.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/persistence/TalentTreeManager.h"
#include "game/run/ChaosDefinesSO.h"
#include "game/run/DifficultyV2Utils.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/table/FightTable.h"
#include "game/ui_kit/FightStartTips.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIPanel.h"
#include "game/ui_run/UIDialogCtrl.h"

namespace {
bool Contains(const std::vector<Crdnt>& list, Crdnt c) { return std::find(list.begin(), list.end(), c) != list.end(); }

// A stream prints 1.5 as "1.5", where std::to_string would give "1.500000".
std::string FloatText(float v) {
    std::ostringstream os;
    os << v;
    return os.str();
}

// Climbs until the next object up is the parent, so a thing nested deeper answers with the index
// of its ancestor. Null or a thing outside the parent gives -1.
int SiblingIndexUnderParent(const OnFloorThing* t, const eng::GameObject* parent) {
    // The index of the thing's branch among the parent's children.
    for (const eng::GameObject* g = t ? t->gameObject() : nullptr; g; g = g->parent())
        if (g->parent() == parent) return g->GetSiblingIndex();
    return -1;
}
}  // namespace

// ---- lifecycle ----

// Out of line: the weather is only declared in the header.
StageCtrl::StageCtrl() = default;
// The current deck points at a member of this object, so it has to be withdrawn before that member
// is destroyed.
StageCtrl::~StageCtrl() { FightDeck::ClearCurrent(&Deck); }

void StageCtrl::Awake() {
    FindTemplateParts();
    FightDeck::SetCurrent(&Deck);
    // Capturing this is sound here because the deck that holds the callback is a member of the
    // stage.
    Deck.OnDrawnFromPile = [this] { SetMarkedDrawStackPreviewToCount(); };
    // The listener captures this and lives outside the stage, so its id is kept and OnDestroy
    // removes it.
    languageListenerId = eng::Localization::AddLanguageChangedListener([this] { RefreshOnLanguageChanged(); });
}

// Fields that are already set are left alone. The function can therefore run from Awake and again
// from StartStage, the second time only filling what is still empty.
void StageCtrl::FindTemplateParts() {
    auto child = [this](eng::Ref<eng::GameObject>& field, const char* name) {
        if (!field) field = gameObject()->Find(name);
    };
    child(BulletRuntimeParent, "BulletRuntimeParent");
    child(FloorRuntimeParent, "FloorRuntimeParent");
    child(HLSlicesRuntimeParent, "HLSlicesRuntimeParent");
    child(OnFloorThingRuntimeParent, "OnFloorThingRuntimeParent");
    child(ActAnimEffectOnTileRuntimeParent, "ActAnimEffectOnTileRuntimeParent");
    child(FXRuntimeParent, "FXRuntimeParent");
    child(FullStageEffParent, "FullStageEffParent");
    child(PlayerInitPos, "PlayerInitPos");
    if (!WThingsInStage) WThingsInStage = gameObject()->GetComponent<WeatherThingsInStage>();
    // The component type is taken from the field's own type, so a part must match both the name
    // and the type of its field.
    auto part = [this](auto& field, const char* name) {
        using T = std::remove_pointer_t<decltype(field.Get())>;
        if (!field) field = gameObject()->FindComponent<T>(name);
    };
    part(ToDrawCardStack, "ToDrawCardStack");
    part(DiscardCardStack, "DiscardCardStack");
    part(DestroyedCardStack, "DestroyedCardStack");
    part(AbilityCardStack, "AbilityCardStack");
    part(Dice, "Dice");
    part(WaitingEnemyPad, "WaitingEnemyPad");
    part(CardLock, "CardLock");
    part(Luopan, "Luopan");
    // Filled only while empty, or the second call would list each background twice. The order of
    // the children matters: StartStage shows entry 0 for chapter 1, entry 1 for chapter 2 and so
    // on.
    if (BGSRList.empty())
        if (eng::GameObject* bgs = gameObject()->Find("Backgrounds"))
            for (auto& bg : bgs->children()) BGSRList.emplace_back(bg.get());
    if (!MapCtrl) MapCtrl = GetComponent<Map64Ctrl>();
    if (!RoundCtrl) RoundCtrl = GetComponent<FTRoundCtrl>();
    if (!ActionPhaseMonitor) ActionPhaseMonitor = GetComponent<ActionPhaseActMonitor>();
}

// Logs one error for each missing part and lets the start go on. Parts such as the card stacks,
// the dice and the compass are not in the list, so their absence passes without a message.
void StageCtrl::ReportMissingTemplateParts() const {
    std::vector<std::string> missing;
    auto need = [&](bool has, const char* name) {
        if (!has) missing.emplace_back(name);
    };
    need(static_cast<bool>(FloorRuntimeParent), "FloorRuntimeParent");
    need(static_cast<bool>(HLSlicesRuntimeParent), "HLSlicesRuntimeParent");
    need(static_cast<bool>(OnFloorThingRuntimeParent), "OnFloorThingRuntimeParent");
    need(static_cast<bool>(ActAnimEffectOnTileRuntimeParent), "ActAnimEffectOnTileRuntimeParent");
    need(static_cast<bool>(FXRuntimeParent), "FXRuntimeParent");
    need(static_cast<bool>(PlayerInitPos), "PlayerInitPos");
    need(static_cast<bool>(MapCtrl), "Map64Ctrl");
    need(static_cast<bool>(RoundCtrl), "FTRoundCtrl");
    need(static_cast<bool>(ActionPhaseMonitor), "ActionPhaseActMonitor");
    for (const auto& m : missing) eng::Log::Error("StageCtrl: the stage template has no " + m);
}

void StageCtrl::OnEnable() {
    if (CardLock) CardLock->gameObject()->SetActive(TalentTreeManager::HaveThisTalentUpgraded("talV3_cardLock"));
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    // Without a session the compass is hidden as well.
    if (Luopan) Luopan->gameObject()->SetActive(sess && sess->CharactorNameKey == "Trickster_FS");
}

void StageCtrl::Update() {
    CheckStagePassOrGameOver();
    DoNTFSomeCreatureDead();
    const float now = eng::Time::time();
    // Runs from the back so that an erase does not shift entries still to be visited. As a result,
    // calls due in the same frame run with the last registered first.
    for (int i = static_cast<int>(drtList.size()) - 1; i >= 0; --i) {
        // The index is checked against the size again because a call that just ran may have made
        // the list shorter.
        if (i >= static_cast<int>(drtList.size()) || drtList[i].RunAt > now) continue;
        // The function is moved out and its entry erased before it runs, so it may register
        // further calls. Those are appended behind the current index and wait for a later Update,
        // even with a delay of 0.
        auto fn = std::move(drtList[i].EventToRun);
        drtList.erase(drtList.begin() + i);
        if (fn) fn();
    }
    // The weather stops being updated once the stage has ended.
    if (!hasStageEnd && WeatherC) WeatherC->DealOnUpdate();
}

// Claims made through RecordGroupToGoPos last for one frame only; those in GroupedToSetPosHoldDict
// stay until they are removed.
void StageCtrl::LateUpdate() { GroupedToSetPosDict = {}; }

namespace {
// Null when there is no canvas, no panel or a panel of another type, so callers test one pointer.
UIPanelGamePlay* FightPanelOfCanvas() {
    auto* canvas = UIGameCanvas::Existing();
    return canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
}
}  // namespace

void StageCtrl::OnDestroy() {
    eng::Log::Info("【Stage On Destroy】");
    // A sum gathered in the last 0.1 s of the fight never reaches the next one.
    after_hit::ClearGatheredSums();
    if (UIPanelGamePlay* panel = FightPanelOfCanvas()) {
        if (panel->CardPlayCtrl) panel->CardPlayCtrl->ForceCleanHandCardSlots();
        // A side display left open would outlive its fight on the next screen.
        panel->HideSideDisplays();
    }
    // A negative id means that no listener is registered; the reset below keeps a later call from
    // removing it twice.
    if (languageListenerId >= 0) eng::Localization::RemoveLanguageChangedListener(languageListenerId);
    languageListenerId = -1;
    // Tweens still running on the effects, either on the renderer or on its object, are killed
    // before their targets go with the stage.
    if (FXRuntimeParent)
        for (auto* sr : FXRuntimeParent->GetComponentsInChildren<eng::SpriteRenderer>(true)) {
            eng::Tweens::Kill(sr);
            eng::Tweens::Kill(sr->gameObject());
        }
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    // Everything below writes to the run's session, so without one the cleanup ends here.
    if (!sess) return;
    sess->CountdownNextFightEffects();
    auto* player = dynamic_cast<OFTCanBeHit*>(PlayerRuntime.Get());
    // After a boss fight the session's HP is left as it was; after the other stage types the
    // player's current HP is carried over.
    if (StageType != EStageType::Boss && player) {
        sess->PlayerCurrHP = player->HPCurr;
        // The map's HUD is shown before the stage goes at the frame's end: it learns the HP here.
        EventManager::TriggerEvent("PlayerPropChanged");
        if (const ChaosOption* chaos = sess->GetUsingChaos("chaos_moreMaxHPButDmgPerWin")) {
            // Never below 1 HP; the cut is local, the shared option keeps its value.
            int lose = chaos->IntVal2;
            // With 5 HP and a cut of 8 the loss becomes 4 and leaves 1. At 0 HP the max keeps the
            // loss at 0 instead of letting it turn into -1.
            if (sess->PlayerCurrHP - lose < 1) lose = std::max(0, sess->PlayerCurrHP - 1);
            sess->LoseHP(lose, false, false);
        }
    }
    if (auto* inventory = LegendArtifactInventory::OfRun()) inventory->FinishStayDealersInStage();
}

// ---- the start ----

int StageCtrl::chapterNo() const {
    // Without a run the chapter is 0, which shows no background and matches none of the chapter
    // stories.
    NormalModeCtrl* run = StageGenHooks::RunCtrl();
    return run ? run->ChapterNo : 0;
}

void StageCtrl::StartStage(const StageGenerator::StageGenerateData& genData) {
    // Repeated here for parts that Awake did not find; after this the remaining gaps are reported
    // once.
    FindTemplateParts();
    ReportMissingTemplateParts();
    NormalModeCtrl* run = StageGenHooks::RunCtrl();
    if (run) run->RefreshAppearedEnemySet();

    // The player is spawned under the things' parent, so the scene queries find it along with the
    // enemies.
    eng::GameObject* go = PoolFactory::Instance()->Spawn("Prefabs/Player", OnFloorThingRuntimeParent.Get(), true);
    auto* player = go ? go->GetComponent<Player>() : nullptr;
    if (!player) {
        eng::Log::Error("StageCtrl: no player from \"Prefabs/Player\"");
        // An object without a Player component is removed, so it does not stay behind on the
        // board.
        if (go) eng::Destroy(go);
    }
    // Assigned even when null: the fight then starts without a player, and users of this reference
    // have to check it.
    PlayerRuntime = player;
    if (player) {
        GameSessionData* sess = GameCtrlQueries::Get().Session();
        if (sess) {
            // The class controls are attached from the session's category and name, and
            // StartLuopan below relies on the trickster's one being there.
            player->AttachClassCtrls(sess->CharactorCategoryKey, sess->CharactorNameKey);
            player->ShowCharactorBody(sess->CharactorNameKey);
        }
    }

    if (MapCtrl) MapCtrl->MakeMapByData(genData);
    if (!genData.HoldingEnemies.empty()) ReceivePickedHoldingEnemies(genData.HoldingEnemies);

    const std::string chapter = std::to_string(chapterNo());
    if (BGMMgr* bgm = BGMMgr::Existing()) {
        // The stage type decides first and the running tutorial is asked only for the rest. An
        // elite fight in chapter 2 plays "Elite_2", a plain one "Stage_2".
        if (StageType == EStageType::Elite)
            bgm->PlayBGM("Elite_" + chapter, 1, true);
        else if (StageType == EStageType::Boss)
            bgm->PlayBGM("Boss_" + chapter, 0.3f, true);
        else if (IsTutorialRunning())
            bgm->StopBGM(true, 0.5f);
        else
            bgm->PlayBGM("Stage_" + chapter, 1, true);
    }
    // Entry i belongs to chapter i + 1, so at most one background is active.
    for (int i = 0; i < static_cast<int>(BGSRList.size()); ++i)
        if (BGSRList[i]) BGSRList[i]->SetActive(i + 1 == chapterNo());

    // Has to come before InjectProduceInfoToOFTs, which reads the count of normal fights that
    // StartPlay raises.
    StartPlay();
    // The path map's interface is hidden with the path-map screen; the trickster's previews come
    // with its class mechanics.
    if (GameCameraCtrl* cams = GameCameraCtrl::Existing()) cams->SwitchToMainCamera();
    if (auto* inventory = LegendArtifactInventory::OfRun()) inventory->InitStayDealersInStage();
    StartLuopan(player);
    // Creates WeatherC, which the sound and wind calls below are given; it is null when the fight
    // has no weather.
    StartWeatherCtrl(genData.Weather);
    if (WThingsInStage) {
        WThingsInStage->PlayWeatherCycleSoundFX(WeatherC.get(), chapterNo());
        WThingsInStage->PlayWindFX(WeatherC.get(), chapterNo());
    }
    InjectProduceInfoToOFTs();
    if (WaitingEnemyPad) WaitingEnemyPad->gameObject()->SetActive(StageType != EStageType::Tutorial);
    RefreshAllCardStackAmt();
}

// The compass of "Trickster_FS": its first dealer, and it turns with the board.
void StageCtrl::StartLuopan(Player* player) {
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    // The previews need the trickster's control, so both the class control and the exact character
    // name are checked.
    if (!player || !player->TricksterCtrl || !sess || sess->CharactorNameKey != "Trickster_FS") return;
    player->TricksterCtrl->GenFengshuiPreviews();
    // Set only once the previews have been generated; CompassOnRotate ignores map turns until
    // then.
    LuopanStarted = true;
}

namespace {
// A map turn reaches the running stage's arrival step, weather, compass and direction tip.
class StageRotateListeners final : public MapRotateListeners {
public:
    void EnemyBornOnRotate(bool cw, const CrdntMap& table) override {
        StageCtrl* stage = StageCtrl::Current();
        FTRoundCtrl* rounds = stage ? stage->RoundCtrl.Get() : nullptr;
        // A turn may come before the round steps exist, and then there is no arrival step to
        // adjust.
        if (!rounds || !rounds->StepFSM) return;
        if (auto* step = rounds->StepFSM->GetStateObjByClass<FTRoundStepEnemyBorn>()) step->OnStageRotate(cw, table);
    }
    void WeatherOnRotate(bool cw, const CrdntMap& table) override {
        StageCtrl* stage = StageCtrl::Current();
        if (!stage || !stage->WeatherC) return;
        // The weather takes a vector of pairs, so the table is copied into one in the map's own
        // order.
        stage->WeatherC->DealOnStageMapRotate(cw, std::vector<std::pair<Crdnt, Crdnt>>(table.begin(), table.end()));
    }
    void CompassOnRotate(bool cw) override {
        StageCtrl* stage = StageCtrl::Current();
        if (!stage || !stage->LuopanStarted) return;
        auto* p = dynamic_cast<Player*>(stage->PlayerRuntime.Get());
        if (p && p->TricksterCtrl) p->TricksterCtrl->FengshuiRotateMap(cw);
    }
    void PlayerDirTipOnRotate(bool cw) override {
        if (PlayerDirTip* tip = PlayerDirTip::Current()) tip->OnMapRotate(cw);
    }
};
}  // namespace

MapRotateListeners& FightRotateListeners() {
    // One object without state serves every fight: it looks up the current stage on each turn, so
    // nothing has to be registered again, and without a stage the stage-bound calls do nothing.
    static StageRotateListeners listeners;
    return listeners;
}

void StageCtrl::StartPlay() {
    if (NormalModeCtrl* run = StageGenHooks::RunCtrl()) {
        // Only normal and elite fights are counted; the normal count also sets the soul orb budget
        // in InjectProduceInfoToOFTs.
        if (StageType == EStageType::Normal) run->AddStatChapter(NormalModeCtrl::EStatChapter::FightNormalEnterCnt, 1);
        if (StageType == EStageType::Elite) run->AddStatChapter(NormalModeCtrl::EStatChapter::FightEliteEnterCnt, 1);
    }
    ShowStageTipThenStart();
}

// The tutorial leaves the chain here. The other situations go on to CheckAndShowNextFightEffects,
// either at once or when the surprise tip closes.
void StageCtrl::ShowStageTipThenStart() {
    switch (StartSituation) {
    case EStartSituation::TutorialInit: ReadyToTutorial(); return;
    case EStartSituation::Normal: CheckAndShowNextFightEffects(); return;
    case EStartSituation::SurpriseAttack:
    case EStartSituation::BeSurpriseAttack: {
        UIGameCanvas* canvas = UIGameCanvas::Existing();
        UIPanelFightStartSituationTips* tip = canvas ? canvas->PanelFightStartSituationTips.Get() : nullptr;
        if (!tip) {
            CheckAndShowNextFightEffects();
            return;
        }
        // The tip belongs to the canvas and may close after the stage is gone, so the callback
        // holds a reference it can check.
        eng::Ref<StageCtrl> self(this);
        tip->ShowTip([self] {
            if (self) self->CheckAndShowNextFightEffects();
        });
        return;
    }
    }
    // Reached only by a value outside the enumeration, since each case above returns.
    eng::Log::Warning("StageCtrl: unknown start situation " + std::to_string(static_cast<int>(StartSituation)) +
                      ", started as Normal");
    StartSituation = EStartSituation::Normal;
    CheckAndShowNextFightEffects();
}

void StageCtrl::CheckAndShowNextFightEffects() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    UIPanelNextFightEffectsTips* tips = canvas ? canvas->PanelNextFightEffectsTips.Get() : nullptr;
    // Without the tips panel nothing would ever call back, so the fight starts directly.
    if (!tips) {
        ReadyToFight();
        return;
    }
    eng::Ref<StageCtrl> self(this);
    tips->ShowTips([self] {
        if (self) self->ReadyToFight();
    });
}

void StageCtrl::ReadyToTutorial() {
    // The tutorial starts without the fight panel and with map input off, where ReadyToFight opens
    // the panel and enters the player's step.
    if (auto* canvas = UIGameCanvas::Existing(); canvas && canvas->PanelGamePlay) canvas->PanelGamePlay->ClosePanel();
    if (MapCtrl) {
        MapCtrl->SetCanDoMapInputNow(false);
        MapCtrl->CanViewStack = false;
    }
    // The player's tutorial turn; the scripted tutorial drives the rest.
    if (auto* player = dynamic_cast<Player*>(PlayerRuntime.Get())) player->DoActionBeforeStagePlay();
}

void StageCtrl::ReadyToFight() {
    // Opened first, then fetched and reset, so the panel is in its starting state before the round
    // control enters the player's step.
    if (auto* canvas = UIGameCanvas::Existing()) canvas->OpenPanelByGOName("UIPanelGamePlay");
    if (UIPanelGamePlay* panel = FightPanelOfCanvas()) panel->ResetBeforePlay();
    if (RoundCtrl) RoundCtrl->GoStep("FTRoundStepPlayerStep", false);
    // The enemies choose after the player's step has been entered, which leaves their choices
    // ready while the player acts.
    LetAllEnemyDecideToRunCard();
    CheckStoryAndPlayDialog();
}

void StageCtrl::StartWeatherCtrl(EWeather weather) {
    // The old weather is dropped before the new one is made, so when none can be created the fight
    // runs without any.
    WeatherC.reset();
    std::unique_ptr<WeatherCtrl> made = WeatherCtrl::Create(weather);
    // A value without a class starts no weather, shows no banner and keeps Weather as it was.
    if (!made) {
        // Warns only about a value that has no name. A named weather without a class, such as a
        // plain no-weather value, returns without a message.
        if (std::string(StageKinds::WeatherName(weather)).empty())
            eng::Log::Warning("no weather has the value " + std::to_string(static_cast<int>(weather)) +
                              "; the fight runs without weather");
        return;
    }
    // Both members are set before DealOnEnable, so anything that looks at the stage from there
    // already sees the new weather.
    WeatherC = std::move(made);
    Weather = weather;
    WeatherC->DealOnEnable();
    RoundServices::Get().ShowWeatherTip(weather);
}

void StageCtrl::ReceivePickedHoldingEnemies(const std::vector<FTEnemyPickInfo>& picked) {
    eng::Log::Info("候补敌人个数：" + std::to_string(picked.size()));
    // Replaces the list, so enemies left waiting from an earlier call are not kept.
    DelayToBornOFTList = {};
    NormalModeCtrl* run = StageGenHooks::RunCtrl();
    for (const FTEnemyPickInfo& p : picked) {
        DelayToBornOFTInfo info;
        info.OnFloorThingPath = p.GetPrefabPath();
        // The template is looked up now, at the start of the stage, and stored beside its path.
        info.OFTOrgObj = TemplateProtoCache::Load<OnFloorThing>(info.OnFloorThingPath);
        info.CanAutoCalculateBorn = p.CanAutoCalculateOnHolding;
        DelayToBornOFTList.push_back(std::move(info));
        // The run learns the names of waiting enemies here, although they are not on the board
        // yet.
        if (run) run->RegEnemyTemplateNameThisStage(p.FTEnemyConf.EnemyName);
    }
}

void StageCtrl::InjectProduceInfoToOFTs() {
    if (StageType != EStageType::Normal || !OnFloorThingRuntimeParent) return;
    std::vector<UtilProduceV4MB*> producers;
    // Only direct children of the things' parent are looked at; a producer nested deeper takes no
    // part.
    for (const auto& child : OnFloorThingRuntimeParent->children())
        if (auto* p = child->GetComponent<UtilProduceV4MB>()) producers.push_back(p);
    if (producers.empty()) return;

    // The chapter's count already holds this fight (StartPlay counted it).
    NormalModeCtrl* run = StageGenHooks::RunCtrl();
    const int fightNo = run ? run->GetStatChapter(NormalModeCtrl::EStatChapter::FightNormalEnterCnt) : 0;
    // Without a run the fight number and the budget are both 0, and the serving below is skipped.
    int budget = run ? run->GetSoulOrbsCanProduce(fightNo) : 0;
    const int percent = DifficultyV2Utils::GetSumIntByDiffLvInSess(UtilProduceV4MB::kSoulOrbsPercentKey);
    if (percent != 0) eng::Log::Info("本次可能产出的魂球数百分比变化：" + std::to_string(percent));
    // The difficulty's percentage is applied to the whole budget before it is shared out, not to
    // each producer.
    budget = UtilProduceV4MB::ScaleBySoulOrbsPercent(budget, percent);
    eng::Log::Info("本章已进入战斗:" + std::to_string(fightNo) + ", 本次可能产出的魂球数：" + std::to_string(budget));

    if (budget > 0) {
        // Only producers able to give soul orbs share the budget. They are shuffled first, so that
        // their place in the scene does not decide who is served first.
        std::vector<UtilProduceV4MB*> served;
        for (UtilProduceV4MB* p : producers)
            if (p->CanProduceSoulOrbs()) served.push_back(p);
        RandomUtil::Shuffle(served);
        UtilProduceV4MB::ServeSoulOrbsBudget(served, budget);
    }
    // Gets all producers, not just the served ones, and runs even when the budget is 0.
    UtilProduceV4MB::RollAllOnStageIfDevAlways(producers);
}

void StageCtrl::LetAllEnemyDecideToRunCard() {
    for (Enemy* e : GetAllEnemies(true)) e->DecideToUseCard();
}

// Picks at most one thing to show at a fight's start: a dialogue bunch if one is due, otherwise a
// single extra tip.
void StageCtrl::CheckStoryAndPlayDialog() {
    delayToPlayDialogBunch.clear();
    GameProfileData* profile = GameCtrlQueries::Get().Profile();
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    if (!profile || !sess) return;
    auto unseen = [profile](const char* key) { return !profile->IsThisStoryPlayed(key); };
    const int chapter = chapterNo();
    if (chapter == 3 && StageType == EStageType::Boss) {
        if (sess->Chapter3BossName == "DarkDragonKnight" && unseen("Boss3Meet1_part1"))
            delayToPlayDialogBunch = "Boss3Meet1_part1";
        if (sess->Chapter3BossName == "DarkMage" && unseen("BossX_Ph1")) delayToPlayDialogBunch = "BossX_Ph1";
    } else if (chapter == 1 && !WeatherC && StartSituation == EStartSituation::Normal) {
        // Later lines overwrite earlier ones. A trickster with a FightCount of 3 who has seen
        // neither text gets "AdvFightTip"; "TipTrickster" stays unseen and can still come in a
        // later fight.
        if (sess->IsWizard() && unseen("TipMage")) delayToPlayDialogBunch = "TipMage";
        if (sess->IsTrickster() && unseen("TipTrickster")) delayToPlayDialogBunch = "TipTrickster";
        if (sess->InSessStat.FightCount > 2 && unseen("AdvFightTip")) delayToPlayDialogBunch = "AdvFightTip";
    }
    if (!delayToPlayDialogBunch.empty()) {
        // The key waits in the member until the delay has passed. The return keeps an extra tip
        // from opening in the same start.
        Invoke("PlayDialogBunch", StageInitDialogDelay, [this] { PlayDialogBunch(); });
        return;
    }
    if (chapter == 3) {
        // The tip waits for a map that really has ice floor, so it may first appear well into the
        // chapter.
        if (Map64Ctrl* map = CurrentMap(); map && unseen("TipIceTile") && !map->GetAllFloorsOfKey("flr_ice").empty()) {
            RoundServices::Get().OpenExtraTip("TipIceTile");
            // Extra tips are marked as seen when they open, whereas a dialogue bunch is marked
            // when it finishes.
            profile->SaveStoryPlayed("TipIceTile");
        }
    } else if (chapter == 1) {
        // The first branch goes first even when both apply. With a FightCount of 2 and neither
        // seen, the card tip opens now and the dice tip at a later fight. The saved key differs
        // from the name of the tip that is opened, so both strings have to stay as they are.
        if (sess->InSessStat.FightCount > 0 && unseen("TipFastUseCard")) {
            RoundServices::Get().OpenExtraTip("TipQiuckCardPlay");
            profile->SaveStoryPlayed("TipFastUseCard");
        } else if (sess->InSessStat.FightCount >= 2 && unseen("MapRotate")) {
            RoundServices::Get().OpenExtraTip("TipDice");
            profile->SaveStoryPlayed("MapRotate");
        }
    }
}

// The bunch counts as seen once the dialogue player has finished it; "TipMage" goes on with its
// extra tip.
void StageCtrl::PlayDialogBunch() {
    if (delayToPlayDialogBunch.empty()) return;
    eng::Log::Info("StageCtrl: dialog bunch " + delayToPlayDialogBunch);
    // A local copy for the callback, which captures nothing of the stage and so can finish after
    // the stage is gone.
    const std::string key = delayToPlayDialogBunch;
    UIDialogCtrl::StartOnCanvas(key, [key] {
        if (GameProfileData* profile = GameCtrlQueries::Get().Profile())
            profile->SaveStoryPlayed(key);
        if (key == "TipMage") RoundServices::Get().OpenExtraTip("TipMage_1");
    });
}

// ---- queries ----

namespace {
// Every thing under the things' parent in scene order: the live things of the whole scene lie in
// walk order, so those of the parent's tree are one run of them, found by a binary search and
// taken again only when the things' live list changed. One enemy decision asks for these lists
// hundreds of times, and the frames where the trees change are the busy ones.
const std::vector<OnFloorThing*>& SceneOFTs(const eng::GameObject* parent) {
    struct Cache {
        const eng::GameObject* parent = nullptr;
        uint64_t version = 0;
        bool valid = false;
        std::vector<OnFloorThing*> list;
#ifndef NDEBUG
        uint64_t checkedTree = 0;
#endif
    };
    // Holds one entry per thread, for the parent asked last, so asking for different parents in
    // turn rebuilds it each time. The returned reference is refilled by a later call once the live
    // list or the parent has changed; copy it before doing anything that adds or removes things.
    thread_local Cache cache;
    const auto& live = eng::detail::LiveListOf<OnFloorThing>();
    // Both the parent and the list's version must match; either one alone could hand out things of
    // another stage or things already gone.
    if (!(cache.valid && cache.parent == parent && cache.version == live.version())) {
        cache.list.clear();
        if (parent) {
            // The range is found on the components but cuts the items, which relies on both lists
            // having the same order and length.
            const auto [first, last] = eng::detail::LiveIndex::TreeRange(live.components(), parent);
            cache.list.assign(live.items().begin() + static_cast<std::ptrdiff_t>(first),
                              live.items().begin() + static_cast<std::ptrdiff_t>(last));
        }
        cache.parent = parent;
        cache.version = live.version();
        cache.valid = true;
    }
#ifndef NDEBUG
    // The walk this replaces, once per change of the trees: a thing switched off on an active
    // object is the one case where the two could part.
    if (cache.checkedTree != eng::TreeVersion() || !parent) {
        cache.checkedTree = eng::TreeVersion();
        const std::vector<OnFloorThing*> walked =
            parent ? parent->GetComponentsInChildren<OnFloorThing>() : std::vector<OnFloorThing*>{};
        if (walked != cache.list)
            eng::Log::Error("SceneOFTs: the live things (" + std::to_string(cache.list.size()) +
                            ") differ from the tree's (" + std::to_string(walked.size()) + ")");
    }
#endif
    return cache.list;
}

// The same as GetAllOFTByType<T>: T's components of the tree in its order are the things that
// are T, in theirs.
template <class T>
std::vector<T*> SceneOFTsOf(const eng::GameObject* parent) {
    // The list holds OnFloorThing pointers, so a type outside that hierarchy could never be found
    // in it; this turns such a call into a compile error.
    static_assert(std::is_base_of_v<OnFloorThing, T>);
    std::vector<T*> out;
    for (OnFloorThing* t : SceneOFTs(parent))
        if (T* x = eng::detail::CachedCast<T>(t)) out.push_back(x);
    return out;
}
}  // namespace

// Returns a copy, which stays intact while the caller adds or destroys things in its loop.
std::vector<OnFloorThing*> StageCtrl::GetAllOFT() const { return SceneOFTs(OnFloorThingRuntimeParent.Get()); }

// Returns the cached list itself, without a copy. Use it only for loops that change nothing on the
// board.
const std::vector<OnFloorThing*>& StageCtrl::SceneOFTList() const { return SceneOFTs(OnFloorThingRuntimeParent.Get()); }

std::optional<int> StageCtrl::RoundNum() const {
    // An empty result means that there is no round control, which a plain 0 could not tell apart
    // from a round number.
    return RoundCtrl ? std::optional<int>(RoundCtrl->RoundNum) : std::nullopt;
}

std::string StageCtrl::RoundStepName() const { return RoundCtrl ? RoundCtrl->CurrentStepName() : std::string(); }

// The enemies come in scene order, and hiding ones are included. With shouldAlive false, dead ones
// still in the scene are listed too.
std::vector<Enemy*> StageCtrl::GetAllEnemies(bool shouldAlive) const {
    // Filtered straight from the scene's list: asked many times a frame (the plans, the HUDs).
    std::vector<Enemy*> out;
    for (OnFloorThing* t : SceneOFTs(OnFloorThingRuntimeParent.Get()))
        if (Enemy* e = eng::detail::CachedCast<Enemy>(t); e && (!shouldAlive || !e->HasDead())) out.push_back(e);
    return out;
}

// The first living boss in scene order; a dead boss counts as none.
Enemy* StageCtrl::GetBoss() const {
    for (Enemy* e : GetAllEnemies(true))
        if (e->IsBoss) return e;
    return nullptr;
}

std::vector<Enemy*> StageCtrl::GetAllEnemyHiding() const {
    std::vector<Enemy*> out;
    for (Enemy* e : GetAllEnemies(true))
        if (e->IsHidingSomewhere) out.push_back(e);
    return out;
}

std::vector<Enemy*> StageCtrl::GetAllEnemyByKey(const std::string& nameKey) const {
    std::vector<Enemy*> out;
    for (Enemy* e : GetAllEnemies(true))
        if (e->NameKey == nameKey) out.push_back(e);
    return out;
}

// A null argument leaves nobody out.
std::vector<Enemy*> StageCtrl::GetAllEnemiesExceptThis(const Enemy* exceptOne) const {
    std::vector<Enemy*> out;
    for (Enemy* e : GetAllEnemies(true))
        if (e != exceptOne) out.push_back(e);
    return out;
}

// The order is that of the branches under the things' parent. With living enemies at 2, 5 and 7,
// asking for the one at 5 gives the one at 2. An enemy outside the parent has no place in that
// order and gives an empty list.
std::vector<Enemy*> StageCtrl::GetAllEnemiesBeforeThis(const Enemy* beforeThisE) const {
    std::vector<Enemy*> out;
    const eng::GameObject* parent = OnFloorThingRuntimeParent.Get();
    const int at = SiblingIndexUnderParent(beforeThisE, parent);
    if (at < 0) return out;
    for (Enemy* e : GetAllEnemies(true))
        if (int i = SiblingIndexUnderParent(e, parent); i >= 0 && i < at) out.push_back(e);
    return out;
}

std::vector<Enemy*> StageCtrl::GetAllEnemiesAfterThis(const Enemy* afterThisE) const {
    std::vector<Enemy*> out;
    const eng::GameObject* parent = OnFloorThingRuntimeParent.Get();
    const int at = SiblingIndexUnderParent(afterThisE, parent);
    if (at < 0) return out;
    // An enemy outside the parent has index -1, which can never exceed at, so it needs no test of
    // its own.
    for (Enemy* e : GetAllEnemies(true))
        if (SiblingIndexUnderParent(e, parent) > at) out.push_back(e);
    return out;
}

std::vector<NPCInStage*> StageCtrl::GetAllNPC(bool shouldAlive) const {
    std::vector<NPCInStage*> out;
    for (NPCInStage* n : SceneOFTsOf<NPCInStage>(OnFloorThingRuntimeParent.Get()))
        if (!shouldAlive || !n->HasDead()) out.push_back(n);
    return out;
}

std::vector<Creature*> StageCtrl::GetAllCreatures(bool shouldAlive, bool withPlayer) const {
    std::vector<Creature*> out;
    for (Creature* c : SceneOFTsOf<Creature>(OnFloorThingRuntimeParent.Get())) {
        // The player is a Creature as well and has to be left out by its type.
        if (!withPlayer && dynamic_cast<Player*>(c)) continue;
        if (!shouldAlive || !c->HasDead()) out.push_back(c);
    }
    return out;
}

std::vector<Creature*> StageCtrl::GetAllAttackableCreatures(bool withPlayer) const {
    std::vector<Creature*> out;
    // Only enemies can be hiding, so a creature that is not an Enemy passes without that test.
    for (Creature* c : GetAllCreatures(true, withPlayer))
        if (auto* e = dynamic_cast<Enemy*>(c); !e || !e->IsHidingSomewhere) out.push_back(c);
    return out;
}

std::vector<Crdnt> StageCtrl::GetCrdntOfEnemyList(const std::vector<Enemy*>& list) const {
    return GetCrdntOfOFTList(list);
}

// ---- idle test ----

bool StageCtrl::IsAllAnimEffOnTileClean() const {
    // Without the parent object there can be no tile animation, so that counts as clean.
    return !ActAnimEffectOnTileRuntimeParent || ActAnimEffectOnTileRuntimeParent->children().empty();
}

bool StageCtrl::IsNothingRunningByAction(bool withActionPhase) const {
    // An ended stage never counts as idle, so whoever waits for idleness to act does not go on
    // after the fight.
    if (hasStageEnd) return false;
    // The kept list, not a copy: asked by the panel every frame.
    for (OnFloorThing* t : SceneOFTList())
        if (t && t->IsAnyActOrSeriesRunning()) return false;
    if (!IsAllAnimEffOnTileClean()) return false;
    // The hand's animation holds things up only in the player's own round step.
    if (IsHandInCardAnim && RoundCtrl && RoundCtrl->IsPlayerRoundStep()) return false;
    // With withActionPhase false a running action phase is ignored and only the acts, the tiles
    // and the hand count.
    return !(withActionPhase && ActionPhaseMonitor && ActionPhaseMonitor->IsAnyActRunning());
}

// Puts the conditions of IsNothingRunningByAction into words. It does not stop at the first one,
// so everything that holds up the fight is named together, and the action phase is always
// included.
std::string StageCtrl::DescribeWhatRuns() const {
    std::string out;
    auto add = [&out](const std::string& s) { out += (out.empty() ? "" : "; ") + s; };
    std::string acting;
    for (OnFloorThing* t : GetAllOFT())
        if (t && t->IsAnyActOrSeriesRunning()) acting += (acting.empty() ? "" : ", ") + t->name();
    if (!acting.empty()) add("things with acts: " + acting);
    std::string offBoard;
    const std::vector<OnFloorThing*> onBoard = GetAllOFT();
    for (OnFloorThing* t : SceneOFTList())
        if (t && t->IsAnyActOrSeriesRunning() && std::find(onBoard.begin(), onBoard.end(), t) == onBoard.end())
            offBoard += (offBoard.empty() ? "" : ", ") + t->name();
    if (!offBoard.empty()) add("things off the board with acts: " + offBoard);
    if (!IsAllAnimEffOnTileClean())
        add("tile animations: " + std::to_string(ActAnimEffectOnTileRuntimeParent->children().size()));
    if (IsHandInCardAnim && RoundCtrl && RoundCtrl->IsPlayerRoundStep()) add("the hand's card animation");
    if (ActionPhaseMonitor && ActionPhaseMonitor->IsAnyActRunning())
        add("the action phase \"" + ActionPhaseMonitor->PhaseName() + "\"");
    return out.empty() ? "nothing" : out;
}

// ---- services ----

bool StageCtrl::IsGroupToGoPosOK(const std::string& groupName, Crdnt pos) const {
    // A group without an entry has claimed nothing, so each cell is free for it.
    auto it = GroupedToSetPosDict.find(groupName);
    return it == GroupedToSetPosDict.end() || !Contains(it->second, pos);
}

bool StageCtrl::RecordGroupToGoPos(const std::string& groupName, Crdnt pos) {
    // Creates the group's list on first use. If "A" claims (2,3), a second claim by "A" returns
    // false, while "B" can still claim the same cell, because groups do not see each other's
    // claims.
    auto& list = GroupedToSetPosDict[groupName];
    if (Contains(list, pos)) return false;
    list.push_back(pos);
    return true;
}

bool StageCtrl::IsGroupToGoPosHoldOK(const std::string& groupName, Crdnt pos) const {
    auto it = GroupedToSetPosHoldDict.find(groupName);
    return it == GroupedToSetPosHoldDict.end() || !Contains(it->second, pos);
}

// Works like RecordGroupToGoPos, but the claim outlives the frame and the claimer has to give it
// back through RmvGroupToGoPosHold.
bool StageCtrl::RecordGroupToGoPosHold(const std::string& groupName, Crdnt pos) {
    auto& list = GroupedToSetPosHoldDict[groupName];
    if (Contains(list, pos)) return false;
    list.push_back(pos);
    return true;
}

bool StageCtrl::RmvGroupToGoPosHold(const std::string& groupName, Crdnt pos) {
    auto it = GroupedToSetPosHoldDict.find(groupName);
    if (it == GroupedToSetPosHoldDict.end()) return false;
    auto at = std::find(it->second.begin(), it->second.end(), pos);
    if (at == it->second.end()) return false;
    // Removing one entry is enough, since RecordGroupToGoPosHold refuses duplicates. False from
    // this function means that there was no such claim.
    it->second.erase(at);
    return true;
}

bool StageCtrl::IsTheTagLocked(const std::string& tag) const {
    // A tag that was never set counts as unlocked.
    auto it = BoolLockDict.find(tag);
    return it != BoolLockDict.end() && it->second;
}

void StageCtrl::DelayToUnlockTag(const std::string& tag, float delay) {
    StartRoutine(IEnmWaitAndUnlockTag(tag, delay));
}

// The tag is taken by value because the coroutine goes on after its caller has returned; a
// reference could point at a string that is gone by then.
eng::Routine StageCtrl::IEnmWaitAndUnlockTag(std::string tag, float delay) {
    eng::Log::Info("IEnmWaitAndUnlockTag " + tag + " delay=" + FloatText(delay));
    co_await eng::WaitSeconds{delay};
    SetTheTagLocked(tag, false);
    eng::Log::Info("IEnmWaitAndUnlockTag unlocked" + tag);
}

void StageCtrl::NTFSomeCreatureDied(Creature* creature) {
    // Deaths are only queued here and told to the others in the next Update, so no creature is
    // notified in the middle of the code that killed another.
    if (creature) ntfDeadCreatures.emplace_back(creature);
}

void StageCtrl::DoNTFSomeCreatureDead() {
    if (ntfDeadCreatures.empty()) return;
    // The queue is emptied before anyone is told. A death caused by a notification lands in the
    // fresh queue and is reported in a later Update, not inside this loop.
    auto queue = std::move(ntfDeadCreatures);
    ntfDeadCreatures = {};
    for (auto& dead : queue) {
        // The creatures living at this moment, each told of every other death.
        for (Creature* c : GetAllCreatures(true, true))
            if (c != dead.Get()) c->RcvNTFSomeCreatureDied(dead.Get());
    }
}

void StageCtrl::RegisterDelayRun(std::function<void()> toRun, float delay) {
    // Stores the moment to run, not the time left, so Update only has to compare it with the
    // current time.
    drtList.push_back({std::move(toRun), eng::Time::time() + delay});
}

int StageCtrl::GetMaxDrawStackCanPreviewCnt() const {
    if (!TalentTreeManager::HaveThisTalentUpgraded("talV3_cardPreview")) return 0;
    // A negative talent value is raised to 0, so callers can use the result directly as a count.
    return std::max(0, TalentTreeManager::GetEffectValOfCurrLevel("talV3_cardPreview"));
}

void StageCtrl::SetMarkedDrawStackPreviewToCount() {
    // Counts only when a preview was marked as used, and clears the mark, so several draws after
    // one mark raise the count by 1.
    if (!markAsUsedPreview) return;
    ++previewedCnt;
    markAsUsedPreview = false;
}

void StageCtrl::SetAllShiftPropDisp(bool disp) {
    // The wish is stored apart from the displays, so it holds even when no creature has one at the
    // moment.
    IsShiftPropOn = disp;
    // Dead creatures still in the scene are included, so their displays are switched off along
    // with the rest.
    for (Creature* c : GetAllCreatures(false, true)) {
        ActorShiftPropCtrl* shift = c->ShiftPropCtrl.Get();
        if (!shift) continue;
        // Switched on before its contents are refreshed; a display being hidden skips the refresh
        // altogether.
        shift->gameObject()->SetActive(disp);
        if (!disp) continue;
        shift->RefreshSeq();
        shift->RefreshAPHP();
    }
}

void StageCtrl::RefreshAllCardStackAmt() { RefreshTableStackAmts(*this); }

void StageCtrl::RefreshRoundDisplays() {
    // Without a round control the displays are given round 0.
    RoundServices::Get().RefreshRoundDisplays(RoundCtrl ? RoundCtrl->RoundNum : 0);
}

bool StageCtrl::IsTutorialRunning() {
    NormalModeCtrl* run = StageGenHooks::RunCtrl();
    // Asks the run for its tutorial control and not for the stage type, so it can be called
    // without a stage.
    return run && run->TutCtrl;
}
