/*
 * Turns parsed script lines into calls on the engine and writes what the dumps find as one line of
 * JSON each. `run` reads a line, hands it to the parser and passes the command to `execute`, which
 * picks the action by kind. Touches, Back, background, foreground and frames go through the gate,
 * while clock moves, settings, events and host answers go straight to the session's objects.
 * `framesIntoSecond_` carries part of a second from one command to the next. Commands that move
 * the clock by an amount first check that it stays in range, so a refused one has changed nothing.
 */
#include "harness/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "backend/headless/RecordingAudioDevice.h"
#include "engine/app/Runtime.h"
#include "engine/debug/Inspectable.h"
#include "engine/debug/JsonWriter.h"
#include "engine/events/EventCenter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Clock.h"
#include "game/HostCallbacks.h"
#include "game/host/RecordingHost.h"
#include "harness/SceneDump.h"
#include "harness/ScriptLimits.h"
#include "harness/ScriptParser.h"

namespace yomika::harness {
namespace {

using Kind = ScriptCommand::Kind;

// Passed to `touchAt` as a plain int; whatever is neither `kDown` nor `kMove` is handled there as
// a release.
enum TouchPhase { kDown, kMove, kUp };

// Compares text, not pointers. `set` and `dumpState` both rely on it, so a key added to
// `kCredentialKeys` is stored as a credential and hidden from the dump together.
bool isCredentialKey(std::string_view key) {
    for (const char* credential : ScriptRunner::kCredentialKeys) {
        if (key == credential) return true;
    }
    return false;
}

}  // namespace

// The initializers follow the field order of `HarnessSession`, so a field added or moved there
// must be matched here. All three pointers are set from references, which is what lets `execute`
// accept every kind for such a session.
HarnessSession HarnessSession::over(engine::Runtime& runtime, engine::Application& application,
                                    engine::VirtualClock& clock,
                                    engine::RecordingAudioDevice& audio, RecordingHost& host,
                                    engine::Renderer& renderer, bool rendersPixels,
                                    std::ostream& out) {
    return HarnessSession{
        runtime.director(),    application,      &clock,   &audio,        &host, runtime.settings(),
        runtime.credentials(), runtime.events(), renderer, rendersPixels, out};
}

// `gate_` is bound to `*ownGate_`, which works because the header declares `ownGate_` before
// `gate_`: members are initialized in declaration order, whatever order is written here.
ScriptRunner::ScriptRunner(HarnessSession& session)
    : s_(session),
      ownGate_(std::make_unique<engine::AppGate>(session.director, session.application)),
      gate_(*ownGate_) {}

// `ownGate_` stays null here, so the caller's gate has to outlive the runner.
ScriptRunner::ScriptRunner(HarnessSession& session, engine::AppGate& gate)
    : s_(session), gate_(gate) {}

// These three dumps reach only the director, the settings and the credentials. The audio, host and
// clock dumps dereference session pointers that may be null, so they do not belong in this list.
bool ScriptRunner::onlyReads(ScriptCommand::Kind kind) {
    return kind == Kind::dumpState || kind == Kind::dumpScene || kind == Kind::dumpGame;
}

std::uint64_t ScriptRunner::framesFor(double seconds) const {
    const double interval = s_.director.frameInterval();
    // Written as a negated `>` so that NaN, for which every comparison is false, also gives 0
    // frames.
    if (!(interval > 0) || !(seconds > 0)) return 0;
    return static_cast<std::uint64_t>(std::llround(seconds / interval));
}

// At least 1, because `secondsGainedBy` divides by it: an interval of 3 seconds rounds to 0 frames
// per second and is raised to 1.
std::uint64_t ScriptRunner::framesPerSecond() const {
    const double interval = s_.director.frameInterval();
    return interval > 0
               ? std::max<std::uint64_t>(1, static_cast<std::uint64_t>(std::llround(1 / interval)))
               : 60;
}

// Foretells what `runFrames` will add, counting the frames left over from earlier commands. At 60
// frames per second with 50 already counted, 20 more give 70 / 60 = 1 second. The real gain is
// smaller if the director ends early.
std::int64_t ScriptRunner::secondsGainedBy(std::uint64_t frames) const {
    return static_cast<std::int64_t>((framesIntoSecond_ + frames) / framesPerSecond());
}

void ScriptRunner::runFrames(std::uint64_t count) {
    const double interval = s_.director.frameInterval();
    const std::uint64_t perSecond = framesPerSecond();
    for (std::uint64_t i = 0; i < count && !s_.director.hasEnded(); ++i) {
        // The second is complete when its last frame starts, as the frame's game time is.
        if (++framesIntoSecond_ >= perSecond) {
            framesIntoSecond_ = 0;
            s_.clock->advance(1);
        }
        gate_.step(interval);
    }
}

// Script positions are fractions of the window: (0.5, 0.25) in a 640 x 960 window is the point
// (320, 240).
void ScriptRunner::touchAt(int phase, Fraction where) {
    const engine::Size window = s_.director.windowSize();
    const engine::Vec2 point{static_cast<float>(where.x * window.width),
                             static_cast<float>(where.y * window.height)};
    switch (phase) {
        case kDown:
            gate_.touchDown(point);
            break;
        case kMove:
            gate_.touchMove(point);
            break;
        default:
            gate_.touchUp(point);
            break;
    }
}

// At least one frame, so that `drag` has a step to divide by and its single move still lands on
// the target.
std::uint64_t ScriptRunner::dragFrames(const ScriptCommand& c) const {
    return std::max<std::uint64_t>(1, framesFor(c.seconds));
}

// Each step moves first and then runs a frame. From x 0.2 to 0.8 in 3 steps the moves go to 0.4,
// 0.6 and 0.8, so the finger is already at the target when it lifts. One more frame follows the
// release, which is why `execute` checks the clock for `dragFrames` + 1.
void ScriptRunner::drag(const ScriptCommand& c) {
    const std::uint64_t steps = dragFrames(c);
    touchAt(kDown, c.from);
    for (std::uint64_t i = 1; i <= steps && !s_.director.hasEnded(); ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(steps);
        touchAt(kMove, {c.from.x + (c.to.x - c.from.x) * t, c.from.y + (c.to.y - c.from.y) * t});
        runFrames(1);
    }
    // The game can end during the drag; no release is sent to it then.
    if (s_.director.hasEnded()) return;
    touchAt(kUp, c.to);
    runFrames(1);
}

int ScriptRunner::run(std::istream& script, std::ostream& errors) {
    std::string line;
    std::string error;
    std::size_t number = 0;
    while (!s_.director.hasEnded() && std::getline(script, line)) {
        ++number;
        // `getline` removes only the '\n', so a script with CRLF line ends would leave a '\r' on
        // the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const ParsedLine parsed = parseScriptLine(line);
        // Blank and comment lines are skipped after being counted, so reported numbers match the
        // script as an editor shows it.
        if (parsed.ok() && !parsed.command) continue;
        if (parsed.ok() && execute(*parsed.command, error)) continue;
        errors << "script:" << number << ": " << (parsed.ok() ? error : parsed.error) << '\n';
        errors.flush();
        return kScriptFailed;
    }
    // A script that cannot be read to its end (a folder, a read error) is not a finished one.
    if (script.bad()) {
        // `number` counts the lines read in full; the one that failed is the next.
        errors << "script:" << number + 1 << ": the script could not be read\n";
        errors.flush();
        return kScriptFailed;
    }
    return kScriptDone;
}

bool ScriptRunner::clockStaysInRange(std::int64_t move, std::string& error) const {
    // Widened to 64 bits before adding, so a target just past the 32-bit range is seen as such and
    // does not wrap.
    const std::int64_t target = std::int64_t{s_.clock->now()} + move;
    if (target >= kClockLowest && target <= kClockHighest) return true;
    error = "moving the clock by " + std::to_string(move) + " seconds from " +
            std::to_string(s_.clock->now()) + " leaves it (" + std::string(kClockRangeText) + ")";
    return false;
}

bool ScriptRunner::execute(const ScriptCommand& c, std::string& error) {
    // One missing pointer is enough to refuse, so the cases below use clock, audio and host
    // without testing them.
    if (!(s_.clock && s_.audio && s_.host) && !onlyReads(c.kind)) {
        error = "the game runs on the wall clock: only dump state, dump scene and dump game";
        return false;
    }
    switch (c.kind) {
        case Kind::run:
            // With 60 frames per second and no frames left over, `run 2.5` is 150 frames: the
            // clock gains 2 seconds and 30 frames stay counted towards the next.
            if (!clockStaysInRange(secondsGainedBy(framesFor(c.seconds)), error)) return false;
            runFrames(framesFor(c.seconds));
            return true;
        case Kind::clockSet:
            s_.clock->set(static_cast<std::int32_t>(c.clock));
            // The time set is the start of a second, so the next gain comes after a full second of
            // frames. Relative moves keep the count.
            framesIntoSecond_ = 0;
            return true;
        case Kind::clockMove:
            if (!clockStaysInRange(c.clock, error)) return false;
            s_.clock->advance(c.clock);
            return true;
        case Kind::tap:
            // Two frames: one with the finger down and one after it lifts.
            if (!clockStaysInRange(secondsGainedBy(2), error)) return false;
            touchAt(kDown, c.from);
            runFrames(1);
            if (s_.director.hasEnded()) return true;
            touchAt(kUp, c.from);
            runFrames(1);
            return true;
        case Kind::down:
            touchAt(kDown, c.from);
            return true;
        case Kind::move:
            touchAt(kMove, c.from);
            return true;
        case Kind::up:
            touchAt(kUp, c.from);
            return true;
        case Kind::drag:
            if (!clockStaysInRange(secondsGainedBy(dragFrames(c) + 1), error)) return false;
            drag(c);
            return true;
        case Kind::back:
            gate_.backKey();
            return true;
        case Kind::background:
            gate_.enterBackground();
            return true;
        case Kind::foreground:
            gate_.enterForeground();
            return true;
        case Kind::away:
            if (!clockStaysInRange(c.clock, error)) return false;
            gate_.enterBackground();
            // The clock moves between the two calls, so the game finds the time already passed
            // when it returns. No frame runs, and the frame count is untouched.
            s_.clock->advance(c.clock);
            gate_.enterForeground();
            return true;
        case Kind::post:
            s_.events.post(c.name);
            return true;
        case Kind::set:
            return set(c, error);
        case Kind::hostAnswer:
            if (const auto answer = RecordingHost::answerNamed(c.name)) {
                s_.host->setAnswer(*answer, c.yes);
                return true;
            }
            error = "the host has no answer called '" + c.name + "'";
            return false;
        case Kind::hostToken:
            hostCallbacks().twitterTokenSave(c.name, c.secret);
            return true;
        case Kind::hostFinish:
            hostCallbacks().finishGame();
            return true;
        case Kind::screenshot:
            return screenshot(c, error);
        case Kind::dumpState:
            dumpState();
            return true;
        case Kind::dumpScene:
            dumpScene();
            return true;
        case Kind::dumpGame:
            dumpGame();
            return true;
        case Kind::dumpAudio:
            dumpAudio();
            return true;
        case Kind::dumpHost:
            dumpHost();
            return true;
        case Kind::dumpClock:
            dumpClock();
            return true;
    }
    // Reached only by a kind without a case above; leaving out `default` lets compilers warn about
    // one.
    error = "command not handled";
    return false;
}

bool ScriptRunner::set(const ScriptCommand& c, std::string& error) {
    // Tested before the value's type, so a credential key is never written to the settings, even
    // with a value of the wrong type.
    if (isCredentialKey(c.name)) {
        if (const auto* text = std::get_if<std::string>(&c.value)) {
            s_.credentials.set(c.name, *text);
            return true;
        }
        error = c.name + " holds a string: set " + c.name + " \"...\"";
        return false;
    }
    if (const auto* flag = std::get_if<bool>(&c.value)) {
        s_.settings.setBool(c.name, *flag);
    } else if (const auto* number = std::get_if<std::int32_t>(&c.value)) {
        s_.settings.setInt(c.name, *number);
    } else {
        s_.settings.setString(c.name, std::get<std::string>(c.value));
    }
    return true;
}

bool ScriptRunner::screenshot(const ScriptCommand& c, std::string& error) {
    engine::Scene* scene = s_.director.runningScene();
    // Before the first frame there is no last frame: draw the running scene instead.
    const bool saved = s_.director.framesDrawn() > 0 || !scene
                           ? s_.renderer.saveLastFrame(c.name)
                           : s_.renderer.saveNodeImage(*scene, c.name);
    if (saved) return true;
    // The save is tried with either kind of renderer; `rendersPixels` only chooses the explanation
    // when it fails.
    error = s_.rendersPixels ? "could not write the screenshot " + c.name
                             : std::string("screenshot needs --render gl");
    return false;
}

void ScriptRunner::emit(const std::string& line) {
    s_.out << line << '\n';
    // Flushed per line, so a program reading the output gets each answer without waiting for the
    // buffer to fill.
    s_.out.flush();
}

void ScriptRunner::dumpState() {
    engine::JsonWriter out;
    out.beginObject().key("state").beginObject();
    for (const engine::StoredValue& stored : s_.settings.all()) {
        // Such a key may also sit in the settings; skipping it keeps its value out of the dump and
        // its name from appearing twice.
        if (isCredentialKey(stored.key)) continue;
        out.key(stored.key);
        // Stored values are text, so each is turned back into its JSON type: "12" under an integer
        // key is written as 12, not as a string.
        switch (stored.type) {
            case engine::SettingType::boolean:
                out.value(stored.value == "true");
                break;
            case engine::SettingType::integer:
                out.value(static_cast<std::int64_t>(std::stoll(stored.value)));
                break;
            case engine::SettingType::string:
                out.value(stored.value);
                break;
        }
    }
    // The game writes "none" for a token it does not have.
    for (const char* credential : kCredentialKeys) {
        const auto value = s_.credentials.get(credential);
        out.member(credential, value && *value != "none" ? "present" : "absent");
    }
    out.endObject().endObject();
    emit(out.text());
}

void ScriptRunner::dumpScene() {
    engine::JsonWriter out;
    out.beginObject().key("scene");
    if (const engine::Scene* scene = s_.director.runningScene()) {
        writeSceneNode(out, *scene, s_.director.windowSize());
    } else {
        out.null();
    }
    out.endObject();
    emit(out.text());
}

void ScriptRunner::dumpGame() {
    engine::JsonWriter out;
    out.beginObject().key("game");
    if (const engine::Inspectable* game = engine::findInspectable(s_.director.runningScene())) {
        // The object is opened and closed here, so `describeMembers` has to add members only.
        out.beginObject();
        game->describeMembers(out);
        out.endObject();
    } else {
        out.null();
    }
    out.endObject();
    emit(out.text());
}

void ScriptRunner::dumpAudio() {
    engine::JsonWriter out;
    out.beginObject().key("audio").beginArray();
    for (const engine::RecordingAudioDevice::Call& call : s_.audio->takeCalls()) {
        out.beginObject()
            .member("t", call.t)
            .member("op", call.op)
            .member("file", call.file)
            .member("loop", call.loop)
            .endObject();
    }
    out.endArray().endObject();
    emit(out.text());
}

void ScriptRunner::dumpHost() {
    engine::JsonWriter out;
    out.beginObject().key("host").beginArray();
    for (const RecordingHost::Call& call : s_.host->takeCalls()) {
        out.beginObject().member("t", call.t).member("call", call.call);
        // `path` is left out when empty, so readers must treat it as optional.
        if (!call.path.empty()) out.member("path", call.path);
        out.endObject();
    }
    out.endArray().endObject();
    emit(out.text());
}

// `now` is the wall clock, which frames move in whole seconds; `gameTime` and the frame counts
// come from the director.
void ScriptRunner::dumpClock() {
    engine::JsonWriter out;
    out.beginObject()
        .key("clock")
        .beginObject()
        .member("now", static_cast<std::int64_t>(s_.clock->now()))
        .member("gameTime", s_.director.gameTime())
        .member("frames", static_cast<std::uint64_t>(s_.director.frameNumber()))
        .member("framesDrawn", static_cast<std::uint64_t>(s_.director.framesDrawn()))
        .member("animating", s_.director.isAnimating())
        .endObject()
        .endObject();
    emit(out.text());
}

}  // namespace yomika::harness
