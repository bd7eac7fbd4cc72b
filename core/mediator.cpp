#include "core/mediator.hpp"

#include "core/event.hpp"
#include "core/handler.hpp"

#include <boost/container/small_vector.hpp>

#include <memory>

namespace ev {

void mediator::subscribe(handler* h, int const& kind) { subscribers[kind].push_back(h); }

void mediator::unsubscribe(handler* h, int const& kind) {
    if (kind == all) {
        for (auto& entry : subscribers)
            entry.second.remove(h);
    } else {
        subscribers[kind].remove(h);
    }
}

void mediator::post(event const* e) { queue.push(e); }

void mediator::dispatch(event const* e) {
    // Deleted also when a handler throws.
    std::unique_ptr<event const> owned(e);
    std::list<handler*>& list = subscribers[e->kind];
    for (auto it = list.begin(); it != list.end(); ++it)
        (*it)->handle(e);
}

unsigned int mediator::dispatch_pending() {
    // A step's batch is a handful of events: held without an allocation.
    boost::container::small_vector<event const*, 16> batch;
    while (!queue.empty())
        batch.push_back(queue.pop());
    for (event const* e : batch)
        dispatch(e);
    return batch.size();
}

} // namespace ev
