/*
 * Supplies the steps that creature effects repeat: finding the stage, session and player, reading
 * integers from parameter text, and building effects to record on a creature. The readers log one
 * error line and answer nothing when the text is bad, so a caller has only to test the result.
 * StateEff, RegenEff and ForceDamageEff each fill one kind of preview, and Record wraps such an
 * effect and hands it to the target.
 */
#include "game/logic_effects/LEAShared.h"

#include "engine/render/Renderer.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/creatures/Creature.h"
#include "game/fight/StageCtrl.h"
#include "game/logic_effects/EffectParams.h"
#include "game/map/Map64Ctrl.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"

namespace lea {

StageCtrl* Stage() { return StageCtrl::Current(); }

// Asked of the wired queries, never of GamePlayCtrl::Instance(): that would make a game-wide
// controller where none runs (a fight alone), and its start-up takes over the stage.
GameSessionData* Session() { return GameCtrlQueries::Get().Session(); }

// Null without a stage, and also when the runtime player is unset or is of another type than
// Player.
Player* StagePlayer() {
    StageCtrl* s = Stage();
    return s ? dynamic_cast<Player*>(s->PlayerRuntime.Get()) : nullptr;
}

Creature* Alive(Creature* c) { return c && !c->IsDestroying() ? c : nullptr; }

std::optional<int> Int(const std::type_info& cls, const std::string& s) {
    auto v = EffectParams::ReadInt(s);
    if (!v) EffectParams::MalformedParam(cls, s);
    return v;
}

// Too few items is an error, but items past count are ignored: "3;4;9" with a count of 2 gives 3
// and 4.
std::optional<std::vector<int>> Ints(const std::type_info& cls, const std::string& s, size_t count) {
    auto items = EffectParams::SplitList(s);
    if (items.size() < count) {
        EffectParams::MalformedParam(cls, s);
        return std::nullopt;
    }
    std::vector<int> out;
    for (size_t i = 0; i < count; ++i) {
        auto v = EffectParams::ReadInt(items[i]);
        if (!v) {
            EffectParams::MalformedParam(cls, s);
            return std::nullopt;
        }
        out.push_back(*v);
    }
    return out;
}

// The results follow the order of `at`, not the list's positions: for "k;7;8" and {1, 2}, result 0
// is 7 and result 1 is 8. The text s serves only for the error line, so it should be the one the
// items were split from.
std::optional<std::vector<int>> IntsAt(const std::type_info& cls, const std::string& s,
                                       const std::vector<std::string>& items, std::initializer_list<size_t> at,
                                       size_t minItems) {
    std::vector<int> out;
    for (size_t i : at) {
        auto v = items.size() >= minItems && i < items.size() ? EffectParams::ReadInt(items[i]) : std::nullopt;
        if (!v) {
            EffectParams::MalformedParam(cls, s);
            return std::nullopt;
        }
        out.push_back(*v);
    }
    return out;
}

// Absent and unreadable differ: with "5;x", index 2 gives the default silently, while index 1 logs
// and gives nothing.
std::optional<int> OptionalInt(const std::type_info& cls, const std::string& whole,
                               const std::vector<std::string>& items, size_t i, int absent) {
    if (i >= items.size()) return absent;
    auto v = EffectParams::ReadInt(items[i]);
    if (!v) EffectParams::MalformedParam(cls, whole);
    return v;
}

void Record(Creature* on, OnFloorThing* executor, EEffectFrom from, std::shared_ptr<EffectsUtilToActor> eff,
            OnFloorThing* tagFrom) {
    if (!on) return;
    auto rec = CreatureToReceiveActEffect::CreateEmptyRec(executor);
    // The effect goes into the first group of the new record, so CreateEmptyRec has to supply that
    // group.
    auto& g = *rec->TriggerAndEffects.front();
    g.EffectFrom = from;
    g.EffList.push_back(std::move(eff));
    if (tagFrom) {
        // A tagging thing without a renderer or sprite still gives its name key below.
        if (tagFrom->SR && tagFrom->SR->sprite) rec->SpriteTag = tagFrom->SR->sprite->path();
        rec->KeyTag = tagFrom->NameKey;
    }
    on->RecordActEffToRcvThisFrame(rec);
}

std::shared_ptr<EffectsUtilToActor> StateEff(const std::string& key, int countdown, int value) {
    auto eff = std::make_shared<EffectsUtilToActor>();
    eff->BuffDebuffToHold = HoldingStatePreview{key, countdown, value};
    return eff;
}

std::shared_ptr<EffectsUtilToActor> RegenEff(EActorProp prop, int val) {
    auto eff = std::make_shared<EffectsUtilToActor>();
    ActorPropChangePreview regen;
    regen.ChangeType = EActorPropChangeType::Regeneration;
    regen.Prop = prop;
    regen.ConstVal = val;
    eff->PropChangePreview = regen;
    return eff;
}

std::shared_ptr<EffectsUtilToActor> ForceDamageEff(int dmg, EAttackAttribute attr) {
    auto eff = std::make_shared<EffectsUtilToActor>();
    AttEffPreview att;
    att.AttAttribute = attr;
    att.DamageConstVal = dmg;
    eff->AttPreview = att;
    return eff;
}

std::vector<Enemy*> EnemiesOnCellsAround(Crdnt centre, int r) {
    std::vector<Enemy*> out;
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!map) return out;
    // Holds one entry for each cell where the map finds an enemy; nothing here removes repeats.
    for (Crdnt c : GridMapUtils::GetAllGridsRadius(centre, r, true))
        if (Enemy* e = map->GetOnFloorThingTypeHere<Enemy>(c)) out.push_back(e);
    return out;
}

}  // namespace lea
