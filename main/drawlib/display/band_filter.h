// Drawing a page in bands: while a DisplayBandScope lives on this thread,
// the whole-drawing walk draws on a band only the lines, arcs and texts whose
// extents meet the band's drawable rectangle.  The extents (lines by their
// ends, arcs by their circle's square, texts by their box grown by their
// size) are worked out once per drawing and kept by the scope, so that every
// band of a page shares them.
//
// Passing a record by must not change any later pixel: lines and arcs left
// out still run through their drawer on a device context that draws nothing,
// so that the line-pattern position carried from piece to piece is the one
// of the full walk; texts carry no such state and are left out outright.
// The filter stays off (every record drawn) while a drawing transform runs,
// while a draw limit counts the strokes, and while dots are thinned.
#pragma once

#include <cstdint>
#include <memory>

#include "main/drawlib/display/view_window.h"

class DisplayBandScope {
public:
    DisplayBandScope();
    ~DisplayBandScope();
    DisplayBandScope(const DisplayBandScope&) = delete;
    DisplayBandScope& operator=(const DisplayBandScope&) = delete;

    // Records drawn on a band and records passed by, over all walks of the
    // scope (lines, arcs and texts only).
    long long drawn() const;
    long long passed() const;
    // How many times the extents were worked out.
    int builds() const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

// Called by the whole-drawing display before its walks: works the extents
// out again unless the scope already holds those of the drawing as it is
// (the same slots, the same font kinds).  Nothing without a scope.
void display_band_prepare(ZumenRecord* z);

// The walk's side of the scope, for one walk over one band.
class DisplayBandCull {
public:
    // Inactive without a scope on this thread, or when the drawing or the
    // device context does not allow passing records by.
    DisplayBandCull(ZumenRecord* z, DrawDC* dc);
    bool active() const { return state_ != nullptr; }
    // Whether the record at i (a line, arc or text head) can be left out of
    // this band.
    bool passes_by(int i) const;
    // The device context that draws nothing, for the drawers of records
    // passed by.
    DrawDC* discarding_dc() const;
    void count(bool drawn) const;

private:
    DisplayBandScope::State* state_ = nullptr;
    int builds_ = 0;
    double x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
};
