#pragma once
// Base of the statistics collectors: the store the keys are counted in. Without a store every
// count does nothing and every read gives 0.
#include <memory>
#include <string>

#include "game/persistence/GameStatIO.h"

class GameStatCollector {
public:
    virtual ~GameStatCollector() = default;

    // Sets the store and opens it.
    void InitLoad(std::shared_ptr<GameStatIO> store) {
        io = std::move(store);
        if (io) io->Init();
    }
    GameStatIO* IO() const { return io.get(); }

    std::shared_ptr<GameStatIO> io;

protected:
    void Add(const std::string& key, int add = 1) {
        if (io) io->AddStat(key, add);
    }
    int Get(const std::string& key) const { return io ? io->GetStat(key) : 0; }
};
