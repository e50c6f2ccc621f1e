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

// Every change of state logs both states' names: each type is demangled once.
std::string PlainClassName(const std::type_info& type) {
    thread_local std::unordered_map<std::type_index, std::string> names;
    auto it = names.find(type);
    if (it == names.end()) it = names.emplace(type, DemangledPlainName(type)).first;
    return it->second;
}
