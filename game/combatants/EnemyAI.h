#pragma once
// The card-choosing AI of an enemy. The enemy plays one card a turn from its own list; its plan
// is chosen ahead (DecideToRunCard) and shown above it. EnemyAISeqPickCard walks the list in
// sequence from a start set by its order (Original, Shuffle of the keys once per enemy object,
// IdxRandom), and on its first decision may align (AllSync) with or avoid (AllDiff) the plans of
// the enemies of the same kind made before it (EnemyInStageInitCoPlanConf).
//
// Promises:
// - An empty card list gives no plan and no look-ahead card; nothing indexes it or takes a
//   modulo by zero.
// - The co-plan searches make at most one pass over the list; when no card fits, the plain next
//   card stays.
// - The look-ahead (EstimateCardForNextTurn, ...NextNextTurn, EstimateNextKeyActCard) changes
//   nothing.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

class CardV3Define;
class Enemy;

class EnemyAI : public eng::Component {
public:
    using CardPtr = std::shared_ptr<CardV3Define>;
    enum class EMoveLocStyle { Warrior_CloseAtt = 0, Warrior_LongRng = 1, Assist_Global = 2 };
    friend constexpr int CgEnumCount(EMoveLocStyle) { return 3; }

    eng::Ref<Enemy> Owner;
    EMoveLocStyle DefualtMoveLocStyle = EMoveLocStyle::Warrior_CloseAtt;
    std::string ExtraMoveLocParam;
    bool TeammateBlockLongRng = false;
    bool hasDecidedFirstCard = false;

    // The creation hook.
    void Awake() override { OnCreate(); }
    virtual void OnCreate();
    virtual EMoveLocStyle GetMoveLocStyle() const { return DefualtMoveLocStyle; }
    virtual void DecideToRunCard() { hasDecidedFirstCard = true; }
    virtual CardPtr EstimateCardForNextTurn() const { return nullptr; }
    virtual CardPtr EstimateCardForNextNextTurn() const { return nullptr; }
    virtual CardPtr EstimateNextKeyActCard() const { return nullptr; }
    bool HasDecidedFirstCard() const { return hasDecidedFirstCard; }

    // A card that must be played from a chosen stand cell: an attack, a summon, a card with its
    // own place zone, or one its AI options mark.
    static bool IsKeyActCard(const CardPtr& card);
};

class EnemyAISeqPickCard : public EnemyAI {
public:
    enum class ECardSeqType { Original = 0, Shuffle = 1, IdxRandom = 2 };
    friend constexpr int CgEnumCount(ECardSeqType) { return 3; }

    ECardSeqType CardSeqType = ECardSeqType::Shuffle;
    // The planned card's index in the owner's runtimeAICards; -1 before the first decision.
    int ToRunIdx = -1;

    void OnCreate() override;
    void DecideToRunCard() override;
    CardPtr EstimateCardForNextTurn() const override;
    CardPtr EstimateCardForNextNextTurn() const override;
    CardPtr EstimateNextKeyActCard() const override;

    // -1 when the owner has no card.
    int GetNextIdx() const;
    int GetNextNIdx(int n) const;

private:
    const std::vector<CardPtr>* Cards() const;
    void ApplyFirstCoPlan();
};

struct EnemyInStageInitCoPlan {
    enum class ECoPlan { AllSync = 0, AllDiff = 1 };
    friend constexpr int CgEnumCount(ECoPlan) { return 2; }
    int AmtOrMoreInStage = 2;
    ECoPlan CoPlan = ECoPlan::AllSync;
};

class EnemyInStageInitCoPlanConf : public eng::Component {
public:
    std::vector<EnemyInStageInitCoPlan> CoPlanDetailList;

    // The entry for exactly amt enemies of the kind, else the last entry (scanning backwards)
    // for fewer; none for one enemy or an empty list.
    const EnemyInStageInitCoPlan* GetCoPlanByAmtInStage(int amt) const;
};

void from_json(const nlohmann::json& j, EnemyInStageInitCoPlan& c);
