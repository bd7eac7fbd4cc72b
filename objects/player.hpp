#pragma once
#include "core/animated_entity.hpp"
#include "core/drawn_entity.hpp"
#include "core/handler.hpp"

class landscape;

// The walker the user steers. Move events between two steps only add up
// amounts; the next animate turns them into a new pose on the ground.
class player : public drawn_entity, public animated_entity, public ev::handler {
public:
    landscape* land;
    double side_speed;
    double forward_speed;
    double yaw_speed;
    double pitch_speed;
    // True while shoot and move events are taken.
    bool selected;
    // Walk-cycle divider: the model's frame advances every third moving step.
    int anim_tick;

    // Throws what the model loader throws when the player's model cannot be read.
    explicit player(landscape& land);
    player(player const&) = default;

    void draw(bool flag) override;
    ~player() override = default;
    void add_to(world& w) override;
    animated_entity* animate() override;
    // cam_select, shoot and move; a payload of the wrong type throws
    // boost::bad_any_cast.
    void handle(ev::event const* e) override;
    virtual void clear_motion();
};
