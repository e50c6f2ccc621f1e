#pragma once
// The fight screen as the player, the enemies, the round loop, the holding-state dealers and the
// grid's hittable things reach it (its panel, banner and displays); game/boot sets each.
// A hittable thing's own displays: its head display.
class ThingDisplays;
ThingDisplays& FightScreenThingDisplays();
// The fight screen's displays of an enemy: its plan and my-turn tip on the head display, the act
// tip panel's kill tips.
class EnemyDisplays;
EnemyDisplays& FightScreenEnemyDisplays();
// The fight screen's displays of a creature: damage numbers and its HUD.
class CreatureDisplays;
CreatureDisplays& FightScreenCreatureDisplays();
// The fight screen's displays of the holding-state dealers: body and pooled effects, the plans.
class HSDisplays;
HSDisplays& FightScreenHSDisplays();
// The fight screen's item bar, as the player and the round steps ask for it.
class FightItemBar;
FightItemBar& FightScreenItemBar();
// The fight panel's widgets and banner, as the player and the round steps ask for them.
class PlayerScreen;
PlayerScreen& FightScreenPlayerPanel();
// The fight screen's enemies' round banner, as the round loop asks for it.
class RoundServices;
RoundServices& FightScreenRoundServices();
// The fight screen as the grid, its input and its things ask for it.
class FightScreenView;
FightScreenView& FightScreenViewOfScreen();
