#pragma once
// Control of the headless backend: scripted mouse and keys, no window. Only programs
// linked with `platform_headless` (tests and tools) have it.
#include <functional>
#include <string>

namespace headless {

struct MouseSample {
    int x = 0;
    int y = 0;
    int buttons = 0; // driver bits: 1 left, 2 right, 4 middle
};

// Called at every status read of the driver (function 3) with the number of status
// reads made so far; what it returns is what that read sees. It may look at the screen.
using MouseSource = std::function<MouseSample(long read_index)>;
void set_mouse_source(MouseSource source);

// Keys waiting for getch(); `key_source` is asked when the queue is empty and may
// return -1 for "no key yet".
void push_keys(const std::string& bytes);
void set_key_source(std::function<int()> source);

// Where the driver thinks the pointer is, and whether it shows it (driver count 0).
MouseSample driver_pointer();
bool pointer_shown();
int driver_show_count();
long status_reads();
long delays_ms(); // total asked of delay(), which headless does not sleep

// Called when status reads pass the limit, instead of spinning forever (default: abort
// with a message). Tests of whole games set a limit.
void set_status_read_limit(long limit, std::function<void()> on_limit);

// Back to a fresh state: no script, blank screen, graphics closed, driver reset.
void reset();

} // namespace headless
