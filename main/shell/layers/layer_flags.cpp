#include "main/shell/layers/layer_flags.h"

#include <climits>
#include <cmath>

#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "main/host/view/view_services.h"

namespace {

int32_t* table_of(ZumenRecord* z, bool locked) { return locked ? z->lock_layer : z->disp_layer; }

// The layer number in the value register, rounded down and kept within
// the int range (a value that is not a number gives -1).
int layer_in_register(const Xval* x)
{
    const double v = std::floor(x->snap_value);
    if (std::isnan(v)) return -1;
    if (v <= INT_MIN) return INT_MIN;
    if (v >= INT_MAX) return INT_MAX;
    return static_cast<int>(v);
}

int read_flag(bool locked)
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr) return 0;
    const double v = x->snap_value;
    int flag = 0;
    if (z != nullptr && v >= 0.0 && v < 256.0) flag = table_of(z, locked)[static_cast<int>(v)];
    x->snap_value = flag;
    return flag;
}

}  // namespace

int layer_flags_op(int selector, char* text, int)
{
    ZumenRecord* z = host_current_drawing();
    if (z == nullptr) return 0;
    const bool locked = selector >= 100;
    int32_t* table = table_of(z, locked);
    switch (locked ? selector - 100 : selector) {
    case 0:
        if (text == nullptr) break;
        for (int i = 0; i < 256; ++i) text[i] = table[i] != 0 ? '1' : '0';
        text[256] = '\0';
        break;
    case 1:
        if (text == nullptr) break;
        for (int i = 0; i < 256 && text[i] != '\0'; ++i) table[i] = text[i] == '0' ? 0 : 1;
        break;
    case 2:
        for (int i = 1; i < 255; ++i) table[i] = table[i] != 0 ? 0 : 1;
        break;
    case 3:
        for (int i = 1; i < 255; ++i) table[i] = 1;
        break;
    case 4:
        for (int i = 1; i < 255; ++i) table[i] = 0;
        break;
    default:
        break;
    }
    return 0;
}

void layer_op_from_state()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    layer_flags_op(x->rubber_pen_width, x->prompt_text, 0);
}

void layer_flags_to_text(char* shown, char* locked)
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    layer_flags_op(0, shown != nullptr ? shown : x->shown_layers_text, 0);
    layer_flags_op(100, locked != nullptr ? locked : x->locked_layers_text, 0);
}

void layer_flags_from_text(const char* shown, const char* locked)
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    // Selector 1 only reads the text.
    layer_flags_op(1, const_cast<char*>(shown != nullptr ? shown : x->shown_layers_text), 0);
    layer_flags_op(101, const_cast<char*>(locked != nullptr ? locked : x->locked_layers_text), 0);
}

int set_all_layer_flags()
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr) return 0;
    z->disp_layer_number = -1;
    int32_t* table = table_of(z, x->shift_held != 0);
    const int value = x->layer_flag_table != 0 ? 1 : 0;
    for (int i = 1; i < 256; ++i) table[i] = value;
    return 1;
}

int layers_set_all_and_redraw()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->set_all_layer_flags != nullptr)
        t->set_all_layer_flags();
    else
        set_all_layer_flags();
    host_redraw_view();
    return 1;
}

int layer_show()
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr) return 0;
    const int n = layer_in_register(x);
    if (n < 1 || n > 255 || z == nullptr) return n;
    z->disp_layer[n] = 1;
    return 1;
}

void layer_hide()
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr) return;
    const int n = layer_in_register(x);
    if (n >= 1 && n <= 255) z->disp_layer[n] = 0;
}

int get_disp_layer_value() { return read_flag(false); }

int get_lock_layer_value() { return read_flag(true); }
