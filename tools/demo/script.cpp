/*
 * Turns two environment variables into scripted input for the headless screen. The pointer steps
 * are parsed in full before anything is installed, so a bad script leaves the mouse source, the
 * keys and the read limit as they were. The installed callback outlives this call, so it shares
 * ownership of the steps and of its place in them.
 */
#include "script.h"
#include "headless.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace demo {

namespace {

struct Step {
    headless::MouseSample sample;
    long reads = 1;
};

// No game-like loop of the demo needs more reads than this to end.
constexpr long READ_LIMIT = 100000;

bool parse(const char* text, std::vector<Step>& steps) {
    const char* p = text;
    while (*p != '\0') {
        Step s;
        int used = 0;
        // %n stores the characters consumed and is not counted in the result, so a full match
        // gives 3.
        int fields =
            std::sscanf(p, "%d,%d,%d%n", &s.sample.x, &s.sample.y, &s.sample.buttons, &used);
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
    return !steps.empty();
}

} // namespace

bool script_from_environment() {
    const char* mouse = std::getenv("ALIGNIX_DEMO_MOUSE");
    if (mouse != nullptr) {
        auto steps = std::make_shared<std::vector<Step>>();
        if (!parse(mouse, *steps)) {
            std::fprintf(stderr, "ALIGNIX_DEMO_MOUSE: expected x,y,buttons[,reads] ... in \"%s\"\n",
                         mouse);
            return false;
        }
        auto at = std::make_shared<std::size_t>(0);
        auto left = std::make_shared<long>((*steps)[0].reads);
        headless::set_mouse_source([steps, at, left](long) {
            // With "5,5,1,2 9,9,0", reads one and two give the first step and every later one the
            // second: `left` stays at 0 there.
            if (*left == 0 && *at + 1 < steps->size()) *left = (*steps)[++*at].reads;
            if (*left > 0) --*left;
            return (*steps)[*at].sample;
        });
    }
    if (const char* keys = std::getenv("ALIGNIX_DEMO_KEYS")) headless::push_keys(keys);
    headless::set_status_read_limit(READ_LIMIT, {});
    return true;
}

} // namespace demo
