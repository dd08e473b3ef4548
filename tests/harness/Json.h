#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Utf8.h"

namespace yomika::harness::test {

// A strict reader of one JSON text, so that the tests see exactly what outside tools see.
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

class JsonReader {
public:
    // Nothing when `text` is not exactly one JSON value (blanks around it allowed).
    static std::optional<Json> parse(std::string_view text) {
        if (!engine::isValidUtf8(text)) return std::nullopt;
        JsonReader reader(text);
        Json value;
        if (!reader.readValue(value, 0)) return std::nullopt;
        reader.skipBlanks();
        if (reader.at_ != text.size()) return std::nullopt;
        return value;
    }

private:
    explicit JsonReader(std::string_view text) : text_(text) {}

    void skipBlanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\n' || text_[at_] == '\r')) {
            ++at_;
        }
    }
    bool literal(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    bool readValue(Json& out, int depth) {
        if (depth > 200) return false;
        skipBlanks();
        if (at_ >= text_.size()) return false;
        const char c = text_[at_];
        if (c == '{') return readObject(out, depth);
        if (c == '[') return readArray(out, depth);
        if (c == '"') {
            out.type = Json::Type::string;
            return readString(out.string);
        }
        if (literal("true")) {
            out.type = Json::Type::boolean;
            out.boolean = true;
            return true;
        }
        if (literal("false")) {
            out.type = Json::Type::boolean;
            return true;
        }
        if (literal("null")) return true;
        return readNumber(out);
    }

    bool readObject(Json& out, int depth) {
        out.type = Json::Type::object;
        ++at_;
        skipBlanks();
        if (at_ < text_.size() && text_[at_] == '}') {
            ++at_;
            return true;
        }
        while (true) {
            skipBlanks();
            std::string key;
            if (at_ >= text_.size() || text_[at_] != '"' || !readString(key)) return false;
            skipBlanks();
            if (at_ >= text_.size() || text_[at_++] != ':') return false;
            Json value;
            if (!readValue(value, depth + 1)) return false;
            if (!out.object.emplace(key, std::move(value)).second) return false;  // duplicate
            skipBlanks();
            if (at_ >= text_.size()) return false;
            const char next = text_[at_++];
            if (next == '}') return true;
            if (next != ',') return false;
        }
    }

    bool readArray(Json& out, int depth) {
        out.type = Json::Type::array;
        ++at_;
        skipBlanks();
        if (at_ < text_.size() && text_[at_] == ']') {
            ++at_;
            return true;
        }
        while (true) {
            Json value;
            if (!readValue(value, depth + 1)) return false;
            out.array.push_back(std::move(value));
            skipBlanks();
            if (at_ >= text_.size()) return false;
            const char next = text_[at_++];
            if (next == ']') return true;
            if (next != ',') return false;
        }
    }

    static int hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    bool readHex4(std::uint32_t& out) {
        if (at_ + 4 > text_.size()) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hex(text_[at_++]);
            if (digit < 0) return false;
            out = out * 16 + static_cast<std::uint32_t>(digit);
        }
        return true;
    }

    bool readString(std::string& out) {
        ++at_;  // the opening quote
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) return false;
            const char e = text_[at_++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    std::uint32_t code;
                    if (!readHex4(code)) return false;
                    if (code >= 0xD800 && code <= 0xDBFF) {
                        std::uint32_t low;
                        if (!literal("\\u") || !readHex4(low) || low < 0xDC00 || low > 0xDFFF) {
                            return false;
                        }
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    } else if (code >= 0xDC00 && code <= 0xDFFF) {
                        return false;
                    }
                    engine::appendUtf8(out, code);
                    break;
                }
                default:
                    return false;
            }
        }
        return false;
    }

    bool readNumber(Json& out) {
        const std::size_t start = at_;
        if (at_ < text_.size() && text_[at_] == '-') ++at_;
        const auto digits = [&] {
            const std::size_t from = at_;
            while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9')
                ++at_;
            return at_ - from;
        };
        const std::size_t intStart = at_;
        const std::size_t intDigits = digits();
        if (intDigits == 0) return false;
        if (intDigits > 1 && text_[intStart] == '0') return false;
        if (at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            if (digits() == 0) return false;
        }
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            ++at_;
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
            if (digits() == 0) return false;
        }
        out.type = Json::Type::number;
        out.number = std::strtod(std::string(text_.substr(start, at_ - start)).c_str(), nullptr);
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace yomika::harness::test
