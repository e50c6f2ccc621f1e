#pragma once
// The kinds a fight stage is described by. They belong to the stage controller (which names
// them StageCtrl::EStageType and so on); they live here so the stage records and the generator
// can carry them without reaching up to the fight.
struct StageKinds {
    enum class EStageType { Normal = 0, Elite = 1, Boss = 2, Tutorial = 3 };
    enum class EStartSituation { Normal = 0, SurpriseAttack = 1, BeSurpriseAttack = 2, TutorialInit = 3 };
    // None is the generators' default; Forbid marks a hand-made stage that forbids weather.
    enum class EWeather {
        None = 0,
        Forest_Rain = 1,
        Forest_Miasma = 2,
        Forest_Lightning = 3,
        Desert_TornadoA = 100,
        Desert_TornadoB = 101,
        Desert_HotFire = 102,
        Desert_Wasp = 103,
        Highland_PlateauWind = 1000,
        Highland_Hailstone = 1001,
        Highland_Blizzard = 1002,
        Extreme_Forest_Thunderstorm = 7001,
        Extreme_Forest_MiasmaEX = 7002,
        Extreme_Desert_FireTornado = 7101,
        Extreme_Highland_WindHailstone = 7201,
        Forbid = 9999
    };
    // The value's name ("Forest_Rain"); empty for a number that names no value.
    static const char* WeatherName(EWeather w) {
        switch (w) {
            case EWeather::None: return "None";
            case EWeather::Forest_Rain: return "Forest_Rain";
            case EWeather::Forest_Miasma: return "Forest_Miasma";
            case EWeather::Forest_Lightning: return "Forest_Lightning";
            case EWeather::Desert_TornadoA: return "Desert_TornadoA";
            case EWeather::Desert_TornadoB: return "Desert_TornadoB";
            case EWeather::Desert_HotFire: return "Desert_HotFire";
            case EWeather::Desert_Wasp: return "Desert_Wasp";
            case EWeather::Highland_PlateauWind: return "Highland_PlateauWind";
            case EWeather::Highland_Hailstone: return "Highland_Hailstone";
            case EWeather::Highland_Blizzard: return "Highland_Blizzard";
            case EWeather::Extreme_Forest_Thunderstorm: return "Extreme_Forest_Thunderstorm";
            case EWeather::Extreme_Forest_MiasmaEX: return "Extreme_Forest_MiasmaEX";
            case EWeather::Extreme_Desert_FireTornado: return "Extreme_Desert_FireTornado";
            case EWeather::Extreme_Highland_WindHailstone: return "Extreme_Highland_WindHailstone";
            case EWeather::Forbid: return "Forbid";
        }
        return "";
    }
    enum class EZoneTerrainHeight { LowZone = 0, MediumZone = 1, HighZone = 2 };
    enum class EStageTask { KillingArena = 0, ProtectNPC = 1, ProtectNPCTrigger = 2, ProtectImportantItem = 3 };
};
