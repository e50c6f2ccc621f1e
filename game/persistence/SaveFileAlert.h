#pragma once
// The alerts of the save files: the recovery's two ("ui_saveFileUseCopyback", "ui_saveFileDieAndRmv"),
// and "ui_profileNotStored" for a profile that cannot be written.
// Recovery runs at start, before the UI canvas exists, so alerts wait here until the UI sets
// its hook; from then on they go straight to it. Every alert is also kept in a list for tests.
// Engine::Reset drops the hook, the waiting alerts and the list.
#include <functional>
#include <string>
#include <vector>

class SaveFileAlert {
public:
    static constexpr float kFadeInDuration = 0.1f;
    // Shows an alert with a confirm button: the translated text and the fade-in in seconds.
    using ShowHook = std::function<void(const std::string& text, float fadeInDuration)>;

    // Alerts raised before the hook was set are passed to it at once, in order.
    static void SetShowHook(ShowHook hook);
    // Raises the alert whose text is the translation of `locKey`.
    static void Show(const std::string& locKey);

    // The keys of every alert raised, in order.
    static const std::vector<std::string>& RaisedKeys();
};
