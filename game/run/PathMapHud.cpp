#include "game/run/PathMapHud.h"

#include <string>

#include "game/core/BGMMgr.h"
#include "game/run/PathMapRunAccess.h"
#include "game/run/PathMapV3Node.h"

namespace {
eng::Ref<PathMapV3Node> tipNode;
}  // namespace

void PathMapHud::ShowHud() {
    // The HUD starts the music when it shows; a map without one still gets its music.
    if (hooks.showHud)
        hooks.showHud();
    else
        PlayBGM(1);
}

void PathMapHud::ShowNodeTip(PathMapV3Node& node) {
    tipNode = &node;
    if (hooks.showNodeTip) hooks.showNodeTip(node);
}

void PathMapHud::HideNodeTip() {
    tipNode = nullptr;
    if (hooks.hideNodeTip) hooks.hideNodeTip();
}

void PathMapHud::PlayBGM(float fadeDuration) {
    if (auto* bgm = BGMMgr::Existing())
        bgm->PlayBGM("PathMap_Chapter" + std::to_string(PathMapRun::Chapter()), fadeDuration, false);
}

PathMapV3Node* PathMapHud::TipNode() { return tipNode.Get(); }
