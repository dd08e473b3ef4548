#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "engine/app/AppGate.h"
#include "harness/ScriptCommand.h"

namespace engine {
class Application;
class CredentialStore;
class Director;
class EventCenter;
class RecordingAudioDevice;
class Renderer;
class Runtime;
class SettingsStore;
class VirtualClock;
}  // namespace engine

namespace yomika {
class RecordingHost;
}

namespace yomika::harness {

// Exit statuses of a run.
constexpr int kScriptDone = 0;
constexpr int kScriptFailed = 2;

// What the commands act on; all of it outlives the runner.
struct HarnessSession {
    engine::Director& director;
    engine::Application& application;
    // The virtual clock, the recording audio and the recording host of a scripted game. A game
    // on the wall clock with real sound and a real host has none: its runner then carries out
    // only the commands that read (dump state, dump scene, dump game) and refuses the rest.
    engine::VirtualClock* clock;
    engine::RecordingAudioDevice* audio;
    RecordingHost* host;
    engine::SettingsStore& settings;
    engine::CredentialStore& credentials;
    engine::EventCenter& events;
    engine::Renderer& renderer;
    bool rendersPixels;  // false for the null renderer: no screenshots
    std::ostream& out;   // one JSON object per line

    // The session over a launched runtime: its director and its stores.
    static HarnessSession over(engine::Runtime& runtime, engine::Application& application,
                               engine::VirtualClock& clock, engine::RecordingAudioDevice& audio,
                               RecordingHost& host, engine::Renderer& renderer, bool rendersPixels,
                               std::ostream& out);
};

// Carries out script commands against the running game.
class ScriptRunner {
public:
    // The two credential keys: `set` writes them to the credential store and `dump state`
    // shows them only as "present" or "absent".
    static constexpr const char* kCredentialKeys[] = {"twitterToken", "twitterTokenSecret"};

    explicit ScriptRunner(HarnessSession& session);
    // With the driver's own gate, where a driver also hands the game real input (a page in a
    // browser): one gate keeps the rules for both.
    ScriptRunner(HarnessSession& session, engine::AppGate& gate);
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Whether `kind` only reads the game, and so is open to a game on the wall clock.
    [[nodiscard]] static bool onlyReads(ScriptCommand::Kind kind);

    // Carries out the script line by line until its end or until the director ends, and
    // returns 0. The first bad line (malformed, or a command that cannot be carried out) is
    // reported to `errors` as "script:LINE: message"; nothing after it runs and
    // kScriptFailed is returned. So is a script that cannot be read to its end.
    int run(std::istream& script, std::ostream& errors);

    // False with `error` set when the command cannot be carried out.
    bool execute(const ScriptCommand& command, std::string& error);

    // Runs `count` frames of the director's frame interval; the wall clock gains a second for
    // every second of frames (counted exactly, across commands). Stops early when the
    // director ends. In the background no frame runs, but the wall clock still moves on with
    // the time the frames would have taken, as it does for a phone in a pocket: `run S` there
    // is S seconds away, and a dropped `tap` or `drag` still takes its time.
    void runFrames(std::uint64_t count);
    [[nodiscard]] std::uint64_t framesFor(double seconds) const;

private:
    [[nodiscard]] std::uint64_t framesPerSecond() const;
    // The seconds the wall clock gains over the next `frames` frames.
    [[nodiscard]] std::int64_t secondsGainedBy(std::uint64_t frames) const;
    // False with `error` set when moving the wall clock by `move` would take it out of its
    // 32-bit range: a script is refused there rather than have its clock stop at the end.
    bool clockStaysInRange(std::int64_t move, std::string& error) const;
    void touchAt(int phase, Fraction where);
    [[nodiscard]] std::uint64_t dragFrames(const ScriptCommand& command) const;
    void drag(const ScriptCommand& command);
    bool set(const ScriptCommand& command, std::string& error);
    bool screenshot(const ScriptCommand& command, std::string& error);
    void dumpState();
    void dumpScene();
    void dumpGame();
    void dumpAudio();
    void dumpHost();
    void dumpClock();
    void emit(const std::string& line);

    HarnessSession& s_;
    // Touches, Back, background, foreground and frames go through the gate, as on every
    // driver: the runner's own, or the driver's.
    std::unique_ptr<engine::AppGate> ownGate_;
    engine::AppGate& gate_;
    // Frames run since the wall clock last gained a second.
    std::uint64_t framesIntoSecond_ = 0;
};

}  // namespace yomika::harness
