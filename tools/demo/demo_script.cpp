/*
 * Turns environment variables into scripted mouse steps and keys, and limits the status reads. The
 * mouse text is parsed whole before anything is queued, so a malformed one returns false with
 * neither mouse nor keys set.
 */
#include "demo_script.h"
#include "headless.h"
#include "step_mouse.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace demo {

namespace {

// No game-like loop of the demo needs more reads than this to end.
constexpr long READ_LIMIT = 100000;

bool parse(const char* text, std::vector<MouseStep>& steps) {
    const char* p = text;
    while (*p != '\0') {
        MouseStep s;
        int used = 0;
        // %n stores the characters used and is not counted as a field: for "10,20,1,5" used is 7,
        // leaving p on the comma before the optional read count.
        int fields = std::sscanf(p, "%d,%d,%d%n", &s.x, &s.y, &s.buttons, &used);
        if (fields != 3) return false;
        p += used;
        if (*p == ',') {
            char* end = nullptr;
            s.reads = std::strtol(p + 1, &end, 10);
            if (end == p + 1 || s.reads < 1) return false;
            p = end;
        }
        steps.push_back(s);
        if (*p == ' ')
            ++p;
        else if (*p != '\0')
            return false;
    }
    // A variable that is set but empty has no steps and is refused, unlike an unset one.
    return !steps.empty();
}

} // namespace

bool script_from_environment() {
    const char* mouse = std::getenv("ALIGNIX_DEMO_MOUSE");
    if (mouse != nullptr) {
        std::vector<MouseStep> steps;
        if (!parse(mouse, steps)) {
            std::fprintf(stderr, "ALIGNIX_DEMO_MOUSE: expected x,y,buttons[,reads] ... in \"%s\"\n",
                         mouse);
            return false;
        }
        script_mouse(std::move(steps));
    }
    if (const char* keys = std::getenv("ALIGNIX_DEMO_KEYS")) headless::push_keys(keys);
    headless::set_status_read_limit(READ_LIMIT, {});
    return true;
}

} // namespace demo
