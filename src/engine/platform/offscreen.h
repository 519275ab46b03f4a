#pragma once

namespace dovrask {

/// Drawing with no window and no display, for the tools and tests. `Graphics` is available while it lives.
class Offscreen {
public:
    /// Ends the program, with a message, if there is no OpenGL ES 3.
    Offscreen();
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    /// Draws a frame at the size that `Screen` reports now.
    void DrawFrame();

private:
    void FitSurface();

    void* display = nullptr;
    void* config = nullptr;
    void* context = nullptr;
    void* surface = nullptr;
    int width = 0;
    int height = 0;
};

}  // namespace dovrask
