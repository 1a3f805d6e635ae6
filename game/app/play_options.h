#pragma once
// The player's choices beyond the game as first made, all off unless set: the marks on
// the board, and two players at one machine instead of the computer.

// Read when a mark would be drawn: a change shows from the next move.
bool MarksOn();
// Read when a game starts: a change plays from the next game.
bool TwoPlayersOn();
