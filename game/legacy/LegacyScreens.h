#pragma once
// What the older card screens share: the game controller's card stores, the run's money, the
// blocking alert and the sounds, and a card shown fixed in its detail face.
#include <functional>
#include <memory>
#include <string>

namespace eng {
class GameObject;
}
class Backpack;
class GameSessionData;
class PlayerBSCard;
class UIPlayerBSCardObj;
class Warehouse;
class WeightBearingSpace;

namespace LegacyScreens {
// The stores the card screens use (LegacyBSStores); null when missing.
Warehouse* WH();
WeightBearingSpace* WBS();
Backpack* BP();
// The running run's state; null outside a run.
GameSessionData* Session();
// ShowBSCardAlert: the translation of the key, blocking input for 1.5 s.
void Alert(const std::string& key);
void PlaySound(const std::string& path);
// "(" count " / " MaxGrids ")", or empty without a backpack.
std::string BackpackGridsText(bool withBrackets = true);
// A card object for the card under parent, fixed in its detail face; null when none is made.
UIPlayerBSCardObj* ShowAsDetail(std::shared_ptr<PlayerBSCard> card, eng::GameObject* parent);
// The button on go, when there is one, calls onClick and nothing else: a copy of a woken
// template must not call the template.
void BindClick(eng::GameObject* go, std::function<void()> onClick);
// The earlier path map's movement switch through the run controller; nothing without either.
void SetEarlierMapCanMove(bool canMove);
}  // namespace LegacyScreens
