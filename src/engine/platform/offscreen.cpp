/*
 * Sets up OpenGL ES 3 on Mesa's surfaceless platform and draws into a pbuffer in place of a
 * window. The constructor picks a config, creates the context and a surface, and only then starts
 * `Graphics`. Each `DrawFrame` first fits the surface to `Screen`, so a change of size takes
 * effect with the next frame.
 */
#include "engine/platform/offscreen.h"

#include <utility>

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/render/graphics.h"

namespace dovrask {

Offscreen::Offscreen() {
    constexpr EGLint wanted[] = {EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
                                 EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_ES3_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_DEPTH_SIZE,
                                 24,
                                 EGL_NONE};
    constexpr EGLint version[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};

    display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr);
    std::array<EGLConfig, 64> configs{};
    EGLint count = 0;
    if (eglInitialize(display, nullptr, nullptr))
        eglChooseConfig(display, wanted, configs.data(), configs.size(), &count);

    // Deeper colours are listed first, but a window has 8 bits a channel.
    for (EGLint i = 0, redBits = 0; i < count && redBits != 8; ++i) {
        // Stops at the first config with 8 red bits: of red sizes 10, 10 and 8, the third is kept.
        // With no configs at all, `config` stays null, no context is made, and the program ends
        // below.
        config = configs[i];
        eglGetConfigAttrib(display, config, EGL_RED_SIZE, &redBits);
    }
    if (config) context = eglCreateContext(display, config, EGL_NO_CONTEXT, version);
    if (!context) {
        Log::Error("Cannot draw off screen: Mesa's EGL with OpenGL ES 3 is needed");
        std::exit(EXIT_FAILURE);
    }
    // This also makes the context current, so it must come before `Graphics::Start`.
    FitSurface();
    Graphics::Start();
}

Offscreen::~Offscreen() {
    // `Graphics` stops while its context is still current. EGL puts off destroying what is
    // current, so the context is released before the rest goes.
    Graphics::Stop();
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroySurface(display, surface);
    eglDestroyContext(display, context);
}

void Offscreen::DrawFrame() {
    FitSurface();
    Graphics::DrawFrame();
}

void Offscreen::FitSurface() {
    if (width == Screen::Width() && height == Screen::Height()) return;
    width = Screen::Width();
    height = Screen::Height();
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    // The old surface is destroyed only after the new one has become current.
    void* const old = std::exchange(surface, eglCreatePbufferSurface(display, config, size));
    eglMakeCurrent(display, surface, surface, context);
    if (old) eglDestroySurface(display, old);
}

}  // namespace dovrask
