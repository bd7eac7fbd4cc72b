#pragma once
#include <list>

namespace ev {

class event;

// A receiver of events that subscribes itself to the one mediator when built
// and leaves every list when destroyed. A copy keeps the kinds but is not
// subscribed until subscribe(other) hands it the place of the one it replaces.
class handler {
public:
    std::list<int> kinds;

    explicit handler(std::list<int> const& kinds);
    handler(handler const& other);
    handler& operator=(handler const&) = delete;

    virtual void subscribe(std::list<int> const& kinds);
    virtual void subscribe(handler const& other);
    virtual void unsubscribe_all();
    // Reads e; it neither keeps nor deletes it and changes no subscription.
    virtual void handle(event const* e) = 0;
    virtual ~handler();
};

} // namespace ev
