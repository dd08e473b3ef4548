#pragma once

#include <string>
#include <vector>

// The resource manifest (resources/manifest.tsv) and the reference texts the checks compare
// it with. Paths come from the build: the source tree, the built resources, and the shared
// documents that sit beside the source tree.
namespace yomika::testing {

struct ResourceEntry {
    std::string name;
    std::string kind;  // picture, texture, sound, particles, font
    int width = 0;     // pictures and textures
    int height = 0;
    double seconds = 0;   // sounds
    std::string texture;  // particles: texture file, or "(embedded)"
};

std::string sourceDir();
std::string resourceDir();
std::string sharedDir();
// The game's design document in the shared folder: every text the game shows is quoted there.
std::string gameTextsDocument();

// Both throw std::runtime_error when they would return nothing.
std::vector<ResourceEntry> readManifest();
std::vector<ResourceEntry> entriesOfKind(const std::string& kind);

// Names of resource-names.txt, one a line, comments and blank lines left out; throws when
// there are none.
std::vector<std::string> readReferenceNames();

// Every quoted text of the game (in "double quotes" or 「brackets」) that holds Japanese.
std::vector<std::string> japaneseTexts();

// UTF-8 to code points; throws std::runtime_error on malformed input.
std::vector<char32_t> decodeUtf8(const std::string& text);

std::string readFile(const std::string& path);

}  // namespace yomika::testing
