#pragma once
// Mouse services: every call goes to the driver through the one register pack `reg`,
// and the routines that read the driver keep the last sample in the globals below.
#include "mousedrv.h"

extern REGPACK reg;
extern int position_x; // last sampled pointer position, in screen pixels
extern int position_y;
extern int bouton;      // last sampled buttons: 1 left, 2 right, 3 both
extern int CACHE_MOUSE; // show count: 0 or more shown, below 0 hidden (hides nest)

// Resets the driver (pointer hidden, centred, power-on ranges and ratio); CACHE_MOUSE -1.
void InitMouse();
// Keeps the pointer within columns xmin..xmax.
void FenetreMouseX(int xmin, int xmax);
// Keeps the pointer within rows ymin..ymax.
void FenetreMouseY(int ymin, int ymax);
// Keeps the pointer within the rectangle.
void FenetreMouseXY(int xmin, int ymin, int xmax, int ymax);
// Hides the pointer while it is inside the rectangle, until it is next shown.
void BlackFenetreMouseXY(int xmin, int ymin, int xmax, int ymax);
// Sets the motion ratio: mickeys per 8 pixels, horizontally and vertically.
void VitesseMouse(int vx, int vy);
// Puts the driver's power-on ratio back (8 horizontally, 16 vertically).
void InitVitesseMouse();
// Shows the pointer once more: CACHE_MOUSE goes up by one.
void AfficheMouse();
// Hides the pointer once more: CACHE_MOUSE goes down by one.
void CacheMouse();
// Shows the pointer as many times as it takes to be visible.
void AfficheMouseAll();
// Hides the pointer as many times as it takes to be hidden.
void CacheMouseAll();
// Reads the pointer's column into position_x and returns it.
int MouseX();
// Reads the pointer's row into position_y and returns it.
int MouseY();
// Reads the buttons into bouton and returns them.
int MouseBouton();
// Reads the position and the buttons into the globals.
void EtatMouse();
// Moves the pointer to (x, y), and the globals with it.
void PositionMouse(int x, int y);
// 1 when the left button alone is down.
int BoutonGauche();
// 1 when the right button alone is down.
int BoutonDroite();
// 1 when the left and right buttons are down together.
int DoubleBouton();
// 1 when the left button alone is down with the pointer in the rectangle (edges included).
int BoutonGaucheXY(int x1, int y1, int x2, int y2);
// 1 when the right button alone is down with the pointer in the rectangle.
int BoutonDroiteXY(int x1, int y1, int x2, int y2);
// 1 when any button is down with the pointer in the rectangle.
int BoutonXY(int x1, int y1, int x2, int y2);
// 1 when the pointer is in the rectangle; every call reads position and buttons.
int CurseurXY(int x1, int y1, int x2, int y2);
