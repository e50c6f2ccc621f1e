/*
 * Turns the record of the last failed run into a small reward: money, artifact fragments, soul
 * orbs, an item, an artifact or cards to pick from. DecideResult makes the random draws while the
 * node data is generated, and the outcome stays in legacyResult. Entering the node just hands that
 * stored value to the picker, and the save and load pair carries it over an interruption, so
 * neither step rolls again. A missing profile, a missing save key or a chapter below 1 ends in the
 * empty result.
 */
#include "game/run/PMN_Legacy.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "game/artifacts_items/LegendArtifactProducer.h"
#include "game/cards/CardPoolV3.h"
#include "game/cards/CardV3Define.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RandomUtil.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/persistence/GameProfileData.h"
#include "game/run/PathMapRunAccess.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/UILegacyPicker.h"

using LegacyResult = PMN_Legacy::LegacyResult;
// A field added to LegacyResult has to be listed here too, or it would be lost between saving and
// loading the node.
CG_RECORD(LegacyResult, MoneyToGet, LAFragToGet, SoulOrbsToGet, ItemToGet, LAToGet, CardsToChoose)

namespace {
// Two cards of the run's unfiltered pool.
std::vector<std::string> TwoCards() {
    // May return fewer than two keys: null options are skipped, and no options at all gives an
    // empty list.
    std::vector<std::string> keys;
    auto pool = CardPoolV3::GenPrizePool(nullptr);
    auto options = CardPoolV3::GetPickOptions(pool ? &*pool : nullptr, 2);
    if (options)
        for (const auto& c : *options)
            if (c) keys.push_back(c->Base.LocNameKey);
    return keys;
}

std::string AnItem(const GameProfileData::LegacyThings& last) {
    return last.ItemKeys.empty() ? std::string() : RandomUtil::RandomOneFromList(last.ItemKeys);
}

void Log(const char* line) { eng::Log::Info(line); }
}  // namespace

// The order of the rows is their priority. A row that applies returns at once, while a row whose
// chance roll fails falls through to the ones below it.
LegacyResult PMN_Legacy::DecideResult(const GameProfileData::LegacyThings& last) {
    LegacyResult r;
    const int cards = static_cast<int>(last.CardsKeys.size());
    const int items = static_cast<int>(last.ItemKeys.size());
    const int artifacts = static_cast<int>(last.LAKeys.size());
    const int chap = last.DeadAtChapNo;
    if (chap <= 0) return r;
    if (chap == 1) {
        // Money is tested before the deck: 150 money with 16 cards gives 25 to 35 money, while 149
        // with the same deck gives 1 or 2 soul orbs.
        if (last.Money >= 150) {
            Log("[遗产] 150金以上");
            r.MoneyToGet = RandomUtil::RangeInclude(25, 35);
        } else if (cards >= 16) {
            Log("[遗产] 牌量达标，捡魂球补偿");
            r.SoulOrbsToGet = RandomUtil::RangeInclude(1, 2);
        } else {
            Log("[遗产] 牌量不达标，随便意思意思");
            r.MoneyToGet = RandomUtil::RangeInclude(15, 25);
        }
        return r;
    }
    if (chap == 2) {
        if (last.Money >= 300) {
            Log("[遗产] 300金以上");
            r.MoneyToGet = RandomUtil::RangeInclude(50, 70);
            return r;
        }
        if (cards >= 16) {
            Log("[遗产] 牌量达标，运气好就抽牌吧");
            // A failed roll (40 in 100) does not return, so a deck of 16 cards with 3 items can
            // still end in the item row below.
            if (RandomUtil::RandomPercent(60)) {
                r.CardsToChoose = TwoCards();
                return r;
            }
        }
        if (items >= 3) {
            Log("[遗产] 不抽牌但道具够，获得道具");
            r.ItemToGet = AnItem(last);
            // The item comes with one extra, and artifacts are asked first: 6 artifacts and 100
            // money give fragments, 5 artifacts and 100 money give 2 soul orbs, 5 artifacts and
            // 200 money give 20 to 30 money.
            if (artifacts >= 6)
                r.LAFragToGet = RandomUtil::RangeInclude(2, 3);
            else if (last.Money < 150)
                r.SoulOrbsToGet = 2;
            else
                r.MoneyToGet = RandomUtil::RangeInclude(20, 30);
            return r;
        }
        if (last.Money < 150) {
            Log("[遗产] 啥都没有的感觉，干脆获得一些魂球");
            r.SoulOrbsToGet = RandomUtil::RangeInclude(2, 3);
        } else {
            Log("[遗产] 钱剩的不多，道具也不多，不走运，获得一些钱");
            r.MoneyToGet = RandomUtil::RangeInclude(40, 50);
        }
        return r;
    }
    // Chapter 3 and anything above it share the rows from here on.
    if (last.Money >= 360) {
        Log("[遗产] 360金以上，多一些钱");
        r.MoneyToGet = RandomUtil::RangeInclude(75, 90);
        return r;
    }
    // The roll is made only with 11 or more artifacts; below that the short circuit leaves the
    // random source untouched.
    if (artifacts >= 11 && RandomUtil::RandomPercent(20)) {
        Log("[遗产] 大量秘宝，概率拿取一个秘宝哦");
        const auto las = LegendArtifactProducer::ProduceFroLAFrag(1, nullptr);
        // With nothing left to produce there is no element to pick from, so the reward becomes
        // exactly 100 money, as the amount was still 0.
        if (las.empty()) {
            Log("[遗产] 秘宝全都不可捡！！");
            r.MoneyToGet += 100;
        } else {
            r.LAToGet = RandomUtil::RandomOneFromList(las)->Key;
        }
        return r;
    }
    if (cards >= 20) {
        Log("[遗产] 牌量达标，大概率抽牌吧");
        // Unlike in chapter 2, the cards come with an extra: 1 soul orb below 180 money, otherwise
        // 20 to 40 money.
        if (RandomUtil::RandomPercent(70)) {
            r.CardsToChoose = TwoCards();
            if (last.Money < 180)
                r.SoulOrbsToGet = 1;
            else
                r.MoneyToGet = RandomUtil::RangeInclude(20, 40);
            return r;
        }
    }
    if (items >= 3) {
        Log("[遗产] 道具还是可以得一下的");
        r.ItemToGet = AnItem(last);
        if (last.Money < 180)
            r.SoulOrbsToGet = 3;
        else
            r.MoneyToGet = RandomUtil::RangeInclude(50, 70);
        return r;
    }
    if (last.Money < 180) {
        Log("[遗产] 获得一些魂球算了");
        r.SoulOrbsToGet = 4;
    } else {
        Log("[遗产] 道具也得不到，运气太差，获得一些钱");
        r.MoneyToGet = RandomUtil::RangeInclude(60, 70);
    }
    return r;
}

void PMN_Legacy::GenNodeData() {
    GameProfileData* profile = PathMapRun::Profile();
    legacyResult = profile ? DecideResult(profile->GetLastPlayLegacy()) : LegacyResult{};
}

void PMN_Legacy::EnterNodeDo() {
    PathMapV3NodeData::EnterNodeDo();
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    UILegacyPicker* picker = canvas ? canvas->LegacyPicker.Get() : nullptr;
    if (!picker) {
        eng::Log::Error("legacy node: no legacy picker on the canvas; the node ends");
        LeaveNodeDo();
        return;
    }
    canvas->OpenPanelByGOName("UILegacyPicker");
    // The picker is opened directly if opening by name left it inactive, and it is filled only
    // after that.
    if (!picker->gameObject()->activeSelf()) picker->OpenPanel();
    picker->GenPickers(legacyResult);
}

void PMN_Legacy::SaveInterruptThings() {
    PathMapV3NodeData::SaveInterruptThings();
    GameInterruptSaveLoad::Save(GetISaveKeyPrefix() + "legacyResult", legacyResult);
}

void PMN_Legacy::LoadInterruptThings() {
    PathMapV3NodeData::LoadInterruptThings();
    // A save without the key (or with a negative amount) reads as nothing left behind.
    LegacyResult missing;
    // DecideResult never gives a negative amount, so -1 in the default marks a missing key and
    // cannot be mistaken for a real empty result.
    missing.MoneyToGet = -1;
    legacyResult = GameInterruptSaveLoad::Load(GetISaveKeyPrefix() + "legacyResult", missing);
    // One negative amount discards the whole record, including its item, artifact and cards.
    if (legacyResult.MoneyToGet < 0 || legacyResult.LAFragToGet < 0 || legacyResult.SoulOrbsToGet < 0) {
        eng::Log::Warning("legacy node " + GetISaveKeyPrefix() + ": no usable saved result; it gives nothing");
        legacyResult = LegacyResult{};
    }
}

void PMN_Legacy::Register() { ObjectMaker::Register<PathMapV3NodeData, PMN_Legacy>("PMN_Legacy"); }
