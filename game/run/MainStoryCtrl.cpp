/*
 * Keeps the finished marks of story pieces in the preferences and tracks the running piece as an
 * index into StoryPieces. DetectStoryPieceToUse would take the first usable piece and
 * OnCurrStoryPieceProcEnd closes it once its steps have run. As the usable list is empty, no piece
 * is ever chosen here.
 */
#include "game/run/MainStoryCtrl.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/services/Preferences.h"

namespace {
std::string FinishKey(const std::string& key) { return "StoryPieceFinish_" + key; }
}  // namespace

bool MainStoryCtrl::IsStoryPieceFinished(const std::string& key) {
    // A piece never marked reads as 0 and so counts as unfinished.
    return eng::Preferences::GetInt(FinishKey(key), 0) > 0;
}

void MainStoryCtrl::SetStoryPieceFinished(const std::string& key) { eng::Preferences::SetInt(FinishKey(key), 1); }

std::vector<MainStoryCtrl::MainStoryPiece> MainStoryCtrl::GetUsableStoryPieces() const {
    // No piece is collected: the list starts and stays empty.
    std::vector<MainStoryPiece> usable;
    std::stable_sort(usable.begin(), usable.end(),
                     [](const MainStoryPiece& a, const MainStoryPiece& b) { return a.Priority < b.Priority; });
    // Walks backwards so that an erase doesn't shift the entries still to be checked.
    for (size_t i = usable.size(); i-- > 0;)
        if (IsStoryPieceFinished(usable[i].PieceNameKey)) usable.erase(usable.begin() + static_cast<long>(i));
    return usable;
}

void MainStoryCtrl::DetectStoryPieceToUse() {
    if (CurrRunPiece >= 0 && CurrRunPiece < static_cast<int>(StoryPieces.size()))
        eng::Log::Error("CurrRunPiece is not null!! Name Key:" +
                        StoryPieces[static_cast<size_t>(CurrRunPiece)].PieceNameKey);
    std::vector<MainStoryPiece> usable = GetUsableStoryPieces();
    if (usable.empty()) return;
    // The usable pieces are copies, so the chosen one is found again by its key to get its index
    // in StoryPieces.
    for (size_t i = 0; i < StoryPieces.size(); ++i)
        if (StoryPieces[i].PieceNameKey == usable.front().PieceNameKey) CurrRunPiece = static_cast<int>(i);
}

bool MainStoryCtrl::CheckAndRunProc(const std::string& eventKey, const std::string& msg) {
    (void)eventKey;
    (void)msg;
    return false;
}

void MainStoryCtrl::OnCurrStoryPieceProcEnd() {
    if (CurrRunPiece < 0 || CurrRunPiece >= static_cast<int>(StoryPieces.size())) return;
    const MainStoryPiece& piece = StoryPieces[static_cast<size_t>(CurrRunPiece)];
    // A piece without steps counts as fully run, since all_of is true for an empty list.
    const bool allRun = std::all_of(piece.ProcConfs.begin(), piece.ProcConfs.end(),
                                    [](const MainStoryPieceProcConf& p) { return p.HasRun; });
    if (!allRun) return;
    SetStoryPieceFinished(piece.PieceNameKey);
    CurrRunPiece = -1;
}
