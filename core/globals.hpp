#pragma once

// The one instance of each service; null until start-up sets it, never destroyed.
class timer;
class hud;
class kbd;
namespace xbox360pad {
class pad;
}

extern timer* the_timer;
extern hud* the_hud;
extern kbd* the_kbd;
extern xbox360pad::pad* the_pad;
