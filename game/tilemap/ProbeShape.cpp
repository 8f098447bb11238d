/*
 * Builds boxes, spheres and capsules in world space and finds where a vertical line leaves each
 * one at the top. The factories do the costly work once, storing bounds and, for a box, its
 * inverse rotation. topAt first rejects lines outside the horizontal bounds, then hands over to
 * the solver for the shape's kind. Fields not used by a kind keep their defaults, so each solver
 * reads only what its factory filled in.
 */
#include "game/tilemap/ProbeShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {
namespace {

using Vec = std::array<double, 3>;

Vec toDoubles(const engine::Vector3& v) {
    return {v.x, v.y, v.z};
}

double dot(const Vec& a, const Vec& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

}  // namespace

ProbeShape ProbeShape::box(const engine::Vector3& center, const engine::Vector3& half,
                           const engine::Quaternion& rotation, bool tile) {
    ProbeShape shape;
    shape.kind_ = Kind::Box;
    shape.tile_ = tile;
    shape.center_ = toDoubles(center);
    shape.half_ = {std::abs(half.x), std::abs(half.y), std::abs(half.z)};
    // The basis of the rotation as the physics world builds it, in doubles.
    const double x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    // Dividing by the squared length yields a pure rotation even from a quaternion that is not
    // quite unit length; it must not be all zero.
    const double s = 2.0 / (x * x + y * y + z * z + w * w);
    const double xs = x * s, ys = y * s, zs = z * s;
    const double wx = w * xs, wy = w * ys, wz = w * zs;
    const double xx = x * xs, xy = x * ys, xz = x * zs;
    const double yy = y * ys, yz = y * zs, zz = z * zs;
    const std::array<Vec, 3> basis = {Vec{1.0 - (yy + zz), xy - wz, xz + wy},
                                      Vec{xy + wz, 1.0 - (xx + zz), yz - wx},
                                      Vec{xz - wy, yz + wx, 1.0 - (xx + yy)}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // A rotation's inverse is its transpose, so swapping the indices gives world-to-box
            // without a matrix inversion.
            shape.toLocal_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
                basis[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
        }
    }
    // Half the size of the upright world box around the turned one. Half extents of 1 turned 45
    // degrees about y give about 1.414 in x and z and still 1 in y.
    Vec extent{};
    for (std::size_t axis = 0; axis < 3; ++axis) {
        extent[axis] = std::abs(basis[axis][0]) * shape.half_[0] +
                       std::abs(basis[axis][1]) * shape.half_[1] +
                       std::abs(basis[axis][2]) * shape.half_[2];
    }
    const Vec& c = shape.center_;
    shape.bounds_ = {c[0] - extent[0], c[1] - extent[1], c[2] - extent[2],
                     c[0] + extent[0], c[1] + extent[1], c[2] + extent[2]};
    return shape;
}

ProbeShape ProbeShape::sphere(const engine::Vector3& center, float radius, bool tile) {
    ProbeShape shape;
    shape.kind_ = Kind::Sphere;
    shape.tile_ = tile;
    shape.center_ = toDoubles(center);
    shape.radius_ = std::abs(radius);
    const Vec& c = shape.center_;
    const double r = shape.radius_;
    shape.bounds_ = {c[0] - r, c[1] - r, c[2] - r, c[0] + r, c[1] + r, c[2] + r};
    return shape;
}

ProbeShape ProbeShape::capsule(const engine::Vector3& a, const engine::Vector3& b, float radius,
                               bool tile) {
    ProbeShape shape;
    shape.kind_ = Kind::Capsule;
    shape.tile_ = tile;
    shape.center_ = toDoubles(a);
    shape.end_ = toDoubles(b);
    shape.radius_ = std::abs(radius);
    const double r = shape.radius_;
    const Vec& p = shape.center_;
    const Vec& q = shape.end_;
    shape.bounds_ = {std::min(p[0], q[0]) - r, std::min(p[1], q[1]) - r, std::min(p[2], q[2]) - r,
                     std::max(p[0], q[0]) + r, std::max(p[1], q[1]) + r, std::max(p[2], q[2]) + r};
    return shape;
}

std::optional<double> ProbeShape::topAt(double x, double z) const {
    // The comparisons are strict, so a line that just touches the bounds goes on to the exact
    // test.
    if (x < bounds_.minX || x > bounds_.maxX || z < bounds_.minZ || z > bounds_.maxZ) {
        return std::nullopt;
    }
    switch (kind_) {
        case Kind::Box:
            return boxTop(x, z);
        case Kind::Sphere:
            return sphereTop(center_, x, z);
        case Kind::Capsule:
            return capsuleTop(x, z);
    }
    return std::nullopt;
}

// For an unturned box with half extents 1, centred at y = 0, a line at x = 0.5 passes the x and z
// checks, and the y axis gives heights -1 to 1, so the top is 1.
std::optional<double> ProbeShape::boxTop(double x, double z) const {
    // The vertical line through (x, z) in the box's frame: a point and the up direction; the
    // slabs of the three axes bound the stretch of the line inside the box.
    const Vec offset{x - center_[0], 0.0, z - center_[2]};
    double lowest = -std::numeric_limits<double>::infinity();
    double highest = std::numeric_limits<double>::infinity();
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const Vec& row = toLocal_[axis];
        const double origin = dot(row, offset);
        const double up = row[1];
        const double h = half_[axis];
        // The line runs parallel to these two faces, so it is between them everywhere or nowhere.
        // Dividing by zero below could give NaN for a line lying on a face.
        if (up == 0.0) {
            if (origin < -h || origin > h) {
                return std::nullopt;
            }
            continue;
        }
        // Heights above the centre at which the line crosses the two faces of this axis.
        double t0 = (-h - origin) / up;
        double t1 = (h - origin) / up;
        // A negative up reverses the order of the crossings.
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        lowest = std::max(lowest, t0);
        highest = std::min(highest, t1);
        // The stretches of the axes seen so far no longer overlap, so the line misses the box.
        // Equal ends still count as a touch.
        if (lowest > highest) {
            return std::nullopt;
        }
    }
    // A rotation leaves at least one axis with a vertical component, so highest is finite here.
    return center_[1] + highest;
}

std::optional<double> ProbeShape::sphereTop(const Vec& center, double x, double z) const {
    const double dx = x - center[0];
    const double dz = z - center[2];
    // The squared half-length of the line inside the sphere: radius 1 and a horizontal offset of
    // 0.6 leave 0.64, so the top is 0.8 above the centre.
    const double rest = radius_ * radius_ - (dx * dx + dz * dz);
    if (rest < 0.0) {
        return std::nullopt;
    }
    return center[1] + std::sqrt(rest);
}

std::optional<double> ProbeShape::capsuleTop(double x, double z) const {
    // The capsule holds every point within radius of its segment, so the top of the line's
    // stretch inside it lies on one of the end spheres or on the side within the segment.
    std::optional<double> top;
    const auto consider = [&top](std::optional<double> height) {
        if (height && (!top || *height > *top)) {
            top = height;
        }
    };
    consider(sphereTop(center_, x, z));
    consider(sphereTop(end_, x, z));
    const Vec axis{end_[0] - center_[0], end_[1] - center_[1], end_[2] - center_[2]};
    const double length = std::sqrt(dot(axis, axis));
    // Both ends coincide, so the capsule is a sphere and already answered; going on would divide
    // by zero.
    if (length == 0.0) {
        return top;
    }
    const Vec u{axis[0] / length, axis[1] / length, axis[2] / length};
    // Points (x, center.y + s, z): squared distance to the axis line equals radius squared.
    const Vec e{x - center_[0], 0.0, z - center_[2]};
    // The squared distance to the axis line is |e|² + s² - (eu + s * u.y)², as e has no height.
    // Setting it to radius² gives the quadratic's a, b and c.
    const double eu = dot(e, u);
    const double a = 1.0 - u[1] * u[1];
    const double b = -2.0 * u[1] * eu;
    const double c = dot(e, e) - eu * eu - radius_ * radius_;
    if (a <= 1e-12) {
        return top;  // an upright capsule: its top is an end sphere's
    }
    const double discriminant = b * b - 4.0 * a * c;
    if (discriminant < 0.0) {
        return top;
    }
    const double s = (-b + std::sqrt(discriminant)) / (2.0 * a);
    // The quadratic describes an endless cylinder, so a crossing counts only if its foot on the
    // axis lies between the ends; beyond them the end spheres' answer stands.
    const double along = eu + s * u[1];
    if (along >= 0.0 && along <= length) {
        consider(center_[1] + s);
    }
    return top;
}

}  // namespace game
