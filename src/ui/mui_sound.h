#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/object.h"

namespace dovrask {

/// The one player of interface sounds, kept for the whole run. A new sound cuts off the last.
class MUI_Sound final : public Component {
public:
    static constexpr int kPress = 0;
    static constexpr int kConfirm = 1;
    static constexpr int kMissionComplete = 2;

    struct SoundParameters {
        static void Describe(TypeBuilder<SoundParameters>& type);

        AudioClipPtr clip;
        float volume = 1;
        float pitch = 1;
    };

    static void Describe(TypeBuilder<MUI_Sound>& type);

    /// A number outside the table plays nothing.
    static void Play(int num);

private:
    void WhenCreated() override;

    static inline Ref<MUI_Sound> instance;

    std::vector<SoundParameters> soundParam;
};

}  // namespace dovrask
