#pragma once
#include "core/animated_entity.hpp"
#include "core/drawn_entity.hpp"
#include "core/handler.hpp"
#include "objects/random2.hpp"

class landscape;

// A cube wandering the landscape on its own random headings. A "hit" event
// with its id stops it; it is dead a fixed number of steps later.
class enemy : public animated_entity, public drawn_entity, public ev::handler {
public:
    landscape* land;
    random2 rng;
    double heading;
    double turn_timer;
    double death_timer;
    bool alive;

    // The seed of the next enemy built; each construction takes one, so the
    // walks are the same in every run.
    static int next_seed;

    // Throws what the model loader throws when "data/playercube.rwx" cannot be read.
    explicit enemy(landscape& land);
    enemy(enemy const&) = default;

    animated_entity* animate() override;
    ~enemy() override = default;
    void add_to(world& w) override;
    // A payload that is not an int throws boost::bad_any_cast.
    void handle(ev::event const* e) override;
    void draw(bool flag) override;
};
