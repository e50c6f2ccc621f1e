#pragma once
// Lookups over the record lists of configuration assets: the first record whose member equals a
// value, or all of them in list order.
#include <vector>

namespace ConfListUtil {

template <class List, class Member, class V>
auto FirstWith(List& list, Member member, const V& value) -> decltype(&*list.begin()) {
    for (auto& r : list)
        if (r.*member == value) return &r;
    return nullptr;
}

template <class List, class Member, class V>
auto AllWith(List& list, Member member, const V& value) -> std::vector<decltype(&*list.begin())> {
    std::vector<decltype(&*list.begin())> out;
    for (auto& r : list)
        if (r.*member == value) out.push_back(&r);
    return out;
}

}  // namespace ConfListUtil
