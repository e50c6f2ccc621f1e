// cardgrid: the game in a window, or headless for tests and CI.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/Display.h"
#include "engine/services/Application.h"
#include "engine/services/Audio.h"
#include "engine/services/Haptics.h"
#include "game/boot/GameScenes.h"
#include "game/core/GameDevCtrl.h"

namespace fs = std::filesystem;

namespace {
// Parse fills this and main reads it. A frames value of -1 means the option was not given: a
// headless run then takes 600 frames, and the window loop is passed 0. An empty assets or saveDir
// selects the default folder, and an empty screenshot writes no picture.
struct Options {
    bool headless = false;
    bool dev = false;
    long frames = -1;
    std::string assets;
    std::string saveDir;
    std::string screenshot;
    int width = 720, height = 1280;
};

const char* kUsage =
    "usage: cardgrid [options]\n"
    "  --headless       run without a window\n"
    "  --frames N       run N frames, then quit with status 0\n"
    "  --assets DIR     the assets folder (default: the one beside the build)\n"
    "  --save-dir DIR   where saves go (default: $XDG_DATA_HOME/cardgrid or ~/.local/share/cardgrid)\n"
    "  --screenshot F   with --headless, write the last frame to the PNG file F\n"
    "  --size WxH       the screen's size in pixels (default 720x1280; 1280x720 is landscape)\n"
    "  --dev            developer tools: F12 opens the developer panel\n"
    "  --help           this text\n";

// The link /proc/self/exe names the running binary, so the result does not depend on the working
// directory. A binary at /opt/cg/cardgrid is matched with /opt/cg/assets. An unreadable link or a
// missing folder falls through to the path compiled in as CG_DEFAULT_ASSETS; the error_code
// overloads keep either case from throwing.
std::string DefaultAssets() {
    // Next to the executable's install first, then the source tree it was built from.
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path beside = exe.parent_path() / "assets";
        if (fs::is_directory(beside, ec)) return beside.string();
    }
    return CG_DEFAULT_ASSETS;
}

// Returns 0 when parsed, 1 for --help, -1 for an error.
int Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Advances i past the value, so the loop does not read it again as an option. The value is
        // taken whatever it looks like: "--assets --dev" sets the folder to "--dev" and leaves
        // developer mode off.
        auto next = [&](std::string& out) {
            if (i + 1 >= argc) {
                std::cerr << "cardgrid: " << a << " needs a value\n" << kUsage;
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 1;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--frames") {
            if (!next(v)) return -1;
            char* end = nullptr;
            o.frames = std::strtol(v.c_str(), &end, 10);
            // strtol leaves end at the first character it could not use, so "12x" stops at 'x' and
            // is refused, and "-5" fails the sign test. Negative input has to be refused because
            // -1 marks the option as absent.
            if (!end || *end || o.frames < 0) {
                std::cerr << "cardgrid: --frames needs a whole number, not '" << v << "'\n";
                return -1;
            }
        } else if (a == "--assets") {
            if (!next(o.assets)) return -1;
        } else if (a == "--save-dir") {
            if (!next(o.saveDir)) return -1;
        } else if (a == "--screenshot") {
            if (!next(o.screenshot)) return -1;
        } else if (a == "--size") {
            if (!next(v)) return -1;
            int w = 0, h = 0;
            char x = 0, rest = 0;
            // The fourth conversion is there to catch trailing text: "720x1280" converts three
            // items and passes, "720x1280p" converts four and "720" only one. The range test
            // follows the count test, so it sees only values that were read.
            if (std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X') || w < 16 ||
                h < 16 || w > 16384 || h > 16384) {
                std::cerr << "cardgrid: --size needs WIDTHxHEIGHT of 16 to 16384 pixels, not '" << v << "'\n";
                return -1;
            }
            o.width = w;
            o.height = h;
        } else {
            std::cerr << "cardgrid: unknown option '" << a << "'\n" << kUsage;
            return -1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    int parsed = Parse(argc, argv, o);
    // --help ends with status 0 and a bad command line with 2, the status the setup failures below
    // share. Status 1 is left for a screenshot that could not be written.
    if (parsed != 0) return parsed > 0 ? 0 : 2;

    if (!o.headless && !eng::Display::HasDesktop()) {
        std::cerr << "cardgrid: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                     "run it from a desktop session, or with --headless\n";
        return 2;
    }

    fs::path assets = o.assets.empty() ? fs::path(DefaultAssets()) : fs::path(o.assets);
    std::error_code ec;
    if (!fs::is_directory(assets, ec)) {
        std::cerr << "cardgrid: assets folder not found: " << assets.string() << "\n";
        return 2;
    }
    eng::Resources::SetRoot(assets);
    fs::path saveDir = o.saveDir.empty() ? eng::Application::DefaultSaveDir() : fs::path(o.saveDir);
    // A folder that already exists is not an error here, so later starts pass; ec is set when the
    // path can not be made.
    fs::create_directories(saveDir, ec);
    if (ec) {
        std::cerr << "cardgrid: can not use the save folder " << saveDir.string() << ": " << ec.message() << "\n";
        return 2;
    }
    eng::Application::SetSaveDir(saveDir);
    eng::Audio::Init(o.headless);
    eng::Haptics::Init(o.headless);
    eng::Random::SeedFromClock();

    eng::DisplayOptions display;
    display.headless = o.headless;
    display.width = o.width;
    display.height = o.height;
    if (!eng::Display::Open(display)) {
        std::cerr << "cardgrid: can not open the " << (o.headless ? "headless screen" : "window") << "\n";
        return 2;
    }
    GameDevCtrl::SetDeveloperMode(o.dev);
    // LoadScene is given only a name, so the scenes have to be registered before it.
    RegisterGameScenes();
    eng::SceneManager::LoadScene("BootScene");

    int rc = 0;
    if (o.headless) {
        long frames = o.frames < 0 ? 600 : o.frames;
        // Every step is given the same constant time step, not a measured one, so game time per
        // frame does not depend on the machine's speed. A quit request ends the loop early.
        for (long i = 0; i < frames && !eng::Engine::QuitRequested(); ++i) eng::Engine::Step(eng::Time::kHeadlessStep);
        // Taken while the display is still open. A failure only changes the exit status; the
        // shutdown below still runs in full.
        if (!o.screenshot.empty() && !eng::Display::SaveScreenshot(o.screenshot)) rc = 1;
        eng::Application::Quit();
    } else {
        eng::Display::RunUntilQuit(o.frames < 0 ? 0 : static_cast<int>(o.frames));
        // The loop may have ended because a quit was already under way, and Quit is not called a
        // second time then.
        if (!eng::Application::isQuitting()) eng::Application::Quit();
    }
    // Reset comes before the display and audio are closed, so whatever it tears down still finds
    // both open.
    eng::Engine::Reset();
    eng::Display::Close();
    eng::Audio::Shutdown();
    return rc;
}
