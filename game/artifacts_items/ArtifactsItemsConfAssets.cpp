/*
 * Provides a table that ties a config's name and asset path to the function loading it; that
 * function fills the global config and, if it is then set, checks its price lists.
 */
#include "game/artifacts_items/ArtifactsItemsConfAssets.h"

#include "game/artifacts_items/LAFragFormulaConfSO.h"
#include "game/core/GameAPPGlobal.h"

namespace {
void LoadLAFragFormula(const char* path) {
    GameAPPGlobal::LoadInto<LAFragFormulaConfSO, GameAPPGlobal::Conf_LAFragFormula>(path);
    if (auto& conf = GameAPPGlobal::Conf_LAFragFormula) conf->CheckPriceLists(path);
}
}  // namespace

const ConfAssetTable& ArtifactsItemsConfAssets() {
    static const ConfAssetTable table = {
        {"Conf_LAFragFormula", "Conf_LegendArtifacts/LAFragFormulaConf", &LoadLAFragFormula},
    };
    return table;
}
