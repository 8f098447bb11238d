#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/ShadowFrustum.h"
#include "engine/scene/World.h"

#include "tests/engine/scene/WorldFixture.h"

namespace engine::testing {
namespace {

class ShadowFrustumTest : public WorldFixture {
protected:
    // The chapters' view: an orthographic camera 40 units back from its pivot at pitch 30.
    Camera& chapterCamera(float yaw, float size) {
        GameObject* object = world->createObject("Main Camera");
        Camera* camera = object->addComponent<Camera>();
        camera->setOrthographic(true);
        camera->setOrthographicSize(size);
        const Quaternion facing = Quaternion::euler(30.0f, yaw, 0.0f);
        object->transform().setPosition(Vector3(3.0f, 1.0f, 5.0f) +
                                        facing * Vector3(0.0f, 0.0f, -40.0f));
        object->transform().setRotation(facing);
        return *camera;
    }
    static bool inside(const ShadowFrustum& frustum, const Vector3& world) {
        const Vector3 p = frustum.viewProjection.multiplyPoint(world);
        return p.x >= -1.0f && p.x <= 1.0f && p.y >= -1.0f && p.y <= 1.0f && p.z >= -1.0f &&
               p.z <= 1.0f;
    }
};

// On a landscape screen and on an upright phone, where the chapters' camera keeps the landscape
// view's width and shows more height.
TEST_F(ShadowFrustumTest, HoldsWhatTheCameraSeesOfTheCastersAndTheCastersTowardsTheSun) {
    Bounds casters;
    casters.add({-20.0f, -1.0f, -10.0f});
    casters.add({30.0f, 4.0f, 40.0f});
    const Vector3 sun = Quaternion::euler(50.0f, -30.0f, 0.0f) * Vector3::forward();
    const float landscape = 16.0f / 9.0f;
    for (const float aspect : {landscape, 9.0f / 16.0f}) {
        for (const float yaw : {45.0f, 135.0f, 300.0f}) {
            for (const float size : {5.0f, 13.0f}) {
                Camera& camera = chapterCamera(yaw, size);
                camera.setMinimumAspect(landscape);
                const float halfWidth = size * landscape;
                const float halfHeight = halfWidth / aspect;
                ShadowFrustum frustum;
                ASSERT_TRUE(ShadowFrustum::fit(camera, aspect, sun, casters, 1024, frustum));
                const Transform& pose = camera.transform();
                // Points the camera shows at the casters' lowest and highest levels.
                for (const float sx : {-0.99f, 0.0f, 0.99f}) {
                    for (const float sy : {-0.99f, 0.0f, 0.99f}) {
                        const Vector3 origin = pose.position() + pose.right() * (sx * halfWidth) +
                                               pose.up() * (sy * halfHeight);
                        for (const float level : {-1.0f, 4.0f}) {
                            const float t = (level - origin.y) / pose.forward().y;
                            if (t < 0.0f) {
                                continue;  // that level lies behind the camera there
                            }
                            const Vector3 seen = origin + pose.forward() * t;
                            EXPECT_TRUE(inside(frustum, seen))
                                << "aspect " << aspect << " yaw " << yaw << " size " << size
                                << " at " << seen.x << "," << seen.y << "," << seen.z;
                        }
                    }
                }
                // A caster's top corner between the sun and the seen ground still throws its
                // shadow.
                const Vector3 centre =
                    pose.position() +
                    pose.forward() * ((1.0f - pose.position().y) / pose.forward().y);
                EXPECT_TRUE(inside(frustum, centre - sun * 3.0f));
                // The map spends its texels on the view: a few hundredths of a unit each.
                EXPECT_LT(frustum.texelSize, halfHeight * 0.01f)
                    << "aspect " << aspect << " yaw " << yaw << " size " << size;
                world->destroyImmediate(*camera.gameObject());
            }
        }
    }
}

TEST_F(ShadowFrustumTest, NothingToFitWithoutCastersOrSun) {
    Camera& camera = chapterCamera(45.0f, 8.0f);
    Bounds casters;
    ShadowFrustum frustum;
    EXPECT_FALSE(ShadowFrustum::fit(camera, 1.5f, Vector3::down(), casters, 1024, frustum));
    casters.add(Vector3::zero());
    EXPECT_FALSE(ShadowFrustum::fit(camera, 1.5f, Vector3::zero(), casters, 1024, frustum));
    EXPECT_TRUE(ShadowFrustum::fit(camera, 1.5f, Vector3::down(), casters, 1024, frustum));
}

}  // namespace
}  // namespace engine::testing
