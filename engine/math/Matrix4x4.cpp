/*
 * Builds transform matrices, applies them to points and directions, and computes products,
 * transposes, determinants and inverses. Rotation and scale matrices both come from trs, so the
 * layout is settled there: axes in the first three columns, position in the fourth. The
 * determinant and the inverse share one set of 2x2 minors, which pairMinors works out once per
 * call. Results are built in fresh matrices that start as zero, so the builders write just the
 * elements that differ from zero.
 */
#include "engine/math/Matrix4x4.h"

namespace engine {

Matrix4x4 Matrix4x4::identity() {
    Matrix4x4 result;
    for (int i = 0; i < 4; ++i) {
        result(i, i) = 1.0f;
    }
    return result;
}

Matrix4x4 Matrix4x4::translate(const Vector3& offset) {
    Matrix4x4 result = identity();
    result(0, 3) = offset.x;
    result(1, 3) = offset.y;
    result(2, 3) = offset.z;
    return result;
}

Matrix4x4 Matrix4x4::rotate(const Quaternion& rotation) {
    return trs(Vector3::zero(), rotation, Vector3::one());
}

Matrix4x4 Matrix4x4::scale(const Vector3& factors) {
    return trs(Vector3::zero(), Quaternion::identity(), factors);
}

// With position (5, 0, 0), no rotation and scale 2 on each axis, the point (1, 0, 0) becomes (2,
// 0, 0) and then (7, 0, 0).
Matrix4x4 Matrix4x4::trs(const Vector3& position, const Quaternion& rotation,
                         const Vector3& scale) {
    // The rotated axes, each stretched by its scale, are the first three columns.
    const Vector3 columns[3] = {rotation * Vector3(scale.x, 0.0f, 0.0f),
                                rotation * Vector3(0.0f, scale.y, 0.0f),
                                rotation * Vector3(0.0f, 0.0f, scale.z)};
    Matrix4x4 result;
    for (int col = 0; col < 3; ++col) {
        result(0, col) = columns[col].x;
        result(1, col) = columns[col].y;
        result(2, col) = columns[col].z;
    }
    result(0, 3) = position.x;
    result(1, 3) = position.y;
    result(2, 3) = position.z;
    // The rest of the bottom row stays zero from construction, which makes the matrix affine.
    result(3, 3) = 1.0f;
    return result;
}

Vector3 Matrix4x4::multiplyPoint(const Vector3& p) const {
    const Matrix4x4& a = *this;
    const Vector3 affine(a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
                         a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
                         a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3));
    // For a matrix from trs the bottom row is (0, 0, 0, 1), so w is 1 and the result matches
    // multiplyPoint3x4; a projection gives a w that varies with the point.
    const float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
    return affine / w;
}

Vector3 Matrix4x4::multiplyPoint3x4(const Vector3& p) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

// Leaves out the fourth column, so position has no effect. The length is not preserved when the
// matrix scales.
Vector3 Matrix4x4::multiplyVector(const Vector3& v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                // Row of a times column of b. The sum goes into a separate matrix, so a and b may
                // be the same object.
                sum += a(row, k) * b(k, col);
            }
            result(row, col) = sum;
        }
    }
    return result;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            result(col, row) = (*this)(row, col);
        }
    }
    return result;
}

namespace {

// The 2x2 sub-determinants of rows (0, 1) and rows (2, 3) used by the cofactor expansion
// (Laplace expansion along the first two rows).
struct PairMinors {
    // Both arrays are indexed by column pair in the order (0,1), (0,2), (0,3), (1,2), (1,3),
    // (2,3); s takes rows 0 and 1, c takes rows 2 and 3. determinantOf and inverse depend on this
    // order.
    float s[6];
    float c[6];
};

PairMinors pairMinors(const Matrix4x4& a) {
    PairMinors p{};
    p.s[0] = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    p.s[1] = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    p.s[2] = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    p.s[3] = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    p.s[4] = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    p.s[5] = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    p.c[5] = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    p.c[4] = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    p.c[3] = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    p.c[2] = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    p.c[1] = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    p.c[0] = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    return p;
}

// Each top minor meets the bottom minor of the two remaining columns, which is why the indices add
// up to 5. For a diagonal of 2, 3, 4, 1 only s[0] = 6 and c[5] = 4 are non-zero, giving 24.
float determinantOf(const PairMinors& p) {
    return p.s[0] * p.c[5] - p.s[1] * p.c[4] + p.s[2] * p.c[3] + p.s[3] * p.c[2] - p.s[4] * p.c[1] +
           p.s[5] * p.c[0];
}

}  // namespace

float Matrix4x4::determinant() const {
    return determinantOf(pairMinors(*this));
}

Matrix4x4 Matrix4x4::inverse() const {
    const Matrix4x4& a = *this;
    const PairMinors p = pairMinors(a);
    const float det = determinantOf(p);
    // The test is for exactly zero, because small determinants can be legitimate: a uniform scale
    // of 0.001 has one of about 1e-9 and still inverts.
    if (det == 0.0f) {
        return Matrix4x4();
    }
    const float k = 1.0f / det;
    const float* s = p.s;
    const float* c = p.c;
    Matrix4x4 r;
    // Each element is a signed 3x3 cofactor, already transposed, times 1/det. Columns 0 and 1 of
    // the result use the bottom minors c, columns 2 and 3 the top minors s. For the diagonal 2, 3,
    // 4, 1 this line gives 3 * 4 / 24 = 0.5, the inverse of 2.
    r(0, 0) = (a(1, 1) * c[5] - a(1, 2) * c[4] + a(1, 3) * c[3]) * k;
    r(0, 1) = (-a(0, 1) * c[5] + a(0, 2) * c[4] - a(0, 3) * c[3]) * k;
    r(0, 2) = (a(3, 1) * s[5] - a(3, 2) * s[4] + a(3, 3) * s[3]) * k;
    r(0, 3) = (-a(2, 1) * s[5] + a(2, 2) * s[4] - a(2, 3) * s[3]) * k;
    r(1, 0) = (-a(1, 0) * c[5] + a(1, 2) * c[2] - a(1, 3) * c[1]) * k;
    r(1, 1) = (a(0, 0) * c[5] - a(0, 2) * c[2] + a(0, 3) * c[1]) * k;
    r(1, 2) = (-a(3, 0) * s[5] + a(3, 2) * s[2] - a(3, 3) * s[1]) * k;
    r(1, 3) = (a(2, 0) * s[5] - a(2, 2) * s[2] + a(2, 3) * s[1]) * k;
    r(2, 0) = (a(1, 0) * c[4] - a(1, 1) * c[2] + a(1, 3) * c[0]) * k;
    r(2, 1) = (-a(0, 0) * c[4] + a(0, 1) * c[2] - a(0, 3) * c[0]) * k;
    r(2, 2) = (a(3, 0) * s[4] - a(3, 1) * s[2] + a(3, 3) * s[0]) * k;
    r(2, 3) = (-a(2, 0) * s[4] + a(2, 1) * s[2] - a(2, 3) * s[0]) * k;
    r(3, 0) = (-a(1, 0) * c[3] + a(1, 1) * c[1] - a(1, 2) * c[0]) * k;
    r(3, 1) = (a(0, 0) * c[3] - a(0, 1) * c[1] + a(0, 2) * c[0]) * k;
    r(3, 2) = (-a(3, 0) * s[3] + a(3, 1) * s[1] - a(3, 2) * s[0]) * k;
    r(3, 3) = (a(2, 0) * s[3] - a(2, 1) * s[1] + a(2, 2) * s[0]) * k;
    return r;
}

}  // namespace engine
