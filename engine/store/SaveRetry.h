#pragma once

namespace engine {

// Gives the stores' refused writes (a locked or full disk; see SettingsStore) their retries
// from the frame loop: about once a second of frames, and at once when the application goes
// to the background, where no frame runs and the process may be ended without notice. It
// reaches the stores installed in services(); with none installed there is nothing to do.
class SaveRetry {
public:
    static constexpr double kInterval = 1.0;

    // A frame of `seconds`: a retry once kInterval of frames has passed since the last one.
    void frame(double seconds);
    // A retry at once.
    void now();

private:
    double sinceRetry_ = 0;
};

}  // namespace engine
