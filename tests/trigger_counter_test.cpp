/*
 * Checks, by the order of the words that operations append to a log string, that Raise runs a
 * counter's operation to its end before it returns, also when one operation raises another
 * counter, and that a counter without an operation still counts.
 */
#include "toolkit/trigger_counter.h"

#include <gtest/gtest.h>

#include <string>

namespace zorven {
namespace {

TEST(TriggerCounterTest, EachRaiseRunsTheOperationOnceBeforeTheRaiserGoesOn) {
  std::string log;
  TriggerCounter counter([&log] { log += "run "; });
  counter.Raise();
  log += "after ";
  counter.Raise();
  log += "after";
  EXPECT_EQ(log, "run after run after");
  EXPECT_EQ(counter.Value(), 2);
}

TEST(TriggerCounterTest, RaisesNestInsideTheOperationThatRaisesThem) {
  std::string log;
  TriggerCounter inner([&log] { log += "inner "; });
  TriggerCounter outer([&] {
    log += "outer-begin ";
    inner.Raise();
    log += "outer-end";
  });
  outer.Raise();
  EXPECT_EQ(log, "outer-begin inner outer-end");
}

TEST(TriggerCounterTest, AnUnboundCounterOnlyCounts) {
  TriggerCounter counter;
  counter.Raise();
  EXPECT_EQ(counter.Value(), 1);
}

}  // namespace
}  // namespace zorven
