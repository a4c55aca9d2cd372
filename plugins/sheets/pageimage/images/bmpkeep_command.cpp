// BMPKEEP, a drawing moved with its pictures: the drawing is saved into a
// chosen folder, the image files of its pasted images (on the layers shown)
// are copied there and the elements name them by their bare names, so the
// folder stands on its own.  Frames are left as they are.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "plugins/common/host_services.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/plugin_core.h"
#include "plugins/common/prompts.h"
#include "plugins/common/state_fields.h"
#include "plugins/common/text_slots.h"
#include "plugins/sheets/pageimage/images/image_elements.h"
#include "plugins/sheets/pageimage/pageimage_run.h"

namespace pageimage {

namespace {

std::string bmpkeep_folded(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool bmpkeep_handled(const ZumenRecord* z, int i)
{
    if (plugkit::slot_type16(z, i) <= 0 || image_element_kind(z, i) != kPastedImages) return false;
    const int layer = z->slot_array[0][i] & 0xFF;
    if (z->disp_layer[layer] == 0) return false;
    return z->disp_layer_number == -1 || z->disp_layer_number == layer;
}

// The bare names the copies take in the target folder: a source keeps one
// name; a second file of the same name gets "<base>(n)<ext>", never the
// name of a file already in the folder.
class BmpkeepNames {
public:
    explicit BmpkeepNames(std::string folder) : folder_(std::move(folder)) {}
    void claim(const std::string& source, const std::string& bare)
    {
        taken_[bmpkeep_folded(bare)] = bmpkeep_folded(source);
        chosen_[bmpkeep_folded(source)] = bare;
    }
    std::string name_for(const std::string& source, const std::string& bare)
    {
        const auto known = chosen_.find(bmpkeep_folded(source));
        if (known != chosen_.end()) return known->second;
        std::string name = bare;
        const ImagePathParts p = split_image_path(bare);
        for (int n = 1; taken(name) || (n > 1 && present(name));)
            name = p.base + "(" + std::to_string(++n) + ")" + p.extension;
        claim(source, name);
        return name;
    }

private:
    bool taken(const std::string& name) const { return taken_.count(bmpkeep_folded(name)) != 0; }
    // A numbered name never replaces a file already in the folder.
    bool present(const std::string& name) const
    {
        return plugkit::host<&Xproc::host_file_exists>((folder_ + name).c_str()) == 1;
    }
    std::string folder_;
    std::map<std::string, std::string> taken_;   // bare name -> source, folded
    std::map<std::string, std::string> chosen_;  // source -> bare name
};

}  // namespace

void run_bmpkeep()
{
    ZumenRecord* z = plugkit::drawing();
    Xval* x = plugkit::xv();
    if (z == nullptr) return;
    plugkit::undo_checkpoint();
    const ImagePathParts drawing = split_image_path(z->file_path);
    plugkit::copy_whole_characters(x->sel_folder, sizeof x->sel_folder, drawing.folder.c_str());
    plugkit::copy_whole_characters(x->sel_file, sizeof x->sel_file, drawing.base.c_str());
    x->sel_ext[0] = '\0';
    plugkit::copy_whole_characters(
        x->sel_filter, sizeof x->sel_filter,
        "\x83""C\x83\x81\x81[\x83W\x8B\xA4\x81X\x8BL\x98^\x82\xB7\x82\xE9\x83t\x83H\x83\x8B\x83_\x81[(*.)|*.|\x91S\x82\xC4"
        "(*.*)|*.*||" /* イメージ共々記録するフォルダー(*.)|*.|全て(*.*)|*.*|| */);
    x->sel_use_ini = 0;
    x->sel_result = 0;
    plugkit::host<&Xproc::file_run_select_dialog>();
    if (x->sel_result != 1) return;
    std::string target_folder = x->sel_folder;
    if (!target_folder.empty() && target_folder.back() != '\\' && target_folder.back() != '/') target_folder += '\\';
    const std::string folder = std::string(z->file_drive) + z->file_dir;

    const int n = plugkit::end_index(0);
    struct Moved {
        int index;
        std::string source, bare;
    };
    std::vector<Moved> moved;
    for (int i = 0; i < n && plugkit::type16(i) != -1; ++i) {
        if (!bmpkeep_handled(z, i)) continue;
        const std::string name = image_name(z, i);
        const ImagePathParts p = split_image_path(name);
        moved.push_back({i, resolved_in(folder, name), p.base + p.extension});
    }
    // Images already in the target folder keep their names there first, so
    // that no copy replaces them.
    BmpkeepNames names(target_folder);
    for (const Moved& m : moved)
        if (bmpkeep_folded(m.source) == bmpkeep_folded(target_folder + m.bare)) names.claim(m.source, m.bare);
    int failed = 0;
    for (const Moved& m : moved) {
        const std::string bare = names.name_for(m.source, m.bare);
        const std::string target = target_folder + bare;
        if (bmpkeep_folded(m.source) != bmpkeep_folded(target)) {
            // Only ordinary image files are copied; an element whose file
            // could not be copied keeps its name.
            if (!is_image_type(m.source) || !plugkit::copy_ordinary_file(m.source, target)) {
                ++failed;
                continue;
            }
        }
        const int at = plugkit::host<&Xproc::host_copy_primitive>(z, m.index, plugkit::end_index(m.index));
        if (at < 0) {
            ++failed;
            continue;
        }
        plugkit::host<&Xproc::delete_primitive_current>(m.index);
        store_image_name(z, at, bare);
        plugkit::modified() = 1;
    }
    plugkit::host<&Xproc::xtov_gbaketu>(z, 0);
    const std::string saved = target_folder + drawing.base + drawing.extension;
    plugkit::host<&Xproc::open_or_save_drawing>(z, saved.c_str(), 0, 0, 0.0, 0);
    if (failed > 0) {
        char text[256];
        std::snprintf(text, sizeof text,
                      "%d\x8C\xC2\x82\xCC\x83""C\x83\x81\x81[\x83W\x82\xF0\x95\xA1\x8E\xCA\x82\xC5\x82\xAB\x82\xDC\x82\xB9"
                      "\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81""B" /* %d個のイメージを複写できませんでした。 */,
                      failed);
        plugkit::warning_sound();
        plugkit::host<&Xproc::prompt_wait_input>(static_cast<const char*>(text));
    }
}

}  // namespace pageimage
