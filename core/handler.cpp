/*
 * Keeps a handler's places in the global mediator's lists in step with its kinds.
 */
#include "core/handler.hpp"

#include "core/event.hpp"
#include "core/game_record.hpp"

namespace ev {

handler::handler(std::list<int> const& kinds) : kinds(kinds) { subscribe(this->kinds); }

handler::handler(handler const& other) : kinds(other.kinds) {}

void handler::subscribe(std::list<int> const& list) {
    for (int kind : list)
        the_game.mediator.subscribe(this, kind);
}

void handler::subscribe(handler const& other) { subscribe(other.kinds); }

void handler::unsubscribe_all() {
    for (int kind : kinds)
        the_game.mediator.unsubscribe(this, kind);
}

// Kind all removes every place, including kinds added through subscribe(list) that are not in
// kinds, which unsubscribe_all leaves in place.
handler::~handler() { the_game.mediator.unsubscribe(this, all); }

} // namespace ev
