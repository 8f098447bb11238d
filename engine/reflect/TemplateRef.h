#pragma once

#include <memory>

namespace engine {

// A template object tree (engine/reflect/Template.h): shared and immutable once loaded.
class Template;
using TemplateRef = std::shared_ptr<const Template>;

}  // namespace engine
