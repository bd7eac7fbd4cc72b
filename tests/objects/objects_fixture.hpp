#pragma once
#include "assets/landscape.hpp"
#include "core/drawn_entity.hpp"
#include "core/event.hpp"
#include "core/game_record.hpp"
#include "core/handler.hpp"
#include "core/quat.hpp"
#include "core/settings.hpp"
#include "core/vec3.hpp"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

// The landscape main builds (100 x 100), made once for the whole program;
// every test puts the rate and the y-axis flag back as it found them.
class objects_test : public ::testing::Test {
protected:
    static landscape& land();

    void SetUp() override {
        saved_fps = the_game.fps;
        saved_invert = the_settings.invert_yaxis;
    }
    void TearDown() override {
        the_game.fps = saved_fps;
        the_settings.invert_yaxis = saved_invert;
    }

    static ev::event move_event(int kind, double value) {
        return ev::event(ev::move, ev::event_move{kind, value});
    }
    static ev::event cam_select(std::string const& name) { return ev::event(ev::cam_select, name); }

    // How often h stands in the mediator's list for kind.
    static int subscriptions(ev::handler const* h, int kind);

private:
    int saved_fps = 50;
    bool saved_invert = false;
};

// The geometry a model object makes lives for the whole run and no object
// deletes it; keeping the pointers reachable tells the leak checker so.
void keep_geometry(::geom* g);

// Builds a T on the heap the way main does, keeping its geometry.
template <class T, class... Args> std::unique_ptr<T> make(Args&&... args) {
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    if constexpr (std::is_base_of_v<drawn_entity, T>)
        keep_geometry(object->geom);
    return object;
}

// Takes the copy animate returns, of the receiver's own class.
template <class T> std::unique_ptr<T> step(T& receiver) {
    return std::unique_ptr<T>(dynamic_cast<T*>(receiver.animate()));
}

inline void expect_near(vec3 const& a, vec3 const& b, double tol = 1e-9) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

inline void expect_near(quat const& a, quat const& b, double tol = 1e-9) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
    EXPECT_NEAR(a.w, b.w, tol);
}

inline quat identity() {
    return quat::make_rot(vec3(0, 0, 1), 0);
}
