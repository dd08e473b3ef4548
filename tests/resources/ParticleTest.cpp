#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <plist/plist.h>
#include <zlib.h>

#include <filesystem>
#include <memory>

#include "ResourceManifest.h"

namespace yomika::testing {
namespace {

using Plist = std::unique_ptr<void, decltype(&plist_free)>;

std::string base64(const std::string& in) {
    static const std::string alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    int bits = 0, value = 0;
    for (char c : in) {
        if (c == '=' || c == '\n' || c == '\r' || c == ' ' || c == '\t') continue;
        auto pos = alphabet.find(c);
        if (pos == std::string::npos) throw std::runtime_error("bad base64");
        value = (value << 6) | static_cast<int>(pos);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((value >> bits) & 0xFF));
        }
    }
    return out;
}

std::string gunzip(const std::string& in) {
    z_stream z{};
    if (inflateInit2(&z, 15 + 32) != Z_OK) throw std::runtime_error("inflateInit2");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    std::string out;
    char buf[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(buf, sizeof buf - z.avail_out);
    }
    inflateEnd(&z);
    if (rc != Z_STREAM_END) throw std::runtime_error("bad gzip data");
    return out;
}

double number(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_REAL: {
            double v = 0;
            plist_get_real_val(node, &v);
            return v;
        }
        case PLIST_UINT: {
            uint64_t v = 0;
            plist_get_uint_val(node, &v);
            return static_cast<double>(static_cast<int64_t>(v));
        }
        default:
            throw std::runtime_error("not a number");
    }
}

std::string string(plist_t node) {
    char* s = nullptr;
    plist_get_string_val(node, &s);
    std::string out = s ? s : "";
    free(s);
    return out;
}

const char* const kNumbers[] = {"emitterType",
                                "maxParticles",
                                "duration",
                                "particleLifespan",
                                "particleLifespanVariance",
                                "angle",
                                "angleVariance",
                                "speed",
                                "speedVariance",
                                "sourcePositionVariancex",
                                "sourcePositionVariancey",
                                "gravityx",
                                "gravityy",
                                "radialAcceleration",
                                "tangentialAcceleration",
                                "maxRadius",
                                "minRadius",
                                "rotatePerSecond",
                                "startParticleSize",
                                "finishParticleSize",
                                "rotationStart",
                                "rotationEnd",
                                "startColorRed",
                                "startColorGreen",
                                "startColorBlue",
                                "startColorAlpha",
                                "finishColorRed",
                                "finishColorGreen",
                                "finishColorBlue",
                                "finishColorAlpha",
                                "blendFuncSource",
                                "blendFuncDestination"};

TEST(ParticleFiles, ParseWithEveryKeyAndADecodableTexture) {
    int embedded = 0;
    for (auto& e : entriesOfKind("particles")) {
        SCOPED_TRACE(e.name);
        auto xml = readFile(resourceDir() + "/" + e.name);
        plist_t root = nullptr;
        plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &root);
        ASSERT_TRUE(root) << "not a plist";
        Plist owner(root, plist_free);
        ASSERT_EQ(plist_get_node_type(root), PLIST_DICT);
        for (auto key : kNumbers) {
            plist_t node = plist_dict_get_item(root, key);
            ASSERT_TRUE(node) << "missing " << key;
            EXPECT_NO_THROW(number(node)) << key;
        }
        EXPECT_GT(number(plist_dict_get_item(root, "maxParticles")), 0);
        EXPECT_GT(number(plist_dict_get_item(root, "particleLifespan")), 0);
        for (auto colour : {"startColorAlpha", "finishColorRed", "startColorRed"}) {
            double v = number(plist_dict_get_item(root, colour));
            EXPECT_GE(v, 0.0);
            EXPECT_LE(v, 1.0);
        }
        plist_t file = plist_dict_get_item(root, "textureFileName");
        ASSERT_TRUE(file);
        SDL_Surface* texture = nullptr;
        if (plist_t data = plist_dict_get_item(root, "textureImageData")) {
            ++embedded;
            auto bytes = base64(string(data));
            ASSERT_GE(bytes.size(), 2u);
            if (static_cast<unsigned char>(bytes[0]) == 0x1F &&
                static_cast<unsigned char>(bytes[1]) == 0x8B)
                bytes = gunzip(bytes);
            texture = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
        } else {
            auto path = resourceDir() + "/" + string(file);
            EXPECT_EQ(string(file), e.texture) << "the manifest names another texture";
            ASSERT_TRUE(std::filesystem::exists(path)) << "texture " << path << " missing";
            texture = IMG_Load(path.c_str());
        }
        ASSERT_TRUE(texture) << IMG_GetError();
        EXPECT_GT(texture->w, 0);
        EXPECT_LE(texture->w, 128) << "particle textures are small";
        SDL_FreeSurface(texture);
    }
    EXPECT_GE(embedded, 1) << "one file carries its texture inside it";
}

}  // namespace
}  // namespace yomika::testing
