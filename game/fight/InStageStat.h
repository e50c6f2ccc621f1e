#pragma once
// The statistics of one fight, owned by the stage controller and created with it: money
// recorded per award type while the fight runs and when it is won (the award screen reads them
// and pays their sum), and a few per-fight counters and tags. Nothing here is saved: a resumed
// fight is generated again and starts from empty records.
#include <map>
#include <set>
#include <string>
#include <vector>

class InStageStat {
public:
    enum class EMoneyAwardTypes {
        Base = 0,
        RoundCnt = 1,
        ContinuousKill = 2,
        MultiKill = 3,
        EnvKill = 4,
        FtMoneyAward = 5,
        Elite = 6,
        Task = 7,
        Extra = 8
    };

    int PlayerSoulOrbsGet = 0;
    int CardPlayed = 0;
    int ItemUseCnt = 0;
    int UltraStarAmt = 0;
    std::set<std::string> OtherFlagSet;
    std::map<std::string, int> CardPlayTimes;
    std::map<EMoneyAwardTypes, int> MoneyAwardRecDict;
    std::map<int, std::vector<std::string>> RoundTagsDict;

    void RecordMoneyAward(EMoneyAwardTypes type, int val) { MoneyAwardRecDict[type] += val; }
    int GetMoneyAwardVal(EMoneyAwardTypes type) const {
        auto it = MoneyAwardRecDict.find(type);
        return it == MoneyAwardRecDict.end() ? 0 : it->second;
    }
    void CleanMoneyAward() { MoneyAwardRecDict = {}; }
    int GetTotalMoneyAward() const {
        int sum = 0;
        for (const auto& [type, val] : MoneyAwardRecDict) sum += val;
        return sum;
    }
    void RecordCardPlayTimes(const std::string& key) { ++CardPlayTimes[key]; }
    // An empty tag is ignored; a tag added twice is listed twice.
    void AddRoundTag(int round, const std::string& tag) {
        if (!tag.empty()) RoundTagsDict[round].push_back(tag);
    }
    bool IsTheRoundContainsTheTag(int round, const std::string& tag) const {
        auto it = RoundTagsDict.find(round);
        if (it == RoundTagsDict.end()) return false;
        for (const auto& t : it->second)
            if (t == tag) return true;
        return false;
    }
};
