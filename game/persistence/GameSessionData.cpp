/*
 * Holds the state of one run and applies the rules for changing it: health, money, artifact
 * fragments, fight resets, card locks and timed fight effects. A run begins either with
 * InitOnNewSession, followed by the character's starting artifacts and items, or with
 * LoadInterruptThings, which rebuilds it from the interrupt store. Changes go through small
 * methods that update the fields first and then raise events, sounds and panels, so listeners see
 * the finished state. Saving writes the run's own keys and then lets the deck, artifacts and items
 * write theirs; loading reads them back under the same names.
 */
#include "game/persistence/GameSessionData.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/LAFragFormulaConfSO.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/artifacts_items/LegendArtifactProducer.h"
#include "game/core/EventManager.h"
#include "game/core/GameAPPGlobal.h"
#include "game/persistence/AchievementMgr.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/persistence/GameStatIOMemCache.h"
#include "game/persistence/PersistenceHooks.h"
#include "game/persistence/TalentTreeManager.h"
#include "game/run/ChaosDefinesSO.h"

namespace {

using Store = GameInterruptSaveLoad;
using EMode = MagePlayerCtrl::EMageOffensiveMode;

// Compared with the balance held, not with the sum earned during the run.
constexpr int kRichMoney = 888;
// Compared with a single gain: 49 plays the ordinary coin sound, 50 the one for many.
constexpr int kManyMoney = 50;
constexpr int kFightsPerLock = 3;

void PropChanged() { EventManager::TriggerEvent("PlayerPropChanged"); }

// Saving and loading both build their names here, so the prefix is part of the stored format;
// changing it would make the keys of a stored run impossible to find.
std::string K(const char* name) { return std::string(GameSessionData::ITRPT_SAVKEY) + name; }

}  // namespace

// Only the deck and the collector exist after construction. The artifact inventory and item slots
// come with InitOnNewSession, InitInTutorial or LoadInterruptThings, so code that may run earlier
// has to test them for null.
GameSessionData::GameSessionData()
    : CardBackpack(std::make_shared<CardBackpackV3>()), SessStat(std::make_shared<GameStatCollectorORV>()) {}

GameSessionData::~GameSessionData() = default;

float GameSessionData::GetPlayDuration() const { return PersistenceHooks::PlayClock() - StartTimeAt; }

// Null means either that the option was not chosen or that there is no definition to return. To
// ask only whether it was chosen, search ChaosOptions as AddMoney does, which works without the
// configuration.
const ChaosOption* GameSessionData::GetUsingChaos(const std::string& key) const {
    if (std::find(ChaosOptions.begin(), ChaosOptions.end(), key) == ChaosOptions.end()) return nullptr;
    return GameAPPGlobal::Conf_Chaos ? GameAPPGlobal::Conf_Chaos->GetDefineByKey(key) : nullptr;
}

bool GameSessionData::WithStarshield() const {
    return CharactorNameKey == "Warrior_Defense" || CharactorNameKey == "Warrior_Vagrant";
}

// Without a formula table this is 0, which any amount of fragments would satisfy, so a buyer has
// to check the table before comparing prices.
int GameSessionData::GetLAFragSyntheticNeedAmt() const {
    auto& conf = GameAPPGlobal::Conf_LAFragFormula;
    return conf ? conf->GetSyntheticNeedAmt(LAFragExchangeLevel) : 0;
}

int GameSessionData::GetLAFragRefreshNeedAmt() const {
    auto& conf = GameAPPGlobal::Conf_LAFragFormula;
    return conf ? conf->GetRefreshLANeedAmt(LAFragRefreshLevel) : 0;
}

// Without the talent the maximum is 0, and AddUsableCardLock then never adds anything.
int GameSessionData::GetMaxLocks() const {
    return TalentTreeManager::HaveThisTalentUpgraded("talV3_cardLock")
               ? TalentTreeManager::GetEffectValOfCurrLevel("talV3_cardLock")
               : 0;
}

// With the count started at 0 and 4 fights finished, 4 % 3 is 1 and 2 fights are left. After a
// restart at 5 with 4 finished, -1 % 3 is -1 and the result is 4: the fight in progress plus three
// more.
int GameSessionData::GetLeftFTCntGetLock() const {
    // C++ keeps the remainder's sign with the dividend: a count restarted after the fight in
    // progress gives a negative remainder, so more than three fights are left.
    return kFightsPerLock - (InSessStat.FightCount - cardLockFTCntStartAt) % kFightsPerLock;
}

// Returns the first match, even when the same effect was added twice. The pointer goes into the
// vector, so do not keep it across AddFightEffect or CountdownNextFightEffects, which can move or
// erase the entry.
const NextFightEffectRuntime* GameSessionData::GetNextFightEffectIfHad(const std::string& key) const {
    for (const auto& e : NextFightEffectsList)
        if (e.NFEDefine.NameKey == key) return &e;
    return nullptr;
}

// Rounds up: 50 percent of a maximum of 71 is 35.5 and becomes 36. A percentage is taken of the
// maximum HP, never of the current HP.
int GameSessionData::PercentOf(int value, bool isPercent, int maxHP) {
    if (!isPercent) return value;
    // In single precision, as the amounts were tuned.
    return static_cast<int>(std::ceil(static_cast<float>(value) / 100.0f * static_cast<float>(maxHP)));
}

// 1 is the lowest HP that is still alive. It only asks for the panel; the run state is left as it
// is.
void GameSessionData::CheckGameOver() const {
    if (PlayerCurrHP < 1) PersistenceHooks::Panel("UIPanelGameOver");
}

// Capped at the maximum but not from below, so a negative value is kept and counts as game over.
// Listeners are told before the panel is asked for, so the display already shows the final HP.
void GameSessionData::SetHP(int hp) {
    eng::Log::Info("SetHP:" + std::to_string(hp));
    PlayerCurrHP = std::min(hp, PlayerMaxHP);
    PropChanged();
    CheckGameOver();
}

// At 60 of 70, a 50 percent heal adds 35, and the sum of 95 is cut to 70.
void GameSessionData::RegenHP(int regen, bool isPercent, bool withSound) {
    eng::Log::Info("RegenHP:" + std::to_string(regen));
    PlayerCurrHP = std::min(PlayerMaxHP, PlayerCurrHP + PercentOf(regen, isPercent, PlayerMaxHP));
    PropChanged();
    if (withSound) PersistenceHooks::Sound("SupMoveSounds/Healing");
}

// Since percentages refer to the maximum, two losses of 50 percent take a full 70 to 0. HP may
// fall below zero here; the check at the end covers that too.
void GameSessionData::LoseHP(int lose, bool isPercent, bool withSound) {
    eng::Log::Info("LoseHP:" + std::to_string(lose));
    PlayerCurrHP -= PercentOf(lose, isPercent, PlayerMaxHP);
    if (withSound) {
        PersistenceHooks::Sound("AttHitSounds/MeleeHitBody");
        PersistenceHooks::Rumble("Player_BeHit_Normal");
    }
    PropChanged();
    CheckGameOver();
}

void GameSessionData::AddMaxHP(int add, bool withCurrHP) {
    eng::Log::Info("AddMaxHP:" + std::to_string(add));
    PlayerMaxHP += add;
    // The maximum must already be raised here, because RegenHP caps against it: 70 of 70 with 10
    // added becomes 80 of 80, while healing first would stay at 70.
    if (withCurrHP) RegenHP(add, false, true);
}

// Current HP is pulled down only when it exceeds the new maximum: 70 of 80 reduced by 20 gives 60
// of 60, but 30 of 80 gives 30 of 60.
void GameSessionData::ReduceMaxHP(int reduce) {
    eng::Log::Info("ReduceMaxHP:" + std::to_string(reduce));
    PlayerMaxHP -= reduce;
    if (PlayerMaxHP < PlayerCurrHP) PlayerCurrHP = PlayerMaxHP;
    PropChanged();
}

// Collected in the run's own counter; the profile's balance is not touched.
void GameSessionData::AddSoulOrbs(int so) {
    PersistenceHooks::Sound("CoinSounds/GetSoulOrbs");
    SoulOrbsTemp += so;
}

// Returns the balance in both cases, so under the option that forbids money the caller sees an
// unchanged amount. That path returns early and leaves the events and the run statistics alone.
int GameSessionData::AddMoney(int add, const std::string& moneySource) {
    if (std::find(ChaosOptions.begin(), ChaosOptions.end(), "chaos_fixedMoneyStart") != ChaosOptions.end()) {
        eng::Log::Info("加钱失败，混乱禁钱");
        PersistenceHooks::Sound("CoinSounds/GetNoMoney");
        return Money;
    }
    Money += add;
    EventManager::TriggerEvent("MoneyChanged");
    PropChanged();
    PersistenceHooks::Sound(add < kManyMoney ? "CoinSounds/GetMoney" : "CoinSounds/GetMoneyMany");
    // Counts gains only and is not lowered by CostMoney, so it can be far above the balance.
    InSessStat.TotalMoneyGet = eng::AddSaturated(InSessStat.TotalMoneyGet, add);
    InSessStat.AddMoneySource(add, moneySource);
    if (Money >= kRichMoney)
        if (AchievementMgr* ach = PersistenceHooks::AchGLB()) ach->UnlockAchievement("ACH_RICH");
    return Money;
}

// A cost of 0 succeeds and still raises the events, but without the purchase sound. A refused
// purchase changes nothing and raises nothing.
bool GameSessionData::CostMoney(int cost) {
    if (Money < cost) return false;
    Money -= cost;
    EventManager::TriggerEvent("MoneyChanged");
    PropChanged();
    if (cost > 0) PersistenceHooks::Sound("UI/Shop/Purchase");
    return true;
}

// The amount before the gain is kept because the progress display is given both ends, for example
// from 3 to 5, along with the amount needed.
void GameSessionData::AddLAFrags(int frags) {
    const int from = LAFragAmount;
    LAFragAmount += frags;
    PersistenceHooks::Sound("CoinSounds/GetLAFrag");
    EventManager::TriggerEvent("LAFragChanged");
    PropChanged();
    if (PersistenceHooks::ShowLAFragProgress)
        PersistenceHooks::ShowLAFragProgress(from, LAFragAmount, GetLAFragSyntheticNeedAmt());
}

// Unlike CostMoney it does not refuse: a cost above the amount held leaves 0. The caller has to
// compare the price first.
void GameSessionData::CostLAFrag(int cost) {
    LAFragAmount = std::max(LAFragAmount - cost, 0);
    EventManager::TriggerEvent("LAFragChanged");
    PropChanged();
}

// Everything that can fail is tested before anything is paid: the formula table, the price, the
// pick list and the offer itself. Keep that order, so that each early return leaves fragments and
// level unchanged.
void GameSessionData::TryToSyntheticLAFrag() {
    if (!GameAPPGlobal::Conf_LAFragFormula) return;
    const int price = GetLAFragSyntheticNeedAmt();
    if (LAFragAmount < price) return;
    // The price buys a pick: with no pick list to show it in, nothing is spent.
    if (!PersistenceHooks::ShowLAAwardsToPick) {
        eng::Log::Warning("fragment synthesis: no artifact pick list to show; the fragments are kept");
        return;
    }
    auto offer = LegendArtifactProducer::ProduceFroLAFrag(2, nullptr);
    if (offer.empty()) {
        // Nothing to pick from: keep the fragments for a later try.
        eng::Log::Warning("fragment synthesis produced no artifact; the fragments are kept");
        return;
    }
    LAFragAmount -= price;
    // The next price is looked up at the raised level, while this payment uses the price read
    // before it.
    ++LAFragExchangeLevel;
    // The pick is delivered through a callback that may run after the inventory is gone. A weak
    // pointer does not keep the inventory alive, and a late pick is then simply dropped.
    std::weak_ptr<LegendArtifactInventory> inventory = LAInventory;
    PersistenceHooks::ShowLAAwardsToPick(offer, [inventory](std::shared_ptr<LegendArtifactDefine> picked) {
        if (auto inv = inventory.lock()) inv->AddLegendArtifactWithSound(std::move(picked));
    });
    EventManager::TriggerEvent("LAFragChanged");
    PropChanged();
    PersistenceHooks::Sound("UI/LA/LAFragOK");
}

// A formula counts as used by no longer being in the set; erasing one that is absent does nothing.
void GameSessionData::SetFormulaAsUsed(const std::string& f) { LAFormulaList.erase(f); }

// With saving on, the new count goes to the file at once, so a run resumed from it does not get
// the reset back. Only this key is refreshed, not the rest of the run state.
void GameSessionData::CostFightReset(bool withSaveInterrupt) {
    if (UsableResetAmt > 0) --UsableResetAmt;
    if (withSaveInterrupt) {
        Store::Save(K("UsableResetAmt"), UsableResetAmt);
        Store::SaveToFileNow();
    }
}

void GameSessionData::AddUsableCardLock() {
    if (UsableCardLockAmt < GetMaxLocks()) ++UsableCardLockAmt;
}

void GameSessionData::AddFightFinishCount() {
    InSessStat.FightCount = eng::AddSaturated(InSessStat.FightCount, 1);
    const int n = InSessStat.FightCount - cardLockFTCntStartAt;
    // Counting from 0, locks come after fights 3, 6 and 9. The test for at least 1 is needed
    // because 0 % 3 is also 0, and a freshly restarted count would otherwise earn a lock at once.
    if (n >= 1 && n % kFightsPerLock == 0) AddUsableCardLock();
}

void GameSessionData::CostCardLock(int amt) {
    if (amt < 1) return;
    // At the maximum no lock was being earned: the count restarts after the fight in progress.
    if (UsableCardLockAmt == GetMaxLocks()) cardLockFTCntStartAt = InSessStat.FightCount + 1;
    UsableCardLockAmt = std::max(UsableCardLockAmt - amt, 0);
}

// Stores a copy of the definition with its own countdown, so adding the same key twice gives two
// independent entries. An unknown key adds nothing.
void GameSessionData::AddFightEffect(const std::string& key, int countdown) {
    auto& conf = GameAPPGlobal::Conf_NextFightEffects;
    if (!conf) return;
    for (const auto& def : conf->NextFightEffectDefineList) {
        if (def.NameKey != key) continue;
        NextFightEffectsList.push_back({def, countdown});
        return;
    }
}

void GameSessionData::CountdownNextFightEffects() {
    // Runs from the back so that an erase does not shift entries still to be visited. The index is
    // compared before it is decremented, which ends the loop at 0 without the unsigned value
    // wrapping into use. An effect with countdown 1 goes at the first call, one with 2 at the
    // second.
    for (size_t i = NextFightEffectsList.size(); i-- > 0;)
        if (--NextFightEffectsList[i].Countdown < 1) NextFightEffectsList.erase(NextFightEffectsList.begin() + i);
}

// The run's statistics are kept in memory, apart from the profile's file. Talent levels must be
// loaded before this, because they decide the locks and resets.
void GameSessionData::InitOnNewSession() {
    StartTimeAt = PersistenceHooks::PlayClock();
    LastDialogPlayAt = eng::Time::unscaledTime();
    SessStat = std::make_shared<GameStatCollectorORV>();
    SessStat->io = std::make_shared<GameStatIOMemCache>();
    SessStat->io->Init();
    LAInventory = std::make_shared<LegendArtifactInventory>();
    ItemBackpack = std::make_shared<ItemV3Backpack>();
    // Starts with one lock, even when the talent allows more; the others are earned by fighting.
    if (GetMaxLocks() > 0) AddUsableCardLock();
    UsableResetAmt = 1;
    // The talent's value replaces the basic single reset and is not added to it.
    if (TalentTreeManager::HaveThisTalentUpgraded("talV3_resetFight"))
        UsableResetAmt = TalentTreeManager::GetEffectValOfCurrLevel("talV3_resetFight");
}

// The flag makes repeated calls harmless, so starting artifacts and items are not handed out
// twice. It is set last, so an exception on the way leaves the step open.
void GameSessionData::InitAfterPathMapOK() {
    if (hasInitAfterPathMapOK) return;
    InitInTutorial();
    hasInitAfterPathMapOK = true;
}

// CharactorNameKey must be set beforehand, since it selects the starting equipment. Calling this
// directly bypasses the once-only flag.
void GameSessionData::InitInTutorial() {
    if (!LAInventory) LAInventory = std::make_shared<LegendArtifactInventory>();
    if (!ItemBackpack) ItemBackpack = std::make_shared<ItemV3Backpack>();
    LAInventory->InitCharactorLA(CharactorNameKey);
    ItemBackpack->InitItemBackpack(CharactorNameKey);
}

// Each owner scope lives only as long as its block, so the braces end one owner before the next
// begins. SaveOwnKeys opens and closes its own in the same way.
void GameSessionData::SaveInterruptThings() const {
    SaveOwnKeys();
    if (CardBackpack) {
        Store::OwnerScope owner("the run deck");
        CardBackpack->SaveInterruptThings();
    }
    if (LAInventory) {
        Store::OwnerScope owner("the artifacts");
        LAInventory->SaveInterruptThings();
    }
    if (ItemBackpack) {
        Store::OwnerScope owner("the item slots");
        ItemBackpack->SaveInterruptThings();
    }
}

void GameSessionData::SaveOwnKeys() const {
    Store::OwnerScope owner("the run state");
    // Elapsed times are stored, not the start times, because a start time only means something on
    // the clock of the session that took it.
    Store::Save(K("Duration"), GetPlayDuration());
    Store::Save(K("DialogPlayInterval"), eng::Time::unscaledTime() - LastDialogPlayAt);
    Store::Save(K("OpenedSoulOrbCS"), OpenedSoulOrbCS);
    Store::Save(K("DifficultyV2Lv"), DifficultyV2Lv);
    Store::Save(K("ChaosOptions"), ChaosOptions);
    Store::Save(K("ItemUseCnt"), ItemUseCnt);
    Store::Save(K("LastMageOffensiveMode"), static_cast<int>(LastMageOffensiveMode));
    Store::Save(K("CharactorCategoryKey"), CharactorCategoryKey);
    Store::Save(K("CharactorNameKey"), CharactorNameKey);
    Store::Save(K("PlayerCurrHP"), PlayerCurrHP);
    Store::Save(K("PlayerMaxHP"), PlayerMaxHP);
    Store::Save(K("PlayerWalkStepPoint"), PlayerWalkStepPoint);
    Store::Save(K("PlayerMaxAP"), PlayerMaxAP);
    Store::Save(K("PlayerMaxSaveAP"), PlayerMaxSaveAP);
    Store::Save(K("StageHandCardSlotAmt"), StageHandCardSlotAmt);
    Store::Save(K("StageHandCardLockAmt"), StageHandCardLockAmt);
    Store::Save(K("SoulOrbsTemp"), SoulOrbsTemp);
    Store::Save(K("Money"), Money);
    Store::Save(K("LAFragAmount"), LAFragAmount);
    Store::Save(K("LAFragExchangeLevel"), LAFragExchangeLevel);
    Store::Save(K("LAFragRefreshLevel"), LAFragRefreshLevel);
    Store::Save(K("InterruptLAFragResults"), InterruptLAFragResults);
    Store::Save(K("InterruptLAChestResults"), InterruptLAChestResults);
    Store::Save(K("LAFormulaList"), LAFormulaList);
    Store::Save(K("ShopRefreshTimes"), ShopRefreshTimes);
    Store::Save(K("ShopCardRmvTimes"), ShopCardRmvTimes);
    Store::Save(K("UsableResetAmt"), UsableResetAmt);
    Store::Save(K("UsableCardLockAmt"), UsableCardLockAmt);
    Store::Save(K("cardLockFTCntStartAt"), cardLockFTCntStartAt);
    Store::Save(K("NextFightEffectsList"), NextFightEffectsList);
    Store::Save(K("InSessStat"), InSessStat);
    Store::Save(K("Chapter3BossName"), Chapter3BossName);
    Store::Save(K("Chapter3BossPreview"), Chapter3BossPreview);
}

// Walk and action points and hand slots a run can reach: a board is 8 cells wide.
static constexpr int kMaxSavedPoints = 99;

void GameSessionData::LoadInterruptThings() {
    // Moves the start back by the time already played: with 300 seconds saved and the clock at 20,
    // the start becomes -280, and at 30 the duration reads 310.
    StartTimeAt = PersistenceHooks::PlayClock() - Store::Load<float>(K("Duration"), 0.0f);
    LastDialogPlayAt = eng::Time::unscaledTime() - Store::Load<float>(K("DialogPlayInterval"), 0.0f);
    OpenedSoulOrbCS = Store::Load<bool>(K("OpenedSoulOrbCS"), false);
    DifficultyV2Lv = Store::Load<int>(K("DifficultyV2Lv"), 0);
    ChaosOptions = Store::Load<std::vector<std::string>>(K("ChaosOptions"), {});
    ItemUseCnt = Store::Load<int>(K("ItemUseCnt"), 0);
    const int mode = Store::Load<int>(K("LastMageOffensiveMode"), 0);
    // Any number other than GridTarget's becomes Projectile, so an unknown stored mode cannot
    // produce an invalid enum value.
    LastMageOffensiveMode = mode == static_cast<int>(EMode::GridTarget) ? EMode::GridTarget : EMode::Projectile;
    CharactorCategoryKey = Store::Load<std::string>(K("CharactorCategoryKey"), "");
    CharactorNameKey = Store::Load<std::string>(K("CharactorNameKey"), "");
    // Returns without raising, before HP and the three containers are touched. The caller can
    // recognise this from the empty keys, while an unplayable maximum HP below raises an
    // exception.
    if (CharactorCategoryKey.empty() || CharactorNameKey.empty()) {
        eng::Log::Error("中断存档错误，无法读取角色和职业");
        return;
    }
    PlayerCurrHP = Store::Load<int>(K("PlayerCurrHP"), 0);
    PlayerMaxHP = Store::Load<int>(K("PlayerMaxHP"), 0);
    if (!Store::MendRestoredHP(PlayerCurrHP, PlayerMaxHP))
        throw eng::SaveFileError("the saved maximum HP " + std::to_string(PlayerMaxHP) + " cannot be played");
    PlayerWalkStepPoint = Store::LoadIn(K("PlayerWalkStepPoint"), 0, 0, kMaxSavedPoints);
    PlayerMaxAP = Store::LoadIn(K("PlayerMaxAP"), 0, 0, kMaxSavedPoints);
    PlayerMaxSaveAP = Store::LoadIn(K("PlayerMaxSaveAP"), 0, 0, kMaxSavedPoints);
    StageHandCardSlotAmt = Store::LoadIn(K("StageHandCardSlotAmt"), 0, 0, kMaxSavedPoints);
    StageHandCardLockAmt = Store::LoadIn(K("StageHandCardLockAmt"), 0, 0, kMaxSavedPoints);
    SoulOrbsTemp = Store::Load<int>(K("SoulOrbsTemp"), 0);
    Money = Store::Load<int>(K("Money"), 0);
    LAFragAmount = Store::Load<int>(K("LAFragAmount"), 0);
    LAFragExchangeLevel = Store::Load<int>(K("LAFragExchangeLevel"), 0);
    LAFragRefreshLevel = Store::Load<int>(K("LAFragRefreshLevel"), 0);
    InterruptLAFragResults = Store::Load<std::vector<std::string>>(K("InterruptLAFragResults"), {});
    InterruptLAChestResults = Store::Load<std::vector<std::string>>(K("InterruptLAChestResults"), {});
    LAFormulaList = Store::Load<std::set<std::string>>(K("LAFormulaList"), {});
    ShopRefreshTimes = Store::Load<int>(K("ShopRefreshTimes"), 0);
    ShopCardRmvTimes = Store::Load<int>(K("ShopCardRmvTimes"), 0);
    UsableResetAmt = Store::Load<int>(K("UsableResetAmt"), 0);
    UsableCardLockAmt = Store::Load<int>(K("UsableCardLockAmt"), 0);
    cardLockFTCntStartAt = Store::Load<int>(K("cardLockFTCntStartAt"), 0);
    NextFightEffectsList = Store::Load<std::vector<NextFightEffectRuntime>>(K("NextFightEffectsList"), {});
    InSessStat = Store::Load<InSessStatistic>(K("InSessStat"), InSessStatistic{});
    Chapter3BossName = Store::Load<std::string>(K("Chapter3BossName"), "");
    Chapter3BossPreview = Store::Load<std::string>(K("Chapter3BossPreview"), "");

    // Fresh containers keep cards, artifacts and items of an earlier state from mixing with the
    // loaded ones. A pointer taken before the load still refers to the old objects.
    CardBackpack = std::make_shared<CardBackpackV3>();
    LAInventory = std::make_shared<LegendArtifactInventory>();
    ItemBackpack = std::make_shared<ItemV3Backpack>();
    CardBackpack->LoadInterruptThings();
    LAInventory->LoadInterruptThings();
    ItemBackpack->LoadInterruptThings();
}
