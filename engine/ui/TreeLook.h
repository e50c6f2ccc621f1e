#pragma once
// What a UI object tree looks like, taken once and put back: each object's active flag, place
// among its siblings and transform; the rect transforms; the graphics (colour, state tint,
// sprite, material, fill, text and its size); the canvas groups; every component's enabled
// flag. A pooled widget takes its look when new and puts it back when it returns to the pool,
// so a reused copy starts as a new one does.
//
// Objects added to the tree after the capture are destroyed on restore, and components added
// after it are set to their defaults (a canvas group to alpha 1) and destroyed. Restore answers
// false, changing nothing, when an object or component of the capture is gone or moved out of
// its place: such a tree can not be made new again.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace eng {

class Material;
class Sprite;

class TreeLook {
public:
    void Capture(GameObject* root);
    bool captured() const { return !nodes_.empty(); }
    bool Restore();

private:
    struct Part {
        Ref<Component> comp;
        bool enabled = true;
        // RectTransform
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        // Graphic, Image, Text
        Color color, stateTint;
        bool raycastTarget = true;
        std::shared_ptr<Sprite> sprite, overrideSprite;
        std::shared_ptr<Material> material;
        float fillAmount = 1;
        std::string text;
        float fontSize = 0;
        int maxVisibleCharacters = -1;
        // CanvasGroup
        float alpha = 1;
        bool interactable = true, blocksRaycasts = true;
    };
    struct Node {
        Ref<GameObject> go;
        int parent = -1;  // index in nodes_
        bool active = true;
        Vec2 localPosition, localScale;
        float localRotation = 0;
        size_t children = 0;
        std::vector<Part> parts;
    };
    bool Intact() const;
    std::vector<Node> nodes_;
};

}  // namespace eng
