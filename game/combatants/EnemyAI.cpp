/*
 * Moves one cursor, ToRunIdx, round the owner's card list and puts the card under it into the
 * owner's ToRunCard. Creation fixes the starting point: it either draws an index or reorders the
 * owner's keys, which shows only in runtime cards built from those keys afterwards. Each decision
 * steps the cursor once, and the first may move it on to suit enemies of the same kind that have
 * already planned. The look-ahead methods work from the same cursor without storing anything.
 */
#include "game/combatants/EnemyAI.h"

#include <set>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/core/RandomUtil.h"
#include "game/fight/StageCtrl.h"

namespace {
const std::string& KeyOf(const EnemyAI::CardPtr& c) {
    static const std::string none;
    return c ? c->Base.LocNameKey : none;
}
const char* CoPlanName(EnemyInStageInitCoPlan::ECoPlan p) {
    return p == EnemyInStageInitCoPlan::ECoPlan::AllDiff ? "AllDiff" : "AllSync";
}
}  // namespace

CG_RECORD_READ(EnemyInStageInitCoPlan, AmtOrMoreInStage, CoPlan)

void EnemyAI::OnCreate() {
    if (!Owner) Owner = GetComponent<Enemy>();
}

bool EnemyAI::IsKeyActCard(const CardPtr& card) {
    if (!card) return false;
    if (card->Base.MainType == ECardMainType::Attack || card->Base.MainType == ECardMainType::Summon) return true;
    if (card->OvActContainerAndZones.IsOverridePlaceZone) return true;
    return card->AIOptions.IsKeyCardForAI;
}

// ---- sequence ----

void EnemyAISeqPickCard::OnCreate() {
    EnemyAI::OnCreate();
    if (!Owner) return;
    switch (CardSeqType) {
    case ECardSeqType::IdxRandom:
        // The drawn index is not the first card played, since DecideToRunCard steps before it
        // reads: a draw of 2 with three cards starts at card 0.
        if (!Owner->CardKeysForAI.empty())
            ToRunIdx = RandomUtil::RandomIdx(static_cast<int>(Owner->CardKeysForAI.size()) - 1, true);
        break;
    case ECardSeqType::Shuffle: RandomUtil::Shuffle(Owner->CardKeysForAI); break;
    case ECardSeqType::Original: break;
    }
}

const std::vector<EnemyAI::CardPtr>* EnemyAISeqPickCard::Cards() const {
    return Owner ? &Owner->runtimeAICards : nullptr;
}

int EnemyAISeqPickCard::GetNextIdx() const {
    const auto* cards = Cards();
    if (!cards || cards->empty()) return -1;
    const int next = ToRunIdx + 1;
    return next > static_cast<int>(cards->size()) - 1 || next < 0 ? 0 : next;
}

int EnemyAISeqPickCard::GetNextNIdx(int n) const {
    const auto* cards = Cards();
    if (!cards || cards->empty()) return -1;
    const int count = static_cast<int>(cards->size());
    // In C++ the remainder of a negative number is negative, hence the second step: with three
    // cards, cursor 0 and n = -1 give -1, then 2.
    return ((ToRunIdx + n) % count + count) % count;
}

void EnemyAISeqPickCard::DecideToRunCard() {
    const auto* cards = Cards();
    if (!cards || cards->empty()) {
        // Nothing to choose from: no plan.
        if (Owner) Owner->ToRunCard = nullptr;
        hasDecidedFirstCard = true;
        return;
    }
    ToRunIdx = GetNextIdx();
    // Must come between the step and the read below: the co-plan search starts at the plain next
    // index and may move ToRunIdx.
    if (!hasDecidedFirstCard) ApplyFirstCoPlan();
    Owner->ToRunCard = (*cards)[ToRunIdx];
    if (Owner->ToRunCard) Owner->ToRunCard->DealBeforeUseCard();
    hasDecidedFirstCard = true;
}

void EnemyAISeqPickCard::ApplyFirstCoPlan() {
    auto* conf = GetComponent<EnemyInStageInitCoPlanConf>();
    StageCtrl* stage = StageCtrl::Current();
    if (!conf || !stage) return;
    // The caller has already ruled out a missing owner and an empty list, so Cards() is not null
    // and count is at least 1.
    const auto& cards = *Cards();
    const int count = static_cast<int>(cards.size());
    const std::vector<Enemy*> kind = stage->GetAllEnemyByKey(Owner->NameKey);
    const EnemyInStageInitCoPlan* plan = conf->GetCoPlanByAmtInStage(static_cast<int>(kind.size()));
    if (!plan) return;
    eng::Log::Info("[" + Owner->NameKey + "]同类协作计划：" + std::to_string(kind.size()) + ", " +
                   CoPlanName(plan->CoPlan));
    std::vector<Enemy*> planned;
    for (Enemy* e : kind)
        if (e && e != Owner.Get() && e->ToRunCard) planned.push_back(e);
    // One pass over the list at most; the plain next card stays when none fits.
    auto seek = [&](auto fits) {
        int idx = ToRunIdx;
        for (int tries = 0; tries < count; ++tries) {
            if (fits(KeyOf(cards[idx]))) {
                ToRunIdx = idx;
                return;
            }
            idx = idx + 1 > count - 1 ? 0 : idx + 1;
        }
    };
    if (plan->CoPlan == EnemyInStageInitCoPlan::ECoPlan::AllDiff) {
        std::set<std::string> taken;
        for (Enemy* e : planned) taken.insert(KeyOf(e->ToRunCard));
        // With as many distinct keys taken as there are cards, the search is skipped. Otherwise it
        // begins at the next card itself: for A, B, C with the cursor on B and B taken, it settles
        // on C.
        if (static_cast<int>(taken.size()) >= count) return;
        seek([&](const std::string& k) { return !taken.count(k); });
    } else {
        if (planned.empty()) return;
        // The one to follow is the last planned enemy in the stage's order, not the first.
        const std::string leader = KeyOf(planned.back()->ToRunCard);
        seek([&](const std::string& k) { return k == leader; });
    }
    eng::Log::Info("[" + Owner->gameObject()->name() + "] 意图为：" + KeyOf(cards[ToRunIdx]));
}

EnemyAI::CardPtr EnemyAISeqPickCard::EstimateCardForNextTurn() const {
    const int idx = GetNextIdx();
    return idx < 0 ? nullptr : (*Cards())[idx];
}

EnemyAI::CardPtr EnemyAISeqPickCard::EstimateCardForNextNextTurn() const {
    const int idx = GetNextNIdx(2);
    return idx < 0 ? nullptr : (*Cards())[idx];
}

EnemyAI::CardPtr EnemyAISeqPickCard::EstimateNextKeyActCard() const {
    const auto* cards = Cards();
    if (!cards || cards->empty()) return nullptr;
    // The range is ten steps, whatever the list's length: a short list is passed several times,
    // and a key card eleven places ahead is not found.
    for (int n = 1; n <= 10; ++n) {
        const CardPtr& card = (*cards)[GetNextNIdx(n)];
        if (!card) return nullptr;
        if (IsKeyActCard(card)) return card;
    }
    // Enemies without key cards are normal content.
    eng::Log::Warning("找求不到关键卡啊");
    return nullptr;
}

// ---- co-plans ----

const EnemyInStageInitCoPlan* EnemyInStageInitCoPlanConf::GetCoPlanByAmtInStage(int amt) const {
    if (amt <= 1 || CoPlanDetailList.empty()) return nullptr;
    for (const auto& p : CoPlanDetailList)
        if (p.AmtOrMoreInStage == amt) return &p;
    // List order decides, not the largest amount: for 5 enemies, entries 2, 4 give the entry for
    // 4, but entries 4, 2 give the entry for 2.
    for (auto it = CoPlanDetailList.rbegin(); it != CoPlanDetailList.rend(); ++it)
        if (it->AmtOrMoreInStage < amt) return &*it;
    return nullptr;
}
