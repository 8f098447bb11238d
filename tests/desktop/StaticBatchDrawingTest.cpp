#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/gl/PixelImage.h"

#include "tests/desktop/DesktopFixture.h"

namespace engine::testing {
namespace {

// Three by three blocks two units a side that touch, above the shadow scene's ground: merged,
// the twelve pairs of sides they share (four triangles a pair) are left out, in the picture and
// in the shadow map alike.
constexpr int kSharedTriangles = 12 * 4;

class StaticBatchDrawingTest : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        renderer = &addRenderer();
        open("DesktopShadows");
        for (int x = -1; x <= 1; ++x) {
            for (int z = -1; z <= 1; ++z) {
                GameObject* block = world->createObject("Block");
                block->transform().setLocalPosition(
                    {2.0f * static_cast<float>(x), 4.0f, 2.0f * static_cast<float>(z)});
                block->transform().setLocalScale({2.0f, 2.0f, 2.0f});
                block->addComponent<BoxCollider>();
                auto* drawn = block->addComponent<MeshRenderer>();
                drawn->setMaterial(world->find("Block")->getComponent<MeshRenderer>()->material());
                blocks.push_back(drawn);
            }
        }
        batch = world->createObject("Merged")->addComponent<StaticBatch>();
    }
    // The triangles drawn in a frame and its picture.
    int drawFrame(PixelImage& picture) {
        frames(1);
        picture = PixelImage::readFramebuffer(kWidth, kHeight);
        return renderer->lastFrame().triangles;
    }
    static int differingPixels(const PixelImage& a, const PixelImage& b) {
        int count = 0;
        for (int y = 0; y < a.height; ++y) {
            for (int x = 0; x < a.width; ++x) {
                const Color p = a.at(x, y);
                const Color q = b.at(x, y);
                count += p.r != q.r || p.g != q.g || p.b != q.b ? 1 : 0;
            }
        }
        return count;
    }

    GlRenderer* renderer = nullptr;
    std::vector<MeshRenderer*> blocks;
    StaticBatch* batch = nullptr;
};

TEST_F(StaticBatchDrawingTest, MergedBlocksDrawAloneWithoutTheSidesTheyShare) {
    PixelImage single;
    const int singleTriangles = drawFrame(single);
    ASSERT_GT(renderer->lastFrame().shadowDrawCalls, 0);

    batch->merge(blocks, 100.0f);
    PixelImage merged;
    EXPECT_EQ(drawFrame(merged), singleTriangles - 2 * kSharedTriangles);
    EXPECT_LE(differingPixels(single, merged), 20);
    for (MeshRenderer* block : blocks) {
        EXPECT_FALSE(block->isLive()) << "hidden while merged";
        EXPECT_TRUE(block->gameObject()->getComponent<BoxCollider>()->isLive());
    }

    batch->release();
    PixelImage released;
    EXPECT_EQ(drawFrame(released), singleTriangles);
    for (MeshRenderer* block : blocks) {
        EXPECT_TRUE(block->isLive());
    }
}

TEST_F(StaticBatchDrawingTest, ChunksKeepTheirOwnMeshesAndGoWithTheBatch) {
    PixelImage picture;
    const int singleTriangles = drawFrame(picture);
    const int singleDraws = renderer->lastFrame().drawCalls;
    // Chunks four units a side: the blocks at -2 and at 0 and 2 along each axis fall into four
    // chunks, each drawn on its own, still without the sides shared across chunks.
    batch->merge(blocks, 4.0f);
    EXPECT_EQ(drawFrame(picture), singleTriangles - 2 * kSharedTriangles);
    EXPECT_EQ(renderer->lastFrame().drawCalls, singleDraws + 2 * 4);

    world->destroyImmediate(*batch->gameObject());
    EXPECT_EQ(drawFrame(picture), singleTriangles);
    EXPECT_EQ(renderer->lastFrame().drawCalls, singleDraws);
    EXPECT_TRUE(blocks.front()->isLive());
}

}  // namespace
}  // namespace engine::testing
