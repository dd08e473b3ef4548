#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Geometry.h"

struct SDL_Surface;

namespace engine {

// Whatever a renderer keeps for a texture on its side (a GL name, say).
class TextureHandle {
public:
    virtual ~TextureHandle() = default;
};

// A picture's pixels as the renderer will need them. Pictures loaded from files know their
// size from the file; their pixels are decoded when a renderer first asks. Textures made in
// memory (text, render targets) hold their pixels from the start.
class Texture : public Ref {
public:
    static RefPtr<Texture> fromFile(std::string name, std::filesystem::path path, Size pixelSize);
    // Takes ownership of the surface.
    static RefPtr<Texture> fromSurface(std::string name, SDL_Surface* surface);
    ~Texture() override;

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] Size pixelSize() const { return pixelSize_; }
    // Decoded RGBA pixels, loading the file if needed; null when it cannot be decoded.
    [[nodiscard]] SDL_Surface* pixels();
    // Frees decoded pixels of a file texture once the renderer has its own copy.
    void dropPixels();

    [[nodiscard]] TextureHandle* handle() const { return handle_.get(); }
    void setHandle(std::unique_ptr<TextureHandle> handle) { handle_ = std::move(handle); }

private:
    Texture() = default;

    std::string name_;
    std::filesystem::path path_;
    Size pixelSize_;
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<TextureHandle> handle_;
};

}  // namespace engine
