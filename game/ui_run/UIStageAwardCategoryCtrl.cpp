/*
 * Turns the state of a won fight into award items. ShowCategories clears the container, reads
 * stage, session, profile and run through AwardRunAccess, lets the stage type decide which picks
 * are offered, then clones one template per award and hands it its content. Drawing happens here
 * or in the producers, while giving the reward is left to the item's click handler. Nothing is
 * stored in this class: what remains is read back from the container's children, so hiding an item
 * is what takes it off the list.
 */
#include "game/ui_run/UIStageAwardCategoryCtrl.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/artifacts_items/LegendArtifactConfLoader.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/artifacts_items/LegendArtifactProducer.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/RandomUtil.h"
#include "game/fight/StageCtrl.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/run/DifficultyV2Utils.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"
#include "game/ui_run/AwardRunAccess.h"
#include "game/ui_run/AwardItemDrops.h"
#include "game/ui_run/UIStageAwardCategoryItem.h"

namespace {
using EStageType = StageKinds::EStageType;
using Category = GameStatDefines::ECategory;

bool IsOneOf(const std::string& s, std::initializer_list<const char*> list) {
    for (const char* v : list)
        if (s == v) return true;
    return false;
}

void CountSeen(Category category, const std::string& key) {
    GameProfileData* profile = AwardRunAccess::Profile();
    if (profile && profile->ProfileStat) profile->ProfileStat->AddVisitedCount(category, key);
}

// A reversed range is read in order.
int DrawFragments(const StageCtrl& stage, const ConfStageFight& conf) {
    // The award types with fragments in their name use the richer-named range, the rest
    // NoneLA_LAFragAwardRng. Both ends can be drawn: (3, 1) is swapped to (1, 3) and gives 1, 2 or
    // 3.
    IntPair rng = IsOneOf(stage.AwardType, {"LAFrag", "CardLAFrag", "MoneyLAFrag"}) ? conf.LAFragAwardRng
                                                                                    : conf.NoneLA_LAFragAwardRng;
    if (rng.x > rng.y) {
        eng::Log::Warning("the fragment award range of " + conf.gameObject()->name() + " is reversed (" +
                          std::to_string(rng.x) + ", " + std::to_string(rng.y) + "); read in order");
        std::swap(rng.x, rng.y);
    }
    return RandomUtil::RangeInclude(rng.x, rng.y);
}

// Chapter 1's elite may offer "la_extraMoney" alone to a character with two finished runs.
bool ShouldSwapToExtraMoney(const GameSessionData& sess, const GameProfileData* profile) {
    if (AwardRunAccess::ChapterNo() != 1 || !profile || !profile->ProfileStat) return false;
    const auto& stat = *profile->ProfileStat;
    // The two counts are added, so one run under each flag passes and a single run does not.
    if (stat.GetCharactorWinOrLoseAmt(sess.CharactorNameKey, false) +
            stat.GetCharactorWinOrLoseAmt(sess.CharactorNameKey, true) <
        2)
        return false;
    if (sess.CardBackpack)
        for (const auto& card : sess.CardBackpack->allCards)
            if (card && (card->Base.LocNameKey == "spc_axeGold" || card->Base.LocNameKey == "spc_axeSilver"))
                return false;
    // Level 5 draws an index out of 5 and level 6 out of 4; index 0 alone goes on, which makes the
    // swap likelier from level 6. Ownership is tested after the draw, so an artifact already held
    // still uses up a draw.
    const int n = sess.DifficultyV2Lv <= 5 ? 5 : 4;
    if (RandomUtil::RandomIdx(n, false) != 0) return false;
    return !(sess.LAInventory && sess.LAInventory->HasThisLA("la_extraMoney"));
}
}  // namespace

// The copy is activated before it is returned, so an item's OnEnable has set its default label and
// icon before the caller fills in the content. The result is null when the template, the
// container, the copy or its component is missing, and callers must test it.
template <class T>
T* UIStageAwardCategoryCtrl::CreateItem(const eng::Ref<T>& tmpl) {
    if (!tmpl || !CategoryItemParent) {
        eng::Log::Warning("the award area has no template or container for an award item");
        return nullptr;
    }
    eng::GameObject* go = eng::GameObject::CloneInactive(tmpl->gameObject(), CategoryItemParent.Get());
    if (!go) return nullptr;
    go->SetActive(true);
    return go->GetComponent<T>();
}

int UIStageAwardCategoryCtrl::AwardsLeftCount() const {
    int n = 0;
    if (CategoryItemParent)
        for (auto& c : CategoryItemParent->children()) n += c->activeSelf() && !c->IsDestroying();
    return n;
}

std::vector<std::shared_ptr<CardV3Define>> UIStageAwardCategoryCtrl::GetAllCardsToPick() const {
    std::vector<std::shared_ptr<CardV3Define>> out;
    for (auto* pick : ItemsLeft<UIStageAwardCategoryItem_CardPick>())
        out.insert(out.end(), pick->Cards().begin(), pick->Cards().end());
    return out;
}

void UIStageAwardCategoryCtrl::ShowCategories() {
    if (CategoryItemParent)
        for (auto& c : CategoryItemParent->children()) {
            // Destroyed children stay in the container until the end of the frame. Hiding them
            // first keeps them out of AwardsLeftCount and ItemsLeft while the new items are added.
            c->SetActive(false);
            eng::Destroy(c.get());
        }
    StageCtrl* stage = AwardRunAccess::Stage();
    GameSessionData* sess = AwardRunAccess::Sess();
    GameProfileData* profile = AwardRunAccess::Profile();
    NormalModeCtrl* run = AwardRunAccess::Run();
    ConfStageFight* conf = stage ? stage->UsingFightConf.Get() : nullptr;

    // Fragments and money.
    if (!stage || !conf) {
        eng::Log::Warning(std::string("the fight-won awards open without a ") +
                          (stage ? "fight configuration" : "stage") + ": no fragment or money award");
    } else {
        // A range that includes 0 can draw no fragments, and then no item is made; money follows
        // the same rule.
        if (const int frags = DrawFragments(*stage, *conf); frags > 0)
            if (auto* item = CreateItem(CategoryLAFragTemplate)) item->SetAmount(frags);
        if (const int money = stage->GetTotalToGetMoney(); money > 0)
            if (auto* item = CreateItem(CategoryMoneyPickTemplate)) {
                item->SetToGetMoney(money);
                // The question button opens the money breakdown, which ShowMoneyAwardList refuses
                // on a boss stage, so the button is hidden there.
                item->ShowQuestionBtn(stage->StageType != EStageType::Boss);
            }
    }

    const std::string awardType = stage ? stage->AwardType : "";
    const bool cardAward = IsOneOf(awardType, {"Card", "CardLAFrag", "CardMoney"});
    const int cardCount = sess && sess->LAInventory && sess->LAInventory->HasThisLA("la_moreCardAwardOption") ? 4 : 3;
    // Without a stage the type falls back to Normal and the award type is empty, so no card,
    // artifact or soul-orb award follows; dropped items can still appear.
    const EStageType type = stage ? stage->StageType : EStageType::Normal;

    int soulOrbs = 0;
    bool bossPick = false, cardPick = false, eliteLA = false;
    if (type == EStageType::Boss) {
        soulOrbs = run && run->SoulOrbsProduceCtrl ? run->SoulOrbsProduceCtrl->GetProduceOfBoss() : 0;
        const int v = DifficultyV2Utils::GetSumIntByDiffLvInSess("dfv2_item_soulOrbsPrdcPrcnt");
        // A negative sum is the percentage that is kept, rounded down: 7 orbs at -50 become 7 * 50
        // / 100 = 3.5, so 3. Zero or a positive sum leaves the amount as produced.
        if (v < 0)
            soulOrbs = static_cast<int>(std::floor(static_cast<float>(soulOrbs) * static_cast<float>(-v) / 100.0f));
        // Boss and elite fights offer the card pick whatever the stage's award type says; that
        // type matters for the other fights alone.
        bossPick = cardPick = true;
    } else if (type == EStageType::Elite) {
        eliteLA = cardPick = true;
    } else {
        cardPick = cardAward;
    }

    if (eliteLA) {
        // The normal artifact is produced first and stays in the list if the swap is refused or
        // the loader has no definition of "la_extraMoney".
        LegendArtifactProducer::LAList list = LegendArtifactProducer::ProduceFromElite(1);
        if (sess && ShouldSwapToExtraMoney(*sess, profile)) {
            auto& loader = GameAPPGlobal::LegendArtifactLoader;
            if (auto extra = loader ? loader->GetDefine("la_extraMoney", true) : nullptr) list = {extra};
        }
        for (const auto& la : list) {
            if (!la) continue;
            if (auto* item = CreateItem(CagegoryLAPickTemplate)) item->SetLegendArtifact(la, {}, gameObject());
            CountSeen(Category::LA, la->Key);
        }
    }
    if (bossPick) {
        // The candidates share one item, because the player takes one of them through its list. An
        // empty result makes no item, so no award is left that cannot be taken.
        LegendArtifactProducer::LAList list = LegendArtifactProducer::ProduceFromBossToPick(3);
        if (!list.empty())
            if (auto* item = CreateItem(CagegoryLAPickNTemplate)) item->SetLAList(list);
        for (const auto& la : list)
            if (la) CountSeen(Category::LA, la->Key);
    }
    if (cardPick)
        if (auto* item = CreateItem(CategoryCardPickTemplate)) item->RunInitToPickCards(cardCount);
    for (const auto& it : AwardItemDrops::ProduceOnFightWin()) {
        if (!it) continue;
        if (auto* item = CreateItem(CagegoryItemPickTemplate)) item->SetItem(it, gameObject());
        CountSeen(Category::Item, it->Key);
    }
    if (soulOrbs > 0)
        if (auto* item = CreateItem(CategorySoulOrbsPickTemplate)) item->SetAmount(soulOrbs);
}
