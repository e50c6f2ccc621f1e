/*
 * Holds only enums, their counts and two plain parameter records; nothing here works out a zone or
 * a cell. Both records give their fields defaults, so a newly made one is fully initialised.
 */
#pragma once
// The kinds a card comes in and the rules of where it is placed and where it lands: the names the
// actuator, the creatures' play defaults and the screens need without the whole card
// (CardV3Define.h).
#include <vector>

#include "game/core/Crdnt.h"

// The count function is chosen by its argument's type and ignores the value, so any ECardQuality
// gives 3 at compile time. The number is written by hand and has to be raised together with the
// enum.
enum class ECardQuality { Normal = 0, Advanced = 1, Legend = 2 };
constexpr int CgEnumCount(ECardQuality) { return 3; }
// CardBackpackV3::CanUpgrade turns down SP whatever the card's level.
enum class ECardMainType : int { Attack = 0, Tactics = 1, DefRegenImprove = 2, Ability = 3, Summon = 4, SP = 5 };
constexpr int CgEnumCount(ECardMainType) { return 6; }
enum class ECardSubType { Model = 0, Act = 1, Auxiliary = 2 };
constexpr int CgEnumCount(ECardSubType) { return 3; }
enum class ECardMagicSeries { None = 0, Fire = 1, Lightning = 2, Earth = 3 };
constexpr int CgEnumCount(ECardMagicSeries) { return 4; }
enum class EActionEffectContainerType { TargetPos = 0, Projectile = 1 };
constexpr int CgEnumCount(EActionEffectContainerType) { return 2; }
enum class ETriggersOfCardPlay { BeforeRunCards = 0, RunCards = 1, AfterRunCards = 2, HoldOnEndTurn = 3 };
constexpr int CgEnumCount(ETriggersOfCardPlay) { return 4; }

class PlaceZoneParamsDefine {
public:
    // The values are not contiguous: 0 to 4 are followed by 100 to 112, which makes 18 styles. A
    // loop from 0 to the highest value would pass through numbers that name no style.
    enum class EZoneStyle {
        Cross = 0,
        CrossGrouped = 1,
        Diagonal = 2,
        GridDistance = 3,
        Square = 4,
        ProjectileLines = 100,
        ProjectileLinesIgnoreTeammates = 101,
        FullMap = 102,
        FullMapWithLETFilter = 103,
        ProjectileLinesSwooping = 104,
        Ribbon = 105,
        Cricle = 106,
        CrossingSlash = 107,
        GeShanDaNiu = 108,
        FlashBackKick = 109,
        FlashFront = 110,
        ProjectileLinePistol = 111,
        DiagonalJump = 112,
    };
    EZoneStyle ZoneStyle = EZoneStyle::Cross;
    int Offset = 1;
    int Length = 1;
    bool IgnoreExecutorPos = false;
    bool IgnoreNotMovablePos = false;
};

class ReleaseZoneParamsDefine {
public:
    enum class EReleaseZoneMethod { Independent = 0, RelToPlacePos = 1, RelToStandPos = 2 };
    // A friend defined inside the class is found only through its argument's type, so it is called
    // as plain CgEnumCount(value), without the class name in front.
    friend constexpr int CgEnumCount(EReleaseZoneMethod) { return 3; }
    enum class EIndependentPosStyle { SinglePos = 0, Cross = 1, GridDistance = 2, Square = 3, OriRelativePos = 4 };
    friend constexpr int CgEnumCount(EIndependentPosStyle) { return 5; }
    enum class EPlacePosRelStyle {
        PlaceZoneFullCover = 0,
        EveryEnemyInPlaceZone = 1,
        EveryHitableInPlaceZone = 2,
        SameGroup = 3,
        ProjectileEndOKPos = 4,
        AllCreatures = 5,
        CrossFullLine = 6,
        RibbonDirection = 7,
        ProjectileEndOKPosOrTPS = 8,
        VerticalLine = 9,
        CrsSlshEndOKPos = 10,
    };
    friend constexpr int CgEnumCount(EPlacePosRelStyle) { return 11; }

    int Priority = 1;
    EReleaseZoneMethod ReleaseZoneMethod = EReleaseZoneMethod::Independent;
    EIndependentPosStyle IndependentPosStyle = EIndependentPosStyle::SinglePos;
    int ReleasePosOffset = 1;
    int ReleasePosLength = 1;
    EPlacePosRelStyle PlacePosRelStyle = EPlacePosRelStyle::PlaceZoneFullCover;
    bool UseIndepStyleAsRlsStyle = false;
    std::vector<Crdnt> OriRelPosOnXAxis;  // reserved: not read from configuration
    bool IgnoreExecutor = false;
};
