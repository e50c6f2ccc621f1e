#pragma once
// The availability filters of encounters (EVF_ members), made by name when the event node
// draws an encounter: each reads its parameter record once and says whether the encounter may
// be drawn now. The base lets everything through.
#include <string>

#include "game/core/Param3Types.h"

class EncounterValiableFilter {
public:
    Param3Types orgParam;
    virtual ~EncounterValiableFilter() = default;
    virtual void ParseParam(const Param3Types& p) { orgParam = p; }
    virtual bool IsValiable() { return true; }

    // The valid nodes of the run's path map of that class, not visited and not visible.
    static int CountHiddenUnvisitedNodes(const std::string& pmnClassName);
    // Registers the family with the by-name factory.
    static void RegisterFilters();
};

class EVF_AllChestVisible : public EncounterValiableFilter {
public:
    bool IsValiable() override;
};
class EVF_NotAllRestVisible : public EncounterValiableFilter {
public:
    bool IsValiable() override;
};
class EVF_InvisiblePMNAmt : public EncounterValiableFilter {
public:
    bool IsValiable() override;
};
class EVF_ChapterEnteredTimes : public EncounterValiableFilter {
public:
    bool IsValiable() override;
};
class EVF_ChapterPassedTimes : public EncounterValiableFilter {
public:
    bool IsValiable() override;
};
class EVF_EncounterCntLessThan : public EncounterValiableFilter {
public:
    bool IsValiable() override;
};
class EVF_EncounterCntMoreThan : public EncounterValiableFilter {
public:
    bool IsValiable() override;
};
class EVF_LAFragEnough : public EncounterValiableFilter {
public:
    bool IsValiable() override;
};
class EVF_MoneyEnough : public EncounterValiableFilter {
public:
    bool IsValiable() override;
};
class EVF_OnlyCharactor : public EncounterValiableFilter {
public:
    bool IsValiable() override;
};
class EVF_OnlyCharactorCategory : public EncounterValiableFilter {
public:
    bool IsValiable() override;
};
class EVF_ExceptCharactorCategory : public EncounterValiableFilter {
public:
    bool IsValiable() override;
};
class EVF_WithLA : public EncounterValiableFilter {
public:
    bool IsValiable() override;
};
class EVF_WithOutLA : public EncounterValiableFilter {
public:
    bool IsValiable() override;
};
