#include "game/flow/ChapterBase.h"

#include "engine/assets/SceneBuilder.h"
#include "engine/platform/Log.h"

void ChapterBase::describe(engine::TypeBuilder<ChapterBase>& t) {
    t.field("_template", &ChapterBase::_template);
}

void ChapterBase::awake() {
    if (!_template) {
        engine::Log::error("ChapterBase on \"" + gameObject()->name() +
                           "\": no _template to spawn");
        return;
    }
    engine::instantiate(_template, &transform());
}
