#pragma once

namespace dovrask {

/// The frame's clocks. They run from program start, hold still within a frame and never restart.
class Time {
public:
    /// Game time in seconds, which stands still while the game is paused.
    static float Now() { return static_cast<float>(now); }
    static float Delta() { return delta; }

    static float UnscaledNow() { return static_cast<float>(unscaledNow); }
    static float UnscaledDelta() { return unscaledDelta; }

    static int Frame() { return frame; }

    /// How fast game time runs, from the next frame on. 0 pauses it.
    static float Scale() { return scale; }
    static void SetScale(float newScale) { scale = newScale > 0 ? newScale : 0; }

    /// Begins a frame that comes so many real seconds after the last.
    static void Advance(float seconds) {
        unscaledDelta = seconds < kLongestStep ? seconds : kLongestStep;
        delta = unscaledDelta * scale;
        unscaledNow += static_cast<double>(unscaledDelta);
        now += static_cast<double>(delta);
        ++frame;
    }

private:
    static constexpr float kLongestStep = 1.0f / 3;

    // Summed in double precision, so that hours of play do not drift.
    static inline double now = 0;
    static inline double unscaledNow = 0;
    static inline float delta = 0;
    static inline float unscaledDelta = 0;
    static inline float scale = 1;
    static inline int frame = 0;
};

}  // namespace dovrask
