/*
 * Gives a grid cell its look and its reactions: a sprite and a decoration, both drawn by weight,
 * and what happens to them and to the splash effect when a thing steps in. Waking turns the
 * template's path and name strings into references that the later calls rely on. The decoration is
 * chosen in a separate call that needs the cell's coordinate, because it asks the grid for traps
 * there and shares a tally per floor kind kept on the grid. ShowingAttachment carries that choice
 * on to stepping, hiding and map rotation.
 */
#include "game/map/FloorTile.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "game/core/PoolFactory.h"
#include "game/core/PoolItems.h"
#include "game/core/RandomUtil.h"
#include "game/floor_things/OFTTrap.h"
#include "game/floor_things/TrapPop.h"
#include "game/map/FightContext.h"
#include "game/map/InStageDispLayerConf.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/OFTCanBeHit.h"

namespace {
void SetAttachmentActive(FloorTileAttachment* a, bool active) {
    if (!a) return;
    a->gameObject()->SetActive(active);
}
}  // namespace

// Attachments.

bool FloorTileAttachment::IsValidInTheme() const {
    FightContext* stage = FightContext::Current();
    // Without a fight or without theme tags every decoration fits, while under a theme an untagged
    // one never does. One shared tag is enough: tags {forest, snow} fit a theme of {snow}.
    if (!stage || stage->GetFloorThemeTags().empty()) return true;
    if (ThemeTagList.empty()) return false;
    for (auto& t : stage->GetFloorThemeTags())
        if (IsContainsTheTag(t)) return true;
    return false;
}

bool FloorTileAttachment::IsContainsTheTag(const std::string& tag) const {
    return std::find(ThemeTagList.begin(), ThemeTagList.end(), tag) != ThemeTagList.end();
}

void FloorTileAttachment::DealOnOFTStepInto(OnFloorThing* thing) {
    // Follows the chain of related decorations. The next link is judged by its own active flag, so
    // hiding one decoration does not end the walk, while an inactive link does.
    for (FloorTileAttachment* a = this; a;) {
        if (a->HideIfBeStepInto && dynamic_cast<OFTCanBeHit*>(thing)) a->gameObject()->SetActive(false);
        if (a->HideIfTrapOnMe && dynamic_cast<OFTTrap*>(thing)) a->gameObject()->SetActive(false);
        FloorTileAttachment* rel = a->RelAttachment.Get();
        a = rel && rel->gameObject()->activeSelf() ? rel : nullptr;
    }
}

void FloorTileAttachment::ResolveNames() {
    eng::GameObject* parent = gameObject()->parent();
    if (!parent) return;
    // Names are looked up below the shared parent, and a reference already set wins over its name.
    // An empty or unknown name leaves the reference null, which the users of these links test for.
    auto find = [parent](const std::string& n) -> FloorTileAttachment* {
        if (n.empty()) return nullptr;
        eng::GameObject* go = parent->Find(n);
        return go ? go->GetComponent<FloorTileAttachment>() : nullptr;
    };
    if (!RelAttachment) RelAttachment = find(RelAttachmentName);
    if (!RotateClockwiseAttachment) RotateClockwiseAttachment = find(RotateClockwiseName);
    if (!RotateCounterclockwiseAttachment) RotateCounterclockwiseAttachment = find(RotateCounterclockwiseName);
}

// Floors.

void FloorTile::Awake() {
    if (!SRPath.empty())
        if (auto* go = SRPath == "." ? gameObject() : gameObject()->Find(SRPath))
            SR = go->GetComponent<eng::SpriteRenderer>();
    // With no path, or one that leads to no renderer, one found in the floor's hierarchy serves.
    if (!SR) SR = GetComponentInChildren<eng::SpriteRenderer>(true);
    if (!FloorAttachmentParentPath.empty()) FloorAttachmentParent = gameObject()->Find(FloorAttachmentParentPath);
    for (auto* a : AllAttachments()) a->ResolveNames();
    // The draw-order parts of a floor template belong to the floor.
    for (auto* conf : gameObject()->GetComponentsInChildren<InStageDispLayerConf>(true))
        if (!conf->BelongToFloor && !conf->BelongToOFT) conf->BelongToFloor = this;
    RefreshDisp();
}

void FloorTile::RefreshDisp() {
    if (RandomSRList.empty() || !SR) return;
    SR->sprite = RandomSRList[static_cast<size_t>(RandomUtil::RandomIdxUseWeightList(RandomSRList))].Sprite;
}

std::vector<FloorTileAttachment*> FloorTile::AllAttachments() const {
    if (!FloorAttachmentParent) return {};
    return FloorAttachmentParent->GetComponentsInChildren<FloorTileAttachment>(true);
}

void FloorTile::HideAttachment() {
    if (!ShowingAttachment) return;
    SetAttachmentActive(ShowingAttachment.Get(), false);
    SetAttachmentActive(ShowingAttachment->RelAttachment.Get(), false);
}

void FloorTile::RefreshAttachment() {
    // The old choice is hidden before the reference is dropped, since HideAttachment reaches it
    // only through ShowingAttachment.
    HideAttachment();
    ShowingAttachment = nullptr;
    if (!FloorAttachmentParent || AttachmentShowPercent <= 0) return;
    Map64Ctrl* map = FightContext::Current() ? FightContext::Current()->Board() : nullptr;
    const bool trapHere = map && map->GetOnFloorThingTypeHere<OFTTrap>(Crdnt);
    std::map<std::string, int>* used = map ? &map->FloorAttachmentRecDict[NameKey] : nullptr;
    std::vector<FloorTileAttachment*> candidates = AllAttachments();
    // Runs backwards so that erasing an entry leaves the indexes still to visit unchanged. With
    // three names already in the tally a fourth is dropped, while those three stay eligible on
    // later cells.
    for (int i = static_cast<int>(candidates.size()) - 1; i >= 0; --i) {
        FloorTileAttachment* a = candidates[static_cast<size_t>(i)];
        // A floor kind shows at most three different decorations in one fight.
        const bool overKinds = used && used->size() >= 3 && !used->count(a->name());
        if (!a->IsValidInTheme() || (trapHere && a->HideIfTrapOnMe) || overKinds || a->Weight == 0) {
            SetAttachmentActive(a, false);
            SetAttachmentActive(a->RelAttachment.Get(), false);
            candidates.erase(candidates.begin() + i);
        }
    }
    if (candidates.empty()) return;
    std::vector<int> w;
    for (auto* a : candidates) w.push_back(a->GetWeight());
    ShowingAttachment = candidates[static_cast<size_t>(RandomUtil::RandomIdxUseWeight(w))];
    // The percentage is rolled after the choice: at 70, rolls 0 to 69 show the decoration and 70
    // to 99 leave it unshown. ShowingAttachment names it either way, so code that needs a visible
    // one must test its active flag.
    if (RandomUtil::RangeInclude(0, 99) >= AttachmentShowPercent) return;
    SetAttachmentActive(ShowingAttachment.Get(), true);
    if (FloorTileAttachment* rel = ShowingAttachment->RelAttachment.Get())
        if (RandomUtil::RangeInclude(0, 99) < ShowingAttachment->RelAttachmentPercent) SetAttachmentActive(rel, true);
    // Only a decoration that passed the roll enters the tally, and its related one is not counted.
    if (used) (*used)[ShowingAttachment->name()] += 1;
}

void FloorTile::ShowAttachmentWithTheTag(const std::string& tag) {
    if (tag.empty() || !FloorAttachmentParent) return;
    std::vector<FloorTileAttachment*> candidates;
    std::vector<int> w;
    for (auto* a : AllAttachments())
        if (a->IsContainsTheTag(tag)) {
            candidates.push_back(a);
            w.push_back(a->GetWeight());
        }
    // Tested before hiding, so a tag no decoration carries leaves the present one in place. Theme,
    // traps, show percentage and the tally play no part here.
    if (candidates.empty()) return;
    HideAttachment();
    ShowingAttachment = candidates[static_cast<size_t>(RandomUtil::RandomIdxUseWeight(w))];
    SetAttachmentActive(ShowingAttachment.Get(), true);
}

void FloorTile::OnBeStepIntoRun(OnFloorThing* thing) {
    if (!thing) return;
    // Comes before the effect checks, so decorations react even where the floor has no splash or
    // the stage is still being built.
    if (ShowingAttachment) ShowingAttachment->DealOnOFTStepInto(thing);
    if (MoveInFXPath.empty()) return;
    FightContext* stage = FightContext::Current();
    // Nothing plays while the stage is being built, before the player has started play.
    if (!stage || !stage->PlayerThing() || !stage->PlayerThing()->HasInitOnPlayStart()) return;
    if (dynamic_cast<TrapPopTrigger*>(thing)) return;
    eng::GameObject* parent = stage->FXParentOrStage();
    eng::GameObject* fx = PoolFactory::Instance()->Spawn(MoveInFXPath, parent);
    if (!fx) return;
    if (auto* ps = fx->GetComponent<eng::ParticleSystem>()) {
        Map64Ctrl* map = stage->Board();
        fx->transform().SetPosition(map ? map->GetPosOnTile(Crdnt, false) : transform().position());
        ps->Stop();
        ps->Play();
    }
    // A pooled splash goes back once it has played.
    if (auto* back = fx->GetComponent<AutoDelayRecyler>()) back->StartDelayRecycle();
}

void FloorTile::RefreshDispLayer() {
    for (auto* conf : gameObject()->GetComponentsInChildren<InStageDispLayerConf>(true)) conf->RefreshDispLayer();
}

void FloorTile::DealOnRotateMap(bool isClockwise) {
    FloorTileAttachment* cur = ShowingAttachment.Get();
    if (!cur || !cur->gameObject()->activeSelf()) return;
    FloorTileAttachment* variant =
        isClockwise ? cur->RotateClockwiseAttachment.Get() : cur->RotateCounterclockwiseAttachment.Get();
    if (!variant) return;
    SetAttachmentActive(variant, true);
    SetAttachmentActive(cur, false);
    // The variant becomes the current decoration, so the next turn follows the variant's own
    // links. Without a variant for this direction the present one simply stays.
    ShowingAttachment = variant;
}
