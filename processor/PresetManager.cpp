/*
 * Moves sounds between the plugin's parameters and two kinds of preset: built-in value lists and
 * XML files in the user's folder. Both ways of loading write parameters as host gestures and end
 * by setting currentName, which is the manager's only record of its position, so stepping looks
 * that name up again in a fresh listing. A factory preset first resets the parameters that are not
 * excluded, whereas a file changes just those it names. Saving goes from parameters to XML to
 * disk, and optional callbacks hand the owner the document on both saving and loading.
 */
#include "processor/PresetManager.h"
#include "processor/ParameterGesture.h"
#include "processor/PresetFileReader.h"
#include "processor/UserDataFolder.h"
#include "processor/Utf8Text.h"

namespace
{
const char* const presetRootTag = "KEZPRESET";
const char* const presetValueTag = "P";

// A parameter's real value as the program stores it: snapped, from its normalised value kept in 0..1.
float legalRealValue(const juce::RangedAudioParameter& parameter, float normalised)
{
    const auto& range = parameter.getNormalisableRange();
    return range.snapToLegalValue(range.convertFrom0to1(juce::jlimit(0.0f, 1.0f, normalised)));
}

// In C++ the remainder of a negative index is negative, hence the added count: -1 of 5 gives -1,
// then 4, and the last remainder keeps 4. The count must not be zero.
int wrapIndex(int index, int count)
{
    return ((index % count) + count) % count;
}
} // namespace

// Keeps just the address of the state, which therefore has to outlive this manager.
PresetManager::PresetManager(juce::AudioProcessorValueTreeState& state, std::vector<Preset> presets)
    : parameters(&state), factoryPresets(std::move(presets))
{
}

void PresetManager::loadFactoryPreset(int index)
{
    if (index < 0 || index >= (int)factoryPresets.size())
        return;
    const auto& preset = factoryPresets[(size_t)index];

    // Every parameter goes back to its default first, so nothing of the previous sound survives.
    for (auto* parameter : parameters->processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter))
            if (!excludedIds.contains(ranged->getParameterID()))
                setParameterAsGesture(*ranged, legalRealValue(*ranged, ranged->getDefaultValue()));

    // Runs after the reset, so listed values win over defaults; an ID without a parameter is
    // skipped.
    for (const auto& [id, value] : preset.values)
        if (auto* ranged = parameters->getParameter(id))
            setParameterAsGesture(*ranged, value);
    currentName = preset.name;
}

juce::File PresetManager::getPresetsFolder()
{
    auto folder = getUserDataFile("Presets");
    if (folder != juce::File())
        folder.createDirectory();
    return folder;
}

juce::Array<juce::File> PresetManager::getUserPresetFiles() const
{
    const auto folder = getPresetsFolder();
    if (folder == juce::File())
        return {};
    // Hidden files are no presets of the user's: a save in progress, or one that was interrupted.
    auto files =
        folder.findChildFiles(juce::File::findFiles | juce::File::ignoreHiddenFiles, false, "*.kezp");
    // Path order ignoring case on every platform, so a list looks the same wherever it was made.
    std::sort(files.begin(), files.end(),
              [](const juce::File& a, const juce::File& b)
              { return a.getFullPathName().compareIgnoreCase(b.getFullPathName()) < 0; });
    return files;
}

bool PresetManager::loadPresetFile(const juce::File& file)
{
    const auto root = readPresetDocument(file, largestPresetFileBytes);
    // Checked before the first parameter is touched, so a refused file leaves the sound and the
    // name as they were.
    if (root == nullptr || !root->getTagName().equalsIgnoreCase(presetRootTag))
        return false;

    for (auto* element : root->getChildIterator())
    {
        if (!element->getTagName().equalsIgnoreCase(presetValueTag))
            continue;
        auto* parameter = parameters->getParameter(element->getStringAttribute("id"));
        if (parameter == nullptr || excludedIds.contains(parameter->getParameterID()))
            continue;
        if (const auto value = readPresetValue(element->getStringAttribute("v")))
            setParameterAsGesture(*parameter, (float)*value);
    }

    // The callback runs after the parameters are set but before the name changes, so it still sees
    // the previous currentName.
    if (onPresetLoaded)
        onPresetLoaded(*root);
    currentName = file.getFileNameWithoutExtension();
    return true;
}

int PresetManager::getCurrentPresetIndex(const juce::Array<juce::File>& userFiles) const
{
    for (size_t i = 0; i < factoryPresets.size(); ++i)
        if (factoryPresets[i].name == currentName)
            return (int)i;
    // User files are numbered on from the factory presets: with 3 of those, the second file is 4.
    // The index fits only the list passed in.
    for (int j = 0; j < userFiles.size(); ++j)
        if (userFiles.getReference(j).getFileNameWithoutExtension() == currentName)
            return (int)factoryPresets.size() + j;
    return -1;
}

void PresetManager::stepPreset(int delta)
{
    const auto files = getUserPresetFiles();
    const int factoryCount = (int)factoryPresets.size();
    const int total = factoryCount + files.size();
    if (total == 0)
        return;

    const int current = getCurrentPresetIndex(files);
    // An unknown current name starts at index 0 whatever the direction. With 3 factory presets and
    // 2 files, stepping back from 0 gives 4, the second file; if that fails, 3 is tried, then
    // factory preset 2. The count of tries ends the loop when there are only unloadable files.
    int index = wrapIndex(current < 0 ? 0 : current + delta, total);
    const int direction = delta < 0 ? -1 : 1;
    for (int tries = 0; tries < total; ++tries, index = wrapIndex(index + direction, total))
    {
        if (index < factoryCount)
        {
            loadFactoryPreset(index);
            return;
        }
        if (loadPresetFile(files[index - factoryCount]))
            return;
    }
}

juce::String PresetManager::legalPresetName(const juce::String& typedName)
{
    juce::String printable;
    for (const auto c : juce::File::createLegalFileName(typedName.trim()))
        if (c >= 0x20 && c != 0x7F)
            printable += c;
    // A leading dot would hide the file from the listing (and "." and ".." name no file of their own).
    auto name = printable.trimStart();
    // Trimming inside the loop uncovers dots behind spaces: ". .kick" becomes ".kick", then
    // "kick".
    while (name.startsWithChar('.'))
        name = name.substring(1).trimStart();
    return firstUtf8Bytes(name, largestPresetNameBytes);
}

std::unique_ptr<juce::XmlElement> PresetManager::createPresetXml() const
{
    auto root = std::make_unique<juce::XmlElement>(presetRootTag);
    root->setAttribute("product", "BOMBO");
    for (auto* parameter : parameters->processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter);
        if (ranged == nullptr || excludedIds.contains(ranged->getParameterID()))
            continue;
        auto* element = root->createNewChildElement(presetValueTag);
        element->setAttribute("id", ranged->getParameterID());
        // getValue is normalised, so the file stores the snapped real value that loading expects.
        element->setAttribute("v", (double)legalRealValue(*ranged, ranged->getValue()));
    }
    return root;
}

bool PresetManager::savePreset(const juce::String& typedName)
{
    const auto name = legalPresetName(typedName);
    if (name.isEmpty())
        return false;

    const auto folder = getPresetsFolder();
    if (folder == juce::File())
        return false;

    auto root = createPresetXml();
    if (onPresetSaving)
        onPresetSaving(*root);
    // Loading strips just the last extension, so "kick.v2" is saved as "kick.v2.kezp" and is found
    // again as "kick.v2".
    const auto file = folder.getChildFile(name + ".kezp");
    if (!replaceSettingsFile(file, root->toString()))
        return false;
    currentName = name;
    return true;
}
