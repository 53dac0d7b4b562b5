#include "runtime/tween/Tween.hpp"

#include "runtime/core/Engine.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/core/Transform.hpp"
#include "runtime/physics/Rigidbody2D.hpp"
#include "runtime/tween/TweenSystem.hpp"

namespace rt {
namespace {

TweenPath PathFrom(Vec3 start, std::vector<Vec3> points, PathType type) {
    points.insert(points.begin(), start);
    return TweenPath(std::move(points), type);
}

}  // namespace

TweenHandle Tween::MoveY(Rigidbody2D& body, float y, float duration) {
    const float from = body.Position().y;
    return Engine::Current().GetSystem<TweenSystem>().Start(
        duration, [target = Ref<Rigidbody2D>(&body), from, y](float e) {
            if (!target) return false;
            target->MovePosition({target->Position().x, from + (y - from) * e});
            return true;
        });
}

TweenHandle Tween::Path(Transform& target, std::vector<Vec3> points, float duration, PathType type) {
    return Engine::Current().GetSystem<TweenSystem>().Start(
        duration, [object = Ref<GameObject>(&target.gameObject()),
                   path = PathFrom(target.Position(), std::move(points), type)](float e) {
            if (!object) return false;
            object->transform().SetPosition(path.At(e));
            return true;
        });
}

TweenHandle Tween::Path(Rigidbody2D& body, std::vector<Vec3> points, float duration, PathType type) {
    const Vec3 start{body.Position().x, body.Position().y, body.transform().Position().z};
    return Engine::Current().GetSystem<TweenSystem>().Start(
        duration,
        [target = Ref<Rigidbody2D>(&body), path = PathFrom(start, std::move(points), type)](float e) {
            if (!target) return false;
            target->MovePosition(path.At(e).xy());
            return true;
        });
}

}  // namespace rt
