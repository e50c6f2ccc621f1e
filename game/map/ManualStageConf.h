#pragma once
// A hand-made stage file: meta lines, fixed matrices that put exact codes on exact cells, and
// dynamic matrices whose codes only mark candidate cells filled from the block's weighted list.
// Sections are split by a line of 51 '=', blocks by a line of 36 '-'; a block is a title, eight
// rows of eight codes (top row y = 7) and key=value lines. Every code keeps the file line it
// came from, so the stage builder can name the line of a code it cannot use. Bad lines are
// logged with the file's name and line and skipped; parsing never throws.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/Crdnt.h"
#include "game/core/WeightThing.h"
#include "game/map/ChapterStageMapEnvConfSO.h"
#include "game/map/NormalModeConfMGR.h"

// One line of a stage file with its number (from 1).
struct MSCLine {
    std::string Text;
    int No = 0;
};

class MSC_MatrixConf {
public:
    struct GridContentCode {
        ::Crdnt Crdnt{0, 0};
        std::string Code;
        int Line = 0;
    };

    std::string Title;
    std::vector<GridContentCode> ValidCodeList;
    // The file's name for log lines.
    std::string Source;

    virtual ~MSC_MatrixConf() = default;
    virtual std::string GetNotSetFlag() const { return "..."; }
    virtual void ParseOtherLines(const std::vector<MSCLine>&) {}

    // A fixed block starting at file line firstLine; false (with the error line) for a block of
    // fewer than 9 lines.
    bool ParseFullConf(const std::string& str, int firstLine);
    void ParseFullConfLines(const std::vector<MSCLine>& lines);
    void ParseTheMatrix(const std::vector<MSCLine>& lines);
    void ParseTitle(const std::string& titleLine) { Title = titleLine; }
    // Every code's cell turned clockwise `times` quarter turns.
    void RotateMatrix(int times);
};

class MSC_DynMC : public MSC_MatrixConf {
public:
    std::string GetNotSetFlag() const override { return "."; }
};

class MSC_DynMC_WtList : public MSC_DynMC {
public:
    IntPair FillRateRng{0, 0};
    // Absent for a block without key=value lines.
    std::optional<std::vector<WeightThing>> WeightList;
    // The file line of the block's "ID_WGHT_LIST", for log lines about its keys.
    int WeightListLine = 0;

    void ParseOtherLines(const std::vector<MSCLine>& otherLines) override;
    virtual void ParseKVThing(const std::string& key, const std::string& val, int line);
    // How many of the block's cells to fill.
    int GetRandomFillRate() const;
};

class MSC_DynMC_Floor : public MSC_DynMC_WtList {};
class MSC_DynMC_Obstacles : public MSC_DynMC_WtList {};
class MSC_DynMC_OFTsNotStepInto : public MSC_DynMC_WtList {};
class MSC_DynMC_OFTsCanStepInto : public MSC_DynMC_WtList {};

class MSC_DynMC_Enemies : public MSC_DynMC_WtList {
public:
    int GenFightVal = 0;
    IntPair TypePickRng{0, 0};
    void ParseKVThing(const std::string& key, const std::string& val, int line) override;
};

class ManualStageConf {
public:
    enum class EFixedMatrixConf {
        FixedFloors = 1,
        FixedObstacles = 2,
        FixedOFTsNotStepInto = 3,
        FixedOFTsCanStepInto = 4,
        FixedEnemies = 5,
        FixedFloorAttachments = 6
    };
    enum class EDynMatrixConf {
        DynFloors = 1,
        DynObstacles = 2,
        DynOFTsNotStepInto = 3,
        DynOFTsCanStepInto = 4,
        DynEnemies = 5
    };
    static const char* Name(EFixedMatrixConf t);
    static const char* Name(EDynMatrixConf t);

    std::string ID;
    bool CanRotate = true;
    std::vector<StageEnemyConf> EnemyLimits;
    bool CanAutoFillTraps = false;
    std::vector<std::string> TrapLimits;
    int OvTrapAmt = -1;
    bool WeatherForbid = false;
    std::map<std::string, MSC_MatrixConf> FixedMatrixConfDict;
    std::map<std::string, std::vector<std::shared_ptr<MSC_DynMC>>> DynMatrixConfDict;
    // The file's name in log lines.
    std::string Source;

    ManualStageConf() = default;
    explicit ManualStageConf(const std::string& orgConfStr, const std::string& source = "");

    // Why the text cannot make a stage, as "line N: what" (nothing when it can): not text, empty,
    // a meta line or key=value line the format does not know, a block cut short, a row not of
    // eight entries, a code outside its block's table, a number outside what its key can use.
    // A missing or incomplete "FixedFloors" block is left to the stage builder's own check.
    static std::optional<std::string> FindUnreadable(const std::string& orgConfStr);

    void ParseMetaInfo(const std::string& str, int firstLine);
    void ParseFixedMatrixThings(const std::string& str, int firstLine);
    void ParseDynamicMatrixThings(const std::string& str, int firstLine);

    const MSC_MatrixConf* Fixed(EFixedMatrixConf t) const;
    // The blocks of a dynamic title in file order, as their class (empty when none).
    template <class T>
    std::vector<T*> Dyn(EDynMatrixConf t) const {
        std::vector<T*> out;
        auto it = DynMatrixConfDict.find(Name(t));
        if (it == DynMatrixConfDict.end()) return out;
        for (const auto& b : it->second)
            if (auto* d = dynamic_cast<T*>(b.get())) out.push_back(d);
        return out;
    }
};
