/*
 * Tests how ev::event prints and copies its payload, and how the global mediator in the_game
 * delivers events. Handlers subscribe to the kinds passed to their constructor; post queues an
 * event for dispatch_pending, while dispatch delivers at once. Each handler appends "tag:kind" to
 * the shared log, so the log shows the delivery order: shoot logs as 4, hit as 3, state as 11.
 */
#include "core/event.hpp"
#include "core/game_record.hpp"
#include "core/handler.hpp"
#include "core/mediator.hpp"

#include <gtest/gtest.h>
#include <boost/thread/thread.hpp>

#include <atomic>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every delivery is written to one shared log as "<name>:<kind>".
std::vector<std::string> delivered;

struct recorder : ev::handler {
    std::string tag;
    recorder(std::string tag, std::list<int> kinds) : ev::handler(kinds), tag(std::move(tag)) {}
    // A copy made this way is not subscribed: HandlerCopyHandOver sees only old and first until
    // subscribe is called on it.
    recorder(recorder const&) = default;
    void handle(ev::event const* e) override {
        delivered.push_back(tag + ":" + std::to_string(e->kind));
    }
};

// Posts one event per delivery, as a handler reacting with a follow-up would.
struct reposter : ev::handler {
    reposter() : ev::handler({ev::step}) {}
    void handle(ev::event const*) override {
        delivered.push_back("reposter");
        // Posted from inside handle, so it stays queued until the next dispatch_pending call.
        the_game.mediator.post(new ev::event(ev::state, boost::any()));
    }
};

// One mediator serves every test, so events queued by one test would reach the next without SetUp.
ev::mediator& med() { return the_game.mediator; }

void post(int kind) { med().post(new ev::event(kind, boost::any())); }

class Mediator : public testing::Test {
protected:
    void SetUp() override {
        delivered.clear();
        // Drains what earlier tests left queued, then clears the log again because the draining
        // may have added entries.
        med().dispatch_pending();
        delivered.clear();
    }
};

std::string print(ev::event const& e) {
    std::ostringstream os;
    os << e;
    return os.str();
}

} // namespace

TEST(EventPrinter, TextByKind) {
    // Each payload has the type its kind expects: int for hit, string for quit and cam_select,
    // event_move for move; an empty payload prints "not found".
    struct row {
        ev::event e;
        char const* text;
    } const rows[] = {
        {{ev::hit, 7}, "hit 7"},
        {{ev::step, boost::any()}, "step not found"},
        {{ev::quit, std::string("replay data ends")}, "quit replay data ends"},
        {{ev::move, ev::event_move{ev::lookupward, 0.5}}, "move lookupward 0.5"},
        {{ev::cam_select, std::string("cam1")}, "cam_select cam1"},
    };
    for (auto const& r : rows)
        EXPECT_EQ(print(r.e), r.text);
}

TEST(EventPrinter, UnnamedKindLeavesTheStreamBad) {
    std::ostringstream os;
    // A kind with no name sets badbit, so nothing is written, not even the "more" that follows; an
    // unnamed move direction and a negative kind do the same.
    os << ev::event(14, boost::any()) << "more";
    EXPECT_TRUE(os.bad());
    EXPECT_EQ(os.str(), "");
    std::ostringstream mv;
    mv << ev::event_move{6, 1.0};
    EXPECT_TRUE(mv.bad());
    std::ostringstream neg;
    neg << ev::event(-1, boost::any());
    EXPECT_TRUE(neg.bad());
}

TEST(EventPrinter, WrongPayloadThrows) {
    // The payload is cast to the type its kind expects, so a mismatched or empty payload throws
    // from the stream operator.
    EXPECT_THROW(print(ev::event(ev::quit, 3)), boost::bad_any_cast);
    EXPECT_THROW(print(ev::event(ev::hit, boost::any())), boost::bad_any_cast);
    EXPECT_THROW(print(ev::event(ev::move, std::string("x"))), boost::bad_any_cast);
}

TEST(Event, CopyOwnsItsPayload) {
    ev::event a(ev::shoot, std::string("bang"));
    ev::event b(a);
    boost::any_cast<std::string&>(a.payload) = "changed";
    EXPECT_EQ(boost::any_cast<std::string const&>(b.payload), "bang");
    ev::event d;
    EXPECT_TRUE(d.payload.empty());
}

TEST_F(Mediator, DeliversInPostAndSubscriptionOrder) {
    recorder a("a", {ev::hit, ev::shoot});
    recorder b("b", {ev::shoot});
    post(ev::shoot);
    post(ev::hit);
    post(ev::pause); // nobody listens: deleted without a call
    EXPECT_EQ(med().dispatch_pending(), 3u);
    // dispatch_pending counts every event it takes, including the pause nobody hears; events go
    // out in post order, each to its handlers in subscription order.
    EXPECT_EQ(delivered, (std::vector<std::string>{"a:4", "b:4", "a:3"}));
    EXPECT_EQ(med().dispatch_pending(), 0u);
}

TEST_F(Mediator, DoubleSubscriptionAndUnsubscribe) {
    recorder a("a", {ev::hit, ev::hit, ev::shoot});
    recorder b("b", {ev::hit});
    // hit listed twice means two deliveries to a; dispatch delivers at once without the queue.
    med().dispatch(new ev::event(ev::hit, 1));
    EXPECT_EQ(delivered, (std::vector<std::string>{"a:3", "a:3", "b:3"}));
    delivered.clear();
    // One unsubscribe of hit removes both of a's places for it but keeps shoot.
    med().unsubscribe(&a, ev::hit);
    med().dispatch(new ev::event(ev::hit, 1));
    med().dispatch(new ev::event(ev::shoot, 1));
    EXPECT_EQ(delivered, (std::vector<std::string>{"b:3", "a:4"}));
    delivered.clear();
    // Kind 0 removes every place and keeps the others' order.
    recorder c("c", {ev::shoot});
    med().unsubscribe(&a, ev::all);
    med().dispatch(new ev::event(ev::shoot, 1));
    EXPECT_EQ(delivered, (std::vector<std::string>{"c:4"}));
    // Removing what is not there changes nothing.
    med().unsubscribe(&a, ev::quit);
    med().unsubscribe(&a, ev::all);
}

TEST_F(Mediator, EventsPostedDuringDeliveryWaitForTheNextCall) {
    reposter r;
    recorder s("s", {ev::state});
    post(ev::step);
    // The first call delivers only the step; the state posted during it is taken by the second
    // call.
    EXPECT_EQ(med().dispatch_pending(), 1u);
    EXPECT_EQ(delivered, (std::vector<std::string>{"reposter"}));
    EXPECT_EQ(med().dispatch_pending(), 1u);
    EXPECT_EQ(delivered, (std::vector<std::string>{"reposter", "s:11"}));
}

TEST_F(Mediator, HandlerCopyHandOver) {
    recorder* old = new recorder("old", {ev::shoot, ev::hit});
    recorder first("first", {ev::shoot});
    recorder* copy = new recorder(*old);
    copy->tag = "copy";
    med().dispatch(new ev::event(ev::shoot, 1));
    EXPECT_EQ(delivered, (std::vector<std::string>{"old:4", "first:4"}));
    delivered.clear();

    old->unsubscribe_all();
    // Subscribes copy to old's kinds even though old has just left every list, and places copy
    // after first.
    copy->subscribe(*old);
    med().dispatch(new ev::event(ev::shoot, 1));
    med().dispatch(new ev::event(ev::hit, 1));
    EXPECT_EQ(delivered, (std::vector<std::string>{"first:4", "copy:4", "copy:3"}));
    delete old; // already unsubscribed: changes nothing
    delivered.clear();
    // Destruction unsubscribes, so shoot and hit then reach only first.
    delete copy; // still subscribed: leaves every list
    med().dispatch(new ev::event(ev::shoot, 1));
    med().dispatch(new ev::event(ev::hit, 1));
    EXPECT_EQ(delivered, (std::vector<std::string>{"first:4"}));
}

TEST_F(Mediator, ExceptionLeavesTheDeliveryAndStillDeletes) {
    struct thrower : ev::handler {
        thrower() : ev::handler({ev::hit}) {}
        void handle(ev::event const* e) override { boost::any_cast<std::string>(e->payload); }
    } t;
    recorder after("after", {ev::hit});
    // thrower was subscribed before after, so the exception leaves dispatch before after is
    // called.
    EXPECT_THROW(med().dispatch(new ev::event(ev::hit, 5)), boost::bad_any_cast);
    EXPECT_TRUE(delivered.empty());
}

TEST_F(Mediator, PostsFromAnotherThreadArriveInOrder) {
    struct sequence : ev::handler {
        std::vector<int> seen;
        sequence() : ev::handler({ev::hit}) {}
        void handle(ev::event const* e) override { seen.push_back(boost::any_cast<int>(e->payload)); }
    } seq;
    int const n = 2000;
    // Posts from another thread while this thread dispatches; handle runs only inside
    // dispatch_pending here, so seen is read and written on one thread.
    boost::thread producer([] {
        for (int i = 0; i < n; ++i)
            med().post(new ev::event(ev::hit, i));
    });
    // Take batches while the producer runs.
    while (seq.seen.size() < static_cast<size_t>(n))
        med().dispatch_pending();
    producer.join();
    // After join nothing may remain queued, and the values must have arrived in posted order.
    EXPECT_EQ(med().dispatch_pending(), 0u);
    ASSERT_EQ(seq.seen.size(), static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(seq.seen[i], i);
}
