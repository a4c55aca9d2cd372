// Entry point of the updater Quorvel-UP: started without arguments from the
// program folder by the update command of quorvel, which then closes.
#include <cstdio>
#include <string>

#include "platform/files/file_entries.h"
#include "platform/system/message_box.h"
#include "platform/text/numeric_locale.h"
#include "platform/widgets/qt_message_box.h"
#include "platform/widgets/setup/update_form.h"
#include "platform/widgets/window_system.h"
#include "setup/updater/update_dialog.h"

int main(int argc, char** argv)
{
    platform::use_c_numeric_locale();
    if (!platform::window_system_available() || !platform::start_window_system(argc, argv)) {
        std::fprintf(stderr, "Quorvel-UP: no display was found; run it on a desktop.\n"
                             "Quorvel-UP: 画面が見つかりません。デスクトップで起動してください。\n");
        return 2;
    }
    static platform::QtMessageBox boxes;
    platform::set_message_box_backend(&boxes);
    // The program's own file: the name it was installed under, in the
    // folder it updates.
    std::string own_path = platform::own_program_file();
    if (own_path.empty()) own_path = argv[0];
    std::unique_ptr<platform::UpdateView> form = platform::make_update_form();
    updater::CUpdateDlg dialog(*form, own_path);
    if (!dialog.Initialise()) return 0;
    form->run([&dialog] { dialog.Start(); });
    return 0;
}
