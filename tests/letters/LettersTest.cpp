// The doll's letters played through the harness: the letter button in the lit room, the
// letter pop-up over it, and what reading a letter starts.
#include <string>
#include <utility>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "game/kit/RoomNodes.h"
#include "game/main/MainGameScene.h"
#include "game/overlays/LetterPopUpLayer.h"
#include "tests/care/CareFixture.h"

namespace letterstest {
namespace {

using maintest::Json;
using yomika::numbered;
namespace slot = yomika::slot;

// A returning player whose doll needs nothing, in the dark room, with plain pictures for the
// letter button and for each letter.
class LettersTest : public caretest::CareTest {
protected:
    void SetUp() override {
        CareTest::SetUp();
        maintest::makePicture(folder_ / "resources", "letter.png", 60, 40);
        for (int level = 2; level <= 12; ++level)
            maintest::makePicture(folder_ / "resources", numbered("letter%d.png", level), 200, 160);
        maintest::makePicture(folder_ / "resources", "cursemission5item1.png", 40, 40);
        setSaved("dollState", 0);
        setSaved("exe", 0);
    }

    void switchOn() {
        play("tap 0.82 0.43\n");
        ASSERT_TRUE(gameBool("lightOn"));
    }
    void tapLetter() { play("tap 0.22 0.35\n"); }
    void tapOk() { play("tap 0.5 0.35\n"); }

    // The light goes off as an outbreak turns it off, the doll's reply closes at once, and
    // she needs nothing again.
    void darken() {
        play("set eventOutBreakTime 0\nrun 32\nset eventOutBreakTime 3600\nset dollState 0\n");
        ASSERT_FALSE(gameBool("lightOn"));
    }
    // A new main scene, as the next launch would build it from the saved state.
    void rebuildScene() {
        runtime_->director().replaceScene(yomika::MainGameScene::scene());
        play("run 0.1\n");
    }

    int letterButtons() { return static_cast<int>(allWithTag(slot::letterButton.tag).size()); }
    int popUps() { return static_cast<int>(allWithTag(slot::letterPopUp.tag).size()); }
    yomika::LetterPopUpLayer* popUp() {
        return dynamic_cast<yomika::LetterPopUpLayer*>(node(slot::letterPopUp.tag));
    }
    // The letter pictures on the pop-up, bottom to top.
    std::vector<std::string> lettersShown() {
        std::vector<std::string> shown;
        if (!popUp()) return shown;
        for (const auto& child : popUp()->children()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
            if (sprite && child->tag() == yomika::LetterPopUpLayer::kLetterTag)
                shown.push_back(sprite->pictureName());
        }
        return shown;
    }
    bool popUpOpen() { return popUp() && popUp()->isVisible(); }

    // A saved value of a `dump state`; keys never written are not there.
    static bool flag(const Json& state, const std::string& key) {
        return state.has(key) && state[key].boolean;
    }
    static double numberOr(const Json& state, const std::string& key, double missing) {
        return state.has(key) ? state[key].number : missing;
    }
    // The first saved key whose value differs between two dumps; empty when none does.
    static std::string firstChange(const Json& before, const Json& after) {
        for (const auto& [key, value] : after.object) {
            if (!before.has(key)) return key;
            const Json& old = before[key];
            if (old.boolean != value.boolean || old.number != value.number ||
                old.string != value.string)
                return key;
        }
        return before.object.size() == after.object.size() ? "" : "(a key went)";
    }
};

TEST_F(LettersTest, TheLetterOfEachLevelStartsItsMission) {
    start();
    for (int level = 2; level <= 12; ++level) {
        SCOPED_TRACE(level);
        setSaved("level", level);
        if (level > 2) rebuildScene();
        switchOn();
        ASSERT_EQ(letterButtons(), 1);
        EXPECT_FALSE(dumpGame()[numbered("mission%dActive", level)].boolean);

        const Json before = dumpState();
        const int readAt = clock_->now();
        dumpAudio();
        tapLetter();
        const Json state = dumpState();
        EXPECT_TRUE(played(dumpAudio(), "effect", "se_letter.mp3"));
        EXPECT_TRUE(flag(state, numbered("letter%d", level)));
        if (level < 12) {
            EXPECT_FALSE(flag(state, numbered("letter%d", level + 1)));
        }
        EXPECT_TRUE(dumpGame()[numbered("mission%dActive", level)].boolean);
        EXPECT_EQ(letterButtons(), 0);
        // Only the fifth letter notes when it was read, only the seventh carries its curse.
        EXPECT_EQ(numberOr(state, "curse5TimeCnt", -1),
                  level == 5 ? readAt : numberOr(before, "curse5TimeCnt", -1));
        EXPECT_EQ(flag(state, "curse7LetterFlag"), level == 7 || flag(before, "curse7LetterFlag"));

        ASSERT_TRUE(popUpOpen());
        EXPECT_EQ(lettersShown(), std::vector<std::string>{numbered("letter%d.png", level)});
        const int returnsBefore = posts["returning"];
        tapOk();
        EXPECT_FALSE(popUpOpen());
        EXPECT_EQ(popUps(), 1);
        EXPECT_EQ(posts["returning"], returnsBefore + 1);
        EXPECT_TRUE(played(dumpAudio(), "effect", "se_button.mp3"));
    }
}

TEST_F(LettersTest, NoLetterWhereNoneIsDue) {
    struct Case {
        const char* why;
        int level;
        int dollState;
        bool letterRead;
    };
    const Case cases[] = {
        {"level 1 has no letter", 1, 0, false},      {"level 13 has no letter", 13, 0, false},
        {"level 15 has no letter", 15, 0, false},    {"the letter was read", 3, 0, true},
        {"the doll wants an offering", 3, 1, false}, {"the doll wants a haircut", 3, 2, false},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        setSaved("level", c.level);
        setSaved("dollState", c.dollState);
        setSaved("letter3", c.letterRead);
        rebuildScene();
        switchOn();
        EXPECT_EQ(letterButtons(), 0);
        EXPECT_EQ(node(slot::letterPopUp.tag), nullptr);
    }
}

TEST_F(LettersTest, AnUnreadLetterIsJoinedByAnotherAndTheOneLeftOnlyRings) {
    setSaved("level", 3);
    start();
    switchOn();
    darken();
    EXPECT_EQ(letterButtons(), 1);
    switchOn();
    ASSERT_EQ(letterButtons(), 2);

    tapLetter();
    EXPECT_TRUE(flag(dumpState(), "letter3"));
    EXPECT_EQ(letterButtons(), 1);
    ASSERT_TRUE(popUpOpen());

    // While the letter is open, the room beneath and the button left in it hear nothing.
    dumpAudio();
    play("tap 0.22 0.35\ntap 0.5 0.8\ntap 0.9 0.1\n");
    EXPECT_TRUE(popUpOpen());
    EXPECT_TRUE(dumpAudio().empty());

    tapOk();
    ASSERT_FALSE(popUpOpen());
    dumpAudio();
    const Json state = dumpState();
    const Json game = dumpGame();
    const int returns = posts["returning"];
    tapLetter();
    const std::vector<Json> audio = dumpAudio();
    ASSERT_EQ(audio.size(), 1u);
    EXPECT_EQ(audio[0]["op"].string, "effect");
    EXPECT_EQ(audio[0]["file"].string, "se_letter.mp3");
    EXPECT_FALSE(popUpOpen());
    EXPECT_EQ(letterButtons(), 1);
    EXPECT_EQ(lettersShown().size(), 1u);
    EXPECT_EQ(posts["returning"], returns);
    EXPECT_EQ(firstChange(state, dumpState()), "");
    EXPECT_EQ(dumpGame()["mission3Active"].boolean, game["mission3Active"].boolean);
}

TEST_F(LettersTest, TheNextLetterOfTheSceneLiesOnTheKeptPopUp) {
    setSaved("level", 3);
    start();
    switchOn();
    tapLetter();
    tapOk();
    yomika::LetterPopUpLayer* first = popUp();
    ASSERT_NE(first, nullptr);

    // A level later in the same scene.
    play("set level 4\n");
    darken();
    switchOn();
    ASSERT_EQ(letterButtons(), 1);
    const int returns = posts["returning"];
    tapLetter();
    EXPECT_EQ(popUp(), first);
    EXPECT_EQ(popUps(), 1);
    ASSERT_TRUE(popUpOpen());
    EXPECT_EQ(lettersShown(), (std::vector<std::string>{"letter3.png", "letter4.png"}));
    EXPECT_TRUE(dumpGame()["mission4Active"].boolean);

    // One OK closes it: the newest button answers, the layer takes the rest.
    tapOk();
    EXPECT_FALSE(popUpOpen());
    EXPECT_EQ(posts["returning"], returns + 1);
    tapOk();
    EXPECT_EQ(posts["returning"], returns + 1);
}

TEST_F(LettersTest, TheFifthLettersCurseShowsInItsSecondHour) {
    setSaved("level", 5);
    start();
    switchOn();
    const int readAt = clock_->now();
    tapLetter();
    tapOk();
    const std::pair<int, bool> laterLightOns[] = {
        {3590, false}, {3605, true}, {7190, true}, {7210, false}};
    for (const auto& [after, shown] : laterLightOns) {
        SCOPED_TRACE(after);
        play("clock " + std::to_string(readAt + after) + "\n");
        rebuildScene();
        switchOn();
        EXPECT_EQ(node(slot::mission5Item.tag) != nullptr, shown);
    }
}

}  // namespace
}  // namespace letterstest
