#pragma once
// The screen the game draws on: a desktop window, or a headless screen in memory that renders
// the same frames with the software renderer, for tests and screenshots. Opening one hooks
// rendering into the frame loop (render phase) and the window's events into input.
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace eng {

struct DisplayOptions {
    bool headless = true;
    int width = 720;  // the logical screen in pixels; a window may show it scaled
    int height = 1280;
    std::string title = "cardgrid";
    // Headless only: draw the way the window does, through SDL's renderer with textures (its
    // software backend, offscreen), instead of our software renderer. Tests compare the two.
    bool drawThroughRenderer = false;
};

class Display {
public:
    // False, with a log line, when the window or the renderer cannot be made.
    static bool Open(const DisplayOptions& options);
    static void Close();
    static bool IsOpen();
    static bool IsHeadless();
    // True when a desktop session is there (DISPLAY or WAYLAND_DISPLAY) and video starts.
    static bool HasDesktop();
    // True when the machine has a graphics device to draw the window with (on Linux, a render
    // node in driFolder); without one the window draws with SDL's software renderer.
    static bool HasGraphicsDevice(const std::string& driFolder = "/dev/dri");

    static int width();
    static int height();

    // Gives the logical screen a new size: the frame is made anew at that size and the
    // canvases and camera fitters follow on the next frame. The window calls it when it is
    // resized, so a landscape window gets a landscape screen instead of a letterboxed portrait
    // one; headless tests call it as the window's resize event. False when the size is refused
    // (below 16 pixels a side) or the frame cannot be made.
    static bool Resize(int width, int height);
    // The logical size a window of this many pixels gets: its own shape, at least 16 a side.
    static Vec2 LogicalSizeForWindow(int windowWidth, int windowHeight);

    // The clock the window's loop runs on: the real one, or a test's.
    struct FrameClock {
        std::function<double()> now;                 // seconds, steady
        std::function<void(double seconds)> sleep;   // the pause between moving frames
        // Waits up to this many seconds for input; true when input came first.
        std::function<bool(double seconds)> waitForInput;
    };

    // The window's loop, until a quit is requested (the window was closed, or
    // Engine::RequestQuit) or maxFrames frames ran (0: no limit). While the screen moves it
    // steps frames on the real clock, at most targetFps a second (0: the application's target
    // frame rate). Once half a second of frames drew nothing, it sleeps until input arrives, the
    // engine has work due (Engine::SecondsUntilDue) or a quarter of a second passed, then runs
    // the frames the sleep stood for on the fixed step, the window's input held for the last of
    // them, and shows that one if it drew: the clocks, the frame count and the play time go on
    // as at 60 frames a second. Headless runs step fixed frames with Engine::StepFrames instead.
    static void RunUntilQuit(int maxFrames = 0, int targetFps = 0, const FrameClock* clock = nullptr);

    // Draws the scene now. The render hook does this every frame, except that a frame drawing
    // exactly what the last one drew is not drawn again.
    static void RenderNow();
    // Writes the last rendered frame as a PNG; false with a log line on failure.
    static bool SaveScreenshot(const std::string& path);
    // A pixel of the last frame, screen coordinates ((0, 0) bottom-left); clear outside.
    static Color ReadPixel(int x, int y);
    // The number of frames drawn since Open (frames left as they were don't count).
    static int framesRendered();
    // The number of times the window was shown a frame since Open: a frame that drew, or the
    // same frame again after the window lost its picture. Headless, the frames drawn.
    static int framesPresented();
};

}  // namespace eng
