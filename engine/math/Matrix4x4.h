#pragma once

#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// A 4x4 float matrix stored column by column; m(row, col) reads an element. Transforms act on
// column vectors: (a * b) applied to a point applies b first.
class Matrix4x4 {
public:
    // The zero matrix.
    constexpr Matrix4x4() = default;

    static Matrix4x4 identity();
    static Matrix4x4 translate(const Vector3& offset);
    static Matrix4x4 rotate(const Quaternion& rotation);
    static Matrix4x4 scale(const Vector3& factors);
    // Translation * rotation * scale: scales first, then rotates, then moves.
    static Matrix4x4 trs(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

    float operator()(int row, int col) const { return elements_[col * 4 + row]; }
    float& operator()(int row, int col) { return elements_[col * 4 + row]; }
    float m(int row, int col) const { return (*this)(row, col); }
    float& m(int row, int col) { return (*this)(row, col); }
    // The 16 elements column after column, as graphics APIs expect them.
    const float* data() const { return elements_.data(); }

    // Full projective transform, dividing by the resulting w.
    Vector3 multiplyPoint(const Vector3& point) const;
    // Affine transform: the bottom row is taken as (0, 0, 0, 1).
    Vector3 multiplyPoint3x4(const Vector3& point) const;
    // Direction transform: rotation and scale only, no translation.
    Vector3 multiplyVector(const Vector3& vector) const;

    // The general inverse; the zero matrix when this one is singular.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
        return a.elements_ == b.elements_;
    }

private:
    std::array<float, 16> elements_{};
};

}  // namespace engine
