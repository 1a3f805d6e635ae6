#pragma once
// The help bubbles of the six menu buttons, opened by a right click at the pointer.
#include <cstddef>

void AideQuitter();
void AideClas();
void AideMoyen();
void AideExpert();
void AidePoint();
void AidePerso();

// The bubble of the preset in row i of PRESETS; AideClas, AideMoyen and AideExpert are
// those of the first three.
void PresetHelp(std::size_t i);
