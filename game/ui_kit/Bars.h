#pragma once
// Small counters of the kit: a world-space fill bar, rows of hearts, slots and dots with a cost
// preview, and the HP/defence change preview. They hold no game state: the owner feeds them.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"

namespace eng {
class SpriteRenderer;
class TextMesh;
class Image;
}  // namespace eng

class SpriteFillProgressBar : public eng::Component {
public:
    enum class EValueDispStyle { CurrAndMax = 0, Curr = 1 };
    eng::Ref<eng::SpriteRenderer> BarVal, BarBG;
    float barWidth = -1, barHeight = -1;
    EValueDispStyle ValueDispStyle = EValueDispStyle::Curr;
    eng::Ref<eng::TextMesh> TxtVal;
    int ValMax = 0, ValCurrent = 0;

    // Measures; values given before that are shown again at the measured size.
    void Start() override;
    void DetectSizeAndPos();
    void SetValues(int curr, int max);
    // A ValMax of 0 or below shows an empty bar, with one warning per bar.
    void SetValCurrent(int curr);
    void DestroyMe();

private:
    bool warnedMax_ = false;
    bool hasValue_ = false;
};

class SpriteHeart : public eng::Component {
public:
    enum class EState { Filled = 0, PreviewReduce = 1 };
    eng::Ref<eng::SpriteRenderer> SR;
    EState State = EState::Filled;
    eng::Color FilledColor{1, 1, 1, 1};
    eng::Color PreviewReduceColor{0.5f, 0.5f, 0.5f, 1};

    void SetState(EState s) {
        State = s;
        Refresh();
    }
    void Refresh();
};

class SpriteHeartBar : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> SRBG;
    eng::Ref<SpriteHeart> HeartTmplt;
    float HeartMarginX = 0;
    eng::Ref<eng::GameObject> HeartParent;
    int heartMax = 0, heartCurr = 0;

    void Init(int max, int curr);
    void SetCurrHeart(int curr);
    float GetMaxDotSize() const;
    void ShowPreview(int) {}

private:
    void Rebuild();
    float TemplateWidth() const;
};

class SpriteSlotItem : public eng::Component {
public:
    enum class EState { Filled = 0, Empty = 1 };
    EState State = EState::Filled;
    eng::Ref<eng::SpriteRenderer> SRFilled, SRBG;

    void SetState(EState s) {
        State = s;
        Refresh();
    }
    void Refresh();
};

class SpriteSlotBar : public eng::Component {
public:
    eng::Ref<SpriteSlotItem> SlotItemTmplt;
    eng::Ref<eng::GameObject> SlotParent;
    float MarginX = 0;
    int slotMax = 0, slotCurr = 0;
    std::vector<eng::Ref<SpriteSlotItem>> runtimeSlots;

    void Init(int max, int curr);
    void SetCurr(int curr);
    float GetMaxSlotSize() const;

private:
    float SlotWidth() const;
    bool inited_ = false;
};

class UIDot : public eng::Component {
public:
    eng::Ref<eng::Image> ImgHeartFilled, ImgHeartEmpty;
    // The dot's cost-preview blink; HasCostPreviewAnim false means the dot has none.
    bool HasCostPreviewAnim = true;
    bool IsFilled = true;

    void SetIsFilled(bool filled) {
        IsFilled = filled;
        Refresh();
    }
    void Refresh();
    void PlayCostPreviewAnim();
    void StopCostPreviewAnim();
    bool IsCostPreviewPlaying() const { return previewing_; }
    void OnDestroy() override;

private:
    eng::Tween* Anim();
    void KeepFilledColour();
    eng::Ref<eng::Tween> anim_;
    bool previewing_ = false;
    eng::Color filledColour_ = eng::Color::White();
    bool keptColour_ = false;
};

class UIDotsBar : public eng::Component {
public:
    int DotsMax = 0, DotsCurr = 0;
    eng::Ref<eng::GameObject> GLG;
    eng::Ref<UIDot> DotTmplt;
    std::vector<eng::Ref<UIDot>> Dots;

    void Awake() override;
    void Init(int max, int curr);
    void SetDotsCurrent(int curr);
    void PreviewAPCost(int toCostAmt);
};

class UIDotsBarAnyAmt : public eng::Component {
public:
    eng::Ref<eng::GameObject> DotsParenet;
    eng::Ref<UIDot> DotTmplt;

    void Awake() override;
    void RefreshAmt(int amt);
    void PreviewCost(int toCostAmt);
    // The shown dots, in the row's order.
    std::vector<UIDot*> CurrentDots() const;

private:
    eng::Ref<UIDot> dotsFrom_;  // the template the row's dots were copied from
};

// The cost preview over a row of dots: the last c filled dots and every empty one blink.
void PreviewDotsCost(const std::vector<UIDot*>& dots, int toCostAmt);

class CorePropPreviewTip : public eng::Component {
public:
    eng::Color ColorLoseDefenseVal{1, 1, 1, 1}, ColorAddDefenseVal{1, 1, 1, 1};
    eng::Color ColorLoseHP{1, 0, 0, 1}, ColorRegenHP{1, 0, 0, 1};
    eng::Ref<eng::TextMesh> TxtPropVal;
    eng::Ref<eng::GameObject> DeathPreview;

    void SetPreviewAndShow(int hpChange, int dfvalChange, bool willDie);
    void HideMe() { gameObject()->SetActive(false); }
};
