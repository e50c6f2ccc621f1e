#include "game/run/LE_ShowInvisiblePMN.h"

#include "engine/core/Log.h"
#include "game/core/RandomUtil.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/run/PathMapV3Node.h"

void LE_ShowInvisiblePMN::ParseParamsStr(const std::string& paramsStr) {
    try {
        size_t used = 0;
        const int v = std::stoi(paramsStr, &used);
        amount = v;
    } catch (const std::exception&) {
        eng::Log::Warning("LE_ShowInvisiblePMN: not an amount: \"" + paramsStr + "\"; 1 is used");
        amount = 1;
    }
}

void LE_ShowInvisiblePMN::RunEffect() {
    PathMapV3Ctrl* target = map ? map : PathMapV3Ctrl::Current();
    if (!target || amount < 1) return;
    std::vector<PathMapV3Node*> hidden;
    for (PathMapV3Node* n : target->GetAllValidNodesList())
        if (!n->IsVisible) hidden.push_back(n);
    if (hidden.empty()) return;
    for (PathMapV3Node* n : RandomUtil::PickNFromList(amount, hidden)) n->SetVisible(true);
}
