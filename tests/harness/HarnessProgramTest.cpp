// Runs the `yomika` program itself on scripts, as outside tools do.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/store/InstanceLock.h"
#include "tests/harness/HarnessFixture.h"
#include "tests/harness/Json.h"
#include "tests/support/BuiltResources.h"

namespace yomika::harness::test {
namespace {

// What one run of the program left behind. The status is -1 until a normal exit is seen, and lines
// holds only the output lines that parsed.
struct Result {
    int status = -1;
    std::string out;
    std::string err;
    std::vector<Json> lines;
};

// Reads the bytes unchanged, which the picture and database checks need. A file that cannot be
// opened gives an empty string.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts the real executable through the shell and collects its exit status and both output
// streams. GoogleTest makes a new fixture for each test, so tests share no saved data, while
// several runs within one test use the same data folder and see what earlier runs stored.
class HarnessProgram : public ::testing::Test {
protected:
    // Runs `yomika ARGS`; with `json`, every line of its standard output must be a JSON object.
    Result runProgram(const std::string& args, const std::string& environment = "",
                      bool json = true) {
        const std::filesystem::path out = work_.path() / "out.txt";
        const std::filesystem::path err = work_.path() / "err.txt";
        // The environment text stands before the program so that the shell takes NAME=value there
        // as assignments. The arguments are not quoted as a whole, which lets a caller add a
        // redirection such as "< /dev/null"; callers must therefore quote their own paths.
        const std::string command = environment + " '" YOMIKA_EXECUTABLE "' " + args + " > '" +
                                    out.string() + "' 2> '" + err.string() + "'";
        const int raw = std::system(command.c_str());
        Result result;
        // std::system returns a wait status, not an exit code. The code has to be extracted, and
        // is meaningful only after a normal exit; anything else becomes -1.
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = readFile(out);
        result.err = readFile(err);
        std::istringstream lines(result.out);
        std::string line;
        // With json false the loop is skipped, as --help and --version print plain text.
        while (json && std::getline(lines, line)) {
            auto parsed = JsonReader::parse(line);
            EXPECT_TRUE(parsed) << "not one JSON object: " << line;
            // A line that fails to parse is reported but not stored, so later indexes into lines
            // would shift.
            if (parsed) {
                EXPECT_EQ(parsed->type, Json::Type::object) << line;
                result.lines.push_back(std::move(*parsed));
            }
        }
        return result;
    }

    Result runScript(const std::string& script, const std::string& extra = "",
                     const std::string& environment = "") {
        const std::filesystem::path file = work_.path() / "script.txt";
        // The temporary stream closes at the end of this statement, so the script is completely
        // written before the program opens it.
        std::ofstream(file, std::ios::binary) << script;
        // The clock starts at a fixed second, which lets tests compute exact times. The extra
        // flags go last.
        return runProgram("--headless --script '" + file.string() + "' --data-dir '" +
                              data_.path().string() + "' --clock 1700000000 " + extra,
                          environment);
    }

    TempFolder work_;
    TempFolder data_;
};

TEST_F(HarnessProgram, EveryCommandRunsAndPrintsJsonLines) {
    // The doubled backslashes survive the C++ literal, so it is the script reader that turns them
    // into a tab and a character. Of all the commands only the six dumps print, and the results
    // are indexed in the order of those dumps.
    const Result r = runScript(
        "# every command of the table\n"
        "run 1.5\n"
        "clock 1700000100\n"
        "clock +60\n"
        "clock -30\n"
        "tap 0.5 0.5\n"
        "down 0.1 0.9\n"
        "move 0.2 0.8\n"
        "up 0.2 0.8\n"
        "drag 0.1 0.1 0.9 0.9 0.25\n"
        "back\n"
        "background\n"
        "foreground\n"
        "away 3600\n"
        "post forGraounding\n"
        "set harnessFlag true\n"
        "set harnessNumber 3\n"
        "set harnessNote \"tab\\there \\u30e8\"\n"
        "host twitterWrite yes\n"
        "host facebookWrite no\n"
        "host facebookLogin yes\n"
        "host token TOKEN-abc SECRET-xyz\n"
        "dump state\n"
        "dump scene\n"
        "dump game\n"
        "dump audio\n"
        "dump host\n"
        "dump clock\n"
        "host finish\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("script:"), std::string::npos) << r.err;
    // An assertion and not an expectation, because the indexes up to 5 below would be out of range
    // otherwise.
    ASSERT_EQ(r.lines.size(), 6u) << r.out;
    const Json& state = r.lines[0]["state"];
    EXPECT_TRUE(state["harnessFlag"].boolean);
    EXPECT_EQ(state["harnessNumber"].number, 3);
    EXPECT_EQ(state["harnessNote"].string, "tab\there ヨ");
    EXPECT_EQ(state["twitterToken"].type, Json::Type::string);
    EXPECT_EQ(r.lines[1]["scene"]["class"].type, Json::Type::string);
    EXPECT_EQ(r.lines[1]["scene"]["children"].type, Json::Type::array);
    EXPECT_TRUE(r.lines[2]["game"].isNull() || r.lines[2]["game"].type == Json::Type::object);
    EXPECT_EQ(r.lines[3]["audio"].type, Json::Type::array);
    // The number of recorded calls is left open; only the keys of each are checked.
    for (const Json& call : r.lines[3]["audio"].array) {
        for (const char* key : {"t", "op", "file", "loop"})
            EXPECT_TRUE(call.has(key)) << key;
    }
    EXPECT_EQ(r.lines[4]["host"].type, Json::Type::array);
    // 1.5 s of run, 2 frames of tap, 16 of drag. The clock was set by hand to 1700000130;
    // the 18 frames after that make no whole second, and the hour away is added.
    EXPECT_EQ(r.lines[5]["clock"]["frames"].number, 90 + 2 + 16);
    // The clock commands lead to 1700000100 + 60 - 30 = 1700000130. At 60 frames per second 18
    // frames are 0.3 s, so only the 3600 s away are added, giving 1700003730.
    EXPECT_EQ(r.lines[5]["clock"]["now"].number, 1700000130 + 3600);
    // Credentials never leave the game.
    for (const char* secret : {"TOKEN-abc", "SECRET-xyz"}) {
        // Both streams are searched, so a token written to the log would fail the test as much as
        // one in a dump.
        EXPECT_EQ(r.out.find(secret), std::string::npos);
        EXPECT_EQ(r.err.find(secret), std::string::npos);
    }
}

TEST_F(HarnessProgram, ABadLineStopsWithItsNumberAndStatus2) {
    const std::pair<const char*, const char*> cases[] = {
        {"dump clock\n\n# fine so far\nfly 0.5 0.5\ndump clock\n",
         "script:4: unknown command 'fly'"},
        {"dump clock\nrun\ndump clock\n", "script:2: missing argument: run S"},
        {"dump clock\nset x \"open\ndump clock\n", "script:2: unterminated string"},
        {"dump clock\nscreenshot a.png\ndump clock\n", "script:2: screenshot needs --render gl"},
    };
    for (const auto& [script, message] : cases) {
        const Result r = runScript(script);
        EXPECT_EQ(r.status, 2) << script;
        EXPECT_NE(r.err.find(message), std::string::npos) << script << "\n" << r.err;
        // One line of output means that the first dump ran and the one after the bad line did not.
        EXPECT_EQ(r.lines.size(), 1u) << script;
    }
}

TEST_F(HarnessProgram, ReadsTheScriptFromStandardInput) {
    const std::filesystem::path file = work_.path() / "stdin.txt";
    std::ofstream(file) << "set fromStdin 7\ndump state\n";
    // The "-" makes the program read standard input, and the redirection in the argument text
    // supplies the file.
    const Result r = runProgram("--headless --script - --data-dir '" + data_.path().string() +
                                "' < '" + file.string() + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0]["state"]["fromStdin"].number, 7);
}

TEST_F(HarnessProgram, SavedStateLastsFromOneRunToTheNext) {
    // Both runs use the fixture's one data folder, which is how the second can see these values.
    EXPECT_EQ(runScript("set member true\nset twitterToken \"t\"\n").status, 0);
    const Result r = runScript("dump state\n");
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_TRUE(r.lines[0]["state"]["member"].boolean);
    // The dump tells only that a token is stored; the value "t" does not appear.
    EXPECT_EQ(r.lines[0]["state"]["twitterToken"].string, "present");
}

TEST_F(HarnessProgram, ADamagedSettingsDatabaseIsMovedAsideAndTheGameRuns) {
    ASSERT_EQ(runScript("set markerBeforeDamage 5\n").status, 0);
    const std::filesystem::path database = data_.path() / "settings.sqlite3";
    ASSERT_TRUE(std::filesystem::exists(database));
    // SQLite may keep recent changes in these side files. They are removed so that nothing but the
    // damaged file is left to read. Removing a file that does not exist is not an error here.
    std::filesystem::remove(data_.path() / "settings.sqlite3-wal");
    std::filesystem::remove(data_.path() / "settings.sqlite3-shm");
    {
        // The inner block closes the stream, so the damage is on disk before the program starts.
        // Truncating first makes sure that none of the old database remains.
        std::ofstream damaged(database, std::ios::binary | std::ios::trunc);
        damaged << std::string(4096, '\x5a') << "this is not a database";
    }
    const Result r = runScript("dump state\nset harnessProbe 2\nrun 2\ndump scene\ndump state\n");
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 3u);
    // The marker was in the old database, so its absence shows that the program began with a new
    // one.
    EXPECT_FALSE(r.lines[0]["state"].has("markerBeforeDamage"));
    EXPECT_EQ(r.lines[1]["scene"].type, Json::Type::object);
    // Written and read back within the same run, so settings work straight after the replacement.
    EXPECT_EQ(r.lines[2]["state"]["harnessProbe"].number, 2);
    bool movedAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(data_.path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("settings.sqlite3.corrupt-")) {
            movedAside = true;
            // Skips the 4096 filler bytes. Finding the text behind them shows that the damaged
            // file was kept as it was under the new name.
            EXPECT_EQ(readFile(entry.path()).substr(4096), "this is not a database");
        }
    }
    EXPECT_TRUE(movedAside);
    EXPECT_NE(r.err.find("moved aside"), std::string::npos) << r.err;
    // The new database keeps what was written after the damage.
    const Result next = runScript("dump state\n");
    ASSERT_EQ(next.lines.size(), 1u) << next.err;
    // A second run proves that the value reached the disk and was not only held in memory.
    EXPECT_EQ(next.lines[0]["state"]["harnessProbe"].number, 2);
}

TEST_F(HarnessProgram, AnUnusableDataDirectoryIsOneLogLineAndTheGameRunsInMemory) {
    // A file where the folder should be: even root cannot create it.
    const std::filesystem::path file = work_.path() / "file";
    std::ofstream(file) << "x";
    const std::filesystem::path script = work_.path() / "script.txt";
    std::ofstream(script) << "set member true\nrun 1\ndump state\n";
    // Calls the program directly because runScript() would pass the fixture's usable data folder.
    const Result r = runProgram("--headless --script '" + script.string() + "' --data-dir '" +
                                (file / "yomika").string() + "' --clock 1700000000");
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 1u);
    // The value can be read back although there is nowhere to save it.
    EXPECT_TRUE(r.lines[0]["state"]["member"].boolean);
    // One line about the folder, however many stores live in it.
    std::istringstream log(r.err);
    int aboutTheFolder = 0;
    for (std::string line; std::getline(log, line);)
        aboutTheFolder += line.find("data directory") != std::string::npos;
    // The comparison adds 0 or 1 for each line, so a line counts once however often it holds the
    // phrase.
    EXPECT_EQ(aboutTheFolder, 1) << r.err;
    EXPECT_NE(r.err.find((file / "yomika").string()), std::string::npos) << r.err;
}

TEST_F(HarnessProgram, TheClockStartsAtNowByDefault) {
    // The program's start time is caught between two readings. Both are cut down to whole seconds,
    // since the dumped time is in whole seconds too; without the cut, a start in the same second
    // could look earlier than the first reading.
    const auto before = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    const std::filesystem::path file = work_.path() / "script.txt";
    std::ofstream(file) << "dump clock\n";
    // Leaves out --clock, which runScript() would always add.
    const Result r = runProgram("--headless --script '" + file.string() + "' --data-dir '" +
                                data_.path().string() + "'");
    const auto after = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    ASSERT_EQ(r.lines.size(), 1u) << r.err;
    EXPECT_GE(r.lines[0]["clock"]["now"].number, static_cast<double>(before));
    EXPECT_LE(r.lines[0]["clock"]["now"].number, static_cast<double>(after));
}

TEST_F(HarnessProgram, FlagsAreCheckedWithClearMessages) {
    // Pairs of arguments and the message expected for them. The value 99999999999 consists of
    // digits only but exceeds the 32-bit limit of 2147483647, and it gets the same message as a
    // word.
    const std::pair<const char*, const char*> cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--headless", "--headless needs --script"},
        {"--headless --script", "--script needs a value"},
        {"--window 540 --headless --script -", "--window needs WIDTHxHEIGHT"},
        {"--window 0x960 --headless --script -", "--window needs WIDTHxHEIGHT"},
        {"--render vulkan --headless --script -", "--render needs gl or none"},
        {"--clock soon --headless --script -", "--clock needs whole seconds"},
        {"--clock 99999999999 --headless --script -", "--clock needs whole seconds"},
        {"--mute=yes", "--mute takes no value"},
        {"--resources /nonexistent/folder --headless --script -",
         "--resources needs a folder (got '/nonexistent/folder')"},
    };
    for (const auto& [args, message] : cases) {
        // Several cases name standard input as the script. The empty input makes sure that the
        // program cannot sit waiting for a terminal if it gets past the flag.
        const Result r = runProgram(std::string(args) + " < /dev/null");
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find(message), std::string::npos) << args << "\n" << r.err;
        // Besides naming the fault, the message must point the user to the help.
        EXPECT_NE(r.err.find("--help"), std::string::npos) << args;
    }
    const Result help = runProgram("--help", "", false);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--headless --script FILE"), std::string::npos);
    EXPECT_NE(help.out.find("dump state|scene|game|audio|host"), std::string::npos);
    const Result version = runProgram("--version", "", false);
    EXPECT_EQ(version.status, 0);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(version.out.rfind("yomika ", 0), 0u);
}

TEST_F(HarnessProgram, WindowAndFlagSpellings) {
    // Uses the "--window=..." form, while the flag test above uses a space; the other flags only
    // have to be accepted together.
    const Result r =
        runScript("run 0.1\ndump clock\n", "--window=720x1280 --mute --debug --render=none");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.lines.size(), 1u);
    // The script path does not exist, which is answered with the same status 2 as a bad flag or a
    // bad line.
    EXPECT_EQ(runProgram("--headless --script '/nonexistent/script' < /dev/null").status, 2);
    const Result folder = runProgram("--headless --script '" + work_.path().string() + "'");
    EXPECT_EQ(folder.status, 2);
    EXPECT_NE(folder.err.find("script:1: the script could not be read"), std::string::npos)
        << folder.err;
}

// Whether a node with this tag is anywhere in a dumped tree.
bool holdsTag(const Json& node, int tag) {
    // Searches depth first and stops at the first match. Keys are tested with has() before they
    // are read, so nodes without a tag or children simply do not match.
    if (node.has("tag") && node["tag"].number == tag) return true;
    if (!node.has("children")) return false;
    for (const Json& child : node["children"].array) {
        if (holdsTag(child, tag)) return true;
    }
    return false;
}

TEST_F(HarnessProgram, OnlyDebugRunsGiveTheMainSceneTheDebugButton) {
    constexpr int kDebugButtonTag = 76;
    for (const bool debug : {true, false}) {
        SCOPED_TRACE(debug);
        // Both rounds share one data folder, so the second would otherwise start as a returning
        // player. In the first round there is nothing to remove, which is not an error.
        std::filesystem::remove_all(data_.path() / "settings.sqlite3");
        // A new player: the logo, the opening picture, then the main scene.
        const Result r = runScript("run 6\ndump scene\n", debug ? "--debug" : "");
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(r.lines.size(), 1u);
        // Compares in both directions: the button must be there with --debug and must be missing
        // without it.
        EXPECT_EQ(holdsTag(r.lines[0]["scene"], kDebugButtonTag), debug);
    }
}

TEST_F(HarnessProgram, ScreenshotWithTheGlRenderer) {
    const std::filesystem::path shot = work_.path() / "shot.png";
    // The path is in double quotes so that the script reader takes it as one argument even if it
    // contains spaces.
    const Result r = runScript("run 0.5\nscreenshot \"" + shot.string() + "\"\n", "--render gl");
    // Has to come before the status check, since a machine without offscreen GL would fail there
    // instead of skipping the test.
    if (r.err.find("no offscreen GL context") != std::string::npos) {
        GTEST_SKIP() << "no offscreen GL here: " << r.err;
    }
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string png = readFile(shot);
    ASSERT_GE(png.size(), 8u);
    // A PNG file begins with an eight-byte signature whose second to fourth bytes are the letters
    // "PNG"; the size check above makes sure that they are there to be read.
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

// The logo whose chunk after its header claims a length past the end of the file: once it
// froze the game at the logo for ever. Now it is skipped like a missing picture, with one line
// in the log, and the game goes on. The run is killed after a minute (a hung one ignores
// SIGTERM), so a hang fails.
TEST_F(HarnessProgram, ALogoThatIsNotWholeIsSkippedWithOneLogLine) {
    std::string logo = yomika::test::readFile(yomika::test::builtResourceDir() / "logo.png");
    constexpr std::size_t kAfterHeaderChunk = 8 + 25;
    ASSERT_GT(logo.size(), kAfterHeaderChunk + 4);
    logo[kAfterHeaderChunk] = '\x7f';
    logo[kAfterHeaderChunk + 1] = '\xff';
    const std::filesystem::path resources = work_.path() / "resources";
    std::filesystem::create_directories(resources);
    std::ofstream(resources / "logo.png", std::ios::binary) << logo;
    const Result r =
        runScript("run 0.5\ndump scene\nrun 2\ndump scene\n",
                  "--render gl --resources '" + resources.string() + "'", "timeout -s KILL 60");
    if (r.err.find("no offscreen GL context") != std::string::npos) {
        GTEST_SKIP() << "no offscreen GL here: " << r.err;
    }
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 2u) << r.err;
    int logoLines = 0;
    std::istringstream log(r.err);
    for (std::string line; std::getline(log, line);)
        logoLines += line.find("logo.png") != std::string::npos;
    EXPECT_EQ(logoLines, 1) << r.err;
}

// One game per data folder: while another process holds it, the program says so and leaves
// it alone; a holder that died lets it go.
TEST_F(HarnessProgram, ASecondGameOnTheSameDataFolderIsRefused) {
    // Taken here and handed down: the child's copy holds it once this one lets go.
    auto lock = std::make_unique<engine::InstanceLock>(data_.path());
    ASSERT_EQ(lock->state(), engine::InstanceLock::State::held);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        ::pause();  // held until killed
        ::_exit(0);
    }
    lock.reset();
    const Result refused = runScript("set level 9\ndump state\n");
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.lines.empty());
    EXPECT_NE(refused.err.find("already running on the data folder"), std::string::npos)
        << refused.err;
    EXPECT_FALSE(std::filesystem::exists(data_.path() / "settings.sqlite3"));

    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    const Result after = runScript("set level 9\ndump state\n");
    EXPECT_EQ(after.status, 0) << after.err;
    ASSERT_EQ(after.lines.size(), 1u);
    EXPECT_EQ(after.lines[0]["state"]["level"].number, 9);
}

}  // namespace
}  // namespace yomika::harness::test
