// The layer tools' files through the host: layer-name files (".LNF") read
// and written, layer-set tables (".LAT") read line by line as host text
// files, and the host's file dialog started from the last folder and name.
#pragma once

#include <string>
#include <vector>

#include "plugins/aids/tierbook/layer_name_file.h"

namespace tierbook {

// folder + name + ".LNF" read into the table (reset first); false, with
// the warning sound and "… を読めませんでした。" on the message line, when
// it cannot be opened (the table stays as it was).
bool read_name_file(const std::string& folder, const std::string& name, LayerNameTable& table);
// folder + name + ".LAT" read into the table (reset first) as a
// layer-set table; false as above.
bool read_set_file(const std::string& folder, const std::string& name, LayerNameTable& table);
// folder + name + ".LNF" written from the table; an existing file only
// after a left click on the question.  False when not written.
bool write_name_file(const std::string& folder, const std::string& name, const LayerNameTable& table);

// The host's file dialog (mode 1 open, 2 save) from folder and name with
// the filter; true with the chosen folder, name and extension.
bool choose_file(int mode, const char* filter, std::string& folder, std::string& name, std::string& extension);

// The layer-set table's lines as the host's text files read them (at most
// 405 lines).
bool set_file_lines(const std::string& path, std::vector<std::string>& lines);

}  // namespace tierbook
