#pragma once
// Kept as a name only: the statistics helpers live on the collectors.
class GameStatUtil {};
