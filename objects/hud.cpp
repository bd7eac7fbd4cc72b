/*
 * Loads the crosshair texture when the display is built.
 */
#include "objects/hud.hpp"

hud::hud() : crosshair("data/crosshair.png", 1) {}
