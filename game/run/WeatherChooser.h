#pragma once
// The weather of a plain fight, rolled right after its stage data is generated: none for the
// chapter's first plain fight, else 16 % (32 % with the bad-weather difficulty, times the chaos
// option's factor), a uniform member of the chapter's list (its extreme list under the chaos
// option that asks for it). The developer's weather, when set, wins over every roll.
#include <optional>
#include <vector>

#include "game/map/StageGenerator.h"
#include "game/map/StageKinds.h"

class WeatherChooser {
public:
    using EWeather = StageKinds::EWeather;
    WeatherChooser() = delete;

    // What the roll reads of the run, the profile and the developer configuration.
    struct Roll {
        int Chapter = 0;
        int FightEnterCnt = 0;  // "PMN_Fight" entries of this chapter, this one counted
        int BadWeatherLv = 0;   // the profile's "dif_badWeatherRate" level
        bool ExtremeOnly = false;
        std::optional<int> MoreWeatherFactor;  // "chaos_moreWeatherChange"'s IntVal1
        std::optional<int> DevWeather;
    };
    static Roll CurrentRoll();
    static int Chance(const Roll& roll);
    static std::vector<EWeather> ListOf(const Roll& roll);
    // `draw` is the 0..99 draw, `pick` the index drawn into the list when the draw is below the chance.
    static EWeather Choose(const Roll& roll, int draw, int pick);

    static EWeather ChooseWeather(const StageGenerateData& stageGenData);
    static std::vector<EWeather> GetPossibaleWeathers(const StageGenerateData& stageGenData);
    static std::vector<EWeather> GetChapter1PossibaleWeathers(bool extremeOnly);
    static std::vector<EWeather> GetChapter2PossibaleWeathers(bool extremeOnly);
    static std::vector<EWeather> GetChapter3PossibaleWeathers(bool extremeOnly);
    static std::vector<EWeather> GetChapter4PossibaleWeathers() { return {}; }
};
