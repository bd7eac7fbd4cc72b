// A long generated recording replayed step by step, as "replayeveryframe"
// does, and every entity of the last world written down to the last bit;
// shorter replays of it catch the steps where shots hit.
// The expected text was taken from a build known to be right; any change to
// the results of the step, the objects or the replay shows as a difference.
//
// The 32-bit build computes the same bits (SSE2 doubles, the interpreter's
// x87 rounding to 53 bits, and the libm values this replay meets), so both
// widths share one file. A machine whose libm takes other sin and cos paths
// (x86-64 glibc without FMA) may differ in the last bit.
#include "assets/frame_anim_geom.hpp"
#include "core/game_record.hpp"
#include "core/globals.hpp"
#include "core/settings.hpp"
#include "core/timer.hpp"
#include "core/world.hpp"
#include "loop/draw_thread.hpp"
#include "loop/kbd.hpp"
#include "loop/recording_archive.hpp"
#include "loop/recording_io.hpp"
#include "loop/start_objects.hpp"
#include "objects/enemy.hpp"
#include "objects/player.hpp"
#include "objects/projectile.hpp"
#include "tests/support/child_process.hpp"
#include "tools/pad_recording.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// The first shot hits all five enemies in step 3, a later one the planet in
// step 51 and another the follower in step 595: the worlds of these steps
// hold the hit copies marked dead. The long replay ends long after they
// and many shots have been dropped.
long const replay_lengths[] = {3, 51, 595, 2000};
long const shot_every = 10;

std::string bits(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%a", v);
    return text;
}

std::string bits(anim_state const& s) {
    return bits(s.pos.x) + " " + bits(s.pos.y) + " " + bits(s.pos.z) + " " + bits(s.rot.x) + " " + bits(s.rot.y) +
           " " + bits(s.rot.z) + " " + bits(s.rot.w);
}

// The fields the step and the handlers change besides the poses and flags.
std::string own_fields(entity const& e) {
    if (auto const* p = dynamic_cast<player const*>(&e))
            return " selected " + std::to_string(p->selected) + " tick " + std::to_string(p->anim_tick);
    if (auto const* n = dynamic_cast<enemy const*>(&e))
        return " alive " + std::to_string(n->alive) + " heading " + bits(n->heading) + " turn " +
               bits(n->turn_timer) + " death " + bits(n->death_timer) + " seed " + std::to_string(n->rng.seed);
    if (auto const* s = dynamic_cast<projectile const*>(&e))
        return " left " + std::to_string(s->frames_left);
    return "";
}

std::string world_text(world const& w) {
    std::ostringstream out;
    out << "maps " << w.all.size() << " " << w.drawn.size() << " " << w.animated.size() << " " << w.lights.size()
        << "\n";
    for (auto const& entry : w.all) {
        entity const& e = *entry.second;
        out << e.id << " " << e.name << " dead " << e.dead << " pose " << bits(e.state) << " draw "
            << bits(e.draw_state) << own_fields(e) << "\n";
    }
    return out.str();
}

// The whole run in a child, where the ids start from 1 and the loops'
// globals and the worlds left to the end of the process stay out of this one.
std::string replay_fingerprint(bool four_cams, long steps) {
    child_result const r = run_in_child([four_cams, steps] {
        entity::next_id = 1;
        enemy::next_seed = 0;
        the_game.mediator.subscribers.clear();
        the_game.window.clear();
        while (!the_game.worlds.empty())
            the_game.worlds.pop();
        if (!the_timer)
            the_timer = new timer;
        if (!the_kbd)
            the_kbd = new kbd;
        the_settings.width = 960;
        the_settings.height = 544;
        the_settings.playbackmode = replayeveryframe;
        the_settings.options = nullptr;
        std::stringbuf file;
        write_pad_recording(file, steps, shot_every);
        the_settings.iarchive = new recording_iarchive(file);
        read_game_record(*the_settings.iarchive, the_game);

        world start(0);
        start_objects objects(start, four_cams);
        draw_thread loop(false);
        loop.run(start);

        // Into a stream of its own, whatever flags the tests before left on std::cout.
        std::ostringstream out;
        out << (four_cams ? "four cameras" : "one camera") << ", " << steps << " steps\n"
            << "next id " << entity::next_id << " player frame "
            << static_cast<frame_anim_geom*>(objects.player.geom)->frame << "\n"
            << world_text(*the_game.window.back());
        std::cout << out.str();
    });
    EXPECT_EQ(r.status, 0);
    return r.out;
}

std::string read_file(std::string const& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first line where the two texts part, for a readable failure.
std::string first_difference(std::string const& expected, std::string const& actual) {
    std::istringstream e(expected), a(actual);
    std::string le, la;
    for (int line = 1;; ++line) {
        bool const more_e = static_cast<bool>(std::getline(e, le));
        bool const more_a = static_cast<bool>(std::getline(a, la));
        if (!more_e && !more_a)
            return "none";
        if (!more_e || !more_a || le != la)
            return "line " + std::to_string(line) + ":\n  expected: " + (more_e ? le : "(end)") +
                   "\n  actual:   " + (more_a ? la : "(end)");
    }
}

} // namespace

TEST(ReplayFingerprint, ALongReplayEndsInTheSameBitsAsBefore) {
    std::string const expected = read_file(std::string(FINGERPRINT_DIR) + "/replay.txt");
    std::string actual;
    for (long steps : replay_lengths)
        actual += replay_fingerprint(false, steps) + replay_fingerprint(true, steps);
    if (actual != expected) {
        // Kept for a look.
        std::string const kept = std::string(FINGERPRINT_OUT_DIR) + "/replay.actual.txt";
        std::ofstream(kept, std::ios::binary) << actual;
        ADD_FAILURE() << "the replay's last world differs at " << first_difference(expected, actual)
                      << "\nthe whole text is in " << kept;
    }
}
