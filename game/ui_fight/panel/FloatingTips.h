#pragma once
// The fight screen's floating feedback: coloured text over a thing, damage numbers (queued, so
// several hits on one body show one after another), regeneration and miss tips, and the "+n"
// pops over the player. The copies are world-space texts under a holder each controller owns
// (under the fight's stage while one runs), so they float over the board whatever the canvas
// does; each destroys itself when its animation ends. Colours, sizes and the canvas-to-world unit come from "UIFightFeedbackLooks".
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/core/Crdnt.h"
#include "game/ui_kit/UIPalette.h"

class FightTips;

namespace eng {
class TextMesh;
class Tween;
}  // namespace eng

// Moves `mover` sideways so the world box `box` (what it draws) lies inside the main camera's
// view: a tip or bubble over a cell at the board's side stays wholly on the screen.
void KeepInsideView(eng::GameObject* mover, eng::Rect box);

struct UIFightFeedbackLooks {
    struct TipLook {
        eng::Color Color = UIPalette::Get().WorldText;
        float FontSize = 0.45f;
    };
    TipLook Txt{UIPalette::Get().WorldText, 0.36f};
    TipLook HPDamage{{1, 0.3f, 0.22f, 1}, 0.42f};
    TipLook DefenseDamage{{0.55f, 0.75f, 1, 1}, 0.42f};
    TipLook HPMaxDamage{{0.8f, 0.35f, 1, 1}, 0.55f};
    TipLook HPRegen{{0.35f, 1, 0.35f, 1}, 0.5f};
    TipLook Miss{{0.85f, 0.85f, 0.85f, 1}, 0.45f};
    TipLook SoulOrbs{{0.6f, 0.9f, 1, 1}, 0.45f};
    TipLook Money{{1, 0.85f, 0.2f, 1}, 0.45f};
    TipLook LAFrag{{0.95f, 0.6f, 1, 1}, 0.45f};
    // The money pop over a cell: its rise above the tile, fade-in, time up and fade-out.
    struct MoneyDropLook {
        float YOffset = 0.6f;
        float PopY = 0.6f;  // kept with the others, not used
        float FadeInDuration = 0.1f;
        float PopUpDuration = 1.5f;
        float FadeOutDuration = 0.3f;
    };
    MoneyDropLook MoneyDrop;
    // World units per canvas unit: the heights the tips rise by are given in canvas units.
    float CanvasUnitToWorld = 0.01f;
    // Drawing order on the HUD layer: above the creatures' HUDs.
    int SortingOrder = 400;

    static const UIFightFeedbackLooks& Get();
};

// A text tip over a thing.
class UITxtTipCtrl : public eng::Component {
public:
    struct TxtTipParamDefine {
        eng::Vec2 thingPos;
        std::string txt;
        eng::Color color = eng::Color::White();
        float duration = 1;
        float delay = 0.6f;
        TxtTipParamDefine(eng::Vec2 pos, std::string text, eng::Color c)
            : thingPos(pos), txt(std::move(text)), color(c) {}
    };
    eng::Tween* TipTweener = nullptr;  // the rise of the last tip, until it completes
    std::vector<TxtTipParamDefine> NextToRunList;

    // The record is taken by value: a fast game speed stretches this tip's delay, never the
    // caller's record.
    void PlayTxtOnThingPos(TxtTipParamDefine param);
    // Where the copies live (made on first use; tests look at its children).
    eng::GameObject* TipsRoot();
    void OnDestroy() override;

private:
    eng::Ref<eng::GameObject> root_;
};

// One shown number: its text and its own end.
class UIDamageValTip : public eng::Component {
public:
    eng::Ref<eng::TextMesh> TxtVal;
    void DestroyMe();
};

class UIDamageTipCtrl : public eng::Component {
public:
    struct DamageTipParamDefine {
        enum class EDamageType { HP = 0, DefenseVal = 1, HPMax = 2 };
        EDamageType DamageType = EDamageType::HP;
        int DamageVal = 1;
        float DamagePercentOfMax = 0.01f;
        eng::Vec2 BodyCenterPos{};
        eng::Vec2 FlyToDirection{};
    };
    struct StPointRec {
        eng::Vec2 Pos;
        float RecTime = 0;
    };

    float PopYUpDist = 50, DispDuration = 0.5f, PunchForce = 2, DamageTipInterval = 0.1f;
    float RegenPopYUpDist = 50, RegenDispDuration = 0.5f;
    float MissPopYUpDist = 50, MissDispDuration = 0.5f;
    std::vector<DamageTipParamDefine> toShowDmgList;
    std::vector<StPointRec> posShowDmgRecList;

    void PlayDamageTipOnThingPos(const DamageTipParamDefine& tipParam) { toShowDmgList.push_back(tipParam); }
    void PlayHPRegenTipOnThingPos(int val, eng::Vec2 pos);
    void PlayMissTipOnThingPos(eng::Vec2 pos);

    eng::GameObject* TipsRoot();
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Show(const DamageTipParamDefine& tip);
    void RiseAndFade(const UIFightFeedbackLooks::TipLook& look, const std::string& txt, eng::Vec2 pos, float rise,
                     float duration);
    eng::Ref<eng::GameObject> root_;
};

// The money pop over a map cell: the amount rises by YOffset over PopUpDuration, fading in and,
// at its end, out; the player waits PopUpDuration, so the stage counts as busy until it has run.
class UIMoneyDropTip : public eng::Component {
public:
    eng::Ref<eng::TextMesh> TxtAmt;
    UIFightFeedbackLooks::MoneyDropLook Times = UIFightFeedbackLooks::Get().MoneyDrop;
    // Nothing without a fight and its map.
    void ShowAtCrdnt(int amt, ::Crdnt crdnt);
};

// Makes a shown copy of the money pop for each drop.
class UIMoneyDropTipCtrl : public eng::Component {
public:
    void ShowAtCrdnt(int amt, ::Crdnt crdnt);
    eng::GameObject* TipsRoot();
    void OnDestroy() override;

private:
    eng::Ref<eng::GameObject> root_;
};

// "+n" over the player for what it received.
class UIDropReceiveTipCtrl : public eng::Component {
public:
    enum class EShowType { SoulOrbs = 0, Money = 1, LAFrag = 2 };
    float OFTOffsetY = 0.5f, AnchorYUpDist = 100, AnimDuration = 1;
    // Nothing outside a fight, without its player or when the player is dead.
    void ShowReceive(EShowType showType, int amt);
    eng::GameObject* TipsRoot();
    void OnDestroy() override;

private:
    eng::Ref<eng::GameObject> root_;
};

// The fight screen's floating feedback a card play asks for (the miss number).
class CardPlayScreen;
CardPlayScreen& FightScreenCardPlay();
// The fight screen's floating tips as the rules raise them (text, number and drop tips).
FightTips& FightScreenTips();
