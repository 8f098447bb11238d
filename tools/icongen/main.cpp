// icongen: draws the interface pictures from vector shapes into PNG files.
//
//   icongen IMAGES_FOLDER           writes every picture (data/images: "Interface/Coin.png", ...)
//   icongen --check IMAGES_FOLDER   exits 1, naming them, when pictures there are missing or no
//                                   longer what the drawings make
//
// The pictures are kept in the repository; the check (a test) makes sure they stay in step with
// the drawings here.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <cairo.h>
#include <png.h>

#include "tools/icongen/Icons.h"

namespace {

// Straight (not premultiplied) RGBA, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Fully transparent pixels take the colour of an opaque neighbour, so that a scaled picture,
// filtered on the GPU, does not grow a dark fringe from the black of its empty pixels.
void bleed(Picture& picture) {
    const int w = picture.width;
    const int h = picture.height;
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<std::uint8_t> next = picture.rgba;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = &next[static_cast<std::size_t>(y * w + x) * 4];
                if (picture.rgba[static_cast<std::size_t>(y * w + x) * 4 + 3] != 0 ||
                    (p[0] | p[1] | p[2]) != 0) {
                    continue;
                }
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) {
                        continue;
                    }
                    const std::uint8_t* n =
                        &picture.rgba[static_cast<std::size_t>(ny * w + nx) * 4];
                    if ((n[0] | n[1] | n[2]) != 0) {
                        std::copy(n, n + 3, p);
                        break;
                    }
                }
            }
        }
        picture.rgba = std::move(next);
    }
}

Picture draw(const icongen::Icon& icon) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, icon.width, icon.height);
    cairo_t* cr = cairo_create(surface);
    icon.draw(cr, icon.width, icon.height);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    Picture picture{icon.width, icon.height,
                    std::vector<std::uint8_t>(static_cast<std::size_t>(icon.width) *
                                              static_cast<std::size_t>(icon.height) * 4)};
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            // Cairo keeps premultiplied 0xAARRGGBB words in the machine's byte order.
            std::uint32_t word = 0;
            std::copy_n(data + y * stride + x * 4, 4, reinterpret_cast<unsigned char*>(&word));
            const std::uint32_t a = word >> 24;
            std::uint8_t* out = &picture.rgba[static_cast<std::size_t>(y * icon.width + x) * 4];
            for (int c = 0; c < 3; ++c) {
                const std::uint32_t premultiplied = (word >> (16 - 8 * c)) & 0xffu;
                out[c] = static_cast<std::uint8_t>(a == 0 ? 0 : (premultiplied * 255 + a / 2) / a);
            }
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
    cairo_surface_destroy(surface);
    bleed(picture);
    return picture;
}

bool write(const Picture& picture, const std::filesystem::path& path, std::string& error) {
    std::filesystem::create_directories(path.parent_path());
    const std::string temporary = path.string() + ".tmp";
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&image, temporary.c_str(), 0, picture.rgba.data(), 0, nullptr) ==
        0) {
        error = "cannot write " + temporary + ": " + image.message;
        return false;
    }
    std::error_code failure;
    std::filesystem::rename(temporary, path, failure);
    if (failure) {
        std::filesystem::remove(temporary, failure);
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

bool read(const std::filesystem::path& path, Picture& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    const bool done = png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return done;
}

// Whether two pictures look alike: the same size, and no pixel whose colour (weighted by its
// cover) differs by more than a rasteriser's rounding.
bool alike(const Picture& a, const Picture& b) {
    constexpr int kTolerance = 6;
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        if (std::abs(a.rgba[i + 3] - b.rgba[i + 3]) > kTolerance) {
            return false;
        }
        for (std::size_t c = 0; c < 3; ++c) {
            const int ca = a.rgba[i + c] * a.rgba[i + 3] / 255;
            const int cb = b.rgba[i + c] * b.rgba[i + 3] / 255;
            if (std::abs(ca - cb) > kTolerance) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    // A folder named like an option ("--help") is a mistyped command, not a place to write to.
    if ((argc != 2 && !check) || argv[argc - 1][0] == '-') {
        std::cerr << "usage: icongen [--check] IMAGES_FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[argc - 1];
    int stale = 0;
    for (const icongen::Icon& icon : icongen::icons()) {
        const Picture picture = draw(icon);
        const std::filesystem::path file = folder / (icon.path + ".png");
        if (check) {
            Picture kept;
            if (!read(file, kept) || !alike(kept, picture)) {
                std::cerr << "icongen: " << file.string()
                          << " is missing or out of date; run icongen " << folder.string() << '\n';
                ++stale;
            }
            continue;
        }
        std::string error;
        if (!write(picture, file, error)) {
            std::cerr << "icongen: " << error << '\n';
            return 1;
        }
    }
    return stale == 0 ? 0 : 1;
}
