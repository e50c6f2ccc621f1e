/*
 * Turns the destruction of an object into a cell effect, built by class name through ObjectMaker,
 * given its cell and parameters, and run on the spot.
 */
#include "game/logic_effects/LETRunOnObjDestroy.h"

#include "game/cards/ActAnimEffectOnTile.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RandomUtil.h"
#include "game/map/FightContext.h"
#include "game/logic_effects/LogicEffectOnMapTile.h"
#include "game/map/Map64Ctrl.h"

void LETRunOnObjDestroy::OnDestroy() {
    if (LETParamConf.ClassName.empty()) return;
    FightContext* stage = FightContext::Current();
    Map64Ctrl* map = FightContext::CurrentMap();
    // Objects are also destroyed once the stage is over, and those must not set off effects.
    if (!stage || !map || stage->HasStageEnd()) return;
    Crdnt at{};
    if (auto* anim = gameObject()->GetComponent<ActAnimEffectOnTile>())
        at = anim->crdnt;
    else
        at = map->GetCrdntByPos(gameObject()->transform().position());
    if (!RandomUtil::RandomPercent(RunLETPercent)) return;
    auto let = ObjectMaker::MakeObjectByName<LogicEffectOnMapTile>(LETParamConf.ClassName);
    // A name that ObjectMaker can't build ends here without effect.
    if (!let) return;
    let->crdnt = at;
    let->ParseParams(LETParamConf.Param);
    let->RunEffect();
}
