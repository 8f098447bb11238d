#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/text/RichTextLabel.h"

#include "game/core/GameData.h"

namespace game {

// The story's first page, over the first chapter on a new save: on its first frame, while the
// save's first-time flag is set, it opens the intro panel with the paragraph of the current
// language and clears the flag at once (so the intro shows once per save, and the main menu's
// Play leads to the chapter select from then on).
class GameIntro : public engine::Behaviour {
    ENGINE_COMPONENT(GameIntro);

public:
    engine::Ref<engine::GameObject> canvasIntroGame;
    engine::Ref<engine::RichTextLabel> introText;
    GameData data = GameData::defaultRecord();  // the record loaded on the first frame

    // Sets introText to the intro of the current language (English for any other).
    void writeIntro();

protected:
    void start() override;
};

}  // namespace game
