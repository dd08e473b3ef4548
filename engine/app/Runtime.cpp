#include "engine/app/Runtime.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "engine/files/FileLookup.h"
#include "engine/scene/Director.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/SettingsStore.h"

namespace engine {

Runtime* Runtime::current_ = nullptr;

Runtime* Runtime::current() {
    return current_;
}

std::vector<std::filesystem::path> Runtime::resourceFolders(const Options& options) {
    std::vector<std::filesystem::path> folders;
    if (!options.resourceOverride.empty()) folders.push_back(options.resourceOverride);
    if (!options.resourceVariable.empty()) {
        if (const char* fromEnvironment = std::getenv(options.resourceVariable.c_str());
            fromEnvironment && *fromEnvironment) {
            folders.emplace_back(fromEnvironment);
        }
    }
    bool installed = false;
    if (!options.executable.empty() && !options.appName.empty()) {
        const std::filesystem::path beside =
            options.executable.parent_path() / ".." / "share" / options.appName / "resources";
        folders.push_back(beside);
        std::error_code error;
        installed = std::filesystem::is_directory(beside, error);
    }
    // An installed game must not reach into a build tree that happens to survive on the
    // machine: a file missing from the installation would otherwise go unnoticed.
    if (!installed && !options.builtResources.empty()) folders.push_back(options.builtResources);
    return folders;
}

Runtime::Runtime(const Options& options)
    : dataDir_(resolveDataDirectory(options.dataDir, options.appName)),
      events_(std::make_unique<EventCenter>()),
      files_(std::make_unique<FileLookup>(resourceFolders(options))) {
    for (const FileLookup::PlacedFile& placed : options.placedFiles)
        files_->addPlacedFile(placed);
    // A folder that cannot be written (a read-only mount) still holds the saved game: both
    // stores read what it holds and keep changes in memory; the settings say so in one line.
    settings_ = SettingsStore::open(dataDir_);
    std::string unusable;
    credentials_ = prepareDataDirectory(dataDir_, unusable) ? CredentialStore::open(dataDir_)
                                                            : CredentialStore::readFrom(dataDir_);

    Services& installed = services();
    installed.settings = settings_.get();
    installed.credentials = credentials_.get();
    installed.clock = options.clock;
    installed.audio = options.audio;
    installed.events = events_.get();
    installed.files = files_.get();

    director_ = std::make_unique<Director>(options.windowSize);
    director_->setRenderer(options.renderer);
    if (current_) YK_LOG_WARN("a second runtime was created; the first one is replaced");
    current_ = this;
}

Runtime::~Runtime() {
    if (current_ == this) current_ = nullptr;
    // Scenes and their nodes first: their destructors still reach the event centre, the
    // director and the stores.
    director_.reset();
    services() = Services{};
    files_.reset();
    events_.reset();
    credentials_.reset();
    settings_.reset();
}

}  // namespace engine
