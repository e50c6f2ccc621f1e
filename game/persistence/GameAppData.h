#pragma once
// What belongs to the installation rather than to a profile: the system settings, the current
// profile slot, a few application counters, the runtime platform and the application
// statistics, in the encrypted file "APP.sav". Every value is read and written per key when
// asked; only the profile slot is kept in memory.
#include <memory>
#include <string>

#include "engine/services/SaveFile.h"
#include "game/core/Singleton.h"
#include "game/persistence/GameStatCollectorORV.h"

class GameAppData : public Singleton<GameAppData> {
public:
    enum class ESaveKey : int { ProfileSlotIdx = 0 };
    enum class EStatSaveKey : int {
        AppLaunch = 0,
        GamePlayTimes = 1,
        InterruptContinueTimes = 2,
        GameTipAmt = 3,
        EATipAmt = 4,
    };
    enum class ERuntimePlatform : int {
        PC_Win_Normal = 0,
        PC_Win_Steam = 1,
        PC_Win_Epic = 2,
        PC_Win_GOG = 3,
        PC_Win_ITCH = 4,
        PC_Win_China_Wegame = 5,
        PC_Win_China_Steam = 6,
        Mobile_IOS_GLB = 7,
        Mobile_IOS_China = 8,
        Mobile_Android_GLB_GP = 9,
        Mobile_Android_HYKB = 10,
        Mobile_Android_Taptap = 11,
        Console_NS = 12,
        Console_PS4 = 13,
        Console_PS5 = 14,
    };
    enum class ESysConfig : int {
        SysConf_Language = 0,
        SysConf_MusicVolumn = 1,
        SysConf_SoundFXVolumn = 2,
        SysConf_Resolution = 3,
        SysConf_FullScreen = 4,
        SysConf_RClickCard = 5,
        SysConf_MageModeKeep = 6,
        SysConf_EndTurnBtnType = 7,
        SysConf_GamepadVibration = 8,
    };

    static constexpr const char* kNoteFileName = "嘿 看这里 Hey look here.txt";
    static constexpr const char* kAppStatFileName = "appStat.stat";

    GameAppData();

    // Once per application: opens the statistics, writes the note file, recovers "APP.sav".
    void Init();

    // AES under the build's first password, "APP.sav", in the file itself.
    static eng::SaveSettings GetSaveSetting();
    static std::string GetFilePath() { return "APP.sav"; }

    // Any error gives the default or is ignored. Instances for int, std::string and
    // nlohmann::json.
    template <class T>
    T Load(const std::string& key, const T& defaultValue) const;
    template <class T>
    void Save(const std::string& key, const T& value) const;

    // The saved text, or the default when none is saved or it is not a value the options write.
    std::string GetConfigValue(ESysConfig conf) const;
    void SaveSysConfig(ESysConfig conf, const std::string& value) const;
    static std::string GetDefaultConfigValue(ESysConfig conf);
    // A stored volume: a decimal from 0 to 1 with "." whatever the locale; false for anything else.
    static bool ParseVolume(const std::string& text, float& out);
    bool HasSetLanguage() const;

    int GetProfileSaveIdx();
    void SetProfileIdx(int idx);

    void AddStatCnt(EStatSaveKey key, int cnt) const;
    int GetStatCnt(EStatSaveKey key) const;

    bool IsChinaVer() const;
    bool ShouldHeXie() const { return IsChinaVer(); }

    // Deletes "APP.sav" and "appStat.stat".
    void CleanDataFiles() const;
    void LoadData() {}
    void SaveData() {}

    static std::string Name(ESaveKey key);
    static std::string Name(EStatSaveKey key);
    static std::string Name(ESysConfig conf);

    std::shared_ptr<GameStatCollectorORV> AppStat;
    ERuntimePlatform RuntimePlatform = ERuntimePlatform::PC_Win_Normal;
    bool hasInit = false;
    int cachedSlotIdx = -1;
};
