/*
 * Replaces the plain enemies of the small fight with walkers built from templates, and plays their
 * turns. SetUp fills the definitions in GameAPPGlobal before any walker is spawned, and TearDown
 * empties them again. The resource root is shared state: it points at the test data only around a
 * load and is put back straight after.
 */
#include "WalkNAttackFixture.h"

#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "game/behaviour_series/BehaviourSeriesConfAssets.h"
#include "game/core/GameAPPGlobal.h"

namespace {
void LoadConf(const char* field) {
    for (const ConfAssetEntry& e : BehaviourSeriesConfAssets())
        if (std::string(e.Field) == field) e.Load(e.Path);
}
}  // namespace

void WalkNAttackFixture::SetUp() {
    SeriesFixture::SetUp();
    for (Enemy* e : {enemyA, enemyB}) {
        map->RemoveOnFloorThing(e);
        eng::Destroy(e->gameObject());
    }
    // The objects are being destroyed, so the inherited pointers are cleared rather than left
    // dangling.
    enemyA = enemyB = nullptr;
    for (const char* f : {"Conf_AttBS", "Conf_SupBS", "Conf_AHSInfo"}) LoadConf(f);
    eng::Resources::SetRoot(std::string(CG_TEST_DATA) + "/behaviour_series");
    LoadConf("Conf_MoveBS");
    eng::Resources::SetRoot(CG_TEST_ASSETS);
    eng::Engine::Step();
}

void WalkNAttackFixture::TearDown() {
    GameAPPGlobal::Conf_AttBS.reset();
    GameAPPGlobal::Conf_MoveBS.reset();
    GameAPPGlobal::Conf_SupBS.reset();
    GameAPPGlobal::Conf_AHSInfo.reset();
    SeriesFixture::TearDown();
}

EnemyWalkNAttack* WalkNAttackFixture::SpawnWalker(const std::string& name, Crdnt at) {
    eng::Resources::SetRoot(std::string(CG_TEST_DATA) + "/behaviour_series");
    eng::GameObject* go = eng::Templates::Instantiate("Prefabs/Enemies/" + name, stage->OnFloorThingRuntimeParent.Get());
    eng::Resources::SetRoot(CG_TEST_ASSETS);
    auto* e = go ? go->GetComponent<EnemyWalkNAttack>() : nullptr;
    // Null stands for a template that did not load or has no such component; the root is already
    // restored by then.
    if (!e) return nullptr;
    e->SetMeAsSpawnedHere(at);
    e->HPCurr = e->HPMax;
    e->ActionPointCurr = e->ActionPointMax;
    return e;
}

bool WalkNAttackFixture::RunTurn(Enemy* e, int maxFrames) {
    // Without this reset the flag of an earlier turn would end the wait below at once.
    e->SetHasEndMyTurn(false);
    e->SetReadyToStartAct();
    Frames(1);
    return FramesUntil([e] { return e->HasEndMyTurn(); }, maxFrames);
}

OnFloorThing* WalkNAttackFixture::Wall(Crdnt at) {
    auto* w = Thing<OnFloorThing>("Wall", at);
    w->CanStepIn = false;
    return w;
}

EnemyWalkNAttack::BSCardPtr WalkNAttackFixture::CardOf(const std::vector<EnemyWalkNAttack::BSCardPtr>& list,
                                                       const std::string& key) {
    for (const auto& c : list)
        if (c && c->BS && c->BS->InfoParams && c->BS->InfoParams->NameKey == key) return c;
    return nullptr;
}
