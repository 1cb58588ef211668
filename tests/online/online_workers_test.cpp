// The worker threads: a bounded set, whatever the number of tasks; a task cancelled before its
// turn never runs, one cancelled while it runs hands nothing back.
#include "common/test_support.h"
#include "online/http_client.h"

#include <QObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace soffiora {
namespace {

// Tasks that hold their worker until released, counting how many run at once.
struct Gate {
    std::atomic<bool> open{false};
    std::atomic<int> now{0}, most{0}, ran{0};
    int hold(const std::atomic<bool>& cancelled) {
        const int running = ++now;
        int seen = most.load();
        while (running > seen && !most.compare_exchange_weak(seen, running)) {
        }
        ++ran;
        while (!open.load() && !cancelled.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        --now;
        return 1;
    }
};

TEST(OnlineWorkers, ABurstOfTasksRunsOnTheSetsFewThreads) {
    const int before = testing::process_threads();
    QObject context;
    auto gate = std::make_shared<Gate>();
    int done = 0;
    {
        OnlineWorkers workers(3);
        for (int i = 0; i < 20; ++i)
            workers.run([gate](const std::atomic<bool>& c) { return gate->hold(c); }, &context,
                        [&done](int) { ++done; });
        EXPECT_EQ(workers.running(), 20);
        ASSERT_TRUE(testing::wait_until([&] { return gate->now.load() == 3; }));
        EXPECT_LE(testing::process_threads(), before + 3);
        gate->open = true;
        ASSERT_TRUE(testing::wait_until([&] { return done == 20; }));
        EXPECT_EQ(workers.running(), 0);
        EXPECT_EQ(gate->most.load(), 3);
    }
    // The set's threads are joined when it goes; the system may list an ended thread a moment
    // longer on a busy machine, never for good.
    EXPECT_TRUE(testing::wait_until([&] { return testing::process_threads() <= before; }))
        << testing::process_threads() << " threads, " << before << " before";
}

TEST(OnlineWorkers, ATaskCancelledBeforeItsTurnNeverRunsAndOneCancelledRunningHandsNothing) {
    QObject context;
    auto gate = std::make_shared<Gate>();
    std::vector<int> handed;
    OnlineWorkers workers(1);
    const CancelFlag running = workers.run(
        [gate](const std::atomic<bool>& c) { return gate->hold(c); }, &context,
        [&handed](int) { handed.push_back(1); });
    const CancelFlag waiting = workers.run(
        [gate](const std::atomic<bool>& c) { return gate->hold(c) + 1; }, &context,
        [&handed](int v) { handed.push_back(v); });
    workers.run([](const std::atomic<bool>&) { return 3; }, &context,
                [&handed](int v) { handed.push_back(v); });
    ASSERT_TRUE(testing::wait_until([&] { return gate->now.load() == 1; }));
    waiting->store(true);
    running->store(true); // the task sees it and ends at once
    ASSERT_TRUE(testing::wait_until([&] { return workers.running() == 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(gate->ran.load(), 1);
    EXPECT_EQ(handed, std::vector<int>{3});
}

} // namespace
} // namespace soffiora
