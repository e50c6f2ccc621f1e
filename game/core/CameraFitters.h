#pragma once
// Components on a camera that fit its view to the device's screen: CameraAutoAdapter widens the
// orthographic view until it shows at least devWidth world units across, and on a wide screen at
// least devHeight units from bottom to top (0: no least height); MobileCameraAspectRatio
// letterboxes screens narrower than LeastAspect (width to height) with equal bands above and
// below. A camera missing from the object leaves them doing nothing, with a log line.
#include "engine/core/GameObject.h"

class CameraAutoAdapter : public eng::Component {
public:
    float devWidth = 10.8f;
    float devHeight = 0;
    // At creation, so the camera controller's start takes the adapted size.
    void Awake() override;
    // A resized screen fits the view again from the size the scene set, keeping any zoom of
    // the camera effects in proportion, and the camera controller's resting size with it.
    void LateUpdate() override;

private:
    float FittedSize() const;
    float sceneSize_ = 0;
    float fittedSize_ = 0;
    int fittedRevision_ = -1;
};

class MobileCameraAspectRatio : public eng::Component {
public:
    float LeastAspect = 2;
    void Awake() override;
    void LateUpdate() override;

private:
    void Fit();
    int fittedRevision_ = -1;
};
