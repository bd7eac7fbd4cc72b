#pragma once
#include "objects/camera.hpp"

// A camera kept at a fixed offset from another entity, in that entity's own
// axes; the step re-places it from the target's newest copy.
class camera_follower : public camera {
public:
    int target_id;

    camera_follower(animated_entity const& target, int width, int height, int x, int y,
                    anim_state const& view);
    camera_follower(camera_follower const&) = default;

    // A plain copy; the step calls follow on it afterwards.
    animated_entity* animate() override;
    ~camera_follower() override = default;
    void add_to(world& w) override;
    // Takes the target's axes and sits 0.5 along its +x, 1.5 along its +z
    // and 1 above it; reads the entity pose, not the draw pose.
    virtual void follow(animated_entity const& target);
};
