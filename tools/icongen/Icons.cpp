/*
 * Draws the interface icons as vector shapes with cairo and lists them, with name, size and
 * drawing function, in the table that icons() returns. A drawing function gets a context and the
 * canvas size, builds paths with shared helpers such as circle, roundedRect and star, and paints
 * them back to front, so later shapes cover earlier ones. Positions are mostly given on a 128-unit
 * grid, scaled by s. Colour, line width and cap stay set in the context between steps, and a plain
 * fill or stroke empties the path, so the order of calls matters. A new icon needs a function and
 * a row in the table.
 */
#include "tools/icongen/Icons.h"

#include <cmath>
#include <numbers>

#include <cairo.h>

namespace icongen {
namespace {

// Angles are in radians and, as y points down, grow clockwise: 0 is right, kPi / 2 is down and
// -kPi / 2 is up.
constexpr double kPi = std::numbers::pi;

// Components run from 0 to 1. With three numbers in the braces the alpha stays 1, which makes the
// colour opaque.
struct Rgba {
    double r, g, b, a = 1.0;
};

// The colour stays the source for later fills and strokes until another source is set; appIcon
// relies on this for its star.
void set(cairo_t* cr, const Rgba& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// Adds the circle to the path without painting it; the caller fills or strokes. The new sub-path
// keeps cairo_arc from drawing a line from the current point to the circle's start.
void circle(cairo_t* cr, double x, double y, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, radius, 0.0, 2.0 * kPi);
}

// Adds four corner arcs clockwise from the top right. cairo_arc joins each to the one before with
// a straight line, which gives the right, bottom and left sides, and closing the path draws the
// top. The radius must not exceed half the shorter side; at exactly half, as for the menu's bars,
// the ends become half circles.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -kPi / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, kPi / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, kPi / 2, kPi);
    cairo_arc(cr, x + radius, y + radius, radius, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// A five-pointed star around (x, y).
void star(cairo_t* cr, double x, double y, double outer, double inner) {
    for (int i = 0; i < 10; ++i) {
        // The ten corners lie 36 degrees apart, starting straight up. Even ones are points at the
        // outer radius, odd ones notches at the inner: corner 0 is at -90 degrees, corner 1 at
        // -54.
        const double angle = -kPi / 2 + i * kPi / 5;
        const double r = i % 2 == 0 ? outer : inner;
        if (i == 0) {
            cairo_move_to(cr, x + r * std::cos(angle), y + r * std::sin(angle));
        } else {
            cairo_line_to(cr, x + r * std::cos(angle), y + r * std::sin(angle));
        }
    }
    cairo_close_path(cr);
}

// The round buttons' shared look: a disc in fill, with a soft shadow below it and a light rim.
void badge(cairo_t* cr, double w, double h, const Rgba& fill, const Rgba& rim) {
    const double cx = w / 2;
    const double cy = h / 2;
    // The factor leaves room for the rim and shadow. On a 128-unit canvas r is 56.3, the rim
    // reaches 59.1 from the centre and the lowered shadow ends near y = 123.7, both inside the
    // canvas.
    const double r = std::min(w, h) * 0.44;
    circle(cr, cx, cy + r * 0.06, r);
    set(cr, {0.0, 0.0, 0.1, 0.3});
    cairo_fill(cr);
    circle(cr, cx, cy, r);
    // The gradient runs from the disc's top to its bottom, from 15% lighter than fill to 15%
    // darker. The lighter end is capped at 1, so a channel of 0.93 gives 1 and not 1.07.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
    cairo_pattern_add_color_stop_rgba(shade, 0, std::min(fill.r * 1.15, 1.0),
                                      std::min(fill.g * 1.15, 1.0), std::min(fill.b * 1.15, 1.0),
                                      fill.a);
    cairo_pattern_add_color_stop_rgba(shade, 1, fill.r * 0.85, fill.g * 0.85, fill.b * 0.85,
                                      fill.a);
    cairo_set_source(cr, shade);
    // Keeps the circle in the path, so that the rim below is stroked along the same edge.
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this gives up just the one made here.
    cairo_pattern_destroy(shade);
    set(cr, rim);
    cairo_set_line_width(cr, r * 0.1);
    // Leaves an empty path, with the rim's colour and line width still set. Callers therefore
    // choose their own before they draw on the badge.
    cairo_stroke(cr);
}

void coin(cairo_t* cr, double w, double h) {
    const double cx = w / 2;
    const double cy = h / 2;
    const double r = std::min(w, h) * 0.44;
    // The dark disc sits a little lower than the coin, so a thin crescent of it stays visible
    // below as the coin's edge.
    circle(cr, cx, cy + r * 0.07, r);
    set(cr, {0.55, 0.33, 0.0, 1.0});
    cairo_fill(cr);
    circle(cr, cx, cy, r);
    set(cr, {0.85, 0.55, 0.05});
    cairo_fill(cr);
    circle(cr, cx, cy, r * 0.82);
    set(cr, {1.0, 0.82, 0.22});
    cairo_fill(cr);
    circle(cr, cx, cy, r * 0.66);
    set(cr, {0.93, 0.66, 0.1});
    cairo_set_line_width(cr, r * 0.06);
    cairo_stroke(cr);
    // Lowered slightly because a five-pointed star reaches further above its centre than below it.
    star(cr, cx, cy + r * 0.03, r * 0.46, r * 0.2);
    set(cr, {1.0, 0.95, 0.62});
    cairo_fill(cr);
    // A shine on the upper left.
    cairo_arc(cr, cx, cy, r * 0.74, kPi * 1.05, kPi * 1.45);
    set(cr, {1.0, 1.0, 1.0, 0.6});
    // The shine runs clockwise from just above the left side (189 degrees) to just short of the
    // top (261), and the round caps set next soften its ends.
    cairo_set_line_width(cr, r * 0.08);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void jump(cairo_t* cr, double w, double h) {
    badge(cr, w, h, {0.35, 0.7, 1.0, 0.92}, {1.0, 1.0, 1.0, 0.95});
    const double cx = w / 2;
    // Scales a 128-unit design to the canvas. Heights here count from the top edge while badge
    // centres itself, so the two match when the canvas is square, as in the rows of icons().
    const double s = std::min(w, h) / 128.0;
    // An arrow up, with the lines of a quick rise beneath it.
    cairo_move_to(cr, cx, 26 * s);
    cairo_line_to(cr, cx + 26 * s, 56 * s);
    cairo_line_to(cr, cx + 11 * s, 56 * s);
    cairo_line_to(cr, cx + 11 * s, 80 * s);
    cairo_line_to(cr, cx - 11 * s, 80 * s);
    cairo_line_to(cr, cx - 11 * s, 56 * s);
    cairo_line_to(cr, cx - 26 * s, 56 * s);
    cairo_close_path(cr);
    set(cr, {1.0, 1.0, 1.0});
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 6 * s);
    // The two outer lines are shorter than the middle one, which is added to the same path after
    // the loop; a single stroke paints the three. With their round caps they start at 85 or lower,
    // clear of the arrow's foot at 80.
    for (const double dx : {-12.0, 12.0}) {
        cairo_move_to(cr, cx + dx * s, 90 * s);
        cairo_line_to(cr, cx + dx * s, 100 * s);
    }
    cairo_move_to(cr, cx, 88 * s);
    cairo_line_to(cr, cx, 104 * s);
    cairo_stroke(cr);
}

void menu(cairo_t* cr, double w, double h) {
    badge(cr, w, h, {0.2, 0.27, 0.42, 0.9}, {1.0, 1.0, 1.0, 0.9});
    const double s = std::min(w, h) / 128.0;
    set(cr, {1.0, 1.0, 1.0});
    // Bars 9 units high at steps of 19 leave gaps of 10. They span 38 to 90 across, centred on 64.
    for (const double y : {42.0, 61.0, 80.0}) {
        roundedRect(cr, 38 * s, y * s, 52 * s, 9 * s, 4.5 * s);
        cairo_fill(cr);
    }
}

void lock(cairo_t* cr, double w, double h) {
    const double s = std::min(w, h) / 128.0;
    // Flat ends are enough for the shackle's legs: they stop at 64, and the body drawn later
    // covers everything from 58 down.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // The shackle: an outlined arch.
    cairo_new_path(cr);
    // Runs from the left over the top to the right, and the next line adds the right leg. The left
    // leg is a separate piece that ends where the arc began.
    cairo_arc(cr, 64 * s, 52 * s, 24 * s, kPi, 2 * kPi);
    cairo_line_to(cr, 88 * s, 64 * s);
    cairo_move_to(cr, 40 * s, 64 * s);
    cairo_line_to(cr, 40 * s, 52 * s);
    set(cr, {0.25, 0.2, 0.15});
    cairo_set_line_width(cr, 17 * s);
    // The same path is stroked twice, 17 units wide in dark and then 10 in grey, which leaves a
    // dark outline of 3.5 units on both sides.
    cairo_stroke_preserve(cr);
    set(cr, {0.75, 0.78, 0.82});
    cairo_set_line_width(cr, 10 * s);
    cairo_stroke(cr);
    roundedRect(cr, 28 * s, 58 * s, 72 * s, 56 * s, 10 * s);
    set(cr, {0.25, 0.2, 0.15});
    cairo_set_line_width(cr, 6 * s);
    // The outline is stroked before the body is filled. The fill then covers its inner half, so 3
    // of the 6 units remain visible.
    cairo_stroke_preserve(cr);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 58 * s, 0, 114 * s);
    cairo_pattern_add_color_stop_rgb(shade, 0, 1.0, 0.82, 0.3);
    cairo_pattern_add_color_stop_rgb(shade, 1, 0.85, 0.58, 0.12);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    // The keyhole.
    circle(cr, 64 * s, 80 * s, 8 * s);
    // The slot joins the circle in one path. Both run clockwise, so under cairo's default winding
    // rule their overlap is filled and leaves no hole.
    cairo_move_to(cr, 59 * s, 84 * s);
    cairo_line_to(cr, 69 * s, 84 * s);
    cairo_line_to(cr, 66 * s, 100 * s);
    cairo_line_to(cr, 62 * s, 100 * s);
    cairo_close_path(cr);
    set(cr, {0.3, 0.2, 0.1});
    cairo_fill(cr);
}

// A translucent dot, smaller than the one for the current page: on a 32-pixel canvas its radius is
// 9.6, against 13.4 for the other.
void pageDot(cairo_t* cr, double w, double h) {
    circle(cr, w / 2, h / 2, std::min(w, h) * 0.3);
    set(cr, {1.0, 1.0, 1.0, 0.45});
    cairo_fill(cr);
}

void currentPageDot(cairo_t* cr, double w, double h) {
    circle(cr, w / 2, h / 2, std::min(w, h) * 0.42);
    set(cr, {0.35, 0.25, 0.1, 0.8});
    cairo_fill(cr);
    // The smaller gold disc covers the middle of the dark one and leaves a ring as its outline.
    circle(cr, w / 2, h / 2, std::min(w, h) * 0.34);
    set(cr, {1.0, 0.86, 0.3});
    cairo_fill(cr);
}

// Draws both directions with one set of points; icons() fixes the choice of right in two small
// lambdas.
void arrow(cairo_t* cr, double w, double h, bool right) {
    badge(cr, w, h, {1.0, 0.84, 0.3}, {0.45, 0.3, 0.12});
    const double s = std::min(w, h) / 128.0;
    // Mirrors the horizontal offsets. On a 128-unit canvas the right arrow runs from x = 54 to its
    // tip at 82, and the left one from 74 to 46.
    const double d = right ? 1.0 : -1.0;
    const double cx = w / 2 + 4 * s * d;
    cairo_move_to(cr, cx - 14 * s * d, 36 * s);
    cairo_line_to(cr, cx + 14 * s * d, 64 * s);
    cairo_line_to(cr, cx - 14 * s * d, 92 * s);
    set(cr, {0.3, 0.2, 0.1});
    cairo_set_line_width(cr, 15 * s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The way to the exit: a gold disc holding the exit gate, two pillars and a lintel round its
// warm glow.
void exitMark(cairo_t* cr, double w, double h) {
    badge(cr, w, h, {0.98, 0.76, 0.2}, {1.0, 0.97, 0.85});
    const double s = std::min(w, h) / 128.0;
    // The glow goes first. It reaches one unit under each pillar (48 to 80, where the pillars'
    // inner edges are 49 and 79), so no seam shows at its sides.
    cairo_rectangle(cr, 48 * s, 46 * s, 32 * s, 42 * s);
    set(cr, {1.0, 0.95, 0.75});
    cairo_fill(cr);
    set(cr, {0.45, 0.27, 0.25});
    cairo_rectangle(cr, 38 * s, 42 * s, 11 * s, 48 * s);
    cairo_rectangle(cr, 79 * s, 42 * s, 11 * s, 48 * s);
    cairo_rectangle(cr, 33 * s, 33 * s, 62 * s, 11 * s);
    // Pillars and lintel overlap, but they share one path and one direction, so they fill as a
    // single shape.
    cairo_fill(cr);
}

// The switch button: a light disc whose rim carries two arrows chasing each other, round the
// face of the character it hands control to (drawn on top of it).
void switchBadge(cairo_t* cr, double w, double h) {
    badge(cr, w, h, {1.0, 1.0, 1.0, 0.9}, {0.3, 0.55, 0.9});
    const double cx = w / 2;
    const double cy = h / 2;
    // Repeats the radius used in badge, so that the arrows lie on its rim; the two factors have to
    // change together.
    const double r = std::min(w, h) * 0.44;
    set(cr, {0.3, 0.55, 0.9});
    cairo_set_line_width(cr, r * 0.1);
    // The two starts are half a turn apart. Each arc covers 99 degrees, which leaves 81 before the
    // next one begins, part of it taken by the arrowhead.
    for (const double start : {-kPi * 0.85, kPi * 0.15}) {
        const double end = start + kPi * 0.55;
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r * 0.95, start, end);
        cairo_stroke(cr);
        const double hx = cx + r * 0.95 * std::cos(end);
        const double hy = cy + r * 0.95 * std::sin(end);
        const double tx = -std::sin(end);  // along the rim, the way the arrow runs
        const double ty = std::cos(end);
        const double ox = std::cos(end);  // outwards
        const double oy = std::sin(end);
        // The tip lies ahead of the arc's end, and the base runs across the rim from outside to
        // inside. The outer corner is 0.95 + 0.16 = 1.11 times r from the centre, or 62.5 units on
        // a 128-unit canvas, just within its edge.
        cairo_move_to(cr, hx + tx * r * 0.24, hy + ty * r * 0.24);
        cairo_line_to(cr, hx + ox * r * 0.16, hy + oy * r * 0.16);
        cairo_line_to(cr, hx - ox * r * 0.16, hy - oy * r * 0.16);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

// The window's icon: the mage's hat with a star, on the sky.
void appIcon(cairo_t* cr, double w, double h) {
    const double s = std::min(w, h) / 128.0;
    roundedRect(cr, 4 * s, 4 * s, 120 * s, 120 * s, 26 * s);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 128 * s);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.45, 0.75, 1.0);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.2, 0.45, 0.85);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    // The hat: a brim and a cone whose tip bends back.
    cairo_save(cr);
    // Turns the unit circle into the brim, an ellipse 92 units wide and 22 high. Translation comes
    // before scaling, so the centre is not scaled by the brim's radii.
    cairo_translate(cr, 64 * s, 96 * s);
    cairo_scale(cr, 46 * s, 11 * s);
    circle(cr, 0, 0, 1);
    // The path keeps the shape it was given under the scaling, so the old transformation can
    // return before the fill.
    cairo_restore(cr);
    set(cr, {0.3, 0.24, 0.6});
    cairo_fill(cr);
    // The outline climbs from the left of the brim to the top, bends over to the tip at (94, 30),
    // turns back under it and comes down on the right. The base at 94 rests on the brim, whose
    // centre is at 96.
    cairo_move_to(cr, 36 * s, 94 * s);
    cairo_curve_to(cr, 48 * s, 70 * s, 56 * s, 40 * s, 70 * s, 22 * s);
    cairo_curve_to(cr, 78 * s, 18 * s, 88 * s, 22 * s, 94 * s, 30 * s);
    cairo_curve_to(cr, 84 * s, 30 * s, 78 * s, 36 * s, 80 * s, 46 * s);
    cairo_curve_to(cr, 84 * s, 64 * s, 88 * s, 80 * s, 92 * s, 94 * s);
    cairo_close_path(cr);
    set(cr, {0.36, 0.3, 0.7});
    cairo_fill(cr);
    roundedRect(cr, 38 * s, 84 * s, 52 * s, 9 * s, 3 * s);
    set(cr, {0.98, 0.8, 0.32});
    cairo_fill(cr);
    // No new colour is set, so the star takes the gold of the hat's band.
    star(cr, 64 * s, 62 * s, 11 * s, 4.5 * s);
    cairo_fill(cr);
}

// A pair of beamed eighth notes, in white, within a 128-unit square scaled by s.
void notes(cairo_t* cr, double s) {
    set(cr, {1.0, 1.0, 1.0});
    for (const double x : {44.0, 80.0}) {
        cairo_save(cr);
        // The head is a circle flattened along its own axis and then tilted, with its right side
        // up. The transformation calls apply to points in reverse order, so swapping the rotation
        // and the scaling would give a skewed shape.
        cairo_translate(cr, x * s, 86 * s);
        cairo_rotate(cr, -0.35);
        cairo_scale(cr, 1.0, 0.72);
        circle(cr, 0, 0, 11 * s);
        cairo_restore(cr);
        cairo_fill(cr);
        // The stem overlaps the right side of the head, from x + 7 to x + 12, and goes up to where
        // the beam starts.
        cairo_rectangle(cr, (x + 7) * s, 38 * s, 5 * s, 48 * s);
        cairo_fill(cr);
    }
    // The beam spans from the left edge of the first stem (44 + 7 = 51) to the right edge of the
    // second (80 + 12 = 92). It rises by 8 units and covers both stem tops.
    cairo_move_to(cr, 51 * s, 38 * s);
    cairo_line_to(cr, 92 * s, 30 * s);
    cairo_line_to(cr, 92 * s, 42 * s);
    cairo_line_to(cr, 51 * s, 50 * s);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void musicOn(cairo_t* cr, double w, double h) {
    badge(cr, w, h, {0.3, 0.62, 0.42, 0.92}, {1.0, 1.0, 1.0, 0.95});
    notes(cr, std::min(w, h) / 128.0);
}

// The same notes, dimmed on a grey badge and struck through.
void musicOff(cairo_t* cr, double w, double h) {
    badge(cr, w, h, {0.45, 0.45, 0.5, 0.92}, {1.0, 1.0, 1.0, 0.95});
    const double s = std::min(w, h) / 128.0;
    // Heads, stems and beam overlap. Drawn as a group and then faded together, they show one even
    // tone; faded one by one, they would be brighter where they overlap.
    cairo_push_group(cr);
    notes(cr, s);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 34 * s, 34 * s);
    cairo_line_to(cr, 94 * s, 94 * s);
    set(cr, {0.45, 0.45, 0.5});
    cairo_set_line_width(cr, 16 * s);
    // The wide grey stroke under the red one leaves 3.5 units on both sides, which keeps the red
    // line apart from the notes.
    cairo_stroke_preserve(cr);
    set(cr, {1.0, 0.45, 0.4});
    cairo_set_line_width(cr, 9 * s);
    cairo_stroke(cr);
}

// A white arrow along a circle round (cx, cy), from angle start clockwise to angle end.
void arcArrow(cairo_t* cr, double cx, double cy, double radius, double start, double end,
              double s) {
    set(cr, {1.0, 1.0, 1.0});
    cairo_set_line_width(cr, 10 * s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The path must be empty on entry, or a line would lead from the current point to the arc. The
    // end angle must also be greater than the start, since cairo otherwise adds full turns to it.
    cairo_arc(cr, cx, cy, radius, start, end);
    cairo_stroke(cr);
    // The head sits on the arc's end and points on along it.
    const double ex = cx + radius * std::cos(end);
    const double ey = cy + radius * std::sin(end);
    // (tx, ty) is the direction of travel at the arc's end, and (ty, -tx) points away from the
    // centre. The head's corners are sums of these two.
    const double tx = -std::sin(end);
    const double ty = std::cos(end);
    // The tip is 16 units ahead and the base 4 behind and 30 wide, so the head hides the round cap
    // at the end of the stroke.
    cairo_move_to(cr, ex + tx * 16 * s, ey + ty * 16 * s);
    cairo_line_to(cr, ex - ty * 15 * s - tx * 4 * s, ey + tx * 15 * s - ty * 4 * s);
    cairo_line_to(cr, ex + ty * 15 * s - tx * 4 * s, ey - tx * 15 * s - ty * 4 * s);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// A circular arrow: play the chapter again.
void restart(cairo_t* cr, double w, double h) {
    badge(cr, w, h, {0.95, 0.62, 0.2, 0.92}, {1.0, 1.0, 1.0, 0.95});
    const double s = std::min(w, h) / 128.0;
    // Goes from -36 to 243 degrees, 279 in all. The head points on into the gap, which stays open
    // so that the arrow does not read as a closed ring.
    arcArrow(cr, w / 2, h / 2, 27 * s, -kPi * 0.2, kPi * 1.35, s);
}

// An emitter sending its beam up, with a quarter-turn arrow: turn the laser.
void rotateLaser(cairo_t* cr, double w, double h) {
    badge(cr, w, h, {0.82, 0.26, 0.3, 0.92}, {1.0, 1.0, 1.0, 0.95});
    const double s = std::min(w, h) / 128.0;
    // The emitter stands left of and below the centre, which leaves room for the arrow on its
    // upper right.
    const double cx = w / 2 - 6 * s;
    const double cy = h / 2 + 8 * s;
    set(cr, {1.0, 0.86, 0.8});
    cairo_set_line_width(cr, 7 * s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - 38 * s);
    cairo_stroke(cr);
    set(cr, {1.0, 1.0, 1.0});
    // Drawn after the beam, so the box covers the beam's lower end.
    roundedRect(cr, cx - 11 * s, cy - 9 * s, 22 * s, 18 * s, 4 * s);
    cairo_fill(cr);
    // The arc itself covers about 61 degrees. The head's tip lies some 25 further on, which brings
    // the whole arrow close to a quarter turn.
    arcArrow(cr, cx, cy, 34 * s, -kPi * 0.36, -kPi * 0.02, s);
}

// A house: back to the main menu.
void home(cairo_t* cr, double w, double h) {
    badge(cr, w, h, {0.85, 0.35, 0.35, 0.92}, {1.0, 1.0, 1.0, 0.95});
    const double s = std::min(w, h) / 128.0;
    set(cr, {1.0, 1.0, 1.0});
    cairo_move_to(cr, 64 * s, 30 * s);
    cairo_line_to(cr, 100 * s, 62 * s);
    cairo_line_to(cr, 28 * s, 62 * s);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The walls begin at 60, two units above the foot of the roof, so no gap opens between the two
    // white shapes.
    cairo_rectangle(cr, 38 * s, 60 * s, 52 * s, 36 * s);
    cairo_fill(cr);
    set(cr, {0.85, 0.35, 0.35});
    // The door has the badge's base colour, so it looks cut out of the wall. It ends at 72 + 24 =
    // 96, level with the wall's foot.
    roundedRect(cr, 57 * s, 72 * s, 14 * s, 24 * s, 3 * s);
    cairo_fill(cr);
}

// A cross: close a window.
void closeCross(cairo_t* cr, double w, double h) {
    badge(cr, w, h, {0.2, 0.27, 0.42, 0.9}, {1.0, 1.0, 1.0, 0.9});
    const double s = std::min(w, h) / 128.0;
    set(cr, {1.0, 1.0, 1.0});
    cairo_set_line_width(cr, 12 * s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 44 * s, 44 * s);
    cairo_line_to(cr, 84 * s, 84 * s);
    // Starts a second piece in the same path, so one stroke paints both bars without a line
    // linking them.
    cairo_move_to(cr, 84 * s, 44 * s);
    cairo_line_to(cr, 44 * s, 84 * s);
    cairo_stroke(cr);
}

// A golden star on a badge: rate the game.
void rateStar(cairo_t* cr, double w, double h) {
    badge(cr, w, h, {0.36, 0.3, 0.6, 0.92}, {1.0, 1.0, 1.0, 0.95});
    const double s = std::min(w, h) / 128.0;
    // The star's points reach from 34 above its centre to about 27.5 below it. Moved down by 3, it
    // spans 33 to 94.5 and so looks centred on 64.
    star(cr, w / 2, h / 2 + 3 * s, 34 * s, 15 * s);
    set(cr, {1.0, 0.82, 0.22});
    cairo_fill_preserve(cr);
    set(cr, {1.0, 0.95, 0.7});
    cairo_set_line_width(cr, 3 * s);
    cairo_stroke(cr);
}

// The lamp colours of the light challenge. Each also carries a shape of its own (red a disc,
// blue a square, green a triangle, yellow a star), so that the challenge can be played without
// telling the colours apart.
enum class LampSymbol { Disc, Square, Triangle, Star };

// Adds the symbol's outline to the path and leaves the painting to the caller. The size is a
// common measure that each shape adapts: for 30 the disc has a radius of 24, the square a side of
// 43.2, and the triangle reaches 30 up and 21 down.
void lampSymbol(cairo_t* cr, LampSymbol symbol, double cx, double cy, double size) {
    switch (symbol) {
        case LampSymbol::Disc:
            circle(cr, cx, cy, size * 0.8);
            break;
        case LampSymbol::Square:
            cairo_rectangle(cr, cx - size * 0.72, cy - size * 0.72, size * 1.44, size * 1.44);
            break;
        case LampSymbol::Triangle:
            cairo_move_to(cr, cx, cy - size);
            cairo_line_to(cr, cx + size * 0.95, cy + size * 0.7);
            cairo_line_to(cr, cx - size * 0.95, cy + size * 0.7);
            cairo_close_path(cr);
            break;
        case LampSymbol::Star:
            star(cr, cx, cy + size * 0.08, size * 1.05, size * 0.45);
            break;
    }
}

// The colour fills the badge and the symbol is white on it, so the shape stays readable whatever
// the colour.
void lampColour(cairo_t* cr, double w, double h, const Rgba& fill, LampSymbol symbol) {
    badge(cr, w, h, fill, {1.0, 1.0, 1.0, 0.95});
    const double s = std::min(w, h) / 128.0;
    lampSymbol(cr, symbol, w / 2, h / 2, 30 * s);
    set(cr, {1.0, 1.0, 1.0});
    cairo_fill_preserve(cr);
    set(cr, {0.1, 0.1, 0.15, 0.85});
    cairo_set_line_width(cr, 4 * s);
    // Round joins keep the outline from growing long spikes at the sharp points of the star and
    // the triangle.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A lantern: start the light challenge.
void startLights(cairo_t* cr, double w, double h) {
    badge(cr, w, h, {0.3, 0.22, 0.5, 0.92}, {1.0, 1.0, 1.0, 0.95});
    const double s = std::min(w, h) / 128.0;
    const double cx = w / 2;
    // The glow behind the glass.
    circle(cr, cx, 68 * s, 30 * s);
    set(cr, {1.0, 0.85, 0.35, 0.35});
    cairo_fill(cr);
    set(cr, {1.0, 1.0, 1.0});
    // This width also serves the outline of the glass further down.
    cairo_set_line_width(cr, 5 * s);
    circle(cr, cx, 30 * s, 6 * s);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - 22 * s, 46 * s);
    cairo_line_to(cr, cx + 22 * s, 46 * s);
    cairo_line_to(cr, cx + 12 * s, 36 * s);
    cairo_line_to(cr, cx - 12 * s, 36 * s);
    cairo_close_path(cr);
    cairo_fill(cr);
    roundedRect(cr, cx - 17 * s, 48 * s, 34 * s, 40 * s, 6 * s);
    set(cr, {1.0, 0.86, 0.3});
    cairo_fill_preserve(cr);
    set(cr, {1.0, 1.0, 1.0});
    // The glass spans 48 to 88, two units short of the cap above and the foot below. Its outline
    // reaches 2.5 units outwards and closes both gaps.
    cairo_stroke(cr);
    cairo_rectangle(cr, cx - 20 * s, 90 * s, 40 * s, 8 * s);
    cairo_fill(cr);
}

// A quaver: start the rhythm challenge.
void startMusic(cairo_t* cr, double w, double h) {
    badge(cr, w, h, {0.55, 0.2, 0.45, 0.92}, {1.0, 1.0, 1.0, 0.95});
    const double s = std::min(w, h) / 128.0;
    set(cr, {1.0, 1.0, 1.0});
    cairo_save(cr);
    cairo_translate(cr, 52 * s, 86 * s);
    // Flattens the head to 13 by 9.75 units around (52, 86). Its right edge at 65 lies within the
    // stem, which spans 60 to 66.
    cairo_scale(cr, 1.0, 0.75);
    circle(cr, 0, 0, 13 * s);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, 60 * s, 32 * s, 6 * s, 54 * s);
    cairo_fill(cr);
    // The flag leaves the stem's top, swings out to (84, 66) and returns to the stem 14 units
    // lower; closing the path follows the stem's edge.
    cairo_move_to(cr, 66 * s, 32 * s);
    cairo_curve_to(cr, 78 * s, 40 * s, 90 * s, 46 * s, 84 * s, 66 * s);
    cairo_curve_to(cr, 84 * s, 54 * s, 76 * s, 48 * s, 66 * s, 46 * s);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// A question mark: start a riddle.
void startRiddle(cairo_t* cr, double w, double h) {
    badge(cr, w, h, {0.12, 0.5, 0.5, 0.92}, {1.0, 1.0, 1.0, 0.95});
    const double s = std::min(w, h) / 128.0;
    const double cx = w / 2;
    set(cr, {1.0, 1.0, 1.0});
    cairo_set_line_width(cr, 13 * s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The hook turns 234 degrees, from the left over the top to the lower right. The line that
    // follows joins on from there and leads back to the middle.
    cairo_arc(cr, cx, 50 * s, 18 * s, kPi * 1.05, kPi * 2.35);
    cairo_line_to(cr, cx, 76 * s);
    cairo_stroke(cr);
    // The dot's top is at 88 and the hook's round end at 82.5, so a gap stays between them.
    circle(cr, cx, 96 * s, 8 * s);
    cairo_fill(cr);
}

// A flame of two tongues, the bonfire button's sign.
void flame(cairo_t* cr, double cx, double base, double height, const Rgba& colour) {
    // The sizes are all fractions of height, so flames of different heights keep one shape. The
    // outline goes up the left to a small tongue at 0.7 of the height, dips, rises to the main tip
    // above cx and returns down the right.
    cairo_move_to(cr, cx, base);
    cairo_curve_to(cr, cx - height * 0.5, base, cx - height * 0.45, base - height * 0.45,
                   cx - height * 0.12, base - height * 0.7);
    cairo_curve_to(cr, cx - height * 0.1, base - height * 0.45, cx + height * 0.05,
                   base - height * 0.55, cx, base - height);
    cairo_curve_to(cr, cx + height * 0.45, base - height * 0.6, cx + height * 0.5, base, cx, base);
    cairo_close_path(cr);
    set(cr, colour);
    cairo_fill(cr);
}

void bonfireButton(cairo_t* cr, double w, double h) {
    badge(cr, w, h, {0.93, 0.45, 0.12, 0.95}, {1.0, 1.0, 1.0, 0.95});
    const double cx = w / 2;
    const double s = std::min(w, h) / 128.0;
    // Two crossed logs under the flame.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 12 * s);
    set(cr, {0.45, 0.25, 0.1});
    // The two passes mirror each other, so the logs cross in the middle at a height of 89, just
    // under the base of the flames at 88.
    for (const double dx : {-1.0, 1.0}) {
        cairo_move_to(cr, cx - 28 * s * dx, 96 * s);
        cairo_line_to(cr, cx + 28 * s * dx, 82 * s);
        cairo_stroke(cr);
    }
    // Both flames share a base. The tall pale one must come first, or it would hide the small
    // orange one.
    flame(cr, cx, 88 * s, 62 * s, {1.0, 0.95, 0.6});
    flame(cr, cx, 88 * s, 34 * s, {1.0, 0.75, 0.2});
}

// The counters' signs: a forked branch and a grey stone.
void branchSign(cairo_t* cr, double w, double h) {
    const double s = std::min(w, h) / 128.0;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    set(cr, {0.3, 0.17, 0.07});
    cairo_set_line_width(cr, 16 * s);
    cairo_move_to(cr, 22 * s, 104 * s);
    cairo_line_to(cr, 104 * s, 24 * s);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 10 * s);
    // The twig starts at (62, 64), practically on the main branch, so it seems to grow out of it.
    cairo_move_to(cr, 62 * s, 64 * s);
    cairo_line_to(cr, 98 * s, 72 * s);
    cairo_stroke(cr);
    set(cr, {0.62, 0.4, 0.2});
    // A thinner, slightly shorter light stroke over the dark one leaves bark showing along the
    // edges and at the ends. The leaf drawn last covers the tip of the twig.
    cairo_set_line_width(cr, 8 * s);
    cairo_move_to(cr, 26 * s, 100 * s);
    cairo_line_to(cr, 100 * s, 28 * s);
    cairo_stroke(cr);
    circle(cr, 100 * s, 74 * s, 9 * s);
    set(cr, {0.35, 0.65, 0.25});
    cairo_fill(cr);
}

void stoneSign(cairo_t* cr, double w, double h) {
    const double s = std::min(w, h) / 128.0;
    cairo_move_to(cr, 20 * s, 92 * s);
    cairo_line_to(cr, 34 * s, 48 * s);
    cairo_line_to(cr, 70 * s, 30 * s);
    cairo_line_to(cr, 104 * s, 50 * s);
    cairo_line_to(cr, 110 * s, 90 * s);
    cairo_line_to(cr, 70 * s, 104 * s);
    cairo_close_path(cr);
    set(cr, {0.45, 0.47, 0.52});
    cairo_fill_preserve(cr);
    set(cr, {0.2, 0.2, 0.25});
    cairo_set_line_width(cr, 5 * s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // The highlight follows the stone's upper corners, moved inwards so that it stays clear of the
    // dark outline.
    cairo_move_to(cr, 38 * s, 52 * s);
    cairo_line_to(cr, 68 * s, 38 * s);
    cairo_line_to(cr, 92 * s, 52 * s);
    set(cr, {0.75, 0.77, 0.82});
    cairo_set_line_width(cr, 6 * s);
    cairo_stroke(cr);
}

// The arrow at a dropdown's right end: a dark chevron pointing down, on a clear ground.
void dropdownArrow(cairo_t* cr, double w, double h) {
    // The design grid is 64 units here, not 128, and matches the size in the icon's row. There is
    // no badge, so nothing is painted around the chevron.
    const double s = std::min(w, h) / 64.0;
    cairo_move_to(cr, 12 * s, 22 * s);
    cairo_line_to(cr, 32 * s, 42 * s);
    cairo_line_to(cr, 52 * s, 22 * s);
    set(cr, {0.25, 0.2, 0.16});
    cairo_set_line_width(cr, 9 * s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

}  // namespace

// Builds the list anew on each call. The functions scale to the width and height they are given,
// so a size can change here without a change to the drawing. Lambdas adapt the functions that take
// more than the context and size.
std::vector<Icon> icons() {
    return {
        {"Interface/Coin", 128, 128, coin},
        {"Interface/Jump", 128, 128, jump},
        {"Interface/Menu", 128, 128, menu},
        {"Interface/Lock", 128, 128, lock},
        {"Interface/PageDot", 32, 32, pageDot},
        {"Interface/PageDotCurrent", 32, 32, currentPageDot},
        {"Interface/ArrowLeft", 128, 128,
         [](cairo_t* cr, double w, double h) { arrow(cr, w, h, false); }},
        {"Interface/ArrowRight", 128, 128,
         [](cairo_t* cr, double w, double h) { arrow(cr, w, h, true); }},
        {"Interface/DropdownArrow", 64, 64, dropdownArrow},
        {"Interface/SwitchBadge", 128, 128, switchBadge},
        {"Interface/ExitMark", 128, 128, exitMark},
        {"Interface/AppIcon", 128, 128, appIcon},
        {"Interface/MusicOn", 128, 128, musicOn},
        {"Interface/MusicOff", 128, 128, musicOff},
        {"Interface/Restart", 128, 128, restart},
        {"Interface/RotateLaser", 128, 128, rotateLaser},
        {"Interface/Home", 128, 128, home},
        {"Interface/Close", 128, 128, closeCross},
        {"Interface/RateStar", 128, 128, rateStar},
        {"Interface/StartLights", 128, 128, startLights},
        {"Interface/StartRiddle", 128, 128, startRiddle},
        {"Interface/Bonfire", 128, 128, bonfireButton},
        {"Interface/Branch", 128, 128, branchSign},
        {"Interface/Stone", 128, 128, stoneSign},
        {"Interface/LightRed", 128, 128,
         [](cairo_t* cr, double w, double h) {
             lampColour(cr, w, h, {0.85, 0.12, 0.1}, LampSymbol::Disc);
         }},
        {"Interface/LightBlue", 128, 128,
         [](cairo_t* cr, double w, double h) {
             lampColour(cr, w, h, {0.12, 0.35, 0.9}, LampSymbol::Square);
         }},
        {"Interface/LightGreen", 128, 128,
         [](cairo_t* cr, double w, double h) {
             lampColour(cr, w, h, {0.1, 0.65, 0.2}, LampSymbol::Triangle);
         }},
        {"Interface/LightYellow", 128, 128,
         [](cairo_t* cr, double w, double h) {
             lampColour(cr, w, h, {0.95, 0.78, 0.1}, LampSymbol::Star);
         }},
        {"Interface/StartMusic", 128, 128, startMusic},
        // The rhythm challenge's runes, each colour with a shape of its own.
        {"Interface/RuneGreen", 128, 128,
         [](cairo_t* cr, double w, double h) {
             // The green, blue and red runes use the same colours and shapes as the lamps of those
             // colours, written out a second time, so a change to one needs repeating in the other
             // to keep them alike.
             lampColour(cr, w, h, {0.1, 0.65, 0.2}, LampSymbol::Triangle);
         }},
        {"Interface/RuneBlue", 128, 128,
         [](cairo_t* cr, double w, double h) {
             lampColour(cr, w, h, {0.12, 0.35, 0.9}, LampSymbol::Square);
         }},
        {"Interface/RuneRed", 128, 128,
         [](cairo_t* cr, double w, double h) {
             lampColour(cr, w, h, {0.85, 0.12, 0.1}, LampSymbol::Disc);
         }},
        {"Interface/RunePurple", 128, 128,
         [](cairo_t* cr, double w, double h) {
             // The star belongs to yellow among the lamps. There is no yellow rune, so purple can
             // take it and the shapes stay distinct within the runes.
             lampColour(cr, w, h, {0.55, 0.2, 0.8}, LampSymbol::Star);
         }},
    };
}

}  // namespace icongen
