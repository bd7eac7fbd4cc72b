#pragma once
#include "core/handler.hpp"
#include "objects/camera.hpp"

// A camera steered by move events while it is the selected object.
class camera_free : public camera, public ev::handler {
public:
    camera_free(int width, int height, int x, int y, anim_state const& view);
    camera_free(camera_free const&) = default;

    // A plain copy: the pose changes only when a move event is handled.
    animated_entity* animate() override;
    ~camera_free() override = default;
    // cam_select and move; a payload of the wrong type throws boost::bad_any_cast.
    void handle(ev::event const* e) override;
};
