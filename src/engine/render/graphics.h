#pragma once

#include <span>

#include "engine/core/geometry.h"
#include "engine/render/texture.h"

namespace dovrask {

/// Drawing, for the frame loop and for the little that the game draws by hand. Without a context all of it is
/// harmless, and game logic never depends on it.
class Graphics {
public:
    /// Call with an OpenGL ES 3 context current.
    static void Start();
    static void Stop();
    static bool IsAvailable();
    /// The number of the context drawn to, new each time drawing starts; 0 while there is none.
    static int Context();

    /// Draws every live camera; those without a target go to the default framebuffer, which has the screen's size.
    static void DrawFrame();
    /// Says that this renderer, drawn by a camera without a target, hides the whole screen in black, as a fade held
    /// black does: the cameras before that one, what that one draws beneath it, and the renderer itself, whose black
    /// the screen's clearing gives, are then left undrawn. Null uncovers.
    static void Cover(Renderer* screen);
    /// Sends the pictures that these materials draw, builds their drawing programs and has the driver compile its code
    /// for each as its material draws it, so that the frame that first draws with them need not.
    static void Ready(std::span<const MaterialPtr> materials);
    /// Begins decoding the pictures that these views draw, each on a thread of its own, and returns at once. The
    /// frames after send one each as they are ready; drawing one sooner waits for its decoding.
    static void DecodeSoon(std::span<const View> views);
    /// The same for these pictures of files, with their smaller levels, for they may be drawn with them. It needs no
    /// context, and so may begin while the window opens.
    static void DecodeSoon(std::span<const TexturePtr> pictures);
    /// What `DrawFrame` has just drawn.
    static Image ReadScreen();
    /// What has been drawn into a target or a composed texture.
    static Image ReadBack(const Texture& texture);
    /// A picture of the scene; without a context it is all background.
    static Image Capture(const View& view, int width, int height, const Color& background = kBlack);
    /// The six pictures round a point. The view gives the place, the layers and the range.
    static CubeFaces CaptureCube(View view, int size);
    /// The views of those six, in the order of the faces.
    static std::array<View, 6> CubeViews(View view);
    /// Waits until the card has done all that it was asked.
    static void Finish();

    struct Statistics {
        int drawCalls = 0;
        int triangles = 0;
    };
    static Statistics LastFrame();

    struct Stamp {
        MaterialPtr material;
        Rect area{{0, 0}, {1, 1}};  // in the target's texture coordinates; min above max mirrors
    };
    /// A new texture with mipmaps, made of quads drawn over one another. It is drawn when it is first needed.
    static TexturePtr Compose(int width, int height, std::vector<Stamp> stamps);
};

}  // namespace dovrask
