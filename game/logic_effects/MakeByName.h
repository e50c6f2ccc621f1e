#pragma once
// Making a configured effect or dealer at a hook: a name no table holds makes nothing and gets
// one warning naming the class and the configuration field, once per name and hook for the run
// of the application (so a content mistake is seen without flooding the log); a class of
// another family makes nothing with the factory's own error line.
#include <memory>
#include <string>

#include "game/core/ObjectMaker.h"

namespace MakeByName {

// True the first time this (hook, class) pair is seen.
bool FirstMissFor(const std::string& hook, const std::string& className);
void WarnUnknown(const std::string& hook, const std::string& field, const std::string& className);

template <class T>
std::unique_ptr<T> Make(const std::string& className, const std::string& hook, const std::string& field) {
    if (className.empty()) return nullptr;
    if (!ObjectMaker::IsRegistered(className)) {
        WarnUnknown(hook, field, className);
        return nullptr;
    }
    return ObjectMaker::MakeObjectByName<T>(className);
}

}  // namespace MakeByName
