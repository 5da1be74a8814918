#include "processor/SmallFileReader.h"

#if !JUCE_WINDOWS
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#if JUCE_WINDOWS
std::optional<juce::MemoryBlock> readFileStart(const juce::File& file, size_t maximumBytes)
{
    if (!file.existsAsFile())
        return std::nullopt;
    juce::FileInputStream stream(file);
    if (!stream.openedOk())
        return std::nullopt;
    juce::MemoryBlock bytes;
    stream.readIntoMemoryBlock(bytes, (ssize_t)maximumBytes);
    return bytes;
}
#else
namespace
{
// Closes the descriptor on every way out.
struct OpenFile
{
    explicit OpenFile(const char* path) : descriptor(open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY))
    {
    }
    ~OpenFile()
    {
        if (descriptor >= 0)
            close(descriptor);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    const int descriptor;
};
} // namespace

std::optional<juce::MemoryBlock> readFileStart(const juce::File& file, size_t maximumBytes)
{
    if (file == juce::File())
        return std::nullopt;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer. The type is checked on
    // the open descriptor, so what is read is what was checked.
    const OpenFile opened(file.getFullPathName().toRawUTF8());
    struct stat info;
    if (opened.descriptor < 0 || fstat(opened.descriptor, &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;

    juce::MemoryBlock bytes(maximumBytes);
    size_t filled = 0;
    while (filled < maximumBytes)
    {
        const auto got =
            read(opened.descriptor, static_cast<char*>(bytes.getData()) + filled, maximumBytes - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        filled += (size_t)got;
    }
    bytes.setSize(filled);
    return bytes;
}
#endif
