/*
 * Shows two overlays on the fight screen, a menu of choices over a map cell and a set of tutorial
 * tips, and holds back map input while one is up. The hold follows the objects' active state:
 * OnEnable takes it and OnDisable gives it back, so showing or hiding the object is enough.
 * Choices come in through ScreenTileOptions, which turns them into menu entries, and a click
 * carries the choice back to its own handler. The two Build functions make both overlays hidden.
 */
#include "game/ui_fight/panel/GridOptions.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/fight/StageCtrl.h"
#include "game/logic_effects/LEA_PlantTimebomb.h"
#include "game/map/Map64Ctrl.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIMenuLooks.h"

// Sizes and colours of the menu and the overlay's tips.
struct UIGridOptionsLooks {
    eng::Vec2 ItemSize{220, 56};
    // The step from one entry to the next, not the space between them: with entries 56 high, 62
    // leaves 6 units free.
    float ItemGap = 62;
    eng::Color ItemColor{0.16f, 0.18f, 0.24f, 0.95f};
    eng::Color CancelColor{0.35f, 0.18f, 0.18f, 0.95f};
    eng::Vec2 TipSize{460, 300};
    eng::Color TipColor{0.1f, 0.11f, 0.15f, 1};
    eng::Color ShadeColor{0, 0, 0, 0.45f};
    float TipFontSize = 24;
    eng::Vec2 CloseSize{160, 52};
    static const UIGridOptionsLooks& Get();
};

CG_RECORD_READ(UIGridOptionsLooks, ItemSize, ItemGap, ItemColor, CancelColor, TipSize, TipColor, ShadeColor,
               TipFontSize, CloseSize)

const UIGridOptionsLooks& UIGridOptionsLooks::Get() { return LooksAsset<UIGridOptionsLooks>("UIGridOptionsLooks"); }

namespace {
// The tips the stage opens, each with its text key "extraTut_" + name.
const char* kTips[] = {"TipQiuckCardPlay", "TipDice", "TipIceTile", "TipMage_1"};

// The local point of parent over a world point, through the main camera.
eng::Vec2 WorldToLocal(eng::GameObject* parent, eng::Vec2 world) {
    eng::Camera* cam = eng::Camera::main();
    // Without a camera or parent, or when the conversion below fails, the world point is returned
    // as it came.
    if (!cam || !parent) return world;
    const eng::Vec3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
    eng::Vec2 local;
    if (!eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(*eng::RectTransform::Of(parent), {s.x, s.y},
                                                                       nullptr, local))
        return world;
    return local;
}
}  // namespace

void UIGridOptionItem::SetInfo(GridOptionItemInfo info) {
    Info = std::move(info);
    if (Txt) Txt->text = Info.Txt;
}

// ---- tile option menu ----

void UIGridOptions::ShowOptions(::Crdnt crdnt, const std::vector<GridOptionItemInfo>& infoList, bool withCancel) {
    // An empty list leaves a menu that is already up as it was.
    if (infoList.empty() || !OptionParent) return;
    // Deferred: the former entries are hidden now and go at the frame's end.
    for (auto& c : OptionParent->children())
        if (!c->IsDestroying()) {
            c->SetActive(false);
            eng::Destroy(c.get());
        }
    const UIGridOptionsLooks& looks = UIGridOptionsLooks::Get();
    eng::Ref<UIGridOptions> self(this);
    float y = 0;
    int i = 0;
    for (const GridOptionItemInfo& info : infoList) {
        const std::string name = "Option" + std::to_string(i++);
        // The entry's object is made first so its click can name it.
        eng::GameObject* entry = MenuWidgets::Node(name, OptionParent.Get(), looks.ItemSize, {0, y});
        auto* goi = entry->AddComponent<UIGridOptionItem>();
        eng::Ref<UIGridOptionItem> ref(goi);
        // The text has to be set before SetInfo, which writes the entry's caption into it. The
        // click holds Refs to both menu and entry, so it does nothing once either is gone.
        goi->Txt = MenuWidgets::Button("Btn", entry, looks.ItemSize, {0, 0}, looks.ItemColor, [self, ref] {
            if (self && ref) self->OnClick(ref.Get());
        });
        goi->SetInfo(info);
        y -= looks.ItemGap;
    }
    if (withCancel) {
        eng::Text* cancel = MenuWidgets::Button("Cancel", OptionParent.Get(), looks.ItemSize, {0, y},
                                                looks.CancelColor, [self] {
                                                    if (self) self->Cancel();
                                                });
        cancel->text = eng::Localization::Translate("ui_cancel");
    }
    // Moves the entries' parent over the cell, measured in the space of the menu's own parent.
    // Without a map it stays where it last was.
    if (Map64Ctrl* map = StageCtrl::CurrentMap())
        eng::RectTransform::Of(OptionParent.Get())->anchoredPosition =
            WorldToLocal(gameObject()->parent(), map->GetPosOnTile(crdnt, false));
    // Comes last, so the menu appears with its entries built and in place.
    gameObject()->SetActive(true);
}

std::vector<UIGridOptionItem*> UIGridOptions::Items() const {
    std::vector<UIGridOptionItem*> out;
    if (!OptionParent) return out;
    // Former entries wait hidden for the frame's end, so they are skipped here. Cancel carries no
    // UIGridOptionItem and is not listed either.
    for (auto& c : OptionParent->children())
        if (!c->IsDestroying() && c->activeSelf())
            if (auto* goi = c->GetComponent<UIGridOptionItem>()) out.push_back(goi);
    return out;
}

void UIGridOptions::OnClick(UIGridOptionItem* goi) {
    if (!goi) return;
    eng::Log::Info("GOI : " + goi->gameObject()->name() + " at " + std::to_string(goi->gameObject()->GetSiblingIndex()));
    GridOptionItemInfo info = goi->Info;  // the handler may rebuild the menu
    // The handler gets the local copy by reference, so what it changes there does not reach the
    // entry.
    if (info.Handler) info.Handler(info);
    CloseMe();
}

void UIGridOptions::CloseMe() { gameObject()->SetActive(false); }

void UIGridOptions::OnEnable() {
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!stage || !map) return;
    // Saved before it is overwritten; OnDisable puts this value back.
    orgCanViewStack = map->CanViewStack;
    map->CanViewStack = false;
    map->SetCanDoMapInputNow(false);
}

void UIGridOptions::OnDisable() {
    Map64Ctrl* map = StageCtrl::Current() ? StageCtrl::CurrentMap() : nullptr;
    if (!map) return;
    map->CanViewStack = orgCanViewStack;
    // Map input follows the saved stack flag, as its own earlier state was not stored. If
    // CanViewStack was false when the menu opened, closing it leaves map input off as well.
    map->SetCanDoMapInputNow(orgCanViewStack);
}

// ---- extra tutorial overlay ----

void ExtraTutCtrl::OpenTip(const std::string& goName) {
    eng::Log::Info("ExtraTutCtrl.OpenTip : " + goName);
    // The overlay is activated first, then one tip is picked by its object's name, one of those in
    // kTips. A name with no match hides the tips and leaves just the shade.
    gameObject()->SetActive(true);
    for (auto& c : gameObject()->children())
        if (c->name() != "Shade") c->SetActive(c->name() == goName);
}

namespace {
void HoldMap() {
    if (Map64Ctrl* map = StageCtrl::Current() ? StageCtrl::CurrentMap() : nullptr) {
        map->SetCanDoMapInputNow(false);
        map->CanViewStack = false;
    }
}
}  // namespace

void ExtraTutCtrl::OnEnable() { HoldMap(); }

void ExtraTutCtrl::Update() {
    // Renewed on each update, so if other code hands input back while a tip is open, that lasts
    // only until the next one. It has to come before the closing below: after it, it would take
    // back what OnDisable has just released.
    HoldMap();
    if (closeNext) {
        closeNext = false;
        gameObject()->SetActive(false);
    }
}

void ExtraTutCtrl::OnDisable() {
    // Cleared here too, so a request to close does not carry over and shut the next tip that
    // opens.
    closeNext = false;
    if (Map64Ctrl* map = StageCtrl::Current() ? StageCtrl::CurrentMap() : nullptr) {
        // Both are switched on whatever they were before the tip; unlike the menu, nothing is
        // saved.
        map->SetCanDoMapInputNow(true);
        map->CanViewStack = true;
    }
    // The next opening starts with no tip showing. The shade keeps its state and appears with the
    // overlay.
    for (auto& c : gameObject()->children())
        if (c->name() != "Shade") c->SetActive(false);
}

namespace {
// Each choice shown as one entry; its click hands the choice back to the effect that offered it.
class ScreenTileOptions final : public TileOptions {
public:
    bool ShowOptions(::Crdnt at, std::vector<TileOptionChoice> choices, bool withCancel) override {
        auto* canvas = UIGameCanvas::Existing();
        auto* panel = canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
        UIGridOptions* menu = panel ? panel->GridOptions.Get() : nullptr;
        // False tells the caller that no menu came up. A panel that is itself hidden counts as
        // such, since its menu could not be seen.
        if (!menu || choices.empty() || !panel->gameObject()->activeInHierarchy()) return false;
        std::vector<GridOptionItemInfo> infos;
        for (TileOptionChoice& c : choices) {
            GridOptionItemInfo info;
            info.Txt = c.Txt;
            info.TargetOFT = c.TargetOFT;
            info.Param = c.Param;
            // The fields above are copied before the choice is moved into the handler, as it may
            // be empty afterwards. The handler owns its choice, because the list it came from ends
            // with this call while the click comes later.
            info.Handler = [choice = std::move(c)](GridOptionItemInfo&) {
                if (choice.Handler) choice.Handler(choice);
            };
            infos.push_back(std::move(info));
        }
        menu->ShowOptions(at, infos, withCancel);
        // Asks the menu itself, since ShowOptions can also return without showing anything, as it
        // does without an OptionParent.
        return menu->gameObject()->activeInHierarchy();
    }
};
}  // namespace

TileOptions& FightScreenTileOptions() {
    static ScreenTileOptions options;
    return options;
}

UIGridOptions* BuildGridOptions(eng::GameObject* root) {
    eng::GameObject* go = MenuWidgets::Stretched("GridOptions", root);
    // Hidden before the component is added, so building the menu does not run OnEnable and hold
    // the map.
    go->SetActive(false);
    auto* menu = go->AddComponent<UIGridOptions>();
    // A point without size: ShowOptions moves it to the cell and the entries hang from it.
    menu->OptionParent = MenuWidgets::Node("OptionParent", go, {0, 0}, {0, 0});
    return menu;
}

ExtraTutCtrl* BuildExtraTut(eng::GameObject* root) {
    const UIGridOptionsLooks& looks = UIGridOptionsLooks::Get();
    eng::GameObject* go = MenuWidgets::Stretched("ExtraTut", root);
    // Inactive before its component exists, for the same reason as the menu above.
    go->SetActive(false);
    auto* tut = go->AddComponent<ExtraTutCtrl>();
    MenuWidgets::Box("Shade", go, {0, 0}, {0, 0}, looks.ShadeColor, true)->rectTransform()->Stretch();
    eng::Ref<ExtraTutCtrl> self(tut);
    for (const char* name : kTips) {
        eng::Image* box = MenuWidgets::Box(name, go, looks.TipSize, {0, 0}, looks.TipColor, true);
        // Counted from the box's centre with the default sizes: the label is 420 by 200, raised by
        // 30, so it spans -70 to 130. The button's centre is at -150 + 40 = -110 and it reaches up
        // to -84, which leaves 14 units between them.
        eng::Text* txt = MenuWidgets::Label("Txt", box->gameObject(), {looks.TipSize.x - 40, looks.TipSize.y - 100},
                                            {0, 30}, looks.TipFontSize);
        // The box's name doubles as the end of its text key, so "TipDice" reads
        // "extraTut_TipDice"; a name added to kTips needs a text under such a key.
        txt->text = eng::Localization::Translate(std::string("extraTut_") + name);
        eng::Text* close = MenuWidgets::Button("BtnClose", box->gameObject(), looks.CloseSize,
                                               {0, -looks.TipSize.y * 0.5f + 40}, looks.ItemColor, [self] {
                                                   if (self) self->CloseMe();
                                               });
        close->text = eng::Localization::Translate("ui_ok");
        box->gameObject()->SetActive(false);
    }
    return tut;
}
