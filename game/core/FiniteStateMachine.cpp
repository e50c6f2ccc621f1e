#include "game/core/FiniteStateMachine.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace {
std::string DemangledPlainName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    const std::string full = (status == 0 && demangled) ? demangled.get() : type.name();
    // Drop template arguments and parameter lists (of an enclosing function, or
    // "(anonymous namespace)") wherever they are: they may hold "::" of their own.
    std::string bare;
    int depth = 0;
    for (char ch : full) {
        if (ch == '<' || ch == '(')
            ++depth;
        else if (ch == '>' || ch == ')')
            --depth;
        else if (depth == 0)
            bare += ch;
    }
    auto colon = bare.rfind("::");
    return colon == std::string::npos ? bare : bare.substr(colon + 2);
}
}  // namespace

std::string PlainClassName(const std::type_info& type) {
    // Every state change logs two names: demangle each type once (per thread, so no lock).
    thread_local std::unordered_map<std::type_index, std::string> known;
    auto it = known.find(type);
    if (it == known.end()) it = known.emplace(type, DemangledPlainName(type)).first;
    return it->second;
}
