#pragma once
// What happened to a holding state, as its manager tells its listeners
// (HoldingStateMgr::EStateOp names this type). It sits in core so that what listens (the creature,
// the head tips over it) needs no holding-state header.
enum class EHoldingStateOp { NewState = 0, ValueChanged = 1, Removed = 2 };
