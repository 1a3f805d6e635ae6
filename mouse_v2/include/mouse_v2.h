#pragma once
// Mouse services: every call goes to the driver through the one register pack `reg`,
// and the routines that read the driver keep the last sample in the globals below.
#include "mousedrv.h"

extern REGPACK reg;
extern int position_x;
extern int position_y;
extern int bouton;
extern int CACHE_MOUSE;

void InitMouse();
void FenetreMouseX(int xmin, int xmax);
void FenetreMouseY(int ymin, int ymax);
void FenetreMouseXY(int xmin, int ymin, int xmax, int ymax);
void BlackFenetreMouseXY(int xmin, int ymin, int xmax, int ymax);
void VitesseMouse(int vx, int vy);
void InitVitesseMouse();
void AfficheMouse();
void CacheMouse();
void AfficheMouseAll();
void CacheMouseAll();
int MouseX();
int MouseY();
int MouseBouton();
void EtatMouse();
void PositionMouse(int x, int y);
int BoutonGauche();
int BoutonDroite();
int DoubleBouton();
int BoutonGaucheXY(int x1, int y1, int x2, int y2);
int BoutonDroiteXY(int x1, int y1, int x2, int y2);
int BoutonXY(int x1, int y1, int x2, int y2);
int CurseurXY(int x1, int y1, int x2, int y2);
