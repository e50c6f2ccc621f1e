/*
 * Reads and writes the installation's settings, slot index and counters by key, and replaces
 * stored values the game can't use with defaults. Load and Save are the common way to the
 * encrypted file; both catch standard exceptions, so callers see a default or a log line instead
 * of a throw. The Name overloads turn enumeration values into the key texts. Init creates AppStat
 * and runs the file's recovery, so it belongs before other use.
 */
#include "game/persistence/GameAppData.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/services/Localization.h"
#include "engine/services/SaveFileTyped.h"
#include "game/persistence/EnumNames.h"
#include "game/persistence/GameStatIOLocalFile.h"
#include "game/persistence/SaveFileCopyback.h"

namespace {

using ESysConfig = GameAppData::ESysConfig;

// Valid slot indices are 0 to 2.
constexpr int kProfileSlots = 3;

bool IsVolume(const std::string& text) {
    float v = 0;
    return GameAppData::ParseVolume(text, v);
}

// Whether a stored setting is one the options write. Settings whose values come from option
// widgets of their own are taken as they stand.
bool IsValidConfigValue(ESysConfig conf, const std::string& text) {
    switch (conf) {
    case ESysConfig::SysConf_Language: return eng::Localization::HasLanguage(text);
    case ESysConfig::SysConf_MusicVolumn:
    case ESysConfig::SysConf_SoundFXVolumn: return IsVolume(text);
    case ESysConfig::SysConf_FullScreen:
    // The match is exact: "True" or "1" is refused, and the setting falls back to its default.
    case ESysConfig::SysConf_GamepadVibration: return text == "true" || text == "false";
    default: return true;
    }
}

}  // namespace

GameAppData::GameAppData() {
    // A test's Engine::Reset stands for a new application start.
    eng::Engine::AddResetHook([this] {
        // With hasInit cleared the next Init builds AppStat anew, and -1 makes the next slot query
        // read the file again.
        AppStat.reset();
        RuntimePlatform = ERuntimePlatform::PC_Win_Normal;
        hasInit = false;
        cachedSlotIdx = -1;
    });
}

void GameAppData::Init() {
    if (hasInit) return;
    // Set before the work, so a call made from inside it returns at once.
    hasInit = true;

    AppStat = std::make_shared<GameStatCollectorORV>();
    // The collector gets its file access before Init is called on that access.
    AppStat->io = std::make_shared<GameStatIOLocalFile>(kAppStatFileName);
    AppStat->io->Init();

    // Written when missing: a note the player edited stays as it is, and a deleted one comes back
    // at the next start.
    if (!eng::SaveFile::FileExists(kNoteFileName)) {
        if (auto text = eng::Resources::LoadText("caidan")) {
            try {
                eng::SaveFile::SaveRaw(*text, kNoteFileName);
            } catch (const std::exception& e) {
                eng::Log::Warning(std::string("the note file was not written: ") + e.what());
            }
        }
    }

    // The slot key serves as a probe; reading it makes the service go through the file, and its
    // value is not used here.
    SaveFileCopyback::RecoverWithProbe(GetSaveSetting(), Name(ESaveKey::ProfileSlotIdx));
}

eng::SaveSettings GameAppData::GetSaveSetting() {
    // The password has to stay the same between builds, or files already written can no longer be
    // decrypted.
    return eng::SaveSettings::Encrypted(GetFilePath(), eng::SaveFile::BuildPassword(1));
}

// A missing key and an unreadable file look the same to the caller; the second also leaves a
// warning in the log.
template <class T>
T GameAppData::Load(const std::string& key, const T& defaultValue) const {
    try {
        return eng::SaveFile::Load<T>(key, defaultValue, GetSaveSetting());
    } catch (const std::exception& e) {
        eng::Log::Warning(std::string("APP.sav: ") + e.what());
        return defaultValue;
    }
}

template <class T>
void GameAppData::Save(const std::string& key, const T& value) const {
    try {
        eng::SaveFile::Save<T>(key, value, GetSaveSetting());
    } catch (const std::exception& e) { eng::Log::Error(std::string("APP.sav not saved: ") + e.what()); }
}

// The templates are defined in this source file, so another value type needs its own pair of lines
// here, or its callers fail to link.
template int GameAppData::Load<int>(const std::string&, const int&) const;
template std::string GameAppData::Load<std::string>(const std::string&, const std::string&) const;
template nlohmann::json GameAppData::Load<nlohmann::json>(const std::string&, const nlohmann::json&) const;
template void GameAppData::Save<int>(const std::string&, const int&) const;
template void GameAppData::Save<std::string>(const std::string&, const std::string&) const;
template void GameAppData::Save<nlohmann::json>(const std::string&, const nlohmann::json&) const;

bool GameAppData::ParseVolume(const std::string& text, float& out) {
    float v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The number must use up the whole text: "0.5x" stops after three characters and fails. "1.5"
    // is out of range, and "nan" parses but is not finite. out is written on success alone.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < 0 || v > 1) return false;
    out = v;
    return true;
}

std::string GameAppData::GetConfigValue(ESysConfig conf) const {
    std::string text = Load<std::string>(Name(conf), "");
    if (text.empty()) return GetDefaultConfigValue(conf);
    if (!IsValidConfigValue(conf, text)) {
        // The refused text stays in the file; just the answer is replaced, so the warning returns
        // with each query until the setting is saved again.
        eng::Log::Warning("setting " + Name(conf) + " has the unknown value \"" + text + "\"; using its default");
        return GetDefaultConfigValue(conf);
    }
    return text;
}

void GameAppData::SaveSysConfig(ESysConfig conf, const std::string& value) const { Save(Name(conf), value); }

std::string GameAppData::GetDefaultConfigValue(ESysConfig conf) {
    switch (conf) {
    case ESysConfig::SysConf_Language: return eng::Localization::CurrentLanguage();
    case ESysConfig::SysConf_MusicVolumn:
    // In the form ParseVolume accepts, at the top of its range.
    case ESysConfig::SysConf_SoundFXVolumn: return "1.00";
    case ESysConfig::SysConf_Resolution: return "";
    case ESysConfig::SysConf_FullScreen: return "false";
    case ESysConfig::SysConf_RClickCard: return "play";
    case ESysConfig::SysConf_MageModeKeep: return "keep";
    case ESysConfig::SysConf_EndTurnBtnType: return "longpress";
    case ESysConfig::SysConf_GamepadVibration: return "true";
    }
    return "";
}

// Reads the key directly, since GetConfigValue would answer an unset language with the current one
// and hide that no choice was made.
bool GameAppData::HasSetLanguage() const { return !Load<std::string>(Name(ESysConfig::SysConf_Language), "").empty(); }

int GameAppData::GetProfileSaveIdx() {
    if (cachedSlotIdx >= 0) return cachedSlotIdx;
    int idx = Load<int>(Name(ESaveKey::ProfileSlotIdx), 0);
    // A stored 3 or -2 gives slot 0. The result is cached, so the warning comes once, and the file
    // keeps its value.
    if (idx < 0 || idx >= kProfileSlots) {
        eng::Log::Warning("APP.sav names the profile slot " + std::to_string(idx) + "; using slot 0");
        idx = 0;
    }
    cachedSlotIdx = idx;
    return cachedSlotIdx;
}

void GameAppData::SetProfileIdx(int idx) {
    // idx has to be 0 to 2, the range accepted when the slot is next read from the file. The
    // cached slot changes first and stays changed if Save can do no more than log a failure.
    cachedSlotIdx = idx;
    Save(Name(ESaveKey::ProfileSlotIdx), idx);
}

void GameAppData::AddStatCnt(EStatSaveKey key, int cnt) const {
    // Reads, adds and writes back through the file; a counter that was never saved starts from 0.
    Save(Name(key), eng::AddSaturated(GetStatCnt(key), cnt));
}

int GameAppData::GetStatCnt(EStatSaveKey key) const { return Load<int>(Name(key), 0); }

bool GameAppData::IsChinaVer() const {
    switch (RuntimePlatform) {
    case ERuntimePlatform::PC_Win_China_Wegame:
    case ERuntimePlatform::PC_Win_China_Steam:
    case ERuntimePlatform::Mobile_IOS_China: return true;
    // Compares by enumeration order: the values 10 to 14, from Mobile_Android_HYKB to Console_PS5,
    // answer true, and so would a platform appended after them.
    default: return RuntimePlatform > ERuntimePlatform::Mobile_Android_GLB_GP;
    }
}

void GameAppData::CleanDataFiles() const {
    for (const char* file : {"APP.sav", kAppStatFileName}) {
        // The try stands inside the loop, so a failure on the first file doesn't keep the second
        // from being deleted.
        try {
            eng::SaveFile::DeleteFile(std::string(file));
        } catch (const std::exception& e) { eng::Log::Warning(e.what()); }
    }
}

std::string GameAppData::Name(ESaveKey key) {
    static const char* const n[] = {"ProfileSlotIdx"};
    return EnumName(key, n);
}

std::string GameAppData::Name(EStatSaveKey key) {
    // The position in the table is the enumeration value, so a new entry goes to the same place in
    // both.
    static const char* const n[] = {"AppLaunch", "GamePlayTimes", "InterruptContinueTimes", "GameTipAmt", "EATipAmt"};
    return EnumName(key, n);
}

std::string GameAppData::Name(ESysConfig conf) {
    // These texts are the keys in the file, spelling included: with "SysConf_MusicVolumn" changed,
    // a saved volume would read as not set.
    static const char* const n[] = {"SysConf_Language",     "SysConf_MusicVolumn",    "SysConf_SoundFXVolumn",
                                    "SysConf_Resolution",   "SysConf_FullScreen",     "SysConf_RClickCard",
                                    "SysConf_MageModeKeep", "SysConf_EndTurnBtnType", "SysConf_GamepadVibration"};
    return EnumName(conf, n);
}
