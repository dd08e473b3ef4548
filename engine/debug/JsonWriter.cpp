/*
 * Appends JSON to one growing string while a stack of flags, one per open container, decides where
 * commas go. Values, keys and container starts pass through beforeValue(), which writes the
 * separator before the caller appends its own text. A key sets a flag that makes the next value
 * skip that step, so the pair counts as one element. Begin and end calls must be balanced by the
 * caller, because nesting is not checked.
 */
#include "engine/debug/JsonWriter.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "engine/text/Utf8.h"

namespace engine {

std::string JsonWriter::quote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = utf8SequenceLength(text, i);
            // Only one byte is replaced, so scanning resumes at the very next byte and a valid
            // character after a bad lead byte survives.
            if (length == 0) {
                appendUtf8(out, 0xFFFD);
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    // Byte 0x01, for example, becomes a backslash followed by u0001: six
                    // characters plus the terminator, which fits the buffer.
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
    return out;
}

void JsonWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // In an array the first element finds false, writes no comma and sets the flag; the second
    // finds true and writes one. At top level the stack is empty, so no separator is written.
    if (!hasElement_.empty()) {
        if (hasElement_.back()) out_ += ',';
        hasElement_.back() = true;
    }
}

JsonWriter& JsonWriter::beginObject() {
    beforeValue();
    out_ += '{';
    hasElement_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    out_ += '}';
    if (!hasElement_.empty()) hasElement_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    beforeValue();
    out_ += '[';
    hasElement_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    out_ += ']';
    if (!hasElement_.empty()) hasElement_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    beforeValue();
    out_ += quote(name);
    out_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    beforeValue();
    out_ += quote(text);
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    beforeValue();
    out_ += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::value(std::int64_t number) {
    beforeValue();
    out_ += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::value(std::uint64_t number) {
    beforeValue();
    out_ += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::value(double number) {
    // This comes before beforeValue() because null() calls it itself; the other order would write
    // two commas or separate a key from its value.
    if (!std::isfinite(number)) return null();
    beforeValue();
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", number);
    std::string digits(text);
    // Trim "1.500000" to "1.5" and "2.000000" to "2".
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    if (!digits.empty() && digits.back() == '.') digits.pop_back();
    // A tiny negative such as -0.0000001 prints as -0.000000 and is trimmed to -0, which is
    // written as plain 0.
    if (digits == "-0") digits = "0";
    out_ += digits;
    return *this;
}

JsonWriter& JsonWriter::null() {
    beforeValue();
    out_ += "null";
    return *this;
}

}  // namespace engine
