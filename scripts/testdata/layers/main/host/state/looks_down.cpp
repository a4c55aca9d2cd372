// A host file that includes the drawing library below it: allowed.
#include "main/drawlib/store/zumen_record.h"
