#include "progress/RepeatedKeys.hpp"

#include <set>

#include <nlohmann/json.hpp>

namespace {

// Where the parser stands: an object with the keys met so far, or an array with its next position.
// Each level keeps only its own place in its parent, so that a text nested deep costs in proportion
// to its depth; the whole place is put together only for a key found twice.
struct Level {
    std::string place;
    bool isArray = false;
    std::size_t next = 0;
    std::set<std::string> keys;
    std::string lastKey;
};

class KeyWatcher : public nlohmann::json_sax<nlohmann::json> {
  public:
    KeyWatcher(RepeatedKeys::Found& found, std::size_t most) : found_(found), most_(most) {}

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override {
        Level& object = levels_.back();
        object.lastKey = name;
        if (!object.keys.insert(name).second && ++found_.count <= most_)
            found_.places.push_back(PlaceOfNext().substr(1));
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

  private:
    // The place of the next value in its parent: its key or its position.
    std::string NextInParent() const {
        if (levels_.empty()) return "";
        const Level& parent = levels_.back();
        return parent.isArray ? std::to_string(parent.next) : parent.lastKey;
    }
    std::string PlaceOfNext() const {
        std::string place;
        for (size_t i = 1; i < levels_.size(); ++i)
            place += "/" + levels_[i].place;
        return place + "/" + NextInParent();
    }
    bool Value() {
        if (!levels_.empty() && levels_.back().isArray) ++levels_.back().next;
        return true;
    }
    bool Open(bool isArray) {
        levels_.push_back({NextInParent(), isArray, 0, {}, {}});
        return true;
    }
    bool Close() {
        levels_.pop_back();
        return Value();
    }

    RepeatedKeys::Found& found_;
    std::size_t most_;
    std::vector<Level> levels_;
};

}  // namespace

RepeatedKeys::Found RepeatedKeys::In(std::string_view text, std::size_t most) {
    Found found;
    KeyWatcher watcher(found, most);
    nlohmann::json::sax_parse(text, &watcher);
    return found;
}
