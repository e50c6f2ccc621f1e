#pragma once
// The behaviour of one path-map node: its icon and title, whether it may wear the unknown
// icon, what it generates when the map is built, what entering and leaving it do, how it
// reacts when another node is finished and what it keeps in the interrupted-run save. One per
// cell, made by class name ("PMN_" + kind) through the node view's SetData; it lives as long
// as its map. The start node and the empty cell are here; the fight kinds are in
// PMN_FightKinds.h, the plain kinds with no screen of their own in PMN_PlainNodeKinds.h.
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "game/core/Crdnt.h"
#include "game/core/Param3Types.h"

class PathMapV3Node;
class PathMapV3Ctrl;

class PathMapV3NodeData {
public:
    eng::Ref<PathMapV3Node> BelongTo;
    ::Crdnt Crdnt{0, 0};
    int DistanceFromStart = 0;
    bool ShouldSetVisitedOnFinish = true;
    int visitCnt = 0;
    bool isVisible = false;
    bool iconAsUnknown = false;

    virtual ~PathMapV3NodeData() = default;

    int VisitCnt() const { return visitCnt; }
    bool IsVisible() const { return isVisible; }
    bool IconAsUnknown() const { return iconAsUnknown; }

    // The registered class name ("PMN_Fight", ...), the node statistics' key.
    virtual std::string ClassName() const = 0;

    virtual bool CanSetIconAsUnknown() const { return false; }
    virtual std::string GetIconPath() const;
    virtual std::string GetTitle() const;
    // The name the map's legend gives this node's icon: its title with the extra the pointer's
    // tip shows (a fight's award, a locked boss), so that two icons never share one name; a
    // kind whose title hides what the icon shows names it otherwise.
    virtual std::string GetLegendTitle() const { return iconAsUnknown ? GetTitle() : GetTitle() + GetTitleExtra(); }
    virtual std::string GetTitleExtra() const { return {}; }
    // Once from SetData with the generator's parameters (nothing on load).
    virtual void SetParams(const std::optional<Param3Types>&) {}
    // Once when the map is built, never on load.
    virtual void GenNodeData() {}
    virtual void OnVisibled() { isVisible = true; }
    virtual void EnterNodeDo();
    // Every kind ends its visit here exactly once; the map finishes the node.
    virtual void LeaveNodeDo();
    virtual void OnOtherNodeFinished() {}
    virtual void SaveInterruptThings();
    virtual void LoadInterruptThings();
    virtual bool IsAnySavedInterruptInOpen() const { return false; }
    virtual void SaveInterruptInOpen() {}
    virtual void LoadInterruptInOpen() {}
    // A visit the run is continued into when it was stored with the visit open (the stores, the
    // rest, the blacksmith): its screen opens again on what the node kept, with no new entry
    // counted. The open visit's own values are kept only while it is open.
    virtual bool ResumesOpenVisit() const { return false; }
    virtual void ResumeOpenVisit() {}
    virtual void SaveOpenVisit() {}
    virtual void LoadOpenVisit() {}

    // Only kinds that allow the unknown icon take it.
    void SetIconAsUnknown(bool b) {
        if (CanSetIconAsUnknown()) iconAsUnknown = b;
    }
    std::string GetISaveKeyPrefix() const;
    // The map the node belongs to; null once its view is gone.
    PathMapV3Ctrl* Map() const;
    // The run's chapter (1 without a run).
    static int Chapter();

    // Registers every node kind with the by-name factory.
    static void RegisterKinds();
    // Whether the name is one of the node kinds (a saved class name must be).
    static bool IsNodeKind(const std::string& className);
};

class PMN_Start : public PathMapV3NodeData {
public:
    std::string ClassName() const override { return "PMN_Start"; }
    // Entered and finished at once.
    void EnterNodeDo() override;
};

class PMN_Empty : public PathMapV3NodeData {
public:
    std::string ClassName() const override { return "PMN_Empty"; }
};
