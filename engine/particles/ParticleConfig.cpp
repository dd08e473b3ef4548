/*
 * Turns a particle property list into a ParticleConfig, and remembers earlier results by resolved
 * path so that an unchanged file is not parsed twice. loadParticleConfig finds and reads the file,
 * then either reuses a remembered emitter or hands the bytes to parseParticleConfig. That function
 * parses the list, checks the required keys and copies values through Reader, which leaves a
 * default in place when a key is absent. The picture is resolved last, from a named file first and
 * from embedded data otherwise.
 */
#include "engine/particles/ParticleConfig.h"

#include <locale.h>
#include <plist/plist.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unordered_map>

#include "engine/core/DecimalText.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/files/FileLookup.h"
#include "engine/media/TextureCache.h"
#include "engine/particles/EmbeddedImage.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

// plist_t is itself a void pointer, hence the unique_ptr<void> below. Freeing the root frees the
// whole tree, so nodes fetched from it must not outlive it.
struct PlistDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// libplist reads <real> with atof, which follows LC_NUMERIC: parse in the "C" locale for this
// thread only, whatever the process locale is.
class CNumericLocale {
public:
    // uselocale returns the thread's former locale, which is kept for the destructor. If newlocale
    // fails, c_ is null and the thread's locale is left alone.
    CNumericLocale() : c_(newlocale(LC_NUMERIC_MASK, "C", nullptr)) {
        if (c_) previous_ = uselocale(c_);
    }
    ~CNumericLocale() {
        if (!c_) return;
        // The former locale goes back first, because a locale must not be freed while the thread
        // is still using it.
        uselocale(previous_);
        freelocale(c_);
    }
    // A copy would restore and free the same locale a second time.
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
    locale_t c_;
    locale_t previous_ = nullptr;
};

// Typed access to one dictionary. It borrows the dictionary, so the owner of the root has to
// outlive it.
class Reader {
public:
    explicit Reader(plist_t dict) : dict_(dict) {}

    [[nodiscard]] bool has(const char* key) const { return plist_dict_get_item(dict_, key); }

    // Reals, integers (two's complement for negatives), booleans and numeric strings all count.
    [[nodiscard]] std::optional<double> number(const char* key) const {
        plist_t node = plist_dict_get_item(dict_, key);
        if (!node) return std::nullopt;
        switch (plist_get_node_type(node)) {
            case PLIST_REAL: {
                double value = 0;
                plist_get_real_val(node, &value);
                return value;
            }
            case PLIST_UINT: {
                uint64_t value = 0;
                plist_get_uint_val(node, &value);
                // The value arrives unsigned: a stored -1 reads as 18446744073709551615, and the
                // signed cast makes it -1 again before it becomes a double.
                return static_cast<double>(static_cast<int64_t>(value));
            }
            case PLIST_BOOLEAN: {
                uint8_t value = 0;
                plist_get_bool_val(node, &value);
                return value ? 1.0 : 0.0;
            }
            case PLIST_STRING: {
                const std::string text = string(key);
                // Empty text counts as a present zero, so it satisfies the required-key check in
                // parseParticleConfig. Text that does not parse counts as absent.
                if (text.empty()) return 0.0;
                double value = 0;
                if (!parseDecimal(text, value)) return std::nullopt;
                return value;
            }
            default:
                return std::nullopt;
        }
    }

    void read(const char* key, float& target) const {
        if (auto value = number(key)) target = static_cast<float>(*value);
    }
    void read(const char* key, int& target) const {
        // The cast drops the fraction, so 1.9 gives 1.
        if (auto value = number(key)) target = static_cast<int>(*value);
    }

    [[nodiscard]] std::string string(const char* key) const {
        plist_t node = plist_dict_get_item(dict_, key);
        if (!node || plist_get_node_type(node) != PLIST_STRING) return {};
        char* value = nullptr;
        // libplist allocates this buffer and the caller must free it, so the text is copied out
        // first. A missing key or a node of another type gives an empty string.
        plist_get_string_val(node, &value);
        std::string out = value ? value : "";
        std::free(value);
        return out;
    }

    // Builds four keys from the prefix: "startColor" reads startColorRed, startColorGreen,
    // startColorBlue and startColorAlpha. An absent channel keeps its own default without
    // affecting the others.
    void readColor(const char* prefix, Color4F& color) const {
        const std::string p(prefix);
        read((p + "Red").c_str(), color.r);
        read((p + "Green").c_str(), color.g);
        read((p + "Blue").c_str(), color.b);
        read((p + "Alpha").c_str(), color.a);
    }

private:
    plist_t dict_;
};

// The picture the file names, beside the file or among the resources; null when there is none.
RefPtr<Texture> namedTexture(const ParticleConfig& config, const std::string& name) {
    if (config.textureFileName.empty()) return nullptr;
    FileLookup* lookup = services().files;
    const std::filesystem::path folder = std::filesystem::path(name).parent_path();
    Director* director = Director::current();
    // For the file "fx/aura.plist" naming "glow.png", "fx/glow.png" is tried first and then
    // "glow.png". Asking the lookup first means the texture cache is not asked for a name that
    // cannot be found.
    for (const std::string& candidate :
         {(folder / config.textureFileName).generic_string(), config.textureFileName}) {
        if (lookup && director && lookup->find(candidate)) {
            if (RefPtr<Texture> texture = director->textureCache().load(candidate)) return texture;
        }
    }
    return nullptr;
}

RefPtr<Texture> loadTexture(const Reader& reader, ParticleConfig& config, const std::string& name) {
    // Must be stored before namedTexture runs, since that reads the name from the config.
    config.textureFileName = reader.string("textureFileName");
    // A named picture that exists wins; the embedded copy is the fallback.
    if (RefPtr<Texture> texture = namedTexture(config, name)) return texture;
    const std::string data = reader.string("textureImageData");
    if (!data.empty()) {
        const std::string textureName =
            config.textureFileName.empty() ? name + "#texture" : config.textureFileName;
        return decodeEmbeddedImage(data, textureName);
    }
    // Having no picture is not a failure: the config is still returned, with a null texture.
    YK_LOG_WARN("%s: no usable picture (textureFileName \"%s\")", name.c_str(),
                config.textureFileName.c_str());
    return nullptr;
}

}  // namespace

std::optional<ParticleConfig> parseParticleConfig(std::string_view bytes, std::string_view file) {
    const std::string name(file);
    plist_t rootNode = nullptr;
    {
        CNumericLocale cLocale;
        plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &rootNode);
    }
    // Ownership is taken before the first check, so the early returns below free the tree too.
    PlistPtr root(rootNode);
    if (!root || plist_get_node_type(rootNode) != PLIST_DICT) {
        YK_LOG_WARN("not a particle file (no property list dictionary): %s", name.c_str());
        return std::nullopt;
    }
    const Reader reader(rootNode);
    for (const char* key : {"maxParticles", "particleLifespan", "duration", "emitterType"}) {
        if (!reader.number(key)) {
            YK_LOG_WARN("particle file %s lacks the number %s", name.c_str(), key);
            return std::nullopt;
        }
    }

    ParticleConfig c;
    int emitterType = 0, positionType = 0;
    reader.read("emitterType", emitterType);
    // Any value other than 1 selects gravity mode.
    c.mode = emitterType == 1 ? EmitterMode::radius : EmitterMode::gravity;
    reader.read("maxParticles", c.maxParticles);
    if (c.maxParticles < 0) c.maxParticles = 0;
    reader.read("duration", c.duration);
    reader.read("particleLifespan", c.lifespan);
    reader.read("particleLifespanVariance", c.lifespanVariance);
    reader.read("angle", c.angle);
    reader.read("angleVariance", c.angleVariance);
    reader.read("sourcePositionx", c.sourcePosition.x);
    reader.read("sourcePositiony", c.sourcePosition.y);
    reader.read("sourcePositionVariancex", c.sourcePositionVariance.x);
    reader.read("sourcePositionVariancey", c.sourcePositionVariance.y);

    reader.read("gravityx", c.gravity.x);
    reader.read("gravityy", c.gravity.y);
    reader.read("speed", c.speed);
    reader.read("speedVariance", c.speedVariance);
    reader.read("radialAcceleration", c.radialAcceleration);
    // Two spellings of this key are accepted. The longer one is read second and wins when both are
    // present: 5 under the short key and 8 under the long one gives 8. The tangential pair below
    // works the same way.
    reader.read("radialAccelVariance", c.radialAccelerationVariance);
    reader.read("radialAccelerationVariance", c.radialAccelerationVariance);
    reader.read("tangentialAcceleration", c.tangentialAcceleration);
    reader.read("tangentialAccelVariance", c.tangentialAccelerationVariance);
    reader.read("tangentialAccelerationVariance", c.tangentialAccelerationVariance);

    // The file's maximum radius is where particles start and its minimum is where they end.
    reader.read("maxRadius", c.startRadius);
    reader.read("maxRadiusVariance", c.startRadiusVariance);
    reader.read("minRadius", c.endRadius);
    reader.read("minRadiusVariance", c.endRadiusVariance);
    reader.read("rotatePerSecond", c.rotatePerSecond);
    reader.read("rotatePerSecondVariance", c.rotatePerSecondVariance);

    reader.read("startParticleSize", c.startSize);
    reader.read("startParticleSizeVariance", c.startSizeVariance);
    reader.read("finishParticleSize", c.finishSize);
    reader.read("finishParticleSizeVariance", c.finishSizeVariance);
    reader.read("rotationStart", c.rotationStart);
    reader.read("rotationStartVariance", c.rotationStartVariance);
    reader.read("rotationEnd", c.rotationEnd);
    reader.read("rotationEndVariance", c.rotationEndVariance);
    reader.readColor("startColor", c.startColor);
    reader.readColor("startColorVariance", c.startColorVariance);
    reader.readColor("finishColor", c.finishColor);
    reader.readColor("finishColorVariance", c.finishColorVariance);

    reader.read("blendFuncSource", c.blendSource);
    reader.read("blendFuncDestination", c.blendDestination);
    reader.read("positionType", positionType);
    // 1 and 2 are matched explicitly; any other number, or no key at all, means free.
    c.positionType = positionType == 1   ? ParticlePositionType::relative
                     : positionType == 2 ? ParticlePositionType::grouped
                                         : ParticlePositionType::free;
    reader.read("yCoordFlipped", c.yCoordFlipped);
    c.texture = loadTexture(reader, c, name);
    return c;
}

namespace {

// The files read so far, by path, with the emitter each gave (its picture left out: that one
// is asked of the texture cache each time). An aura is made for every creature; reading a
// property list's sixty keys each time is most of what making one costs.
struct ReadFile {
    // The whole content is kept for comparison, so a file that changes under the same path is
    // parsed again.
    std::string bytes;
    ParticleConfig config;
};

std::unordered_map<std::string, ReadFile>& readFiles() {
    static std::unordered_map<std::string, ReadFile> files;
    return files;
}

}  // namespace

std::optional<ParticleConfig> loadParticleConfig(std::string_view file) {
    const std::string name(file);
    FileLookup* lookup = services().files;
    const auto path = lookup ? lookup->find(file) : std::nullopt;
    if (!path) {
        YK_LOG_WARN("particle file not found: %s", name.c_str());
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    // The file is read on each call, even for a known path; what a match saves is the parsing.
    std::string bytes = read.str();

    // The same bytes give the same emitter; only a named picture is reused this way (an
    // embedded one, or a named one gone missing, goes through the whole reading again).
    const std::string key = path->string();
    auto& files = readFiles();
    if (auto known = files.find(key); known != files.end() && known->second.bytes == bytes) {
        // Works on a copy, so the remembered entry stays without a texture.
        ParticleConfig config = known->second.config;
        if ((config.texture = namedTexture(config, name))) return config;
    }
    std::optional<ParticleConfig> config = parseParticleConfig(bytes, file);
    // Holds only if the picture came from a named file. With an embedded one, namedTexture found
    // nothing during parsing and normally gives null again here, which differs from the decoded
    // texture.
    if (config && config->texture && namedTexture(*config, name) == config->texture) {
        ReadFile& remembered = files[key];
        // The bytes can be moved only now, since parsing looked at them through a view.
        remembered.bytes = std::move(bytes);
        remembered.config = *config;
        // Dropping the reference keeps this map from holding textures alive.
        remembered.config.texture = nullptr;
    } else {
        // Also reached when parsing fails or no picture was found; an older entry for this path
        // goes, as it no longer describes the file.
        files.erase(key);
    }
    return config;
}

}  // namespace engine
