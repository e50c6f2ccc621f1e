/*
 * Shared helpers that find a card's first effect previews, read the state of the running fight,
 * turn parameter text into integers and put runtime additions on a preview. The card and stage
 * lookups answer null, false or a default when a link is missing, so callers test the result
 * instead of each step. Text parsing goes through ParseDecimal. SetKept and DropKept share a Kept
 * record, which the caller holds between calls so that a later refresh changes the same addition
 * instead of adding another.
 */
#include "game/cards/CardRefreshDealerUtil.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "game/cards/CardFightQueries.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RoundUtil.h"
#include "game/creatures/Creature.h"
#include "game/floor_things/OFTLightningSpirit.h"
#include "game/floor_things/OFTContainers.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/FightContext.h"
#include "game/map/Map64Ctrl.h"

namespace rfsh {

// Looks only at the first effect of the first trigger group; a preview on a later effect is not
// found. The pointer is not owned and lasts only as long as the card keeps that effect.
EffectsUtilToActor* FirstEffect(CardV3Define* card) {
    if (!card || card->TriggerAndRunList.empty() || !card->TriggerAndRunList[0]) return nullptr;
    const auto& effects = card->TriggerAndRunList[0]->EffectsToActor;
    return effects.empty() ? nullptr : effects[0].get();
}

// Points at the preview held by the effect, not at a copy, so additions made through it show on
// the card.
AttEffPreview* FirstAtt(CardV3Define* card) {
    EffectsUtilToActor* e = FirstEffect(card);
    return e && e->AttPreview ? &*e->AttPreview : nullptr;
}

ActorPropChangePreview* FirstProp(CardV3Define* card) {
    EffectsUtilToActor* e = FirstEffect(card);
    return e && e->PropChangePreview ? &*e->PropChangePreview : nullptr;
}

// Walks the chain itself because draw effects sit in EffectsToCardPlaying, which FirstEffect does
// not search.
DrawCardActPreview* FirstDraw(CardV3Define* card) {
    if (!card || card->TriggerAndRunList.empty() || !card->TriggerAndRunList[0]) return nullptr;
    const auto& effects = card->TriggerAndRunList[0]->EffectsToCardPlaying;
    if (effects.empty() || !effects[0] || !effects[0]->DrawCardAct) return nullptr;
    return &*effects[0]->DrawCardAct;
}

FightContext* Stage() { return FightContext::Current(); }

Player* StagePlayer() {
    FightContext* s = Stage();
    return s ? dynamic_cast<Player*>(s->PlayerThing()) : nullptr;
}

// False before the player stands on the stage as well as after the stage has ended.
bool InFight() {
    FightContext* s = Stage();
    return s && s->PlayerThing() && !s->HasStageEnd();
}

// Falls back to 1 both without a fight and in a fight that has no round number yet.
int RoundNum() {
    FightContext* s = Stage();
    return s ? s->RoundNum().value_or(1) : 1;
}

// Gives the player only when owner is the very one on the stage; another Player object, or null,
// gives null.
Player* AsStagePlayer(Creature* owner) {
    Player* p = StagePlayer();
    return p && static_cast<Creature*>(p) == owner ? p : nullptr;
}

// Without a starshield record the result is 0, not extra: a combo of 3 with extra 1 gives 4, no
// record with extra 1 gives 0.
int ComboPlus(Creature* owner, int extra) {
    auto* player = dynamic_cast<Player*>(owner);
    auto star = player ? CardFightQueries::Get().StarshieldOf(player) : std::nullopt;
    return star ? star->currCombo + extra : 0;
}

// Returns a plain pointer that does not keep the state alive, so it should be used at once and not
// stored.
HoldingState* ActState(Creature* owner, const char* key) {
    if (!owner || !owner->ActBuffDebuffHSMgr) return nullptr;
    return owner->ActBuffDebuffHSMgr->GetHSByKey(key).get();
}

int Fury(Creature* owner) {
    HoldingState* hs = ActState(owner, "hs_actBuff_anger");
    return hs ? hs->GetEffectValue() : 0;
}

// Whole-number division drops the fraction towards zero, so 7 by 2 gives 3 and -7 by 2 gives -3; a
// divisor of 0 gives 0.
int Div(int a, int n) { return n == 0 ? 0 : a / n; }

// Ties go to the even neighbour: 50 percent of 5 is 2.5 and gives 2, 50 percent of 7 is 3.5 and
// gives 4.
int RoundPercent(int x, int p) {
    const float v = static_cast<float>(x) * static_cast<float>(p) / 100.0f;
    return RoundUtil::HalfToEven(v);
}

// owner must not be null; unlike ActState, this does not test it.
int MissingPercent(Creature* owner) {
    // A creature with no HP to lose (a maximum of 0 or below) misses none of it.
    if (owner->GetHPMax() <= 0) return 0;
    // Rounded down, so a percent counts only once it is fully lost: a rate of 0.339 gives 33.
    const float pct = owner->GetHPLoseRate() * 100.0f;
    return static_cast<int>(std::floor(pct));
}

// Real and fake enemies are tested separately in each cell within radius 2, so a cell holding one
// of each adds two. Dead or hidden enemies and fakes being destroyed do not count.
int CountBeastsAround(Crdnt at) {
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!map) return 0;
    int n = 0;
    for (Crdnt c : GridMapUtils::GetAllGridsRadius(at, 2, true)) {
        if (Enemy* e = map->GetOnFloorThingTypeHere<Enemy>(c); e && !e->HasDead() && !e->IsHidingSomewhere) ++n;
        if (auto* f = map->GetOnFloorThingTypeHere<OFTC_FakeEnemy>(c); f && !f->IsDestroying()) ++n;
    }
    return n;
}

bool LightningSpiritOn(Crdnt at) {
    Map64Ctrl* map = FightContext::CurrentMap();
    return map && map->GetOnFloorThingTypeHere<OFTLightningSpirit>(at);
}

// Compares identity, not name: a clone of a listed card is not found.
bool IsCardIn(const CardV3Define* card, const std::vector<std::shared_ptr<CardV3Define>>& list) {
    for (const auto& c : list)
        if (c.get() == card) return true;
    return false;
}

namespace {

// Empty pieces are kept so that positions stay fixed: "3;;5" gives three parts, "3;" gives two,
// and an empty text gives one empty part.
std::vector<std::string> SplitKeepEmpty(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(';', start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

// The whole text must be one int once blanks and tabs are trimmed from its ends: "12a", a blank
// text and a number too large for int all give nothing.
std::optional<int> ParseDecimal(std::string s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return std::nullopt;
    s = s.substr(b, s.find_last_not_of(" \t") - b + 1);
    // from_chars does not accept a leading plus, so it is stepped over here. In "+-5" the plus is
    // left in place to make the parse fail, rather than reading -5.
    const char* first = s.data() + (s[0] == '+' && s.size() > 1 && s[1] != '-' ? 1 : 0);
    const char* last = s.data() + s.size();
    int v = 0;
    auto [ptr, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return v;
}

namespace {

void WarnNotInt(const char* member, const std::string& text) {
    eng::Log::Warning(std::string(member) + ": parameter text \"" + text +
                      "\" is not made of integers; kept as it was");
}

}  // namespace

// On failure v keeps its old value. An empty text fails silently, while other unreadable text is
// logged.
bool ReadOne(const std::string& text, const char* member, int& v) {
    if (text.empty()) return false;
    auto n = ParseDecimal(text);
    if (!n) {
        WarnNotInt(member, text);
        return false;
    }
    v = *n;
    return true;
}

// Only the first minParts pieces are parsed; further ones up to maxParts are allowed but not read.
// With limits 2 and 3, "4;6;x" gives 4 and 6, while "4" is refused without a warning.
bool ReadParts(const std::string& text, const char* member, size_t minParts, size_t maxParts, std::vector<int>& out) {
    if (text.empty()) return false;
    const auto parts = SplitKeepEmpty(text);
    if (parts.size() < minParts || parts.size() > maxParts) return false;
    std::vector<int> read;
    for (size_t i = 0; i < parts.size() && i < minParts; ++i) {
        auto n = ParseDecimal(parts[i]);
        if (!n) {
            WarnNotInt(member, text);
            return false;
        }
        read.push_back(*n);
    }
    // The numbers are gathered aside and handed over only when all have parsed, so a bad second
    // piece cannot leave out half changed.
    out = std::move(read);
    return true;
}

// An empty text counts as unreadable here, unlike in ReadOne. The caller keeps warned between
// calls, so repeated refreshes of the same bad text log it once.
int CardTextInt(const std::string& text, const char* member, bool& warned) {
    if (auto n = ParseDecimal(text)) return *n;
    if (!warned) eng::Log::Warning(std::string(member) + ": card parameter \"" + text + "\" is not an integer; 0 used");
    warned = true;
    return 0;
}

// Once a record is kept, only its number is replaced, and att and key are not looked at: 3 and
// then 5 leaves the record at 5, not 8. To move the addition to another preview, call DropKept
// first.
void SetKept(Kept<RuntimeAttEffAdditions>& k, AttEffPreview& att, const char* key, int v) {
    if (k.rec) {
        k.rec->DmgConstValAddition = v;
        return;
    }
    // The preview receives the same shared record that k holds, which is what lets later calls
    // write the number through k alone.
    k.rec = NewAddition(key, v);
    att.AddOrRefreshRuntimeAddtion(k.rec);
}

// The same scheme for property changes; the record is built in place because NewAddition makes
// only the attack kind.
void SetKept(Kept<RuntimePropChngAdditions>& k, ActorPropChangePreview& prop, const char* key, int v) {
    if (k.rec) {
        k.rec->ConstValAddition = v;
        return;
    }
    k.rec = std::make_shared<RuntimePropChngAdditions>();
    k.rec->SourceKey = key;
    k.rec->ConstValAddition = v;
    prop.AddOrRefreshRuntimeAddtion(k.rec);
}

// Removal goes by the record's SourceKey, so it has to come before the reset. With a null att the
// record is still let go, and the next SetKept adds a new one.
void DropKept(Kept<RuntimeAttEffAdditions>& k, AttEffPreview* att) {
    if (!k.rec) return;
    if (att) att->RemoveRuntimeAddition(k.rec->SourceKey);
    k.rec.reset();
}

std::shared_ptr<RuntimeAttEffAdditions> NewAddition(const char* key, int v) {
    auto rec = std::make_shared<RuntimeAttEffAdditions>();
    rec->SourceKey = key;
    rec->DmgConstValAddition = v;
    return rec;
}

// For additions that are not kept: the caller gets no record to change later, only the preview's
// own answer.
bool AddNew(AttEffPreview& att, const char* key, int v) { return att.AddOrRefreshRuntimeAddtion(NewAddition(key, v)); }

}  // namespace rfsh
