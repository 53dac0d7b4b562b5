#include "progress/RepeatedKeys.hpp"

#include <set>

#include <nlohmann/json.hpp>

namespace {

// Where the parser stands: an object with the keys met so far, or an array with its next position.
struct Level {
    std::string path;
    bool isArray = false;
    std::size_t next = 0;
    std::set<std::string> keys;
    std::string lastKey;
};

class KeyWatcher : public nlohmann::json_sax<nlohmann::json> {
  public:
    explicit KeyWatcher(std::vector<std::string>& repeated) : repeated_(repeated) {}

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
        if (!object.keys.insert(name).second) repeated_.push_back(PlaceOfNext().substr(1));
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

  private:
    std::string PlaceOfNext() const {
        if (levels_.empty()) return "";
        const Level& parent = levels_.back();
        return parent.path + "/" + (parent.isArray ? std::to_string(parent.next) : parent.lastKey);
    }
    bool Value() {
        if (!levels_.empty() && levels_.back().isArray) ++levels_.back().next;
        return true;
    }
    bool Open(bool isArray) {
        levels_.push_back({PlaceOfNext(), isArray, 0, {}, {}});
        return true;
    }
    bool Close() {
        levels_.pop_back();
        return Value();
    }

    std::vector<std::string>& repeated_;
    std::vector<Level> levels_;
};

}  // namespace

std::vector<std::string> RepeatedKeys::In(std::string_view text) {
    std::vector<std::string> repeated;
    KeyWatcher watcher(repeated);
    nlohmann::json::sax_parse(text, &watcher);
    return repeated;
}
