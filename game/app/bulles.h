#pragma once
// The help bubbles of the six menu buttons, opened by a right click at the pointer.

void AideQuitter();
void AideClas();
void AideMoyen();
void AideExpert();
void AidePoint();
void AidePerso();
