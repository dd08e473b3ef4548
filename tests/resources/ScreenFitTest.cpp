// The built pictures against the game's fixed layout at every phone shape from 2:3 to 9:19.5.
// The game puts things at fractions of the window height while pictures scale with the window
// width, so in art pixels (a window 640 wide) the fixed points spread apart as the window grows
// taller; the pictures are drawn to hold them at both ends. Coordinates here are art pixels with
// the origin at the window's bottom left, as the game's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/model/DollCheckService.h"
#include "tests/resources/RgbaPicture.h"
#include "tests/support/BuiltResources.h"

namespace yomika::testing {
namespace {

constexpr float kArtWidth = 640;

struct Aspect {
    const char* name;
    float heightPerWidth;
};
// 2:3 (the art's own window), 16:9, 2:1 and 9:19.5, the tallest phone the game is made for.
constexpr Aspect kAspects[] = {
    {"2:3", 1.5f}, {"16:9", 16.0f / 9}, {"2:1", 2.0f}, {"9:19.5", 19.5f / 9}};

float artHeight(const Aspect& a) {
    return kArtWidth * a.heightPerWidth;
}

// A picture drawn with its centre at a window point given in fractions, enlarged by a scale.
struct Placed {
    Surface picture;
    float centreX, centreY;
    float scale;

    Placed(const std::string& name, float fx, float fy, const Aspect& a, float scale = 1)
        : picture(loadRgba(name)),
          centreX(fx * kArtWidth),
          centreY(fy * artHeight(a)),
          scale(scale) {}
    explicit operator bool() const { return picture != nullptr; }
    // The picture's alpha at an art point; 0 outside the picture.
    Uint8 alphaAtPoint(float x, float y) const {
        const int px = static_cast<int>(std::floor((x - centreX) / scale + picture->w / 2.0f));
        const int py = static_cast<int>(std::floor(picture->h / 2.0f - (y - centreY) / scale));
        if (px < 0 || py < 0 || px >= picture->w || py >= picture->h) return 0;
        return alphaAt(picture.get(), px, py);
    }
    // The art point where the centre of the picture's pixel (px, py) is drawn.
    float pointX(int px) const { return centreX + (px + 0.5f - picture->w / 2.0f) * scale; }
    float pointY(int py) const { return centreY + (picture->h / 2.0f - py - 0.5f) * scale; }
};

// --- The footer reaches the window's bottom edge ------------------------------------------------

// Nothing of the room (the doll's kimono, her hair) may show between the bottom edge and the
// menu bar's buttons: the footer is opaque over the whole width there.
TEST(ScreenFit, FooterCoversEverythingBelowTheMenuBar) {
    for (const Aspect& a : kAspects) {
        SCOPED_TRACE(a.name);
        const Placed footer("bg_footer.png", 0.5f, 0.11f, a);
        ASSERT_TRUE(footer);
        const Surface button = loadRgba("menu1.png");
        ASSERT_TRUE(button);
        const float buttonsBottom = 0.17f * artHeight(a) - button->h / 2.0f;
        int holes = 0;
        for (float y = 0.5f; y < buttonsBottom; y += 1)
            for (float x = 0.5f; x < kArtWidth; x += 1)
                holes += footer.alphaAtPoint(x, y) < 250;
        EXPECT_EQ(holes, 0) << "pixels below the menu bar the footer leaves uncovered";
    }
}

// --- Panels hold what the game puts on them -----------------------------------------------------

struct Item {
    const char* what;
    const char* picture;  // its size is the picture's; or none, and the box below
    float fx, fy;
    float boxWidth = 0, boxHeight = 0;
};

struct PanelCase {
    const char* screen;
    const char* panel;
    float fy;
    std::vector<Item> items;
};

// Titles are one line of the 30-point title font at 640 wide: 40 art pixels high.
constexpr float kTitleHeight = 40;

const std::vector<PanelCase>& panelCases() {
    static const std::vector<PanelCase> cases = {
        {"care menu",
         "menubackground1.png",
         0.56f,
         {{"title", nullptr, 0.5f, 0.82f, 300, kTitleHeight},
          {"first button", "button_offering.png", 0.5f, 0.70f},
          {"return", "button_return.png", 0.5f, 0.29f}}},
        {"records menu and albums",
         "menubackground2.png",
         0.56f,
         {{"title", nullptr, 0.5f, 0.82f, 300, kTitleHeight},
          {"right page arrow", "novel_arrowr.png", 0.85f, 0.8f},
          {"left page arrow", "novel_arrowl.png", 0.15f, 0.8f},
          {"doll record title", nullptr, 0.5f, 0.86f, 300, kTitleHeight},
          {"curse record title", nullptr, 0.5f, 0.87f, 300, kTitleHeight},
          {"curse record frame", "messagebackground1.png", 0.5f, 0.52f},
          {"doll record frame", "messagebackground2.png", 0.5f, 0.46f},
          {"return", "button_return.png", 0.5f, 0.29f}}},
        {"help-call menu and pages",
         "menubackground3.png",
         0.56f,
         {{"title", nullptr, 0.5f, 0.82f, 300, kTitleHeight},
          {"board", "space_twitter.png", 0.5f, 0.65f},
          {"account button", "button_twitter.png", 0.5f, 0.39f},
          {"return", "button_return.png", 0.5f, 0.29f}}},
        {"others menu and help pages",
         "menubackground4.png",
         0.56f,
         {{"help page title", nullptr, 0.5f, 0.86f, 300, kTitleHeight},
          {"right page arrow", "novel_arrowr.png", 0.85f, 0.86f},
          {"left page arrow", "novel_arrowl.png", 0.15f, 0.86f},
          {"help text frame", "messagebackground2.png", 0.5f, 0.46f},
          {"return", "button_return.png", 0.5f, 0.29f}}},
        {"notice pop-up",
         "popupbackground.png",
         0.65f,
         {{"notice", nullptr, 0.5f, 0.65f, 500, 60}, {"close", "button_ok.png", 0.5f, 0.4f}}},
        {"restart question",
         "popupbackground.png",
         0.65f,
         {{"yes", "button_ok2.png", 0.3f, 0.4f}, {"no", "button_no2.png", 0.7f, 0.4f}}},
        {"novel frame", "novelFrame.png", 0.4f, {{"arrow", "novel_arrow.png", 0.88f, 0.36f}}},
    };
    return cases;
}

TEST(ScreenFit, PanelsHoldTheirTitlesAndButtonsAtEveryAspect) {
    for (const PanelCase& c : panelCases()) {
        for (const Aspect& a : kAspects) {
            SCOPED_TRACE(std::string(c.screen) + " at " + a.name);
            const Placed panel(c.panel, 0.5f, c.fy, a);
            ASSERT_TRUE(panel) << c.panel;
            for (const Item& item : c.items) {
                float w = item.boxWidth, h = item.boxHeight;
                if (item.picture) {
                    const Surface s = loadRgba(item.picture);
                    ASSERT_TRUE(s) << item.picture;
                    w = static_cast<float>(s->w);
                    h = static_cast<float>(s->h);
                }
                const float x = item.fx * kArtWidth, y = item.fy * artHeight(a);
                // Its corners and the middles of its edges all lie on the panel's opaque face.
                for (float dx : {-0.5f, 0.0f, 0.5f})
                    for (float dy : {-0.5f, 0.0f, 0.5f})
                        EXPECT_GE(panel.alphaAtPoint(x + dx * (w - 2), y + dy * (h - 2)), 250)
                            << item.what << " at (" << dx << ", " << dy << ") of it";
            }
        }
    }
}

// The story's words are read over the room: nothing of it (the light switch, a creature)
// shows through the novel frame's face.
TEST(ScreenFit, NovelFrameHidesTheRoomBehindItsWords) {
    const Surface frame = loadRgba("novelFrame.png");
    ASSERT_TRUE(frame);
    constexpr int kRim = 12;
    int seeThrough = 0;
    for (int y = kRim; y < frame->h - kRim; ++y)
        for (int x = kRim; x < frame->w - kRim; ++x)
            seeThrough += alphaAt(frame.get(), x, y) < 255;
    EXPECT_EQ(seeThrough, 0);
}

// --- The care gauge reads from empty to full ---------------------------------------------------

// Where the care meter stands for a grudge (the game's rule, in art pixels): 704 at none, from
// 627 at 5 % to 397 at 95 %, 320 beyond.
struct MeterCase {
    int grudge;
    float x;
};
constexpr MeterCase kMeter[] = {{0, 704}, {5, 627}, {50, 512}, {95, 397}, {100, 320}};
constexpr float kMeterOpacity = 160.0f / 255;

struct Rgb {
    float r, g, b;
};

float luminance(Rgb c) {
    const auto lin = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

float contrastWithWhite(Rgb c) {
    return 1.05f / (luminance(c) + 0.05f);
}

Rgb over(Rgb under, const Uint8* p, float opacity = 1) {
    const float a = p[3] / 255.0f * opacity;
    return {under.r + (p[0] / 255.0f - under.r) * a, under.g + (p[1] / 255.0f - under.g) * a,
            under.b + (p[2] / 255.0f - under.b) * a};
}

// The gauge as drawn: the frame, and over it the meter at its opacity, where the mask lets
// them show (the room covers the rest). Returns the colours of the track (the gauge's face
// inside its rim, the middle 20 rows), row by row.
std::vector<Rgb> gaugeAsShown(float meterX, std::vector<int>* columns = nullptr) {
    const Surface frame = loadRgba("dollgauge.png");
    const Surface mask = loadRgba("dollgauge_0.png");
    const Surface meter = loadRgba("dollgaugemeter.png");
    std::vector<Rgb> shown;
    if (!frame || !mask || !meter) return shown;
    const float frameLeft = 512 - frame->w / 2.0f;
    for (int y = 0; y < mask->h; ++y) {
        for (int x = 0; x < mask->w; ++x) {
            if (alphaAt(mask.get(), x, y) < 128) continue;
            const bool onTrack = std::abs(2 * y + 1 - mask->h) <= 20;
            if (!onTrack) continue;
            Rgb c = over({0, 0, 0}, pixelAt(frame.get(), x, y));
            const int mx = static_cast<int>(frameLeft + x - (meterX - meter->w / 2.0f));
            const int my = y + (meter->h - frame->h) / 2;
            if (mx >= 0 && mx < meter->w && my >= 0 && my < meter->h)
                c = over(c, pixelAt(meter.get(), mx, my), kMeterOpacity);
            shown.push_back(c);
            if (columns) columns->push_back(x);
        }
    }
    return shown;
}

// The share of the gauge's face that shows the grudge's red.
double redShare(const std::vector<Rgb>& shown) {
    long red = 0;
    for (const Rgb& c : shown)
        red += c.r - std::max(c.g, c.b) > 0.2f;
    return shown.empty() ? 0 : static_cast<double>(red) / static_cast<double>(shown.size());
}

TEST(ScreenFit, CareGaugeFillsWithTheGrudge) {
    double before = -1;
    for (const MeterCase& m : kMeter) {
        SCOPED_TRACE("grudge " + std::to_string(m.grudge) + " %");
        const std::vector<Rgb> shown = gaugeAsShown(m.x);
        ASSERT_FALSE(shown.empty());
        const double share = redShare(shown);
        EXPECT_GT(share, before) << "the red must grow with the grudge";
        before = share;
        if (m.grudge == 0) {
            EXPECT_LT(share, 0.01) << "no grudge shows an empty track";
        } else if (m.grudge == 5) {
            EXPECT_GT(share, 0.01) << "a little grudge shows a little red";
        } else if (m.grudge == 50) {
            EXPECT_GT(share, 0.35);
            EXPECT_LT(share, 0.65);
        } else if (m.grudge == 100) {
            EXPECT_GT(share, 0.95) << "all grudge fills the track";
        }
    }
}

// --- The head-up display's white words stand out -----------------------------------------------

constexpr float kLegible = 4.5f;

// The grudge label (x 429 to about 480) and the next-level label (from x 493) are white and sit on
// their gauges; whatever the gauge shows under them keeps 4.5 : 1.
TEST(ScreenFit, GaugeLabelsAreLegibleOnEmptyAndFullGauges) {
    for (const MeterCase& m : kMeter) {
        std::vector<int> columns;
        const std::vector<Rgb> shown = gaugeAsShown(m.x, &columns);
        float worst = 100;
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (columns[i] >= 429 - 392 && columns[i] <= 480 - 392)
                worst = std::min(worst, contrastWithWhite(shown[i]));
        EXPECT_GE(worst, kLegible) << "care gauge at a grudge of " << m.grudge << " %";
    }
    for (const char* name : {"exegauge_0.png", "exegauge_100.png"}) {
        const Surface bar = loadRgba(name);
        ASSERT_TRUE(bar) << name;
        float worst = 100;
        // The label's glyphs fill the middle of the bar's height.
        for (int y = bar->h / 2 - 5; y <= bar->h / 2 + 5; ++y)
            for (int x = 493 - (512 - bar->w / 2); x < bar->w - 10; ++x)
                if (alphaAt(bar.get(), x, y) > 128)
                    worst = std::min(worst,
                                     contrastWithWhite(over({0, 0, 0}, pixelAt(bar.get(), x, y))));
        EXPECT_GE(worst, kLegible) << name;
    }
}

// The gauge's title (ending at x 320, at 0.85) and the level label (ending at 307, at 0.8) stand
// over the room itself: every lit room keeps them legible at every aspect.
TEST(ScreenFit, RoomKeepsTheHeadUpLabelsLegible) {
    struct Label {
        const char* what;
        float fy, left, right;
    };
    constexpr Label labels[] = {{"care gauge title", 0.85f, 190, 320},
                                {"level label", 0.8f, 150, 307}};
    constexpr float kHalfHeight = 12;  // 17-point text at 640 wide
    for (const char* name : {"background1.png", "background6.png", "background6a.png",
                             "background13.png", "background14.png", "background15.png",
                             "background16.png", "ending3image.png", "background0.png"}) {
        for (const Aspect& a : kAspects) {
            const Placed room(name, 0.5f, 0.5f, a);
            ASSERT_TRUE(room) << name;
            for (const Label& label : labels) {
                float worst = 100;
                const float y = label.fy * artHeight(a);
                for (float dy = -kHalfHeight; dy <= kHalfHeight; dy += 1) {
                    const int py = static_cast<int>(room.centreY + room.picture->h / 2.0f - y - dy);
                    for (int x = static_cast<int>(label.left); x < label.right; ++x)
                        worst = std::min(
                            worst,
                            contrastWithWhite(over({0, 0, 0}, pixelAt(room.picture.get(), x, py))));
                }
                EXPECT_GE(worst, kLegible) << name << ", " << label.what << " at " << a.name;
            }
        }
    }
}

// --- Her hair hangs from her head wherever it is drawn -------------------------------------------

constexpr Uint8 kSolid = 128;

// The art height of the highest solid pixel of a placed picture.
float topOf(const Placed& placed) {
    SDL_Surface* s = placed.picture.get();
    for (int py = 0; py < s->h; ++py)
        for (int px = 0; px < s->w; ++px)
            if (alphaAt(s, px, py) >= kSolid) return placed.pointY(py);
    return -1e9f;
}

// The first picture row with a solid pixel: where the strands take root.
int firstSolidRow(SDL_Surface* s) {
    for (int py = 0; py < s->h; ++py)
        for (int px = 0; px < s->w; ++px)
            if (alphaAt(s, px, py) >= kSolid) return py;
    return s->h;
}

// Root pixels (the top rows of the hair) that do not lie on her, in the upper half of her
// picture.
int rootsOffHer(const Placed& hair, const Placed& doll, int rootRows) {
    SDL_Surface* h = hair.picture.get();
    const int top = firstSolidRow(h);
    int off = 0;
    for (int py = top; py < top + rootRows && py < h->h; ++py)
        for (int px = 0; px < h->w; ++px) {
            if (alphaAt(h, px, py) < kSolid) continue;
            const float x = hair.pointX(px), y = hair.pointY(py);
            off += doll.alphaAtPoint(x, y) < kSolid || y < doll.centreY;
        }
    return off;
}

// When she wants a haircut, her hair pictures lie over her at her own size (distance 1, stages 2
// to 5). When she wants an offering as well she has come nearer (distance 3: a gauge of 71 to 95,
// where the hair is at stage 2 or 3) and the same pictures are enlarged, at stage 3 more than she
// is. Wherever they go, no hair may rise above her crown (it would hang in the air, and over the
// care gauge), and the roots of the strands, the top rows of each picture, must lie on her, in
// the upper half of her picture.
TEST(ScreenFit, HairHangsFromHerHeadAtEveryPlacement) {
    struct Look {
        const char* what;
        int distance;
        int stage;
        bool close;
    };
    constexpr Look looks[] = {{"haircut, stage 2", 1, 2, false},
                              {"haircut, stage 5", 1, 5, false},
                              {"offering and haircut, stage 2", 3, 2, true},
                              {"offering and haircut, stage 3", 3, 3, true}};
    constexpr int kRootRows = 6;
    for (int level = 1; level <= 15; ++level) {
        for (const Aspect& a : kAspects) {
            for (const Look& look : looks) {
                SCOPED_TRACE("level " + std::to_string(level) + ", " + look.what + ", " + a.name);
                const auto dollAt = DollCheckService::dollPlacement(look.distance, level);
                ASSERT_TRUE(dollAt);
                const std::string dollName = "doll" + std::to_string(level) + ".png";
                const Placed doll(dollName, dollAt->position.x, dollAt->position.y, a,
                                  dollAt->scale.value_or(1));
                ASSERT_TRUE(doll) << dollName;
                const float crown = topOf(doll);
                const auto pieces = look.close
                                        ? DollCheckService::closeHairPlacements(look.stage, level)
                                        : DollCheckService::hairPlacements(look.stage, level);
                ASSERT_FALSE(pieces.empty());
                for (const HairPlacement& piece : pieces) {
                    const std::string name(piece.picture);
                    const Placed hair(name, piece.position.x, piece.position.y, a,
                                      piece.scale.value_or(1));
                    ASSERT_TRUE(hair) << name;
                    ASSERT_LT(firstSolidRow(hair.picture.get()), hair.picture->h)
                        << name << " is empty";
                    const float highest = topOf(hair);
                    EXPECT_LE(highest, crown)
                        << name << " rises " << highest - crown << " art pixels above her crown";
                    EXPECT_EQ(rootsOffHer(hair, doll, kRootRows), 0) << "root pixels of " << name;
                }
            }
        }
    }
}

// Her face: the bone-white gofun, lit or in the fringe's shadow, never saturated (her hair is
// near black, the kimono red).
bool isHerFace(const Uint8* p) {
    const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
    return p[3] >= 250 && luminance({p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f}) > 0.12f &&
           hi - lo < hi / 4;
}

bool anyHairAt(const std::vector<Placed>& hair, float x, float y) {
    for (const Placed& piece : hair)
        if (piece.alphaAtPoint(x, y) >= kSolid) return true;
    return false;
}

// The top of her face, just under her fringe, left bare by the overgrown hair: in every column
// of her picture's upper half where the hair hangs over her face, the first rows of her face
// must lie under a strand.
int bareBrowUnderTheFringe(const Placed& doll, const std::vector<Placed>& hair) {
    constexpr int kBrowRows = 10;
    SDL_Surface* d = doll.picture.get();
    int bare = 0;
    for (int px = 0; px < d->w; ++px) {
        int faceTop = -1, uncovered = 0;
        bool hairOverFace = false;
        for (int py = 0; py < d->h / 2; ++py) {
            if (!isHerFace(pixelAt(d, px, py))) continue;
            if (faceTop < 0) faceTop = py;
            const bool covered = anyHairAt(hair, doll.pointX(px), doll.pointY(py));
            hairOverFace = hairOverFace || covered;
            uncovered += !covered && py < faceTop + kBrowRows;
        }
        if (hairOverFace) bare += uncovered;
    }
    return bare;
}

// Her hair grows out from under her fringe, with no band of bare brow between the fringe and
// the strands, at every stage of the haircut, near or far, and every shape of phone: at level 7
// under her parted fringe, at level 11 under the fringe of her tilted head. (The first doll's
// hair, laid over every other level, keeps its roots inside the small area that stays on her
// head when it is enlarged more than she is.)
TEST(ScreenFit, OvergrownHairLeavesNoBareBrowUnderHerFringe) {
    struct Look {
        int distance;
        int stage;
        bool close;
    };
    constexpr Look looks[] = {{1, 2, false}, {1, 3, false}, {1, 4, false}, {1, 5, false},
                              {3, 2, true},  {3, 3, true}};
    for (int level : {7, 11}) {
        for (const Aspect& a : kAspects) {
            for (const Look& look : looks) {
                SCOPED_TRACE("level " + std::to_string(level) + ", stage " +
                             std::to_string(look.stage) + (look.close ? " close, " : ", ") +
                             a.name);
                const auto dollAt = DollCheckService::dollPlacement(look.distance, level);
                ASSERT_TRUE(dollAt);
                const Placed doll("doll" + std::to_string(level) + ".png", dollAt->position.x,
                                  dollAt->position.y, a, dollAt->scale.value_or(1));
                ASSERT_TRUE(doll);
                std::vector<Placed> hair;
                for (const HairPlacement& piece :
                     look.close ? DollCheckService::closeHairPlacements(look.stage, level)
                                : DollCheckService::hairPlacements(look.stage, level)) {
                    hair.emplace_back(std::string(piece.picture), piece.position.x,
                                      piece.position.y, a, piece.scale.value_or(1));
                    ASSERT_TRUE(hair.back()) << piece.picture;
                }
                EXPECT_EQ(bareBrowUnderTheFringe(doll, hair), 0);
            }
        }
    }
}

}  // namespace
}  // namespace yomika::testing
