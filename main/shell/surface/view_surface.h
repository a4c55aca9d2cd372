// The view surface: the image the view shows.  The shell draws everything
// into it at any moment (commands, plug-ins, XOR rubber bands inside the
// input wait); the view's widget only copies this image to the screen in its
// paint event.  It plays the part of the view window's device context
// (Xval::view_dc).
//
// The host state's view surface record (Xval::view_bitmap) is the context
// every drawing service draws through: this image itself while the double
// buffer is off, a back buffer of the same size while it is on, whose
// contents reach this image only when the double buffer flushes
// (double_buffer.h).  The widget hears of every flush through the listener.
#pragma once

#include <functional>
#include <memory>

#include "main/host/table/xval.h"
#include "platform/gfx/image_dc.h"

class ViewSurface {
public:
    // Called with the rectangle (left, top, right, bottom; right and bottom
    // excluded) of the image that a flush has just changed.
    using Listener = std::function<void(int left, int top, int right, int bottom)>;

    ViewSurface() = default;
    ~ViewSurface();
    ViewSurface(const ViewSurface&) = delete;
    ViewSurface& operator=(const ViewSurface&) = delete;

    // Makes the image width x height (black, as a new window's pixels are
    // until painted) and points the host state at it: view_dc, the view
    // surface record's size and context, and a back buffer of the new size
    // when the double buffer is on.  Sizes below 1 count as 1.
    void resize(int width, int height);
    // Drops the image: view_dc and the record's context become null.
    void release();

    platform::ImageDC* image() { return image_.get(); }
    int width() const { return image_ ? image_->width() : 0; }
    int height() const { return image_ ? image_->height() : 0; }

    void set_listener(Listener listener) { listener_ = std::move(listener); }
    // Tells the listener that a rectangle of the image changed.
    void changed(int left, int top, int right, int bottom);

private:
    std::unique_ptr<platform::ImageDC> image_;
    Listener listener_;
};

// The program's one view surface.
ViewSurface& view_surface();

// Points the view surface record at the context it draws into now: the back
// buffer's when there is one, else the view image's.  Makes the record when
// the host state has none.
void view_surface_attach();
