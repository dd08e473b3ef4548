// Draws one typewriter label revealing two lines with the keyword 霊障 in red, through Mesa
// with no display, and writes PNG frames of it into a folder:
//
//   typewriter_demo FOLDER [--every N]
//
// FOLDER/frame_NNNN.png every N frames (default 5, the label's cycle: each step of the
// reveal), FOLDER/halfway.png on the frame that first shows half of the glyphs and
// FOLDER/done.png when the whole text is shown. Uses the built fonts/typewriter.fnt.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "backend/sdl/GlRenderer.h"
#include "backend/sdl/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/files/FileLookup.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/Texts.h"
#include "game/overlays/LabelAttributedBMFont.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

int visibleGlyphs(const yomika::LabelAttributedBMFont& label) {
    int count = 0;
    for (const engine::Sprite* glyph : label.glyphSprites())
        count += glyph->isVisible() ? 1 : 0;
    return count;
}

bool save(engine::GlRenderer& gl, const std::filesystem::path& file) {
    if (gl.saveLastFrame(file)) return true;
    std::fprintf(stderr, "could not write %s\n", file.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: %s FOLDER [--every N]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    int every = 5;
    for (int i = 2; i + 1 < argc; i += 2)
        if (!std::strcmp(argv[i], "--every")) every = std::max(1, std::atoi(argv[i + 1]));
    std::filesystem::create_directories(folder);
    engine::setLogLevel(engine::LogLevel::warning);

    engine::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.offscreen = true;
    std::unique_ptr<engine::SdlWindow> window = engine::SdlWindow::open(options);
    if (!window) return 1;
    engine::FileLookup files({YOMIKA_RESOURCE_DIR});
    engine::services().files = &files;

    int status = 0;
    {
        // The renderer outlives the director, whose textures it holds.
        std::unique_ptr<engine::GlRenderer> gl = engine::GlRenderer::create(
            {kWidth, kHeight}, window->pixelWidth(), window->pixelHeight());
        if (!gl) return 1;
        engine::Director director({kWidth, kHeight});
        director.setRenderer(gl.get());

        auto scene = engine::Scene::create();
        scene->addChild(engine::ColorLayer::create({24, 16, 20}, 255));
        const std::string text =
            std::string("霊障がおさまった。\n") + yomika::text::missionClearMessage;
        auto label = yomika::LabelAttributedBMFont::create(
            text, yomika::LabelAttributedBMFont::kDefaultFontFile, 600, engine::TextAlign::center);
        if (!label) {
            std::fprintf(stderr, "no label: is %s built under %s?\n",
                         yomika::LabelAttributedBMFont::kDefaultFontFile, YOMIKA_RESOURCE_DIR);
            return 1;
        }
        label->addKeyWord("霊障", {230, 40, 40}, 1.3f);
        label->setPosition(kWidth / 2.0f, kHeight / 2.0f);
        scene->addChild(label);
        director.runWithScene(scene);

        const int glyphs = static_cast<int>(label->glyphSprites().size());
        bool halfway = false;
        int frame = 0;
        // Until everything is shown, and a second more of the finished text.
        for (int after = 0; after < 60; ++frame) {
            director.step(1.0 / 60.0);
            window->present();
            if (frame % every == 0) {
                char name[32];
                std::snprintf(name, sizeof name, "frame_%04d.png", frame);
                if (!save(*gl, folder / name)) status = 1;
            }
            if (!halfway && visibleGlyphs(*label) * 2 >= glyphs) {
                halfway = true;
                if (!save(*gl, folder / "halfway.png")) status = 1;
                std::printf("half-way at frame %d: %d of %d glyphs, \"%s\"\n", frame,
                            visibleGlyphs(*label), glyphs, label->getVisibleString().c_str());
            }
            if (label->getIsAllCharDisplayed() && visibleGlyphs(*label) == glyphs) {
                if (after == 0 && !save(*gl, folder / "done.png")) status = 1;
                ++after;
            }
        }
        std::printf("%d frames of \"%s\" written to %s\n", frame, text.c_str(), folder.c_str());
    }
    engine::services().files = nullptr;
    return status;
}
