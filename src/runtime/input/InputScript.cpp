/*
 * Reads a JSON input script into a flat list of timed steps and plays them back. ScriptReader
 * checks each event and appends its steps: two for a tap, many for a drag, one for the others.
 * Faults are gathered in the LoadContext and thrown together once all events are read; otherwise
 * the steps are sorted by time. PlayUntil then walks the list once, sending pointer steps to Input
 * and background and back steps to Application.
 */
#include "runtime/input/InputScript.hpp"

#include <algorithm>
#include <set>

#include "runtime/core/Application.hpp"
#include "runtime/core/FieldCodec.hpp"
#include "runtime/core/LoadContext.hpp"
#include "runtime/core/LoadError.hpp"
#include "runtime/data/SceneLoader.hpp"
#include "runtime/render/Screen.hpp"

namespace rt {
namespace {

constexpr double kDefaultDragInterval = 1.0 / 60.0;
// A script plays within a day; its moves are made in advance, so their number is bounded too.
constexpr double kLatestTime = 86400.0;
constexpr double kShortestDragInterval = 0.001;
// Checked where a drag is expanded, the one event that makes more than two steps.
constexpr size_t kMostSteps = 1'000'000;
constexpr size_t kMostDragPoints = 100;
const std::set<std::string> kEventKeys = {"at",   "down",     "move",  "up",         "tap",
                                          "drag", "duration", "every", "background", "back"};

using Kind = PointerSample::Kind;

// Points along straight legs, at a fraction of the whole length.
Vec2 AlongPath(const std::vector<Vec2>& points, double fraction) {
    // For the points (0,0), (100,0), (100,300) and fraction 0.5 the total is 400, so 200 is left
    // to walk. The first leg uses 100 of it, and the other 100 is a third of the second leg,
    // giving (100,100).
    float total = 0.0f;
    for (size_t i = 1; i < points.size(); ++i)
        total += Vec2::Distance(points[i - 1], points[i]);
    float left = static_cast<float>(fraction) * total;
    for (size_t i = 1; i < points.size(); ++i) {
        const float leg = Vec2::Distance(points[i - 1], points[i]);
        // A repeated point makes a leg of length 0, which is skipped to avoid dividing by it.
        if (left <= leg && leg > 0) return Vec2::Lerp(points[i - 1], points[i], left / leg);
        left -= leg;
    }
    // Reached when rounding leaves a little length over, or when all points coincide.
    return points.back();
}

// Reports faults to the context instead of throwing, so one load can name several. Steps appended
// before a fault was found do no harm, since Read throws if there is any error.
class ScriptReader {
  public:
    explicit ScriptReader(LoadContext& ctx) : ctx_(ctx) {}

    void ReadEvent(const Json& e, const std::string& path, std::vector<InputScript::Step>& out) {
        if (!e.is_object()) return ctx_.Error(path, "expected an event object");
        for (const auto& [key, value] : e.items())
            if (!kEventKeys.contains(key)) ctx_.Error(path + "/" + key, "unknown key");
        // The key is looked for first, because operator[] on a const JSON object requires that it
        // exists.
        if (!e.contains("at") || !e["at"].is_number() || !(e["at"].get<double>() >= 0))
            return ctx_.Error(path + "/at", "expected the time in seconds, 0 or more");
        const double at = e["at"].get<double>();
        if (at > kLatestTime) return ctx_.Error(path + "/at", "a script plays within 86400 seconds");
        std::vector<std::string> actions;
        for (const char* a : {"down", "move", "up", "tap", "drag", "background", "back"})
            if (e.contains(a)) actions.push_back(a);
        if (actions.size() != 1)
            return ctx_.Error(path, "expected exactly one of down, move, up, tap, drag, background, back");
        const std::string& action = actions.front();
        if (action == "drag") return ReadDrag(e, at, path, out);
        if (action == "background") return ReadBackground(e["background"], at, path + "/background", out);
        if (action == "back") return ReadBack(e["back"], at, path + "/back", out);
        Vec2 point;
        if (!ReadPoint(e[action], path + "/" + action, point)) return;
        // Both steps carry the same time, so they play in one frame; the stable sort in Read keeps
        // Down ahead of Up.
        if (action == "tap") {
            out.push_back({at, Kind::Down, point});
            out.push_back({at, Kind::Up, point});
            return;
        }
        out.push_back({at, action == "down" ? Kind::Down : action == "move" ? Kind::Move : Kind::Up, point});
    }

  private:
    void ReadBackground(const Json& v, double at, const std::string& path,
                        std::vector<InputScript::Step>& out) {
        if (!v.is_boolean()) return ctx_.Error(path, "expected true (to the background) or false (back)");
        // Kind and point are mere fillers here and in ReadBack: PlayUntil looks at background and
        // back before it looks at them.
        out.push_back({at, Kind::Move, {}, v.get<bool>()});
    }

    void ReadBack(const Json& v, double at, const std::string& path, std::vector<InputScript::Step>& out) {
        if (v != true) return ctx_.Error(path, "expected true (the back control is used)");
        InputScript::Step step{at, Kind::Move, {}};
        step.back = true;
        out.push_back(step);
    }

    bool ReadPoint(const Json& v, const std::string& path, Vec2& out) {
        // The codec reports a bad value through the context, so success means that the error count
        // has not grown.
        const size_t errors = ctx_.Errors().size();
        FieldCodec<Vec2>::Read(out, v, ctx_, path);
        return ctx_.Errors().size() == errors;
    }

    void ReadDrag(const Json& e, double at, const std::string& path, std::vector<InputScript::Step>& out) {
        const Json& list = e["drag"];
        if (!list.is_array() || list.size() < 2)
            return ctx_.Error(path + "/drag", "expected two or more points");
        // AlongPath walks the legs again for each move, so the number of points multiplies the
        // work of a long drag.
        if (list.size() > kMostDragPoints) return ctx_.Error(path + "/drag", "a drag has at most 100 points");
        std::vector<Vec2> points(list.size());
        for (size_t i = 0; i < list.size(); ++i)
            if (!ReadPoint(list[i], path + "/drag/" + std::to_string(i), points[i])) return;
        if (!e.contains("duration") || !e["duration"].is_number() || !(e["duration"].get<double>() > 0))
            return ctx_.Error(path + "/duration", "a drag needs its duration in seconds, above 0");
        const double duration = e["duration"].get<double>();
        if (duration > kLatestTime)
            return ctx_.Error(path + "/duration", "a drag lasts at most 86400 seconds");
        double every = kDefaultDragInterval;
        if (e.contains("every")) {
            if (!e["every"].is_number() || !(e["every"].get<double>() >= kShortestDragInterval))
                return ctx_.Error(path + "/every", "expected seconds between moves, 0.001 or more");
            every = e["every"].get<double>();
        }
        // About this many moves lie inside the drag, one every `every` seconds.
        if (double(out.size()) + duration / every + 3.0 > double(kMostSteps))
            return ctx_.Error(path, "the script would make more than 1000000 pointer events");
        out.push_back({at, Kind::Down, points.front()});
        // Each time is computed from k rather than by repeated adding, so rounding errors don't
        // pile up over a long drag.
        for (size_t k = 1; double(k) * every < duration; ++k)
            out.push_back(
                {at + double(k) * every, Kind::Move, AlongPath(points, double(k) * every / duration)});
        // Lands exactly on the last point before the finger lifts. Without it the Up alone would
        // arrive there, and the event system sends no OnDrag for an Up.
        out.push_back({at + duration, Kind::Move, points.back()});
        out.push_back({at + duration, Kind::Up, points.back()});
    }

    LoadContext& ctx_;
};

}  // namespace

InputScript InputScript::Load(const std::string& file) {
    return Read(SceneLoader::ParseFile(file), file);
}

InputScript InputScript::Parse(const std::string& jsonText, const std::string& source) {
    return Read(SceneLoader::ParseText(jsonText, source), source);
}

InputScript InputScript::Read(const Json& data, const std::string& source) {
    LoadContext ctx(source);
    InputScript script;
    if (!data.is_object() || !data.contains("events") || !data["events"].is_array()) {
        ctx.Error("", "expected {\"events\": [...]}");
    } else {
        ScriptReader reader(ctx);
        for (size_t i = 0; i < data["events"].size(); ++i)
            reader.ReadEvent(data["events"][i], "/events/" + std::to_string(i), script.steps_);
    }
    // Thrown before the script is returned, so a caller never holds a partly read one.
    if (!ctx.Errors().empty()) throw LoadError(ctx.Errors());
    // Needed because events may stand in the file in any order and a drag's moves can overlap
    // later events. Stability keeps steps of equal time in file order, on which a tap and the end
    // of a drag rely.
    std::stable_sort(script.steps_.begin(), script.steps_.end(),
                     [](const Step& a, const Step& b) { return a.at < b.at; });
    return script;
}

void InputScript::PlayUntil(double seconds) {
    // A little slack, so that an event at 1.0 plays in frame 60 of a 1/60 s clock.
    constexpr double kSlack = 1e-6;
    // next_ only moves forward, so each step plays once; a late frame plays everything that has
    // come due, in order.
    for (; next_ < steps_.size() && steps_[next_].at <= seconds + kSlack; ++next_) {
        const Step& s = steps_[next_];
        // Tests whether the option is set, not its value: false, the return from the background,
        // must get through as well.
        if (s.background) {
            Application::NotifyPause(*s.background);
            continue;
        }
        if (s.back) {
            Application::NotifyBack();
            continue;
        }
        const Vec2 p = ToScreen(s.point);
        switch (s.kind) {
            case Kind::Down:
                // All pointer steps share one finger id. A move without an earlier down is
                // therefore ignored by Input, and a second down before the up acts as a move.
                Input::FingerDown(kFingerId, p);
                break;
            case Kind::Move:
                Input::FingerMove(kFingerId, p);
                break;
            case Kind::Up:
                Input::FingerUp(kFingerId, p);
                break;
        }
    }
}

// Worked out at play time, so it follows the viewport of the moment. Rounding aside, (540, 1500)
// in a 540 x 960 view whose left edge is at x 100 and top at 0 becomes (370, 750).
Vec2 InputScript::ToScreen(Vec2 reference) {
    const Screen::Viewport v = Screen::GameViewport();
    const Vec2 r = Screen::OnViewGrid(reference);
    return {v.x + r.x / kReferenceWidth * v.width, v.y + r.y / kReferenceHeight * v.height};
}

}  // namespace rt
