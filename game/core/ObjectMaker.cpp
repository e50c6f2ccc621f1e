#include "game/core/ObjectMaker.h"

#include <stdexcept>

#include "engine/core/Log.h"

std::unordered_map<std::string, ObjectMaker::ClassEntry>& ObjectMaker::Registry() {
    static std::unordered_map<std::string, ClassEntry> r;
    return r;
}

ObjectMaker::ClassEntry* ObjectMaker::AddEntry(const std::string& className, std::type_index type,
                                               std::function<void*()> make) {
    auto& reg = Registry();
    auto it = reg.find(className);
    if (it == reg.end()) {
        it = reg.emplace(className, ClassEntry{type, std::move(make), nullptr, nullptr, {}}).first;
    } else if (it->second.type != type) {
        // Two tables claiming one name is a fault of the tables; the first one stays.
        eng::Log::Error("ObjectMaker: class name registered twice for different classes : " + className);
        return nullptr;
    }
    return &it->second;
}

void ObjectMaker::AddView(ClassEntry& entry, std::type_index view, Releaser release) {
    for (auto& [type, fn] : entry.views)
        if (type == view) return;
    entry.views.emplace_back(view, release);
}

bool ObjectMaker::IsRegistered(const std::string& className) { return Registry().contains(className); }

const ObjectMaker::ClassEntry* ObjectMaker::Find(const std::string& className) {
    auto& reg = Registry();
    auto it = reg.find(className);
    return it == reg.end() ? nullptr : &it->second;
}

ObjectMaker::Releaser ObjectMaker::FindView(const ClassEntry& entry, std::type_index view) {
    for (auto& [type, fn] : entry.views)
        if (type == view) return fn;
    return nullptr;
}

void* ObjectMaker::Construct(const ClassEntry& entry, const std::string& className) {
    try {
        return entry.make();
    } catch (...) {
        LogCanNotMake(className);
        return nullptr;
    }
}

void ObjectMaker::LogCanNotMake(const std::string& className) { eng::Log::Error("can not make object : " + className); }

void ObjectMaker::LogCanNotClone(const std::string& typeName) {
    eng::Log::Error("can not clone a record of a derived class through its base " + typeName +
                    ": the base needs a Clone()");
}

void ObjectMaker::ThrowNotCopyable() {
    throw std::invalid_argument("The type must be serializable. (Parameter 'source')");
}
