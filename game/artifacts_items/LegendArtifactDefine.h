#pragma once
// A legend artifact's definition: what it does at each trigger point of the game (a dealer class
// named by configuration, with its parameter record), an optional dealer living for one fight,
// the parameters other code reads when it tests for the artifact by key, and how it is produced
// and priced. The loader's assets are shared and never changed by a run; a run owns copies, and
// only a copy carries a running stage-long dealer (a copy never takes one along).
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/artifacts_items/LAEffectDealer.h"
#include "game/artifacts_items/LAStayDealer.h"
#include "game/core/CommClassWith3TypesParamConf.h"
#include "game/core/IWeight.h"
#include "game/core/KeyDescParam.h"
#include "game/core/Param3Types.h"

class LegendArtifactDefine : public IWeight {
public:
    enum class EDealerTriggerAt : int {
        GetMe = 0,
        StagePlayerStart = 1,
        CardPlay = 2,
        DamagePreview = 3,
        StageWin = 4,
        AfterPlayerRoundStep = 5,
        AfterCardPlay = 6,
        OnEveryPlayerTurnStart = 7,
        StageReady = 8,
        RemoveMe = 9,
        AfterCardRunEff = 10,
        OnHPReduce = 11,
        OnInterruptLoad = 12,
        AfterMageModeSwitch = 13,
        OnEnterCardPlayMode = 14,
        PlayerRefreshOnPlayStart = 15,
        PlayerFirstLanding = 16,
        PlayerJustEndMyTurn = 17,
        OnRoundCardDrawAnimEnd = 18,
        OnEnterCardDrawMode = 19,
        OnHPReduceNotSelf = 20,
        OnEnterCardPlayMode2 = 21,
        BeforeEveryPlayerTurnStart = 22,
        AfterRound1DrawCard = 23,
        APOverloadEveryOne = 24,
        ArmorBroken = 25,
        OnDrawSPCard = 26,
        OnHPReduceByEnemyAtt = 27,
    };
    static constexpr int kTriggerAtCount = 28;

    enum class EProducePool : int {
        Common = 0,
        CommonChap1 = 1,
        CommonChap2 = 2,
        CommonChap3 = 3,
        CommonChap4 = 4,
        JustInShop = 5,
        JustInShopChap1 = 6,
        JustInShopChap2 = 7,
        JustInShopChap3 = 8,
        JustInShopChap4 = 9,
        JustElite = 10,
        JustEliteChap1 = 11,
        JustEliteChap2 = 12,
        JustEliteChap3 = 13,
        JustEliteChap4 = 14,
        JustBoss = 15,
        JustBossChap1 = 16,
        JustBossChap2 = 17,
        JustBossChap3 = 18,
        JustBossChap4 = 19,
    };

    struct DealerDefineStruct {
        EDealerTriggerAt TriggerAt = EDealerTriggerAt::GetMe;
        CommClassWith3TypesParamConf Dealer;

        bool operator==(const DealerDefineStruct&) const = default;
    };

    // The running stage-long dealer of one owned copy. Copying its holder gives an empty slot:
    // the dealer belongs to the object it was made for.
    class StayDealerSlot {
    public:
        StayDealerSlot() = default;
        StayDealerSlot(const StayDealerSlot&) {}
        StayDealerSlot& operator=(const StayDealerSlot&) {
            dealer.reset();
            return *this;
        }
        LAStayDealer* Get() const { return dealer.get(); }
        LAStayDealer* operator->() const { return dealer.get(); }
        explicit operator bool() const { return dealer != nullptr; }
        void Set(std::unique_ptr<LAStayDealer> d) { dealer = std::move(d); }
        std::unique_ptr<LAStayDealer> Take() { return std::move(dealer); }
        void Clear() { dealer.reset(); }

    private:
        std::unique_ptr<LAStayDealer> dealer;
    };

    static constexpr int kBaseShopPrice = 168;
    static constexpr const char* kIconFolder = "Sprites/UI/LegendArtifact/";

    std::string DispName;
    std::string Key;
    std::vector<KeyDescParam> ExtraTips;
    std::vector<DealerDefineStruct> DealerList;
    CommClassWith3TypesParamConf DealerStayInStage;  // empty class name: none
    StayDealerSlot RuntimeStayDealerInStage;         // run time only
    Param3Types HoldingParam;
    EProducePool ProducePool = EProducePool::Common;
    int ProduceWeight = 1000;
    int OvPriceInShop = 0;  // carried, never read
    int FloatPriceInShop = 0;
    int PriceDisp = 0;
    std::vector<std::string> BlackList;
    std::vector<std::string> UpgradeFormulaList;
    bool IsHideInWiki = false;  // carried, never read

    int GetWeight() const override { return ProduceWeight; }

    // 168 moved by FloatPriceInShop percent (single precision, halves to even), never below 1.
    int GetPrice() const;
    void RefreshNameDisp();
    std::string GetIconPath() const { return kIconFolder + Key; }
    // The running stage-long dealer's tip, or empty.
    std::string GetTipTxt() const;

    // The dealer row of the first DealerList entry for that point; null when none.
    const CommClassWith3TypesParamConf* GetDealerConfByTriggerAt(EDealerTriggerAt triggerAt) const;

    // A fresh dealer of the row's class, made as a T and handed its own copy of the row's
    // parameters; nothing for no row, an empty class name, or a class that is not a T. Made for
    // the dealer kinds below (LAEffectDealer and its three kinds, LAStayDealer).
    template <class T>
    static std::unique_ptr<T> GetEffectDealer(const CommClassWith3TypesParamConf* dlrConf);

    std::unique_ptr<LAEffectDealer> GetDealerOnGet() const;
    std::unique_ptr<LAEffectDealer> GetDealerOnInterruptLoad() const;
    std::unique_ptr<LAEffectDealer> GetDealerOnRemove() const;
    std::unique_ptr<LAEffectDealer> GetDealerOnStagePlayerStart() const;
    std::unique_ptr<LAEffectOnCardPlay> GetDealerOnCardPlay() const;
    std::unique_ptr<LAEffectOnDamageFilter> GetDealerFilterDamagePreview() const;
    std::unique_ptr<LAEffectAfterCardPlay> GetLADealerAfterCardPlay() const;

    // Start of a fight: finishes and drops any earlier stage-long dealer, makes a fresh one from
    // DealerStayInStage owned by this definition, and Init()s it. Null when none is configured.
    LAStayDealer* InitAndGetStayDealerInStage();
    // End of a fight or removal: OnFinish() and drop the running stage-long dealer, if any.
    void FinishStayDealerInStage();
};

void from_json(const nlohmann::json& j, LegendArtifactDefine::DealerDefineStruct& c);
void from_json(const nlohmann::json& j, LegendArtifactDefine& c);
