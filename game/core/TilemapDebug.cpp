/*
 * Takes the pointer from screen to world space through the camera and from there to a cell of the
 * tile map, which Awake looks up once unless it was set.
 */
#include "game/core/TilemapDebug.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Tilemap.h"

void TilemapDebug::Awake() {
    if (ToDebugTileMap) return;
    eng::GameObject* go = TileMapPath.empty() ? gameObject() : gameObject()->Find(TileMapPath);
    // Stays unset when the object has no tile map; Update then returns before it logs.
    if (go) ToDebugTileMap = go->GetComponent<eng::Tilemap>();
}

void TilemapDebug::Update() {
    if (!eng::Input::GetMouseButton(0)) return;
    // Chosen anew on each frame, so a change of main camera is followed.
    eng::Camera* cam = UseCamera ? UseCamera.Get() : eng::Camera::main();
    if (!cam || !ToDebugTileMap) return;
    const eng::Vec2 mouse = eng::Input::mousePosition();
    const eng::Vec3 world = cam->ScreenToWorldPoint({mouse.x, mouse.y, 0});
    const eng::Vec3Int c = ToDebugTileMap->WorldToCell(world);
    eng::Log::Info("Debug Tile Cell:(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.z) +
                   ")");
}
