/*
 * Callbacks are added to an Event, fired, and checked through a log or a counter. They run in the
 * order they were added and can be removed by token or by object and member function together.
 * Changes made while the event fires take effect from the next firing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {
namespace {

// Two member functions with the same signature let a test remove one callback of an object and
// keep the other.
struct Listener {
  std::vector<std::string>* log;
  std::string name;
  void OnValue(int value) { log->push_back(name + ":" + std::to_string(value)); }
  void Other(int) { log->push_back(name + ":other"); }
};

TEST(EventTest, CallsInOrderAndRemovesByMemberPairOrToken) {
  std::vector<std::string> log;
  Listener a{&log, "a"};
  Listener b{&log, "b"};
  Event<int> event;
  event.Add(&a, &Listener::OnValue);
  const EventToken token = event.Add([&](int v) { log.push_back("lambda:" + std::to_string(v)); });
  event.Add(&b, &Listener::OnValue);
  event.Add(&a, &Listener::Other);
  event.Invoke(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "lambda:1", "b:1", "a:other"}));

  log.clear();
  event.Remove(&a, &Listener::OnValue);  // only that pair: a's other callback stays
  event.Remove(token);
  event.Remove(&b, &Listener::Other);  // absent: nothing happens
  event.Remove(EventToken{});
  event.Invoke(2);
  EXPECT_EQ(log, (std::vector<std::string>{"b:2", "a:other"}));
}

TEST(EventTest, FiringWalksASnapshot) {
  std::vector<std::string> log;
  Event<> event;
  // Declared ahead of the first callback, which captures it by reference, and filled in before the
  // event fires.
  EventToken second;
  event.Add([&] {
    log.push_back("first");
    event.Remove(second);                       // removed now: still called in this firing
    event.Add([&] { log.push_back("added"); });  // added now: called from the next firing
  });
  second = event.Add([&] { log.push_back("second"); });

  event.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  log.clear();
  event.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, EmptyEventAndClearDuringFiring) {
  Event<int> event;
  event.Invoke(3);  // nothing to call
  int calls = 0;
  event.Add([&](int) {
    ++calls;
    event.Clear();
  });
  event.Add([&](int) { ++calls; });
  event.Invoke(1);
  // The first callback clears the event, yet the second still runs, giving 2. The next firing
  // finds nothing, so the count stays there.
  EXPECT_EQ(calls, 2);
  event.Invoke(1);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(event.Empty());
}

}  // namespace
}  // namespace engine
