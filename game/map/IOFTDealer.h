#pragma once
// The handler run when a thing on the grid is destroyed, made by class name (the floor things
// register their OFTD_ classes under this base).
class OnFloorThing;

class IOFTDealer {
public:
    virtual ~IOFTDealer() = default;
    virtual void Deal(OnFloorThing* oft) = 0;
};
