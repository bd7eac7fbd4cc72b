/*
 * Empty bodies: idle does nothing and poll leaves the list untouched.
 */
#include "loop/kbd.hpp"

void kbd::idle() {}

void kbd::poll(std::list<ev::event>& /*out*/) {}
