#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Host.h"

namespace yomika {

// The host of the harness and the tests: it remembers each bridge call with the game time at
// which it came, and answers the yes/no questions as it was told (no until told otherwise,
// as a host that cannot be reached would). Credentials never reach its records.
class RecordingHost final : public Host {
public:
    struct Call {
        double t = 0;      // game time in seconds, from the clock given at construction
        std::string call;  // the bridge method's name, e.g. "twitterWrite"
        std::string path;  // the picture handed to a post; empty for other calls
    };

    // The answers that can be set, by their harness names.
    enum class Answer { twitterWrite, facebookWrite, facebookLogin };
    [[nodiscard]] static std::optional<Answer> answerNamed(std::string_view name);

    // The advertising views as the game left them. Their calls are not bridge calls and stay
    // out of the call list.
    struct AdViews {
        std::optional<engine::Vec2> banner;
        std::vector<engine::Vec2> icons;
        bool visible = false;
    };

    explicit RecordingHost(std::function<double()> gameTime);

    void setAnswer(Answer answer, bool yes);
    [[nodiscard]] bool answer(Answer answer) const;

    [[nodiscard]] const std::vector<Call>& calls() const { return calls_; }
    // The calls since the last take, oldest first; the record starts again empty.
    [[nodiscard]] std::vector<Call> takeCalls();
    [[nodiscard]] const AdViews& adViews() const { return adViews_; }

    void originalAd() override;
    void originalAd2() override;
    void gameFeatAd() override;
    void gameFeatWallAd() override;
    void iMobileAd() override;
    void twitterCerf() override;
    [[nodiscard]] bool twitterWrite(const std::string& token, const std::string& secret,
                                    const std::string& path) override;
    void facebookCerf() override;
    [[nodiscard]] bool facebookLoginCheck() override;
    [[nodiscard]] bool facebookWrite(const std::string& path) override;
    // None, as on the desktop, unless told to behave as a phone's host.
    [[nodiscard]] bool hasAdverts() const override { return hasAdverts_; }
    void setHasAdverts(bool has) { hasAdverts_ = has; }
    void makeAdBanner(engine::Vec2 position) override;
    void makeAdIcons(std::span<const engine::Vec2> positions) override;
    void showAdViews() override;
    void hideAdViews() override;

private:
    void record(const char* call, std::string path = {});

    std::function<double()> gameTime_;
    std::vector<Call> calls_;
    AdViews adViews_;
    bool hasAdverts_ = false;
    std::array<bool, static_cast<std::size_t>(Answer::facebookLogin) + 1> answers_{};  // by Answer
};

}  // namespace yomika
