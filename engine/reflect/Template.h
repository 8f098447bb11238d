#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/reflect/TemplateRef.h"

namespace engine {

using Json = nlohmann::json;

// A template object tree as data: spawning one builds a fresh copy of it. Templates are shared,
// immutable assets.
class Template {
public:
    using Library = std::map<std::string, Json, std::less<>>;

    Template(std::string name, std::string file, Json object,
             std::shared_ptr<const Library> siblings)
        : name_(std::move(name)),
          file_(std::move(file)),
          object_(std::move(object)),
          siblings_(std::move(siblings)) {}

    const std::string& name() const { return name_; }
    // The file the template came from, for error messages.
    const std::string& file() const { return file_; }
    const Json& object() const { return object_; }
    // The other templates of the same file, which this one may name.
    const std::shared_ptr<const Library>& siblings() const { return siblings_; }

private:
    std::string name_;
    std::string file_;
    Json object_;
    std::shared_ptr<const Library> siblings_;
};

}  // namespace engine
