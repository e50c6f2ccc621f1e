#pragma once
// The list of records under one key of a configuration asset, read by the one field reader.
// A missing asset is one warning and an empty list. Include it from source files only (it
// pulls in the field reader and the full JSON library).
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

template <class T>
std::vector<T> LoadRecordListAsset(const std::string& assetPath, const char* listKey) {
    std::vector<T> out;
    auto j = eng::Resources::LoadJson(assetPath);
    if (!j) {
        eng::Log::Warning(assetPath + " is missing; nothing of it is used");
        return out;
    }
    eng::FieldScope scope(assetPath);
    eng::ReadField(*j, listKey, listKey, out);
    return out;
}
