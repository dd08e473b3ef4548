/*
 * Turns the argument list into an Options value or an error text, and holds the help text. One
 * pass over the arguments sets fields as flags are met, each value being checked before it is
 * stored; rules that span several flags run after the loop, when their order no longer matters.
 * The first error ends the parse, so the options returned beside an error are only partly filled
 * and ok() has to be checked first.
 */
#include "platform/desktop/Options.h"

#include <charconv>
#include <filesystem>
#include <limits>
#include <system_error>

namespace yomika::desktop {
namespace {

// Succeeds only when the number fills the whole text: from_chars stops at the 'a' of "12a", ptr
// falls short of the end and the result is false, though `out` already holds 12. A minus sign is
// accepted, a leading plus or space is not, and a number too large for long long comes back as an
// error in ec.
bool parseInt(std::string_view text, long long& out) {
    if (text.empty()) return false;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// "540x960": both sides from 1 to 16384.
bool parseWindow(std::string_view text, int& width, int& height) {
    // The split is at the first 'x', so "540x960x2" leaves "960x2" for the height, which parseInt
    // refuses.
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    // Both start without a value; the short-circuit below returns before either is read unless
    // both were parsed.
    long long w, h;
    if (!parseInt(text.substr(0, x), w) || !parseInt(text.substr(x + 1), h)) return false;
    // The range is checked while the values are still long long, so the casts below cannot lose
    // anything. The outputs are written only after it, so a refused size leaves the caller's width
    // and height as they were.
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& arguments) {
    ParsedOptions result;
    // A reference into `result`, so every early return carries the fields set so far.
    Options& o = result.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // A copy, because the value is cut off it below; arguments[i] keeps the full text.
        std::string flag = arguments[i];
        std::optional<std::string> inlineValue;
        if (flag.starts_with("--")) {
            // Only the first '=' splits: "--data-dir=/a=b" becomes the flag "--data-dir" with the
            // value "/a=b". Short flags are not split, so "-h=1" ends as an unknown option.
            if (const std::size_t eq = flag.find('='); eq != std::string::npos) {
                inlineValue = flag.substr(eq + 1);
                flag.resize(eq);
            }
        }
        // An inline value wins, even an empty one. Otherwise the next argument is consumed by
        // advancing the loop's own `i`, so the loop does not read it as a flag. It is taken
        // whatever it looks like: "--script --mute" names a script called "--mute" and leaves the
        // sound on.
        const auto takeValue = [&](std::string& value) {
            if (inlineValue) {
                value = *inlineValue;
                return true;
            }
            if (i + 1 >= arguments.size()) {
                result.error = flag + " needs a value";
                return false;
            }
            value = arguments[++i];
            return true;
        };
        const auto noValue = [&]() {
            // Tests whether a value was given, not whether it has text, so "--mute=" is refused as
            // well.
            if (!inlineValue) return true;
            result.error = flag + " takes no value";
            return false;
        };
        std::string value;

        if (flag == "--headless") {
            if (!noValue()) return result;
            o.headless = true;
        } else if (flag == "--script") {
            if (!takeValue(value)) return result;
            // An empty script name has to stop here, because the checks after the loop read an
            // empty `script` as "no script given".
            if (value.empty()) {
                result.error = "--script needs a file name, or - for standard input";
                return result;
            }
            o.script = value;
        } else if (flag == "--window") {
            if (!takeValue(value)) return result;
            if (!parseWindow(value, o.windowWidth, o.windowHeight)) {
                result.error =
                    "--window needs WIDTHxHEIGHT in pixels, such as 540x960 (got '" + value + "')";
                return result;
            }
            o.windowChosen = true;
        } else if (flag == "--data-dir") {
            if (!takeValue(value)) return result;
            // An empty dataDir stands for the default folder, so an empty value is refused rather
            // than silently choosing that.
            if (value.empty()) {
                result.error = "--data-dir needs a folder";
                return result;
            }
            o.dataDir = value;
        } else if (flag == "--clock") {
            if (!takeValue(value)) return result;
            long long seconds;
            // Compared as long long before narrowing: 2147483647 is accepted, 2147483648 is
            // refused instead of wrapping to a negative time.
            if (!parseInt(value, seconds) || seconds < std::numeric_limits<std::int32_t>::min() ||
                seconds > std::numeric_limits<std::int32_t>::max()) {
                result.error =
                    "--clock needs whole seconds since 1970 that fit 32 bits (got '" + value + "')";
                return result;
            }
            o.clock = static_cast<std::int32_t>(seconds);
        } else if (flag == "--resources") {
            if (!takeValue(value)) return result;
            if (value.empty()) {
                result.error = "--resources needs a folder";
                return result;
            }
            o.resources = value;
        } else if (flag == "--render") {
            if (!takeValue(value)) return result;
            if (value != "gl" && value != "none") {
                result.error = "--render needs gl or none (got '" + value + "')";
                return result;
            }
            // Assigned both ways, so the last of several --render flags wins.
            o.renderGl = value == "gl";
        } else if (flag == "--fullscreen") {
            if (!noValue()) return result;
            o.fullscreen = true;
        } else if (flag == "--mute") {
            if (!noValue()) return result;
            o.mute = true;
        } else if (flag == "--debug") {
            if (!noValue()) return result;
            o.debug = true;
        } else if (flag == "--help" || flag == "-h") {
            // The loop goes on after this flag, so a wrong argument later on the line is still
            // reported as an error.
            o.help = true;
        } else if (flag == "--version") {
            o.version = true;
        } else {
            result.error = "unknown option '" + arguments[i] + "'";
            return result;
        }
    }
    // Help and version skip the rules below, so "--headless --help" passes without a script.
    if (o.help || o.version) return result;
    // A resource folder that is not there would be passed over without a word, and the game
    // would quietly show the resources it was built with instead.
    if (std::error_code error;
        !o.resources.empty() && !std::filesystem::is_directory(o.resources, error)) {
        // The error_code overload of is_directory returns false instead of throwing when the path
        // cannot be examined, so that case ends here too.
        result.error = "--resources needs a folder (got '" + o.resources.string() + "')";
        return result;
    }
    // A script alone implies headless. This runs before the check below, which is then left with
    // one case: --headless without a script.
    if (!o.script.empty()) o.headless = true;
    if (o.headless && o.script.empty()) {
        result.error = "--headless needs --script FILE (or --script - for standard input)";
    }
    return result;
}

// One string joined by the compiler from adjacent literals. Nothing ties it to parseOptions, so a
// new flag, default or limit has to be changed in both places.
std::string helpText() {
    return "Usage: yomika [OPTIONS]\n"
           "       yomika --headless --script FILE|- [OPTIONS]\n"
           "\n"
           "Look after the cursed doll ヨミカ. Without --headless the game opens a window; with\n"
           "it, the game runs without a window under a script and prints JSON lines.\n"
           "\n"
           "Options:\n"
           "  --window WxH        window size in pixels, no larger than the screen allows\n"
           "                      (default: the last window, or the largest of 540x960's\n"
           "                      shape that fits the screen)\n"
           "  --data-dir DIR      where the saved game lives\n"
           "                      (default $XDG_DATA_HOME/yomika or ~/.local/share/yomika)\n"
           "  --resources DIR     look for pictures, sounds and fonts in DIR first\n"
           "  --fullscreen        fill the screen (windowed game); F11 or Alt+Enter\n"
           "                      toggles it while playing\n"
           "  --mute              no sound\n"
           "  --debug             show the debug menu's button\n"
           "  --help              show this text\n"
           "  --version           show the version\n"
           "\n"
           "Keys: F11 or Alt+Enter toggles fullscreen; Escape is the Back key; the left mouse\n"
           "button is the finger.\n"
           "\n"
           "Script harness:\n"
           "  --headless          run without a window (needs --script)\n"
           "  --script FILE       the script to run, one command a line; - reads standard input\n"
           "  --clock SECONDS     the virtual wall clock's start, seconds since 1970 (default "
           "now)\n"
           "  --render gl|none    gl draws real pixels offscreen, needed by screenshot\n"
           "                      (default none)\n"
           "\n"
           "Script commands (coordinates are window fractions, origin bottom left):\n"
           "  run S                    run frames of 1/60 s for S seconds\n"
           "  clock T | clock +S | clock -S   set or move the wall clock\n"
           "  tap X Y                  touch down, a frame, touch up, a frame\n"
           "  down X Y | move X Y | up X Y    one touch event each, no frame\n"
           "  drag X1 Y1 X2 Y2 S       touch down, one move per frame for S seconds, touch up\n"
           "  back                     the Back key\n"
           "  background | foreground  the application leaves or comes back\n"
           "  away S                   background, wall clock + S, foreground\n"
           "  post NAME                post a named event\n"
           "  set KEY VALUE            true, false, an integer or a \"string\"\n"
           "  host twitterWrite|facebookWrite|facebookLogin yes|no\n"
           "  host token TOKEN SECRET | host finish   the host's callbacks into the game\n"
           "  screenshot FILE          save the current frame as PNG (needs --render gl)\n"
           "  dump state|scene|game|audio|host|clock\n"
           "  # starts a comment\n";
}

}  // namespace yomika::desktop
