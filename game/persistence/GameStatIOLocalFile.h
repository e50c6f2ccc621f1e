#pragma once
// Counters in a plain stat file, read and written through the save-file cache; the device is
// written only by RunPersistence, so counts not yet stored are lost when the application ends.
#include <string>

#include "engine/services/SaveFile.h"
#include "game/persistence/GameStatIO.h"

class GameStatIOLocalFile : public GameStatIO {
public:
    explicit GameStatIOLocalFile(std::string fileName);

    // The service's defaults (no encryption) on `fileName`.
    eng::SaveSettings GetSaveSetting() const;

    // Opens the file with the copy-back recovery.
    void Init() override;
    void AddStat(const std::string& key, int add) override;
    int GetStat(const std::string& key) override;
    void CheckAndSaveMax(const std::string& key, int val) override;
    void RunPersistence() override;

    std::string fileName;

private:
    void Write(const std::string& key, int value);
};
