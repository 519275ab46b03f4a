/*
 * Finds sounds by key through LoadOnce, opening each file just to learn its channels and length,
 * and reads them from data files.
 */
#include "engine/audio/audio_clip.h"

#include <sndfile.hh>

#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace dovrask {

AudioClipPtr AudioClip::Find(std::string_view key) {
    // A null result is kept as well, so an unreadable sound is reported once and not tried again.
    return LoadOnce<AudioClip>(eResource::sounds, key, [](const ResourceFile& baked) -> AudioClipPtr {
        const SndfileHandle file(baked.path.c_str());
        if (file.error() || file.channels() > 2) {
            Log::Error("The sound {} cannot be read", baked.key);
            return nullptr;
        }
        const float length = static_cast<float>(file.frames()) / static_cast<float>(file.samplerate());
        return std::make_shared<AudioClip>(AudioClip{baked.path, length});
    });
}

void Read(const Data& data, AudioClipPtr& clip) {
    ReadResource(data, clip, "sound");
}

}  // namespace dovrask
