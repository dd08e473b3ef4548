/*
 * Stands in for the platform bridge by logging calls instead of carrying them out. Bridge methods
 * append a timestamped entry to one list, and those returning a bool then read their answer from a
 * table filled through setAnswer. The ad view methods bypass that list and update a single layout
 * record.
 */
#include "game/host/RecordingHost.h"

#include <utility>

namespace yomika {

std::optional<RecordingHost::Answer> RecordingHost::answerNamed(std::string_view name) {
    if (name == "twitterWrite") return Answer::twitterWrite;
    if (name == "facebookWrite") return Answer::facebookWrite;
    if (name == "facebookLogin") return Answer::facebookLogin;
    return std::nullopt;
}

RecordingHost::RecordingHost(std::function<double()> gameTime) : gameTime_(std::move(gameTime)) {}

void RecordingHost::setAnswer(Answer answer, bool yes) {
    // The enumerator is the index, and the array is sized from facebookLogin, so that one must
    // stay last in Answer.
    answers_[static_cast<std::size_t>(answer)] = yes;
}

bool RecordingHost::answer(Answer answer) const {
    return answers_[static_cast<std::size_t>(answer)];
}

std::vector<RecordingHost::Call> RecordingHost::takeCalls() {
    return std::exchange(calls_, {});
}

void RecordingHost::originalAd() {
    record("originalAd");
}
void RecordingHost::originalAd2() {
    record("originalAd2");
}
void RecordingHost::gameFeatAd() {
    record("gameFeatAd");
}
void RecordingHost::gameFeatWallAd() {
    record("gameFeatWallAd");
}
void RecordingHost::iMobileAd() {
    record("iMobileAd");
}
void RecordingHost::twitterCerf() {
    record("twitterCerf");
}

bool RecordingHost::twitterWrite(const std::string&, const std::string&, const std::string& path) {
    // The token and the secret are deliberately not kept.
    record("twitterWrite", path);
    // The call is recorded before the answer is read, so a refused post is listed too.
    return answer(Answer::twitterWrite);
}

void RecordingHost::facebookCerf() {
    record("facebookCerf");
}

bool RecordingHost::facebookLoginCheck() {
    record("facebookLoginCheck");
    return answer(Answer::facebookLogin);
}

bool RecordingHost::facebookWrite(const std::string& path) {
    record("facebookWrite", path);
    return answer(Answer::facebookWrite);
}

void RecordingHost::makeAdBanner(engine::Vec2 position) {
    adViews_.banner = position;
    adViews_.visible = true;
}

void RecordingHost::makeAdIcons(std::span<const engine::Vec2> positions) {
    // Replaces the earlier icons; an empty span clears them but still marks the views visible.
    adViews_.icons.assign(positions.begin(), positions.end());
    adViews_.visible = true;
}

void RecordingHost::showAdViews() {
    adViews_.visible = true;
}
void RecordingHost::hideAdViews() {
    // Positions are kept, so showAdViews brings back the same layout.
    adViews_.visible = false;
}

void RecordingHost::record(const char* call, std::string path) {
    // Calling an empty std::function throws, so without a clock the entry gets time 0.
    calls_.push_back({gameTime_ ? gameTime_() : 0.0, call, std::move(path)});
}

}  // namespace yomika
