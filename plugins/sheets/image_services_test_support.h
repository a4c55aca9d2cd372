// The host's image services in a sheet plug-in test: the program installs
// them at start-up (the exchange services), the test host does not.  While
// it lives, the callback table has the slots of image export, the capture
// image and image files, and the imaging flag is on as in the program (the
// codecs are built in); the table is given back as it was.
#pragma once

#include "main/fileops/converters/exchange_install.h"
#include "main/host/state/host_state.h"
#include "main/host/table/xproc.h"

namespace sheets_test {

class ImageServices {
public:
    ImageServices()
    {
        Xproc* t = host_xproc();
        Xval* x = host_xval();
        if (t != nullptr) {
            kept_ = *t;
            exchange_fill_callback_slots(t);
        }
        if (x != nullptr) {
            kit_ = x->image_kit_on;
            x->image_kit_on = 1;
        }
    }
    ~ImageServices()
    {
        if (Xproc* t = host_xproc()) *t = kept_;
        if (Xval* x = host_xval()) x->image_kit_on = kit_;
    }
    ImageServices(const ImageServices&) = delete;
    ImageServices& operator=(const ImageServices&) = delete;

private:
    Xproc kept_{};
    int kit_ = 0;
};

}  // namespace sheets_test
