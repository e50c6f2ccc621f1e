/*
 * Binds the tree's nodes to their talent records, works out which are locked, and sells levels for
 * soul orbs. Opening the panel runs LoadNodes and then RefreshAll, which works on the nodes
 * LoadNodes collected. A purchase goes from Buy to DoBuy, which writes level and cost to the
 * profile; the redraw hangs on the SoulOrbsAmtChanged event. The profile holds the lasting levels,
 * and CurrLevel on a record is a copy that RefreshAllNodes overwrites.
 */
#include "game/ui_run/UIPanelSoulOrbsShop.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "game/core/EventManager.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameSoundFXLib.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/persistence/GameProfileData.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/UIDialogCtrl.h"
#include "game/ui_run/UITalentUpgradeDetail.h"

namespace {
GameProfileData* Profile() { return GameCtrlQueries::Get().Profile(); }
void PlaySound(const char* path) {
    if (auto* lib = GameSoundFXLib::Existing()) lib->FetchAudioSource(path, true, true, true);
}
}  // namespace

// A linear search, because the list keeps hierarchy order instead of being keyed; null when no
// node has the key.
TalentTreeNode* UIPanelSoulOrbsShop::FindNode(const std::string& key) const {
    for (const auto& [k, node] : fullNodeDict)
        if (k == key) return node.Get();
    return nullptr;
}

void UIPanelSoulOrbsShop::LoadNodes() {
    rootNodeDict.clear();
    fullNodeDict.clear();
    if (eng::GameObject* parent = NodesParent.Get())
        for (TalentTreeNode* node : parent->GetComponentsInChildren<TalentTreeNode>()) {
            // Of two nodes with the same key the first in the hierarchy wins; the later one is
            // never bound or refreshed.
            if (FindNode(node->TalentKey)) continue;
            // The panel loads again on each opening, so links left from the last time would
            // double.
            node->LinkNextNodes.clear();
            fullNodeDict.emplace_back(node->TalentKey, node);
            // Each node starts as a root and loses that place once a record links to it. With A
            // linking to B and B to C, the erase below leaves only A.
            rootNodeDict[node->TalentKey] = node;
        }
    const std::shared_ptr<UpgradeListDefConfSO> conf = GameAPPGlobal::Conf_Talent;
    if (!conf) return;
    for (UpgradeItem& item : conf->UpgradeItems) {
        TalentTreeNode* node = FindNode(item.NameKey);
        if (!node) continue;
        // This pointer shares ownership of the whole config while pointing at one record inside
        // it, so the record lives as long as a node holds it. No copy is made: a level set through
        // the node changes the config's own record.
        node->dataInfo = std::shared_ptr<UpgradeItem>(conf, &item);
        for (const std::string& k : item.LinkNextKeys)
            if (TalentTreeNode* next = FindNode(k)) {
                node->LinkNextNodes.emplace_back(next);
                rootNodeDict.erase(k);
            }
    }
    for (const auto& [k, node] : fullNodeDict)
        if (node && !node->dataInfo && warnedNoRecord.insert(k).second)
            eng::Log::Warning("UIPanelSoulOrbsShop: the tree node \"" + k + "\" has no talent record; it shows nothing");
}

void UIPanelSoulOrbsShop::GoNext() {
    if (auto* canvas = UIGameCanvas::Existing()) canvas->OpenPanelByGOName("UIPanelChooseCharactor");
}

void UIPanelSoulOrbsShop::BackToCoverPanel() {
    if (auto* canvas = UIGameCanvas::Existing()) canvas->OpenPanelByGOName("UIPanelCover");
}

// Too few orbs gives an alert and leaves prepareToBuy alone, so the detail box keeps its node.
void UIPanelSoulOrbsShop::Buy(TalentTreeNode* node) {
    GameProfileData* profile = Profile();
    if (!node || !profile) return;
    if (profile->SoulOrbsAmt < node->GetBuyPrice()) {
        if (UIGameCanvas* canvas = UIGameCanvas::Existing(); canvas && canvas->AlertMgr)
            canvas->AlertMgr->ShowAlert(eng::Localization::Translate("alert_notEnoughSoulOrbs"), true, 1.5f, 0.1f, 0.2f);
        return;
    }
    prepareToBuy = node;
    DoBuy();
}

void UIPanelSoulOrbsShop::DoBuy() {
    TalentTreeNode* node = prepareToBuy.Get();
    GameProfileData* profile = Profile();
    UpgradeItem* item = node ? node->DataInfo() : nullptr;
    if (!item || !profile) return;
    // Taken before the level goes up, so the amount charged is the amount checked.
    const int cost = node->GetBuyPrice();
    if (profile->SoulOrbsAmt < cost || item->HasLevelMax()) return;
    ++item->CurrLevel;
    // The level is saved before the orbs are taken, because RefreshAllNodes reads levels back from
    // the profile: a refresh set off by the orb change must already find the new one.
    profile->SaveTalent(item->NameKey, item->CurrLevel);
    profile->CostSoulOrbs(cost);
    PlaySound("UI/TalentUp");
}

void UIPanelSoulOrbsShop::RefreshOrbsAmt() {
    const GameProfileData* profile = Profile();
    if (TxtSoulOrbsAmt) TxtSoulOrbsAmt->text = std::to_string(profile ? profile->SoulOrbsAmt : 0);
}

// A node is open if it is a root or if a node linking to it has at least level 1. With A at 1 and
// B and C at 0 in the chain A, B, C, A and B are open and C stays locked.
void UIPanelSoulOrbsShop::RefreshAllNodes() {
    const GameProfileData* profile = Profile();
    for (const auto& [k, node] : fullNodeDict)
        if (node) node->SetLocked(true);
    // Every lock is settled before any node draws, so the hierarchy's order never shows a
    // node locked that a later node's talent opens.
    for (const auto& [k, node] : fullNodeDict) {
        if (!node) continue;
        if (UpgradeItem* item = node->DataInfo()) {
            item->CurrLevel = profile ? profile->GetTalentLevel(item->NameKey) : 0;
            if (item->CurrLevel > 0)
                for (const auto& next : node->LinkNextNodes)
                    if (next) next->SetLocked(false);
        }
        if (rootNodeDict.count(k)) node->SetLocked(false);
    }
    for (const auto& [k, node] : fullNodeDict)
        if (node) node->RefreshDisp();
}

// Sums the levels held and the levels possible over nodes that have a record. 5 of 12 shows the 5
// in the second colour, and 12 of 12 switches to the first.
void UIPanelSoulOrbsShop::RefreshUpgradeProgress() {
    int total = 0, max = 0;
    for (const auto& [k, node] : fullNodeDict)
        if (const UpgradeItem* item = node ? node->DataInfo() : nullptr) {
            total += item->CurrLevel;
            max += item->GetMaxLevelCanUpgrade();
        }
    if (!TxtUpgradeProgress) return;
    const char* colour = total >= max ? "<color=#B4D083FF>" : "<color=#E03C28FF>";
    TxtUpgradeProgress->text = eng::Localization::Translate("ui_talentUnlockProgress") + "\n" + colour +
                               std::to_string(total) + "</color>/" + std::to_string(max);
}

void UIPanelSoulOrbsShop::RefreshAll() {
    // The nodes go before the progress, which adds up the CurrLevel values that RefreshAllNodes
    // has just read from the profile.
    RefreshOrbsAmt();
    RefreshAllNodes();
    RefreshUpgradeProgress();
    if (TalentUpgradeDetail && TalentUpgradeDetail->gameObject()->activeSelf())
        TalentUpgradeDetail->ShowDetail(prepareToBuy.Get());
}

void UIPanelSoulOrbsShop::RefreshCurrDetailHover() {
    TalentTreeNode* curr = TalentUpgradeDetail ? TalentUpgradeDetail->CurrNode() : nullptr;
    // With no current node nothing matches, so each hover mark goes off.
    for (const auto& [k, node] : fullNodeDict)
        if (node && node->GOHover) node->GOHover->SetActive(node.Get() == curr);
}

void UIPanelSoulOrbsShop::Awake() {
    UIPanel::Awake();
    EventManager::StartListening("SoulOrbsAmtChanged", this, &UIPanelSoulOrbsShop::RefreshAll);
}

void UIPanelSoulOrbsShop::OnEnable() {
    UIPanel::OnEnable();
    LoadNodes();
    if (UITalentUpgradeDetail* detail = TalentUpgradeDetail.Get()) {
        detail->ShowDetail(nullptr);
        if (detail->DispArea) detail->DispArea->SetActive(false);
    }
    RefreshAll();
    GameProfileData* profile = Profile();
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    if (profile && !profile->IsThisStoryPlayed("SoulOrbShopFirst") && canvas && canvas->DialogCtrl) {
        // The opening line is read over the tree: until it ends its input area takes the taps,
        // so Back can't leave it playing over the title.
        canvas->DialogCtrl->gameObject()->SetAsLastSibling();
        canvas->DialogCtrl->StartDialogueBunch("SoulOrbShopFirst", [] {
            // The story is marked as played only from this callback, so an opening line that never
            // reaches it is offered again next time. The profile is looked up afresh here, since
            // the callback runs later.
            if (GameProfileData* p = Profile()) p->SaveStoryPlayed("SoulOrbShopFirst");
        });
    }
    if (TxtDebugTip) TxtDebugTip->gameObject()->SetActive(false);
}

void UIPanelSoulOrbsShop::OnDisable() {
    UIPanel::OnDisable();
    PlaySound("UI/Click/Base");
}
