#include "tests/support/ProgramRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/StartTime.h"

namespace yomika::test {
namespace {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

}  // namespace

ProgramRun::ProgramRun(std::filesystem::path executable, const std::string& name)
    : executable_(std::move(executable)),
      folder_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "resources");
    std::filesystem::create_directories(folder_ / "data");
}

ProgramRun::~ProgramRun() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

int ProgramRun::run(const std::string& script) {
    std::ofstream(folder_ / "script.txt") << script;
    const std::string command = quoted(executable_) + " --headless --script " +
                                quoted(folder_ / "script.txt") + " --data-dir " +
                                quoted(folder_ / "data") + " --resources " + quoted(resources()) +
                                " --clock " + std::to_string(kStartTime) + " --window 540x960 > " +
                                quoted(folder_ / "out.txt") + " 2> " + quoted(folder_ / "err.txt");
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string ProgramRun::errors() const {
    return readFile(folder_ / "err.txt");
}

bool ProgramRun::readLines(std::vector<Json>& lines) const {
    return parseJsonLines(readFile(folder_ / "out.txt"), lines);
}

}  // namespace yomika::test
