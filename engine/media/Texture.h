#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/media/Image.h"
#include "engine/media/PendingPicture.h"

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
    // `prefetched`, when given, is the same file decoded ahead: its pixels are taken from it.
    static RefPtr<Texture> fromFile(std::string name, std::filesystem::path path, Size pixelSize,
                                    std::shared_ptr<PendingPicture> prefetched = nullptr);
    // Null for an empty image.
    static RefPtr<Texture> fromImage(std::string name, Image image);
    ~Texture() override;

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] Size pixelSize() const { return pixelSize_; }
    // Decoded pixels, loading the file if needed; null when it cannot be decoded.
    [[nodiscard]] const Image* pixels();
    // The pixels are at hand: held, or decoded ahead and finished (pixels() will not decode).
    [[nodiscard]] bool pixelsAtHand();
    // Frees decoded pixels of a file texture once the renderer has its own copy.
    void dropPixels();

    [[nodiscard]] TextureHandle* handle() const { return handle_.get(); }
    void setHandle(std::unique_ptr<TextureHandle> handle) { handle_ = std::move(handle); }

private:
    Texture() = default;

    std::string name_;
    std::filesystem::path path_;
    Size pixelSize_;
    Image image_;
    std::shared_ptr<PendingPicture> prefetched_;
    std::unique_ptr<TextureHandle> handle_;
};

}  // namespace engine
