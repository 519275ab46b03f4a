#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

namespace dovrask {

struct Data;
class AudioClip;
using AudioClipPtr = std::shared_ptr<AudioClip>;

/// A baked sound. Finding one reads only its length; the samples are decoded as they are needed.
class AudioClip {
public:
    static AudioClipPtr Find(std::string_view key);

    std::filesystem::path file;
    float length = 0;  // seconds
};

void Read(const Data& data, AudioClipPtr& clip);

}  // namespace dovrask
