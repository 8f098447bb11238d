/*
 * Checks how long a ParticleSystem keeps its particles and when it counts as playing, once for a
 * burst from emit() and once for play(). Both tests use the Flare object and move time on in
 * quarter seconds.
 */
#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/effects/ParticleSystem.h"

#include "tests/engine/scene/WorldFixture.h"

namespace engine::testing {
namespace {

class ParticleSystemTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        open("Models");
        // Lifetimes in [0.5, 1], duration 1, 20 per second while playing, not looping.
        flare = world->find("Flare")->getComponent<ParticleSystem>();
    }
    ParticleSystem* flare = nullptr;
};

TEST_F(ParticleSystemTest, EmittedParticlesDieWithinTheUpperBoundOfTheirLifetime) {
    EXPECT_FLOAT_EQ(flare->startLifetimeMax(), 1.0f);
    EXPECT_FALSE(flare->isPlaying());
    flare->emit(16);
    EXPECT_EQ(flare->particleCount(), 16u);
    frames(2, 0.25f);  // none dies before the lower bound
    EXPECT_EQ(flare->particleCount(), 16u);
    for (const Particle& p : flare->particles()) {
        EXPECT_GE(p.lifetime, 0.5f);
        EXPECT_LE(p.lifetime, 1.0f);
        // After 0.5 s at speed 2 a particle is 1 unit from its start at (1, 2, 3), whatever its
        // direction.
        EXPECT_NEAR((p.position - Vector3(1, 2, 3)).magnitude(), 0.5f * 2.0f, 1e-4f);  // speed 2
    }
    frames(2, 0.25f);
    EXPECT_EQ(flare->particleCount(), 0u);
}

TEST_F(ParticleSystemTest, PlayingEmitsForItsDurationAndEndsWhenTheLastParticleDies) {
    flare->play();
    frames(4, 0.25f);
    // One second is the whole duration, so emission is over, but the system counts as playing
    // while particles are alive.
    EXPECT_FALSE(flare->isEmitting());
    EXPECT_TRUE(flare->isPlaying());
    EXPECT_GT(flare->particleCount(), 0u);
    EXPECT_LE(flare->particleCount(), 20u);
    frames(4, 0.25f);  // duration plus the longest lifetime
    EXPECT_EQ(flare->particleCount(), 0u);
    EXPECT_FALSE(flare->isPlaying());
}

}  // namespace
}  // namespace engine::testing
