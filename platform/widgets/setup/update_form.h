// The updater's windows on Qt: the main dialog "Quorvel-CAD　アップデータ"
// and the progress window "コピー中．．．", behind platform::UpdateView.
#pragma once

#include <memory>

#include "platform/widgets/setup/update_view.h"

namespace platform {

std::unique_ptr<UpdateView> make_update_form();

}  // namespace platform
