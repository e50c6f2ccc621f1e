#pragma once
// The platform's small key-value store (text, int and float) in the save folder, as
// "preferences.json". Every change is written at once, atomically. A damaged file is logged
// and read as empty.
#include <string>

namespace eng {

class Preferences {
public:
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    static constexpr const char* kFileName = "preferences.json";
    // Forgets what was read, so the next call reads the file again.
    static void Reload();
};

}  // namespace eng
