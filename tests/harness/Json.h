#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace yomika::harness::test {

// One JSON value as the tests read it.
struct Json {
    enum class Type { null, boolean, number, string, array, object };
    Type type = Type::null;
    bool boolean = false;
    double number = 0;
    std::string string;
    std::vector<Json> array;
    std::map<std::string, Json> object;

    [[nodiscard]] bool has(const std::string& key) const {
        return type == Type::object && object.count(key) > 0;
    }
    [[nodiscard]] const Json& operator[](const std::string& key) const {
        if (!has(key)) throw std::runtime_error("no member " + key);
        return object.at(key);
    }
    [[nodiscard]] const Json& operator[](std::size_t index) const { return array.at(index); }
    [[nodiscard]] bool isNull() const { return type == Type::null; }
};

namespace detail {

// Builds a Json from nlohmann's parse events. A key met twice in one object stops the parse:
// outside tools disagree on which of the two values counts.
class JsonBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    Json root;

    bool null() override { return put(Json{}); }
    bool boolean(bool value) override {
        Json v;
        v.type = Json::Type::boolean;
        v.boolean = value;
        return put(std::move(v));
    }
    bool number_integer(number_integer_t value) override {
        return number(static_cast<double>(value));
    }
    bool number_unsigned(number_unsigned_t value) override {
        return number(static_cast<double>(value));
    }
    bool number_float(number_float_t value, const string_t&) override { return number(value); }
    bool string(string_t& value) override {
        Json v;
        v.type = Json::Type::string;
        v.string = std::move(value);
        return put(std::move(v));
    }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(Json::Type::object); }
    bool key(string_t& name) override {
        if (open_.back()->object.count(name)) return false;
        key_ = std::move(name);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Json::Type::array); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    bool number(double value) {
        Json v;
        v.type = Json::Type::number;
        v.number = value;
        return put(std::move(v));
    }
    // The slot the next value fills: the root, the end of the open array, or the open
    // object's member under the last key.
    Json& slot() {
        if (open_.empty()) return root;
        Json& container = *open_.back();
        if (container.type == Json::Type::array) return container.array.emplace_back();
        return container.object[key_];
    }
    bool put(Json value) {
        slot() = std::move(value);
        return true;
    }
    bool open(Json::Type type) {
        Json& container = slot();
        container.type = type;
        open_.push_back(&container);
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    // Containers being filled, innermost last; only the innermost grows, so the pointers hold.
    std::vector<Json*> open_;
    std::string key_;
};

}  // namespace detail

class JsonReader {
public:
    // Nothing when `text` is not exactly one JSON value (blanks around it allowed), read by
    // nlohmann's parser so that the tests see what outside tools see: strings must be
    // well-formed UTF-8, and no object may hold a key twice.
    static std::optional<Json> parse(std::string_view text) {
        detail::JsonBuilder builder;
        if (!nlohmann::json::sax_parse(text.begin(), text.end(), &builder)) return std::nullopt;
        return std::move(builder.root);
    }
};

}  // namespace yomika::harness::test
