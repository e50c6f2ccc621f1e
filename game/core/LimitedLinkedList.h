#pragma once
// A linked list that keeps the latest Limit entries: AddLast drops the oldest one when full.
#include <iterator>
#include <list>
#include <string>

#include "engine/core/Log.h"

template <class T>
class LimitedLinkedList : public std::list<T> {
public:
    explicit LimitedLinkedList(int lim) : limit(lim) {}

    int Limit() const { return limit; }
    // Lowering the limit does not trim; each later AddLast swaps one entry.
    void SetLimit(int v) { limit = v; }

    void AddLast(const T& item) {
        if (static_cast<int>(this->size()) >= limit) {
            if (this->empty()) {
                eng::Log::Error("LimitedLinkedList: limit " + std::to_string(limit) + " is below 1");
            } else {
                this->pop_front();
            }
        }
        this->push_back(item);
    }

    T GetLatest() const { return this->empty() ? T{} : this->back(); }

    // idx places before the last entry (idx <= 0 gives the last); the default when too far back.
    T GetFromLastIdx(int idx) const {
        if (idx < 0) idx = 0;
        if (idx >= static_cast<int>(this->size())) return T{};
        auto it = this->rbegin();
        std::advance(it, idx);
        return *it;
    }

    T GetBeforeLatest() const { return GetFromLastIdx(1); }

private:
    int limit;
};
