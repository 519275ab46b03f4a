#include "engine/audio/voice.h"

#include <cstdlib>
#include <map>
#include <span>
#include <utility>

#include <AL/al.h>
#include <AL/alc.h>
#include <dlfcn.h>
#include <sndfile.hh>

namespace dovrask {
namespace {

constexpr float kLongestKeptClip = 4;  // seconds

std::map<const AudioClip*, ALuint> keptBuffers;

void IgnoreSoundCardError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                          const char* /*format*/, ...) {}  // NOLINT(cert-dcl50-cpp): the sound card layer's own type

/// Without a sound card, the layers below the audio library explain at length on the terminal why they cannot play.
/// The mixer says it once, in the log, so they are kept quiet; the audio library's own log level still holds if set.
void QuietenSoundLibraries() {
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    // Kept open, as the handler must outlive every later call into it.
    void* soundCards = dlopen("libasound.so.2", RTLD_LAZY);
    void* setHandler = soundCards ? dlsym(soundCards, "snd_lib_error_set_handler") : nullptr;
    if (setHandler) reinterpret_cast<int (*)(ErrorHandler)>(setHandler)(&IgnoreSoundCardError);
}

/// Decodes up to so many frames into the buffer. False at the end of the file.
bool Fill(ALuint buffer, SndfileHandle& file, sf_count_t frames) {
    // Vorbis may overshoot full scale, which the library's own conversion to integers would wrap round.
    std::vector<float> decoded(frames * file.channels());
    decoded.resize(file.readf(decoded.data(), frames) * file.channels());
    if (decoded.empty()) return false;

    std::vector<short> samples(decoded.size());
    std::ranges::transform(decoded, samples.begin(),
                           [](float value) { return static_cast<short>(Clamp(value, -1, 1) * 32767); });
    alBufferData(buffer, file.channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(std::span(samples).size_bytes()), file.samplerate());
    return true;
}

ALuint KeptBuffer(const AudioClip& clip) {
    const auto [entry, isNew] = keptBuffers.try_emplace(&clip);
    if (isNew) {
        alGenBuffers(1, &entry->second);
        SndfileHandle file(clip.file.c_str());
        Fill(entry->second, file, file.frames());
    }
    return entry->second;
}

ALint Ask(ALuint source, ALenum what) {
    ALint answer = 0;
    alGetSourcei(source, what, &answer);
    return answer;
}

}  // namespace

/// Keeps a source's queue of buffers filled from a file, far enough ahead to last through a scene load.
class Voice::Stream {
public:
    Stream(const AudioClip& clip, float offset, bool loop) : file(clip.file.c_str()), loop(loop) {
        file.seek(static_cast<sf_count_t>(offset * static_cast<float>(file.samplerate())), SEEK_SET);
        alGenBuffers(buffers.size(), buffers.data());
        free.assign(buffers.begin(), buffers.end());
    }

    ~Stream() { alDeleteBuffers(buffers.size(), buffers.data()); }

    // One buffer a frame, so that starting a tune does not hold up the game.
    void Feed(ALuint source) {
        for (int played = Ask(source, AL_BUFFERS_PROCESSED); played > 0; --played) {
            alSourceUnqueueBuffers(source, 1, &free.emplace_back());
        }
        if (free.empty() || !Decode(free.back())) return;
        alSourceQueueBuffers(source, 1, &free.back());
        free.pop_back();
        if (Ask(source, AL_SOURCE_STATE) != AL_PLAYING) alSourcePlay(source);
    }

private:
    bool Decode(ALuint buffer) {
        const sf_count_t frames = file.samplerate() / 4;
        return Fill(buffer, file, frames) || (loop && file.seek(0, SEEK_SET) == 0 && Fill(buffer, file, frames));
    }

    SndfileHandle file;
    bool loop;
    std::array<ALuint, 8> buffers{};
    std::vector<ALuint> free;
};

bool Voice::OpenDevice() {
    QuietenSoundLibraries();
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (!context) {
        if (device) alcCloseDevice(device);
        return false;
    }
    alcMakeContextCurrent(context);
    alDistanceModel(AL_NONE);
    return true;
}

void Voice::CloseDevice() {
    for (const auto& [clip, buffer] : keptBuffers) alDeleteBuffers(1, &buffer);
    keptBuffers.clear();
    ALCcontext* context = alcGetCurrentContext();
    ALCdevice* device = alcGetContextsDevice(context);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

Voice::Voice(const AudioClip& clip, float offset, bool loop) {
    alGenSources(1, &source);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    if (clip.length > kLongestKeptClip) {
        stream = std::make_unique<Stream>(clip, offset, loop);
    } else {
        alSourcei(source, AL_BUFFER, static_cast<ALint>(KeptBuffer(clip)));
        alSourcei(source, AL_LOOPING, loop);
        alSourcef(source, AL_SEC_OFFSET, offset);
    }
}

Voice::~Voice() {
    alDeleteSources(1, &source);
}

void Voice::Sound(float gain, float pitch, const Vec3& direction) {
    alSourcef(source, AL_GAIN, gain);
    alSourcef(source, AL_PITCH, pitch);
    alSource3f(source, AL_POSITION, direction.x, direction.y, -direction.z);
    if (stream) {
        stream->Feed(source);
    } else if (!std::exchange(begun, true)) {
        alSourcePlay(source);
    }
}

}  // namespace dovrask
