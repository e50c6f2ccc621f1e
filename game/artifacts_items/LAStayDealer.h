#pragma once
// Base of the stage-long artifact dealers: made afresh for every fight for each owned artifact
// that names one, Init()ed at the fight's start (members subscribe their events there) and
// OnFinish()ed when the fight's stage controller goes away or the artifact is removed (members
// unsubscribe exactly what Init subscribed). Its owner holds it, so Owner outlives it.
#include <string>
#include <utility>
#include <vector>

#include "game/core/EventManager.h"
#include "game/core/IParam3TypesParser.h"
#include "game/core/Param3Types.h"

class LegendArtifactDefine;

class LAStayDealer : public IParam3TypesParser {
public:
    LegendArtifactDefine* Owner = nullptr;

    virtual ~LAStayDealer() { StopListeningAll(); }

    void ParseParams(const Param3Types&) override {}
    // Lets other code feed a value in during the fight.
    virtual void ParseParamsOut(const Param3Types&) {}
    virtual void Init() {}
    // The base lets go of every event Listen took; members that override call it.
    virtual void OnFinish() { StopListeningAll(); }
    // A short progress text for the artifact's icon.
    virtual std::string GetTip() const { return ""; }

    // Flashes the owner's icon in the fight's artifact list; nothing without an owner.
    void PlayEffAnim() const;
    // The fight's artifact list rewrites every icon's tip.
    static void RefreshTips();

protected:
    // Subscribes self->method to the event and remembers it, so OnFinish takes back exactly what
    // was taken.
    template <class T>
    void Listen(const std::string& eventName, T* self, void (T::*method)()) {
        EventCallback cb(self, method);
        EventManager::StartListening(eventName, cb);
        listened.emplace_back(eventName, std::move(cb));
    }
    void StopListeningAll() {
        for (const auto& [name, cb] : listened) EventManager::StopListening(name, cb);
        listened.clear();
    }

private:
    std::vector<std::pair<std::string, EventCallback>> listened;
};
