/*
 * Runs an enemy's decided action as a command: one moves it to a cell, the other plays a card one
 * or more times. Both hand their timed work to the owner's act manager and return, so the end is a
 * separate signal, SetEnd, which RunCMD gives itself only when a card cannot be started. A card
 * play goes from RunCMD through UseCard, which builds a preview and executes it, and the last use
 * marks the core act as done. The owner is looked up anew at each step, since it may be gone by
 * then.
 */
#include "game/combatants/AIActionCMD.h"

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/cards/CardPlayScreen.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/EnemyDisplays.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/map/MapFeedbackHooks.h"

AIActionCMD::AIActionCMD(Enemy* owner) : Owner(owner) {}

std::string AIActionCMD::OwnerText() const {
    Enemy* o = Owner.Get();
    return o ? o->gameObject()->name() + " (Enemy)" : std::string("(none)");
}

void AIActionCMD::RunCMD() { eng::Log::Info("【AI】【CMD】" + OwnerText() + " Run CMD " + ClassName()); }

void AIActionCMD::SetEnd() {
    eng::Log::Info("【AI】【CMD】" + OwnerText() + " End CMD " + ClassName());
    hasEnd = true;
}

void AIActionCMD_WalkStep::RunCMD() {
    AIActionCMD::RunCMD();
    Enemy* o = Owner.Get();
    if (!o || !o->ActMgr) return;
    AAMoveTo::ParamsDefine p;
    p.SRMoveAnimStyle = AAMoveTo::ESRMoveAnimStyle::ChessWalk;
    p.ToGoCrdnt = moveToCrdnt;
    p.MoveDuration = o->WalkTileDuration;
    p.ShouldCostStepPoint = true;
    p.ShouldFacingMoveDir = true;
    p.ShouldPlayBodyMoveSound = true;
    p.ShouldTakeSnapshotOnEnd = false;
    o->ActMgr->RegisterAndRun(std::make_shared<AAMoveTo>(p), o, nullptr);
}

void AIActionCMD_UseCard::SetParams(std::shared_ptr<CardV3Define> card, ::Crdnt stand, ::Crdnt place) {
    // UseCard refreshes the held card for its owner; the clone keeps that refresh off the card
    // passed in. A null card is stored as it is and makes RunCMD end at once.
    if (card && card->Base.UseAsCloneOne) card = std::make_shared<CardV3Define>(ObjectMaker::DeepClone(*card));
    toRunCard = std::move(card);
    checkStandPos = stand;
    placeAt = place;
}

void AIActionCMD_UseCard::RunCMD() {
    AIActionCMD::RunCMD();
    Enemy* o = Owner.Get();
    if (!o || !toRunCard || !(o->Crdnt == checkStandPos)) {
        SetEnd();
        return;
    }
    const int times = toRunCard->Base.ExecuteTimes;
    // An ExecuteTimes of 0 still means a single use; there is no count that plays nothing.
    if (times < 2) {
        UseCardAndSetHasRunCoreAct();
        return;
    }
    UseCard();
    if (!o->ActMgr) {
        // No act manager to time the later uses: the core act still counts as done.
        o->SetCoreActHasRunThisTurn();
        return;
    }
    // The command lives in the pump only until this frame ends; the waits keep it.
    auto self = std::static_pointer_cast<AIActionCMD_UseCard>(shared_from_this());
    // With ExecuteTimes 3 the first use has just run above, k = 2 waits 0.4 s and k = 3 waits 0.6
    // s; only k = 3 marks the core act.
    for (int k = 2; k <= times; ++k) {
        const bool last = k == times;
        o->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(0.2f * static_cast<float>(k)), o, [self, last] {
            if (last)
                self->UseCardAndSetHasRunCoreAct();
            else
                self->UseCard();
        });
    }
}

void AIActionCMD_UseCard::UseCard() {
    Enemy* o = Owner.Get();
    if (!o || !toRunCard) return;
    const std::string& key = toRunCard->Base.LocNameKey;
    eng::Log::Info("Enemy Use Card CMD, " + o->gameObject()->name() + ", " + key);
    // Tested again at each use, because the owner may have changed since the last one. Nothing has
    // been recorded or played yet when a use stops here.
    if (o->HasDead() || !o->CanDoCoreAct) return;
    if (o->IsHoldingActBuffDebuff("hs_actDebuff_noMove") && toRunCard->OvCardUsable.IsWithAnyMapMoveForSelf) return;

    CardV3Actuator::CardList cards{toRunCard};
    // The refresh comes before the tiles and the preview, which get the same card through the
    // list's shared pointer.
    toRunCard->DealOvCardRefresh(o);
    const bool attack = toRunCard->Base.MainType == ECardMainType::Attack;
    const int anger = o->AngerValue();
    CardV3Actuator::EffList extra;
    // Anger 3 on an attack adds one effect with 3 constant damage; anger 0 adds none.
    if (attack && key != "ec_ww_badCardBleed" && anger >= 1) {
        auto eff = std::make_shared<EffectsUtilToActor>();
        eff->AttPreview.emplace();
        eff->AttPreview->DamageConstVal = anger;
        extra.push_back(eff);
    }
    if (attack) {
        StageCtrl* stage = StageCtrl::Current();
        if (FTRoundCtrl* rounds = stage ? stage->RoundCtrl.Get() : nullptr) o->RoundThatAttRun.insert(rounds->RoundNum);
    }
    const auto tiles = CardV3Actuator::GetPlaceableHLTilesUtil(o, o->Crdnt, &cards, nullptr, nullptr);
    auto preview = CardV3Actuator::GetActReleasePreview(o, o->Crdnt, placeAt, &cards, &extra, tiles, nullptr, nullptr);
    // The copy has to be kept before the next line moves the preview away.
    o->lastReleasePosPreview = std::make_shared<ActReleasePosPreview>(preview);
    CardV3Actuator::ExecuteCards(std::move(preview));
    eng::Log::Info("Enemy " + o->gameObject()->name() + " 使用卡牌 " + key + " on " + AICellText(placeAt));

    const auto& av = toRunCard->Audiovisual;
    if (!av.SoundOnExe.empty()) MapFeedbackHooks::NewSound(av.SoundOnExe);
    if (!av.ExecutorPopTxtKeys.empty()) {
        const std::string& line = av.ExecutorPopTxtKeys[RandomUtil::RandomIdx(
            static_cast<int>(av.ExecutorPopTxtKeys.size()), false)];
        CardPlayScreen::Get().ShowTalkWord(o, eng::Localization::Translate(line), 2.2f);
    }
    for (const std::string& tip : av.TxtTipKeys)
        MapFeedbackHooks::TextTip(eng::Localization::Translate(tip), o->transform().position());
    // This is the anger read before the card ran, whatever the play has done to it since.
    o->angerBeforeUseCards = anger;
    o->TriggerForHSMgrs("AfterUseCards");
}

void AIActionCMD_UseCard::UseCardAndSetHasRunCoreAct() {
    UseCard();
    if (Enemy* o = Owner.Get()) o->SetCoreActHasRunThisTurn();
    eng::Log::Info("UseCardAndSetHasRunCoreAct");
}
