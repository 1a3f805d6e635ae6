// alignix-icon OUTDIR: writes OUTDIR/<n>x<n>/apps/alignix.png for every icon size.
// alignix-icon --window-icon FILE: writes the window's icon as C++ source
// (platform/resources/window_icon_pixels.inc, kept in the tree).
// alignix-icon --page OUTDIR: writes the page's icons, OUTDIR/alignix-<n>.png and
// OUTDIR/alignix-maskable-512.png.
// alignix-icon --ico FILE: writes the Windows program's icon (packaging/windows/alignix.ico,
// kept in the tree).
#include "icon.h"
#include "window_icon.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// Stops at the first size that fails, leaving the sizes already written in place. A folder that
// already exists is no error, so OUTDIR can be used again.
int WriteIcons(const Icon& drawing, const char* out_dir) {
    for (int side : ICON_SIZES) {
        const std::string size_name = std::to_string(side) + "x" + std::to_string(side);
        const std::filesystem::path folder = std::filesystem::path(out_dir) / size_name / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const std::string path = (folder / "alignix.png").string();
        // The folder's error is tested first, so no PNG is tried without its folder; the path is
        // built before the test, so the message names the file in both cases.
        if (error || !WritePng(IconAtSize(drawing, side), path)) {
            std::fprintf(stderr, "alignix-icon: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

// Makes all the images, each paired with its file name, before writing the first, so that one loop
// serves both the plain and the maskable icons.
int WritePageIcons(const Icon& drawing, const char* out_dir) {
    std::error_code error;
    std::filesystem::create_directories(out_dir, error);
    const std::filesystem::path folder(out_dir);
    std::vector<std::pair<Icon, std::string>> icons;
    for (int side : PAGE_ICON_SIZES)
        icons.emplace_back(IconAtSize(drawing, side), "alignix-" + std::to_string(side) + ".png");
    icons.emplace_back(MaskableIcon(drawing, MASKABLE_ICON_SIDE),
                       "alignix-maskable-" + std::to_string(MASKABLE_ICON_SIDE) + ".png");
    for (const auto& [image, name] : icons) {
        const std::string path = (folder / name).string();
        // A failure to create the folder is reported here, on the first pass, with the name of the
        // first icon.
        if (error || !WritePng(image, path)) {
            std::fprintf(stderr, "alignix-icon: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // The count is tested before the text, so argv[2] exists whenever a flag is true; at most one
    // of the three can be.
    const bool window_icon = argc == 3 && std::strcmp(argv[1], "--window-icon") == 0;
    const bool page = argc == 3 && std::strcmp(argv[1], "--page") == 0;
    const bool ico = argc == 3 && std::strcmp(argv[1], "--ico") == 0;
    if (argc != 2 && !window_icon && !page && !ico) {
        std::fprintf(stderr, "usage: alignix-icon OUTDIR\n       alignix-icon --window-icon FILE\n"
                             "       alignix-icon --page OUTDIR\n       alignix-icon --ico FILE\n");
        return 2;
    }
    const Icon drawing = DrawIcon();
    // A side of 0 means that nothing was drawn. It is tested before the modes part, since all of
    // them start from this drawing.
    if (drawing.side == 0) {
        std::fprintf(stderr, "alignix-icon: the headless screen did not open\n");
        return 1;
    }
    if (page) return WritePageIcons(drawing, argv[2]);
    if (ico) {
        if (WriteIco(drawing, argv[2])) return 0;
        std::fprintf(stderr, "alignix-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    // The page and ico modes have returned by now, so without window_icon there is a single
    // argument, the OUTDIR.
    if (!window_icon) return WriteIcons(drawing, argv[1]);
    if (!WriteWindowIconSource(IconAtSize(drawing, WINDOW_ICON_SIDE), argv[2])) {
        std::fprintf(stderr, "alignix-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
