/*
 * Owns the view's image and keeps the host state's pointers to it in step. A resize replaces the
 * image, then the back buffer if there is one, and last attaches the surface record, which picks
 * whichever of the two is to be drawn into. Release clears those pointers before the image goes.
 */
#include "main/shell/surface/view_surface.h"

#include <algorithm>

#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "main/host/view/offscreen_bitmap.h"

ViewSurface::~ViewSurface()
{
    // The host state may outlive the program's surface only in tests; it
    // must not keep pointing at a destroyed image.
    release();
}

void ViewSurface::resize(int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    auto image = std::make_unique<platform::ImageDC>(width, height);
    image->fill(0);
    // This frees the old image, so nothing may draw until view_dc and the record's context are set
    // again below.
    image_ = std::move(image);
    Xval* x = host_xval();
    if (x == nullptr) return;
    x->view_dc = image_.get();
    if (x->view_bitmap == nullptr) x->view_bitmap = offscreen_new_empty();
    x->view_bitmap->width = width;
    x->view_bitmap->height = height;
    if (x->back_buffer != nullptr) {
        const ZumenRecord* z = host_current_drawing();
        // The buffer's context may change here, so attaching has to come afterwards.
        x->back_buffer = offscreen_create(x->back_buffer, width, height,
                                          z != nullptr ? static_cast<int>(z->back_color) : 0,
                                          OFFSCREEN_SAME_SIZE);
    }
    view_surface_attach();
}

void ViewSurface::release()
{
    Xval* x = host_xval();
    // Pointers that have since been set to another context are left alone.
    if (x != nullptr && image_ != nullptr && x->view_dc == image_.get()) {
        x->view_dc = nullptr;
        if (x->view_bitmap != nullptr && x->view_bitmap->dc == image_.get())
            x->view_bitmap->dc = nullptr;
    }
    image_.reset();
}

void ViewSurface::changed(int left, int top, int right, int bottom)
{
    if (listener_) listener_(left, top, right, bottom);
}

ViewSurface& view_surface()
{
    static ViewSurface surface;
    return surface;
}

void view_surface_attach()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    if (x->view_bitmap == nullptr) x->view_bitmap = offscreen_new_empty();
    OffscreenBitmap* record = x->view_bitmap;
    // The record only borrows its context; the image or the back buffer owns it.
    record->owns_dc = false;
    record->bitmap = nullptr;
    record->previous_bitmap = nullptr;
    record->dc = x->back_buffer != nullptr ? x->back_buffer->dc
                                           : static_cast<platform::DeviceContext*>(x->view_dc);
}
