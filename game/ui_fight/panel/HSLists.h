#pragma once
// The fight screen's lists of holding states:
// - UIHSListItem: one state's row (icon, value, countdown); the enemy detail uses it too.
// - HSListCtrl: a creature's rows kept in step with the operations of its buff-and-debuff manager.
//   Rows are only added by the operations it is told of and by a rebuild: a state past MaxDispAmt
//   waits for the next rebuild, and states with hidden icons never get a row.
// - UIPlayerHSListPad / UIPlayerHSTip / UIPlayerHSTouchArea: hovering the top bar's list pops up
//   the player's first seven states in full, three in the first row and four in the second.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/core/HoldingStateOp.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class Creature;
class HoldingState;

class UIHSListItem : public eng::Component {
public:
    eng::Ref<eng::Image> ImgIcon;
    eng::Ref<eng::Text> TxtEffVal, TxtLeftRound;
    std::shared_ptr<HoldingState> hs;

    const std::shared_ptr<HoldingState>& HS() const { return hs; }
    void ShowHS(const std::shared_ptr<HoldingState>& state);
};

class HSListCtrl : public eng::Component {
public:
    eng::Ref<UIHSListItem> UIHSListItemTemplate;
    eng::Ref<eng::GameObject> ItemParent;
    int MaxDispAmt = 99;
    std::vector<eng::Ref<UIHSListItem>> uihsList;

    Creature* Owner() const { return owner.Get(); }
    void SetCreature(Creature* c);
    void RefreshShowAllHS();
    void OnOperateSomeHS(const std::shared_ptr<HoldingState>& state, EHoldingStateOp op);
    void AddNewHS(const std::shared_ptr<HoldingState>& state);
    void CleanAll();
    // Whether the rows are those a rebuild for c would make, in order.
    bool RowsMatch(Creature* c) const;

private:
    eng::Ref<Creature> owner;
};

class UIPlayerHSTip : public eng::Component {
public:
    eng::Ref<eng::Image> ImgIcon;
    eng::Ref<eng::Text> TxtHSEffVal, TxtHSCountdown, TxtHSName, TxtHSDesc;
    std::shared_ptr<HoldingState> hs;

    void ShowHS(const std::shared_ptr<HoldingState>& state);
};

class UIPlayerHSListPad : public eng::Component {
public:
    eng::Ref<UIPlayerHSTip> HSTipTemplate;
    eng::Ref<eng::GameObject> HSList1, HSList2;

    static constexpr int kShownPositions = 7, kFirstRowPositions = 3;

    void ShowHSLists();
    void HideMe();
    void CleanAll();
};

class UIPlayerHSTouchArea : public eng::Component, public eng::IPointerEnterHandler, public eng::IPointerExitHandler {
public:
    eng::Ref<UIPlayerHSListPad> PlayerHSListPad;

    void OnPointerEnter(eng::PointerEventData&) override;
    void OnPointerExit(eng::PointerEventData&) override;
};

// The countdown text of a state's row: prefix + countdown for a state lasting by an integer
// countdown that shows it and does not use it as its value, else empty.
std::string HSCountdownText(const HoldingState& state, const std::string& prefix);

// Whether the sprite file exists (a missing one loads as a placeholder).
bool SpriteExists(const std::string& path);
// The image shows the sprite, or is switched off when the file is missing (true when shown).
bool ShowSpriteOrNone(eng::Image* img, const std::string& path);
// Every child of parent destroyed at once.
void DestroyChildrenNow(eng::GameObject* parent);
// A copy of the template's object, active, last under parent: its T, or null.
template <class T>
T* CopyUnder(const eng::Ref<T>& tmpl, eng::GameObject* parent) {
    if (!tmpl || !parent) return nullptr;
    eng::GameObject* go = eng::GameObject::CloneInactive(tmpl->gameObject(), parent);
    if (!go) return nullptr;
    go->SetActive(true);
    go->SetAsLastSibling();
    return go->GetComponent<T>();
}
