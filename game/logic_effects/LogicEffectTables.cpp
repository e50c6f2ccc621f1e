#include "game/logic_effects/LogicEffectTables.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "game/cards/CardPlayHooks.h"
#include "game/core/JsonRecords.h"
#include "game/logic_effects/CardPickOverlayStandIn.h"
#include "game/logic_effects/CardPlugins.h"
#include "game/logic_effects/LETRunOnObjDestroy.h"
#include "game/logic_effects/LogicEffect.h"
#include "game/logic_effects/LogicEffectOnMapTile.h"
#include "game/logic_effects/MakeByName.h"

namespace {

std::vector<LogicEffectFamilyNames>& Names() {
    static std::vector<LogicEffectFamilyNames> names = {{"LEAF_", {}}, {"CISUD_", {}}};
    return names;
}

template <class Base, class T>
void Enter(size_t family, const char* name) {
    ObjectMaker::Register<Base, T>(name);
    auto& list = Names()[family].Names;
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

// The cell effect of conf, made with that executor at that cell and parsed.
std::unique_ptr<LogicEffectOnMapTile> MakeTileEffect(const CommClassWith3TypesParamConf& conf, OnFloorThing* executor,
                                                     Crdnt at, const char* hook) {
    auto let = MakeByName::Make<LogicEffectOnMapTile>(conf.ClassName, hook, "TriggerEffectOnMapTile");
    if (!let) return nullptr;
    let->OftExecutor = executor;
    let->crdnt = at;
    let->ParseParams(conf.Param);
    return let;
}

}  // namespace

const std::vector<LogicEffectFamilyNames>& LogicEffectTableNames() { return Names(); }

void RegisterLogicEffectTables() {
    Enter<LogicEffectOnActor, LEAF_CheckAndAddMoreMarks>(0, "LEAF_CheckAndAddMoreMarks");
    Enter<CardInSessUseDealer, CISUD_ChngFromDeckAtPlayedTimes>(1, "CISUD_ChngFromDeckAtPlayedTimes");
    Enter<CardInSessUseDealer, CISUD_RmvFromDeckAtPlayedTimes>(1, "CISUD_RmvFromDeckAtPlayedTimes");

    eng::ComponentRegistry::Register<LETRunOnObjDestroy>(
        "LETRunOnObjDestroy", [](LETRunOnObjDestroy& c, const nlohmann::json& j) {
            eng::ReadField(j, "LETRunOnObjDestroy", "RunLETPercent", c.RunLETPercent);
            eng::ReadField(j, "LETRunOnObjDestroy", "LETParamConf", c.LETParamConf);
        });

    CardPluginHooks::OpenPickOverlay = &CardPickOverlayStandIn::Open;

    // A carrier's release and a tile animation's detection end run one cell effect; the
    // executor's cell is not known there.
    CardPlayHooks::RunTileEffect = [](const CommClassWith3TypesParamConf& conf, OnFloorThing* executor, Crdnt at) {
        auto let = MakeTileEffect(conf, executor, at, "RunTileEffect");
        if (!let) return false;
        let->RunEffect();
        return true;
    };
    // The placement filter asks the last card's effect; a name that makes nothing filters nothing.
    CardPlayHooks::FilterCellsByTileEffect = [](const CommClassWith3TypesParamConf& conf, OnFloorThing* executor,
                                                Crdnt executorCrdnt,
                                                const std::vector<Crdnt>& cells) -> std::optional<std::vector<Crdnt>> {
        auto let = MakeTileEffect(conf, executor, Crdnt{}, "FullMapWithLETFilter");
        if (!let) return std::nullopt;
        let->executorCrdnt = executorCrdnt;
        return let->GetAllValidCrdntsInList(cells);
    };
}
