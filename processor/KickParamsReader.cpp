/*
 * Copies the current parameter values into a KickParams, driven by one table that pairs parameter
 * ids with struct members. The constructor looks up each id once and keeps a pointer to its atomic
 * value, so read only walks a list, with no text lookup, lock or allocation. fieldIds exposes the
 * same table's ids. The parameter tree must outlive the reader.
 */
#include "processor/KickParamsReader.h"

namespace
{
// Exactly one of the three member pointers is set, and which one it is decides how read converts
// the value.
struct FieldEntry
{
    const char* id;
    float KickParams::*real;
    bool KickParams::*flag;
    int KickParams::*choice;
};

constexpr float KickParams::*none = nullptr;
constexpr bool KickParams::*noFlag = nullptr;
constexpr int KickParams::*noChoice = nullptr;

// These three helpers fill one slot and null the others. Their argument types also make the
// compiler reject a field listed under the wrong kind.
FieldEntry real(const char* id, float KickParams::*field)
{
    return {id, field, noFlag, noChoice};
}
FieldEntry flag(const char* id, bool KickParams::*field)
{
    return {id, none, field, noChoice};
}
FieldEntry choice(const char* id, int KickParams::*field)
{
    return {id, none, noFlag, field};
}

std::vector<FieldEntry> fieldEntries()
{
    using P = KickParams;
    // A new sound parameter needs a line here and the same id in the parameter layout. The id
    // "char" maps to the member character, since char is a reserved word in C++.
    return {
        real("pf0", &P::pf0),           real("pt1", &P::pt1),           real("pf1", &P::pf1),
        real("pc1", &P::pc1),           real("pt2", &P::pt2),           real("pf2", &P::pf2),
        real("pc2", &P::pc2),           real("pc3", &P::pc3),           real("nota", &P::nota),
        real("len", &P::len),           real("att", &P::att),           real("hold", &P::hold),
        real("body", &P::body),         real("punch", &P::punch),       real("sub", &P::sub),
        real("harm", &P::harm),         real("char", &P::character),    real("tone", &P::tone),
        flag("keytrk", &P::keytrk),     real("vel", &P::vel),           flag("m808", &P::m808),
        real("glide", &P::glide),       flag("ca_on", &P::ca_on),       choice("ca_type", &P::ca_type),
        real("ca_pitch", &P::ca_pitch), real("ca_len", &P::ca_len),     real("ca_filt", &P::ca_filt),
        real("ca_lvl", &P::ca_lvl),     real("ca_start", &P::ca_start), flag("cb_on", &P::cb_on),
        choice("cb_type", &P::cb_type), real("cb_pitch", &P::cb_pitch), real("cb_len", &P::cb_len),
        real("cb_filt", &P::cb_filt),   real("cb_lvl", &P::cb_lvl),     real("cb_start", &P::cb_start),
        real("eq_lo", &P::eq_lo),       real("eq_lm", &P::eq_lm),       real("eq_hm", &P::eq_hm),
        real("eq_hi", &P::eq_hi),       flag("dist_on", &P::dist_on),   choice("dist_type", &P::dist_type),
        real("drive", &P::drive),       real("dtone", &P::dtone),       real("dmix", &P::dmix),
        real("dout", &P::dout),         flag("comp_on", &P::comp_on),   real("cthr", &P::cthr),
        real("crat", &P::crat),         real("catt", &P::catt),         real("crel", &P::crel),
        flag("lim_on", &P::lim_on),     real("level", &P::level),
    };
}
} // namespace

// Built on the first call, in table order, and shared by later calls.
const juce::StringArray& KickParamsReader::fieldIds()
{
    static const juce::StringArray ids = []
    {
        juce::StringArray result;
        for (const auto& entry : fieldEntries())
            result.add(entry.id);
        return result;
    }();
    return ids;
}

KickParamsReader::KickParamsReader(juce::AudioProcessorValueTreeState& parameters)
{
    for (const auto& entry : fieldEntries())
    {
        Field field;
        // The tree owns this atomic; only its address is kept here.
        field.value = parameters.getRawParameterValue(entry.id);
        // The layout always holds every field's parameter; a missing one is a programming error.
        jassert(field.value != nullptr);
        field.real = entry.real;
        field.flag = entry.flag;
        field.choice = entry.choice;
        fields.push_back(field);
    }
}

KickParams KickParamsReader::read() const noexcept
{
    KickParams params;
    // Not in the table, so it is set by hand.
    params.clickOnly = false;
    for (const auto& field : fields)
    {
        // Where jassert is compiled out, a missing parameter leaves the struct's own default in
        // place.
        if (field.value == nullptr)
            continue;
        // Relaxed order is enough because no value guards another. A read during a change may mix
        // old and new fields.
        const float value = field.value->load(std::memory_order_relaxed);
        // Parameters are stored as floats, so flags switch above 0.5 and choices are rounded:
        // 2.9999 becomes 3, where a plain cast would give 2.
        if (field.real != nullptr)
            params.*field.real = value;
        else if (field.flag != nullptr)
            params.*field.flag = value > 0.5f;
        else
            params.*field.choice = juce::roundToInt(value);
    }
    return params;
}
