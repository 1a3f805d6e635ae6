#pragma once
// Control of the headless backend: scripted mouse and keys, no window. Only programs
// linked with `platform_headless` (tests and tools) have it.
#include <functional>
#include <string>
#include <vector>

namespace headless {

struct MouseSample {
    int x = 0;
    int y = 0;
    int buttons = 0; // driver bits: 1 left, 2 right, 4 middle
};

// Called at every status read of the driver (function 3) with the number of status
// reads made before it (0 for the first); what it returns is what that read sees. It
// may look at the screen and may replace itself. Without a source a read sees the host
// pointer: where the driver last put it or the last post_mouse_event left it.
using MouseSource = std::function<MouseSample(long read_index)>;
void set_mouse_source(MouseSource source);

// A host pointer event, as a window would deliver between two reads: the pointer is at
// (x, y) with `buttons` held. Reads made while no mouse source is set report the host
// pointer, with a button pressed since the previous read reported held once.
void post_mouse_event(int x, int y, int buttons);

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
// Called at the start of every delay() with its length, the screen as the pause shows it.
void set_delay_observer(std::function<void(unsigned milliseconds)> observer);

// Called when status reads pass the limit, instead of spinning forever (default: abort
// with a message; the default limit is 10 000 000 reads). Tests of whole games set a
// limit. Empty key polls (kbhit or getch
// finding nothing) count against the same limit separately, and getch with no key and
// no key source takes this path at once (returning -1 if `on_limit` returns). It is
// called again at every read past the limit until the limit is raised; a negative
// limit means none. Scripts work whether or not the graphics are open.
void set_status_read_limit(long limit, std::function<void()> on_limit);

// The driver's settings as the last calls left them (ranges, motion ratio, exclusion
// area), so tests can see what reached it.
struct DriverState {
    int xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    int mickeys_x = 0, mickeys_y = 0;
    bool area_set = false;
    int area_x1 = 0, area_y1 = 0, area_x2 = 0, area_y2 = 0;
};
DriverState driver_state();

// While `reason` is not empty, initgraph fails as if there were no display, with
// `reason` in its message.
void set_open_failure(const std::string& reason);
bool screen_open();

// The title the program last set (window_title.h).
std::string window_title();
// The events the program announced (announce.h), in order.
std::vector<std::string> announced();

// Back to a fresh state: no script, blank screen, graphics closed, driver reset, heap
// failures off, no settings (settings.h). The random generator keeps its state.
void reset();

} // namespace headless
