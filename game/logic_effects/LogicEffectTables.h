#pragma once
// The logic effect library's and the card plug-ins' start-up table: every member by class name
// under its family base (one line each), the component LETRunOnObjDestroy, and the card play's
// tile-effect seams wired to the cell-effect base.
#include <string>
#include <vector>

void RegisterLogicEffectTables();

// The names each family's table enters, for checks of prefixes and uniqueness.
struct LogicEffectFamilyNames {
    std::string Prefix;
    std::vector<std::string> Names;
};
const std::vector<LogicEffectFamilyNames>& LogicEffectTableNames();
