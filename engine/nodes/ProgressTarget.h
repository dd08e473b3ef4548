#pragma once

namespace engine {

// A node whose look follows a percentage from 0 to 100, such as a progress bar. The progress
// actions find it on their target node by dynamic_cast.
class ProgressTarget {
public:
    virtual ~ProgressTarget() = default;

    virtual void setPercentage(float percent) = 0;
    [[nodiscard]] virtual float percentage() const = 0;
};

}  // namespace engine
