#pragma once
// The game's scenes and the component classes their templates name.
//   "BootScene": logo, first-launch language and tip, then "MainScene".
//   "MainScene": the UI canvas and the game-wide controller.
void RegisterGameComponents();
void RegisterGameScenes();
