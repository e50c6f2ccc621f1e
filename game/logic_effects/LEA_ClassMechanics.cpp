/*
 * Passes effects on to the player's class controllers: star combo for one class, compass for the
 * other. Nearly all of them find the controller and make one call on it. The redirect works over
 * time: it opens a direction picker and registers a hold on the target, and the picker's answer
 * ends the hold and turns the compass.
 */
#include "game/logic_effects/LEA_ClassMechanics.h"

#include "engine/core/Log.h"
#include "game/combatants/Player.h"
#include "game/combatants/StarshieldPlayerCtrl.h"
#include "game/combatants/TricksterPlayerCtrl.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/logic_effects/EffectsHand.h"
#include "game/logic_effects/LEAShared.h"

namespace {
// A target that is no player and a player without this controller both give null, so callers test
// one pointer.
StarshieldPlayerCtrl* TargetStarshield(Creature* target) {
    auto* p = dynamic_cast<Player*>(target);
    return p ? p->StarshieldCtrl : nullptr;
}

// A hold that an answer before its first frame still ends: the act manager would start it anew.
class RedirectHold : public AAJustHold {
public:
    bool endAtStart = false;
    void RunAct() override {
        // The base start runs first, so EndRun meets an act that has already begun.
        AAJustHold::RunAct();
        if (endAtStart) EndRun();
    }
};

TricksterPlayerCtrl* StageTrickster() {
    Player* p = lea::StagePlayer();
    return p ? p->TricksterCtrl : nullptr;
}
}  // namespace

void LEA_AddStarCombo::RunEffect() {
    if (StarshieldPlayerCtrl* star = TargetStarshield(TargetC.Get())) star->AddCombo();
}

void LEA_CostStarCombo::RunEffect() {
    if (malformed) return;
    StarshieldPlayerCtrl* star = TargetStarshield(TargetC.Get());
    if (star && star->CurrCombo() > 0) star->ReduceNCombo(value);
}

void LEA_StarComboMax::RunEffect() {
    // The target must be the stage's player himself; for any other creature nothing is filled.
    Player* p = lea::StagePlayer();
    if (p && p == TargetC.Get() && p->StarshieldCtrl) p->StarshieldCtrl->FillMaxCombo();
}

void LEA_DoubleLuopan::RunEffect() {
    if (TricksterPlayerCtrl* t = StageTrickster())
        for (const auto& d : t->CurrFengshuiDealerList()) d->DoubleEffVal();
}

void LEA_LuopanRedirect::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    if (!t) return;
    // The picker holds a copy of this effect until it answers; the caller drops this one.
    auto self = std::make_shared<LEA_LuopanRedirect>(*this);
    auto hold = std::make_shared<RedirectHold>();
    // Stored before the picker opens, because the picker may answer inside the call. DealTheDir
    // then clears it, and the empty pointer tells the check below that no hold is needed.
    self->hold = hold;
    if (!EffectsHand::Get().ChooseDirection(t, [self](std::optional<EAxisDirection> dir) { self->DealTheDir(dir); })) {
        eng::Log::Warning("LEA_LuopanRedirect: no direction picker; the compass keeps its directions");
        return;
    }
    // Registered unless the picker already answered.
    if (self->hold && t->ActMgr) t->ActMgr->RegisterAndRun(hold, t, nullptr);
}

void LEA_LuopanRedirect::DealTheDir(std::optional<EAxisDirection> dir) {
    // Three cases: a hold that has not started is marked to end at its start, a running one is
    // ended now, and one that has already ended is left alone.
    if (auto* h = dynamic_cast<RedirectHold*>(hold.get())) {
        if (!h->HasRunOnce())
            h->endAtStart = true;
        else if (!h->HasEndRun())
            h->EndRun();
    }
    // Released before the direction is looked at, so closing the picker without a choice frees the
    // hold too.
    hold.reset();
    if (!dir) return;
    if (TricksterPlayerCtrl* t = StageTrickster()) t->ChangeDirection(*dir);
}

void LEA_RefreshLuopanCD::RunEffect() {
    if (TricksterPlayerCtrl* t = StageTrickster()) t->SetLuopanStateReady();
}
