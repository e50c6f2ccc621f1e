#pragma once
// The services' fixture (a fresh folder, the engine reset, the log captured) with helpers to
// damage save files and to start the application again.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/services/SaveFile.h"
#include "engine/services/ServicesFixture.h"
#include "game/persistence/SaveFileAlert.h"

class PersistenceTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        UseSaveDir("save");
        kdfIterations = eng::SaveFile::KdfIterations();
        eng::SaveFile::SetKdfIterations(1000);  // the derivation strength is the engine's own test
    }
    void TearDown() override {
        eng::SaveFile::SetKdfIterations(kdfIterations);
        ServicesTest::TearDown();
    }

    // A save folder of its own, for each case of a table.
    void UseSaveDir(const std::string& name) {
        saveDir = dir / name;
        eng::Application::SetSaveDir(saveDir);
    }
    // The application ends and starts again: the save-file cache, the application data's state
    // and the alerts are gone, the files stay.
    void Restart() {
        eng::Engine::Reset();
        eng::Resources::SetRoot(CG_TEST_ASSETS);
    }
    static std::vector<std::string> Alerts() { return SaveFileAlert::RaisedKeys(); }

public:
    std::filesystem::path Full(const std::string& name) const { return saveDir / name; }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Full(name)); }
    std::string Read(const std::string& name) const { return ReadAll(Full(name)); }
    void Write(const std::string& name, const std::string& bytes) const { WriteAll(Full(name), bytes); }
    // The files of the save folder whose names start with `prefix`, sorted.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(saveDir)) {
            std::string n = e.path().filename().string();
            if (n.rfind(prefix, 0) == 0) out.push_back(n);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

protected:
    std::filesystem::path saveDir;
    uint32_t kdfIterations = 0;
};
