/*
 * Picks the weather for a fight stage from the chapter's list. CurrentRoll gathers what counts
 * from the run, profile, session and developer settings into a Roll; Chance turns that into a
 * percentage, and Choose decides from the roll and two numbers alone. ChooseWeather ties them
 * together and is the one place here that draws at random, so Choose gives the same answer for the
 * same input.
 */
#include "game/run/WeatherChooser.h"

#include "engine/core/Log.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameDevCtrl.h"
#include "game/core/RandomUtil.h"
#include "game/persistence/GameProfileData.h"
#include "game/run/ChaosDefinesSO.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/PathMapRunAccess.h"
#include "game/run/PathMapV3Ctrl.h"

using EWeather = StageKinds::EWeather;

std::vector<EWeather> WeatherChooser::GetChapter1PossibaleWeathers(bool extremeOnly) {
    // The extreme weathers replace the ordinary ones; they aren't added to them.
    if (extremeOnly) return {EWeather::Extreme_Forest_Thunderstorm, EWeather::Extreme_Forest_MiasmaEX};
    return {EWeather::Forest_Rain, EWeather::Forest_Miasma, EWeather::Forest_Lightning};
}

std::vector<EWeather> WeatherChooser::GetChapter2PossibaleWeathers(bool extremeOnly) {
    if (extremeOnly) return {EWeather::Extreme_Desert_FireTornado};
    return {EWeather::Desert_HotFire, EWeather::Desert_Wasp, EWeather::Desert_TornadoA};
}

std::vector<EWeather> WeatherChooser::GetChapter3PossibaleWeathers(bool extremeOnly) {
    if (extremeOnly) return {EWeather::Extreme_Highland_WindHailstone};
    return {EWeather::Highland_PlateauWind, EWeather::Highland_Hailstone};
}

std::vector<EWeather> WeatherChooser::ListOf(const Roll& roll) {
    switch (roll.Chapter) {
        case 1: return GetChapter1PossibaleWeathers(roll.ExtremeOnly);
        case 2: return GetChapter2PossibaleWeathers(roll.ExtremeOnly);
        case 3: return GetChapter3PossibaleWeathers(roll.ExtremeOnly);
        default: return {};
    }
}

std::vector<EWeather> WeatherChooser::GetPossibaleWeathers(const StageGenerateData&) { return ListOf(CurrentRoll()); }

WeatherChooser::Roll WeatherChooser::CurrentRoll() {
    Roll roll;
    NormalModeCtrl* run = PathMapRun::Run();
    // Without a run the chapter is 0, which has no list and no chance of weather.
    roll.Chapter = run ? run->ChapterNo : 0;
    if (PathMapV3Ctrl* map = run ? run->PathMapV3.Get() : nullptr) roll.FightEnterCnt = map->GetStat("PMN_Fight");
    if (GameProfileData* profile = PathMapRun::Profile())
        roll.BadWeatherLv = profile->GetDifficultyLevel("dif_badWeatherRate");
    if (const GameSessionData* sess = PathMapRun::Session()) {
        roll.ExtremeOnly = sess->GetUsingChaos("chaos_extreamWeatherOnly") != nullptr;
        if (const ChaosOption* more = sess->GetUsingChaos("chaos_moreWeatherChange"))
            roll.MoreWeatherFactor = more->IntVal1;
    }
    if (DevConfSO* dev = GameDevCtrl::CurrDevConf(); dev && dev->IsDebugWeather) roll.DevWeather = dev->DebugWeather;
    return roll;
}

int WeatherChooser::Chance(const Roll& roll) {
    if (roll.Chapter < 1 || roll.Chapter > 3) return 0;
    // The fight node's entry is counted before its stage is generated: 1 is the chapter's first.
    if (roll.FightEnterCnt <= 1) return 0;
    // In percent. With the difficulty level at 1 and a factor of 2 this becomes 64, so draws 0 to
    // 63 bring weather.
    int chance = roll.BadWeatherLv >= 1 ? 32 : 16;
    if (roll.MoreWeatherFactor) chance *= *roll.MoreWeatherFactor;
    return chance;
}

EWeather WeatherChooser::Choose(const Roll& roll, int draw, int pick) {
    // A developer weather goes before everything else, so it also applies in a chapter's first
    // fight.
    if (roll.DevWeather) return static_cast<EWeather>(*roll.DevWeather);
    const std::vector<EWeather> list = ListOf(roll);
    if (draw >= Chance(roll) || list.empty()) return EWeather::None;
    // The modulo keeps a pick of 0 or more in range: with three weathers, a pick of 4 gives the
    // entry at index 1. The empty check above keeps it from dividing by zero.
    return list[static_cast<size_t>(pick) % list.size()];
}

EWeather WeatherChooser::ChooseWeather(const StageGenerateData&) {
    const Roll roll = CurrentRoll();
    if (roll.DevWeather) return Choose(roll, 0, 0);
    const int chance = Chance(roll);
    if (roll.MoreWeatherFactor && chance > 0) eng::Log::Info("天气变化概率增加到" + std::to_string(chance));
    const int draw = RandomUtil::RandomIdx(100, false);
    const int n = static_cast<int>(ListOf(roll).size());
    // The second number is drawn only after a hit; on a miss pick is 0 and Choose returns before
    // using it.
    const int pick = draw < chance && n > 0 ? RandomUtil::RandomIdx(n, false) : 0;
    return Choose(roll, draw, pick);
}
