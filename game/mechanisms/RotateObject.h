#pragma once

#include "engine/scene/Behaviour.h"

// Carried by some scenes' objects and does nothing; kept so that those scenes load.
class RotateObject : public engine::Behaviour {};
