#pragma once
// Cards travelling across the fight screen when they join or move between piles without passing
// through the hand: new cards rising from a cell and flying to the table's draw pile, cards
// moving between two points (discard pile to destroyed pile), cards dropping from above a
// creature onto cells. It changes no pile: callers change the piles and call it to show the
// change. The player waits for it through a wait act, so the round does not go on under it.
// One animation runs at a time; a request while one runs is dropped, not queued (a drop then
// answers 0.1 s). All points are world positions.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "game/core/Crdnt.h"

class CardV3Define;

class UICardInputTipCtrl : public eng::Component {
public:
    using CardList = std::vector<std::shared_ptr<CardV3Define>>;
    struct CardDropParam {
        std::shared_ptr<CardV3Define> CardDef;
        ::Crdnt DropToCrdnt;
    };

    // The moving group's templates: for the flight and the move between points, and for the drop.
    std::string GOBaseCardDispParentTemplate = "Prefabs/UI/CardInputTipGroup";
    std::string GOBaseCardDispParentTemplate2 = "Prefabs/UI/CardDropTipGroup";
    float PopUpWorldDistance = 1;
    float PopUpDuration = 0.5f;
    float StayDuration = 1.2f;
    float FlyToDeckDuration = 1;
    float SmallScale = 0.3f;
    eng::Ref<eng::GameObject> runtimeBaseCardDispParent;
    eng::Ref<eng::Tween> seq;

    void ShowCardInputTip(const CardList& cards, ::Crdnt fromCrdnt, eng::Vec2 flyEndPos);
    void ShowCardMigrateTip(const CardList& cards, eng::Vec2 fromPos, eng::Vec2 stayPos, eng::Vec2 toPos);
    float ShowCardDropToFloorTip(const std::vector<CardDropParam>& dropParam, eng::Vec2 fromPos, eng::Vec2 stayPos);
    void OnDisable() override;

    bool IsMoving() const { return static_cast<bool>(runtimeBaseCardDispParent); }
    // The running fight panel's controller, or none.
    static UICardInputTipCtrl* OfFightPanel();
    // The table's draw pile's world position (the flights' end), or the origin.
    static eng::Vec2 DrawPilePos();

private:
    eng::GameObject* MakeGroup(const std::string& tmplt, const CardList& cards, eng::Vec2 at);
    void PlayerWaits(float seconds, std::function<void()> onEnd);
    void Forget();
};

void RegisterCardInputTipComponents();
