#include "core/game_record.hpp"

#include "core/globals.hpp"
#include "core/settings.hpp"

// One translation unit, so the game record is built before the settings
// record and destroyed after it.
_game the_game;
settings the_settings;

timer* the_timer = nullptr;
hud* the_hud = nullptr;
kbd* the_kbd = nullptr;
xbox360pad::pad* the_pad = nullptr;
