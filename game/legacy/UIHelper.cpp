/*
 * Spawns card slots and card objects from pooled templates, keeps a card object placed on its
 * slot, and fills icon rows from the backpack or the equipment. Slot and card object have separate
 * parents, so position and lifetime are tied together by code in the slot. The icon rows are
 * rebuilt whenever they are enabled and do not follow later changes while shown.
 */
#include "game/legacy/UIHelper.h"

#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "game/behaviour_series/BSCardStores.h"
#include "game/core/GameObjectUtil.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/PoolFactory.h"
#include "game/legacy/PathMapCtrlView.h"
#include "game/legacy/StepNodes.h"
#include "game/legacy/StoryProc.h"
#include "game/legacy/UIActionCardHand.h"
#include "game/legacy/UIAwardScreens.h"
#include "game/legacy/UIInPlayEqpChange.h"
#include "game/legacy/UIPickBeforeStageStart.h"
#include "game/legacy/UIPlayCardCtrlV2.h"
#include "game/legacy/UIOlderPickers.h"
#include "game/legacy/UIShopPanel.h"
#include "game/legacy/UIPlayerBSCardObj.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_kit/LayoutWidgets.h"

// Only the reference is replaced: a card object held before is neither destroyed nor moved, so the
// caller must deal with it.
void UICardItemSlot::SetCardGO(UIPlayerBSCardObj* cardObj) {
    CardObj = cardObj;
    IsCardFollow = true;
}

// Runs late in the frame so that the card object follows where layout and updates have put the
// slot. A slot at (100, 20) with offset (0, 5) puts it at (100, 25). With IsCardFollow off, the
// card object can be moved freely.
void UICardItemSlot::LateUpdate() {
    if (!CardObj || !IsCardFollow) return;
    SetUIPos(CardObj->gameObject(), UIPosOf(gameObject()) + PosOffset);
}

void UICardItemSlot::OnDestroy() {
    // The card object is not a child of the slot and would otherwise stay behind. One already
    // being destroyed is left alone, so it isn't destroyed twice.
    if (CardObj && !CardObj->gameObject()->IsDestroying()) eng::Destroy(CardObj->gameObject());
}

UICardItemSlot* UIHelper::LoadCardSlot(eng::GameObject* parent) {
    PoolFactory* pools = PoolFactory::Instance();
    eng::GameObject* go = pools ? pools->Spawn(kCardSlot, parent, true) : nullptr;
    return go ? go->GetComponent<UICardItemSlot>() : nullptr;
}

// Init runs before the object is returned, so callbacks the caller sets on the result are not yet
// in place during it.
UIPlayerBSCardObj* UIHelper::LoadBSCardObj(std::shared_ptr<PlayerBSCard> bsCard, eng::GameObject* parent) {
    PoolFactory* pools = PoolFactory::Instance();
    eng::GameObject* go = pools ? pools->Spawn(kBSCardObj, parent, true) : nullptr;
    auto* obj = go ? go->GetComponent<UIPlayerBSCardObj>() : nullptr;
    if (obj) obj->Init(std::move(bsCard));
    return obj;
}

WeightBearingSpace* UIPlayerBackpackIcons::Space() const {
    GamePlayCtrl* ctrl = GamePlayCtrl::Existing();
    return ctrl ? ctrl->WBS : nullptr;
}

void UIPlayerBackpackIcons::Start() {
    if (ImgCntrTemplate) ImgCntrTemplate->gameObject()->SetActive(false);
}

void UIPlayerBackpackIcons::AddIcon(const PlayerBSCard& card) {
    if (!ImgCntrTemplate || !IconParent) return;
    eng::GameObject* go = eng::GameObject::Clone(ImgCntrTemplate->gameObject(), IconParent.Get());
    if (!go) return;
    // A clone takes over the template's inactive state after Start has hidden the template, so it
    // is switched on explicitly.
    go->SetActive(true);
    auto* cntr = go->GetComponent<ImgContainer>();
    eng::Image* img = cntr && cntr->Img ? cntr->Img.Get() : go->GetComponentInChildren<eng::Image>(true);
    if (!img) return;
    const BehaviorSeries::InfoParamsDefine* info = card.BS ? card.BS->InfoParams.get() : nullptr;
    auto sprite = info ? eng::Sprite::Load("Sprites/UI/Card/Icons/" + info->GetIconName()) : nullptr;
    // A placeholder counts as missing. Only the image's object is then switched off; the clone
    // itself stays under IconParent.
    const bool found = sprite && !sprite->isPlaceholder();
    img->sprite = found ? sprite : nullptr;
    if (found) img->SetNativeSize();
    img->gameObject()->SetActive(found);
}

void UIPlayerBackpackIcons::OnEnable() {
    // Clearing comes before the checks, so icons from an earlier showing disappear even when there
    // is no backpack now.
    GameObjectUtil::DestroyAllChildren(IconParent.Get(), false);
    WeightBearingSpace* wbs = Space();
    if (!wbs || !wbs->BP) return;
    for (const auto& c : wbs->BP->AllCards())
        if (c) AddIcon(*c);
}

void UIPlayerEQPIcons::OnEnable() {
    GameObjectUtil::DestroyAllChildren(IconParent.Get(), false);
    WeightBearingSpace* wbs = Space();
    if (!wbs || !wbs->EQP) return;
    const EquipmentMGR& eq = *wbs->EQP;
    // The casts give the three slots one pointer type to loop over. Empty slots leave no gap: with
    // no shoe, the weapon's icon comes first.
    for (const PlayerBSCard* c : {static_cast<const PlayerBSCard*>(eq.EquipedShoe.get()),
                                  static_cast<const PlayerBSCard*>(eq.EquipedWeapon.get()),
                                  static_cast<const PlayerBSCard*>(eq.EquipedArmor.get())})
        if (c) AddIcon(*c);
}

// Has to run before templates naming these components are built.
void RegisterLegacyComponents() {
    UIPlayerBSCardObj::RegisterComponents();
    RegisterStepNodes();
    RegisterPathMapViewComponents();
    RegisterStoryProcComponents();
    RegisterBSHandComponents();
    RegisterInPlayEqpChangeComponents();
    RegisterLoadoutComponents();
    RegisterOlderAwardScreenComponents();
    RegisterOlderPickerComponents();
    RegisterShopPanelComponents();
    using eng::ComponentRegistry;
    ComponentRegistry::Register<UICardItemSlot>("UICardItemSlot");
    ComponentRegistry::Register<UIActionCard>("UIActionCard");
    ComponentRegistry::Register<UIActionCardPlayCtrl>("UIActionCardPlayCtrl");
}
