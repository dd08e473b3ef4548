#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Overwrites memory that held a secret before it is given back or reused, so that the secret
// does not live on in freed memory, where a core dump or a swapped-out page would show it.
// The compiler may not drop these writes as it may drop a memset before a free.
void secureWipe(void* data, std::size_t size);
// The string's whole buffer (to its capacity, where a longer earlier value may linger); the
// string is left empty.
void secureWipe(std::string& text);

// Appends to a string that holds a secret; when the buffer must grow, the old one is wiped
// before it is freed (plain appending would leave a copy behind at every growth).
void appendWiping(std::string& to, std::string_view more);

// Wipes a string however the scope ends.
class WipeOnExit {
public:
    explicit WipeOnExit(std::string& text) : text_(text) {}
    ~WipeOnExit() { secureWipe(text_); }
    WipeOnExit(const WipeOnExit&) = delete;
    WipeOnExit& operator=(const WipeOnExit&) = delete;

private:
    std::string& text_;
};

}  // namespace engine
