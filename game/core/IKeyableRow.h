#pragma once
// A table row that can be indexed by a primary key and grouped by a foreign key.
#include <string>

class IKeyableRow {
public:
    virtual ~IKeyableRow() = default;
    virtual std::string GetPrimaryKey() const = 0;
    virtual std::string GetFKey() const = 0;
};
