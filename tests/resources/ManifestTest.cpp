#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "SourceLiterals.h"
#include "engine/media/BitmapFont.h"
#include "tests/support/BuiltResources.h"

namespace yomika::testing {
namespace {

using test::builtResourceDir;
using test::readManifest;

// The program's sources, where every name the game loads is written.
const std::vector<std::string> kCodeFolders = {"game", "engine", "backend", "platform"};

// How the names of the files the game loads end.
const char* const kLoadedExtensions[] = {".png", ".jpg", ".jpeg", ".mp3", ".ogg", ".wav", ".plist",
                                         ".ttf", ".TTF", ".ttc",  ".TTC", ".otf", ".fnt"};

// Names the game writes rather than loads; none is a resource.
const std::set<std::string> kWrittenByTheGame = {
    "screenshot.jpg",  // the photograph of the scene, saved in the data directory for a post
};

// Files the desktop program takes from beside the resources, not from them.
const std::set<std::string> kOutsideTheResources = {
    "128x128/apps/yomika.png",  // the window's icon: the launcher's, from the icon folders
};

// A name, or a printf pattern with the numbers it is filled with.
struct Names {
    std::string pattern;
    std::vector<int> numbers = {};
};

std::vector<int> range(int first, int last) {
    std::vector<int> out;
    for (int n = first; n <= last; ++n)
        out.push_back(n);
    return out;
}

// The numbered families the code builds with a printf pattern, and the numbers it fills them
// with. The numbers come from the saved state (the level, the day), which a reading of the
// source cannot follow: each pattern in the code must have its line here, and each line its
// pattern in the code.
const std::vector<Names> kNumberedFamilies = {
    // The lit room: levels 6 and 13 to 15 have their own, the third ending 16, any other 1.
    {"background%d.png", {1, 6, 13, 14, 15, 16}},
    // Days 1 to 7 since the start, then 8 for every later day.
    {"calendar%d.png", range(1, 8)},
    // The doll of each level up to 15 and its two close-ups; 16 at the third ending.
    {"doll%d.png", range(1, 16)},
    {"doll%d_100.png", range(1, 15)},
    {"doll%d_100_100.png", range(1, 15)},
    // The empty experience gauge.
    {"exegauge_%d.png", {0}},
    // The four buttons of the menu bar: plain, pressed and inactive.
    {"menu%d.png", range(1, 4)},
    {"menu%dp.png", range(1, 4)},
    {"menu%dn.png", range(1, 4)},
    // The pictures of help pages 1 to 11.
    {"helpimage%d.png", range(0, 10)},
    // The albums' slots (the locked and empty pictures are named as they are) and the
    // letters' pictures in the letter album.
    {"dollalbum%d.png", range(1, 16)},
    {"cursealbum%d.png", range(1, 11)},
    {"letter%da.png", range(1, 12)},
    {"letter%d.png", range(2, 12)},
};

// Files the resource build makes for code still to be written. Each must be in the manifest
// and loaded by no code yet; once code loads one, its line goes from here. Every scene's code
// has landed, so the list is empty: a new resource lands with the code that loads it.
const std::vector<Names> kAwaitingTheirCode = {};

std::vector<std::string> expand(const Names& names) {
    if (names.numbers.empty()) return {names.pattern};
    std::vector<std::string> out;
    for (int n : names.numbers) {
        char text[128];
        std::snprintf(text, sizeof text, names.pattern.c_str(), n);
        out.push_back(text);
    }
    return out;
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The resource names written in the code, each with where it is first met ("game/x.cpp:12").
struct NamesInTheCode {
    std::map<std::string, std::string> loaded;    // numbered families expanded
    std::map<std::string, std::string> patterns;  // the printf patterns among them
    std::map<std::string, std::string> written;   // names of kWrittenByTheGame
};

NamesInTheCode namesInTheCode() {
    std::map<std::string, const Names*> families;
    for (const Names& family : kNumberedFamilies)
        families[family.pattern] = &family;
    NamesInTheCode out;
    for (const SourceLiteral& literal : literalsUnder(kCodeFolders)) {
        const std::string& name = literal.text;
        const bool resource =
            std::any_of(std::begin(kLoadedExtensions), std::end(kLoadedExtensions),
                        [&](const char* ext) { return endsWith(name, ext); });
        // A bare extension (".jpg") is how a name is told apart, not a name.
        if (!resource || name.front() == '.' || kOutsideTheResources.count(name)) continue;
        const std::string where = literal.file.string() + ":" + std::to_string(literal.line);
        if (kWrittenByTheGame.count(name)) {
            out.written.emplace(name, where);
        } else if (name.find('%') != std::string::npos) {
            out.patterns.emplace(name, where);
            if (auto family = families.find(name); family != families.end())
                for (const std::string& each : expand(*family->second))
                    out.loaded.emplace(each, where);
        } else {
            out.loaded.emplace(name, where);
        }
    }
    return out;
}

std::set<std::string> namesAwaitingTheirCode() {
    std::set<std::string> out;
    for (const Names& names : kAwaitingTheirCode)
        for (const std::string& name : expand(names))
            EXPECT_TRUE(out.insert(name).second) << name << " awaits its code twice";
    return out;
}

TEST(ResourceManifest, ListsExactlyTheFilesTheGameLoads) {
    const NamesInTheCode code = namesInTheCode();
    // The code loads pictures, sounds, particle files and fonts by name.
    for (const char* ext : {".png", ".mp3", ".plist", ".ttf", ".TTC"})
        EXPECT_TRUE(std::any_of(code.loaded.begin(), code.loaded.end(),
                                [&](const auto& n) { return endsWith(n.first, ext); }))
            << "no " << ext << " name found in the code";
    const std::set<std::string> awaiting = namesAwaitingTheirCode();

    std::set<std::string> listed, seen;
    for (auto& e : readManifest()) {
        EXPECT_TRUE(seen.insert(e.name).second) << e.name << " is listed twice";
        // Particle textures are loaded through their particle files, and glyph sheets through
        // their bitmap fonts, not by name in the code.
        if (e.kind != "texture" && e.kind != "glyphsheet") listed.insert(e.name);
    }
    for (const auto& [name, where] : code.loaded)
        EXPECT_TRUE(listed.count(name))
            << name << " (" << where << ") is missing from the manifest";
    for (const std::string& name : awaiting) {
        EXPECT_TRUE(listed.count(name)) << name << " awaits its code but is not in the manifest";
        if (auto found = code.loaded.find(name); found != code.loaded.end())
            ADD_FAILURE() << name << " is loaded by the code now (" << found->second
                          << "): take it off the names awaiting their code";
    }
    for (const std::string& name : listed)
        EXPECT_TRUE(code.loaded.count(name) || awaiting.count(name))
            << name << " is not a file the game loads";
}

TEST(ResourceManifest, EveryNumberedNameOfTheCodeHasItsNumbers) {
    const NamesInTheCode code = namesInTheCode();
    std::set<std::string> known;
    for (const Names& family : kNumberedFamilies) {
        known.insert(family.pattern);
        EXPECT_FALSE(family.numbers.empty()) << family.pattern;
        EXPECT_TRUE(code.patterns.count(family.pattern))
            << family.pattern << " is no longer in the code: drop its numbers";
    }
    for (const auto& [pattern, where] : code.patterns)
        EXPECT_TRUE(known.count(pattern))
            << pattern << " (" << where << ") is built with numbers this test does not know";
}

TEST(ResourceManifest, FilesTheGameWritesAreNoResources) {
    const NamesInTheCode code = namesInTheCode();
    std::set<std::string> listed;
    for (auto& e : readManifest())
        listed.insert(e.name);
    for (const std::string& name : kWrittenByTheGame) {
        EXPECT_TRUE(code.written.count(name)) << name << " is no longer in the code";
        EXPECT_FALSE(listed.count(name)) << name << " is written by the game, never loaded";
    }
}

TEST(ResourceManifest, ParticleTexturesAreExactlyThoseOfTheParticleFiles) {
    std::set<std::string> textures, named;
    for (auto& e : readManifest()) {
        if (e.kind == "texture") textures.insert(e.name);
        if (e.kind == "particles" && e.texture != "(embedded)") named.insert(e.texture);
    }
    EXPECT_FALSE(textures.empty());
    EXPECT_EQ(textures, named);
}

TEST(ResourceManifest, GlyphSheetsAreExactlyThoseOfTheBitmapFonts) {
    std::set<std::string> sheets, named;
    for (auto& e : readManifest()) {
        if (e.kind == "glyphsheet") sheets.insert(e.name);
        if (e.kind != "bitmapfont") continue;
        named.insert(e.sheet);
        // The built .fnt names that sheet, and no other, beside itself.
        const auto font =
            engine::BitmapFont::parse(test::readFile(builtResourceDir() / e.name), e.name);
        ASSERT_TRUE(font) << e.name;
        std::set<std::string> pages;
        for (const auto& [id, file] : font->pages())
            pages.insert((std::filesystem::path(e.name).parent_path() / file).generic_string());
        EXPECT_EQ(pages, std::set<std::string>{e.sheet}) << e.name;
    }
    EXPECT_FALSE(sheets.empty());
    EXPECT_EQ(sheets, named);
}

TEST(ResourceManifest, EveryEntryHasAKnownKindAndASize) {
    const std::set<std::string> kinds = {"picture", "texture",    "sound",     "particles",
                                         "font",    "bitmapfont", "glyphsheet"};
    auto entries = readManifest();
    ASSERT_GT(entries.size(), 300u);
    for (auto& e : entries) {
        EXPECT_TRUE(kinds.count(e.kind)) << e.name << ": kind " << e.kind;
        if (e.kind == "picture" || e.kind == "texture") {
            EXPECT_GT(e.width, 0) << e.name;
            EXPECT_GT(e.height, 0) << e.name;
        }
        if (e.kind == "sound") {
            EXPECT_GT(e.seconds, 0.0) << e.name;
        }
        if (e.kind == "particles") {
            EXPECT_FALSE(e.texture.empty()) << e.name;
        }
        if (e.kind == "bitmapfont") {
            EXPECT_FALSE(e.sheet.empty()) << e.name;
        }
    }
}

TEST(ResourceManifest, EveryEntryHasBeenBuilt) {
    for (auto& e : readManifest()) {
        auto path = builtResourceDir() / e.name;
        ASSERT_TRUE(std::filesystem::is_regular_file(path)) << e.name << " was not built";
        EXPECT_GT(std::filesystem::file_size(path), 0u) << e.name << " is empty";
    }
}

}  // namespace
}  // namespace yomika::testing
