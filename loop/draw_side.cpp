#include "loop/draw_side.hpp"

#include "core/animated_entity.hpp"
#include "core/game_record.hpp"
#include "core/gfx.hpp"
#include "core/settings.hpp"
#include "core/world.hpp"
#include "loop/playback_modes.hpp"
#include "loop/turn_lock.hpp"

#include <mutex>

namespace {

// main's start world or the simulation thread's copy of it: it owns nothing
// and the start world is not even on the heap.
world* first_world = nullptr;

void take_handed_over() {
    while (!the_game.worlds.empty())
        the_game.window.push_back(the_game.worlds.pop());
}

// Animated entities without a successor in later keep their own pose;
// those only in later are not drawn yet.
void interpolate_poses(world& earlier, world const& later, double f) {
    for (auto const& entry : earlier.all)
        entry.second->draw_state = entry.second->state;
    for (auto const& entry : earlier.animated) {
        auto const successor = later.animated.find(entry.first);
        if (successor != later.animated.end())
            entry.second->draw_state = anim_state::interpolate(entry.second->state, successor->second->state, f);
    }
}

void draw_interpolated(usec t) {
    std::deque<world*>& window = the_game.window;
    usec const r = t - the_game.period_us;
    if (r <= 0) {
        draw_snapshot(0);
        return;
    }
    if (r >= window.back()->time || window.size() == 1) {
        // The simulation is late: hold the newest world until another comes.
        drop_snapshots(static_cast<unsigned>(window.size() - 1));
        draw_snapshot(0);
        return;
    }
    unsigned j = 0;
    while (window[j]->time < r)
        ++j;
    if (j >= 2)
        drop_snapshots(j - 1);
    // By the period, not the two times' difference: worlds lie one period apart.
    double const f = static_cast<double>(r - window[0]->time) / static_cast<double>(the_game.period_us);
    interpolate_poses(*window[0], *window[1], f);
    gfx::draw_world(window[0]);
}

} // namespace

void draw_snapshot(unsigned i) {
    world* const w = the_game.window[i];
    for (auto const& entry : w->all)
        entry.second->draw_state = entry.second->state;
    gfx::draw_world(w);
}

void drop_snapshots(unsigned n) {
    for (unsigned k = 0; k < n; ++k) {
        world* const w = the_game.window.front();
        the_game.window.pop_front();
        if (w != first_world)
            world::reclaim(w);
    }
}

void draw_frame(usec t, bool wait) {
    if (wait) {
        // Waits outside the exclusion: the simulation thread pushes outside it too.
        world* const w = the_game.worlds.pop();
        std::lock_guard<turn_lock> exclusion(the_loop_exclusion);
        first_world = w;
        the_game.window.push_back(w);
        draw_snapshot(0);
        return;
    }
    std::lock_guard<turn_lock> exclusion(the_loop_exclusion);
    take_handed_over();
    if (!threaded_mode(the_settings.playbackmode)) {
        draw_snapshot(0);
        drop_snapshots(1);
        return;
    }
    draw_interpolated(t);
}
