// The whole game (alignix_main, headless) under arbitrary mouse states: presses, holds
// and releases of either or both buttons on the menu, the board, the dialog's widgets,
// the windows' buttons or anywhere, and now and then the heap refusing screen-save
// buffers. A status read limit (or the end of the input) hands the mouse to a scripted
// "Quitter". Every read is checked by the watcher (pointer, modal screens, heap,
// board); at the end main has returned 0 with nothing left allocated.
// Longer run (from the project's root, after ./dev/test or a build of preset asan):
//   build-asan/tests/fuzz/game_fuzz -max_total_time=3600 -jobs=2 \
//       build-asan/tests/fuzz/corpus_game tests/fuzz/corpus/game
#include "alignix_main.h"
#include "fault.h"

#include "headless.h"
#include "support/closer.h"
#include "support/watcher.h"
#include "test_hooks.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Status reads the input drives before the scripted "Quitter" takes over.
constexpr long READS_BEFORE_QUIT = 20000;

using fuzz::fault;

struct Gesture {
    headless::MouseSample s;
    int reads = 1;
};

game_screen::Point point_of(FuzzedDataProvider& d) {
    switch (d.ConsumeIntegralInRange<int>(0, 9)) {
    case 0:
    case 1:
    case 2:
    case 3:
        // The largest board spans (182, 122)-(458, 398).
        return {d.ConsumeIntegralInRange<int>(175, 465), d.ConsumeIntegralInRange<int>(115, 405)};
    case 4: {
        const button& b =
            MenuButton(d.ConsumeIntegralInRange<std::size_t>(0, MENU_BUTTON_COUNT - 1));
        return {d.ConsumeIntegralInRange<int>(b.x1, b.x2),
                d.ConsumeIntegralInRange<int>(b.y1, b.y2)};
    }
    case 5: {
        // The lists' arrow buttons and items, and the radios.
        const int tops[] = {LIST_WIDTH_TOP, LIST_HEIGHT_TOP, LIST_DEPTH_TOP};
        const int top = tops[d.ConsumeIntegralInRange<int>(0, 2)];
        switch (d.ConsumeIntegralInRange<int>(0, 2)) {
        case 0:
            return {game_screen::LIST_ARROW_X, game_screen::list_arrow_y(top)};
        case 1:
            return {game_screen::LIST_ITEM_X,
                    game_screen::list_item_y(top, 1 + d.ConsumeIntegralInRange<int>(0, 6))};
        default:
            return {320 + 25 * d.ConsumeIntegralInRange<int>(0, 2), 272};
        }
    }
    case 6: {
        const game_screen::Point p[] = {game_screen::result_ok(), game_screen::about_ok(),
                                        game_screen::dialog_ok(), game_screen::dialog_cancel()};
        return p[d.ConsumeIntegralInRange<int>(0, 3)];
    }
    default:
        return {d.ConsumeIntegralInRange<int>(-3, SCREEN_WIDTH + 2),
                d.ConsumeIntegralInRange<int>(-3, SCREEN_HEIGHT + 2)};
    }
}

Gesture geste(FuzzedDataProvider& d) {
    Gesture g;
    const game_screen::Point p = point_of(d);
    g.s.x = p.x;
    g.s.y = p.y;
    static const int BUTTONS[] = {0, 1, 1, 1, 2, 2, 3, 4};
    g.s.buttons = BUTTONS[d.ConsumeIntegralInRange<int>(0, 7)];
    g.reads = d.ConsumeIntegralInRange<int>(1, 24);
    if (d.ConsumeIntegralInRange<int>(0, 31) == 0)
        test_hooks::heap_fail_after(d.ConsumeIntegralInRange<int>(0, 3));
    return g;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider d(data, size);
    headless::reset();
    test_hooks::fix_random_seed(d.ConsumeIntegral<std::uint16_t>());
    const long blocks = test_hooks::heap_live_blocks();

    watch::Watcher watcher([](const std::string& what) { fault(what); });
    std::optional<closer::Closer> output;
    Gesture g;
    int left_over = 0;
    headless::set_mouse_source([&](long) {
        headless::MouseSample s;
        if (!output && left_over == 0 && d.remaining_bytes() == 0) output.emplace();
        if (output) {
            s = output->next();
        } else {
            if (left_over == 0) {
                g = geste(d);
                left_over = g.reads;
            }
            --left_over;
            s = g.s;
        }
        watcher.read(s);
        return s;
    });
    headless::set_status_read_limit(READS_BEFORE_QUIT, [&] {
        if (!output) output.emplace();
        headless::set_status_read_limit(READS_BEFORE_QUIT + 200000,
                                        [] { fault("the run did not end after Quitter"); });
    });

    const int r = alignix_main();
    if (r != 0) fault("main returned " + std::to_string(r));
    test_hooks::heap_fail_after(-1);
    if (test_hooks::heap_live_blocks() != blocks) fault("blocks left allocated after Quitter");
    headless::reset();
    return 0;
}
