/*
 * Keeps the state of one run and the rules for changing it. Gains and costs go through methods
 * that change the number and, for most of them, fire events so that listeners can refresh. A run
 * begins either with InitOnNewSession followed by InitAfterPathMapOK, which fills the inventories
 * for the character, or with LoadInterruptThings, which restores a saved one. Saving and loading
 * share one table of keys, so a member with a row there is both written and read, while the deck,
 * artifacts and items handle their own keys.
 */
#include "game/run/GameSessionData.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/LAFragFormulaConfSO.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/artifacts_items/LegendArtifactProducer.h"
#include "game/combatants/MagePlayerCtrl.h"
#include "game/core/EventManager.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/RumbleMgr.h"
#include "game/core/SaveTable.h"
#include "game/persistence/AchievementMgr.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/persistence/GameStatIOMemCache.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/persistence/PersistenceScreens.h"
#include "game/core/AppFeedback.h"
#include "game/persistence/TalentTreeManager.h"
#include "game/run/ChaosDefinesSO.h"

namespace {

using Store = GameInterruptSaveLoad;
using EMode = MagePlayerCtrl::EMageOffensiveMode;

constexpr int kRichMoney = 888;
constexpr int kManyMoney = 50;
constexpr int kFightsPerLock = 3;

void PropChanged() { EventManager::TriggerEvent("PlayerPropChanged"); }

// The run state's saved keys, in the order written and read; the character keys come first, so
// a save without them stops the load there.
using RunStateTable = SaveTable<GameSessionData, GameInterruptSaveLoad>;

// Built on the first call and shared by all sessions afterwards. Rows name members, not objects,
// so one table serves every instance.
const RunStateTable& Table() {
    using S = GameSessionData;
    static const RunStateTable table = [] {
        RunStateTable t(S::ITRPT_SAVKEY);
        // The play time so far and the time since the last dialog, not the clocks themselves.
        t.Converted<float>(
            "Duration", &S::StartTimeAt, [](const S& s) { return s.GetPlayDuration(); },
            [](S& s, float played) { s.StartTimeAt = GameCtrlQueries::Get().PlayClock() - played; });
        // Saved at clock 500 with the last dialog at 460, this writes 40; loaded at clock 10 it
        // sets -30, so the interval is 40 again. Negative start values are therefore normal after
        // a load.
        t.Converted<float>(
            "DialogPlayInterval", &S::LastDialogPlayAt,
            [](const S& s) { return eng::Time::unscaledTime() - s.LastDialogPlayAt; },
            [](S& s, float since) { s.LastDialogPlayAt = eng::Time::unscaledTime() - since; });
        t.Field("OpenedSoulOrbCS", &S::OpenedSoulOrbCS);
        t.Field("DifficultyV2Lv", &S::DifficultyV2Lv);
        t.Field("ChaosOptions", &S::ChaosOptions);
        t.Field("ItemUseCnt", &S::ItemUseCnt);
        // Any number other than GridTarget's loads as Projectile, so a damaged save cannot produce
        // a mode outside the enum.
        t.Converted<int>(
            "LastMageOffensiveMode", &S::LastMageOffensiveMode,
            [](const S& s) { return static_cast<int>(s.LastMageOffensiveMode); },
            [](S& s, int mode) {
                s.LastMageOffensiveMode =
                    mode == static_cast<int>(EMode::GridTarget) ? EMode::GridTarget : EMode::Projectile;
            });
        t.Field("CharactorCategoryKey", &S::CharactorCategoryKey);
        // LoadInterruptThings splits the table right after this row. A row moved above it is read
        // before the character check, one below it only after the check has passed.
        t.Field("CharactorNameKey", &S::CharactorNameKey);
        t.Field("PlayerCurrHP", &S::PlayerCurrHP);
        t.Field("PlayerMaxHP", &S::PlayerMaxHP);
        t.Field("PlayerWalkStepPoint", &S::PlayerWalkStepPoint);
        t.Field("PlayerMaxAP", &S::PlayerMaxAP);
        t.Field("PlayerMaxSaveAP", &S::PlayerMaxSaveAP);
        t.Field("StageHandCardSlotAmt", &S::StageHandCardSlotAmt);
        t.Field("StageHandCardLockAmt", &S::StageHandCardLockAmt);
        t.Field("SoulOrbsTemp", &S::SoulOrbsTemp);
        t.Field("Money", &S::Money);
        t.Field("LAFragAmount", &S::LAFragAmount);
        t.Field("LAFragExchangeLevel", &S::LAFragExchangeLevel);
        t.Field("LAFragRefreshLevel", &S::LAFragRefreshLevel);
        t.Field("InterruptLAFragResults", &S::InterruptLAFragResults);
        t.Field("InterruptLAChestResults", &S::InterruptLAChestResults);
        t.Field("LAFormulaList", &S::LAFormulaList);
        t.Field("ShopRefreshTimes", &S::ShopRefreshTimes);
        t.Field("ShopCardRmvTimes", &S::ShopCardRmvTimes);
        t.Field("UsableResetAmt", &S::UsableResetAmt);
        t.Field("UsableCardLockAmt", &S::UsableCardLockAmt);
        t.Field("cardLockFTCntStartAt", &S::cardLockFTCntStartAt);
        t.Field("NextFightEffectsList", &S::NextFightEffectsList);
        t.Field("InSessStat", &S::InSessStat);
        t.Field("Chapter3BossName", &S::Chapter3BossName);
        t.Field("Chapter3BossPreview", &S::Chapter3BossPreview);
        t.Field("SessUpgradeLevels", &S::SessUpgradeLevels);
        // KilledByKey, KilledBySprite, SessStat and hasInitAfterPathMapOK have no row, so a save
        // does not carry them. A new member that must survive an interruption needs a row here.
        return t;
    }();
    return table;
}

}  // namespace

// The deck and the statistics exist from construction on, but LAInventory and ItemBackpack stay
// null until one of the Init methods or a load makes them.
GameSessionData::GameSessionData()
    : CardBackpack(std::make_shared<CardBackpackV3>()), SessStat(std::make_shared<GameStatCollectorORV>()) {}

GameSessionData::~GameSessionData() = default;

float GameSessionData::GetPlayDuration() const { return GameCtrlQueries::Get().PlayClock() - StartTimeAt; }

// Null has two causes: the run does not use the option, or the chaos definitions are not loaded.
// AddMoney searches ChaosOptions itself, so its ban does not depend on the definitions.
const ChaosOption* GameSessionData::GetUsingChaos(const std::string& key) const {
    if (std::find(ChaosOptions.begin(), ChaosOptions.end(), key) == ChaosOptions.end()) return nullptr;
    return GameAPPGlobal::Conf_Chaos ? GameAPPGlobal::Conf_Chaos->GetDefineByKey(key) : nullptr;
}

bool GameSessionData::WithStarshield() const {
    return CharactorNameKey == "Warrior_Defense" || CharactorNameKey == "Warrior_Vagrant";
}

// 0 stands for a missing formula configuration, not for a free exchange, which is why
// TryToSyntheticLAFrag tests the configuration before it uses the price.
int GameSessionData::GetLAFragSyntheticNeedAmt() const {
    auto& conf = GameAPPGlobal::Conf_LAFragFormula;
    return conf ? conf->GetSyntheticNeedAmt(LAFragExchangeLevel) : 0;
}

int GameSessionData::GetLAFragRefreshNeedAmt() const {
    auto& conf = GameAPPGlobal::Conf_LAFragFormula;
    return conf ? conf->GetRefreshLANeedAmt(LAFragRefreshLevel) : 0;
}

// Without the talent the maximum is 0, and AddUsableCardLock then never grants a lock.
int GameSessionData::GetMaxLocks() const {
    return TalentTreeManager::HaveThisTalentUpgraded("talV3_cardLock")
               ? TalentTreeManager::GetEffectValOfCurrLevel("talV3_cardLock")
               : 0;
}

// With the count started at 0, 4 finished fights leave 3 - 1 = 2. With a start of 5 at 4 finished
// fights the remainder is -1, which leaves 4.
int GameSessionData::GetLeftFTCntGetLock() const {
    // C++ keeps the remainder's sign with the dividend: a count restarted after the fight in
    // progress gives a negative remainder, so more than three fights are left.
    return kFightsPerLock - (InSessStat.FightCount - cardLockFTCntStartAt) % kFightsPerLock;
}

// The pointer goes into NextFightEffectsList, so do not keep it across AddFightEffect or
// CountdownNextFightEffects, which can move or erase entries. With duplicates the oldest entry is
// returned.
const NextFightEffectRuntime* GameSessionData::GetNextFightEffectIfHad(const std::string& key) const {
    for (const auto& e : NextFightEffectsList)
        if (e.NFEDefine.NameKey == key) return &e;
    return nullptr;
}

// The percentage is of the maximum HP, not the current: 15 percent of 50 is 7.5 and becomes 8.
int GameSessionData::PercentOf(int value, bool isPercent, int maxHP) {
    if (!isPercent) return value;
    // In single precision, as the amounts were tuned.
    return static_cast<int>(std::ceil(static_cast<float>(value) / 100.0f * static_cast<float>(maxHP)));
}

void GameSessionData::CheckGameOver() const {
    if (PlayerCurrHP < 1) PersistenceScreens::Get().OpenPanel("UIPanelGameOver");
}

// Capped at the maximum but not from below: 0 or less is stored as it is, and the check after the
// event opens the panel.
void GameSessionData::SetHP(int hp) {
    eng::Log::Info("SetHP:" + std::to_string(hp));
    PlayerCurrHP = std::min(hp, PlayerMaxHP);
    PropChanged();
    CheckGameOver();
}

void GameSessionData::RegenHP(int regen, bool isPercent, bool withSound) {
    eng::Log::Info("RegenHP:" + std::to_string(regen));
    PlayerCurrHP = std::min(PlayerMaxHP, PlayerCurrHP + PercentOf(regen, isPercent, PlayerMaxHP));
    PropChanged();
    if (withSound) AppFeedback::Get().PlaySound("SupMoveSounds/Healing");
}

// HP may drop below 0 here. Losing 25 percent of a maximum of 50 costs 13, so 20 HP become 7 and
// 10 HP become -3.
void GameSessionData::LoseHP(int lose, bool isPercent, bool withSound, bool checkGameOver) {
    eng::Log::Info("LoseHP:" + std::to_string(lose));
    PlayerCurrHP -= PercentOf(lose, isPercent, PlayerMaxHP);
    if (withSound) {
        AppFeedback::Get().PlaySound("AttHitSounds/MeleeHitBody");
        RumbleMgr::RunRumble("Player_BeHit_Normal");
    }
    PropChanged();
    if (checkGameOver) CheckGameOver();
}

void GameSessionData::AddMaxHP(int add, bool withCurrHP) {
    eng::Log::Info("AddMaxHP:" + std::to_string(add));
    // The maximum has to rise before RegenHP, which caps at it: 50 of 50 plus 10 becomes 60 of 60,
    // while healing first would be lost to the old cap.
    PlayerMaxHP += add;
    if (withCurrHP) RegenHP(add, false, true);
}

void GameSessionData::ReduceMaxHP(int reduce) {
    eng::Log::Info("ReduceMaxHP:" + std::to_string(reduce));
    PlayerMaxHP -= reduce;
    // Current HP is only cut to fit: reducing by 10 turns 50 of 50 into 40 of 40, but leaves 30 of
    // 50 at 30 of 40.
    if (PlayerMaxHP < PlayerCurrHP) PlayerCurrHP = PlayerMaxHP;
    PropChanged();
}

void GameSessionData::AddSoulOrbs(int so) {
    AppFeedback::Get().PlaySound("CoinSounds/GetSoulOrbs");
    SoulOrbsTemp += so;
}

int GameSessionData::AddMoney(int add, const std::string& moneySource) {
    // The ban returns before any total, source or event is touched, so a refused gain leaves no
    // trace in the statistics.
    if (std::find(ChaosOptions.begin(), ChaosOptions.end(), "chaos_fixedMoneyStart") != ChaosOptions.end()) {
        eng::Log::Info("加钱失败，混乱禁钱");
        AppFeedback::Get().PlaySound("CoinSounds/GetNoMoney");
        return Money;
    }
    Money += add;
    EventManager::TriggerEvent("MoneyChanged");
    PropChanged();
    // The sound goes by the size of this one gain: 49 plays the small one, 50 the large.
    AppFeedback::Get().PlaySound(add < kManyMoney ? "CoinSounds/GetMoney" : "CoinSounds/GetMoneyMany");
    InSessStat.TotalMoneyGet = eng::AddSaturated(InSessStat.TotalMoneyGet, add);
    InSessStat.AddMoneySource(add, moneySource);
    // The achievement looks at the money held after the gain, so many small gains can reach it
    // too.
    if (Money >= kRichMoney)
        if (AchievementMgr* ach = GameCtrlQueries::Get().AchGLB()) ach->UnlockAchievement("ACH_RICH");
    return Money;
}

// All or nothing: false means that nothing was taken. A cost of 0 succeeds and still fires the
// events, but makes no purchase sound.
bool GameSessionData::CostMoney(int cost) {
    if (Money < cost) return false;
    Money -= cost;
    EventManager::TriggerEvent("MoneyChanged");
    PropChanged();
    if (cost > 0) AppFeedback::Get().PlaySound("UI/Shop/Purchase");
    return true;
}

void GameSessionData::AddLAFrags(int frags) {
    const int from = LAFragAmount;
    LAFragAmount += frags;
    AppFeedback::Get().PlaySound("CoinSounds/GetLAFrag");
    EventManager::TriggerEvent("LAFragChanged");
    PropChanged();
    PersistenceScreens::Get().ShowLAFragProgress(from, LAFragAmount, GetLAFragSyntheticNeedAmt());
}

// Unlike CostMoney this never refuses: a cost of 5 with 3 fragments held leaves 0, so a caller
// that needs the full price has to check it first.
void GameSessionData::CostLAFrag(int cost) {
    LAFragAmount = std::max(LAFragAmount - cost, 0);
    EventManager::TriggerEvent("LAFragChanged");
    PropChanged();
}

void GameSessionData::TryToSyntheticLAFrag() {
    if (!GameAPPGlobal::Conf_LAFragFormula) return;
    const int price = GetLAFragSyntheticNeedAmt();
    if (LAFragAmount < price) return;
    // The price buys a pick: with no pick list to show it in, nothing is spent.
    if (!PersistenceScreens::Get().HasLAPickList()) {
        eng::Log::Warning("fragment synthesis: no artifact pick list to show; the fragments are kept");
        return;
    }
    auto offer = LegendArtifactProducer::ProduceFroLAFrag(2, nullptr);
    if (offer.empty()) {
        // Nothing to pick from: keep the fragments for a later try.
        eng::Log::Warning("fragment synthesis produced no artifact; the fragments are kept");
        return;
    }
    // The payment comes after every check that can give up. The price was read before the level
    // rises, so this exchange pays the old level's price and the next one is priced by the new
    // level.
    LAFragAmount -= price;
    ++LAFragExchangeLevel;
    // The pick comes later through a callback. A weak pointer keeps the list from holding the
    // inventory alive, and if the inventory is gone by then the pick is dropped.
    std::weak_ptr<LegendArtifactInventory> inventory = LAInventory;
    PersistenceScreens::Get().ShowLAAwardsToPick(offer, [inventory](std::shared_ptr<LegendArtifactDefine> picked) {
        if (auto inv = inventory.lock()) inv->AddLegendArtifactWithSound(std::move(picked));
    });
    EventManager::TriggerEvent("LAFragChanged");
    PropChanged();
    AppFeedback::Get().PlaySound("UI/LA/LAFragOK");
}

void GameSessionData::SetFormulaAsUsed(const std::string& f) { LAFormulaList.erase(f); }

void GameSessionData::CostFightReset(bool withSaveInterrupt) {
    if (UsableResetAmt > 0) --UsableResetAmt;
    if (withSaveInterrupt) {
        // The member itself has to be passed, because its row is found by its address; a local
        // copy would match no row. This updates the cached copy, and the next call writes the
        // file.
        SaveInterruptKeys(UsableResetAmt);
        Store::SaveToFileNow();
    }
}

void GameSessionData::AddUsableCardLock() {
    if (UsableCardLockAmt < GetMaxLocks()) ++UsableCardLockAmt;
}

void GameSessionData::AddFightFinishCount() {
    InSessStat.FightCount = eng::AddSaturated(InSessStat.FightCount, 1);
    const int n = InSessStat.FightCount - cardLockFTCntStartAt;
    // Started at 0, locks come at fights 3, 6 and 9. After a restart at 5, fight 5 gives n = 0,
    // whose remainder is 0 as well; n >= 1 keeps it from granting a lock, and the next comes at
    // fight 8.
    if (n >= 1 && n % kFightsPerLock == 0) AddUsableCardLock();
}

void GameSessionData::CostCardLock(int amt) {
    if (amt < 1) return;
    // At the maximum no lock was being earned: the count restarts after the fight in progress.
    if (UsableCardLockAmt == GetMaxLocks()) cardLockFTCntStartAt = InSessStat.FightCount + 1;
    UsableCardLockAmt = std::max(UsableCardLockAmt - amt, 0);
}

// An unknown key adds nothing. Adding the same key twice makes two entries, each with its own
// countdown.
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
    // Walking from the back keeps the indexes still to be visited valid when an entry is erased. A
    // countdown of 1 ends in this call, 2 lasts until the next.
    for (size_t i = NextFightEffectsList.size(); i-- > 0;)
        if (--NextFightEffectsList[i].Countdown < 1) NextFightEffectsList.erase(NextFightEffectsList.begin() + i);
}

// The inventories made here are not yet filled for the character; InitInTutorial does that. The
// talents set the starting locks and resets, so they have to be loaded by now.
void GameSessionData::InitOnNewSession() {
    StartTimeAt = GameCtrlQueries::Get().PlayClock();
    LastDialogPlayAt = eng::Time::unscaledTime();
    SessStat = std::make_shared<GameStatCollectorORV>();
    SessStat->io = std::make_shared<GameStatIOMemCache>();
    SessStat->io->Init();
    LAInventory = std::make_shared<LegendArtifactInventory>();
    ItemBackpack = std::make_shared<ItemV3Backpack>();
    if (GetMaxLocks() > 0) AddUsableCardLock();
    UsableResetAmt = 1;
    if (TalentTreeManager::HaveThisTalentUpgraded("talV3_resetFight"))
        UsableResetAmt = TalentTreeManager::GetEffectValOfCurrLevel("talV3_resetFight");
}

void GameSessionData::InitAfterPathMapOK() {
    // A second call does nothing. A restored run sets the flag through
    // InitAfterPathMapInterruptLoadOK, so the character's starting setup is not run over the
    // loaded artifacts and items.
    if (hasInitAfterPathMapOK) return;
    InitInTutorial();
    hasInitAfterPathMapOK = true;
}

void GameSessionData::InitInTutorial() {
    // Existing inventories are kept, so this works both after InitOnNewSession and when called by
    // itself.
    if (!LAInventory) LAInventory = std::make_shared<LegendArtifactInventory>();
    if (!ItemBackpack) ItemBackpack = std::make_shared<ItemV3Backpack>();
    LAInventory->InitCharactorLA(CharactorNameKey);
    ItemBackpack->InitItemBackpack(CharactorNameKey);
}

void GameSessionData::SaveInterruptThings() const {
    {
        // The braces end each owner scope before the next begins, so every part writes under its
        // own name.
        Store::OwnerScope owner("the run state");
        Table().Save(*this);
    }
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

void GameSessionData::SaveInterruptKey(const void* field) const { Table().SaveField(*this, field); }

// Walk and action points and hand slots a run can reach: a board is 8 cells wide.
static constexpr int kMaxSavedPoints = 99;

void GameSessionData::LoadInterruptThings() {
    const RunStateTable& table = Table();
    const std::size_t character = table.IndexAfter("CharactorNameKey");
    table.Load(*this, 0, character);
    if (CharactorCategoryKey.empty() || CharactorNameKey.empty()) {
        // This failure only logs and returns, so a caller has to look at the character keys to
        // notice it; an unplayable maximum HP below throws instead.
        eng::Log::Error("中断存档错误，无法读取角色和职业");
        return;
    }
    table.Load(*this, character);
    if (!Store::MendRestoredHP(PlayerCurrHP, PlayerMaxHP))
        throw eng::SaveFileError("the saved maximum HP " + std::to_string(PlayerMaxHP) + " cannot be played");
    // Counts the fight loops over: outside what a run can reach, the default with one warning.
    const auto K = [](const char* name) { return std::string(ITRPT_SAVKEY) + name; };
    // The table has already read these five without a range, so the checked reads have to follow
    // it to replace its values. A saved 150 becomes 0, not 99.
    PlayerWalkStepPoint = Store::LoadIn(K("PlayerWalkStepPoint"), 0, 0, kMaxSavedPoints);
    PlayerMaxAP = Store::LoadIn(K("PlayerMaxAP"), 0, 0, kMaxSavedPoints);
    PlayerMaxSaveAP = Store::LoadIn(K("PlayerMaxSaveAP"), 0, 0, kMaxSavedPoints);
    StageHandCardSlotAmt = Store::LoadIn(K("StageHandCardSlotAmt"), 0, 0, kMaxSavedPoints);
    StageHandCardLockAmt = Store::LoadIn(K("StageHandCardLockAmt"), 0, 0, kMaxSavedPoints);

    // Fresh objects replace the old ones, so nothing held before the load mixes with the saved
    // contents, and pointers taken earlier no longer refer to this run's inventories.
    CardBackpack = std::make_shared<CardBackpackV3>();
    LAInventory = std::make_shared<LegendArtifactInventory>();
    ItemBackpack = std::make_shared<ItemV3Backpack>();
    CardBackpack->LoadInterruptThings();
    LAInventory->LoadInterruptThings();
    ItemBackpack->LoadInterruptThings();
}
