/*
 * Splits a job into numbered bands shared by the calling thread and helper threads, which start on
 * first need and are kept until destruction. Run publishes the job under _mutex, and caller and
 * helpers then draw bands from the same counter, unlocking only while they work.
 */
#include "engine/render/BandWorkers.h"

#include "engine/core/WorkerThreads.h"

namespace Engine {

BandWorkers::~BandWorkers() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    for (std::thread& thread : _threads)
        thread.join();
}

void BandWorkers::Run(int bands, const std::function<void(int)>& work) {
    if (bands <= 0)
        return;
    if (!WorkerThreads::Available || _most == 1 || bands == 1) {
        for (int band = 0; band < bands; ++band)
            work(band);
        return;
    }
    std::unique_lock lock(_mutex);
    // The caller counts as one worker: with _most at 4, three helpers are started.
    while (_threads.size() + 1 < _most)
        _threads.emplace_back([this] { Loop(); });
    _work = &work;
    _bands = bands;
    _next = 0;
    _finished = 0;
    _wake.notify_all();
    while (_next < _bands) {
        const int band = _next++;
        lock.unlock();
        work(band);
        lock.lock();
        ++_finished;
    }
    // Bands all taken are not yet all finished, and helpers still use the caller's work object
    // until they are.
    _done.wait(lock, [this] { return _finished == _bands; });
    // A helper waking late finds nothing left to take.
    _work = nullptr;
    _bands = 0;
    _next = 0;
}

void BandWorkers::Loop() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stop || _next < _bands; });
        if (_stop)
            return;
        const int band = _next++;
        const std::function<void(int)>* work = _work;
        lock.unlock();
        (*work)(band);
        lock.lock();
        if (++_finished == _bands)
            _done.notify_all();
    }
}

} // namespace Engine
