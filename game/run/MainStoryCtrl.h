#pragma once
// The older component for story pieces told over several steps. Nothing in the game drives it:
// it collects no pieces, so nothing is ever due. Finished pieces are marked in the platform's
// preference store under "StoryPieceFinish_" + key.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

class MainStoryPPTCtrl;

class MainStoryCtrl : public eng::Component {
public:
    class MainStoryPieceProcConf {
    public:
        std::string EventKey;
        std::string ProcKey;
        bool HasRun = false;
    };
    class MainStoryPiece {
    public:
        std::string PieceNameKey;
        int ChapterNo = 0;
        int Priority = 1;
        std::vector<MainStoryPieceProcConf> ProcConfs;
    };

    eng::Ref<MainStoryPPTCtrl> StoryPPTCtrl;
    std::vector<MainStoryPiece> StoryPieces;
    // Index into StoryPieces of the piece being run; -1 for none.
    int CurrRunPiece = -1;

    virtual void SaveData() {}
    virtual void LoadData() {}

    std::vector<MainStoryPiece> GetUsableStoryPieces() const;
    static bool IsStoryPieceFinished(const std::string& key);
    void DetectStoryPieceToUse();
    bool CheckAndRunProc(const std::string& eventKey, const std::string& msg);
    void OnCurrStoryPieceProcEnd();
    static void SetStoryPieceFinished(const std::string& key);
};
