/*
 * Rolls loot by weighted category and hands the result out at a thing on the grid. A roll settles
 * its resources, checks that each category can be served, and only then draws categories, each
 * adding to one shared ProduceResult. That result becomes cards, or money for the run plus drop
 * descriptions. The full card lists come from two file-wide caches that follow the loaded
 * behaviour-series configuration. The V3 part stands apart: it draws one category and previews its
 * money.
 */
#include "game/run/UtilProduceDealer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/behaviour_series/BSDefines.h"
#include "game/behaviour_series/PlayerBSCard.h"
#include "game/core/PoolItems.h"
#include "game/fight/StageCtrl.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/RandomUtil.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/map/OFTCanBeHit.h"
#include "game/map/StageGenRecords.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/panel/FloatingTips.h"
#include "game/ui_kit/UIGameCanvas.h"

std::vector<UtilProduceDealer::DropDesc> UtilProduceDealer::DealOFTDropResult(OFTCanBeHit* oft,
                                                                              const ProduceResult* ret) {
    std::vector<DropDesc> drops;
    if (!oft || !ret) return drops;
    // The run gets its money even when no canvas or game play panel is up; only the pop depends on
    // them.
    if (ret->Money > 0) {
        if (GameSessionData* sess = GameCtrlQueries::Get().Session()) sess->AddMoney(ret->Money, "OFT Drop");
        auto* canvas = UIGameCanvas::Existing();
        auto* panel = canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
        if (panel && panel->MoneyDropTipCtrl) panel->MoneyDropTipCtrl->ShowAtCrdnt(ret->Money, oft->Crdnt);
    }
    for (const std::string& key : ret->GetAllCardToGet())
        drops.push_back({key, oft->NameKey, oft->transform().position()});
    if (!drops.empty()) eng::Log::Info("OFT drop: " + std::to_string(drops.size()) + " card(s) described, none taken");
    return drops;
}

namespace {
// An absent list and an empty one count the same. Weights are not looked at, so a pool with only
// zero weights passes here and fails later in the draw.
bool HasEntries(const std::optional<std::vector<NameKeyThingConf>>& list) { return list && !list->empty(); }

// A key drawn by weight among the entries that pass; none without a candidate.
template <class Pass>
std::optional<std::string> DrawKey(const std::optional<std::vector<NameKeyThingConf>>& list, Pass pass) {
    if (!list) return std::nullopt;
    // Candidates and weights are filled in step, so the index drawn from the weights also picks
    // the candidate. The pointers refer into the caller's list, which must stay unchanged until
    // the key is copied out.
    std::vector<const NameKeyThingConf*> candidates;
    std::vector<int> weights;
    for (const NameKeyThingConf& e : *list)
        if (pass(e)) {
            candidates.push_back(&e);
            weights.push_back(e.Weight);
        }
    if (candidates.empty()) return std::nullopt;
    const int idx = RandomUtil::RandomIdxUseWeight(weights);
    if (idx < 0) return std::nullopt;
    return candidates[static_cast<size_t>(idx)]->NameKey;
}
}  // namespace

// The answer tells the caller whether to count the draw or drop the category. Results are added to
// what earlier draws left, so one category can come up several times.
bool UtilProduceDealer::RunPickThisCategory(EProduceCategory category, const UtilProduceResourceConf& res,
                                            ProduceResult& result) {
    auto into = [](std::vector<std::string>& list, const std::optional<std::string>& key) {
        if (!key) return false;
        list.push_back(*key);
        return true;
    };
    auto positive = [](const NameKeyThingConf& e) { return e.Weight > 0; };
    switch (category) {
        case EProduceCategory::Money:
            // Money adds up over draws: with a range of 1 to 2, two money draws give 2 to 4 in
            // total.
            result.Money += RandomUtil::RangeInclude(res.MoneyProduceRng);
            return true;
        case EProduceCategory::EQPCard:
            // An equipment key already in this result is no candidate, so a roll doesn't give the
            // same equipment twice. With two different keys in the pool, the third equipment draw
            // finds nothing and answers false. The other pools allow repeats.
            return into(result.EQPCardList, DrawKey(res.EQPCards, [&](const NameKeyThingConf& e) {
                            return e.Weight >= 1 && std::find(result.EQPCardList.begin(), result.EQPCardList.end(),
                                                              e.NameKey) == result.EQPCardList.end();
                        }));
        case EProduceCategory::NoneEQPCard:
            return into(result.NoneEQPCardList, DrawKey(res.NoneEQPCards, positive));
        case EProduceCategory::Enemy:
            return into(result.EnemyNameKeyList, DrawKey(res.Enemies, positive));
        case EProduceCategory::ExeCard:
            return into(result.ExeCardList, DrawKey(res.ExeCards, positive));
        default:
            return true;
    }
}

std::optional<ProduceResult> UtilProduceDealer::Produce(const std::vector<ProduceCategoryConf>* categories,
                                                        const ProduceCategoryProcModeConf* procModeConf,
                                                        const UtilProduceResourceConf* resourceConf) {
    if (!categories || categories->empty()) {
        eng::Log::Error("没有配置产出类型和权重错误！");
        return std::nullopt;
    }
    if (!procModeConf || !resourceConf) return std::nullopt;
    const UtilProduceResourceConf& res = *resourceConf;
    // The whole list is checked before the first draw, so one category without resources stops the
    // roll, however small its weight. The money check looks at the upper end only: 0 to 1 passes,
    // 0 to 0 does not.
    for (const ProduceCategoryConf& c : *categories) {
        const char* error = nullptr;
        if (c.Category == EProduceCategory::Money && res.MoneyProduceRng.y < 1) error = "配置有误，金额还是0";
        if (c.Category == EProduceCategory::EQPCard && !HasEntries(res.EQPCards)) error = "配置有误，装备卡没配";
        if (c.Category == EProduceCategory::NoneEQPCard && !HasEntries(res.NoneEQPCards)) error = "配置有误，非装备卡没配";
        if (c.Category == EProduceCategory::Enemy && !HasEntries(res.Enemies)) error = "配置有误，敌人池没配";
        if (c.Category == EProduceCategory::ExeCard && !HasEntries(res.ExeCards)) error = "配置有误，执行卡池没配";
        if (error) {
            eng::Log::Error(error);
            return std::nullopt;
        }
    }
    ProduceResult result;
    if (procModeConf->IsCategoryUnique) {
        // Static, so the warning comes once per program run, while each such roll still returns a
        // present but empty result.
        static bool warned = false;
        if (!warned) eng::Log::Warning("UtilProduceDealer: IsCategoryUnique has no rule; the roll gives nothing");
        warned = true;
        return result;
    }
    // A copy, since categories that run dry are erased from it and the configuration must stay as
    // it is for later rolls.
    std::vector<ProduceCategoryConf> remaining = *categories;
    const int n = RandomUtil::RangeInclude(procModeConf->CategoryPickTimesRng);
    // Only a successful pick raises made and a failed one shrinks remaining, so the loop must end.
    // Example: n is 3, with money and an equipment pool of one key. If equipment is drawn twice in
    // a row, the first draw adds the key, the second erases the category, and the two picks still
    // owed both go to money.
    for (int made = 0; made < n && !remaining.empty();) {
        std::vector<int> weights;
        for (const ProduceCategoryConf& c : remaining) weights.push_back(c.Weight);
        const int idx = RandomUtil::RandomIdxUseWeight(weights);
        if (idx < 0) break;
        if (RunPickThisCategory(remaining[static_cast<size_t>(idx)].Category, res, result))
            ++made;
        else
            remaining.erase(remaining.begin() + idx);
    }
    return result;
}

namespace {
template <class Rows>
void AddRows(std::vector<NameKeyThingConf>& out, const Rows& rows) {
    for (const auto& row : rows) out.push_back({row.CmtNameDesc, row.LocNameKey, row.DefaultGenWeight});
}

// A list built once per set of behaviour-series definitions: the cache is made again only when
// another configuration has been loaded in their place.
struct BSListCache {
    const void *att = nullptr, *mov = nullptr, *sup = nullptr;
    bool built = false;
    std::vector<NameKeyThingConf> list;

    template <class Build>
    const std::vector<NameKeyThingConf>& Get(Build build) {
        const void* a = GameAPPGlobal::Conf_AttBS.get();
        const void* m = GameAPPGlobal::Conf_MoveBS.get();
        const void* s = GameAPPGlobal::Conf_SupBS.get();
        // One changed definition set is enough to rebuild the whole list. It is cleared first
        // because the build functions only append.
        if (!built || a != att || m != mov || s != sup) {
            list.clear();
            build(list);
            att = a, mov = m, sup = s;
            built = true;
        }
        return list;
    }
};
BSListCache cachedAllEQPThings, cachedAllNoneEQPThings;
}  // namespace

// The cache hands out a reference and returning by value copies it, so a caller's changes leave
// the cache alone. A definition set that isn't loaded adds no rows.
std::vector<NameKeyThingConf> UtilProduceDealer::LoadAllEQPToNameKeyConfList() {
    return cachedAllEQPThings.Get([](std::vector<NameKeyThingConf>& list) {
        if (const auto& mov = GameAPPGlobal::Conf_MoveBS) AddRows(list, mov->MoveEQPDefines);
        if (const auto& att = GameAPPGlobal::Conf_AttBS) {
            AddRows(list, att->AttEQPDefines);
            AddRows(list, att->AttPrjtlEQPDefines);
        }
        if (const auto& sup = GameAPPGlobal::Conf_SupBS) AddRows(list, sup->SupEQPList);
    });
}

std::vector<NameKeyThingConf> UtilProduceDealer::LoadAllNoneEQPToNameKeyConfList() {
    return cachedAllNoneEQPThings.Get([](std::vector<NameKeyThingConf>& list) {
        if (const auto& mov = GameAPPGlobal::Conf_MoveBS) AddRows(list, mov->MoveBSDefines);
        if (const auto& att = GameAPPGlobal::Conf_AttBS) {
            AddRows(list, att->TargetPosAttDefines);
            AddRows(list, att->ProjectileAttDefines);
        }
        if (const auto& sup = GameAPPGlobal::Conf_SupBS) AddRows(list, sup->DefineList);
    });
}

std::optional<ProduceResult> UtilProduceDealer::Produce(
    const UtilProduceConfMB* confMB, const std::vector<const UtilProduceResourceConf*>* layeredOvrdResConfList) {
    if (!confMB) {
        eng::Log::Error("UtilProduceDealer::Produce: no loot configuration");
        return std::nullopt;
    }
    UtilProduceResourceConf start;
    // With an upper end of 2 the money check passes, so a money category can be served without any
    // layer naming a range.
    start.MoneyProduceRng = {1, 2};
    start.EQPCards = LoadAllEQPToNameKeyConfList();
    start.NoneEQPCards = LoadAllNoneEQPToNameKeyConfList();
    if (layeredOvrdResConfList)
        for (const UtilProduceResourceConf* layer : *layeredOvrdResConfList) start.SuperimposedByOtherOne(layer);
    start.SuperimposedByOtherOne(&confMB->OverrideResourceConf);
    const std::vector<ProduceCategoryConf> categories = confMB->ProduceCategoryDefines.GetCategoryConfList();
    return Produce(&categories, &confMB->CategoryProcModeConf, &start);
}

std::vector<std::shared_ptr<PlayerBSCard>> UtilProduceDealer::GetProducedPlayerCards(
    const UtilProduceConfMB* confMB, const std::vector<const UtilProduceResourceConf*>* layeredOvrdResConfList) {
    std::vector<std::shared_ptr<PlayerBSCard>> cards;
    const std::optional<ProduceResult> loot = Produce(confMB, layeredOvrdResConfList);
    if (!loot) return cards;
    // Only the two card lists are read. Money, enemy keys and executable cards from the same roll
    // don't reach the caller and aren't credited here.
    for (const auto* keys : {&loot->EQPCardList, &loot->NoneEQPCardList})
        for (const std::string& key : *keys)
            if (auto card = BSFactoryHelper::GenCardAuto(key)) cards.push_back(std::move(card));
    return cards;
}

// There is no start layer here: each category must find its pool in confMB's own resources, or the
// roll fails. A failed roll is passed on as null, which the hand-out answers with an empty list.
std::vector<UtilProduceDealer::DropDesc> UtilProduceDealer::DealEnemyDropProduce(OFTCanBeHit* oft,
                                                                                 const UtilProduceConfMB* confMB) {
    if (!oft || !confMB) return {};
    const std::vector<ProduceCategoryConf> categories = confMB->ProduceCategoryDefines.GetCategoryConfList();
    const std::optional<ProduceResult> ret =
        Produce(&categories, &confMB->CategoryProcModeConf, &confMB->OverrideResourceConf);
    return DealOFTDropResult(oft, ret ? &*ret : nullptr);
}

// ---- the third version: only its money preview is drawn ----

void UtilProduceDealerV3::ProduceMoneyOnTile(int /*amt*/, Crdnt /*at*/) {
    StageCtrl* stage = StageCtrl::Current();
    if (!stage || !stage->ActAnimEffectOnTileRuntimeParent) return;
    SpawnTimedEffect("Prefabs/OnMapAnimEffects/MoneyDrop", stage->ActAnimEffectOnTileRuntimeParent.Get());
}

UtilProduceDealerV3::ProducePreview& UtilProduceDealerV3::AddProductionToPreview(ProducePreview& preview,
                                                                              const UtilProduceCategoryConf& conf) {
    // Sets the amount rather than adding to it, so a second money entry on the same preview
    // replaces the first.
    if (conf.ProduceCategory == EProduceCategoryV3::Money) preview.MoneyToGet = RandomUtil::RangeInclude(conf.IntRng);
    return preview;
}

std::optional<UtilProduceDealerV3::ProducePreview> UtilProduceDealerV3::GetProducePreviewByCategoryConfs(
    const std::vector<UtilProduceCategoryConf>* list) {
    if (!list || list->empty()) return std::nullopt;
    std::vector<int> weights;
    for (const UtilProduceCategoryConf& c : *list) weights.push_back(c.GetWeight());
    // A list with entries gives a preview in any case: without a drawn index, or with a category
    // other than money, MoneyToGet stays 0.
    ProducePreview preview;
    const int idx = RandomUtil::RandomIdxUseWeight(weights);
    if (idx >= 0) AddProductionToPreview(preview, (*list)[static_cast<size_t>(idx)]);
    return preview;
}
