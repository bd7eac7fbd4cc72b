#pragma once
#include "core/event.hpp"
#include "core/queue.hpp"

#include <list>

// The keyboard source. This build reads no keyboard: its poll adds nothing.
class kbd {
public:
    // Built and destroyed, never used.
    Queue<ev::event*> queue;

    kbd() = default;
    kbd(kbd const&) = delete;
    kbd& operator=(kbd const&) = delete;

    // Does nothing; nothing calls it.
    virtual void idle();
    virtual void poll(std::list<ev::event>& out);
    virtual ~kbd() = default;
};
