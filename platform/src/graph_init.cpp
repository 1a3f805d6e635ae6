// Graphics start-up and shut-down over the backend. There is no driver file: the one
// mode is 640 x 480 in 16 colours, and the path argument is accepted and ignored.
#include "backend.h"
#include "draw_state.h"
#include "framebuffer.h"
#include "graphics.h"
#include "snap_targets.h"

#include <cstring>
#include <string>

namespace {

int last_result = grOk;
bool is_open = false;
// Why the last start failed, for grapherrormsg; empty when there is nothing to add.
int failure_code = grOk;
std::string failure_cause;
std::string message;

void fail(int code, int* graphdriver, std::string cause) {
    last_result = code;
    failure_code = code;
    failure_cause = std::move(cause);
    if (graphdriver != nullptr) *graphdriver = code;
}

} // namespace

Backend& platform_backend() {
    // Never destroyed: mouse and keyboard calls may come from other static teardown.
    static Backend* backend = platform_create_backend();
    return *backend;
}

bool graphics_open() { return is_open; }

void graph_init_reset() {
    if (is_open) closegraph();
    last_result = grOk;
    failure_code = grOk;
    failure_cause.clear();
}

void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver) {
    (void)pathtodriver;
    int driver = graphdriver != nullptr ? *graphdriver : DETECT;
    if (driver != DETECT && driver != VGA) {
        fail(grInvalidDriver, graphdriver, "driver " + std::to_string(driver));
        return;
    }
    if (driver == VGA && graphmode != nullptr && *graphmode != VGAHI) {
        fail(grInvalidMode, graphdriver, "mode " + std::to_string(*graphmode));
        return;
    }

    graphics_reset_state();
    std::memset(fb::pixels, BLACK, sizeof fb::pixels);
    ++fb::version;
    snap::program_targets().clear();

    if (!is_open) {
        std::string error;
        if (!platform_backend().open(error)) {
            fail(grNotDetected, graphdriver,
                 error.empty() ? "the screen could not be opened" : error);
            return;
        }
        is_open = true;
    }
    last_result = grOk;
    failure_code = grOk;
    failure_cause.clear();
    if (graphdriver != nullptr) *graphdriver = VGA;
    if (graphmode != nullptr) *graphmode = VGAHI;
}

int graphresult() {
    int r = last_result;
    last_result = grOk;
    return r;
}

const char* grapherrormsg(int errorcode) {
    const char* text;
    switch (errorcode) {
    case grOk:
        text = "No error";
        break;
    case grNoInitGraph:
        text = "Graphics not started";
        break;
    case grNotDetected:
        text = "No graphics screen available";
        break;
    case grInvalidDriver:
        text = "Unknown graphics driver";
        break;
    case grNoLoadMem:
        text = "Not enough memory for the graphics";
        break;
    case grInvalidMode:
        text = "Graphics mode not supported";
        break;
    case grError:
        text = "Graphics error";
        break;
    default:
        text = "Unknown graphics error";
        break;
    }
    message = text;
    // The cause belongs to the failure just reported; other codes keep the plain text.
    if (errorcode == failure_code && errorcode != grOk) message += " (" + failure_cause + ")";
    return message.c_str();
}

void closegraph() {
    if (!is_open) return;
    platform_backend().close();
    is_open = false;
}
