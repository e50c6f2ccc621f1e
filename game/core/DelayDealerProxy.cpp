/*
 * Queues callbacks in a list that AddDealer fills and Update drains by comparing each record's
 * time with the game clock. Due records run last queued first.
 */
#include "game/core/DelayDealerProxy.h"

#include <algorithm>

#include "engine/core/Time.h"

void DelayDealerProxy::AddDealer(DealRecord rec) {
    if (CanDuplicate) {
        dealRecordList.push_back(std::move(rec));
        return;
    }
    bool matched = false;
    for (auto& r : dealRecordList) {
        if (r.Dealer == rec.Dealer) {
            // A callback queued for 2.0 and requested again for 1.5 stays at 2.0.
            r.RunAtTime = std::max(r.RunAtTime, rec.RunAtTime);
            matched = true;
        }
    }
    if (!matched) dealRecordList.push_back(std::move(rec));
}

void DelayDealerProxy::Update() {
    const float now = eng::Time::time();
    // Backwards, so records a callback appends stand behind the walk and wait a frame.
    for (int i = static_cast<int>(dealRecordList.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(dealRecordList.size())) continue;
        if (dealRecordList[static_cast<size_t>(i)].RunAtTime > now) continue;
        // Taken out before the call, since the callback may append records and reallocate the
        // list.
        DealRecord rec = std::move(dealRecordList[static_cast<size_t>(i)]);
        dealRecordList.erase(dealRecordList.begin() + i);
        rec.Dealer.Invoke();
    }
}
