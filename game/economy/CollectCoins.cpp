#include "game/economy/CollectCoins.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/World.h"

#include "game/economy/CoinBalance.h"
#include "game/economy/CoinLabel.h"

namespace game {

void CollectCoins::describe(engine::TypeBuilder<CollectCoins>& t) {
    ENGINE_FIELD(t, coinClip);
}

void CollectCoins::start() {
    coinValueUI = CoinLabel::find("CollectCoins");
    audioSource = getComponent<engine::AudioSource>();
}

void CollectCoins::onTriggerEnter(engine::Collider& other) {
    engine::GameObject* coin = other.gameObject();
    // A coin touched by two colliders in one step is already switched off: count it once.
    if (!coin->compareTag(kCoinTag) || !coin->activeInHierarchy()) {
        return;
    }
    if (audioSource && coinClip) {
        audioSource->playOneShot(coinClip);
    }
    if (coinValueUI) {
        if (const std::optional<std::int64_t> coins = CoinLabel::read(*coinValueUI)) {
            CoinLabel::write(*coinValueUI, CoinBalance::plus(*coins, 1, "a coin picked up"));
        }
    }
    // Switched off at once so no later event of this step picks it up again; gone at frame end.
    coin->setActive(false);
    engine::World::current().destroy(*coin);
}

}  // namespace game
