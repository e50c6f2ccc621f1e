#pragma once
// One case table per family of dealers: each row is a scenario run on a fresh fixture.
#include <functional>
#include <string>
#include <vector>

template <class Fixture>
struct DealerRow {
    std::string name;
    std::function<void(Fixture&)> run;
};

template <class Row>
std::string RowName(const ::testing::TestParamInfo<Row>& info) {
    return info.param.name;
}
