#pragma once

#include <functional>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;

namespace icongen {

// One picture of the interface: its resource path under the images folder
// ("Interface/Coin"), its size in pixels and the vector drawing that makes it.
struct Icon {
    std::string path;
    int width;
    int height;
    std::function<void(cairo_t*, double width, double height)> draw;
};

// Every interface picture the game's scenes name.
std::vector<Icon> icons();

}  // namespace icongen
