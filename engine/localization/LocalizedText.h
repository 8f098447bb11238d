#pragma once

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {

// Binds the label on its object (a TextLabel or RichTextLabel) to a key of a localisation table,
// so the label shows the key's text in the current language. A text may hold "{0}", which shows
// the binding's argument (a chapter's number, say).
class LocalizedText : public Component {
    ENGINE_COMPONENT(LocalizedText);

public:
    const std::string& table() const { return table_; }
    const std::string& key() const { return key_; }
    const std::string& argument() const { return argument_; }
    void bind(std::string table, std::string key, std::string argument = {});

protected:
    void onEnable() override;

private:
    friend class LocalizationService;

    std::string table_;
    std::string key_;
    std::string argument_;
    bool filled_ = false;  // filled at least once, so later activations keep what it shows
};

}  // namespace engine
