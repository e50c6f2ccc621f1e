/*
 * Each handler's Deal receives the thing being destroyed and uses its cell, position or
 * DealerParamOnDestroyMe to leave something behind: enemies, a card, an item, or a changed floor.
 * The handlers keep no state of their own, so one can create another on the spot and call it.
 * RegisterOFTDealers ties the class names to the types and has to run before ObjectMaker can make
 * them by name. The undead spawner is no handler: when play starts it queues a delayed birth on
 * the stage, which is carried out from that list later.
 */
#include "game/floor_things/OFTDealers.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/cards/CardTileEffects.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/CommClassWith3TypesParamConf.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/core/PoolFactory.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/FTRoundStepEnemyBorn.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTAppleTree.h"
#include "game/floor_things/OFTPickable.h"
#include "game/floor_things/OFTTrap.h"
#include "game/floor_things/TrapSand.h"
#include "game/logic_effects/LEA_SpawnMove.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/map/OFTCanBeHit.h"
#include "game/map/TemplateProtoCache.h"
#include "game/ui_fight/hand/UICardInputTipCtrl.h"

namespace {
std::string CellText(::Crdnt c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

StageCtrl* Stage() { return StageCtrl::Current(); }

// A tile effect by class name at the cell, with no executor and no parameter.
void TileEffectAt(const char* className, ::Crdnt cell, const std::string& strParam = "", int intParam = 0) {
    // The handlers here pass just a class name and a cell, which leaves both parameters at their
    // defaults.
    CommClassWith3TypesParamConf conf;
    conf.ClassName = className;
    conf.Param.StrParam = strParam;
    conf.Param.IntParam = intParam;
    CardTileEffects::Get().RunTileEffect(conf, nullptr, cell);
}

void SpawnFXAt(const std::string& path, eng::Vec2 at) {
    StageCtrl* stage = Stage();
    // Effects are decoration: without a stage or a spawned object the call quietly does nothing
    // and the caller goes on.
    if (!stage) return;
    if (eng::GameObject* fx = PoolFactory::Instance()->Spawn(path, stage->FXRuntimeParent.Get()))
        fx->transform().SetPosition(at);
}

// The cells within `dist` of `at` a bug may hatch to: its own cell and every enterable one.
std::vector<::Crdnt> HatchCells(Map64Ctrl& map, ::Crdnt at, int dist) {
    // The cell itself skips the CanStepInto test, so it stays a candidate even while something
    // blocks it. A list of one therefore usually means there is no free cell around.
    std::vector<::Crdnt> out;
    for (::Crdnt c : GridMapUtils::GetAllGridsRadius(at, dist, false))
        if (GridMapUtils::IsInMap(c) && (c == at || map.CanStepInto(c))) out.push_back(c);
    return out;
}
}  // namespace

void OFTD_BornPopFrostBugs::Deal(OnFloorThing* oft) {
    StageCtrl* stage = Stage();
    Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
    if (!oft || !map) return;
    // Applies to creatures alone: HPAtDead of 0 or below hatches nothing, 1 or more goes on, and a
    // thing that is no creature passes straight through.
    if (auto* c = dynamic_cast<Creature*>(oft); c && c->HPAtDead <= 0) return;
    const ::Crdnt at = oft->Crdnt;
    std::vector<::Crdnt> cells = HatchCells(*map, at, 2);
    // One cell or none within distance 2 means the surroundings are blocked, so the search is
    // repeated at distance 3.
    if (cells.size() <= 1) cells = HatchCells(*map, at, 3);
    for (::Crdnt to : RandomUtil::PickNFromList(2, cells)) {
        if (!eng::Templates::Exists(oft_dealers::kFrostBugPath)) {
            eng::Log::Warning("OFTD_BornPopFrostBugs: no frost bug template; none hatched");
            // Leaves the loop, not the method: a missing template would fail for the second bug as
            // well, while the sound and burst effect below still play.
            break;
        }
        eng::GameObject* go =
            eng::Templates::Instantiate(oft_dealers::kFrostBugPath, stage->OnFloorThingRuntimeParent.Get());
        auto* bug = go ? go->GetComponent<Enemy>() : nullptr;
        // An instance without an Enemy component is destroyed so it does not linger in the stage,
        // and the next pick is still tried.
        if (!bug) {
            if (go) eng::Destroy(go);
            continue;
        }
        go->SetActive(true);
        bug->PrefabFrom = oft_dealers::kFrostBugPath;
        bug->IsBornOnFighting = true;
        // The bug is entered on the map at the hatching cell, not at its target. It is set up and
        // picks its card there, and only then jumps, so the move starts from a cell the map
        // already knows.
        map->AddOnFloorThing(at, bug);
        map->RefreshOnFloorThingsPos(at);
        bug->RefreshOnPlayStart();
        bug->RefreshDispLayer();
        bug->DecideToUseCard();
        // A bug whose pick is the hatching cell stays where it is and needs no jump.
        if (to != at && bug->ActMgr)
            bug->ActMgr->RegisterAndRun(std::make_shared<AAMoveTo>(lea::Move(AAMoveTo::ESRMoveAnimStyle::MidJump, to,
                                                                             0.3f, false, false, false)),
                                        nullptr, nullptr);
    }
    // Done once after the loop, when every hatched bug has been added.
    map->CheckAndRefreshAllOcclusion(nullptr, true);
    MapFeedbackHooks::NewSound("ActorSounds/EggCrack");
    SpawnFXAt("Prefabs/FXEffectInStage/BigSnowBallDestroy", map->GetPosOnTile(at, false));
}

void OFTD_BornPopFrostBugsEX::Deal(OnFloorThing* oft) {
    // The two parts check their own conditions. A creature with HPAtDead of 0 or less still adds
    // its card, and only the bugs are withheld.
    OFTD_GenCardsToDrawPile().Deal(oft);
    OFTD_BornPopFrostBugs().Deal(oft);
}

void OFTD_GenCardsToDrawPile::Deal(OnFloorThing* oft) {
    auto loader = GameAPPGlobal::CardV3Loader;
    if (!oft || !loader) return;
    std::shared_ptr<CardV3Define> card;
    // An unknown card key throws. It is caught here so that a bad template parameter costs the
    // card and a log entry but does not break off the thing's destruction.
    try {
        card = loader->GetCardDefineByKey(oft->DealerParamOnDestroyMe, true);
    } catch (const CardKeyNotFoundError& e) {
        eng::Log::Error("OFTD_GenCardsToDrawPile: " + std::string(e.what()) + "; no card added");
        return;
    }
    if (!card) return;
    // The flying card is display only; the deck below receives the card even when there is no
    // fight panel.
    if (UICardInputTipCtrl* tip = UICardInputTipCtrl::OfFightPanel())
        tip->ShowCardInputTip({card}, oft->Crdnt, UICardInputTipCtrl::DrawPilePos());
    // The front of the list is the top of the pile: with A, B in it, the result is card, A, B.
    if (FightDeck* deck = FightDeck::Current()) deck->ToDrawList.insert(deck->ToDrawList.begin(), card);
    // Has to follow the insertion, or the shown stack amounts would miss the new card.
    if (StageCtrl* stage = Stage()) stage->RefreshAllCardStackAmt();
}

void OFTD_CrossAcid::Deal(OnFloorThing* oft) {
    if (!oft) return;
    // The true argument takes in the centre cell, so up to five cells get acid. In the corner of a
    // rectangular map two neighbours fall outside and three cells remain.
    for (::Crdnt c : GridMapUtils::GetNB4Grid(oft->Crdnt, true))
        if (GridMapUtils::IsInMap(c)) TileEffectAt("LET_PlantTrapAcid", c);
}

void OFTD_DropApple::Deal(OnFloorThing* oft) {
    StageCtrl* stage = Stage();
    Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
    if (!oft || !map) return;
    auto* apple =
        PoolFactory::Instance()->Spawn<OFTPickable>(OFTAppleTree::kApplePath, stage->OnFloorThingRuntimeParent.Get());
    if (!apple) return;
    eng::Log::Info("PutAppleAt " + CellText(oft->Crdnt));
    // The path is stored on the apple because the pool spawn is given it only as an argument; the
    // ice slag and the frost bugs do the same.
    apple->PrefabFrom = OFTAppleTree::kApplePath;
    // The shown texts come from the pick-up info: a NameKey of "x" gives "x" as the name and
    // "x_desc" as the description.
    apple->NameKey = apple->PickUpInfo.NameKey;
    apple->DescKey = apple->PickUpInfo.NameKey + "_desc";
    apple->transform().SetPosition(oft->transform().position());
    apple->RefreshOnPlayStart();
    // The apple gets its position and play-start setup first and is handed to the map last.
    map->SetOFTBorn(oft->Crdnt, apple);
}

void OFTD_IcicleBroken::Deal(OnFloorThing* oft) {
    StageCtrl* stage = Stage();
    Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
    if (!oft || !map) return;
    const ::Crdnt at = oft->Crdnt;
    // An index of 90 to 99 out of 0 to 99 gives the item, one in ten; 0 to 89 falls through to the
    // slag.
    if (RandomUtil::RandomIdx(100, false) >= 90) {
        OFTPickable::CreatePickableItemOnMap("item_icePostion", at);
        return;
    }
    auto* slag =
        PoolFactory::Instance()->Spawn<OnFloorThing>(oft_dealers::kIceSlagPath, stage->OnFloorThingRuntimeParent.Get());
    if (!slag) return;
    slag->PrefabFrom = oft_dealers::kIceSlagPath;
    slag->transform().SetPosition(oft->transform().position());
    // The slag joins the map's cell list before the cell's things are laid out again. Occlusion
    // and mouse hover are refreshed last, when the slag is in place and set up.
    map->AddOnFloorThing(at, slag);
    map->RefreshOnFloorThingsPos(at);
    slag->RefreshOnPlayStart();
    map->CheckAndRefreshAllOcclusion(nullptr, true);
    map->RefreshMouseHover(true);
}

void OFTD_MakeBlackSand::Deal(OnFloorThing* oft) {
    // The floor change is left to the tile effect named here; this handler and the next two differ
    // only in that name.
    if (oft) TileEffectAt("LET_DarkSandFloorX", oft->Crdnt);
}

void OFTD_MakeIce::Deal(OnFloorThing* oft) {
    if (oft) TileEffectAt("LET_IceFloorX", oft->Crdnt);
}

void OFTD_SlimeWater::Deal(OnFloorThing* oft) {
    if (oft) TileEffectAt("LET_WaterFloorX", oft->Crdnt);
}

void OFTD_MakeThickSnow::Deal(OnFloorThing* oft) {
    // Changes the floor on the map directly, without a tile effect, and does nothing when there is
    // no current map.
    if (Map64Ctrl* map = StageCtrl::CurrentMap(); map && oft) map->ChangeFloorRuntime(oft->Crdnt, "SnowThick");
}

void OFTD_MakeSandHoles::Deal(OnFloorThing* oft) {
    if (!oft) return;
    ::Crdnt centre = oft->Crdnt;
    if (auto* enemy = dynamic_cast<Enemy*>(oft)) {
        // The first cell of the early action zone wins. With no zone, or one without cells, the
        // centre stays at the enemy's own cell.
        if (HSV3ZoneCtrl* zone = enemy->actionEarlyHLZoneCtrl.Get())
            if (auto infos = zone->GetAllInfoInSlices(); !infos.empty()) centre = infos.front().Crdnt;
    } else {
        // Only a warning: the holes are still made around the thing's cell.
        eng::Log::Warning("OFTD_MakeSandHoles: " + oft->name() + " is not an enemy; the holes centre on its cell");
    }
    // Holes that no longer spread (99 steps counted), where the hole's own cell test allows one.
    for (::Crdnt c : GridMapUtils::GetNB4Grid(centre, true))
        if (TrapSandHole::IsPosCanCreate(c)) TrapSandHole::CreateNew(c, 99);
    StageCtrl* stage = Stage();
    auto* player = stage ? dynamic_cast<Player*>(stage->PlayerRuntime.Get()) : nullptr;
    // The wait is queued on the player whether or not any cell accepted a hole.
    if (player && player->ActMgr) player->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(1.5f), nullptr, nullptr);
    MapFeedbackHooks::NewSound("StepSounds/Sand");
}

// ---- the undead spawner

void OFTUndeadSpawner::RefreshOnPlayStart() {
    OnFloorThing::RefreshOnPlayStart();
    RunSpawn();
}

void OFTUndeadSpawner::RunSpawn() {
    // A spawner with no enemy name is allowed and simply spawns nothing.
    if (SpawnEnemyName.empty()) return;
    const std::string path = "Prefabs/Enemies/" + SpawnEnemyName;
    // This loads the shared prototype, not an instance. The order below refers to it, and no enemy
    // exists on the map yet.
    OnFloorThing* tmpl = TemplateProtoCache::Load<OnFloorThing>(path);
    StageCtrl* stage = StageCtrl::Current();
    if (!tmpl || SpawnStyle != ESpawnStyle::BornStepFloorBreak || !stage) return;
    FTRoundCtrl* loop = stage->RoundCtrl.Get();
    auto* born = loop && loop->StepFSM ? loop->StepFSM->GetStateObjByClass<FTRoundStepEnemyBorn>() : nullptr;
    DelayToBornOFTInfo info;
    info.OFTOrgObj = tmpl;
    info.OnFloorThingPath = path;
    // If the enemy-born step still has initial delayed births, the countdown is 2, otherwise 1. A
    // missing round loop, state machine or step also gives 1.
    info.Trigger_RoundCountdown = born && born->HasInitDelayBornOFT() ? 2 : 1;
    info.Trigger_AliveEnemyLeftAmt = -1;
    info.BornPosStyle = DelayToBornOFTInfo::EBornPosStyle::FloorBreak;
    info.CanAutoCalculateBorn = false;
    info.IsBornAsRebirth = true;
    // The spawner's own cell is fixed as the birth place, which goes with CanAutoCalculateBorn
    // being off.
    info.PossibleBornAtPos = Crdnt;
    // The order is moved into the stage's list, so info must not be read after this.
    stage->DelayToBornOFTList.push_back(std::move(info));
}

// Each string must equal the name that templates use. A handler added to the header also needs a
// line here, or it cannot be made by name.
void RegisterOFTDealers() {
    ObjectMaker::Register<IOFTDealer, OFTD_BornPopFrostBugs>("OFTD_BornPopFrostBugs");
    ObjectMaker::Register<IOFTDealer, OFTD_BornPopFrostBugsEX>("OFTD_BornPopFrostBugsEX");
    ObjectMaker::Register<IOFTDealer, OFTD_GenCardsToDrawPile>("OFTD_GenCardsToDrawPile");
    ObjectMaker::Register<IOFTDealer, OFTD_CrossAcid>("OFTD_CrossAcid");
    ObjectMaker::Register<IOFTDealer, OFTD_DropApple>("OFTD_DropApple");
    ObjectMaker::Register<IOFTDealer, OFTD_IcicleBroken>("OFTD_IcicleBroken");
    ObjectMaker::Register<IOFTDealer, OFTD_MakeBlackSand>("OFTD_MakeBlackSand");
    ObjectMaker::Register<IOFTDealer, OFTD_MakeIce>("OFTD_MakeIce");
    ObjectMaker::Register<IOFTDealer, OFTD_SlimeWater>("OFTD_SlimeWater");
    ObjectMaker::Register<IOFTDealer, OFTD_MakeThickSnow>("OFTD_MakeThickSnow");
    ObjectMaker::Register<IOFTDealer, OFTD_MakeSandHoles>("OFTD_MakeSandHoles");
}
