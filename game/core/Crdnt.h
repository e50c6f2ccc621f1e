#pragma once
// A board cell and the two direction sets of the square board.
#include <cstddef>
#include <functional>
#include <nlohmann/json_fwd.hpp>

// A cell (x, y). On the fight board both run 0 to 7; (-1, -1) stands for no cell.
struct Crdnt {
    int x = 0;
    int y = 0;

    // Read from [x, y] or {"x", "y"}: the field reader hands it any JSON value (JsonRecords.cpp).
    static constexpr bool kReadsAnyJsonKind = true;

    constexpr Crdnt() = default;
    constexpr Crdnt(int x_, int y_) : x(x_), y(y_) {}

    constexpr bool operator==(const Crdnt&) const = default;
    constexpr Crdnt operator+(Crdnt o) const { return {x + o.x, y + o.y}; }
    constexpr Crdnt operator-(Crdnt o) const { return {x - o.x, y - o.y}; }
    constexpr Crdnt& operator+=(Crdnt o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Crdnt& operator-=(Crdnt o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
};

// Written as {"x": .., "y": ..}; read from that or from [x, y].
void from_json(const nlohmann::json& j, Crdnt& c);
void to_json(nlohmann::json& j, const Crdnt& c);

template <>
struct std::hash<Crdnt> {
    std::size_t operator()(const Crdnt& c) const noexcept {
        return std::hash<long long>{}((static_cast<long long>(c.x) << 32) ^ static_cast<unsigned int>(c.y));
    }
};

// The four axis directions in clockwise order; clockwise turns (x, y) into (y, 7 - x).
enum class EAxisDirection : int {
    X_Positive = 0,
    Y_Negative = 1,
    X_Negative = 2,
    Y_Positive = 3,
};

// Direction from one cell to another: D1..D4 along a row or column in EAxisDirection order
// (the same cell counts as D1), Z1..Z4 for the quadrants (+x,+y), (+x,-y), (-x,-y), (-x,+y).
enum class ECrossDirection : int {
    D1 = 0,
    D2 = 1,
    D3 = 2,
    D4 = 3,
    Z1 = 4,
    Z2 = 5,
    Z3 = 6,
    Z4 = 7,
};
