/*
 * Reads the framebuffer back as single palette indices, as text recognised from its pixels, and as
 * a PNG of the whole screen. Everything looks straight at fb::pixels, one byte per pixel in rows
 * of SCREEN_WIDTH, so an answer holds only for the moment of the call. Text goes from text_at,
 * which steps through cells 8 pixels apart, to read_cell, which matches each against the font. For
 * the PNG, save_png owns the file and write_png owns libpng's structures.
 */
#include "screen.h"

#include "font.h"
#include "framebuffer.h"
#include "palette.h"

#ifdef ALIGNIX_WITH_PNG
#include <png.h>
#endif

#include <cstdint>
#include <cstdio>

namespace screen {

const unsigned char* pixels() { return fb::pixels; }

int pixel(int x, int y) {
    if (!fb::on_screen(x, y)) return -1;
    return fb::pixels[y * SCREEN_WIDTH + x];
}

namespace {

#ifdef ALIGNIX_WITH_PNG
// libpng reports errors by longjmp, so nothing in here may need a destructor.
bool write_png(std::FILE* file) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // An error in any libpng call below returns here a second time with a nonzero value, so this
    // must stand before them. Neither pointer is changed in between, which keeps both valid for
    // the cleanup.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, SCREEN_WIDTH, SCREEN_HEIGHT, 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[16];
    for (int i = 0; i < 16; ++i)
        colours[i] = {PALETTE[i].r, PALETTE[i].g, PALETTE[i].b};
    png_set_PLTE(png, info, colours, 16);
    png_write_info(png, info);
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        // Indices above 15 would make an unreadable file; drawing never stores them.
        png_byte row[SCREEN_WIDTH];
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            row[x] = fb::pixels[y * SCREEN_WIDTH + x] & 15;
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
#endif

// Which glyph to answer when several look the same: printable ASCII first, then the
// upper half, then the symbols of the control codes.
struct GlyphOrder {
    unsigned char codes[256];
    GlyphOrder() {
        int n = 0;
        for (int c = 0x20; c < 0x7F; ++c)
            codes[n++] = static_cast<unsigned char>(c);
        for (int c = 0x80; c < 0x100; ++c)
            codes[n++] = static_cast<unsigned char>(c);
        for (int c = 0x00; c < 0x20; ++c)
            codes[n++] = static_cast<unsigned char>(c);
        // 95 printable codes, 128 of the upper half, 32 control codes and this one fill all 256
        // places.
        codes[n++] = 0x7F;
    }
};

// Turns the pixels equal to `colour` into one bit each and looks for the glyph with exactly that
// pattern. Pixels off the screen count as unset, and the 64-bit coordinates keep a far-off cell
// from overflowing.
char read_cell(std::int64_t left, std::int64_t top, int colour) {
    unsigned char rows[font::GLYPH_SIZE] = {};
    bool any = false;
    for (int r = 0; r < font::GLYPH_SIZE; ++r) {
        for (int c = 0; c < font::GLYPH_SIZE; ++c) {
            std::int64_t x = left + c, y = top + r;
            bool inside = x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT;
            if (inside && fb::pixels[y * SCREEN_WIDTH + x] == colour) {
                // The leftmost column is the top bit: c = 0 sets 0x80, c = 7 sets 0x01.
                rows[r] = static_cast<unsigned char>(rows[r] | 0x80 >> c);
                any = true;
            }
        }
    }
    if (!any) return ' ';
    static const GlyphOrder order;
    for (unsigned char code : order.codes) {
        bool same = true;
        for (int r = 0; r < font::GLYPH_SIZE && same; ++r)
            same = font::glyphs[code][r] == rows[r];
        if (same) return static_cast<char>(code);
    }
    return '?';
}

} // namespace

bool save_png(const char* path) {
#ifndef ALIGNIX_WITH_PNG
    (void)path;
    return false; // and leaves any file at `path` as it was
#else
    if (path == nullptr) return false;
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return false;
    bool ok = write_png(file);
    // Closing flushes what stdio still buffers, so a full disk may show up only here.
    if (std::fclose(file) != 0) ok = false;
    if (!ok) std::remove(path);
    return ok;
#endif
}

std::string text_at(int x, int y, int count, int colour) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text +=
            read_cell(static_cast<std::int64_t>(x) + 8 * static_cast<std::int64_t>(i), y, colour);
    return text;
}

} // namespace screen
