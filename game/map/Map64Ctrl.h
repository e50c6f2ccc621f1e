#pragma once
// The 8 by 8 grid of one fight: one floor per cell and an ordered list of things per cell. It is
// the one authority on which floor lies on a cell and what stands there; every query answers
// null, false, 0 or an empty list for cells without floor or things, and never raises.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/Crdnt.h"
#include "game/map/OnFloorThing.h"

class FloorTile;
class HSV3ZoneCtrl;
class HighlightSliceV3;
struct StageGenerateData;
class CardV3Define;
class TriggerAndEffectsOnActor;
struct ActReleasePosPreview;
class OFTBornConf;
class EnemyWalkNAttack;
class ActionModeCtrlr;
class MouseMapTileHover;

// The ordered set of a same-floor zone: enumeration in insertion order, the first element the
// starting cell.
struct CrdntOrderedSet {
    std::vector<Crdnt> order;
    std::unordered_set<Crdnt> members;
    bool Add(Crdnt c) {
        if (!members.insert(c).second) return false;
        order.push_back(c);
        return true;
    }
    bool Contains(Crdnt c) const { return members.count(c) > 0; }
    size_t size() const { return order.size(); }
    bool empty() const { return order.empty(); }
};

class Map64Ctrl : public eng::Component {
public:
    using OFTList = std::vector<OnFloorThing*>;
    using CrdntMap = std::unordered_map<Crdnt, Crdnt>;
    using EffectList = std::vector<std::shared_ptr<TriggerAndEffectsOnActor>>;

    // Tile spread: an explosion over connected black sand, lightning over connected water.
    enum class ETileSpreadType { Explosion = 0, Lightning = 1 };
    // Cells already spread to by one spread and by the spreads its own tile effects asked for.
    using SpreadChain = std::shared_ptr<std::unordered_set<Crdnt>>;
    struct TileSpreadRequestRec {
        float RunAtTime = -1;
        float ExpireAtTime = -1;
        bool HasRun = false;
        ETileSpreadType SpreadType = ETileSpreadType::Explosion;
        std::vector<std::shared_ptr<CardV3Define>> RunCards;
        EffectList TriggerAndEffects;
        bool AvoidMultiSpreadSame = false;
        std::optional<std::string> FirstCardKey;
        CrdntOrderedSet OrgSpreadCrdnts;
        CrdntOrderedSet NoSpreadCrdnts;
        SpreadChain Chain;

        void RunMe(Map64Ctrl& map);
    };

    static constexpr int MAX_X_TILE_AMT = 8;
    static constexpr int MAX_Y_TILE_AMT = 8;

    float YTileSpriteOffset = -0.9f;
    float FixedInAirHeight = 0.6f;
    // The floor tile map: cell (x, y) has its centre at Origin + (x - y) * TileHalfSize.x,
    // (x + y) * TileHalfSize.y, a diamond layout with (0, 0) nearest the viewer.
    eng::Vec2 TileOrigin{0, 0};
    eng::Vec2 TileHalfSize{0.5f, 0.25f};

    // Per floor name key, how many floors of that key chose each decoration in this fight.
    std::unordered_map<std::string, std::map<std::string, int>> FloorAttachmentRecDict;
    bool CanViewStack = true;

    // Positions.
    eng::Vec2 GetCenterPosByCrdnt(Crdnt crdnt) const;
    Crdnt GetCrdntByPos(eng::Vec2 pos) const;
    eng::Vec2 GetPosOnTile(Crdnt crdnt, bool useFixedAirHeight) const;
    void SetThingToOnFloorPos(Crdnt crdnt, eng::GameObject* trans, eng::Vec2 offset) const;
    // Right when the own centre's x is at most the target's.
    OnFloorThing::EFacing FacingTargetCrdnt(Crdnt selfCrdnt, Crdnt targetCrdnt) const;
    // The floor under a world point by a ray pick on the "TileFloor" layer; (-1, -1) for none.
    Crdnt GetFloorCrdntByPos(eng::Vec2 pos) const;
    Crdnt GetTileCrdntByRay(eng::Vec2 posAt) const { return GetFloorCrdntByPos(posAt); }
    // The cell a pointer at a world point means: the cell of the front-most creature whose
    // drawn body holds the point, else the floor whose drawn face holds it; (-1, -1) for none.
    Crdnt GetPointedCrdnt(eng::Vec2 pos) const;

    // Floors.
    const std::unordered_map<Crdnt, FloorTile*>& FloorGODict() const { return floorGODict; }
    void AddFloorTile(Crdnt crdnt, FloorTile* ft);
    FloorTile* GetFloorGOByCrdnt(Crdnt crdnt) const;
    bool IsFloorInTheList(Crdnt crdnt, const std::vector<std::string>* tileNameList) const;
    int GetStepCostOfFloor(Crdnt crdnt) const;
    std::vector<FloorTile*> GetAllFloorsOfKey(const std::string& key) const;
    CrdntOrderedSet DetectSameFloorZone(Crdnt crdnt, const std::string& ftKey) const;
    // 99999 for a null or empty path; the sum stops at the first cell without floor.
    int GetTotalStepCostByPath(const std::vector<Crdnt>* path) const;
    void AllFloorsDealOnEnvRoundStep();

    // Things on cells. The cell's live list, or nothing when the cell never held a thing.
    OFTList* GetOnFloorThingsByCrdnt(Crdnt crdnt);
    // The path searches ask these per cell: the kind check goes through the cached cast.
    template <class T>
    T* GetOnFloorThingTypeHere(Crdnt crdnt) {
        if (OFTList* l = GetOnFloorThingsByCrdnt(crdnt))
            for (OnFloorThing* o : *l)
                if (auto* t = o ? eng::detail::CachedCast<T>(o) : nullptr; t && IsLive(o)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetAllOnFloorThingTypeHere(Crdnt crdnt) {
        std::vector<T*> out;
        if (OFTList* l = GetOnFloorThingsByCrdnt(crdnt))
            for (OnFloorThing* o : *l)
                if (auto* t = o ? eng::detail::CachedCast<T>(o) : nullptr) out.push_back(t);
        return out;
    }
    // Every thing of kind T, cells in the order they first received a thing, each cell's things
    // in list order.
    template <class T>
    std::vector<T*> GetAllOnMapByType() {
        std::vector<T*> out;
        for (auto& cell : cellOrder)
            for (OnFloorThing* o : onFloorGODict[cell])
                if (auto* t = dynamic_cast<T*>(o)) out.push_back(t);
        return out;
    }
    const std::vector<Crdnt>& CellsInArrivalOrder() const { return cellOrder; }
    OnFloorThing* GetCanNotStepIntoOFTHere(Crdnt crdnt);
    bool IsEmptyLandHere(Crdnt crdnt);
    bool IsAllOnFloorThingsCanStepInto(Crdnt crdnt);
    bool HasNoneHitableAndNoneStepIntoThingHere(Crdnt crdnt);
    bool CanStepInto(Crdnt crdnt);
    bool IsAnyOFTBindFloorHere(Crdnt crdnt);
    std::vector<OnFloorThing*> GetAllOnFireOnFloorThings();
    std::vector<OnFloorThing*> GetAllOFTCanHideOut();
    std::vector<OnFloorThing*> GetAllOFTBindFloor();
    std::vector<Crdnt> GetAllTileCanHideOut() const { return {}; }
    OnFloorThing* FindOFTMovingToHere(Crdnt crdnt);
    // Always nothing: no caller keeps a list of moving things.
    std::optional<std::vector<OnFloorThing*>> FindAllMovingOFTList() const { return std::nullopt; }
    bool IsPosCanSetToBornEnemy(Crdnt crdnt, bool ignoreTeammate, const OFTBornConf* bornConf, bool ignoreTrap,
                                bool ignoreFloor);
    bool IsAnyNB8PosCanSetToBornEnemy(Crdnt crdnt, bool ignoreTeammate, const OFTBornConf* bornConf);
    std::vector<Crdnt> FilterNoneWayBlockObstaclePutPos(const std::vector<Crdnt>& putablePosList);
    void GetWalkableTilesFromHere(Crdnt crdnt, std::unordered_set<Crdnt>& resultSet,
                                  const std::unordered_set<Crdnt>& canStepIntoPosSet) const;

    // Placing and removing things.
    void AddOnFloorThing(Crdnt crdnt, OnFloorThing* thing);
    void RemoveOnFloorThing(OnFloorThing* thing);
    // Drops the thing from every cell list without any hook (for things being destroyed).
    void ForgetOnFloorThing(const OnFloorThing* thing);
    // Moves the thing at once; false only for a null thing. A move onto its own cell re-seats
    // it: leave and enter hooks again, no floor step-out and no "OFTMoved".
    bool TransOnFloorThing(OnFloorThing* thing, Crdnt to);
    // First placement of the player: out of its list without hooks, then onto the cell.
    bool TransPlayerInit(OnFloorThing* thing, Crdnt to);
    void TransPlayer(Crdnt crdnt);
    // Birth onto a cell during the fight; raises "OFTAdded".
    void SetOFTBorn(Crdnt crdnt, OnFloorThing* oft);
    void RefreshOnFloorThingsPos(Crdnt crdnt);
    // Replaces the cell's floor by a pooled "Prefabs/FloorTiles/" + prefabName, named
    // prefabName + "_Chng". Things bound to the old floor are destroyed (group obstacles stay);
    // the others step out of the old floor and are re-seated onto the new one.
    void ChangeFloorRuntime(Crdnt crdnt, const std::string& prefabName);
    // Into the cell's list at once, without any hook and without trampling anything (a thing
    // whose birth act puts it in place later).
    void PutOnFloorThingQuietly(Crdnt crdnt, OnFloorThing* thing);
    // Building from stage data. The grid must be empty: on a built grid the call is refused
    // with a log line and changes nothing.
    void MakeMapByData(const StageGenerateData& genData);
    // Elites and bosses act first: each is moved to the front of its siblings, in map order.
    void InitEnemyActOrders();
    void RefreshAllDispByLine();
    // At the end of the build: the protect set-up, then every free enemy moved within reach of
    // an enemy already placed.
    void DynamicRepositionOFTs(const StageGenerateData& genData);
    // A record no step creates or reads.
    struct RepositionEnemyGroup {
        std::string GroupName;
        std::vector<EnemyWalkNAttack*> EnemyList;
        explicit RepositionEnemyGroup(std::string name) : GroupName(std::move(name)) {}
    };
    // The ranges of an enemy with these walk step points: path cost to count as linked to
    // another enemy, and block distance and path cost from a candidate cell to a placed one.
    static int RepositionLinkRange(int walkStepPoint);
    static int RepositionPlaceRange(int walkStepPoint);

    // The occlusion pass: fades every thing whose sprite hides a cell that must stay visible
    // (extra cells, the hovered cell, must-be-seen things and, with withFloor, floors, and the
    // highlighted cells), and floor decorations on trapped, highlighted and hovered cells.
    void CheckAndRefreshAllOcclusion(const std::vector<Crdnt>* extBadCrdnts, bool withFloor);
    // Held over work that ends in RefreshMouseHover(true): the plain passes (no extra cells, no
    // floors) asked for meanwhile are left to the one that refresh runs. Nothing is held where
    // the refresh would run none (the fight panel not shown).
    class OcclusionHold {
    public:
        explicit OcclusionHold(Map64Ctrl* map);
        ~OcclusionHold();
        OcclusionHold(const OcclusionHold&) = delete;
        OcclusionHold& operator=(const OcclusionHold&) = delete;

    private:
        eng::Ref<Map64Ctrl> map_;
    };

    // Map input: hover, taps and the registries of shown highlight zones.
    eng::Ref<MouseMapTileHover> MouseHover;
    bool CanDoMapInputNow() const { return canDoMapInputNow; }
    void SetCanDoMapInputNow(bool cando);
    void ResumeCanDoMapInput() { SetCanDoMapInputNow(true); }
    void ResumeCanDoMapInputNextFrame();
    void SetHoverPos(eng::Vec2 hoverWorldPos);
    // Each frame: the hover follows the first touch, or else the mouse pointer when it moves.
    void CheckHoverPos();
    void RefreshMouseHover(bool forceRefresh);
    Crdnt MouseHoverCrdnt() const { return mouseHoverCrdnt; }
    Crdnt GetMouseHoverAtCrdnt() const { return mouseHoverCrdnt; }
    Crdnt ClickBeganCrdnt() const { return clickBeganCrdnt; }
    bool IsTouchBeganSameWithMouseHover() const { return isTouchBeganSameWithMouseHover; }
    bool IsHoverMode() const { return isHoverMode; }
    void SetHoverMode(bool set) { isHoverMode = set; }
    void NTFClickPos(eng::Vec2 pos) { NTFClickPos(pos, GetPointedCrdnt(pos)); }
    // The same, with what GetPointedCrdnt(pos) answers now, for a caller that has just asked it.
    void NTFClickPos(eng::Vec2 pos, Crdnt pointed);
    void NTFLongPressAtPos(eng::Vec2 pos);
    void SetLastClickCrdnt(Crdnt crdnt);
    Crdnt GetLastClickCrdnt() const { return lastClickCrdnt; }
    OnFloorThing* LastInteractiveThing() const { return lastInteractiveThing.Get(); }
    // A zone already shown is not added again, so its slices answer once.
    void RegisterHLSliceV3Ctrl(HSV3ZoneCtrl* ctrl);
    void UnregisterHLSliceV3Ctrl(HSV3ZoneCtrl* ctrl, bool withDestroy);
    const std::vector<eng::Ref<HSV3ZoneCtrl>>& ShowingHLSliceV3Ctrls() const { return showingHLSliceV3Ctrls; }
    std::vector<HighlightSliceV3*> GetHLSliceHere(Crdnt crdnt) const;
    std::vector<HighlightSliceV3*> GetGrpHLSliceHere(const std::string& grpName, Crdnt crdnt) const;
    void RegRunningActionModeCtrlr(ActionModeCtrlr* ctrlr);
    void UnregRunningActionModeCtrlr(ActionModeCtrlr* ctrlr);
    void UnregAllNonplayerActionModeCtrlr(bool withDestroy);
    const std::vector<eng::Ref<ActionModeCtrlr>>& RunningActionModeCtrlrs() const { return runningActionModeCtrlrs; }
    void ShowDetailInfoAtCrdnt(Crdnt) {}

    // Tile spread. A request whose effects came from a spread's own tile effects belongs to
    // that spread's chain, and a chain spreads to each cell once.
    void RequestTileSpread(Crdnt checkCrdnt, ETileSpreadType spreadType, const EffectList& triggerAndEffects,
                           const ActReleasePosPreview& releasePosPreview);
    void DealTileSpreadInUpdate();
    const std::vector<std::shared_ptr<TileSpreadRequestRec>>& SpreadReqList() const { return spreadReqList; }

    // Turns floors, things and shown highlight slices a quarter; nothing is animated.
    void RotateMap(bool isClockwise);
    static CrdntMap MakeRotateTable(bool isClockwise);

    void Start() override;
    void Update() override;

private:
    static bool IsLive(const OnFloorThing* o);
    OFTList& ListFor(Crdnt crdnt);

    std::unordered_map<Crdnt, FloorTile*> floorGODict;
    std::unordered_map<Crdnt, OFTList> onFloorGODict;
    std::vector<Crdnt> cellOrder;  // keys of onFloorGODict in the order they were made
    // The two maps' entries for the 8 by 8 board's cells, found without hashing: the AI looks
    // cells up hundreds of thousands of times a turn. Rebuilt on the next look-up after a key
    // is added or removed; a copied grid starts unbuilt, as the pointers name the source's lists.
    struct BoardIndex {
        static constexpr int kSide = 8;
        BoardIndex() = default;
        BoardIndex(const BoardIndex&) {}
        BoardIndex& operator=(const BoardIndex&) {
            built = false;
            return *this;
        }
        static int Of(Crdnt c) { return c.x >= 0 && c.x < kSide && c.y >= 0 && c.y < kSide ? c.x * kSide + c.y : -1; }
        bool built = false;
        std::array<FloorTile*, kSide * kSide> floors{};
        std::array<OFTList*, kSide * kSide> things{};
    };
    mutable BoardIndex board;
    const BoardIndex& Board() const;
    std::vector<std::shared_ptr<TileSpreadRequestRec>> spreadReqList;
    // The effect entry each spread hands its tile effects, with that spread's chain.
    std::vector<std::pair<std::weak_ptr<TriggerAndEffectsOnActor>, SpreadChain>> spreadChains;
    SpreadChain ChainOf(const EffectList& effects);
    void RotateShownHLSlices(const CrdntMap& table);

    bool canDoMapInputNow = true;
    int occlusionHeld = 0;  // the live OcclusionHolds
    Crdnt lastMouseHoverCrdnt{0, 0};
    Crdnt mouseHoverCrdnt{0, 0};
    Crdnt clickBeganCrdnt{0, 0};
    bool isTouchBeganSameWithMouseHover = false;
    bool isHoverMode = false;
    Crdnt lastClickCrdnt{-10, -10};
    eng::Ref<OnFloorThing> lastInteractiveThing;
    std::vector<eng::Ref<HSV3ZoneCtrl>> showingHLSliceV3Ctrls;
    std::vector<eng::Ref<ActionModeCtrlr>> runningActionModeCtrlrs;
    // The mouse pointer's screen position when the hover last followed it.
    std::optional<eng::Vec2> lastFollowedMousePos;
};
