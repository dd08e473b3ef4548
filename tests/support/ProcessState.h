#pragma once

#include <sys/types.h>

#include <fstream>
#include <string>

namespace yomika::test {

// Whether process `pid` is still there and not only a zombie waiting to be reaped.
inline bool processRunning(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    const std::size_t end = line.rfind(')');
    return end != std::string::npos && end + 2 < line.size() && line[end + 2] != 'Z';
}

}  // namespace yomika::test
