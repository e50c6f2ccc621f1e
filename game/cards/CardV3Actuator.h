#pragma once
// How every source of card effects plays cards: this creature (or nobody) plays these cards from
// one cell at another. The actuator answers where the cards may be placed (highlight records) and,
// for a chosen cell, the release preview: the cells the effect lands on, the cells it only
// crosses, where the carrier goes, and the play itself. All operations are static and read the
// grid at the time of the call; nothing here changes a card or the grid.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/cards/CardKinds.h"
#include "game/core/CommClassWithStrParamsConf.h"
#include "game/core/Crdnt.h"
#include "game/creatures/EffectRecords.h"
#include "game/map/HighlightTiles.h"

class CardV3Define;
class Creature;

// The release preview of one play (CardV3Actuator::ActReleasePosPreview): a value record, copied
// whole wherever it goes; a plain struct so that the grid can name it without this header.
struct ActReleasePosPreview {
    std::vector<HighlightTileInfo> PlacableHLSlices;
    // The crossed cells ("EmptyPath") first, then the release cells.
    std::vector<HighlightTileInfo> ReleasePosHLSlices;
    std::vector<std::shared_ptr<CardV3Define>> ToRunCards;
    std::vector<std::shared_ptr<EffectsUtilToActor>> ExtraToTargetEffects;
    eng::Ref<Creature> Executor;  // none for traps, weather and other sources without a user
    ::Crdnt ExecutorPosCrdnt{0, 0};
    ::Crdnt PlaceAtCrdnt{0, 0};
    ::Crdnt ReleaseAtCrdnt{0, 0};
    ReleaseZoneParamsDefine ReleaseZoneParams;
    bool IsInPlaceableZone = false;
    EEffectFrom EffectFrom = EEffectFrom::Card;
    bool DoNotRecAsLastPlay = false;

    void SetEffectFrom(EEffectFrom from) { EffectFrom = from; }
    void SetToRunCards(std::vector<std::shared_ptr<CardV3Define>> cards) { ToRunCards = std::move(cards); }
    void SetExtraToTargetEffects(std::vector<std::shared_ptr<EffectsUtilToActor>> effs) {
        ExtraToTargetEffects = std::move(effs);
    }
};

class CardV3Actuator : public eng::Component {
public:
    using CardList = std::vector<std::shared_ptr<CardV3Define>>;
    using EffList = std::vector<std::shared_ptr<EffectsUtilToActor>>;
    using HLList = std::vector<HighlightTileInfo>;
    using CrdntList = std::vector<::Crdnt>;

    using ActReleasePosPreview = ::ActReleasePosPreview;
    struct AudiovisualParamsOnExe {
        std::string SoundToPlayOnExe;
    };
    // What a follow-up of a hit knows of that hit.
    struct SpecificTriggerContext {
        int DamageOnHit = 0;
    };

    static ECardMainType GetMainActType(const CardList* cards);
    static EActionEffectContainerType GetContainerLaunchMethod(Creature* c, const CardList* cards);
    // c may be none; whtPosList (may be none) holds cells projectile lines pass as free;
    // blkPosList is not used.
    static HLList GetPlaceableHLTilesUtil(Creature* c, ::Crdnt startCrdnt, const CardList* toRunCards,
                                          const CrdntList* whtPosList, const CrdntList* blkPosList);
    // A placed cell outside placableTiles still gets a full preview; IsInPlaceableZone tells.
    static ActReleasePosPreview GetActReleasePreview(Creature* c, ::Crdnt startCrdnt, ::Crdnt placeCrdnt,
                                                     const CardList* toRunCards, const EffList* extraToTargetEffects,
                                                     const HLList& placableTiles, const CrdntList* whtPosList,
                                                     const CrdntList* blkPosList);
    // The release cells of the same placement without the rest of the preview (the AI scores
    // many placements and needs only these): the slices in the preview's order, where the
    // release happens and the release rule taken.
    struct ReleaseSlices {
        HLList Slices;
        ::Crdnt ReleaseAt{0, 0};
        ReleaseZoneParamsDefine Rule;
    };
    static ReleaseSlices GetActReleaseSlices(Creature* c, ::Crdnt startCrdnt, ::Crdnt placeCrdnt,
                                             const CardList* toRunCards, const HLList& placableTiles);
    // The parts of the AI's questions that ask for cells alone (no records), for many cells:
    // the cells of GetPlaceableHLTilesUtil's records in their order, the projectile lines'
    // without making records (out is cleared first, its storage kept), the release rule of the
    // cards and its slice, and the cells an independent release lands on (it reads no
    // placement; out is cleared first).
    static void GetPlaceableCells(Creature* c, ::Crdnt startCrdnt, const CardList* toRunCards,
                                  const CrdntList* whtPosList, CrdntList& out);
    struct ReleaseRule {
        ReleaseZoneParamsDefine Rule;
        std::string Slice;
    };
    static ReleaseRule GetReleaseRule(Creature* c, const CardList* toRunCards);
    static void GetIndependentReleaseCells(Creature* c, ::Crdnt placeCrdnt, const ReleaseZoneParamsDefine& rule,
                                           CrdntList& out);
    // The most steps (in rows plus columns) any of those cells lies from the placement: a
    // question about one cell skips the placements too far from it.
    static int GetIndependentReleaseReach(const ReleaseZoneParamsDefine& rule);
    // The cells of GetActReleaseSlices alone, in its order, by a release rule made once for many
    // placements (out is cleared first); true when any of them is a release, not an "EmptyPath".
    static bool GetActReleaseCells(Creature* c, ::Crdnt startCrdnt, ::Crdnt placeCrdnt, const ReleaseRule& rule,
                                   const HLList& placableTiles, CrdntList& out);
    // One group per on-target trigger group of the cards (sharing the cards' effect lists), then
    // one for the extra effects.
    static std::vector<std::shared_ptr<TriggerAndEffectsOnActor>> GetAllToTargetTrgrAndEffOnActorFromRlsPreview(
        const ActReleasePosPreview& preview);

    // The effects the play gives its user: from HoldingCard only the HoldOnEndTurn groups count,
    // otherwise every group but those.
    static std::vector<std::shared_ptr<TriggerAndEffectsOnActor>> GetAllToSelfTrgrAndEffOnActorFromRlsPreview(
        const ActReleasePosPreview& preview);
    // The act series of the last card that overrides its play method with a named class.
    static std::optional<CommClassWithStrParamsConf> GetActSeriesWithActContainerToTarget(const CardList& cards);
    static bool ShouldPlayDefaultAct(const CardList& cards);

    // Runs the play the preview describes and returns at once; what lands on the grid lands when
    // the carrier releases. Nothing beyond the last-play record without cards. A carrier or tile
    // animation template the pool cannot give, or a class name that makes nothing, skips that
    // step with one log line; the rest of the play runs.
    static void ExecuteCards(ActReleasePosPreview releasePreview);
    // What runs a play in place of the actuator: a test's recorder of the plays it would run.
    class IPlayRunner {
    public:
        virtual ~IPlayRunner() = default;
        virtual void RunPlay(ActReleasePosPreview& preview) = 0;
    };
    // Plays go to `runner` until it is taken back (nullptr: the actuator runs them again).
    static void SetPlayRunner(IPlayRunner* runner);
    static void PlayCardExecuteSound(Creature* c, const CardList& cards);
    static void PlayOnBodyFXEffects(Creature* c, const CardList& cards);
    static void PlayRumble(const CardList& cards);
    // The follow-up of a hit: SputteringP30 with a damage of 1 or more plays a clone of
    // "pc_c1_tr_sputtering" dealing ceil(0.3 x damage) (at least 1) around runOnWho's cell. The
    // loader's card is never changed, so two sputters of one frame deal their own values.
    static void RunSpecificTriggerContent(EffectsUtilToActor::ESpecificTriggerContent content, Creature* fromExecutor,
                                          Creature* runOnWho, SpecificTriggerContext context);

    // The zone styles' detectors; only the projectile and ribbon ones read c.
    static HLList GetDetectedProjectileHLTileInfo(Creature* c, ::Crdnt startCrdnt, int length, bool ignoreTeammates,
                                                  const CrdntList* extraIgnorePosList, bool isSwooping);
    static HLList GetDetectedRibbonHLTileInfo(Creature* c, ::Crdnt startCrdnt, int length, int width,
                                              bool ignoreTeammates);
    static HLList GetDetectedCrsSlshHLTileInfo(Creature* c, ::Crdnt startCrdnt, int length);
    static HLList GetDetectedGeShanDaNiuHLTileInfo(Creature* c, ::Crdnt startCrdnt);
    static HLList GetDetectedFlashBackHLTileInfo(Creature* c, ::Crdnt startCrdnt, int length);
    static HLList GetDetectedFlashFrontHLTileInfo(Creature* c, ::Crdnt startCrdnt, int length);
    static HLList GetDetectedPistolHLTileInfo(Creature* c, ::Crdnt startCrdnt, int length);
    static HLList GetDetectedDiagonalJumpHLTileInfo(Creature* c, ::Crdnt startCrdnt);
};
