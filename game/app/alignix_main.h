#pragma once
// The game's main, compiled a second time under this name so that tests and tools can
// run the whole program in-process on the headless backend.

int alignix_main();
