/*
 * Turns a session's recording into JSON text and back. HeaderText opens the text, FrameText adds
 * one line for each frame, and Recording::kClosingText completes it, so a text that stops between
 * frames can still be closed and read. On the way in, Load fetches the file and Parse hands the
 * JSON to a RecordingReader, which gathers problems in a LoadContext; a single one makes Parse
 * throw instead of returning a recording. EventJson and ReadEvent are two sides of one format and
 * have to change together. SceneDataHash stands apart and fingerprints the scene and prefab files.
 */
#include "app/Recording.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Fnv1a.hpp"
#include "runtime/core/Assets.hpp"
#include "runtime/core/LoadContext.hpp"
#include "runtime/core/LoadError.hpp"

namespace {

using Json = nlohmann::json;
using Kind = rt::InputChange::Kind;
using Notice = rt::Application::Notice;

// Window pixels and lengths a session could have had; anything else is not a recording.
constexpr double kLargestCoordinate = 1e6;
// The message in ReadFrame spells this limit out as 3600, so the two change together.
constexpr double kLongestFrameSeconds = 3600.0;
constexpr int kLargestScreen = 16384;

// Any kind other than down and move comes out as "up", so this is for finger kinds only.
const char* FingerAction(Kind kind) {
    return kind == Kind::FingerDown ? "down" : kind == Kind::FingerMove ? "move" : "up";
}

// The key that is present tells the reader what sort of event it is. A notice that is neither a
// quit nor a back is written as background, true or false, which ReadEvent turns back into
// Background or Foreground.
Json EventJson(const Recording::Event& event) {
    if (const auto* notice = std::get_if<Notice>(&event)) {
        if (*notice == Notice::QuitRequest) return {{"quit", true}};
        if (*notice == Notice::Back) return {{"back", true}};
        return {{"background", *notice == Notice::Background}};
    }
    if (const auto* screen = std::get_if<Recording::ScreenSize>(&event))
        return {{"screen", {screen->width, screen->height}}};
    const auto& change = std::get<rt::InputChange>(event);
    const Json at = {change.position.x, change.position.y};
    Json json;
    switch (change.kind) {
        case Kind::FingerDown:
        case Kind::FingerMove:
        case Kind::FingerUp:
            return {{"finger", FingerAction(change.kind)}, {"id", change.fingerId}, {"at", at}};
        case Kind::MouseMove:
            json = {{"mouse", "move"}, {"at", at}};
            break;
        case Kind::MouseButton:
            json = {{"mouse", change.down ? "down" : "up"}, {"button", change.button}, {"at", at}};
            break;
    }
    // Written only when true, as the reader takes a missing flag for false. Finger events have
    // returned above and never carry it.
    if (change.mirrorsFinger) json["mirrorsFinger"] = true;
    return json;
}

// Reads the recording's values, noting every problem with its JSON path.
class RecordingReader {
  public:
    explicit RecordingReader(rt::LoadContext& ctx) : ctx_(ctx) {}

    // Only a wrong outer shape ends the reading at once. Past that, reading goes on after a
    // problem, so that one attempt reports the faults of the header and of the frames together.
    void Read(const Json& data, Recording& out) {
        if (!data.is_object() || !data.contains("recording") || !data["recording"].is_object() ||
            !data.contains("frames") || !data["frames"].is_array())
            return ctx_.Error("", "expected {\"recording\": {...}, \"frames\": [...]}");
        ReadHeader(data["recording"], out);
        const Json& frames = data["frames"];
        out.frames.reserve(frames.size());
        // The frame is appended first and filled in place. One with errors stays in the list,
        // which does no harm because Parse then throws the whole recording away.
        for (size_t i = 0; i < frames.size(); ++i)
            ReadFrame(frames[i], "/frames/" + std::to_string(i), out.frames.emplace_back());
    }

  private:
    void ReadHeader(const Json& h, Recording& out) {
        if (!h.contains("format") || h["format"] != Recording::kFormat)
            return ctx_.Error("/recording/format", "expected format " + std::to_string(Recording::kFormat));
        if (h.contains("seed") && !h["seed"].is_null()) {
            // Compared in 64 bits before it is narrowed: 4294967296 would otherwise arrive as seed
            // 0. Negative and fractional numbers are not unsigned and fail the first test.
            if (!h["seed"].is_number_unsigned() || h["seed"].get<std::uint64_t>() > UINT32_MAX)
                ctx_.Error("/recording/seed", "expected a seed from 0 to 4294967295, or null");
            else
                out.seed = h["seed"].get<unsigned>();
        }
        if (!h.contains("scene") || !h["scene"].is_string() || h["scene"].get<std::string>().empty())
            ctx_.Error("/recording/scene", "expected the name of the first scene");
        else
            out.scene = h["scene"].get<std::string>();
        if (h.contains("save") && !h["save"].is_null()) {
            if (!h["save"].is_string())
                ctx_.Error("/recording/save", "expected the save file's text, or null");
            else
                out.save = h["save"].get<std::string>();
        }
        // The one header value that may be absent or of another type without an error;
        // out.sceneData is then left as it was.
        if (h.contains("sceneData") && h["sceneData"].is_string())
            out.sceneData = h["sceneData"].get<std::string>();
        // A missing screen is passed on as null, which ReadScreen reports, so the size is
        // required.
        ReadScreen(h.value("screen", Json()), "/recording/screen", out.screen);
    }

    void ReadScreen(const Json& v, const std::string& path, Recording::ScreenSize& out) {
        // The order matters: the elements are looked at only once v is known to be an array of
        // two. The range is tested in 64 bits, since 4294967297 cut down to an int could pass as
        // 1.
        if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer() ||
            v[0].get<std::int64_t>() < 1 || v[1].get<std::int64_t>() < 1 ||
            v[0].get<std::int64_t>() > kLargestScreen || v[1].get<std::int64_t>() > kLargestScreen)
            return ctx_.Error(path,
                              "expected [width, height] in pixels, 1 to " + std::to_string(kLargestScreen));
        out = {v[0].get<int>(), v[1].get<int>()};
    }

    // Both parts are optional: a frame without seconds keeps its length unset, and one without
    // events adds none. An empty object is therefore a valid frame.
    void ReadFrame(const Json& f, const std::string& path, Recording::Frame& out) {
        if (!f.is_object()) return ctx_.Error(path, "expected a frame object");
        if (f.contains("seconds")) {
            const Json& s = f["seconds"];
            if (!s.is_number() || s.get<double>() < 0 || s.get<double>() > kLongestFrameSeconds)
                ctx_.Error(path + "/seconds", "expected the frame's length in seconds, 0 to 3600");
            else
                out.seconds = s.get<float>();
        }
        if (!f.contains("events")) return;
        if (!f["events"].is_array()) return ctx_.Error(path + "/events", "expected a list of events");
        for (size_t i = 0; i < f["events"].size(); ++i)
            ReadEvent(f["events"][i], path + "/events/" + std::to_string(i), out.events);
    }

    // Fills out only when it returns true. Negative coordinates are accepted, so [-20.5, 300]
    // passes, while 1000001 on either axis is refused.
    bool ReadPoint(const Json& e, const std::string& path, rt::Vec2& out) {
        const Json* at = e.contains("at") ? &e["at"] : nullptr;
        if (!at || !at->is_array() || at->size() != 2 || !(*at)[0].is_number() || !(*at)[1].is_number() ||
            std::abs((*at)[0].get<double>()) > kLargestCoordinate ||
            std::abs((*at)[1].get<double>()) > kLargestCoordinate) {
            ctx_.Error(path + "/at", "expected [x, y] in window pixels");
            return false;
        }
        out = {(*at)[0].get<float>(), (*at)[1].get<float>()};
        return true;
    }

    // The events without a position are sorted out first, because everything after them must have
    // a valid "at". For quit and back the key alone counts, whatever its value.
    void ReadEvent(const Json& e, const std::string& path, std::vector<Recording::Event>& out) {
        if (!e.is_object()) return ctx_.Error(path, "expected an event object");
        if (e.contains("quit")) {
            out.emplace_back(Notice::QuitRequest);
            return;
        }
        if (e.contains("back")) {
            out.emplace_back(Notice::Back);
            return;
        }
        if (e.contains("background")) {
            if (!e["background"].is_boolean())
                return ctx_.Error(path + "/background", "expected true or false");
            out.emplace_back(e["background"].get<bool>() ? Notice::Background : Notice::Foreground);
            return;
        }
        if (e.contains("screen")) {
            Recording::ScreenSize size{0, 0};
            // ReadScreen returns nothing, so the number of errors before and after tells whether
            // it worked: 2 and then 3 means the size was refused and no event is added.
            const size_t errors = ctx_.Errors().size();
            ReadScreen(e["screen"], path + "/screen", size);
            if (ctx_.Errors().size() == errors) out.emplace_back(size);
            return;
        }
        rt::InputChange change;
        if (!ReadPoint(e, path, change.position)) return;
        if (e.contains("finger")) return ReadFinger(e, path, change, out);
        if (e.contains("mouse")) return ReadMouse(e, path, change, out);
        ctx_.Error(path, "expected a finger, mouse, background, back, quit or screen event");
    }

    void ReadFinger(const Json& e, const std::string& path, rt::InputChange& change,
                    std::vector<Recording::Event>& out) {
        // Anything but a string becomes an empty action, which the next test refuses along with
        // unknown words.
        const std::string action = e["finger"].is_string() ? e["finger"].get<std::string>() : "";
        if (action != "down" && action != "move" && action != "up")
            return ctx_.Error(path + "/finger", "expected down, move or up");
        if (!e.contains("id") || !e["id"].is_number_integer())
            return ctx_.Error(path + "/id", "expected the finger's number");
        change.kind = action == "down"   ? Kind::FingerDown
                      : action == "move" ? Kind::FingerMove
                                         : Kind::FingerUp;
        change.fingerId = e["id"].get<std::int64_t>();
        out.emplace_back(change);
    }

    void ReadMouse(const Json& e, const std::string& path, rt::InputChange& change,
                   std::vector<Recording::Event>& out) {
        const std::string action = e["mouse"].is_string() ? e["mouse"].get<std::string>() : "";
        change.mirrorsFinger = e.value("mirrorsFinger", false);
        if (action == "move") {
            // A move needs no button, so it is stored before the button is asked for.
            change.kind = Kind::MouseMove;
            out.emplace_back(change);
            return;
        }
        if (action != "down" && action != "up")
            return ctx_.Error(path + "/mouse", "expected move, down or up");
        if (!e.contains("button") || !e["button"].is_number_integer() ||
            e["button"].get<std::int64_t>() < 0 || e["button"].get<std::int64_t>() > 31)
            return ctx_.Error(path + "/button", "expected a button number from 0 to 31");
        change.kind = Kind::MouseButton;
        change.button = e["button"].get<int>();
        change.down = action == "down";
        out.emplace_back(change);
    }

    rt::LoadContext& ctx_;
};

// A file cut short ends inside its frames: everything up to its last whole line, then the
// closing of the frames, is a recording again.
std::optional<Json> ParseCutShort(const std::string& text) {
    // Frames end in a newline, and dump() escapes those inside strings, so the last newline marks
    // the end of the last whole line. A text ending in a half-written ,{"seconds":0.01 loses just
    // that piece before the closing is added. A cut inside the header's first line leaves no
    // newline and cannot be mended.
    const size_t lastLine = text.rfind('\n');
    if (lastLine == std::string::npos) return std::nullopt;
    Json data = Json::parse(text.substr(0, lastLine + 1) + Recording::kClosingText, nullptr, false);
    if (data.is_discarded()) return std::nullopt;
    return data;
}

}  // namespace

// A regular file of at most the assets' size cap: a device or a pipe in its place is refused unread.
Recording Recording::Load(const std::string& file) {
    std::string whyNot;
    const std::optional<std::string> text = rt::Assets::ReadText(file, &whyNot);
    if (!text) throw rt::LoadError({file + ": " + whyNot});
    return Parse(*text, file);
}

Recording Recording::Parse(const std::string& text, const std::string& source) {
    // With exceptions off, bad JSON gives a discarded value instead of a throw, which leaves room
    // for the second attempt. A complete text is never shortened, as the repair is tried only
    // after this fails.
    Json data = Json::parse(text, nullptr, false);
    if (data.is_discarded()) {
        std::optional<Json> cut = ParseCutShort(text);
        if (!cut) throw rt::LoadError({source + ": not a recording (not JSON, nor a recording cut short)"});
        data = std::move(*cut);
    }
    rt::LoadContext ctx(source);
    Recording recording;
    RecordingReader(ctx).Read(data, recording);
    if (!ctx.Errors().empty()) throw rt::LoadError(ctx.Errors());
    return recording;
}

// Leaves the frames array open for the lines of FrameText. A missing seed or save is written as
// null, which ReadHeader accepts as not given.
std::string Recording::HeaderText() const {
    const nlohmann::ordered_json header = {
        {"format", kFormat},      {"seed", seed ? Json(*seed) : Json()},
        {"scene", scene},         {"save", save ? Json(*save) : Json()},
        {"sceneData", sceneData}, {"screen", {screen.width, screen.height}}};
    return "{\"recording\": " + header.dump() + ",\n\"frames\": [\n";
}

// The comma stands before a frame, not after it, so the text can be closed after any line without
// a trailing comma. Two frames give {"seconds":0.5} and then ,{"seconds":0.25}, and only the very
// first call may pass first as true.
std::string Recording::FrameText(const Frame& frame, bool first) {
    // Made an object explicitly: a frame with nothing in it has to come out as {}, since a default
    // Json would print null and ReadFrame would refuse it.
    Json json = Json::object();
    if (frame.seconds) json["seconds"] = *frame.seconds;
    if (!frame.events.empty()) {
        Json events = Json::array();
        for (const Event& event : frame.events)
            events.push_back(EventJson(event));
        json["events"] = std::move(events);
    }
    std::string line = first ? "" : ",";
    line += json.dump();
    line += '\n';
    return line;
}

std::string Recording::SceneDataHash(const std::string& assetDirectory) {
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"scenes", "prefabs"}) {
        // With an error code, a folder that cannot be opened yields an iterator already at its
        // end, so it adds no files instead of throwing.
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(
                 std::filesystem::path(assetDirectory) / folder, error))
            if (entry.is_regular_file()) files.push_back(entry.path());
    }
    // Directory iteration has no fixed order, and the hash depends on the order of what is added.
    std::sort(files.begin(), files.end());
    // A hash over each file's name and content.
    Fnv1a hash;
    for (const auto& file : files) {
        // The path is taken relative to the asset directory and with forward slashes, so the same
        // files in another place hash alike, while a renamed file changes the result.
        hash.Add(file.lexically_relative(assetDirectory).generic_string());
        // Binary mode keeps the bytes as they are on disk, with no translation of line ends.
        std::ifstream in(file, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        hash.Add(content.str());
    }
    return hash.Hex();
}
