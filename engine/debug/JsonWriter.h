#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Builds one JSON text. Commas and nesting are tracked here, so callers only say what comes
// next. Strings are escaped (quotes, backslashes, control characters) and kept valid UTF-8:
// a malformed byte sequence becomes U+FFFD. Numbers that JSON cannot hold (NaN, infinity)
// are written as null.
class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // The name of the next member of the current object.
    JsonWriter& key(std::string_view name);

    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(const std::string& text) { return value(std::string_view(text)); }
    JsonWriter& value(bool flag);
    JsonWriter& value(int number) { return value(static_cast<std::int64_t>(number)); }
    JsonWriter& value(std::int64_t number);
    JsonWriter& value(std::uint64_t number);
    // Up to six decimals, trailing zeros dropped: 0.85f prints as 0.85, 2.0 as 2.
    JsonWriter& value(double number);
    JsonWriter& value(float number) { return value(static_cast<double>(number)); }
    JsonWriter& null();

    // key(name) followed by value(v).
    template <class T>
    JsonWriter& member(std::string_view name, const T& v) {
        key(name);
        return value(v);
    }
    JsonWriter& nullMember(std::string_view name) {
        key(name);
        return null();
    }

    [[nodiscard]] const std::string& text() const { return out_; }

    // The quoted, escaped form of `text`.
    [[nodiscard]] static std::string quote(std::string_view text);

private:
    void beforeValue();

    std::string out_;
    // One entry per open object or array: whether it has an element already.
    std::vector<bool> hasElement_;
    bool afterKey_ = false;
};

}  // namespace engine
