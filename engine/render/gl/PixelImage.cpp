/*
 * Carries a rendered picture from the framebuffer to a PNG file. readFramebuffer() fetches it,
 * downsampled() and over() return changed copies and leave their source alone, and writePng()
 * encodes the result. They share one layout: four bytes per pixel and no padding between rows, so
 * pixel (x, y) starts at byte (y * width + x) * 4.
 */
#include "engine/render/gl/PixelImage.h"

#include <algorithm>
#include <cstring>

#include <png.h>

#include "engine/platform/FileSystem.h"
#include "engine/render/gl/Gl.h"

namespace engine {

PixelImage PixelImage::readFramebuffer(int width, int height) {
    PixelImage image;
    image.width = width;
    image.height = height;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    // Tells GL to write rows without padding, since the buffer has room for exactly width * 4
    // bytes per row.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    for (int y = 0; y < height; ++y) {
        // With a height of 3, row 0 of the image comes from row 2 of the buffer.
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * row,
                    bottomUp.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
    }
    return image;
}

PixelImage PixelImage::downsampled(int factor) const {
    if (factor <= 1) {
        return *this;
    }
    PixelImage out;
    // Division drops the remainder: a width of 103 at factor 4 gives 25 pixels and ignores the
    // last 3 columns.
    out.width = width / factor;
    out.height = height / factor;
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            double sum[4] = {};
            for (int sy = 0; sy < factor; ++sy) {
                for (int sx = 0; sx < factor; ++sx) {
                    const std::size_t i = (static_cast<std::size_t>(y * factor + sy) *
                                               static_cast<std::size_t>(width) +
                                           static_cast<std::size_t>(x * factor + sx)) *
                                          4;
                    const double a = rgba[i + 3];
                    for (int c = 0; c < 3; ++c) {
                        sum[c] += rgba[i + static_cast<std::size_t>(c)] * a;
                    }
                    sum[3] += a;
                }
            }
            std::uint8_t* p =
                &out.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) +
                           static_cast<std::size_t>(x)) *
                          4];
            for (int c = 0; c < 3; ++c) {
                // Dividing by the summed alpha undoes the weighting, and a fully clear block
                // becomes 0 instead of dividing by zero. At factor 2, one opaque pixel of red 255
                // among three clear ones stays at red 255, while its alpha becomes 255 / 4,
                // rounded to 64.
                p[c] = static_cast<std::uint8_t>(sum[3] > 0.0 ? sum[c] / sum[3] + 0.5 : 0.0);
            }
            p[3] = static_cast<std::uint8_t>(sum[3] / (factor * factor) + 0.5);
        }
    }
    return out;
}

PixelImage PixelImage::over(const Color& background) const {
    PixelImage out = *this;
    const float under[3] = {background.r, background.g, background.b};
    for (std::size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
        const float cover = out.rgba[i + 3] / 255.0f;
        for (std::size_t c = 0; c < 3; ++c) {
            // The background is clamped so that the mix stays within a byte. A red of 100 with
            // alpha 51 (cover 0.2) over a background of 1.0 gives 20 + 204 = 224.
            const float mixed = out.rgba[i + c] * cover +
                                std::clamp(under[c], 0.0f, 1.0f) * 255.0f * (1.0f - cover);
            out.rgba[i + c] = static_cast<std::uint8_t>(mixed + 0.5f);
        }
        out.rgba[i + 3] = 255;
    }
    return out;
}

// No range check is made here: x and y must lie inside the picture.
Color PixelImage::at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) *
                          4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

namespace {

// libpng hands over encoded data piece by piece; the io pointer is the string that writePng()
// registers.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

// The bytes go to memory, so there is nothing to flush. Passing null instead would bring in
// libpng's default flush, which expects a FILE.
void flushNothing(png_structp) {}

}  // namespace

std::optional<std::string> PixelImage::writePng(const std::string& path) const {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return "cannot write " + path + ": the image is empty";
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // A null info covers both failures, as it is also null when the write struct could not be
    // made.
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return "cannot write " + path + ": out of memory";
    }
    std::string bytes;
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(
            rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4);
    }
    // libpng reports its faults by jumping back here; nothing with a destructor lives in between.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return "cannot write " + path + ": the PNG encoder failed";
    }
    png_set_write_fn(png, &bytes, appendBytes, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The file is touched only after the whole picture has been encoded, so an encoder failure
    // leaves an existing file as it was.
    return FileSystem::writeAtomically(path, bytes);
}

}  // namespace engine
