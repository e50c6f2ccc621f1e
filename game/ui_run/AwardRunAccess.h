#pragma once
// What the award screens read of the game-wide controller: the current fight, the run
// controller, the run state, the profile and the UI canvas; each is null when absent.
class StageCtrl;
class NormalModeCtrl;
class GameSessionData;
class GameProfileData;
class UIGameCanvas;
class CardV3Define;

namespace AwardRunAccess {
StageCtrl* Stage();
NormalModeCtrl* Run();
GameSessionData* Sess();
GameProfileData* Profile();
UIGameCanvas* Canvas();
// The run controller's chapter, 0 without one.
int ChapterNo();
bool IsBossStage();
// A UI sound by path.
void PlayUISound(const char* path);
// The card and its related cards count as seen in the profile's statistics.
void CountCardSeen(const CardV3Define& card);
}  // namespace AwardRunAccess
