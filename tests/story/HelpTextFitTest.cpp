// Every help page's text, laid out with the game's own font as the page lays it out, fits the
// page's text frame at the window widths of common phones: each line ends inside the frame,
// and every line that holds text lies between its top and bottom edges.
#include "engine/nodes/Label.h"
#include "game/Texts.h"
#include "tests/story/StoryFixture.h"
#include "tests/support/BuiltResources.h"
#include "tests/support/CaseNames.h"

namespace storytest {
namespace {

struct Frame {
    float left, right, bottom, top;
};

// A picture as the resource build makes it, in window pixels for a window `w` wide (the art
// is drawn for 640), centred at (0.5 w, y).
Frame pictureFrame(const std::string& name, float w, float y) {
    for (const auto& entry : yomika::test::readManifest()) {
        if (entry.name != name) continue;
        const float width = static_cast<float>(entry.width) * w / 640;
        const float height = static_cast<float>(entry.height) * w / 640;
        return {0.5f * w - width / 2, 0.5f * w + width / 2, y - height / 2, y + height / 2};
    }
    ADD_FAILURE() << name << " is not in the manifest";
    return {};
}

class HelpTextFitTest : public StoryTest, public ::testing::WithParamInterface<int> {};

TEST_P(HelpTextFitTest, EveryPageTextFitsItsFrame) {
    const float w = static_cast<float>(GetParam());
    const float h = w * 16 / 9;  // a phone held upright
    const Frame frame = pictureFrame("messagebackground2.png", w, 0.46f * h);
    const float fontSize = 20 * w / 480;
    // Placed from its frame: where the 2:3 window puts it, at the same offset in widths.
    const float x = 0.19f * w;
    const float y = 0.46f * h + (0.365f - 0.46f) * 1.5f * w;

    for (int page = 1; page <= HelpPageLayer::kPages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page) + " at " + std::to_string(GetParam()));
        auto label = engine::Label::create(yomika::text::helpPages[page - 1], "fonts/ipamp.ttf",
                                           fontSize, {0.9f * (frame.right - frame.left), 0});
        ASSERT_NE(label, nullptr);
        const auto& lines = label->lines();
        ASSERT_FALSE(lines.empty());
        const float height = label->contentSize().height;
        const float lineHeight = static_cast<float>(label->lineHeight());
        EXPECT_LE(y + height, frame.top + 0.5f) << "the block rises above the frame";
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].empty()) continue;
            const float top = y + height - static_cast<float>(i) * lineHeight;
            EXPECT_LE(x + label->measure(lines[i]), frame.right) << lines[i];
            EXPECT_LE(top, frame.top + 0.5f) << lines[i];
            EXPECT_GE(top - lineHeight, frame.bottom - 0.5f) << lines[i];
        }
    }
}

// The restart question, centred in its dialog.
TEST_P(HelpTextFitTest, TheRestartQuestionFitsItsDialog) {
    const float w = static_cast<float>(GetParam());
    const float h = w * 16 / 9;
    const Frame dialog = pictureFrame("popupbackground.png", w, 0.65f * h);
    auto label = engine::Label::create(yomika::text::resetQuestion, "HGRMB.TTC", 22 * w / 480, {},
                                       engine::TextAlign::center);
    ASSERT_NE(label, nullptr);
    const engine::Size size = label->contentSize();
    EXPECT_LE(size.width, dialog.right - dialog.left);
    EXPECT_LE(size.height, dialog.top - dialog.bottom);
}

INSTANTIATE_TEST_SUITE_P(Widths, HelpTextFitTest, ::testing::Values(540, 640, 720),
                         yomika::test::ByNumber{"width"});

}  // namespace
}  // namespace storytest
