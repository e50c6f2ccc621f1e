#pragma once
// A statistics store: integer counters under text keys. This base stores nothing; see
// GameStatIOLocalFile (a stat file) and GameStatIOMemCache (memory only).
#include <string>

class GameStatIO {
public:
    virtual ~GameStatIO() = default;

    virtual void Init() {}
    virtual void AddStat(const std::string& key, int add) {
        (void)key;
        (void)add;
    }
    virtual int GetStat(const std::string& key) {
        (void)key;
        return 0;
    }
    // Keeps the higher of the stored value and `val`.
    virtual void CheckAndSaveMax(const std::string& key, int val) {
        (void)key;
        (void)val;
    }
    // Writes the counts to the device.
    virtual void RunPersistence() {}
};
