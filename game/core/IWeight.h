#pragma once
// Anything a weighted random pick can choose from.
struct IWeight {
    virtual ~IWeight() = default;
    virtual int GetWeight() = 0;
};
