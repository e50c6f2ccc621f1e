/*
 * Shows an encounter's picture, text and option rows, and hands control back to the opener through
 * OnDialogEndDo. ShowDialog rebuilds the rows and activates the panel; option rows then preview
 * cards or items through the Show and Hide methods; closing reaches OnDisable, which clears the
 * visit's state and runs the callback last. A callback may show the next encounter while the panel
 * is still closing, so ShowDialog then only prepares it and OnDisable opens it a frame later.
 * Openers set the callback after ShowDialog returns, so the path for an empty encounter also waits
 * a frame.
 */
#include "game/ui_run/UIPanelEventDialog.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Tween.h"
#include "engine/render/Sprite.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/artifacts_items/LegendArtifactConfLoader.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/core/CachedConfLoaderUtil.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/PoolFactory.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_run/AwardRunAccess.h"
#include "game/ui_run/UIEventDialogLooks.h"
#include "game/ui_run/UIEventDialogOption.h"

namespace {
constexpr const char* kPicFolder = "Sprites/UI/Encounter/";

// Null outside a fight, so callers test it before they touch map input.
Map64Ctrl* FightGrid() {
    StageCtrl* stage = StageCtrl::Current();
    return stage ? stage->MapCtrl.Get() : nullptr;
}

PathMapV3Ctrl* RunPathMap() {
    NormalModeCtrl* run = AwardRunAccess::Run();
    return run ? run->PathMapV3.Get() : nullptr;
}

// A picture only when its art exists; the generated labelled placeholder is no picture.
std::shared_ptr<eng::Sprite> Picture(const std::string& name) {
    auto s = eng::Sprite::Load(kPicFolder + name);
    return s && !s->isPlaceholder() ? s : nullptr;
}

// The run's chapter for the default picture, 1 outside a run.
int ChapterForPicture() {
    const int c = AwardRunAccess::ChapterNo();
    return c > 0 ? c : 1;
}

// The function is taken by value on purpose: the coroutine outlives the call that starts it, and a
// reference to the caller's lambda would dangle after the first wait.
eng::Routine NextFrameThen(std::function<void()> fn) {
    co_await eng::NextFrame{};
    if (fn) fn();
}

// The panel's fade control: held down it shows what is under the panel.
struct PressFade : eng::Component, eng::IPointerDownHandler, eng::IPointerUpHandler {
    eng::Ref<UIPanelEventDialog> panel;
    void OnPointerDown(eng::PointerEventData&) override {
        if (panel) panel->HideCG();
    }
    void OnPointerUp(eng::PointerEventData&) override {
        if (panel) panel->ShowCG();
    }
};

// Loops over the live child list, so it relies on eng::Destroy leaving that list unchanged during
// the loop; an immediate destroy here would need a copy of the list first.
void DestroyChildren(eng::GameObject* parent) {
    if (!parent) return;
    for (auto& c : parent->children()) eng::Destroy(c.get());
}
}  // namespace

UIPanelEventDialog* UIPanelEventDialog::OnCanvas() {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    return canvas ? canvas->PanelEventDialog.Get() : nullptr;
}

void UIPanelEventDialog::ShowOnCanvas(const EncounterEventConfDefine& enc, const std::string& fixedCardPreview,
                                      std::function<void()> onEnd) {
    UIPanelEventDialog* panel = OnCanvas();
    if (!panel) {
        eng::Log::Warning("no encounter dialog on the UI root; \"" + enc.EncounterKey + "\" ends at once");
        if (onEnd) onEnd();
        return;
    }
    panel->ShowDialog(enc.GetImgName(), enc.EncounterKey, enc.Options, "ecnt_ui_title", fixedCardPreview);
    // Set after ShowDialog, since an empty encounter shown on an open panel closes it inside that
    // call and must run the callback already there, not this one. With a closed panel the empty
    // case looks for this callback one frame later.
    panel->OnDialogEndDo = std::move(onEnd);
}

void UIPanelEventDialog::Awake() { BuildParts(); }

void UIPanelEventDialog::BuildParts() {
    using namespace MenuWidgets;
    eng::GameObject* go = gameObject();
    // ImgDim marks a panel already built. ShowDialog calls this as well as Awake, because it
    // writes to the widgets before it activates the panel.
    if (go->Find("ImgDim")) return;
    const UIEventDialogLooks& looks = UIEventDialogLooks::Get();
    OptionDefaultColor = looks.OptionDefaultColor;
    OptionHoverColor = looks.OptionHoverColor;
    eng::RectTransform::Of(go)->Stretch();
    CG = go->GetComponent<eng::CanvasGroup>() ? go->GetComponent<eng::CanvasGroup>()
                                              : go->AddComponent<eng::CanvasGroup>();
    Box("ImgDim", go, {}, {}, looks.DimColor, true)->rectTransform()->Stretch();
    eng::GameObject* frame = Box("ImgFrame", go, looks.FrameSize, looks.FramePos, looks.FrameColor, true)->gameObject();

    Img = Box("Img", frame, looks.ImgMaxSize, looks.ImgPos, eng::Color::White(), false);
    Img->preserveAspect = true;
    TxtDialogTitle = Label("TxtDialogTitle", frame, looks.TitleSize, looks.TitlePos, looks.TitleFontSize);
    TxtDialogTitle->color = looks.TitleColor;
    TxtContent = Label("TxtContent", frame, looks.ContentSize, looks.ContentPos, looks.ContentFontSize);
    TxtContent->color = looks.ContentColor;
    TxtContent->style.alignment = eng::TextAnchor::UpperLeft;

    eng::GameObject* options = Node("OptionParent", frame, looks.OptionAreaSize, looks.OptionAreaPos);
    auto* layout = options->AddComponent<eng::VerticalLayoutGroup>();
    layout->spacing = looks.OptionSpacing;
    // Rows take the full width of the option area but keep their own height, so a row with a
    // longer text can be taller than its neighbours.
    layout->childControlWidth = true;
    layout->childControlHeight = false;
    layout->childForceExpandHeight = false;
    OptionParent = options;

    eng::Ref<UIPanelEventDialog> self = this;
    Button("BtnBackpack", frame, looks.BackpackBtnSize, looks.BackpackBtnPos, UIMenuLooks::Get().ButtonColor,
           [self] {
               if (self) self->OpenBackpack();
           })
        ->gameObject()
        ->AddComponent<eng::LocalizedText>()
        ->SetKey("ui_backpack");
    auto* cgBtn = Box("BtnHideCG", frame, looks.CGBtnSize, looks.CGBtnPos, UIMenuLooks::Get().ButtonColor, true);
    cgBtn->gameObject()->AddComponent<eng::Button>();
    // Held down, the panel fades nearly out to show the map under it; let go, it comes back.
    cgBtn->gameObject()->AddComponent<PressFade>()->panel = self;
    Label("Txt", cgBtn->gameObject(), looks.CGBtnSize, {}, looks.OptionFontSize)->text = "◎";

    CardDispParentA = Node("CardDispParentA", go, {}, looks.CardAnchorAPos);
    CardDispParentB = Node("CardDispParentB", go, {}, looks.CardAnchorBPos);

    auto* info = Box("ItemLaInfoParent", go, looks.InfoBoxSize, {}, looks.InfoBoxColor, false);
    ItemLaInfoParent = info->gameObject();
    const float half = looks.InfoBoxSize.x / 2;
    // Puts the icon 12 units in from the box's left and top edges. With a box 400 wide and an icon
    // of 80, x is -200 + 40 + 12 = -148, so the icon spans -188 to -108.
    ImgItemLAIcon = Box("ImgItemLAIcon", info->gameObject(), {looks.InfoIconSize, looks.InfoIconSize},
                        {-half + looks.InfoIconSize / 2 + 12, looks.InfoBoxSize.y / 2 - looks.InfoIconSize / 2 - 12},
                        eng::Color::White(), false);
    // Fills the width beside the icon with a gap of 12 on both sides. With the same 400 and 80 the
    // label is 284 wide and centred at 46, so it spans -96 to 188.
    TxtItemLAName = Label("TxtItemLAName", info->gameObject(), {looks.InfoBoxSize.x - looks.InfoIconSize - 36, 44},
                          {looks.InfoIconSize / 2 + 6, looks.InfoBoxSize.y / 2 - 36}, looks.InfoNameFontSize);
    TxtItemLAName->style.alignment = eng::TextAnchor::MiddleLeft;
    TxtItemLADesc = Label("TxtItemLADesc", info->gameObject(), {looks.InfoBoxSize.x - 24, looks.InfoBoxSize.y - 100},
                          {0, -36}, looks.InfoDescFontSize);
    TxtItemLADesc->style.alignment = eng::TextAnchor::UpperLeft;
    ItemLaInfoParent->SetActive(false);
}

void UIPanelEventDialog::ShowDialog(const std::string& imgName, const std::string& dispTextKey,
                                    const std::vector<EncounterEventOptionConfDefine>& options,
                                    const std::string& titleKey, const std::string& fixedCardPreview) {
    BuildParts();
    // A closed panel starts a new visit. An open one keeps its chain, so a follow-up encounter is
    // added to those that led to it.
    if (!IsOpen()) visitChain.clear();
    visitChain.push_back(dispTextKey);
    fixedEcntCard = fixedCardPreview;
    // Drops a close still pending from DelayClose; otherwise the choice that led here would close
    // the new encounter moments after it appeared.
    CancelInvoke();
    choiceClosing = false;
    currDispKey = dispTextKey;
    // Hidden before they are destroyed, so old rows neither show nor take space in the layout
    // beside the new ones.
    for (auto& row : AllOptions)
        if (row) row->gameObject()->SetActive(false);
    DestroyChildren(OptionParent.Get());
    AllOptions.clear();
    currHoverOption = nullptr;
    if (TxtDialogTitle) TxtDialogTitle->text = eng::Localization::Translate(titleKey);
    if (Img) {
        // Falls back from the encounter's own picture to the chapter's default, such as
        // "default_chap2" in chapter 2, and hides the image when neither has art.
        auto pic = Picture(imgName);
        if (!pic) pic = Picture("default_chap" + std::to_string(ChapterForPicture()));
        Img->sprite = pic;
        Img->gameObject()->SetActive(pic != nullptr);
    }
    if (TxtContent) TxtContent->text = eng::Localization::Translate(dispTextKey);
    if (options.empty()) {
        eng::Log::Warning("encounter \"" + dispTextKey + "\" has no options; it ends without a choice");
        // Closing is right only for a panel that is open and not already inside OnDisable.
        // Otherwise no close will follow to run the callback, so it is scheduled instead.
        if (IsOpen() && !disabling)
            ClosePanel();
        else
            RunEndCallbackNextFrameIfClosed();
        return;
    }
    for (size_t i = 0; i < options.size(); ++i) {
        UIEventDialogOption* row = UIEventDialogOption::Create(OptionParent.Get());
        if (!row) continue;
        // The row gets its position in the encounter's list, so a row that could not be created
        // leaves a gap in the numbers and does not shift later choices.
        row->SetDataAndShow(options[i], this, static_cast<int>(i));
        row->SetTextColor(OptionDefaultColor);
        AllOptions.emplace_back(row);
    }
    if (disabling) {
        // Shown from the end callback of the encounter closing now: its options stay until the
        // panel opens again next frame (the card preview with it).
        reopenAfterDisable = true;
        return;
    }
    if (!fixedCardPreview.empty()) ShowCard(fixedCardPreview);
    // Activated only once text and rows are in place, then laid out at once so the first frame
    // shows rows at their final positions.
    gameObject()->SetActive(true);
    eng::Canvas::ForceUpdateCanvases();
}

// With "a" then "b" shown, both keys give true while the panel is open. A closed panel gives false
// even if a deferred encounter has already put its key in the chain.
bool UIPanelEventDialog::ShownInThisVisit(const std::string& key) const {
    return IsOpen() && std::find(visitChain.begin(), visitChain.end(), key) != visitChain.end();
}

// Keys "a", "b", "a" give "a -> b -> a"; an empty chain gives an empty string.
std::string UIPanelEventDialog::VisitChainText() const {
    std::string out;
    for (const std::string& k : visitChain) out += (out.empty() ? "" : " -> ") + k;
    return out;
}

// Covers a panel that will get no OnDisable to run its callback. The frame's wait lets the opener
// set the callback after ShowDialog returns; if the panel has opened by then, the callback is left
// for that opening's close.
void UIPanelEventDialog::RunEndCallbackNextFrameIfClosed() {
    eng::Ref<UIPanelEventDialog> self = this;
    auto check = [self] {
        if (!self || self->IsOpen()) return;
        if (auto end = std::move(self->OnDialogEndDo)) {
            // A moved-from std::function has no specified content, so it is cleared by hand. This
            // comes before the call, because the callback may show another encounter and set a new
            // callback here.
            self->OnDialogEndDo = nullptr;
            end();
        }
    };
    // Not owned by the closed panel, whose routines would not run.
    eng::StartGlobalRoutine(NextFrameThen(check));
}

bool UIPanelEventDialog::IsOpen() const { return gameObject()->activeInHierarchy(); }

// The close stays pending under a name, so CancelInvoke in ShowDialog or OnDisable can still
// withdraw it.
void UIPanelEventDialog::DelayClose(float delay) {
    eng::Ref<UIPanelEventDialog> self = this;
    Invoke("ClosePanel", delay, [self] {
        if (self) self->ClosePanel();
    });
}

void UIPanelEventDialog::HoverOption(UIEventDialogOption* row) {
    if (!row || currHoverOption.Get() == row) return;
    currHoverOption = row;
    // Recolours every row, so the one hovered before loses its highlight without being tracked
    // separately.
    for (auto& r : AllOptions)
        if (r) r->SetTextColor(r.Get() == row ? OptionHoverColor : OptionDefaultColor);
}

void UIPanelEventDialog::ShowCard(const std::string& cardKey) {
    // The slot from an earlier preview of the same card is shown again, which saves spawning a new
    // one each time the pointer returns to the option.
    if (CardSlot && CardSlot->PlayerCardV3 && CardSlot->PlayerCardV3->CardDefine &&
        CardSlot->PlayerCardV3->CardDefine->Base.LocNameKey == cardKey) {
        CardSlot->gameObject()->SetActive(true);
        CardSlot->PlayerCardV3->ShowCardTips();
        return;
    }
    std::shared_ptr<CardV3Define> def;
    if (GameAPPGlobal::CardV3Loader) {
        try {
            // The lookup can throw on a bad key. The error is logged and the preview left out, so
            // a wrong key in the data does not stop the encounter.
            def = GameAPPGlobal::CardV3Loader->GetCardDefineByKey(cardKey, true);
        } catch (const std::exception& e) {
            eng::Log::Error(std::string("encounter preview card: ") + e.what());
            return;
        }
    }
    if (!def) return;
    PoolFactory* pool = PoolFactory::Instance();
    auto* slot =
        pool ? pool->Spawn<UIPlayerCardV3Slot>("Prefabs/UI/UIPlayerCardV3Slot", CardDispParentA.Get()) : nullptr;
    if (!slot) return;
    CardSlot = slot;
    slot->gameObject()->SetActive(true);
    auto* widget = pool->Spawn<UIPlayerCardV3>("Prefabs/UI/UIPlayerCardV3", slot->gameObject());
    if (!widget) return;
    widget->Init(def);
    widget->SetOnlyShowFullDisp();
    widget->IsNoMouseAct = true;
    widget->gameObject()->SetActive(true);
    // Must come before the test of LastTips below, which decides where the card goes.
    widget->ShowCardTips();
    // Keyword tips take the place beside the card, so the card moves to the other anchor.
    if (!widget->LastTips.empty() && CardDispParentB) {
        slot->gameObject()->SetParent(CardDispParentB.Get(), false);
        // Reset after the move, so the card sits exactly on anchor B and keeps no offset from its
        // old parent.
        eng::RectTransform::Of(slot->gameObject())->anchoredPosition = {};
    }
    slot->SetPlayerCardV3(widget, true);
}

void UIPanelEventDialog::HideCard() {
    // A fixed preview belongs to the whole encounter and stays up when an option is left. Other
    // cards are only deactivated, which is what lets ShowCard reuse the slot.
    if (fixedEcntCard.empty() && CardSlot) CardSlot->gameObject()->SetActive(false);
}

void UIPanelEventDialog::ShowItemInfo(const std::string& key) {
    // An empty or unknown key returns before any widget changes, so the box never shows half of
    // one item and half of another.
    if (key.empty() || !GameAPPGlobal::ItemV3Loader || !GameAPPGlobal::ItemV3Loader->GetDefine(key, false)) return;
    if (ImgItemLAIcon) {
        ImgItemLAIcon->SetSprite("Sprites/UI/Item/" + key);
        ImgItemLAIcon->SetNativeSize();
    }
    if (TxtItemLAName) TxtItemLAName->text = eng::Localization::Translate(key);
    // The description's key is the item's key plus a suffix: "potion" reads "potion_desc".
    if (TxtItemLADesc) TxtItemLADesc->text = eng::Localization::Translate(key + "_desc");
    if (ItemLaInfoParent) ItemLaInfoParent->SetActive(true);
}

void UIPanelEventDialog::ShowLAInfo(const std::string& key) {
    if (key.empty() || !GameAPPGlobal::LegendArtifactLoader) return;
    auto def = GameAPPGlobal::LegendArtifactLoader->GetDefine(key, false);
    if (!def) return;
    if (ImgItemLAIcon) {
        ImgItemLAIcon->SetSprite(def->GetIconPath());
        ImgItemLAIcon->SetNativeSize();
    }
    if (TxtItemLAName) TxtItemLAName->text = eng::Localization::Translate(key);
    if (TxtItemLADesc) TxtItemLADesc->text = eng::Localization::Translate(key + "_desc");
    if (ItemLaInfoParent) ItemLaInfoParent->SetActive(true);
}

void UIPanelEventDialog::MoveItemLAInfoParentTo(eng::Vec2 at) {
    if (!ItemLaInfoParent) return;
    auto* rt = eng::RectTransform::Of(ItemLaInfoParent.Get());
    eng::Canvas::ForceUpdateCanvases();
    const eng::Rect own = eng::RectTransform::Of(gameObject())->canvasRect();
    const eng::Vec2 offset = UIEventDialogLooks::Get().InfoBoxOffset;
    // Turns a canvas position into an offset from the panel's centre. For a panel at 0,0 sized 720
    // by 1280, the point 400,700 becomes 40,60, and the configured offset is added to that.
    rt->anchoredPosition = {at.x - (own.x + own.w / 2) + offset.x, at.y - (own.y + own.h / 2) + offset.y};
}

void UIPanelEventDialog::HideItemLAInfo() {
    if (ItemLaInfoParent) ItemLaInfoParent->SetActive(false);
}

void UIPanelEventDialog::OpenBackpack() {
    // Shown over the dialog, never in its place: closing the dialog would end the encounter.
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    eng::GameObject* backpack = canvas ? canvas->gameObject()->Find("UIBackpack") : nullptr;
    if (!backpack) {
        eng::Log::Info("encounter dialog: no backpack screen yet");
        return;
    }
    backpack->SetActive(true);
}

void UIPanelEventDialog::ShowCG() { FadeCG(1.0f, 0.2f); }

void UIPanelEventDialog::HideCG() { FadeCG(UIEventDialogLooks::Get().CGHiddenAlpha, 0.3f); }

void UIPanelEventDialog::FadeCG(float alpha, float duration) {
    if (!CG) return;
    // A quick press and release would otherwise leave two tweens writing the same alpha. The new
    // one reads the current alpha as its start, so a release halfway through fades back from there
    // without a jump.
    if (cgTw) cgTw->Kill();
    eng::Ref<eng::CanvasGroup> cg = CG;
    cgTw = eng::Tweens::To([cg] { return cg ? cg->alpha : 1.0f; },
                           [cg](float a) {
                               if (cg) cg->alpha = a;
                           },
                           alpha, duration)
               ->SetUpdate(true);
}

void UIPanelEventDialog::OnEnable() {
    UIPanel::OnEnable();
    // The box may still be showing what an option previewed before the last close.
    HideItemLAInfo();
    if (Map64Ctrl* grid = FightGrid()) grid->SetCanDoMapInputNow(false);
}

void UIPanelEventDialog::Update() {
    // Repeated each frame while the panel is active, so movement switched on elsewhere in the
    // meantime is held again.
    if (PathMapV3Ctrl* map = RunPathMap()) map->SetCanMove(false);
}

void UIPanelEventDialog::OnDisable() {
    UIPanel::OnDisable();
    eng::Log::Info("UIPanelEventDialog OnDisable");
    CancelInvoke();
    // Cleared before the callback runs, so the key of an encounter shown from it survives into the
    // reopened visit.
    visitChain.clear();
    if (Map64Ctrl* grid = FightGrid()) grid->ResumeCanDoMapInputNextFrame();
    // Empties both anchors, since a visit can preview several cards while CardSlot holds only the
    // latest.
    DestroyChildren(CardDispParentA.Get());
    DestroyChildren(CardDispParentB.Get());
    CardSlot = nullptr;
    if (CG) {
        // Killed before the alpha is restored, or a fade still running would overwrite the 1 and
        // the next opening could start nearly invisible.
        if (cgTw) cgTw->Kill();
        CG->alpha = 1;
    }
    // Last, so that an encounter the callback shows keeps what it set up.
    if (auto end = std::move(OnDialogEndDo)) {
        OnDialogEndDo = nullptr;
        // Held only around the callback: a ShowDialog made inside it sees the flag, prepares its
        // rows, sets reopenAfterDisable and returns without activating the panel.
        disabling = true;
        end();
        disabling = false;
    }
    // Reads and clears the flag in one step, so one deferred encounter reopens the panel once.
    if (!std::exchange(reopenAfterDisable, false)) return;
    eng::Ref<UIPanelEventDialog> self = this;
    // Not owned by the closed panel, whose routines would not run.
    eng::StartGlobalRoutine(NextFrameThen([self] {
        // Checked again after the wait, since the panel may by then be gone, opened by someone
        // else or left without rows.
        if (!self || self->IsOpen() || self->AllOptions.empty()) return;
        if (!self->fixedEcntCard.empty()) self->ShowCard(self->fixedEcntCard);
        self->gameObject()->SetActive(true);
        eng::Canvas::ForceUpdateCanvases();
    }));
}

void UIPanelEventDialog::RegisterComponent() {
    eng::ComponentRegistry::Register<UIPanelEventDialog>("UIPanelEventDialog", [](UIPanel& p, const nlohmann::json& j) {
        UIPanel::ReadPanelFields(p, j, "UIPanelEventDialog");
    });
    eng::ComponentRegistry::Register<UIEventDialogOption>("UIEventDialogOption");
    eng::ComponentRegistry::Register<UIEventOptionTip>("UIEventOptionTip");
}
