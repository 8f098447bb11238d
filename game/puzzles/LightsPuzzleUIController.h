#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

class LightsPuzzle;

// The answer panel of the lamp-post challenge, on the object of its LightsPuzzle. Each
// tap on a colour button adds an icon named after the colour to the row "orderChoosen"; tapping
// an icon removes it again. After every added icon the challenge is asked to check the row.
class LightsPuzzleUIController : public engine::Behaviour {
    ENGINE_COMPONENT(LightsPuzzleUIController);

public:
    static constexpr std::string_view kRowName = "orderChoosen";

    engine::Ref<engine::GameObject> challengeWindow;
    engine::Ref<engine::GameObject> orderChoosen;
    // The pictures of the chosen icons (resource paths of sprites).
    std::string redIcon;
    std::string blueIcon;
    std::string greenIcon;
    std::string yellowIcon;
    engine::Ref<LightsPuzzle> lightPuzzleScript;

    void createRedChoice();
    void createBlueChoice();
    void createGreenChoice();
    void createYellowChoice();
    void openChallengeUI();
    // Hides the panel, forgets the challenge's sequence and removes every chosen icon.
    void closeChallenge();

    // The objects of root's subtree, root first, in hierarchy order, leaving out those whose own
    // active flag is off together with everything under them. Read by their own flags, so a row
    // inside a window that was just closed still finds its icons.
    static std::vector<engine::GameObject*> activeSubtree(engine::GameObject& root);

protected:
    void start() override;

private:
    void createChoice(const char* colour, const std::string& icon);
    void createButton(const std::string& gobjName, const std::string& imgPath);
    static void selfRemove(engine::GameObject* gobj);
};

}  // namespace game
