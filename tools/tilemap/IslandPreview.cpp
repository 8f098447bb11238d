/*
 * Paints a top view of an island plan into an RGBA image, using rectangles, discs and thick lines
 * given in world units. Canvas owns the pixels and turns world x into columns and world z,
 * flipped, into rows. The draw functions take positions from the plan's pieces and ask its grids
 * about neighbouring cells. renderPreview sizes the canvas and calls them in a fixed order,
 * because later paint covers earlier paint: sea, ground, roads, ladders, props, and the points of
 * interest on top. Taking the image out of the canvas has to come last.
 */
#include "tools/tilemap/IslandPreview.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/math/Quaternion.h"

namespace tilemap {
namespace {

using engine::Vector3;
using game::PieceKind;
using game::PlacedPiece;
using game::PropKind;

// Channels run from 0 to 1; they become bytes only when a pixel is written.
struct Rgb {
    float r, g, b;
};

Rgb darker(const Rgb& c, float amount) {
    return {c.r * (1.0f - amount), c.g * (1.0f - amount), c.b * (1.0f - amount)};
}

// Moves the channels towards white by a share of the distance left: 0.6 with amount 0.25 becomes
// 0.6 + 0.4 * 0.25 = 0.7. For amounts in 0..1 the result cannot pass 1.
Rgb lighter(const Rgb& c, float amount) {
    return {c.r + (1.0f - c.r) * amount, c.g + (1.0f - c.g) * amount, c.b + (1.0f - c.b) * amount};
}

constexpr Rgb kSea{0.16f, 0.36f, 0.58f};
constexpr Rgb kHole{0.06f, 0.12f, 0.22f};
constexpr Rgb kRoad{0.84f, 0.74f, 0.52f};
constexpr Rgb kRoadEdge{0.62f, 0.52f, 0.34f};
constexpr Rgb kWood{0.55f, 0.35f, 0.16f};
constexpr Rgb kWoodDark{0.36f, 0.22f, 0.09f};
constexpr Rgb kFence{0.30f, 0.18f, 0.08f};
constexpr Rgb kLadder{0.93f, 0.55f, 0.15f};
constexpr Rgb kStart{0.20f, 0.85f, 0.30f};
constexpr Rgb kEnd{0.90f, 0.20f, 0.18f};
constexpr Rgb kSpecial{0.98f, 0.80f, 0.15f};
constexpr Rgb kWhite{1.0f, 1.0f, 1.0f};
constexpr Rgb kTree{0.08f, 0.32f, 0.12f};
constexpr Rgb kTreeLight{0.16f, 0.48f, 0.18f};
constexpr Rgb kBush{0.22f, 0.52f, 0.20f};
constexpr Rgb kGrassTuft{0.62f, 0.86f, 0.38f};
constexpr Rgb kStone{0.62f, 0.62f, 0.60f};
constexpr Rgb kStoneDark{0.38f, 0.38f, 0.37f};
constexpr Rgb kBranch{0.45f, 0.29f, 0.13f};

// Grass on the lowland, sandier and paler on the heights.
Rgb groundColour(int height) {
    static constexpr std::array<Rgb, 6> kLevels = {{{0.33f, 0.60f, 0.24f},
                                                    {0.48f, 0.71f, 0.29f},
                                                    {0.65f, 0.78f, 0.35f},
                                                    {0.80f, 0.78f, 0.45f},
                                                    {0.84f, 0.70f, 0.54f},
                                                    {0.94f, 0.93f, 0.89f}}};
    // The clamp keeps the index inside the six entries: a height of 7 takes the last colour, a
    // negative one the first.
    return kLevels[static_cast<std::size_t>(std::clamp(height, 0, 5))];
}

// A picture of a stretch of the world's ground plane.
class Canvas {
public:
    // Stores only the left and the top edge, since columns count up from minX and rows count down
    // from maxZ. Sizes round up so that the far edges still fit: 10.3 units at 4 pixels per unit
    // make 41.2, so 42 columns. The image starts out opaque white.
    Canvas(double minX, double minZ, double maxX, double maxZ, double pixelsPerUnit)
        : minX_(minX), maxZ_(maxZ), scale_(pixelsPerUnit) {
        image_.width = static_cast<int>(std::ceil((maxX - minX) * scale_));
        image_.height = static_cast<int>(std::ceil((maxZ - minZ) * scale_));
        image_.rgba.assign(
            static_cast<std::size_t>(image_.width) * static_cast<std::size_t>(image_.height) * 4,
            255);
    }

    // Moves the pixels out, so nothing may be drawn afterwards: drawing checks positions against
    // the stored width and height, not against the buffer itself.
    engine::PixelImage take() { return std::move(image_); }

    void fill(const Rgb& colour) {
        // Works back from the pixel size instead of the requested bounds, so the last column and
        // row, which rounding up may have added, are painted as well.
        rect(minX_, maxZ_ - image_.height / scale_, minX_ + image_.width / scale_, maxZ_, colour);
    }

    // An axis-aligned rectangle in world units.
    void rect(double x0, double z0, double x1, double z1, const Rgb& colour) {
        // z grows upwards and rows grow downwards, so the larger z gives the first row. The end
        // column and end row are left out: two rectangles that share an edge round it to the same
        // pixel line and neither overlap nor leave a gap.
        const int px0 = column(x0);
        const int px1 = column(x1);
        const int py0 = row(z1);
        const int py1 = row(z0);
        for (int y = std::max(py0, 0); y < std::min(py1, image_.height); ++y) {
            for (int x = std::max(px0, 0); x < std::min(px1, image_.width); ++x) {
                put(x, y, colour);
            }
        }
    }

    void disc(double cx, double cz, double radius, const Rgb& colour) {
        // The lower limit keeps tiny props visible. A point is at most about 0.71 pixels from the
        // nearest pixel centre, so a radius of 0.75 covers at least one. A grass disc of 0.1 units
        // at 4 pixels per unit would have a radius of just 0.4 and could miss them.
        const double r = std::max(radius * scale_, 0.75);
        const double px = (cx - minX_) * scale_;
        const double py = (maxZ_ - cz) * scale_;
        // Casting cuts towards zero, so the box is widened by a pixel on each side. It may reach
        // past the image, as put drops what lies outside.
        for (int y = static_cast<int>(py - r) - 1; y <= static_cast<int>(py + r) + 1; ++y) {
            for (int x = static_cast<int>(px - r) - 1; x <= static_cast<int>(px + r) + 1; ++x) {
                // Measures from the pixel's centre, which lies half a pixel in from its corner.
                const double dx = x + 0.5 - px;
                const double dy = y + 0.5 - py;
                if (dx * dx + dy * dy <= r * r) {
                    put(x, y, colour);
                }
            }
        }
    }

    // A thick segment in world units.
    void line(double ax, double az, double bx, double bz, double width, const Rgb& colour) {
        const double length = std::hypot(bx - ax, bz - az);
        // Stamps discs half a pixel apart so that they merge into an even band: 2 units at 10
        // pixels per unit give 40 steps and 41 discs. The minimum of one step keeps the division
        // below valid for a segment of no length. The ends are round and reach half the width past
        // the given points.
        const int steps = std::max(1, static_cast<int>(length * scale_ * 2.0));
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            disc(ax + (bx - ax) * t, az + (bz - az) * t, width * 0.5, colour);
        }
    }

private:
    int column(double x) const { return static_cast<int>(std::lround((x - minX_) * scale_)); }
    int row(double z) const { return static_cast<int>(std::lround((maxZ_ - z) * scale_)); }

    // Holds the bounds check that disc, and through it line, depends on. Colours replace what was
    // there; nothing is blended.
    void put(int x, int y, const Rgb& c) {
        if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) {
            return;
        }
        // Four bytes per pixel, rows from the top. In an image 10 pixels wide, column 3 of row 2
        // starts at byte (2 * 10 + 3) * 4 = 92. The casts come before the multiplication so that
        // it is not done in int.
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) +
             static_cast<std::size_t>(x)) *
            4;
        // Adding 0.5 turns the cut of the cast into rounding, so a channel of 0.5 becomes 128. The
        // clamp comes first because a float outside the byte's range has no defined conversion.
        image_.rgba[i] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
        image_.rgba[i + 1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
        image_.rgba[i + 2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
        image_.rgba[i + 3] = 255;
    }

    double minX_;
    double maxZ_;
    double scale_;
    engine::PixelImage image_;
};

// Where a point of a piece's own space lands on the ground plane.
Vector3 placed(const PlacedPiece& piece, const Vector3& local) {
    // A piece without a yaw is drawn unturned, its local axes lying along the world's.
    const engine::Quaternion turn = piece.yaw ? engine::Quaternion::euler(0.0f, *piece.yaw, 0.0f)
                                              : engine::Quaternion::identity();
    return piece.position + turn * local;
}

// A bridge counts as road here, while the start, end and special points do not; drawRoads tests
// for those separately.
bool isRoad(PieceKind kind) {
    return kind == PieceKind::RoadStraight || kind == PieceKind::RoadRotate ||
           kind == PieceKind::RoadCrossroad || kind == PieceKind::RoadTriple ||
           kind == PieceKind::RoadEnd || kind == PieceKind::Bridge;
}

// Covers the island's whole square with the hole colour, then paints a 2 by 2 square for each
// ground tile, so a cell without a tile stays dark. The edge bands lie inside the tile's own
// square, which keeps neighbouring tiles painted later from covering them.
void drawGround(Canvas& canvas, const game::IslandPlan& plan) {
    // Holes show the dark water under the island inside its square.
    canvas.rect(-1.0, -1.0, 2.0 * plan.size - 1.0, 2.0 * plan.size - 1.0, kHole);
    for (const PlacedPiece& piece : plan.pieces) {
        if (piece.kind != PieceKind::GroundTile) {
            continue;
        }
        const double x = piece.position.x;
        const double z = piece.position.z;
        const Rgb top = groundColour(piece.height);
        canvas.rect(x - 1.0, z - 1.0, x + 1.0, z + 1.0, top);
        // Edges where the ground steps down, darker for a deeper step.
        const auto step = [&](int dx, int dz) {
            const int nx = piece.cell.x + dx;
            const int nz = piece.cell.z + dz;
            // The contains test must come first, because tiles on the border ask about cells
            // outside the grid.
            const bool solid = plan.holes.contains(nx, nz) && !plan.holes.get(nx, nz);
            // Beside a hole or the outer border the drop is counted down to one step below height
            // 0, so even a tile at height 0 gets an edge there. Height 3 next to height 1 gives 2;
            // a higher neighbour gives a negative number, which the clamp turns into 0, meaning no
            // edge. Drops above 3 look the same as 3.
            const int drop = solid ? piece.height - plan.heights.get(nx, nz) : piece.height + 1;
            return std::clamp(drop, 0, 3);
        };
        const double edge = 0.22;
        const std::array<std::array<double, 4>, 4> bands = {{{x + 1 - edge, z - 1, x + 1, z + 1},
                                                             {x - 1, z - 1, x - 1 + edge, z + 1},
                                                             {x - 1, z + 1 - edge, x + 1, z + 1},
                                                             {x - 1, z - 1, x + 1, z - 1 + edge}}};
        // Paired with bands by index, in the order east, west, north, south; change both together.
        const std::array<std::array<int, 2>, 4> sides = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
        for (std::size_t i = 0; i < 4; ++i) {
            if (const int drop = step(sides[i][0], sides[i][1]); drop > 0) {
                // Lit from the north-west: drops to the east and south lie in shade.
                const bool shaded = sides[i][0] > 0 || sides[i][1] < 0;
                // A drop of 2 gives 0.24, so a shaded edge is darkened by 0.39 and a lit one
                // lightened by 0.34.
                const float amount = 0.12f * static_cast<float>(drop);
                const auto& b = bands[i];
                canvas.rect(b[0], b[1], b[2], b[3],
                            shaded ? darker(top, 0.15f + amount) : lighter(top, 0.1f + amount));
            }
        }
    }
}

// Shapes come from the road grid, not from the kind of road piece: a cell gets a centre square
// plus an arm towards each neighbour marked as road, so corners, crossings and dead ends need no
// cases of their own. The kind only decides which cells are drawn, the bridge colours and the
// fences.
void drawRoads(Canvas& canvas, const game::IslandPlan& plan) {
    // Cells outside the grid count as having no road, so the border needs no special test.
    const auto roadAt = [&](int x, int z) { return plan.roads.getOr(x, z, false); };
    for (const PlacedPiece& piece : plan.pieces) {
        // Points of interest get the road square and arms too, so a road runs on beneath the
        // marker that drawPoints adds later.
        const bool point = piece.kind == PieceKind::StartPoint ||
                           piece.kind == PieceKind::EndPoint ||
                           piece.kind == PieceKind::SpecialPoint;
        if (!isRoad(piece.kind) && !point) {
            continue;
        }
        const double x = piece.position.x;
        const double z = piece.position.z;
        const bool bridge = piece.kind == PieceKind::Bridge;
        const Rgb surface = bridge ? kWood : kRoad;
        const Rgb edge = bridge ? kWoodDark : kRoadEdge;
        const int cx = piece.cell.x;
        const int cz = piece.cell.z;
        // The cell's square and an arm towards each road neighbour: a border, then the surface.
        const auto band = [&](double half, const Rgb& colour) {
            canvas.rect(x - half, z - half, x + half, z + half, colour);
            if (roadAt(cx + 1, cz)) {
                // An arm runs from the centre to the cell's edge, 1 unit away, where it meets the
                // arm coming from the neighbour.
                canvas.rect(x, z - half, x + 1.0, z + half, colour);
            }
            if (roadAt(cx - 1, cz)) {
                canvas.rect(x - 1.0, z - half, x, z + half, colour);
            }
            if (roadAt(cx, cz + 1)) {
                canvas.rect(x - half, z, x + half, z + 1.0, colour);
            }
            if (roadAt(cx, cz - 1)) {
                canvas.rect(x - half, z - 1.0, x + half, z, colour);
            }
        };
        // The wider band has to go first; the surface then covers its middle and leaves a border
        // 0.14 units wide. Both have arms of the same length, so no border is drawn across the
        // joint between two cells.
        band(0.76, edge);
        band(0.62, surface);
        if (bridge) {
            // Planks across the bridge's run (its local z).
            for (double t = -0.8; t <= 0.81; t += 0.4) {
                const Vector3 a = placed(piece, {-0.6f, 0.0f, static_cast<float>(t)});
                const Vector3 b = placed(piece, {0.6f, 0.0f, static_cast<float>(t)});
                canvas.line(a.x, a.z, b.x, b.z, 0.08, kWoodDark);
            }
        }
        if (piece.kind == PieceKind::RoadStraight) {
            for (std::size_t side = 0; side < 2; ++side) {
                if (piece.fences[side]) {
                    // fences[0] stands on the piece's local -x side and fences[1] on its +x side.
                    // Both run the cell's full length along local z and turn with the piece's yaw.
                    const float fx = side == 0 ? -0.95f : 0.95f;
                    const Vector3 a = placed(piece, {fx, 0.0f, -1.0f});
                    const Vector3 b = placed(piece, {fx, 0.0f, 1.0f});
                    canvas.line(a.x, a.z, b.x, b.z, 0.16, kFence);
                }
            }
        }
    }
}

void drawLadders(Canvas& canvas, const game::IslandPlan& plan) {
    for (const PlacedPiece& piece : plan.pieces) {
        if (piece.kind != PieceKind::Ladder) {
            continue;
        }
        // Rails along the climb (local +x), rungs across; the far end touches the higher cell.
        for (const float side : {-0.45f, 0.45f}) {
            const Vector3 a = placed(piece, {-0.9f, 0.0f, side});
            const Vector3 b = placed(piece, {1.0f, 0.0f, side});
            canvas.line(a.x, a.z, b.x, b.z, 0.14, kLadder);
        }
        // Five rungs, from -0.7 to 0.9 in steps of 0.4; the bound leaves the same room for
        // rounding as the bridge planks have.
        for (float t = -0.7f; t <= 0.91f; t += 0.4f) {
            const Vector3 a = placed(piece, {t, 0.0f, -0.45f});
            const Vector3 b = placed(piece, {t, 0.0f, 0.45f});
            canvas.line(a.x, a.z, b.x, b.z, 0.1, kLadder);
        }
    }
}

void drawPoints(Canvas& canvas, const game::IslandPlan& plan) {
    for (const PlacedPiece& piece : plan.pieces) {
        // Stays null for a piece that is not a point of interest, and such a piece draws nothing
        // here.
        const Rgb* colour = piece.kind == PieceKind::StartPoint     ? &kStart
                            : piece.kind == PieceKind::EndPoint     ? &kEnd
                            : piece.kind == PieceKind::SpecialPoint ? &kSpecial
                                                                    : nullptr;
        if (colour != nullptr) {
            // Large enough to find on a large island.
            const double r = std::max(1.5, 0.025 * plan.size);
            canvas.disc(piece.position.x, piece.position.z, r * 1.3, kWhite);
            canvas.disc(piece.position.x, piece.position.z, r, *colour);
            canvas.disc(piece.position.x, piece.position.z, r * 0.35, kWhite);
        }
    }
}

// The prop's own x axis on the ground plane, for oriented props.
Vector3 heading(const game::PlacedProp& prop) {
    // Uses only the turn about y. The tilt in the other two angles is left out, so a tilted log is
    // drawn at its full length.
    return engine::Quaternion::euler(0.0f, prop.eulerAngles.y, 0.0f) * Vector3{1.0f, 0.0f, 0.0f};
}

void drawProps(Canvas& canvas, const std::vector<game::PlacedProp>& props) {
    // Low props first, so trees stand over the grass.
    static constexpr std::array<PropKind, 7> kOrder = {
        PropKind::Grass, PropKind::LittleStone, PropKind::Branch, PropKind::Log,
        PropKind::Bush,  PropKind::BigStone,    PropKind::Tree};
    // Goes through the whole prop list once per kind; within a kind, later props cover earlier
    // ones.
    for (PropKind kind : kOrder) {
        for (const game::PlacedProp& prop : props) {
            if (prop.kind != kind) {
                continue;
            }
            const double x = prop.position.x;
            const double z = prop.position.z;
            const Vector3 h = heading(prop);
            switch (kind) {
                case PropKind::Grass:
                    canvas.disc(x, z, 0.1, kGrassTuft);
                    break;
                case PropKind::LittleStone:
                    canvas.disc(x, z, 0.14, kStone);
                    break;
                case PropKind::Branch:
                    canvas.line(x - h.x * 0.45, z - h.z * 0.45, x + h.x * 0.45, z + h.z * 0.45,
                                0.12, kBranch);
                    break;
                case PropKind::Log:
                    // A longer, wider dark line under a shorter, narrower one leaves an outline
                    // around the log.
                    canvas.line(x - h.x * 0.8, z - h.z * 0.8, x + h.x * 0.8, z + h.z * 0.8, 0.45,
                                kWoodDark);
                    canvas.line(x - h.x * 0.7, z - h.z * 0.7, x + h.x * 0.7, z + h.z * 0.7, 0.3,
                                kWood);
                    break;
                case PropKind::Bush:
                    canvas.disc(x, z, 0.5, darker(kBush, 0.3f));
                    canvas.disc(x, z, 0.4, kBush);
                    break;
                case PropKind::BigStone:
                    canvas.disc(x, z, 0.8, kStoneDark);
                    // The lighter disc is shifted towards -x and +z, the north-west, to agree with
                    // the light on the ground edges.
                    canvas.disc(x - 0.1, z + 0.1, 0.62, kStone);
                    break;
                case PropKind::Tree:
                    canvas.disc(x, z, 0.75, darker(kTree, 0.35f));
                    canvas.disc(x, z, 0.62, kTree);
                    canvas.disc(x - 0.2, z + 0.2, 0.28, kTreeLight);
                    break;
            }
        }
    }
}

}  // namespace

engine::PixelImage renderPreview(const game::IslandPlan& plan,
                                 const std::vector<game::PlacedProp>& props) {
    // The world square of the cells, tiles moved by the map position included, and a margin.
    double minX = -1.0;
    double minZ = -1.0;
    // Tiles reach 1 unit around their centres, which stand 2 units apart, so 50 cells span -1 to
    // 99.
    double maxX = 2.0 * plan.size - 1.0;
    double maxZ = maxX;
    // The bounds only ever grow, by half a tile around each piece. Props are not looked at, so one
    // lying beyond the margin would be cut off at the image's edge.
    for (const PlacedPiece& piece : plan.pieces) {
        minX = std::min(minX, piece.position.x - 1.0);
        minZ = std::min(minZ, piece.position.z - 1.0);
        maxX = std::max(maxX, piece.position.x + 1.0);
        maxZ = std::max(maxZ, piece.position.z + 1.0);
    }
    const double margin = 3.0;
    const double span = std::max(maxX - minX, maxZ - minZ) + 2.0 * margin;
    // Aims at 1000 pixels along the longer side, margins included. An unshifted island of 50 cells
    // spans 106 units and gets about 9.4 pixels per unit. Past 250 units the scale stays at 4 and
    // the image grows beyond 1000 pixels; below 25 units it stays at 40 and the image is smaller.
    const double pixelsPerUnit = std::clamp(1000.0 / span, 4.0, 40.0);
    Canvas canvas(minX - margin, minZ - margin, maxX + margin, maxZ + margin, pixelsPerUnit);
    canvas.fill(kSea);
    drawGround(canvas, plan);
    drawRoads(canvas, plan);
    drawLadders(canvas, plan);
    drawProps(canvas, props);
    drawPoints(canvas, plan);
    return canvas.take();
}

}  // namespace tilemap
