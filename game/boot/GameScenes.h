#pragma once
// The game's scenes and the component classes their templates name.
//   "BootScene": logo, first-launch language and tip, then "MainScene".
//   "MainScene": the UI canvas and the game-wide controller.
void RegisterGameComponents();
// The one place the fight screen is wired to the rules below it: the hand's, the class
// controllers' and the fight screen's joins, and the interfaces the fight screen implements.
void WireFightScreen();
void RegisterGameScenes();
class UIAlertMgr;
// The canvas's alert manager; the canvas of the loaded scene also before anything asked for it.
UIAlertMgr* GameAlertMgr();
