#pragma once
// The preview-zone dealers an enemy's planned card names (PreviewHLZoneDealer): in place of the
// card's own placeable and release cells the enemy shows the zone the dealer computes. Every
// record carries the given slice name and its cell, other fields at their defaults. Stateless;
// members are entered by RegisterCardPreviewZoneDealers.
#include <memory>
#include <string>
#include <vector>

#include "game/core/Param3Types.h"
#include "game/map/HighlightTiles.h"

class CardV3Define;
class OnFloorThing;

class ICardPreviewZoneDealer {
public:
    virtual ~ICardPreviewZoneDealer() = default;
    virtual std::vector<HighlightTileInfo> GetHLTInfoList(OnFloorThing* oft, const std::shared_ptr<CardV3Define>& card,
                                                          const std::string& hltileName, const Param3Types& param) = 0;
};

// Every free cell with a free neighbour across an edge, in column order.
class CPZD_AnyNB4Walkable : public ICardPreviewZoneDealer {
public:
    std::vector<HighlightTileInfo> GetHLTInfoList(OnFloorThing* oft, const std::shared_ptr<CardV3Define>& card,
                                                  const std::string& hltileName, const Param3Types& param) override;
};

// The free or creature-held cells within IntParam of the thing, the radius cut by how far a
// creature can still walk when StrParam holds "WalkAbout".
class CPZD_GridDistance : public ICardPreviewZoneDealer {
public:
    std::vector<HighlightTileInfo> GetHLTInfoList(OnFloorThing* oft, const std::shared_ptr<CardV3Define>& card,
                                                  const std::string& hltileName, const Param3Types& param) override;
};

// The family's table, called at start-up.
void RegisterCardPreviewZoneDealers();
