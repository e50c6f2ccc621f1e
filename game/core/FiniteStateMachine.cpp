#include "game/core/FiniteStateMachine.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string PlainClassName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string full = (status == 0 && demangled) ? demangled.get() : type.name();
    // Cut the template arguments first: they may hold "::" of their own.
    full = full.substr(0, full.find('<'));
    auto colon = full.rfind("::");
    if (colon != std::string::npos) full = full.substr(colon + 2);
    return full;
}
