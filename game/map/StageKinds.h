#pragma once
// The kinds a fight stage is described by. They belong to the stage controller (which names
// them StageCtrl::EStageType and so on); they live here so the stage records and the generator
// can carry them without reaching up to the fight.
struct StageKinds {
    enum class EStageType { Normal = 0, Elite = 1, Boss = 2, Tutorial = 3 };
    enum class EStartSituation { Normal = 0, SurpriseAttack = 1, BeSurpriseAttack = 2, TutorialInit = 3 };
    // None is the generators' default; Forbid marks a hand-made stage that forbids weather. The
    // other values belong to the weather system.
    enum class EWeather { None = 0, Forbid = 9999 };
    enum class EZoneTerrainHeight { LowZone = 0, MediumZone = 1, HighZone = 2 };
    enum class EStageTask { KillingArena = 0, ProtectNPC = 1, ProtectNPCTrigger = 2, ProtectImportantItem = 3 };
};
