#pragma once

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

// The zones that one paint registers, region by region. A paint that leaves a region out (it lies outside
// what is being repainted) keeps the zones that region registered when it was last drawn, in their place in
// the order, so the list always holds the zones of everything on screen.
namespace bui
{
template <typename Zone, size_t regionCount> class RegionZones
{
public:
    // At the start of a paint: the zones of the last paint become what a region left out keeps. Zones added
    // or removed since that paint (outside any paint) leave nothing to keep.
    void beginPaint(std::vector<Zone>& zones)
    {
        const bool unchangedSinceLastPaint = zones.size() == registeredCount;
        earlier.swap(zones);
        zones.clear();
        if (!unchangedSinceLastPaint)
            known.fill(false);
    }

    // Whether the region's zones from an earlier paint are there to keep.
    bool knows(size_t region) const { return known[region]; }

    // The region is drawn by this paint: its zones are those it registers from now on until endRegion.
    void beginRegion(const std::vector<Zone>& zones, size_t region) { ranges[region].first = zones.size(); }
    void endRegion(const std::vector<Zone>& zones, size_t region)
    {
        ranges[region].second = zones.size();
        known[region] = true;
    }

    // The region is left out of this paint: it keeps the zones it registered last time.
    void keepRegion(std::vector<Zone>& zones, size_t region)
    {
        const auto [first, end] = ranges[region];
        ranges[region].first = zones.size();
        for (size_t i = first; i < end; ++i)
            zones.push_back(std::move(earlier[i]));
        ranges[region].second = zones.size();
    }

    void endPaint(const std::vector<Zone>& zones)
    {
        earlier.clear(); // the storage stays for the next paint
        registeredCount = zones.size();
    }

private:
    std::vector<Zone> earlier;
    std::array<std::pair<size_t, size_t>, regionCount> ranges{};
    std::array<bool, regionCount> known{};
    size_t registeredCount = 0;
};
} // namespace bui
