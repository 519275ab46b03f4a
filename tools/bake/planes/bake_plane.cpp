/*
 * Bakes a plane's design into a model, two templates, an icon and a shadow, and draws sheets for
 * comparing planes and liveries. Each path builds an Airframe, flattens it with Still and draws it
 * through Portrait, with a Livery as the shade. Livery reads its pictures from the baked textures,
 * so those must be there before a plane is drawn. Shadow needs no livery, only the outline.
 */
#include "bake/planes/bake_plane.h"

#include <fstream>

#include "bake/pictures/canvas.h"
#include "bake/planes/plane_templates.h"
#include "bake/shapes/gltf_writer.h"
#include "career/paint/paint_layout.h"
#include "engine/core/log.h"

namespace dovrask {
namespace {

namespace fs = std::filesystem;

Data LoadSource(const fs::path& file) {
    return Data::Load(file, file.string());
}

/// Shades a plane in its nation's home livery, as the game's paint and skin shaders would.
class Livery {
public:
    Livery(const fs::path& assets, const fs::path& baked, const PlaneDesign& design)
        : Livery(assets, baked, HomeLivery(design)) {}

    /// One of "COLOR_PLANE/PColor_<id>".
    Livery(const fs::path& assets, const fs::path& baked, int id)
        : textures(baked / "textures"), zones(Load("Aircraft/Zones")), panels(Load("Aircraft/Panels")) {
        const Data setup =
            LoadSource(assets / fmt::format("templates/COLOR_PLANE/PColor_{}.yaml", id))["PlaneColorSetupGO"]["cSetup"];
        colors = setup["colors"].As(colors);
        camouflage = Load("PLANE_TEXTURES/PlaneMapA_" + setup["texAid"].text);
        trim = Load("PLANE_TEXTURES/PlaneMapB_" + setup["texBid"].text);
        for (const Data& decal : setup["decals"].items)
            decals.push_back(Load("PLANE_TEXTURES/PlaneDecal_" + decal.text));
    }

    Color operator()(const Vertex& vertex, const View& view) const {
        const Color detail = panels.Sample(vertex.uv2);
        // Vertex alpha tells the kind of surface here, not how clear it is. Low alpha is glazing,
        // but where the panel picture's green is high it is shaded like the skin.
        if (vertex.color.a < 0.25f && detail.g < 0.5f) {
            // Dark land below the mirrored horizon, and sky above it.
            const float horizon = glm::smoothstep(-0.05f, 0.05f, glm::reflect(view.direction, vertex.normal).y);
            const Color glass = Lerp(Color{0.1f, 0.1f, 0.09f}, Color{0.45f, 0.62f, 0.78f}, horizon);
            return StudioLight(glass, vertex.normal, view, 0.8f);
        }
        // Bare surfaces keep their vertex colour and take no paint, though the panel detail still
        // darkens them.
        const bool bare = std::abs(vertex.color.a - kBare) < 0.25f;
        return StudioLight((bare ? kWhite : Paint(vertex.uv)) * vertex.color * detail.r, vertex.normal, view, 0.2f);
    }

private:
    static int HomeLivery(const PlaneDesign& design) {
        const std::map<std::string_view, int> kHome{{"us", 20}, {"en", 100}, {"rus", 230}, {"ger", 310}, {"jap", 420}};
        // `at` throws for a nation that is not in the table, so a new nation needs an entry here.
        return design.id == "Gs__MC202" ? 540 : kHome.at(NationOf(design));
    }

    Picture Load(const std::string& key) const { return Picture::Load(textures / (key + ".png")); }

    Color Paint(const Vec2& uv) const {
        const Color zone = zones.Sample(uv), over = trim.Sample(uv);
        // Layers go from the bottom up: two camouflage colours mixed by red, then the zones, then
        // the trim, then the decals. A later layer covers the earlier ones by its own strength.
        Color paint = Lerp(Lerp(colors[0], colors[1], camouflage.Sample(uv).r), colors[5], zone.r);
        // The trim's red, green and blue each call up one livery colour, and its alpha says how
        // much covers the paint. A trim of (1, 0, 0) with alpha 1 gives plain colors[3].
        paint =
            Lerp(Lerp(paint, colors[3], zone.g), colors[3] * over.r + colors[4] * over.g + colors[2] * over.b, over.a);
        for (const DecalPlace& place : kDecalPlaces) {
            // Stretches the decal's area to 0 to 1. With the area's edge at 0.2 and a size of 0.1,
            // a uv of 0.25 falls at 0.5, the decal's middle.
            const Vec2 within = (uv - place.Area().min) / place.Area().Size();
            if (!Rect{{0, 0}, {1, 1}}.Contains(within)) continue;
            // The slot counts in the order of the livery's decal list, and `at` throws if that
            // list is too short.
            const Color decal = decals.at(place.slot).Sample(within);
            paint = Lerp(paint, decal, decal.a);
        }
        return paint;
    }

    // Must stay ahead of the pictures: members are initialised in this order, and Load already
    // reads this path for `zones` and `panels`.
    fs::path textures;
    Picture zones, panels;
    Picture camouflage{1, 1}, trim{1, 1};
    std::vector<Picture> decals;
    std::array<Color, 6> colors;
};

Picture Portrait(const Solid& plane, const Livery& livery, float pitch, float yaw, int width, int height) {
    // Passed by reference, as a copy of the livery would copy all its pictures.
    return Draw(plane, View::Fitting(plane, pitch, yaw, width, height), std::cref(livery));
}

/// The plane from above with its nose up, black on clear. It is centred on the root.
Picture Shadow(const Solid& plane) {
    constexpr int kEdge = 128;
    // The span sets the scale, so every plane's wings cover the same share of the picture whatever
    // their size. View::Fitting would centre on the bounds instead of the root.
    const float scale = kEdge / (plane.Extent().Size().x * kSpansAcrossShadow);
    const Mat4 toPixels =
        Placement({kEdge / 2, kEdge / 2, 0}, {}, {scale, -scale, 1}) * Placement({}, Euler(-90, 0, 0));
    const Picture sharp = Draw(plane, {toPixels, kDown, kEdge, kEdge}, [](auto&&...) { return kBlack; });
    Picture soft(kEdge, kEdge);
    // Each pixel takes the mean alpha of its 3 by 3 neighbourhood, so one with three covered
    // pixels gets 1/3. Leaving out the border keeps the reads inside the picture and the outermost
    // pixels clear.
    for (int y = 1; y < kEdge - 1; ++y) {
        for (int x = 1; x < kEdge - 1; ++x) {
            for (int i = 0; i < 9; ++i) soft.At(x, y).a += sharp.At(x + i % 3 - 1, y + i / 3 - 1).a / 9;
        }
    }
    return soft;
}

void WriteText(const fs::path& file, const std::string& text) {
    if (!(std::ofstream(file) << text)) Log::Error("{}: cannot be written", file.string());
}

}  // namespace

void BakePlane(const fs::path& assets, const fs::path& source, const fs::path& baked) {
    const PlaneDesign design(source, LoadSource(assets / "models/library.yaml"));
    const Airframe airframe(design);
    // Going over the budget is reported but stops nothing; the files are written all the same.
    if (airframe.NearTriangles() > kNearBudget || airframe.FarTriangles() >= kFarBudget) {
        Log::Error("{}: {} triangles near and {} far, over the budget of {} and {}", source.string(),
                   airframe.NearTriangles(), airframe.FarTriangles(), kNearBudget, kFarBudget);
    }
    WriteGltf(airframe.root, baked / "models/Aircraft" / (design.id + ".glb"));
    WriteText(baked / "templates/Aircraft/Airframes" / (design.id + ".yaml"), AirframeTemplate(design, airframe));
    WriteText(baked / "templates/PLANES" / (design.id + ".yaml"), PlaneTemplate(design));

    // The icon and the shadow show the plane in flight, without its retracting gear.
    const Solid flying = airframe.Still(false);
    Portrait(flying, Livery(assets, baked, design), 24, 235, 384, 192)
        .Save(baked / "textures/Aircraft/Icons" / (design.id + ".png"));
    Shadow(flying).Save(baked / "textures/Aircraft/Shadows" / (design.id + ".png"));
}

void DrawPlaneSheet(const fs::path& assets, const fs::path& baked, const fs::path& sheet,
                    std::span<const fs::path> sources) {
    constexpr int kSheetWidth = 1920;
    const auto count = static_cast<int>(sources.size());
    // Close to a square, within 2 to 6 columns. Five planes give 2.24 + 0.9, cut to 3 columns of
    // 640, and one plane still gets 2. All these counts divide 1920 evenly.
    const int columns = std::clamp(static_cast<int>(std::sqrt(count) + 0.9), 2, 6), width = kSheetWidth / columns;
    const int above = width / 2, beside = width * 3 / 10;
    const Data library = LoadSource(assets / "models/library.yaml");
    // Rounds the rows up: five planes in three columns take (5 + 2) / 3 = 2. The background is
    // opaque, as Paste expects.
    Picture picture(kSheetWidth, (count + columns - 1) / columns * (above + beside), {0.7f, 0.77f, 0.83f});
    for (int i = 0; i < count; ++i) {
        const PlaneDesign design(sources[i], library);
        const Airframe airframe(design);
        const Livery livery(assets, baked, design);
        fmt::print("{:<28} {:>5} near {:>4} far\n", design.id, airframe.NearTriangles(), airframe.FarTriangles());
        const int left = i % columns * width, top = i / columns * (above + beside);
        picture.Paste(Portrait(airframe.Still(false), livery, 38, 215, width, above), left, top);
        // Seen level and with the gear down, in the strip under the view from above.
        picture.Paste(Portrait(airframe.Still(true), livery, 0, 270, width, beside), left, top + above);
    }
    picture.Save(sheet);
}

void DrawLiverySheet(const fs::path& assets, const fs::path& baked, const fs::path& sheet,
                     std::span<const fs::path> sources) {
    constexpr int kColumns = 4, kWidth = 480, kHeight = 190, kLabel = 20;  // the label goes under the planes
    const Data library = LoadSource(assets / "models/library.yaml");
    std::vector<int> ids;
    for (const fs::directory_entry& file : fs::directory_iterator(assets / "templates/COLOR_PLANE")) {
        // The number after the prefix is the livery's id, so "PColor_20.yaml" gives 20. A file
        // named otherwise makes this throw.
        ids.push_back(std::stoi(file.path().stem().string().substr(std::string_view("PColor_").size())));
    }
    // A directory is listed in no set order, and the cells should follow the ids.
    std::ranges::sort(ids);
    std::vector<Solid> planes;
    // The models are built once and then drawn again in each livery.
    for (const fs::path& source : sources) planes.push_back(Airframe(PlaneDesign(source, library)).Still(false));

    const auto count = static_cast<int>(ids.size());
    Picture picture(kColumns * kWidth, (count + kColumns - 1) / kColumns * kHeight, {0.7f, 0.77f, 0.83f});
    // The planes share a cell side by side, three of them at 160 pixels each. There must be at
    // least one source.
    const int each = kWidth / static_cast<int>(planes.size());
    for (int i = 0; i < count; ++i) {
        const Livery livery(assets, baked, ids[i]);
        for (size_t p = 0; p < planes.size(); ++p) {
            // Livery 6, counted from 0, falls in column 2 of row 1, so its cell starts at (960,
            // 190).
            picture.Paste(Portrait(planes[p], livery, 38, 215, each, kHeight - kLabel),
                          i % kColumns * kWidth + static_cast<int>(p) * each, i / kColumns * kHeight);
        }
        fmt::print("{}\n", ids[i]);
    }
    picture.Save(sheet);
}

}  // namespace dovrask
