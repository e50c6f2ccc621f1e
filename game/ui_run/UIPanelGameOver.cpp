/*
 * Shows the result of a run that has ended: character, figures, items, artifacts, new records and
 * the cause of death. OnEnable ends a run still in play first, because DispResult reads everything
 * from the last played session and not the current one. DispResult also compares four figures with
 * the profile's saved maxima and stores the higher ones, so it writes as well as displays. The
 * buttons open the deck list, the character choice or the title panel through the shared canvas.
 */
#include "game/ui_run/UIPanelGameOver.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/artifacts_items/LegendArtifactDefine.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/CardBackpackV3.h"
#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/core/BGMMgr.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/PoolFactory.h"
#include "game/core/RoundUtil.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatIO.h"
#include "game/run/DifficultyV2DefinesSO.h"
#include "game/run/GameSessionData.h"
#include "game/ui_fight/cards/UIItemV3.h"
#include "game/ui_fight/hand/UICardListDispV3.h"
#include "game/ui_kit/KitSound.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_menus/UIChooseSubClass.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_run/UILegendArtifact.h"

namespace {
std::string Tr(const std::string& key) { return eng::Localization::Translate(key); }

// Copies the pointers first, because destroying a child at once may change the list being walked.
void ClearChildren(eng::GameObject* parent) {
    if (!parent) return;
    std::vector<eng::GameObject*> kids;
    for (auto& c : parent->children()) kids.push_back(c.get());
    for (auto* k : kids) eng::DestroyImmediate(k);
}
}  // namespace

void UIPanelGameOver::Awake() { BuildParts(); }

void UIPanelGameOver::BuildParts() {
    using namespace MenuWidgets;
    eng::GameObject* go = gameObject();
    // ImgBG marks a panel already built; both Awake and DispResult call this, and the second call
    // must add nothing.
    if (go->Find("ImgBG")) return;
    const UIMenuLooks& looks = UIMenuLooks::Get();
    const float fs = looks.FontSize * 0.8f;
    Box("ImgBG", go, {}, {}, eng::Color{0.08f, 0.04f, 0.05f, 1}, true)->rectTransform()->Stretch();
    auto* title = Label("TxtTitle", go, {640, 80}, {0, 570}, looks.FontSize * 1.5f);
    title->gameObject()->AddComponent<eng::LocalizedText>()->SetKey("ui_gameOverTitle");
    CharDispParent = Node("CharDispParent", go, {160, 160}, {-220, 420});
    TxtCharName = Label("TxtCharName", go, {360, 60}, {110, 450}, looks.FontSize);
    // One row per figure: its label on the left, the value on the right, a record mark after it.
    float y = 320;
    // Each call places a row at y and moves y down by 52, so the order of the calls is the order
    // on screen: the first row is at 320, the ninth at -96, and y ends at -148. The lambdas
    // capture y by reference for this.
    auto row = [&](const char* name, const char* labelKey, eng::Ref<eng::GameObject>* newRec) {
        auto* l = Label(std::string(name) + "Label", go, {320, 44}, {-150, y}, fs);
        l->gameObject()->AddComponent<eng::LocalizedText>()->SetKey(labelKey);
        auto* v = Label(name, go, {260, 44}, {150, y}, fs);
        // Only figures that are compared with a saved maximum pass a place for the mark; the
        // others pass null and get none.
        if (newRec) {
            auto* mark = Label(std::string("GONewRec") + name, go, {90, 40}, {300, y}, fs * 0.8f);
            mark->text = Tr("ui_newRecord");
            mark->color = looks.SelectColor;
            *newRec = mark->gameObject();
        }
        y -= 52;
        return v;
    };
    TxtGoldLeft = row("TxtGoldLeft", "ui_goGoldLeft", nullptr);
    TxtMaxHP = row("TxtMaxHP", "ui_goMaxHP", nullptr);
    TxtPlayTime = row("TxtPlayTime", "ui_goPlayTime", nullptr);
    TxtPassedNode = row("TxtPassedNode", "ui_goPassedNode", nullptr);
    TxtKillAmt = row("TxtKillAmt", "ui_goKillAmt", &GONewRecKillAmt);
    TxtMaxDmgOneTurn = row("TxtMaxDmgOneTurn", "ui_goMaxDmgOneTurn", &GONewRecMaxDmgOneTurn);
    TxtTotalGold = row("TxtTotalGold", "ui_goTotalGold", &GONewRecTotalGold);
    TxtRounds = row("TxtRounds", "ui_goRounds", nullptr);
    TxtOrbs = row("TxtOrbs", "ui_goOrbs", &GONewRecSoulOrbs);
    // The run's item slots and artifact icons, each a centred row.
    auto iconRow = [&](const char* name, float height) {
        // The offset lines up the row's top with the top of a 44-high label at y. From y = -148
        // and a height of 82 the centre is -148 - 41 + 22 = -167 and the top -126; y then drops by
        // 96 to -244 for the next row.
        eng::GameObject* row = Node(name, go, {640, height}, {0, y - height / 2 + 22});
        auto* layout = row->AddComponent<eng::HorizontalLayoutGroup>();
        layout->spacing = 10;
        layout->childAlignment = eng::TextAnchor::MiddleCenter;
        layout->childForceExpandWidth = layout->childForceExpandHeight = false;
        y -= height + 14;
        return row;
    };
    ItemListParent = iconRow("ItemListParent", 82);
    LAListParent = iconRow("LAListParent", 56);
    TxtKilledTimes = Label("TxtKilledTimes", go, {640, 44}, {0, y}, fs);
    y -= 70;
    // Groups the picture and the name, so DispResult can hide both with one call when no cause is
    // known.
    GOKilledByArea = Node("GOKilledByArea", go, {640, 90}, {0, y});
    ImgKilledBy = Box("ImgKilledBy", GOKilledByArea.Get(), {80, 80}, {-200, 0}, eng::Color::White(), false);
    TxtKilledBy = Label("TxtKilledBy", GOKilledByArea.Get(), {400, 60}, {60, 0}, fs);
    eng::Ref<UIPanelGameOver> self = this;
    // Takes the handler as a member pointer, so the three buttons share one lambda. Self is copied
    // into it and tested on the press, as the panel may be gone by then.
    auto button = [&](const char* name, const char* key, float x, void (UIPanelGameOver::*fn)()) {
        Button(name, go, {210, 70}, {x, -560}, looks.ButtonColor,
               [self, fn] {
                   if (self) (self.Get()->*fn)();
               })
            ->gameObject()
            ->AddComponent<eng::LocalizedText>()
            ->SetKey(key);
    };
    button("BtnDeck", "ui_cardDeck", -230, &UIPanelGameOver::ShowCardDeck);
    button("BtnRestart", "ui_newGame", 0, &UIPanelGameOver::RestartGame);
    button("BtnReturnToMain", "ui_backToTitle", 230, &UIPanelGameOver::ReturnToMainPanel);
}

void UIPanelGameOver::OnEnable() {
    GamePlayCtrl* gpc = GamePlayCtrl::Existing();
    // Only a run still playing is ended: opening the panel again counts nothing twice.
    if (gpc && gpc->GetSessionData()) gpc->RunGameOver(true, false, false);
    GameInterruptSaveLoad::JustDeleteSaveFile(-1);
    if (auto* bgm = BGMMgr::Existing()) bgm->StopBGM(true, 0.3f);
    PlayKitUISound("UI/WinLose/Lose");
    UIPanel::OnEnable();
    DispResult();
    // Cleared even when no session was left to end above, so an already finished run is not left
    // marked as ready.
    if (gpc) gpc->IsReadyToPlay = false;
}

std::string UIPanelGameOver::PlayTimeText(float seconds) {
    // Rounded to whole seconds before the split, so the seconds part cannot reach 60: 59.7 seconds
    // becomes 60 and reads 1 minute 0 seconds.
    const int total = RoundUtil::HalfToEven(seconds);
    return std::to_string(total / 60) + Tr("w_minute") + " " + std::to_string(total % 60) + Tr("w_seconds");
}

void UIPanelGameOver::DispResult() {
    BuildParts();
    GamePlayCtrl* gpc = GamePlayCtrl::Existing();
    GameSessionData* s = gpc ? gpc->GetLastPlaySessData() : nullptr;
    // Without an ended run the widgets keep the content they had, and neither records nor
    // statistics are touched.
    if (!s) {
        eng::Log::Warning("UIPanelGameOver: no ended run to show");
        return;
    }
    GameProfileData* p = gpc->GetProfileData();
    // The panel can be opened again, so each list is emptied before it is filled; otherwise
    // figures, slots and icons would pile up.
    ClearChildren(CharDispParent.Get());
    const auto& chars = GameAPPGlobal::Conf_PlayerCharactorDefines;
    // A missing character table and an unknown key both end as null here, so both lead to the
    // warning while the rest of the result is still shown.
    if (PlayerCharactorDefine* def = chars ? chars->GetCharactorDefineByKey(s->CharactorNameKey) : nullptr) {
        if (UICharacerOption* figure = UICharacerOption::Create(CharDispParent.Get(), def))
            eng::RectTransform::Of(figure->gameObject())->anchoredPosition = {0, 0};
    } else {
        eng::Log::Warning("UIPanelGameOver: no character \"" + s->CharactorNameKey + "\" to show");
    }
    TxtCharName->text = Tr(s->CharactorNameKey);
    TxtGoldLeft->text = std::to_string(s->Money);
    TxtMaxHP->text = std::to_string(s->PlayerMaxHP);

    ClearChildren(ItemListParent.Get());
    PoolFactory* pool = PoolFactory::Instance();
    if (s->ItemBackpack && pool)
        for (int i = 0; i < static_cast<int>(s->ItemBackpack->ItemSlots.size()); ++i) {
            // One slot is made for each backpack slot, and its index matches the backpack's. A
            // failed spawn ends the loop, since the same prefab is used for the remaining ones.
            auto* slot = pool->Spawn<UIItemV3Slot>(UIItemV3Slot::kPrefab, ItemListParent.Get());
            if (!slot) break;
            slot->SlotIdx = i;
            slot->ItemTipParent = gameObject();
            slot->SetItemToSlot(s->ItemBackpack->ItemSlots[i], nullptr);
        }
    ClearChildren(LAListParent.Get());
    if (s->LAInventory && pool)
        for (auto& la : s->LAInventory->LAList) {
            auto* icon =
                la ? pool->Spawn<UILegendArtifact>("Prefabs/UI/UILegendArtifact", LAListParent.Get()) : nullptr;
            // Skips an empty entry or a failed spawn and goes on, so one gap does not hide the
            // artifacts after it.
            if (!icon) continue;
            icon->Show(la, true);
            icon->TipDispParent = gameObject();
        }

    TxtPlayTime->text = PlayTimeText(s->GetPlayDuration());
    const InSessStatistic& st = s->InSessStat;
    // The start node is no place passed; a run that ended before its map stood (the tutorial's
    // fight) entered none, and shows none rather than a negative count.
    TxtPassedNode->text = std::to_string(std::max(st.EnteredPathMapNodeCnt - 1, 0));
    TxtKillAmt->text = std::to_string(st.EnemyKillAmt);
    TxtMaxDmgOneTurn->text = std::to_string(st.MaxDmgOneTurn);
    // Earned, so without the money the run started with.
    const int earned = st.MoneyEarned();
    TxtTotalGold->text = std::to_string(earned);
    TxtRounds->text = std::to_string(st.RoundsCount);
    // The temporary orbs plus the difficulty's bonus. With 45 orbs and 20 percent the bonus is 9
    // and the total 54; at level 0 or without the table the count stays as it is.
    int orbs = s->SoulOrbsTemp;
    if (s->DifficultyV2Lv > 0 && GameAPPGlobal::Conf_DifficultyV2) {
        const int pct = GameAPPGlobal::Conf_DifficultyV2->GetSumExtraSoulOrbPercent(s->DifficultyV2Lv);
        if (pct > 0) orbs += RoundUtil::HalfToEven(static_cast<float>(orbs) * static_cast<float>(pct) / 100.0f);
    }
    TxtOrbs->text = std::to_string(orbs);

    // Null when the profile or its statistics are missing; then no mark is shown and no maximum is
    // saved.
    GameStatIO* io = p && p->ProfileStat ? p->ProfileStat->IO() : nullptr;
    // Ties each mark to its value and statistic key. The gold entry uses the earned amount, the
    // same number shown above, not the money left.
    const struct {
        eng::GameObject* mark;
        int value;
        const char* key;
    } records[] = {{GONewRecKillAmt.Get(), st.EnemyKillAmt, "MAX_KillAmt"},
                   {GONewRecMaxDmgOneTurn.Get(), st.MaxDmgOneTurn, "MAX_MaxDmgOneTurn"},
                   {GONewRecTotalGold.Get(), earned, "MAX_TotalMoneyGet"},
                   {GONewRecSoulOrbs.Get(), orbs, "MAX_SoulOrbsGet"}};
    // Hides the marks in a pass of their own, so those from an earlier result vanish even when
    // there are no statistics to compare with.
    for (const auto& r : records)
        if (r.mark) r.mark->SetActive(false);
    // Only a strictly higher value is a record: against a saved 120, a run of 120 gets no mark and
    // 121 does. The comparison comes before the save, which would otherwise make the two equal.
    for (const auto& r : records)
        if (io && io->GetStat(r.key) < r.value) {
            if (r.mark) r.mark->SetActive(true);
            io->CheckAndSaveMax(r.key, r.value);
        }

    const int deathCount = p ? p->GetDeathCount() : 0;
    const std::string deaths = std::to_string(deathCount);
    // A count of one has its own text, so the line agrees in number with it.
    std::string killed = Tr(deathCount == 1 ? "ui_killedTimes_one" : "ui_killedTimes");
    // Replaces each placeholder, which is 9 characters long with its braces. The text put in holds
    // only digits, so it cannot form a new placeholder and the loop ends.
    for (size_t at = killed.find("{{death}}"); at != std::string::npos; at = killed.find("{{death}}"))
        killed.replace(at, 9, deaths);
    TxtKilledTimes->text = killed;

    // The sprite alone decides whether the cause of death is shown; the key only supplies its
    // text.
    if (s->KilledBySprite.empty()) {
        GOKilledByArea->SetActive(false);
    } else {
        ImgKilledBy->SetSprite(s->KilledBySprite);
        // Follows the new sprite, so the size comes from that picture and replaces the 80 by 80
        // the box was built with.
        ImgKilledBy->SetNativeSize();
        GOKilledByArea->SetActive(true);
        if (!s->KilledByKey.empty()) TxtKilledBy->text = Tr(s->KilledByKey);
    }
}

void UIPanelGameOver::ShowCardDeck() {
    // The ended run's deck in the card list.
    UICardListDispV3* list = CanvasCardListDisp();
    GamePlayCtrl* gpc = GamePlayCtrl::Existing();
    // The run is over by now, so the deck comes from the last played session, as the figures in
    // DispResult do.
    GameSessionData* s = gpc ? gpc->GetLastPlaySessData() : nullptr;
    if (!list) return;
    list->gameObject()->SetActive(true);
    if (list->TxtTitle) list->TxtTitle->text = eng::Localization::Translate("ui_cardDeck");
    if (list->TxtTipsForToDrawCardList) list->TxtTipsForToDrawCardList->gameObject()->SetActive(false);
    // Passes null when there is no ended run or it has no card backpack; the list is still opened
    // in that case.
    list->FillCards(s && s->CardBackpack ? &s->CardBackpack->AllCards() : nullptr, false);
}

void UIPanelGameOver::RestartGame() {
    // Closes this panel before the next one opens. The second step finds the canvas on its own and
    // needs nothing from the closed panel.
    ClosePanel();
    DoRestartGame();
}

void UIPanelGameOver::DoRestartGame() {
    // Starts no run itself; it only leads to the character choice.
    if (auto* canvas = UIGameCanvas::Existing()) canvas->OpenPanelByGOName("UIPanelChooseCharactor");
}

void UIPanelGameOver::ReturnToMainPanel() {
    ClosePanel();
    DoReturnToMainPanel();
}

void UIPanelGameOver::DoReturnToMainPanel() {
    if (auto* canvas = UIGameCanvas::Existing()) canvas->OpenPanelByGOName("UIPanelCover");
}

void UIPanelGameOver::RegisterComponent() {
    // Registers the panel under the name that data uses for it, with a reader that fills its
    // fields from JSON.
    eng::ComponentRegistry::Register<UIPanelGameOver>(
        "UIPanelGameOver",
        [](UIPanelGameOver& p, const nlohmann::json& j) { ReadPanelFields(p, j, "UIPanelGameOver"); });
}
