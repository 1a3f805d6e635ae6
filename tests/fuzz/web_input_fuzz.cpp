// The page's input records, any kind and any values, between the program's reads, at
// times that only go forward. The pointer stays on the screen with no button but the
// three, the keys the program reads are bytes, typed text gives printable bytes only,
// and after the screen loses the keys (LET_GO) nothing is held once the queue applies.
// Longer run (from the project's root, after ./dev/test or a build of preset asan):
//   build-asan/tests/fuzz/web_input_fuzz -max_total_time=3600 \
//       build-asan/tests/fuzz/corpus_web_input tests/fuzz/corpus/web_input
#include "fault.h"
#include "graphics.h"
#include "web_input.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

namespace {

using fuzz::require;

// Mostly what a page sends, now and then any int.
int value(FuzzedDataProvider& d, int low, int high) {
    return d.ConsumeIntegralInRange<int>(0, 15) == 0 ? d.ConsumeIntegral<int>()
                                                     : d.ConsumeIntegralInRange<int>(low, high);
}

web_input::Record record(FuzzedDataProvider& d) {
    const int kind = value(d, 0, 7);
    switch (kind) {
    case web_input::POINTER:
        return {kind, value(d, -50, SCREEN_WIDTH + 50), value(d, -50, SCREEN_HEIGHT + 50),
                value(d, 0, 7)};
    case web_input::KEY:
        return {kind, value(d, 0, 6), value(d, 0, 2), value(d, 0, 3)};
    case web_input::PAD:
        return {kind, value(d, 0, 127), value(d, -1000, 1000), value(d, -1000, 1000)};
    case web_input::TEXT:
        return {kind, value(d, 0, 0x11000), 0, 0};
    default:
        return {kind, value(d, -1, 255), value(d, -1, 255), value(d, -1, 255)};
    }
}

void check_read(web_input::Input& input, double now) {
    input.drive().update(now);
    const BackendMouse m = input.pointer().read(now);
    require(m.x >= 0 && m.x < SCREEN_WIDTH && m.y >= 0 && m.y < SCREEN_HEIGHT,
            "the pointer is off the screen");
    require((m.buttons & ~7) == 0, "a button that is not one of the three");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider d(data, size);
    static web_input::Input input;
    input.clear();
    double now = 0;
    while (d.remaining_bytes() > 0) {
        const web_input::Record r = record(d);
        if (r[0] == web_input::TEXT) {
            while (input.take_key() >= 0) {
            }
            input.take(r, now);
            for (int k; (k = input.take_key()) >= 0;)
                require(k >= 0x20 && k != 0x7F && k <= 0xFF, "typed text gave a control byte");
        } else {
            input.take(r, now);
        }
        if (r[0] == web_input::LET_GO) {
            input.pointer().settle();
            const BackendMouse m = input.pointer().read(now);
            require(m.buttons == 0, "a button still held after the screen lost the keys");
        }
        switch (d.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            check_read(input, now);
            break;
        case 1:
            for (int k; (k = input.take_key()) >= 0;)
                require(k <= 0xFF, "a key that is not a byte");
            break;
        default:
            break;
        }
        now += d.ConsumeIntegralInRange<int>(0, 200) / 4.0;
    }
    check_read(input, now);
    return 0;
}
