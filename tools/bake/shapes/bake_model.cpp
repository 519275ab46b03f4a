/*
 * Builds models from a description file and a library of shared colours and parts, then writes
 * them as glTF or draws them on a contact sheet. ModelBuilder walks the nested parts, carrying
 * placement, origin and look downwards, and stores each shape twice: by itself in the model's
 * space, and merged into its node. The separate pieces feed the wreck and the shadow of a ruin, so
 * all parts must be added before either is made. Both entry points go through the same Build, so
 * the sheet shows the geometry that is baked.
 */
#include "bake/shapes/bake_model.h"

#include "bake/pictures/canvas.h"
#include "bake/shapes/gltf_writer.h"
#include "bake/shapes/loft.h"
#include "bake/shapes/primitives.h"
#include "bake/shapes/wreckage.h"

namespace dovrask {
namespace {

namespace fs = std::filesystem;

NAMED_ENUM(eFinish, smooth, ribbed, brick);

constexpr std::string_view kShadowMaterial = "Units/Shadow";

/// A hull or a tank: a loft centred on its length, whose ends are closed.
Solid ClosedLoft(const Loft& loft, int sides, const Vertex& look) {
    // Only one side is lofted and then paired, so an odd `sides` rounds down: 11 gives the same
    // hull as 10.
    const std::vector<float> rounds = Steps(-1, 1, sides / 2);
    Solid half, whole, centred;
    half.AddSheet(
        loft.Stations(kInfinity), rounds, [&](float aft, float round) { return loft.Point(aft, round); },
        [&](Vertex& vertex, float, float) { vertex.LookLike(look); });
    whole.AddPair(half);
    // The ends use the same `rounds` as the sheet, so their corners meet its edge vertices.
    for (const float end : {0.0f, loft.Length()}) whole.AddTwoSidedFace(loft.Section(end, rounds), look);
    centred.Add(whole, Placement({0, 0, loft.Length() / 2}));
    return centred;
}

/// A ship's hull with a flat deck. The outline gives (z, half width) from the bow back; the sides draw in below.
Solid ShipHull(const std::vector<Vec2>& outline, const Vec2& heights, const Vertex& look, const Vertex& deck) {
    // The outline needs at least two points with falling z; negating z gives the curve rising
    // keys. `heights` holds the lowest level first and the deck second.
    std::vector<Vec2> keys;
    std::vector<float> stations;
    for (const Vec2& point : outline) {
        keys.emplace_back(-point.x, point.y);
        stations.push_back(-point.x);
    }
    const Curve beam(keys);
    const auto side = [&](float aft, float y) {
        // 0 at the deck and 1 at the bottom, where the hull keeps 70% of its beam and 93% of its
        // length: a half width of 4 shrinks to 2.8.
        const float depth = InverseLerp(heights.y, heights.x, y);
        return Vec3(beam.Evaluate(aft) * (1 - 0.3f * depth * depth), y, -aft * (1 - 0.07f * depth));
    };
    Solid half, whole;
    half.AddSheet(stations, std::array{heights.x, heights.y / 4, heights.y}, side, [&](Vertex& vertex, float, float y) {
        // Shades the three rows differently: full colour at the deck, 75% at a quarter of its
        // height, and 20% at a bottom below the waterline. Alpha is put back because it tells bare
        // colour from painted, not how bright it is.
        vertex.color = y < heights.y / 2 ? (look.color * (y < 0 ? 0.2f : 0.75f)).WithAlpha(look.color.a) : look.color;
    });
    const auto middle = [](const Vec3& point) { return Vec3(0, point.y, point.z); };
    for (size_t i = 1; i < stations.size(); ++i) {
        const Vec3 fore = side(stations[i - 1], heights.y), aft = side(stations[i], heights.y);
        half.AddFace(std::array{middle(fore), fore, aft, middle(aft)}, deck);
    }
    const Vec3 high = side(stations.back(), heights.y), low = side(stations.back(), heights.x);
    // The corner at a quarter height matches the sheet's middle row. Only the stern gets an end
    // face; the bow closes where the outline starts with half width 0.
    half.AddTwoSidedFace({middle(high), high, side(stations.back(), heights.y / 4), low, middle(low)}, look);
    whole.AddPair(half);
    return whole;
}

/// Lays the weathering texture on each face along the nearest axis.
void ProjectTexture(ModelNode& node, float metres) {
    // Positions are the node's own, so the pattern starts afresh at each node's origin. With 8
    // metres a repeat, a vertex 4 m along has coordinate 0.5. Whatever uv held before is lost.
    for (Vertex& vertex : node.solid.vertices) {
        const Vec3 p = vertex.position / metres, n = glm::abs(vertex.normal);
        vertex.uv = n.y > 0.75f ? Vec2(p.z, p.x) : n.x > n.z ? Vec2(p.z, p.y) : Vec2(p.x, p.y);
    }
    for (ModelNode& child : node.children) ProjectTexture(child, metres);
}

/// A soft patch under a mass. Each vertex's normal points outwards and its u is the height whose shadow it may follow.
Solid GroundShadow(const Bounds& mass) {
    constexpr float kAboveGround = 0.35f;
    const Vec3 half = Level(mass.Extents());
    // For a mass 10 by 6 m, the half sizes are 5 and 3, the corner radius is 1.5 and the blur
    // 0.875.
    const float corner = std::min(half.x, half.z) * 0.5f, blur = 0.5f + corner * 0.25f;
    const auto outward = [](float angle) { return Vec3(Sin(angle), 0, Cos(angle)); };
    const auto surface = [&](float ring, float angle) {
        // The sign picks one of the four corner centres, and the arc is drawn around it. Ring 1
        // lies one blur inside the edge and ring 2 one blur outside, so the fade is two blurs
        // wide.
        const Vec3 edge = glm::sign(outward(angle)) * (half - Level(Vec3(corner))) + outward(angle) * corner;
        return Level(mass.Center()) + kUp * kAboveGround +
               (ring == 0 ? Vec3(0) : edge + outward(angle) * blur * (ring * 2 - 3));
    };
    Solid shadow;
    // Each pair spans one rounded corner, and the gaps between pairs become the straight sides.
    // Multiples of 90 are avoided because the sign would be 0 there and pull the edge in to the
    // axis. 370 repeats 10 to close the loop.
    const std::array<float, 9> angles{10, 80, 100, 170, 190, 260, 280, 350, 370};
    shadow.AddSheet(std::array{0.0f, 1.0f, 2.0f}, angles, surface, [&](Vertex& vertex, float ring, float angle) {
        vertex.normal = outward(angle);
        vertex.color = kBlack.WithAlpha(ring < 2 ? 1 : 0);
        // The centre gets height 0, so it stays put while the rings may follow the shadow.
        vertex.uv.x = ring > 0 ? mass.max.y : 0;
    });
    return shadow;
}

// Good for one Build: `pieces` is not cleared, so a second call would count every shape twice in
// the wreck.
class ModelBuilder {
public:
    ModelBuilder(const fs::path& libraryFile, const fs::path& sourceFile)
        : library(Data::Load(libraryFile, libraryFile.string())),
          source(Data::Load(sourceFile, sourceFile.string())),
          material(source["material"].As<std::string>("Units/Plain")) {}

    ModelNode Build() {
        source.AllowOnly({"material", "parts", "wreck", "grain", "shadow"});
        ModelNode root{.name = "root", .material = material};
        AddParts(source["parts"], root, {}, Mat4(1), {.color = Color{0.5f, 0.5f, 0.5f, kBare}});
        // The pieces are in the model's space, which is also the root's, so the wreck needs no
        // position. It is added after the parts and so is the last child, which DrawModelSheet
        // relies on.
        if (const eWreck wreck = source["wreck"].As(eWreck::none); wreck != eWreck::none) {
            root.children.push_back(
                {.name = "wreck", .solid = Wreckage(wreck, pieces), .material = material, .active = false});
        }
        // Has to come before the shadow is added, since it would overwrite the height that
        // GroundShadow keeps in u.
        ProjectTexture(root, source["grain"].As(8.0f));
        // Without a "shadow" entry, a model gets one if it has a "wreck" entry and its root solid
        // reaches no more than 0.9 below the ground. Shapes under named nodes do not count towards
        // that depth.
        if (source["shadow"].As(source.Find("wreck") && root.solid.Extent().min.y > -0.9f)) {
            const auto bulk = [](const Solid& piece) {
                const Vec3 size = piece.Extent().Size();
                return size.x * size.y * size.z;
            };
            // A ruin's shadow follows only the piece with the largest bounding box: a block of 10
            // x 4 x 6 (240) wins over a tower of 2 x 20 x 2 (80). This needs at least one piece.
            const Bounds mass = source["wreck"].As(eWreck::none) == eWreck::ruin
                                    ? std::ranges::max(pieces, {}, bulk).Extent()
                                    : root.solid.Extent();
            // Goes in at the front so that the wreck remains last.
            root.children.insert(root.children.begin(), {"shadow", GroundShadow(mass), std::string(kShadowMaterial)});
        }
        return root;
    }

private:
    /// One of the library's by name, or written out. "#rrggbb" is bare; a list gives its own alpha.
    Color ColorOf(const Data& color) const {
        const Data& named = library["colors"][color.text];
        const Data& written = named.IsNothing() ? color : named;
        return written.IsList() ? written.As<Color>() : written.As<Color>().WithAlpha(kBare);
    }

    // A part yields one shape, the first of these keys that it has. With none of them the result
    // is empty, and the part merely groups others.
    Solid Shape(const Data& part, const Vertex& look) const {
        const int sides = part["sides"].As(10);
        if (const Data* box = part.Find("box")) {
            return Box(box->As<Vec3>(), look, part["taper"].As(Vec2(1)), part["lean"].As<Vec2>());
        }
        if (const Data* size = part.Find("cylinder"))
            return Cylinder(size->As<Vec2>().x, size->As<Vec2>().y, sides, look);
        if (const Data* size = part.Find("dome")) return Dome(size->As<Vec2>().x, size->As<Vec2>().y, sides, look);
        if (const Data* size = part.Find("tyre")) return Tyre(size->As<Vec2>().x, size->As<Vec2>().y, sides, look);
        if (const Data* outline = part.Find("lathe")) return Lathe(outline->As<std::vector<Vec2>>(), sides, look);
        if (const Data* outline = part.Find("extrude")) {
            return Extrusion(outline->As<std::vector<Vec2>>(), part["width"].As(1.0f), look);
        }
        if (const Data* rod = part.Find("rod")) {
            const auto ends = rod->As<std::array<Vec3, 2>>();
            // `sides` is read again because a rod defaults to 4, not 10.
            return Rod(ends[0], ends[1], part["radius"].As(0.1f), part["sides"].As(4), look);
        }
        if (const Data* outline = part.Find("hull")) {
            const Vertex deck{.color = ColorOf(part["deck"]), .uv2 = {1, 0}};
            return ShipHull(outline->As<std::vector<Vec2>>(), part["heights"].As<Vec2>(), look, deck);
        }
        if (part.Find("shape")) return ClosedLoft(Loft(part, library), sides, look);
        return {};
    }

    /// `origin` is where the node stands, and like `placement` is in the model's space.
    void AddParts(const Data& parts, ModelNode& node, const Vec3& origin, const Mat4& placement, const Vertex& look) {
        for (const Data& part : parts.items) {
            part.AllowOnly({"box",    "taper",  "lean",   "cylinder", "dome",    "tyre", "lathe",    "extrude",
                            "width",  "rod",    "radius", "hull",     "heights", "deck", "shape",    "size",
                            "square", "sides",  "use",    "parts",    "node",    "at",   "rotation", "scale",
                            "color",  "finish", "mirror", "repeat",   "step",    "turn"});
            const Mat4 own =
                Placement(part["at"].As<Vec3>(), Euler(part["rotation"].As<Vec3>()), part["scale"].As(Vec3(1)));
            for (int i = 0; i < part["repeat"].As(1); ++i) {
                const auto count = static_cast<float>(i);
                // The part's own placement applies first, then the turn about the parent's origin,
                // then the step. Copy 0 is therefore the part as placed, and `at` [2, 0, 0] with a
                // turn of 90 about y, repeated 4 times, makes a ring of radius 2.
                const Mat4 copy =
                    Placement(part["step"].As<Vec3>() * count, Euler(part["turn"].As<Vec3>() * count)) * own;
                AddPart(part, node, origin, placement * copy, look);
                // Mirrored across the parent's x = 0 after repeating, so each copy at x = 3 gets a
                // twin at -3. Twins and repeats of a part with a "node" all carry the same node
                // name.
                if (part["mirror"].As(false)) AddPart(part, node, origin, placement * MirrorX() * copy, look);
            }
        }
    }

    // `origin` and `look` are taken by value, so what a part changes reaches its children but not
    // its siblings.
    void AddPart(const Data& part, ModelNode& parent, Vec3 origin, const Mat4& placement, Vertex look) {
        if (const Data* color = part.Find("color")) look.color = ColorOf(*color);
        if (const Data* finish = part.Find("finish")) {
            // One flag for each finish. "smooth" sets both to 0 and so cancels a finish inherited
            // from the parent.
            look.uv2 = Vec2(finish->As<eFinish>() == eFinish::ribbed, finish->As<eFinish>() == eFinish::brick);
        }
        // With "use", the part's own "parts" are ignored. A library part must not use itself, even
        // through another, or the recursion would not end.
        const Data& used = part.Find("use") ? library["parts"][part["use"].text] : part["parts"];
        if (part.Find("use") && used.IsNothing()) part.Fail("unknown part '" + part["use"].text + "'");

        // A node stays upright and unscaled, for the game to turn.
        ModelNode* node = &parent;
        if (const Data* name = part.Find("node")) {
            const Vec3 place = placement[3];
            // Positions are relative to the parent node: with its origin at (0, 2, 0), a place of
            // (0, 3, 1) gives (0, 1, 1).
            parent.children.push_back({.name = name->text, .material = material, .position = place - origin});
            // This pointer holds only until `parent.children` grows again. That cannot happen
            // during this call, as deeper parts are added to `node` itself.
            node = &parent.children.back();
            origin = place;
        }
        if (const Solid shape = Shape(part, look); !shape.IsEmpty()) {
            pieces.emplace_back().Add(shape, placement);
            // Only the origin is taken off, so rotation and scale end up in the vertices and the
            // node needs neither.
            node->solid.Add(pieces.back(), Placement(-origin));
        }
        AddParts(used, *node, origin, placement, look);
    }

    Data library;
    Data source;
    // Initialised from `source`, so it has to be declared after it.
    std::string material;
    std::vector<Solid> pieces;  // every shape by itself, in the model's space
};

}  // namespace

void BakeModel(const fs::path& library, const fs::path& source, const fs::path& model) {
    WriteGltf(ModelBuilder(library, source).Build(), model);
}

void DrawModelSheet(const fs::path& library, const fs::path& sheet, std::span<const fs::path> sources) {
    constexpr int kWidth = 240, kHeight = 160, kColumns = 8;
    constexpr Color kSamplePaint{0.42f, 0.46f, 0.36f};
    std::vector<Solid> solids;
    for (const fs::path& source : sources) {
        ModelNode root = ModelBuilder(library, source).Build();
        // A shadow patch would widen the extent that the view is fitted to.
        std::erase_if(root.children, [](const ModelNode& child) { return child.material == kShadowMaterial; });
        solids.push_back(root.Flattened());
        // The wreck, set inactive by Build, gets a tile of its own after the intact model.
        if (!root.children.empty() && !root.children.back().active) solids.push_back(root.children.back().solid);
    }
    const auto shade = [&](const Vertex& vertex, const View& view) {
        const Color albedo = vertex.color.a > 0.75f ? vertex.color * kSamplePaint : vertex.color;
        return StudioLight(albedo, vertex.normal, view, 0.05f);
    };
    const auto count = static_cast<int>(solids.size());
    // Rounds the rows up: 9 solids need (9 + 7) / 8 = 2 rows, and the ninth is pasted at x 0, y
    // 160.
    Picture picture(kColumns * kWidth, (count + kColumns - 1) / kColumns * kHeight, {0.66f, 0.7f, 0.62f});
    for (int i = 0; i < count; ++i) {
        const View view = View::Fitting(solids[i], 24, 235, kWidth, kHeight, 0.9f);
        picture.Paste(Draw(solids[i], view, shade), i % kColumns * kWidth, i / kColumns * kHeight);
    }
    picture.Save(sheet);
}

}  // namespace dovrask
