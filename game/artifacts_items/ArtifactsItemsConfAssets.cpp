#include "game/artifacts_items/ArtifactsItemsConfAssets.h"

#include "game/artifacts_items/LAFragFormulaConfSO.h"
#include "game/core/GameAPPGlobal.h"

const ConfAssetTable& ArtifactsItemsConfAssets() {
    static const ConfAssetTable table = {
        {"Conf_LAFragFormula", "Conf_LegendArtifacts/LAFragFormulaConf",
         &GameAPPGlobal::LoadInto<LAFragFormulaConfSO, GameAPPGlobal::Conf_LAFragFormula>},
    };
    return table;
}
