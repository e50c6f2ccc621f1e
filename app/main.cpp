// cardgrid: the game in a window, or headless for tests and CI.
#include <SDL.h>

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
#include "engine/services/Application.h"
#include "engine/services/Audio.h"
#include "engine/services/Haptics.h"

namespace fs = std::filesystem;

namespace {
struct Options {
    bool headless = false;
    long frames = -1;
    std::string assets;
    std::string saveDir;
};

const char* kUsage =
    "usage: cardgrid [options]\n"
    "  --headless       run without a window\n"
    "  --frames N       run N frames, then quit with status 0\n"
    "  --assets DIR     the assets folder (default: the one beside the build)\n"
    "  --save-dir DIR   where saves go (default: $XDG_DATA_HOME/cardgrid or ~/.local/share/cardgrid)\n"
    "  --help           this text\n";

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
        } else if (a == "--frames") {
            if (!next(v)) return -1;
            char* end = nullptr;
            o.frames = std::strtol(v.c_str(), &end, 10);
            if (!end || *end || o.frames < 0) {
                std::cerr << "cardgrid: --frames needs a whole number, not '" << v << "'\n";
                return -1;
            }
        } else if (a == "--assets") {
            if (!next(o.assets)) return -1;
        } else if (a == "--save-dir") {
            if (!next(o.saveDir)) return -1;
        } else {
            std::cerr << "cardgrid: unknown option '" << a << "'\n" << kUsage;
            return -1;
        }
    }
    return 0;
}

bool HasDesktop() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

int RunWindowed(const Options& o) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "cardgrid: can not open a window: " << SDL_GetError() << "\n";
        return 2;
    }
    SDL_Window* win = SDL_CreateWindow("cardgrid", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                       SDL_WINDOW_RESIZABLE);
    if (!win) {
        std::cerr << "cardgrid: can not open a window: " << SDL_GetError() << "\n";
        SDL_Quit();
        return 2;
    }
    Uint64 last = SDL_GetPerformanceCounter();
    long frame = 0;
    while (!eng::Engine::QuitRequested() && (o.frames < 0 || frame < o.frames)) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev))
            if (ev.type == SDL_QUIT) eng::Application::Quit();
            else if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                eng::Application::SetFocused(true);
            else if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                eng::Application::SetFocused(false);
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
        last = now;
        eng::Engine::Step(dt > 0.1f ? 0.1f : dt);
        ++frame;
        SDL_Delay(16);
    }
    eng::Application::Quit();
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    Options o;
    int parsed = Parse(argc, argv, o);
    if (parsed != 0) return parsed > 0 ? 0 : 2;

    if (!o.headless && !HasDesktop()) {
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
    fs::create_directories(saveDir, ec);
    if (ec) {
        std::cerr << "cardgrid: can not use the save folder " << saveDir.string() << ": " << ec.message() << "\n";
        return 2;
    }
    eng::Application::SetSaveDir(saveDir);
    eng::Audio::Init(o.headless);
    eng::Haptics::Init(o.headless);
    eng::Random::SeedFromClock();

    eng::SceneManager::RegisterScene("Boot", [](eng::Scene&) {});
    eng::SceneManager::LoadScene("Boot");

    if (!o.headless) return RunWindowed(o);

    long frames = o.frames < 0 ? 600 : o.frames;
    for (long i = 0; i < frames && !eng::Engine::QuitRequested(); ++i) eng::Engine::Step(eng::Time::kHeadlessStep);
    eng::Application::Quit();
    eng::Engine::Reset();
    eng::Audio::Shutdown();
    return 0;
}
