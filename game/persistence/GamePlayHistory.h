#pragma once
// The play history of a profile: one record per ended run, in the folder "History/", as an
// index "idx_pf" + slot + ".rec" and pages "Pf" + slot + "_RecPage_" + n of ten records each,
// encrypted under the second password.
#include <string>

#include "engine/services/SaveFile.h"
#include "game/core/Singleton.h"

class GamePlayHistory : public Singleton<GamePlayHistory> {
public:
    static constexpr int kRecordsPerPage = 10;
    // DeleteAllOfProfile looks at pages below this number.
    static constexpr int kDeletablePages = 100;

    // Ends in "/".
    static std::string GetSaveFileDir() { return "History/"; }
    static std::string GetIndexFilePath(int profileIdx);
    static std::string GetPageFilePath(int profileIdx, int pageIdx);

    // The slot's index and pages 0 to 99; errors while deleting are ignored.
    static void DeleteAllOfProfile(int profileIdx);
};
