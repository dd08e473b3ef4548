#pragma once

// Names for the cases of parameterised tests. Left to itself, GoogleTest numbers the cases and
// CTest then appends each value's bytes to the test's name (pointers included, so the names
// changed from build to build); a name made of what sets a case apart reads better and stays.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace yomika::test {

// Text as a case name, which may hold only letters, digits and '_': "+" and "-" become words
// (clock +47, clock -5), and every other run of characters one '_'.
inline std::string caseName(std::string_view text) {
    std::string name;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) && byte < 0x80) {
            name += c;
        } else if (c == '+' || c == '-') {
            if (!name.empty() && name.back() != '_') name += '_';
            name += c == '+' ? "plus" : "minus";
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name.empty() ? "empty" : name;
}

// "13", "minus5".
inline std::string numberName(long long number) {
    return caseName(std::to_string(number));
}

// Each case by its `name` member.
struct ByName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return caseName(info.param.name);
    }
};

// Each case (a number) by its value after a word: "level13", "levelminus5".
struct ByNumber {
    const char* word;
    template <class Number>
    std::string operator()(const ::testing::TestParamInfo<Number>& info) const {
        return word + numberName(static_cast<long long>(info.param));
    }
};

// Each case by how it prints itself (its PrintTo).
struct ByPrinting {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return caseName(::testing::PrintToString(info.param));
    }
};

}  // namespace yomika::test
