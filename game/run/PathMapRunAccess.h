#pragma once
// What the path map and its node kinds read of the run, the profile and the screens, in one
// place; every getter gives nothing (or the neutral value) outside a run.
#include <functional>
#include <string>

namespace eng {
class Component;
}
class GamePlayCtrl;
class GameSessionData;
class GameProfileData;
class NormalModeCtrl;
class PathMapV3Ctrl;

namespace PathMapRun {
GamePlayCtrl* Game();
NormalModeCtrl* Run();
GameSessionData* Session();
GameProfileData* Profile();
// The run's chapter, 1 without a run.
int Chapter();
// The ladder sum of a "dfv2_item_" key at the run's ladder level; 0 without a run.
int LadderSum(const std::string& key);
bool HasLA(const std::string& key);
bool TalentUpgraded(const std::string& key);
// A blocking alert on the UI's alert manager (fading in 0.1 s, out 0.2 s); onGone runs when it
// is gone. Without a manager a log line, and owner calls onGone after the same time.
void ShowAlert(eng::Component* owner, const std::string& text, float stay, std::function<void()> onGone);
// The canvas's dialogue player; without one the bunch ends at once.
void StartDialogueBunch(const std::string& bunchKey, const std::function<void()>& onEnd);
}  // namespace PathMapRun
