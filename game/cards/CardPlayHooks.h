#pragma once
// What a card play reaches of subsystems that are not built yet, as hooks: the effect library's
// tile effects at a release (LogicEffectOnMapTile), the fight screen's word pops, miss numbers
// and body effects, and the floor things' containers and extra receivers (the hand of cards is
// the fight's FightDeck and its view). Each hook is set by the subsystem that brings the
// service; unset, the call does nothing (tests record them).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/cards/FightDeck.h"
#include "game/core/CommClassWith3TypesParamConf.h"
#include "game/core/Crdnt.h"
#include "game/creatures/EffectRecords.h"
#include "game/map/BodyPos.h"

class OnFloorThing;
class CardV3Define;

struct CardPlayHooks {
    using GroupList = std::vector<std::shared_ptr<TriggerAndEffectsOnActor>>;

    // Makes the tile effect of conf by class name with that executor and cell, parses its
    // parameters and runs it; false when the name makes nothing.
    static inline std::function<bool(const CommClassWith3TypesParamConf&, OnFloorThing*, ::Crdnt)> RunTileEffect;
    using CardList = std::vector<std::shared_ptr<CardV3Define>>;
    // A display effect of that template name at a body position of a thing.
    static inline std::function<void(OnFloorThing*, const std::string&, EBodyPos)> CreateBodyDispEffect;

    // A speech pop over a thing for some seconds; the miss number over a thing.
    static inline std::function<void(OnFloorThing*, const std::string&, float)> ShowTalkWord;
    static inline std::function<void(OnFloorThing*)> PlayMissTip;
    // A breakable container hit: reduction, attribute, attacker, from-cell.
    static inline std::function<void(OnFloorThing*, int, EAttackAttribute, OnFloorThing*, ::Crdnt)> HitContainer;
    // A thing's extra effect receiver: true when it has one (and was told).
    static inline std::function<bool(OnFloorThing*, OnFloorThing*, ::Crdnt, const GroupList&)> TellExtraReceiver;

    // The forest weathers' flash and shake after a weather lightning landed.
    static inline std::function<void()> WeatherLightningLanded;

    static void Reset() {
        WeatherLightningLanded = nullptr;
        RunTileEffect = nullptr;
        ShowTalkWord = nullptr;
        PlayMissTip = nullptr;
        HitContainer = nullptr;
        TellExtraReceiver = nullptr;
        CreateBodyDispEffect = nullptr;
    }
};
