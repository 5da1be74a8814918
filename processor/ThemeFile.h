#pragma once

// The theme file lives in the user data folder; its readers and writers need both.
#include "processor/UserDataFolder.h"

// The theme index stored in "tema.txt", 0..2; 0 when the file is missing, not a regular file, empty or not
// a number.
int readThemeIndex();
