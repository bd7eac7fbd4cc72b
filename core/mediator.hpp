#pragma once
#include "core/queue.hpp"

#include <list>
#include <map>

namespace ev {

class event;
class handler;

// Delivers posted events, oldest first, to the handlers subscribed to their
// kind, in subscription order, and deletes them. Only the queue locks; the
// system's exclusion keeps deliveries and subscription changes apart.
class mediator {
public:
    std::map<int, std::list<handler*>> subscribers;
    Queue<event const*> queue;

    mediator() = default;
    mediator(mediator const&) = delete;
    mediator& operator=(mediator const&) = delete;

    // Appends h to the kind's list; a second subscription is a second place.
    virtual void subscribe(handler* h, int const& kind);
    // Removes every place of h from the kind's list, or from all lists for
    // kind 0 ("all").
    virtual void unsubscribe(handler* h, int const& kind);
    // Takes ownership of e; it is delivered by a later dispatch_pending.
    virtual void post(event const* e);
    // Delivers e at once, bypassing the queue, then deletes it.
    virtual void dispatch(event const* e);
    // Delivers the events posted before it found the queue empty; events
    // posted meanwhile wait for the next call. Returns how many it delivered.
    virtual unsigned int dispatch_pending();
    // Events still queued are neither delivered nor deleted.
    virtual ~mediator() = default;
};

} // namespace ev
