/*
 * Plays a gem's animation, shows its first child and, in a gem chapter, stores the gem as won. All
 * of it happens in start, so enabling the component is what triggers the win; the active scene's
 * name decides which settings key is written, if any.
 */
#include "game/mechanisms/EnableGemAnimatorParticle.h"

#include <array>

#include "engine/animation/Animator.h"
#include "engine/assets/SceneManager.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void EnableGemAnimatorParticle::describe(engine::TypeBuilder<EnableGemAnimatorParticle>& t) {
    t.require<engine::Animator>();
}

std::optional<std::string> EnableGemAnimatorParticle::gemKeyOf(std::string_view sceneName) {
    struct GemChapter {
        std::string_view scene;
        std::string_view key;
    };
    static constexpr std::array<GemChapter, 3> kGemChapters = {{
        {"Chapter 31", "GemChapter31Status"},
        {"Chapter 32", "GemChapter32Status"},
        {"Chapter 33", "GemChapter33Status"},
    }};
    // The whole name must match: "Chapter 31" gives "GemChapter31Status", while "Chapter 3" gives
    // none.
    for (const GemChapter& chapter : kGemChapters) {
        if (sceneName == chapter.scene) {
            return std::string(chapter.key);
        }
    }
    return std::nullopt;
}

void EnableGemAnimatorParticle::start() {
    if (auto* animator = getComponent<engine::Animator>()) {
        animator->setEnabled(true);
    }
    if (transform().childCount() > 0) {
        transform().child(0)->gameObject()->setActive(true);
    }
    // Scenes without a key, such as the hub, still show the gem but write nothing.
    if (const std::optional<std::string> key =
            gemKeyOf(engine::SceneManager::current().activeSceneName())) {
        engine::Settings::setString(*key, ENABLED);
    }
}

}  // namespace game
