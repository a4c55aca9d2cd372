// The folder chooser through the open-file dialog.
#include "main/fileops/folder_choice/folder_choice.h"
#include "main/host/settings/settings_services.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_texts.h"
#include "main/host/table/xproc.h"
#include "main/host/table/xval_fields.h"

namespace {

constexpr const char* kFileManagerFolderFilter =
    "TOV(gyp,gyw)|*.gyp;*.gyw|α(gyw)|*.gyw|V2(gyp)|*.gyp|TOV-Win(gyz)|*.gyz|DXFﾌｧｲﾙ|*.dxf|"
    "Auto-CAD(dwg)|*.dwg|JW-CAD(jwc)|*.jwc|JW-CAD(jww)|*.jww|P21(iso)|*.p21|SFC(iso-japan)|*.sfc|All(*.*)|*.*||";

}  // namespace

int file_manager_choose_folder()
{
    Xval* x = host_xval();
    if (x == nullptr) return 0;
    // The dialog opens in the selected folder with the selected extension;
    // the placeholder name stands for "any file there".
    x->sel_use_ini = 0;
    xval_set_text(x->sel_file, "xxxxxxxx");
    xval_set_text(x->sel_title, host_text("ファイル管理"));
    xval_set_text(x->sel_filter, host_text(kFileManagerFolderFilter));
    x->sel_mode = 1;
    x->sel_result = 2;
    Xproc* t = host_xproc();
    if (t != nullptr && t->file_run_select_dialog != nullptr) t->file_run_select_dialog();
    host_ini_write_string("SEL_D_STRING", x->sel_folder, nullptr, nullptr);
    host_ini_write_string("SEL_F_STRING", x->sel_file, nullptr, nullptr);
    host_ini_write_string("SEL_EX_STRING", x->sel_ext, nullptr, nullptr);
    return x->sel_result == 1 ? 1 : 0;
}
