#pragma once
// The character page of the character choice: the class's characters, the chosen one's starting
// values, artifact, item and deck, why it is locked, and the easy-mode toggle.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace eng {
class Text;
class Image;
class Toggle;
}  // namespace eng
class Simple2DAnimator;
class PlayerCharactorDefine;
class UILegendArtifact;
class UIItemV3;
class GameProfileData;

// A character's figure, made from the template "Prefabs/UI/UICharacterOption": its picture and
// name, a selection frame behind and a lock mark on top. The character page makes one per
// character; the game-over result shows the lost run's character with one.
class UICharacerOption : public eng::Component,
                         public eng::IPointerEnterHandler,
                         public eng::IPointerExitHandler,
                         public eng::IPointerDownHandler {
public:
    static constexpr const char* kPrefab = "Prefabs/UI/UICharacterOption";

    PlayerCharactorDefine* CharacterDefine = nullptr;
    eng::Ref<eng::GameObject> GOSelected;
    eng::Ref<eng::GameObject> GOLocked;
    eng::Ref<Simple2DAnimator> SAnim;
    eng::Ref<eng::Text> TxtName;

    // A copy of the template under parent showing def, not selected, its animation playing;
    // null (logged) when the template is missing.
    static UICharacerOption* Create(eng::GameObject* parent, PlayerCharactorDefine* def);
    void Awake() override { ResolveParts(); }
    void PlayAnim();
    void OnPointerEnter(eng::PointerEventData&) override;
    void OnPointerExit(eng::PointerEventData&) override;
    void OnPointerDown(eng::PointerEventData&) override;

    static void RegisterComponent();

private:
    void ResolveParts();
};

class UIChooseSubClass : public eng::Component {
public:
    eng::Ref<eng::Image> PadBG;
    eng::Ref<eng::Text> TxtClassDesc;
    std::vector<eng::Ref<UICharacerOption>> CharacerOptionList;
    eng::Ref<eng::GameObject> CharacterParentTrans;
    eng::Ref<eng::Text> TxtCharacterName, TxtCharacterDesc, TxtMaxHP, TxtMoney, TxtItemSlots, TxtHandCards;
    eng::Ref<eng::GameObject> MOVPPropParent, APPropParent;
    // The starting artifact's and item's widgets, spawned once under their parents and reused;
    // hidden when the character starts without one.
    eng::Ref<eng::GameObject> LADispParent, ItemDispParent;
    eng::Ref<UILegendArtifact> LADisp;
    eng::Ref<UIItemV3> ItemDisp;
    eng::Ref<eng::GameObject> TipDispParent;
    eng::Ref<eng::Text> TxtTip;
    eng::Ref<eng::GameObject> GOBtnNext;
    eng::Ref<eng::Text> TxtOnBtnNext;
    eng::Ref<eng::GameObject> GOLockReason;
    eng::Ref<eng::Text> TxtLockReason;
    eng::Ref<eng::GameObject> GOEasyMode;
    eng::Ref<eng::Toggle> TGEasyMode;
    std::string MainClassKey;

    void ShowSubClass(const std::string& mainClassKey);
    void InitToChooseCharacters();
    void SelectTheCharacter(UICharacerOption* coption);
    void RefreshDispOfSelectedCharacter();
    void RefreshStartGameText();
    void ShowCardDeck();
    UICharacerOption* GetGetSelectedCharacterOption() const;
    PlayerCharactorDefine* GetSelectedCharacterDefine() const;
    bool IsEasyMode() const;
    // A text key, or nothing when the character is open to this profile.
    static std::optional<std::string> GetCharactorLockReason(const std::string& charactorKey);

    // The shared tooltip under the character panel.
    void ShowTip(const std::string& nameKey, const std::string& textKey);
    void HideTip();

    // The value of a talent at the profile's level; 0 when the talent is not held.
    static int TalentValue(const GameProfileData* profile, const std::string& talKey);
    // One active copy of the row's child "disp_template" per count, under its child "HoriLayout".
    static void FillIconRow(eng::GameObject* row, int count);
};
