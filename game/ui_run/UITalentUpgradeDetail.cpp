/*
 * Draws one talent node into the detail box and passes the buy press back to that node. ShowDetail
 * remembers the node in currNode and derives the rest from its upgrade item: values, level marks,
 * finish text, price and, last, the lock, which overrides the buy button set before it. BuyCurr
 * works on the remembered node and draws again, while UpdatePosition only moves the box and does
 * not depend on the node.
 */
#include "game/ui_run/UITalentUpgradeDetail.h"

#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "game/core/LocTextUtil.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/persistence/GameProfileData.h"
#include "game/ui_kit/Buttons.h"
#include "game/ui_run/TalentTreeNode.h"

namespace {
void Show(eng::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
std::string Tr(const std::string& key) { return eng::Localization::Translate(key); }
// Puts v wherever the style holds {{v}}: the style "+{{v}}%" with 5 gives "+5%".
std::string Styled(const std::string& style, int v) {
    std::string s = style;
    LocTextUtil::ReplaceAll(s, "{{v}}", std::to_string(v));
    return s;
}
}  // namespace

void UITalentUpgradeDetail::ShowDetail(TalentTreeNode* node) {
    currNode = node;
    // A null node is still stored, so BuyCurr does nothing afterwards; the box keeps its last
    // look.
    if (!node) return;
    const UpgradeItem* item = node->DataInfo();
    if (TxtName) TxtName->text = Tr(node->TalentKey);
    if (ImgIcon) ImgIcon->SetSprite(TalentTreeNode::IconPath(node->TalentKey));
    if (!item) {
        Show(DispArea.Get(), true);
        return;
    }
    const int lv = item->CurrLevel;
    const int count = item->GetMaxLevelCanUpgrade();
    const auto& levels = item->ParamForLevels;
    // The list is zero-based while levels count from 1, so level n has its value at n - 1. With
    // the values 5, 10, 15 and CurrLevel 1, cur is 5 (index 0) and next is 10 (index 1). An index
    // outside the list gives 0.
    auto valueAt = [&](int idx) {
        return idx >= 0 && idx < static_cast<int>(levels.size()) ? levels[static_cast<size_t>(idx)].EffectVal : 0;
    };
    if (TxtCurrLvVal) {
        const bool shown = !item->ValueDispStyle.empty();
        TxtCurrLvVal->gameObject()->SetActive(shown);
        if (shown) {
            const int cur = lv > 0 ? valueAt(lv - 1) : 0;
            const int next = item->HasLevelMax() ? 0 : valueAt(lv);
            TxtCurrLvVal->text = Tr("ui_currentLvVal") + " " + Styled(item->ValueDispStyle, cur);
            if (TxtNextLvVal) TxtNextLvVal->text = Tr("ui_nextLvVal") + " " + Styled(item->ValueDispStyle, next);
        }
    }
    std::string finishKey;
    if (count > 1) {
        Show(GOLvProgress.Get(), true);
        if (eng::GameObject* parent = LvDispParent.Get()) {
            // One mark per level, reused from the last showing; the levels not reached are clear.
            eng::GameObject* tmpl = LvTagTemplate ? LvTagTemplate->gameObject() : nullptr;
            std::vector<eng::GameObject*> marks;
            // A destroyed mark can still hang under the parent for a while, so it is skipped along
            // with the template. With 3 marks left from the last node, a count of 5 clones two
            // more and a count of 2 destroys the third.
            for (int i = 0; i < parent->childCount(); ++i)
                if (eng::GameObject* c = parent->GetChild(i); c != tmpl && !c->IsDestroying()) marks.push_back(c);
            while (tmpl && static_cast<int>(marks.size()) < count) marks.push_back(eng::GameObject::Clone(tmpl, parent));
            for (size_t i = 0; i < marks.size(); ++i) {
                const bool used = static_cast<int>(i) < count;
                if (!used) {
                    eng::Destroy(marks[i]);
                    continue;
                }
                marks[i]->SetActive(true);
                // Only the alpha differs, so unreached marks stay active and keep their place: at
                // level 2 of 5, marks 0 and 1 are opaque.
                if (auto* img = marks[i]->GetComponent<eng::Image>()) img->color.a = static_cast<int>(i) < lv ? 1.0f : 0.0f;
            }
        }
        finishKey = "ui_upgradeLvMax";
    } else {
        Show(GOLvProgress.Get(), false);
        // A one-level talent that is not bought and has no value style reads as locked. The empty
        // style switched the current-value text off above, so it is switched on again here, and
        // the next-value text serves as the price's label.
        if (lv == 0 && item->ValueDispStyle.empty()) {
            if (TxtCurrLvVal) {
                TxtCurrLvVal->gameObject()->SetActive(true);
                TxtCurrLvVal->text = Tr("ui_currentLvVal") + " <color=#D33A28FF>" + Tr("ui_locked") + "</color>";
            }
            if (TxtNextLvVal) TxtNextLvVal->text = Tr("ui_upgradePrice");
        }
        finishKey = "ui_unlocked";
    }
    if (TxtFinish) TxtFinish->text = Tr(finishKey);
    const bool atMax = item->HasLevelMax();
    Show(GOPrice.Get(), !atMax);
    if (TxtNextLvVal) TxtNextLvVal->gameObject()->SetActive(!atMax);
    Show(GOBtnBuy.Get(), !atMax);
    if (TxtFinish) TxtFinish->gameObject()->SetActive(atMax);
    if (!atMax && TxtPrice) {
        const int price = node->GetBuyPrice();
        const GameProfileData* profile = GameCtrlQueries::Get().Profile();
        TxtPrice->text = std::to_string(price);
        const bool affordable = profile && profile->SoulOrbsAmt >= price;
        TxtPrice->color = affordable ? kPriceOK : kPriceNotOK;
        // Short of orbs Learn looks refused; its tap says why (the shop's Buy).
        ShowAsRefused(GOBtnBuy.Get(), !affordable);
    }
    // Has to come after the !atMax lines, which may just have shown the buy button; placed before
    // them, a locked node would get its button back.
    if (node->IsLocked()) {
        Show(GOLocked.Get(), true);
        Show(GOBtnBuy.Get(), false);
    } else {
        Show(GOLocked.Get(), false);
    }
    Show(DispArea.Get(), true);
}

void UITalentUpgradeDetail::BuyCurr() {
    TalentTreeNode* node = currNode.Get();
    if (!node) return;
    node->BuyMe();
    // Drawn again whether or not the purchase went through, so level, price and button follow the
    // node's state.
    ShowDetail(node);
}

void UITalentUpgradeDetail::Close() { gameObject()->SetActive(false); }

void UITalentUpgradeDetail::UpdatePosition() {
    // Starts from the default on every call, because y is changed by addition below and would
    // otherwise grow each time.
    runtimeOffset = DefaultDispOffset;
    eng::Vec2 world = eng::Input::mousePosition();
    if (eng::Camera* cam = eng::Camera::main()) {
        const eng::Vec3 w = cam->ScreenToWorldPoint({world.x, world.y, 0});
        world = {w.x, w.y};
    }
    const eng::Vec2 bg = ImgBg ? ImgBg->rectTransform()->sizeDelta : eng::Vec2{};
    // With a 300 by 200 background and a default offset of (20, 0), a cursor at world (7, -4)
    // passes both limits: x is replaced by 39 - 300 = -261, while y becomes 0 + 200 = 200.
    if (world.x > XReverseAt) runtimeOffset.x = 39 - bg.x;
    if (world.y < YReverseAt) runtimeOffset.y += bg.y;
    if (RectTransDisp) RectTransDisp->anchoredPosition = runtimeOffset;
    gameObject()->transform().SetPosition({world.x, world.y});
}
