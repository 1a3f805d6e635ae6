#pragma once
// The controls that snapping (Ctrl with a direction key, a gamepad's d-pad) jumps to, named by the
// toolkit as it draws them. A control is a target while its outline is still shown as it
// was drawn, so a control covered by a window or an open list is none until the screen
// under it comes back. While a window is shown, only the controls drawn after it are
// targets: its own, and those of what opens from it.
namespace snap {

// A control just drawn, edges included; drawn again (pressed, raised), named again.
void control(int x1, int y1, int x2, int y2);
// A window just drawn, its frame before its controls. It is shown while its top, left
// and right edges are (a list of the window may hang over its bottom edge).
void window(int x1, int y1, int x2, int y2);

} // namespace snap
