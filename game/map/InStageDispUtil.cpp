/*
 * Maps board cells to display lines through a table built on first use, and registers the sorting
 * layer the grid draws in.
 */
#include "game/map/InStageDispUtil.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

std::string CrdntText(Crdnt c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

const std::unordered_map<Crdnt, int>& InStageDispUtil::CrdntToDispLineDict() {
    static const std::unordered_map<Crdnt, int> dict = [] {
        std::unordered_map<Crdnt, int> d;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) d[{x, y}] = 14 - (x + y);
        return d;
    }();
    return dict;
}

int InStageDispUtil::GetDispLineInStage(Crdnt crdnt) {
    const auto& d = CrdntToDispLineDict();
    if (auto it = d.find(crdnt); it != d.end()) return it->second;
    eng::Log::Warning("InStageDispUtil 不存在的坐标显示内容映射：" + CrdntText(crdnt));
    return 15;
}

void InStageDispUtil::RegisterSortingLayer() {
    auto layers = eng::SortingLayers::Layers();
    // A layer already listed is not added twice, so repeated calls change nothing.
    if (std::find(layers.begin(), layers.end(), kSortingLayer) != layers.end()) return;
    layers.emplace_back(kSortingLayer);
    eng::SortingLayers::SetLayers(layers);
}
