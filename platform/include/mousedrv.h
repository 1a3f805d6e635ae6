#pragma once
// The mouse driver, reached the way the old driver was: a register pack and interrupt 33h.

struct REGPACK {
    unsigned short r_ax, r_bx, r_cx, r_dx, r_bp, r_si, r_di, r_ds, r_es, r_flags;
};

constexpr int MOUSE_INTERRUPT = 0x33;

// Loads the driver function from r_ax and its inputs from the pack, runs it, and stores
// the outputs back. Interrupts other than 33h leave the pack alone.
void intr(int intno, REGPACK* preg);
