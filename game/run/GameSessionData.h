#pragma once
// The live state of one run: the character, HP, action and step points, hand size, money, the
// soul orbs earned so far, artifact fragments, the deck, artifacts and items, card locks and
// fight resets, effects waiting for the next fights, difficulty and chaos options, and the
// run's statistics. Saved under "Sess_" keys in the interrupted-run store.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/cards/CardBackpackV3.h"
#include "game/cards/MageOffensiveMode.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/persistence/InSessStatistic.h"
#include "game/run/NextFightEffectRuntime.h"

class LegendArtifactInventory;
class ItemV3Backpack;
class ChaosOption;

class GameSessionData {
public:
    static constexpr const char* ITRPT_SAVKEY = "Sess_";

    GameSessionData();
    virtual ~GameSessionData();

    float StartTimeAt = 0;
    float LastDialogPlayAt = 0;
    bool OpenedSoulOrbCS = false;
    int ItemUseCnt = 0;
    EMageOffensiveMode LastMageOffensiveMode = EMageOffensiveMode::Projectile;
    int DifficultyV2Lv = 0;
    std::vector<std::string> ChaosOptions;
    std::string CharactorCategoryKey;
    std::string CharactorNameKey;
    int PlayerCurrHP = 50;
    int PlayerMaxHP = 50;
    int PlayerWalkStepPoint = 3;
    int PlayerMaxAP = 3;
    int PlayerMaxSaveAP = 9;
    int StageHandCardSlotAmt = 3;
    int StageHandCardLockAmt = 0;
    int SoulOrbsTemp = 0;
    int Money = 0;
    std::shared_ptr<CardBackpackV3> CardBackpack;
    int LAFragAmount = 0;
    int LAFragExchangeLevel = 0;
    int LAFragRefreshLevel = 0;
    std::shared_ptr<LegendArtifactInventory> LAInventory;
    std::vector<std::string> InterruptLAFragResults;
    std::vector<std::string> InterruptLAChestResults;
    std::set<std::string> LAFormulaList;
    std::shared_ptr<ItemV3Backpack> ItemBackpack;
    int ShopRefreshTimes = 0;
    int ShopCardRmvTimes = 0;
    int UsableResetAmt = 1;
    int UsableCardLockAmt = 0;
    int cardLockFTCntStartAt = 0;
    std::vector<NextFightEffectRuntime> NextFightEffectsList;
    // The run upgrades' levels by key (SessionUpgradeMgr); none at a new run.
    std::map<std::string, int> SessUpgradeLevels;
    InSessStatistic InSessStat;
    std::string KilledByKey;
    std::string KilledBySprite;  // the resource path of its picture for the game-over screen
    std::shared_ptr<GameStatCollectorORV> SessStat;
    std::string Chapter3BossName;
    std::string Chapter3BossPreview;
    bool hasInitAfterPathMapOK = false;

    // Queries.
    float GetPlayDuration() const;
    bool IsEasyMode() const { return DifficultyV2Lv < 0; }
    // The option's definition while the run uses it, else null.
    const ChaosOption* GetUsingChaos(const std::string& key) const;
    bool IsWarrior() const { return CharactorCategoryKey == "Warrior"; }
    bool IsWizard() const { return CharactorCategoryKey == "Wizard"; }
    bool IsTrickster() const { return CharactorCategoryKey == "Trickster"; }
    bool WithStarshield() const;
    bool CanCostMoney(int cost) const { return Money >= cost; }
    int GetLAFragSyntheticNeedAmt() const;
    int GetLAFragRefreshNeedAmt() const;
    int GetMaxLocks() const;
    // Fights left until the next card lock; past 3 while the fight that restarted the count runs.
    int GetLeftFTCntGetLock() const;
    const NextFightEffectRuntime* GetNextFightEffectIfHad(const std::string& key) const;

    // HP; the percentages round up. Below 1 HP the game-over panel opens.
    void SetHP(int hp);
    void RegenHP(int regen, bool isPercent, bool withSound);
    // checkGameOver false leaves the game over to the fight (its player's death).
    void LoseHP(int lose, bool isPercent, bool withSound, bool checkGameOver = true);
    void AddMaxHP(int add, bool withCurrHP);
    void ReduceMaxHP(int reduce);

    void AddSoulOrbs(int so);
    // The money held afterwards; nothing is added while "chaos_fixedMoneyStart" is in force.
    int AddMoney(int add, const std::string& moneySource);
    bool CostMoney(int cost);
    void AddLAFrags(int frags);
    void CostLAFrag(int cost);
    // At the price: the fragments buy two artifacts to pick one from. A production that offers
    // nothing takes nothing.
    void TryToSyntheticLAFrag();
    void SetFormulaAsUsed(const std::string& f);

    void CostFightReset(bool withSaveInterrupt);
    void AddUsableCardLock();
    void AddFightFinishCount();
    void CostCardLock(int amt);
    void AddFightEffect(const std::string& key, int countdown);
    void CountdownNextFightEffects();

    void InitOnNewSession();
    void InitAfterCharactorSelected() {}
    void InitAfterPathMapOK();
    void InitAfterPathMapInterruptLoadOK() { hasInitAfterPathMapOK = true; }
    void InitInTutorial();
    // The "Sess_" keys, then the deck's, the artifacts' and the items' own keys.
    void SaveInterruptThings() const;
    // The character keys first: without them the error "中断存档错误，无法读取角色和职业" is logged
    // and nothing more is read. Then the other keys (a missing one reads as 0, empty or new) and
    // a new deck, inventory and backpack that each load their own keys.
    void LoadInterruptThings();
    // A partial write: the saved keys of these members of this run state (by their rows of the
    // run state's key list), into the cached copy; the caller stores. A member that has no key
    // writes nothing and logs an error.
    template <class... T>
    void SaveInterruptKeys(const T&... fields) const {
        (SaveInterruptKey(&fields), ...);
    }

private:
    void SaveInterruptKey(const void* field) const;
    static int PercentOf(int value, bool isPercent, int maxHP);
    void CheckGameOver() const;
};
