#include "processor/PrivateFolder.h"
#include "processor/PlatformFolders.h"

#if !JUCE_WINDOWS
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#endif

#if JUCE_WINDOWS
// The temporary folder belongs to the user alone.
juce::File makePrivateFolder(const juce::File& parent, const juce::String& name)
{
    const auto folder = parent.getChildFile(name);
    folder.createDirectory();
    return folder.isDirectory() ? folder : juce::File();
}

juce::File findPrivateTemporaryFolder(const juce::String& name)
{
    return makePrivateFolder(platform::temporaryFolder(), name);
}
#else
namespace
{
// lstat, so that a link planted under the expected name is seen as a link and never followed.
bool isOwnClosedDirectory(const juce::File& folder)
{
    const auto path = folder.getFullPathName().toRawUTF8();
    struct stat info;
    if (lstat(path, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid())
        return false;
    // One of our own folders left open by an earlier run: close it to others.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0 && chmod(path, info.st_mode & S_IRWXU) != 0)
        return false;
    return true;
}
} // namespace

juce::File makePrivateFolder(const juce::File& parent, const juce::String& name)
{
    const auto folder = parent.getChildFile(name);
    if (mkdir(folder.getFullPathName().toRawUTF8(), S_IRWXU) != 0 && errno != EEXIST)
        return {};
    return isOwnClosedDirectory(folder) ? folder : juce::File();
}

juce::File findPrivateTemporaryFolder(const juce::String& name)
{
    const auto temporary = platform::temporaryFolder();
    // An empty TMPDIR would otherwise put the folder at the root of the file system.
    if (temporary == juce::File() || !temporary.isDirectory())
        return {};
    if (auto folder = makePrivateFolder(temporary, name); folder != juce::File())
        return folder;
    return makePrivateFolder(temporary, name + "-" + juce::String((juce::int64)geteuid()));
}
#endif
