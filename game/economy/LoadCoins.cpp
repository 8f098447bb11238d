#include "game/economy/LoadCoins.h"

#include "engine/reflect/TypeBuilder.h"

#include "game/core/SaveSystem.h"
#include "game/economy/CoinLabel.h"

namespace game {

void LoadCoins::describe(engine::TypeBuilder<LoadCoins>&) {}

void LoadCoins::start() {
    coinValueUI = CoinLabel::find("LoadCoins");
    if (!coinValueUI) {
        return;
    }
    // Without a readable save the chapter starts from the first-run balance.
    const GameData record = SaveSystem::LoadGame().takeRecordOr(GameData::defaultRecord());
    CoinLabel::write(*coinValueUI, record.coins);
}

}  // namespace game
