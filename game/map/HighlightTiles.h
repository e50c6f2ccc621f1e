#pragma once
// Highlighted cells: one slice per cell, made from a slice template chosen by name, grouped in
// zones that register with the grid, which calls their hover, leave and tap callbacks.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/Crdnt.h"
#include "game/core/GamePlayObjPool.h"
#include "game/map/InStageDispLayerConf.h"

namespace eng {
class SpriteRenderer;
class TextMesh;
}  // namespace eng
class OnFloorThing;
class HSV3ZoneCtrl;

struct HighlightTileInfo {
    HighlightTileInfo() = default;
    // A slice on a cell, made without first clearing the whole record (lists of thousands are
    // made per enemy decision).
    HighlightTileInfo(std::string sliceName, ::Crdnt crdnt) : SliceName(std::move(sliceName)), Crdnt(crdnt) {}
    // The same in a group, the names copied once straight into the record.
    HighlightTileInfo(const std::string& sliceName, ::Crdnt crdnt, const std::string& groupName)
        : SliceName(sliceName), Crdnt(crdnt), GroupName(groupName) {}

    std::string SliceName;
    ::Crdnt Crdnt{0, 0};
    std::optional<std::string> GroupName;
    int Rank = 0;
    eng::Color TxtColor = eng::Color::White();
    std::string TxtDisp;
    std::string WeatherAbtTip;
    std::string ParamStr;
    int ParamInt = 0;

    bool operator==(const HighlightTileInfo&) const = default;

    // Every info of the group of the last info on `crdnt`, in list order; none for no list, no
    // info on that cell, or an info there without a group.
    static std::optional<std::vector<HighlightTileInfo>> GetSameGroupHLInfoByCrdnt(
        const std::vector<HighlightTileInfo>* list, ::Crdnt crdnt);
    // One info per cell, in list order; nothing for no list.
    static std::optional<std::vector<HighlightTileInfo>> MakeSimpleHLTileInfoList(const std::vector<::Crdnt>* crdnts,
                                                                                  const std::string& sliceName,
                                                                                  const std::string& groupName,
                                                                                  const std::string& txtDisp);
};

class HighlightSliceV3 : public eng::Component, public IPoolItem, public IDispCellOwner {
public:
    using DelegateOnSlice = std::function<void(HighlightSliceV3*)>;

    eng::Ref<HSV3ZoneCtrl> BelongTo;
    std::optional<HighlightTileInfo> Info;
    eng::Ref<eng::SpriteRenderer> SR;
    DelegateOnSlice OnHover;
    DelegateOnSlice OnLeaveHover;
    DelegateOnSlice OnClick;
    eng::Ref<eng::TextMesh> TxtMesh;
    // Paths below the slice of the picture and the text object in its template.
    std::string SRPath, TxtMeshPath;

    void Awake() override;
    void Refresh();
    void RefreshDispLayer();
    void ReuseReset() override;
    bool TryGetDispCrdnt(::Crdnt& out) const override;

    // The text a slice shows for a text: a number of 1 or more as digit glyphs, anything else
    // as it stands.
    static std::string TextForDisp(const std::string& txtDisp);
};

class HSV3ZoneCtrl : public eng::Component {
public:
    using DelegateOnSlice = HighlightSliceV3::DelegateOnSlice;
    static constexpr const char* kSlicePathPrefix = "Prefabs/HighlightTileSlicesV3/";

    eng::Ref<OnFloorThing> Owner;
    std::vector<eng::Ref<HighlightSliceV3>> HLSlices;
    std::function<void()> OnDestroyRun;

    // A new zone on show, or nothing without infos or without the fight's highlight parent.
    static HSV3ZoneCtrl* CreateNew(const std::string& zoneName, OnFloorThing* owner,
                                   const std::vector<HighlightTileInfo>* infoList, DelegateOnSlice onHoverDo,
                                   DelegateOnSlice onLeaveHoverDo, DelegateOnSlice onClickDo, bool shouldCleanHLSlices);
    void SetInfoAndShowHighlight(const std::vector<HighlightTileInfo>* infoList, DelegateOnSlice onHoverDo,
                                 DelegateOnSlice onLeaveHoverDo, DelegateOnSlice onClickDo, bool shouldCleanHLSlices);
    HighlightSliceV3* GetHLSliceByCrdnt(::Crdnt crdnt) const;
    std::vector<HighlightTileInfo> GetAllInfoInSlices() const;
    void DestroyAllHLSlices();
    // Out of sight and out of the grid's registry, its slices kept for ShowAgainIfSame.
    void Hide();
    // A hidden zone whose slices hold exactly `infoList`, in order, shown again as a new zone of
    // those infos would show (last under the highlight parent and in the grid's registry, its
    // slices' animations started again); false, and nothing done, for any other list.
    bool ShowAgainIfSame(const std::vector<HighlightTileInfo>& infoList);

    void OnDestroy() override;
};
