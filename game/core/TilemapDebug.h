#pragma once
// A debugging aid for tile maps: while the left mouse button is held, logs the cell of the tile
// map under the pointer ("Debug Tile Cell:(x, y, z)") every frame.
#include <string>

#include "engine/core/GameObject.h"

namespace eng {
class Tilemap;
class Camera;
}  // namespace eng

class TilemapDebug : public eng::Component {
public:
    eng::Ref<eng::Tilemap> ToDebugTileMap;  // its own tile map unless set
    eng::Ref<eng::Camera> UseCamera;        // the main camera unless set
    // From a template: the tile map's object below this one ("" for its own).
    std::string TileMapPath;

    void Awake() override;
    void Update() override;
};
