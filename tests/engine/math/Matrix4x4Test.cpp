/*
 * Checks how matrices are built, stored, multiplied, inverted and applied to points and
 * directions. The expected vectors follow from a yaw of 90 degrees taking forward to right, so
 * each can be worked out by hand. Inverses are tested by multiplying back to the identity or by
 * returning a point to where it began, which avoids listing inverse elements.
 */
#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include "tests/engine/math/ExpectNear.h"

namespace engine {
namespace {

void expectIdentity(const Matrix4x4& m, float tolerance) {
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            EXPECT_NEAR(m(row, col), row == col ? 1.0f : 0.0f, tolerance) << row << "," << col;
        }
    }
}

// A full matrix with a projective bottom row, so that the general inverse is exercised.
Matrix4x4 generalMatrix() {
    // Written row by row as on paper and copied through (row, col), so the values do not depend on
    // the storage order.
    const float values[4][4] = {
        {2.0f, -1.0f, 0.5f, 3.0f},
        {0.25f, 1.5f, -2.0f, 1.0f},
        {1.0f, 0.0f, 3.0f, -4.0f},
        {0.1f, 0.2f, -0.3f, 1.0f},
    };
    Matrix4x4 m;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            m(row, col) = values[row][col];
        }
    }
    return m;
}

TEST(Matrix4x4Test, TrsScalesThenRotatesThenMoves) {
    const Vector3 position(1.0f, 2.0f, 3.0f);
    const Quaternion rotation = Quaternion::euler(0.0f, 90.0f, 0.0f);
    const Vector3 scale(2.0f, 3.0f, 4.0f);
    const Matrix4x4 m = Matrix4x4::trs(position, rotation, scale);

    // forward * 4 turned to the right, then moved.
    expectNear(m.multiplyPoint3x4(Vector3::forward()), Vector3(5.0f, 2.0f, 3.0f));
    // Up is scaled by 3, left alone by the yaw, then moved: (0, 3, 0) + (1, 2, 3) = (1, 5, 3).
    expectNear(m.multiplyPoint(Vector3::up()), Vector3(1.0f, 5.0f, 3.0f));
    // A direction ignores the translation, so this is the earlier forward result without the
    // position added.
    expectNear(m.multiplyVector(Vector3::forward()), Vector3(4.0f, 0.0f, 0.0f));
    expectNear(Matrix4x4::rotate(rotation).multiplyVector(Vector3(0.3f, 1.0f, -2.0f)),
               rotation * Vector3(0.3f, 1.0f, -2.0f));
    expectNear(Matrix4x4::translate(position).multiplyPoint(Vector3::one()),
               Vector3(2.0f, 3.0f, 4.0f));
    expectNear(Matrix4x4::scale(scale).multiplyPoint(Vector3::one()), scale);
}

TEST(Matrix4x4Test, StorageIsColumnMajor) {
    const Matrix4x4 m = Matrix4x4::translate(Vector3(7.0f, 8.0f, 9.0f));
    EXPECT_EQ(m(0, 3), 7.0f);
    EXPECT_EQ(m.m(2, 3), 9.0f);
    // Element (row, col) sits at row + 4 * col, which puts the translation column at 12 to 14.
    // Index 3 is row 3 of column 0, and receives the 7 only after transposing.
    EXPECT_EQ(m.data()[12], 7.0f);
    EXPECT_EQ(m.data()[13], 8.0f);
    EXPECT_EQ(m.data()[14], 9.0f);
    EXPECT_EQ(m.data()[3], 0.0f);
    EXPECT_EQ(m.transpose().data()[3], 7.0f);
}

TEST(Matrix4x4Test, ProductAppliesRightOperandFirst) {
    const Matrix4x4 move = Matrix4x4::translate(Vector3(10.0f, 0.0f, 0.0f));
    const Matrix4x4 turn = Matrix4x4::rotate(Quaternion::euler(0.0f, 90.0f, 0.0f));
    expectNear((move * turn).multiplyPoint(Vector3::forward()), Vector3(11.0f, 0.0f, 0.0f));
    // The move comes first here: forward becomes (10, 0, 1), and the yaw then takes (x, z) to (z,
    // -x), giving (1, 0, -10).
    expectNear((turn * move).multiplyPoint(Vector3::forward()), Vector3(1.0f, 0.0f, -10.0f));
    expectIdentity(Matrix4x4::identity() * generalMatrix() * generalMatrix().inverse(), 1e-5f);
}

TEST(Matrix4x4Test, MultiplyPointDividesByW) {
    Matrix4x4 m = Matrix4x4::identity();
    m(3, 3) = 0.0f;
    m(3, 2) = 1.0f;  // w = z
    // With z = 2 the divisor w is 2, which halves the point. multiplyPoint3x4 skips the bottom row
    // and the division, so the same matrix leaves the point unchanged.
    expectNear(m.multiplyPoint(Vector3(2.0f, 4.0f, 2.0f)), Vector3(1.0f, 2.0f, 1.0f));
    expectNear(m.multiplyPoint3x4(Vector3(2.0f, 4.0f, 2.0f)), Vector3(2.0f, 4.0f, 2.0f));
}

TEST(Matrix4x4Test, InverseUndoesGeneralAndRigidMatrices) {
    const Matrix4x4 general = generalMatrix();
    // Both orders are checked, with a bottom row that a shortcut for affine matrices would get
    // wrong.
    expectIdentity(general * general.inverse(), 1e-5f);
    expectIdentity(general.inverse() * general, 1e-5f);

    // The scale is uneven, so transposing the upper 3x3 block would not be enough to invert this
    // matrix.
    const Matrix4x4 pose =
        Matrix4x4::trs(Vector3(-3.0f, 1.0f, 8.0f), Quaternion::euler(20.0f, -70.0f, 45.0f),
                       Vector3(0.5f, 2.0f, 1.5f));
    const Vector3 point(4.0f, -2.0f, 0.5f);
    expectNear(pose.inverse().multiplyPoint3x4(pose.multiplyPoint3x4(point)), point);
    EXPECT_NEAR(Matrix4x4::scale(Vector3(2.0f, 3.0f, 4.0f)).determinant(), 24.0f, 1e-5f);
}

TEST(Matrix4x4Test, SingularMatrixInvertsToZero) {
    const Matrix4x4 flattened = Matrix4x4::scale(Vector3(1.0f, 0.0f, 1.0f));
    EXPECT_EQ(flattened.determinant(), 0.0f);
    // A matrix without an inverse raises no error. Callers that need to tell must look at the
    // determinant, or compare the result with a default-constructed matrix.
    EXPECT_TRUE(flattened.inverse() == Matrix4x4());
}

}  // namespace
}  // namespace engine
