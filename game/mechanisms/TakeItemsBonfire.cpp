/*
 * Finds the branch and stone labels at start-up, replacing whatever was wired, and then counts
 * each tagged item the character bumps into. The item is destroyed only after its count was
 * raised, so a failed count can be tried again at the next collision. Other tags are ignored.
 */
#include "game/mechanisms/TakeItemsBonfire.h"

#include "engine/physics/Collision.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/World.h"

#include "game/mechanisms/ItemCounter.h"

namespace game {

void TakeItemsBonfire::describe(engine::TypeBuilder<TakeItemsBonfire>& t) {
    ENGINE_FIELD(t, branchTxt);
    ENGINE_FIELD(t, stoneTxt);
}

void TakeItemsBonfire::start() {
    branchTxt = ItemCounter::find(ItemCounter::kBranchLabel);
    stoneTxt = ItemCounter::find(ItemCounter::kStoneLabel);
}

void TakeItemsBonfire::onCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* item = collision.gameObject;
    if (item == nullptr) {
        return;
    }
    // A count that cannot be read leaves the item where it is.
    if (item->compareTag("Branch") && ItemCounter::add(branchTxt, ItemCounter::kBranchWord, 1)) {
        engine::World::current().destroy(*item);
    }
    if (item->compareTag("Stone") && ItemCounter::add(stoneTxt, ItemCounter::kStoneWord, 1)) {
        engine::World::current().destroy(*item);
    }
}

}  // namespace game
