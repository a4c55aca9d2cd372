// The parameter panel of the plug-in commands: building it from rows and
// controls bound to the command's variables, the memory-set row, and the
// panel loop's wait for one input.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace plugkit {

constexpr double kSmallestPositive = 2.2250738585072014e-308;
constexpr double kLargest = 1.7976931348623157e308;
// The key of the memory-set row.
constexpr int kMemoryKey = 919;
constexpr int kPanelColumns = 24;

// Control types of panel_add_control.
enum PanelControlType : int {
    kStepper = 1,
    kSignButton = 2,
    kCheckBox = 6,
    kRadioButton = 7,
    kOptionButton = 8,
    kPushButton = 15,
};

// Row value kinds.
enum ValueKind : int { kPlainNumber = 1, kLength = 2, kAngle = 3 };

// panel_begin(rows, columns) at the cursor.
void panel_open(int rows, int columns = kPanelColumns);
// panel_reset: hides the panel.
void panel_close();
// panel_redraw_all: shows the panel with every control.
void panel_show();
void panel_refresh_all_rows();
// One wait at the shown panel: any click, the panel's cursor, no rubber
// band, the input result cleared first.
void panel_wait_click();
// Shows the panel, waits while its clicks change controls (panel_poll 1)
// and closes it; the input result says how it was left.
void panel_run();
// The row services (the keyed ones when key is not 0 or `keyed` is set).
void add_real_row(int row, const char* label, double label_step, int32_t* check, int check_a,
                  int check_b, double* value, double* copy_from, double low, double high,
                  double step, double fallback, int kind, int first_column, int last_column,
                  int key, bool keyed);
void add_int_row(int row, const char* label, int label_step, int32_t* check, int check_a,
                 int check_b, int32_t* value, int32_t* copy_from, double low, double high,
                 double step, double fallback, int kind, int first_column, int last_column,
                 int key);
// Option buttons sharing the columns equally; button i sets base + i.
void add_options(int row, int first_column, int last_column, int32_t* value, int base, int key,
                 std::initializer_list<const char*> labels);
// One control (panel_add_control) bound to an int or a double; x < 0 puts
// it on its row and columns.
void add_control(int row, int first_column, int last_column, int type, int state,
                 const char* label, double number1, double number2, double low, double high,
                 int32_t* integer, double* real, int key, double x = -1, double y = -1,
                 double width = -1, double height = -1);
// The memory-set row: a stepper on columns 0-1 wrapping within 0..7 and the
// buttons "０" to "７" on columns 2-17, bound to the set number, key 919.
void add_memory_row(int row, int32_t* set);
// Redraws the controls bound to the variable.
void refresh_bound(int32_t* integer);
void refresh_bound(double* real);
// ... and the controls bound to each of the settings.
struct Setting;
void refresh_bound(const Setting* settings, int count);
// The number field of the controls of `key` bound to `value` shows that
// many decimals.
void set_decimals(int key, double* value, int decimals);
// Greys (0) or enables (1) the controls of a key.
void set_controls_enabled(int flag, int key, int redraw);
// The keys of the host's selection-type buttons (panel_add_selection_modes):
// the basic set and the extended set with its option boxes; the set of
// `selection_button_set` is the live one.  A plug-in greys both sets with
// set_controls_enabled on these keys (the host's paging step then keeps
// them greyed).
constexpr int kSelectionBasicKey = 110000, kSelectionExtendedKey = 110001;

// The panel loop's wait: shows the prompt (empty: keeps the current one),
// waits for one input and hands it to the panel; true when the panel took
// it (its key is then in panel_key), false when the input went elsewhere
// (input_result tells a left click from the right button).
bool panel_input(const char* prompt);

}  // namespace plugkit
