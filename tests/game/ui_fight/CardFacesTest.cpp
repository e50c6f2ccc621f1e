// A card's faces: the description text built from its translated template, and what the small
// and full faces of the shipped card template show for a card's kind, cost and flags.
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "HandFixture.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "game/core/PoolFactory.h"
#include "game/ui_fight/cards/UIPlayerCardV3Faces.h"

namespace {

// The key is set after parsing because the JSON texts of these tests do not hold it, and the
// description templates are looked up by it. Malformed JSON throws and so fails the test that
// passed it.
std::shared_ptr<CardV3Define> CardFromJson(const std::string& key, const std::string& text) {
    auto c = std::make_shared<CardV3Define>();
    from_json(nlohmann::json::parse(text), *c);
    c->Base.LocNameKey = key;
    return c;
}

// Templates come from a text table of the test's own.
class CardDescTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() / "cg_card_desc";
        // The folder's name is fixed, so whatever an interrupted run left there is removed before
        // the new tables are written.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Localization");
        Write("Localization/Languages", R"({"Languages": [{"Name": "English", "Code": "en"}]})");
        // The js delimiter is needed: the states template ends in a parenthesis and a quote, which
        // would close a plain raw string early. The doubled backslash before n is JSON's escape
        // for one backslash, so the loaded template holds a backslash and an n, and the
        // description must turn these into a line break.
        Write("Localization/English", R"js({
            "c_up_desc": "plain", "c_up_desc2": "upgraded",
            "c_fallback_desc": "Deal {{dmg_constV}}.\\nThen rest.",
            "c_states_desc": "{{hsEffVal}} and {{hsEffVal}} ({{hsCountdown}})",
            "c_hp_desc": "{{maxHpP10}} / {{maxHpP30}} / {{logicToTileParamStr}}",
            "ui_tag_firstDraw": "First", "pc_flag_hold": "Hold", "pc_flag_destroyAfterUse": "Exhaust"})js");
        // The root is moved once the files exist and before the reload, so that the reload reads
        // them; the language is chosen last, out of the table just loaded.
        eng::Resources::SetRoot(root);
        eng::Localization::Reload();
        eng::Localization::SetCurrentLanguage("English");
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    // Takes the path without its extension. The stream is a temporary, so the file is flushed and
    // closed when the statement ends and can be read straight after.
    void Write(const std::string& path, const std::string& text) { std::ofstream(root / (path + ".json")) << text; }

    std::filesystem::path root;
};

TEST_F(CardDescTest, TemplatesPlaceholdersAndFlagTags) {
    struct Case {
        const char* what;
        std::string key;
        std::string json;
        int upgradeLv;
        std::string expected;
    };
    const std::string bare = R"({"Base": {}})";
    // The two states differ in both numbers, 3 and 2 against 7 and 5, so the expected "3 and 3
    // (2)" shows that the second state is not used, not even for the second placeholder.
    const std::string twoStates = R"({"TriggerAndRunList": [{"TriggerCategory": 0, "EffectsToActor": [
        {"BuffDebuffToHold": {"KeyName": "hs_a", "OvEffectVal": 3, "OvCountdownInt": 2}},
        {"BuffDebuffToHold": {"KeyName": "hs_b", "OvEffectVal": 7, "OvCountdownInt": 5}}]}]})";
    // The c_none key has no entry in the text table on purpose; its cases show what remains when
    // no template is found.
    const Case cases[] = {
        {"an upgraded card reads the next template", "c_up", bare, 1, "upgraded"},
        {"a card at level 0 reads _desc1, else _desc", "c_up", bare, 0, "plain"},
        {"level 1 without _desc2 falls back to _desc", "c_fallback", R"({"TriggerAndRunList": [{"TriggerCategory": 0,
            "EffectsToActor": [{"AttPreview": {"DamageConstVal": 9}}]}]})",
         1, "Deal 9.\nThen rest."},
        {"every occurrence takes the first preview's values", "c_states", twoStates, 0, "3 and 3 (2)"},
        {"no run: the percentage of no HP; 30 % and an absent source stay as written", "c_hp", bare, 0,
         "<color=#F0E19DFF>0</color> / {{maxHpP30}} / {{logicToTileParamStr}}"},
        {"hold comes before destroyed-after-use, one space before the text", "c_up",
         R"({"Base": {"HoldInHand": true, "DestroyAfterUseInStage": true}})", 0,
         "<color=#D3B8EEFF>[Hold]</color><color=#FFCF6EFF>[Exhaust]</color> plain"},
        {"tags and no template: the tags and one space", "c_none", R"({"Base": {"HoldInHand": true}})", 0,
         "<color=#D3B8EEFF>[Hold]</color> "},
        {"no template and no tags: nothing", "c_none", bare, 0, ""},
    };
    for (const Case& c : cases) {
        // All cases fail on the same source line, so the trace names the one at fault.
        SCOPED_TRACE(c.what);
        auto card = CardFromJson(c.key, c.json);
        card->RuntimeThings->UpgradeLv = c.upgradeLv;
        EXPECT_EQ(UIPlayerCardV3_FullDisp::GetCardDesc(*card), c.expected);
    }
    // Must-draw-first is a runtime mark and not part of the card's JSON, so it is tested outside
    // the table.
    auto first = CardFromJson("c_up", bare);
    first->RuntimeThings->MarkAsMustDrawFirst = true;
    EXPECT_EQ(UIPlayerCardV3_FullDisp::GetCardDesc(*first), "<color=#B1D788FF>[First]</color> plain");
}

// The shipped widget template and its sprites.
class CardFaceTest : public HandTest {
protected:
    // Spawns a widget from the pool under the hand and binds it to the card. The tests go on
    // changing that same card and call RefreshDisp to see the change, so pass the shared object
    // itself and not a copy.
    UIPlayerCardV3* Show(const std::shared_ptr<CardV3Define>& card) {
        auto* w = PoolFactory::Instance()->Spawn<UIPlayerCardV3>(UICardPlayCtrlV3::kCardPrefab, handGo);
        w->Init(card);
        return w;
    }
};

TEST_F(CardFaceTest, CostThreatFlagsAndBackgroundFollowTheCard) {
    auto burn = Card("burnX", ECardMainType::Attack, ECardSubType::Model);
    burn->Base.APCostType = CardV3Def_Base::EAPCostType::BurnX;
    burn->Base.Quality = ECardQuality::Legend;
    UIPlayerCardV3_BaseDisp* face = Show(burn)->BaseDisp.Get();
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->APCost.Get(), nullptr);
    EXPECT_EQ(face->APCost->text, "X");
    ASSERT_NE(face->ImgBG->sprite, nullptr);
    // The background's name joins the card's kind and its quality: attModel with _lgd here, while
    // the tactics card below, whose quality is not set, has no such ending.
    EXPECT_EQ(face->ImgBG->sprite->path(), "Sprites/UI/Card/card_attModel_lgd");
    ASSERT_NE(face->ImgIcon.Get(), nullptr);
    ASSERT_NE(face->ImgIcon->sprite, nullptr) << "no icon of its own: the default of its kind";
    EXPECT_EQ(face->ImgIcon->sprite->path(), "Sprites/UI/Card/V3/ActIcons/default_attModel");
    ASSERT_NE(face->PropItemGroupCtrl.Get(), nullptr);
    EXPECT_TRUE(face->PropItemGroupCtrl->IconAttModel->activeSelf());
    EXPECT_FALSE(face->PropItemGroupCtrl->IconAttAct->activeSelf());

    auto sp = Card("stuck", ECardMainType::SP);
    // Only one of the two destroy flags is set, so the checks below would notice if their marks
    // were mixed up.
    sp->Base.DestroyAfterTurnEnd = true;
    face = Show(sp)->BaseDisp.Get();
    EXPECT_EQ(face->APCost->text, "") << "an SP card that cannot be played shows no cost";
    EXPECT_TRUE(face->FlagGOCanNotPlay->activeSelf());
    EXPECT_TRUE(face->FlagGODestroyOnTurnEnd->activeSelf());
    EXPECT_FALSE(face->FlagGODestroyAfterUse->activeSelf());

    auto threat = Card("risky", ECardMainType::Tactics);
    threat->Base.IsUseThreat = true;
    threat->Base.ThreatVal = 4;
    UIPlayerCardV3* w = Show(threat);
    face = w->BaseDisp.Get();
    // The threat value takes the place of the cost: the cost's object is switched off as a whole,
    // not just emptied.
    EXPECT_FALSE(face->APCost->gameObject()->activeSelf());
    EXPECT_TRUE(face->TxtThreat->gameObject()->activeSelf());
    EXPECT_EQ(face->TxtThreat->text, "4");
    EXPECT_EQ(face->ImgBG->sprite->path(), "Sprites/UI/Card/card_tactic");

    // An upgraded card's name ends in "+" and is coloured; back at level 0 it is not.
    const eng::Color plain = face->TxtCardName->color;
    // The same widget is refreshed in place, without a second Init. Going up and back down shows
    // that a refresh also undoes what an earlier one set.
    threat->RuntimeThings->UpgradeLv = 1;
    w->RefreshDisp();
    EXPECT_EQ(face->TxtCardName->text.back(), '+');
    EXPECT_NE(face->TxtCardName->color, plain);
    threat->RuntimeThings->UpgradeLv = 0;
    w->RefreshDisp();
    EXPECT_EQ(face->TxtCardName->color, plain);
}

// What a widget's two faces show, either face as if it were up: every object's active flag and
// size, and of a shown object its text's words and colour, its image's picture, colour and
// enabled flag (a part that is off shows nothing of what it holds).
std::string LookOf(eng::GameObject* root) {
    // The look is one line per object, indented by its depth, so two widgets compare equal only if
    // their trees have the same names, order and nesting as well as the same contents.
    std::ostringstream out;
    // A std::function and not auto, because the lambda calls itself.
    std::function<void(eng::GameObject*, int)> walk = [&](eng::GameObject* go, int depth) {
        out << std::string(depth, ' ') << go->name();
        // Depth 0 holds the faces, which are walked even when switched off. Below them an object
        // that is off ends its branch: neither its contents nor its children are compared, so
        // stale values there do no harm.
        if (depth > 0 && !go->activeSelf()) {
            out << " (off)\n";
            return;
        }
        const eng::Vec2 size = eng::RectTransform::Of(go)->sizeDelta;
        out << " " << size.x << "x" << size.y;
        if (auto* t = go->GetComponent<eng::Text>())
            out << " text \"" << t->text << "\" " << t->color.r << "," << t->color.g << "," << t->color.b;
        if (auto* i = go->GetComponent<eng::Image>())
            out << " image " << (i->sprite ? i->sprite->path() : "none") << (i->enabled() ? "" : " (disabled)") << " "
                << i->color.r << "," << i->color.g << "," << i->color.b;
        out << "\n";
        for (const auto& child : go->children()) walk(child.get(), depth + 1);
    };
    // Starts at the children, so the widget's own name and size stay out of the comparison.
    for (const auto& child : root->children()) walk(child.get(), 0);
    return out.str();
}

// A refresh that finds nothing changed leaves the widgets as they are: through random changes of a
// card's values, cost, upgrade, flags, kind and states, and of the texts' language, the refreshed
// widget looks as one made new for the card does.
TEST_F(CardFaceTest, ARefreshedWidgetLooksAsANewOneThroughRandomChanges) {
    const auto languages = eng::Localization::Languages();
    ASSERT_GE(languages.size(), 2u);
    // The table is comma separated with one column per language, which is why none of the texts
    // holds a comma. The two templates use different placeholders, so an upgrade changes which
    // values show as well as the words.
    ASSERT_TRUE(eng::Localization::MergeTable(
        "Key," + languages[0] + "," + languages[1] +
            "\nrf_card,Random Card,乱牌"
            "\nrf_card_desc1,Deal {{dmg_constV}} ({{dmg_rndV}}) guard {{defenseVal_constV}} {{hsEffVal}}/{{hsCountdown}}"
            "{{prjctlTip}},造成{{dmg_constV}} 护{{defenseVal_constV}} {{hsEffVal}}"
            "\nrf_card_desc2,Upgraded {{dmg_constV}}\\nthen {{hsCountdown}},升级{{dmg_constV}}\n",
        ',', "test"));
    // The changes below rely on the order in this JSON: the first effect of the first run carries
    // the damage of 6, the second the state with value 2 and countdown 3. The second run gives 4
    // of a property.
    auto card = CardFromJson("rf_card", R"({"Base": {"MainType": 0, "SubType": 1}, "TriggerAndRunList": [
        {"TriggerCategory": 0, "EffectsToActor": [{"AttPreview": {"DamageConstVal": 6}},
            {"BuffDebuffToHold": {"KeyName": "hs_a", "OvEffectVal": 2, "OvCountdownInt": 3}}]},
        {"TriggerCategory": 2, "TriggersOfCardPlay": 1, "TriggerForWho": 1,
            "EffectsToActor": [{"PropChangePreview": {"ChangeType": 1, "Prop": 3, "ConstVal": 4}}]}]})");
    UIPlayerCardV3* w = Show(card);
    ASSERT_NE(w->FullDisp.Get(), nullptr);
    // A reference into the card, used by the change lambdas for the whole test; it stays valid
    // because no change replaces the card's runs.
    auto& effects = card->TriggerAndRunList[0]->EffectsToActor;
    // The lambdas dereference both previews unchecked, so a card parsed without them has to stop
    // the test here.
    ASSERT_TRUE(effects[0]->AttPreview && effects[1]->BuffDebuffToHold);

    // The fixed seed makes a failure repeat. The engine's numbers are the same everywhere, but the
    // distribution is left to the standard library, so another library may walk through other
    // changes.
    std::mt19937 rng(20261231);
    // Both ends are included: pick(0, 1) gives a flag or one of two languages.
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    CardV3Def_Base& b = card->Base;
    // Each change carries a name for the failure message. A draw may also give the value already
    // there, so refreshes with nothing new come up beside the explicit "nothing".
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"damage", [&] { effects[0]->AttPreview->DamageConstVal = pick(0, 12); }},
        {"damage addition",
         [&] {
             auto add = std::make_shared<RuntimeAttEffAdditions>();
             add->SourceKey = "rf";
             // Added to a base drawn from 0 to 12, so the inputs include a base of 0 with an
             // addition of -2.
             add->DmgConstValAddition = pick(-2, 5);
             effects[0]->AttPreview->AddOrRefreshRuntimeAddtion(add);
         }},
        {"cost", [&] { card->RuntimeThings->AddOrRefreshAPAddition("rf", pick(-1, 2)); }},
        {"burn-all cost", [&] { b.APCostType = static_cast<CardV3Def_Base::EAPCostType>(pick(0, 1)); }},
        {"upgrade", [&] { card->RuntimeThings->UpgradeLv = pick(0, 1); }},
        {"first draw", [&] { card->RuntimeThings->MarkAsMustDrawFirst = pick(0, 1); }},
        {"state value", [&] { effects[1]->BuffDebuffToHold->OvEffectVal = pick(1, 4); }},
        {"state countdown", [&] { effects[1]->BuffDebuffToHold->OvCountdownInt = pick(1, 4); }},
        {"flags",
         [&] {
             b.DestroyAfterUseInStage = pick(0, 1);
             b.DestroyAfterTurnEnd = pick(0, 1);
             b.HoldInHand = pick(0, 1);
         }},
        {"threat",
         [&] {
             b.IsUseThreat = pick(0, 1);
             b.ThreatVal = pick(0, 5);
         }},
        {"kind",
         [&] {
             // The three are drawn independently, so kinds, sub-kinds and qualities meet in mixed
             // combinations.
             b.MainType = static_cast<ECardMainType>(pick(0, 2));
             b.SubType = static_cast<ECardSubType>(pick(0, 2));
             b.Quality = static_cast<ECardQuality>(pick(0, 2));
         }},
        {"hidden zero damage", [&] { card->CardUIOptions.HideDmgValIfZero = pick(0, 1); }},
        {"language", [&] { eng::Localization::SetCurrentLanguage(languages[pick(0, 1)]); }},
    };
    std::string history;
    // Changes are not undone between steps: each refresh starts from the widget as the previous
    // one left it, which is where a leftover would show.
    for (int step = 0; step < 300; ++step) {
        // One or two changes go into a single refresh, so that two values changing together are
        // covered too.
        for (int n = pick(1, 2); n > 0; --n) {
            const auto& change = changes[pick(0, static_cast<int>(changes.size()) - 1)];
            change.second();
            // The history runs from the first step, as a difference may depend on a change made
            // long before.
            history += std::string(change.first) + "; ";
        }
        w->RefreshDisp();
        // Made after the refresh, from the card and language as they are now, this widget is the
        // yardstick for the refreshed one.
        UIPlayerCardV3* fresh = Show(card);
        ASSERT_EQ(LookOf(w->gameObject()), LookOf(fresh->gameObject())) << "after " << history;
        // Given back at once, otherwise 300 steps would leave 300 widgets under the hand.
        fresh->ReturnToPoolNow();
    }
    // The language is shared by the whole process, so it is set back to the first one.
    eng::Localization::SetCurrentLanguage(languages[0]);
}

TEST_F(CardFaceTest, TheValueGroupHidesZeroDamageAndShowsDefence) {
    auto guard =
        CardFromJson("guard", R"({"Base": {"MainType": 2, "SubType": 2}, "TriggerAndRunList": [{"TriggerCategory": 2,
        "TriggersOfCardPlay": 1, "TriggerForWho": 1,
        "EffectsToActor": [{"PropChangePreview": {"ChangeType": 1, "Prop": 3, "ConstVal": 5}}]}]})");
    UIPlayerCardV3_BaseDisp* face = Show(guard)->BaseDisp.Get();
    UICardV3PropItemGroupCtrl* g = face->PropItemGroupCtrl.Get();
    ASSERT_NE(g, nullptr);
    // Only the text object is off here; the defence item is switched off as a whole when its value
    // is 0.
    EXPECT_FALSE(g->AttDamageValProp->TxtVal->gameObject()->activeSelf()) << "0 damage is hidden";
    EXPECT_TRUE(g->IconDefAux->activeSelf());
    // The group's own rules, on the text it is given.
    g->RefreshPropDisp("0", "0", false, true);
    // With false as the third argument a damage of 0 is shown, unlike on the card's face above.
    EXPECT_TRUE(g->AttDamageValProp->TxtVal->gameObject()->activeSelf());
    EXPECT_EQ(g->AttModelDamageValProp->TxtVal->text, "0");
    EXPECT_FALSE(g->DefenseValProp->gameObject()->activeSelf()) << "a 0 defence hides the whole item";
    g->RefreshPropDisp("", "6", true, true);
    // An empty damage text is hidden like a 0, while the defence of 6 brings its whole item back.
    EXPECT_FALSE(g->AttDamageValProp->TxtVal->gameObject()->activeSelf());
    EXPECT_TRUE(g->DefenseValProp->gameObject()->activeSelf());
    EXPECT_EQ(g->DefenseValProp->TxtVal->text, "6");
    // Written past the face, the group shows the card again at the face's next refresh.
    face->RefreshDisp();
    // The card did not change, but the group now holds 6 where the card gives 5. Getting 5 back
    // shows that the refresh compares with what the group really shows and not just with the
    // card's last values.
    EXPECT_FALSE(g->AttDamageValProp->TxtVal->gameObject()->activeSelf());
    EXPECT_EQ(g->DefenseValProp->TxtVal->text, "5");
}

}  // namespace
