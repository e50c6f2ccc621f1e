#pragma once
// Sees each carrier an act or series releases in place of releasing it, while it lives; then
// puts back the release in use before.
#include <functional>
#include <utility>

#include "game/creatures/CarrierRelease.h"

struct CarrierReleaseTap : CarrierRelease {
    explicit CarrierReleaseTap(std::function<void(eng::Component*)> seen)
        : seen(std::move(seen)), before(CarrierRelease::Use(this)) {}
    ~CarrierReleaseTap() override { CarrierRelease::Use(before); }
    CarrierReleaseTap(const CarrierReleaseTap&) = delete;
    CarrierReleaseTap& operator=(const CarrierReleaseTap&) = delete;

    void Release(eng::Component* carrier) override { seen(carrier); }

    std::function<void(eng::Component*)> seen;
    CarrierRelease* before;
};
