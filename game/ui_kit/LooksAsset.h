#pragma once
// The looks of a screen built in code: the configuration asset of that name, read once, or the
// record's own defaults when the asset is missing. A looks record's shared colours default to
// the palette's (UIPalette), so its asset names only the colours that are its own.
#include <memory>

#include "engine/core/Resources.h"
#include "game/core/GameAPPGlobal.h"

template <class T>
const T& LooksAsset(const char* name) {
    static const T fallback;
    static std::shared_ptr<T> loaded;
    if (!loaded && eng::Resources::Resolve(name, {".json"})) loaded = GameAPPGlobal::LoadConfAsset<T>(name);
    return loaded ? *loaded : fallback;
}
