#pragma once
// The chapter-three weathers. A wind blows across the board in one axis direction drawn at the
// start and turns with the board: each round every unsheltered movable thing shakes and is
// knocked one cell downwind 1.1 s later. Hail strikes cells warned one round ahead with weather
// cards: a big stone on a plus and small stones kept three cells away from its centre; the next
// warning comes when the 2 s wait after a strike ends. Wind and hail strikes more small stones
// and then blows. The two-stone hail is made by no weather kind.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/fight/WeatherCtrl.h"

class OnFloorThing;

// Lets callbacks that a weather leaves on the stage's delayed runs or on act managers outlive
// it: they run only while the weather does.
class WeatherLifeToken {
public:
    WeatherLifeToken() = default;
    WeatherLifeToken(const WeatherLifeToken&) = delete;
    WeatherLifeToken& operator=(const WeatherLifeToken&) = delete;
    template <class F>
    std::function<void()> Guard(F f) const {
        std::weak_ptr<char> alive = token;
        return [alive, f] {
            if (alive.lock()) f();
        };
    }

private:
    std::shared_ptr<char> token = std::make_shared<char>();
};

// The wind of both wind weathers: its direction, its effect and this round's things to knock back.
class HighlandWindBlow {
public:
    static constexpr const char* kEffectPrefix = "Prefabs/Weather/Weather_HighlandWind_";
    // The effect's path without its direction's ending ("XPositive", ...).
    std::string EffectPrefix = kEffectPrefix;

    EAxisDirection BlowDirection() const { return blowDirection; }
    const std::vector<eng::Ref<OnFloorThing>>& ToMove() const { return toMoveOFTList; }
    eng::GameObject* Effect() const { return goPS.Get(); }

    // A uniform direction and its effect.
    void DrawDirection();
    // Records and shakes the unsheltered movable things, knocks them back 1.1 s later, plays the
    // wind and, with a player, its vibrations.
    void Blow(const WeatherLifeToken& life);
    void MoveOFTs();
    void Turn(bool isClockwise);
    static void RunRumble1();
    static void RunRumble2();

private:
    void MakeEffect();
    // The player owning the artifact that keeps it in place: the text and the artifact's flash.
    static void ShowNoKnockBack(OnFloorThing* player);

    eng::Ref<eng::GameObject> goPS;
    EAxisDirection blowDirection = EAxisDirection::X_Positive;
    std::vector<eng::Ref<OnFloorThing>> toMoveOFTList;
    bool effectMissingLogged = false;
};

class WeatherCtrl_HighlandWind : public WeatherCtrl {
public:
    HighlandWindBlow Wind;

    std::string ClassName() const override { return "WeatherCtrl_HighlandWind"; }
    void DealOnEnable() override;
    void DealOnPerRound() override;
    void DealOnStageMapRotate(bool isClockwise, const std::vector<std::pair<Crdnt, Crdnt>>& crdntMap) override;
    std::optional<EAxisDirection> HighlandWindDirection() const override { return Wind.BlowDirection(); }

    EAxisDirection BlowDirection() const { return Wind.BlowDirection(); }
    void MoveOFTs() { Wind.MoveOFTs(); }

private:
    WeatherLifeToken life;
};

// What the hail weathers share: the warning zone of their stones and its strike.
class HighlandHailBase : public WeatherCtrl {
public:
    static constexpr const char* kZoneName = "HailFloorWarning";
    static constexpr const char* kSmallSlice = "SmallHailWarning";
    static constexpr const char* kSmallTip = "HLTip_Wthr_HailSmall";
    static constexpr const char* kGroup = "SmallHail";

    HSV3ZoneCtrl* NoticeZone() const { return noticeZone.Get(); }
    // Rebuilds the candidate cells; draws and shows the next stones; both in turn.
    virtual void ScanPossibleCrdnt() = 0;
    virtual void HighlightFloorWarning() = 0;
    void RescanAndWarning() {
        ScanPossibleCrdnt();
        HighlightFloorWarning();
    }

protected:
    // The cells of the board (inner cells only: x and y from 1 to 6) without a group obstacle.
    static std::vector<Crdnt> FreeCells(bool innerOnly);
    // The centre's plus in ascending x, then y, its arms named by their direction.
    static void AddPlus(std::vector<HighlightTileInfo>& infos, Crdnt centre, const std::string& centreName,
                        const std::string& centreTip, const std::string& armTip);
    // One small stone's info for each of n (at most the list's size) distinct cells drawn from the list.
    static void AddSmallStones(std::vector<HighlightTileInfo>& infos, const std::vector<Crdnt>& cells, Crdnt amtRng);
    // Takes the centre's cells up to block distance 2 out of the list.
    static void RemoveAround(std::vector<Crdnt>& cells, Crdnt centre);
    // The arm names after a quarter turn; other names stay.
    static void TurnArmNames(std::vector<HighlightTileInfo>& infos, bool isClockwise);
    // Shows the infos as the warning (none without infos).
    void ShowWarning(const std::vector<HighlightTileInfo>& infos);
    // Each slice's cell struck with the card of its name (none: the cell is not struck); the zone
    // is removed. False when there was no zone.
    bool StrikeAndRemove(std::string (*cardOf)(const std::string& sliceName));
    // The zone shown again on the cells the turn moved it to, its arms renamed when asked.
    void ReshowTurned(bool isClockwise, bool renameArms);
    // A wait on the player's act manager that runs `then` when it ends; nothing without a player.
    static void WaitOnPlayer(float seconds, std::function<void()> then);

    eng::Ref<HSV3ZoneCtrl> noticeZone;
    WeatherLifeToken life;
};

class WeatherCtrl_HighlandHail : public HighlandHailBase {
public:
    static constexpr const char* kSnowEffect = "Prefabs/Weather/Weather_BigSnow";
    std::string SnowEffect = kSnowEffect;
    // Both ends included.
    Crdnt smallOneAmtRng{4, 6};

    std::string ClassName() const override { return "WeatherCtrl_HighlandHail"; }
    void DealOnEnable() override;
    void DealOnPerRound() override;
    void DealOnStageMapRotate(bool isClockwise, const std::vector<std::pair<Crdnt, Crdnt>>& crdntMap) override;

    void ScanPossibleCrdnt() override;
    void HighlightFloorWarning() override;

    const std::vector<Crdnt>& PossibleBig() const { return possibleBigCrdntList; }
    const std::vector<Crdnt>& PossibleSmall() const { return possibleSmallCrdntList; }
    eng::GameObject* SnowEffectObject() const { return goHotPS.Get(); }

private:
    eng::Ref<eng::GameObject> goHotPS;
    std::vector<Crdnt> possibleBigCrdntList;
    std::vector<Crdnt> possibleSmallCrdntList;
};

// Two big stones and no small ones; no weather kind makes it.
class WeatherCtrl_HighlandHailBig : public HighlandHailBase {
public:
    // Read by nothing.
    Crdnt smallOneAmtRng{3, 5};

    std::string ClassName() const override { return "WeatherCtrl_HighlandHailBig"; }
    void DealOnEnable() override;
    void DealOnPerRound() override;
    void DealOnStageMapRotate(bool isClockwise, const std::vector<std::pair<Crdnt, Crdnt>>& crdntMap) override;

    void ScanPossibleCrdnt() override;
    void HighlightFloorWarning() override;

private:
    std::vector<Crdnt> possibleCrdntList;
};

class WeatherCtrl_ExHighlandWindAndHail : public HighlandHailBase {
public:
    HighlandWindBlow Wind;
    // Both ends included.
    Crdnt smallOneAmtRng{7, 9};

    std::string ClassName() const override { return "WeatherCtrl_ExHighlandWindAndHail"; }
    void DealOnEnable() override;
    void DealOnPerRound() override;
    void DealOnStageMapRotate(bool isClockwise, const std::vector<std::pair<Crdnt, Crdnt>>& crdntMap) override;
    std::optional<EAxisDirection> HighlandWindDirection() const override { return Wind.BlowDirection(); }

    EAxisDirection BlowDirection() const { return Wind.BlowDirection(); }
    void RunWindBlow() { Wind.Blow(life); }
    void MoveOFTs() { Wind.MoveOFTs(); }
    void ScanPossibleCrdnt() override;
    void HighlightFloorWarning() override;

    const std::vector<Crdnt>& PossibleSmall() const { return possibleSmallCrdntList; }

private:
    std::vector<Crdnt> possibleSmallCrdntList;
};
