/*
 * Provides helpers shared by the object tests: one landscape for the whole run, a count of a
 * handler's mediator subscriptions, and a store that keeps model geometry reachable.
 */
#include "objects_fixture.hpp"

#include "core/mediator.hpp"

#include <algorithm>
#include <vector>

landscape& objects_test::land() {
    static landscape* the_land = new landscape(50, 50, 1.0, 100.0, 100.0);
    return *the_land;
}

int objects_test::subscriptions(ev::handler const* h, int kind) {
    auto const& lists = the_game.mediator.subscribers;
    auto found = lists.find(kind);
    // Returns 0 when kind has no list.
    if (found == lists.end())
        return 0;
    return static_cast<int>(std::count(found->second.begin(), found->second.end(), h));
}

void keep_geometry(::geom* g) {
    // Never destroyed, so the pointers are still reachable when the checker runs.
    static auto* kept = new std::vector<::geom*>;
    kept->push_back(g);
}
