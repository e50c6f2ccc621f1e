#pragma once
// An entry that weighted random picks choose from.
class IWeight {
public:
    virtual ~IWeight() = default;
    virtual int GetWeight() const = 0;

protected:
    IWeight() = default;
    IWeight(const IWeight&) = default;
    IWeight& operator=(const IWeight&) = default;
};
