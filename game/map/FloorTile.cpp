#include "game/map/FloorTile.h"

#include "engine/render/Renderer.h"
#include "game/map/InStageDispLayerConf.h"

void FloorTile::Awake() {
    if (!SR) SR = GetComponent<eng::SpriteRenderer>();
}

void FloorTile::OnBeStepIntoRun(OnFloorThing*) {}

void FloorTile::HideAttachment() {}

void FloorTile::RefreshDispLayer() {
    for (auto* conf : gameObject()->GetComponentsInChildren<InStageDispLayerConf>(true)) conf->RefreshDispLayer();
}
