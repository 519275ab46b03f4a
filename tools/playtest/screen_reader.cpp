/*
 * Works out which labels a player could see, where they lie in screen pixels and what is wrong
 * with their layout. Look turns one TextMesh into a VisibleText, or nothing if it cannot be seen;
 * VisibleTexts gathers these over the scene, and LayoutFaults judges them. Projection and ray
 * casts both go through CameraFor, so areas and hits for an object refer to the same camera.
 * Nothing is kept between calls, and the object pointers in the results are borrowed from the
 * scene.
 */
#include "playtest/screen_reader.h"

#include <regex>
#include <sstream>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/scene.h"
#include "engine/text/text_mesh.h"
#include "ui/scroll/scroll.h"

namespace dovrask {
namespace {

constexpr float kSlack = 2;  // pixels

// Searches from the back, so of several cameras that draw the layer the last in the list wins.
// Null if none does.
const Camera* CameraFor(const Object& object) {
    const auto& cameras = Camera::All();
    const auto found =
        std::find_if(cameras.rbegin(), cameras.rend(), [&](const Camera* c) { return c->layers.Has(object.Layer()); });
    return found == cameras.rend() ? nullptr : *found;
}

// The corners are sorted again after projecting, because the lower one in the world need not be
// the lower one on screen.
Rect Project(const Camera& camera, const Bounds& bounds) {
    const Vec2 a = camera.WorldToScreen(bounds.min), b = camera.WorldToScreen(bounds.max);
    return {glm::min(a, b), glm::max(a, b)};
}

// `beside` lends its camera and its layer. Colliders on other layers are not hit, so they cannot
// count as covering it.
std::optional<CastHit> CastAt(const Vec2& point, const Object& beside) {
    const Camera* camera = CameraFor(beside);
    if (!camera) return std::nullopt;
    return Physics::Raycast(camera->ScreenPointToRay(point), camera->farPlane, LayerMask::Of(beside.Layer()));
}

// Runs of spaces and line breaks become one space: "Start\n  game " gives "Start game". Text of
// blanks alone becomes empty, and Look drops it.
std::string OnOneLine(const std::string& text) {
    std::istringstream words(text);
    std::string line;
    for (std::string word; words >> word;) line += (line.empty() ? "" : " ") + word;
    return line;
}

/// Cuts the bounds to the material's clipping rectangle. True if there is one.
bool Clip(Bounds& bounds, const Material* material) {
    constexpr float kOpen = 500;
    if (!material || !material->Has("_ClipMinX")) return false;
    const Vec3 low(material->GetFloat("_ClipMinX"), material->GetFloat("_ClipMinY"), -kInfinity);
    const Vec3 high(material->GetFloat("_ClipMaxX"), material->GetFloat("_ClipMaxY"), kInfinity);
    // A label wholly outside collapses onto the edge: x from 12 to 15 cut to 0 to 10 becomes 10 to
    // 10, and Look drops it for having no width. Depth is not cut.
    bounds = {glm::clamp(bounds.min, low, high), glm::clamp(bounds.max, low, high)};
    return high.x - low.x < kOpen || high.y - low.y < kOpen;
}

// Tests the centre of the text only. A smaller z is nearer, and the text's own parents and
// children, such as the button it sits on, do not count as covers.
bool IsCovered(const VisibleText& text) {
    const auto hit = CastAt(text.area.Center(), *text.object);
    return hit && hit->point.z < text.object->transform().Position().z && !text.object->IsInside(*hit->object) &&
           !hit->object->IsInside(*text.object);
}

std::optional<VisibleText> Look(const TextMesh& label) {
    const Camera* camera = CameraFor(label.object());
    if (!camera || !label.IsLive() || label.color.a <= 0) return std::nullopt;

    Bounds bounds = label.WorldBounds();
    VisibleText seen{.text = OnOneLine(label.text), .object = &label.object(), .flat = camera->orthographic};
    // Clip changes the bounds, so it must run before they are projected. Labels under a
    // perspective camera are not cut.
    seen.clipped = seen.flat && Clip(bounds, label.GetMaterial().get());
    seen.area = Project(*camera, bounds);
    const bool onScreen = camera->WorldToScreen(bounds.Center()).z >= 0 && seen.area.Overlaps({{}, Screen::Size()});
    if (seen.text.empty() || !onScreen || std::min(seen.area.Size().x, seen.area.Size().y) < 1) return std::nullopt;
    seen.covered = seen.flat && IsCovered(seen);
    return seen;
}

/// A line of type is taller than its letters, and empty lines at the end have none.
Rect InkOf(const VisibleText& text) {
    const std::string& written = text.object->Get<TextMesh>()->text;
    // Reads the raw text, as the line breaks are gone from VisibleText. For "Go\n\n" in an area
    // from 0 to 90, a line is 30 and two are empty, so the ink runs from 67.5 to 82.5.
    const float line = text.area.Size().y / static_cast<float>(std::ranges::count(written, '\n') + 1);
    const auto emptyLines = static_cast<float>(written.size() - 1 - written.find_last_not_of('\n'));
    const Vec2 margin(kSlack, line / 4);
    return {text.area.min + margin + Vec2(0, line * emptyLines), text.area.max - margin};
}

bool SticksOut(const Rect& inner, const Rect& outer) {
    return !outer.Contains(inner.min) || !outer.Contains(inner.max);
}

bool LeavesItsButton(const VisibleText& text) {
    // A gamepad's glyph is meant to sit on the corner.
    if (text.object->Tag() == "Navigation") return false;
    const Collider* button = text.object->GetInParents<Collider>();
    // A label with a collider of its own is not judged, nor is one whose nearest collider ignores
    // clicks.
    if (!button || &button->object() == text.object || !button->object().Answers("Click")) return false;
    const Rect frame = Project(*CameraFor(*text.object), button->WorldBounds());
    return frame.Contains(text.area.Center()) && SticksOut(InkOf(text), frame);
}

}  // namespace

std::vector<VisibleText> VisibleTexts() {
    std::vector<VisibleText> texts;
    for (const TextMesh* label : Scene::FindAll<TextMesh>()) {
        const auto seen = Look(*label);
        // Drops a label that repeats the text of one already listed above it in the tree. It reads
        // `seen`, so the test for null below must come first.
        const auto shadows = [&](const VisibleText& known) {
            return known.text == seen->text && seen->object->IsInside(*known.object);
        };
        if (seen && std::ranges::none_of(texts, shadows)) texts.push_back(*seen);
    }
    return texts;
}

// Prefers the middle of a collider on the object or below it, and falls back to the object's
// position.
std::optional<Vec2> ScreenPointOf(const Object& object) {
    const Camera* camera = CameraFor(object);
    if (!camera) return std::nullopt;
    const Collider* collider = object.GetInChildren<Collider>();
    return camera->WorldToScreen(collider ? collider->WorldBounds().Center() : object.transform().Position());
}

const Object* HitAt(const Vec2& point, const Object& beside) {
    const auto hit = CastAt(point, beside);
    return hit ? hit->object : nullptr;
}

std::vector<std::string> LayoutFaults() {
    // A key stands as a word of its own: inside a path or a file's name, as in "dovrask-playtest-tQx3Ab", it is none.
    static const std::regex rawKey(R"((^|[^\w/.\-])t(_|[A-Z])\w{2,})");
    std::vector<VisibleText> texts = VisibleTexts();
    const auto isUnderline = [](const std::string& text) { return text.find_first_not_of('_') == text.npos; };
    std::erase_if(texts, [&](const VisibleText& text) { return text.covered || isUnderline(text.text); });

    std::vector<std::string> faults;
    for (const VisibleText& text : texts) {
        const auto fault = [&](std::string_view what) {
            faults.push_back(fmt::format("\"{}\" ({}) {}", text.text, text.object->Path(), what));
        };
        // "tStartGame" and "t_menu" are found; "the" and "tOk" are not.
        if (std::regex_search(text.text, rawKey)) fault("shows a raw text key");
        if (!text.flat) continue;
        const bool scrolls = text.clipped || text.object->GetInParents<MUI_Scroll>();
        if (!scrolls && SticksOut(InkOf(text), {{}, Screen::Size()})) fault("leaves the screen");
        if (LeavesItsButton(text)) fault("leaves its button");
        // Looks only at the texts before this one, so each pair is reported once. The span ends at
        // the address of `text`, so the loop must go by reference and leave the vector unchanged.
        for (const VisibleText& earlier : std::span(std::as_const(texts).data(), &text)) {
            if (earlier.flat && earlier.text != text.text && InkOf(earlier).Overlaps(InkOf(text))) {
                fault(fmt::format("overlaps \"{}\" ({})", earlier.text, earlier.object->Path()));
            }
        }
    }
    return faults;
}

}  // namespace dovrask
