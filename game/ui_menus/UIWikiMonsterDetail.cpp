/*
 * Fills and builds the compendium pane for one monster. ShowContent picks the cover or the content
 * for an entry; for a met monster it calls GetDetailInfo, which gathers template, card and
 * statistics data into a plain record, and hands that to ShowDetail, which writes it into the
 * widgets and copies one row per action. The rows point into the pane's own showing_ record, so
 * that record must outlive them. BuildWikiMonsterDetail has to run first, since it makes the
 * widgets and the hidden templates that the rows and tips are copied from.
 */
#include "game/ui_menus/UIWikiMonsterDetail.h"

#include <algorithm>
#include <set>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/PoolFactory.h"
#include "game/core/Simple2DAnimator.h"
#include "game/core/SimpleGlobal2DAnimator.h"
#include "game/map/TemplateProtoCache.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/ui_fight/cards/UIPlayerCardV3Faces.h"
#include "game/ui_fight/panel/ActorHUDCtrl.h"
#include "game/ui_fight/panel/HSLists.h"
#include "game/ui_fight/panel/UIEnemyDetail.h"
#include "game/ui_kit/LooksAsset.h"
#include "game/ui_kit/UIMenuLooks.h"
#include "game/ui_menus/UIGameWiki.h"
#include "game/ui_menus/UILibMonsters.h"

// In-code defaults for the pane's colours and measures. The row measures depend on each other:
// RowSize.x 660 less AreaWidth 110, HSListWidth 90 and 32 of gaps leaves 428 for the effect text,
// so a wider side column means a narrower text.
struct UIWikiMonsterDetailLooks {
    eng::Color PadColor = UIPalette::Get().Panel;
    eng::Color RowColor{0.12f, 0.13f, 0.17f, 1};
    eng::Color TipColor{0.09f, 0.1f, 0.13f, 1};
    eng::Color TypeColor{0.95f, 0.6f, 0.25f, 1};
    eng::Color LabelColor{0.7f, 0.72f, 0.78f, 1};
    float FontSize = 22;
    eng::Vec2 PictureSize{150, 150};
    eng::Vec2 RowSize{660, 96};
    float AreaWidth = 110;
    float HSListWidth = 90;
    eng::Vec2 TipSize{660, 78};
    // Two icons of 36 with the grid's gap of 4 take 76 and fit the HSListWidth of 90; a third in
    // the same line would need 116.
    eng::Vec2 HSIconSize{36, 36};
};
CG_RECORD_READ(UIWikiMonsterDetailLooks, PadColor, RowColor, TipColor, TypeColor, LabelColor, FontSize, PictureSize,
               RowSize, AreaWidth, HSListWidth, TipSize, HSIconSize)

namespace {
using namespace MenuWidgets;
constexpr const char* kEnemyDir = "Prefabs/Enemies/";
constexpr const char* kStateDir = "Sprites/BuffDebuff/";
constexpr const char* kActAreaDir = "Prefabs/UI/ActArea/";
constexpr const char* kHeadDir = "Sprites/UI/MonsterHeadIcons/";
// Used for two exceptions in GetDetailInfo: the rampage forms load this monster's cards too, and
// its own wait card is left off the list.
constexpr const char* kDarkMage = "e_boss_darkMage";

const UIWikiMonsterDetailLooks& Looks() { return LooksAsset<UIWikiMonsterDetailLooks>("UIWikiMonsterDetailLooks"); }

std::string T(const std::string& key) { return eng::Localization::Translate(key); }

// Compares the object's own flag, so nothing is switched when the state already fits. A null
// object is accepted, which lets callers pass unset references.
void SetShown(eng::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

// Works on its own copy of the text and returns it unchanged when the mark is absent, so a
// translation without the placeholder still shows. Just the first match is replaced.
std::string ReplaceFirst(std::string s, const std::string& from, const std::string& to) {
    if (size_t at = s.find(from); at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

// Widens the text into the room on its left (toLeft) or on its right.
void Widen(eng::Text* t, float by, bool toLeft) {
    // With a centred pivot, extra width grows half to each side, so a shift by the other half
    // keeps the far edge in place. A text 428 wide widened by 110 to the left becomes 538 wide and
    // moves 55 left; its right edge stays where it was.
    if (!t || by == 0) return;
    auto* rt = eng::RectTransform::Of(t->gameObject());
    rt->sizeDelta.x += by;
    rt->anchoredPosition.x += toLeft ? -by / 2 : by / 2;
}

float WidthOf(eng::GameObject* go) { return go ? eng::RectTransform::Of(go)->sizeDelta.x : 0; }

// The card of the index, or none: a key missing from the index is left out with one line
// instead of stopping the pane.
std::shared_ptr<CardV3Define> IndexCard(const std::string& key) {
    if (!GameAPPGlobal::CardV3Loader || key.empty()) return nullptr;
    try {
        // Only the missing-key exception is handled here; another kind of exception from the
        // loader still reaches the caller.
        return GameAPPGlobal::CardV3Loader->GetCardDefineByKey(key, true);
    } catch (const CardKeyNotFoundError&) {
        eng::Log::Warning("compendium: the related card \"" + key + "\" is not in the card index; left out");
        return nullptr;
    }
}

// The states a card's key always shows, beside its previews.
struct ExtraState {
    const char* Card;
    const char* State;
};
// Matched exactly against the card's LocNameKey, so each variant of a wolf card needs its own
// line. GetDetailInfo appends these before it removes duplicates, so a state the card already
// lists is still shown once.
constexpr ExtraState kExtraStates[] = {
    {"ec_runeGolem_earthquake", "hs_actDebuff_deterrent"},
    {"ec_bossTreeMan_strikeBackBuff", "hs_actBuff_strikeBack"},
    {"ec_mindKiller_mindAttack", "hs_actDebuff_mindAttack"},
    {"ec_wolf_wolfTeammateBuff", "hs_actBuff_anger"},
    {"xec_wolf_wolfTeammateBuff", "hs_actBuff_anger"},
    {"ec_demonwolf_wolfTeammateBuff", "hs_actBuff_anger"},
};

// Holds NameKey values, not template names, and the match is exact, so an "xe_" key needs an entry
// beside its "e_" one. A monster of chapter 2 or 3 that is in neither table is reported as chapter
// 1.
constexpr const char* kChapter2[] = {
    "e_016_lizard", "xe_016_lizard", "e_017_scorpion", "xe_017_scorpion", "e_018_scarab", "xe_018_scarab",
    "e_019_worm", "xe_019_worm", "e_020_ghoul", "xe_020_ghoul", "e_021_mummy", "xe_021_mummy", "e_026_fireSkull",
    "e_027_desertEagle", "e_028_tremorg", "e_029_fireSala", "e_030_fatFly", "e_boss_runeGolem", "e_boss_shaman",
    "e_elite_003_centipede", "e_elite_005_lizardQueen", "e_elite_005_lizardTyrant", "e_servitor_dryZombie"};
constexpr const char* kChapter3[] = {
    "e_022_yeti", "xe_022_yeti", "e_023_iceDemon", "xe_023_iceDemon", "e_024_iceWolf", "e_025_boneDragon",
    "e_031_shadowInSnow", "e_032_frostBug", "xe_032_frostBug", "e_033_icicleMonster", "e_034_iceFrog",
    "xe_034_iceFrog", "e_035_beholder", "xe_035_beholder", "e_036_eggOfFrostBug", "xe_036_eggOfFrostBug",
    "e_037_coldAssistant", "xe_037_coldAssistant", "e_038_tamer", "e_039_iceBull", "e_boss_darkDragonKnight",
    "e_boss_darkKnight", "e_boss_darkMage", "e_boss_darkMageRampageA", "e_boss_darkMageRampageB",
    "e_boss_theDragon", "e_elite_004_griffin", "e_elite_006_mindKiller", "e_servitor_blackShadow",
    "e_servitor_boneDragon", "e_servitor_snowWolf", "e_servitor_xwarrior1", "e_servitor_xwarrior2"};

// The first animation's frames of the template's frame animator, missing ones left out.
std::vector<std::shared_ptr<eng::Sprite>> TemplateFrames(Enemy& e) {
    std::vector<std::shared_ptr<eng::Sprite>> out;
    // The template's own reference comes first, then a search through its children. With neither,
    // the list stays empty, and ShowDetail takes an empty list as the cue to show the head icon.
    SimpleGlobal2DAnimator* anim = e.SAnim.Get();
    if (!anim) anim = e.gameObject()->GetComponentInChildren<SimpleGlobal2DAnimator>(true);
    if (!anim) return out;
    for (const SimpleGlobal2DAnimation& def : anim->AnimDefList) {
        if (def.FrameSprites.empty()) continue;
        // Placeholder sprites are dropped along with null ones, so an animation made of nothing
        // but placeholders also ends in the head icon and not in a blank picture.
        for (const auto& s : anim->AnimDefList.front().FrameSprites)
            if (s && !s->isPlaceholder()) out.push_back(s);
        break;
    }
    return out;
}

UIExtraTipContent* ShowTipUnder(const eng::Ref<UIExtraTipContent>& tmpl, eng::GameObject* parent) {
    return CopyUnder(tmpl, parent);
}

// One key gives all three parts of the tip. For hs_actBuff_anger the icon is
// Sprites/BuffDebuff/hs_actBuff_anger, the title is the translation of the key, and the text is
// the translation of hs_actBuff_anger_desc.
void ShowStateTip(const eng::Ref<UIExtraTipContent>& tmpl, eng::GameObject* parent, const std::string& key) {
    if (UIExtraTipContent* tip = ShowTipUnder(tmpl, parent))
        tip->ShowTip(kStateDir + key, T(key), T(key + "_desc"));
}

// The title comes from the caller because the two uses name the card differently: the monster's
// related card by its index key, an action's related card by the card's LocNameKey.
void ShowCardTip(const eng::Ref<UIExtraTipContent>& tmpl, eng::GameObject* parent, const std::string& title,
                 const CardV3Define& card) {
    if (UIExtraTipContent* tip = ShowTipUnder(tmpl, parent))
        tip->ShowTipWithoutIcon(title, UIPlayerCardV3_FullDisp::GetCardDesc(card), false);
}
}  // namespace

// ---- the action row ----

void UIWikiEnemyActionDetail::Widen(float by, bool toLeft) {
    ::Widen(TxtActionEffDesc.Get(), by, toLeft);
    // Kept as a sum because one row can be widened twice: 110 for a missing area and 90 for an
    // empty icon list make 200.
    widenedBy_ += by;
}

// Fills one row from one action. Widening adds to the text's present width, so this expects a
// fresh copy of the row template, which is what ShowDetail gives it. The icon list is filled
// before the last step, which looks at whether it stayed empty.
void UIWikiEnemyActionDetail::ShowByCardInfo(const UIWikiMonsterActionInfo& info) {
    if (GridTipParent)
        for (auto& c : GridTipParent->children())
            if (!c->IsDestroying()) eng::Destroy(c.get());
    // Cleared at once, because the last step of this method tests whether the list has children
    // and old icons awaiting destruction would still count.
    DestroyChildrenNow(HSListParent.Get());
    // Keeps the address, not a copy. ShowDetail passes elements of showing_.ActionList, so that
    // vector must not be resized or replaced while the row is in use.
    showingAction = &info;
    const CardV3Define* card = info.OrgCardDefine.get();
    if (ImgPlanIcon) {
        const std::string sprite = card ? EnemyPlanHUD::GetPlanSpriteName(*card) : std::string();
        // Without a card, or with a card that has no plan sprite, the path is empty and the icon
        // shows none; the folder is added only to a real name.
        ShowSpriteOrNone(ImgPlanIcon.Get(), sprite.empty() ? "" : "Sprites/EnemyPlan/" + sprite);
    }
    if (TxtName) TxtName->text = T(info.NameKey);

    if (info.AreaTipName.empty()) {
        SetShown(GridTipParent.Get(), false);
        // The text takes over the hidden area's room on its left. The width is read from the
        // rectangle, which hiding does not change.
        Widen(WidthOf(GridTipParent.Get()), true);
    } else {
        SetShown(GridTipParent.Get(), true);
        const std::string path = kActAreaDir + info.AreaTipName;
        eng::GameObject* area = nullptr;
        // The template's existence is checked before the pool is asked, so an unknown area name
        // leaves the box empty and the rest of the row is still filled.
        if (PoolFactory* pool = PoolFactory::Instance(); pool && eng::Templates::Exists(path))
            area = pool->Spawn(path, GridTipParent.Get());
        if (area) {
            area->SetActive(true);
            if (auto* anim = area->GetComponentInChildren<Simple2DAnimator>(true)) anim->UseUpdate = true;
        }
    }

    if (TxtActionEffDesc && card) TxtActionEffDesc->text = PlainOfRichText(UIPlayerCardV3_FullDisp::GetCardDesc(*card));

    if (ImgHSIconTemplate && HSListParent)
        for (const HoldingStatePreview& hs : info.RelBuffDebuffList) {
            const std::string path = kStateDir + hs.KeyName;
            // A state without an icon sprite gets no icon in the row, but ShowDetail still adds
            // its tip below the row, so its name and text are not lost.
            if (!SpriteExists(path)) continue;
            if (eng::Image* img = CopyUnder(ImgHSIconTemplate, HSListParent.Get())) {
                img->SetSprite(path);
                img->SetNativeSize();
            }
        }
    // Looks at the icons really made, not at RelBuffDebuffList, since states without a sprite add
    // none. The text then also takes the 90 on its right; with no area either, it grows from 428
    // to 628 of the row's 660.
    if (HSListParent && HSListParent->children().empty()) Widen(WidthOf(HSListParent.Get()), false);
}

// ---- the pane ----

int UIWikiMonsterDetail::GetChapterNoByMonsterNameKey(const std::string& key) {
    for (const char* k : kChapter2)
        if (key == k) return 2;
    for (const char* k : kChapter3)
        if (key == k) return 3;
    // The fallback covers chapter 1 monsters and also empty or unlisted keys.
    return 1;
}

// Hides cover and content alike, so the pane's background is left alone. The record of the last
// shown monster is kept and Showing() still returns it.
void UIWikiMonsterDetail::HideAll() {
    SetShown(GONotVisible.Get(), false);
    SetShown(GOContent.Get(), false);
}

void UIWikiMonsterDetail::ShowContent(UIMonsterWikiEntry* entry) {
    // A null entry leaves the pane as it is; HideAll is the way to empty it.
    if (!entry) return;
    const UIWikiMonsterEntryInfo& info = entry->Info();
    if (info.IsVisible) {
        SetShown(GONotVisible.Get(), false);
        // The content is switched on before it is filled, so the animation start and the forced
        // layout at the end of ShowDetail work on active objects.
        SetShown(GOContent.Get(), true);
        ShowDetail(GetDetailInfo(info));
    } else {
        SetShown(GONotVisible.Get(), true);
        SetShown(GOContent.Get(), false);
    }
}

// Static and free of widgets: it reads the enemy template, the card loader and the profile's
// statistics and returns a self-contained record. It does have one side effect, which is that the
// enemy's cards get loaded into the shared loader.
UIWikiMonsterDetailInfo UIWikiMonsterDetail::GetDetailInfo(const UIWikiMonsterEntryInfo& info) {
    UIWikiMonsterDetailInfo d;
    d.HeadIconName = info.HeadIconName;
    // An empty template name and a template that fails to load both end in the manual branch
    // below.
    Enemy* e = info.TemplateName.empty() ? nullptr : TemplateProtoCache::Load<Enemy>(kEnemyDir + info.TemplateName);
    if (!e) {
        // A manual entry: its name, text and chapter; the picture is its head icon.
        if (!info.NameKey.empty()) {
            d.NameKey = info.NameKey;
            // With no template there are no boss or elite flags to read, so a manual entry is
            // given the boss type outright. Move points, HP, states and actions keep their empty
            // defaults.
            d.Type = UIWikiMonsterDetailInfo::EType::Boss;
            d.ChapterNo = GetChapterNoByMonsterNameKey(d.NameKey);
            if (GameStatCollectorORV* stat = WikiKnowledge::ProfileStat()) {
                d.KilledPlayer = stat->GetEnemyKillPlayerCount(d.NameKey);
                d.BeKilled = stat->GetEnemyKilledCount(d.NameKey);
            }
        }
        return d;
    }
    d.NameKey = e->NameKey;
    d.AnimSprites = TemplateFrames(*e);
    using EType = UIWikiMonsterDetailInfo::EType;
    // The order decides between flags set together: follower is tested before boss, and boss
    // before elite. An enemy flagged both IsBossFollower and IsBoss becomes a Servant. With no
    // flag set the type stays Normal, for which ShowDetail hides the type line.
    if (e->IsBossFollower)
        d.Type = EType::Servant;
    else if (e->IsBoss)
        d.Type = EType::Boss;
    else if (e->IsEliteFollower)
        d.Type = EType::Servant;
    else if (e->IsElite)
        d.Type = EType::Elite;
    d.MOVP = e->WalkStepPoint;
    d.HPMax = e->HPMax;
    d.ChapterNo = GetChapterNoByMonsterNameKey(d.NameKey);
    // Just the key is taken over; the other fields of the preview stay at their defaults, as the
    // tip needs only the key.
    for (const HoldingStatePreview& t : e->TalentBuffList) d.TalentBuffList.push_back(HoldingStatePreview{t.KeyName});
    // The parameter is read as a card key for these two handlers alone; for another handler it is
    // ignored. This has to be settled before the action loop, which compares each action's related
    // cards with RelCardKey.
    if ((e->DealerOnDestroyMe == "OFTD_GenCardsToDrawPile" || e->DealerOnDestroyMe == "OFTD_BornPopFrostBugsEX") &&
        !e->DealerParamOnDestroyMe.empty())
        d.RelCardKey = e->DealerParamOnDestroyMe;

    CardV3ConfLoader* loader = GameAPPGlobal::CardV3Loader.get();
    if (loader) {
        // The cards must be loaded before the loop below looks them up by key. The two rampage
        // forms also load the set of e_boss_darkMage, so keys from that set can be found for them
        // too.
        loader->LoadCardsOfEnemy(d.NameKey);
        if (d.NameKey == "e_boss_darkMageRampageA" || d.NameKey == "e_boss_darkMageRampageB")
            loader->LoadCardsOfEnemy(kDarkMage);
    }
    std::set<std::string> seen;
    for (const std::string& key : e->CardKeysForAI) {
        // A key repeated in the AI list gives one row, placed where the key first occurs.
        if (!seen.insert(key).second) continue;
        if (d.NameKey == kDarkMage && key == "ec_boss_dm_wait") continue;
        std::shared_ptr<CardV3Define> card = loader ? loader->GetEnemyCardDefineByKey(key) : nullptr;
        // Cards that are not found, or whose options keep them out of the action list, are passed
        // over. With no loader every lookup is null and the list stays empty.
        if (!card || !card->CardUIOptions.ShowInEnemyActList) continue;
        UIWikiMonsterActionInfo a;
        a.OrgCardDefine = card;
        // The override name wins when it is set; otherwise the card's usual name key is used.
        a.NameKey = card->Base.OvLocNameKey.empty() ? card->Base.LocNameKey : card->Base.OvLocNameKey;
        a.AreaTipName = card->CardUIOptions.ActAreaAnimName;
        // A local copy of the card's states, so the extra ones can be appended without touching
        // the shared definition.
        std::vector<HoldingStatePreview> states = card->GetHoldingStates();
        for (const ExtraState& x : kExtraStates)
            if (card->Base.LocNameKey == x.Card) states.push_back(HoldingStatePreview{x.State});
        std::set<std::string> stateKeys;
        for (const HoldingStatePreview& s : states) {
            // Drops keys that contain "hs_lgc_" anywhere and keys already taken. If
            // ec_wolf_wolfTeammateBuff lists hs_actBuff_anger itself, the extra table adds it a
            // second time and this test removes the second one.
            if (s.KeyName.find("hs_lgc_") != std::string::npos || !stateKeys.insert(s.KeyName).second) continue;
            a.RelBuffDebuffList.push_back(s);
        }
        // Each match overwrites the one before, so the last usable card stays. The monster's own
        // related card is excluded because the pane shows it in its own area: with cards A and B,
        // where B is that card, the action keeps A.
        for (const RelCardInfo& rel : card->Base.RelCardsInfo)
            if (!rel.Key.empty() && rel.Key != d.RelCardKey) a.RelCardKey = rel.Key;
        d.ActionList.push_back(std::move(a));
    }
    if (GameStatCollectorORV* stat = WikiKnowledge::ProfileStat()) {
        d.KilledPlayer = stat->GetEnemyKillPlayerCount(d.NameKey);
        d.BeKilled = stat->GetEnemyKilledCount(d.NameKey);
    }
    return d;
}

void UIWikiMonsterDetail::ShowDetail(const UIWikiMonsterDetailInfo& info) {
    showing_ = info;
    // From here on the copy is read, not the argument. Rows store pointers to its actions, and
    // ShowContent passes a temporary that is gone when this call returns.
    const UIWikiMonsterDetailInfo& d = showing_;
    // A vertical position of 1 is the top, so a new monster does not open at the scroll position
    // of the last one.
    if (ScrollActions) ScrollActions->SetNormalizedPosition({0, 1});
    if (TxtName) TxtName->text = T(d.NameKey);
    if (TxtType) {
        using EType = UIWikiMonsterDetailInfo::EType;
        const char* key = d.Type == EType::Elite ? "monstertype_Elite"
                          : d.Type == EType::Boss ? "monstertype_Boss"
                          : d.Type == EType::Servant ? "monstertype_Servate"
                                                     : nullptr;
        if (key) TxtType->text = T(key);
        // Set for every selection, because the pane is reused: the line must come back after a
        // Normal monster has hidden it.
        SetShown(TxtType->gameObject(), key != nullptr);
    }

    // The picture: the template's frames, or the head icon where it has none.
    if (Anim) {
        // The animator starts with no animations, so the first selection adds one entry and later
        // ones refill it. The reference below is taken after the insertion, which could otherwise
        // invalidate it.
        if (Anim->AnimDefList.empty()) Anim->AnimDefList.emplace_back();
        Simple2DAnimation& first = Anim->AnimDefList.front();
        first.Cycle = true;
        first.FrameSprites = d.AnimSprites;
        // Stopping matters when there are no frames: a running animation from the previous monster
        // could otherwise draw over the head icon set below.
        if (!d.AnimSprites.empty())
            Anim->PlayAnim(&first);
        else
            Anim->StopAnim();
    }
    if (DispImage) {
        if (!d.AnimSprites.empty()) {
            // The first frame is set by hand, so the picture is right even before the animator has
            // stepped or when there is none.
            DispImage->sprite = d.AnimSprites.front();
            DispImage->SetEnabled(true);
        } else {
            ShowSpriteOrNone(DispImage.Get(), d.HeadIconName.empty() ? "" : kHeadDir + d.HeadIconName);
        }
        // The native size replaces the size the picture was built with; without a sprite there is
        // none to take.
        if (DispImage->sprite) DispImage->SetNativeSize();
    }

    if (TxtDesc) TxtDesc->text = T(d.NameKey + "_desc");
    if (TxtKillStat) {
        // The marks stand for the monster's side: {{d}} is how often it was killed, {{k}} how
        // often it killed the player. With BeKilled 12 and KilledPlayer 3, {{d}} becomes 12 and
        // {{k}} becomes 3, each in colour tags.
        std::string s = T("ui_wikiDeathKillStat");
        s = ReplaceFirst(s, "{{d}}", "<color=#F19901FF>" + std::to_string(d.BeKilled) + "</color>");
        s = ReplaceFirst(s, "{{k}}", "<color=#F19901FF>" + std::to_string(d.KilledPlayer) + "</color>");
        TxtKillStat->text = s;
    }
    if (TxtMOVP) TxtMOVP->text = std::to_string(d.MOVP);
    if (TxtHP) TxtHP->text = std::to_string(d.HPMax);
    if (TxtChapter) TxtChapter->text = ReplaceFirst(T("ui_wikiChapterN"), "{{n}}", std::to_string(d.ChapterNo));

    // Old tips go at once, so the layout rebuild at the end does not measure them together with
    // the new ones.
    DestroyChildrenNow(TalentParent.Get());
    SetShown(GOTalentArea.Get(), !d.TalentBuffList.empty());
    for (const HoldingStatePreview& t : d.TalentBuffList) ShowStateTip(BuffTipTemplate, TalentParent.Get(), t.KeyName);

    DestroyChildrenNow(RelCardsParent.Get());
    if (d.RelCardKey.empty()) {
        SetShown(GORelCardsArea.Get(), false);
    } else {
        SetShown(GORelCardsArea.Get(), true);
        if (auto card = IndexCard(d.RelCardKey)) ShowCardTip(BuffTipTemplate, RelCardsParent.Get(), T(d.RelCardKey), *card);
    }

    DestroyChildrenNow(ActionListParent.Get());
    for (const UIWikiMonsterActionInfo& a : d.ActionList) {
        // Creation order is display order in this column: the action's row, then the tip of its
        // related card, then one tip for each of its states, before the next action starts.
        if (UIWikiEnemyActionDetail* row = CopyUnder(ActionDetailTemplate, ActionListParent.Get())) row->ShowByCardInfo(a);
        if (!a.RelCardKey.empty())
            if (auto card = IndexCard(a.RelCardKey))
                ShowCardTip(ActionRelTipTemplate, ActionListParent.Get(), T(card->Base.LocNameKey), *card);
        for (const HoldingStatePreview& s : a.RelBuffDebuffList)
            ShowStateTip(ActionRelTipTemplate, ActionListParent.Get(), s.KeyName);
    }
    // Forces these three columns to take their new heights now, instead of showing old sizes until
    // the next layout pass.
    for (eng::GameObject* parent : {TalentParent.Get(), RelCardsParent.Get(), ActionListParent.Get()})
        if (parent) eng::LayoutRebuilder::ForceRebuildLayoutImmediate(eng::RectTransform::Of(parent));
}

// ---- building ----

namespace {
// Positions are measured from the box's centre. With the default 660 by 78, the icon spans 8 to 48
// from the left edge and both texts start at 59. The title fills heights 10 to 36 and the
// description -34 to 10, so they meet without overlapping.
UIExtraTipContent* BuildTip(eng::GameObject* parent, const char* name) {
    const UIWikiMonsterDetailLooks& l = Looks();
    const eng::Vec2 s = l.TipSize;
    eng::GameObject* go = Box(name, parent, s, {}, l.TipColor, false)->gameObject();
    auto* tip = go->AddComponent<UIExtraTipContent>();
    tip->ImgIcon = Box("ImgIcon", go, {40, 40}, {-s.x / 2 + 28, 0}, eng::Color::White(), false);
    tip->TxtTitle = Label("TxtTitle", go, {s.x - 70, 26}, {24, s.y / 2 - 16}, l.FontSize * 0.85f);
    tip->TxtTitle->style.alignment = eng::TextAnchor::MiddleLeft;
    tip->TxtDesc = Label("TxtDesc", go, {s.x - 70, s.y - 34}, {24, -12}, l.FontSize * 0.7f);
    tip->TxtDesc->style.alignment = eng::TextAnchor::UpperLeft;
    return tip;
}

// Builds the row that ShowDetail copies for each action: plan icon and name on top, and below them
// the area, the effect text and the state icons side by side.
UIWikiEnemyActionDetail* BuildActionRow(eng::GameObject* parent) {
    const UIWikiMonsterDetailLooks& l = Looks();
    const eng::Vec2 s = l.RowSize;
    eng::GameObject* go = Box("UIWikiEnemyActionDetail", parent, s, {}, l.RowColor, false)->gameObject();
    auto* row = go->AddComponent<UIWikiEnemyActionDetail>();
    const float left = -s.x / 2, top = s.y / 2;
    row->ImgPlanIcon = Box("ImgPlanIcon", go, {40, 40}, {left + 28, top - 28}, eng::Color::White(), false);
    row->TxtName = Label("TxtName", go, {s.x - 80, 32}, {left + 56 + (s.x - 80) / 2, top - 24}, l.FontSize * 0.9f);
    row->TxtName->style.alignment = eng::TextAnchor::MiddleLeft;
    row->GridTipParent = Node("GridTipParent", go, {l.AreaWidth, s.y - 50}, {left + 8 + l.AreaWidth / 2, -20});
    // The 32 is four gaps of 8: before the area, on both sides of the text and after the icons.
    // Measured from the left edge with the defaults, the area takes 8 to 118, the text 126 to 554
    // and the icons 562 to 652.
    const float descW = s.x - l.AreaWidth - l.HSListWidth - 32;
    const float descX = left + 16 + l.AreaWidth + descW / 2;
    row->TxtActionEffDesc = Label("TxtActionEffDesc", go, {descW, s.y - 50}, {descX, -20}, l.FontSize * 0.72f);
    row->TxtActionEffDesc->style.alignment = eng::TextAnchor::UpperLeft;
    eng::GameObject* hs = Node("HSListParent", go, {l.HSListWidth, s.y - 50}, {s.x / 2 - 8 - l.HSListWidth / 2, -20});
    auto* grid = hs->AddComponent<eng::GridLayoutGroup>();
    grid->cellSize = l.HSIconSize;
    grid->spacing = {4, 4};
    row->HSListParent = hs;
    // The icon template sits in its own inactive holder, outside HSListParent. Inside the list it
    // would be destroyed by the clearing and would keep the list from ever being empty.
    eng::GameObject* holder = Node("IconTemplate", go, l.HSIconSize, {});
    holder->SetActive(false);
    row->ImgHSIconTemplate = Box("ImgHSIconTemplate", holder, l.HSIconSize, {}, eng::Color::White(), false);
    return row;
}

// A column that grows with its children.
eng::GameObject* Column(const char* name, eng::GameObject* parent, float width, float spacing) {
    // The height of 10 is just a start value; the fitter replaces it with the height the children
    // need, which lets columns be nested.
    eng::GameObject* go = Node(name, parent, {width, 10}, {});
    auto* v = go->AddComponent<eng::VerticalLayoutGroup>();
    v->spacing = spacing;
    v->childAlignment = eng::TextAnchor::UpperCenter;
    go->AddComponent<eng::ContentSizeFitter>()->verticalFit = eng::ContentSizeFitter::FitMode::PreferredSize;
    return go;
}
}  // namespace

// Builds the whole pane in code and fills in the references the component's methods use. Cover and
// content both start inactive, and nothing is shown until ShowContent is called.
UIWikiMonsterDetail* BuildWikiMonsterDetail(eng::GameObject* parent, eng::Vec2 size, eng::Vec2 pos) {
    const UIWikiMonsterDetailLooks& l = Looks();
    eng::GameObject* go = Node("UIWikiMonsterDetail", parent, size, pos);
    Box("ImgBG", go, {}, {}, l.PadColor, true)->rectTransform()->Stretch();
    auto* d = go->AddComponent<UIWikiMonsterDetail>();
    eng::GameObject* cover = Node("GONotVisible", go, size, {});
    Localized(Label("TxtNotVisible", cover, {size.x - 40, 80}, {}, l.FontSize * 1.2f), "ui_wikiMonsterNotMet");
    cover->SetActive(false);
    d->GONotVisible = cover;
    eng::GameObject* content = Node("GOContent", go, size, {});
    content->SetActive(false);
    d->GOContent = content;

    // Positions count from the parent's centre, so left and top turn margins into coordinates. The
    // 150 wide picture with a margin of 20 is centred at left + 95 and top - 95.
    const float left = -size.x / 2, top = size.y / 2;
    d->DispImage = Box("DispImage", content, l.PictureSize, {left + 20 + l.PictureSize.x / 2, top - 20 - l.PictureSize.y / 2},
                       eng::Color::White(), false);
    d->DispImage->preserveAspect = true;
    d->Anim = d->DispImage->gameObject()->AddComponent<Simple2DAnimator>();
    d->Anim->Img = d->DispImage;
    d->Anim->UseUpdate = true;
    // The info lines start 40 past the picture's width and stop 20 before the right edge. With a
    // picture of 150 and a pane 700 wide, they start at 190 and are 490 wide.
    const float infoX = left + 40 + l.PictureSize.x;
    const float infoW = size.x - (infoX - left) - 20;
    auto line = [&](const char* name, float y, float fs) {
        eng::Text* t = Label(name, content, {infoW, 32}, {infoX + infoW / 2, top - y}, fs);
        t->style.alignment = eng::TextAnchor::MiddleLeft;
        return t;
    };
    d->TxtName = line("TxtName", 34, l.FontSize * 1.2f);
    d->TxtType = line("TxtType", 68, l.FontSize * 0.85f);
    d->TxtType->color = l.TypeColor;
    d->TxtKillStat = line("TxtKillStat", 100, l.FontSize * 0.8f);
    // Move points, HP and chapter: a label and its value each.
    const char* labels[] = {"ui_wikiMOVP", "ui_wikiHP"};
    // Runs parallel to the labels above, so both must keep the same order. Pointers to the members
    // let the loop fill the component's references.
    eng::Ref<eng::Text>* values[] = {&d->TxtMOVP, &d->TxtHP};
    for (int i = 0; i < 2; ++i) {
        // Each pair takes 160 of its step of 170: the label covers 0 to 100 and the value 100 to
        // 160.
        const float x = infoX + i * 170;
        eng::Text* k = Localized(Label(std::string("Lbl") + labels[i], content, {100, 30}, {x + 50, top - 134}, l.FontSize * 0.8f),
                                 labels[i]);
        k->color = l.LabelColor;
        k->style.alignment = eng::TextAnchor::MiddleLeft;
        eng::Text* v = Label(i == 0 ? "TxtMOVP" : "TxtHP", content, {60, 30}, {x + 130, top - 134}, l.FontSize * 0.85f);
        v->style.alignment = eng::TextAnchor::MiddleLeft;
        *values[i] = v;
    }
    d->TxtChapter = Label("TxtChapter", content, {140, 30}, {size.x / 2 - 90, top - 134}, l.FontSize * 0.8f);
    d->TxtDesc = Label("TxtDesc", content, {size.x - 40, 70}, {0, top - 210}, l.FontSize * 0.75f);
    d->TxtDesc->style.alignment = eng::TextAnchor::UpperLeft;

    // Taking off 270 leaves 10 below the list and starts it 260 under the pane's top, which is 15
    // below the description's box, ending at 245.
    const eng::Vec2 listSize{size.x - 20, size.y - 270};
    eng::GameObject* view = Node("ScrollActions", content, listSize, {0, -size.y / 2 + 10 + listSize.y / 2});
    view->AddComponent<eng::RectMask2D>();
    Box("ViewHit", view, {}, {}, {0, 0, 0, 0.01f}, true)->rectTransform()->Stretch();
    eng::GameObject* list = Column("Content", view, listSize.x, 6);
    auto* lrt = eng::RectTransform::Of(list);
    // Anchors and pivot sit at the top centre, so the column grows downward as it is filled and
    // its first line stays at the view's top.
    lrt->anchorMin = lrt->anchorMax = {0.5f, 1};
    lrt->pivot = {0.5f, 1};
    lrt->anchoredPosition = {0, 0};
    auto* scroll = view->AddComponent<eng::ScrollRect>();
    scroll->content = lrt;
    scroll->horizontal = false;
    scroll->movementType = eng::ScrollRect::MovementType::Clamped;
    d->ScrollActions = scroll;

    // The heading and the column of tips are separate children of the area: hiding the area takes
    // both away, while clearing TalentParent leaves the heading. The related-card area is built
    // the same way.
    eng::GameObject* talents = Column("GOTalentArea", list, listSize.x, 4);
    Localized(Label("TxtTalents", talents, {listSize.x, 30}, {}, l.FontSize * 0.85f), "ui_wikiTalents")->color = l.LabelColor;
    d->GOTalentArea = talents;
    d->TalentParent = Column("TalentParent", talents, listSize.x, 4);
    eng::GameObject* rel = Column("GORelCardsArea", list, listSize.x, 4);
    Localized(Label("TxtRelCards", rel, {listSize.x, 30}, {}, l.FontSize * 0.85f), "ui_wikiRelCard")->color = l.LabelColor;
    d->GORelCardsArea = rel;
    d->RelCardsParent = Column("RelCardsParent", rel, listSize.x, 4);
    eng::GameObject* actions = Column("GOActionArea", list, listSize.x, 4);
    Localized(Label("TxtActions", actions, {listSize.x, 30}, {}, l.FontSize * 0.85f), "ui_wikiActions")->color = l.LabelColor;
    d->ActionListParent = Column("ActionListParent", actions, listSize.x, 6);

    // The holder is inactive and outside the columns that ShowDetail empties, so the templates
    // stay out of sight and survive each refill.
    eng::GameObject* holder = Node("Templates", go, l.RowSize, {});
    holder->SetActive(false);
    d->BuffTipTemplate = BuildTip(holder, "BuffTipTemplate");
    d->ActionRelTipTemplate = BuildTip(holder, "ActionRelTipTemplate");
    d->ActionDetailTemplate = BuildActionRow(holder);
    return d;
}
