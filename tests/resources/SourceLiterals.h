#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace yomika::testing {

// A string literal of a C++ source file, as the program holds it.
struct SourceLiteral {
    std::string text;  // escapes decoded; \u and \U as UTF-8
    std::filesystem::path file;
    int line = 0;  // where it starts
};

// The string literals of one C++ source text, in order. Adjacent literals ("a" "b") are one
// literal, as the compiler joins them; raw strings and the u8/u/U/L prefixes are understood;
// comments, character literals, digit separators and #include lines are passed over. Throws
// std::runtime_error, naming file and line, on a literal or comment left open or a bad escape.
[[nodiscard]] std::vector<SourceLiteral> stringLiterals(std::string_view source,
                                                        const std::filesystem::path& file = {});

// The literals of every .cpp and .h file under the given folders of the source tree. Throws
// std::runtime_error when a folder is missing or holds no source file.
[[nodiscard]] std::vector<SourceLiteral> literalsUnder(const std::vector<std::string>& folders);

}  // namespace yomika::testing
