#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace bombo_test
{
// A FIFO planted where the program expects a small file. Opening a FIFO to read waits for a writer, so a
// reader that opens it plainly never returns; after a few seconds this opens the writing end now and then
// (which lets such a reader go on, reading nothing) and notes that it had to. Checked with released() once
// the code under test has returned.
class PlantedFifo
{
public:
    explicit PlantedFifo(const juce::File& where) : path(where.getFullPathName().toStdString())
    {
        planted = mkfifo(path.c_str(), 0600) == 0;
        if (planted)
            watchdog = std::thread([this] { releaseStuckReaders(); });
    }

    ~PlantedFifo()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            finished = true;
        }
        wake.notify_all();
        if (watchdog.joinable())
            watchdog.join();
        unlink(path.c_str());
    }

    bool isPlanted() const { return planted; }
    bool released() const { return releasedReader; }

    PlantedFifo(const PlantedFifo&) = delete;
    PlantedFifo& operator=(const PlantedFifo&) = delete;

private:
    void releaseStuckReaders()
    {
        const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        std::unique_lock<std::mutex> lock(mutex);
        while (!wake.wait_for(lock, std::chrono::milliseconds(100), [this] { return finished; }))
        {
            if (std::chrono::steady_clock::now() < patience)
                continue;
            // Succeeds only while someone has the reading end open.
            const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
            {
                releasedReader = true;
                close(writer);
            }
        }
    }

    const std::string path;
    bool planted = false;
    std::atomic<bool> releasedReader{false};
    std::mutex mutex;
    std::condition_variable wake;
    bool finished = false;
    std::thread watchdog;
};

// A symbolic link at `where` to `target`.
inline bool plantLink(const juce::File& where, const juce::String& target)
{
    return symlink(target.toRawUTF8(), where.getFullPathName().toRawUTF8()) == 0;
}

// An odd entry under a file's name for one scope: a FIFO when linkTarget is null, else a link to
// linkTarget, an absolute path or the name of an entry in `elsewhere` (where "fifo" is a FIFO).
class PlantedEntry
{
public:
    PlantedEntry(const juce::File& where, const char* linkTarget, const juce::File& elsewhere)
        : entry(where), target(linkTarget),
          fifo(linkTarget == nullptr ? where : elsewhere.getChildFile("fifo"))
    {
        const juce::String path(linkTarget);
        planted =
            fifo.isPlanted() &&
            (linkTarget == nullptr ||
             plantLink(where, path.startsWith("/") ? path : elsewhere.getChildFile(path).getFullPathName()));
    }
    ~PlantedEntry() { entry.deleteFile(); }

    bool isPlanted() const { return planted; }
    // True when a reader blocked on the FIFO and had to be let go.
    bool readerWasStuck() const { return fifo.released(); }
    juce::String describe() const
    {
        return target != nullptr ? "a link to " + juce::String(target) : "a FIFO";
    }

    PlantedEntry(const PlantedEntry&) = delete;
    PlantedEntry& operator=(const PlantedEntry&) = delete;

private:
    const juce::File entry;
    const char* const target;
    PlantedFifo fifo;
    bool planted = false;
};
} // namespace bombo_test
