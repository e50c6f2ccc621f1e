#pragma once
// A seeded fight played by the driver to its end under one weather, counting the log lines that
// hold each of the given texts: what the weather end-to-end tests check a weather against.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/fight/WeatherCtrl.h"
#include "support/FightDriver.h"

struct WeatherFight {
    fight_driver::Report report;
    // counts[i]: the log lines holding texts[i]; rounds: those of the weather's round act.
    std::vector<int> counts;
    int rounds = 0;
};

// Fails (and answers an empty result) when the fight does not start under that class.
inline WeatherFight PlayUnderWeather(const std::filesystem::path& dir, StageKinds::EWeather weather,
                                     const std::string& className, uint64_t seed,
                                     const std::vector<std::string>& texts = {}) {
    WeatherFight out;
    out.counts.assign(texts.size(), 0);
    fight_driver::Options o;
    o.seed = seed;
    o.assets = CG_TEST_ASSETS;
    o.saveDir = dir / "save";
    o.weather = weather;
    fight_driver::Driver driver(o);
    std::string why;
    EXPECT_TRUE(driver.Start(why)) << why;
    if (!driver.Stage() || !driver.Stage()->WeatherC) {
        ADD_FAILURE() << "no weather started for " << className;
        return out;
    }
    EXPECT_EQ(driver.Stage()->WeatherC->ClassName(), className);
    const std::string roundLine = "天气的回合变化：" + className;
    const int listener = eng::Log::AddListener([&](eng::LogLevel, const std::string& text, const std::string&) {
        if (text.find(roundLine) != std::string::npos) ++out.rounds;
        for (size_t i = 0; i < texts.size(); ++i)
            if (text.find(texts[i]) != std::string::npos) ++out.counts[i];
    });
    out.report = driver.Play();
    eng::Log::RemoveListener(listener);
    return out;
}
