#pragma once
// Settings components of the earlier run mode's stage objects: the fragments each artifact level
// needs, the behaviour-series cards a stage awards, the cards it trades and what its containers
// drop. No step of the game places or reads them; they are registered so a template can.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/map/ChapterStageMapEnvConfSO.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/map/StageGenRecords.h"

class PlayerBSCard;

class ConfLAFragment : public eng::Component {
public:
    std::vector<int> NeedLAFragPerLevel;

    // The entry at lv; the last entry when lv is negative or past the list; 0 for an empty list.
    int GetSyntheticNeedAmt(int lv) const;
};

class ConfStageCardAward : public eng::Component {
public:
    struct AwardCardConf {
        GenCardInfo::ECardType CardType = GenCardInfo::ECardType::ATT;
        std::string CardKey;
        int Weight = 10000;
    };
    std::vector<AwardCardConf> AwardCardConfList;

    // min(amt, entries) distinct entries drawn by weight, each made into a behaviour-series card;
    // the ones made, in draw order (a key no factory knows is left out).
    std::vector<std::shared_ptr<PlayerBSCard>> GetBSCards(int amt) const;
};

class ConfStageCardTrade : public eng::Component {
public:
    struct TradeCardConf {
        GenCardInfo CardInfo;
        int Weight = 10000;
    };
    IntPair CardAmtRange{5, 10};
    std::vector<TradeCardConf> TradableCards;
};

class ConfStageContainerDrops : public eng::Component {
public:
    struct ContainerDropItemConf {
        ContainThingInfo::EType ContainThingType = ContainThingInfo::EType::Empty;
        std::string NameKey;
        IntPair AmtRng{1, 1};
        int Weight = 10000;
    };
    struct ContainerDropConf {
        NormalModeConfMGR::EContainerType ContainerType = NormalModeConfMGR::EContainerType::Jar;
        std::vector<ContainerDropItemConf> ItemConfList;
    };
    std::vector<ContainerDropConf> DropConfs;

    // The first entry of that container type; none when there is none.
    const ContainerDropConf* GetDropConfByContainerType(int type) const;

    // The four components by name, with their fields.
    static void RegisterComponents();
};
