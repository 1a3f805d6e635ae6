// The icon writers (alignix-icon --ico, --page and the desktop's sizes) on any drawing
// from one pixel to larger than the largest icon, the game's own among them. Every icon
// is its size; the maskable one is black outside its safe circle at any side; the
// Windows icon's directory, bitmaps and PNG hold exactly the pixels of each size; a PNG
// written to a file reads back as the image, with no temporary file left beside it.
// Longer run (from the project's root, after ./dev/test or a build of preset asan):
//   build-asan/tests/fuzz/icon_fuzz -max_total_time=3600 \
//       build-asan/tests/fuzz/corpus_icon tests/fuzz/corpus/icon
#include "fault.h"
#include "icon.h"

#include <png.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace {

using fuzz::require;

unsigned little_endian(const std::vector<unsigned char>& bytes, std::size_t at, int n) {
    require(at + static_cast<std::size_t>(n) <= bytes.size(), "a field past the file's end");
    unsigned v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = v << 8 | bytes[at + static_cast<std::size_t>(i)];
    return v;
}

// A PNG's pixels as RGBA, or nothing when it does not decode.
std::vector<unsigned char> decoded(const unsigned char* png_bytes, std::size_t size, int& side) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    std::vector<unsigned char> rgba;
    if (png_image_begin_read_from_memory(&png, png_bytes, size) != 0 && png.width == png.height) {
        png.format = PNG_FORMAT_RGBA;
        rgba.resize(PNG_IMAGE_SIZE(png));
        if (png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr) == 0) rgba.clear();
        side = static_cast<int>(png.width);
    }
    png_image_free(&png);
    return rgba;
}

void check_ico(const Icon& drawing) {
    const std::vector<unsigned char> ico = Ico(drawing);
    const unsigned count = little_endian(ico, 4, 2);
    require(little_endian(ico, 0, 2) == 0 && little_endian(ico, 2, 2) == 1 &&
                count == std::size(ICO_SIZES),
            "the icon file's header");
    std::size_t next = 6 + 16 * count;
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t entry = 6 + 16 * i;
        const int side = ICO_SIZES[i];
        require(ico[entry] == side % 256 && ico[entry + 1] == side % 256, "an entry's size");
        const unsigned size = little_endian(ico, entry + 8, 4);
        const unsigned at = little_endian(ico, entry + 12, 4);
        require(at == next && at + size <= ico.size(), "an image outside the file");
        next = at + size;
        const std::vector<unsigned char> rgba = Rgba(IconAtSize(drawing, side));
        if (side == 256) {
            int png_side = 0;
            require(decoded(&ico[at], size, png_side) == rgba && png_side == side,
                    "the PNG does not hold the icon's pixels");
            continue;
        }
        require(little_endian(ico, at, 4) == 40 &&
                    little_endian(ico, at + 4, 4) == unsigned(side) &&
                    little_endian(ico, at + 8, 4) == 2u * side,
                "a bitmap's header");
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const std::size_t p =
                    at + 40 + (static_cast<std::size_t>(side - 1 - y) * side + x) * 4;
                const std::size_t q = (static_cast<std::size_t>(y) * side + x) * 4;
                require(ico.at(p) == rgba[q + 2] && ico.at(p + 1) == rgba[q + 1] &&
                            ico.at(p + 2) == rgba[q] && ico.at(p + 3) == rgba[q + 3],
                        "a bitmap's pixel");
            }
    }
    require(next == ico.size(), "bytes past the last image");
}

void check_written(const Icon& image) {
    const std::string path = "icon_fuzz.png";
    require(WritePng(image, path), "a PNG not written");
    std::FILE* f = std::fopen(path.c_str(), "rb");
    require(f != nullptr, "the PNG written is not there");
    std::vector<unsigned char> bytes;
    for (int c; (c = std::fgetc(f)) != EOF;)
        bytes.push_back(static_cast<unsigned char>(c));
    std::fclose(f);
    int side = 0;
    require(decoded(bytes.data(), bytes.size(), side) == Rgba(image) && side == image.side,
            "the PNG written does not read back as the image");
    for (const auto& entry : std::filesystem::directory_iterator("."))
        require(entry.path().filename().string().rfind(path + ".", 0) != 0,
                "a temporary file left beside the PNG");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Icon game = DrawIcon();
    FuzzedDataProvider d(data, size);
    Icon drawing = game;
    if (d.ConsumeBool()) {
        drawing.side =
            d.ConsumeIntegralInRange<int>(1, d.ConsumeIntegralInRange<int>(0, 7) == 0 ? 600 : 80);
        drawing.pixels.assign(static_cast<std::size_t>(drawing.side) * drawing.side, 0);
    }
    for (unsigned char& p : drawing.pixels) {
        if (d.remaining_bytes() == 0) break;
        p = d.ConsumeIntegralInRange<unsigned char>(0, 15);
    }

    // Mostly small, so that a run tries many; now and then past the page's largest.
    const int side =
        d.ConsumeIntegralInRange<int>(0, d.ConsumeIntegralInRange<int>(0, 7) == 0 ? 1024 : 96);
    const Icon maskable = MaskableIcon(drawing, side);
    require(maskable.side == side &&
                maskable.pixels.size() == static_cast<std::size_t>(side) * side,
            "the maskable icon is not its size");
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const double dx = x + 0.5 - side / 2.0, dy = y + 0.5 - side / 2.0;
            if (dx * dx + dy * dy > 0.16 * side * side)
                require(maskable.pixel(x, y) == 0, "the maskable icon drawn outside its circle");
        }
    const int s = ICON_SIZES[d.ConsumeIntegralInRange<std::size_t>(0, std::size(ICON_SIZES) - 1)];
    const Icon icon = IconAtSize(drawing, s);
    require(icon.side == s && icon.pixels.size() == static_cast<std::size_t>(s) * s,
            "an icon not its size");
    if (d.ConsumeIntegralInRange<int>(0, 7) == 0) check_ico(drawing);
    if (d.ConsumeIntegralInRange<int>(0, 15) == 0)
        check_written(maskable.side > 0 ? maskable : game);
    return 0;
}
