#include "game/logic_effects/LETRunOnObjDestroy.h"

#include "game/cards/ActAnimEffectOnTile.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RandomUtil.h"
#include "game/fight/StageCtrl.h"
#include "game/logic_effects/LogicEffectOnMapTile.h"
#include "game/map/Map64Ctrl.h"

void LETRunOnObjDestroy::OnDestroy() {
    if (LETParamConf.ClassName.empty()) return;
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!stage || !map || stage->HasStageEnd()) return;
    Crdnt at{};
    if (auto* anim = gameObject()->GetComponent<ActAnimEffectOnTile>())
        at = anim->crdnt;
    else
        at = map->GetCrdntByPos(gameObject()->transform().position());
    if (!RandomUtil::RandomPercent(RunLETPercent)) return;
    auto let = ObjectMaker::MakeObjectByName<LogicEffectOnMapTile>(LETParamConf.ClassName);
    if (!let) return;
    let->crdnt = at;
    let->ParseParams(LETParamConf.Param);
    let->RunEffect();
}
