/*
 * Checks the culling volume against a direct clip-space test of points. A helper builds a
 * world-to-clip matrix for either projection, and the same matrix goes both to the volume and to
 * the point test, so the two judge the same view. A large grid of boxes is then compared, followed
 * by a few single boxes with known answers.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/render/ViewVolume.h"

namespace engine {
namespace {

// A camera's world-to-clip matrix: looking along its +z from position, turned by rotation.
Matrix4x4 viewProjection(const Vector3& position, const Quaternion& rotation, bool orthographic) {
    const float near = 0.3f, far = 100.0f, aspect = 16.0f / 9.0f;
    Matrix4x4 projection;
    if (orthographic) {
        const float size = 8.0f;
        // The size is half the view's height, so y = 8 maps to 1, and x reaches 1 at 8 * 16 / 9,
        // about 14.2.
        projection(0, 0) = 1.0f / (size * aspect);
        projection(1, 1) = 1.0f / size;
        // Together with the offset below this maps depth 0.3 to -1 and depth 100 to 1.
        projection(2, 2) = 2.0f / (far - near);
        projection(2, 3) = -(far + near) / (far - near);
        projection(3, 3) = 1.0f;
    } else {
        // 30 degrees is half the vertical angle, so the view opens 60 degrees and f is about 1.73.
        const float f = 1.0f / std::tan(30.0f * 3.14159265f / 180.0f);
        projection(0, 0) = f / aspect;
        projection(1, 1) = f;
        projection(2, 2) = (far + near) / (far - near);
        projection(2, 3) = -2.0f * far * near / (far - near);
        // Makes w equal to the depth along the view, so points behind the camera get a negative w.
        projection(3, 2) = 1.0f;
    }
    // The inverse of the camera's pose takes world points into camera space, which has to happen
    // before the projection.
    return projection * Matrix4x4::trs(position, rotation, Vector3::one()).inverse();
}

// Compares with w instead of dividing by it, so a point at depth zero causes no division by zero.
// A negative w fails each comparison.
bool inClipSpace(const Matrix4x4& m, const Vector3& p) {
    const float x = m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3);
    const float y = m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3);
    const float z = m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3);
    const float w = m(3, 0) * p.x + m(3, 1) * p.y + m(3, 2) * p.z + m(3, 3);
    return w > 0.0f && std::abs(x) <= w && std::abs(y) <= w && std::abs(z) <= w;
}

// Over a grid of small boxes around a chapter's camera (orthographic, and perspective): no box
// with a point in view is left out, and boxes wholly off to a side, behind the camera or past
// the far plane are.
TEST(ViewVolumeTest, KeepsEveryBoxInViewAndLeavesOutTheRest) {
    const Quaternion facing = Quaternion::euler(30.0f, 45.0f, 0.0f);
    const Vector3 pivot{3.0f, 1.0f, 5.0f};
    const Vector3 eye = pivot + facing * Vector3{0.0f, 0.0f, -40.0f};
    for (const bool orthographic : {true, false}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        const Matrix4x4 m = viewProjection(eye, facing, orthographic);
        const ViewVolume view(m);
        int kept = 0, left = 0;
        for (float x = -120.0f; x <= 120.0f; x += 3.0f) {
            for (float y = -30.0f; y <= 60.0f; y += 3.0f) {
                for (float z = -120.0f; z <= 120.0f; z += 3.0f) {
                    Bounds box;
                    box.add({x, y, z});
                    box.add({x + 1.0f, y + 1.0f, z + 1.0f});
                    // The centre and the eight corners are only samples: a box may cross the view
                    // with all nine outside. So the check runs one way, from seen to kept, and a
                    // kept box with no seen point is no failure.
                    bool seen = inClipSpace(m, {x + 0.5f, y + 0.5f, z + 0.5f});
                    for (int c = 0; c < 8; ++c) {
                        seen = seen || inClipSpace(m, box.corner(c));
                    }
                    const bool overlaps = view.overlaps(box);
                    if (seen) {
                        ASSERT_TRUE(overlaps) << x << " " << y << " " << z;
                    }
                    (overlaps ? kept : left) += 1;
                }
            }
        }
        EXPECT_GT(kept, 0);
        // A volume that kept every box would pass the check inside the loop; this count is what
        // catches it.
        EXPECT_GT(left, kept);  // most of the grid lies out of view
    }
    const ViewVolume view(viewProjection(eye, facing, true));
    Bounds behind, beside, empty;
    // A box of a single point, 5 units behind the eye. The next one lies 40 units to the side of
    // the pivot, well past the half width of about 14.2.
    behind.add(eye - facing * Vector3{0.0f, 0.0f, 5.0f});
    beside.add(pivot + facing * Vector3{40.0f, 0.0f, 0.0f});
    EXPECT_FALSE(view.overlaps(behind));
    EXPECT_FALSE(view.overlaps(beside));
    // A box to which no point was added overlaps nothing.
    EXPECT_FALSE(view.overlaps(empty));
    Bounds pivotBox;
    pivotBox.add(pivot);
    EXPECT_TRUE(view.overlaps(pivotBox));
}

}  // namespace
}  // namespace engine
