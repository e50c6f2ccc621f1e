/*
 * Static helpers that keep no state of their own: they look up the stage, deck or run inventory
 * anew on each call, so no pointer is carried from one fight into the next. Whatever must last is
 * written to its owner, such as the player's extra draw, the deck's hand or the round tags in the
 * stage's Stat. The parsing helpers build on one another: ReadInts splits with Pieces and converts
 * with ToInt, and Threshold uses ToInt alone.
 */
#include "game/artifacts_items/LAEffectSteps.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/Player.h"
#include "game/core/GameAPPGlobal.h"
#include "game/creatures/EffectRecords.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/holding_states/HSDealerSteps.h"
#include "game/holding_states/HoldingStateMgr.h"

Player* LAEffectSteps::FightPlayer() {
    StageCtrl* stage = StageCtrl::Current();
    return stage ? dynamic_cast<Player*>(stage->PlayerRuntime.Get()) : nullptr;
}

int LAEffectSteps::Round() {
    StageCtrl* stage = StageCtrl::Current();
    return stage && stage->RoundCtrl ? stage->RoundCtrl->RoundNum : 0;
}

bool LAEffectSteps::InPlayerStep() {
    StageCtrl* stage = StageCtrl::Current();
    // The step is recognised by its name as text, so a renamed step makes this answer false
    // without any compile error.
    return stage && stage->RoundCtrl && stage->RoundCtrl->CurrentStepName() == "FTRoundStepPlayerStep";
}

const LAEffectSteps::CardList* LAEffectSteps::LastPlay() {
    Player* p = FightPlayer();
    // Points into the player's own list: it is good only while that player lives, and it shows
    // later changes to the list.
    return p ? &p->LastPlayedCards : nullptr;
}

std::optional<LAEffectSteps::CardList> LAEffectSteps::Selection() {
    if (!StageCtrl::Current()) return std::nullopt;
    return FightDeck::CurrentSelection();
}

LAEffectSteps::CardList LAEffectSteps::Hand() { return StageCtrl::Current() ? FightDeck::CurrentHand() : CardList{}; }

int LAEffectSteps::CardAmountSum(const CardList& cards) {
    int sum = 0;
    for (const CardPtr& c : cards)
        if (c) sum += c->Base.CardAsAmt;
    return sum;
}

int LAEffectSteps::CountAttackModels(const CardList& cards) {
    int n = 0;
    // The bool adds as 0 or 1, and a null entry adds 0 because && stops before the call.
    for (const CardPtr& c : cards) n += c && c->IsAttMdlCard();
    return n;
}

void LAEffectSteps::ExtraDraw(int n) {
    // Adds to what is already booked, so callers stack: 1 booked and n of 2 make 3.
    if (Player* p = FightPlayer()) p->SetExtraToDrawCardAmt(p->ExtraToDrawCardAmt() + n);
}

int LAEffectSteps::DrawNow(int n, std::function<void()> endDo) {
    FightDeck* deck = StageCtrl::Current() ? FightDeck::Current() : nullptr;
    if (!deck || n <= 0) return 0;
    CardList cards = deck->DrawCardFromToDrawList(n);
    // Counted here because the list is moved away below.
    const int drawn = static_cast<int>(cards.size());
    if (!endDo) endDo = [] { FightDeck::NotifyView(&FightDeck::View::OnDrawCardAnimEnd); };
    deck->InsertCardsToHand(std::move(cards), std::move(endDo));
    return drawn;
}

bool LAEffectSteps::GiveCard(const std::string& key) {
    FightDeck* deck = StageCtrl::Current() ? FightDeck::Current() : nullptr;
    if (!deck || !GameAPPGlobal::CardV3Loader) return false;
    CardPtr card;
    // Catches the missing key alone; other exceptions go on to the caller.
    try {
        card = GameAPPGlobal::CardV3Loader->GetCardDefineByKey(key, true);
    } catch (const CardKeyNotFoundError& e) {
        eng::Log::Warning(std::string("artifact dealer: card not in the card index, skipped: ") + e.what());
        return false;
    }
    if (!card) return false;
    deck->InsertCardsToHand({card}, [] { FightDeck::NotifyView(&FightDeck::View::OnDrawCardAnimEnd); });
    return true;
}

void LAEffectSteps::Rebind() { FightDeck::NotifyView(&FightDeck::View::BindAllCardsEvents); }

void LAEffectSteps::EndOwnDraw() { FightDeck::NotifyView(&FightDeck::View::SetCardAnimFinish); }

void LAEffectSteps::RecordOn(Creature* c, OnFloorThing* executor, EffPtr eff) {
    HSDealerSteps::Send(executor, c, EEffectFrom::LegendArtifact, std::move(eff));
}

bool LAEffectSteps::AddState(Creature* c, OnFloorThing* giver, const std::string& key, int effVal, int countdown) {
    HoldingStateMgr* mgr = c ? c->ActBuffDebuffHSMgr.get() : nullptr;
    if (!mgr || key.empty()) return false;
    // An unknown key is turned away here, before AddState sees it.
    if (!mgr->GetJustHSDefine(key)) {
        eng::Log::Warning("artifact dealer: no holding state " + key + ", skipped");
        return false;
    }
    mgr->AddState(giver, key, effVal, countdown);
    return true;
}

bool LAEffectSteps::OncePerRound(const std::string& tag) {
    StageCtrl* stage = StageCtrl::Current();
    if (!stage) return false;
    const int round = Round();
    // The tags belong to the stage and not to an artifact, so two callers with the same tag share
    // one go per round.
    if (stage->Stat.IsTheRoundContainsTheTag(round, tag)) return false;
    stage->Stat.AddRoundTag(round, tag);
    return true;
}

bool LAEffectSteps::HasLA(const std::string& key) {
    LegendArtifactInventory* inv = LegendArtifactInventory::OfRun();
    return inv && inv->HasThisLA(key);
}

bool LAEffectSteps::HasFirstRoundBooster() { return HasLA("la_firstIsBetter") || HasLA("la_firstIsBetter2"); }

std::optional<std::vector<std::string>> LAEffectSteps::Pieces(const std::string& str, size_t n) {
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        // Empty pieces are kept: "a;;b" gives "a", "" and "b", and an empty text gives one empty
        // piece.
        const size_t at = str.find(';', from);
        out.push_back(str.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    // Surplus pieces are dropped: "1;2;3" with n of 2 gives "1" and "2".
    if (out.size() < n) return std::nullopt;
    out.resize(n);
    return out;
}

std::optional<int> LAEffectSteps::ToInt(const std::string& s) {
    int v = 0;
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, v);
    // from_chars takes a leading minus but no plus sign or blanks. "12a" stops before the end and
    // fails on ptr, while a number too large for int fails on ec.
    if (s.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

std::string LAEffectSteps::ReadInts(const std::string& str, std::initializer_list<int*> fields) {
    if (str.empty()) return {};
    const auto pieces = Pieces(str, fields.size());
    if (!pieces) return "Str \"" + str + "\" has fewer than " + std::to_string(fields.size()) + " ';' pieces";
    size_t i = 0;
    for (int* f : fields) {
        // The fields are written one at a time, so with "3;x" the first already holds 3 when the
        // error text comes back.
        const auto v = ToInt((*pieces)[i++]);
        if (!v) return "Str \"" + str + "\" holds a piece that is no number";
        *f = *v;
    }
    return {};
}

int LAEffectSteps::Threshold(const std::string& str, const char* cls) {
    if (str.empty()) return 2;
    const auto v = ToInt(str);
    if (!v) {
        eng::Log::Error(std::string(cls) + ": the threshold \"" + str + "\" is no number; 2 is used");
        return 2;
    }
    // Smaller numbers, negative ones included, are raised: "1" gives 2 and "5" stays 5.
    return std::max(*v, 2);
}
