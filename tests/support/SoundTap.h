#pragma once
// Records the sounds the rules ask of AppFeedback while it lives, then puts back the one before.
#include <string>
#include <vector>

#include "game/core/AppFeedback.h"

struct SoundTap : AppFeedback {
    // Each sound goes to `out`, after `newPrefix` or `sharedPrefix` by its source; a source
    // whose flag is off is not recorded.
    explicit SoundTap(std::vector<std::string>& out, bool recordNew = true, bool recordShared = true,
                      std::string newPrefix = {}, std::string sharedPrefix = {})
        : out(out), recordNew(recordNew), recordShared(recordShared), newPrefix(std::move(newPrefix)),
          sharedPrefix(std::move(sharedPrefix)), before(AppFeedback::Use(this)) {}
    ~SoundTap() override { AppFeedback::Use(before); }
    SoundTap(const SoundTap&) = delete;
    SoundTap& operator=(const SoundTap&) = delete;

    void PlaySound(const std::string& path) override {
        if (recordNew) out.push_back(newPrefix + path);
    }
    void PlaySharedSound(const std::string& path) override {
        if (recordShared) out.push_back(sharedPrefix + path);
    }

    std::vector<std::string>& out;
    bool recordNew, recordShared;
    std::string newPrefix, sharedPrefix;
    AppFeedback* before;
};
