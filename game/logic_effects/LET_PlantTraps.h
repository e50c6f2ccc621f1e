#pragma once
// The cell effects that plant a trap: the configured planter and its ranged form, and the planters
// of one fixed hazard each (acid, blue, small and dark fire). Every one plants with the same
// steps: an active copy of the template under the stage's runtime things, its origin recorded,
// added to the cell, placed, started, then the grid's see-through display recomputed. Creators
// rely on the thing being on the cell as soon as RunEffect returns.
//
// The configured planter plants whatever the cell holds; the fixed planters test the cell again
// when they run (the floor blacklist only then, since they load their template there).
#include <string>

#include "engine/core/GameObject.h"
#include "game/logic_effects/LogicEffectOnMapTile.h"

class OFTPutConf;
class OFTTrap;

namespace let_plant {
constexpr const char* kTrapFolder = "Prefabs/OnMapThings/Comm/Traps/";

// Steps 1 and 2: an active copy of the template component's object under the stage's runtime
// things, its origin path recorded; nothing outside a fight.
OnFloorThing* CopyOfTemplate(OnFloorThing* org, const std::string& path);
// Steps 4 to 6 at the cell (add, place, start), and step 7 (occlusion) when asked.
void PutOnCell(OnFloorThing* thing, ::Crdnt cell, bool refreshOcclusion = true);
// The template's put configuration names the cell's floor object among its forbidden floors.
bool FloorBlacklisted(const OFTPutConf* conf, ::Crdnt cell);
}  // namespace let_plant

// StrParam: a template name in the trap folder, else a full resource path; IntParam 99 forces.
class LET_PlantTrap : public LogicEffectOnMapTile {
public:
    std::string trapPath;
    bool isForcePut = false;
    eng::Ref<OFTTrap> trapObjOrg;
    eng::Ref<OFTPutConf> putConf;

    void ParseParams(const Param3Types& p) override;
    bool IsThisPosValid(::Crdnt cell) override;
    void RunEffect() override;

protected:
    virtual const char* ClassName() const { return "LET_PlantTrap"; }
};

// IntParam is also the radius around the executor's cell, which is left out.
class LET_PlantTrapInRange : public LET_PlantTrap {
public:
    bool IsThisPosValid(::Crdnt cell) override;

protected:
    const char* ClassName() const override { return "LET_PlantTrapInRange"; }
};

// What the fixed-template planters share: their template, loaded when they run.
class LET_PlantFixedTrapBase : public LogicEffectOnMapTile {
public:
    eng::Ref<OFTTrap> trapObjOrg;
    eng::Ref<OFTPutConf> putConf;

protected:
    // Loads trapObjOrg and putConf from the template; false (one warning) when it holds no trap
    // of the class's kind.
    bool LoadTemplate();
    virtual const char* TemplatePath() const = 0;
    virtual const char* ClassName() const = 0;
    virtual bool IsTrapOfKind(OFTTrap* t) const = 0;
    // A planted copy of trapObjOrg on crdnt, set up by SetUp before it is added; nothing outside a fight.
    OFTTrap* PlantCopyAt(::Crdnt cell, bool refreshOcclusion = true);
    virtual void SetUp(OFTTrap*) {}
    // The pools' walk of the cell, last thing first: a pool of the class's own kind has its life
    // restarted and ends the walk (true: nothing more is planted); things acid destroys go.
    bool RestartOldPoolOrClearCell();
    virtual void RestartLife(OFTTrap*) {}
};

class LET_PlantTrapAcid : public LET_PlantFixedTrapBase {
public:
    bool IsThisPosValid(::Crdnt cell) override;
    void RunEffect() override;

protected:
    const char* TemplatePath() const override { return "Prefabs/OnMapThings/Comm/Traps/Trap_AcidOnFloor"; }
    const char* ClassName() const override { return "LET_PlantTrapAcid"; }
    bool IsTrapOfKind(OFTTrap* t) const override;
    void RestartLife(OFTTrap* t) override;
};

class LET_PlantTrapBlueFire : public LET_PlantFixedTrapBase {
public:
    bool IsThisPosValid(::Crdnt cell) override;
    void RunEffect() override;

protected:
    const char* TemplatePath() const override { return "Prefabs/OnMapThings/Comm/Traps/Trap_BlueFire"; }
    const char* ClassName() const override { return "LET_PlantTrapBlueFire"; }
    bool IsTrapOfKind(OFTTrap* t) const override;
};

// IntParam above 0: the fire's life (1 is read as 2); else the template's.
class LET_PlantTrapSmallFire : public LET_PlantFixedTrapBase {
public:
    int liftTime = -1;

    void ParseParams(const Param3Types& p) override;
    bool IsThisPosValid(::Crdnt cell) override;
    void RunEffect() override;

protected:
    const char* TemplatePath() const override { return "Prefabs/OnMapThings/Comm/Traps/Trap_SmallFire"; }
    const char* ClassName() const override { return "LET_PlantTrapSmallFire"; }
    bool IsTrapOfKind(OFTTrap* t) const override;
    void SetUp(OFTTrap* t) override;
};

// StrParam: ';' tokens, "forcePlant" lets the fire land under a creature; IntParam above 0: extra damage.
class LET_PlantTrapSmallFireWithDmg : public LET_PlantFixedTrapBase {
public:
    bool forcePlant = false;
    int damage = 0;
    int liftTime = 2;

    void ParseParams(const Param3Types& p) override;
    bool IsThisPosValid(::Crdnt cell) override;
    void RunEffect() override;
    // The life as given (1 stays 1); after ParseParams.
    void SetLifeTime(int lt) { liftTime = lt; }

protected:
    const char* TemplatePath() const override { return "Prefabs/OnMapThings/Comm/Traps/Trap_SmallFire"; }
    const char* ClassName() const override { return "LET_PlantTrapSmallFireWithDmg"; }
    bool IsTrapOfKind(OFTTrap* t) const override;
    void SetUp(OFTTrap* t) override;
};

// The same fire on the target and its four axis neighbours that pass the test.
class LET_PlantTrapSmallFireWithDmgCross : public LET_PlantTrapSmallFireWithDmg {
public:
    void RunEffect() override;

protected:
    const char* ClassName() const override { return "LET_PlantTrapSmallFireWithDmgCross"; }
};

// IntParam above 0: the fire's life.
class LET_PlantTrapDarkFire : public LET_PlantFixedTrapBase {
public:
    int liftTime = 6;

    void ParseParams(const Param3Types& p) override;
    bool IsThisPosValid(::Crdnt cell) override;
    void RunEffect() override;

protected:
    const char* TemplatePath() const override { return "Prefabs/OnMapThings/Comm/Traps/Trap_DarkFire"; }
    const char* ClassName() const override { return "LET_PlantTrapDarkFire"; }
    bool IsTrapOfKind(OFTTrap* t) const override;
    void SetUp(OFTTrap* t) override;
};

// With IntParam percent (above 0; else 100) a dark fire of life 4 on crdnt; offers no cell as a
// placement filter.
class LET_PlantTrapDarkFireBoss : public LogicEffectOnMapTile {
public:
    int percent = 100;

    void ParseParams(const Param3Types& p) override;
    void RunEffect() override;
};

class LET_PlantTrapDarkFireRange : public LET_PlantTrapDarkFireBoss {};

// The poison puddle, planted as the acid is: an existing puddle only has its life restarted, and
// a player standing on the cell is not poisoned by the planting.
class LET_PlantTrapPoisionFloor : public LET_PlantFixedTrapBase {
public:
    bool IsThisPosValid(::Crdnt cell) override;
    void RunEffect() override;

protected:
    const char* TemplatePath() const override { return "Prefabs/OnMapThings/Comm/Traps/Trap_PoisonOnFloor"; }
    const char* ClassName() const override { return "LET_PlantTrapPoisionFloor"; }
    bool IsTrapOfKind(OFTTrap* t) const override;
    void RestartLife(OFTTrap* t) override;
};

// The player's poison patch on any cell, replacing one there; IntParam is its life, as given.
class LET_PlantTrapSPPoison : public LET_PlantFixedTrapBase {
public:
    int lifeTime = 1;

    void ParseParams(const Param3Types& p) override;
    bool IsThisPosValid(::Crdnt) override { return true; }
    void RunEffect() override;

protected:
    const char* TemplatePath() const override { return "Prefabs/OnMapThings/Comm/Traps/Trap_SPPoison"; }
    const char* ClassName() const override { return "LET_PlantTrapSPPoison"; }
    bool IsTrapOfKind(OFTTrap* t) const override;
    void SetUp(OFTTrap* t) override;
};

// Patches of life 2 on the target and every cell within `range` (IntParam above 0, 1 read as 2;
// else 2), over whatever lies there.
class LET_PlantTrapSPPoisonRange : public LET_PlantTrapSPPoison {
public:
    int range = 2;

    void ParseParams(const Param3Types& p) override;
    void RunEffect() override;

protected:
    const char* ClassName() const override { return "LET_PlantTrapSPPoisonRange"; }
};

// A void spike within IntParam blocks of the executor: on an enterable cell or under a hittable
// thing, not beside another void spike nor on a trap the trickster may edit or a revealed pop-up.
class LET_PlantVoidSpike : public LogicEffectOnMapTile {
public:
    bool IsThisPosValid(::Crdnt cell) override;
    void RunEffect() override;
};

// A void stone (the template at `path`) on an enterable cell within IntParam blocks of the
// executor: a creature's cell is refused, as is one under a shown pop-up trap or an editable trap.
class LET_PlantVoidStone : public LogicEffectOnMapTile {
public:
    std::string path = "Prefabs/OnMapThings/Comm/Traps/Trap_VoidStone";
    bool IsThisPosValid(::Crdnt cell) override;
    void RunEffect() override;
};

// Registers the planters with the by-name factory.
void RegisterPlantTrapEffects();
