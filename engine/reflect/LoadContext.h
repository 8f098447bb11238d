#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Template;

// What field readers need while a scene or template file is being built: its objects by path
// and the templates it may name.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // An object of the file being built, by its path of names from a root ("Canvas/StartBtn").
    virtual GameObject* objectAt(std::string_view path) = 0;
    // A template by name; on failure returns null and sets error.
    virtual std::shared_ptr<const Template> templateNamed(std::string_view name,
                                                          std::string& error) = 0;
};

// For values read outside a scene or template file (assets, values set while running): it
// names no objects and no templates.
LoadContext& outsideScenes();

// The path of names from the object's root down to it, as references in data write it.
std::string objectPath(const GameObject& object);

}  // namespace engine
