#pragma once
#include "core/mediator.hpp"
#include "core/queue.hpp"
#include "core/usec.hpp"

#include <deque>

class world;

// The global game record. Only the rate is recorded.
class _game {
public:
    int fps = 50;
    // Never derived from the rate: it stays 20000 when a replay brings another.
    usec period_us = 20000;
    unsigned step = 0;
    Queue<world*> worlds;
    std::deque<world*> window;
    ev::mediator mediator;

    template <class Archive> void serialize(Archive& ar, unsigned int /*version*/) { ar & fps; }
};

extern _game the_game;
