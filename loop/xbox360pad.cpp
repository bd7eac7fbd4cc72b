#include "loop/xbox360pad.hpp"

#include "core/fatal_exit.hpp"
#include "core/game_record.hpp"
#include "core/globals.hpp"
#include "core/timer.hpp"

#include <cerrno>
#include <cstdint>
#include <iostream>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace xbox360pad {

std::map<int, int> axes;
std::map<int, int> buttons;
boost::mutex state_mutex;

namespace {

int const axis_count = 14;
int const button_count = 17;
double const axis_range = 32767.0;
double const shoot_threshold = 0.1;
int const shoot_axis = 4;
int const shoot_button = 4;
usec const wait_timeout_us = 1000;
usec const idle_sleep_us = 10000;

// The joystick interface's record, as the device sends it.
struct js_event {
    std::uint32_t time;
    std::int16_t value;
    std::uint8_t type;
    std::uint8_t number;
};
static_assert(sizeof(js_event) == 8, "the device sends 8-byte records");

std::uint8_t const js_button = 0x01;
std::uint8_t const js_axis = 0x02;
// Marks the records that report the state at opening.
std::uint8_t const js_init = 0x80;

void store(js_event const& rec) {
    std::uint8_t const type = rec.type & ~js_init;
    if (type != js_axis && type != js_button)
        return;
    boost::lock_guard<boost::mutex> lock(state_mutex);
    (type == js_axis ? axes : buttons)[rec.number] = rec.value;
}

// Every axis centred and every button released, as when the pad is opened.
void put_at_rest() {
    boost::lock_guard<boost::mutex> lock(state_mutex);
    for (int i = 0; i < axis_count; ++i)
        axes[i] = 0;
    for (int i = 0; i < button_count; ++i)
        buttons[i] = 0;
}

enum class read_result { record, again, ended };

// One record into rec. A short read is reported and rec is used with the
// bytes it holds; the end of the device (unplugged) or a failure ends it.
read_result read_record(int fd, js_event& rec) {
    ssize_t const got = read(fd, &rec, sizeof rec);
    if (got < 0 && (errno == EINTR || errno == EAGAIN))
        return read_result::again;
    if (got <= 0)
        return read_result::ended;
    if (got < static_cast<ssize_t>(sizeof rec))
        std::cout << "paj0\n";
    return read_result::record;
}

// Whether fd has something to read (a record, or its end) within the
// timeout. By poll, not select: an fd_set holds descriptors below FD_SETSIZE
// (1024) only, and a parent that leaves many open gives the pad a higher one.
// A descriptor that is not open fails the wait, as it fails select; a signal
// that interrupts it does not.
bool readable(int fd) {
    pollfd device{fd, POLLIN, 0};
    int const ready = poll(&device, 1, static_cast<int>(wait_timeout_us / 1000));
    if ((ready < 0 && errno != EINTR) || (ready > 0 && (device.revents & POLLNVAL)))
        fatal_report(std::cout, "bork\n");
    return ready > 0;
}

int value_of(std::map<int, int> const& values, int number) {
    auto it = values.find(number);
    return it == values.end() ? 0 : it->second;
}

} // namespace

int open_device(char const* device) {
    int const fd = open(device, O_RDONLY);
    if (fd < 0) {
        std::cout << "no xbox360 gamepad found\n";
        throw 0;
    }
    return fd;
}

pad::pad(int fd) : ev::handler({ev::quit}), fd(fd), running(true) { put_at_rest(); }

void pad::handle(ev::event const* e) {
    if (e->kind == ev::quit)
        running = false;
}

void pad::operator()() {
    // Keeps the previous record's bytes when a read comes up short.
    js_event rec{};
    while (running) {
        if (!readable(fd)) {
            the_timer->sleep(idle_sleep_us);
            continue;
        }
        switch (read_record(fd, rec)) {
        case read_result::again:
            break;
        case read_result::ended:
            // Reported once; the values it last reported are let go, so that
            // a stick held at that moment does not keep moving the player.
            std::cout << "paj0\n";
            put_at_rest();
            return;
        case read_result::record:
            store(rec);
            break;
        }
    }
}

void pad::poll(std::list<ev::event>& out) {
    std::map<int, int> axes_now;
    std::map<int, int> buttons_now;
    {
        boost::lock_guard<boost::mutex> lock(state_mutex);
        axes_now = axes;
        buttons_now = buttons;
        // A press counts once: the next poll sees it only if reported again.
        for (int i = 0; i < button_count; ++i)
            buttons[i] = 0;
    }
    std::vector<ev::event> made;
    for (int k = ev::movesideway; k <= ev::lookupward; ++k)
        made.emplace_back(ev::move, ev::event_move{k, value_of(axes_now, k) / axis_range});
    if (value_of(axes_now, shoot_axis) / axis_range > shoot_threshold)
        made.emplace_back(ev::shoot, std::string());
    if (value_of(buttons_now, shoot_button) != 0)
        made.emplace_back(ev::shoot, std::string());
    for (ev::event const& e : made) {
        out.push_back(e);
        the_game.mediator.post(new ev::event(e));
    }
}

} // namespace xbox360pad
