#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/LoadError.h"

namespace game {

// The game's chapters, as the scene list names them. data/scenes/scenes.json keeps "scenes", the
// one list of scenes in their order (a plain list of names), and "chapters", which names the
// scenes of that list that are chapters, each with its own fields:
//     "chapters": {"Tutorial 01": {}, "Chapter 13": {"solutionLanguage": "pt-br"}, ...}
// A chapter's solution script plays from a save in its solutionLanguage (default "en"); the
// chapter leads where its exit's target says (in its scene file). The solution tests, the chapter
// pictures and the checks of every chapter's parts all take their chapters from here.
class ChapterManifest {
public:
    struct Chapter {
        std::string scene;
        std::string solutionLanguage = "en";
    };

    // The manifest of a scene list file, or nothing (and why in error) when it is faulty.
    static std::optional<ChapterManifest> read(const std::string& path, engine::LoadError& error);
    // The content folder's manifest ("<content>/scenes/scenes.json").
    static std::optional<ChapterManifest> ofContent(engine::LoadError& error);

    // In the order of the scene list.
    const std::vector<Chapter>& chapters() const { return chapters_; }
    bool isChapter(const std::string& scene) const;

private:
    std::vector<Chapter> chapters_;
};

}  // namespace game
