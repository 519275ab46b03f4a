#pragma once

namespace dovrask {

class AudioListener;
class AudioSource;

/// Keeps the time of every playing source, and gives the audible ones a voice when there is a device.
class Mixer {
public:
    /// Without a device the game is silent, and otherwise the same.
    static void OpenDevice();
    static void CloseDevice();
    static void Update();

    static void Add(AudioSource& source);
    static void Add(AudioListener& listener);
    static void Remove(AudioListener& listener);

private:
    static void Advance(AudioSource& source);
};

}  // namespace dovrask
