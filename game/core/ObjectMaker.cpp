/*
 * Maps class names to entries that can construct an object, and lets an entry be overridden for a
 * while. Registry holds what lookups see; Hidden holds, for each overridden name, the entry to
 * bring back, or an empty optional if there was none. Registration goes to whichever map holds the
 * real entry, so classes may register before, during or after an override. Name conflicts and
 * failed construction are logged and reported by a null or false result.
 */
#include "game/core/ObjectMaker.h"

#include <stdexcept>

#include "engine/core/Log.h"

std::unordered_map<std::string, ObjectMaker::ClassEntry>& ObjectMaker::Registry() {
    // A function-local static is built on first use, so registrations that run during static
    // initialization find the map ready whatever their order.
    static std::unordered_map<std::string, ClassEntry> r;
    return r;
}

std::unordered_map<std::string, std::optional<ObjectMaker::ClassEntry>>& ObjectMaker::Hidden() {
    static std::unordered_map<std::string, std::optional<ClassEntry>> h;
    return h;
}

ObjectMaker::ClassEntry* ObjectMaker::AddEntry(const std::string& className, std::type_index type,
                                               std::function<void*()> make) {
    // While a name is overridden, its real class is recorded in the hidden slot, leaving the
    // override in force until EndOverride.
    if (auto hidden = Hidden().find(className); hidden != Hidden().end()) {
        std::optional<ClassEntry>& under = hidden->second;
        if (!under) {
            under = ClassEntry{type, std::move(make), nullptr, nullptr, {}};
        } else if (under->type != type) {
            eng::Log::Error("ObjectMaker: class name registered twice for different classes : " + className);
            return nullptr;
        }
        return &*under;
    }
    auto& reg = Registry();
    auto it = reg.find(className);
    if (it == reg.end()) {
        it = reg.emplace(className, ClassEntry{type, std::move(make), nullptr, nullptr, {}}).first;
    } else if (it->second.type != type) {
        // Two tables claiming one name is a fault of the tables; the first one stays.
        eng::Log::Error("ObjectMaker: class name registered twice for different classes : " + className);
        return nullptr;
    }
    // Registering the same type again returns the existing entry and drops the new `make`. The
    // pointer survives later insertions, since unordered_map does not move its elements.
    return &it->second;
}

// Overrides do not nest: a second one would overwrite the saved real entry, so it is refused and
// changes nothing.
bool ObjectMaker::BeginOverride(const std::string& className, ClassEntry entry) {
    if (Hidden().contains(className)) {
        eng::Log::Error("ObjectMaker: class name already overridden : " + className);
        return false;
    }
    auto& reg = Registry();
    std::optional<ClassEntry> under;
    if (auto it = reg.find(className); it != reg.end()) under = std::move(it->second);
    // An empty optional is stored too, because its presence marks the name as overridden and tells
    // EndOverride to erase the name instead of restoring it.
    Hidden().emplace(className, std::move(under));
    reg.insert_or_assign(className, std::move(entry));
    return true;
}

// Restores the hidden entry, including a class registered during the override. Without an override
// it does nothing, so a repeated call is harmless.
void ObjectMaker::EndOverride(const std::string& className) {
    auto hidden = Hidden().find(className);
    if (hidden == Hidden().end()) return;
    if (hidden->second)
        Registry().insert_or_assign(className, std::move(*hidden->second));
    else
        Registry().erase(className);
    Hidden().erase(hidden);
}

void ObjectMaker::AddView(ClassEntry& entry, std::type_index view, Releaser release) {
    // The first releaser given for a view type stays; adding that type again has no effect.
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
        // Any exception from the maker ends here as a log line and null, so callers must check the
        // result. A null that the maker itself returns passes through without a log line.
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

// Unlike the failures above, this one reaches the caller as an exception.
void ObjectMaker::ThrowNotCopyable() {
    throw std::invalid_argument("The type must be serializable. (Parameter 'source')");
}
