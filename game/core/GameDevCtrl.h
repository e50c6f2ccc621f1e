#pragma once
// Holder of the developer configuration, loaded from "DevConfSO" on first use.
// TODO(lead): becomes a SceneSingleton<GameDevCtrl> component; until then one static holder.
#include <memory>

class DevConfSO;

class GameDevCtrl {
public:
    // The loaded asset; null while the asset is missing, and every access tries again.
    static DevConfSO* DevConf();
    // Drops the held asset so the next access loads it again (tests change the assets root).
    static void Forget();

private:
    static std::shared_ptr<DevConfSO> devConf;
};
