#include "tests/support/child_process.hpp"

#include "core/event.hpp"
#include "core/game_record.hpp"
#include "core/globals.hpp"
#include "core/timer.hpp"
#include "loop/kbd.hpp"
#include "loop/xbox360pad.hpp"

#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Whether the reader has stored value for number.
bool holds(std::map<int, int> const& values, int number, int value) {
    boost::lock_guard<boost::mutex> lock(xbox360pad::state_mutex);
    auto it = values.find(number);
    return it != values.end() && it->second == value;
}

// Whether met comes true within patience, so that a fault fails a case
// instead of hanging it.
bool comes_true(std::function<bool()> const& met, std::chrono::seconds patience) {
    auto const give_up = std::chrono::steady_clock::now() + patience;
    while (!met()) {
        if (std::chrono::steady_clock::now() >= give_up)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A pad reading from a pipe that the test writes device records into.
class PadOverPipe : public testing::Test {
protected:
    int fds[2] = {-1, -1};

    void SetUp() override {
        if (!the_timer)
            the_timer = new timer;
        ASSERT_EQ(0, pipe(fds));
    }
    void TearDown() override {
        close(fds[0]);
        close(fds[1]);
        the_game.mediator.dispatch_pending();
    }

    std::string device() const { return "/dev/fd/" + std::to_string(fds[0]); }

    void send(std::uint8_t type, std::uint8_t number, std::int16_t value, std::size_t size = 8) {
        unsigned char rec[8] = {};
        std::memcpy(rec + 4, &value, 2);
        rec[6] = type;
        rec[7] = number;
        ASSERT_EQ(ssize_t(size), write(fds[1], rec, size));
    }

    // Waits, without a deadline of its own, until the reader has stored value.
    static void wait_for(std::map<int, int> const& values, int number, int value) {
        while (!holds(values, number, value))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    static void quit() { the_game.mediator.dispatch(new ev::event(ev::quit, std::string("test"))); }
};

int shared_value(std::map<int, int> const& values, int number) {
    boost::lock_guard<boost::mutex> lock(xbox360pad::state_mutex);
    return values.at(number);
}

void set_shared(std::map<int, int>& values, int number, int value) {
    boost::lock_guard<boost::mutex> lock(xbox360pad::state_mutex);
    values[number] = value;
}

struct poll_result {
    std::list<ev::event> out;
    unsigned posted;
};

poll_result poll_once(xbox360pad::pad& p) {
    poll_result r;
    p.poll(r.out);
    r.posted = the_game.mediator.dispatch_pending();
    return r;
}

} // namespace

TEST_F(PadOverPipe, ConstructionResetsTheSharedValuesAndSubscribesToQuit) {
    set_shared(xbox360pad::axes, 3, 999);
    set_shared(xbox360pad::buttons, 16, 1);
    std::size_t const before = the_game.mediator.subscribers[ev::quit].size();
    {
        xbox360pad::pad p(device().c_str());
        EXPECT_TRUE(p.running);
        EXPECT_EQ(before + 1, the_game.mediator.subscribers[ev::quit].size());
        for (int i = 0; i < 14; ++i)
            EXPECT_EQ(0, shared_value(xbox360pad::axes, i));
        for (int i = 0; i < 17; ++i)
            EXPECT_EQ(0, shared_value(xbox360pad::buttons, i));
        quit();
        EXPECT_FALSE(p.running);
    }
    EXPECT_EQ(before, the_game.mediator.subscribers[ev::quit].size());
}

TEST(Pad, WithoutTheDeviceItReportsAndLeavesNoSubscription) {
    std::size_t const before = the_game.mediator.subscribers[ev::quit].size();
    testing::internal::CaptureStdout();
    bool threw_zero = false;
    try {
        xbox360pad::pad p("/nonexistent/js0");
    } catch (int e) {
        threw_zero = e == 0;
    }
    EXPECT_EQ("no xbox360 gamepad found\n", testing::internal::GetCapturedStdout());
    EXPECT_TRUE(threw_zero);
    EXPECT_EQ(before, the_game.mediator.subscribers[ev::quit].size());
}

TEST_F(PadOverPipe, TheReaderStoresAxisAndButtonRecordsUntilQuit) {
    xbox360pad::pad p(device().c_str());
    std::thread reader(std::ref(p));
    send(0x02 | 0x80, 0, -32768); // initial state, like an ordinary record
    send(0x01 | 0x80, 4, 1);
    send(0x04, 5, 77); // neither axis nor button: ignored
    send(0x02, 4, 3277);
    send(0x01, 16, 1);
    wait_for(xbox360pad::buttons, 16, 1);
    EXPECT_EQ(-32768, shared_value(xbox360pad::axes, 0));
    EXPECT_EQ(1, shared_value(xbox360pad::buttons, 4));
    EXPECT_EQ(0, shared_value(xbox360pad::axes, 5));
    EXPECT_EQ(0, shared_value(xbox360pad::buttons, 5));
    EXPECT_EQ(3277, shared_value(xbox360pad::axes, 4));
    quit();
    reader.join();
}

TEST_F(PadOverPipe, AShortReadReportsAndReusesThePreviousRecordBytes) {
    xbox360pad::pad p(device().c_str());
    testing::internal::CaptureStdout();
    std::thread reader(std::ref(p));
    send(0x02, 2, 100);
    wait_for(xbox360pad::axes, 2, 100);
    // Time and value only: the type and number stay those of the last record.
    send(0x00, 0, 555, 6);
    wait_for(xbox360pad::axes, 2, 555);
    quit();
    reader.join();
    EXPECT_EQ("paj0\n", testing::internal::GetCapturedStdout());
}

TEST_F(PadOverPipe, AFailingWaitEndsTheProcess) {
    child_result const r = run_in_child([&] {
        xbox360pad::pad p(device().c_str());
        close(p.fd);
        p();
    });
    EXPECT_EQ(255, r.status);
    EXPECT_EQ("bork\n", r.out);
}

// A parent that leaves many descriptors open gives the pad one past
// FD_SETSIZE (1024). Read from there, an idle pad still lets a quit end the
// reader within a few of its waits. In a child: a reader that wrote past a
// descriptor set would take the test program down with it.
TEST_F(PadOverPipe, ADescriptorPast1023IsReadAndAQuitEndsTheReaderAtOnce) {
    int const high = 1100;
    rlimit limit{};
    ASSERT_EQ(0, getrlimit(RLIMIT_NOFILE, &limit));
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max <= rlim_t(high))
        GTEST_SKIP() << "the hard limit allows no descriptor " << high;
    child_result const r = run_in_child([&] {
        if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur <= rlim_t(high)) {
            limit.rlim_cur = high + 1;
            setrlimit(RLIMIT_NOFILE, &limit);
        }
        int const fd = fcntl(fds[0], F_DUPFD, high);
        if (fd < high) {
            std::cout << "no descriptor past " << high << "\n";
            return;
        }
        xbox360pad::pad p(fd);
        std::atomic<bool> ended{false};
        std::thread reader([&] {
            p();
            ended = true;
        });
        send(0x02, 0, 1234);
        send(0x01, 4, 1);
        if (comes_true([] { return holds(xbox360pad::buttons, 4, 1); }, std::chrono::seconds(10)))
            std::cout << "read axis 0 at " << shared_value(xbox360pad::axes, 0) << "\n";
        quit();
        if (comes_true([&] { return ended.load(); }, std::chrono::seconds(5)))
            std::cout << "ended\n";
        else
            send(0x01, 5, 1); // frees a reader that waits in its read
        reader.join();
    });
    EXPECT_EQ(0, r.status);
    EXPECT_EQ("read axis 0 at 1234\nended\n", r.out);
}

// An idle reader waits 1 ms for a record, then sleeps 10 ms: a quit ends it
// within that round. Each trial quits once the reader has been idle longer
// than a round, so that a longer wait or sleep shows in every one of them.
TEST_F(PadOverPipe, AQuitEndsAnIdleReaderWithinOneWaitAndOneSleep) {
    std::vector<long> ms;
    for (std::int16_t trial = 1; trial <= 5; ++trial) {
        xbox360pad::pad p(device().c_str());
        std::atomic<bool> ended{false};
        std::thread reader([&] {
            p();
            ended = true;
        });
        send(0x02, 1, trial);
        wait_for(xbox360pad::axes, 1, trial);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        auto const quit_at = std::chrono::steady_clock::now();
        quit();
        bool const ends = comes_true([&] { return ended.load(); }, std::chrono::seconds(5));
        ms.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - quit_at)
                         .count());
        if (!ends)
            send(0x01, 5, 1); // frees a reader that waits in its read
        reader.join();
    }
    std::string times;
    for (long t : ms)
        times += std::to_string(t) + " ms ";
    std::sort(ms.begin(), ms.end());
    // The middle trial, as a loaded machine may wake a thread late now and
    // then: 11 ms by the reader's rounds, with room for the load.
    EXPECT_LE(ms[ms.size() / 2], 50) << times;
}

// A signal whose handler interrupts the wait says nothing about the device:
// the reader waits again. In a child, which a failing wait would end.
TEST_F(PadOverPipe, AnInterruptedWaitIsNoFailure) {
    child_result const r = run_in_child([&] {
        struct sigaction interrupting {};
        interrupting.sa_handler = [](int) {};
        sigaction(SIGUSR1, &interrupting, nullptr);
        xbox360pad::pad p(device().c_str());
        std::thread reader(std::ref(p));
        // A tenth of the reader's idle round is its wait: hundreds of signals
        // hit it many times.
        for (int i = 0; i < 500; ++i) {
            pthread_kill(reader.native_handle(), SIGUSR1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        send(0x02, 1, 77);
        if (comes_true([] { return holds(xbox360pad::axes, 1, 77); }, std::chrono::seconds(10)))
            std::cout << "read\n";
        quit();
        reader.join();
    });
    EXPECT_EQ(0, r.status);
    EXPECT_EQ("read\n", r.out);
}

TEST_F(PadOverPipe, APollMakesMovesForAxesZeroToThreeThenShoots) {
    xbox360pad::pad p(device().c_str());
    struct {
        int axis0, axis1, axis4, button4;
        unsigned shoots;
    } const cases[] = {
        {0, 0, 0, 0, 0},         {32767, -32768, 3276, 0, 0}, {0, 0, 3277, 0, 1},
        {0, 0, -32768, 1, 1},    {0, 0, 32767, 1, 2},
    };
    for (auto const& c : cases) {
        set_shared(xbox360pad::axes, 0, c.axis0);
        set_shared(xbox360pad::axes, 1, c.axis1);
        set_shared(xbox360pad::axes, 4, c.axis4);
        set_shared(xbox360pad::buttons, 4, c.button4);
        poll_result const r = poll_once(p);
        ASSERT_EQ(4 + c.shoots, r.out.size());
        EXPECT_EQ(r.out.size(), r.posted);
        int k = 0;
        double const expected[] = {c.axis0 / 32767.0, c.axis1 / 32767.0, 0, 0};
        for (ev::event const& e : r.out) {
            if (k < 4) {
                ASSERT_EQ(ev::move, e.kind);
                EXPECT_EQ(k, boost::any_cast<ev::event_move>(e.payload).kind);
                EXPECT_EQ(expected[k], boost::any_cast<ev::event_move>(e.payload).value);
            } else {
                EXPECT_EQ(ev::shoot, e.kind);
                EXPECT_EQ("", boost::any_cast<std::string>(e.payload));
            }
            ++k;
        }
    }
}

TEST_F(PadOverPipe, AxisAmountsSpanTheFullRange) {
    xbox360pad::pad p(device().c_str());
    set_shared(xbox360pad::axes, 2, 32767);
    set_shared(xbox360pad::axes, 3, -32768);
    poll_result const r = poll_once(p);
    auto it = std::next(r.out.begin(), 2);
    EXPECT_EQ(1.0, boost::any_cast<ev::event_move>(it->payload).value);
    EXPECT_EQ(-32768 / 32767.0, boost::any_cast<ev::event_move>((++it)->payload).value);
}

TEST_F(PadOverPipe, AButtonPressCountsAtTheFirstPollOnly) {
    xbox360pad::pad p(device().c_str());
    set_shared(xbox360pad::buttons, 4, 1);
    set_shared(xbox360pad::buttons, 0, 1);
    EXPECT_EQ(5u, poll_once(p).out.size());
    // Held: the device reports nothing new, so the reset value stays.
    EXPECT_EQ(4u, poll_once(p).out.size());
    EXPECT_EQ(4u, poll_once(p).out.size());
    EXPECT_EQ(0, shared_value(xbox360pad::buttons, 0));

    // Pressed and released between two polls: the release overwrote it.
    std::thread reader(std::ref(p));
    send(0x01, 4, 1);
    send(0x01, 4, 0);
    send(0x01, 9, 1);
    wait_for(xbox360pad::buttons, 9, 1);
    EXPECT_EQ(4u, poll_once(p).out.size());
    quit();
    reader.join();
}

namespace {

bool all_at_rest() {
    boost::lock_guard<boost::mutex> lock(xbox360pad::state_mutex);
    for (int i = 0; i < 14; ++i)
        if (xbox360pad::axes.at(i) != 0)
            return false;
    for (int i = 0; i < 17; ++i)
        if (xbox360pad::buttons.at(i) != 0)
            return false;
    return true;
}

std::string record_bytes(std::uint8_t type, std::uint8_t number, std::int16_t value) {
    char rec[8] = {};
    std::memcpy(rec + 4, &value, 2);
    rec[6] = static_cast<char>(type);
    rec[7] = static_cast<char>(number);
    return std::string(rec, 8);
}

// A poll's move amounts, in order, and its shoots.
struct poll_made {
    std::vector<double> moves;
    int shoots = 0;
    bool operator==(poll_made const& o) const { return moves == o.moves && shoots == o.shoots; }
};

std::ostream& operator<<(std::ostream& os, poll_made const& m) {
    os << "moves";
    for (double v : m.moves)
        os << ' ' << v;
    return os << ", " << m.shoots << " shoots";
}

poll_made made_by(poll_result const& r) {
    poll_made m;
    for (ev::event const& e : r.out) {
        if (e.kind == ev::move)
            m.moves.push_back(boost::any_cast<ev::event_move>(e.payload).value);
        else
            ++m.shoots;
    }
    return m;
}

poll_made const standing_still{{0, 0, 0, 0}, 0};

// Whether the reader leaves by itself; otherwise a quit stops it after a
// while, so that a fault fails the test instead of hanging it.
bool reader_ends_by_itself(xbox360pad::pad& p, std::function<void()> const& meanwhile = [] {}) {
    std::atomic<bool> ended{false};
    std::thread reader([&] {
        p();
        ended = true;
    });
    meanwhile();
    bool const by_itself = comes_true([&] { return ended.load(); }, std::chrono::seconds(10));
    p.running = false;
    reader.join();
    return by_itself;
}

} // namespace

// The reader leaves by itself (joined without a quit), reports the end once
// and leaves every value at rest.
TEST(PadAtItsEnd, ARegularFileOrADirectoryEndsTheReaderOnce) {
    if (!the_timer)
        the_timer = new timer;
    std::string const held = record_bytes(0x02, 0, 32767) + record_bytes(0x01, 4, 1);
    struct {
        char const* what;
        std::string content;
        char const* out;
    } const cases[] = {
        {"empty file", "", "paj0\n"},
        {"stick held, then the end", held, "paj0\n"},
        {"a short record, then the end", held.substr(0, 3), "paj0\npaj0\n"},
        {"a directory: read fails", "", "paj0\n"},
    };
    std::string const file = testing::TempDir() + "pad_device";
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        bool const directory = std::string(c.what).find("directory") != std::string::npos;
        std::string const device = directory ? testing::TempDir() : file;
        if (!directory)
            std::ofstream(file, std::ios::binary) << c.content;
        xbox360pad::pad p(device.c_str());
        testing::internal::CaptureStdout();
        EXPECT_TRUE(reader_ends_by_itself(p));
        EXPECT_EQ(c.out, testing::internal::GetCapturedStdout());
        EXPECT_TRUE(all_at_rest());
        EXPECT_EQ(standing_still, made_by(poll_once(p)));
        close(p.fd);
    }
    std::remove(file.c_str());
}

TEST_F(PadOverPipe, AStickHeldWhenTheWriterClosesNoLongerMoves) {
    xbox360pad::pad p(device().c_str());
    EXPECT_TRUE(reader_ends_by_itself(p, [&] {
        send(0x02, 0, 32767);
        send(0x02, 4, 32767);
        send(0x01, 4, 1);
        wait_for(xbox360pad::buttons, 4, 1);
        EXPECT_EQ((poll_made{{1, 0, 0, 0}, 2}), made_by(poll_once(p)));
        set_shared(xbox360pad::buttons, 4, 1);
        testing::internal::CaptureStdout();
        close(fds[1]);
        fds[1] = -1;
    }));
    EXPECT_EQ("paj0\n", testing::internal::GetCapturedStdout());
    EXPECT_EQ(standing_still, made_by(poll_once(p)));
    EXPECT_EQ(standing_still, made_by(poll_once(p)));
}

TEST(Kbd, PollAddsNothing) {
    kbd k;
    std::list<ev::event> out;
    k.poll(out);
    k.idle();
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(k.queue.empty());
}
