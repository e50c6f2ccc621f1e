/*
 * Each component writes its own transform or sprite from a source it reads again every frame, so
 * changes made elsewhere to the followed values last only until its next Update. A follower whose
 * source is gone keeps its last state.
 */
#include "game/core/Followers.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

void MouseFollower::FollowMouse() {
    if (!Cam) return;
    const eng::Vec2 mouse = eng::Input::mousePosition();
    const eng::Vec3 w = Cam->ScreenToWorldPoint({mouse.x, mouse.y, 0});
    transform().SetPosition({w.x + Offset.x, w.y + Offset.y});
}

void PositionFollower::RefreshToFollowPos() {
    if (!ToFollow) return;
    const eng::Vec2 p = ToFollow->transform().position();
    transform().SetPosition({p.x + Offset.x, p.y + Offset.y});
}

void SpriteFollower::Awake() {
    // A mask or renderer set beforehand is kept; either may be absent, as Update tests each.
    if (!SM) SM = gameObject()->GetComponent<eng::SpriteMask>();
    if (!SR) SR = gameObject()->GetComponent<eng::SpriteRenderer>();
}

void SpriteFollower::Update() {
    if (!ToFollow) return;
    if (SM && SM->sprite != ToFollow->sprite) SM->sprite = ToFollow->sprite;
    if (SR && SR->sprite != ToFollow->sprite) {
        SR->sprite = ToFollow->sprite;
        if (WithColorFollow) SR->color = ToFollow->color;
    }
}

// Only z is used; x and y have no effect.
void AlwaysKeepDirTransform::Update() { transform().SetRotation(ToKeepAngle.z); }

void AlwaysUp::SetMeUp() { transform().SetRotation(0); }
