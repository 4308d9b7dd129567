#pragma once
#include "game/OpcodesDispatch.h"

// Every instruction's handler, whichever subsystem defines it: the tables the program
// gives the game object.
extern const OpcodeTables kOpcodeTables;
