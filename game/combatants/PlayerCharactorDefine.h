#pragma once
// One playable character: its class, key, starting values and lists, and its pictures.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace eng {
class Sprite;
}
class GameSessionData;

class PlayerCharactorDefine {
public:
    std::string NameDisp;
    std::string CharactorCategoryKey;  // "Warrior", "Wizard" or "Trickster"
    std::string CharactorNameKey;
    int Money = 60;
    int HPMax = 1;
    int ItemSlots = 2;
    int AP = 3;
    int MaxSaveAP = 99;
    int WalkStepPoint = 3;
    int HandCardAmt = 4;
    std::vector<std::string> InitLA;
    std::vector<std::string> InitCards;
    std::vector<std::string> InitItems;
    std::vector<std::string> BlackCardsInLib;
    std::vector<std::string> AdditionCardsInLib;
    std::vector<std::string> BlackItemsInLib;
    std::vector<std::string> AdditionItemsInLib;
    std::vector<std::string> BlackLAInLib;
    std::vector<std::string> AdditionLAInLib;
    // A PlaceZoneParamsDefine::EZoneStyle value (Cross is 0); the card model owns the enumeration.
    int AttActPlaceStyle = 0;
    int AttActPlacePosOffset = 1;
    int AttActPlacePosLength = 1;
    std::string SpriteDirName;
    bool IsLockedInEA = false;  // still in development: shown locked on the character choice
    bool IsHideInfo = false;    // the character's option does not react, so it cannot be chosen

    std::string GetSpriteDirPath() const { return "Sprites/Actors/" + SpriteDirName + "/"; }
    bool IsWizard() const { return CharactorCategoryKey == "Wizard"; }
    // The "Portrait" picture of the character's folder; a labelled placeholder without art.
    std::shared_ptr<eng::Sprite> GetPortraitSprite() const;
    // A class's portrait, by its category key: the HUD's, the path map's and the deck's badge.
    static std::string ClassPortraitPath(const std::string& categoryKey) {
        return "Sprites/Actors/Player_" + categoryKey + "/Portrait";
    }
    // The character's body on the board: the "Body" picture of its folder.
    std::string GetBodySpritePath() const { return GetSpriteDirPath() + "Body"; }

    // Writes a new run's state for this character: class and key, HP (with the class's HP
    // talent), points, hand size, item slots, the starting deck, money. A missing character or
    // one without starting cards logs an error, writes nothing and answers false: the run does
    // not start.
    static bool InitGameSessDataOnSelectThis(const PlayerCharactorDefine* charactor, GameSessionData* sess);
};

void from_json(const nlohmann::json& j, PlayerCharactorDefine& c);
