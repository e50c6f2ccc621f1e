/*
 * Ends a held item's stay once its effect has run, and implements the charm that revives the
 * player. SaveThePlayerOfRun finds the charm and calls its RunEffect, which heals and then lets
 * the base version take the item away. That removal can destroy the running handler, so shared
 * pointers are held across it.
 */
#include "game/artifacts_items/LogicEffectItemHold.h"

#include <charconv>
#include <memory>

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/combatants/Player.h"
#include "game/combatants/FightItemBar.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RoundUtil.h"
#include "game/fight/StageCtrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/map/OFTCanBeHit.h"
#include "game/map/OnBodyDispEffMgr.h"

void LogicEffectItemHold::RunEffect() {
    ItemsV3Define* item = ItemDefine;
    if (!item) return;
    ItemV3Backpack* backpack = ItemV3Backpack::OfRun();
    // The slot may hold the last reference to the item, and so to this handler.
    std::shared_ptr<ItemsV3Define> keep = backpack ? backpack->FindSlotHolding(item) : nullptr;
    // The fight screen's item bar (UIItemV3UsageCtrl::RemoveTheItem) drops the widget of this
    // very item, frees its slot and hides the item tip.
    FightItemBar::Get().RemoveItem(*item);
    // Freed here too: without an item bar the charm would otherwise stay and save every death.
    if (backpack) backpack->RemoveItem(item);
}

void LEIH_Resurrection::ParseParamsStr(const std::string& paramsStr) {
    const auto first = paramsStr.find_first_not_of(" \t");
    const auto last = paramsStr.find_last_not_of(" \t");
    const std::string text = first == std::string::npos ? "" : paramsStr.substr(first, last - first + 1);
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes a minus sign but neither a plus sign nor leading blanks, hence the
    // trimming. Comparing ptr with end turns down text such as "35%", and a number too large for
    // int fails through ec.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        eng::Log::Warning("LEIH_Resurrection: parameter \"" + paramsStr + "\" is no integer, the charm restores " +
                          std::to_string(RegenPercent) + " percent");
        return;
    }
    RegenPercent = value;
}

void LEIH_Resurrection::RunEffect() {
    StageCtrl* stage = StageCtrl::Current();
    if (auto* player = stage ? dynamic_cast<Player*>(stage->PlayerRuntime.Get()) : nullptr) {
        if (player->BodyDispEffMgr) player->BodyDispEffMgr->CreateDispEffect("Resurrection", EBodyPos::Body);
        MapFeedbackHooks::TextTip(eng::Localization::Translate("stage_resurrection"), player->transform().position(),
                                  eng::Color::White());
        // Cleared so that the share healed below does not add to HP that was left.
        player->HPCurr = 0;
        const float rate = static_cast<float>(RegenPercent) / 100.0f;
        // With a maximum of 70 and 35 percent, 24.5 rounds to the even 24.
        player->RegenerateHP(RoundUtil::HalfToEven(rate * static_cast<float>(player->GetHPMax())));
    }
    // Comes last because it may free this handler. It also runs without a fight or player, so the
    // item is used up even when nobody was healed.
    LogicEffectItemHold::RunEffect();
}

bool LEIH_Resurrection::SaveThePlayerOfRun() {
    ItemV3Backpack* backpack = ItemV3Backpack::OfRun();
    auto charm = backpack ? backpack->GetItemByKey(kItemKey) : nullptr;
    // Keeps the handler alive while RunEffect frees the item that owns it.
    std::shared_ptr<LogicEffectItemHold> handler = charm ? charm->RT_LEIH.Shared() : nullptr;
    if (!handler) return false;
    handler->RunEffect();
    return true;
}

void RegisterItemTables() { ObjectMaker::Register<LogicEffectItemHold, LEIH_Resurrection>("LEIH_Resurrection"); }
