/*
 * Turns a scene list file into the ordered list of chapters, and returns nothing at the first
 * fault found. ofContent only supplies the path; read parses the file, checks the "chapters"
 * object, then walks "scenes" to build the result. Order therefore comes from the one list and the
 * fields from the other. isChapter searches the list that read built.
 */
#include "game/flow/ChapterManifest.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/platform/JsonText.h"
#include "engine/platform/Platform.h"

namespace game {

std::optional<ChapterManifest> ChapterManifest::read(const std::string& path,
                                                     engine::LoadError& error) {
    const std::optional<nlohmann::json> document = engine::JsonText::readFile(path, error);
    if (!document) {
        return std::nullopt;
    }
    // Fills error with the path, the field and the reason, and yields nullopt so that a check can
    // fail in one return. A chapter "Chapter 13" with a number as its language reports the field
    // "chapters.Chapter 13.solutionLanguage".
    const auto fault = [&](std::string field, std::string message) {
        error = engine::LoadError{path, "", std::move(field), std::move(message)};
        return std::nullopt;
    };
    // On a document that is not an object find gives end(), so it may run before the is_object
    // test.
    const auto scenes = document->find("scenes");
    if (!document->is_object() || scenes == document->end() || !scenes->is_array()) {
        return fault("scenes", "expects a list of scene names");
    }
    const auto chapters = document->find("chapters");
    if (chapters == document->end() || !chapters->is_object()) {
        return fault("chapters", "expects an object of chapters by scene name");
    }
    for (const auto& [scene, fields] : chapters->items()) {
        if (std::find(scenes->begin(), scenes->end(), scene) == scenes->end()) {
            return fault("chapters." + scene, "is not in the scene list");
        }
        if (!fields.is_object()) {
            return fault("chapters." + scene, "expects an object of the chapter's fields");
        }
        for (const auto& [key, value] : fields.items()) {
            if (key != "solutionLanguage") {
                return fault("chapters." + scene + "." + key,
                             "is not a field of a chapter (expected solutionLanguage)");
            }
            if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
                return fault("chapters." + scene + "." + key, "expects a language code");
            }
        }
    }
    // Walks the scenes rather than the chapters, because a JSON object's items come sorted by key
    // and would lose the list's order. A scene without an entry in "chapters" is skipped.
    ChapterManifest manifest;
    for (const nlohmann::json& scene : *scenes) {
        if (!scene.is_string()) {
            return fault("scenes", "every entry must be a scene name");
        }
        const auto entry = chapters->find(scene.get<std::string>());
        if (entry != chapters->end()) {
            Chapter chapter{scene.get<std::string>()};
            // An entry of {} keeps the default "en". The checks above have refused a value that is
            // not a string, on which value() would throw.
            chapter.solutionLanguage = entry->value("solutionLanguage", chapter.solutionLanguage);
            manifest.chapters_.push_back(std::move(chapter));
        }
    }
    return manifest;
}

std::optional<ChapterManifest> ChapterManifest::ofContent(engine::LoadError& error) {
    return read(engine::Platform::contentPath() + "/scenes/scenes.json", error);
}

bool ChapterManifest::isChapter(const std::string& scene) const {
    return std::any_of(chapters_.begin(), chapters_.end(),
                       [&](const Chapter& chapter) { return chapter.scene == scene; });
}

}  // namespace game
