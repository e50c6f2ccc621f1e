// Every test, soak and bench process keeps its saves, preferences, crash reports and logs in a
// folder of its own under the system's temporary folder, removed when the process ends: a test
// run never reads or deletes a player's saves, and programs run side by side never see (or clean
// up) each other's files. A test that wants another folder still sets it itself.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

struct TestDataHome {
    std::string dir;
    TestDataHome() {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "cardgrid-test-XXXXXX").string();
        if (ec || !mkdtemp(pattern.data())) return;
        dir = pattern;
        setenv("XDG_DATA_HOME", dir.c_str(), 1);
    }
    ~TestDataHome() {
        if (dir.empty()) return;
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

const TestDataHome home;

}  // namespace
