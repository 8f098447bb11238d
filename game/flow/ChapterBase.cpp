#include "game/flow/ChapterBase.h"

#include "engine/assets/SceneBuilder.h"
#include "engine/platform/Log.h"

void ChapterBase::describe(engine::TypeBuilder<ChapterBase>& t) {
    t.field("_templates", &ChapterBase::_templates);
}

void ChapterBase::awake() {
    for (const engine::TemplateRef& part : _templates) {
        if (!part) {
            engine::Log::error("ChapterBase on \"" + gameObject()->name() +
                               "\": an empty entry in _templates");
            continue;
        }
        // Other components look these up by name ("PlayerInterface", "AdsLevelManager"), so the
        // copy keeps the template's name rather than a "(Clone)" one.
        if (engine::GameObject* copy = engine::instantiate(part, &transform())) {
            copy->setName(part->name());
        }
    }
}
