#pragma once
// The chapter-two weathers. The hot fire warns two to six cells a round and strikes each with the
// card "nc_weather_hotFire"; the wasps place swarms that sting a creature sharing their cell and
// hunt the others, one swarm per creature, nearest first; the tornadoes move in groups of cross
// neighbours two cells a round along their arrows and throw out what they catch; the fire tornado
// is the tornadoes with burning cells of their own.
//
// Promises:
// - A board without a candidate cell places no tornado or swarm, and the weather then idles.
// - A missing tornado, swarm or heat template logs one error and that part is left out.
// - The fire tornado's cells go on burning once every tornado is gone: a warning on the board is
//   always struck.
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/fight/WeatherCtrl.h"

class Creature;
class OFTCanBeHit;
class OFTTornado;
class OFTWasp;

// The burning cells the hot fire and the fire tornado share: every floor without a floor-bound
// thing is a candidate (rebuilt at the start and after each turn only), a few of them are warned,
// and at the next environment step each warned cell is struck.
class DesertHeat {
public:
    // Both ends included.
    Crdnt AmtRng{2, 6};
    eng::Ref<eng::GameObject> goHotPS;
    std::vector<Crdnt> possibleCrdntList;
    eng::Ref<HSV3ZoneCtrl> noticeZone;
    std::string HeatTemplate = kHeatTemplate;

    // The heat object under the stage, no wind in this stage, and the first warning.
    void Start();
    void ScanPossibleCrdnt();
    void HighlightFloorChangeWarning();
    // Every slice's cell struck with a fresh copy of the card (none when the card index lacks
    // it), the zone removed and new cells warned. False (and nothing) without a warning.
    bool StrikeAndRewarn();

    static constexpr const char* kCard = "nc_weather_hotFire";
    static constexpr const char* kSlice = "HotFireFloorWarning";
    static constexpr const char* kHeatTemplate = "Prefabs/Weather/Weather_HotFire";
};

class WeatherCtrl_DesertHotFire : public WeatherCtrl {
public:
    DesertHeat Heat;

    std::string ClassName() const override { return "WeatherCtrl_DesertHotFire"; }
    void DealOnEnable() override;
    void DealOnPerRound() override;
    void DealOnStageMapRotate(bool isClockwise, const std::vector<std::pair<Crdnt, Crdnt>>& crdntMap) override;
};

class WeatherCtrl_DesertWasp : public WeatherCtrl {
public:
    // One pairing of a swarm with a creature, made anew every round.
    struct WaspAIInfo {
        int Distance = -1;
        eng::Ref<OFTWasp> Wasp;
        eng::Ref<Creature> C;
    };

    Crdnt AmtRng{3, 5};
    std::vector<eng::Ref<OFTWasp>> waspList;
    std::string WaspTemplate = "Prefabs/OnMapThings/Env/OFT_Wasp";

    std::string ClassName() const override { return "WeatherCtrl_DesertWasp"; }
    std::string GetWeatherCycleSoundFXName() const override { return "None"; }
    void DealOnEnable() override;
    void DealOnPerRound() override;
    // The cross neighbour nearest the target, not blocked (ties: +x, +y, -y, -x), with the swarm's
    // move there started; its own cell when every neighbour is blocked.
    Crdnt CheckAndFindPathToGo(OFTWasp* wasp, Crdnt targetCrdnt, const std::unordered_set<Crdnt>& blackListSet);
};

// What the two tornado weathers share: the tornadoes, their groups and moves, the throw-outs.
// A round's two moves: the first at the environment step, the second on the next idle frame, the
// next directions on the idle frame after that.
class TornadoWeatherBase : public WeatherCtrl {
public:
    struct TornadoGroup {
        // The first is the leader: a group merged into this one takes its direction.
        std::vector<eng::Ref<OFTTornado>> Tornadoes;
        EAxisDirection DirectionToGo = EAxisDirection::X_Positive;
    };
    struct PopOutInfo {
        eng::Ref<OFTTornado> Tornado;
        eng::Ref<OFTCanBeHit> Ocb;
    };

    // The number of tornadoes, both ends included (the fire tornado's AmtRngTornado).
    Crdnt AmtRng{4, 4};
    std::vector<eng::Ref<OFTTornado>> tornadoList;
    std::vector<std::shared_ptr<TornadoGroup>> tornadoGroupList;
    // 0 none, 1 first move running, 2 second move running, 3 next directions drawn.
    int doMoveStep = 0;
    std::vector<PopOutInfo> PopOutInfoList;
    std::string TornadoTemplate;

    std::string GetWeatherCycleSoundFXName() const override { return "None"; }
    void DealOnEnable() override;
    void DealOnPerRound() override;
    void DealOnUpdate() override;
    void DealOnStageMapRotate(bool isClockwise, const std::vector<std::pair<Crdnt, Crdnt>>& crdntMap) override;

    void RecordToPopOutOFT(OFTCanBeHit* oft, OFTTornado* tornado);
    void CheckTornadoPositionAndGroup();
    void CalDirectionNextToGo();
    TornadoGroup* FindTornadoGroup(OFTTornado* tornado);
    void RunNextMove();
    void CheckAndPopOFT();
    static EAxisDirection GetRotatedDirection(EAxisDirection org, bool isClockwise);

protected:
    explicit TornadoWeatherBase(std::string templatePath) : TornadoTemplate(std::move(templatePath)) {}
    // The tornado part of the round; false when no tornado is left.
    bool RunTornadoRound();
};

class WeatherCtrl_DesertTornado : public TornadoWeatherBase {
public:
    WeatherCtrl_DesertTornado() : TornadoWeatherBase(kTemplate) {}
    std::string ClassName() const override { return "WeatherCtrl_DesertTornado"; }

    static constexpr const char* kTemplate = "Prefabs/OnMapThings/Env/OFT_Tornado";
};

class WeatherCtrl_ExDesertFireTornado : public TornadoWeatherBase {
public:
    // The fire part; its AmtRng is the fire's AmtRngFire.
    DesertHeat Heat;

    WeatherCtrl_ExDesertFireTornado() : TornadoWeatherBase(kTemplate) { Heat.AmtRng = {3, 4}; }
    std::string ClassName() const override { return "WeatherCtrl_ExDesertFireTornado"; }
    void DealOnEnable() override;
    void DealOnPerRound() override;
    void DealOnStageMapRotate(bool isClockwise, const std::vector<std::pair<Crdnt, Crdnt>>& crdntMap) override;

    static constexpr const char* kTemplate = "Prefabs/OnMapThings/Env/OFT_TornadoFire";
};
