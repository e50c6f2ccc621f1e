#include "game/run/PathMapHud.h"

#include "engine/core/Log.h"
#include "game/run/PathMapV3Node.h"

namespace {
eng::Ref<PathMapV3Node> tipNode;
std::string tipText;
}  // namespace

void PathMapHud::ShowNodeTip(PathMapV3Node& node) {
    tipNode = &node;
    tipText.clear();
    if (!node.Data) return;
    tipText = node.Data->GetTitle();
    if (!node.Data->IconAsUnknown()) tipText += node.Data->GetTitleExtra();
}

void PathMapHud::HideNodeTip() {
    tipNode = nullptr;
    tipText.clear();
}

void PathMapHud::PlayBGM(const std::string& key) { eng::Log::Info("path map music: " + key); }

PathMapV3Node* PathMapHud::TipNode() { return tipNode.Get(); }
const std::string& PathMapHud::TipText() { return tipText; }
