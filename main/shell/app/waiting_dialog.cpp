#include "main/shell/app/waiting_dialog.h"

#include "platform/text/cp932.h"

namespace {

WaitingDialogBackend* g_backend = nullptr;

}  // namespace

void set_waiting_dialog_backend(WaitingDialogBackend* backend) { g_backend = backend; }

std::string CDLGMatte::caption() { return platform::utf8_to_cp932("しばらく、お待ちください！"); }

std::string CDLGMatte::text()
{
    return platform::utf8_to_cp932("ただ今、Quorvel-CAD 更新専用サーバーと接続中です。");
}

std::string CDLGMatte::cancel_label() { return platform::utf8_to_cp932("ｷｬﾝｾﾙ"); }

bool CDLGMatte::create()
{
    if (window_ != nullptr) return true;
    if (g_backend == nullptr) return false;
    window_ = g_backend->open(parent_, caption(), text());
    shown_by_ = window_ != nullptr ? g_backend : nullptr;
    return window_ != nullptr;
}

void CDLGMatte::destroy()
{
    if (window_ == nullptr) return;
    // The backend that showed it closes it, even if another was installed since.
    shown_by_->close(window_);
    window_ = nullptr;
    shown_by_ = nullptr;
}
