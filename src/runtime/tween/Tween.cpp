/*
 * Makes tweens by taking a state from the running TweenSystem and giving it an apply function that
 * turns eased progress into a position. The start is read once, when the tween is made, so later
 * moves of the target do not shift it. The target is held through a Ref and tested at every step,
 * and a false result ends the tween.
 */
#include "runtime/tween/Tween.hpp"

#include "runtime/core/Engine.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/core/Transform.hpp"
#include "runtime/physics/Rigidbody2D.hpp"
#include "runtime/tween/TweenSystem.hpp"

namespace rt {
namespace {

std::shared_ptr<TweenState> Started(float duration) {
    return Engine::Current().GetSystem<TweenSystem>().Start(duration);
}

}  // namespace

TweenHandle Tween::MoveY(Rigidbody2D& body, float y, float duration) {
    const float from = body.Position().y;
    std::shared_ptr<TweenState> state = Started(duration);
    state->apply = [target = Ref<Rigidbody2D>(&body), from, y](float e) {
        if (!target) return false;
        // Progress outside 0 to 1 is not clamped, so an overshooting curve carries y past its
        // goal: from 2 to 6 at e = 1.1 gives 6.4.
        target->MovePosition({target->Position().x, from + (y - from) * e});
        return true;
    };
    return TweenHandle(std::move(state));
}

TweenHandle Tween::Path(Transform& target, std::span<const Vec3> points, float duration, PathType type) {
    std::shared_ptr<TweenState> state = Started(duration);
    state->path.Set(target.Position(), points, type);
    // The path lives in the state, as long as the function that walks it.
    state->apply = [object = Ref<GameObject>(&target.gameObject()), path = &state->path](float e) {
        if (!object) return false;
        object->transform().SetPosition(path->At(e));
        return true;
    };
    return TweenHandle(std::move(state));
}

TweenHandle Tween::Path(Rigidbody2D& body, std::span<const Vec3> points, float duration, PathType type) {
    std::shared_ptr<TweenState> state = Started(duration);
    // Differences in z count towards the path's length, and so its pacing, though only x and y
    // reach the body.
    state->path.Set({body.Position().x, body.Position().y, body.transform().Position().z}, points, type);
    state->apply = [target = Ref<Rigidbody2D>(&body), path = &state->path](float e) {
        if (!target) return false;
        target->MovePosition(path->At(e).xy());
        return true;
    };
    return TweenHandle(std::move(state));
}

}  // namespace rt
