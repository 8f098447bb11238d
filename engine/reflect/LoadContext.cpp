/*
 * Supplies a shared context that finds no objects and refuses every template name with an error.
 */
#include "engine/reflect/LoadContext.h"

namespace engine {
namespace {

class OutsideScenes final : public LoadContext {
public:
    GameObject* objectAt(std::string_view) override { return nullptr; }
    std::shared_ptr<const Template> templateNamed(std::string_view, std::string& error) override {
        error = "no template can be named here";
        return nullptr;
    }
};

}  // namespace

LoadContext& outsideScenes() {
    // Built on the first call, then reused by later ones.
    static OutsideScenes context;
    return context;
}

}  // namespace engine
