#pragma once

// Every parameter of the kick in real units (Hz, ms, dB, semitones, proportions), booleans and choices
// already decoded. Taken once per audio block, and by the offline renders whenever they need one.
struct KickParams
{
    float pf0 = 2393.0f, pt1 = 6.0f, pf1 = 234.0f, pc1 = -0.45f, pt2 = 90.0f, pf2 = 55.0f, pc2 = -0.55f,
          pc3 = 0.0f;
    float nota = 55.0f, len = 420.0f, att = 0.5f, hold = 40.0f, body = 0.0f, punch = 3.5f;
    float sub = 0.4f, harm = 0.0f, character = 0.0f, tone = 0.0f;
    bool keytrk = true;
    float vel = 0.3f;
    bool m808 = false;
    float glide = 60.0f;

    // The seven fields of a click layer lie together, in the same order for A and B.
    bool ca_on = true;
    int ca_type = 0;
    float ca_pitch = 0.0f, ca_len = 45.0f, ca_filt = 9000.0f, ca_lvl = -6.0f, ca_start = 0.0f;
    bool cb_on = false;
    int cb_type = 1;
    float cb_pitch = 0.0f, cb_len = 45.0f, cb_filt = 9000.0f, cb_lvl = -6.0f, cb_start = 0.0f;

    float eq_lo = 0.0f, eq_lm = 0.0f, eq_hm = 0.0f, eq_hi = 0.0f;
    bool dist_on = true;
    int dist_type = 0;
    float drive = 0.25f, dtone = 9000.0f, dmix = 0.6f, dout = 0.0f;
    bool comp_on = true;
    float cthr = -14.0f, crat = 4.0f, catt = 8.0f, crel = 80.0f;
    bool lim_on = true;
    float level = -6.0f;

    // Not a parameter: silences the body so that only the click layers sound (per-layer previews).
    bool clickOnly = false;
};
