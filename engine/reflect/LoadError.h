#pragma once

#include <string>

namespace engine {

// Why a scene, template or other data file could not be used, naming where the fault lies.
struct LoadError {
    std::string file;
    std::string object;  // path of the object, empty when the fault is not in one
    std::string field;   // component type and field ("SceneChange._sceneName"), or a key
    std::string message;

    std::string text() const {
        std::string t = file;
        if (!object.empty()) {
            t += ": object \"" + object + "\"";
        }
        if (!field.empty()) {
            t += ", field \"" + field + "\"";
        }
        return t + ": " + message;
    }
};

}  // namespace engine
