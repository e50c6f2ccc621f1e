/*
 * Runs the blacksmith's panel, where the player pays for card upgrades at a price that depends on
 * how many this visit has already had. OnEnable takes that count from the map node, and
 * RefreshDisp derives price, colour and button state from it. An upgrade goes through a random
 * draw when the chaos option is in use and through the card picker otherwise; both end in
 * OnUpgradeOK, which charges, counts and saves. GetNextChatKey decides which talk is on offer, and
 * with it whether the chat button shows.
 */
#include "game/ui_run/UIPanelBlacksmith.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Localization.h"
#include "engine/ui/Widgets.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3Define.h"
#include "game/core/BGMMgr.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/RandomUtil.h"
#include "game/core/RoundUtil.h"
#include "game/run/ChaosDefinesSO.h"
#include "game/run/DialogBunchConfSO.h"
#include "game/run/GameSessionData.h"
#include "game/run/PMN_PlainNodeKinds.h"
#include "game/run/PathMapRunAccess.h"
#include "game/ui_kit/Buttons.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/UICardV3UpgradeScreens.h"
#include "game/ui_run/UIOnPathMap.h"
#include "game/ui_run/UIShopPanelV3.h"

namespace {
// While this option is in use, cards are drawn at random instead of picked, and the price step
// grows by half.
constexpr const char* kChaosRnd = "chaos_witchUpCardRnd2";

GameSessionData* Sess() { return PathMapRun::Session(); }
UIGameCanvas* Canvas() { return UIGameCanvas::Existing(); }
std::string Tr(const std::string& key) { return eng::Localization::Translate(key); }

// Null without a session, a run or the option itself, so callers also use it as a yes or no.
const ChaosOption* RndChaos() {
    GameSessionData* s = Sess();
    return s && PathMapRun::Run() ? s->GetUsingChaos(kChaosRnd) : nullptr;
}

void ShowPathMapHud(bool on) {
    UIGameCanvas* canvas = Canvas();
    if (canvas && canvas->OnPathMap) canvas->OnPathMap->gameObject()->SetActive(on);
}
}  // namespace

void UIPanelBlacksmith::Awake() { TakeOrgPriceColor(); }

void UIPanelBlacksmith::TakeOrgPriceColor() {
    // Taken once only: RefreshDisp recolours the label, so a later reading could store the refusal
    // colour as the original.
    if (orgPriceColorTaken || !TxtPrice) return;
    orgPriceColor = TxtPrice->color;
    orgPriceColorTaken = true;
}

// For example, base 50, step 25 and two upgrades give 100. With the chaos option the step gains 12
// (12.5 rounded half to even), so 50 + 37 * 2 = 124; a premium of 20 then makes 148.8, rounded to
// 149.
int UIPanelBlacksmith::GetPrice() const {
    const int premium = PathMapRun::LadderSum("dfv2_item_shopPremium");
    int delta = PriceDelta;
    if (RndChaos()) delta += RoundUtil::HalfToEven(static_cast<double>(PriceDelta) * 0.5);
    const int price = PriceBase + delta * HasUpgradeCnt;
    if (premium == 0) return price;
    const float v = static_cast<float>(premium + 100) * static_cast<float>(price) / 100.0f;
    return RoundUtil::HalfToEven(static_cast<double>(v));
}

bool UIPanelBlacksmith::CanBuy() const {
    GameSessionData* s = Sess();
    // Without a session nothing can be bought, not even at price 0.
    return s && s->Money >= GetPrice();
}

void UIPanelBlacksmith::RefreshDisp() {
    TakeOrgPriceColor();
    GameSessionData* s = Sess();
    if (TxtPlayerMoney) TxtPlayerMoney->text = std::to_string(s ? s->Money : 0);
    const int price = GetPrice();
    if (TxtPrice) {
        TxtPrice->text = price == 0 ? Tr("ui_free") : std::to_string(price);
        TxtPrice->color = CanBuy() ? orgPriceColor : ColorCanNotBuy;
    }
    if (TxtUpgrades) TxtUpgrades->text = Tr(RndChaos() ? "ui_title_upgrade2CardsRnd" : "ui_title_upgradeACard");
    ShowAsRefused(gameObject()->Find("BtnUpgrade"), !CanBuy());
}

void UIPanelBlacksmith::OnEnable() {
    UIPanel::OnEnable();
    PMN_Blacksmith* node = ShopUI::CurrNodeAs<PMN_Blacksmith>();
    // Kept so that OnDisable ends the visit of the node that opened the panel, even if the current
    // node has changed by then.
    openedBy = node;
    // A continued visit keeps the price its upgrades raised.
    HasUpgradeCnt = node ? node->upgradesInOpenVisit : 0;
    RefreshDisp();
    RefreshChatBtn();
    if (BGMMgr* bgm = BGMMgr::Existing()) bgm->FadeVolumn(0.7f, 0.15f, 1.5f, 0.3f);
    ShopUI::PlaySound("NPC/Blacksmith/Enter");
    ShowPathMapHud(false);
}

void UIPanelBlacksmith::OnDisable() {
    UIPanel::OnDisable();
    ShopUI::EndVisitOf(openedBy);
    ShowPathMapHud(true);
}

void UIPanelBlacksmith::Update() { ShopUI::HoldMapStill(); }

void UIPanelBlacksmith::CheckAndOpenUpgradePanel() {
    if (!CanBuy()) {
        ShopUI::Alert("alert_notEnoughMoney");
        return;
    }
    UIGameCanvas* canvas = Canvas();
    if (const ChaosOption* chaos = RndChaos()) {
        GameSessionData* s = Sess();
        const auto cards = s && s->CardBackpack ? s->CardBackpack->GetAllUpgradableCards()
                                                : std::vector<std::shared_ptr<CardV3Define>>{};
        // Leaves before anything is charged when no card can be upgraded.
        if (cards.empty()) return;
        // Below 1 draws one card.
        const auto drawn = RandomUtil::PickNFromList(std::max(chaos->IntVal1, 1), cards);
        if (canvas && canvas->CardV3UpgradeAnimCtrl) canvas->CardV3UpgradeAnimCtrl->ShowCardsUpgradeAnim(&drawn, nullptr);
        // Runs after the animation call, so that call is handed the cards before their upgrade.
        for (const auto& c : drawn) c->RunUpgrade();
        return OnUpgradeOK();
    }
    if (!canvas || !canvas->CardV3Upgrade) return;
    eng::Ref<UIPanelBlacksmith> self(this);
    // Nothing is charged here; payment waits until the picker calls back.
    canvas->CardV3Upgrade->ShowCards(
        [self] {
            if (self) self->OnUpgradeOK();
        },
        nullptr);
}

void UIPanelBlacksmith::OnUpgradeOK() {
    // Charged before the count goes up, because GetPrice depends on it: the other way round the
    // player would pay the next upgrade's price.
    if (GameSessionData* s = Sess()) s->CostMoney(GetPrice());
    ++HasUpgradeCnt;
    // The node must have the new count before the visit is saved below, so that a continued visit
    // resumes at the raised price.
    if (PMN_Blacksmith* node = ShopUI::CurrNodeAs<PMN_Blacksmith>()) node->upgradesInOpenVisit = HasUpgradeCnt;
    RefreshDisp();
    ShopUI::SaveVisitChange();
}

void UIPanelBlacksmith::OpenBackpack() {
    if (UIGameCanvas* canvas = Canvas()) canvas->OpenBackpack();
}

void UIPanelBlacksmith::CheckAndLeave() {
    // The question is only for a visit without an upgrade; upgrades from before a continued visit
    // count too.
    if (HasUpgradeCnt > 0) return ClosePanel();
    eng::Ref<UIPanelBlacksmith> self(this);
    ShopUI::Confirm(Tr("ui_confirmLeavewithoutUp"), [self] {
        if (self) self->ClosePanel();
    });
}

std::string UIPanelBlacksmith::GetNextChatKey() const {
    GameProfileData* profile = PathMapRun::Profile();
    if (!profile) return {};
    const int n = profile->GetChatStoryIdx(chatIdxSaveKey);
    // The first talk is offered at once, with neither the waiting time nor the check for a
    // definition.
    if (n == 0) return keyBase + "1";
    const DialogBunchConfSO* conf = GameAPPGlobal::Conf_DialogBunch.get();
    const int chapter = PathMapRun::Run() ? PathMapRun::Chapter() : 0;
    // From chapter 2 on, a chapter's own talk goes before the numbered ones and skips the waiting
    // time, until it has been played.
    if (chapter > 1) {
        const std::string k = keyBase + "Chap" + std::to_string(chapter) + "_d1";
        if (!profile->IsThisStoryPlayed(k) && conf && conf->IsThisBunchDefValid(k)) return k;
    }
    GameSessionData* s = Sess();
    GamePlayCtrl* game = PathMapRun::Game();
    const float since = eng::Time::unscaledTime() - (s ? s->LastDialogPlayAt : 0.0f);
    // Numbered talks wait for the interval since the last dialogue, 720 seconds when there is no
    // game controller to ask.
    if (since < static_cast<float>(game ? game->ChatIntervalSec : 720)) return {};
    eng::Log::Info("chat interval = " + std::to_string(since));
    // After three numbered talks this asks for number 4; if it is not defined there is no talk to
    // offer.
    const std::string key = keyBase + std::to_string(n + 1);
    return conf && conf->IsThisBunchDefValid(key) ? key : std::string();
}

void UIPanelBlacksmith::RefreshChatBtn() {
    if (GOChatBtn) GOChatBtn->SetActive(!GetNextChatKey().empty());
}

void UIPanelBlacksmith::Chat() {
    const std::string key = GetNextChatKey();
    if (key.empty()) return;
    if (GOChatBtn) GOChatBtn->SetActive(false);
    eng::Ref<eng::GameObject> btn(GOChatBtn.Get());
    // Copied out so that the callback does not need the panel, which may be gone when the dialogue
    // ends.
    const GameProfileData::ESaveKeys idxKey = chatIdxSaveKey;
    PathMapRun::StartDialogueBunch(key, [key, btn, idxKey] {
        if (GameProfileData* profile = PathMapRun::Profile()) {
            profile->SaveStoryPlayed(key);
            // Chapter talks do not advance the numbered series. They are recognised by "Chap" in
            // the key, so keyBase must not contain it.
            if (key.find("Chap") == std::string::npos) profile->AddChatStoryIdx(idxKey);
        }
        if (btn) btn->SetActive(false);
    });
}
