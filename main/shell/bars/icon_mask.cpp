/*
 * Prepares a picture strip for transparent drawing and draws cells from it. Loading rewrites the
 * picture in place and builds a mask of the same size; drawing only reads the two surfaces. A pair
 * can be loaded again and ends with icon_mask_free.
 */
#include "main/shell/bars/icon_mask.h"

#include <cstdlib>

#include "main/shell/bars/dib_helpers.h"
#include "main/host/view/offscreen_bitmap.h"

IconMaskPair* icon_mask_load(IconMaskPair* pair, const char* stored_path, int32_t* loaded)
{
    int32_t ok = 1;
    // Zeroed memory makes both bitmap pointers start as null, and std::free in icon_mask_free
    // matches this allocation.
    if (pair == nullptr) pair = static_cast<IconMaskPair*>(std::calloc(1, sizeof(IconMaskPair)));
    if (pair == nullptr) {
        if (loaded != nullptr) *loaded = 0;
        return nullptr;
    }
    OffscreenBitmap* picture = dib_load_bmp_file(pair->picture, stored_path);
    if (picture == nullptr) {
        ok = 0;
        picture = offscreen_create(pair->picture, 128, 8, 0, OFFSCREEN_SAME_SIZE);
    }
    pair->picture = picture;
    if (loaded != nullptr) *loaded = ok;
    if (picture == nullptr) return pair;
    // The mask starts white, so the loop below writes only the black of the opaque pixels.
    pair->mask = offscreen_create(pair->mask, picture->width, picture->height, 0xFFFFFF,
                                  OFFSCREEN_SAME_SIZE);
    if (pair->mask == nullptr || picture->bitmap == nullptr || pair->mask->bitmap == nullptr)
        return pair;
    // Both surfaces have the picture's size; their pixels are 0xFFRRGGBB.
    uint32_t* pix = picture->bitmap->pixels();
    uint32_t* mask = pair->mask->bitmap->pixels();
    const size_t n = static_cast<size_t>(picture->bitmap->width()) * picture->bitmap->height();
    // Taken before the loop, because the first step turns pix[0] itself black.
    const uint32_t clear = pix[0] & 0xFFFFFF;
    for (size_t i = 0; i < n; ++i) {
        if ((pix[i] & 0xFFFFFF) == clear)
            pix[i] = 0xFF000000u;
        else
            mask[i] = 0xFF000000u;
    }
    return pair;
}

int icon_mask_free(IconMaskPair* pair)
{
    if (pair == nullptr) return 0;
    offscreen_free(pair->picture);
    offscreen_free(pair->mask);
    std::free(pair);
    return 0;
}

void icon_mask_stretch(HostDC dc, int x, int y, int width, int height, const IconMaskPair* pair,
                       int source_x, int source_y, int source_width, int source_height)
{
    // The width alone sets the inset for both directions: a 20 x 20 cell is drawn as 16 x 16,
    // moved by 2.
    const int inset = width > 16 ? 2 : width > 8 ? 1 : 0;
    x += inset;
    y += inset;
    width -= 2 * inset;
    height -= 2 * inset;
    if (pair == nullptr || pair->picture == nullptr || pair->mask == nullptr) return;
    if (source_x < 0 || source_y < 0 || pair->picture->width < source_x) return;
    // The AND must come first: it blackens the target under opaque pixels, so that the OR puts in
    // their colours unmixed.
    stretch_blit(dc, x, y, width, height, pair->mask->dc, source_x, source_y, source_width,
                 source_height, static_cast<int>(platform::BLT_SRCAND));
    stretch_blit(dc, x, y, width, height, pair->picture->dc, source_x, source_y, source_width,
                 source_height, static_cast<int>(platform::BLT_SRCPAINT));
}
