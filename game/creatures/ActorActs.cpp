#include "game/creatures/ActorActs.h"

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"

AAJustWait::AAJustWait(float duration) : endAt_(eng::Time::time() + duration) {}

bool AAJustWait::RunOnFrame() { return eng::Time::time() >= endAt_; }

void ActorActMgr::RegisterAndRun(std::unique_ptr<ActorAct> act, OnFloorThing* giver, std::function<void()> onEndDo) {
    if (!act || !owner_) return;
    act->Giver = giver;
    act->OnEndDo = std::move(onEndDo);
    act->Executor = owner_;
    running_.push_back(std::move(act));
}

void ActorActMgr::RunOnUpdate() {
    for (int i = static_cast<int>(running_.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(running_.size())) continue;
        if (!running_[static_cast<size_t>(i)]->RunOnFrame()) continue;
        auto done = std::move(running_[static_cast<size_t>(i)]);
        running_.erase(running_.begin() + i);
        if (done->OnEndDo) done->OnEndDo();
    }
}

bool ActorActSeriesMgr::IsRunningThis(const std::string& className) const {
    for (auto& s : running_)
        if (s->ClassName == className) return true;
    return false;
}

void ActorActSeriesMgr::RunOnUpdate() {
    for (int i = static_cast<int>(running_.size()) - 1; i >= 0; --i)
        if (running_[static_cast<size_t>(i)]->Stopped) running_.erase(running_.begin() + i);
}

void ActorActSeriesMgr::StopActSeriesByType(const std::string& className) {
    for (int i = static_cast<int>(running_.size()) - 1; i >= 0; --i)
        if (running_[static_cast<size_t>(i)]->ClassName == className) running_[static_cast<size_t>(i)]->Stop();
}

bool AABorn::RunOnFrame() {
    if (!Executor) return true;
    if (Executor->SR) Executor->SR->color.a = 1;
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
    if (map && bp_.IsSetPosAfterBorn) {
        map->AddOnFloorThing(Executor->Crdnt, Executor);
        map->RefreshOnFloorThingsPos(Executor->Crdnt);
    }
    return true;
}
