#pragma once
// The first-generation difficulty list: one row per setting, each with a level stepped up or
// down and stored in the profile ("DifficultyLv_" + key). Nothing in the game opens it; every
// run start clears the levels. Looks from the configuration asset "UIDifficultyListLooks".
#include "engine/core/GameObject.h"

namespace eng {
class ScrollRect;
class Text;
}  // namespace eng
class DifficultyDefineItem;

class UIDifficultyItem : public eng::Component {
public:
    eng::Ref<eng::Text> TxtDesc, TxtLv;
    eng::Ref<eng::GameObject> GOValueArea, GOBtnLeft, GOBtnRight, GOUnavailable;
    const DifficultyDefineItem* define = nullptr;

    void SetDefine(const DifficultyDefineItem* def) { define = def; }
    void RefreshDisp();
    void SetLevelUp();
    void SetLevelDown();
    void SetLevel(int l);
    int Level() const;
};

class UIDifficultyCtrl : public eng::Component {
public:
    eng::Ref<eng::GameObject> DIParent;
    eng::Ref<eng::ScrollRect> ScrollView;
    bool hasInit = false;

    void OpenMe() { gameObject()->SetActive(true); }
    void CloseMe() { gameObject()->SetActive(false); }
    void InitAll();
    // The run start of the character choice, then the list hides.
    void StartNewGame();
    void OnEnable() override;
};

// The list under the canvas, hidden; nothing made twice.
UIDifficultyCtrl* BuildDifficultyCtrl(eng::GameObject* canvasGo);
// A row of the list under parent (the row template's copy).
UIDifficultyItem* MakeDifficultyItem(eng::GameObject* parent);
