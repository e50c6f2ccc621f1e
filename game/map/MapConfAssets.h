#pragma once
// The configuration assets this subsystem loads into the registry.
#include "game/core/ConfAssetTable.h"

const ConfAssetTable& MapConfAssets();
