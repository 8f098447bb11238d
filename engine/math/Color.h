/*
 * A small colour value type whose operations can all run at compile time. Arithmetic works on the
 * four components alike, alpha included, and clamps nothing, so sums and products may leave 0..1.
 * Blending goes through lerpUnclamped, and both comparisons rest on the tolerance in operator==.
 */
#pragma once

namespace engine {

// A linear RGBA colour with components in 0..1 (values outside are kept, e.g. for HDR).
struct Color {
    // The defaults give opaque black, not a transparent colour.
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // A slightly warm yellow, (255, 235, 4) in 8-bit terms.
    static constexpr Color yellow() { return {1.0f, 0.921568632f, 0.0156862754f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    // Same colour with another alpha.
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }

    // A t outside 0..1 extrapolates: from 0.2 to 0.6 with t = 1.5 gives 0.8.
    static constexpr Color lerpUnclamped(const Color& from, const Color& to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
    }
    // Component-wise blend, t clamped to 0..1.
    static constexpr Color lerp(const Color& from, const Color& to, float t) {
        return lerpUnclamped(from, to, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }
};

constexpr Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(const Color& x, const Color& y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
// Component-wise product (tinting).
constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
// Alpha is scaled too, so halving an opaque colour also makes its alpha 0.5; use withAlpha
// afterwards to keep the opacity.
constexpr Color operator*(const Color& c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator*(float s, const Color& c) {
    return c * s;
}
constexpr Color operator/(const Color& c, float s) {
    return {c.r / s, c.g / s, c.b / s, c.a / s};
}

// Equal within the same tolerance as vectors: squared difference below ~1e-10.
constexpr bool operator==(const Color& x, const Color& y) {
    const Color d = x - y;
    // A difference of 0.000009 in one component squares to 8.1e-11 and counts as equal, while one
    // 8-bit step (about 0.0039) does not. Equality is not transitive: many tiny steps can add up
    // to a visible difference.
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 9.99999944e-11f;
}
constexpr bool operator!=(const Color& x, const Color& y) {
    return !(x == y);
}

}  // namespace engine
