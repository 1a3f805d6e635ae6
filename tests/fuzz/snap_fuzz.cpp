// Snapping's targets: controls and windows named anywhere, on or off the screen, with
// pixels drawn over them in between. The live controls are named ones wholly on the
// screen, oldest first, no more than the limit; a jump from anywhere lands inside one of
// them.
// Longer run (from the project's root, after ./dev/test or a build of preset asan):
//   build-asan/tests/fuzz/snap_fuzz -max_total_time=3600 \
//       build-asan/tests/fuzz/corpus_snap tests/fuzz/corpus/snap
#include "fault.h"
#include "graphics.h"
#include "pointer_drive.h"
#include "snap_targets.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace {

using fuzz::require;
using snap::Rect;

unsigned char pixels[SCREEN_WIDTH * SCREEN_HEIGHT];

// Mostly on the screen, now and then past its edges or the wrong way round.
Rect rect(FuzzedDataProvider& d) {
    const int x1 = d.ConsumeIntegralInRange<int>(-20, SCREEN_WIDTH + 20);
    const int y1 = d.ConsumeIntegralInRange<int>(-20, SCREEN_HEIGHT + 20);
    return Rect{x1, y1, x1 + d.ConsumeIntegralInRange<int>(-5, 200),
                y1 + d.ConsumeIntegralInRange<int>(-5, 150)};
}

bool same(const Rect& a, const Rect& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider d(data, size);
    snap::Targets targets;
    std::fill(std::begin(pixels), std::end(pixels), 0);
    std::vector<Rect> named; // controls on the screen, in the order named
    while (d.remaining_bytes() > 0) {
        const Rect r = rect(d);
        const bool on = r.x1 >= 0 && r.y1 >= 0 && r.x1 <= r.x2 && r.y1 <= r.y2 &&
                        r.x2 < SCREEN_WIDTH && r.y2 < SCREEN_HEIGHT;
        switch (d.ConsumeIntegralInRange<int>(0, 5)) {
        case 0:
        case 1:
            targets.control(r, pixels);
            if (on) named.push_back(r);
            break;
        case 2:
            targets.window(r, pixels);
            break;
        case 3: { // something drawn over part of the screen
            if (!on) break;
            const auto colour = d.ConsumeIntegral<unsigned char>();
            for (int y = r.y1; y <= r.y2; ++y)
                for (int x = r.x1; x <= r.x2; ++x)
                    pixels[y * SCREEN_WIDTH + x] = colour;
            break;
        }
        case 4:
            if (d.ConsumeIntegralInRange<int>(0, 7) == 0) {
                targets.clear();
                named.clear();
            }
            break;
        default: {
            const std::vector<Rect> live = targets.live(pixels);
            require(live.size() <= snap::Targets::MAX_CONTROLS, "more live controls than kept");
            // In the order they were last named in, each named.
            long previous = -1;
            for (const Rect& l : live) {
                long last = -1;
                for (std::size_t k = 0; k < named.size(); ++k)
                    if (same(named[k], l)) last = static_cast<long>(k);
                require(last >= 0, "a live control never named");
                require(last > previous, "live controls out of the order they were named in");
                previous = last;
            }
            const int x = d.ConsumeIntegralInRange<int>(0, SCREEN_WIDTH - 1);
            const int y = d.ConsumeIntegralInRange<int>(0, SCREEN_HEIGHT - 1);
            const auto way =
                static_cast<pointer_drive::Direction>(d.ConsumeIntegralInRange<int>(0, 3));
            int to_x = -1, to_y = -1;
            const bool found = pointer_drive::next_target(live, x, y, way, to_x, to_y);
            require(found == !live.empty(), "a jump with targets found none, or the reverse");
            if (!found) break;
            bool inside = false;
            for (const Rect& l : live)
                inside = inside || (to_x >= l.x1 && to_x <= l.x2 && to_y >= l.y1 && to_y <= l.y2);
            require(inside, "a jump landed outside every target");
        }
        }
    }
    return 0;
}
