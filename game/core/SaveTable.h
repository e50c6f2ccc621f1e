#pragma once
// The saved keys of one owner in a keyed store, listed once: each row is a key and the member it
// keeps, and both saving and loading walk the same rows in the same order, so a key added to the
// save is one line. A row may convert (a play time saved as the duration so far).
//
// Store gives static Save<T>(key, value) and Load<T>(key, default) (the interrupted-run store
// does). Loading a key the store does not hold gives the value type's default (T{}); the owner
// checks what its rules ask for afterwards. Writing one member's key alone (a partial write) goes
// through the same row.
//
// Include in .cpp files, beside the store's typed calls the rows use.
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

template <class Owner, class Store>
class SaveTable {
public:
    // Every key is the prefix and the row's name.
    explicit SaveTable(std::string prefix) : prefix_(std::move(prefix)) {}

    // A member saved and loaded as it stands.
    template <class T>
    SaveTable& Field(const char* name, T Owner::*member) {
        return Converted<T>(
            name, member, [member](const Owner& o) { return o.*member; },
            [member](Owner& o, T v) { o.*member = std::move(v); });
    }

    // A member saved as a value of type T: save makes the value from the owner, load puts a
    // loaded value back.
    template <class T, class M>
    SaveTable& Converted(const char* name, M Owner::*member, std::function<T(const Owner&)> save,
                         std::function<void(Owner&, T)> load) {
        Row row;
        row.key = prefix_ + name;
        row.save = [key = row.key, save = std::move(save)](const Owner& o) { Store::template Save<T>(key, save(o)); };
        row.load = [key = row.key, load = std::move(load)](Owner& o) { load(o, Store::template Load<T>(key, T{})); };
        row.field = [member](const Owner& o) -> const void* { return &(o.*member); };
        rows_.push_back(std::move(row));
        return *this;
    }

    void Save(const Owner& o) const {
        for (const Row& r : rows_) r.save(o);
    }
    // The rows from index from up to (not including) index to.
    void Load(Owner& o, std::size_t from = 0, std::size_t to = static_cast<std::size_t>(-1)) const {
        for (std::size_t i = from; i < rows_.size() && i < to; ++i) rows_[i].load(o);
    }
    // The index just after the row of that name (the end when there is none).
    std::size_t IndexAfter(const char* name) const {
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (rows_[i].key == prefix_ + name) return i + 1;
        return rows_.size();
    }
    // Writes the key of the row that keeps this member of o; a member no row keeps is logged.
    void SaveField(const Owner& o, const void* field) const {
        for (const Row& r : rows_)
            if (r.field(o) == field) return r.save(o);
        eng::Log::Error("no saved key keeps this member under \"" + prefix_ + "\"");
    }

private:
    struct Row {
        std::string key;
        std::function<void(const Owner&)> save;
        std::function<void(Owner&)> load;
        std::function<const void*(const Owner&)> field;
    };
    std::string prefix_;
    std::vector<Row> rows_;
};
