/*
 * Builds and manages the highlighted cells of the fight grid. A list of infos becomes a zone
 * object under the fight's highlight parent, and the zone spawns one pooled slice per info, hands
 * it the callbacks and its own copy of the info, and places it on its cell. The zone registers
 * with the grid before its slices are made, and asks for an occlusion refresh once they all stand.
 * A hidden zone keeps its slices, so a later request for the same list can show them again without
 * new spawns.
 */
#include "game/map/HighlightTiles.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/Renderer.h"
#include "game/core/GameObjectUtil.h"
#include "game/core/PoolFactory.h"
#include "game/core/Simple2DAnimator.h"
#include "game/core/SimpleGlobal2DAnimator.h"
#include "game/map/FightContext.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/OnFloorThing.h"

std::optional<std::vector<HighlightTileInfo>> HighlightTileInfo::MakeSimpleHLTileInfoList(
    const std::vector<::Crdnt>* crdnts, const std::string& sliceName, const std::string& groupName,
    const std::string& txtDisp) {
    if (!crdnts) return std::nullopt;
    std::vector<HighlightTileInfo> out;
    out.reserve(crdnts->size());
    for (::Crdnt c : *crdnts) {
        HighlightTileInfo& info = out.emplace_back(sliceName, c);  // in place: the records are large
        // An empty group name leaves GroupName unset, and GetSameGroupHLInfoByCrdnt then finds no
        // group for the cell. A null list gives no result, while an empty one gives an empty list.
        if (!groupName.empty()) info.GroupName = groupName;
        if (!txtDisp.empty()) info.TxtDisp = txtDisp;
    }
    return out;
}

void HighlightSliceV3::Awake() {
    if (!SR && !SRPath.empty())
        if (eng::GameObject* go = gameObject()->Find(SRPath)) SR = go->GetComponent<eng::SpriteRenderer>();
    if (!TxtMesh && !TxtMeshPath.empty())
        if (eng::GameObject* go = gameObject()->Find(TxtMeshPath)) TxtMesh = go->GetComponent<eng::TextMesh>();
}

std::string HighlightSliceV3::TextForDisp(const std::string& txtDisp) {
    int value = 0;
    const char* end = txtDisp.data() + txtDisp.size();
    // The whole text must parse: "12" becomes "<sprite=1><sprite=2>", while "0", "-3", "3x" and a
    // number too large for int come back unchanged. The glyphs are made from the characters rather
    // than the value, so "07" keeps its leading zero.
    auto [ptr, ec] = std::from_chars(txtDisp.data(), end, value);
    // Not a whole decimal number: shown as it stands rather than as broken glyphs.
    if (ec != std::errc() || ptr != end || value < 1) return txtDisp;
    std::string out;
    for (char c : txtDisp) out += std::string("<sprite=") + c + ">";
    return out;
}

void HighlightSliceV3::Refresh() {
    const std::string txt = Info ? Info->TxtDisp : std::string();
    if (TxtMesh) {
        if (txt.empty()) {
            // An empty text switches the text object off, and the other branch must switch it on
            // again because a pooled slice may have been left without text. Info is surely set
            // there, since a text that isn't empty can only come from it.
            TxtMesh->gameObject()->SetActive(false);
        } else {
            TxtMesh->text = TextForDisp(txt);
            TxtMesh->gameObject()->SetActive(true);
            TxtMesh->color = Info->TxtColor;
        }
    }
    RefreshDispLayer();
}

bool HighlightSliceV3::TryGetDispCrdnt(::Crdnt& out) const {
    if (!Info) return false;
    out = Info->Crdnt;
    return true;
}

void HighlightSliceV3::RefreshDispLayer() {
    for (InStageDispLayerConf* conf : gameObject()->GetComponentsInChildren<InStageDispLayerConf>(true)) {
        // The owner is set before the part refreshes, because a part that finds no owner logs an
        // error and keeps its old order.
        conf->BelongToHlSlice = this;
        conf->RefreshDispLayer();
    }
}

void HighlightSliceV3::ReuseReset() {
    if (!SR) return;
    eng::GameObject* go = SR->gameObject();
    // A slice from the pool may still carry the scale and animation progress of its last use, so
    // the scale returns to 1 and the current animation of either animator is started over.
    go->transform().SetLocalScale({1, 1});
    if (auto* ga = go->GetComponent<SimpleGlobal2DAnimator>())
        if (const auto* anim = ga->GetCurrentAnim()) ga->PlayAnim(anim);
    if (auto* a = go->GetComponent<Simple2DAnimator>())
        if (const auto* anim = a->GetCurrentAnim()) a->PlayAnim(anim);
}

HSV3ZoneCtrl* HSV3ZoneCtrl::CreateNew(const std::string& zoneName, OnFloorThing* owner,
                                      const std::vector<HighlightTileInfo>* infoList, DelegateOnSlice onHoverDo,
                                      DelegateOnSlice onLeaveHoverDo, DelegateOnSlice onClickDo,
                                      bool shouldCleanHLSlices) {
    if (!infoList || infoList->empty()) return nullptr;
    FightContext* stage = FightContext::Current();
    if (!stage || !stage->HLSlicesParent()) return nullptr;
    // An owner object named "Wolf" with zone "Move" gives "Wolf_HSV3Zone_Move"; without an owner
    // the name starts with "Stage".
    const std::string name = (owner ? owner->gameObject()->name() : std::string("Stage")) + "_HSV3Zone_" + zoneName;
    auto* go = eng::GameObject::Create(name, stage->HLSlicesParent());
    go->transform().SetPosition({0, 0});
    auto* zone = go->AddComponent<HSV3ZoneCtrl>();
    zone->Owner = owner;
    if (Map64Ctrl* map = stage->Board()) map->RegisterHLSliceV3Ctrl(zone);
    zone->SetInfoAndShowHighlight(infoList, std::move(onHoverDo), std::move(onLeaveHoverDo), std::move(onClickDo),
                                  shouldCleanHLSlices);
    return zone;
}

void HSV3ZoneCtrl::SetInfoAndShowHighlight(const std::vector<HighlightTileInfo>* infoList, DelegateOnSlice onHoverDo,
                                           DelegateOnSlice onLeaveHoverDo, DelegateOnSlice onClickDo,
                                           bool shouldCleanHLSlices) {
    if (!infoList || infoList->empty()) return;
    FightContext* stage = FightContext::Current();
    Map64Ctrl* map = stage ? stage->Board() : nullptr;
    PoolFactory* pools = PoolFactory::Instance();
    if (!map || !pools) return;
    // Cleaning comes after the checks, so an empty list or a lacking grid leaves the old slices
    // up. Without cleaning, the new slices are added behind the old ones.
    if (shouldCleanHLSlices) DestroyAllHLSlices();
    // A zone's slices mostly share one kind: its template is looked up once a run of them.
    std::string path;
    const std::string* pathOf = nullptr;
    bool exists = false;
    for (size_t k = 0; k < infoList->size(); ++k) {
        const HighlightTileInfo& info = (*infoList)[k];
        // The pointer refers into infoList, which must therefore stay unchanged during the loop.
        // For kinds A, A, B, A the lookup runs three times, since only the previous kind is
        // remembered.
        if (!pathOf || *pathOf != info.SliceName) {
            pathOf = &info.SliceName;
            path = kSlicePathPrefix + info.SliceName;
            // Asked first so a missing template gives one line of our own, not the pool's two.
            exists = eng::Templates::Exists(path);
        }
        eng::GameObject* go = exists ? pools->Spawn(path, gameObject(), true) : nullptr;
        HighlightSliceV3* slice = go ? go->GetComponent<HighlightSliceV3>() : nullptr;
        if (!slice) {
            // The slices made so far stay; the rest of the zone is not shown.
            eng::Log::Error("SetInfoAndShowHighlight: slice template " + path +
                            (go ? " has no HighlightSliceV3" : " is missing"));
            return;
        }
        go->SetName("HLSlice_" + std::to_string(k));
        slice->OnHover = onHoverDo;
        slice->OnLeaveHover = onLeaveHoverDo;
        slice->OnClick = onClickDo;
        slice->BelongTo = this;
        // The info must be in place before Refresh, which takes the text from it and, through
        // TryGetDispCrdnt, the cell that decides the draw order.
        slice->Info = info;
        map->SetThingToOnFloorPos(info.Crdnt, go, {0, 0});
        slice->Refresh();
        HLSlices.emplace_back(slice);
    }
    map->CheckAndRefreshAllOcclusion(nullptr, false);
}

HighlightSliceV3* HSV3ZoneCtrl::GetHLSliceByCrdnt(::Crdnt crdnt) const {
    // Where several slices share a cell, the first one made is returned.
    for (const auto& s : HLSlices)
        if (s && s->Info && s->Info->Crdnt == crdnt) return s.Get();
    return nullptr;
}

std::vector<HighlightTileInfo> HSV3ZoneCtrl::GetAllInfoInSlices() const {
    std::vector<HighlightTileInfo> out;
    for (const auto& s : HLSlices)
        if (s && s->Info) out.push_back(*s->Info);
    return out;
}

void HSV3ZoneCtrl::DestroyAllHLSlices() {
    if (HLSlices.empty()) return;
    std::vector<HighlightSliceV3*> list;
    for (const auto& s : HLSlices) list.push_back(s.Get());
    GameObjectUtil::DestroyAllInList(list, false);
    HLSlices.clear();
}

void HSV3ZoneCtrl::Hide() {
    FightContext* stage = FightContext::Current();
    if (Map64Ctrl* map = stage ? stage->Board() : nullptr) map->UnregisterHLSliceV3Ctrl(this, false);
    gameObject()->SetActive(false);
}

bool HSV3ZoneCtrl::ShowAgainIfSame(const std::vector<HighlightTileInfo>& infoList) {
    if (infoList.empty() || infoList.size() != HLSlices.size() || gameObject()->IsDestroying()) return false;
    for (size_t k = 0; k < infoList.size(); ++k) {
        const HighlightSliceV3* s = HLSlices[k].Get();
        // Whole records are compared by position, so one changed text or the same cells in another
        // order is enough to refuse. Nothing has been altered up to here, which lets the caller
        // fall back to building a new zone.
        if (!s || !s->Info || !(*s->Info == infoList[k])) return false;
    }
    FightContext* stage = FightContext::Current();
    Map64Ctrl* map = stage ? stage->Board() : nullptr;
    if (!map || gameObject()->parent() != stage->HLSlicesParent()) return false;
    gameObject()->SetAsLastSibling();
    gameObject()->SetActive(true);
    map->RegisterHLSliceV3Ctrl(this);
    // As a slice fetched from its pool: its animation from the start, on its cell's place.
    for (const auto& s : HLSlices) {
        // The comparison above proved each slice and its info present, so both are used untested.
        // No Refresh is needed for the text, because the infos equal those already drawn.
        s->ReuseReset();
        map->SetThingToOnFloorPos(s->Info->Crdnt, s->gameObject(), {0, 0});
    }
    map->CheckAndRefreshAllOcclusion(nullptr, false);
    return true;
}

void HSV3ZoneCtrl::OnDestroy() {
    if (!OnDestroyRun) return;
    // Moved out and cleared first, so the callback runs once even if it leads back here, and it
    // stays alive in the local while it runs.
    auto run = std::move(OnDestroyRun);
    OnDestroyRun = nullptr;
    run();
}

std::optional<std::vector<HighlightTileInfo>> HighlightTileInfo::GetSameGroupHLInfoByCrdnt(
    const std::vector<HighlightTileInfo>* list, ::Crdnt crdnt) {
    if (!list || list->empty()) return std::nullopt;
    const std::optional<std::string>* group = nullptr;
    for (const auto& info : *list)
        if (info.Crdnt == crdnt) group = &info.GroupName;
    if (!group || !*group || (*group)->empty()) return std::nullopt;
    std::vector<HighlightTileInfo> out;
    for (const auto& info : *list)
        if (info.GroupName == **group) out.push_back(info);
    return out;
}
