#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

// Helper threads kept for work split into bands every frame (a full-screen copy): starting threads
// for each would cost more than the work. The calling thread takes bands too. Without threads (the
// browser) every band runs on the caller.
class BandWorkers {
public:
    // `most`: the threads that work at once, the caller's included (at least 1). The helpers start
    // at the first Run.
    explicit BandWorkers(unsigned most) : _most(most < 1 ? 1 : most) {}
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    // How many bands run side by side.
    unsigned Width() const { return _most; }
    // Runs work(0) ... work(bands - 1), spread over the threads, and returns once all are done.
    void Run(int bands, const std::function<void(int)>& work);

private:
    void Loop();

    unsigned _most;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _done;
    const std::function<void(int)>* _work = nullptr;
    int _bands = 0;
    int _next = 0;
    int _finished = 0;
    bool _stop = false;
    std::vector<std::thread> _threads;
};

} // namespace Engine
