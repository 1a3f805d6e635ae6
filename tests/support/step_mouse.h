#pragma once
// The pointer as a list of steps, one step per state, each held for a number of status
// reads:
//     script_mouse({{100, 40, 1, 2}, {100, 40, 0, 1}});  // left held for two reads, then up
// After the last step its state is held; `after_last`, when given, is called once at the
// first read past the end (to fail the test, push keys or script more; a new script takes
// over from the read after). An empty list holds the pointer where the driver put it.
#include "headless.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct MouseStep {
    int x = 0;
    int y = 0;
    int buttons = 0; // 1 left, 2 right, 4 middle
    long reads = 1;  // status reads that see this step
};

inline void script_mouse(std::vector<MouseStep> steps, std::function<void()> after_last = {}) {
    struct Run {
        std::vector<MouseStep> steps;
        std::function<void()> after_last;
        std::size_t step = 0;
        long reads_in_step = 0;
        bool ended = false;
    };
    auto run = std::make_shared<Run>();
    run->steps = std::move(steps);
    run->after_last = std::move(after_last);
    headless::set_mouse_source([run](long) {
        while (run->step < run->steps.size() && run->reads_in_step >= run->steps[run->step].reads) {
            ++run->step;
            run->reads_in_step = 0;
        }
        if (run->step < run->steps.size()) {
            ++run->reads_in_step;
            const MouseStep& s = run->steps[run->step];
            return headless::MouseSample{s.x, s.y, s.buttons};
        }
        if (!run->ended) {
            run->ended = true;
            if (run->after_last) run->after_last();
        }
        if (run->steps.empty()) {
            headless::MouseSample p = headless::driver_pointer();
            return headless::MouseSample{p.x, p.y, 0};
        }
        const MouseStep& last = run->steps.back();
        return headless::MouseSample{last.x, last.y, last.buttons};
    });
}

// The pointer held at (x, y) with `buttons`, for every read from now on.
inline void hold_mouse(int x, int y, int buttons) { script_mouse({{x, y, buttons, 1}}); }

// A click at (x, y): `buttons` held for `held` status reads, then released there.
inline std::vector<MouseStep> click_at(int x, int y, int buttons = 1, long held = 1) {
    return {{x, y, buttons, held}, {x, y, 0, 1}};
}
