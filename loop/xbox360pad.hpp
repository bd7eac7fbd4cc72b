#pragma once
#include "core/event.hpp"
#include "core/handler.hpp"

#include <boost/thread/mutex.hpp>

#include <atomic>
#include <list>
#include <map>

namespace xbox360pad {

// The latest values the device reported, by axis and by button number, kept
// by the reader thread and taken by each poll; both under state_mutex.
extern std::map<int, int> axes;
extern std::map<int, int> buttons;
extern boost::mutex state_mutex;

// Opens the joystick device read-only. When it cannot be opened it prints
// "no xbox360 gamepad found" and throws the int 0.
int open_device(char const* device);

// The Xbox 360 pad on the Linux joystick interface. Its reader thread keeps
// the shared values current; each step polls them into events.
class pad : public ev::handler {
public:
    // Opened read-only by the constructor and never closed.
    int fd;
    // Cleared by a quit; the reader thread ends when it is false.
    std::atomic<bool> running;

    // Subscribes to quit and resets the shared values; fd is the device,
    // opened by open_device.
    explicit pad(int fd);
    // Opens the device first, so that one that cannot be opened leaves no
    // subscription behind.
    explicit pad(char const* device = "/dev/input/js0") : pad(open_device(device)) {}

    void handle(ev::event const* e) override;
    ~pad() override = default;

    // The reader thread's body. It also ends, after "paj0" and with every
    // value back at rest, when the device reaches its end or fails.
    void operator()();

    // Makes the step's events from the shared values: a move for each of the
    // axes 0 to 3, a shoot when axis 4 is past a tenth of its range, a shoot
    // when button 4 was last reported pressed. Each goes to out and to the
    // mediator.
    void poll(std::list<ev::event>& out);
};

} // namespace xbox360pad
