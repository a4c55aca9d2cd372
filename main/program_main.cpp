// Entry point of the program quorvel.
#include <cstdio>

#include "platform/numeric_locale.h"

int main(int argc, char** argv)
{
    (void)argc;
    (void)argv;
    platform::use_c_numeric_locale();
    std::fprintf(stderr,
                 "quorvel: the drawing window is not available in this build yet.\n"
                 "quorvel: 作図ウィンドウはまだ使えません。\n");
    return 2;
}
