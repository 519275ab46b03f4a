#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"

namespace dovrask {

/// One clip sounding on the device. Short clips are decoded once and kept; long ones are streamed.
class Voice {
public:
    static bool OpenDevice();
    /// After the last voice is gone.
    static void CloseDevice();

    Voice(const AudioClip& clip, float offset, bool loop);
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    /// Starts it, and keeps it going. The direction is as the listener sees it; zero is inside the head.
    void Sound(float gain, float pitch, const Vec3& direction);

private:
    class Stream;

    unsigned source = 0;
    std::unique_ptr<Stream> stream;
    bool begun = false;
};

}  // namespace dovrask
