#pragma once

#include <filesystem>

struct SDL_Surface;

namespace engine {

// Saves a surface as JPEG (".jpg", ".jpeg") or PNG (".png", and any other extension), by the
// file's extension, replacing an earlier file. False, with a log line, on failure.
bool savePicture(SDL_Surface* surface, const std::filesystem::path& file);

// Reads the bound framebuffer's pixels of a width × height area into a new ABGR8888 surface
// with the top row first (GL gives the bottom row first); null on failure. The caller frees it.
SDL_Surface* readFramebuffer(int width, int height);

}  // namespace engine
