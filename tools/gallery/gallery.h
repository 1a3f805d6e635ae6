#pragma once
// Every widget of gui_v2 in every state on one screen, for a look at the toolkit as a
// whole. Where each piece stands, so that tests can find it.

namespace gallery {

// Top left corners.
constexpr int BUTTON_UP_X = 10, BUTTON_UP_Y = 10;              // "OK", raised
constexpr int BUTTON_DOWN_X = 60, BUTTON_DOWN_Y = 10;          // "Annuler", pushed in
constexpr int RADIO_OFF_X = 20, RADIO_ON_X = 45, RADIO_Y = 50; // centres
constexpr int CHECK_OFF_X = 100, CHECK_ON_X = 125, CHECK_Y = 45;
constexpr int BUBBLE_X = 10, BUBBLE_Y = 75; // 200 x 50
constexpr int LIST_CLOSED_X = 10, LIST_CLOSED_Y = 140;
constexpr int LIST_OPEN_X = 10, LIST_OPEN_Y = 170; // six items "3" to "8"
constexpr int FIELD_X = 10;                        // mask of 12 places
constexpr int FIELD_NORMAL_Y = 290, FIELD_PASSWORD_Y = 330, FIELD_EDITED_Y = 370;

// Windows: left, top, right, bottom.
constexpr int WINDOW[4] = {220, 10, 415, 115};
constexpr int WINDOW1[4] = {425, 10, 635, 115};  // "  OK  "
constexpr int WINDOW2[4] = {220, 125, 460, 235}; // "   OK  " and "Annuler"
constexpr int WINDOWTXT[4] = {220, 245, 460, 335};

// Draws the whole gallery on the open graphics screen, with the mouse services started.
// Uses the headless backend's scripted mouse and keys to show a field mid-edit.
void draw();

} // namespace gallery
