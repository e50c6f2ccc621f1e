#pragma once
// The soul-orb stall: a small shop offered once a run, at the start of chapter 1, to a profile
// that learned "talV3_convenienceStore". Its wares are paid with the profile's lasting soul
// orbs; each runs a configured logic effect on the run. While it is open the path map does not
// move; closing it marks the run as offered and saves the run when anything was bought. Every
// purchase saves the run too, so a run killed before the stall closes keeps what the profile
// paid for.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/core/CommClassWithStrParamsConf.h"

namespace eng {
class Text;
}

class UISoulOrbCSItem : public eng::Component {
public:
    // The translation key of the ware's description.
    std::string Key;
    int Price = 0;
    CommClassWithStrParamsConf LogicEffectConf;
    // The ware's effect pays and marks it sold out itself.
    bool IsCostAndSoldInLE = false;
    eng::Ref<eng::Text> TxtDesc, TxtPrice;
    eng::Color ClrPriceOK{1, 1, 1, 1};
    eng::Color ClrPriceNotOK{0.88f, 0.24f, 0.16f, 1};
    eng::Ref<eng::GameObject> GOBtnPurchase, GOSoldOut;
    bool soldOut = false;

    bool SoldOut() const { return soldOut; }
    // The purchase button.
    void TryToBuy();
    void SetSoldOut();
    void ResetMe() { soldOut = false; }
    void RefreshDisp();
};

class UISoulOrbCSCtrl : public eng::Component {
public:
    eng::Ref<eng::GameObject> GOPanelArea, GONoActArea;
    eng::Ref<eng::Text> TxtSoulOrbAmt;
    float FadeInDuration = 0.6f;
    eng::Ref<eng::GameObject> CSItemParent;
    std::vector<eng::Ref<UISoulOrbCSItem>> CSItemArr;

    // Opens with every ware on sale again, growing from the map's start node when there is one.
    void OpenShop();
    void RefreshDisp();
    // The close button.
    void CloseMe();
    void TryStory() {}
    // The wares under CSItemParent, in display order.
    std::vector<UISoulOrbCSItem*> Items() const;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
};
