/*
 * Ends the dragon's regeneration in one effect and plays the knight's cry in the other. The cry
 * does its sound, head effect, camera shake and gas at once, then queues a wait whose end calls
 * RunEvnEffects. Creation and removal find the head effect by the same name, so the two strings
 * must stay equal.
 */
#include "game/logic_effects/LEA_DragonKnights.h"

#include "game/cards/CardV3Define.h"
#include "game/combatants/Boss_DragonKnights.h"
#include "game/creatures/ActorActHelper.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/fight/FightSP_BossDarkKnight.h"
#include "game/fight/StageCtrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/map/OnBodyDispEffMgr.h"

void LEA_BossDragonRegenOK::RunEffect() {
    if (auto* dragon = dynamic_cast<Boss_TheDragon*>(TargetC.Get())) dragon->RunOnRegenOK();
}

void CardPlayEXDlr_E_DDK_DarkHug::DealCardPlay(const std::shared_ptr<CardV3Define>&, Creature* owner) {
    if (!owner) return;
    MapFeedbackHooks::SharedSound("ActorSounds/DarkDragonKnight/ComeOut");
    if (owner->BodyDispEffMgr) owner->BodyDispEffMgr->CreateDispEffect("DDKHowl", EBodyPos::Head);
    ActorActHelper::ShakeMainCamera(0.8f, 0.2f, 30);
    if (StageCtrl* stage = StageCtrl::Current())
        if (auto* script = dynamic_cast<FightSP_BossDarkKnight*>(stage->SPCtrl.Get())) script->GatherBlackGasCircle();
    if (!owner->ActMgr) return;
    // The crier may be gone when the wait ends, so the callback keeps a Ref and tests it instead
    // of holding a raw pointer.
    eng::Ref<Creature> self(owner);
    owner->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(1.5f), owner, [self] {
        if (Creature* c = self.Get()) RunEvnEffects(c);
    });
}

void CardPlayEXDlr_E_DDK_DarkHug::RunEvnEffects(Creature* owner) {
    if (owner && owner->BodyDispEffMgr) owner->BodyDispEffMgr->DestroyDispEffectByName("DDKHowl");
}
