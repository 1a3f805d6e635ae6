#pragma once
// Input for the headless demo, from the environment:
//     ALIGNIX_DEMO_MOUSE="x,y,buttons,reads ..."  pointer steps, each held for `reads`
//                                                 status reads (1 when left out); the
//                                                 last step holds
//     ALIGNIX_DEMO_KEYS="text"                    keys waiting from the start
// A run that never clicks the quit box stops at the headless read limit.

namespace demo {

// Installs the script; false, with a message on standard error, when it does not parse.
bool script_from_environment();

} // namespace demo
