/*
 * Runs the program through the shell as a separate process and reads its output back from files.
 * The constructor makes the folders, run() writes the script and sends both output streams to
 * files, and errors() and readLines() read those files afterwards.
 */
#include "tests/support/ProgramRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/StartTime.h"

namespace yomika::test {
namespace {

// A file that cannot be opened gives an empty string, so before the first run there are neither
// errors nor lines.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Single quotes keep the shell from splitting a path at its spaces or expanding characters in it.
std::string quoted(const std::filesystem::path& path) {
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal + a temporary string.
    std::string text = "'";
    text += path.string();
    text += '\'';
    return text;
}

}  // namespace

ProgramRun::ProgramRun(std::filesystem::path executable, const std::string& name)
    : executable_(std::move(executable)), folder_(name) {
    std::filesystem::create_directories(folder_.path() / "resources");
    std::filesystem::create_directories(folder_.path() / "data");
}

int ProgramRun::run(const std::string& script) {
    const std::filesystem::path& folder = folder_.path();
    std::ofstream(folder / "script.txt") << script;
    // Both redirections truncate their files, so the results are those of the latest run alone,
    // while data/ carries over.
    const std::string command = quoted(executable_) + " --headless --script " +
                                quoted(folder / "script.txt") + " --data-dir " +
                                quoted(folder / "data") + " --resources " + quoted(resources()) +
                                " --clock " + std::to_string(kStartTime) + " --window 540x960 > " +
                                quoted(folder / "out.txt") + " 2> " + quoted(folder / "err.txt");
    const int raw = std::system(command.c_str());
    // The status comes from the shell, which itself exits with 127 when it cannot find the
    // program.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string ProgramRun::errors() const {
    return readFile(folder_.path() / "err.txt");
}

bool ProgramRun::readLines(std::vector<Json>& lines) const {
    return parseJsonLines(readFile(folder_.path() / "out.txt"), lines);
}

}  // namespace yomika::test
