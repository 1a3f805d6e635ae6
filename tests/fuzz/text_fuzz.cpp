// The text entry field with arbitrary masks, initial texts and key sequences. Each edit
// is started by the left button held on the box and ends with Enter (the keys run out
// into Enter). After every edit the text is no longer than its mask, ends inside its
// field, matches a plain model of the editing rules, and is what the box shows in light
// grey; the mask and mode are untouched and the pointer's show count is back.
// Longer run (from the project's root, after ./dev/test or a build of preset asan):
//   build-asan/tests/fuzz/text_fuzz -max_total_time=3600 -jobs=2 \
//       build-asan/tests/fuzz/corpus_text tests/fuzz/corpus/text
#include "dialog_screen.h"
#include "fault.h"
#include "gui_v2.h"

#include "graphics.h"
#include "headless.h"
#include "keyboard.h"
#include "mouse_v2.h"
#include "screen.h"
#include "support/step_mouse.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

using fuzz::fault;
using fuzz::require;

bool accepts(char mask, char c) {
    const int k = static_cast<signed char>(c);
    switch (mask) {
    case 'X':
        return (k >= 33 && k <= 122) || c == ' ';
    case 'A':
        return (k >= 'a' && k <= 'z') || (k >= 'A' && k <= 'Z') || c == ' ';
    case '9':
        return k >= '0' && k <= '9';
    case '.':
        return c == '.';
    case '-':
        return (k >= '0' && k <= '9') || c == '+' || c == '-';
    default:
        return false;
    }
}

// The editing rules on a plain string: keys in order, up to and without Enter.
std::string model(std::string txt, const std::string& mask, const std::string& keys) {
    const std::size_t places = mask.size();
    std::size_t pos = 0;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const char c = keys[k];
        if (c == '\r') break;
        if (c == '\0') {
            const int code =
                k + 1 < keys.size() ? static_cast<unsigned char>(keys[++k]) : KEY_ENTER;
            if (code == SCAN_LEFT && pos > 0)
                --pos;
            else if (code == SCAN_RIGHT && pos < txt.size())
                ++pos;
            else if (code == SCAN_DELETE && pos < txt.size()) {
                txt[pos] = ' ';
                if (pos > 0) --pos;
            }
            continue;
        }
        if (pos >= places || !accepts(mask[pos], c)) continue;
        if (pos == txt.size())
            txt += c;
        else
            txt[pos] = c;
        if (pos + 1 != places) ++pos;
    }
    return txt;
}

// Mask places: mostly the five that take keys, sometimes anything.
std::string mask(FuzzedDataProvider& d) {
    static const char PLACES[] = "XA9.-";
    const int n = d.ConsumeIntegralInRange<int>(0, 70);
    std::string m;
    for (int i = 0; i < n; ++i) {
        if (d.ConsumeIntegralInRange<int>(0, 9) == 0) {
            const char c = d.ConsumeIntegral<char>();
            if (c != '\0') m += c;
        } else {
            m += PLACES[d.ConsumeIntegralInRange<int>(0, 4)];
        }
    }
    return m;
}

// Keys: the three extended keys, characters a mask takes, and any byte but Enter.
std::string random_keys(FuzzedDataProvider& d) {
    static const char SCAN_CODES[] = {SCAN_LEFT, SCAN_RIGHT, SCAN_DELETE};
    const int n = d.ConsumeIntegralInRange<int>(0, 120);
    std::string t;
    for (int i = 0; i < n; ++i) {
        switch (d.ConsumeIntegralInRange<int>(0, 7)) {
        case 0:
        case 1:
            t += '\0';
            t += d.ConsumeIntegralInRange<int>(0, 9) == 0
                     ? d.ConsumeIntegral<char>()
                     : SCAN_CODES[d.ConsumeIntegralInRange<int>(0, 2)];
            break;
        case 2:
            t += static_cast<char>('0' + d.ConsumeIntegralInRange<int>(0, 9));
            break;
        case 3:
            t += static_cast<char>('a' + d.ConsumeIntegralInRange<int>(0, 25));
            break;
        case 4:
            t += " .+-~!"[d.ConsumeIntegralInRange<int>(0, 5)];
            break;
        default: {
            const char c = d.ConsumeIntegral<char>();
            if (c != '\r' && c != '\0') t += c;
        }
        }
    }
    return t;
}

std::string shown(const text& t) {
    std::string s(t.txt);
    if (t.password == 1) s.assign(s.size(), '*');
    return s;
}

bool printable(const std::string& s) {
    for (char c : s)
        if (c < 32 || c > 126) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider d(data, size);
    fuzz::open_dialog_screen();
    // Nothing may make the field wait for ever: past the limit the run is a fault.
    headless::set_status_read_limit(100000, [] { fault("the field kept polling"); });

    const std::string format_text = mask(d);
    std::string initial = d.ConsumeRandomLengthString(80);
    initial = initial.substr(0, initial.find('\0'));
    const int passw =
        d.ConsumeIntegralInRange<int>(0, 3) == 0 ? 1 : d.ConsumeIntegralInRange<int>(-2, 2);
    // A heap block of exactly one field, so a write past it is caught.
    // Widgets have no destructor, and nothing they hold is freed when they go.
    void* block = std::malloc(sizeof(text));
    text* t = new (block) text();
    const std::size_t places = format_text.size() > 64 ? 64 : format_text.size();
    const int x =
        d.ConsumeIntegralInRange<int>(0, SCREEN_WIDTH - 11 - 8 * static_cast<int>(places));
    const int y = d.ConsumeIntegralInRange<int>(0, SCREEN_HEIGHT - 18);
    t->init(x, y, format_text.c_str(), initial.c_str(), passw, 1);
    require(std::strlen(t->format) == places && format_text.compare(0, places, t->format) == 0,
            "init: mask not kept to 64 places");
    require(std::strlen(t->txt) <= places, "init: text longer than its mask");
    const std::string format_before(t->format);
    t->tracer();
    const int shown_before = headless::driver_show_count();

    while (d.remaining_bytes() > 0) {
        const std::string keys = random_keys(d);
        headless::push_keys(keys + "\r");
        const std::string expected = model(t->txt, t->format, keys);
        // A press inside the box (edges included), then the button let go.
        const int px = x + d.ConsumeIntegralInRange<int>(0, t->x2 - t->x1);
        const int py = y + d.ConsumeIntegralInRange<int>(0, 17);
        hold_mouse(px, py, 1);
        require(t->clicgauche() == 1, "a press on the box did not start an edit");
        hold_mouse(px, py, 0);
        require(t->clicgauche() == 0, "an edit started with no button held");

        require(std::memchr(t->txt, '\0', sizeof t->txt) != nullptr,
                "the text has no end byte in its field");
        require(std::strlen(t->txt) <= places, "the text grew longer than its mask");
        require(format_before == t->format && t->password == passw, "the mask or the mode changed");
        require(expected == t->txt, "the text is not what the keys make");
        require(headless::driver_show_count() == shown_before, "the pointer's show count changed");
        // What the box shows now, light grey on white, cursor mark gone. Bytes outside
        // the printable range may share a glyph, so only printable texts are read back.
        if (printable(shown(*t))) {
            std::string wanted = shown(*t);
            wanted.resize(places, ' ');
            require(screen::text_at(x + 5, y + 5, static_cast<int>(places), LIGHTGRAY) == wanted,
                    "the box does not show the text");
            require(screen::text_at(x + 5, y + 5, static_cast<int>(places), BLACK) ==
                        std::string(places, ' '),
                    "black marks left in the box");
        }
        t->tracer();
    }
    std::free(block);
    headless::reset();
    return 0;
}
