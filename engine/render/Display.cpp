#include "engine/render/Display.h"
#include "engine/services/Application.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Frame.h"
#include "engine/render/SdlContext.h"
#include "engine/render/Sprite.h"

namespace eng {

namespace {

struct DisplayState {
    bool open = false;
    bool headless = true;
    int width = 0, height = 0;
    SDL_Window* window = nullptr;
    int renderHook = 0;
    int frames = 0;
    SDL_Rect shown{};  // where the logical screen sits in the window
    bool cursorVisible = true;
    std::string cursorImage;
    SDL_Cursor* cursor = nullptr;
    // The commands of the frame on screen: a frame that records the same ones is not drawn.
    std::vector<detail::DrawCmd> shownCmds;
    bool mustRedraw = true;    // the frame on screen is gone or stale whatever the commands say
    bool mustPresent = false;  // the window lost its picture (exposed, resized): show it again
    int framesSincePresent = 0;
    int framesSinceOpen = 0;
    int presents = 0;
    // While the loop runs the frames a sleep stood for: input waits (Input::HoldEvents), and a
    // frame that drew is shown once, after the last of them.
    bool catchingUp = false;
    bool presentHeld = false;
    int vsync = 0;
};
// Over the window's first second, a desktop may map it late and send no event: a still screen
// is shown again every quarter of a second then. Later only the window's own events ask for it.
constexpr int kRepresentFrames = 15;
constexpr int kEarlyFrames = 60;
// The loop sleeps once this many frames in a row drew nothing, and never longer than this.
constexpr int kStillFrames = 30;
constexpr double kLongestSleep = 0.25;

DisplayState& D() {
    static DisplayState d;
    return d;
}

void UpdateShownRect() {
    auto& d = D();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(d.window, &ww, &wh);
    float k = std::min(static_cast<float>(ww) / d.width, static_cast<float>(wh) / d.height);
    int w = std::max(1, static_cast<int>(d.width * k)), h = std::max(1, static_cast<int>(d.height * k));
    d.shown = {(ww - w) / 2, (wh - h) / 2, w, h};
}

// A window point to a screen point of the logical screen (y up).
Vec2 FromWindow(float x, float y) {
    auto& d = D();
    float sx = (x - d.shown.x) * d.width / static_cast<float>(d.shown.w);
    float sy = (y - d.shown.y) * d.height / static_cast<float>(d.shown.h);
    return {sx, d.height - sy};
}

KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    default: return KeyCode::None;
    }
}

void ApplyCursor() {
    auto& d = D();
    if (Cursor::visible() != d.cursorVisible) {
        d.cursorVisible = Cursor::visible();
        SDL_ShowCursor(d.cursorVisible ? SDL_ENABLE : SDL_DISABLE);
    }
    if (Cursor::currentImage() == d.cursorImage) return;
    d.cursorImage = Cursor::currentImage();
    SDL_Cursor* next = nullptr;
    if (!d.cursorImage.empty()) {
        auto sprite = Sprite::Load(d.cursorImage);
        if (sprite->image() && sprite->image()->surface) {
            Vec2 hot = Cursor::currentHotSpot();
            next = SDL_CreateColorCursor(sprite->image()->surface, static_cast<int>(hot.x), static_cast<int>(hot.y));
        }
    }
    SDL_SetCursor(next ? next : SDL_GetDefaultCursor());
    if (d.cursor) SDL_FreeCursor(d.cursor);
    d.cursor = next;
}

// The window's frame: a render target where the renderer draws the frame, a streaming texture
// where the frame is drawn into the surface and uploaded at each present.
SDL_TextureAccess FrameAccess() {
    return detail::Target().textured ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STREAMING;
}

void Pump() {
    SDL_Event e;
    auto& d = D();
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: Application::Quit(); break;
        case SDL_RENDER_TARGETS_RESET: d.mustRedraw = true; break;
        case SDL_RENDER_DEVICE_RESET: {
            // Every texture is gone: images upload theirs again, the frame is made anew.
            auto& t = detail::Target();
            ++t.generation;
            if (t.frame) SDL_DestroyTexture(t.frame);
            t.frame = SDL_CreateTexture(t.renderer, detail::kPixelFormat, FrameAccess(), t.w, t.h);
            if (t.frame) SDL_SetTextureScaleMode(t.frame, SDL_ScaleModeLinear);
            d.mustRedraw = true;
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                const Vec2 logical = Display::LogicalSizeForWindow(e.window.data1, e.window.data2);
                if (static_cast<int>(logical.x) != d.width || static_cast<int>(logical.y) != d.height)
                    Display::Resize(static_cast<int>(logical.x), static_cast<int>(logical.y));
                UpdateShownRect();
                d.mustPresent = true;
            } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESTORED ||
                       e.window.event == SDL_WINDOWEVENT_SHOWN)
                d.mustPresent = true;
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                Application::SetFocused(true);
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                Application::SetFocused(false);
            break;
        case SDL_MOUSEMOTION: Input::InjectMouseMove(FromWindow(float(e.motion.x), float(e.motion.y))); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                    : e.button.button == SDL_BUTTON_RIGHT  ? 1
                    : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                           : -1;
            if (b >= 0)
                Input::InjectMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN,
                                         FromWindow(float(e.button.x), float(e.button.y)));
            break;
        }
        case SDL_MOUSEWHEEL: Input::InjectScroll({float(e.wheel.x), float(e.wheel.y)}); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!e.key.repeat) {
                KeyCode k = MapKey(e.key.keysym.sym);
                if (k != KeyCode::None) Input::InjectKey(k, e.type == SDL_KEYDOWN);
            }
            break;
        case SDL_TEXTINPUT: Input::InjectText(e.text.text); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(d.window, &ww, &wh);
            TouchPhase ph = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                            : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                     : TouchPhase::Moved;
            Input::InjectTouch(static_cast<int>(e.tfinger.fingerId), ph,
                               FromWindow(e.tfinger.x * ww, e.tfinger.y * wh));
            break;
        }
        default: break;
        }
    }
    ApplyCursor();
}

void Present() {
    auto& d = D();
    auto& t = detail::Target();
    d.presentHeld = false;
    ++d.presents;
    if (!d.window || !t.renderer || !t.frame) return;
    if (!t.textured && t.surface) SDL_UpdateTexture(t.frame, nullptr, t.surface->pixels, t.surface->pitch);
    SDL_SetRenderTarget(t.renderer, nullptr);
    SDL_RenderSetClipRect(t.renderer, nullptr);
    SDL_SetRenderDrawColor(t.renderer, 0, 0, 0, 255);
    SDL_RenderClear(t.renderer);
    SDL_RenderCopy(t.renderer, t.frame, nullptr, &d.shown);
    SDL_RenderPresent(t.renderer);
    d.mustPresent = false;
    d.framesSincePresent = 0;
}

// Records the frame and draws it unless it is the frame already drawn; true when drawn.
bool DrawFrame(bool force) {
    auto& d = D();
    auto& t = detail::Target();
    if (!t.open) return false;
    detail::TrimTextCache();
    auto& cmds = detail::Commands();
    cmds.clear();
    detail::RenderCameras();
    detail::RenderCanvases();
    detail::ClipToScreen(cmds, t.w, t.h);
    if (!force && !d.mustRedraw && cmds == d.shownCmds) return false;
    if (t.textured) {
        if (t.frame) SDL_SetRenderTarget(t.renderer, t.frame);
        detail::ExecuteTextured(cmds);
        if (t.frame) SDL_SetRenderTarget(t.renderer, nullptr);
        SDL_RenderFlush(t.renderer);
        t.surfaceStale = true;
    } else {
        detail::ExecuteSoftware(cmds);
    }
    std::swap(cmds, d.shownCmds);
    cmds.clear();
    d.mustRedraw = false;
    ++d.frames;
    return true;
}

// The window's renderer: a hardware one that draws into the frame texture where there is a
// graphics device, else SDL's software one that shows the frame drawn into the surface; the
// window shows the frame scaled.
bool MakeWindowRenderer(int w, int h) {
    auto& d = D();
    auto& t = detail::Target();
    d.vsync = Application::vSyncCount();
    Uint32 sync = d.vsync > 0 ? SDL_RENDERER_PRESENTVSYNC : 0;
    t.textured = Display::HasGraphicsDevice();
    if (t.textured) {
        t.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | sync);
    } else {
        // Without a GPU the frame is drawn as the headless game draws it, into the surface with
        // the engine's cached scaled and turned copies, and SDL's software renderer only shows
        // it: SDL's own software drawing makes a new surface for every turned or flipped copy,
        // which stalls a fight's opening. The hint keeps SDL from showing that renderer's window
        // through a GL texture, which would load the software GL all the same.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        Log::Info("Display: no graphics device (/dev/dri has no render node): drawing in software");
    }
    if (!t.renderer) t.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!t.renderer) return false;
    t.frame = SDL_CreateTexture(t.renderer, detail::kPixelFormat, FrameAccess(), w, h);
    if (!t.frame) {
        SDL_DestroyRenderer(t.renderer);
        t.renderer = nullptr;
        return false;
    }
    SDL_SetTextureScaleMode(t.frame, SDL_ScaleModeLinear);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(t.renderer, &info) == 0)
        Log::Info(std::string("Display: drawing with SDL's ") + (info.name ? info.name : "?") + " renderer");
    return true;
}

}  // namespace

// On Linux a GPU shows as a DRM render node; with none, an accelerated renderer is a software
// GL rasteriser, which draws the same 2D frame as SDL's own software renderer but with a JIT
// compiler and a thread a core besides (about 90 MB and 30 threads more at the title, and four
// times the CPU of an animated screen).
bool Display::HasGraphicsDevice(const std::string& driFolder) {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(driFolder, ec))
        if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
#else
    (void)driFolder;
    return true;
#endif
}

bool Display::HasDesktop() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    if ((!x || !*x) && (!w || !*w)) return false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

bool Display::Open(const DisplayOptions& o) {
    Close();
    auto& d = D();
    auto& t = detail::Target();
    int w = std::max(16, o.width), h = std::max(16, o.height);
    if (!o.headless) {
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error(std::string("Display: cannot start video: ") + SDL_GetError());
            return false;
        }
        // The window starts at the logical size, scaled down to fit the desktop.
        int ww = w, wh = h;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            float k = std::min({1.0f, usable.w * 0.95f / w, usable.h * 0.9f / h});
            ww = static_cast<int>(w * k), wh = static_cast<int>(h * k);
        }
        d.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh,
                                    SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
        if (!d.window) {
            Log::Error(std::string("Display: cannot open a window: ") + SDL_GetError());
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return false;
        }
    }
    t.surface = detail::NewSurface(w, h);
    bool made = t.surface != nullptr;
    // A window's renderer decides it; offscreen, the test asks for it.
    t.textured = o.headless && o.drawThroughRenderer;
    if (made && d.window)
        made = MakeWindowRenderer(w, h);
    else if (made && t.textured)
        made = (t.renderer = SDL_CreateSoftwareRenderer(t.surface)) != nullptr;
    if (!made) {
        Log::Error(std::string("Display: cannot make the renderer: ") + SDL_GetError());
        if (t.surface) SDL_FreeSurface(t.surface);
        t.surface = nullptr;
        if (d.window) SDL_DestroyWindow(d.window);
        d.window = nullptr;
        if (!o.headless) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_SetSurfaceBlendMode(t.surface, SDL_BLENDMODE_NONE);
    SDL_FillRect(t.surface, nullptr, 0xFF000000u);
    t.open = true;
    t.w = w;
    t.h = h;
    d.mustRedraw = true;
    d.shownCmds.clear();
    ++t.generation;
    d.open = true;
    d.headless = o.headless;
    d.width = w;
    d.height = h;
    d.frames = 0;
    d.presents = 0;
    d.framesSinceOpen = 0;
    d.catchingUp = d.presentHeld = false;
    Screen::SetSize(w, h);
    if (d.window) {
        UpdateShownRect();
        Input::SetEventSource(Pump);
        // The window shows the screen's black at once, not whatever the desktop left in it,
        // until the first frame is drawn.
        SDL_SetRenderTarget(t.renderer, t.frame);
        SDL_SetRenderDrawColor(t.renderer, 0, 0, 0, 255);
        SDL_RenderClear(t.renderer);
        Present();
    }
    Input::Install();
    d.renderHook = Engine::AddFrameHook(FramePhase::Render, [] {
        auto& st = D();
        const bool early = st.window && st.framesSinceOpen < kEarlyFrames && ++st.framesSincePresent >= kRepresentFrames;
        if (st.framesSinceOpen < kEarlyFrames) ++st.framesSinceOpen;
        const bool drawn = DrawFrame(false);
        if (!drawn && !st.mustPresent && !early && !st.presentHeld) return;
        if (st.catchingUp)
            st.presentHeld = true;
        else
            Present();
    });
    return true;
}

void Display::Close() {
    auto& d = D();
    if (!d.open) return;
    auto& t = detail::Target();
    Engine::RemoveFrameHook(d.renderHook);
    Input::SetEventSource(nullptr);
    if (t.frame) SDL_DestroyTexture(t.frame);
    t.frame = nullptr;
    if (t.renderer) SDL_DestroyRenderer(t.renderer);
    ++t.generation;  // every texture went with the renderer
    t.renderer = nullptr;
    SDL_FreeSurface(t.surface);
    t.surface = nullptr;
    t.open = t.textured = t.surfaceStale = false;
    d.shownCmds.clear();
    detail::Commands().clear();
    if (d.cursor) SDL_FreeCursor(d.cursor);
    d.cursor = nullptr;
    d.cursorImage.clear();
    if (d.window) {
        SDL_DestroyWindow(d.window);
        d.window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    d.open = false;
}

Vec2 Display::LogicalSizeForWindow(int windowWidth, int windowHeight) {
    return {static_cast<float>(std::max(16, windowWidth)), static_cast<float>(std::max(16, windowHeight))};
}

bool Display::Resize(int w, int h) {
    auto& d = D();
    auto& t = detail::Target();
    if (!d.open || w < 16 || h < 16) return false;
    if (w == d.width && h == d.height) return true;
    SDL_Surface* surface = detail::NewSurface(w, h);
    if (!surface) {
        Log::Error("Display: cannot make a frame of " + std::to_string(w) + "x" + std::to_string(h));
        return false;
    }
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    SDL_FillRect(surface, nullptr, 0xFF000000u);
    if (d.window) {
        SDL_Texture* frame = SDL_CreateTexture(t.renderer, detail::kPixelFormat, FrameAccess(), w, h);
        if (!frame) {
            Log::Error(std::string("Display: cannot make the window's frame: ") + SDL_GetError());
            SDL_FreeSurface(surface);
            return false;
        }
        SDL_SetTextureScaleMode(frame, SDL_ScaleModeLinear);
        if (t.frame) SDL_DestroyTexture(t.frame);
        t.frame = frame;
    } else if (t.textured) {
        // The offscreen renderer draws into the surface itself.
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
        if (!r) {
            Log::Error(std::string("Display: cannot make the renderer: ") + SDL_GetError());
            SDL_FreeSurface(surface);
            return false;
        }
        if (t.renderer) SDL_DestroyRenderer(t.renderer);
        t.renderer = r;
        ++t.generation;  // textures of the old renderer are gone
    }
    SDL_FreeSurface(t.surface);
    t.surface = surface;
    t.surfaceStale = false;
    t.w = w;
    t.h = h;
    d.width = w;
    d.height = h;
    d.mustRedraw = true;
    d.shownCmds.clear();
    Screen::SetSize(w, h);
    if (d.window) UpdateShownRect();
    Log::Info("Display: the screen is now " + std::to_string(w) + "x" + std::to_string(h));
    return true;
}

bool Display::IsOpen() { return D().open; }
bool Display::IsHeadless() { return D().headless; }
int Display::width() { return D().open ? D().width : Screen::width(); }
int Display::height() { return D().open ? D().height : Screen::height(); }
int Display::framesRendered() { return D().frames; }
int Display::framesPresented() { return D().presents; }

void Display::RunUntilQuit(int maxFrames, int targetFps, const FrameClock* clock) {
    using Clock = std::chrono::steady_clock;
    auto& d = D();
    FrameClock real;
    if (!clock) {
        real.now = [] { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); };
        real.sleep = [](double seconds) {
            if (seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000));
        };
        real.waitForInput = [](double seconds) {
            const int ms = std::max(1, static_cast<int>(seconds * 1000));
            // The event stays queued for the next frame's input step to read.
            if (D().window) return SDL_WaitEventTimeout(nullptr, ms) == 1;
            SDL_Delay(static_cast<Uint32>(ms));
            return false;
        };
        clock = &real;
    }
    double last = clock->now();
    int stepped = 0, stillFrames = 0;
    auto more = [&] { return !Engine::QuitRequested() && (maxFrames <= 0 || stepped < maxFrames); };
    while (more()) {
        const double start = clock->now();
        auto& t = detail::Target();
        if (t.renderer && d.window && Application::vSyncCount() != d.vsync) {
            d.vsync = Application::vSyncCount();
            SDL_RenderSetVSync(t.renderer, d.vsync > 0 ? 1 : 0);
        }
        const int fps =
            targetFps > 0 ? targetFps : Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
        const double frame = 1.0 / fps;
        const int drawnBefore = d.frames, shownBefore = d.presents;
        if (stillFrames >= kStillFrames) {
            // A still screen: nothing to show until input, due work, or an Update's own timing.
            const double until = last + std::clamp(Engine::SecondsUntilDue(), frame, kLongestSleep);
            if (until > start) clock->waitForInput(until - start);
            const double woke = clock->now();
            int owed = std::max(1, static_cast<int>(std::lround((woke - last) / frame)));
            if (maxFrames > 0) owed = std::min(owed, maxFrames - stepped);
            last = woke;
            d.catchingUp = true;
            Input::HoldEvents(true);
            for (int i = 1; i < owed && more(); ++i, ++stepped) Engine::Step(static_cast<float>(frame));
            Input::HoldEvents(false);
            d.catchingUp = false;
            if (!more()) break;
            Engine::Step(static_cast<float>(frame));
            ++stepped;
        } else {
            // A long stall (a dragged window, a debugger) counts as one slow frame, not many.
            const float dt = stepped == 0 ? Time::kHeadlessStep : static_cast<float>(std::min(0.1, start - last));
            last = start;
            Engine::Step(dt);
            ++stepped;
            // Vertical sync paces only frames that were shown; the cap paces every frame.
            const double spent = clock->now() - start;
            if (spent < frame && more()) clock->sleep(frame - spent);
        }
        stillFrames = d.frames == drawnBefore && d.presents == shownBefore ? stillFrames + 1 : 0;
    }
    d.catchingUp = false;
    Input::HoldEvents(false);
}

void Display::RenderNow() {
    if (DrawFrame(true)) Present();
}

bool Display::SaveScreenshot(const std::string& path) {
    SDL_Surface* frame = detail::FramePixels();
    if (!frame) {
        Log::Error("Display: no screen to save to " + path);
        return false;
    }
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (IMG_SavePNG(frame, path.c_str()) != 0) {
        Log::Error("Display: cannot write the screenshot " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

Color Display::ReadPixel(int x, int y) {
    SDL_Surface* s = detail::FramePixels();
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return Color::Clear();
    int row = s->h - 1 - y;
    SDL_LockSurface(s);
    Uint32 p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + row * s->pitch)[x];
    SDL_UnlockSurface(s);
    Uint8 r, g, b, a;
    SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

}  // namespace eng
