/*
 * Builds a chapter's node map, lets the player move over it node by node, and saves and restores
 * it with an interrupted run. A new map goes from generator data through GenMapObjectByData to the
 * GenAllNodeData coroutine, and DealOnMapGenFinish then starts play by visiting the start node; a
 * restored map is rebuilt in LoadInterruptThings without that coroutine. In play a tap leads to
 * VisitNode, which locks movement and hands control to the node's data, and OnNodeVisitFinish must
 * follow to open the neighbours, unlock movement and save. These steps share NodeMatrix, indexed
 * [x][y], and currVisitCrdnt, with canOpMove as the movement lock and visitOpen marking a visit
 * that has begun but not finished.
 */
#include "game/run/PathMapV3Ctrl.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/services/Localization.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameDevCtrl.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/GameSoundFXLib.h"
#include "game/core/GameWorldGridLayout.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RandomUtil.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollector.h"
#include "game/persistence/GameStatCollectorGLB.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/persistence/GameStatIO.h"
#include "game/run/DialogBunchConfSO.h"
#include "game/run/GameSessionData.h"
#include "game/run/LE_ShowInvisiblePMN.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/PMN_FightKinds.h"
#include "game/run/PathMapHud.h"
#include "game/run/PathMapRunAccess.h"
#include "game/run/PathMapV3Node.h"
#include "game/run/PathMapV3TouchInputMgr.h"
#include "game/run/TutorialCtrl.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIPanel.h"
#include "game/ui_run/UISoulOrbCS.h"

// SaveNodeInterrupt fills these fields for each cell and LoadInterruptThings rebuilds the cell
// from them. For an inactive cell only Crdnt is filled in.
CG_RECORD(PathMapV3Ctrl::InterruptPMNodeData, Crdnt, IsValid, IsVisible, HasVisited, CanVisit, LinkCrdntList,
          DataPMNClass)

namespace {
// The same text names a node's object and ends its save key, so changing the format would make
// existing node records unfindable. The underscore keeps cells apart: (1, 11) gives "1_11" and
// (11, 1) gives "11_1", where plain digits would give "111" for both.
std::string CellKey(int x, int y) { return std::to_string(x) + "_" + std::to_string(y); }
std::string CellText(Crdnt c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

// Searches direct children only and returns the first match, or null when there is none.
eng::GameObject* ChildNamed(eng::GameObject* go, const char* name) {
    for (const auto& c : go->children())
        if (c->name() == name) return c.get();
    return nullptr;
}

// The sprite may be null, as it is for the plain icon. The plain templates use order 0 for links,
// 1 for the hover ring, 2 for the discs and 3 for the icon.
eng::SpriteRenderer* AddSprite(eng::GameObject* go, std::shared_ptr<eng::Sprite> sprite, int order) {
    auto* sr = go->AddComponent<eng::SpriteRenderer>();
    sr->sprite = std::move(sprite);
    sr->SetSortingOrder(order);
    return sr;
}

// A node view made plainly: fogged disc, icon, hover ring and a collider on the pick layer.
eng::GameObject* MakePlainNodeTemplate(eng::GameObject* parent, eng::Vec2 size) {
    eng::GameObject* go = eng::GameObject::Create("NodeTemplate", parent);
    go->SetLayer(eng::LayerMask::NameToLayer("Water"));
    go->AddComponent<eng::BoxCollider2D>()->size = size;
    eng::GameObject* hover = eng::GameObject::Create("Hover", go);
    AddSprite(hover, eng::Sprite::Solid(96, 96, {1, 0.85f, 0.3f, 1}), 1);
    eng::GameObject* visible = eng::GameObject::Create("Visible", go);
    AddSprite(visible, eng::Sprite::Solid(84, 84, {0.93f, 0.88f, 0.75f, 1}), 2);
    eng::GameObject* icon = eng::GameObject::Create("Icon", visible);
    AddSprite(icon, nullptr, 3);
    icon->transform().SetLocalScale({0.8f, 0.8f});
    eng::GameObject* invisible = eng::GameObject::Create("Invisible", go);
    AddSprite(invisible, eng::Sprite::Solid(60, 60, {0.3f, 0.27f, 0.24f, 1}), 2);
    auto* node = go->AddComponent<PathMapV3Node>();
    node->SRIcon = icon->GetComponent<eng::SpriteRenderer>();
    node->GOVisible = visible;
    node->GOInvisible = invisible;
    node->GOHover = hover;
    return go;
}

// The length is multiplied by 100 to get the sprite's pixel width and any fraction is cut off, so
// a length of 1.5 gives a bar of 150 by 8. The bar is horizontal; LayoutAndWire turns it for links
// that go down.
eng::GameObject* MakePlainLinkTemplate(eng::GameObject* parent, float length) {
    eng::GameObject* go = eng::GameObject::Create("LinkTemplate", parent);
    AddSprite(go, eng::Sprite::Solid(static_cast<int>(length * 100), 8, {0.85f, 0.8f, 0.68f, 1}), 0);
    go->AddComponent<PathMapV3Link>();
    return go;
}

// Writes two separate stores. Each is skipped if a part of its own chain is null, so a missing
// profile does not stop the global statistics from being written.
void PersistStats() {
    GameProfileData* profile = PathMapRun::Profile();
    if (profile && profile->ProfileStat && profile->ProfileStat->IO()) profile->ProfileStat->IO()->RunPersistence();
    GamePlayCtrl* gpc = PathMapRun::Game();
    if (gpc && gpc->StatGLB && gpc->StatGLB->IO()) gpc->StatGLB->IO()->RunPersistence();
}

// Without a profile this returns false, so a story then counts as not yet played.
bool StoryPlayed(const std::string& key) {
    GameProfileData* profile = PathMapRun::Profile();
    return profile && profile->IsThisStoryPlayed(key);
}

// Plays the bunch and records it as played when it ends.
void PlayRecorded(const std::string& key) {
    // The key is captured by value because the callback can run after this function has returned.
    // The profile is looked up again at that time instead of being held while the dialogue plays.
    PathMapRun::StartDialogueBunch(key, [key] {
        if (GameProfileData* profile = PathMapRun::Profile()) profile->SaveStoryPlayed(key);
    });
}
}  // namespace

// ---- creation ----

void PathMapV3Ctrl::Awake() {
    // The parts come first because the refresh writes to TxtChapterTitle, which may only be found
    // there.
    EnsureParts();
    RefreshOnLanguageChanged();
    eng::Ref<PathMapV3Ctrl> self = this;
    // The callback tests its reference before use, and OnDestroy removes the listener through the
    // id kept here.
    languageListener = eng::Localization::AddLanguageChangedListener([self] {
        if (self) self->RefreshOnLanguageChanged();
    });
}

void PathMapV3Ctrl::EnsureParts() {
    eng::GameObject* go = gameObject();
    if (!NodeParent) NodeParent = ChildNamed(go, "NodeParent");
    if (!NodeParent) NodeParent = eng::GameObject::Create("NodeParent", go);
    if (!NodeLayout) NodeLayout = NodeParent->GetComponent<GameWorldGridLayout>();
    if (!NodeLayout) NodeLayout = NodeParent->AddComponent<GameWorldGridLayout>();
    if (!LinkParent) LinkParent = ChildNamed(go, "LinkParent");
    if (!LinkParent) LinkParent = eng::GameObject::Create("LinkParent", go);
    if (!NodeTemplate)
        if (eng::GameObject* t = ChildNamed(go, "NodeTemplate")) NodeTemplate = t->GetComponent<PathMapV3Node>();
    if (!NodeTemplate) NodeTemplate = MakePlainNodeTemplate(go, NodeLayout->ItemSize)->GetComponent<PathMapV3Node>();
    if (!LinkTemplate)
        if (eng::GameObject* t = ChildNamed(go, "LinkTemplate")) LinkTemplate = t->GetComponent<PathMapV3Link>();
    // The extra 0.2 makes the link longer than the gap it bridges. With a gap of 0.5 the link is
    // 0.7 long and, centred on the gap, reaches 0.1 past it on each side.
    if (!LinkTemplate)
        LinkTemplate = MakePlainLinkTemplate(go, NodeLayout->Space.x + 0.2f)->GetComponent<PathMapV3Link>();
    if (!MapBgSR)
        if (eng::GameObject* bg = ChildNamed(go, "MapBg")) MapBgSR = bg->GetComponent<eng::SpriteRenderer>();
    if (!TxtChapterTitle)
        if (eng::GameObject* t = ChildNamed(go, "TxtChapterTitle")) TxtChapterTitle = t->GetComponent<eng::TextMesh>();
    if (!GOChapter3BossPreview) GOChapter3BossPreview = ChildNamed(go, "GOChapter3BossPreview");
    // Templates are only sources for cloning and stay switched off; NewNodeView and NewLink switch
    // on each clone.
    NodeTemplate->gameObject()->SetActive(false);
    LinkTemplate->gameObject()->SetActive(false);
    TouchInputMgr = GetComponent<PathMapV3TouchInputMgr>();
    if (!TouchInputMgr) TouchInputMgr = gameObject()->AddComponent<PathMapV3TouchInputMgr>();
}

void PathMapV3Ctrl::OnEnable() {
    PathMapHud::ShowHud();
    RefreshChapter3BossPreviewOnEnabled();
    if (TouchInputMgr) TouchInputMgr->StartGesture();
}

void PathMapV3Ctrl::OnDisable() {
    if (TouchInputMgr) TouchInputMgr->EndGesture();
}

void PathMapV3Ctrl::OnDestroy() {
    // A negative id means no listener is registered, so resetting it below keeps the removal from
    // happening twice.
    if (languageListener >= 0) eng::Localization::RemoveLanguageChangedListener(languageListener);
    languageListener = -1;
}

void PathMapV3Ctrl::RefreshOnLanguageChanged() {
    if (TxtChapterTitle)
        TxtChapterTitle->text = eng::Localization::Translate("name_chapter_" + std::to_string(PathMapRun::Chapter()));
}

// Picks the chapter's default background unless the preview talent is upgraded and the node at
// bossCrdnt holds a PMN_Boss, whose fight then names the image. It reads the built matrix, so both
// ways of making a map call it after their nodes are in place.
void PathMapV3Ctrl::RefreshBGImage() {
    if (!MapBgSR) return;
    const std::string fallback = "bg_default_chap" + std::to_string(PathMapRun::Chapter());
    std::string key = fallback;
    if (PathMapRun::TalentUpgraded("talV3_previewBoss"))
        if (auto* boss = GetNode(bossCrdnt); boss && dynamic_cast<PMN_Boss*>(boss->Data.get()))
            key = "bg_" + static_cast<PMN_Boss*>(boss->Data.get())->GetFightConfGOName();
    // A boss without an image of its own falls back to the chapter's default, for example
    // "bg_default_chap3".
    if (!eng::Resources::Resolve("Sprites/PathMapV3/" + key + ".png")) key = fallback;
    MapBgSR->SetSprite("Sprites/PathMapV3/" + key);
}

// Shows the boss already stored in the session and never chooses one. The preview is hidden first,
// so every early return leaves it off, and it is switched on again only if a child bears the
// stored name.
void PathMapV3Ctrl::ShowChosenChapter3Boss(const char* logLine) {
    eng::GameObject* preview = GOChapter3BossPreview.Get();
    if (!preview) return;
    preview->SetActive(false);
    GameSessionData* sess = PathMapRun::Session();
    if (!sess || sess->Chapter3BossPreview.empty()) return;
    eng::Log::Info(logLine + sess->Chapter3BossPreview);
    // Children are switched off first so that a boss shown earlier does not stay visible beside
    // the new one.
    for (const auto& c : preview->children()) c->SetActive(false);
    if (eng::GameObject* boss = ChildNamed(preview, sess->Chapter3BossPreview.c_str())) {
        boss->SetActive(true);
        preview->SetActive(true);
    }
}

// Chooses the chapter-three boss if none is stored yet, then shows it. This needs a difficulty
// level of at least 1 and at least one recorded "DarkMage" kill in chapter three by the current
// character; otherwise the preview stays hidden.
void PathMapV3Ctrl::RefreshChapter3BossPreview() {
    if (GOChapter3BossPreview) GOChapter3BossPreview->SetActive(false);
    GameSessionData* sess = PathMapRun::Session();
    GameProfileData* profile = PathMapRun::Profile();
    if (!sess || sess->DifficultyV2Lv < 1 || !profile || !profile->ProfileStat ||
        profile->ProfileStat->GetCharactorChapter3BossKillCnt(sess->CharactorNameKey, "DarkMage") < 1)
        return;
    // The choice is kept in the session, so later calls show the same boss instead of asking for
    // another configuration.
    if (sess->Chapter3BossPreview.empty()) {
        NormalModeCtrl* run = PathMapRun::Run();
        ConfStageFight* conf = run && run->ConfMGR ? run->ConfMGR->GetBossStageFightConf(3, "") : nullptr;
        if (!conf) {
            eng::Log::Warning("no chapter-three boss fight configuration to preview");
            return;
        }
        sess->Chapter3BossPreview = conf->ConfName();
        eng::Log::Info("预览确定第三章的BOSS为：" + sess->Chapter3BossPreview);
    }
    ShowChosenChapter3Boss("预览第三章的BOSS为：");
}

// Used when the map is enabled or restored, where an existing choice should reappear but no new
// one may be made.
void PathMapV3Ctrl::RefreshChapter3BossPreviewOnEnabled() { ShowChosenChapter3Boss("刷新预览第三章的BOSS为："); }

// ---- building ----

void PathMapV3Ctrl::ClearNodesAndLinks() {
    // Destruction must be immediate here: the loop runs until the child count reaches zero, and a
    // deferred destroy would leave the count unchanged and never end.
    for (eng::GameObject* parent : {NodeParent.Get(), LinkParent.Get()}) {
        if (!parent) continue;
        while (parent->childCount() > 0) eng::DestroyImmediate(parent->children().back().get());
    }
    NodeMatrix.clear();
}

// The clone is made inactive so that its name is set before it is switched on. Map is assigned
// before SetData, and the node starts hidden and unvisited; a restore applies the saved flags
// afterwards.
PathMapV3Node* PathMapV3Ctrl::NewNodeView(const PathMapV3Generator::NodeEntityData& entity) {
    eng::GameObject* go = eng::GameObject::CloneInactive(NodeTemplate->gameObject(), NodeParent.Get());
    go->SetName("Node_" + CellKey(entity.Crdnt.x, entity.Crdnt.y));
    go->SetActive(true);
    auto* node = go->GetComponent<PathMapV3Node>();
    node->Map = this;
    node->SetData(entity);
    node->SetVisible(false);
    node->SetVisited(false);
    return node;
}

PathMapV3Link* PathMapV3Ctrl::NewLink() {
    eng::GameObject* go = eng::GameObject::CloneInactive(LinkTemplate->gameObject(), LinkParent.Get());
    go->SetActive(true);
    return go->GetComponent<PathMapV3Link>();
}

// Creates all views and links in one go and leaves the nodes' content to the coroutine started at
// the end. Movement is locked from here until DealOnMapGenFinish.
void PathMapV3Ctrl::GenMapObjectByData(const PathMapV3Generator::NodeMatrix& nodeMatrix) {
    SetCanMove(false);
    // A generation still running has to stop before the matrix is cleared, because it keeps the
    // old width and height across frames and would index cells that no longer exist.
    if (genRoutine) StopRoutine(genRoutine);
    ClearNodesAndLinks();
    const int xlen = nodeMatrix.Width(), ylen = nodeMatrix.Height();
    NodeMatrix.assign(xlen, std::vector<eng::Ref<PathMapV3Node>>(ylen));
    std::vector<PathMapV3NodeData*> candidates;
    // Rows go upwards and columns left to right, so the neighbours a link needs already exist:
    // when (2, 1) is built, (1, 1) and (2, 0) are in the matrix.
    for (int y = 0; y < ylen; ++y)
        for (int x = 0; x < xlen; ++x) {
            const PathMapV3Generator::NodeEntityData* entity = nodeMatrix.At(x, y);
            // A cell without an entity still gets a view with blank data, so the layout finds one
            // child per cell in row order and the columns stay aligned.
            PathMapV3Generator::NodeEntityData blank;
            blank.Crdnt = {x, y};
            PathMapV3Node* node = NewNodeView(entity ? *entity : blank);
            // The link object is held by the right-hand node, but the neighbour lists are filled
            // on both sides, so finishing either node opens the other. The downward link below
            // works the same way, held by the upper node.
            if (entity && entity->LinkLeft && x > 0) {
                node->LinkLeft = NewLink();
                PathMapV3Node* other = NodeMatrix[x - 1][y].Get();
                other->AddLinkedNode(node);
                node->AddLinkedNode(other);
            }
            if (entity && entity->LinkDown && y > 0) {
                node->LinkDown = NewLink();
                PathMapV3Node* other = NodeMatrix[x][y - 1].Get();
                other->AddLinkedNode(node);
                node->AddLinkedNode(other);
            }
            NodeMatrix[x][y] = node;
            const std::string& kind = entity ? entity->TypeClassName : blank.TypeClassName;
            if (kind == "PMN_Start") startCrdnt = {x, y};
            if (kind == "PMN_Boss") bossCrdnt = {x, y};
            if (node->Data->CanSetIconAsUnknown()) candidates.push_back(node->Data.get());
        }
    SetUnknownIcons(candidates);
    LayoutAndWire();
    genRoutine = StartRoutine(GenAllNodeData());
}

// Settles how many nodes get the unknown icon: a draw between 2 and 3, lowered to 1 when the play
// count is below 1. With fewer candidates than that number none are marked, so a count of 3 with 2
// candidates changes nothing.
void PathMapV3Ctrl::SetUnknownIcons(const std::vector<PathMapV3NodeData*>& candidates) {
    int n = RandomUtil::RangeInclude(2, 3);
    GameProfileData* profile = PathMapRun::Profile();
    if (profile && profile->GetGamePlayCount() < 1) {
        n = 1;
        eng::Log::Info("游戏游玩数低于1，未知节点设置为1");
    }
    // Any nonzero ladder sum replaces the number above, including the 1 for a new player. A
    // negative sum therefore leads to no unknown nodes.
    if (int ladder = PathMapRun::LadderSum("dfv2_item_pathMapUnknownAmt"); ladder != 0) {
        n = ladder;
        eng::Log::Info("难度系统复写的未知节点数: " + std::to_string(ladder));
    }
    if (PathMapRun::HasLA("la_noUnknownPMN") || PathMapRun::HasLA("la_noUnknownPMN2")) return;
    if (n <= 0 || static_cast<int>(candidates.size()) < n) return;
    for (PathMapV3NodeData* d : RandomUtil::PickNFromList(n, candidates)) {
        d->SetIconAsUnknown(true);
        eng::Log::Info("此位置为未知 " + CellText(d->Crdnt));
    }
}

// Positions the nodes and links and connects the node callbacks. Both the generated and the
// restored map need it after their links exist, since links made later would not be placed.
void PathMapV3Ctrl::LayoutAndWire() {
    const int xlen = XLen(), ylen = YLen();
    NodeLayout->MaxColumnCnt = xlen;
    // The alignment has to run before the loop, because link positions are worked out from the
    // node positions it sets.
    NodeLayout->RefreshAlignment();
    const eng::Vec2 item = NodeLayout->ItemSize, space = NodeLayout->Space;
    eng::Ref<PathMapV3Ctrl> self = this;
    for (int y = 0; y < ylen; ++y)
        for (int x = 0; x < xlen; ++x) {
            PathMapV3Node* node = NodeMatrix[x][y].Get();
            if (!node) continue;
            node->OnHoverDoOut = [self](PathMapV3Node& n) {
                if (self) self->OnNodeHoverEnter(n);
            };
            node->OnHoverLeaveDoOut = [self](PathMapV3Node& n) {
                if (self) self->OnNodeHoverExit(n);
            };
            node->OnClickDoOut = [self](PathMapV3Node& n) {
                if (self) self->OnNodeClick(n);
            };
            const eng::Vec2 at = node->transform().position();
            // Neighbouring centres are item plus space apart, so half of that gives the midpoint.
            // With an item width of 1, a gap of 0.4 and a node at x = 3, the left neighbour is at
            // 1.6 and the link at 2.3.
            if (PathMapV3Link* l = node->LinkLeft.Get())
                l->transform().SetPosition({at.x - (item.x + space.x) / 2, at.y});
            // Row y - 1 lies below row y, so the midpoint is found by subtracting, and the
            // horizontal bar is turned upright.
            if (PathMapV3Link* l = node->LinkDown.Get()) {
                l->transform().SetPosition({at.x, at.y - (item.y + space.y) / 2});
                l->transform().SetRotation(90);
            }
        }
}

// Spreads the generation of node content over time, one cell per frame after an initial wait, so a
// 7 by 5 map takes 36 frame waits. Play is opened only after the last cell.
eng::Routine PathMapV3Ctrl::GenAllNodeData() {
    co_await eng::NextFrame{};
    const int xlen = XLen(), ylen = YLen();
    for (int y = 0; y < ylen; ++y)
        for (int x = 0; x < xlen; ++x) {
            if (PathMapV3Node* node = NodeMatrix[x][y].Get()) {
                node->Data->GenNodeData();
                node->RefreshDisp();
            }
            co_await eng::NextFrame{};
        }
    DealOnMapGenFinish();
}

void PathMapV3Ctrl::ShowFirstRunDifficultyChoose() {
    // The choice's screen sits above this layer; it fades itself in when it is shown.
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    eng::GameObject* panel = canvas ? canvas->gameObject()->Find("UIFirstRunDifficultyChoose") : nullptr;
    if (!panel) {
        eng::Log::Warning("the first-run difficulty choice is missing from the canvas");
        return;
    }
    panel->SetActive(true);
}

// Opens play on a newly generated map: it closes the loading panel, visits the start node, starts
// the dialogues that are due and saves. A restored map does not come through here, so these
// introductions are not repeated on loading.
void PathMapV3Ctrl::DealOnMapGenFinish() {
    GamePlayCtrl* gpc = PathMapRun::Game();
    if (gpc) gpc->IsReadyToPlay = true;
    if (auto* canvas = UIGameCanvas::Existing(); canvas && canvas->PanelLoading) canvas->PanelLoading->ClosePanel();
    SetCanMove(true);
    if (PathMapV3Node* start = GetStartNode()) {
        // VisitNode enters only nodes marked CanVisit, and the start node has no finished
        // neighbour to open it, so it is marked by hand.
        start->CanVisit = true;
        VisitNode(startCrdnt);
    }
    GameSessionData* sess = PathMapRun::Session();
    if (sess) sess->InitAfterPathMapOK();
    // A run controller that still holds a tutorial comes back from the tutorial fight: the
    // first-run difficulty choice follows "TutorialFinish".
    if (NormalModeCtrl* run = PathMapRun::Run(); run && run->TutCtrl) {
        eng::Destroy(run->TutCtrl.Get());
        run->TutCtrl = nullptr;
        eng::Ref<PathMapV3Ctrl> self = this;
        PathMapRun::StartDialogueBunch("TutorialFinish", [self] {
            if (self) self->ShowFirstRunDifficultyChoose();
        });
        if (sess) sess->SoulOrbsTemp += 2;
    }
    if (auto* sfx = GameSoundFXLib::Existing()) sfx->FetchAudioSource("PathMap/OpenMap", false, true, true);
    RefreshBGImage();

    const int chapter = PathMapRun::Chapter();
    const int ladder = sess ? sess->DifficultyV2Lv : 0;
    // From chapter two on, the chapter's own dialogue gives way to the special ones. At ladder
    // level 1 in chapter 2 a Trickster who has seen neither gets "AfterWrld_Chap2" and
    // "TipTrickster2", and no chapter dialogue.
    if (chapter >= 2) {
        bool afterWorld = false;
        if (ladder >= 1 && chapter == 2 && !StoryPlayed("AfterWrld_Chap2")) {
            PlayRecorded("AfterWrld_Chap2");
            afterWorld = true;
        }
        if (sess && sess->IsTrickster() && chapter == 2 && !StoryPlayed("TipTrickster2")) {
            PlayRecorded("TipTrickster2");
        } else if (!afterWorld) {
            GameProfileData* profile = PathMapRun::Profile();
            // The enter count selects the dialogue: chapter 3 with a count of 2 looks for
            // "Chap3_d2". A key without a valid definition starts nothing.
            const int c = profile && profile->ProfileStat ? profile->ProfileStat->GetChapterEnterCnt(chapter) : 0;
            const std::string key = "Chap" + std::to_string(chapter) + "_d" + std::to_string(c);
            const std::string recorded = "Chap" + std::to_string(chapter) + "_d1";
            if (!StoryPlayed(key) && GameAPPGlobal::Conf_DialogBunch &&
                GameAPPGlobal::Conf_DialogBunch->IsThisBunchDefValid(key))
                PathMapRun::StartDialogueBunch(key, [recorded] {
                    if (GameProfileData* p = PathMapRun::Profile()) p->SaveStoryPlayed(recorded);
                });
        }
    } else {
        // Only these five characters have a class introduction; any other key matches nothing and
        // the loop has no effect.
        static const char* const kClassDialogues[] = {"Warrior_Defense", "Warrior_Berserker", "Wizard_Fire",
                                                      "Wizard_Lightning", "Trickster_FS"};
        const std::string charKey = sess ? sess->CharactorNameKey : std::string{};
        for (const char* k : kClassDialogues)
            if (charKey == k && !StoryPlayed("Class_" + charKey)) PlayRecorded("Class_" + charKey);
        if (ladder > 0 && !StoryPlayed("AfterWrld_Chap1")) PlayRecorded("AfterWrld_Chap1");
    }
    // The shop opens by itself only in chapter 1 and only while the session has not recorded it as
    // opened.
    if (PathMapRun::TalentUpgraded("talV3_convenienceStore") && chapter == 1 && sess && !sess->OpenedSoulOrbCS)
        if (UIGameCanvas* canvas = UIGameCanvas::Existing(); canvas && canvas->SoulOrbCSCtrl)
            canvas->SoulOrbCSCtrl->OpenShop();
    // "la_noUnknownPMN2" acts twice: it stops SetUnknownIcons from marking nodes and runs this
    // effect on the finished map. "la_noUnknownPMN" does only the first.
    if (PathMapRun::HasLA("la_noUnknownPMN2")) {
        LE_ShowInvisiblePMN effect;
        effect.map = this;
        effect.ParseParamsStr("6");
        effect.RunEffect();
    }
    GameInterruptSaveLoad::SaveInterruptGamePlay();
    // The counter is raised before PersistStats so that it is part of the write that follows.
    // Entering chapter 1 is not counted here.
    if (chapter >= 2 && gpc && gpc->StatGLB) gpc->StatGLB->AddStat("CNT_P_ENTER_CHAP" + std::to_string(chapter), 1);
    PersistStats();
    RefreshChapter3BossPreview();
}

// ---- moving ----

void PathMapV3Ctrl::SetCanMove(bool canMove) {
    // Repeated calls with the same value return early, so the log shows only real changes of the
    // lock.
    if (canOpMove == canMove) return;
    canOpMove = canMove;
    eng::Log::Info(std::string("Path Map V3 Can Move:") + (canMove ? "True" : "False"));
}

void PathMapV3Ctrl::ShowTip(const std::string& text, float stay) {
    // The tip only says why the tap did nothing: the next tap on an enterable node still counts.
    PathMapRun::ShowAlert(this, text, stay, {});
}

eng::Routine PathMapV3Ctrl::VisitPendingNextFrame() {
    co_await eng::NextFrame{};
    // The tap is taken out and cleared before the test, so one that is dropped cannot come back
    // after a later visit.
    const std::optional<Crdnt> tapped = pendingCrdnt;
    pendingCrdnt.reset();
    // A screen or a dialogue opened since then is in front of the map: the tap is dropped.
    if (tapped && canOpMove && !visitOpen) VisitNode(*tapped);
}

// Decides what a tap does. A coordinate outside the grid or a visited node is ignored, a tap
// during another node's visit is remembered with the latest one winning, and an enterable node is
// entered. A visible node out of reach gives a tip, while a hidden one gives no reaction.
void PathMapV3Ctrl::VisitNode(Crdnt crdnt) {
    PathMapV3Node* node = GetNode(crdnt);
    if (!node || !node->Data || node->HasVisited) return;
    if (visitOpen && crdnt != currVisitCrdnt) {
        // Back from a fight the map shows while the circle still opens; the tap is kept and
        // tried once the fight's node has finished (which may make the tapped node enterable).
        eng::Log::Info("大地图 a node's visit is still open; the tapped node is tried when it finishes");
        pendingCrdnt = crdnt;
        return;
    }
    if (node->CanVisit) {
        pendingCrdnt.reset();
        // Set before the node is entered, because OnNodeVisitFinish and GetCurrFightDifficulty
        // find the node through this coordinate.
        currVisitCrdnt = crdnt;
        SetCanMove(false);
        node->CanVisit = true;
        node->SetVisible(true);
        DevConfSO* dev = GameDevCtrl::CurrDevConf();
        // A development setting that names one node kind makes all other kinds finish at once
        // without being entered. With "PMN_Boss" set, for example, a PMN_Start node completes
        // immediately. visitCnt is raised by hand because OnNodeVisitFinish notifies the other
        // nodes only when it is 1.
        if (dev && !dev->DevPathMapV3Node.empty() && dev->DevPathMapV3Node != node->Data->ClassName()) {
            ++node->Data->visitCnt;
            AddStat(node->Data->ClassName());
            OnNodeVisitFinish();
            return;
        }
        // Must be set before EnterNodeDo: a node that finishes inside that call clears the flag in
        // OnNodeVisitFinish, and setting it afterwards would leave a finished visit marked as
        // open.
        visitOpen = true;
        node->Data->EnterNodeDo();
        return;
    }
    if (node->IsVisible) ShowTip(eng::Localization::Translate("nn_tip_tooFar"), 1);
}

// Closes the current visit and applies its results in order: the node's own state, its neighbours,
// the other nodes, the movement lock, then saving. A remembered tap comes last because the
// neighbours opened here may have made its node enterable.
void PathMapV3Ctrl::OnNodeVisitFinish() {
    eng::Log::Info("大地图 OnNodeVisitFinish");
    visitOpen = false;
    PathMapV3Node* node = GetCurrVisitingNode();
    if (!node || !node->Data) return;
    // A node that does not become visited keeps HasVisited false, so VisitNode accepts it again
    // later.
    if (node->Data->ShouldSetVisitedOnFinish)
        node->SetVisited(true);
    else
        node->RefreshDisp();
    for (const eng::Ref<PathMapV3Node>& linked : node->LinkedNodes)
        if (PathMapV3Node* n = linked.Get()) {
            n->CanVisit = true;
            n->SetVisible(true);
        }
    // Counted after the neighbours were revealed. Five hidden nodes or fewer are all shown, while
    // six stay hidden. They become visible but not enterable, so tapping one gives the too-far
    // tip.
    if (PathMapRun::TalentUpgraded("talV3_justOpenLast5Nodes")) {
        std::vector<PathMapV3Node*> hidden;
        for (PathMapV3Node* n : GetAllValidNodesList())
            if (!n->IsVisible) hidden.push_back(n);
        if (!hidden.empty() && hidden.size() <= 5) {
            for (PathMapV3Node* n : hidden) n->SetVisible(true);
            eng::Log::Info("显示出最后5个节点");
        }
    }
    // Other nodes are told only about a first visit; finishing the same node again with a visitCnt
    // of 2 does not notify them.
    if (node->Data->visitCnt == 1) {
        eng::Log::Info("大地图 OnOtherNodeFinished");
        for (const auto& column : NodeMatrix)
            for (const eng::Ref<PathMapV3Node>& other : column)
                if (PathMapV3Node* o = other.Get(); o && o != node && o->Data) o->Data->OnOtherNodeFinished();
    }
    SetCanMove(true);
    GameProfileData* profile = PathMapRun::Profile();
    if (profile && !profile->IsThisStoryPlayed("AdvFightNode") && profile->GetGamePlayCount() > 2 &&
        dynamic_cast<PMN_Fight*>(node->Data.get()))
        PlayRecorded("AdvFightNode");
    GameSessionData* sess = PathMapRun::Session();
    // With no hit points left the run is not saved as one to continue, but the statistics below
    // are still written.
    if (sess && sess->PlayerCurrHP > 0) GameInterruptSaveLoad::SaveInterruptGamePlay();
    PersistStats();
    if (pendingCrdnt) StartRoutine(VisitPendingNextFrame());
}

void PathMapV3Ctrl::OnNodeHoverEnter(PathMapV3Node& node) {
    if (canOpMove) node.ShowAsHover(true);
}

// Leaving clears the ring even while movement is locked; otherwise a node hovered when the lock
// began would stay lit.
void PathMapV3Ctrl::OnNodeHoverExit(PathMapV3Node& node) { node.ShowAsHover(false); }

void PathMapV3Ctrl::OnNodeHoverExitAll() {
    for (PathMapV3Node* n : GetAllValidNodesList()) n->ShowAsHover(false);
}

void PathMapV3Ctrl::OnNodeClick(PathMapV3Node& node) {
    if (!canOpMove || !node.Data) return;
    node.ShowAsHover(false);
    VisitNode(node.Data->Crdnt);
}

// ---- queries ----

void PathMapV3Ctrl::AddStat(const std::string& pmnClassName) {
    for (auto& [name, cnt] : NodeEnterCntDict)
        if (name == pmnClassName) {
            ++cnt;
            return;
        }
    NodeEnterCntDict.emplace_back(pmnClassName, 1);
}

int PathMapV3Ctrl::GetStat(const std::string& pmnClassName) const {
    for (const auto& [name, cnt] : NodeEnterCntDict)
        if (name == pmnClassName) return cnt;
    return 0;
}

// Takes any coordinate and returns null outside the grid. Callers depend on this for saved
// coordinates and for {-1, -1}, which stands for no open visit.
PathMapV3Node* PathMapV3Ctrl::GetNode(Crdnt c) const {
    if (c.x < 0 || c.x >= XLen() || c.y < 0 || c.y >= YLen()) return nullptr;
    return NodeMatrix[c.x][c.y].Get();
}

PathMapV3Node* PathMapV3Ctrl::GetStartNode() const { return GetNode(startCrdnt); }
PathMapV3Node* PathMapV3Ctrl::GetCurrVisitingNode() const { return GetNode(currVisitCrdnt); }

// Returns 0 when the current node is not a PMN_Fight, so 0 does not by itself show that a fight is
// under way.
int PathMapV3Ctrl::GetCurrFightDifficulty() const {
    PathMapV3Node* node = GetCurrVisitingNode();
    auto* fight = node ? dynamic_cast<PMN_Fight*>(node->Data.get()) : nullptr;
    return fight ? fight->GetFightDifficulty() : 0;
}

// Goes row by row and leaves out inactive views. Nodes still hidden from the player are included,
// since IsVisible is not tested.
std::vector<PathMapV3Node*> PathMapV3Ctrl::GetAllValidNodesList() const {
    std::vector<PathMapV3Node*> out;
    for (int y = 0; y < YLen(); ++y)
        for (int x = 0; x < XLen(); ++x)
            if (PathMapV3Node* n = NodeMatrix[x][y].Get(); n && n->gameObject()->activeSelf()) out.push_back(n);
    return out;
}

// Looks at fights that are enterable or already visited and returns -1 if there are none. With an
// enterable fight at distance 4, a closed one at 2 and a visited one at 6, the result is 4. While
// the map object itself is inactive no node counts, because activeInHierarchy is tested too.
int PathMapV3Ctrl::GetMinDistanceFromStartOfOpenedFightNode() const {
    int best = -1;
    for (PathMapV3Node* n : GetAllValidNodesList())
        if (dynamic_cast<PMN_Fight*>(n->Data.get()) && n->gameObject()->activeInHierarchy() &&
            (n->CanVisit || n->HasVisited) && (best < 0 || n->Data->DistanceFromStart < best))
            best = n->Data->DistanceFromStart;
    return best;
}

// Tests for PMN_FightBase, where the two queries above test for PMN_Fight, so the sets of nodes
// can differ.
std::vector<Crdnt> PathMapV3Ctrl::GetFightNodeCrdnts() const {
    std::vector<Crdnt> out;
    for (PathMapV3Node* n : GetAllValidNodesList())
        if (dynamic_cast<PMN_FightBase*>(n->Data.get())) out.push_back(n->Data->Crdnt);
    return out;
}

// Null when no run is active or the run holds no map, so callers have to check.
PathMapV3Ctrl* PathMapV3Ctrl::Current() {
    NormalModeCtrl* run = PathMapRun::Run();
    return run ? run->PathMapV3.Get() : nullptr;
}

// ---- interrupted run ----

namespace {
constexpr char kSavOpenVisit[] = "PathMap_openVisit";
}  // namespace

// Writes the map under the keys that LoadInterruptThings reads. The width and height are needed
// there to know which node keys to ask for.
void PathMapV3Ctrl::SaveInterruptThings() {
    GameInterruptSaveLoad::Save("PathMap_PassedFightCnt", PassedFightCnt);
    GameInterruptSaveLoad::Save("PathMap_startCrdnt", startCrdnt);
    GameInterruptSaveLoad::Save("PathMap_bossCrdnt", bossCrdnt);
    GameInterruptSaveLoad::Save("PathMap_NodeEnterCntDict", NodeEnterCntDict);
    GameInterruptSaveLoad::Save("PathMap_xlen", XLen());
    GameInterruptSaveLoad::Save("PathMap_ylen", YLen());
    for (int y = 0; y < YLen(); ++y)
        for (int x = 0; x < XLen(); ++x)
            if (PathMapV3Node* n = NodeMatrix[x][y].Get()) SaveNodeInterrupt(*n);
    PathMapV3Node* curr = GetCurrVisitingNode();
    auto* fight = curr && !curr->HasVisited ? dynamic_cast<PMN_FightBase*>(curr->Data.get()) : nullptr;
    // The generated fight is stored only for a current node that is not yet visited, and only when
    // parameters and data both exist, so neither is written without the other.
    if (fight && fight->genParams && fight->genData) {
        GameInterruptSaveLoad::Save("FTGenParams", *fight->genParams);
        GameInterruptSaveLoad::Save("FTGenData", *fight->genData);
        if (!fight->genRandom.empty()) GameInterruptSaveLoad::Save(PMN_FightBase::kSavGenRandom, fight->genRandom);
    }
    // Written only for kinds that can take up an open visit again. When the key is absent, loading
    // gets {-1, -1} and simply shows the map.
    if (visitOpen && curr && !curr->HasVisited && curr->Data && curr->Data->ResumesOpenVisit()) {
        GameInterruptSaveLoad::Save(kSavOpenVisit, currVisitCrdnt);
        curr->Data->SaveOpenVisit();
    }
}

// An inactive cell is written with just its coordinate and loads as empty. For an active one,
// every neighbour is listed, so a connection appears in the records of both its nodes.
void PathMapV3Ctrl::SaveNodeInterrupt(PathMapV3Node& node) {
    InterruptPMNodeData rec;
    rec.Crdnt = node.Data->Crdnt;
    if (node.gameObject()->activeSelf()) {
        rec.IsValid = true;
        rec.IsVisible = node.IsVisible;
        rec.HasVisited = node.HasVisited;
        rec.CanVisit = node.CanVisit;
        for (const eng::Ref<PathMapV3Node>& l : node.LinkedNodes)
            if (PathMapV3Node* n = l.Get(); n && n->Data) rec.LinkCrdntList.push_back(n->Data->Crdnt);
        rec.DataPMNClass = node.Data->ClassName();
        node.Data->SaveInterruptThings();
    }
    GameInterruptSaveLoad::Save("PathMap_Node_" + CellKey(rec.Crdnt.x, rec.Crdnt.y), rec);
}

// Rebuilds the map in two passes, nodes first and connections second, then opens play and resumes
// a visit that was interrupted. It throws if the saved size is unusable, before any cell is
// allocated.
void PathMapV3Ctrl::LoadInterruptThings() {
    PassedFightCnt = GameInterruptSaveLoad::Load("PathMap_PassedFightCnt", 0);
    startCrdnt = GameInterruptSaveLoad::Load("PathMap_startCrdnt", Crdnt{0, 0});
    bossCrdnt = GameInterruptSaveLoad::Load("PathMap_bossCrdnt", Crdnt{0, 0});
    NodeEnterCntDict =
        GameInterruptSaveLoad::Load("PathMap_NodeEnterCntDict", std::vector<std::pair<std::string, int>>{});
    SetCanMove(false);
    if (genRoutine) StopRoutine(genRoutine);
    ClearNodesAndLinks();
    // No size saved at all is an empty map; a size saved outside the matrix the game builds is
    // a damaged file.
    int xlen = GameInterruptSaveLoad::Load("PathMap_xlen", -1);
    int ylen = GameInterruptSaveLoad::Load("PathMap_ylen", -1);
    // Only two missing values mean an empty map. A width of -1 with a height of 5 throws, as does
    // a size of 0 by 5.
    if (xlen == -1 && ylen == -1)
        xlen = ylen = 0;
    else if (xlen < 1 || ylen < 1 || xlen > kMaxSavedColumns || ylen > kMaxSavedRows)
        throw std::runtime_error("the saved path map has an unusable size " + std::to_string(xlen) + " x " +
                                 std::to_string(ylen));
    if (xlen == 0) eng::Log::Warning("the interrupted run holds no path map; the map is empty");
    NodeMatrix.assign(xlen, std::vector<eng::Ref<PathMapV3Node>>(ylen));
    // The records are kept for the second pass because a saved list also names neighbours to the
    // right and above, whose views do not exist while the first pass is running.
    std::vector<std::vector<InterruptPMNodeData>> recs(xlen, std::vector<InterruptPMNodeData>(ylen));
    for (int y = 0; y < ylen; ++y)
        for (int x = 0; x < xlen; ++x) {
            InterruptPMNodeData blank;
            blank.Crdnt = {x, y};
            InterruptPMNodeData rec = GameInterruptSaveLoad::Load("PathMap_Node_" + CellKey(x, y), blank);
            if (rec.IsValid && !PathMapV3NodeData::IsNodeKind(rec.DataPMNClass)) {
                eng::Log::Error("the saved path map names no node kind \"" + rec.DataPMNClass + "\" at " +
                                CellText({x, y}) + "; the cell is left empty");
                rec = blank;
            }
            if (!rec.IsValid) rec.DataPMNClass.clear();
            PathMapV3Generator::NodeEntityData entity;
            entity.Crdnt = {x, y};
            entity.TypeClassName = rec.DataPMNClass;
            PathMapV3Node* node = NewNodeView(entity);
            if (rec.IsValid) {
                // NewNodeView has just reset these flags, so the saved values must be applied
                // after it.
                node->SetVisible(rec.IsVisible);
                node->SetVisited(rec.HasVisited);
                node->CanVisit = rec.CanVisit;
                node->Data->LoadInterruptThings();
            }
            NodeMatrix[x][y] = node;
            recs[x][y] = std::move(rec);
        }
    for (int y = 0; y < ylen; ++y)
        for (int x = 0; x < xlen; ++x) {
            if (!recs[x][y].IsValid) continue;
            PathMapV3Node* node = NodeMatrix[x][y].Get();
            for (Crdnt l : recs[x][y].LinkCrdntList) {
                // A link that leads outside the grid or back to its own node is dropped, and the
                // rest of the map still loads.
                if (l.x < 0 || l.x >= xlen || l.y < 0 || l.y >= ylen) continue;
                PathMapV3Node* other = NodeMatrix[l.x][l.y].Get();
                if (!other || other == node) continue;
                // Only the right-hand or upper node of a pair makes the link object. For (2, 1)
                // joined to (1, 1), the first sees x - 1 and makes it, while the second sees x + 1
                // and makes none, so the connection is drawn once.
                if (l == Crdnt{x - 1, y} && !node->LinkLeft)
                    node->LinkLeft = NewLink();
                else if (l == Crdnt{x, y - 1} && !node->LinkDown)
                    node->LinkDown = NewLink();
                node->AddLinkedNode(other);
                other->AddLinkedNode(node);
            }
        }
    LayoutAndWire();
    for (PathMapV3Node* n : GetAllValidNodesList()) n->RefreshDisp();
    if (GamePlayCtrl* gpc = PathMapRun::Game()) gpc->IsReadyToPlay = true;
    if (auto* canvas = UIGameCanvas::Existing(); canvas && canvas->PanelLoading) canvas->PanelLoading->ClosePanel();
    SetCanMove(true);
    if (GameSessionData* sess = PathMapRun::Session()) sess->InitAfterPathMapInterruptLoadOK();
    // A run interrupted in a fight goes back to that fight, so the sound of the map opening is
    // left out.
    const bool inFight = GameInterruptSaveLoad::IsLastInterrupInFight();
    if (!inFight)
        if (auto* sfx = GameSoundFXLib::Existing()) sfx->FetchAudioSource("PathMap/OpenMap", false, true, true);
    RefreshBGImage();
    RefreshOnLanguageChanged();
    if (inFight) {
        currVisitCrdnt = GameInterruptSaveLoad::Load("FTPMNCrdnt", startCrdnt);
        // A fight coordinate outside the grid is replaced by the start node, so that
        // GetCurrVisitingNode still finds a node on any map that is not empty.
        if (!GetNode(currVisitCrdnt)) {
            eng::Log::Error("the saved fight's node " + CellText(currVisitCrdnt) + " lies outside the map");
            currVisitCrdnt = startCrdnt;
        }
    }
    if (!inFight) {
        // Killed inside a store, a rest or the blacksmith: the run goes on in that visit.
        const Crdnt open = GameInterruptSaveLoad::Load(kSavOpenVisit, Crdnt{-1, -1});
        PathMapV3Node* node = GetNode(open);
        // The saved visit is taken up only if its node exists, is not yet visited and is of a
        // resumable kind. Movement, unlocked further up, is locked again, and visitOpen makes
        // VisitNode hold back taps on other nodes. The visit's data is loaded now, while going on
        // with it waits for the next frame.
        if (node && node->Data && !node->HasVisited && node->Data->ResumesOpenVisit()) {
            currVisitCrdnt = open;
            visitOpen = true;
            SetCanMove(false);
            node->Data->LoadOpenVisit();
            StartRoutine(ResumeOpenVisitNextFrame());
        } else if (open != Crdnt{-1, -1}) {
            eng::Log::Warning("the saved open visit at " + CellText(open) + " is no visit to resume; the map shows");
        }
    }
    RefreshChapter3BossPreviewOnEnabled();
}

eng::Routine PathMapV3Ctrl::ResumeOpenVisitNextFrame() {
    co_await eng::NextFrame{};
    PathMapV3Node* node = GetCurrVisitingNode();
    // The visit is checked again because it may have ended, or the map may have been replaced,
    // during the frame in between.
    if (!visitOpen || !node || !node->Data) co_return;
    eng::Log::Info("大地图 the open visit at " + CellText(currVisitCrdnt) + " goes on");
    node->Data->ResumeOpenVisit();
}

// Registers the map together with its node views, touch input, node kinds and the reveal effect,
// so one call covers them all.
void PathMapV3Ctrl::RegisterComponents() {
    eng::ComponentRegistry::Register<PathMapV3Ctrl>("PathMapV3Ctrl");
    PathMapV3Node::RegisterComponents();
    PathMapV3TouchInputMgr::RegisterComponent();
    PathMapV3NodeData::RegisterKinds();
    ObjectMaker::Register<LogicEffect, LE_ShowInvisiblePMN>("LE_ShowInvisiblePMN");
}
