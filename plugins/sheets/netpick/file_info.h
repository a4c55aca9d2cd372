// What the selector tells of one drawing file before it is opened: the
// comment of its header and whether it carries embedded settings, read
// from the file's leading bytes by the drawing files' own note reader;
// and the message that shows them.  Pure: the caller reads the bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace netpick {

enum class ControlTexts { Absent, Present, Unknown };

struct DrawingFileInfo {
    std::string comment;  // CP932
    ControlTexts controls = ControlTexts::Unknown;
};

// How many leading bytes of the file at `path` the information needs;
// 0 for a file that is no drawing.  `last_slot` is the listed count.
size_t file_info_bytes(const std::string& path, int64_t last_slot);
// `data` holds the first `size` bytes of the file (size 0: it did not
// open).  A file that is no drawing has no comment and no control texts.
DrawingFileInfo read_drawing_file_info(const std::string& path, const uint8_t* data, size_t size,
                                       int64_t last_slot);

// The selector's message: "<date>  <count> 本(埋込…) ｺﾒﾝﾄ[ <comment> ]".
std::string file_info_message(int32_t date, const std::string& count, const std::string& comment,
                              ControlTexts controls);

}  // namespace netpick
