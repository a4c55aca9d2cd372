// A command's own copy of the host's selection settings: while it lives
// the host's values are put aside and the command's values, kept in its
// settings file under the host's own key names (section = the command),
// are in force; at its end they are written back and the host's values
// return.
#pragma once

#include <cstdint>

namespace plugkit {

class SelectionSettings {
public:
    enum Scope {
        kTypeAndExtent,  // TAGMD (default 1) and TAGEXT
        kAll,            // TAGMD (default 0), TAGCH, TAGSEG, TAGLAY, TAG_L, TAG_C, TAG_S, TAGEXT
    };
    explicit SelectionSettings(Scope scope);
    ~SelectionSettings();
    SelectionSettings(const SelectionSettings&) = delete;
    SelectionSettings& operator=(const SelectionSettings&) = delete;

private:
    Scope scope_;
    int32_t saved_[8] = {};
};

}  // namespace plugkit
