#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace yomika::android {

// Text crossing the bridge is UTF-8 on our side and UTF-16 on Java's. Both directions refuse
// malformed text (overlong forms, encoded or unpaired surrogates, truncated sequences, Java's
// modified UTF-8) and the NUL character, so nothing truncated or mis-decoded gets through.
[[nodiscard]] std::optional<std::u16string> utf8ToUtf16(std::string_view utf8);
[[nodiscard]] std::optional<std::string> utf16ToUtf8(std::u16string_view utf16);

}  // namespace yomika::android
