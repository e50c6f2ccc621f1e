#pragma once
// The lightning spirit: a ball of lightning on a cell that shows its damage, drifts one cross
// cell toward the nearest enemy each environment step, strikes an enemy sharing its cell with
// the enemy card "ec_lightning" and vanishes, and merges with other spirits on its cell.
//
// Promises:
// - Of two spirits on one cell the lower level is eaten (the checking one eats on a tie); the
//   eater carries the sum. A spirit striking or struck never merges, nor does one moving elsewhere.
// - Several spirits on one enemy strike at least DelayCheckEnemyDeath apart (the stage's lock
//   tag per enemy), and a later one first checks that the enemy still lives.
#include <string>

#include "game/map/OnFloorThing.h"

class Enemy;
namespace eng {
class TextMesh;
}  // namespace eng

class OFTLightningSpirit : public OnFloorThing {
public:
    enum class EState { None = 0, HittingEnemy = 1, AttackedEnemy = 2 };
    static constexpr const char* kTemplatePath = "Prefabs/OnMapThings/SP/LightningSpirit";

    float DelayCheckEnemyDeath = 0.2f;
    int Damage = 6;
    int Level = 1;
    eng::Ref<eng::TextMesh> TxtDamageVal;
    EState State = EState::None;
    bool isLA_chargeLS_Eff = false;
    bool PauseMoveThisTurn = false;
    int moveCount = 0;
    eng::Ref<Enemy> checkEnemy;

    bool IsLA_chargeLS_Eff() const { return isLA_chargeLS_Eff; }
    void SetIsLA_chargeLS_Eff(bool v) { isLA_chargeLS_Eff = v; }

    // A spirit from the pool placed on the cell and started, with that damage when above 0
    // (else the template's), with its name shown over it when showName; none (one warning)
    // without a template. The cell is not tested.
    static OFTLightningSpirit* PlantAt(::Crdnt at, int damage, bool showName = true);

    void RefreshOnPlayStart() override;
    void RefreshOnMyTurnStart() override;
    void OnStandPosChanged(::Crdnt from) override;
    void OnBeTrampled(OnFloorThing* thing) override;
    void DestroyMe() override;
    void Update() override;

    // Shows Damage; above 30 unlocks "ACH_LS_DMG_OV30".
    void RefreshDamageDisp();
    void SetMoveCountAndStartMove(int mc);
    int GetMoveStepAmount() const { return 1; }
    void CheckRun();
    void MoveOneStep();
    void CheckAndMerge();
    void CheckAndEat(OFTLightningSpirit* toEatOne);
    void RunHitEffect();
    void DealDamage();

private:
    bool Busy() const { return State != EState::None; }
};
