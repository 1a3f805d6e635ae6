#pragma once
// The mouse driver, reached the way the old driver was: a register pack and interrupt 33h.

// The machine's registers as the driver reads and writes them, one 16-bit word each.
struct REGPACK {
    unsigned short r_ax, r_bx, r_cx, r_dx, r_bp, r_si, r_di, r_ds, r_es, r_flags;
};

constexpr int MOUSE_INTERRUPT = 0x33;

// Loads the driver function from r_ax and its inputs from the pack, runs it, and stores
// the outputs back. Interrupts other than 33h leave the pack alone. The functions, by
// their number in r_ax: 0 reset (answers r_ax 0xFFFF, present, and r_bx the buttons),
// 1 show, 2 hide, 3 status (r_bx buttons, r_cx x, r_dx y), 4 move the pointer to
// (r_cx, r_dx), 7 and 8 the column and row ranges r_cx..r_dx, 15 the motion ratio (r_cx,
// r_dx mickeys per 8 pixels), 16 hide inside (r_cx, r_dx)-(r_si, r_di) until the next show.
void intr(int intno, REGPACK* preg);
