#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "harness/ScriptCommand.h"

namespace yomika::harness {

// A word of a script line. Quoted words have their escapes resolved.
struct ScriptWord {
    std::string text;
    bool quoted = false;
};

struct ParsedLine {
    std::optional<ScriptCommand> command;  // none for blank and comment-only lines
    std::string error;                     // set when the line is malformed
    [[nodiscard]] bool ok() const { return error.empty(); }
};

// Splits a line into words: blanks separate them, `#` outside a string begins a comment
// that runs to the end of the line, and "double quotes" hold a string with JSON's escapes (\" \\ \/
// \b \f \n \r \t \uXXXX). False with `error` set on an unterminated string or a bad escape.
bool splitScriptLine(std::string_view line, std::vector<ScriptWord>& words, std::string& error);

// Parses one line of the harness's command table.
[[nodiscard]] ParsedLine parseScriptLine(std::string_view line);

}  // namespace yomika::harness
