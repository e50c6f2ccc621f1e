#pragma once
// What artifact fragments buy: synthesis and refresh prices by level, and trade formulas.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

class LAFragFormulaDefine {
public:
    std::string DispName;
    std::string NameKey;
    int Cost = 999;
    std::string DestroyLAKey;  // empty: the trade consumes no artifact
    std::string ToGetLAKey;    // empty: the trade gives no artifact

    // DispName becomes the translation of NameKey.
    void RefreshDispName();
};

class LAFragFormulaConfSO {
public:
    std::vector<int> MakeLALevels;
    std::vector<int> LARefreshPriceList;
    std::vector<LAFragFormulaDefine> ExtraFormulaList;

    // What an empty price list asks: more than a run ever holds.
    static constexpr int kEmptyListNeed = 999;

    // The entry of that level; the last entry for a level out of range, kEmptyListNeed for an
    // empty list.
    int GetSyntheticNeedAmt(int lv) const;
    int GetRefreshLANeedAmt(int lv) const;
    const LAFragFormulaDefine* GetLAFormulaDefineByKey(const std::string& key) const;
    // Both refresh every formula's display name.
    void RefreshAllDispName();
    void RefreshAllDisp() { RefreshAllDispName(); }
    // One error line for each empty price list, naming the asset path.
    void CheckPriceLists(const std::string& path) const;
};

void from_json(const nlohmann::json& j, LAFragFormulaDefine& c);
void from_json(const nlohmann::json& j, LAFragFormulaConfSO& c);
