// Tile spread: the grid queues a request when a hit lands on black sand or water, and a moment
// later plays a spreading tile effect on every cell of the connected zone.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/cards/ActAnimEffectOnTile.h"
#include "game/cards/CardV3Define.h"
#include "game/core/PoolFactory.h"
#include "game/map/FightContext.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"

namespace {
// Every type other than Explosion falls through to the water floor, so a new spread type needs its
// own case here.
const char* FloorKeyOf(Map64Ctrl::ETileSpreadType t) {
    return t == Map64Ctrl::ETileSpreadType::Explosion ? "flr_blackSand" : "flr_water";
}

// The caller owns a fresh object on each call. ChainOf recognises a spread by the address of this
// object, so one must not be cached and reused between runs.
std::shared_ptr<TriggerAndEffectsOnActor> EnvAttack(EAttackAttribute att, int damage) {
    auto t = std::make_shared<TriggerAndEffectsOnActor>();
    t->EffectFrom = EEffectFrom::Env;
    auto e = std::make_shared<EffectsUtilToActor>();
    e->AttPreview.emplace();
    e->AttPreview->AttAttribute = att;
    e->AttPreview->DamageConstVal = damage;
    if (att == EAttackAttribute::Lightning) e->AttPreview->TagList.push_back(EAttackTag::LightningSpread);
    t->EffList.push_back(e);
    return t;
}
}  // namespace

// Finds the set of cells already reached by the spread that these effects came from, matching by
// pointer and not by content. Null means the request did not start from a live spread.
Map64Ctrl::SpreadChain Map64Ctrl::ChainOf(const EffectList& effects) {
    // Entries hold their effect weakly, so one whose effect has been released can no longer match
    // and is dropped here.
    spreadChains.erase(
        std::remove_if(spreadChains.begin(), spreadChains.end(), [](const auto& e) { return e.first.expired(); }),
        spreadChains.end());
    for (const auto& t : effects)
        for (const auto& [entry, chain] : spreadChains)
            if (t && entry.lock() == t) return chain;
    return nullptr;
}

void Map64Ctrl::RequestTileSpread(Crdnt checkCrdnt, ETileSpreadType spreadType, const EffectList& triggerAndEffects,
                                  const ActReleasePosPreview& releasePosPreview) {
    std::optional<std::string> firstKey;
    bool avoid = false;
    const auto& cards = releasePosPreview.ToRunCards;
    if (!cards.empty()) {
        if (cards.front()) firstKey = cards.front()->Base.LocNameKey;
        for (const auto& c : cards)
            if (c && c->Base.SpreadAvoidMultiSame) avoid = true;
    }
    CrdntOrderedSet noSpread;
    noSpread.Add(checkCrdnt);
    // EmptyPath slices are not counted as hit, so their cells remain open to the spread.
    for (const HighlightTileInfo& s : releasePosPreview.ReleasePosHLSlices)
        if (s.SliceName != "EmptyPath") noSpread.Add(s.Crdnt);

    CrdntOrderedSet zone = DetectSameFloorZone(checkCrdnt, FloorKeyOf(spreadType));
    if (zone.empty()) return;
    const bool allHit =
        std::all_of(zone.order.begin(), zone.order.end(), [&](Crdnt c) { return noSpread.Contains(c); });
    // With every zone cell already hit there is nothing to spread to, and this holds for
    // explosions too.
    if (allHit) return;
    // A spread's own tile effects asking again: only cells the chain has not reached yet count,
    // so a spread never feeds itself frame after frame.
    SpreadChain chain = ChainOf(triggerAndEffects);
    if (chain && std::all_of(zone.order.begin(), zone.order.end(), [&](Crdnt c) { return chain->count(c) > 0; }))
        return;

    auto rec = std::make_shared<TileSpreadRequestRec>();
    rec->SpreadType = spreadType;
    rec->FirstCardKey = firstKey;
    rec->OrgSpreadCrdnts = zone;
    rec->NoSpreadCrdnts = noSpread;
    rec->AvoidMultiSpreadSame = avoid;
    rec->RunCards = cards;
    rec->TriggerAndEffects = triggerAndEffects;
    rec->Chain = chain;
    const float now = eng::Time::time();
    if (avoid) {
        // Connected cells of one floor form one zone, so holding the new zone's first cell is
        // enough to recognise a request for the same zone.
        for (const auto& r : spreadReqList) {
            if (!r->OrgSpreadCrdnts.Contains(zone.order.front())) continue;
            // Lightning merges only under the same first card; another card leaves the loop and
            // queues its own request. Explosions merge whatever the card.
            if (spreadType == ETileSpreadType::Lightning && r->FirstCardKey != firstKey) break;
            for (Crdnt c : noSpread.order) r->NoSpreadCrdnts.Add(c);
            return;
        }
        // The delay lets later hits add their cells before the run, and the longer expiry absorbs
        // repeats after it. Queued at 10.00, a request runs from 10.05 and is dropped from 10.20,
        // so a matching hit at 10.12 starts no second spread.
        rec->RunAtTime = now + 0.05f;
        rec->ExpireAtTime = now + 0.2f;
    } else {
        rec->RunAtTime = rec->ExpireAtTime = now;
    }
    spreadReqList.push_back(rec);
}

void Map64Ctrl::DealTileSpreadInUpdate() {
    const float now = eng::Time::time();
    // A run may queue more requests; those wait for the next frame.
    const auto due = spreadReqList;
    for (const auto& r : due)
        if (r->RunAtTime <= now) r->RunMe(*this);
    // Going from the back keeps the indexes still to be visited valid after an erase.
    for (int i = static_cast<int>(spreadReqList.size()) - 1; i >= 0; --i)
        if (spreadReqList[static_cast<size_t>(i)]->ExpireAtTime <= now) spreadReqList.erase(spreadReqList.begin() + i);
}

void Map64Ctrl::TileSpreadRequestRec::RunMe(Map64Ctrl& map) {
    // A request can stay listed for several frames between its run and its expiry, and must play
    // only once.
    if (HasRun) return;
    HasRun = true;
    std::vector<Crdnt> cells;
    for (Crdnt c : OrgSpreadCrdnts.order) {
        // Lightning leaves out the cells already hit, while an explosion covers them again. In a
        // zone of 5 cells with 2 hit, lightning plays on 3 and an explosion on 5.
        if (SpreadType == ETileSpreadType::Lightning && NoSpreadCrdnts.Contains(c)) continue;
        if (Chain && Chain->count(c)) continue;
        cells.push_back(c);
    }
    if (cells.empty()) return;

    std::shared_ptr<TriggerAndEffectsOnActor> effect;
    const char* path = nullptr;
    if (SpreadType == ETileSpreadType::Explosion) {
        MapFeedbackHooks::NewSound("AttMoveSounds/Explosion");
        MapFeedbackHooks::Rumble("Stage_Explosion");
        effect = EnvAttack(EAttackAttribute::Force, 8);
        path = "Prefabs/ActionAnimEffectOnTile/BoomSpread";
    } else {
        // Lightning carries the summed damage of all triggering effects that have an attack
        // preview, whereas the explosion uses a fixed value.
        int damage = 0;
        for (const auto& t : TriggerAndEffects)
            if (t)
                for (const auto& e : t->EffList)
                    if (e && e->AttPreview) damage += e->AttPreview->GetRuntimeDamageConstVal();
        effect = EnvAttack(EAttackAttribute::Lightning, damage);
        path = "Prefabs/ActionAnimEffectOnTile/LightningArea";
    }
    // A follow-up spread writes into the same set as its source, so cells reached by either are
    // closed to both.
    SpreadChain chain = Chain ? Chain : std::make_shared<std::unordered_set<Crdnt>>();
    // The whole zone counts as reached, the cells the play hit included.
    for (Crdnt c : OrgSpreadCrdnts.order) chain->insert(c);
    // Registered before any tile starts, so that a request made from a tile's effect can already
    // find its chain.
    map.spreadChains.emplace_back(effect, chain);

    const EffectList effects{effect};
    FightContext* stage = FightContext::Current();
    eng::GameObject* parent = stage && stage->ActAnimEffectOnTileParent()
                                  ? stage->ActAnimEffectOnTileParent()
                                  : map.gameObject();
    for (Crdnt c : cells) {
        auto* tile = PoolFactory::Instance()->Spawn<ActAnimEffectOnTile>(path, parent);
        if (!tile) continue;
        tile->SetParams(nullptr, c, effects, ActReleasePosPreview{});
        tile->StartEffect();
    }
    // The count is of chosen cells, including those for which the pool returned no tile.
    eng::Log::Info(std::string(SpreadType == ETileSpreadType::Explosion ? "导爆传播个数：" : "导电传播个数：") +
                   std::to_string(cells.size()) + " " + FirstCardKey.value_or(""));
}
