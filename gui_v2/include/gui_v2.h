#pragma once
// The whole widget toolkit.
#include "aide.h"
#include "button.h"
#include "checkbox.h"
#include "combolist.h"
#include "fenetre.h"
#include "objet.h"
#include "radio.h"
#include "text.h"
