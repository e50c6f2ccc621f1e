/*
 * Counts a thing on the grid down and ends it at 0, showing the remaining number on it. Awake
 * settles the starting count, and each RunCountdown call takes one off and refreshes the number.
 * The count runs on even when the display nodes are missing.
 */
#include "game/map/OFTCountdownDestroy.h"

#include "engine/core/Tween.h"
#include "engine/render/Renderer.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/map/OFTCanBeHit.h"

void OFTCountdownDestroy::Awake() {
    if (!OFT) OFT = GetComponent<OnFloorThing>();
    if (!GOCountdownKillSelfPath.empty()) GOCountdownKillSelf = gameObject()->Find(GOCountdownKillSelfPath);
    if (!TxtCountdownKillSelfPath.empty())
        if (auto* go = gameObject()->Find(TxtCountdownKillSelfPath))
            TxtCountdownKillSelf = go->GetComponent<eng::TextMesh>();
    // A lower bound of 0 or less keeps the configured CountdownInt.
    if (CountdownRandomRng.x > 0) CountdownInt = RandomUtil::RangeInclude(CountdownRandomRng);
    RefreshCountdownKillSelf();
}

void OFTCountdownDestroy::OnDestroy() {
    // Stops the tweens, which would otherwise go on working on nodes that are going away.
    if (TxtCountdownKillSelf) eng::Tweens::Kill(TxtCountdownKillSelf->gameObject());
    if (GOCountdownKillSelf) eng::Tweens::Kill(GOCountdownKillSelf.Get());
}

void OFTCountdownDestroy::RefreshCountdownKillSelf() {
    if (!GOCountdownKillSelf || !TxtCountdownKillSelf || (OFT && OFT->IsDestroying())) return;
    if (CountdownInt < 1) {
        GOCountdownKillSelf->SetActive(false);
        return;
    }
    GOCountdownKillSelf->SetActive(true);
    TxtCountdownKillSelf->text = std::to_string(CountdownInt);
    if (OFT && OFT->ActMgr)
        OFT->ActMgr->RegisterAndRun(std::make_unique<AAJustWait>(TipDuration + 0.2f), nullptr, nullptr);
    eng::GameObject* num = TxtCountdownKillSelf->gameObject();
    num->transform().SetLocalScale({TipScaleBig, TipScaleBig});
    eng::Tweens::DOScale(num, 1.0f, TipDuration);
}

void OFTCountdownDestroy::RunCountdown() {
    // A count below 1 means no countdown, so a thing starting at 0 is not ended here; one at 1
    // ends in this call.
    if (CountdownInt < 1 || !OFT) return;
    auto* hittable = dynamic_cast<OFTCanBeHit*>(OFT.Get());
    if (hittable && hittable->HasDead()) return;
    --CountdownInt;
    RefreshCountdownKillSelf();
    if (CountdownInt != 0) return;
    if (!hittable) {
        OFT->DestroyMe();
        return;
    }
    // Bypasses ReduceHP: IsImmortal does not stop this death, no HP-loss listener is called and
    // Die runs without the frame's wait. HPAtDead keeps the HP that was left.
    hittable->HPAtDead = hittable->HPCurr;
    hittable->HPCurr = 0;
    hittable->Die();
}
