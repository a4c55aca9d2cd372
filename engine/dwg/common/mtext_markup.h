// Multi-line texts (MTEXT) as the engine's long texts and back.  A long
// text (a text record of kind 1) holds markup of the engine's own that
// its runs are drawn by (engine/text/text_run_lists.h): line breaks, the
// font code with its bold and italic, absolute and relative heights and
// widths, colours, underline and strike-out, groups in braces.  The
// contents of an MTEXT become that markup with what the engine draws
// differently converted (paragraphs as line breaks, heights by the font's
// height factor, colour indices through the colour maps, strike-out, a
// stacked superscript or subscript), the codes the engine does not draw
// (alignment, obliquing, paragraph settings, overline) kept as they are
// for the way out, and the codes of neither (a column break, a stacked
// fraction) as the text they show.  The way out turns the markup into
// MTEXT codes again, so that what came in goes out as it was.
//
// Texts are CP932 bytes, walked by whole characters; nothing is read past
// a text's end.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// What the two ways need of the drawing.  A multi-line text's character
// is as wide as its height times its width factor, and a height code keeps
// the factor; an engine run's width is its own: the markup gives each
// height change its width too, and a width there is a factor again on the
// way out.
struct MTextMarkupScales {
    // The engine height of a text height of 1 of the file (the FontWidth
    // factor of the text's font), and the engine width of a character of
    // height 1 and width factor 1.
    double height = 1.0;
    double width = 1.0;
    // The text's own height and width factor in the file's terms, and (on
    // the way out) its own engine width.
    double baseHeight = 1.0;
    double baseWidthFactor = 1.0;
    double recordWidth = 0.0;
    // In: a colour index of the file (1..255) as the engine's colour; a
    // true colour (0xRRGGBB) as the engine's nearest.  Out: an engine
    // colour as the file's index.  Unset: the numbers as they are.
    std::function<int(int)> engineColour, nearestColour, fileColour;
    // Out: the file's index of the text's own colour (a code that resets
    // the colour), 256 (by layer) unless set.
    int ownFileColour = 256;
    // Out: the face a bold or italic code of the engine's names.
    std::string face;
};

// The engine's long-text markup of an MTEXT's contents (its percent codes
// already as characters).
std::string MTextToLongTextMarkup(std::string_view contents, const MTextMarkupScales& scales);

// The MTEXT contents of the engine's long-text markup.
std::string LongTextMarkupToMText(std::string_view markup, const MTextMarkupScales& scales);
