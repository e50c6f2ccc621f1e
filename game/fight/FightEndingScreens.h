#pragma once
// What the screens show after the chapter-3 endings: the void space of the X ending, the ending
// slides, the credits and the title with its one-time tips. Each step holds only values, never
// the stage or the run controller, which the run's end destroys while the slides still play.
#include <functional>
#include <string>

struct FightEndingScreens {
    // The void space fades in with the dialogue "XEndingVoidSpace"; onFadeEnd when the fade is
    // over, onEnd when its dialogue is done. Without the space both run at once.
    static void RunXEndingSpace(std::function<void()> onFadeEnd, std::function<void()> onEnd);
    // The show (played even when seen), then the credits, then the title, then afterTitle.
    static void PlaySlidesThenTitle(const std::string& showKey, std::function<void()> afterTitle);
    // The credits roll, onClose when it hides; without the roll onClose runs at once.
    static void ShowCredits(std::function<void()> onClose);
    // After the X ending: the first dark-mage win of this character tells of the random boss.
    static void TipAfterXEnding(const std::string& charactorKey);
    // After the bad ending: the card-win tip once per profile, and the hard mode's unlocking on
    // the first normal-level win over the dark dragon knight of this character.
    static void TipsAfterBadEnding();
};
