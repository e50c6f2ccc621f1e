#pragma once
// Runs queued callbacks once game time reaches them. Without CanDuplicate, a second request for
// a callback already queued only pushes the queued one to the later time, so a burst of
// notifications in one frame collapses into one call.
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/EventCallback.h"

class DelayDealerProxy : public eng::Component {
public:
    struct DealRecord {
        EventCallback Dealer;
        float RunAtTime = 0;
    };

    bool CanDuplicate = false;

    void AddDealer(DealRecord rec);
    void Update() override;

    const std::vector<DealRecord>& Records() const { return dealRecordList; }

private:
    std::vector<DealRecord> dealRecordList;
};
