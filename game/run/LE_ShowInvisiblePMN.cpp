/*
 * Reveals nodes of the run's path map by random pick, by kind or by distance from the start, and
 * can enter a step node of the earlier path map. The reveal effects walk the same list of valid
 * nodes and differ in their filter. Without the map it needs, an effect changes nothing.
 */
#include "game/run/LE_ShowInvisiblePMN.h"

#include "engine/core/Log.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RandomUtil.h"
#include "game/logic_effects/EffectParams.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/PathMapCtrl.h"
#include "game/run/PathMapRunAccess.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/run/PathMapV3Node.h"

void LE_ShowInvisiblePMN::ParseParamsStr(const std::string& paramsStr) {
    // std::stoi throws when the text doesn't begin with a number or the number doesn't fit an int;
    // both cases end with amount 1.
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
    // The hidden nodes are gathered before the pick, so no pick is spent on a node already
    // visible.
    std::vector<PathMapV3Node*> hidden;
    for (PathMapV3Node* n : target->GetAllValidNodesList())
        if (!n->IsVisible) hidden.push_back(n);
    if (hidden.empty()) return;
    for (PathMapV3Node* n : RandomUtil::PickNFromList(amount, hidden)) n->SetVisible(true);
}

void LE_ShowPMN::RunEffect() {
    PathMapV3Ctrl* target = PathMapV3Ctrl::Current();
    if (!target || nodeClassName.empty()) return;
    for (PathMapV3Node* n : target->GetAllValidNodesList()) {
        // Visible nodes match too, so a node already shown with an unknown icon also gets its real
        // one. The refresh comes last, after both changes.
        if (!n->Data || n->Data->ClassName() != nodeClassName) continue;
        n->Data->SetIconAsUnknown(false);
        n->SetVisible(true);
        n->RefreshDisp();
    }
}

void LE_ShowInvisiblePMNStart::ParseParamsStr(const std::string& s) {
    if (auto v = EffectParams::ReadInt(s)) {
        dist = *v;
    } else {
        EffectParams::MalformedParam(typeid(*this), s);
        // Blocks RunEffect, so a bad parameter reveals nothing instead of falling back to the
        // default distance.
        malformed = true;
    }
}

void LE_ShowInvisiblePMNStart::RunEffect() {
    PathMapV3Ctrl* target = PathMapV3Ctrl::Current();
    if (malformed || !target) return;
    // The limit is inclusive: with dist 3 a node at distance 3 is revealed and one at 4 stays
    // hidden.
    for (PathMapV3Node* n : target->GetAllValidNodesList())
        if (!n->IsVisible && n->Data && n->Data->DistanceFromStart <= dist) n->SetVisible(true);
}

void LE_RunStepNode::RunEffect() {
    if (NodeName.empty()) return;
    NormalModeCtrl* run = PathMapRun::Run();
    PathMapCtrl* earlier = run ? run->PathMap.Get() : nullptr;
    if (!earlier || !earlier->CurrNode) {
        eng::Log::Warning("LE_RunStepNode: the earlier step-node path map is not in use; \"" + NodeName +
                          "\" is not entered");
        return;
    }
    auto node = ObjectMaker::MakeObjectByName<StepNode>(NodeName);
    if (!node) return;
    // The phase is set before the node's data is generated, so that the generation can use it;
    // entering comes last.
    node->PhaseNo = earlier->CurrNode->PhaseNo;
    node->GenNodeData();
    node->EnterNodeDo();
}

void LE_PathMapEffects::Register() {
    ObjectMaker::Register<LogicEffect, LE_ShowPMN>("LE_ShowPMN");
    ObjectMaker::Register<LogicEffect, LE_ShowInvisiblePMNStart>("LE_ShowInvisiblePMNStart");
    ObjectMaker::Register<LogicEffect, LE_RunStepNode>("LE_RunStepNode");
}
