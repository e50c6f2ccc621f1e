#pragma once
// The text of an enumeration value from its table of names, in value order; a value outside
// the table (cast from a bad number) gives its number.
#include <cstddef>
#include <string>

template <class E, size_t N>
std::string EnumName(E value, const char* const (&names)[N]) {
    auto i = static_cast<long long>(value);
    return i >= 0 && static_cast<size_t>(i) < N ? names[i] : std::to_string(i);
}
