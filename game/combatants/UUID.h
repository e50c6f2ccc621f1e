#pragma once
// Wrapping serial numbers per named group: 0, 1, ..., 59999, 0, ...
#include <memory>
#include <string>
#include <unordered_map>

class UUID {
public:
    using Dict = std::unordered_map<std::string, int>;

    // Uses the given map from now on, shared with the caller.
    void SetDict(std::shared_ptr<Dict> dict);
    int GetNextUUID(const std::string& grp);

private:
    std::shared_ptr<Dict> idDict = std::make_shared<Dict>();
};
